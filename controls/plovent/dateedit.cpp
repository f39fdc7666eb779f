#include "dateedit.h"

#include <cstdio>
#include <string>

using orn::plovent::IsDigit;

const XCurrentDate XCurrDate;

namespace {
// Where the separators of "dd.mm.yyyy" and "hh:mm:ss" stand.
const int kSeparators[] = {2, 5};

bool IsZero(const Date& d) {
    return d == Date(0L);
}

CString DateText(const Date& d, sDateFormat format) {
    char buf[Date::StrSize] = "";
    d.ToStr(buf, sizeof buf, format);
    return CString(buf);
}

// The last refused leave of a date field: the field and the window the focus
// went to. The forms run on one thread, and a refusal is taken by the save
// that moved the focus.
struct RefusedLeave {
    HWND field = nullptr;
    HWND to = nullptr;
};
RefusedLeave g_refused;

// Reads a text in the process-wide layout; false when it is no date.
bool ReadDate(const CString& text, Date& out) {
    try {
        Date d(0L);
        d = static_cast<const char*>(text);
        out = d;
        return true;
    } catch (const DateError&) {
        return false;
    }
}

// A click into a field that holds no value selects the whole empty layout,
// so that typing starts at the first position: the edit's own click would
// leave the caret where the mouse was, often past the last digit, where typed
// digits go nowhere. A field with a value takes the click as an edit does.
void ClickIntoEmptyLayout(XEdit& field, const CString& zeroText) {
    field.SetFocus();
    if (CWnd::GetFocus() != &field) return;
    if (field.Text() != zeroText) field.SetWindowText(zeroText);
    field.SendMessage(EM_SETSEL, 0, -1);
}
} // namespace

// ---------------------------------------------------------------- DateEdit

IMPLEMENT_DYNCREATE(DateEdit, XEdit)

BEGIN_MESSAGE_MAP(DateEdit, XEdit)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

DateEdit::DateEdit() {
    m_bZeroShow = 0;
}

CString DateEdit::ZeroText() const {
    char buf[16];
    const char sep = Date::Separator;
    std::snprintf(buf, sizeof buf, "00%c00%c0000", sep, sep);
    return CString(buf);
}

Date DateEdit::GetValue() {
    Date d(0L);
    return ReadDate(Text(), d) ? d : Date(0L);
}

void DateEdit::SetValue(const Date& value) {
    SetWindowText(DateText(value, Date::Format));
    m_typed = 0;
}

void DateEdit::CompleteShortYear() {
    const unsigned year = 0xFu << 6, shortYear = 0x3u << 6;
    std::string text = Text().str();
    if ((m_typed & year) != shortYear || text.size() != 10) return;
    // Two digits typed into the year's first places: this century's year, also
    // over a year proposed there ("26" typed over "2026" is not 2626); two
    // typed that begin a year of these centuries keep the rest ("20" over "2126").
    const bool rest = text[8] != m_cPlaceholder || text[9] != m_cPlaceholder;
    const std::string century = text.substr(6, 2);
    if (rest && (century == "19" || century == "20")) return;
    text = text.substr(0, 6) + "20" + text.substr(6, 2);
    SetWindowText(CString(text.c_str()));
    m_typed = 0;
}

void DateEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return;
    if (ch == 4) {
        SetValue(XCurrDate);
        return;
    }
    if (ch == '+' || ch == '-') {
        Date d = GetValue();
        if (ch == '+')
            ++d;
        else
            --d;
        SetValue(d);
        return;
    }
    if (ControlHeld()) {
        Default();
        return;
    }
    int start = 0, caret = 0;
    GetSelection(start, caret);
    std::string text = Text().str();
    // A text cut short (by Ctrl+X) is brought back to the layout before a position is written.
    if (text.size() != 10) text = ZeroText().str();
    const char sep = Date::Separator;
    if (ch == '\b') {
        if (caret <= 0) return;
        caret -= (caret == 3 || caret == 6) ? 2 : 1;
        text[caret] = m_cPlaceholder;
        m_typed &= ~(1u << caret);
        Show(CString(text), caret);
        return;
    }
    if (ch == ' ') {
        if (caret >= 10) return;
        const int pos = (caret == 2 || caret == 5) ? caret + 1 : caret;
        text[pos] = m_cPlaceholder;
        m_typed &= ~(1u << pos);
        caret += (caret == 1 || caret == 4) ? 2 : 1;
        Show(CString(text), caret);
        return;
    }
    if (start != caret) {
        for (int i = start; i < caret && i < 10; ++i) {
            text[i] = (i == 2 || i == 5) ? sep : m_cPlaceholder;
            m_typed &= ~(1u << i);
        }
        caret = start;
    }
    if (caret == 2 || caret == 5) text[caret++] = sep;
    if (IsDigit(ch)) {
        if (caret > 9) return;
        text[caret] = static_cast<char>(ch);
        m_typed |= 1u << caret;
        caret += (caret == 1 || caret == 4) ? 2 : 1;
        Show(CString(text), caret);
    } else if (static_cast<char>(ch) == sep) {
        // A typed separator closes the group the caret is in, as people type
        // dates with their dots: right after a group filled (the caret already
        // stepped over its separator) it is taken as that separator; one digit
        // typed in the day or month becomes that group's last, led by '0'.
        const int group = caret < 3 ? 0 : caret < 6 ? 3 : 6;
        if (group == 6 || caret == group) return;
        if (caret == group + 1) {
            text[group + 1] = text[group];
            text[group] = m_cPlaceholder;
        }
        Show(CString(text), group + 3);
    } else {
        MessageBeep(MB_OK);
    }
}

void DateEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_PRIOR || ch == VK_NEXT) {
        if (IsReadOnly() || IsFixed()) return;
        Date d = GetValue();
        d.AddMonth(ch == VK_PRIOR ? 1 : -1);
        SetValue(d);
        return;
    }
    FixedLayoutKeyDown(
        ch, repeat, flags,
        {.separators = kSeparators, .placeholder = m_cPlaceholder, .selectionLimit = 10, .deleteLimit = 10});
}

void DateEdit::OnLButtonDown(UINT, CPoint) {
    const CString text = Text();
    if (text.IsEmpty() || text == ZeroText())
        ClickIntoEmptyLayout(*this, ZeroText());
    else
        Default();
}

void DateEdit::OnSetFocus(CWnd* oldWnd) {
    m_typed = 0;
    if (!ReadDate(Text(), m_dReference)) m_dReference = Date(0L);
    if (IsZero(m_dReference)) ShowSelectedAll(ZeroText());
    Default();
}

void DateEdit::OnKillFocus(CWnd* newWnd) {
    // Before the form hears of the leave, so that it reads the whole year.
    CompleteShortYear();
    Default();
    Date d(0L);
    if (ReadDate(Text(), d)) {
        if (!m_bZeroShow && IsZero(d)) SetWindowText("");
        // Last: rewriting the text clears the edit's flag.
        SetModified(d != m_dReference);
        return;
    }
    ::MessageBox(newWnd ? newWnd->GetSafeHwnd() : nullptr, "Неверное значение даты!", "Дата",
                 MB_OK | MB_ICONERROR);
    SetValue(XCurrDate);
    SetModified(true);
    g_refused = {GetSafeHwnd(), newWnd ? newWnd->GetSafeHwnd() : nullptr};
}

HWND DateEdit::TakeRefusedLeave(HWND to) {
    const RefusedLeave r = g_refused;
    g_refused = {};
    return r.field && r.to == to && ::IsWindow(r.field) ? r.field : nullptr;
}

bool LeaveForSave(CWnd* target) {
    const HWND to = target ? target->GetSafeHwnd() : nullptr;
    if (to && ::GetFocus() != to && ::IsWindowEnabled(to) && ::IsWindowVisible(to)) {
        // A refusal noted before this save is no part of it.
        DateEdit::TakeRefusedLeave(nullptr);
        ::SetFocus(to);
    }
    if (HWND field = DateEdit::TakeRefusedLeave(::GetFocus())) {
        ::SetFocus(field);
        return false;
    }
    return true;
}

LRESULT DateEdit::PasteFromClipboard(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    if (!PasteOverSelectionOrAll()) return 0;
    Date d(0L);
    const CString text = Text();
    if (text.GetLength() != 10 || !ReadDate(text, d)) {
        UndoLast();
        return 0;
    }
    SetValue(d);
    if (!ReadDate(Text(), m_dReference)) m_dReference = Date(0L);
    if (IsZero(m_dReference)) ShowSelectedAll(ZeroText());
    return 0;
}

// ---------------------------------------------------------------- TimeEdit

IMPLEMENT_DYNCREATE(TimeEdit, XEdit)

BEGIN_MESSAGE_MAP(TimeEdit, XEdit)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

TimeEdit::TimeEdit() = default;

CString TimeEdit::ZeroText() const {
    char buf[16];
    const char sep = Date::SepTime;
    if (m_bShowSecond)
        std::snprintf(buf, sizeof buf, "00%c00%c00", sep, sep);
    else
        std::snprintf(buf, sizeof buf, "00%c00", sep);
    return CString(buf);
}

Date TimeEdit::GetValueSimple() {
    Date d;
    CString text = Text();
    if (m_bShowSecond && text.GetLength() <= 5) {
        char tail[8];
        std::snprintf(tail, sizeof tail, "%c00", static_cast<char>(Date::SepTime));
        text += tail;
    }
    d.Reset(text, Layout());
    return d;
}

Date TimeEdit::GetValue() {
    try {
        return GetValueSimple();
    } catch (const DateError&) {
        return Date(0L);
    }
}

void TimeEdit::SetValue(const Date& value) {
    SetWindowText(IsZero(value) ? ZeroText() : DateText(value, Layout()));
}

void TimeEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return;
    if (ch == 4) {
        SetValue(Date());
        return;
    }
    if (ControlHeld()) {
        Default();
        return;
    }
    int start = 0, caret = 0;
    GetSelection(start, caret);
    std::string text = Text().str();
    if (static_cast<int>(text.size()) != Length()) text = ZeroText().str();
    const char sep = Date::SepTime;
    const int lastDigit = m_bShowSecond ? 7 : 4;
    auto step = [&](int pos) { return (pos == 1 || (pos == 4 && m_bShowSecond)) ? 2 : 1; };
    if (ch == '\b') {
        if (caret <= 0) return;
        caret -= (caret == 3 || caret == 6) ? 2 : 1;
        text[caret] = m_cPlaceholder;
        Show(CString(text), caret);
        return;
    }
    if (ch == ' ') {
        if (caret > lastDigit) return;
        const int pos = (caret == 2 || caret == 5) ? caret + 1 : caret;
        if (pos < static_cast<int>(text.size())) text[pos] = m_cPlaceholder;
        caret += step(caret);
        Show(CString(text), caret);
        return;
    }
    if (start != caret) {
        for (int i = start; i < caret && i < Length(); ++i)
            text[i] = (i == 2 || i == 5) ? sep : m_cPlaceholder;
        caret = start;
    }
    if (caret == 2 || caret == 5) ++caret;
    if (IsDigit(ch)) {
        if (caret > lastDigit) return;
        text[caret] = static_cast<char>(ch);
        caret += step(caret);
        Show(CString(text), caret);
    } else if (static_cast<char>(ch) == sep) {
        if (caret < 3) caret = 3;
        if (m_bShowSecond && caret < 6) caret = 6;
        Select(caret, caret);
    } else {
        MessageBeep(MB_OK);
    }
}

void TimeEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    // The second separator counts even without seconds: past the text the
    // caret goes nowhere.
    FixedLayoutKeyDown(ch, repeat, flags,
                       {.separators = kSeparators, .placeholder = m_cPlaceholder, .selectionLimit = 8});
}

void TimeEdit::OnLButtonDown(UINT, CPoint) {
    const CString text = Text();
    if (text.IsEmpty() || text == ZeroText())
        ClickIntoEmptyLayout(*this, ZeroText());
    else
        Default();
}

void TimeEdit::OnSetFocus(CWnd* oldWnd) {
    m_dReference = GetValue();
    Default();
}

void TimeEdit::OnKillFocus(CWnd* newWnd) {
    try {
        const Date d = GetValueSimple();
        SetModified(d != m_dReference);
    } catch (const DateError&) {
        MessageBox("Неверное значение времени!", "Время", MB_OK);
        SetWindowText(ZeroText());
        SetModified(true);
    }
    Default();
}

LRESULT TimeEdit::PasteFromClipboard(WPARAM, LPARAM) {
    if (!PasteOverSelectionOrAll()) return 0;
    Date d;
    try {
        d = GetValueSimple();
    } catch (const DateError&) {
        UndoLast();
        return 0;
    }
    SetValue(d);
    m_dReference = d;
    if (IsZero(d)) Select(0, -1);
    return 0;
}

// ---------------------------------------------------------------- exchange

extern "C" void DDX_Date(CDataExchange* pDX, int id, Date& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hwnd, IsZero(value) ? CString() : DateText(value, Date::Format));
        return;
    }
    if (auto* edit = dynamic_cast<DateEdit*>(CWnd::FromHandlePermanent(hwnd))) edit->CompleteShortYear();
    char buf[19] = "";
    ::GetWindowText(hwnd, buf, sizeof buf);
    Date d(0L);
    if (ReadDate(buf, d)) value = d;
    if (value.GetYear() > 3000) {
        char text[64];
        std::snprintf(text, sizeof text, "Неверное значение года - %ld", value.GetYear());
        AfxMessageBox(text, MB_OK);
        value = Date(0L);
        // The dialog stays open with the text as typed, for the user to correct.
        pDX->Fail();
    }
}

extern "C" void DDX_Time(CDataExchange* pDX, int id, Date& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    auto* edit = dynamic_cast<TimeEdit*>(CWnd::FromHandlePermanent(hwnd));
    if (!edit) pDX->Fail();
    if (pDX->m_bSaveAndValidate) {
        try {
            value = edit->GetValueSimple();
        } catch (const DateError&) {
            AfxMessageBox("Ошибка ввода времени", MB_OK);
            pDX->Fail();
        }
    } else {
        edit->SetValue(value);
    }
}
