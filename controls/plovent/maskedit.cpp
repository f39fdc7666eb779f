#include "maskedit.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

#include "core/carbonel/date.h"

namespace {
// The user's decimal and thousands separators, as the environment's locale gives them.
void LocaleNumberSeparators(char& decimal, char& thousand) {
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            name = v;
            break;
        }
    }
    if (!name) return;
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (!loc) return;
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    const char* group = nl_langinfo_l(THOUSEP, loc);
    // Only a one-byte separator can stand at a position of the text.
    if (radix && radix[0] && !(radix[0] & 0x80)) decimal = radix[0];
    if (group && group[0] && !(group[0] & 0x80)) thousand = group[0];
    freelocale(loc);
}
} // namespace

IMPLEMENT_DYNAMIC(CMaskedEdit, XEdit)

BEGIN_MESSAGE_MAP(CMaskedEdit, XEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillfocus)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_CUT, OnCut)
ON_MESSAGE(WM_CLEAR, OnClear)
ON_MESSAGE(WM_COPY, OnCopy)
ON_MESSAGE(WM_PASTE, OnPaste)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CMaskedEdit::CMaskedEdit(const char* mask) {
    char decimal = '.', thousand = ',';
    LocaleNumberSeparators(decimal, thousand);
    m_mask.SetSeparators(decimal, thousand, Date::SepTime, Date::Separator);
    SetMask(mask);
}

CMaskedEdit::~CMaskedEdit() = default;

BOOL CMaskedEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id)) return FALSE;
    if (!m_mask.Empty()) Update(0);
    return TRUE;
}

void CMaskedEdit::PreSubclassWindow() {
    XEdit::PreSubclassWindow();
    if (!m_mask.Empty()) Update(0);
}

void CMaskedEdit::SetMask(const char* mask) {
    m_mask.SetMask(mask);
    Update(0);
}

CString CMaskedEdit::GetInputData() const {
    return m_mask.Empty() ? Text() : m_mask.InputChars();
}

CString CMaskedEdit::GetInputData(const char* text) const {
    return m_mask.StripLiterals(CString(text));
}

int CMaskedEdit::SetInputData(const char* text, int start, int allowPrompt) {
    const bool ok = m_mask.SetInputData(CString(text), start, allowPrompt != 0);
    Update(0);
    return ok ? TRUE : FALSE;
}

void CMaskedEdit::SetPromptSymbol(char prompt) {
    m_mask.SetPrompt(prompt);
    Update(-1);
}

void CMaskedEdit::EmptyData(int keepMask) {
    if (m_mask.Empty()) {
        if (GetSafeHwnd()) SetWindowText("");
        return;
    }
    if (keepMask) {
        m_mask.ClearInput();
        Update(0);
    } else {
        m_mask.Clear();
        if (GetSafeHwnd()) SetWindowText("");
    }
}

int CMaskedEdit::IsInputEmpty() const {
    return m_mask.Empty() ? Text().IsEmpty() : m_mask.InputEmpty();
}

int CMaskedEdit::IsInputData(int pos) const {
    return m_mask.Empty() ? TRUE : m_mask.IsInput(pos);
}

void CMaskedEdit::DeleteContents() {
    if (!m_mask.Empty())
        m_mask.Clear();
    else if (GetSafeHwnd())
        SetWindowText("");
}

void CMaskedEdit::ValidationError() {
    MessageBeep(MB_ICONEXCLAMATION);
}

void CMaskedEdit::Update(int pos) {
    if (!GetSafeHwnd()) return;
    ++m_nUpdateDepth;
    SetWindowText(m_mask.ShowMask());
    --m_nUpdateDepth;
    if (pos >= 0) UpdateInsertionPointForward(pos);
}

void CMaskedEdit::UpdateInsertionPointForward(int pos) {
    const int p = m_mask.NextInput(pos);
    if (m_bAutoTab && p == m_mask.Length()) {
        CWnd* parent = GetParent();
        CWnd* next = parent ? parent->GetNextDlgTabItem(this) : nullptr;
        if (next && next->GetSafeHwnd() != GetSafeHwnd()) next->SetFocus();
        return;
    }
    Select(p, p);
}

void CMaskedEdit::UpdateInsertionPointBackward(int pos) {
    const int p = m_mask.PreviousInput(pos);
    Select(p, p);
}

int CMaskedEdit::NotifyParent(unsigned code) {
    CWnd* parent = GetParent();
    if (!parent) return FALSE;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code),
                        reinterpret_cast<LPARAM>(GetSafeHwnd()));
    return TRUE;
}

void CMaskedEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    if (m_mask.Empty()) {
        XEdit::OnKeyDown(ch, repeat, flags);
        return;
    }
    const bool shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    int start = 0, end = 0;
    switch (ch) {
    case VK_HOME:
    case VK_RIGHT:
    case VK_DOWN:
        XEdit::OnKeyDown(ch, repeat, flags);
        GetSelection(start, end);
        if (!shift) UpdateInsertionPointForward(start);
        return;
    case VK_LEFT:
    case VK_UP:
        XEdit::OnKeyDown(ch, repeat, flags);
        GetSelection(start, end);
        if (!shift) UpdateInsertionPointBackward(start);
        return;
    case VK_INSERT:
        m_bInsertMode = !m_bInsertMode;
        return;
    case VK_DELETE: {
        if (IsReadOnly() || IsFixed()) return;
        GetSelection(start, end);
        if (start == end) end = start + 1;
        while (end <= m_mask.Length()) {
            if (DeleteRange(start, end)) {
                Update(start);
                return;
            }
            ++start, ++end;
        }
        return;
    }
    default:
        XEdit::OnKeyDown(ch, repeat, flags);
        return;
    }
}

void CMaskedEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (m_mask.Empty()) {
        Default();
        return;
    }
    if (ch < 32 && ch != '\b') {
        Default();
        return;
    }
    if (IsReadOnly() || IsFixed()) return;
    int start = 0, end = 0;
    GetSelection(start, end);
    if (ch == '\b') {
        if (start != end && DeleteRange(start, end)) {
            Update(start);
            return;
        }
        // Leftwards to the nearest input character.
        for (int p = start - 1; p >= 0; --p)
            if (DeleteRange(p, start == end ? p + 1 : end)) {
                Update(p);
                return;
            }
        return;
    }
    const char c = static_cast<char>(ch);
    int at = start;
    if (start == end) {
        if (!m_mask.IsInput(start)) {
            ValidationError();
            UpdateInsertionPointForward(start);
            return;
        }
    } else if (!DeleteRange(start, end)) {
        ValidationError();
        UpdateInsertionPointForward(start);
        return;
    }
    const int result = (start == end && !m_bInsertMode) ? SetAt(at, c) : InsertAt(at, c);
    if (result >= 0) {
        Update(result + 1);
    } else {
        ValidationError();
        Update(-1);
        Select(at, at);
    }
}

LRESULT CMaskedEdit::OnCut(WPARAM, LPARAM) {
    const MSG* msg = GetCurrentMessage();
    if (m_mask.Empty()) return Default();
    if (IsReadOnly() || IsFixed()) return 0;
    int start = 0, end = 0;
    GetSelection(start, end);
    if (msg && msg->message == WM_CUT) SendMessage(WM_COPY, 0, 0);
    DeleteRange(start, end);
    Update(start);
    return 0;
}

LRESULT CMaskedEdit::OnCopy(WPARAM, LPARAM) {
    return Default();
}

LRESULT CMaskedEdit::OnPaste(WPARAM, LPARAM) {
    if (m_mask.Empty()) return Default();
    if (IsReadOnly() || IsFixed()) return 0;
    int start = 0, end = 0;
    GetSelection(start, end);
    Default();
    m_mask.SetInputData(Text(), 0, false);
    Update(-1);
    const int p = m_mask.NextEmpty(start);
    Select(p, p);
    return 0;
}

LRESULT CMaskedEdit::OnSetText(WPARAM, LPARAM lParam) {
    if (m_mask.Empty()) return Default();
    if (m_nUpdateDepth > 0) {
        const LRESULT result = Default();
        NotifyParent(EN_UPDATE);
        if (m_bChangeNotify) NotifyParent(EN_CHANGE);
        return result;
    }
    // A text from outside: only its input characters are taken.
    m_bChangeNotify = FALSE;
    const char* text = reinterpret_cast<const char*>(lParam);
    m_mask.SetInputData(m_mask.StripLiterals(CString(text ? text : "")), 0, true);
    Update(0);
    m_bChangeNotify = TRUE;
    return TRUE;
}

void CMaskedEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    if (m_mask.Empty()) return;
    int start = 0, end = 0;
    GetSelection(start, end);
    if (start == 0 && end == Text().GetLength()) {
        const int p = m_mask.NextInput(0);
        Select(p, p);
    }
}

void CMaskedEdit::OnLButtonDown(UINT flags, CPoint point) {
    if (!m_mask.Empty() && GetFocus() != this && IsInputEmpty()) {
        SetFocus();
        const int p = m_mask.NextInput(0);
        Select(p, p);
        return;
    }
    Default();
}

BOOL CMaskedEdit::OnKillfocus() {
    CWnd* parent = GetParent();
    NM_MASKEDIT nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    nm.hdr.code = MEN_VALIDATE;
    if (parent) parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    if (nm.bValid && (!nm.bRunDefaultValidation || OnValidate())) return FALSE;
    SetFocus();
    ValidationError();
    UpdateInsertionPointForward(nm.nCaretPos);
    return FALSE;
}
