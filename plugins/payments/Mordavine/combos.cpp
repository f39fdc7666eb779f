#include "combos.h"

#include <vector>

#include "analyticchoice.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/window/messages.h"
#include "textfuncs.h"

namespace mordavine {

namespace {

void AddItem(CWnd* combo, const CString& text, long code) {
    const LRESULT at = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    if (at >= 0) combo->SendMessage(CB_SETITEMDATA, at, code);
}

} // namespace

void FillAnalytic(CWnd* combo, long type) {
    if (!combo) return;
    combo->SendMessage(CB_RESETCONTENT);
    std::vector<sAnalytic> list;
    LoadAnalyticNames(list, type, MainConnection, 1);
    for (const sAnalytic& a : list) {
        CString t;
        t.Format("%ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
        AddItem(combo, t, a.AnalyticCode);
    }
}

void SelectCode(CWnd* combo, long code) {
    if (!combo) return;
    const LRESULT n = combo->SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<long>(combo->SendMessage(CB_GETITEMDATA, i)) == code) {
            combo->SendMessage(CB_SETCURSEL, i);
            return;
        }
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
}

long SelectedCode(CWnd* combo) {
    if (!combo) return -1;
    const LRESULT sel = combo->SendMessage(CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(combo->SendMessage(CB_GETITEMDATA, sel)) : -1;
}

CString ControlText(CWnd* dialog, int id) {
    CString t;
    if (dialog)
        if (CWnd* c = dialog->GetDlgItem(id)) c->GetWindowText(t);
    return t;
}

} // namespace mordavine
