// The agent's main window: the one-second countdown that starts a mail
// session, the end of a session, the exit timer, the tray and the settings.
#pragma once
#include <memory>

#include "session.h"
#include "platform/win/afx.h"

class CSystemTray;

class CAgentDlg : public CDialog {
public:
    explicit CAgentDlg(CWnd* parent = nullptr);
    ~CAgentDlg() override;

    BOOL DestroyWindow() override;
    AgentSession& Session() { return *m_session; }
    long Countdown() const { return m_countdown; }
    long Remaining() const { return m_remaining; }
    int IsMinimisedToTray() const { return m_minimised; }
    CSystemTray* Tray() const { return m_tray.get(); }

    void StartSession();
    void OnSettings();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnSessionEnd(WPARAM, LPARAM);
    afx_msg void OnStart() { StartSession(); }
    afx_msg void OnSettingsCommand() { OnSettings(); }
    afx_msg void OnExit() { OnCancel(); }
    afx_msg void OnCloseAfter() { m_closeAfter = !m_closeAfter; }
    afx_msg void OnRestore();
    afx_msg void OnAbout();
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnClose();

    void UpdateStatus();
    void FitFailureBox(const CString& text);
    void RestartCountdown();
    void ArmExitTimer();
    void RequestExit();
    void ToggleTray();

    std::unique_ptr<AgentSession> m_session;
    CString m_status;
    long m_countdown = 0;
    long m_remaining = 0;
    int m_closeAfter = 0;
    int m_minimised = 0;
    std::unique_ptr<CSystemTray> m_tray;
    long m_armedValue = 0;
    long m_armedType = 0;
    int m_armed = 0;
    int m_exitPending = 0;
    // The failure box's height as the template makes it: the least it takes.
    int m_failureHeight = 0;
    // The dialog has ended: the loop still dispatches what is pending (a
    // countdown due in the same second among it), and no session may start
    // then, as the program's modules go once the loop returns.
    int m_ending = 0;

    DECLARE_MESSAGE_MAP()
};
