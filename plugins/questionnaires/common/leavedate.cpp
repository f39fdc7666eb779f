#include "leavedate.h"

#include "core/carbonel/date.h"

namespace quest {

namespace {

// The last refused leave: the field and the window the focus went to. The
// dialogs run on one thread, and a refusal is taken by the save it started.
struct RefusedLeave {
    HWND field = nullptr;
    HWND to = nullptr;
};
RefusedLeave g_refused;

bool ReadsAsDate(const CString& text) {
    try {
        Date d(0L);
        d = static_cast<const char*>(text);
        return true;
    } catch (const DateError&) {
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CLeaveDateEdit, DateEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CLeaveDateEdit::CLeaveDateEdit() = default;

void CLeaveDateEdit::OnKillFocus(CWnd* newWnd) {
    const bool refused = !ReadsAsDate(Text());
    DateEdit::OnKillFocus(newWnd);
    if (refused) g_refused = {GetSafeHwnd(), newWnd ? newWnd->GetSafeHwnd() : nullptr};
}

HWND TakeRefusedLeave(HWND to) {
    const RefusedLeave r = g_refused;
    g_refused = {};
    return r.field && r.to == to && ::IsWindow(r.field) ? r.field : nullptr;
}

} // namespace quest
