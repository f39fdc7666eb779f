/*
 * Runs the agent's main dialog: it counts down to the next session, starts it, shows its state
 * and, when set so, ends the program after a given time. Timer 1 ticks each second for the
 * countdown and timer 2 counts down to the exit; both arrive in OnTimer. A session started by
 * StartSession stops timer 1, and OnSessionEnd either closes the window or starts the countdown
 * again. While a session runs the dialog refuses to close, and a requested exit waits in
 * m_exitPending for a later tick. Settings are read afresh from the application object at each
 * step, so a change takes effect without a restart.
 */
#include "agentdlg.h"

#include "agentlog.h"
#include "application.h"
#include "resource.h"
#include "settingssheet.h"
#include "systemtray.h"

#include <algorithm>

#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/ui/hint.h"

// The tray menu's settings and exit commands share their handlers with the dialog's buttons.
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

// Defined here, where the session and tray classes are complete types: destroying a unique_ptr
// needs that.
CAgentDlg::~CAgentDlg() = default;

BOOL CAgentDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The window layer has no system menu: the about box comes from the tray
    // menu and from WM_SYSCOMMAND 16 sent by a presenter.
    RestartCountdown();
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    if (s.TimerEnable) ArmExitTimer();
    // Remembers what timer 2 was armed with. Without these values the first tick in OnTimer could
    // see a difference and start the exit time over.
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
    // Both reasons can stand in the box, the missing settings first, but the status names just
    // one: a running session wins, then a failed one, then the missing settings.
    if (!failed.IsEmpty()) {
        if (!failure.IsEmpty()) failure += "\r\n";
        failure += failed;
    }
    m_status = running              ? "Работает"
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
    // OnTimer comes here every second, so the box is written and measured again only when its text
    // has changed.
    if (shown != failure) {
        SetDlgItemText(IDC_FAILURE, failure);
        FitFailureBox(failure);
    }
    CString number;
    number.Format("%ld", m_countdown);
    SetDlgItemText(IDC_COUNTDOWN, number);
    number.Format("%ld", m_remaining);
    SetDlgItemText(IDC_REMAINING, number);
}

// What the box says is as long as the settings file's path and a server's
// reason make it: the box grows to its lines as the screen draws them, and
// the window with it, within the screen's work area; a shorter text gives the
// room back, down to the template's size.
void CAgentDlg::FitFailureBox(const CString& text) {
    CWnd* box = GetDlgItem(IDC_FAILURE);
    if (!box) return;
    CRect r;
    box->GetWindowRect(&r);
    // The first call finds the box as the template made it; that height is kept as the lower limit
    // for all later ones.
    if (m_failureHeight == 0) m_failureHeight = r.Height();
    LOGFONT lf = orn::gdi::DefaultGuiFont();
    if (CFont* font = box->GetFont()) font->GetLogFont(&lf);
    const TEXTMETRIC tm = orn::gdi::FontMetrics(lf);
    CRect client;
    box->GetClientRect(&client);
    // The screen keeps a margin inside the box and may show its scroll bar.
    const int margin = tm.tmAveCharWidth;
    const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2 * margin;
    const auto measure = [&lf](const CString& s) {
        return static_cast<int>(orn::gdi::ScreenTextWidth(lf, s.GetString(), s.GetLength()));
    };
    CString plain = text;
    plain.Replace("\r\n", "\n");
    int lines = 0;
    // Each paragraph is wrapped on its own. With "A\n\nB" (length 4) the passes take "A", an empty
    // line and "B", and from becomes 5, which ends the loop. The <= gives an empty text one pass
    // as well.
    for (int from = 0; from <= plain.GetLength();) {
        int end = plain.Find('\n', from);
        if (end < 0) end = plain.GetLength();
        lines += static_cast<int>(orn::ui::HintLines(plain.Mid(from, end - from), width, measure).size());
        from = end + 1;
    }
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    // With 5 lines of 13 pixels, a margin of 5 and a border of 4 in all, the height is 65 + 10 + 4
    // = 79, unless the template's is larger.
    int height = std::max(m_failureHeight, lines * lineHeight + 2 * margin + (r.Height() - client.Height()));
    CRect window;
    GetWindowRect(&window);
    const int rest = window.Height() - r.Height();
    // The whole screen serves as the work area if the system call below fails.
    CRect area(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // Taller than the screen holds, the box scrolls.
    height = std::max(m_failureHeight, std::min(height, area.Height() - rest));
    if (height == r.Height()) return;
    box->SetWindowPos(nullptr, 0, 0, r.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int tall = rest + height;
    int top = window.top;
    // The window grows downwards and moves up only if it would pass the bottom: with top 600,
    // height 500 and a work area ending at 1040, the top becomes 540. It does not go above the
    // area's top.
    if (top + tall > area.bottom) top = std::max<int>(area.top, area.bottom - tall);
    SetWindowPos(nullptr, window.left, top, window.Width(), tall, SWP_NOZORDER | SWP_NOACTIVATE);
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
    // Type 1 counts seconds, any other type minutes: a value of 5 ends after 5 ticks of 1000 ms or
    // of 60000 ms.
    SetTimer(2, s.TimerType == 1 ? 1000 : 60000);
}

void CAgentDlg::StartSession() {
    // m_ending is set once the dialog is closing, so a late tick cannot start a session then.
    if (m_session->IsRunning() || m_ending) return;
    // The countdown may already be at zero, and further ticks would call StartSession again each
    // second. After a successful start the timer stays off until OnSessionEnd.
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
    // Any tick of either timer retries the exit that a running session put off; nothing else is
    // counted meanwhile.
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
    // Catches an exit timer switched off and on again with the same value, which the comparison
    // above does not notice.
    if (!m_armed && s.TimerEnable) {
        ArmExitTimer();
        m_armedValue = s.TimerValue;
        m_armed = 1;
    }
    if (id == 1) {
        --m_countdown;
        UpdateStatus();
        // An interval of 3 shows 2, 1, 0 and starts on the third tick; with 0 or less the first
        // tick starts the session.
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
    // No session can come due while the settings sheet is open. The countdown then begins anew
    // from the full interval, even if the sheet was cancelled.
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
                // If the file cannot be written, the new settings still apply in memory.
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
    // Clearing the flag makes ToggleTray remove the tray icon before the window is gone.
    m_minimised = 0;
    ToggleTray();
    return CDialog::DestroyWindow();
}

void CAgentDlg::OnRestore() {
    // Must come before ToggleTray, whose SW_SHOW would show a minimised window without restoring
    // it.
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
    // The system handles the command first, and only then is the window hidden or shown. The low
    // four bits of a system command are the system's own, hence the mask: 0xF022 still counts as
    // SC_MINIMIZE, 0xF020.
    Default();
    int before = m_minimised;
    if ((id & 0xFFF0) == SC_MINIMIZE) m_minimised = 1;
    if ((id & 0xFFF0) == SC_RESTORE) m_minimised = 0;
    if (before != m_minimised) ToggleTray();
}

// The icon exists only while the dialog is minimised, and the window is hidden for that time. A
// repeated call keeps the icon already there.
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
