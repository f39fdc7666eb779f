#include <gtest/gtest.h>

#include "moduleresource.h"
#include "win/module.h"
#include "win/resources/resources.h"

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
