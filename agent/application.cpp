#include "application.h"

#include "agentdlg.h"
#include "agentlog.h"
#include "msgboxpatch.h"
#include "platform/win/profile.h"

namespace {
CAgentApp* g_app = nullptr;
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
    if (!read.Read(error)) {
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
    SetAgentLogSettings(read);
    return 1;
}

BOOL CAgentApp::InitInstance() {
    try {
        if (!Prepare()) return FALSE;
        CAgentDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
        ReportAgentEvent(1);
    } catch (...) {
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
