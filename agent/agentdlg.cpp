#include "agentdlg.h"

#include "agentlog.h"
#include "application.h"
#include "resource.h"
#include "settingssheet.h"
#include "systemtray.h"

BEGIN_MESSAGE_MAP(CAgentDlg, CDialog)
ON_WM_TIMER()
ON_MESSAGE(WM_AGENT_SESSION_END, OnSessionEnd)
ON_BN_CLICKED(IDC_START, OnStart)
ON_BN_CLICKED(IDC_SETTINGS, OnSettingsCommand)
ON_COMMAND(ID_TRAY_SETTINGS, OnSettingsCommand)
ON_BN_CLICKED(IDC_EXIT, OnExit)
ON_COMMAND(ID_TRAY_EXIT, OnExit)
ON_BN_CLICKED(IDC_CLOSE_AFTER, OnCloseAfter)
ON_COMMAND(ID_TRAY_RESTORE, OnRestore)
ON_COMMAND(ID_TRAY_ABOUT, OnAbout)
ON_WM_SYSCOMMAND()
ON_WM_CLOSE()
END_MESSAGE_MAP()

void RegisterAgentResources();

CAgentDlg::CAgentDlg(CWnd* parent) : CDialog(IDD_AGENT, parent), m_session(std::make_unique<AgentSession>()) {
    RegisterAgentResources();
}

CAgentDlg::~CAgentDlg() = default;

BOOL CAgentDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The window layer has no system menu: the about box comes from the tray
    // menu and from WM_SYSCOMMAND 16 sent by a presenter.
    RestartCountdown();
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    if (s.TimerEnable) ArmExitTimer();
    m_armedValue = s.TimerValue;
    m_armed = s.TimerEnable;
    m_armedType = s.TimerType;
    m_closeAfter = 0;
    CheckDlgButton(IDC_CLOSE_AFTER, BST_UNCHECKED);
    UpdateStatus();
    return TRUE;
}

void CAgentDlg::UpdateStatus() {
    int running = m_session->IsRunning();
    // A session that failed says so, and why below, until the next one runs;
    // without its settings file the agent says so before any session.
    const CString& failed = m_session->LastFailure();
    const CString missing = running ? CString() : GetAgentApp().MissingSettings();
    CString failure = missing;
    if (!failed.IsEmpty()) {
        if (!failure.IsEmpty()) failure += "\r\n";
        failure += failed;
    }
    m_status = running            ? "Работает"
               : !failed.IsEmpty()  ? "Сеанс не выполнен"
               : !missing.IsEmpty() ? "Нет настроек"
                                    : "Ожидание";
    auto show = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    show(IDC_COUNTDOWN, !running);
    show(IDC_COUNTDOWN_LABEL, !running);
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    show(IDC_REMAINING, s.TimerEnable != 0);
    show(IDC_REMAINING_NONE, s.TimerEnable == 0);
    enable(IDC_REMAINING_LABEL, s.TimerEnable != 0);
    if (!s.TimerEnable)
        SetDlgItemText(IDC_REMAINING_LABEL, "Время до завершения работы:");
    else if (s.TimerType == 0)
        SetDlgItemText(IDC_REMAINING_LABEL, "Время до завершения работы (мин.):");
    else if (s.TimerType == 1)
        SetDlgItemText(IDC_REMAINING_LABEL, "Время до завершения работы (сек.):");
    enable(IDC_START, !running);
    enable(IDC_SETTINGS, !running);
    enable(IDC_EXIT, !running);
    show(IDC_CLOSE_AFTER, running != 0);
    SetDlgItemText(IDC_STATUS, m_status);
    show(IDC_FAILURE, !running && !failure.IsEmpty());
    CString shown;
    GetDlgItemText(IDC_FAILURE, shown);
    if (shown != failure) SetDlgItemText(IDC_FAILURE, failure);
    CString number;
    number.Format("%ld", m_countdown);
    SetDlgItemText(IDC_COUNTDOWN, number);
    number.Format("%ld", m_remaining);
    SetDlgItemText(IDC_REMAINING, number);
}

void CAgentDlg::RestartCountdown() {
    KillTimer(1);
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    m_countdown = s.Interval;
    SetTimer(1, 1000);
}

void CAgentDlg::ArmExitTimer() {
    KillTimer(2);
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    m_remaining = s.TimerValue;
    SetTimer(2, s.TimerType == 1 ? 1000 : 60000);
}

void CAgentDlg::StartSession() {
    if (m_session->IsRunning() || m_ending) return;
    KillTimer(1);
    // "Kaldrin.ini" edited by hand meanwhile serves this session.
    CString unusable;
    if (!GetAgentApp().ReloadChangedSettings(unusable))
        ReplacementMessageBox(nullptr, unusable, "Ошибка", MB_ICONERROR);
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    if (m_session->Start(this, GetAgentApp().IsSettingsChanged())) {
        m_countdown = s.Interval;
        UpdateStatus();
    } else {
        // The reason is in the error log and the status; the next attempt
        // comes in 10 seconds.
        m_countdown = 10;
        SetTimer(1, 1000);
        UpdateStatus();
    }
    GetAgentApp().SetSettingsChanged(0);
}

LRESULT CAgentDlg::OnSessionEnd(WPARAM, LPARAM) {
    m_session->Finish();
    UpdateStatus();
    if (m_closeAfter)
        PostMessage(WM_CLOSE);
    else
        RestartCountdown();
    return 0;
}

void CAgentDlg::OnTimer(UINT_PTR id) {
    if (m_exitPending) {
        RequestExit();
        return;
    }
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    if (s.TimerEnable && (s.TimerValue != m_armedValue || s.TimerType != m_armedType)) {
        ArmExitTimer();
        m_armedValue = s.TimerValue;
        m_armedType = s.TimerType;
    }
    if (!s.TimerEnable) {
        KillTimer(2);
        m_armed = 0;
    }
    if (!m_armed && s.TimerEnable) {
        ArmExitTimer();
        m_armedValue = s.TimerValue;
        m_armed = 1;
    }
    if (id == 1) {
        --m_countdown;
        UpdateStatus();
        if (m_countdown <= 0) StartSession();
    } else if (id == 2) {
        --m_remaining;
        UpdateStatus();
        if (m_remaining <= 0) RequestExit();
    }
}

void CAgentDlg::RequestExit() {
    if (m_session->IsRunning()) {
        m_exitPending = 1;
        return;
    }
    KillTimer(2);
    PostMessage(WM_CLOSE);
}

void CAgentDlg::OnSettings() {
    if (m_session->IsRunning()) {
        m_exitPending = 1;
        return;
    }
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    m_countdown = s.Interval;
    KillTimer(1);
    AgentSettings result;
    if (RunAgentSettingsSheet(this, s, result)) {
        if (result.IsEqual(s)) {
            GetAgentApp().SetSettings(result);
        } else {
            // Kept in the file at once (the text export reads its query types
            // from there), and the next session takes them.
            try {
                GetAgentApp().StoreSettings(result);
            } catch (...) {
                GetAgentApp().SetSettings(result);
            }
            GetAgentApp().SetSettingsChanged(1);
        }
    }
    RestartCountdown();
    UpdateStatus();
}

void CAgentDlg::OnCancel() {
    if (m_session->IsRunning()) return;
    m_ending = 1;
    EndDialog(IDCANCEL);
}

void CAgentDlg::OnClose() {
    if (m_session->IsRunning()) return;
    OnCancel();
}

BOOL CAgentDlg::DestroyWindow() {
    if (m_session && m_session->IsRunning()) return FALSE;
    m_minimised = 0;
    ToggleTray();
    return CDialog::DestroyWindow();
}

void CAgentDlg::OnRestore() {
    ShowWindow(SW_RESTORE);
    m_minimised = 0;
    ToggleTray();
}

void CAgentDlg::OnAbout() {
    CDialog about(IDD_ABOUTBOX, this);
    about.DoModal();
}

void CAgentDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX || id == IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    Default();
    int before = m_minimised;
    if ((id & 0xFFF0) == SC_MINIMIZE) m_minimised = 1;
    if ((id & 0xFFF0) == SC_RESTORE) m_minimised = 0;
    if (before != m_minimised) ToggleTray();
}

void CAgentDlg::ToggleTray() {
    if (m_minimised && !m_tray) {
        m_tray = std::make_unique<CSystemTray>();
        m_tray->AddIcon(nullptr, CSystemTray::CallbackMessage(), "Kaldrin -- обработка почтовых сообщений",
                        IDR_MAINFRAME, IDR_TRAYMENU, FALSE);
        m_tray->SetDefaultMenuItem(0, TRUE);
    } else if (!m_minimised) {
        m_tray.reset();
    }
    if (GetSafeHwnd()) ShowWindow(m_minimised ? SW_HIDE : SW_SHOW);
}
