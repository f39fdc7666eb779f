#include "numedit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using orn::plovent::ControlText;
using orn::plovent::IsDigit;

namespace {
// The largest amount a typed digit may give.
const double kMaxAmount = 922337203685476.0;
const char kMaxAmountText[] = "Максимальное значение суммы 922,337,203,685,476.00";

std::string Prefix(const CString& text, int count) {
    return text.str().substr(0, static_cast<size_t>(count));
}

// The common rules of the decimal fields. width < 0: no width (the amounts).
// Answers whether the character goes to the edit control; a point or comma
// typed where a point is already moves the caret (moved set).
enum class Verdict { Refuse, Pass, Handled };
Verdict CheckDecimalChar(const CString& text, int start, int end, UINT ch, int width, int decimals,
                         bool money) {
    const int len = text.GetLength();
    const int point = text.Find('.');
    const int intEnd = point >= 0 ? point : len;
    const int after = point >= 0 ? len - point - 1 : 0;
    if (money ? len >= 19 : len > width + decimals + 1) return Verdict::Refuse;
    if (ch == '\b') return Verdict::Pass;
    if (ch == '.' || ch == ',') {
        if (point >= 0) return Verdict::Handled;
        return len - end > decimals ? Verdict::Refuse : Verdict::Pass;
    }
    if (!IsDigit(ch)) return Verdict::Refuse;
    if (start == end && end > intEnd && after >= decimals) return Verdict::Refuse;
    if (!money && start == end && intEnd >= width && (point < 0 || end <= point)) return Verdict::Refuse;
    const std::string prospective =
        text.str().substr(0, start) + static_cast<char>(ch) + text.str().substr(end);
    if (std::strtod(prospective.c_str(), nullptr) > kMaxAmount) {
        AfxMessageBox(kMaxAmountText, MB_OK);
        return Verdict::Refuse;
    }
    return Verdict::Pass;
}

CString MoneyText(const Money& m) {
    char buf[64];
    m.ToStr(buf);
    return CString(buf);
}

// Reads a pasted text as one amount, or answers false. A comma followed by one
// or two digits at the end, where no decimal delimiter stands, is the decimal
// comma of a spreadsheet, as typing would read it; group delimiters must stand
// every three digits; anything else that is no amount refuses the whole text,
// so that it is never read as another amount.
bool ReadPastedAmount(const CString& pasted, Money& out) {
    const char dec = Money::decsym;
    const char grp = Money::groupsym;
    std::string t = pasted.str();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; };
    while (!t.empty() && blank(t.front()))
        t.erase(t.begin());
    while (!t.empty() && blank(t.back()))
        t.pop_back();
    const size_t comma = t.find(',');
    if (dec != ',' && comma != std::string::npos && t.find(dec) == std::string::npos &&
        t.find(',', comma + 1) == std::string::npos) {
        const size_t tail = t.size() - comma - 1;
        bool digits = tail >= 1 && tail <= 2;
        for (size_t i = comma + 1; digits && i < t.size(); ++i)
            digits = IsDigit(t[i]);
        if (digits) t[comma] = dec;
    }
    size_t i = 0;
    std::string number;
    if (i < t.size() && t[i] == '-') number += t[i++];
    std::vector<size_t> groups{0};
    for (; i < t.size() && t[i] != dec; ++i) {
        if (IsDigit(t[i])) {
            number += t[i];
            ++groups.back();
        } else if (t[i] == grp || t[i] == ' ' || t[i] == '\xA0') {
            groups.push_back(0);
        } else {
            return false;
        }
    }
    if (groups.size() > 1) {
        if (groups[0] == 0 || groups[0] > 3) return false;
        for (size_t g = 1; g < groups.size(); ++g)
            if (groups[g] != 3) return false;
    }
    std::string decimals;
    if (i < t.size()) {
        for (++i; i < t.size(); ++i) {
            if (!IsDigit(t[i])) return false;
            decimals += t[i];
        }
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
        if (static_cast<int>(decimals.size()) > Money::decdigits) return false;
    }
    if (t.find_first_of("0123456789") == std::string::npos) return false;
    if (std::fabs(std::strtod((number + "." + decimals).c_str(), nullptr)) > kMaxAmount) return false;
    try {
        out = Money((number + (decimals.empty() ? std::string() : dec + decimals)).c_str());
    } catch (const MoneyError&) {
        return false;
    }
    return true;
}

CString Fixed2(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%030.2f", value);
    return CString(buf);
}
} // namespace

// Serves the real number and the amount fields alike; it lives here, beside
// the rules it applies.
void XEdit::TypeDecimal(UINT ch, int width, int decimals, bool money) {
    int start = 0, end = 0;
    GetSelection(start, end);
    const CString text = Text();
    switch (CheckDecimalChar(text, start, end, ch, width, decimals, money)) {
    case Verdict::Refuse:
        return;
    case Verdict::Handled:
        Select(text.Find('.') + 1, text.Find('.') + 1);
        return;
    case Verdict::Pass:
        break;
    }
    Default();
    if (ch == ',') {
        CString now = Text();
        now.Replace(',', '.');
        Show(now, now.GetLength());
    }
}

// ---------------------------------------------------------------- NumEdit

IMPLEMENT_DYNCREATE(NumEdit, XEdit)

BEGIN_MESSAGE_MAP(NumEdit, XEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

NumEdit::NumEdit() {
    m_bZeroShow = 1;
}

int NumEdit::GetValue() const {
    const CString text = Text();
    return text.GetLength() >= 10 ? 0 : std::atoi(text);
}

void NumEdit::SetValue(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    SetWindowText(buf);
}

void NumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (ControlHeld() || ch == '\b' || ch == '-' || IsDigit(ch)) Default();
}

void NumEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    m_nReference = GetValue();
}

void NumEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const int value = GetValue();
    if (value == 0) SetWindowText(m_bZeroShow ? "0" : "");
    // Last: rewriting the text clears the edit's flag.
    SetModified(value != m_nReference);
}

LRESULT NumEdit::PasteFromClipboard(WPARAM, LPARAM) {
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    for (char c : clip.str())
        if (!IsDigit(static_cast<unsigned char>(c)) && c != '-') return 0;
    SetValue(std::atoi(clip));
    return 0;
}

// ---------------------------------------------------------------- FloatEdit, CProcEdit

IMPLEMENT_DYNCREATE(FloatEdit, XEdit)

BEGIN_MESSAGE_MAP(FloatEdit, XEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

FloatEdit::FloatEdit() {
    m_bZeroShow = 1;
}

void FloatEdit::SetFormat(int width, int decimals) {
    m_nWidth = width;
    m_nDecimals = decimals;
}

void FloatEdit::SetValue(double value) {
    char format[32], buf[512];
    std::snprintf(format, sizeof format, "%%-%d.%dlf", m_nWidth, m_nDecimals);
    std::snprintf(buf, sizeof buf, format, value);
    CString text(buf);
    text.Remove(' ');
    SetWindowText(text);
}

double FloatEdit::GetValue() const {
    return std::atof(Prefix(Text(), 39).c_str());
}

void FloatEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (ControlHeld()) {
        Default();
        return;
    }
    TypeDecimal(ch, m_nWidth, m_nDecimals, false);
}

void FloatEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    m_dReference = GetValue();
}

void FloatEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const double value = GetValue();
    if (value == 0 && !m_bZeroShow)
        SetWindowText("");
    else
        SetValue(value);
    SetModified(value != m_dReference);
}

LRESULT FloatEdit::PasteFromClipboard(WPARAM, LPARAM) {
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    ReplaceSelection(clip);
    double value = GetValue();
    if (PasteAbsolute()) value = std::fabs(value);
    SetValue(value);
    return 0;
}

IMPLEMENT_DYNCREATE(CProcEdit, FloatEdit)
BEGIN_MESSAGE_MAP(CProcEdit, FloatEdit)
END_MESSAGE_MAP()
CProcEdit::CProcEdit() = default;

// ---------------------------------------------------------------- MoneyEdit, MoneyEditABS

IMPLEMENT_DYNCREATE(MoneyEdit, XEdit)

BEGIN_MESSAGE_MAP(MoneyEdit, XEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

MoneyEdit::MoneyEdit() {
    m_bZeroShow = 1;
}

Money MoneyEdit::GetValue() {
    try {
        return Money(static_cast<const char*>(Text()));
    } catch (const MoneyError&) {
        return Money(0);
    }
}

void MoneyEdit::SetValue(const Money& value) {
    SetWindowText(MoneyText(value));
}

void MoneyEdit::DelComma() {
    CString text = Text();
    try {
        m_mReference = Money(static_cast<const char*>(text));
    } catch (const MoneyError&) {
        m_mReference = Money(0);
        return;
    }
    text.Remove(',');
    SetWindowText(text);
}

void MoneyEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ControlHeld()) {
        Default();
        return;
    }
    if (IsReadOnly()) return;
    TypeDecimal(ch, -1, 2, true);
}

void MoneyEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    DelComma();
    Select(0, -1);
}

void MoneyEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const CString text = Text();
    Money amount;
    try {
        amount = Money(static_cast<const char*>(text));
    } catch (const MoneyError&) {
        MessageBox("Неверное значение суммы!", "Денежная сумма", MB_OK);
        SetModified(true);
        return;
    }
    if (amount == 0.0 && !m_bZeroShow)
        SetWindowText("");
    else
        SetValue(amount);
    SetModified(Fixed2(amount.ToDouble()) != Fixed2(m_mReference.ToDouble()));
}

LRESULT MoneyEdit::PasteFromClipboard(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    if (!PasteOverSelectionOrAll()) return 0;
    Money amount;
    if (!ReadPastedAmount(Text(), amount)) {
        UndoLast();
        MessageBeep(MB_OK);
        return 0;
    }
    if (PasteAbsolute()) amount = Money(std::fabs(amount.ToDouble()));
    if (amount.ToDouble() < 0 && !m_bNegative) {
        // As a typed minus is refused: the field keeps what it showed.
        UndoLast();
        MessageBeep(MB_OK);
        return 0;
    }
    SetValue(amount);
    DelComma();
    return 0;
}

IMPLEMENT_DYNCREATE(MoneyEditABS, MoneyEdit)
BEGIN_MESSAGE_MAP(MoneyEditABS, MoneyEdit)
END_MESSAGE_MAP()
MoneyEditABS::MoneyEditABS() = default;

// ---------------------------------------------------------------- exchange

extern "C" void DDX_Number(CDataExchange* pDX, int id, long& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = std::atol(ControlText(hwnd, 249));
    } else {
        char buf[32] = "";
        if (value != 0) std::snprintf(buf, sizeof buf, "%ld", value);
        ::SetWindowText(hwnd, buf);
    }
}

extern "C" void DDX_Money(CDataExchange* pDX, int id, Money& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hwnd, MoneyText(value));
        return;
    }
    CString text = ControlText(hwnd, 254);
    bool ok = true;
    try {
        value = static_cast<const char*>(text);
        text.Remove(',');
        if (std::atof(text) != value.ToDouble()) {
            value = Money(0);
            ok = false;
        }
    } catch (const MoneyError&) {
        value = Money(0);
        ok = false;
    }
    if (!ok) {
        AfxMessageBox("Ошибка ввода денежной суммы", MB_OK);
        pDX->Fail();
    }
}
