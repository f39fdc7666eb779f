// A document's load worker: its owner stops it and waits for it before the
// owner goes, and the waiting thread answers what the job sends to its windows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/win/afx.h"
#include "platform/win/docworker.h"
#include "testing/scripted_ui.h"

namespace {

// Spins until the condition holds or a generous deadline passes.
template <class Condition> bool DocWorkerWaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(DocLoadWorker, ItsOwnerGoesOnlyOnceTheJobLeftOffAndItsMessagesWereAnswered) {
    test::ScriptedUi ui;
    const HWND label =
        CreateWindowEx(0, WC_STATIC, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, label);
    auto worker = std::make_unique<CDocLoadWorker>();
    std::atomic<bool> started{false}, sawStop{false}, reported{false};
    CDocLoadWorker* w = worker.get();
    ASSERT_TRUE(w->Start(
        [&] {
            started = true;
            sawStop = DocWorkerWaitFor([&] { return w->StopRequested(); });
            // The window's thread is the one waiting for this job.
            ::SendMessage(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("прочитано"));
        },
        [&] { reported = true; }));
    ASSERT_TRUE(DocWorkerWaitFor([&] { return started.load(); }));
    EXPECT_TRUE(w->Running());
    EXPECT_FALSE(w->Start([] {})); // one job at a time
    worker.reset();
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(reported);
    char text[32] = {};
    ::GetWindowText(label, text, sizeof text);
    EXPECT_STREQ("прочитано", text);
    ::DestroyWindow(label);
}

TEST(DocLoadWorker, AJobStartedAfterAStopRunsWhole) {
    CDocLoadWorker worker;
    worker.Stop(); // nothing runs: returns at once
    std::atomic<int> runs{0};
    std::atomic<bool> stopSeen{false};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(worker.Start([&] {
            stopSeen = stopSeen || worker.StopRequested();
            ++runs;
        }));
        worker.Wait();
        EXPECT_FALSE(worker.Running());
    }
    EXPECT_EQ(2, runs.load());
    EXPECT_FALSE(stopSeen);
}

} // namespace
