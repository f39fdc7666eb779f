// Error display of the core library, through the real database.
#include "showerror.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dbtest.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/app.h"
#include "platform/win/window/window.h"

namespace {

using dbtest::DbTest;
using dbtest::Sql;

const char kLost[] = "Соединение было прервано, повторите запрос";

class ShowErrorTest : public DbTest {
protected:
    void SetText(long code, const std::string& text) {
        Sql(db, "DELETE FROM Errors WHERE ErrNo = ?", {code});
        Sql(db, "INSERT INTO Errors (ErrNo, Text) VALUES (?, ?)", {code, text});
    }
    void DropText(long code) { Sql(db, "DELETE FROM Errors WHERE ErrNo = ?", {code}); }
};

TEST_F(ShowErrorTest, CodeAloneShowsTheTableTextSystemModal) {
    SetText(7001, "Счет закрыт");
    ShowError(7001);
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Счет закрыт"), ui.boxes[0].text);
    EXPECT_EQ(CString("Код ошибки = 7001"), ui.boxes[0].caption);
    EXPECT_EQ(MB_ICONERROR | MB_SYSTEMMODAL, ui.boxes[0].type);
    EXPECT_EQ(nullptr, ui.boxes[0].owner);
}

TEST_F(ShowErrorTest, CodeAloneWithoutTextShowsTheFallbackAndTheCaptionLine) {
    struct Case {
        long code;
        const char* text;
    } cases[] = {
        {-90, "Соединение было прервано, повторите запрос\r\nКод ошибки = -90"},
        {99999, "Неизвестный код ошибки!\r\nКод ошибки = 99999"},
    };
    for (const Case& c : cases) {
        DropText(c.code);
        ui.boxes.clear();
        ShowError(c.code);
        ASSERT_EQ(1u, ui.boxes.size()) << c.code;
        EXPECT_EQ(CString(c.text), ui.boxes[0].text) << c.code;
    }
}

TEST_F(ShowErrorTest, WithoutMainConnectionTheFallbackIsShown) {
    MainConnection = nullptr;
    ShowError(5);
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неизвестный код ошибки!\r\nКод ошибки = 5"), ui.boxes[0].text);
}

TEST_F(ShowErrorTest, ConnectionFormIsTaskModalWithoutTheCaptionLine) {
    SetText(7002, "Нет прав");
    DropText(-90);
    ShowError(db, 7002);
    ShowError(db, -90);
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ(CString("Нет прав"), ui.boxes[0].text);
    EXPECT_EQ(CString("Код ошибки = 7002"), ui.boxes[0].caption);
    EXPECT_EQ(MB_ICONERROR | MB_TASKMODAL, ui.boxes[0].type);
    EXPECT_EQ(CString(kLost), ui.boxes[1].text);
}

TEST_F(ShowErrorTest, ServerMessageNamesTheCodeToShow) {
    SetText(1234, "Документ уже отправлен");
    // An unknown procedure leaves its result code in the connection's message.
    db.SetProcCmd("NoSuchProcedureAnywhere");
    db.Send();
    while (db.Exec()) {
    }
    const long failed = db.GetReturnValue();
    ASSERT_NE(1, failed);
    ASSERT_NE(nullptr, strstr(db.GetReturnMess(), "E#"));
    SetText(failed, "Процедура не найдена");
    db.SetProcCmd("NoSuchProcedureAnywhere");
    db.Send();
    while (db.Exec()) {
    }

    HWND owner = reinterpret_cast<HWND>(0x1234);
    ShowError(1234, &db, owner);
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Процедура не найдена"), ui.boxes[0].text);
    EXPECT_EQ("Код ошибки = " + std::to_string(failed), ui.boxes[0].caption.str());
    EXPECT_EQ(owner, ui.boxes[0].owner);
    EXPECT_EQ(MB_ICONERROR | MB_APPLMODAL, ui.boxes[0].type);
}

// A database error shows the database's own reason beneath the code's text
// (a full disk's "No space left on device", a refused statement), in each form.
TEST_F(ShowErrorTest, ADatabaseErrorShowsTheDatabasesOwnReason) {
    auto fail = [&] {
        db.SetLangCmd("SELECT * FROM NoSuchTableAnywhere");
        return db.ExecProc();
    };
    ASSERT_EQ(-203, fail());
    const std::string reason = strchr(db.GetReturnMess(), '#') ? strchr(db.GetReturnMess() + 2, '#') + 1 : "";
    ASSERT_NE(std::string::npos, reason.find("nosuchtableanywhere") == std::string::npos
                                     ? reason.find("NoSuchTableAnywhere")
                                     : reason.find("nosuchtableanywhere"))
        << reason;
    ShowError(-203, &db, nullptr);
    fail();
    ShowError(db, -203);
    ASSERT_EQ(2u, ui.boxes.size());
    for (const auto& box : ui.boxes) {
        EXPECT_EQ(0, box.text.Find("Ошибка базы данных при выполнении процедуры\r\n"))
            << box.text.GetString();
        EXPECT_NE(-1, box.text.Find(reason.c_str())) << box.text.GetString();
    }
}

TEST_F(ShowErrorTest, ThreeArgumentFormWithoutServerMessageLooksUpTheGivenCode) {
    SetText(1234, "Документ уже отправлен");
    DropText(4321);
    ShowError(1234, nullptr, nullptr); // the last command succeeded: no server message
    ShowError(4321, nullptr, nullptr);
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ(CString("Документ уже отправлен"), ui.boxes[0].text);
    EXPECT_EQ(CString("Код ошибки = 1234"), ui.boxes[0].caption);
    // Here the lost connection has no text of its own; any missing text is "unknown".
    EXPECT_EQ(CString("Неизвестный код ошибки!"), ui.boxes[1].text);
}

// A connection that cannot reach its database: the look-up of a refused
// statement's or an unconnected command's code fails too, and the text says
// that the database is out of reach and why (the server's reason).
TEST_F(ShowErrorTest, CodesOfADatabaseOutOfReachSayWhy) {
    inst.writeFile("Setup.ini",
                   "[Database]\nKind=PostgreSQL\nHost=127.0.0.1\nPort=1\nName=orn\nSSLMode=disable\n");
    MarvoSql away;
    ASSERT_FALSE(away.CreateConnect(nullptr, nullptr, "someone", "password1"));
    const std::string refused = MarvoSql::ConnectRefusal();
    ASSERT_FALSE(refused.empty());
    for (long code : {-203L, -210L}) {
        ui.boxes.clear();
        ShowError(away, code);
        ShowError(code, &away, nullptr);
        char text[kErrorTextSize];
        GetErrorMessage(code, text, away);
        ASSERT_EQ(2u, ui.boxes.size()) << code;
        for (const std::string& shown : {ui.boxes[0].text.str(), ui.boxes[1].text.str(), std::string(text)}) {
            EXPECT_EQ(0u, shown.find("нет соединения с базой данных: ")) << code << ": " << shown;
            EXPECT_NE(std::string::npos, shown.find(refused.substr(0, 40))) << code << ": " << shown;
        }
    }
    // Another code of a connection out of reach stays unknown.
    ui.boxes.clear();
    ShowError(away, 99999);
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неизвестный код ошибки!"), ui.boxes[0].text);
}

// On the other database kind's provider 4 the text comes from the package
// procedure's output parameter.
TEST_F(ShowErrorTest, ThreeArgumentFormOnProviderFourUsesThePackageProcedure) {
    // The other kind is played by the embedded database, whose kind "Setup.ini" names.
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the other database kind is the embedded one's";
    SetText(7007, "Текст из пакета");
    DropText(7008);
    inst.writeIni("Setup.ini", "Database", "Kind", "ADO");
    inst.writeIni("Setup.ini", "Database", "Provider", "4");
    MarvoSql ado;
    ASSERT_TRUE(ado.CreateConnect());
    ASSERT_TRUE(ado.IsADO());
    ShowError(7007, &ado, nullptr);
    ShowError(7008, &ado, nullptr);
    ado.ShutConnection();
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ(CString("Текст из пакета"), ui.boxes[0].text);
    EXPECT_EQ(CString("Неизвестный код ошибки!"), ui.boxes[1].text);
}

// The host's database window, when set, receives the texts instead of a box.
struct SqlWindow {
    static inline std::vector<std::string> texts, captions;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_SQL_ERROR_TEXT || wParam != 1) return DefWindowProc(hwnd, message, wParam, lParam);
        // The tests send the three forms in turn: code alone, with a connection, three arguments.
        switch (texts.size()) {
        case 0:
            Keep(*reinterpret_cast<const sSqlErrorBlock*>(lParam));
            break;
        case 1:
            Keep(*reinterpret_cast<const sSqlErrorBlockConn*>(lParam));
            break;
        default:
            Keep(*reinterpret_cast<const sSqlErrorBlockEx*>(lParam));
            break;
        }
        return 0;
    }
    template <typename Block> static void Keep(const Block& b) {
        texts.push_back(std::string(b.Text, strnlen(b.Text, sizeof(b.Text))));
        captions.push_back(std::string(b.Caption, strnlen(b.Caption, sizeof(b.Caption))));
    }
    HWND hwnd = nullptr;
    SqlWindow() {
        texts.clear();
        captions.clear();
        WNDCLASS wc;
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "ShowErrorTestSqlWnd";
        RegisterClass(&wc);
        hwnd = CreateWindow("ShowErrorTestSqlWnd", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        MarvoSql::ParentSqlWnd = hwnd;
    }
    ~SqlWindow() {
        MarvoSql::ParentSqlWnd = nullptr;
        DestroyWindow(hwnd);
    }
};

TEST_F(ShowErrorTest, TextsGoToTheDatabaseWindowWhenItIsSet) {
    SetText(7006, "Лимит превышен");
    {
        SqlWindow wnd;
        ASSERT_NE(nullptr, wnd.hwnd);
        ShowError(7006);
        ShowError(db, 7006);
        ShowError(7006, &db, nullptr);
        ASSERT_EQ(3u, SqlWindow::texts.size());
        for (const std::string& t : SqlWindow::texts)
            EXPECT_EQ("Лимит превышен", t);
        for (const std::string& c : SqlWindow::captions)
            EXPECT_EQ("Код ошибки = 7006", c);
        EXPECT_TRUE(ui.boxes.empty());
        // ShowErrorMessage always asks the user itself.
        ShowErrorMessage(7006, db);
        EXPECT_EQ(3u, SqlWindow::texts.size());
    }
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Лимит превышен"), ui.boxes[0].text);
    EXPECT_EQ(CString("Код ошибки = 7006"), ui.boxes[0].caption);
}

TEST_F(ShowErrorTest, GetErrorMessageGivesTheTextOrTheFallback) {
    SetText(7003, "Неверный счет");
    DropText(7004);
    char text[kErrorTextSize];
    GetErrorMessage(7003, text, db);
    EXPECT_STREQ("Неверный счет", text);
    GetErrorMessage(7004, text, db);
    EXPECT_STREQ("Неизвестный код ошибки!", text);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ShowErrorTest, GetExErrorMessageWritesCodeAndText) {
    SetText(5, "abc");
    char text[kExErrorTextSize];
    GetExErrorMessage(5, text, db);
    EXPECT_STREQ("Код ошибки 5 (abc)", text);
}

// The callers' buffers are of fixed sizes that the functions are never told:
// a text of any length must stay inside them.
TEST_F(ShowErrorTest, LongTableTextsStayInsideTheCallersBuffers) {
    const std::string longText(3000, 'Ж');
    SetText(7005, longText);
    struct Guarded {
        char text[kExErrorTextSize];
        char guard[64];
    } buf;
    memset(&buf, '#', sizeof(buf));
    GetErrorMessage(7005, buf.text, db);
    EXPECT_EQ(std::string(kErrorTextSize - 1, 'Ж'), std::string(buf.text));
    EXPECT_EQ(std::string(sizeof(buf.text) - kErrorTextSize, '#'),
              std::string(buf.text + kErrorTextSize, sizeof(buf.text) - kErrorTextSize));

    memset(&buf, '#', sizeof(buf));
    GetExErrorMessage(7005, buf.text, db);
    EXPECT_LT(strlen(buf.text), sizeof(buf.text));
    EXPECT_EQ(0, std::string(buf.text).rfind("Код ошибки 7005 (ЖЖЖ", 0));
    EXPECT_EQ(std::string(sizeof(buf.guard), '#'), std::string(buf.guard, sizeof(buf.guard)));

    ShowError(7005);
    ShowError(db, 7005);
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ(kErrorTextSize - 1, ui.boxes[0].text.GetLength());
    EXPECT_EQ(kErrorTextSize - 1, ui.boxes[1].text.GetLength());
}

TEST_F(ShowErrorTest, ErrorAndInfoBoxes) {
    ErrorMsg("Файл не найден");
    InfoMsg("Готово");
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ(CString("Ошибка!"), ui.boxes[0].caption);
    EXPECT_EQ(MB_ICONERROR | MB_TASKMODAL, ui.boxes[0].type);
    EXPECT_EQ(CString("Файл не найден"), ui.boxes[0].text);
    EXPECT_EQ(CString("Информация"), ui.boxes[1].caption);
    EXPECT_EQ(MB_ICONINFORMATION | MB_TASKMODAL, ui.boxes[1].type);
}

TEST_F(ShowErrorTest, GetABSCodeReadsTheSetUpCode) {
    Sql(db, "INSERT INTO ABSSetup (Identifier, Code) VALUES (?, ?)", {107L, std::string("15")});
    Sql(db, "INSERT INTO ABSSetup (Identifier, Code) VALUES (?, ?)", {108L, std::string("да")});
    EXPECT_EQ(15, GetABSCode(107, nullptr));
    EXPECT_EQ(0, GetABSCode(108, &db)); // not a number
    EXPECT_EQ(0, GetABSCode(109, &db)); // nothing set up
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ShowErrorTest, GetABSCodeWithoutConnectionAnswersMinusOne) {
    MainConnection = nullptr;
    EXPECT_EQ(-1, GetABSCode(107, nullptr));
}

class TmpDirTest : public DbTest {
protected:
    std::string IniValue() {
        char value[1024] = {};
        GetPrivateProfileString("options", "tmp_dir", "", value, sizeof(value), "kvmain.ini");
        return value;
    }
    // GetTmpDir with the environment's TMP naming tmp; TMP is put back after.
    std::string TmpDirWithEnvironment(const std::string& tmp) {
        const char* saved = getenv("TMP");
        const std::string savedValue = saved ? saved : "";
        setenv("TMP", tmp.c_str(), 1);
        const std::string dir = GetTmpDir();
        if (saved)
            setenv("TMP", savedValue.c_str(), 1);
        else
            unsetenv("TMP");
        return dir;
    }
};

TEST_F(TmpDirTest, ExistingFolderGetsItsSeparatorWrittenBack) {
    const CString folder = inst.path("work");
    std::filesystem::create_directories(folder.GetString());
    inst.writeIni("kvmain.ini", "options", "tmp_dir", folder);
    const std::string expected = folder.str() + "/";
    EXPECT_EQ(expected, GetTmpDir());
    EXPECT_EQ(expected, IniValue());
    EXPECT_EQ(expected, GetTmpDir()); // stable once written
}

// Without a setting, or with one naming a folder that is gone or that other
// users may write into, the temporary folder is the installation's own, the
// user's alone whatever the umask; the environment's TMP is not taken.
TEST_F(TmpDirTest, WithoutAPrivateSettingTheInstallationsOwnFolderServes) {
    namespace fs = std::filesystem;
    const std::string own = inst.path("tmp").str() + "/";
    auto folder = [&](const char* name, fs::perms perms) {
        const std::string path = inst.path(name).str();
        fs::create_directories(path);
        fs::permissions(path, perms);
        return path + "/";
    };
    const struct {
        const char* what;
        std::string setting; // empty: none
    } cases[] = {
        {"no setting", ""},
        {"a folder that is gone", inst.path("gone").str()},
        {"the system's shared folder", "/tmp/"},
        {"a folder all may write into", folder("open", fs::perms::all)},
        {"a sticky folder all may write into", folder("sticky", fs::perms::all | fs::perms::sticky_bit)},
        {"a private folder inside one all may write into",
         (folder("open2", fs::perms::all), folder("open2/mine", fs::perms::owner_all))},
    };
    const mode_t umask = ::umask(002);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(own);
        inst.writeIni("kvmain.ini", "options", "tmp_dir", c.setting.empty() ? nullptr : c.setting.c_str());
        EXPECT_EQ(own, TmpDirWithEnvironment(inst.path("envtmp").str()));
        EXPECT_EQ(own, IniValue());
        EXPECT_EQ(fs::perms::owner_all, fs::status(own).permissions());
        EXPECT_FALSE(fs::exists(inst.path("envtmp").GetString()));
        EXPECT_FALSE(fs::exists(inst.path("gone").GetString()));
    }
    ::umask(umask);
}

// Where the installation's own folder cannot be made (its name taken by a
// file here; a program folder the user may not write into elsewhere), the
// user's own folder in the system's temporary folder serves, made for him
// alone; one of that name that another user made or may write into never does.
TEST_F(TmpDirTest, WithoutTheInstallationsFolderOnlyTheUsersOwnInTheSystemsServes) {
    namespace fs = std::filesystem;
    inst.writeFile("tmp", "a file, not a folder");
    const std::string system = inst.path("system").str();
    fs::create_directories(system);
    const char* saved = getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", system.c_str(), 1);
    const std::string users = system + "/orn-tmp-" + std::to_string(geteuid());
    const struct {
        const char* what;
        fs::perms planted; // none: not there yet
        bool anotherUsers;
        bool serves;
    } cases[] = {
        {"not there yet", fs::perms::none, false, true},
        {"made by another user's hand, open to all", fs::perms::all, false, false},
        {"made by another user", fs::perms::owner_all, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && geteuid() != 0) continue;
        fs::remove_all(users);
        if (c.planted != fs::perms::none) {
            fs::create_directory(users);
            fs::permissions(users, c.planted);
            if (c.anotherUsers) {
                ASSERT_EQ(0, ::chown(users.c_str(), 1, 1));
            }
        }
        inst.writeIni("kvmain.ini", "options", "tmp_dir", nullptr);
        const std::string dir = GetTmpDir();
        if (c.serves) {
            EXPECT_EQ(users + "/", dir);
            EXPECT_EQ(fs::perms::owner_all, fs::status(users).permissions());
        } else {
            EXPECT_NE(users + "/", dir);
            EXPECT_FALSE(fs::is_directory(dir)); // nothing is written anywhere
        }
    }
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// The host shell's main window answers the task mode of a window.
struct HostWindow {
    static inline std::vector<HWND> asked;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == RegisterWindowMessage("KvGetTaskModeMsg")) {
            asked.push_back(reinterpret_cast<HWND>(wParam));
            *reinterpret_cast<LONG*>(lParam) = 12;
            return 1;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

TEST(TaskMode, TheMainWindowAnswersForTheWindow) {
    HostWindow::asked.clear();
    WNDCLASS wc;
    wc.lpfnWndProc = HostWindow::Proc;
    wc.lpszClassName = "TaskModeTestHost";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("TaskModeTestHost", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    HWND form = reinterpret_cast<HWND>(0x5151);
    {
        CWinApp app;
        EXPECT_EQ(-1, GetTaskMode(form)); // no main window yet: nobody is asked
        EXPECT_TRUE(HostWindow::asked.empty());
        CWnd main;
        main.Attach(hwnd);
        app.m_pMainWnd = &main;
        EXPECT_EQ(12, GetTaskMode(form));
        ASSERT_EQ(1u, HostWindow::asked.size());
        EXPECT_EQ(form, HostWindow::asked[0]);
        app.m_pMainWnd = nullptr;
        main.Detach();
    }
    EXPECT_EQ(-1, GetTaskMode(form)); // no application at all
    DestroyWindow(hwnd);
}

} // namespace
