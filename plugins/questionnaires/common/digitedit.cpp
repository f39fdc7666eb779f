/*
 * Filters typing in two edits: CDigitEdit lets accepted keys through to the default handling and
 * settles a zero when the focus leaves, CLatinUpperEdit swaps small letters for capitals before
 * the base class checks them.
 */
#include "digitedit.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CDigitEdit, StrEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CDigitEdit::CDigitEdit() = default;
CDigitEdit::~CDigitEdit() = default;

void CDigitEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    // Shortcuts (copy, paste, cut) and pasting pass unchecked.
    if (ControlHeld() || ch == VK_BACK || (ch >= '0' && ch <= '9') || ch == '-') Default();
}

void CDigitEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const CString text = Text();
    // Whatever atoi reads as 0 counts as zero: "-" or "00" is replaced, while "007" reads as 7 and
    // stays as typed.
    if (!text.IsEmpty() && std::atoi(text) != 0) return;
    const CString shown = IsZeroShow() ? "0" : "";
    if (text != shown) SetWindowText(shown);
}

void CDigitEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    Select(0, -1);
    SendMessage(EM_SCROLLCARET);
}

BEGIN_MESSAGE_MAP(CLatinUpperEdit, CRestrStrEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CLatinUpperEdit::CLatinUpperEdit() {
    SetValidSymbols("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

void CLatinUpperEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch >= 'a' && ch <= 'z') {
        // The edit inserts what the message carries: the capital goes instead.
        SendMessage(WM_CHAR, ch - 'a' + 'A', MAKELPARAM(repeat, flags));
        // The nested OnChar has already handled the capital; going on would pass the small letter
        // to the base class too.
        return;
    }
    CRestrStrEdit::OnChar(ch, repeat, flags);
}
