/*
 * Checks which folder a numeric code stands for and that it reaches the file manager as one whole
 * argument. The fixture installs a small shell script as the opener, points the global connection
 * and passport at a test installation, and reads through a named pipe what the script received.
 * Settings in the profile and the module name in the database choose the mailbox folder, so tests
 * change those before they call Open.
 */
#include "pathes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "globaldata.h"
#include "installation_db.h"
#include "scripted_ui.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

namespace {

// A file manager of the test's own: it writes how many arguments it got and
// each of them, one a line, into a pipe that the test reads to its end.
class FolderOpener : public ::testing::Test {
protected:
    void SetUp() override {
        m_fifo = inst.dir().native("opened");
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + m_fifo + "'\n";
        inst.writeFile("opener.sh", script);
        chmod(inst.dir().native("opener.sh").c_str(), 0700);
        SetEnvironmentVariable("ORN_OPENER", "\"" + inst.path("opener.sh") + "\"");
        MainConnection = &test::database(inst);
        std::strcpy(GetPassport()->ID, "DEMO");
        // ID and MFO make up the profile section names used below, such as SMTP_POP3\DEMO\795.
        GetPassport()->MFO = 795;
    }
    void TearDown() override {
        SetEnvironmentVariable("ORN_OPENER", nullptr);
        // The connection belongs to the test installation, so the global pointer is cleared before
        // that goes away.
        MainConnection = nullptr;
    }
    // The arguments the opener got when OrnPathes ran with the code.
    std::vector<CString> Open(double code) {
        // The script waits at the pipe until the test opens it for reading, and the reading ends
        // when the script closes it, so no delay is needed. This works only because OrnPathes
        // returns without waiting for the opener.
        EXPECT_EQ(0, mkfifo(m_fifo.c_str(), 0600));
        EXPECT_EQ(0, OrnPathes(code));
        std::ifstream in(m_fifo, std::ios::binary);
        std::vector<CString> lines;
        std::string line;
        while (std::getline(in, line))
            lines.emplace_back(Utf8ToCp1251(line));
        std::remove(m_fifo.c_str());
        if (lines.empty()) return lines;
        // For one argument the lines are "1" and the path, and 2 - 1 matches. An argument split in
        // two would raise the count and fail the callers' size check.
        EXPECT_EQ(std::to_string(lines.size() - 1), lines[0].str()); // the count the opener got
        lines.erase(lines.begin());
        return lines;
    }
    // Strips trailing slashes so that both spellings of a folder compare equal; a lone "/" is
    // kept.
    static CString Folder(CString path) {
        while (path.GetLength() > 1 && path.Right(1) == "/")
            path = path.Left(path.GetLength() - 1);
        return path;
    }
    void SetMailModule(const char* name) {
        MarvoSql& db = test::database(inst);
        char module[64];
        std::snprintf(module, sizeof module, "%s", name);
        db.SetLangCmd("UPDATE DLLFunc SET ModuleName = ? WHERE FuncCode = 6");
        db.SetParam("ModuleName", module);
        // Exactly one row must change, or the module was not really switched.
        ASSERT_EQ(1, db.ExecProc());
    }

    test::Installation inst;
    test::ScriptedUi ui;
    std::string m_fifo;
};

TEST_F(FolderOpener, ProgramFolderOpensAsOneArgument) {
    auto args = Open(160);
    ASSERT_EQ(1u, args.size());
    EXPECT_EQ(Folder(inst.folder()), Folder(args[0]));
}

TEST_F(FolderOpener, MailboxFolderDefaultsToTheProgramsMailBox) {
    EXPECT_EQ(inst.folder() + "\\MailBox\\", orn::mirandel::PathForCode(160.01));
    auto args = Open(160.01);
    ASSERT_EQ(1u, args.size());
    EXPECT_EQ(Folder(inst.path("MailBox")), Folder(args[0]));
}

TEST_F(FolderOpener, ProfileFolderOfTheBankGoesWholeToTheFileManager) {
    // A folder whose name a shell would take for two commands.
    const CString odd = inst.path("Почта; touch pwned");
    ASSERT_TRUE(CreateDirectory(odd, nullptr));
    orn::profile::WriteString("SMTP_POP3\\DEMO", "MailLocalPath", inst.path("Другая"));
    orn::profile::WriteString("SMTP_POP3\\DEMO\\795", "MailLocalPath", odd);
    // The bank's own folder is already set but not used until its flag, whose name ends in the
    // MFO, is 1.
    EXPECT_EQ(inst.path("Другая"), orn::mirandel::PathForCode(160.01));
    orn::profile::WriteInt("SMTP_POP3\\DEMO", "IsAdvMailSet_795", 1);
    auto args = Open(160.01);
    ASSERT_EQ(1u, args.size());
    EXPECT_EQ(odd, args[0]);
    EXPECT_FALSE(inst.dir().exists("pwned"));
}

TEST_F(FolderOpener, AnotherMailModuleOpensNothing) {
    SetMailModule("OtherMail.dll");
    EXPECT_EQ(CString(), orn::mirandel::PathForCode(160.01));
    // Nothing starts: the next opening is the program folder's own.
    EXPECT_EQ(0, OrnPathes(160.01));
    auto args = Open(160);
    ASSERT_EQ(1u, args.size());
    EXPECT_EQ(Folder(inst.folder()), Folder(args[0]));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
