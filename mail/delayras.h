// The pause before a dial-up connection is hung up: a countdown the user may
// stop, so that a virus scanner can finish checking the mail.
#pragma once
#include "platform/win/afx.h"

#define IDD_DELAYRAS 8458
#define IDC_DELAYRAS_STOP 1028

class CDialogDelayRAS : public CDialog {
public:
    CDialogDelayRAS(long seconds, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnStop();
    void OnOK() override;
    void OnCancel() override;

    long m_nSeconds;
    unsigned long long m_nStartMs = 0;

private:
    void ShowRemaining(long seconds);

    DECLARE_MESSAGE_MAP()
};
