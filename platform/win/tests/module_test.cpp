#include <gtest/gtest.h>

#include <filesystem>

#include "testing/installation.h"
#include "platform/win/module.h"

namespace {

// An installation holding the test module twice: in the program folder and,
// under another name, in Res.
class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path module = std::string(ORN_TEST_FIXTURES_DIR) + "/OrnTestModule.so";
        std::filesystem::copy_file(module, inst.dir().native("OrnTestModule.so"));
        std::filesystem::copy_file(module, inst.dir().native("Res/Plug.so"));
        inst.writeFile("Res/Broken.so", "not a module");
    }
    test::Installation inst;
};

int Call(HMODULE h, const char* name) {
    auto fn = reinterpret_cast<int (*)()>(GetProcAddress(h, name));
    return fn ? fn() : -1;
}

TEST_F(Modules, WindowsNamesFindTheSharedObjectInAnyCase) {
    HMODULE h = LoadLibrary("OrnTestModule.dll");
    ASSERT_NE(nullptr, h) << orn::module::LastLoadError();
    EXPECT_EQ(42, Call(h, "TestModuleAnswer"));
    // The same file under other spellings is the same module, loaded once.
    for (const char* name : {"ORNTESTMODULE.DLL", "orntestmodule", "OrnTestModule.so"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(h, LoadLibrary(name));
    }
    EXPECT_EQ(1, Call(h, "TestModuleSetUps"));
    // What its start-up code found of itself is the handle the load answered.
    auto own = reinterpret_cast<HMODULE (*)()>(GetProcAddress(h, "TestModuleOwnHandle"));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(h, own());

    HMODULE plug = LoadLibrary("res\\plug.DLL");
    ASSERT_NE(nullptr, plug);
    EXPECT_NE(h, plug);
    EXPECT_EQ(plug, LoadLibrary(inst.path("Res\\Plug.dll")));
    EXPECT_EQ(plug, GetModuleHandle("PLUG.dll"));

    char buf[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileName(plug, buf, sizeof buf));
    EXPECT_EQ(inst.path("Res/Plug.so"), CString(buf));

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(nullptr, GetModuleHandle("OrnTestModule.dll"));
    EXPECT_EQ(0u, GetModuleFileName(h, buf, sizeof buf));
    EXPECT_EQ(nullptr, GetProcAddress(h, "TestModuleAnswer"));
    EXPECT_FALSE(FreeLibrary(h));
    for (int i = 0; i < 3; ++i)
        FreeLibrary(plug);
}

TEST_F(Modules, MissingModulesAndSymbolsAnswerNullWithTheirErrors) {
    struct Case {
        const char* name;
    } missing[] = {{"Missing.dll"}, {"Res\\Missing.dll"}, {"Res\\Broken.dll"}, {""}, {"Res"}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_EQ(nullptr, LoadLibrary(c.name));
        EXPECT_NE(0u, GetLastError());
    }
    EXPECT_EQ(nullptr, LoadLibrary("Missing.dll"));
    EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
    EXPECT_EQ(nullptr, LoadLibrary("Res\\Broken.dll"));
    EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
    EXPECT_FALSE(orn::module::LastLoadError().IsEmpty());

    HMODULE h = LoadLibrary("OrnTestModule.dll");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(nullptr, GetProcAddress(h, "ClassInfo"));
    EXPECT_EQ(ERROR_PROC_NOT_FOUND, GetLastError());
    // The module uses the C library, but malloc is not one of its exports.
    EXPECT_EQ(nullptr, GetProcAddress(h, "malloc"));
    EXPECT_NE(nullptr, GetProcAddress(h, "TestModuleAllocate"));
    EXPECT_EQ(nullptr, GetProcAddress(h, reinterpret_cast<LPCSTR>(1))); // an ordinal
    EXPECT_EQ(nullptr, GetProcAddress(nullptr, "TestModuleAnswer"));
    FreeLibrary(h);
}

TEST_F(Modules, ProgramAndLinkedLibrariesHaveHandlesAndFileNames) {
    char buf[MAX_PATH];
    DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    // Code that takes the program folder from the program's file name finds the installation.
    CString exe(buf);
    EXPECT_EQ(inst.folder(), exe.Left(exe.ReverseFind('/')));
    EXPECT_EQ(CString("win_tests"), exe.Mid(exe.ReverseFind('/') + 1));

    char small[6];
    EXPECT_EQ(sizeof small, GetModuleFileName(nullptr, small, sizeof small));
    EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
    EXPECT_EQ(exe.Left(5), CString(small));

    EXPECT_NE(nullptr, GetModuleHandle(nullptr));
    HMODULE win = GetModuleHandle("WIN.DLL");
    ASSERT_NE(nullptr, win);
    EXPECT_EQ(win, orn::module::FromAddress(reinterpret_cast<const void*>(&GetLastError)));
    EXPECT_EQ(GetModuleHandle(nullptr), orn::module::FromAddress(reinterpret_cast<const void*>(&Call)));

    HMODULE h = LoadLibrary("OrnTestModule.dll");
    EXPECT_EQ(h,
              orn::module::FromAddress(reinterpret_cast<const void*>(GetProcAddress(h, "TestModuleAnswer"))));
    FreeLibrary(h);
}

} // namespace
