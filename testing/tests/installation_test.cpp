#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/installation.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "<unset>";
}
} // namespace

TEST(Installation, BuildsAProgramFolderAndPutsEverythingBack) {
    const CString folderBefore = orn::path::ProgramFolder();
    const std::string profileBefore = Env("ORN_PROFILE");
    std::string native;
    std::vector<int> order;
    {
        test::Installation inst;
        native = inst.dir().native();
        EXPECT_EQ(inst.folder(), orn::path::ProgramFolder());
        EXPECT_EQ(&inst, test::Installation::current());
        for (const char* item : {"Res", "TXT", "Docs", "MailBox", "forms", "Setup.ini", "profile.ini"})
            EXPECT_TRUE(inst.dir().exists(item)) << item;
        EXPECT_EQ(inst.dir().native("profile.ini"), Env("ORN_PROFILE"));
        // The built libraries are reachable from the program folder.
        EXPECT_TRUE(std::filesystem::exists(inst.dir().native("win.so")));

        inst.writeIni("Setup.ini", "Database", "File", "data\\client.db");
        char value[64];
        GetPrivateProfileString("database", "file", "", value, sizeof value, "Setup.ini");
        EXPECT_EQ(CString("data\\client.db"), CString(value));

        {
            test::Installation inner;
            EXPECT_EQ(inner.folder(), orn::path::ProgramFolder());
        }
        // The outer installation is current again.
        EXPECT_EQ(inst.folder(), orn::path::ProgramFolder());
        EXPECT_EQ(inst.dir().native("profile.ini"), Env("ORN_PROFILE"));

        inst.onTeardown([&] {
            order.push_back(1);
            EXPECT_TRUE(std::filesystem::exists(native)); // the folder is still there
        });
        inst.onTeardown([&] {
            order.push_back(2);
            throw std::runtime_error("a failing clean-up");
        });
    }
    EXPECT_EQ((std::vector<int>{2, 1}), order);
    EXPECT_FALSE(std::filesystem::exists(native));
    EXPECT_EQ(folderBefore, orn::path::ProgramFolder());
    EXPECT_EQ(profileBefore, Env("ORN_PROFILE"));
    EXPECT_EQ(nullptr, test::Installation::current());
}
