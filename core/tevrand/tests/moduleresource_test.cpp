#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "moduleresource.h"
#include "platform/win/module.h"
#include "platform/win/resources/resources.h"

TEST(ModuleResource, NestedSwitchesRestoreInReverseOrder) {
    HMODULE a = LoadLibrary(BROKER_MODULE_PATH);
    HMODULE b = LoadLibrary(BROKER_PLAIN_PATH);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    const HINSTANCE before = AfxGetResourceHandle();
    {
        CModuleResourceManage switchA(a);
        EXPECT_EQ(a, AfxGetResourceHandle());
        {
            CModuleResourceManage switchB(b);
            EXPECT_EQ(b, AfxGetResourceHandle());
        }
        EXPECT_EQ(a, AfxGetResourceHandle());
    }
    EXPECT_EQ(before, AfxGetResourceHandle());
    FreeLibrary(b);
    FreeLibrary(a);
}

// Two threads switch at once: each finds its own module current, whatever the
// other one does in between, and finds the one before its switch at the end.
TEST(ModuleResource, SwitchBelongsToTheThreadThatMadeIt) {
    HMODULE a = LoadLibrary(BROKER_MODULE_PATH);
    HMODULE b = LoadLibrary(BROKER_PLAIN_PATH);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    const HINSTANCE before = AfxGetResourceHandle();
    std::mutex m;
    std::condition_variable cv;
    int step = 0; // 1: the other thread switched; 2: this one switched; 3: the other one ended its switch
    auto waitFor = [&](int s) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return step >= s; });
    };
    auto go = [&](int s) {
        {
            std::lock_guard lock(m);
            step = s;
        }
        cv.notify_all();
    };
    HINSTANCE seenByOther = nullptr, seenByOtherAtEnd = nullptr, otherBefore = nullptr;
    std::thread other([&] {
        otherBefore = AfxGetResourceHandle();
        {
            CModuleResourceManage switchB(b);
            go(1);
            waitFor(2);
            seenByOther = AfxGetResourceHandle();
        }
        seenByOtherAtEnd = AfxGetResourceHandle();
        go(3);
    });
    waitFor(1);
    EXPECT_EQ(before, AfxGetResourceHandle()); // the other thread's switch is not ours
    {
        CModuleResourceManage switchA(a);
        go(2);
        waitFor(3);
        EXPECT_EQ(a, AfxGetResourceHandle()); // the other thread's restore is not ours
    }
    other.join();
    EXPECT_EQ(b, seenByOther);
    EXPECT_EQ(otherBefore, seenByOtherAtEnd);
    EXPECT_EQ(before, AfxGetResourceHandle());
    FreeLibrary(b);
    FreeLibrary(a);
}
