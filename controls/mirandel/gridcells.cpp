#include "gridcells.h"

#include <cstdlib>
#include <cstring>

#include "date.h"
#include "platform/win/resources/resources.h"

IMPLEMENT_DYNAMIC(GXComboBoxWnd, CGXComboBoxWnd)
IMPLEMENT_DYNAMIC(CGXCombo, CGXComboBoxWnd)
IMPLEMENT_DYNAMIC(CGXDateEdit, CGXMaskControl)
IMPLEMENT_DYNAMIC(CGXMoneyEdit, CGXCurrencyEdit)
IMPLEMENT_DYNAMIC(CGXNumEdit, CGXEditControl)
IMPLEMENT_DYNAMIC(CGXStrEdit, CGXEditControl)
IMPLEMENT_DYNAMIC(CGXBitmapComboT, CGXCombo)
IMPLEMENT_DYNAMIC(CGXBitmapDateEditT, CGXDateEdit)
IMPLEMENT_DYNAMIC(CGXBitmapEditT, CGXStrEdit)

namespace {

CString WindowText(HWND hwnd) {
    int n = ::GetWindowTextLength(hwnd);
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    ::GetWindowText(hwnd, buf.data(), n + 1);
    return CString(buf.data());
}

// Whole seconds of the layer's clock (the test clock in tests).
DWORD Seconds() {
    return GetTickCount() / 1000;
}

} // namespace

// ---------------------------------------------------------------- type-ahead

int GXTypeAhead::FindSubString(HWND combo, const CString& textIn) {
    if (!combo) return -1;
    CString text = textIn;
    text.MakeUpper();
    int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    int best = -1, bestPos = 0;
    for (int i = 0; i < count; ++i) {
        int len = static_cast<int>(::SendMessage(combo, CB_GETLBTEXTLEN, i, 0));
        std::vector<char> buf(static_cast<size_t>(std::max(len, 0)) + 1);
        ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
        CString item(buf.data());
        item.MakeUpper();
        int pos = item.Find(text);
        if (pos >= 0 && (best < 0 || pos < bestPos)) {
            best = i;
            bestPos = pos;
        }
    }
    return best;
}

void GXTypeAhead::NotifyParent(CGXComboBoxWnd& combo) {
    HWND parent = ::GetParent(combo.m_hWnd);
    if (parent && ::IsWindow(parent))
        ::PostMessage(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo.m_hWnd), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo.m_hWnd));
}

int GXTypeAhead::OnKeyDown(CGXComboBoxWnd& combo, UINT key) {
    HWND hwnd = combo.m_hWnd;
    switch (key) {
    case VK_BACK:
        m_strText.Empty();
        return TRUE;
    case VK_TAB:
        ::PostMessage(::GetParent(hwnd), WM_KEYDOWN, VK_TAB, 0);
        return TRUE;
    case VK_RETURN:
        // Enter is the grid's: the cell is stored and the grid sees the key.
        if (combo.Grid()->TransferCurrentCell(TRUE) && combo.Grid()->GridHwnd())
            ::SendMessage(combo.Grid()->GridHwnd(), WM_KEYDOWN, VK_RETURN, 1);
        return FALSE;
    case VK_SPACE: {
        m_strText.Empty();
        int count = static_cast<int>(::SendMessage(hwnd, CB_GETCOUNT, 0, 0));
        int sel = static_cast<int>(::SendMessage(hwnd, CB_GETCURSEL, 0, 0));
        if (count > 0) ::SendMessage(hwnd, CB_SETCURSEL, sel + 1 >= count ? 0 : sel + 1, 0);
        NotifyParent(combo);
        return TRUE;
    }
    case VK_DELETE:
        m_strText.Empty();
        ::SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        NotifyParent(combo);
        return TRUE;
    default:
        return -1;
    }
}

void GXTypeAhead::OnChar(CGXComboBoxWnd& combo, UINT ch, UINT repeat, UINT flags) {
    HWND hwnd = combo.m_hWnd;
    if (::GetWindowLong(hwnd, GWL_STYLE) & 0x0800) return;
    if (ch < 32 || ch == '.') {
        combo.DefProc(WM_CHAR, ch, static_cast<LPARAM>(repeat) | (static_cast<LPARAM>(flags) << 16));
        return;
    }
    if (ch == ' ') return;
    DWORD now = Seconds();
    if (now - m_nLastTime > 1) m_strText.Empty();
    m_nLastTime = now;
    if (m_strText.GetLength() > 230) m_strText.Empty();
    m_strText += static_cast<char>(ch);
    int found = FindSubString(hwnd, m_strText);
    if (found < 0) ::MessageBeep(MB_ICONEXCLAMATION);
    ::SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    NotifyParent(combo);
    if (found >= 0 && ::SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
        // The open list scrolls to show the selection.
        UINT first = found == 0 ? VK_DOWN : VK_UP, second = found == 0 ? VK_UP : VK_DOWN;
        ::SendMessage(hwnd, WM_KEYDOWN, first, 0);
        ::SendMessage(hwnd, WM_KEYDOWN, second, 0);
    }
}

// ---------------------------------------------------------------- GXComboBoxWnd

GXComboBoxWnd::GXComboBoxWnd(CGXGridCore* grid, UINT id, DWORD comboStyle)
    : CGXComboBoxWnd(grid, id, comboStyle) {}

void GXComboBoxWnd::Init(ROWCOL row, ROWCOL col) {
    // A cell's search starts afresh: what was typed in the cell before is not its.
    m_typeAhead.m_strText.Empty();
    CGXComboBoxWnd::Init(row, col);
}

BOOL GXComboBoxWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    int handled = m_typeAhead.OnKeyDown(*this, key);
    return handled >= 0 ? handled : CGXComboBoxWnd::OnKeyDown(key, repeat, flags);
}

void GXComboBoxWnd::OnChar(UINT ch, UINT repeat, UINT flags) {
    // A combo that takes typed text gets its characters into its edit box.
    if (TakesTypedText())
        CGXComboBoxWnd::OnChar(ch, repeat, flags);
    else
        m_typeAhead.OnChar(*this, ch, repeat, flags);
}

// ---------------------------------------------------------------- CGXCombo

CGXCombo::CGXCombo(CGXGridCore* grid, int valueMode, UINT id)
    : CGXComboBoxWnd(grid, id), m_nValueMode(valueMode) {}

void CGXCombo::SetActive(BOOL active) {
    if (active) m_typeAhead.m_strText.Empty(); // a new cell's search starts afresh
    if (active && CreateWindowIfNeeded()) {
        FillItems();
        CClientDC dc(CWnd::FromHandle(m_hWnd));
        HFONT font = orn::wnd::Font(m_hWnd);
        HGDIOBJ old = font ? ::SelectObject(dc.m_hDC, font) : nullptr;
        int count = static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0));
        int widest = 0, longest = -1;
        for (int i = 0; i < count; ++i) {
            int len = static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, i, 0));
            if (len <= longest) continue; // only items longer than every one before are measured
            longest = len;
            std::vector<char> buf(static_cast<size_t>(std::max(len, 0)) + 1);
            ::SendMessage(m_hWnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
            widest = std::max<int>(widest, dc.GetTextExtent(buf.data(), len).cx);
        }
        int width = widest + dc.GetTextExtent("  ", 2).cx + ::GetSystemMetrics(SM_CXVSCROLL);
        if (old) ::SelectObject(dc.m_hDC, old);
        CRect wr;
        ::GetWindowRect(m_hWnd, &wr);
        width = std::min<int>(width, ::GetSystemMetrics(SM_CXSCREEN) - wr.left);
        ::SendMessage(m_hWnd, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max(width, 0)), 0);
    }
    CGXComboBoxWnd::SetActive(active);
}

BOOL CGXCombo::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    int handled = m_typeAhead.OnKeyDown(*this, key);
    return handled >= 0 ? handled : CGXComboBoxWnd::OnKeyDown(key, repeat, flags);
}

void CGXCombo::OnChar(UINT ch, UINT repeat, UINT flags) {
    m_typeAhead.OnChar(*this, ch, repeat, flags);
}

// ---------------------------------------------------------------- CGXDateEdit

CGXDateEdit::CGXDateEdit(CGXGridCore* grid, UINT id, CRuntimeClass* editClass)
    : CGXMaskControl(grid, id), m_pEditClass(editClass) {
    SetMask("##.##.####", "  .  .    ");
}

BOOL CGXDateEdit::LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) {
    style->SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####");
    style->SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ");
    CGXMaskControl::LoadStyle(row, col, style);
    return TRUE;
}

BOOL CGXDateEdit::GetControlText(CString& result, ROWCOL row, ROWCOL col, LPCTSTR raw,
                                 const CGXStyle& style) {
    CGXStyle dated = style;
    dated.SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####");
    dated.SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ");
    // A stored value with dots shows as its eight digits in the layout.
    CGXDateEdit probe(Grid(), m_nID);
    probe.SetValue(raw);
    return CGXMaskControl::GetControlText(result, row, col, probe.m_value, dated);
}

BOOL CGXDateEdit::ConvertControlTextToValue(CString& text) {
    if (text.GetLength() == 8) {
        CString out;
        out.Format("%s.%s.%s", static_cast<LPCTSTR>(text.Left(2)), static_cast<LPCTSTR>(text.Mid(2, 2)),
                   static_cast<LPCTSTR>(text.Mid(4, 4)));
        text = out;
    }
    return TRUE;
}

BOOL CGXDateEdit::GetValue(CString& result) {
    CGXMaskControl::GetValue(result);
    ConvertControlTextToValue(result);
    return TRUE;
}

void CGXDateEdit::SetValue(LPCTSTR textIn) {
    CString text = textIn ? textIn : "";
    if (!textIn || (text.GetLength() != 8 && text.GetLength() != 10)) {
        CGXMaskControl::SetValue("");
    } else if (text.GetLength() == 8) {
        CGXMaskControl::SetValue(text);
    } else {
        CString digits = text.Left(2) + text.Mid(3, 2) + text.Mid(6, 4);
        CGXMaskControl::SetValue(digits);
    }
}

BOOL CGXDateEdit::Store() {
    CString text;
    if (m_hWnd && ::IsWindow(m_hWnd) && m_bActive)
        text = WindowText(m_hWnd);
    else
        text = ApplyMask(m_value);
    SetValue(text);
    CGXMaskControl::Store();
    return TRUE;
}

BOOL CGXDateEdit::OnValidate() {
    CString value;
    GetValue(value);
    try {
        Date date;
        date = static_cast<LPCTSTR>(value);
    } catch (const DateError&) {
        Grid()->SetWarningText("Введена неверная дата. Повторите ввод в формате ДД.ММ.ГГГГ");
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- CGXMoneyEdit

CGXMoneyEdit::CGXMoneyEdit(CGXGridCore* grid, UINT id) : CGXCurrencyEdit(grid, id) {}

BOOL CGXMoneyEdit::Store() {
    CString text = (m_bActive && m_hWnd && ::IsWindow(m_hWnd)) ? WindowText(m_hWnd) : m_value;
    SetValue(text);
    CGXCurrencyEdit::Store();
    return TRUE;
}

// ---------------------------------------------------------------- CGXNumEdit

CGXNumEdit::CGXNumEdit(CGXGridCore* grid, UINT id, int zeroAllowed)
    : CGXEditControl(grid, id), m_bZeroAllowed(zeroAllowed) {}

BOOL CGXNumEdit::CheckStrValue(CString& text) {
    CString out;
    if (text.GetLength() <= m_nMaxLen && text.GetLength() <= 255) {
        for (int i = 0; i < text.GetLength(); ++i) {
            char c = text[i];
            if ((c == '-' && i == 0) || (c >= '0' && c <= '9')) out += c;
        }
    }
    if (!out.IsEmpty() && std::strtoll(out, nullptr, 10) == 0)
        out = m_bZeroAllowed ? CString("0") : CString();
    text = out;
    return 1;
}

void CGXNumEdit::SetValue(LPCTSTR textIn) {
    CString text = textIn ? textIn : "";
    CheckStrValue(text);
    CGXEditControl::SetValue(text);
}

BOOL CGXNumEdit::GetValue(CString& result) {
    CString text;
    CGXEditControl::GetValue(text);
    result.Empty();
    for (int i = 0; i < text.GetLength() && i < 255; ++i) {
        char c = text[i];
        if ((c == '-' && i == 0) || (c >= '0' && c <= '9')) result += c;
    }
    return TRUE;
}

BOOL CGXNumEdit::Store() {
    CString text = (m_bActive && m_hWnd && ::IsWindow(m_hWnd)) ? WindowText(m_hWnd) : m_value;
    SetValue(text);
    CGXEditControl::Store();
    return TRUE;
}

void CGXNumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (::GetWindowLong(m_hWnd, GWL_STYLE) & ES_READONLY) return;
    if (ch == VK_RETURN || ch == VK_TAB || ch == VK_ESCAPE) return;
    if (GetKeyState(VK_CONTROL) >= 0 && !(ch == VK_BACK || ch == '-' || (ch >= '0' && ch <= '9'))) return;
    CGXEditControl::OnChar(ch, repeat, flags);
}

// ---------------------------------------------------------------- CGXStrEdit

CGXStrEdit::CGXStrEdit(CGXGridCore* grid, UINT id) : CGXEditControl(grid, id) {}

BOOL CGXStrEdit::LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) {
    CGXEditControl::LoadStyle(row, col, style);
    m_nStyleMaxLength = style->GetMaxLength();
    return TRUE;
}

BOOL CGXStrEdit::OnValidate() {
    if (!IsInit() || !m_style.GetIncludeMaxLength()) return TRUE;
    CString text;
    GetCurrentText(text);
    if (text.GetLength() > m_style.GetMaxLength()) {
        Grid()->SetWarningText("Длина строки превышает максимальный размер.");
        return FALSE;
    }
    return TRUE;
}

BOOL CGXStrEdit::Store() {
    CString text = (m_bActive && m_hWnd && ::IsWindow(m_hWnd)) ? WindowText(m_hWnd) : m_value;
    CGXEditControl::SetValue(text);
    CGXEditControl::Store();
    return TRUE;
}

// ---------------------------------------------------------------- bitmap variants

GXCellBitmap::GXCellBitmap(CGXControl* control, CWnd* owner, UINT bitmapId, int index, HINSTANCE module,
                           COLORREF transparent)
    : m_nIndex(index), m_owner(owner) {
    m_child = new CGXBitmapButtonChild(control, transparent);
    control->AddChild(m_child);
    LPCTSTR name = MAKEINTRESOURCE(bitmapId);
    HBITMAP bitmap = nullptr;
    if (module)
        bitmap = ::LoadBitmap(module, name);
    else if (HINSTANCE holder = AfxFindResourceHandle(name, RT_BITMAP))
        bitmap = ::LoadBitmap(holder, name);
    else
        bitmap = ::LoadBitmap(AfxGetResourceHandle(), name);
    m_child->SetBitmap(bitmap);
    BITMAP info{};
    if (bitmap && ::GetObject(bitmap, sizeof info, &info)) {
        m_nWidth = info.bmWidth;
        m_nHeight = info.bmHeight;
    }
}

void GXCellBitmap::PlaceChild(const CRect& rect) {
    int spare = std::max(0, rect.Height() - m_nHeight);
    CRect place(rect.left + 3 + m_nIndex * m_nWidth, rect.top + spare / 2,
                rect.left + 3 + (m_nIndex + 1) * m_nWidth, rect.top + spare / 2 + m_nHeight);
    CRect clipped;
    clipped.IntersectRect(&place, &rect);
    m_child->SetRect(clipped);
}

void GXCellBitmap::Clicked() {
    if (m_owner && ::IsWindow(m_owner->GetSafeHwnd())) m_owner->SendMessage(GX_WM_CELLBUTTON, 0, 0);
}

#define ORN_BITMAP_CELL_PARTS(Class)                                                                         \
    CRect Class::GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem, const CGXStyle* style) {               \
        CRect r = Base::GetCellRect(row, col, rectItem, style);                                              \
        r.left += m_bitmap.LeftSpace();                                                                      \
        return r;                                                                                            \
    }                                                                                                        \
    CSize Class::AddBorders(CSize size, const CGXStyle& style) {                                             \
        CSize s = Base::AddBorders(size, style);                                                             \
        s.cx += m_bitmap.LeftSpace();                                                                        \
        return s;                                                                                            \
    }                                                                                                        \
    void Class::OnClickedButton(CGXChild*) {                                                                 \
        m_bitmap.Clicked();                                                                                  \
    }

namespace {
using ComboBase = CGXCombo;
using DateBase = CGXDateEdit;
using EditBase = CGXStrEdit;
} // namespace

CGXBitmapComboT::CGXBitmapComboT(CGXGridView* view, UINT id, UINT bitmapId, int index, HINSTANCE module,
                                 COLORREF transparent)
    : CGXCombo(view, -1, id), m_pGridView(view), m_bitmap(this, view, bitmapId, index, module, transparent) {}
CGXBitmapComboT::CGXBitmapComboT(CGXGridWnd* wnd, UINT id, UINT bitmapId, int index, HINSTANCE module,
                                 COLORREF transparent)
    : CGXCombo(wnd, -1, id), m_pGridWnd(wnd), m_bitmap(this, wnd, bitmapId, index, module, transparent) {}

#define Base ComboBase
ORN_BITMAP_CELL_PARTS(CGXBitmapComboT)
#undef Base

void CGXBitmapComboT::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
    m_bitmap.PlaceChild(rect);
}

CRect CGXBitmapComboT::OnGetListboxRect(const CRect& cell) {
    CRect r = cell;
    r.left += (m_bitmap.m_nIndex + 1) * m_bitmap.m_nWidth + 6;
    return r;
}

CGXBitmapDateEditT::CGXBitmapDateEditT(CGXGridView* view, UINT id, UINT bitmapId, int index, HINSTANCE module,
                                       COLORREF transparent, CRuntimeClass* editClass)
    : CGXDateEdit(view, id, editClass), m_pGridView(view),
      m_bitmap(this, view, bitmapId, index, module, transparent) {}
CGXBitmapDateEditT::CGXBitmapDateEditT(CGXGridWnd* wnd, UINT id, UINT bitmapId, int index, HINSTANCE module,
                                       COLORREF transparent, CRuntimeClass* editClass)
    : CGXDateEdit(wnd, id, editClass), m_pGridWnd(wnd),
      m_bitmap(this, wnd, bitmapId, index, module, transparent) {}

#define Base DateBase
ORN_BITMAP_CELL_PARTS(CGXBitmapDateEditT)
#undef Base

void CGXBitmapDateEditT::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
    m_bitmap.PlaceChild(rect);
}

CGXBitmapEditT::CGXBitmapEditT(CGXGridView* view, UINT id, UINT bitmapId, int index, HINSTANCE module,
                               COLORREF transparent)
    : CGXStrEdit(view, id), m_pGridView(view), m_bitmap(this, view, bitmapId, index, module, transparent) {}
CGXBitmapEditT::CGXBitmapEditT(CGXGridWnd* wnd, UINT id, UINT bitmapId, int index, HINSTANCE module,
                               COLORREF transparent)
    : CGXStrEdit(wnd, id), m_pGridWnd(wnd), m_bitmap(this, wnd, bitmapId, index, module, transparent) {}

#define Base EditBase
ORN_BITMAP_CELL_PARTS(CGXBitmapEditT)
#undef Base

void CGXBitmapEditT::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
    m_bitmap.PlaceChild(rect);
}
