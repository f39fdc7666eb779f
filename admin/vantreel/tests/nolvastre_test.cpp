// The state key system's certificate library loaded by name, as the
// administrator's tree, the users' dialog and the signing load it: a
// certificate registered through its dialog, shown in the window the tree
// opens, and the officer's key confirmed or refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "installation.h"
#include "installation_db.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/module.h"
#include "pluginlib/passport.h"
#include "scripted_ui.h"

namespace nolvastre_test {

using CheckKey = int (*)(int, long*, const CString*, const CString*, const CString*, const CString*,
                         CString*);

// Fixture that loads the library at run time and calls its exports through GetProcAddress. Fields
// that a test has not set stay null, and TearDown checks them one by one, so it can also run after
// a SetUp that stopped halfway.
class Certificates : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        MainConnection = &test::database(inst);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        library = ::LoadLibrary("Nolvastre.dll");
        ASSERT_NE(nullptr, library);
    }
    void TearDown() override {
        // Child windows go first, while the main frame and both libraries still exist, because
        // destroying a window may run code from the library that made it.
        for (CBaseChildFrame* f : {frame, admin})
            if (f && ::IsWindow(f->GetSafeHwnd())) f->DestroyWindow();
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (library) ::FreeLibrary(library);
        if (vantreel) ::FreeLibrary(vantreel);
        // The process-wide passport goes back to the installation's.
        LoadPassport(GetPassport(), MainConnection);
        // Cleared last, since LoadPassport above still reads through this connection.
        MainConnection = nullptr;
    }
    // Runs one statement and expects ExecProc to answer 1. A failed ASSERT returns only from this
    // helper: the failure is recorded with the SQL text, and the calling test goes on.
    static void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    static CString One(const char* text) {
        char value[512] = "<none>";
        MainConnection->SetLangCmd(text);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(value, 500);
                // The body is empty because Fetch itself fills the bound buffer.
                while (MainConnection->Fetch()) {
                }
            }
        return value;
    }
    // Runs the registration dialog over the main window. The test expects 1 for a stored
    // certificate and 0 for a cancelled dialog; -1 means the export was not found.
    int Register() {
        auto add = reinterpret_cast<int (*)(HWND)>(::GetProcAddress(library, "NolvastreAdd"));
        EXPECT_NE(nullptr, add);
        return add ? add(main->GetSafeHwnd()) : -1;
    }

    // Declared first, so it is destroyed after the other members.
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    CBaseChildFrame* frame = nullptr;
    CBaseChildFrame* admin = nullptr;
    HMODULE library = nullptr;
    HMODULE vantreel = nullptr;
};

// The steps build on each other: KEY-1, stored through the dialog, is later the list's only row
// and the one key that is confirmed.
TEST_F(Certificates, ACertificateRegisteredThroughTheDialogIsShownAndConfirmsItsOwnersKey) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog("Регистрация сертификата ГосСУОК", [](test::Dialog& d) {
        d.type(1001, "Иванов");
        d.click(IDOK); // no key identifier
        EXPECT_FALSE(d.ended());
        d.type(1000, "KEY-1");
        d.type(1002, "Иван");
        d.type(1003, "3010180A001PB5");
        d.type(1004, "1");
        d.click(IDOK);
    });
    EXPECT_EQ(1, Register());
    // One message for two OK clicks: the first lacked the key identifier, the second passed
    // without a word.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Не заполнено поле \"Идентификатор ключа\""), ui.messages()[0].text);
    // The final 0 is IsBank, which the script never enters.
    EXPECT_EQ(
        CString("KEY-1|Иванов|Иван|3010180A001PB5|1|0"),
        One("SELECT OpenKeyID || '|' || Owner1 || '|' || Owner2 || '|' || SerialNumber || '|' || SignRight "
            "|| '|' || IsBank FROM SUOK_CERTS"));

    // The same key again is refused and the dialog stays until cancelled.
    ui.clearMessages();
    ui.onDialog("Регистрация сертификата ГосСУОК", [](test::Dialog& d) {
        d.type(1000, "KEY-1");
        d.type(1003, "3010180A001PB5");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(0, Register());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка выполнения процедуры \"OrnSUOK_CERTS_INSERT\": -205."), ui.messages()[0].text);

    // The administrator's tree opens the library's window (with the state key system's crypto module).
    std::snprintf(GetPassport()->CryptDLL, sizeof GetPassport()->CryptDLL, "%s", "Mirvoskan.dll");
    vantreel = ::LoadLibrary("Vantreel.dll");
    ASSERT_NE(nullptr, vantreel);
    auto entry = reinterpret_cast<void* (*)()>(::GetProcAddress(vantreel, "Vantreel"));
    ASSERT_NE(nullptr, entry);
    admin = static_cast<CBaseChildFrame*>(entry());
    ASSERT_NE(nullptr, admin);
    auto* tree = static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
    HTREEITEM service = nullptr, item = nullptr;
    // Items are found by caption, first under the root and then under the service branch. A
    // missing branch leaves item null, and the ASSERT below stops the test.
    for (HTREEITEM i = tree->GetChildItem(tree->GetRootItem()); i; i = tree->GetNextSiblingItem(i))
        if (tree->GetItemText(i) == "Сервис") service = i;
    for (HTREEITEM i = service ? tree->GetChildItem(service) : nullptr; i; i = tree->GetNextSiblingItem(i))
        if (tree->GetItemText(i) == "Менеджер сертификатов ГосСУОК") item = i;
    ASSERT_NE(nullptr, item);
    tree->SelectItem(item);
    // The simulated Enter needs the tree to have the focus.
    tree->SetFocus();
    gx::input::Press(VK_RETURN);
    frame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    ASSERT_NE(nullptr, frame);
    // If Enter had opened nothing, the tree's own frame could still be the active child.
    ASSERT_NE(admin, frame);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString("Менеджер сертификатов ГосСУОК"), title);
    auto* list = static_cast<CListBox*>(frame->GetActiveView()->GetDlgItem(1005));
    ASSERT_NE(nullptr, list);
    // A single row also shows that the refused duplicate added nothing.
    ASSERT_EQ(1, list->GetCount());
    CString line;
    list->GetText(0, line);
    EXPECT_EQ(CString("3010180A001PB5 - Владелец: Иванов Иван (ключ KEY-1, право 1)"), line);

    // Whose key it is: the officer's personal number against the key's.
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName, IsGosSUOK, SerialNumber) VALUES "
        "(7, 'Иванов И.', 'ivanov', 1, '3010180A001PB5'), (8, 'Петров П.', 'petrov', 1, '4020290B002PB6'), "
        "(9, 'Сидоров С.', 'sidorov', 0, '3010180A001PB5')");
    // Certificates of his number that no administrator trusts: one waiting
    // for the administrator (a user registered it on an office's server),
    // one revoked. They register no key.
    Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
        "('KEY-3', '3010180A001PB5', 12, 0, 2), ('KEY-4', '3010180A001PB5', 12, 0, 1)");
    auto check = reinterpret_cast<CheckKey>(::GetProcAddress(library, "NolvastreCheckOfficerKey"));
    ASSERT_NE(nullptr, check);
    struct Case {
        long officer;
        const char* ident;
        const char* key;
        int answer;
        const char* error;
    };
    // KEY-2 has no certificate at all, while KEY-3 and KEY-4 have one in another state; all three
    // get the same answer. Officer 70 has no row.
    const Case cases[] = {
        {7, "3010180A001PB5", "KEY-1", 1, ""},
        {8, "3010180A001PB5", "KEY-1", 0, "Ключ KEY-1 (Иванов Иван) не принадлежит текущему пользователю"},
        {9, "3010180A001PB5", "KEY-1", 0, "Пользователь не является абонентом ГосСУОК"},
        {7, "3010180A001PB5", "KEY-2", 0, "Сертификат ключа KEY-2 не зарегистрирован"},
        {7, "3010180A001PB5", "KEY-3", 0, "Сертификат ключа KEY-3 не зарегистрирован"},
        {7, "3010180A001PB5", "KEY-4", 0, "Сертификат ключа KEY-4 не зарегистрирован"},
        {70, "3010180A001PB5", "KEY-1", 0, "Пользователь 70 не найден"},
    };
    for (const Case& c : cases) {
        long officer = c.officer;
        const CString surname("Иванов"), name("Иван"), ident(c.ident), key(c.key);
        // Starts non-empty so that the confirmed case, which expects "", proves the call clears an
        // old error text.
        CString error("stale");
        EXPECT_EQ(c.answer, check(0, &officer, &surname, &name, &ident, &key, &error)) << c.officer << c.key;
        EXPECT_EQ(CString(c.error), error) << c.officer << c.key;
    }
}

} // namespace nolvastre_test
