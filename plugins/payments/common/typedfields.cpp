/*
 * Fits typed edits to a form's existing controls. The rate helpers turn a parameter format into
 * digit counts and hand them to the edit. The attach helpers subclass a dialog control by its id,
 * so each control object has to outlive its window or be detached first.
 */
#include "typedfields.h"

#include <cstdlib>
#include <cstring>

#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "platform/win/mfc/wnd.h"

bool RateEditDigits(const char* format, int& integers, int& decimals) {
    const char* open = format ? std::strchr(format, '(') : nullptr;
    if (!open) return false;
    const int n = std::atoi(open + 1);
    const char* comma = std::strchr(open, ',');
    const int m = comma ? std::atoi(comma + 1) : 0;
    // "N(15,4)" gives 10 digits before the point and 4 after, one position going to the point.
    // "N(5,4)" leaves 0 before it and is refused with both outputs untouched.
    if (n <= 0 || m < 0 || n - m - 1 < 1) return false;
    integers = n - m - 1;
    decimals = m;
    return true;
}

void ApplyRateFormat(FloatEdit& edit, const char* format) {
    int integers = 0, decimals = 0;
    if (RateEditDigits(format, integers, decimals)) edit.SetFormat(integers, decimals);
}

void AttachUnpField(CWnd& form, int id, UNNEdit& unp, CRestrStrEdit& restricted, bool asUnp, int limit,
                    const char* symbols) {
    CWnd& wanted = asUnp ? static_cast<CWnd&>(unp) : static_cast<CWnd&>(restricted);
    CWnd& other = asUnp ? static_cast<CWnd&>(restricted) : static_cast<CWnd&>(unp);
    // MFC lets one window belong to one CWnd at a time, so the other object is detached before the
    // wanted one subclasses it.
    if (other.GetSafeHwnd()) other.UnsubclassWindow();
    if (!wanted.GetSafeHwnd() && !wanted.SubclassDlgItem(static_cast<UINT>(id), &form)) return;
    if (asUnp) {
        unp.SendMessage(EM_LIMITTEXT, 9);
    } else {
        restricted.SendMessage(EM_LIMITTEXT, limit > 0 ? limit : 0);
        restricted.SetValidSymbols(symbols);
    }
}

void AttachTypedControl(CWnd& form, CWnd& control, int id) {
    if (form.GetDlgItem(id)) control.SubclassDlgItem(static_cast<UINT>(id), &form);
}

void AttachRestrictedEdits(CWnd& form, std::initializer_list<std::pair<CRestrStrEdit*, int>> edits,
                           const char* symbols) {
    for (auto [edit, id] : edits) {
        AttachTypedControl(form, *edit, id);
        edit->SetValidSymbols(symbols);
    }
}
