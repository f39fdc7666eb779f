// The send and receive dialog's controls kept in step with each other and the
// settings, and its grid grown with the window.
#include <algorithm>

#include "maildialog.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/smallcontrols.h"
#include "resource.h"
#include "platform/win/mfc/app.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "platform/quintarel/basegridwnd.h"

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
        info->ptMaxTrackSize.y = std::max<LONG>(90, m_MinSize.cy);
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

void CMailDialog::StretchGrid() {
    if (!m_hWnd || !m_wndQuery.m_hWnd) return;
    CRect client, grid;
    GetClientRect(&client);
    m_wndQuery.GetWindowRect(&grid);
    ScreenToClient(&grid);
    grid.bottom = std::max(grid.top, client.bottom - 10);
    m_wndQuery.MoveWindow(grid);
}

void CMailDialog::WidenForGrid() {
    if (!m_hWnd || !m_wndQuery.m_hWnd || !m_bDetails) return;
    // As wide as the list's titles and texts need ("Платежное поручение",
    // "Готов к отправке" whole), within the work area; never narrower.
    CRect outer;
    GetWindowRect(&outer);
    const int fits = quintarel::FittingWindowWidth(*this, m_wndQuery, 0, 200);
    if (fits > outer.Width()) SetWindowPos(nullptr, 0, 0, fits, outer.Height(), SWP_NOMOVE | SWP_NOZORDER);
    quintarel::FitColumnsToWindow(m_wndQuery, 0, 200);
}

void CMailDialog::OnDetails() {
    if (!m_hWnd) return;
    CRect outer;
    GetWindowRect(&outer);
    if (m_bDetails) {
        SetDlgItemText(IDC_MAIL_DETAILS, "Сведения >>");
        m_bDetails = 0;
        // Without the grid the dialog is no higher than its buttons need.
        m_PlaceSize = CSize(outer.Width(), std::min<LONG>(outer.Height(), m_MinSize.cy));
        SetWindowPos(nullptr, 0, 0, m_PlaceSize.cx, m_PlaceSize.cy, SWP_NOMOVE | SWP_NOZORDER);
    } else {
        SetDlgItemText(IDC_MAIL_DETAILS, "Сведения <<");
        m_bDetails = 1;
        m_PlaceSize = CSize(outer.Width(), std::min<LONG>(outer.Height(), m_MinSize.cy) + 250);
        SetWindowPos(nullptr, 0, 0, m_PlaceSize.cx, m_PlaceSize.cy, SWP_NOMOVE | SWP_NOZORDER);
        StretchGrid();
        WidenForGrid();
    }
    Invalidate();
}

void CMailDialog::LoadPlacement(const char* section) {
    m_PlaceSize.cx = static_cast<LONG>(orn::profile::GetInt(section, "XSize", m_PlaceSize.cx));
    m_PlaceSize.cy = static_cast<LONG>(orn::profile::GetInt(section, "YSize", m_PlaceSize.cy));
    m_bDetails = orn::profile::GetInt(section, "IsDetail", 0) ? 1 : 0;
}

void CMailDialog::SavePlacement(const char* section) {
    CSize size = m_LastOuter.cx ? m_LastOuter : m_PlaceSize;
    orn::profile::WriteInt(section, "XSize", static_cast<int>(size.cx));
    orn::profile::WriteInt(section, "YSize", static_cast<int>(size.cy));
    orn::profile::WriteInt(section, "IsDetail", static_cast<int>(m_bDetails));
}

void CMailDialog::ApplyExtendedReportSetting() {
    if (!m_hWnd) return;
    const int bank = GetBankNoByName(GetPassport()->BankName);
    const bool offered = bank == 5 || bank == 19;
    if (offered)
        IsExtendedReport =
            static_cast<long>(orn::profile::GetInt(Section(), "IsExtendedReport", bank == 19 ? 1 : 0));
    else
        IsExtendedReport = 0;
    for (int id : {IDC_MAIL_EXTREPORT, IDC_MAIL_EXTREPORT_LABEL})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(offered ? SW_SHOW : SW_HIDE);
    CheckDlgButton(IDC_MAIL_EXTREPORT, IsExtendedReport ? 1 : 0);
    if (!ShowReport)
        if (CWnd* w = GetDlgItem(IDC_MAIL_EXTREPORT)) w->EnableWindow(FALSE);
}

BOOL CMailDialog::OnHelpInfo(HELPINFO* info) {
    if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
    static const struct {
        int control;
        UINT text;
    } kMailDialogHelp[] = {{IDOK, 1},
                           {IDC_MAIL_DETAILS, 2000},
                           {IDC_MAIL_PROGRESS, 2001},
                           {IDC_MAIL_DIAL, 2002},
                           {IDC_MAIL_AUTODZINK, 2003},
                           {IDC_MAIL_USERAS, 2004},
                           {IDC_MAIL_RASLIST, 2005},
                           {IDC_MAIL_REPORT, 2006},
                           {IDC_MAIL_CRYPTO, 2007},
                           {IDC_MAIL_PARAMS, 2008},
                           {IDC_MAIL_GRID, 2009}};
    HH_POPUP popup;
    for (const auto& row : kMailDialogHelp)
        if (row.control == info->iCtrlId) popup.idString = row.text;
    popup.pszFont = "Arial, 8";
    CWinApp* app = AfxGetApp();
    const char* file = app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : "";
    return HtmlHelp(static_cast<HWND>(info->hItemHandle), file, HH_DISPLAY_TEXT_POPUP,
                    reinterpret_cast<DWORD_PTR>(&popup)) != nullptr;
}

void CMailDialog::OnCryptoSettings() {
    const char* name = GetPassport()->CryptDLL;
    CString text;
    if (!CheckModuleSetting(name, "Passport.CryptDLL", text)) {
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    HMODULE module = LoadLibrary(name);
    if (!module) {
        text.Format("Не могу загрузить динамическую библиотеку %s", name);
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    using PFN_SETPARAM = void (*)(const char*);
    auto setParam = reinterpret_cast<PFN_SETPARAM>(GetProcAddress(module, "SetParam"));
    if (setParam) setParam(GetPassport()->ID);
    FreeLibrary(module);
    if (!setParam) MessageBox("Не найдена функция SetParam", "Ошибка", MB_OK | MB_ICONERROR);
}
