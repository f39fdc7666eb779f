#include "lastovadlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "reestrview.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CLastovaDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLastovaDlg::CLastovaDlg(long mode, std::vector<CParam>*, Account*, long* id, long* status, CWnd* parent)
    : CDialog(IDD_LASTOVA, parent), m_mode(mode), m_id(id ? *id : 0), m_status(status ? *status : 0) {
    m_type.QueryType = 500;
    m_type.Load(MainConnection);
    m_type.LoadParams(0, MainConnection, 1);
}

CLastovaDlg::~CLastovaDlg() = default;

void CLastovaDlg::LoadReestrDocs() {
    m_rows.clear();
    lastova::ReestrDocFilter filter;
    filter.QueryID = m_id;
    const long rc = lastova::SelectReestrDocs(filter, MainConnection, m_rows);
    for (sReestrDoc& row : m_rows) {
        if (row.State < 1) row.StateName = "Отсутствует";
        CString name;
        name.Format("%ld - %s", row.DocType, row.DocName.GetString());
        row.DocName = name.Left(255);
    }
    if (rc != 1) ShowError(rc);
    for (sReestrDoc& row : m_rows)
        row.LoadParams(MainConnection);
}

CString CLastovaDlg::SizeSection() const {
    return CString("DialogParameters\\") + GetPassport()->ID + "\\CLastovaDlg";
}

BOOL CLastovaDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_mode == 0 || m_mode == 2) {
        MessageBox("Данный запрос не может быть создан клиентом.", "Сообщение", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
    }
    LoadReestrDocs();
    CString title;
    title.Format("%s № %ld", m_type.Name, FirstReestrID());
    SetWindowText(title);
    Date today;
    today.ResetZeroTime();
    SetDlgItemText(IDC_LASTOVA_NOTICE, lastova::NoticeText(FirstSendTill(), today));
    m_grid.Init(IDC_LASTOVA_GRID, this, lastova::SendTillOpen(FirstSendTill(), today));

    CRect client;
    GetClientRect(&client);
    m_lastClient = CSize(client.Width(), client.Height());
    const int width = static_cast<int>(orn::profile::GetInt(SizeSection(), "Width", 0));
    const int height = static_cast<int>(orn::profile::GetInt(SizeSection(), "Height", 0));
    if (width > 0 || height > 0) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, width > 0 ? width : window.Width(), height > 0 ? height : window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    if (width <= 0) {
        // A list too narrow for its documents' names grows, as far as the screen allows.
        CRect grid, window;
        m_grid.GetClientRect(&grid);
        GetWindowRect(&window);
        const int missing = m_grid.FittingWidth() - grid.Width();
        RECT area{};
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        const int wider = std::min(window.Width() + missing, static_cast<int>(area.right - area.left));
        if (missing > 0 && wider > window.Width()) {
            SetWindowPos(nullptr, 0, 0, wider, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
            m_grid.FitColumns();
        }
    }
    return TRUE;
}

BOOL CLastovaDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND focus = ::GetFocus();
    const bool onGrid =
        m_grid.GetSafeHwnd() && (focus == m_grid.GetSafeHwnd() || ::IsChild(m_grid.GetSafeHwnd(), focus));
    switch (msg->wParam) {
    case VK_RETURN:
        if (onGrid) {
            m_grid.CreateEdit();
            return TRUE;
        }
        SendMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return TRUE;
    case VK_TAB:
        SendMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return TRUE;
    case VK_SUBTRACT:
        m_grid.EnableDisableSend(16);
        return TRUE;
    case VK_OEM_MINUS:
        if (shift) break;
        m_grid.EnableDisableSend(16);
        return TRUE;
    case VK_ADD:
        m_grid.EnableDisableSend(17);
        return TRUE;
    case VK_OEM_PLUS:
        if (!shift) break;
        m_grid.EnableDisableSend(17);
        return TRUE;
    case VK_F4:
        if (!onGrid) break;
        m_grid.ShowReestrDoc();
        return TRUE;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CLastovaDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_lastClient.cx == 0 && m_lastClient.cy == 0) return;
    const int dx = cx - m_lastClient.cx, dy = cy - m_lastClient.cy;
    if (CWnd* close = GetDlgItem(IDCANCEL)) {
        CRect r;
        close->GetWindowRect(&r);
        ScreenToClient(&r);
        close->SetWindowPos(nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        close->Invalidate();
    }
    if (m_grid.GetSafeHwnd()) {
        CRect r;
        m_grid.GetWindowRect(&r);
        ScreenToClient(&r);
        m_grid.SetWindowPos(nullptr, 0, 0, std::max(0, r.Width() + dx), std::max(0, r.Height() + dy),
                            SWP_NOMOVE | SWP_NOZORDER);
        m_grid.Invalidate();
    }
    m_lastClient = CSize(cx, cy);
}

void CLastovaDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 705;
    info->ptMinTrackSize.y = 300;
}

void CLastovaDlg::OnDestroy() {
    CRect window;
    GetWindowRect(&window);
    orn::profile::WriteInt(SizeSection(), "Width", window.Width());
    orn::profile::WriteInt(SizeSection(), "Height", window.Height());
    CDialog::OnDestroy();
}
