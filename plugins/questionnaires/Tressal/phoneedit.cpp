/*
 * Two edits built on library controls: one picks the operator in a neighbouring list when focus
 * leaves a phone number, the other passes on keystrokes that are digits, "-", Backspace or pressed
 * with Ctrl.
 */
#include "phoneedit.h"

#include "fields.h"

namespace tressal {

BEGIN_MESSAGE_MAP(CPhoneEdit, TelEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CPhoneEdit::OnKillFocus(CWnd* newWnd) {
    TelEdit::OnKillFocus(newWnd);
    // The focus went elsewhere in the program: the operator follows the number.
    if (!newWnd || !m_operatorCombo) return;
    CWnd* combo = newWnd->GetDlgCtrlID() == m_operatorCombo && newWnd->GetParent() == GetParent() ? newWnd
                  : GetParent() ? GetParent()->GetDlgItem(m_operatorCombo)
                                : nullptr;
    if (!combo) return;
    const CString number = GetValue();
    CString formatted, message, hint;
    const int oper = GetMobileOperator(number);
    const bool valid = !number.IsEmpty() && ValidateValue(number, formatted, message, hint) == 1;
    // A position of -1 clears the list's choice, so an empty or invalid number leaves no operator
    // selected.
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(valid ? oper : -1), 0);
}

BEGIN_MESSAGE_MAP(CDigitsEdit, StrEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CDigitsEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (ControlHeld() || ch == VK_BACK || (ch >= '0' && ch <= '9') || ch == '-') Default();
}

} // namespace tressal
