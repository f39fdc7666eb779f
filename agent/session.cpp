#include "session.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include "agentlog.h"
#include "application.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "host/logins.h"
#include "mail/mailmodule.h"
#include "platform/marvosql/marvosql.h"
#include "msgboxpatch.h"
#include "platform/win/afx.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "pluginlib/sessionstart.h"
#include "core/tevrand/textexchange.h"

namespace {

// A set-up failure: its text goes to the error log.
struct SetupError {
    CString text;
};

[[noreturn]] void Fail(const CString& text) {
    throw SetupError{text};
}

const char* kClientProfile = "Software\\Veltrani\\OrnClient";

const char* kNoDatabase = "нет соединения с базой данных: ";

} // namespace

AgentSession::AgentSession() {
    GetAgentApp().GetSettings(m_settings);
}

AgentSession::~AgentSession() {
    Release();
}

int AgentSession::Start(CWnd* parent, int settingsChanged) {
    m_parent = parent;
    m_running = 1;
    if (settingsChanged) GetAgentApp().GetSettings(m_settings);
    SetAgentLogSettings(m_settings);
    const int started = Guarded([&] {
        if (settingsChanged) {
            if (m_initialised) Release();
            m_initialised = 0;
        }
        // A connection that lost its database is made anew, as at the start;
        // the session does not run while there is none.
        CString reason;
        if (m_initialised && !DatabaseReachable(reason)) Release();
        if (!m_initialised) Initialise();
        // Without the mail settings nothing can be sent or received: the
        // session did not run, and the profile read is named.
        if (const CString why = AgentMailSettingsRefusal(); !why.IsEmpty()) Fail(why);
        // An agent left running past midnight exports and dates on today.
        CatchUpOperDate();
        Run();
    });
    if (!started) m_running = 0;
    return started;
}

int AgentSession::SetUp() {
    SetAgentLogSettings(m_settings);
    return Guarded([&] {
        if (!m_initialised) Initialise();
    });
}

int AgentSession::Guarded(const std::function<void()>& work) {
    m_failure.Empty();
    try {
        work();
    } catch (const SetupError& e) {
        m_failure = e.text;
    } catch (const std::exception& e) {
        m_failure = e.what();
    }
    if (m_failure.IsEmpty()) return 1;
    WriteAgentLog(1, m_failure);
    return 0;
}

int AgentSession::DatabaseReachable(CString& reason) {
    reason.Empty();
    if (!MainConnection || !MainConnection->IsConnected()) {
        reason = "соединение не открыто";
        return 0;
    }
    MainConnection->SetLangCmd("SELECT 1");
    if (MainConnection->ExecProc() == 1) return 1;
    // The database's message comes as "E#<code>#<text>".
    CString message = MainConnection->GetReturnMess();
    if (message.Left(2) == "E#")
        message = message.Find('#', 2) < 0 ? CString() : message.Mid(message.Find('#', 2) + 1);
    reason = message.IsEmpty() ? CString("база данных не отвечает") : message;
    return 0;
}

void AgentSession::FreeModules() {
    if (m_journal) FreeLibrary(m_journal);
    if (m_mail) FreeLibrary(m_mail);
    if (m_dbf) FreeLibrary(m_dbf);
    if (m_export) FreeLibrary(m_export);
    m_journal = m_mail = m_dbf = m_export = nullptr;
    m_kaldrin = nullptr;
    m_kaldrin2 = nullptr;
    m_exportQuery = nullptr;
    m_onAutoUnload = nullptr;
    m_onUnload = nullptr;
    m_onUnloadTxt = nullptr;
    m_onUnloadXml = nullptr;
    delete MainConnection;
    MainConnection = nullptr;
}

void AgentSession::Initialise() {
    delete MainConnection;
    MainConnection = nullptr;
    try {
        m_mail = LoadLibrary("Brennox.dll");
        if (!m_mail) Fail("Невозможно загрузить Brennox.dll: " + orn::module::LastLoadError());
        // The mail module stays loaded for the program's life, though the
        // session lets it go when its database goes away: what it keeps from
        // one session to the next (the claims of orders a session could not
        // let go with the database out of reach) outlives that.
        static const HMODULE kept = LoadLibrary("Brennox.dll");
        (void)kept;
        PatchImportedFunction(m_mail);
        m_kaldrin = reinterpret_cast<PFN_KALDRIN>(GetProcAddress(m_mail, "KaldrinFunc"));
        m_kaldrin2 = reinterpret_cast<PFN_KALDRIN2>(GetProcAddress(m_mail, "KaldrinFunc2"));
        if (!m_kaldrin && !m_kaldrin2) Fail("Не обнаружена функция KaldrinFunc");
        CString reason;
        if (!Connect(reason)) Fail("Невозможно установить соединение с базой: " + reason);
        m_journal = LoadLibrary("Raventhal.dll");
        if (!m_journal) Fail("Невозможно загрузить Raventhal.dll: " + orn::module::LastLoadError());
        PatchImportedFunction(m_journal);
        m_exportQuery = reinterpret_cast<void*>(GetProcAddress(m_journal, "ExportQuery"));
        if (!m_exportQuery) Fail("Не обнаружена функция ExportQuery");
        // The start-up after logon that the host shell runs too: the process
        // records, the dictionaries, the officer of the login, the IBAN formats.
        CString error;
        if (!StartSession(*MainConnection, m_officer, error))
            Fail("Не удалось установить GlobalData: " + error);
        if (m_settings.DbfEnable) LoadDbfExport();
        if (m_settings.TxtEnable) LoadTextExport();
        if (m_settings.XmlEnable) LoadXmlExport();
        PatchImportedFunction(nullptr);
        m_initialised = 1;
    } catch (...) {
        FreeModules();
        m_initialised = 0;
        throw;
    }
}

namespace {
CString NoPasswordReason(const CString& login) {
    CString reason;
    reason.Format("в %s не задан пароль пользователя %s (секция [Connect], ключ Password)",
                  AgentSettingsFile().GetString(), login.GetString());
    return reason;
}
} // namespace

int AgentSession::Connect(CString& reason) {
    m_officer = 0;
    CString kind;
    {
        char buf[251] = {};
        GetPrivateProfileString("Install", "Type", "SYBASE", buf, sizeof buf,
                                AgentProgramFolder() + "\\Setup.ini");
        kind = buf;
        kind.MakeUpper();
    }
    if (m_settings.FromKey && KeyLogon()) {
        if (MainConnection) return 1;
        reason = "вход с ключом не открыл соединение";
        return 0;
    }
    // The installation has one database, named in "Setup.ini", whatever its
    // kind: the connection's user must be one of its logins, with its password.
    const CString login = m_settings.Login;
    if (login.IsEmpty()) {
        reason.Format("в %s не задан пользователь базы данных (секция [Connect], ключ Login)",
                      AgentSettingsFile().GetString());
        return 0;
    }
    auto connection = std::make_unique<MarvoSql>();
    // On a database server the settings' server names one of the installation's list.
    const CString server = m_settings.Server;
    // Where each user logs on to the database server as himself, the server
    // checks the settings' password at once.
    const bool serverLogon = MarvoSql::UsersLogOnToServer();
    if (!connection->CreateConnect(server.IsEmpty() ? nullptr : server.GetString(), nullptr, login,
                                   serverLogon ? m_settings.Password.GetString() : nullptr)) {
        const CString refused = MarvoSql::ConnectRefusal().c_str();
        if (serverLogon && !m_settings.PasswordRefusal.IsEmpty()) {
            reason.Format("пароль пользователя %s не прочитан из %s: %s", login.GetString(),
                          AgentSettingsFile().GetString(), m_settings.PasswordRefusal.GetString());
            return 0;
        }
        // An empty "Password=" is what the settings miss, not the server's fault.
        if (serverLogon && m_settings.Password.IsEmpty()) {
            reason = NoPasswordReason(login);
            return 0;
        }
        // The server not reached: its reason alone.
        if (serverLogon && refused.Find("password authentication failed") < 0 && !refused.IsEmpty()) {
            reason = refused;
            return 0;
        }
        if (serverLogon) {
            reason.Format(
                "сервер базы данных не принял пользователя %s с паролем (секция [Connect], ключи Login "
                "и Password)",
                login.GetString());
            if (!refused.IsEmpty()) reason += ": " + refused;
            return 0;
        }
        reason = "не открывается база данных, названная в Setup.ini";
        if (const std::string refused = MarvoSql::SettingsRefusal(); !refused.empty())
            reason += CString(": ") + refused.c_str();
        return 0;
    }
    long officer = 0;
    switch (logins::Check(*connection, login.GetString(), m_settings.Password.GetString(), officer)) {
    case logins::Result::Ok:
        break;
    case logins::Result::Unknown:
        reason.Format("пользователя %s (секция [Connect], ключ Login) нет в базе данных", login.GetString());
        return 0;
    case logins::Result::Wrong:
        if (!m_settings.PasswordRefusal.IsEmpty())
            reason.Format("пароль пользователя %s не прочитан из %s: %s", login.GetString(),
                          AgentSettingsFile().GetString(), m_settings.PasswordRefusal.GetString());
        else if (m_settings.Password.IsEmpty())
            reason = NoPasswordReason(login);
        else
            reason.Format("пароль пользователя %s не подходит (секция [Connect], ключ Password)",
                          login.GetString());
        return 0;
    case logins::Result::NoPassword:
        reason.Format("пользователь %s еще не выбрал пароль: он выбирается при первом входе в OrnClient",
                      login.GetString());
        return 0;
    default:
        reason.Format("не удалось проверить пользователя %s", login.GetString());
        return 0;
    }
    m_officer = officer;
    MainConnection = connection.release();
    return 1;
}

int AgentSession::KeyLogon() {
    const char* caption = "Ошибка установки соединения с помощью ключа";
    HMODULE lib = LoadLibrary("Cathmorel.dll");
    if (!lib) {
        ReplacementMessageBox(nullptr, "Не удалось загрузить Cathmorel.dll: " + orn::module::LastLoadError(),
                              caption, MB_ICONERROR);
        return 0;
    }
    typedef long (*PFN_CHECK)();
    typedef long (*PFN_CONNECT)(CWnd*, CString*, CString*, CString*, long);
    auto check = reinterpret_cast<PFN_CHECK>(GetProcAddress(lib, "CheckHardware"));
    if (!check) {
        ReplacementMessageBox(nullptr, "Не найдена функция CheckHardware в модуле Cathmorel.dll", caption,
                              MB_ICONERROR);
        FreeLibrary(lib);
        return 0;
    }
    if (!check()) {
        FreeLibrary(lib);
        return 0;
    }
    auto connect = reinterpret_cast<PFN_CONNECT>(GetProcAddress(lib, "CreateConnectFromHardware"));
    if (!connect) {
        ReplacementMessageBox(nullptr, "Не найдена функция CreateConnectFromHardware в модуле Cathmorel.dll",
                              caption, MB_ICONERROR);
        FreeLibrary(lib);
        return 0;
    }
    orn::profile::WriteInt("Connect", "cp", 0);
    CString server = m_settings.Server, db = m_settings.DB, login = m_settings.Login;
    long result = connect(m_parent, &server, &db, &login, 1);
    FreeLibrary(lib);
    return result != 0;
}

void AgentSession::Run() {
    m_answered.RemoveAll();
    m_flags = 0;
    m_savedProfileKey = orn::profile::ApplicationKey();
    orn::profile::SetApplicationKey(kClientProfile);
    if (m_kaldrin2) {
        m_mailDialog = m_kaldrin2(m_settings.Send, m_settings.Accept, &m_answered, m_parent, &m_flags);
        if (!m_mailDialog) {
            orn::profile::SetApplicationKey(m_savedProfileKey);
            Fail("Не удалось запустить функцию KaldrinFunc2");
        }
    } else {
        m_mailDialog = m_kaldrin(m_settings.Send, m_settings.Accept, &m_answered, m_parent);
        if (!m_mailDialog) {
            orn::profile::SetApplicationKey(m_savedProfileKey);
            Fail("Не удалось запустить функцию KaldrinFunc");
        }
    }
}

int AgentSession::Finish() {
    if (!m_running) return 1;
    long flags = m_flags;
    if (m_mailDialog) {
        m_mailDialog->DestroyWindow();
        delete m_mailDialog;
        m_mailDialog = nullptr;
    }
    m_flags = flags;
    // A session whose database went away is not a session: its error line
    // says why, nothing is exported, and the next one connects afresh.
    CString reason;
    // A session that lost its database as it received stopped there, though
    // the database may be back by now.
    if ((flags & brennox::kArrivedDatabaseLost) && DatabaseReachable(reason))
        reason = "соединение потеряно во время приема ответов";
    if ((flags & brennox::kArrivedDatabaseLost) || !DatabaseReachable(reason)) {
        m_failure = "сеанс почты прерван, " + CString(kNoDatabase) + reason;
        WriteAgentLog(1, m_failure);
        orn::profile::SetApplicationKey(m_savedProfileKey);
        m_running = 0;
        Release();
        return 1;
    }
    m_failure.Empty();
    ReplacementMessageBox(nullptr, "Дополнительная обработка: запуск", "Kaldrin", MB_OK);
    AfterSession();
    ReplacementMessageBox(nullptr, "Дополнительная обработка: окончена", "Kaldrin", MB_OK);
    // One line for the session, in the report log and for whoever watches a headless agent.
    CString line;
    line.Format("сеанс почты окончен, ответов получено: %d", static_cast<int>(m_answered.GetSize()));
    WriteAgentLog(0, line);
    TellAgentConsole(line);
    orn::profile::SetApplicationKey(m_savedProfileKey);
    m_running = 0;
    return 1;
}

void AgentSession::Release() {
    if (!m_initialised) return;
    // The modules' worker threads get a moment to finish before their code goes.
    Sleep(500);
    FreeModules();
    m_initialised = 0;
}

CString AgentSession::NotificationText(int answered, long flags) {
    CString text;
    if (answered) text = "Получены новые ответы на запросы.";
    if (flags & 7) {
        if (!text.IsEmpty()) text += "\r\n";
        text += "Выполните запуск почты вручную, т.к. ";
        if (flags & 1) text += "получены новые обновления";
        if (flags & 2) text += CString(flags & 1 ? ", " : "") + "получены новые текстовые сообщения";
        if (flags & 4) text += CString(flags & 3 ? ", " : "") + "получены новые сертификаты или СОС";
    }
    return text;
}

void AgentSession::AfterSession() {
    CString text = NotificationText(m_answered.GetSize() > 0, m_flags);
    if (!text.IsEmpty()) NotifyRecipients(text, 0);
    ExportDbf();
    ExportTxt();
    ExportXml();
}

void AgentSession::LoadDbfExport() {
    m_dbf = LoadLibrary("Delvoran.dll");
    if (!m_dbf) Fail("Не смог загрузить Delvoran.dll");
    PatchImportedFunction(m_dbf);
    auto setParams = reinterpret_cast<PFN_SETAUTO>(GetProcAddress(m_dbf, "SetAutoUnloadParams"));
    if (!setParams) Fail("Не обнаружена функция SetAutoUnloadParams в Delvoran.dll");
    if (!setParams(m_settings.PathItog, m_settings.DbfHour, m_settings.DbfMinute))
        Fail("Ошибка при вызове функции SetAutoUnloadParams");
    m_onAutoUnload = reinterpret_cast<PFN_AUTOUNLOAD>(GetProcAddress(m_dbf, "OnAutoUnload"));
    if (!m_onAutoUnload) Fail("Не обнаружена функция OnAutoUnload в Delvoran.dll");
    m_onUnload = reinterpret_cast<PFN_UNLOAD>(GetProcAddress(m_dbf, "OnUnload"));
    if (!m_onUnload) Fail("Не обнаружена функция OnUnload в Delvoran.dll");
}

void AgentSession::LoadTextExport() {
    if (!m_export) m_export = LoadLibrary("Umbervane.dll");
    if (!m_export) Fail("Не смог загрузить Umbervane.dll");
    PatchImportedFunction(m_export);
    m_onUnloadTxt = reinterpret_cast<PFN_TXTUNLOAD>(GetProcAddress(m_export, "OnUnload"));
    if (!m_onUnloadTxt) Fail("Не обнаружена функция OnUnload в Umbervane.dll");
}

void AgentSession::LoadXmlExport() {
    if (!m_export) m_export = LoadLibrary("Umbervane.dll");
    if (!m_export) Fail("Не смог загрузить Umbervane.dll");
    PatchImportedFunction(m_export);
    m_onUnloadXml = reinterpret_cast<PFN_XMLUNLOAD>(GetProcAddress(m_export, "OnUnloadXml"));
    if (!m_onUnloadXml) Fail("Не обнаружена функция OnUnloadXml в Umbervane.dll");
}

void AgentSession::ExportDbf() {
    if (!m_settings.DbfEnable || !m_onAutoUnload || !m_onUnload) return;
    CString error;
    if (m_onAutoUnload(&error))
        ReplacementMessageBox(nullptr, "Проверка состояния БД для выкачки в *dbf.файл", "", MB_OK);
    else
        ReplacementMessageBox(nullptr, error, "Ошибка при проверке состояния БД для выкачки в *dbf.файл",
                              MB_ICONERROR);
    Date now;
    now.SetCurrent();
    error.Empty();
    if (m_onUnload(&error, now, m_settings.PathOper, 1, 0))
        ReplacementMessageBox(nullptr, "Выкачка оперативных выписок в *dbf.файл", "", MB_OK);
    else
        ReplacementMessageBox(nullptr, error, "Ошибка при выкачке оперативных выписок в *dbf.файл",
                              MB_ICONERROR);
}

void AgentSession::ExportTxt() {
    if (!m_settings.TxtEnable || !m_onUnloadTxt) return;
    CTextExchange text;
    text.AddField("Path", m_settings.TxtPath);
    text.AddField("Delete", static_cast<unsigned>(m_settings.TxtDelete));
    CString error;
    if (m_onUnloadTxt(&error, text, &m_answered))
        ReplacementMessageBox(nullptr, "Выкачка выписок в текстовый файл", "", MB_OK);
    else
        ReplacementMessageBox(nullptr, error, "Ошибка при выкачке выписок в текстовый файл", MB_ICONERROR);
}

void AgentSession::ExportXml() {
    if (!m_settings.XmlEnable || !m_onUnloadXml) return;
    CString error;
    if (m_onUnloadXml(&error, m_settings.XmlPath, &m_answered, ReadXmlFormat()))
        ReplacementMessageBox(nullptr, "Выкачка выписок в xml-файл", "", MB_OK);
    else
        ReplacementMessageBox(nullptr, error, "Ошибка при выкачке выписок в xml-файл", MB_ICONERROR);
}
