// The agent's start-up after its database login, the same as the host's: the
// demo account and its payment order pass their checks. Kaldrin started as a
// program without a display: it tells on its standard error what is missing
// and ends with a non-zero code, or one line per session and every failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "agent/application.h"
#include "agent/tests/headless.h"
#include "agent/session.h"
#include "core/ostrevan/globaldata.h"
#include "host/logins.h"
#include "host/tests/demo_order.h"
#include "agent/agentdlg.h"
#include "agent/agentlog.h"
#include "agent/msgboxpatch.h"
#include "agent/resource.h"
#include "agent/settingssheet.h"
#include "platform/marvosql/marvosql.h"
#include "platform/secret/secret.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "testing/process.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

extern char** environ;

namespace {

const char* kAgentPassword = "agent-pass-2";

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An installation whose one user has a password (unless told it has not
// chosen one yet), and the agent's settings for that user (no key medium).
struct AgentInstallation {
    test::Installation inst;
    explicit AgentInstallation(bool withPassword = true) {
        if (withPassword) {
            EXPECT_EQ(logins::Result::Ok, logins::SetPassword(test::database(inst), "admin", kAgentPassword));
        }
    }
    // Every log file of that name in the installation (the day's folders too).
    std::string LogText(const char* name) const {
        std::string text;
        for (const auto& e : std::filesystem::recursive_directory_iterator(inst.dir().native()))
            if (e.path().filename() == name) text += FileText(e.path());
        return text;
    }
    void Ini(const char* section, const char* key, const char* value) {
        inst.writeIni("Kaldrin.ini", section, key, value);
    }
    void LoginSettings(const char* login, const char* password) {
        Ini("Connect", "FromKey", "0");
        Ini("Connect", "Login", login);
        Ini("Connect", "Password", password);
    }
    int RunKaldrin(std::string& err) { return agenttest::RunKaldrinHeadless(inst, err); }
};

TEST(AgentStartup, AfterItsLoginTheDemoAccountAndItsPaymentOrderPassTheChecks) {
    AgentInstallation world;
    test::ScriptedUi ui;
    world.LoginSettings("admin", kAgentPassword);
    demo_order::ForgetIbanFormats();
    CAgentApp app;
    ASSERT_EQ(1, app.Prepare());
    AgentSession session;
    ASSERT_EQ(1, session.SetUp()) << FileText(world.inst.dir().native("kaldrin_err.log"));
    EXPECT_EQ(1, GetGlobalData()->CurrOfficer);
    EXPECT_EQ(795, GetPassport()->MFO);
    EXPECT_TRUE(IBAN(demo_order::kPayerAcc).IsValid(1));
    std::string error;
    EXPECT_EQ(1, demo_order::CheckOrder(error)) << error;
}

TEST(AgentStartup, HeadlessWithoutUsableSettingsItSaysWhatIsMissingAndEnds) {
    struct Case {
        const char* what;
        bool ini;
        const char* login;
        const char* password;
        const char* told; // in its standard error and its error log
        bool userHasPassword = true;
        bool keyOpenToOthers = false; // the password stored protected, the key file readable by all
    };
    const Case cases[] = {
        {"no settings file", false, "", "", "Kaldrin.ini"},
        {"no database user", true, "", "", "ключ Login"},
        {"an unknown user", true, "nobody", kAgentPassword, "пользователя nobody"},
        {"a wrong password", true, "admin", "wrong-pass", "ключ Password"},
        // Not the server's refusal of no password: the settings name what they miss.
        {"an empty password", true, "admin", "", "не задан пароль пользователя admin (секция [Connect], ключ Password)"},
        {"a user without a password yet", true, "admin", kAgentPassword, "еще не выбрал пароль", false},
        // The key file names itself, why it is refused and the fix.
        {"a key file others can read", true, "admin", kAgentPassword,
         "secret.key доступен другим пользователям (права 644): ключ не используется. Оставьте доступ только "
         "владельцу (chmod 600)",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AgentInstallation world(c.userHasPassword);
        if (c.ini) world.LoginSettings(c.login, c.password);
        if (c.keyOpenToOthers) {
            std::string kept;
            ASSERT_TRUE(orn::secret::ProtectSecret(c.password, kept));
            world.Ini("Connect", "Password", kept.c_str());
            ASSERT_EQ(0, ::chmod(orn::secret::SecretKeyPath().c_str(), 0644));
        }
        std::string err;
        EXPECT_EQ(1, world.RunKaldrin(err));
        EXPECT_NE(std::string::npos, err.find(c.told)) << Cp1251ToUtf8(err);
        EXPECT_EQ(std::string::npos, err.find("fe_sendauth")) << Cp1251ToUtf8(err);
        // The log has it too (in the program folder: no settings name another).
        const std::string log = world.LogText("kaldrin_err.log");
        EXPECT_NE(std::string::npos, log.find(c.told)) << Cp1251ToUtf8(log);
        if (c.keyOpenToOthers) ::chmod(orn::secret::SecretKeyPath().c_str(), 0600);
    }
}

// A password in the clear that cannot be protected (the key file refused)
// stays in the settings file: the agent runs with it, and says so on its
// standard error and in its error log, naming the key file, why and the fix.
TEST(AgentStartup, APasswordThatCannotBeProtectedIsToldWithTheKeyFilesFault) {
    const struct {
        const char* what;
        bool needsRoot;
        void (*spoil)(const std::string& key);
        const char* told;
    } cases[] = {
        {"the key file open to others", false, [](const std::string& key) { ::chmod(key.c_str(), 0644); },
         "доступен другим пользователям (права 644): ключ не используется. Оставьте доступ только владельцу"},
        {"the key file another user's", true,
         [](const std::string& key) { ASSERT_EQ(0, ::chown(key.c_str(), 1, 1)); },
         "принадлежит другому пользователю"},
        {"the key file a folder", false,
         [](const std::string& key) {
             ::unlink(key.c_str());
             ::mkdir(key.c_str(), 0700);
         },
         "поврежден"},
        {"the profile's folder not to be made (a file of its name)", false,
         [](const std::string& key) {
             const std::string taken = key.substr(0, key.rfind('/')) + "/taken";
             ::close(::open(taken.c_str(), O_WRONLY | O_CREAT, 0600));
             ::setenv("ORN_PROFILE", (taken + "/profile.ini").c_str(), 1);
         },
         "не создан: Not a directory. Папка профиля"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;
        AgentInstallation world;
        world.LoginSettings("admin", kAgentPassword);
        std::string made;
        ASSERT_TRUE(orn::secret::ProtectSecret("x", made)); // the key file is there
        c.spoil(orn::secret::SecretKeyPath());
        const std::string key = orn::secret::SecretKeyPath();
        test::ScriptedUi ui;
        CAgentApp app;
        ::testing::internal::CaptureStderr();
        const int prepared = app.Prepare();
        const std::string err = Utf8ToCp1251(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(1, prepared);
        // It stays as it was, and the user is told.
        char stored[256] = {};
        GetPrivateProfileString("Connect", "Password", "", stored, sizeof stored, AgentSettingsFile());
        EXPECT_EQ(std::string(kAgentPassword), stored);
        const std::string log = world.LogText("kaldrin_err.log");
        for (const std::string& told : {std::string("открытым текстом"), key + " " + c.told}) {
            EXPECT_NE(std::string::npos, err.find(told)) << Cp1251ToUtf8(err);
            EXPECT_NE(std::string::npos, log.find(told)) << Cp1251ToUtf8(log);
        }
        ::rmdir(key.c_str());
        ::unlink(key.c_str());
    }
}

// A password in the clear that the agent protects but cannot write back (the
// settings file made unchangeable, as a read-only folder or a bound file
// would leave it) stays in the clear: the agent runs with it, and says so at
// every start on its standard error and in its error log, naming the file
// and why.
TEST(AgentStartup, APasswordThatCannotBeWrittenBackProtectedIsTold) {
    AgentInstallation world;
    world.LoginSettings("admin", kAgentPassword);
    const std::string ini = orn::path::NativeString(AgentSettingsFile());
    const int fd = ::open(ini.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                       (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!fixed) {
        ::close(fd);
        GTEST_SKIP() << "the settings file cannot be made unchangeable here (root on a file system with "
                        "the immutable attribute only)";
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        test::ScriptedUi ui;
        CAgentApp app;
        ::testing::internal::CaptureStderr();
        const int prepared = app.Prepare();
        const std::string err = Utf8ToCp1251(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(1, prepared);
        const std::string told = ini + " открытым текстом: записать его защищенным в файл не удалось (";
        EXPECT_NE(std::string::npos, err.find(told)) << Cp1251ToUtf8(err);
        EXPECT_NE(std::string::npos, world.LogText("kaldrin_err.log").rfind(told));
    }
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    char stored[256] = {};
    GetPrivateProfileString("Connect", "Password", "", stored, sizeof stored, AgentSettingsFile());
    EXPECT_EQ(std::string(kAgentPassword), stored);
}

// Under a umask that lets a group write, a member could replace a module in
// the program folder by rename: the agent does not load it (though it was
// loaded from a folder of the user's before), and its error log names the
// folder.
TEST(AgentStartup, AModuleInAFolderOthersMayWriteIntoIsNotLoaded) {
    AgentInstallation world;
    world.LoginSettings("admin", kAgentPassword);
    world.Ini("Connect", "FromKey", "1");
    test::ScriptedUi ui;
    CAgentApp app;
    ASSERT_EQ(1, app.Prepare());
    const std::string folder = world.inst.dir().native();
    ASSERT_EQ(0, ::chmod(folder.c_str(), 0777));
    AgentSession session;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, session.SetUp());
    ::testing::internal::GetCapturedStderr();
    ::chmod(folder.c_str(), 0700);
    const std::string log = world.LogText("kaldrin_err.log");
    EXPECT_NE(std::string::npos, log.find("Brennox.so не загружен: " + folder +
                                          " может изменить другой пользователь (права 0777)"))
        << Cp1251ToUtf8(log);
}

// What whoever watches the agent is told of its errors (its standard error
// when headless).
std::string g_echoed;
void Echo(const char* text) {
    g_echoed += text;
    g_echoed += "\n";
}

// A session of an agent whose database has gone (the installation's server
// out of reach, the connection closed under it): started, it reconnects,
// fails with the connection's reason and does not run; ended, it is no
// session. The error log, the echo and the window's status say why.
struct Probe : AgentSession {
    void Running() { m_running = 1; }
};

TEST(AgentStartup, ASessionWithoutItsDatabaseSaysWhyAndIsNoSession) {
    AgentInstallation world;
    world.LoginSettings("admin", kAgentPassword);
    world.Ini("Log", "ErrorsOnly", "0");
    test::ScriptedUi ui;
    CAgentApp app;
    ASSERT_EQ(1, app.Prepare());
    g_echoed.clear();
    SetAgentErrorEcho(Echo);
    struct Unecho {
        ~Unecho() { SetAgentErrorEcho(nullptr); }
    } unecho;
    {
        Probe session;
        ASSERT_EQ(1, session.SetUp()) << FileText(world.inst.dir().native("kaldrin_err.log"));
        // The session ends after its database went: an error line, no session line.
        session.Running();
        MainConnection->ShutConnection();
        EXPECT_EQ(1, session.Finish());
        EXPECT_EQ(0, session.IsRunning());
        EXPECT_EQ(0, session.IsInitialised());
        EXPECT_EQ(CString("сеанс почты прерван, нет соединения с базой данных: соединение не открыто"),
                  session.LastFailure());
        EXPECT_NE(std::string::npos, g_echoed.find(session.LastFailure().GetString()))
            << Cp1251ToUtf8(g_echoed);
        EXPECT_EQ(std::string::npos, world.LogText("kaldrin_rep.log").find("сеанс почты окончен"));

        // The next start finds the server out of reach: the server's reason.
        world.inst.writeFile(
            "Setup.ini", "[Database]\nKind=PostgreSQL\nHost=127.0.0.1\nPort=1\nName=orn\nSSLMode=disable\n");
        g_echoed.clear();
        EXPECT_EQ(0, session.Start(nullptr, 0));
        const std::string failure = session.LastFailure().GetString();
        EXPECT_EQ(0u, failure.find("Невозможно установить соединение с базой: ")) << Cp1251ToUtf8(failure);
        EXPECT_NE(std::string::npos, failure.find("127.0.0.1")) << Cp1251ToUtf8(failure);
        EXPECT_NE(std::string::npos, g_echoed.find(failure)) << Cp1251ToUtf8(g_echoed);
        // The log's line is one line: the reason's first one at least.
        EXPECT_NE(std::string::npos,
                  world.LogText("kaldrin_err.log").find(failure.substr(0, failure.find('\n'))));
    }
}

// The agent's window on the desktop, its settings naming a wrong password.
struct AgentWindow : ::testing::Test {
    struct WrongPassword : AgentInstallation {
        WrongPassword() { LoginSettings("admin", "wrong-pass"); }
    } world;
    test::ScriptedUi ui;
    CAgentApp app;
    // Made once the program is prepared: it reads the settings as it is made.
    std::unique_ptr<CAgentDlg> window;
    void SetUp() override {
        ASSERT_EQ(1, app.Prepare());
        window = std::make_unique<CAgentDlg>();
        ASSERT_TRUE(window->Create(IDD_AGENT));
        app.m_pMainWnd = window.get();
    }
    void TearDown() override {
        if (window && window->m_hWnd) window->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }
    CString Text(int id) {
        CString text;
        window->GetDlgItemText(id, text);
        return text;
    }
};

// On the desktop the window tells a failed session and why, not "Ожидание".
TEST_F(AgentWindow, SaysWhyTheSessionFailed) {
    EXPECT_EQ(CString("Ожидание"), Text(IDC_STATUS));
    window->StartSession();
    EXPECT_EQ(CString("Сеанс не выполнен"), Text(IDC_STATUS));
    // The embedded database's check or the server's refusal of the password.
    const CString failure = Text(IDC_FAILURE);
    EXPECT_NE(-1, failure.Find("admin")) << Cp1251ToUtf8(failure.GetString());
    EXPECT_NE(-1, failure.Find("Password")) << Cp1251ToUtf8(failure.GetString());
    EXPECT_TRUE(window->GetDlgItem(IDC_FAILURE)->GetStyle() & WS_VISIBLE);
}

// Once the window has ended (its timer or "Выход"), a countdown still due in
// the same second starts no session: the program's modules go as soon as the
// window's loop returns, under any session started then.
TEST_F(AgentWindow, OnceEndedStartsNoSession) {
    window->SendMessage(WM_COMMAND, IDCANCEL);
    window->StartSession();
    // A session started would have failed on the password and said so.
    EXPECT_EQ(CString("Ожидание"), Text(IDC_STATUS));
    EXPECT_EQ(std::string::npos, world.LogText("kaldrin_err.log").find("admin"));
}

// On the desktop an agent without "Kaldrin.ini" says so from its start, in
// its window and its error log, naming the file and the window that makes it,
// until its settings are made there.
TEST(AgentStartup, OnTheDesktopWithoutSettingsItSaysSoUntilTheWindowMakesThem) {
    AgentInstallation world;
    test::ScriptedUi ui;
    CAgentApp app;
    ASSERT_EQ(1, app.Prepare());
    CAgentDlg window;
    ASSERT_TRUE(window.Create(IDD_AGENT));
    app.m_pMainWnd = &window;
    struct Closed {
        CAgentApp& app;
        CAgentDlg& window;
        ~Closed() {
            if (window.m_hWnd) window.DestroyWindow();
            app.m_pMainWnd = nullptr;
            SetAgentScreen(nullptr);
        }
    } closed{app, window};
    auto text = [&](int id) {
        CString t;
        window.GetDlgItemText(id, t);
        return t;
    };
    EXPECT_EQ(CString("Нет настроек"), text(IDC_STATUS));
    const CString said = text(IDC_FAILURE);
    EXPECT_NE(-1, said.Find(world.inst.path("Kaldrin.ini"))) << Cp1251ToUtf8(said.GetString());
    EXPECT_NE(-1, said.Find("\"Параметры\"")) << Cp1251ToUtf8(said.GetString());
    EXPECT_TRUE(window.GetDlgItem(IDC_FAILURE)->GetStyle() & WS_VISIBLE);
    EXPECT_NE(std::string::npos, world.LogText("kaldrin_err.log").find("Нет файла настроек агента"));

    SetAgentScreen(&ui);
    bool shown = false;
    ui.onDialog("Настройка параметров", [&](test::Dialog& d) {
        shown = true;
        d.check(IDC_AP_FROMKEY, false);
        d.retype(IDC_AP_LOGIN, "admin");
        d.retype(IDC_AP_PASSWORD, kAgentPassword);
        d.retype(IDC_AP_CONFIRM, kAgentPassword);
        d.click(IDOK);
        if (!d.ended()) {
            ADD_FAILURE() << "the sheet refused its settings";
            d.click(IDCANCEL);
        }
    });
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETTINGS, BN_CLICKED), 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(CString("Ожидание"), text(IDC_STATUS));
    EXPECT_FALSE(window.GetDlgItem(IDC_FAILURE)->GetStyle() & WS_VISIBLE);
    // And the next "Старт" logs on with them (the mail settings are another matter).
    window.StartSession();
    const CString failure = text(IDC_FAILURE);
    EXPECT_EQ(-1, failure.Find("Kaldrin.ini")) << Cp1251ToUtf8(failure.GetString());
    EXPECT_EQ(-1, failure.Find("парол")) << Cp1251ToUtf8(failure.GetString());
}

// A password mended in the window's "Параметры" is in "Kaldrin.ini" at once,
// protected, and serves the next "Старт" on either engine (the sheet asks for
// the name and password only); so does one mended in the file by hand while
// the window runs.
TEST_F(AgentWindow, AMendedPasswordServesTheNextStart) {
    auto passwordRefused = [this] {
        window->StartSession();
        const CString failure = Text(IDC_FAILURE);
        return failure.Find("Password") >= 0 || failure.Find("парол") >= 0;
    };
    ASSERT_TRUE(passwordRefused()) << Cp1251ToUtf8(Text(IDC_FAILURE).GetString());
    // On a desktop the sheet asks its user on the screen.
    SetAgentScreen(&ui);
    struct NoScreen {
        ~NoScreen() { SetAgentScreen(nullptr); }
    } noScreen;
    bool shown = false;
    ui.onDialog("Настройка параметров", [&](test::Dialog& d) {
        shown = true;
        EXPECT_TRUE(d.isEnabled(IDC_AP_LOGIN));
        EXPECT_FALSE(d.isEnabled(IDC_AP_DB)) << "a database's name no engine here takes";
        d.retype(IDC_AP_PASSWORD, kAgentPassword);
        d.retype(IDC_AP_CONFIRM, kAgentPassword);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << "the sheet asked for more than the engine needs";
        if (!d.ended()) d.click(IDCANCEL);
    });
    window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETTINGS, BN_CLICKED), 0);
    ASSERT_TRUE(shown);
    char stored[512] = {};
    GetPrivateProfileString("Connect", "Password", "", stored, sizeof stored, world.inst.path("Kaldrin.ini"));
    std::string plain;
    EXPECT_TRUE(orn::secret::UnprotectSecret(stored, plain)) << "not kept protected: " << stored;
    EXPECT_EQ(kAgentPassword, plain);
    EXPECT_FALSE(passwordRefused()) << Cp1251ToUtf8(Text(IDC_FAILURE).GetString());

    // By hand, in the clear, while the window runs: wrong, then right again.
    world.Ini("Connect", "Password", "wrong-again");
    EXPECT_TRUE(passwordRefused()) << "the file's new password was not taken";
    world.Ini("Connect", "Password", kAgentPassword);
    EXPECT_FALSE(passwordRefused()) << Cp1251ToUtf8(Text(IDC_FAILURE).GetString());
}

TEST(AgentStartup, HeadlessItTellsEachSessionAndEveryFailure) {
    AgentInstallation world;
    world.LoginSettings("admin", kAgentPassword);
    // A session a second after the start; the program ends itself three seconds after it.
    world.Ini("Common", "Interval", "1");
    world.Ini("Timer", "Enable", "1");
    world.Ini("Timer", "Type", "1");
    world.Ini("Timer", "Value", "3");
    world.Ini("Log", "ErrorsOnly", "0");
    std::string err;
    EXPECT_EQ(0, world.RunKaldrin(err)) << Cp1251ToUtf8(err);
    // The start names the profile the mail settings and the password's key are read from.
    const std::string profile = world.inst.dir().native("profile.ini");
    EXPECT_EQ(0u,
              err.find("Kaldrin: запущен без экрана, пользователь базы данных admin, сеанс почты каждые 1 с, "
                       "профиль " +
                       profile))
        << Cp1251ToUtf8(err);
    // No mail settings in that profile: no session ran, and the profile is named.
    EXPECT_NE(std::string::npos,
              err.find("Kaldrin: Сеанс почты не проведен: в профиле " + profile + " не заданы адреса почты"))
        << Cp1251ToUtf8(err);
    EXPECT_NE(std::string::npos, err.find("ORN_PROFILE")) << Cp1251ToUtf8(err);
    EXPECT_EQ(std::string::npos, err.find("сеанс почты окончен")) << Cp1251ToUtf8(err);
    EXPECT_EQ(std::string::npos, world.LogText("kaldrin_rep.log").find("сеанс почты окончен"));
    EXPECT_NE(std::string::npos, world.LogText("kaldrin_err.log").find("Сеанс почты не проведен"));
}

} // namespace
