// The agent's settings sheet as its user fills it, read back from "Kaldrin.ini".
#include <gtest/gtest.h>

#include <filesystem>

#include "agent/settings.h"
#include "agent/settingssheet.h"
#include "core/ostrevan/globaldata.h"
#include "host/logins.h"
#include "platform/secret/secret.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/process.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "platform/win/ini.h"

namespace {

const char* const kSheetCaption = "Настройка параметров";
const char* const kSheetPassword = "Пароль-агента-7";

CString SheetIni(const char* section, const char* key) {
    char buf[512] = {};
    GetPrivateProfileString(section, key, "<missing>", buf, sizeof buf, AgentSettingsFile());
    return buf;
}

// The control holding the focus, wherever it sits in the sheet.
int SheetFocusId() {
    return ::GetFocus() ? ::GetDlgCtrlID(::GetFocus()) : 0;
}

// The page that shows the control: two pages use one number for different fields.
test::Dialog ShownSheetPage(test::Dialog& d, int id) {
    for (HWND w = ::GetWindow(d.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (::IsWindowVisible(w) && ::GetDlgItem(w, id)) return test::Dialog(w);
    ADD_FAILURE() << "no shown page holds " << id;
    return test::Dialog(d.hwnd());
}

// Shows the sheet's page as the user does, with a click on its tab.
void ShowSheetPage(test::Dialog& d, int index) {
    HWND tabs = nullptr;
    for (HWND w = ::GetWindow(d.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        char cls[64] = {};
        ::GetClassName(w, cls, sizeof cls);
        if (CString(cls).CompareNoCase(WC_TABCONTROL) == 0) tabs = w;
    }
    ASSERT_NE(nullptr, tabs);
    RECT r{};
    ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    orn::wnd::Click(tabs, CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    d.pump();
}

class AgentSheetTest : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    Passport savedPassport = *GetPassport();
    MarvoSql* savedConnection = MainConnection;

    void SetUp() override {
        MarvoSql& db = test::database(inst);
        ASSERT_EQ(logins::Result::Ok, logins::SetPassword(db, "admin", kSheetPassword));
        // The bank whose clients choose their statement types, with the second XML layout.
        db.SetLangCmd("UPDATE Passport SET MFO = 270, BankName = 'ОАО \"Капитал-С\"'");
        db.ExecProc();
        // The agent has no connection and no passport before its first session.
        MainConnection = nullptr;
        GetPassport()->MFO = 0;
    }
    void TearDown() override {
        if (MainConnection && MainConnection != &test::database(inst)) delete MainConnection;
        MainConnection = savedConnection;
        *GetPassport() = savedPassport;
    }
    AgentSettings current() {
        AgentSettings s;
        CString error;
        EXPECT_EQ(1, s.Read(error));
        return s;
    }
    // What the connection page offers as the server: the embedded database's
    // file, or on a database server the one service of the installation's
    // list, which names the installation's database.
    CString OfferedServer() {
        if (!test::OnDatabaseServer()) return inst.path("data/client.db");
        auto setup = [&](const char* key) {
            char buf[256] = {};
            GetPrivateProfileString("Database", key, "", buf, sizeof buf, inst.path("Setup.ini"));
            return std::string(buf);
        };
        // An installation named in its list already (its login is the list's).
        if (const std::string service = setup("Service"); !service.empty()) return service.c_str();
        inst.writeFile("pg_service.conf", "[office]\nhost=" + setup("Host") + "\nport=" + setup("Port") +
                                              "\ndbname=" + setup("Name") + "\nsslmode=disable\n");
        return "office";
    }
    // Questions get the answer, the other boxes their OK.
    void answerQuestions(int answer) {
        ui.onMessage([answer](const test::MessageRecord& m) {
            return m.buttons() == MB_YESNO ? answer : m.buttons() == MB_OKCANCEL ? IDOK : IDOK;
        });
    }
};

// The demo's set-up makes the agent's settings for its user's name and
// password: the sheet opens with them to fill, not greyed under the key medium.
TEST_F(AgentSheetTest, TheDemosSettingsOpenWithTheNameAndPasswordToFill) {
    test::TempDir root{"orn-demo"};
    ASSERT_EQ(0, test::WaitProgram(test::StartProgram({ORN_DEMOBANK_PROGRAM, "--setup", root.native("demo")},
                                                      root.native("setup.out"))))
        << root.read("setup.out");
    inst.writeFile("Kaldrin.ini", root.read("demo/client/Kaldrin.ini"));
    bool shown = false;
    ui.onDialog(kSheetCaption, [&](test::Dialog& d) {
        shown = true;
        EXPECT_EQ(BST_UNCHECKED, d.checked(IDC_AP_FROMKEY));
        EXPECT_TRUE(d.isEnabled(IDC_AP_LOGIN));
        EXPECT_TRUE(d.isEnabled(IDC_AP_PASSWORD));
        EXPECT_TRUE(d.isEnabled(IDC_AP_CONFIRM));
        EXPECT_EQ(CString("admin"), d.text(IDC_AP_LOGIN));
        d.click(IDCANCEL);
    });
    AgentSettings result;
    EXPECT_EQ(0, RunAgentSettingsSheet(nullptr, current(), result));
    EXPECT_TRUE(shown);
}

// The embedded database is named by the file the program opens, whole and
// with "/": the one "Setup.ini" names, in the program folder or by its full
// path; what an older settings file named it gives way.
TEST_F(AgentSheetTest, TheEmbeddedDatabaseIsNamedByTheFileTheProgramOpens) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "a database server is named by the installation's list";
    test::TempDir elsewhere;
    const CString away = elsewhere.path("Общая база/client.db");
    const struct {
        const char* file; // "Setup.ini" [Database] File; null: as the installation has it
        CString shown;
    } cases[] = {
        {nullptr, inst.path("data/client.db")},
        {"base\\Бухгалтерия\\client.db", inst.path("base/Бухгалтерия/client.db")},
        {away.GetString(), away},
    };
    ASSERT_TRUE(std::filesystem::is_regular_file(inst.dir().native("data/client.db")));
    inst.writeIni("Kaldrin.ini", "Connect", "Server", "data\\client.db");
    for (const auto& c : cases) {
        if (c.file) inst.writeIni("Setup.ini", "Database", "File", c.file);
        bool shown = false;
        ui.onDialog(kSheetCaption, [&](test::Dialog& d) {
            shown = true;
            EXPECT_EQ(c.shown, d.text(IDC_AP_SERVER)) << (c.file ? c.file : "as installed");
            d.click(IDCANCEL);
        });
        AgentSettings result;
        EXPECT_EQ(0, RunAgentSettingsSheet(nullptr, current(), result));
        EXPECT_TRUE(shown);
    }
}

TEST_F(AgentSheetTest, UserFillsEveryPageAndTheFileKeepsItWithThePasswordProtected) {
    // The page offers the embedded database's file, or on a database server
    // the services of the installation's list by name.
    const CString server = OfferedServer();
    answerQuestions(IDYES); // "create the folders?"
    std::vector<CString> texts;
    ui.onDialog(kSheetCaption, [&](test::Dialog& d) {
        // Connection: the installation's database is offered; the key medium
        // switches the fields off; without it the name and password are asked,
        // the server only where the database is on one, the database's name
        // on neither engine.
        EXPECT_FALSE(d.isEnabled(IDC_AP_LOGIN));
        d.check(IDC_AP_FROMKEY, false);
        EXPECT_TRUE(d.isEnabled(IDC_AP_LOGIN));
        EXPECT_TRUE(d.isEnabled(IDC_AP_PASSWORD));
        EXPECT_EQ(test::OnDatabaseServer(), d.isEnabled(IDC_AP_SERVER));
        EXPECT_FALSE(d.isEnabled(IDC_AP_DB));
        EXPECT_EQ(server, d.text(IDC_AP_SERVER));
        d.type(IDC_AP_LOGIN, "admin");
        d.type(IDC_AP_PASSWORD, kSheetPassword);
        d.type(IDC_AP_CONFIRM, "Пароль-агента-8");
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Подтверждающий пароль задан не верно."), ui.messages()[0].text);
        EXPECT_EQ(CString("Сохранение параметров"), ui.messages()[0].caption);
        EXPECT_EQ(IDC_AP_CONFIRM, SheetFocusId());
        d.retype(IDC_AP_CONFIRM, kSheetPassword);

        // General: an interval above 999 passes; an emptied error log name is offered back.
        ShowSheetPage(d, 1);
        d.retype(IDC_AP_INTERVAL, "1500");
        d.check(IDC_AP_TIMER);
        EXPECT_TRUE(d.isEnabled(IDC_AP_TIMER_VALUE));
        d.retype(IDC_AP_TIMER_VALUE, "45");
        d.check(IDC_AP_TIMER_SEC);
        d.retype(IDC_AP_LOGPATH, "logs");
        EXPECT_EQ(CString("logs\\"), d.text(IDC_AP_LOGPATH)); // leaving the field adds the backslash
        d.check(IDC_AP_VERBOSE);
        d.check(IDC_AP_NOTIFY);
        d.type(IDC_AP_RECIPIENTS, "buh1,buh2");
        d.focus(IDC_AP_ERRFILE);
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        ui.clearMessages();
        d.click(IDOK); // the log folder is made; the default error log name taken
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(CString("kaldrin_err.log"), d.text(IDC_AP_ERRFILE));
        EXPECT_EQ(IDC_AP_ERRFILE, SheetFocusId());

        // Statements: the types, the folders, the text and XML exports.
        ShowSheetPage(d, 2);
        d.check(IDC_AP_DBF);
        d.retype(IDC_AP_DBF_TIME, "10:15");
        d.type(IDC_AP_ITOG, "itog");
        test::Dialog statements = ShownSheetPage(d, IDC_AP_DBF);
        statements.type(IDC_AP_OPER, "oper\\");
        d.check(IDC_AP_TXT);
        EXPECT_TRUE(d.isEnabled(IDC_AP_QTYPES));
        d.retype(IDC_AP_QTYPES, "4,,3,x6,5,10");
        EXPECT_EQ(CString("4,3,6,5,10"), d.text(IDC_AP_QTYPES)); // a second comma and letters are dropped
        d.type(IDC_AP_TXT_PATH, "text");
        d.check(IDC_AP_XML);
        EXPECT_TRUE(d.isEnabled(IDC_AP_XML_FORMAT));
        d.type(IDC_AP_XML_PATH, "xml");
        ui.clearMessages();
        d.click(IDOK);
        for (const auto& m : ui.messages())
            texts.push_back(m.text);
    });
    AgentSettings result;
    ASSERT_EQ(1, RunAgentSettingsSheet(nullptr, current(), result));
    // One question a missing statement folder, each folder made.
    EXPECT_EQ(4u, texts.size());
    for (const char* folder : {"logs", "itog", "oper", "text", "xml"})
        EXPECT_TRUE(std::filesystem::is_directory(inst.dir().native(folder))) << folder;
    EXPECT_TRUE(result.WorkPath.IsEmpty());

    ASSERT_EQ(1, result.Write());
    EXPECT_EQ(CString("0"), SheetIni("Connect", "FromKey"));
    EXPECT_EQ(server, SheetIni("Connect", "Server"));
    EXPECT_EQ(CString(""), SheetIni("Connect", "DB"));
    EXPECT_EQ(CString("admin"), SheetIni("Connect", "Login"));
    CString stored = SheetIni("Connect", "Password");
    EXPECT_EQ(-1, stored.Find(kSheetPassword)); // never in the clear
    std::string plain;
    ASSERT_TRUE(orn::secret::UnprotectSecret(stored.GetString(), plain));
    EXPECT_EQ(std::string(kSheetPassword), plain);
    EXPECT_EQ(CString("1500"), SheetIni("Common", "Interval"));
    EXPECT_EQ(CString("1"), SheetIni("Timer", "Enable"));
    EXPECT_EQ(CString("45"), SheetIni("Timer", "Value"));
    EXPECT_EQ(CString("1"), SheetIni("Timer", "Type"));
    EXPECT_EQ(CString("logs\\"), SheetIni("Log", "Path"));
    EXPECT_EQ(CString("0"), SheetIni("Log", "ErrorsOnly"));
    EXPECT_EQ(CString("kaldrin_err.log"), SheetIni("Log", "ErrorFile"));
    EXPECT_EQ(CString("1"), SheetIni("Message Recipients", "Enable"));
    EXPECT_EQ(CString("buh1,buh2"), SheetIni("Message Recipients", "NewDocs"));
    EXPECT_EQ(CString("1"), SheetIni("Dbf", "Enable"));
    EXPECT_EQ(CString("10"), SheetIni("Dbf", "Hour"));
    EXPECT_EQ(CString("15"), SheetIni("Dbf", "Minute"));
    EXPECT_EQ(CString("itog\\"), SheetIni("Dbf", "Path_Itog"));
    EXPECT_EQ(CString("4,6,10"), SheetIni("Txt", "QTypes"));
    EXPECT_EQ(CString("xml\\"), SheetIni("Xml", "XmlPath"));
    // The passport came through the connection the sheet opened with the typed login.
    EXPECT_EQ(270, GetPassport()->MFO);
    EXPECT_NE(nullptr, MainConnection);
}

TEST_F(AgentSheetTest, RefusalsKeepTheSheetOpenOnTheOffendingField) {
    struct Case {
        const char* name;
        int page;
        std::function<void(test::Dialog&)> act;
        const char* message; // the start of the box's text
        int focus;
    };
    const std::vector<Case> cases = {
        {"interval 0", 1, [](test::Dialog& d) { d.retype(IDC_AP_INTERVAL, "0"); },
         "Не заполнено поле \"Интервал", IDC_AP_INTERVAL},
        {"log name with a folder", 1, [](test::Dialog& d) { d.retype(IDC_AP_REPFILE, "logs\\rep.log"); },
         "В поле \"имя файла отчетов:\"", IDC_AP_REPFILE},
        {"notify without recipients", 1, [](test::Dialog& d) { d.check(IDC_AP_NOTIFY); },
         "Выбрано оповещение", IDC_AP_RECIPIENTS},
        {"timer of 0", 1,
         [](test::Dialog& d) {
             d.check(IDC_AP_TIMER);
             d.retype(IDC_AP_TIMER_VALUE, "0");
         },
         "Не заполнено значение таймера", IDC_AP_TIMER_VALUE},
        {"folder not made", 2,
         [](test::Dialog& d) {
             d.check(IDC_AP_XML);
             d.type(IDC_AP_XML_PATH, "none");
         },
         "Путь 'none\\' не создан.", IDC_AP_XML_PATH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearMessages();
        answerQuestions(IDNO);
        bool refused = false;
        ui.onDialog(kSheetCaption, [&](test::Dialog& d) {
            d.check(IDC_AP_FROMKEY); // the key medium: no connection fields to fill
            ShowSheetPage(d, c.page);
            c.act(d);
            d.click(IDOK);
            refused = !d.ended();
            EXPECT_EQ(c.focus, SheetFocusId());
            d.click(IDCANCEL);
        });
        AgentSettings result;
        EXPECT_EQ(0, RunAgentSettingsSheet(nullptr, current(), result));
        EXPECT_TRUE(refused);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << ui.messages()[0].text.GetString();
    }
    EXPECT_FALSE(std::filesystem::exists(inst.dir().native("none")));
}

TEST_F(AgentSheetTest, EnterMovesOnAndTheXmlFormatIsKeptEvenWhenCancelled) {
    inst.writeIni("Kaldrin.ini", "Xml", "Enable", "1");
    MainConnection = &test::database(inst); // a session connected earlier
    ui.onDialog(kSheetCaption, [&](test::Dialog& d) {
        d.check(IDC_AP_FROMKEY);
        ShowSheetPage(d, 1);
        d.focus(IDC_AP_INTERVAL);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended()); // Enter in a field never closes the sheet
        EXPECT_NE(IDC_AP_INTERVAL, SheetFocusId());
        ShowSheetPage(d, 2);
        d.choose(IDC_AP_XML_FORMAT, "2 - Формат 1");
        d.focus(IDC_AP_XML_PATH);
        d.click(IDCANCEL);
    });
    AgentSettings result;
    EXPECT_EQ(0, RunAgentSettingsSheet(nullptr, current(), result));
    EXPECT_EQ(2, ReadXmlFormat());
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
