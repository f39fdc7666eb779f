/*
 * Runs a plug-in's form from opening to storing. OnInitDialog has the form created, then
 * LoadWindowSize applies the stored size and FollowSize fits the controls to it. OnSize keeps the
 * latest window size in m_sizeLast, which OnDestroy writes to the profile. OnOK is a chain in
 * which each step can stop the save and leave the dialog open: leave the field, SaveForm,
 * CheckQueryInternal, then Insert or Update by mode. The ID and status go back through the
 * caller's pointers only once the store has succeeded.
 */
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

// A null name leaves just the suffix, so mode 2 then gives " - копия".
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

// Accepts every query. The outputs are set to -1, meaning no control and no page, and either
// pointer may be null.
long CStdFormDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery*, CWnd*, int* controlId, int* page) {
    if (controlId) *controlId = -1;
    if (page) *page = -1;
    return 1;
}

BOOL CStdFormDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The form has to exist before LoadWindowSize, which records the child windows and stretches
    // the form among them.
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
    // Taken before the key is looked at, so a dialog that keeps no size still cannot be shrunk
    // below its opening size.
    m_sizeMin = CSize(rect.Width(), rect.Height());
    const CString key = GetLayoutKey();
    if (key.IsEmpty()) return; // a dialog that keeps no size
    int cx = static_cast<int>(orn::profile::GetInt(key, "XSize", -1));
    int cy = static_cast<int>(orn::profile::GetInt(key, "YSize", -1));
    // One missing value discards both: a stored XSize of 900 without a YSize is not used.
    if (cx < 0 || cy < 0) {
        // No size of the user's yet: a form larger than its place opens as
        // large as it is, as far as the screen's work area allows.
        const CSize whole = SizeShowingWholeViews(*this);
        cx = whole.cx;
        cy = whole.cy;
    }
    // The client area and the children's places must be read before the resize, because FollowSize
    // works from the difference.
    CRect before;
    GetClientRect(&before);
    std::vector<std::pair<CWnd*, CRect>> children;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        children.emplace_back(child, r);
    }
    // A stored size below the minimum is raised to it: 300 x 200 with a minimum of 400 x 250 opens
    // as 400 x 250.
    SetWindowPos(nullptr, 0, 0, std::max(cx, static_cast<int>(m_sizeMin.cx)),
                 std::max(cy, static_cast<int>(m_sizeMin.cy)), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FollowSize(before, children);
}

void CStdFormDlg::FollowSize(const CRect& before, const std::vector<std::pair<CWnd*, CRect>>& children) {
    CRect now;
    GetClientRect(&now);
    const int dx = now.Width() - before.Width(), dy = now.Height() - before.Height();
    if (dx == 0 && dy == 0) return;
    // A dialog that lays out its controls itself has moved them already.
    int formBottom = -1;
    for (const auto& [child, r] : children) {
        CRect at;
        child->GetWindowRect(&at);
        ScreenToClient(&at);
        // One moved child is enough to leave the layout alone. This loop ends before anything is
        // moved here, so the test sees only the dialog's own changes.
        if (at != r) return;
        if (dynamic_cast<CScrollView*>(child)) formBottom = std::max(formBottom, static_cast<int>(r.bottom));
    }
    if (formBottom < 0) return;
    // The form grows with the window; what lies under it (the buttons, a
    // hint) keeps to the window's foot, the buttons to the middle.
    for (const auto& [child, r] : children) {
        // Example: the client area grows from 400 x 300 to 500 x 360, so dx is 100 and dy is 60. A
        // form of 380 x 240 becomes 480 x 300, and a button below it at (150, 260) goes to (200,
        // 320). A hint there moves down only, and controls that start above the form's bottom stay
        // put.
        if (dynamic_cast<CScrollView*>(child)) {
            child->SetWindowPos(nullptr, 0, 0, r.Width() + dx, r.Height() + dy,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (r.top >= formBottom) {
            char kind[16] = {};
            ::GetClassName(child->GetSafeHwnd(), kind, sizeof kind);
            // Check boxes and group boxes also have the window class "Button", so under the form
            // they shift sideways too.
            const bool button = lstrcmpi(kind, "Button") == 0;
            child->SetWindowPos(nullptr, r.left + (button ? dx / 2 : 0), r.top + dy, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    Invalidate();
}

void CStdFormDlg::SaveWindowSize() {
    const CString key = GetLayoutKey();
    // m_sizeLast stays zero until the first size message, and such a size must not overwrite the
    // stored one.
    if (m_sizeLast.cx <= 0 || m_sizeLast.cy <= 0 || key.IsEmpty()) return;
    orn::profile::WriteInt(key, "XSize", m_sizeLast.cx);
    orn::profile::WriteInt(key, "YSize", m_sizeLast.cy);
}

void CStdFormDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CRect rect;
    GetWindowRect(&rect);
    // The outer window size is kept rather than cx and cy, which measure the client area, because
    // LoadWindowSize hands the stored value to SetWindowPos.
    m_sizeLast = CSize(rect.Width(), rect.Height());
}

void CStdFormDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // This message can arrive while the window is being created, before m_sizeMin is known; the
    // system's limits then stand.
    if (info && m_sizeMin.cx > 0) {
        info->ptMinTrackSize.x = m_sizeMin.cx;
        info->ptMinTrackSize.y = m_sizeMin.cy;
    }
}

void CStdFormDlg::OnDestroy() {
    // Saved here and not in the destructor, where the derived class's GetLayoutKey can no longer
    // be reached.
    SaveWindowSize();
    CDialog::OnDestroy();
}

// The page is ignored here; a host with several pages has to override this to switch to the right
// one.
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

    // SaveForm fills the list behind m_pParams, so it has to run before SetParams copies from that
    // list into the query.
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
        // With no status address the edited query counts as 16; a status of 20 becomes 16, while
        // 5, for example, stays 5.
        query.Err.Status = EditedStatus(m_pStatus ? *m_pStatus : 16);
        rc = query.Update(1, nullptr, 1);
        if (rc == 1 && m_pStatus) *m_pStatus = query.Err.Status;
    } else {
        // A mode that stores nothing: the caller is not told of a save.
        EndDialog(IDCANCEL);
        return;
    }
    // The dialog stays open with the entries intact, so the user can try again.
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    // Runs while the window still exists, and only for a query that was stored.
    AfterStore(query);
    EndDialog(IDOK);
}
