// The database backup started as the administrator starts it: the host's task
// "ExecDBBackup" loaded by name and the tree's item. The backup program here
// is a script of the test's own that writes down the arguments it got.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../backup.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/module.h"
#include "platform/win/sync.h"
#include "pluginlib/passport.h"
#include "testing/process.h"
#include "scripted_ui.h"

namespace backup_test {

// The question names the engine this installation has, and what the backup
// program will do, in place of a server this system never runs.
std::string Question() {
    return std::string(
               "Для выполнения резервного копирования базы данных необходимо, чтобы пользователи системы "
               "(если их несколько) завершили работу.\n\nСейчас будет запущена программа резервного "
               "копирования: она закроет приложение и сохранит базу данных ") +
           (test::OnDatabaseServer() ? "PostgreSQL" : "SQLite") + " в архив.\nПродолжить ?";
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        LoadPassport(GetPassport(), MainConnection);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        library = ::LoadLibrary("Vantreel.dll");
        ASSERT_NE(nullptr, library);
        // On a server the archive is made by its dump program (one that is there).
        if (test::OnDatabaseServer()) inst.writeIni("Setup.ini", "Database", "DumpProgram", "/bin/true");
        // A block left by an earlier start; the tests see whether it is replaced.
        const SharedMainWindow stale{0, 0};
        ASSERT_TRUE(orn::sync::WriteNamedBlock("SharedMainHWND", &stale, sizeof stale));
    }
    void TearDown() override {
        if (admin && ::IsWindow(admin->GetSafeHwnd())) admin->DestroyWindow();
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (library) ::FreeLibrary(library);
        MainConnection = nullptr;
    }
    // The stand-in backup program: its argument count and arguments, one a line.
    void InstallProgram() {
        inst.writeFile("Sarvolt", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" end > '" + Output() + "'\n");
        ASSERT_EQ(0, chmod(inst.dir().native("Sarvolt").c_str(), 0700));
    }
    std::string Output() const { return inst.dir().native("sarvolt.args"); }
    std::vector<std::string> Arguments() {
        EXPECT_TRUE(test::WaitForText(Output(), "end\n", 60000));
        std::ifstream in(Output());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    int ExecDBBackup() {
        auto entry = reinterpret_cast<int (*)()>(::GetProcAddress(library, "ExecDBBackup"));
        EXPECT_NE(nullptr, entry);
        return entry ? entry() : -1;
    }
    static SharedMainWindow Block() {
        SharedMainWindow block;
        EXPECT_EQ(static_cast<long>(sizeof block),
                  orn::sync::ReadNamedBlock("SharedMainHWND", &block, sizeof block));
        return block;
    }
    void SetSystemName(const char* name) {
        MainConnection->SetLangCmd("UPDATE Passport SET ID = @ID");
        char value[64];
        std::snprintf(value, sizeof value, "%s", name);
        MainConnection->SetParam("@ID", value);
        ASSERT_EQ(1, MainConnection->ExecProc());
        LoadPassport(GetPassport(), MainConnection);
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    CBaseChildFrame* admin = nullptr;
    HMODULE library = nullptr;
};

TEST_F(Backup, CancelStartsNothingAndOkHandsTheWindowAndTheSystemNameOver) {
    InstallProgram();
    // A name with a blank and a shell's characters is one argument, as it stands.
    SetSystemName("ORG 1;x");
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    EXPECT_EQ(0, ExecDBBackup());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString(Question().c_str()), ui.messages()[0].text);
    EXPECT_EQ(CString("Вопрос"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), ui.messages()[0].icon());
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), ui.messages()[0].buttons());
    EXPECT_EQ(0u, Block().window);
    EXPECT_NE(0, access(Output().c_str(), F_OK));

    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, ExecDBBackup());
    EXPECT_EQ((std::vector<std::string>{"1", "/ORG 1;x", "end"}), Arguments());
    EXPECT_EQ(1u, ui.messages().size());
    const SharedMainWindow block = Block();
    EXPECT_EQ(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(main->GetSafeHwnd())), block.window);
    EXPECT_EQ(static_cast<uint32_t>(getpid()), block.processId);
}

TEST_F(Backup, TheTreeItemStartsItAndAMissingProgramIsTold) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    auto entry = reinterpret_cast<void* (*)()>(::GetProcAddress(library, "Vantreel"));
    ASSERT_NE(nullptr, entry);
    admin = static_cast<CBaseChildFrame*>(entry());
    ASSERT_NE(nullptr, admin);
    auto* tree = static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
    HTREEITEM service = nullptr;
    for (HTREEITEM i = tree->GetChildItem(tree->GetRootItem()); i; i = tree->GetNextSiblingItem(i))
        if (tree->GetItemText(i) == "Сервис") service = i;
    ASSERT_NE(nullptr, service);
    HTREEITEM item = nullptr;
    for (HTREEITEM i = tree->GetChildItem(service); i; i = tree->GetNextSiblingItem(i))
        if (tree->GetItemText(i) == "Резервное копирование базы данных") item = i;
    ASSERT_NE(nullptr, item);
    tree->SelectItem(item);
    tree->SetFocus();

    // No backup program in the program folder: the user is told which one.
    std::remove(inst.dir().native("Sarvolt").c_str());
    gx::input::Press(VK_RETURN);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString(Question().c_str()), ui.messages()[0].text);
    EXPECT_EQ("Не могу выполнить:\n" + inst.folder() + "\\Sarvolt.exe", ui.messages()[1].text);
    EXPECT_EQ(CString("Ошибка"), ui.messages()[1].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[1].icon());

    // With the program there, the command runs again from the same item.
    InstallProgram();
    SetSystemName("ORG1");
    ui.clearMessages();
    tree->SetFocus();
    gx::input::Press(VK_RETURN);
    EXPECT_EQ((std::vector<std::string>{"1", "/ORG1", "end"}), Arguments());
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(static_cast<uint32_t>(getpid()), Block().processId);
}

// What the archive needs is looked for before anybody is asked to stop
// work: without it nothing is started and the user reads what is missing.
TEST_F(Backup, WhatTheArchiveLacksIsToldBeforeTheProgramIsClosed) {
    InstallProgram();
    struct Case {
        const char* what;
        const char* dump; // DumpProgram, on a server
        bool removeArchiver;
        const char* told;
    };
    std::vector<Case> cases;
    if (test::OnDatabaseServer()) {
        cases.push_back(
            {"no dump program named", "", false, "не указана программа выгрузки базы данных (DumpProgram)"});
        cases.push_back({"a dump program that is not there", "/no/such/pg_dump", false,
                         "Не найдена программа выгрузки базы данных /no/such/pg_dump"});
    }
    // Last: the archiver's link is not made again.
    cases.push_back({"no archiver", "/bin/true", true, "Не найдена программа архивации rar"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (test::OnDatabaseServer()) inst.writeIni("Setup.ini", "Database", "DumpProgram", c.dump);
        if (c.removeArchiver) std::remove(inst.dir().native("rar").c_str());
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(0, ExecDBBackup());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("Резервное копирование базы данных невозможно"));
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.told)) << ui.messages()[0].text.GetString();
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[0].icon());
        EXPECT_NE(0, access(Output().c_str(), F_OK)) << "the backup program was started";
    }
}

} // namespace backup_test
