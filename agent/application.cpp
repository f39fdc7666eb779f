#include "application.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "agentdlg.h"
#include "agentlog.h"
#include "msgboxpatch.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace {
CAgentApp* g_app = nullptr;
std::atomic<bool> g_console{false};

bool SettingsFileReadable() {
    std::ifstream file(orn::path::NativeString(orn::path::Normalize(AgentSettingsFile())));
    return file.good();
}
} // namespace

void SetAgentConsole(bool on) {
    g_console = on;
    SetAgentErrorEcho(on ? TellAgentConsole : nullptr);
}

void TellAgentConsole(const char* text) {
    if (!g_console) return;
    // One write per line, so that lines of the mail worker and of the main thread never mix.
    std::string line = "Kaldrin: " + Cp1251ToUtf8(text ? text : "");
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

CAgentApp& GetAgentApp() {
    return *g_app;
}

CAgentApp::CAgentApp() : CWinApp("Kaldrin") {
    g_app = this;
}

CAgentApp::~CAgentApp() {
    if (g_app == this) g_app = nullptr;
}

void CAgentApp::GetSettings(AgentSettings& out) const {
    std::lock_guard lock(m_lock);
    out = m_settings;
}

void CAgentApp::SetSettings(const AgentSettings& settings) {
    std::lock_guard lock(m_lock);
    m_settings = settings;
}

namespace {

// What tells an edit of the settings file: its size and time of change.
std::string SettingsFileStamp() {
    struct stat st {};
    if (::stat(orn::path::NativeString(AgentSettingsFile()).c_str(), &st) != 0) return std::string();
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + ":" +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

} // namespace

void CAgentApp::StoreSettings(const AgentSettings& settings) {
    SetSettings(settings);
    settings.Write();
    m_startup = settings;
    m_fileStamp = SettingsFileStamp();
}

int CAgentApp::ReloadChangedSettings(CString& error) {
    const std::string stamp = SettingsFileStamp();
    if (stamp.empty() || stamp == m_fileStamp) return 1;
    AgentSettings read;
    if (!read.Read(error)) return 0;
    // Reading may protect a password found in the clear: the file as it is now.
    m_fileStamp = SettingsFileStamp();
    AgentSettings current;
    GetSettings(current);
    if (read.IsEqual(current)) return 1;
    SetSettings(read);
    m_startup = read;
    m_settingsChanged = 1;
    return 1;
}

CString CAgentApp::MissingSettings() const {
    if (SettingsFileReadable()) return CString();
    CString text;
    text.Format("Нет файла настроек агента %s (или он не читается): в нем задаются пользователь и пароль базы "
                "данных (секция [Connect], ключи Login и Password) и интервал сеансов",
                AgentSettingsFile().GetString());
    if (!m_unattended) text += ". Задайте их в окне \"Параметры\" (кнопка \"Параметры\" окна агента)";
    return text;
}

void RegisterAgentResources();

int CAgentApp::Prepare() {
    RegisterAgentResources();
    // Nobody answers boxes in an unattended run: each becomes a log line.
    InstallAgentUiDriver();
    SetRegistryKey("Veltrani");
    orn::profile::SetApplicationKey("Software\\Veltrani\\Kaldrin");
    m_settingsChanged = 0;
    ReportAgentEvent(0);
    CString error;
    AgentSettings read;
    bool ok = true;
    const CString missing = MissingSettings();
    if (m_unattended && !missing.IsEmpty()) {
        // Headless nobody could enter the settings: without the file nothing can work.
        error = missing;
        ok = false;
    }
    if (!ok || !read.Read(error)) {
        // No log settings are known yet: the line goes to the error log in the program folder.
        AgentSettings defaults;
        defaults.ErrorFile = "kaldrin_err.log";
        defaults.ReportFile = "kaldrin_rep.log";
        defaults.ErrorsOnly = 1;
        SetAgentLogSettings(defaults);
        ReplacementMessageBox(nullptr, error, "Ошибка", MB_ICONERROR);
        return 0;
    }
    SetSettings(read);
    m_startup = read;
    m_fileStamp = SettingsFileStamp();
    SetAgentLogSettings(read);
    // On a desktop the settings are entered in the window, which says what is
    // missing until they are: the error log keeps it too.
    if (!missing.IsEmpty()) ReplacementMessageBox(nullptr, missing, "Ошибка", MB_ICONERROR);
    // A password left readable in the file is told wherever someone may look.
    if (!read.ClearPasswordWarning.IsEmpty()) {
        WriteAgentLog(1, read.ClearPasswordWarning);
        if (!g_console) {
            const std::string line = "Kaldrin: " + Cp1251ToUtf8(read.ClearPasswordWarning.GetString()) + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }
    return 1;
}

BOOL CAgentApp::InitInstance() {
    try {
        if (!Prepare()) {
            m_startFailed = 1;
            return FALSE;
        }
        CAgentDlg dlg;
        // Headless the first session's set-up comes now: a database login that
        // does not work ends the program with the reason, rather than failing
        // unseen every few seconds.
        if (m_unattended && !dlg.Session().SetUp()) {
            m_startFailed = 1;
            ReportAgentEvent(1);
            return FALSE;
        }
        if (m_unattended) {
            AgentSettings settings;
            GetSettings(settings);
            CString line;
            line.Format(
                "запущен без экрана, пользователь базы данных %s, сеанс почты каждые %ld с, профиль %s",
                settings.Login.GetString(), settings.Interval, AgentProfileFile().GetString());
            TellAgentConsole(line);
        }
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
        ReportAgentEvent(1);
    } catch (...) {
        m_startFailed = 1;
        ReportAgentEvent(0xC0000002);
    }
    return FALSE;
}

int CAgentApp::ExitInstance() {
    AgentSettings current;
    GetSettings(current);
    if (!current.IsEqual(m_startup)) current.Write();
    return CWinApp::ExitInstance();
}
