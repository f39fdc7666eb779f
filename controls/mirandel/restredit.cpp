#include "restredit.h"

#include <cstring>
#include <functional>
#include <string>

const char* const g_szExtSwiftSet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}"
    "АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙабвгдеёжзиклмнопрстуфхцчщшэюяыъьй";
const char* const g_szSwiftSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

namespace {

// A typed byte as the fields receive it: signed 8-bit, widened.
unsigned int Widened(char c) {
    return static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
}

using Test = std::function<int(unsigned int)>;

char Upper(char c) {
    char s[2] = {c, '\0'};
    MakeUpperCyr(s);
    return s[0];
}

CString Uppered(const CString& text) {
    std::string s = text.str();
    MakeUpperCyr(s.data());
    return CString(s);
}

int Limit(HWND edit) {
    return static_cast<int>(SendMessage(edit, EM_GETLIMITTEXT, 0, 0));
}

CString CutToLimit(HWND edit, const CString& text) {
    const int limit = Limit(edit);
    return limit > 0 && text.GetLength() > limit ? text.Left(limit) : text;
}

// The clipboard text as the field would take it: upper-cased under
// ES_UPPERCASE, refused characters dropped.
CString FilteredClipboard(CWnd& edit, const Test& test) {
    CString clip = orn::controls::ClipboardText();
    if (edit.GetStyle() & ES_UPPERCASE) clip = Uppered(clip);
    CString kept;
    for (int i = 0; i < clip.GetLength(); ++i)
        if (test(Widened(clip[i]))) kept += clip[i];
    return kept;
}

// A stored value shown in a field: refused characters become an apostrophe
// (a double quote) or a blank, each only when the test takes it.
CString Shown(HWND edit, const CString& value, const Test& test) {
    CString text = (GetWindowLong(edit, GWL_STYLE) & ES_UPPERCASE) ? Uppered(value) : value;
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (test(Widened(c))) {
            out += c;
            continue;
        }
        const char r = c == '"' ? '\'' : ' ';
        if (test(Widened(r))) out += r;
    }
    return CutToLimit(edit, out);
}

CString FieldText(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(hwnd, buffer.data(), length + 1);
    buffer.resize(std::strlen(buffer.c_str()));
    return CString(buffer);
}

} // namespace

// The typing and paste that StrXEdit, StrMEdit and StrSymbEdit share.
namespace {

struct RestrictedInput {
    // Backspace, Ctrl+C and Ctrl+V always pass; any other character passes
    // when the test takes it (upper-cased under ES_UPPERCASE).
    static bool CharPasses(CWnd& edit, UINT ch, const Test& test) {
        if (ch == '\b' || ch == 3 || ch == 22) return true;
        char c = static_cast<char>(ch);
        if (edit.GetStyle() & ES_UPPERCASE) c = Upper(c);
        return test(Widened(c)) != 0;
    }
    // The filtered clipboard replaces the selection or goes in at the caret.
    static void Paste(XEdit& edit, int caretPosition, const Test& test) {
        const CString kept = FilteredClipboard(edit, test);
        DWORD s = 0, e = 0;
        edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        int start = static_cast<int>(s), end = static_cast<int>(e);
        if (start == end) start = end = caretPosition;
        CString text;
        edit.GetWindowText(text);
        start = std::min(start, text.GetLength());
        end = std::min(std::max(end, start), text.GetLength());
        const CString result = CutToLimit(edit.GetSafeHwnd(), text.Left(start) + kept + text.Mid(end));
        const int caret = std::min(start + kept.GetLength(), result.GetLength());
        edit.SetWindowText(result);
        edit.SendMessage(EM_SETSEL, caret, caret);
    }
};

} // namespace

// ------------------------------------------------------------------ StrXEdit, StrMEdit

IMPLEMENT_DYNCREATE(StrXEdit, CRestrStrEdit)
BEGIN_MESSAGE_MAP(StrXEdit, CRestrStrEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

StrXEdit::StrXEdit() {
    SetValidSymbols(g_szExtSwiftSet);
}
StrXEdit::~StrXEdit() = default;

int StrXEdit::IsValidSymbol(unsigned int ch, int) {
    for (const char* p = g_szExtSwiftSet; *p; ++p)
        if (Widened(*p) == ch) return TRUE;
    return FALSE;
}

void StrXEdit::OnChar(UINT ch, UINT, UINT) {
    if (RestrictedInput::CharPasses(*this, ch, [](unsigned c) { return IsValidSymbol(c); })) Default();
}

LRESULT StrXEdit::PasteFromClipboard(WPARAM, LPARAM) {
    RestrictedInput::Paste(*this, LOWORD(GetCaretPosition()), [](unsigned c) { return IsValidSymbol(c); });
    return 0;
}

IMPLEMENT_DYNCREATE(StrMEdit, CRestrStrEdit)
BEGIN_MESSAGE_MAP(StrMEdit, CRestrStrEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

StrMEdit::StrMEdit() {
    SetValidSymbols(g_szExtSwiftSet);
}
StrMEdit::~StrMEdit() = default;

void StrMEdit::OnChar(UINT ch, UINT, UINT) {
    if (RestrictedInput::CharPasses(*this, ch, [](unsigned c) { return IsValidSymbol(c); })) Default();
}

LRESULT StrMEdit::PasteFromClipboard(WPARAM, LPARAM) {
    // A multi-line caret answer carries the line in its high word.
    RestrictedInput::Paste(*this, LOWORD(GetCaretPosition()), [](unsigned c) { return IsValidSymbol(c); });
    return 0;
}

// ------------------------------------------------------------------ SWIFTEdit

IMPLEMENT_DYNCREATE(SWIFTEdit, CRestrStrEdit)
BEGIN_MESSAGE_MAP(SWIFTEdit, CRestrStrEdit)
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

SWIFTEdit::SWIFTEdit() {
    SetValidSymbols(g_szSwiftSet);
}
SWIFTEdit::~SWIFTEdit() = default;

LRESULT SWIFTEdit::PasteFromClipboard(WPARAM w, LPARAM l) {
    CRestrStrEdit::PasteFromClipboard(w, l);
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    // A pasted code is taken whole: blanks out, at most 11 characters.
    CString code;
    for (int i = 0; i < clip.GetLength() && code.GetLength() < 11; ++i)
        if (clip[i] != ' ') code += clip[i];
    SetWindowText(code);
    Select(code.GetLength(), code.GetLength());
    return 0;
}

// ------------------------------------------------------------------ StrSymbEdit

IMPLEMENT_DYNCREATE(StrSymbEdit, CRestrStrEdit)
BEGIN_MESSAGE_MAP(StrSymbEdit, CRestrStrEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

StrSymbEdit::StrSymbEdit() = default;
StrSymbEdit::~StrSymbEdit() = default;

int StrSymbEdit::IsValidSymbol(unsigned int ch) {
    if (!m_validSymbols) return TRUE;
    for (char c : *m_validSymbols)
        if (Widened(c) == ch) return TRUE;
    return FALSE;
}

void StrSymbEdit::OnChar(UINT ch, UINT, UINT) {
    if (RestrictedInput::CharPasses(*this, ch, [this](unsigned c) { return IsValidSymbol(c); })) Default();
}

LRESULT StrSymbEdit::PasteFromClipboard(WPARAM, LPARAM) {
    RestrictedInput::Paste(*this, LOWORD(GetCaretPosition()),
                           [this](unsigned c) { return IsValidSymbol(c); });
    return 0;
}

// ------------------------------------------------------------------ CHintStrEdit

IMPLEMENT_DYNCREATE(CHintStrEdit, CRestrStrEdit)
BEGIN_MESSAGE_MAP(CHintStrEdit, CRestrStrEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CHintStrEdit::CHintStrEdit() = default;
CHintStrEdit::~CHintStrEdit() = default;

void CHintStrEdit::ShowHint() {
    if (m_strHint.IsEmpty()) return;
    const bool upper = (GetStyle() & ES_UPPERCASE) != 0;
    if (upper) ModifyStyle(ES_UPPERCASE, 0);
    SetWindowText(m_strHint);
    if (upper) ModifyStyle(0, ES_UPPERCASE);
}

void CHintStrEdit::OnChar(UINT ch, UINT, UINT) {
    if (ch == '\b' || ch == '.' || ControlHeld()) return (void)Default();
    char c = static_cast<char>(ch);
    if (GetStyle() & ES_UPPERCASE) c = Upper(c);
    if (IsValidSymbol(Widened(c))) Default();
}

void CHintStrEdit::OnSetFocus(CWnd*) {
    Default();
    if (!m_strHint.IsEmpty() && Text() == m_strHint) SetWindowText("");
}

void CHintStrEdit::OnKillFocus(CWnd*) {
    Default();
    if (Text().IsEmpty()) ShowHint();
}

LRESULT CHintStrEdit::PasteFromClipboard(WPARAM, LPARAM) {
    const CString kept = FilteredClipboard(*this, [this](unsigned c) { return IsValidSymbol(c); });
    ReplaceSelection(kept);
    const CString now = Text();
    const CString cut = CutToLimit(GetSafeHwnd(), now);
    if (cut != now) SetWindowText(cut);
    return 0;
}

HBRUSH CHintStrEdit::CtlColor(CDC* dc, UINT) {
    if (!m_strHint.IsEmpty() && Text() == m_strHint && dc) {
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        if (m_bItalic) {
            if (!m_italic) {
                LOGFONT lf{};
                if (CFont* font = GetFont()) font->GetLogFont(&lf);
                lf.lfItalic = TRUE;
                m_italic = std::make_unique<CFont>();
                m_italic->CreateFontIndirect(&lf);
            }
            dc->SelectObject(m_italic.get());
        }
    }
    return GetSysColorBrush(COLOR_WINDOW);
}

// ------------------------------------------------------------------ NaznStrEdit

IMPLEMENT_DYNCREATE(NaznStrEdit, CRestrStrEdit)
BEGIN_MESSAGE_MAP(NaznStrEdit, CRestrStrEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_PASTE, OnPaste)
ON_MESSAGE(WM_CUT, OnCut)
ON_MESSAGE(WM_COPY, OnCopy)
ON_MESSAGE(WM_UNDO, OnUndo)
END_MESSAGE_MAP()

NaznStrEdit::NaznStrEdit() = default;
NaznStrEdit::~NaznStrEdit() = default;

void NaznStrEdit::SetNotEditableArea(int start, int length) {
    m_nStart = std::max(start, 0);
    m_nLength = std::max(length, 0);
}

void NaznStrEdit::GetNotEditableArea(int& start, int& length) const {
    start = m_nStart;
    length = m_nLength;
}

bool NaznStrEdit::Touches(int a, int b) const {
    if (!m_nLength) return false;
    return Inside(a) || Inside(b) || (a <= m_nStart && b >= m_nStart + m_nLength);
}

void NaznStrEdit::OnChar(UINT ch, UINT, UINT) {
    if (Locked()) return;
    if (ControlHeld()) return (void)Default();
    int a = 0, b = 0;
    GetSelection(a, b);
    const int end = m_nStart + m_nLength;
    if (ch == '\b') {
        if (Touches(a, b) || (m_nLength && b == end)) return;
        const int deleted = a == b ? (b > 0 ? 1 : 0) : b - a;
        if (m_nLength && b <= m_nStart && m_nStart != 0) m_nStart -= deleted;
        Default();
        return;
    }
    if (Touches(a, b)) return;
    if (m_nLength && m_nStart == 0 && a == 0 && b == 0) {
        Select(end, end);
        a = b = end;
    }
    char c = static_cast<char>(ch);
    if (GetStyle() & ES_UPPERCASE) c = Upper(c);
    if (!IsValidSymbol(Widened(c))) return;
    if (m_nLength && b <= m_nStart) m_nStart += 1 - (b - a);
    Default();
}

void NaznStrEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    int a = 0, b = 0;
    GetSelection(a, b);
    const int end = m_nStart + m_nLength;
    if (m_nLength) {
        switch (ch) {
        case VK_LEFT:
        case VK_PRIOR:
            if (b == end || Inside(b)) return Select(m_nStart, m_nStart);
            break;
        case VK_RIGHT:
        case VK_NEXT:
            if (b == m_nStart || Inside(b)) return Select(end, end);
            break;
        case VK_HOME:
            return Select(end, end);
        case VK_UP:
        case VK_DOWN: {
            XEdit::OnKeyDown(ch, repeat, flags);
            int s = 0, e = 0;
            GetSelection(s, e);
            if (e == m_nStart)
                Select(end, end);
            else if (Inside(e))
                Select(m_nStart, m_nStart);
            return;
        }
        default:
            break;
        }
    }
    if (ch == VK_DELETE) {
        if (Locked() || Touches(a, b) || (m_nLength && a == m_nStart)) return;
        const int deleted = a == b ? (a < Text().GetLength() ? 1 : 0) : b - a;
        if (m_nLength && a < m_nStart && m_nStart != 0) m_nStart -= deleted;
    }
    XEdit::OnKeyDown(ch, repeat, flags);
}

void NaznStrEdit::OnLButtonDown(UINT, CPoint) {
    Default();
    int a = 0, b = 0;
    GetSelection(a, b);
    if (Inside(b)) Select(m_nStart + m_nLength, m_nStart + m_nLength);
}

void NaznStrEdit::OnLButtonUp(UINT, CPoint) {
    Default();
}

void NaznStrEdit::OnSetFocus(CWnd*) {
    Default();
}

LRESULT NaznStrEdit::OnCut(WPARAM, LPARAM) {
    int a = 0, b = 0;
    GetSelection(a, b);
    if (Touches(a, b)) return -1;
    if (m_nLength && m_nStart >= a) m_nStart -= b - a;
    return Default();
}

LRESULT NaznStrEdit::OnCopy(WPARAM, LPARAM) {
    return Default();
}

LRESULT NaznStrEdit::OnUndo(WPARAM, LPARAM) {
    const int before = Text().GetLength();
    const LRESULT done = Default();
    if (done) {
        int a = 0, b = 0;
        GetSelection(a, b);
        if (m_nLength && b < m_nStart + m_nLength) m_nStart += Text().GetLength() - before;
    }
    return done;
}

LRESULT NaznStrEdit::OnPaste(WPARAM, LPARAM) {
    if (orn::controls::ClipboardText().IsEmpty()) return 0;
    const CString kept = FilteredClipboard(*this, [this](unsigned c) { return IsValidSymbol(c); });
    int a = 0, b = 0;
    GetSelection(a, b);
    if (Touches(a, b)) return -1;
    const int end = m_nStart + m_nLength;
    if (a == b && m_nLength && ((a == 0 && m_nStart == 0) || Inside(a))) a = b = end;
    const CString text = Text();
    const CString result = CutToLimit(GetSafeHwnd(), text.Left(a) + kept + text.Mid(b));
    const int change = result.GetLength() - text.GetLength();
    if (m_nLength && a <= m_nStart) m_nStart += change;
    SetWindowText(result);
    const int caret = std::min(std::max(b + change, 0), result.GetLength());
    Select(caret, caret);
    return 0;
}

// ------------------------------------------------------------------ exchange

namespace {
void TextExchange(CDataExchange* pDX, int id, CString& value, const Test& test) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = FieldText(hwnd);
        return;
    }
    SetWindowText(hwnd, value.IsEmpty() ? CString() : Shown(hwnd, value, test));
}
} // namespace

void DDX_XText(CDataExchange* pDX, int id, CString& value) {
    TextExchange(pDX, id, value, [](unsigned c) { return StrXEdit::IsValidSymbol(c); });
}

void DDX_MText(CDataExchange* pDX, int id, CString& value) {
    TextExchange(pDX, id, value, [](unsigned c) { return StrMEdit::IsValidSymbol(c); });
}

void DDX_SymbText(CDataExchange* pDX, int id, CRestrStrEdit* filter, CString& value) {
    TextExchange(pDX, id, value, [filter](unsigned c) { return filter ? filter->IsValidSymbol(c) : TRUE; });
}

void DDX_Hint(CDataExchange* pDX, int id, CString& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    auto* edit = dynamic_cast<CHintStrEdit*>(CWnd::FromHandlePermanent(hwnd));
    if (!edit) return;
    if (pDX->m_bSaveAndValidate) {
        const CString text = FieldText(hwnd);
        value = (!edit->GetHint().IsEmpty() && text == edit->GetHint()) ? CString() : text;
        return;
    }
    if (value.IsEmpty()) {
        edit->SetWindowText("");
        edit->ShowHint();
        return;
    }
    edit->SetWindowText(Shown(hwnd, value, [edit](unsigned c) { return edit->IsValidSymbol(c); }));
}
