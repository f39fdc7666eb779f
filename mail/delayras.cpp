#include "delayras.h"

#include "platform/win/clock.h"
#include "platform/win/ui/driver.h"

BEGIN_MESSAGE_MAP(CDialogDelayRAS, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(IDC_DELAYRAS_STOP, OnStop)
END_MESSAGE_MAP()

CDialogDelayRAS::CDialogDelayRAS(long seconds, CWnd* parent)
    : CDialog(IDD_DELAYRAS, parent), m_nSeconds(seconds) {}

void CDialogDelayRAS::ShowRemaining(long seconds) {
    CString text;
    text.Format("Завершить соединение - %d сек", static_cast<int>(seconds));
    SetDlgItemText(IDCANCEL, text);
}

BOOL CDialogDelayRAS::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nStartMs = orn::clock::NowMs();
    SetTimer(1, 500);
    MessageBeep(MB_ICONINFORMATION);
    ShowRemaining(m_nSeconds);
    return TRUE;
}

void CDialogDelayRAS::OnTimer(UINT_PTR id) {
    if (id != 1) return;
    const long passed = static_cast<long>((orn::clock::NowMs() - m_nStartMs) / 1000);
    const long remaining = m_nSeconds - passed;
    if (remaining > 0)
        ShowRemaining(remaining);
    else
        PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CDialogDelayRAS::OnStop() {
    KillTimer(1);
    SetDlgItemText(IDCANCEL, "Завершить соединение");
}

void CDialogDelayRAS::OnOK() {
    KillTimer(1);
    CDialog::OnOK();
}

void CDialogDelayRAS::OnCancel() {
    KillTimer(1);
    CDialog::OnCancel();
}
