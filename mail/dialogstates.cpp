// The send and receive dialog's controls kept in step with each other and the
// settings, and its grid grown with the window.
#include "maildialog.h"
#include "resource.h"
#include "win/profile.h"

void CMailDialog::ApplyLocalMailFolderSetting() {
    if (!m_hWnd) return;
    AutoDzink = IsDlgButtonChecked(IDC_MAIL_AUTODZINK);
    IsLocalMailFolder = static_cast<long>(orn::profile::GetInt(Section(), "IsLocalMailFolder", 1));
    // Without a local mail folder every exchange talks to the bank's servers.
    if (!IsLocalMailFolder) AutoDzink = 1;
    for (int id : {IDC_MAIL_AUTODZINK, IDC_MAIL_DIAL})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(IsLocalMailFolder ? TRUE : FALSE);
    CheckDlgButton(IDC_MAIL_AUTODZINK, AutoDzink ? 1 : 0);
}

void CMailDialog::OnUseDialUp() {
    if (!m_hWnd) return;
    IsUseRAS = IsDlgButtonChecked(IDC_MAIL_USERAS);
    if (CWnd* w = GetDlgItem(IDC_MAIL_RASLIST)) w->EnableWindow(IsUseRAS ? TRUE : FALSE);
}

void CMailDialog::OnExchangeWithBank() {
    if (!m_hWnd) return;
    AutoDzink = IsDlgButtonChecked(IDC_MAIL_AUTODZINK);
    OnUseDialUp();
}

void CMailDialog::OnReport() {
    if (!m_hWnd) return;
    ShowReport = IsDlgButtonChecked(IDC_MAIL_REPORT);
    if (CWnd* w = GetDlgItem(IDC_MAIL_EXTREPORT)) w->EnableWindow(ShowReport ? TRUE : FALSE);
}

void CMailDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.x = m_MinSize.cx;
    info->ptMinTrackSize.y = m_MinSize.cy;
    if (!m_bDetails)
        info->ptMaxTrackSize.y = 90;
    else
        info->ptMinTrackSize.y = m_MinSize.cy + 250;
}

void CMailDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_LastClient.cx != 0) {
        const int dx = cx - m_LastClient.cx, dy = cy - m_LastClient.cy;
        auto move = [&](int id, bool shift, bool grow) {
            CWnd* w = GetDlgItem(id);
            if (!w) return;
            CRect r;
            w->GetWindowRect(&r);
            ScreenToClient(&r);
            if (shift) r.OffsetRect(dx, 0);
            if (grow) r.right += dx;
            w->MoveWindow(r);
        };
        move(IDOK, true, false);
        move(IDC_MAIL_DETAILS, true, false);
        move(IDC_MAIL_STATUS, false, true);
        move(IDC_MAIL_PROGRESS, false, true);
        if (m_wndQuery.m_hWnd) {
            CRect r;
            m_wndQuery.GetWindowRect(&r);
            ScreenToClient(&r);
            r.right += dx;
            r.bottom += dy;
            m_wndQuery.MoveWindow(r);
            m_wndQuery.Invalidate();
        }
    }
    m_LastClient = CSize(cx, cy);
    if (m_hWnd) {
        CRect outer;
        GetWindowRect(&outer);
        m_LastOuter = CSize(outer.Width(), outer.Height());
    }
}
