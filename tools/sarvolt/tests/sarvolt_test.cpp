// The backup program's dialog as the user meets it: the client program is
// asked to close and waited for, the archive is made where the user says,
// and nothing is packed while the client program still runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/common/closehost.h"
#include "core/carbonel/date.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/path.h"
#include "platform/win/sync.h"
#include "scripted_ui.h"
#include "testing/installation.h"
#include "testing/process.h"
#include "tools/common/dbarchive.h"
#include "tools/common/tests/serverdump.h"
#include "tools/sarvolt/backupdlg.h"
#include "tools/sarvolt/sarvoltres.h"

namespace fs = std::filesystem;

namespace {

// Compared whole with the text of both message boxes, line break included, so a change of wording
// in the dialog must be made here too.
constexpr const char* kHostRuns = "Программа \"Клиент-банк\" не завершила работу, архив не создан.\n"
                                  "Завершите её и нажмите OK ещё раз.";

struct SarvoltTest : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Sarvolt"};
    pid_t host = 0;

    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs, with host at 0.
        if (test::OnDatabaseServer() && !test::NameServerDumpProgram(inst)) GTEST_SKIP() << "no dump program";
    }
    void TearDown() override {
        // The test for a positive id matters: kill with 0 would signal the whole process group of
        // the test program.
        if (host > 0) {
            kill(host, SIGKILL);
            test::WaitProgram(host);
        }
        // The wait is a static member and outlives the dialog, so the 100 ms set by one test would
        // otherwise carry over to the next.
        CBackupDlg::s_closeWaitMs = 60000;
    }
    std::string Log() const { return inst.dir().native("host.log"); }
    // The client program of the installation, named in the block as the host names itself.
    void StartHost(const char* mode) {
        // The helper is started through a link named OrnClient in the installation. An older link
        // goes first, because create_symlink throws when the name is taken.
        const fs::path link = inst.dir().native("OrnClient");
        fs::remove(link);
        fs::create_symlink(std::string(std::getenv("ORN_TEST_BIN")) + "/orn_closablehost", link);
        host = test::StartProgram({link.string(), mode, Log()}, inst.dir().native("host.out"));
        ASSERT_GT(host, 0);
        // The dialog may be run only after the helper has logged "ready"; until then it need not
        // be able to answer a request to close.
        ASSERT_TRUE(test::WaitForText(Log(), "ready\n", 60000));
        const SharedMainWindow block{0x1234, static_cast<uint32_t>(host)};
        ASSERT_TRUE(orn::sync::WriteNamedBlock("SharedMainHWND", &block, sizeof block));
    }
    // DoModal returns only when the dialog has ended, so scripts and message box answers must be
    // registered with ui before this call.
    INT_PTR Run(const char* key = "7701") {
        // Must be alive before the dialog is built and until it ends, because IDD_BACKUP belongs
        // to the Sarvolt module.
        CModuleResourceManage resources(SarvoltInstance());
        CBackupDlg dialog(key);
        return dialog.DoModal();
    }
    // Built with the same ArchiveFileName function of the tools, so the tests check where the name
    // is used, not how it is formatted.
    static CString Today() {
        const Date d;
        return orn::tools::ArchiveFileName(d.GetDay(), d.GetMonth(), static_cast<int>(d.GetYear()));
    }
};

TEST_F(SarvoltTest, TheClientProgramClosesOfItselfAndTheArchiveGoesWhereTheUserSays) {
    // An ASSERT inside StartHost leaves only StartHost; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(StartHost("closes"));
    // The test makes neither of the two folders in this path, so finding the archive there later
    // shows that they were made along with it.
    const CString archive = inst.path("Резервные копии/2026 год/база.zip");
    ui.onDialog(IDD_BACKUP, [&](test::Dialog& d) {
        EXPECT_EQ(inst.folder() + "/Backup/7701/" + Today(), d.text(IDC_ARCHIVE_NAME));
        d.retype(IDC_ARCHIVE_NAME, archive);
        d.click(IDOK);
    });
    ui.answer(IDOK);
    EXPECT_EQ(IDOK, Run());
    // The client program ended of itself, asked once; it was not killed.
    EXPECT_EQ(0, test::WaitProgram(host));
    // The process has been waited for and its id may be given to another one, so TearDown must not
    // signal it.
    host = 0;
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Архив базы данных создан успешно !"), ui.messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages()[0].icon());
    EXPECT_TRUE(inst.dir().exists("Резервные копии/2026 год/база.zip"));

    // The next start offers the folder of that archive.
    ui.clearMessages();
    ui.onDialog(IDD_BACKUP, [&](test::Dialog& d) {
        // Only the folder is remembered: the name typed before, "база.zip", gives way to the name
        // for today.
        EXPECT_EQ(inst.path("Резервные копии/2026 год/") + Today(), d.text(IDC_ARCHIVE_NAME));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_TRUE(ui.messages().empty());
}

// The program's own file "Sarvolt" lies in the program folder: the proposed
// archive goes beside it into a folder that can be made.
TEST_F(SarvoltTest, TheProposedArchiveIsMadeAsProposed) {
    inst.writeFile("Sarvolt", "the backup program");
    ui.onDialog(IDD_BACKUP, [&](test::Dialog& d) { d.click(IDOK); });
    ui.answer(IDOK);
    EXPECT_EQ(IDOK, Run());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Архив базы данных создан успешно !"), ui.messages()[0].text);
    EXPECT_TRUE(inst.dir().exists(CString("Backup/7701/" + Today()).GetString()));
}

TEST_F(SarvoltTest, NoArchiveWhileTheClientProgramRunsOn) {
    ASSERT_NO_FATAL_FAILURE(StartHost("stays"));
    // This helper does not close, so each of the two waits runs to its end; at the 60000 ms that
    // TearDown restores, the test would take minutes.
    CBackupDlg::s_closeWaitMs = 100;
    ui.answer(IDOK);
    ui.answer(IDOK);
    ui.onDialog(IDD_BACKUP, [&](test::Dialog& d) {
        d.retype(IDC_ARCHIVE_NAME, inst.path("arc/a.zip"));
        d.click(IDOK);
        // A failed OK leaves the dialog open with the error in its status line, so the user can
        // close the client and try again.
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString("Ошибка создания архива !"), d.text(IDC_STATUS));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Run());
    ASSERT_EQ(2u, ui.messages().size()); // at the start and at OK
    for (const auto& m : ui.messages())
        EXPECT_EQ(CString(kHostRuns), m.text);
    EXPECT_FALSE(inst.dir().exists("arc/a.zip"));
    // Signal 0 delivers nothing; the call only asks whether the process still exists.
    EXPECT_EQ(0, kill(host, 0)) << "the client program was ended";
}

TEST_F(SarvoltTest, AFolderThatCannotBeMadeKeepsTheDialogOpen) {
    // A plain file cannot hold folders, so making "blocked/deeper" has to fail.
    inst.writeFile("blocked", "a file where a folder should be");
    ui.answer(IDOK);
    ui.onDialog(IDD_BACKUP, [&](test::Dialog& d) {
        d.retype(IDC_ARCHIVE_NAME, inst.path("blocked/deeper/a.zip"));
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Run());
    ASSERT_EQ(1u, ui.messages().size());
    // The message names the folder that could not be made, without the "a.zip" of the typed path.
    EXPECT_EQ("Не могу создать каталог:\n" + inst.path("blocked/deeper"), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
}

TEST(SarvoltCommandLine, TheClientKeyComesFromTheArgumentElseFromSetupIni) {
    test::Installation inst;
    inst.writeIni("Setup.ini", "Passport", "MFO", "044525");
    // An empty argument and a lone "/" carry no key and fall back to the MFO value of Setup.ini.
    // In "/ABC/DEF" the key ends at the second slash, which gives "ABC".
    struct Case {
        const char* line;
        const char* key;
    } cases[] = {{"/7701", "7701"}, {"", "044525"}, {"/", "044525"}, {"/ABC/DEF", "ABC"}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.key), ClientKeyFromCommandLine(c.line)) << c.line;
}

} // namespace
