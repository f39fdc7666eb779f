#include "querydlg.h"

#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "leavedate.h"
#include "reestrlink.h"

namespace quest {

void ShowWarning(CWnd* owner, const CString& text) {
    owner->MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
}

void RefuseStoppedLoad(CWnd* owner) {
    ShowWarning(owner, "Анкета загружена не полностью: сохранение невозможно.");
}

bool SavePressed(CDialog& dlg, int draftId, bool postNext) {
    CWnd* focus = dlg.GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    const int focused = focus && focus->GetParent() == &dlg ? focus->GetDlgCtrlID() : 0;
    if (modifier && focused != IDOK && focused != draftId) {
        // Ctrl+Enter completes from any field: the field is left first, as a
        // click on OK leaves it, so that its own leave rule runs.
        if (CWnd* ok = dlg.GetDlgItem(IDOK); ok && ok->IsWindowEnabled() && ok->IsWindowVisible())
            ok->SetFocus();
        focus = dlg.GetFocus();
    }
    if (HWND field = TakeRefusedLeave(focus ? focus->GetSafeHwnd() : nullptr)) {
        // Leaving the field refused its value: the save stops on that field.
        ::SetFocus(field);
        return false;
    }
    if (modifier || focused == IDOK || focused == draftId) return true;
    if (postNext)
        dlg.PostMessage(WM_NEXTDLGCTL, 0, 0);
    else
        dlg.SendMessage(WM_NEXTDLGCTL, 0, 0);
    return false;
}

namespace {

// A whole number the query holds under that name; `fallback` when it has none.
long QueryWhole(const CLIENT_SQUERY::sQuery& q, const char* name, long fallback) {
    for (const sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0 && !p.Value.IsEmpty()) return std::atol(p.Value);
    return fallback;
}

} // namespace

long StoreQuery(MarvoSql& sql, CLIENT_SQUERY::sQuery& q, const char* transName, int mode, bool draft,
                long reestrId, long numDoc, long* id, long* status) {
    // The line the query answers as it is stored: the check may have bound an
    // unbound one just now.
    const long storedReestr = QueryWhole(q, "ReestrID", reestrId),
               storedNum = QueryWhole(q, "NumDoc", numDoc);
    const bool rebound =
        storedReestr > 0 && storedNum > 0 && (storedReestr != reestrId || storedNum != numDoc);
    // A new query always answers its line; an edited one when the check bound it.
    const bool link = mode != 1 || rebound;
    const long newStatus =
        mode == 1 ? (draft ? 60 : (*status == 20 || *status == 60 ? 16 : *status)) : (draft ? 60 : 16);
    long rc = 1;
    {
        // The query and its register line's link are one change: a link that
        // cannot be written leaves no query (and no change of it) behind.
        CNamedTransaction trans(sql, transName);
        if (!trans.IsOpen()) {
            rc = trans.BeginResult();
        } else {
            q.Err.Status = newStatus;
            if (mode == 1) {
                rc = q.Update(1, &sql, 1);
            } else {
                q.ID = 0;
                rc = q.Insert(&sql, 0);
            }
            if (rc == 1 && link)
                rc =
                    LinkReestrDoc(sql, rebound ? storedReestr : reestrId, rebound ? storedNum : numDoc, q.ID);
            if (rc == 1) rc = trans.Commit();
            if (rc != 1) trans.Rollback();
        }
    }
    if (rc == 1) {
        *id = q.ID;
        *status = q.Err.Status;
    } else if (mode != 1) {
        q.ID = 0;
    }
    if (rc != 1) ShowError(rc);
    return rc;
}

void ShowOnPage(CDialog& dlg, CTabCtrl& tabs, int tabsId, int page, CWnd* view, int ctrlId) {
    NMHDR header{tabs.GetSafeHwnd(), static_cast<UINT_PTR>(tabsId), TCN_SELCHANGING};
    dlg.SendMessage(WM_NOTIFY, tabsId, reinterpret_cast<LPARAM>(&header));
    tabs.SetCurSel(page);
    header.code = TCN_SELCHANGE;
    dlg.SendMessage(WM_NOTIFY, tabsId, reinterpret_cast<LPARAM>(&header));
    CWnd* control = view ? view->GetDlgItem(ctrlId) : nullptr;
    if (control && control->IsWindowEnabled() && control->IsWindowVisible()) control->SetFocus();
}

bool TabKeys(CDialog& dlg, MSG* msg, CButton& ok, CTabCtrl& tabs, CWnd* page) {
    if (msg->message != WM_KEYDOWN) return false;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    CWnd* focus = dlg.GetFocus();
    if (ctrl && msg->wParam == VK_RETURN) {
        if (ok.GetSafeHwnd()) {
            ok.SetFocus();
            dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(ok.GetSafeHwnd()));
        }
        return true;
    }
    if (msg->wParam == VK_TAB || msg->wParam == VK_RETURN) {
        if (!shift && focus == &tabs && page) {
            if (CWnd* first = page->GetNextDlgTabItem(nullptr)) first->SetFocus();
            return true;
        }
        if (shift && focus == &ok && page) {
            if (CWnd* first = page->GetNextDlgTabItem(nullptr))
                if (CWnd* last = page->GetNextDlgTabItem(first, TRUE)) last->SetFocus();
            return true;
        }
    }
    return false;
}

void LoadQueryType(sQueryType& type, long queryType) {
    type = sQueryType();
    type.QueryType = queryType;
    type.Load(MainConnection);
    type.QueryType = queryType;
    type.LoadParams(0, MainConnection, 1);
}

void MoveChild(CWnd& parent, CWnd& w, int mx, int my, int gx, int gy) {
    CRect r;
    w.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    w.MoveWindow(r.left + mx, r.top + my, r.Width() + gx, r.Height() + gy);
    w.Invalidate();
}

void FitPage(CTabCtrl& tabs, CWnd& page) {
    CRect area;
    tabs.GetClientRect(&area);
    tabs.AdjustRect(FALSE, &area);
    page.MoveWindow(&area);
    page.Invalidate();
}

void SaveWindowSize(CWnd& wnd, const char* section) {
    CRect window;
    wnd.GetWindowRect(&window);
    AfxGetApp()->WriteProfileInt(section, "CXSize", window.Width());
    AfxGetApp()->WriteProfileInt(section, "CYSize", window.Height());
}

} // namespace quest
