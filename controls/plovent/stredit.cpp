#include "stredit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using orn::plovent::ControlText;
using orn::plovent::IsDigit;

namespace {
unsigned Widened(char c) {
    return static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c)));
}

CString UpperUnp(CString text) {
    text.MakeUpper();
    return text.IsEmpty() ? CString("0") : text;
}
} // namespace

// ---------------------------------------------------------------- StrEdit

IMPLEMENT_DYNCREATE(StrEdit, XEdit)
BEGIN_MESSAGE_MAP(StrEdit, XEdit)
END_MESSAGE_MAP()
StrEdit::StrEdit() = default;
StrEdit::~StrEdit() = default;

// ---------------------------------------------------------------- CRestrStrEdit

IMPLEMENT_DYNCREATE(CRestrStrEdit, StrEdit)

BEGIN_MESSAGE_MAP(CRestrStrEdit, StrEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

CRestrStrEdit::CRestrStrEdit() = default;
CRestrStrEdit::~CRestrStrEdit() = default;

void CRestrStrEdit::SetValidSymbols(const char* symbols) {
    if (symbols)
        m_validSymbols = std::string(symbols);
    else
        m_validSymbols.reset();
}

int CRestrStrEdit::IsValidSymbol(unsigned int ch) {
    if (!m_validSymbols) return TRUE;
    if (m_validSymbols->empty()) return FALSE;
    if (ch < 32) return TRUE;
    for (char c : *m_validSymbols)
        if (Widened(c) == ch) return TRUE;
    return FALSE;
}

void CRestrStrEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == '\b') {
        Default();
        return;
    }
    char c[2] = {static_cast<char>(ch), '\0'};
    if (GetStyle() & ES_UPPERCASE) MakeUpperCyr(c);
    if (!IsValidSymbol(Widened(c[0]))) {
        if (ch >= 32) OnRefusedSymbol(Widened(c[0]));
        return;
    }
    Default();
}

LRESULT CRestrStrEdit::PasteFromClipboard(WPARAM, LPARAM) {
    CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    try {
        std::string text = clip.str();
        if (GetStyle() & ES_UPPERCASE) MakeUpperCyr(text.data());
        std::string kept;
        for (char c : text)
            if (IsValidSymbol(Widened(c))) kept += c;
        ReplaceSelection(CString(kept));
        const int limit = static_cast<int>(SendMessage(EM_GETLIMITTEXT, 0, 0));
        const CString now = Text();
        if (limit > 0 && now.GetLength() > limit) SetWindowText(now.Left(limit));
    } catch (...) {
        UndoLast();
    }
    return 0;
}

// ---------------------------------------------------------------- UNNEdit

IMPLEMENT_DYNCREATE(UNNEdit, XEdit)

BEGIN_MESSAGE_MAP(UNNEdit, XEdit)
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

// The window layer has no keyboard layouts of its own; the fields keep the
// names, so a screen presenter can switch the real keyboard.
CString UNNEdit::s_previousLayout;
CString UNNEdit::s_activeLayout = "00000419";

UNNEdit::UNNEdit() = default;
UNNEdit::~UNNEdit() = default;

CString UNNEdit::GetValue() {
    const CString value = UpperUnp(Text().Left(18));
    if (!IsUNN(value)) {
        SetWindowText("0");
        return "0";
    }
    return value;
}

void UNNEdit::SetValue(const CString& value) {
    const CString v = UpperUnp(value);
    if (IsUNN(v)) SetWindowText(v);
}

void UNNEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (ControlHeld()) {
        Default();
        return;
    }
    int start = 0, end = 0;
    GetSelection(start, end);
    if (Text().GetLength() >= m_nMaxLen && start == end && ch != '\b') return;
    if (ch == '\b' || IsDigit(ch)) {
        Default();
        return;
    }
    if (start <= 1 && ch < 128 && ch && std::strchr("ABCEHKMOPTabcehkmopt", static_cast<int>(ch))) Default();
}

void UNNEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    s_previousLayout = s_activeLayout;
    s_activeLayout = "00000409";
    if (IsUNN(Text())) m_strLastValid = Text();
    Select(0, -1);
}

// An empty field shows "0", all selected on focus: typing replaces it.
void UNNEdit::OnLButtonDown(UINT, CPoint) {
    const CString text = Text();
    if (text.IsEmpty() || text == "0")
        ClickWithoutValue();
    else
        Default();
}

void UNNEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    s_activeLayout = s_previousLayout;
    CString text = Text();
    if (text.IsEmpty()) text = "0";
    if (IsUNN(text)) {
        if (text != m_strLastValid) SetModified(true);
        m_strLastValid = text;
        return;
    }
    // A refused number gives way to the last valid one, and the focus comes
    // back to the field (all of it selected) for another try.
    MessageBox("Неверный УНП!", nullptr, MB_OK);
    SetWindowText(m_strLastValid);
    SetModified(true);
    SetFocus();
    Select(0, -1);
}

LRESULT UNNEdit::PasteFromClipboard(WPARAM, LPARAM) {
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    ReplaceSelection(clip);
    const CString text = Text();
    if (IsUNN(text))
        SetValue(text);
    else
        UndoLast();
    return 0;
}

void DDX_UNN(CDataExchange* pDX, int id, CString& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        const CString text = UpperUnp(ControlText(hwnd, 18));
        if (!UNNEdit::IsUNN(text)) {
            // As the field's own reading does: a refused number reads "0".
            ::SetWindowText(hwnd, "0");
            value = "0";
            AfxMessageBox("Неверный УНП!", MB_OK);
            pDX->Fail();
        }
        value = text;
    } else {
        const CString v = UpperUnp(value);
        if (UNNEdit::IsUNN(v)) ::SetWindowText(hwnd, v);
    }
}

// ---------------------------------------------------------------- EGREdit

IMPLEMENT_DYNCREATE(EGREdit, XEdit)

BEGIN_MESSAGE_MAP(EGREdit, XEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
END_MESSAGE_MAP()

EGREdit::EGREdit() {
    m_bZeroShow = 0;
}
EGREdit::~EGREdit() = default;

long double EGREdit::GetValue() const {
    const CString text = Text();
    return text.GetLength() < 16 ? std::strtold(text, nullptr) : 0;
}

void EGREdit::SetValue(long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", value);
    SetWindowText(buf);
}

void EGREdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (ControlHeld() || IsDigit(ch) || ch == '\b') Default();
}

void EGREdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    m_dReference = GetValue();
}

void EGREdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const long double value = GetValue();
    if (value == 0) SetWindowText(m_bZeroShow ? "0" : "");
    SetModified(value != m_dReference);
}

LRESULT EGREdit::PasteFromClipboard(WPARAM, LPARAM) {
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return 0;
    try {
        ReplaceSelection(clip);
        const CString text = Text();
        if (!text.IsEmpty() && IsDigit(static_cast<unsigned char>(text[0]))) {
            SetValue(GetValue());
            return 0;
        }
        if (m_bWarning)
            MessageBox("Вставляемые данные не соответствуют числовым данным!", "Внимание",
                       MB_OK | MB_ICONWARNING);
    } catch (...) {
    }
    UndoLast();
    return 0;
}

void DDX_EGRNumber(CDataExchange* pDX, int id, CString& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    char buf[64] = "";
    if (pDX->m_bSaveAndValidate) {
        const double number = std::strtod(ControlText(hwnd, 249), nullptr);
        if (number != 0) std::snprintf(buf, sizeof buf, "%.0f", number);
        value = buf;
    } else {
        const double number = std::strtod(value, nullptr);
        if (number != 0) std::snprintf(buf, sizeof buf, "%.0f", number);
        ::SetWindowText(hwnd, buf);
    }
}

// ---------------------------------------------------------------- CScrollDlg

namespace {
const int kLineStep = 60;
const int kWheelLinesPerNotch = 3; // the system's default
} // namespace

void CScrollHelper::SetDisplaySize(int width, int height) {
    m_displaySize = CSize(width, height);
    if (m_pWnd && m_pWnd->GetSafeHwnd()) UpdateScrollInfo();
}

void CScrollHelper::UpdateBar(int bar, int usable, int display, LONG& page, LONG& position) {
    const LONG oldPos = position;
    if (usable < display) {
        const LONG oldPage = page;
        page = usable;
        if (oldPage > 0 && page > 0 && position > 0)
            position = static_cast<LONG>(position * (double)page / oldPage);
        position = std::max<LONG>(0, std::min<LONG>(position, display - page - 1));
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        si.nMin = 0;
        si.nMax = display - 1;
        si.nPage = static_cast<UINT>(page);
        si.nPos = position;
        m_pWnd->SetScrollInfo(bar, &si, TRUE);
    } else {
        page = 0;
        position = 0;
        m_pWnd->SetScrollRange(bar, 0, 0, TRUE);
        m_pWnd->SetScrollPos(bar, 0, TRUE);
    }
    const int delta = oldPos - position;
    if (delta) m_pWnd->ScrollWindow(bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0);
}

void CScrollHelper::UpdateScrollInfo() {
    if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
    CRect client;
    m_pWnd->GetClientRect(&client);
    int width = client.Width(), height = client.Height();
    // Room the bars take now is room the content can have when they go.
    if (m_pWnd->GetStyle() & WS_VSCROLL) width += GetSystemMetrics(SM_CXVSCROLL);
    if (m_pWnd->GetStyle() & WS_HSCROLL) height += GetSystemMetrics(SM_CYHSCROLL);
    UpdateBar(SB_HORZ, width, m_displaySize.cx, m_pageSize.cx, m_scrollPos.cx);
    UpdateBar(SB_VERT, height, m_displaySize.cy, m_pageSize.cy, m_scrollPos.cy);
}

void CScrollHelper::Scroll(int bar, UINT code, UINT pos) {
    if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
    LONG& position = bar == SB_HORZ ? m_scrollPos.cx : m_scrollPos.cy;
    const LONG page = bar == SB_HORZ ? m_pageSize.cx : m_pageSize.cy;
    const LONG display = bar == SB_HORZ ? m_displaySize.cx : m_displaySize.cy;
    LONG next = position;
    switch (code) {
    case SB_LINEUP:
        next -= kLineStep;
        break;
    case SB_LINEDOWN:
        next += kLineStep;
        break;
    case SB_PAGEUP:
        next -= page;
        break;
    case SB_PAGEDOWN:
        next += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        next = static_cast<LONG>(pos);
        break;
    default:
        return;
    }
    next = std::max<LONG>(0, std::min<LONG>(next, display - page));
    if (next == position) return;
    const LONG delta = position - next;
    position = next;
    m_pWnd->SetScrollPos(bar, next, TRUE);
    m_pWnd->ScrollWindow(bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0);
}

void CScrollHelper::OnHScroll(UINT code, UINT pos) {
    Scroll(SB_HORZ, code, pos);
}
void CScrollHelper::OnVScroll(UINT code, UINT pos) {
    Scroll(SB_VERT, code, pos);
}

BOOL CScrollHelper::OnMouseWheel(UINT flags, short delta) {
    if (!m_pWnd || m_pageSize.cy == 0) return FALSE;
    int lines = delta / 120 * kWheelLinesPerNotch / 3;
    if (lines < 0) lines = -lines;
    lines = std::max(lines, 1);
    for (int i = 0; i < lines; ++i)
        Scroll(SB_VERT, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return TRUE;
}

void CScrollHelper::OnSize() {
    UpdateScrollInfo();
}

BEGIN_MESSAGE_MAP(CScrollDlg, CDialog)
ON_WM_MOUSEACTIVATE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
END_MESSAGE_MAP()

CScrollDlg::CScrollDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_pScrollHelper(std::make_unique<CScrollHelper>()) {
    m_pScrollHelper->AttachWnd(this);
}

CScrollDlg::~CScrollDlg() = default;

void CScrollDlg::SetDisplaySize(int width, int height) {
    m_pScrollHelper->SetDisplaySize(width, height);
}

BOOL CScrollDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    CRect rect;
    GetWindowRect(&rect);
    m_pScrollHelper->SetDisplaySize(rect.Width() - 15, rect.Height() - 35);
    return result;
}

void CScrollDlg::PostNcDestroy() {
    m_pScrollHelper->DetachWnd();
    CDialog::PostNcDestroy();
}

int CScrollDlg::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) {
    const int result = static_cast<int>(Default());
    SetFocus();
    return result;
}

void CScrollDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    m_pScrollHelper->OnHScroll(code, pos);
}
void CScrollDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    m_pScrollHelper->OnVScroll(code, pos);
}

BOOL CScrollDlg::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (m_pScrollHelper->OnMouseWheel(flags, delta)) return TRUE;
    return static_cast<BOOL>(Default());
}

void CScrollDlg::OnSize(UINT type, int cx, int cy) {
    Default();
    m_pScrollHelper->OnSize();
}
