#include "pspnum.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CPSPNumException, CException)

CPSPNumException::CPSPNumException() = default;
CPSPNumException::CPSPNumException(const CString& message) : m_message(message) {}

BOOL CPSPNumException::GetErrorMessage(LPTSTR buffer, UINT max, PUINT) const {
    if (m_message.IsEmpty() || !buffer || max == 0) return FALSE;
    std::snprintf(buffer, max, "%s", m_message.GetString());
    return TRUE;
}

const unsigned int PSPNum::m_MaxLength = 19;
const char PSPNum::m_szSeparator = '/';

namespace {
const char kEmptyLayout[] = "000000/000000/00000";

[[noreturn]] void Throw(const CString& message) {
    throw new CPSPNumException(message);
}

long Digits(const char* text, int from, int count) {
    long value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[from + i] - '0');
    return value;
}
} // namespace

PSPNum::PSPNum() : m_szText{}, m_Date(0L), m_lNum1(0), m_lNum2(0), m_lSeqNum(0) {}

PSPNum::PSPNum(const char* text) : PSPNum() {
    operator=(text);
}

PSPNum::PSPNum(const PSPNum& other) : PSPNum() {
    operator=(other);
}

PSPNum::~PSPNum() = default;

PSPNum& PSPNum::operator=(const PSPNum& other) {
    if (this == &other) return *this;
    std::memcpy(m_szText, other.m_szText, sizeof m_szText);
    m_Date = other.m_Date;
    m_lNum1 = other.m_lNum1;
    m_lNum2 = other.m_lNum2;
    m_lSeqNum = other.m_lSeqNum;
    return *this;
}

PSPNum& PSPNum::operator=(const char* text) {
    Empty();
    if (!text || !*text || std::strcmp(text, "0") == 0 || std::strcmp(text, kEmptyLayout) == 0) return *this;
    _ParseStrNum(text);
    return *this;
}

bool PSPNum::operator==(const PSPNum& other) const {
    return std::strcmp(m_szText, other.m_szText) == 0;
}

void PSPNum::Empty() {
    m_szText[0] = '\0';
    m_Date = Date(0L);
    m_lNum1 = m_lNum2 = m_lSeqNum = 0;
}

char* PSPNum::ToStr(char* buffer, int size) const {
    if (!buffer || size <= 0) return buffer;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", m_szText);
    return buffer;
}

void PSPNum::_ParseStrNum(const char* text) {
    const size_t length = std::strlen(text);
    CString message;
    if (length != m_MaxLength) {
        message.Format(
            "Неверный формат номера паспорта сделки \"%s\": длина значения должна быть 19 символов", text);
        Throw(message);
    }
    if (text[6] != m_szSeparator || text[13] != m_szSeparator)
        Throw("В позициях 7 и 14 не найдены разделители номера '/'.\r\n"
              "Формат номера должен быть NNNNNN/NNNNNN/NNNNN");
    for (int i = 0; i < static_cast<int>(m_MaxLength); ++i) {
        if (i == 6 || i == 13) continue;
        if (text[i] < '0' || text[i] > '9') {
            message.Format("В позиции %d номера встретился не цифровой символ", i + 1);
            Throw(message);
        }
    }
    const long yy = Digits(text, 0, 2), mm = Digits(text, 2, 2), dd = Digits(text, 4, 2);
    Date date(0L);
    if (yy != 0 || mm != 0 || dd != 0) {
        // Day and month 1 first, so that each part is checked on its own.
        date = Date(1, 1, 2000);
        try {
            date.SetYear(yy <= 50 ? 2000 + yy : 1900 + yy);
            date.SetMonth(static_cast<unsigned char>(mm));
            date.SetDay(static_cast<unsigned char>(dd));
        } catch (const InvalidYearError&) {
            Throw("В позиции 1-2 номера некорректно заданы две последние цифры года");
        } catch (const InvalidMonthError&) {
            Throw("В позиции 3-4 номера некорректно задан номер месяца года (01-12)");
        } catch (const InvalidDayError&) {
            Throw("В позиции 5-6 номера некорректно задан день месяца (01-31)");
        } catch (const DateError&) {
            Throw("В позиции 5-6 номера некорректно задан день месяца (01-31)");
        }
    }
    std::memcpy(m_szText, text, m_MaxLength);
    m_szText[m_MaxLength] = '\0';
    m_Date = date;
    m_lNum1 = Digits(text, 7, 3);
    m_lNum2 = Digits(text, 10, 3);
    m_lSeqNum = Digits(text, 14, 5);
}

// ------------------------------------------------------------------ PSPNumEdit

namespace {
const int kSep1 = 6, kSep2 = 13, kLast = 18, kLength = 19;
bool IsSeparatorPos(int pos) {
    return pos == kSep1 || pos == kSep2;
}
bool IsDigitChar(UINT ch) {
    return ch >= '0' && ch <= '9';
}
void Refuse() {
    MessageBeep(MB_OK);
}

// The message of a malformed text, or empty when it is well formed.
CString ParseError(const char* text) {
    try {
        PSPNum probe(text);
    } catch (CPSPNumException* e) {
        CString message = e->Message();
        e->Delete();
        return message.IsEmpty() ? CString(" ") : message;
    }
    return CString();
}
} // namespace

IMPLEMENT_DYNCREATE(PSPNumEdit, XEdit)

BEGIN_MESSAGE_MAP(PSPNumEdit, XEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

PSPNumEdit::PSPNumEdit() = default;
PSPNumEdit::~PSPNumEdit() = default;

PSPNum PSPNumEdit::GetValue() const {
    PSPNum value;
    try {
        value = Text().GetString();
    } catch (CPSPNumException* e) {
        e->Delete();
        value.Empty();
    }
    return value;
}

void PSPNumEdit::SetValue(const PSPNum& value) {
    SetWindowText(static_cast<const char*>(value));
}

// The text laid over the empty layout, so that every position can be written.
CString PSPNumEdit::Working() const {
    CString text = Text();
    const CString layout = kEmptyLayout;
    for (int i = text.GetLength(); i < kLength; ++i)
        text += layout[i];
    return text;
}

void PSPNumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return Refuse();
    if (ControlHeld()) return DefaultChar(ch);
    CString working = Working();
    int start = 0, end = 0;
    GetSelection(start, end);
    int caret = end;
    if (ch == VK_BACK) {
        if (caret == 0) return;
        caret -= (caret == kSep1 + 1 || caret == kSep2 + 1) ? 2 : 1;
        working.SetAt(caret, m_chPlaceholder);
        return Show(working, caret);
    }
    if (ch == ' ') {
        if (caret > kLast) return Refuse();
        working.SetAt(IsSeparatorPos(caret) ? caret + 1 : caret, m_chPlaceholder);
        return Show(working, caret + ((caret == kSep1 - 1 || caret == kSep2 - 1) ? 2 : 1));
    }
    if (start != end) {
        for (int i = start; i < end && i < kLength; ++i)
            working.SetAt(i, IsSeparatorPos(i) ? PSPNum::GetSeparator() : m_chPlaceholder);
        caret = start;
    }
    if (IsSeparatorPos(caret)) ++caret;
    if (IsDigitChar(ch)) {
        if (caret > kLast) return Refuse();
        working.SetAt(caret, static_cast<char>(ch));
        return Show(working, caret + ((caret == kSep1 - 1 || caret == kSep2 - 1) ? 2 : 1));
    }
    if (ch == static_cast<UINT>(PSPNum::GetSeparator())) {
        if (caret < kSep2 + 1) Select(kSep2 + 1, kSep2 + 1);
        return;
    }
    Refuse();
}

void PSPNumEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    int start = 0, end = 0;
    GetSelection(start, end);
    switch (ch) {
    case VK_LEFT:
    case VK_PRIOR:
        XEdit::OnKeyDown(ch, repeat, flags);
        if (end == kSep1 + 1 || end == kSep2 + 1) XEdit::OnKeyDown(ch, repeat, flags);
        return;
    case VK_RIGHT:
    case VK_NEXT:
        XEdit::OnKeyDown(ch, repeat, flags);
        if (end == kSep1 - 1 || end == kSep2 - 1) XEdit::OnKeyDown(ch, repeat, flags);
        return;
    case VK_DELETE: {
        if (IsReadOnly() || IsFixed()) return;
        CString working = Working();
        if (start != end) {
            for (int i = start; i < end && i <= kLast; ++i)
                working.SetAt(i, IsSeparatorPos(i) ? PSPNum::GetSeparator() : m_chPlaceholder);
            return Show(working, start);
        }
        int caret = end;
        if (IsSeparatorPos(caret)) ++caret;
        if (caret <= kLast) working.SetAt(caret, m_chPlaceholder);
        return Show(working, caret);
    }
    default:
        XEdit::OnKeyDown(ch, repeat, flags);
    }
}

void PSPNumEdit::OnSetFocus(CWnd* oldWnd) {
    m_Reference = GetValue();
    if (m_Reference.IsEmpty()) {
        SetWindowText(kEmptyLayout);
        Select(0, -1);
        SendMessage(EM_SCROLLCARET, 0, 0);
    }
    Default();
}

void PSPNumEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const CString text = Text();
    const CString error = ParseError(text);
    if (error.IsEmpty()) {
        const PSPNum value = GetValue();
        // Emptying the field first: setting the text resets the modified flag.
        if (!IsZeroShow() && value.IsEmpty()) SetWindowText("");
        SetModified(value != m_Reference);
        return;
    }
    AfxMessageBox(error, MB_OK);
    SetWindowText(static_cast<const char*>(m_Reference));
    SetModified(true);
    SetFocus();
}

LRESULT PSPNumEdit::PasteFromClipboard(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    int start = 0, end = 0;
    GetSelection(start, end);
    if (start == end) Select(0, -1);
    const CString clip = orn::controls::ClipboardText();
    if (clip.GetLength() != kLength || !ParseError(clip).IsEmpty()) return 0;
    const PSPNum value(clip.GetString());
    SetValue(value);
    m_Reference = value;
    if (value.IsEmpty()) ShowSelectedAll("");
    return 0;
}

// ------------------------------------------------------------------ exchange

void DDX_PSPNum(CDataExchange* pDX, int id, PSPNum& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hwnd, value.IsEmpty() ? "" : static_cast<const char*>(value));
        return;
    }
    char buffer[31] = {};
    ::GetWindowText(hwnd, buffer, sizeof buffer);
    const CString error = ParseError(buffer);
    if (!error.IsEmpty()) {
        AfxMessageBox(error, MB_OK);
        pDX->Fail();
    }
    value = buffer;
}
