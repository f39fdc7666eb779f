#include "formdlg.h"

#include <algorithm>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "querytype.h"
#include "platform/win/mfc/view.h"
#include "platform/win/profile.h"

BEGIN_MESSAGE_MAP(CStdFormDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CStdFormDlg::CStdFormDlg(UINT templateId, int mode, std::vector<CParam>* params, Account* account, long* id,
                         long* status, CWnd* parent)
    : CDialog(templateId, parent), m_nMode(mode), m_pParams(params), m_pAccount(account), m_pID(id),
      m_pStatus(status) {}

CStdFormDlg::~CStdFormDlg() = default;

CString CStdFormDlg::MakeCaption(const char* typeName, int mode) {
    CString caption(typeName ? typeName : "");
    switch (mode) {
    case 0:
        caption += " - добавление";
        break;
    case 1:
        caption += " - редактирование";
        break;
    case 2:
        caption += " - копия";
        break;
    default:
        break;
    }
    return caption;
}

long CStdFormDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery*, CWnd*, int* controlId, int* page) {
    if (controlId) *controlId = -1;
    if (page) *page = -1;
    return 1;
}

BOOL CStdFormDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CreateForm();
    sQueryType type;
    type.QueryType = GetQueryType();
    type.Load();
    SetWindowText(MakeCaption(type.Name, m_nMode));
    LoadWindowSize();
    return TRUE;
}

void CStdFormDlg::LoadWindowSize() {
    CRect rect;
    GetWindowRect(&rect);
    m_sizeMin = CSize(rect.Width(), rect.Height());
    const CString key = GetLayoutKey();
    if (key.IsEmpty()) return; // a dialog that keeps no size
    int cx = static_cast<int>(orn::profile::GetInt(key, "XSize", -1));
    int cy = static_cast<int>(orn::profile::GetInt(key, "YSize", -1));
    if (cx < 0 || cy < 0) {
        // No size of the user's yet: a form larger than its place opens as
        // large as it is, as far as the screen's work area allows.
        CSize grow(0, 0);
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
            if (auto* view = dynamic_cast<CScrollView*>(child)) {
                CRect client;
                view->GetClientRect(&client);
                const CSize total = view->GetTotalSize();
                grow.cx = std::max(grow.cx, total.cx - client.Width());
                grow.cy = std::max(grow.cy, total.cy - client.Height());
            }
        RECT area{};
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        cx = rect.Width() + static_cast<int>(grow.cx);
        cy = rect.Height() + static_cast<int>(grow.cy);
        if (area.right > area.left) cx = std::min(cx, static_cast<int>(area.right - area.left));
        if (area.bottom > area.top) cy = std::min(cy, static_cast<int>(area.bottom - area.top));
    }
    SetWindowPos(nullptr, 0, 0, std::max(cx, static_cast<int>(m_sizeMin.cx)),
                 std::max(cy, static_cast<int>(m_sizeMin.cy)), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CStdFormDlg::SaveWindowSize() {
    const CString key = GetLayoutKey();
    if (m_sizeLast.cx <= 0 || m_sizeLast.cy <= 0 || key.IsEmpty()) return;
    orn::profile::WriteInt(key, "XSize", m_sizeLast.cx);
    orn::profile::WriteInt(key, "YSize", m_sizeLast.cy);
}

void CStdFormDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CRect rect;
    GetWindowRect(&rect);
    m_sizeLast = CSize(rect.Width(), rect.Height());
}

void CStdFormDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (info && m_sizeMin.cx > 0) {
        info->ptMinTrackSize.x = m_sizeMin.cx;
        info->ptMinTrackSize.y = m_sizeMin.cy;
    }
}

void CStdFormDlg::OnDestroy() {
    SaveWindowSize();
    CDialog::OnDestroy();
}

void CStdFormDlg::FocusControl(int controlId, int) {
    if (controlId < 0) return;
    CWnd* control = GetDlgItem(controlId);
    if (!control) {
        // The control may sit inside the form (a child window of the dialog).
        for (CWnd* child = GetWindow(GW_CHILD); child && !control; child = child->GetWindow(GW_HWNDNEXT))
            control = child->GetDlgItem(controlId);
    }
    if (control && control->IsWindowEnabled() && control->IsWindowVisible()) GotoDlgCtrl(control);
}

void CStdFormDlg::OnOK() {
    // Enter in a field moves on to the next one; with Ctrl or Alt held it saves.
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        if (!held) {
            NextDlgCtrl();
            return;
        }
    }
    // The field left for OK may refuse its value: the save stops on it.
    if (!LeaveForSave(focus ? ok : nullptr)) return;

    if (SaveForm() != 1) return;

    CLIENT_SQUERY::sQuery query;
    if (const GlobalData* global = GetGlobalData()) query.Officer = global->CurrOfficer;
    query.QueryType = GetQueryType();
    if (m_pAccount) query.Account = *m_pAccount;
    if (m_pParams) query.SetParams(*m_pParams);

    int controlId = -1, page = -1;
    if (CheckQueryInternal(&query, this, &controlId, &page) != 1) {
        FocusControl(controlId, page);
        return;
    }

    long rc = 1;
    if (m_nMode == 0 || m_nMode == 2) {
        query.Err.Status = 16;
        rc = query.Insert(nullptr, 1);
        if (rc == 1) {
            if (m_pID) *m_pID = query.ID;
            if (m_pStatus) *m_pStatus = query.Err.Status;
        }
    } else if (m_nMode == 1) {
        query.ID = m_pID ? *m_pID : 0;
        query.Err.Status = EditedStatus(m_pStatus ? *m_pStatus : 16);
        rc = query.Update(1, nullptr, 1);
        if (rc == 1 && m_pStatus) *m_pStatus = query.Err.Status;
    } else {
        // A mode that stores nothing: the caller is not told of a save.
        EndDialog(IDCANCEL);
        return;
    }
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    AfterStore(query);
    EndDialog(IDOK);
}
