/*
 * Checks text against a string template while it is typed, pasted and finished, and edits a number
 * of three digit groups inside a fixed 19-character layout. In the template field keys and pastes
 * go through Fits in mode 1, while leaving the field, Enter and a form's save go through
 * OnCheck(0). m_bCheckEnabled is shared between the handlers: it is 0 while a message box is up
 * and after Escape, so that the focus change does not start a check. The number field rewrites its
 * text with each accepted key and puts the caret back itself.
 */
#include "formatedit.h"

#include <cstdio>
#include <string>

using orn::plovent::IsDigit;

// ---------------------------------------------------------------- CFormatEdit

IMPLEMENT_DYNCREATE(CFormatEdit, XEdit)

BEGIN_MESSAGE_MAP(CFormatEdit, XEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
ON_MESSAGE(orn::ddx::kCheckBeforeSave, OnCheckBeforeSave)
END_MESSAGE_MAP()

BOOL CFormatEdit::CFormatException::GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext) const {
    if (!buf || max == 0) return FALSE;
    std::snprintf(buf, max, "%s", static_cast<const char*>(m_strMessage));
    return TRUE;
}

CFormatEdit::CFormatEdit() = default;

CFormatEdit::CFormatEdit(const char* templateText, int checkOnLeave) : m_bCheckOnLeave(checkOnLeave ? 1 : 0) {
    CString error;
    // A constructor has no return value for a bad template, so the parser's message travels in the
    // exception, thrown by pointer in the MFC manner.
    if (!ParseFromString(templateText, error)) throw new CFormatException(error);
}

CFormatEdit::CFormatEdit(const char* group, const char* name, int checkOnLeave, const char* defaultText)
    : m_bCheckOnLeave(checkOnLeave ? 1 : 0) {
    CString error;
    if (!LoadFromFile(group, name, error, defaultText ? defaultText : "")) throw new CFormatException(error);
}

// The error text is written only when a template was consulted; without a template the caller's
// string stays as it was.
bool CFormatEdit::Fits(const CString& text, int mode, CString* error) const {
    // A field made without a template (dynamic creation) takes any text.
    if (TemplateText().IsEmpty()) return true;
    CString reason;
    const bool fits = CheckTemplate(text, reason, mode) != 0;
    if (error) *error = reason;
    return fits;
}

void CFormatEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    // Ctrl combinations such as Ctrl+C also arrive as characters, and the template would refuse
    // their control codes.
    if (ControlHeld()) {
        Default();
        return;
    }
    int start = 0, end = 0;
    GetSelection(start, end);
    if (ch != '\b') {
        const CString probe = Text().Left(start) + static_cast<char>(ch);
        if (!Fits(probe, 1)) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
    }
    Default();
    if (ch == '\b' || TemplateText().IsEmpty()) return;
    GetSelection(start, end);
    const CString text = Text();
    if (start != end || end != text.GetLength()) return;
    // A character the template makes certain is added at once.
    int only = 0, count = 0;
    // The search stops at the second fitting character, because two candidates already mean that
    // nothing is certain. If only "-" can follow "12", typing the 2 leaves "12-"; one character at
    // most is added per key.
    for (int code = 1; code <= 255 && count < 2; ++code)
        if (Fits(text + static_cast<char>(code), 1)) only = code, ++count;
    if (count == 1) ReplaceSelection(CString(static_cast<char>(only)));
}

void CFormatEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    XEdit::OnKeyDown(ch, repeat, flags);
}

void CFormatEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
}

LRESULT CFormatEdit::PasteFromClipboard(WPARAM, LPARAM) {
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    CString error;
    if (Fits(clip, 1, &error)) {
        ReplaceSelection(clip);
        return 0;
    }
    // The message box takes the focus, and with the flag at 0 OnKillFocus does not answer that
    // with a second check and a second box.
    m_bCheckEnabled = 0;
    MessageBox(error, "Ошибка при вставке данных", MB_OK | MB_ICONERROR);
    SetFocus();
    m_bCheckEnabled = 1;
    return 0;
}

// An empty text passes unless m_bCheckEmpty is set, so an optional field can be left blank even if
// the template would refuse it.
int CFormatEdit::OnCheck(int mode) {
    const CString text = Text();
    if (text.IsEmpty() && !m_bCheckEmpty) return 1;
    CString error;
    if (Fits(text, mode, &error)) return 1;
    m_bCheckEnabled = 0;
    AfxMessageBox(error, MB_OK);
    SetFocus();
    m_bCheckEnabled = 1;
    return 0;
}

// A form's exchange (DDX_Text and the others) saves no text the field calls
// unfinished: the field says why and the form stays open on it.
LRESULT CFormatEdit::OnCheckBeforeSave(WPARAM, LPARAM) {
    return OnCheck(0) ? 0 : orn::ddx::kRefused;
}

namespace {
// Whether some ancestor of the field is also an ancestor of the other window.
bool ShareAncestor(HWND field, HWND other) {
    // The climb starts at the parents, so two controls of one dialog meet at once, while controls
    // of unrelated top-level windows never do.
    for (HWND a = ::GetParent(field); a; a = ::GetParent(a))
        for (HWND b = ::GetParent(other); b; b = ::GetParent(b))
            if (a == b) return true;
    return false;
}
} // namespace

void CFormatEdit::OnKillFocus(CWnd* newWnd) {
    HWND target = newWnd ? newWnd->GetSafeHwnd() : nullptr;
    // The check runs only when the focus goes to another control of the same form. Cancel is left
    // out, otherwise a user with an unfinished text could not click it.
    if (m_bCheckOnLeave && m_bCheckEnabled && target && ::IsWindow(target) &&
        ::GetDlgCtrlID(target) != IDCANCEL && ::GetParent(target) && ShareAncestor(m_hWnd, target)) {
        // The focus is back in the field when the text does not fit.
        if (!OnCheck(0)) return;
    }
    Default();
}

BOOL CFormatEdit::PreTranslateMessage(MSG* msg) {
    // Escape switches the check off so that the form can close with an unfinished text; the next
    // message that comes through here switches it on again.
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        m_bCheckEnabled = 0;
    } else {
        m_bCheckEnabled = 1;
        // A refused Enter is swallowed, so it does not reach the dialog's default button.
        if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !OnCheck(0))
            return TRUE;
    }
    return XEdit::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- NumDogMaskEdit

namespace {
// Six, five and six digits with two separators make 19 characters; the separators stand at 6 and
// 12.
const char kEmptyNumber[] = "______-_____-______";
const int kFormatSeparators[] = {6, 12};
bool IsSeparatorPos(int pos) {
    return pos == kFormatSeparators[0] || pos == kFormatSeparators[1];
}
} // namespace

IMPLEMENT_DYNCREATE(NumDogMaskEdit, XEdit)

BEGIN_MESSAGE_MAP(NumDogMaskEdit, XEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

NumDogMaskEdit::NumDogMaskEdit() = default;

CString NumDogMaskEdit::GetValue() const {
    return Text().Left(255);
}

// Positions 6 and 12 are replaced by "-" whatever they hold, so the value must come with
// separators there. "123456-789" is padded to 19 characters and becomes "123456-789__-______".
void NumDogMaskEdit::SetValue(CString& value) {
    std::string v = value.str();
    v.resize(19, '_');
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%s-%s", v.substr(0, 6).c_str(), v.substr(7, 5).c_str(),
                  v.substr(13, 6).c_str());
    value = buf;
    SetWindowText(value);
}

void NumDogMaskEdit::OnSetFocus(CWnd* oldWnd) {
    if (Text().IsEmpty()) SetWindowText(kEmptyNumber);
    // With everything selected, the first digit typed clears the old number and lands in position
    // 0.
    Select(0, -1);
    Default();
}

void NumDogMaskEdit::OnKillFocus(CWnd* newWnd) {
    Default();
}

void NumDogMaskEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return;
    if (ControlHeld()) {
        Default();
        return;
    }
    int start = 0, caret = 0;
    GetSelection(start, caret);
    std::string text = Text().str();
    const int size = static_cast<int>(text.size());
    if (ch == '\b') {
        if (caret <= 0) return;
        // Behind a separator the caret steps over it as well: from 7 it goes to 5, and the digit
        // there is blanked.
        caret -= (caret == 7 || caret == 13) ? 2 : 1;
        if (caret < size) text[caret] = m_cPlaceholder;
        Show(CString(text), caret);
        return;
    }
    if (ch == ' ') {
        if (caret >= 19) return;
        const int pos = IsSeparatorPos(caret) ? caret + 1 : caret;
        if (pos < size) text[pos] = m_cPlaceholder;
        caret += IsSeparatorPos(caret) ? 2 : 1;
        Show(CString(text), caret);
        return;
    }
    std::string work = text;
    // The selection is cleared in a copy, so a key that is refused further down leaves the shown
    // text alone.
    if (start != caret) {
        for (int i = start; i < caret && i < size; ++i)
            work[i] = IsSeparatorPos(i) ? '-' : m_cPlaceholder;
        caret = start;
    }
    if (IsSeparatorPos(caret)) ++caret;
    if (IsDigit(ch)) {
        if (caret > 18) return;
        // Text of another length gives way to the empty layout, which keeps the index 0 to 18
        // inside the string.
        if (work.size() != 19) work = kEmptyNumber;
        work[caret] = static_cast<char>(ch);
        Show(CString(work), caret + 1);
    } else if (ch == '-') {
        if (caret < 13) Select(12, 12);
    } else {
        MessageBeep(MB_OK);
    }
}

void NumDogMaskEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    // Right from the place before a separator steps over it and the digit after.
    FixedLayoutKeyDown(ch, repeat, flags,
                       {.separators = kFormatSeparators,
                        .placeholder = m_cPlaceholder,
                        .rightReach = 0,
                        .deleteLimit = 19,
                        .separatorFill = '-'});
}
