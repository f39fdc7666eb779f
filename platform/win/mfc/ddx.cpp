#include "platform/win/mfc/ddx.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/win/exceptions.h"

CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

HWND CDataExchange::PrepareCtrl(int idc) {
    HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), idc);
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int idc) {
    HWND h = PrepareCtrl(idc);
    m_bEditLastControl = TRUE;
    if (m_bSaveAndValidate && h && ::SendMessage(h, orn::ddx::kCheckBeforeSave, 0, 0) == orn::ddx::kRefused)
        Fail();
    return h;
}

void CDataExchange::Fail() {
    if (!m_bSaveAndValidate) AfxThrowUserException();
    if (m_idLastControl && ::IsWindow(m_idLastControl)) {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl) ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString WindowText(HWND h) {
    if (!h) return CString();
    int len = ::GetWindowTextLength(h);
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    int n = ::GetWindowText(h, buf.data(), len + 1);
    return CString(buf.data(), n);
}

[[noreturn]] void FailWith(CDataExchange* pDX, const char* prompt) {
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Reads a whole integer (spaces around it allowed); false when the text is not one.
bool ParseLong(const CString& text, long long& out, bool isSigned) {
    const char* s = text.GetString();
    while (*s == ' ' || *s == '\t')
        ++s;
    if (!*s) return false;
    if (!isSigned && *s == '-') return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (end == s || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end) return false;
    out = v;
    return true;
}

bool ParseDouble(const CString& text, double& out) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(t.GetString(), &end);
    if (end == t.GetString() || *end || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class T>
void TextInteger(CDataExchange* pDX, int idc, T& value, bool isSigned, long long minV, long long maxV) {
    HWND h = pDX->PrepareEditCtrl(idc);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseLong(WindowText(h), v, isSigned) || v < minV || v > maxV)
            FailWith(pDX, isSigned ? AFX_IDP_PARSE_INT : AFX_IDP_PARSE_UINT);
        value = static_cast<T>(v);
    } else {
        CString text;
        if (isSigned)
            text.Format("%lld", static_cast<long long>(value));
        else
            text.Format("%llu", static_cast<unsigned long long>(value));
        ::SetWindowText(h, text);
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int idc, CString& value) {
    HWND h = pDX->PrepareEditCtrl(idc);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(h);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int idc, LPTSTR value, int maxLen) {
    HWND h = pDX->PrepareEditCtrl(idc);
    if (!value || maxLen <= 0) return;
    if (pDX->m_bSaveAndValidate)
        ::GetWindowText(h, value, maxLen);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int idc, int& value) {
    TextInteger(pDX, idc, value, true, INT32_MIN, INT32_MAX);
}
void DDX_Text(CDataExchange* pDX, int idc, UINT& value) {
    TextInteger(pDX, idc, value, false, 0, UINT32_MAX);
}
void DDX_Text(CDataExchange* pDX, int idc, long& value) {
    TextInteger(pDX, idc, value, true, INT32_MIN, INT32_MAX);
}
void DDX_Text(CDataExchange* pDX, int idc, BYTE& value) {
    TextInteger(pDX, idc, value, false, 0, 255);
}
void DDX_Text(CDataExchange* pDX, int idc, short& value) {
    TextInteger(pDX, idc, value, true, -32768, 32767);
}

void DDX_Text(CDataExchange* pDX, int idc, double& value) {
    HWND h = pDX->PrepareEditCtrl(idc);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseDouble(WindowText(h), v)) FailWith(pDX, AFX_IDP_PARSE_REAL);
        value = v;
    } else {
        CString text;
        text.Format("%.15g", value);
        ::SetWindowText(h, text);
    }
}

void DDX_Text(CDataExchange* pDX, int idc, float& value) {
    double v = value;
    HWND h = pDX->PrepareEditCtrl(idc);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseDouble(WindowText(h), v)) FailWith(pDX, AFX_IDP_PARSE_REAL);
        value = static_cast<float>(v);
    } else {
        CString text;
        text.Format("%.7g", v);
        ::SetWindowText(h, text);
    }
}

namespace {
// A number the control answers to one message and takes with another (a check state, a
// selection).
void ExchangeNumber(CDataExchange* pDX, int idc, int& value, UINT get, UINT set) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, get, 0, 0));
    else
        ::SendMessage(h, set, static_cast<WPARAM>(value), 0);
}
} // namespace

void DDX_Check(CDataExchange* pDX, int idc, int& value) {
    ExchangeNumber(pDX, idc, value, BM_GETCHECK, BM_SETCHECK);
}

// The group starts at the control idc: the index of its checked radio button, or -1.
void DDX_Radio(CDataExchange* pDX, int idc, int& value) {
    HWND first = pDX->PrepareCtrl(idc);
    if (!first) return;
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    HWND h = first;
    do {
        LRESULT code = ::SendMessage(h, WM_GETDLGCODE, 0, 0);
        if (code & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
            } else {
                ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        h = ::GetWindow(h, GW_HWNDNEXT);
    } while (h && !(::GetWindowLong(h, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange* pDX, int idc, int& index) {
    ExchangeNumber(pDX, idc, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int idc, CString& value) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(h);
        return;
    }
    // Select the item the text begins; a drop-down combo shows the text itself otherwise.
    if (::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR &&
        (::GetWindowLong(h, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST)
        ::SetWindowText(h, value);
}

void DDX_CBStringExact(CDataExchange* pDX, int idc, CString& value) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(h);
        return;
    }
    LRESULT i = ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString()));
    if (i != CB_ERR)
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    else if ((::GetWindowLong(h, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST)
        ::SetWindowText(h, value);
}

void DDX_LBIndex(CDataExchange* pDX, int idc, int& index) {
    ExchangeNumber(pDX, idc, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_LBString(CDataExchange* pDX, int idc, CString& value) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate) {
        int i = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
        value.Empty();
        if (i >= 0) {
            int len = static_cast<int>(::SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
            std::string buf(static_cast<size_t>(std::max(len, 0)) + 1, '\0');
            ::SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
            value = buf.c_str();
        }
    } else {
        ::SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(value.GetString()));
    }
}

void DDX_LBStringExact(CDataExchange* pDX, int idc, CString& value) {
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, idc, value);
        return;
    }
    HWND h = pDX->PrepareCtrl(idc);
    LRESULT i = ::SendMessage(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString()));
    ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

void DDX_Scroll(CDataExchange* pDX, int idc, int& value) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(h, SB_CTL);
    else
        ::SetScrollPos(h, SB_CTL, value, TRUE);
}

void DDX_Slider(CDataExchange* pDX, int idc, int& value) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, WM_USER /*TBM_GETPOS*/, 0, 0));
    else
        ::SendMessage(h, WM_USER + 5 /*TBM_SETPOS*/, TRUE, value);
}

void DDX_Control(CDataExchange* pDX, int idc, CWnd& control) {
    if (control.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(idc);
    if (!h || !control.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int idc, SYSTEMTIME& value) {
    HWND h = pDX->PrepareCtrl(idc);
    if (pDX->m_bSaveAndValidate)
        ::SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    else
        ::SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

// ---- validation ----

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > maxChars) {
            CString prompt;
            prompt.Format(AFX_IDP_PARSE_STRING_SIZE, maxChars);
            AfxMessageBox(prompt, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
        ::SendMessage(pDX->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}

namespace {
template <class T>
void MinMax(CDataExchange* pDX, T value, T minVal, T maxVal, const char* fmt, const char* prompt) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString lo, hi, text;
    lo.Format(fmt, minVal);
    hi.Format(fmt, maxVal);
    text.Format(prompt, lo.GetString(), hi.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}
} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%ld", AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    MinMax<int>(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    MinMax<int>(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
    MinMax<double>(pDX, value, minVal, maxVal, "%g", AFX_IDP_PARSE_REAL_RANGE);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%g", AFX_IDP_PARSE_REAL_RANGE);
}
