/*
 * Flattens a form's child windows into one string, so that two snapshots can be compared to see
 * whether the user changed something.
 */
#include "formstate.h"

namespace guarantees {

CString FormState(CWnd* form) {
    CString state;
    if (!form || !form->GetSafeHwnd()) return state;
    for (CWnd* child = form->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CString text;
        child->GetWindowText(text);
        // The numbers need not mean anything for a given kind of control, only stay the same while
        // it is unchanged. The length before the text keeps a '|' typed by the user from imitating
        // a separator.
        state.AppendFormat("%d|%d|%d|%d|", child->GetDlgCtrlID(), static_cast<int>(child->SendMessage(BM_GETCHECK)),
                           static_cast<int>(child->SendMessage(CB_GETCURSEL)),
                           static_cast<int>(text.GetLength()));
        state += text;
        state += FormState(child);
        state += '\n';
    }
    return state;
}

bool MayCloseUnsaved(CWnd* owner, CWnd* form, const CString& opened) {
    if (FormState(form) == opened) return true;
    return ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, "Данные были изменены. Выйти без сохранения?",
                        "Сохранение параметров", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace guarantees
