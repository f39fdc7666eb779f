/*
 * Treats a telephone field as a row of positions laid out by a template in which '_' marks an open
 * digit. The key handlers fill the current text up to the full template, change positions in that
 * copy and hand it to Show, so a refused key leaves the field as it was. OnSetFocus stores the
 * text as m_strReference; CheckOnLeaving compares with it and runs the validator that the derived
 * class passes in. The same static validators serve the dialog exchange at the end, where a bare
 * template counts as an empty number.
 */
#include "teledit.h"

#include <cstring>

#include "platform/win/ui/hint.h"

namespace {

// Positions 0 to 4 hold the fixed "+375 " and 5 to 13 the nine digits. The three numbers below
// must change together with this text.
const char kTelLayout[] = "+375 _________";
const int kTelFirst = 5; // first digit position
const int kTelLast = 13; // last digit position
const int kTelLength = 14;

// Operator and region codes, in the order they are tried.
const char* const kTelCodes[] = {"291", "293", "296", "299", "44", "292", "295", "297", "298",
                                 "33",  "294", "25",  "15",  "16", "17",  "21",  "22",  "23"};

// The direct comparison also takes negative values, which a char of Cyrillic text can have and
// isdigit must not be given. '\0' is no digit, and MultiTelEdit::ValidateValue relies on that for
// values that are too short.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void RefuseTelKey() {
    MessageBeep(MB_OK);
}

// The focus is going to the Cancel button of the dialog that holds the field.
bool FocusGoesToCancel(CWnd* field, CWnd* newWnd) {
    if (!newWnd || !newWnd->GetSafeHwnd() || newWnd->GetDlgCtrlID() != IDCANCEL) return false;
    CWnd* parent = field->GetParent();
    if (!parent) return false;
    // IDCANCEL alone could belong to another dialog, so the button's parent must be the field's
    // parent or, for a field on a panel inside the dialog, the window above it.
    HWND owner = ::GetParent(newWnd->GetSafeHwnd());
    if (owner == parent->GetSafeHwnd()) return true;
    CWnd* grand = parent->GetParent();
    return grand && owner == grand->GetSafeHwnd();
}

} // namespace

// ------------------------------------------------------------------ QN_InfoWnd

BEGIN_MESSAGE_MAP(QN_InfoWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

QN_InfoWnd::QN_InfoWnd(CWnd* owner) : m_pOwner(owner) {}

QN_InfoWnd::~QN_InfoWnd() {
    if (GetSafeHwnd()) DestroyWindow();
}

// Leaves the window hidden at a token size of 10 by 10; ShowText gives it its place and size.
BOOL QN_InfoWnd::CreateFor(CWnd* parent) {
    if (GetSafeHwnd()) return TRUE;
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        // DefWindowProc is enough for the class, because MFC subclasses the window while CreateEx
        // makes it and so brings WM_PAINT to OnPaint.
        wc.lpfnWndProc = ::DefWindowProc;
        // Once the class is registered the brush belongs to the system, so it is not deleted here.
        wc.hbrBackground = CreateSolidBrush(RGB(255, 129, 129));
        wc.lpszClassName = ClassName();
        RegisterClass(&wc);
        registered = true;
    }
    return CreateEx(WS_EX_TOOLWINDOW, ClassName(), "", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                    parent ? parent->GetSafeHwnd() : nullptr, nullptr);
}

void QN_InfoWnd::ShowText(const CString& text) {
    // The blanks become part of m_strText, so the comparison below and GetText both work with the
    // padded text.
    const CString next = " " + text + " ";
    // The same text while the hint shows keeps its place and its lines.
    if (GetSafeHwnd() && IsWindowVisible() && next == m_strText) {
        Invalidate();
        return;
    }
    m_strText = next;
    if (!GetSafeHwnd()) return;
    SetWindowText(m_strText);
    // A place is worked out only while a window of this thread has the focus. Otherwise the text
    // is stored, but a hidden hint stays hidden.
    if (::GetFocus() && m_pOwner && m_pOwner->GetSafeHwnd()) {
        CClientDC dc(m_pOwner);
        // GetTextMetrics measures the font selected into the DC, so the field's font goes in first
        // and the old one returns before the DC is released.
        CFont* old = dc.SelectObject(m_pOwner->GetFont());
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        if (old) dc.SelectObject(old);
        // Beside the field, over none of the form's other fields, whole on the screen.
        CFont* font = m_pOwner->GetFont();
        const orn::ui::HintLayout place = orn::ui::PlaceHint(
            m_pOwner->GetSafeHwnd(), m_strText, font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr,
            SIZE{tm.tmOverhang + 4, tm.tmDescent + 4}, 2);
        m_strShown = place.text;
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, place.window.left, place.window.top, place.window.Width(),
                       place.window.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        m_strShown.Empty(); // without the focus the text is drawn as it is
    }
    Invalidate();
}

void QN_InfoWnd::Hide() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void QN_InfoWnd::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The same font that ShowText passed to PlaceHint; with another one the line breaks in
    // m_strShown would not suit the window's size.
    CFont* old = m_pOwner && m_pOwner->GetSafeHwnd() ? dc.SelectObject(m_pOwner->GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strShown.IsEmpty() ? m_strText : m_strShown, &rc, DT_WORDBREAK | DT_NOPREFIX);
    if (old) dc.SelectObject(old);
}

// ------------------------------------------------------------------ PhoneEditBase

IMPLEMENT_DYNAMIC(PhoneEditBase, XEdit)

BEGIN_MESSAGE_MAP(PhoneEditBase, XEdit)
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

PhoneEditBase::PhoneEditBase() : m_pInfo(std::make_unique<QN_InfoWnd>(this)) {}
PhoneEditBase::~PhoneEditBase() = default;

CString PhoneEditBase::GetValue() const {
    return Text();
}

void PhoneEditBase::SetValue(const CString& value) {
    SetWindowText(value.Left(255));
}

// Runs when the control is attached to its window, so the hint exists before the field is first
// left. CheckOnLeaving does nothing without it.
void PhoneEditBase::PreSubclassWindow() {
    XEdit::PreSubclassWindow();
    m_pInfo->CreateFor(GetParent());
}

// The hint is owned by the field's parent and would outlive the field, so it is destroyed here
// together with it.
void PhoneEditBase::OnDestroy() {
    m_pInfo->Hide();
    if (m_pInfo->GetSafeHwnd()) m_pInfo->DestroyWindow();
    XEdit::OnDestroy();
}

void PhoneEditBase::OnLButtonDown(UINT flags, CPoint point) {
    // The edit handles the click first and sets a caret from the mouse position; only then can the
    // caret be moved to the first digit.
    Default();
    Select(FirstDigit(), FirstDigit());
}

void PhoneEditBase::OnSetFocus(CWnd* oldWnd) {
    Default();
    // Read before the layout is written, so a field entered empty has an empty reference and
    // leaving it untouched is no change.
    m_strReference = Text();
    if (m_strReference.IsEmpty()) SetWindowText(Layout());
    // With all digits selected, the first digit typed blanks the old number and starts a new one.
    Select(FirstDigit(), Text().GetLength());
    SendMessage(EM_SCROLLCARET, 0, 0);
}

void PhoneEditBase::CheckOnLeaving(CWnd* newWnd, const NumberCheck& check, const HintShow* shown) {
    if (!m_pInfo || !m_pInfo->GetSafeHwnd() || FocusGoesToCancel(this, newWnd)) return;
    const CString layout = Layout();
    CString text = Text();
    // A bare layout counts as no number on both sides of the comparison, so showing or removing it
    // never looks like a change.
    if (text == layout) text.Empty();
    CString reference = m_strReference == layout ? CString() : m_strReference;
    const bool changed = text != reference;
    SetModified(changed);
    if (!text.IsEmpty()) {
        // The check's formatted text is not written back; an accepted number stays as it was
        // typed.
        CString formatted, message, hint;
        if (check(text, formatted, message, hint)) {
            if (shown)
                shown->hide();
            else
                m_pInfo->Hide();
        } else {
            Select(FirstDigit(), Text().GetLength());
            if (shown) {
                // The hint window shows beside the field that has the focus.
                SetFocus();
                shown->show(hint);
                return;
            }
            m_pInfo->ShowText(hint);
            // ShowText only invalidates the window; this paints the hint at once, before the focus
            // moves back.
            m_pInfo->UpdateWindow();
            SetFocus();
            return;
        }
    }
    // An empty field loses its layout on leaving unless IsZeroShow holds; OnSetFocus puts it back
    // on the next entry.
    if (!IsZeroShow() && text.IsEmpty()) {
        // Emptying the field resets the edit's modified flag; a cleared number is a change.
        SetWindowText("");
        SetModified(changed);
    }
}

// ------------------------------------------------------------------ TelEdit

IMPLEMENT_DYNCREATE(TelEdit, PhoneEditBase)

BEGIN_MESSAGE_MAP(TelEdit, PhoneEditBase)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

TelEdit::TelEdit() = default;
TelEdit::~TelEdit() = default;

CString TelEdit::Layout() const {
    return kTelLayout;
}

int TelEdit::FirstDigit() const {
    return kTelFirst;
}

// Accepts "+375" or "375", at most one space, and nine digits that begin with a listed code.
// "375291234567" leaves rest at "291234567", matches "291" and gives "+375 291234567";
// "375290123456" is refused, as no code fits "290". Empty input returns 1 and leaves formatted
// untouched, which PasteFromClipboard tests for.
int TelEdit::ValidateValue(const char* value, CString& formatted, CString& message, CString& hint,
                           const char*) {
    if (!value || !*value) return 1;
    const char* rest = nullptr;
    if (std::strncmp(value, "+375", 4) == 0)
        rest = value + 4;
    else if (std::strncmp(value, "375", 3) == 0)
        rest = value + 3;
    if (!rest) {
        message = "Номер телефона должен начинаться на +375 либо 375";
        hint = "Неверный формат +375 XXXXXXXXX";
        return 0;
    }
    if (*rest == ' ') ++rest;
    // The length is settled first, so the digit loop stays inside rest. A half-filled "+375
    // 29_______" passes this test and fails in the loop at its first '_'.
    if (std::strlen(rest) != 9) {
        message = "Номер телефона должен иметь формат +375 XXXXXXXXX";
        hint = "Неверный формат +375 XXXXXXXXX";
        return 0;
    }
    for (int i = 0; i < 9; ++i) {
        if (!IsDigit(rest[i])) {
            message = "Номер телефона должен содержать только цифры";
            hint = "Неверный формат +375 XXXXXXXXX";
            return 0;
        }
    }
    bool known = false;
    // Codes have two or three digits, so each is compared over its own length.
    for (const char* code : kTelCodes)
        if (std::strncmp(rest, code, std::strlen(code)) == 0) {
            known = true;
            break;
        }
    if (!known) {
        message = "Номер телефона содержит неверный код";
        hint = "Неверный код оператора (региона)";
        return 0;
    }
    formatted.Format("+375 %s", rest);
    return 1;
}

// The text padded to the layout, so that every position can be written.
static CString TelWorking(const CString& text) {
    // SetAt needs an index inside the string, so the handlers depend on at least 14 characters
    // here: "+375 29" gets seven underscores.
    if (text.IsEmpty()) return kTelLayout;
    CString working = text;
    while (working.GetLength() < kTelLength)
        working += '_';
    return working;
}

void TelEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return RefuseTelKey();
    // Control combinations are passed on before the digit test below could refuse them.
    if (ControlHeld()) return DefaultChar(ch);
    CString working = TelWorking(Text());
    int start = 0, end = 0;
    GetSelection(start, end);
    if (ch == VK_BACK) {
        // Backspace blanks the position before the end of the selection and puts the caret there;
        // digits to the right keep their places.
        if (end <= kTelFirst) return;
        working.SetAt(end - 1, m_chPlaceholder);
        return Show(working, end - 1);
    }
    int caret = end;
    if (start != end) {
        // A selection that reaches into the prefix is cut to start at 5. With 3 to 8 selected,
        // positions 5, 6 and 7 are blanked and the new digit goes to 5.
        for (int i = std::max(start, kTelFirst); i < end && i <= kTelLast; ++i)
            working.SetAt(i, m_chPlaceholder);
        caret = std::max(start, kTelFirst);
    }
    // After the ninth digit the caret stands at 14, so a tenth is refused.
    if (caret < kTelFirst || caret > kTelLast) return RefuseTelKey();
    if (ch == ' ') {
        // A space blanks the position and leaves the caret on it, while MultiTelEdit moves on by
        // one.
        working.SetAt(caret, m_chPlaceholder);
        return Show(working, caret);
    }
    if (!IsDigit(static_cast<char>(ch))) return RefuseTelKey();
    working.SetAt(caret, static_cast<char>(ch));
    Show(working, caret + 1);
}

void TelEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    int start = 0, end = 0;
    GetSelection(start, end);
    switch (ch) {
    case VK_LEFT:
    case VK_PRIOR:
        // At the first digit the key is swallowed, since one more step would enter the prefix.
        if (end >= kTelFirst + 1) XEdit::OnKeyDown(ch, repeat, flags);
        return;
    case VK_RIGHT:
    case VK_NEXT:
        XEdit::OnKeyDown(ch, repeat, flags);
        // From position 3 one step ends on the space at 4; the second brings the caret to the
        // first digit at 5.
        if (end == 3) XEdit::OnKeyDown(ch, repeat, flags);
        return;
    case VK_HOME:
        Select(kTelFirst, kTelFirst);
        return;
    case VK_DELETE: {
        if (IsReadOnly() || IsFixed()) return;
        CString working = TelWorking(Text());
        if (start != end) {
            for (int i = std::max(start, kTelFirst); i < end && i <= kTelLast; ++i)
                working.SetAt(i, m_chPlaceholder);
            return Show(working, std::max(start, kTelFirst));
        }
        if (end >= kTelFirst && end < kTelLast) {
            // Later digits close the gap: with the caret at 5, "+375 291234567" becomes "+375
            // 91234567_".
            for (int i = end; i < kTelLast; ++i)
                working.SetAt(i, working[i + 1]);
            working.SetAt(kTelLast, m_chPlaceholder);
        } else if (end == kTelLast) {
            working.SetAt(kTelLast, m_chPlaceholder);
        } else {
            return;
        }
        return Show(working, end);
    }
    default:
        XEdit::OnKeyDown(ch, repeat, flags);
    }
}

void TelEdit::OnKillFocus(CWnd* newWnd) {
    // The edit finishes its own handling of the lost focus before the check may take the focus
    // back.
    Default();
    CheckOnLeaving(newWnd, [](const char* value, CString& formatted, CString& message, CString& hint) {
        return ValidateValue(value, formatted, message, hint);
    });
}

LRESULT TelEdit::PasteFromClipboard(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    const CString clip = orn::controls::ClipboardText();
    int start = 0, end = 0;
    GetSelection(start, end);
    // Without a selection the paste replaces the whole field, so the clipboard must hold a
    // complete number; "291234567" alone is refused for its missing prefix.
    if (start == end) Select(0, -1);
    ReplaceSelection(clip);
    CString formatted, message, hint;
    const CString text = Text();
    // The check needs the whole text as the paste leaves it, so the replacement is made first and
    // undone on refusal.
    if (!ValidateValue(text, formatted, message, hint)) {
        UndoLast();
        return 0;
    }
    if (formatted.IsEmpty() || text.IsEmpty()) {
        m_strReference.Empty();
        ShowSelectedAll("");
        return 0;
    }
    SetWindowText(formatted);
    // The pasted number is the new reference, so CheckOnLeaving compares later edits with it.
    m_strReference = formatted;
    Select(formatted.GetLength(), formatted.GetLength());
    return 0;
}

// ------------------------------------------------------------------ MultiTelEdit

IMPLEMENT_DYNCREATE(MultiTelEdit, PhoneEditBase)

BEGIN_MESSAGE_MAP(MultiTelEdit, PhoneEditBase)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, OnPaste)
ON_MESSAGE(WM_COPY, OnCopy)
ON_MESSAGE(WM_CUT, OnCut)
END_MESSAGE_MAP()

MultiTelEdit::MultiTelEdit() {
    // The defaults of the class give "___(__)_______": 14 positions with the trimmers at 3 and 6.
    ReCreateMask();
}
MultiTelEdit::~MultiTelEdit() = default;

void MultiTelEdit::SetPhoneFormat(int first, int middle, int last, int plus) {
    // The sizes become repeat counts in ReCreateMask, so negative ones are taken as zero.
    m_nFirst = std::max(first, 0);
    m_nMiddle = std::max(middle, 0);
    m_nLast = std::max(last, 0);
    m_nPlus = plus;
    ReCreateMask();
}

void MultiTelEdit::SetTrimmers(char open, char close) {
    m_chOpen = open;
    m_chClose = close;
    ReCreateMask();
}

// OpenPos and ClosePos are computed from the group sizes and not searched for in the mask, so each
// change of sizes, trimmers or plus must end here. With the plus the default mask is
// "+___(__)_______", the first digit stands at 1 and the trimmers at 4 and 7.
void MultiTelEdit::ReCreateMask() {
    m_strMask.Empty();
    if (m_nPlus) m_strMask += '+';
    m_strMask += CString(m_chPlaceholder, m_nFirst);
    m_strMask += m_chOpen;
    m_strMask += CString(m_chPlaceholder, m_nMiddle);
    m_strMask += m_chClose;
    m_strMask += CString(m_chPlaceholder, m_nLast);
}

int MultiTelEdit::ValidateValue(const char* value, CString&, CString& message, CString& hint,
                                const CString& mask) {
    if (!value || !*value || mask == value) return 1;
    const int length = static_cast<int>(std::strlen(value));
    for (int i = 0; i < mask.GetLength(); ++i) {
        const char m = mask[i];
        const char v = i < length ? value[i] : '\0';
        // '_' demands a digit and a blank demands a blank; at other mask characters anything
        // passes, so "375-29-1234567" fits "___(__)_______". A value that ends early reads as '\0'
        // and fails at its first missing digit.
        const bool ok = m == '_' ? IsDigit(v) : m == ' ' ? v == ' ' : true;
        if (!ok) {
            message = "Номер телефона должен иметь формат: " + mask;
            hint = "Неверный формат " + mask;
            return 0;
        }
    }
    return 1;
}

// The text laid over the mask, so that every position can be written.
CString MultiTelEdit::Working() const {
    CString text = Text();
    if (text.IsEmpty()) return m_strMask;
    // Only the missing tail comes from the mask: "375(2" becomes "375(2_)_______".
    for (int i = text.GetLength(); i < Length(); ++i)
        text += m_strMask[i];
    return text;
}

void MultiTelEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return RefuseTelKey();
    if (ControlHeld()) return DefaultChar(ch);
    CString working = Working();
    const int s = FirstDigit(), L = Length();
    int start = 0, end = 0;
    GetSelection(start, end);
    if (ch == VK_BACK) {
        if (end <= s) return;
        if (start != end) {
            // Blanks are taken from the mask, so a trimmer inside the selection stays a trimmer.
            for (int i = std::max(start, s); i < end && i <= L - 1; ++i)
                working.SetAt(i, m_strMask[i]);
            return Show(working, std::max(start, s));
        }
        // On a trimmer this writes the same character back, so Backspace merely steps over it.
        working.SetAt(end - 1, m_strMask[end - 1]);
        return Show(working, end - 1);
    }
    int caret = end;
    if (start != end) {
        for (int i = std::max(start, s); i < end && i < L; ++i)
            working.SetAt(i, m_strMask[i]);
        caret = std::max(start, s);
    }
    if (caret < s || caret >= L) return RefuseTelKey();
    // In the default mask a digit typed at position 3 lands at 4, behind the '(', and the caret
    // goes to 5.
    if (IsTrimmer(caret)) ++caret;
    // The step over a trimmer can reach the end when the last group has no positions.
    if (caret >= L) return RefuseTelKey();
    if (ch == ' ')
        working.SetAt(caret, m_chPlaceholder);
    else if (IsDigit(static_cast<char>(ch)))
        working.SetAt(caret, static_cast<char>(ch));
    else
        return RefuseTelKey();
    Show(working, caret + 1);
}

void MultiTelEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    const int s = FirstDigit(), L = Length();
    int start = 0, end = 0;
    GetSelection(start, end);
    switch (ch) {
    case VK_LEFT:
    case VK_PRIOR:
        if (end > s) XEdit::OnKeyDown(ch, repeat, flags);
        return;
    case VK_HOME:
        Select(s, s);
        return;
    case VK_DELETE: {
        if (IsReadOnly() || IsFixed()) return;
        CString working = Working();
        if (start != end) {
            for (int i = std::max(start, s); i < end && i < L; ++i)
                working.SetAt(i, m_strMask[i]);
            return Show(working, std::max(start, s));
        }
        // Without a selection Delete acts only while the caret is in the first group.
        if (end < s || end >= OpenPos()) return;
        // The digits after the caret move one place left, over the trimmers.
        int to = end;
        // With the caret at 0, "375(29)1234567" becomes "752(91)234567_": the 2 crosses '(' and
        // the 1 crosses ')'.
        for (int from = end + 1; from < L; ++from) {
            if (IsTrimmer(from)) continue;
            working.SetAt(to, working[from]);
            to = from;
        }
        working.SetAt(L - 1, m_chPlaceholder);
        return Show(working, end);
    }
    default:
        XEdit::OnKeyDown(ch, repeat, flags);
    }
}

void MultiTelEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    CheckOnLeaving(newWnd, [this](const char* value, CString& formatted, CString& message, CString& hint) {
        return ValidateValue(value, formatted, message, hint, m_strMask);
    });
}

// Keeps only the digits of the clipboard and lays them over the open positions, so "+375 (29)
// 123-45-67" fills the default mask as "375(29)1234567". Digits that do not fit change nothing;
// the caret just goes to the end of the selection.
LRESULT MultiTelEdit::OnPaste(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    CString digits;
    const CString clip = orn::controls::ClipboardText();
    for (int i = 0; i < clip.GetLength(); ++i)
        if (IsDigit(clip[i])) digits += clip[i];
    const int s = FirstDigit(), L = Length();
    int start = 0, end = 0;
    GetSelection(start, end);
    const int from = std::max(start, s);
    int newEnd = 0;
    if (start != end) {
        int positions = 0;
        // A selection takes exactly as many digits as it has open positions. On entry the whole
        // default mask is selected, which calls for 12.
        for (int i = from; i < end; ++i)
            if (!IsTrimmer(i)) ++positions;
        if (positions != digits.GetLength()) return Select(end, end), 0;
        newEnd = end;
    } else {
        if (from >= L) return Select(end, end), 0;
        newEnd = from + digits.GetLength();
        // Each trimmer passed pushes the end one further, and the loop runs to the moved end.
        // Twelve digits from position 0 give 12, then 13 and 14, which just fits; thirteen would
        // end at 15.
        for (int i = from; i < newEnd; ++i)
            if (IsTrimmer(i)) ++newEnd;
    }
    if (newEnd > L) return Select(end, end), 0;
    CString working = Working();
    int pos = from;
    for (int i = 0; i < digits.GetLength(); ++i) {
        while (IsTrimmer(pos))
            ++pos;
        working.SetAt(pos++, digits[i]);
    }
    m_strReference = working;
    // Happens when the clipboard has no digits and the field is still empty; the field is then
    // cleared instead of keeping a bare mask.
    if (working == m_strMask) {
        m_strReference.Empty();
        ShowSelectedAll("");
        return 0;
    }
    Show(working, newEnd);
    return 0;
}

LRESULT MultiTelEdit::OnCopy(WPARAM, LPARAM) {
    return Default();
}

// Swallows the message: a cut would remove characters and shift the rest out of their mask
// positions.
LRESULT MultiTelEdit::OnCut(WPARAM, LPARAM) {
    return 0;
}

// ------------------------------------------------------------------ exchange

namespace {
// Saving a phone field: at most 30 characters; the empty layout is an empty
// number; a number the field's own check refuses fails the exchange with its
// message, the text kept and the focus put back into the field.
void SaveNumber(CDataExchange* pDX, HWND hwnd, CString& value, const CString& layout,
                const std::function<int(const char*, CString&, CString&, CString&)>& check) {
    // One more than the 30 characters, for the terminating zero.
    char buffer[31] = {};
    ::GetWindowText(hwnd, buffer, sizeof buffer);
    CString text = buffer;
    if (text == layout) text.Empty();
    CString formatted, message, hint;
    if (!text.IsEmpty() && !check(text, formatted, message, hint)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        // Fail throws, so the assignment below is not reached and value keeps its earlier content.
        pDX->Fail();
    }
    // Stores the text as it stands in the field, not the check's formatted form.
    value = text;
}
} // namespace

void DDX_Tel(CDataExchange* pDX, int id, CString& value) {
    // Also records the control as the last edit, which lets Fail return the focus to it.
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        SaveNumber(pDX, hwnd, value, kTelLayout,
                   [](const char* v, CString& formatted, CString& message, CString& hint) {
                       return TelEdit::ValidateValue(v, formatted, message, hint);
                   });
        return;
    }
    CString shown;
    if (!value.IsEmpty()) {
        CString formatted, message, hint;
        // A stored "375291234567" appears as "+375 291234567"; a number that the check refuses
        // leaves the field blank.
        if (TelEdit::ValidateValue(value, formatted, message, hint)) shown = formatted;
    }
    ::SetWindowText(hwnd, shown);
}

void DDX_MTel(CDataExchange* pDX, int id, CString& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    // Finds only a control that already has its MultiTelEdit object attached, so the control must
    // be subclassed before this exchange runs. Without the object there is no mask: saving takes
    // the text unchecked, and loading leaves the field blank.
    auto* edit = dynamic_cast<MultiTelEdit*>(CWnd::FromHandlePermanent(hwnd));
    if (pDX->m_bSaveAndValidate) {
        if (!edit) {
            char buffer[31] = {};
            ::GetWindowText(hwnd, buffer, sizeof buffer);
            value = buffer;
            return;
        }
        const CString mask = edit->GetMask();
        SaveNumber(pDX, hwnd, value, mask,
                   [&mask](const char* v, CString& formatted, CString& message, CString& hint) {
                       return MultiTelEdit::ValidateValue(v, formatted, message, hint, mask);
                   });
        return;
    }
    CString shown;
    if (!value.IsEmpty()) {
        CString formatted, message, hint;
        if (edit && MultiTelEdit::ValidateValue(value, formatted, message, hint, edit->GetMask()))
            shown = value;
    }
    ::SetWindowText(hwnd, shown);
}
