/*
 * Draws grid cells and lets the user edit or click them, with one control object able to paint
 * many cells from the row, column and style it is passed. Init binds a control to a cell and loads
 * its style and value, SetActive opens a child window over the cell, and the replaced window
 * procedure sends characters, keys and focus loss back to the control. While that window is open
 * its text is the value; otherwise m_value is. Closing the window does not copy its text back, so
 * Store has to run before SetActive(FALSE). Button-like controls have no window here and turn
 * mouse and key events into OnClickedButton calls.
 */
#include "platform/grid/control.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/controls/controls.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/window.h"

// The second name is the base that run-time type checks climb to, so it has to match the base in
// the class declaration.
IMPLEMENT_DYNAMIC(CGXChild, CObject)
IMPLEMENT_DYNAMIC(CGXButton, CGXChild)
IMPLEMENT_DYNAMIC(CGXControl, CObject)
IMPLEMENT_DYNAMIC(CGXStatic, CGXControl)
IMPLEMENT_DYNAMIC(CGXHeader, CGXStatic)
IMPLEMENT_DYNAMIC(CGXEditControl, CGXControl)
IMPLEMENT_DYNAMIC(CGXMaskControl, CGXEditControl)
IMPLEMENT_DYNAMIC(CGXCurrencyEdit, CGXEditControl)
IMPLEMENT_DYNAMIC(CGXPushbutton, CGXControl)
IMPLEMENT_DYNAMIC(CGXCheckBox, CGXControl)
IMPLEMENT_DYNAMIC(CGXBitmapButton, CGXControl)
IMPLEMENT_DYNAMIC(CGXComboBoxWnd, CGXEditControl)

namespace {

// Window property that leads from a window to its control. The edit window and a combo's inner
// edit box both carry it, and both window procedures look it up.
const char* const kControlProp = "GXCellControl";

CString WindowText(HWND hwnd) {
    int n = ::GetWindowTextLength(hwnd);
    // One byte more than the length, for the closing zero; an empty window still gets a valid
    // buffer of one byte.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    ::GetWindowText(hwnd, buf.data(), n + 1);
    return CString(buf.data());
}

// How a cell control handles the messages of the window it edits in: the
// characters, keys and the loss of the focus are the control's; the rest,
// and a key the control leaves, get the window's standard handling.
template <class Standard>
LRESULT CellWindowMessage(CGXEditControl& cell, UINT message, WPARAM wParam, LPARAM lParam,
                          Standard standard) {
    switch (message) {
    case WM_GETDLGCODE:
        // Inside a dialog these flags keep Enter, Tab, Escape and the arrows from being taken as
        // dialog navigation before OnKeyDown sees them.
        return standard(message, wParam, lParam) | DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR:
        // The low word of lParam is the repeat count, the high word holds the key flags; the
        // control gets them apart.
        cell.OnChar(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                    static_cast<UINT>(lParam >> 16));
        return 0;
    case WM_KEYDOWN:
        if (cell.OnKeyDown(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                           static_cast<UINT>(lParam >> 16)))
            return 0;
        return standard(message, wParam, lParam);
    case WM_KILLFOCUS: {
        // The window's own handling comes first, because OnKillFocus may hide the window and
        // reload the control. Its result is kept for the return.
        LRESULT r = standard(message, wParam, lParam);
        cell.OnKillFocus(reinterpret_cast<HWND>(wParam));
        return r;
    }
    default:
        return standard(message, wParam, lParam);
    }
}

} // namespace

// ---------------------------------------------------------------- children

CGXChild::CGXChild(CGXControl* composite) : m_pComposite(composite) {}

BOOL CGXChild::LButtonDown(UINT, CPoint) {
    // Pressed is how the button looks now; tracking says the press began here and lasts until the
    // mouse button is released.
    m_bPressed = m_bTracking = TRUE;
    if (m_pComposite->Grid())
        m_pComposite->Grid()->RedrawRowCol(m_pComposite->m_nRow, m_pComposite->m_nCol, m_pComposite->m_nRow,
                                           m_pComposite->m_nCol);
    return TRUE;
}

BOOL CGXChild::MouseMove(UINT, CPoint point) {
    if (!m_bTracking) return TRUE;
    // While the mouse button is held, pressed follows the pointer, so a release outside the child
    // is no click and coming back in arms it again.
    BOOL inside = Intersects(point);
    if (inside != m_bPressed) m_bPressed = inside;
    return TRUE;
}

BOOL CGXChild::LButtonUp(UINT, CPoint point) {
    BOOL click = m_bPressed && Intersects(point);
    // The state is cleared before the callback, so that a redraw made by the click handler already
    // shows the button raised.
    m_bPressed = m_bTracking = FALSE;
    if (click) m_pComposite->OnClickedButton(this);
    return TRUE;
}

void CGXButton::Draw(CDC* dc, BOOL) {
    CRect r = m_rect;
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc->DrawEdge(&r, m_bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (!m_sText.IsEmpty()) dc->DrawText(m_sText, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---------------------------------------------------------------- CGXControl

CGXControl::CGXControl(CGXGridCore* grid) : m_pGrid(grid) {}
CGXControl::~CGXControl() = default;

// Binds the control to a cell. The style is loaded before the value because a derived control may
// need it to read the value, and the modify flag is cleared last, so that loading never counts as
// an edit.
void CGXControl::Init(ROWCOL row, ROWCOL col) {
    m_nRow = row;
    m_nCol = col;
    m_style = m_pGrid->LookupStyleRowCol(row, col);
    LoadStyle(row, col, &m_style);
    // The control reads the stored value its own way (a date's dots, a number's digits).
    SetValue(m_style.GetValueRef());
    m_bModify = FALSE;
}

void CGXControl::Reset() {
    // An open edit is closed without being stored. The row and column stay as they are here;
    // CGXEditControl::Reset invalidates them too.
    if (m_bActive) SetActive(FALSE);
    m_bModify = FALSE;
    m_pressedChild = nullptr;
}

BOOL CGXControl::GetValue(CString& result) {
    result = m_value;
    return TRUE;
}

void CGXControl::SetValue(LPCTSTR raw) {
    m_value = raw ? raw : "";
}

// Turns a stored value into the text to show. It works from its arguments and not from m_value,
// because Draw also calls it for cells the control is not bound to.
BOOL CGXControl::GetControlText(CString& result, ROWCOL, ROWCOL, LPCTSTR raw, const CGXStyle&) {
    result = raw ? raw : "";
    return TRUE;
}

// Writes the present value to the bound cell. It neither validates nor clears the modify flag;
// OnKillFocus does both around its call.
BOOL CGXControl::Store() {
    if (!IsInit()) return FALSE;
    CString value;
    GetValue(value);
    return m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol), value, gxOverride);
}

BOOL CGXControl::KeyPressed(UINT, UINT, UINT, UINT) {
    return FALSE;
}

// Where children overlap, the first in the list wins.
CGXChild* CGXControl::ChildFromPt(CPoint point) const {
    for (const auto& child : m_children)
        if (child->Intersects(point)) return child.get();
    return nullptr;
}

BOOL CGXControl::LButtonDown(UINT flags, CPoint point, UINT) {
    // Drawing another cell lays the children out for that cell, so they are placed anew on the
    // bound cell before the point is tested.
    OnInitChildren(m_nRow, m_nCol, m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol));
    m_pressedChild = ChildFromPt(point);
    if (m_pressedChild) return m_pressedChild->LButtonDown(flags, point);
    return FALSE;
}

BOOL CGXControl::MouseMove(UINT flags, CPoint point, UINT) {
    // Moves go to the child that took the press, even when the pointer is over another one or
    // outside the cell.
    return m_pressedChild ? m_pressedChild->MouseMove(flags, point) : FALSE;
}

BOOL CGXControl::LButtonUp(UINT flags, CPoint point, UINT) {
    CGXChild* child = m_pressedChild;
    // Forgotten before the child handles the release, since its click handler can lead back into
    // this control.
    m_pressedChild = nullptr;
    BOOL done = child ? child->LButtonUp(flags, point) : FALSE;
    if (child) m_pGrid->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
    return done;
}

void CGXControl::OnClickedButton(CGXChild*) {
    m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol);
}

CRect CGXControl::GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem, const CGXStyle*) {
    // A rectangle passed in takes the place of the grid's own, which lets Draw use the one it was
    // given. An 80 by 20 cell gives 79 by 19; an empty rectangle stays as it is, so its size never
    // turns negative.
    CRect rect = rectItem ? CRect(*rectItem) : m_pGrid->CalcRectFromRowCol(row, col);
    // The grid lines on the right and at the bottom belong to the cell.
    if (!rect.IsRectEmpty()) {
        rect.right -= 1;
        rect.bottom -= 1;
    }
    return rect;
}

void CGXControl::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style) {
    dc->FillSolidRect(&rect, style.GetInterior().GetColor());
}

// Each line is a filled strip one pixel wide inside the cell, whatever the pen's width. Right and
// bottom are drawn unless their pen is PS_NULL; left and top also need to be set in the style
// itself.
void CGXControl::DrawFrame(CDC* dc, const CRect& rect, const CGXStyle& style) {
    auto line = [dc](GXBorderType side, const CGXStyle& s, const CRect& r) {
        CGXPen pen = s.GetBorders(side);
        if (pen.GetStyle() == PS_NULL) return;
        CRect l = r;
        switch (side) {
        case gxBorderLeft:
            l.right = l.left + 1;
            break;
        case gxBorderTop:
            l.bottom = l.top + 1;
            break;
        case gxBorderRight:
            l.left = l.right - 1;
            break;
        case gxBorderBottom:
            l.top = l.bottom - 1;
            break;
        default:
            break;
        }
        dc->FillSolidRect(&l, pen.GetColor());
    };
    line(gxBorderRight, style, rect);
    line(gxBorderBottom, style, rect);
    if (style.GetIncludeBorders(gxBorderLeft)) line(gxBorderLeft, style, rect);
    if (style.GetIncludeBorders(gxBorderTop)) line(gxBorderTop, style, rect);
}

void CGXControl::DrawCellText(CDC* dc, const CRect& rectIn, const CString& text, const CGXStyle& style) {
    if (text.IsEmpty()) return;
    CRect rect = rectIn;
    rect.DeflateRect(2, 1);
    // The font is scaled to the grid's zoom. The old one has to be selected back at the end,
    // because TextFont may later delete the font it handed out, and a font must not be deleted
    // while a device context holds it.
    CFont* old = dc->SelectObject(&TextFont(style.GetFont().GetLogFont(m_pGrid->GetZoom())));
    COLORREF color = style.GetTextColor();
    if (m_pGrid->IsPrinting() && m_pGrid->GetParam()->GetProperties()->GetBlackWhite()) color = RGB(0, 0, 0);
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    UINT format = style.GetHorizontalAlignment() | DT_NOPREFIX;
    // DrawText honours vertical alignment only for single-line text, so wrapped text starts at the
    // top.
    format |= style.GetWrapText() ? DT_WORDBREAK : (DT_SINGLELINE | style.GetVerticalAlignment());
    dc->DrawText(text, &rect, format);
    dc->SelectObject(old);
}

CFont& CGXControl::TextFont(const LOGFONT& lf) {
    // The whole LOGFONT is compared byte by byte. Bytes that differ without meaning, such as those
    // after the end of the face name, cost one more font but never give a wrong one.
    for (auto& [made, font] : m_fonts)
        if (std::memcmp(&made, &lf, sizeof lf) == 0) return *font;
    // A few fonts at most; a grid that kept changing them keeps the latest.
    constexpr size_t kFonts = 8;
    // The font made first goes, even if it is still in use: a ninth one pushes out the first. A
    // returned reference is therefore good only until later calls. The unique_ptr keeps a font in
    // place when the vector grows or shifts.
    if (m_fonts.size() >= kFonts) m_fonts.erase(m_fonts.begin());
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
    m_fonts.emplace_back(lf, std::move(font));
    return *m_fonts.back().second;
}

void CGXControl::Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style, const CGXStyle*) {
    DrawBackground(dc, rect, style);
    // The open window shows the text of the cell being edited, so it is not painted beneath.
    // Without a window GetHwnd is null and the text is painted after all.
    bool editing = IsActive() && IsInit(row, col) && GetHwnd();
    if (!editing) {
        CString text;
        GetControlText(text, row, col, style.GetValueRef(), style);
        DrawCellText(dc, GetCellRect(row, col, &rect, &style), text, style);
    }
    // The children are moved to the cell being painted, which need not be the bound one;
    // LButtonDown relies on placing them again.
    OnInitChildren(row, col, rect);
    for (const auto& child : m_children)
        child->Draw(dc, IsInit(row, col));
    // The frame comes last, so neither the background nor a child covers the lines.
    DrawFrame(dc, rect, style);
}

void CGXHeader::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style) {
    dc->FillSolidRect(&rect, style.GetInterior().GetColor());
    CRect r = rect;
    // Light on the left and top, shadow on the right and bottom, makes the header look raised.
    dc->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// ---------------------------------------------------------------- edit

CGXEditControl::CGXEditControl(CGXGridCore* grid, UINT id) : CGXControl(grid), m_nID(id) {}

CGXEditControl::~CGXEditControl() {
    // The property goes first: messages sent during the destruction then find no control in
    // EditProc and end in DefWindowProc instead of reaching a half-destroyed object.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::RemoveProp(m_hWnd, kControlProp);
        ::DestroyWindow(m_hWnd);
    }
}

// The window is closed before the new cell is taken on; otherwise SetValue would write the new
// text into a window still lying over the old cell. Text not yet stored is lost, so it has to be
// saved before this call.
void CGXEditControl::Init(ROWCOL row, ROWCOL col) {
    if (m_bActive) SetActive(FALSE);
    CGXControl::Init(row, col);
}

BOOL CGXEditControl::LoadStyle(ROWCOL, ROWCOL, CGXStyle* style) {
    m_nMaxLength = style->GetMaxLength();
    return TRUE;
}

BOOL CGXEditControl::CreateWindowIfNeeded() {
    // The window is made on first use and then kept from cell to cell. IsWindow is asked as well
    // because a child window dies with its grid while the handle stays in m_hWnd.
    if (m_hWnd && ::IsWindow(m_hWnd)) return TRUE;
    HWND grid = m_pGrid->GridHwnd();
    if (!grid || !::IsWindow(grid)) return FALSE;
    // The size is only a start; PlaceWindowOnCell moves the window onto its cell.
    m_hWnd = ::CreateWindowEx(0, WindowClass(), "", EditStyle(), 0, 0, 10, 10, grid,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_nID)), nullptr, nullptr);
    if (!m_hWnd) return FALSE;
    ::SetProp(m_hWnd, kControlProp, static_cast<HANDLE>(this));
    // The property is set before the procedure is replaced, so the first message through EditProc
    // already finds its control. The former procedure is kept for DefProc.
    m_prevProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CGXEditControl::EditProc)));
    if (HFONT f = orn::wnd::Font(grid)) ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), 0);
    return TRUE;
}

// Returns FALSE when there is no window to set up. The control then counts as active all the same,
// and typing goes straight into m_value through KeyPressed.
BOOL CGXEditControl::PlaceWindowOnCell() {
    if (!CreateWindowIfNeeded()) {
        // A grid without a window edits the value alone.
        m_bActive = TRUE;
        return FALSE;
    }
    // The rectangle leaves out the grid lines, so they stay visible around the open window. Width
    // and height are kept to at least 1 for a cell that is hidden or very narrow.
    CRect cell = GetCellRect(m_nRow, m_nCol);
    ::MoveWindow(m_hWnd, cell.left, cell.top, std::max(1, cell.Width()), std::max(1, cell.Height()), FALSE);
    return TRUE;
}

// The text the window opens with: m_value in its display form.
CString CGXEditControl::EditText() {
    CString text;
    GetControlText(text, m_nRow, m_nCol, m_value, m_style);
    return text;
}

void CGXEditControl::SetActive(BOOL active) {
    if (!active) {
        // Cleared before the window is hidden, because hiding a window that has the focus can send
        // WM_KILLFOCUS, and OnKillFocus leaves at once when the control is inactive.
        m_bActive = FALSE;
        if (m_hWnd && ::IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    if (!IsInit()) return;
    if (!PlaceWindowOnCell()) return;
    // Kept for GetModify, which compares the window's text with it.
    m_startText = EditText();
    ::SetWindowText(m_hWnd, m_startText);
    if (m_nMaxLength > 0) ::SendMessage(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(m_nMaxLength), 0);
    ::SendMessage(m_hWnd, EM_SETMODIFY, FALSE, 0);
    // From here on GetValue and SetValue work with the window and no longer with m_value alone.
    m_bActive = TRUE;
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetFocus(m_hWnd);
    ::SendMessage(m_hWnd, EM_SETSEL, 0, -1);
}

// Replaces the full selection made by SetActive with a caret after the text, so the next character
// is added instead of replacing everything.
void CGXEditControl::SetCaretEnd() {
    if (!m_bActive || !m_hWnd || !::IsWindow(m_hWnd)) return;
    int len = ::GetWindowTextLength(m_hWnd);
    ::SendMessage(m_hWnd, EM_SETSEL, len, len);
}

// While the window is open m_value still holds what was there before the edit, so the text is read
// from the window.
BOOL CGXEditControl::GetValue(CString& result) {
    if (m_bActive && m_hWnd && ::IsWindow(m_hWnd))
        result = WindowText(m_hWnd);
    else
        result = m_value;
    return TRUE;
}

void CGXEditControl::SetValue(LPCTSTR raw) {
    // Set first, because EditText forms the window's text from m_value.
    m_value = raw ? raw : "";
    if (m_bActive && m_hWnd && ::IsWindow(m_hWnd)) ::SetWindowText(m_hWnd, EditText());
}

// Gives the text as shown, where GetValue gives the value to store. For a masked cell that is
// "12.3_" against "123".
BOOL CGXEditControl::GetCurrentText(CString& text) {
    if (m_bActive && m_hWnd && ::IsWindow(m_hWnd))
        text = WindowText(m_hWnd);
    else
        text = EditText();
    return TRUE;
}

void CGXEditControl::SetCurrentText(const CString& text) {
    if (m_bActive && m_hWnd && ::IsWindow(m_hWnd)) {
        ::SetWindowText(m_hWnd, text);
        ::SendMessage(m_hWnd, EM_SETMODIFY, TRUE, 0);
    } else {
        m_value = text;
    }
    // Unlike SetValue, this counts as an edit by the user, with or without a window.
    m_bModify = TRUE;
}

BOOL CGXEditControl::GetModify() {
    if (!m_bActive) return FALSE;
    // Any of three signs is enough: the control's flag, the edit window's own flag, or a text that
    // differs from the one at the start. The last also catches text put in through SetValue, which
    // sets no flag.
    if (m_bModify) return TRUE;
    if (m_hWnd && ::IsWindow(m_hWnd))
        return ::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0) != 0 || WindowText(m_hWnd) != m_startText;
    return FALSE;
}

void CGXEditControl::SetModify(BOOL modify) {
    // Clearing both flags does not undo the text comparison: while the window is open, GetModify
    // stays TRUE if the text differs from m_startText.
    m_bModify = modify;
    if (m_hWnd && ::IsWindow(m_hWnd)) ::SendMessage(m_hWnd, EM_SETMODIFY, modify, 0);
}

void CGXEditControl::Reset() {
    CGXControl::Reset();
    // Only after the base has closed the window. OnKillFocus checks for GX_INVALID before it loads
    // the cell again.
    m_nRow = m_nCol = GX_INVALID;
}

// Takes characters that reached the grid and not the edit window. They are sent to the window as
// WM_CHAR and so pass through OnChar with its checks; without a window they are added to m_value
// unchecked.
BOOL CGXEditControl::KeyPressed(UINT message, UINT key, UINT repeat, UINT flags) {
    if (message != WM_CHAR || !m_bActive) return FALSE;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SendMessage(m_hWnd, WM_CHAR, key, repeat);
    } else {
        m_value += static_cast<char>(key);
        m_bModify = TRUE;
    }
    return TRUE;
}

LRESULT CALLBACK CGXEditControl::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows calls a plain function, so the control comes from the window property. Without it
    // the message gets the default handling.
    auto* self = static_cast<CGXEditControl*>(::GetProp(hwnd, kControlProp));
    if (!self) return ::DefWindowProc(hwnd, message, wParam, lParam);
    return self->OnEditMessage(message, wParam, lParam);
}

LRESULT CGXEditControl::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Calls the procedure the window had before it was replaced. Sending the message instead would
    // come back through EditProc.
    return m_prevProc ? ::CallWindowProc(m_prevProc, m_hWnd, message, wParam, lParam)
                      : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CGXEditControl::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CellWindowMessage(*this, message, wParam, lParam,
                             [this](UINT m, WPARAM w, LPARAM l) { return DefProc(m, w, l); });
}

void CGXEditControl::OnChar(UINT ch, UINT repeat, UINT flags) {
    // Enter, Tab and Escape end or leave the edit in OnKeyDown; their characters are dropped.
    if (ch == VK_RETURN || ch == VK_TAB || ch == VK_ESCAPE) return;
    // Puts lParam together again from the parts CellWindowMessage split: repeat 1 and flags 0x1E
    // give 0x001E0001.
    DefProc(WM_CHAR, ch, static_cast<LPARAM>(repeat) | (static_cast<LPARAM>(flags) << 16));
}

// TRUE means the key is used up and the edit window never sees it. Enter and Escape are used up
// whatever the grid answers.
BOOL CGXEditControl::OnKeyDown(UINT key, UINT, UINT) {
    HWND grid = m_pGrid->GridHwnd();
    switch (key) {
    case VK_RETURN:
        m_pGrid->TransferCurrentCell(TRUE);
        return TRUE;
    case VK_ESCAPE:
        m_pGrid->TransferCurrentCell(FALSE);
        return TRUE;
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
        // The move to another cell happens only if the grid accepts the transfer; after a refusal
        // the key is swallowed and the user stays in the cell.
        if (m_pGrid->TransferCurrentCell(TRUE)) {
            // The grid window sees the key as if it had the focus, so its own handlers run.
            if (grid && ::IsWindow(grid))
                ::SendMessage(grid, WM_KEYDOWN, key, 1);
            else
                m_pGrid->ProcessKeys(WM_KEYDOWN, key);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CGXEditControl::OnKillFocus(HWND newFocus) {
    // Also stops the second call that comes when SetActive below hides the window.
    if (!m_bActive) return;
    HWND grid = m_pGrid->GridHwnd();
    // Focus going to the grid itself does not end the edit. A null handle, as when another
    // application takes the focus, does.
    if (newFocus && (newFocus == grid || newFocus == m_hWnd)) return;
    // The focus leaves the grid: a valid edit is kept in the cell, a refused one
    // stays in the control for the user to correct.
    // The grid judges the cell as it does when the current cell moves (a grid
    // may check more than the control).
    if (GetModify()) {
        // On a refusal the control stays active with its text, and none of the steps below run.
        if (!m_pGrid->OnValidateCell(m_nRow, m_nCol)) return;
        // Has to come before SetActive(FALSE), after which GetValue would return the old m_value.
        Store();
    }
    m_pGrid->OnEndEditing(m_nRow, m_nCol);
    ROWCOL row = m_nRow, col = m_nCol;
    SetActive(FALSE);
    SetModify(FALSE);
    // Loads the cell again, because m_value still holds the text from before the edit. It is
    // skipped if the control was reset while the edit was being ended.
    if (row != GX_INVALID) Init(row, col);
    m_pGrid->OnGridKillFocus(newFocus);
    m_pGrid->RedrawRowCol(row, col, row, col);
}

// ---------------------------------------------------------------- masked edit

CGXMaskControl::CGXMaskControl(CGXGridCore* grid, UINT id) : CGXEditControl(grid, id) {}

void CGXMaskControl::SetMask(const CString& mask, const CString& prompt) {
    m_mask = mask;
    m_prompt = prompt;
}

BOOL CGXMaskControl::LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) {
    CGXEditControl::LoadStyle(row, col, style);
    // Mask and prompt belong to the bound cell's style. An empty mask makes the control behave
    // like a plain edit.
    m_mask = style->GetUserAttribute(GX_IDS_UA_INPUTMASK);
    m_prompt = style->GetUserAttribute(GX_IDS_UA_INPUTPROMPT);
    return TRUE;
}

// Tells whether a character may stand at a mask place. It takes an unsigned char because isalpha
// is undefined for negative values and the comparisons with 0xC0 and above would fail. A fixed
// mask character accepts nothing.
bool CGXMaskControl::Fits(char m, unsigned char c) {
    bool letter = std::isalpha(c) || c >= 0xC0 || c == 0xA8 || c == 0xB8;
    bool digit = c >= '0' && c <= '9';
    switch (m) {
    case '#':
        return digit;
    case '?':
        return letter;
    case 'A':
        return letter || digit;
    case '&':
        return c >= 32;
    default:
        return false;
    }
}

// A prompt of one character serves all places; a longer one is read by position in the mask, and
// places past its end show a blank.
char CGXMaskControl::PromptAt(int pos) const {
    if (m_prompt.GetLength() == 1) return m_prompt[0];
    if (pos < m_prompt.GetLength()) return m_prompt[pos];
    return ' ';
}

// The raw value holds only the characters of the places; fixed ones come from the mask. Mask
// "##.##" with prompt "_" turns "123" into "12.3_". Raw characters beyond the last place are
// dropped.
CString CGXMaskControl::ApplyMask(const CString& raw) const {
    if (m_mask.IsEmpty()) return raw;
    CString out;
    int j = 0;
    for (int i = 0; i < m_mask.GetLength(); ++i) {
        char m = m_mask[i];
        if (IsPlace(m)) {
            char c = j < raw.GetLength() ? raw[j] : ' ';
            // A blank inside the value marks an empty place and shows as its prompt.
            out += c == ' ' ? PromptAt(i) : c;
            ++j;
        } else {
            out += m;
        }
    }
    return out;
}

// The reverse of ApplyMask: fixed characters are left out and untouched places become blanks. With
// mask "##.##" and prompt "_", "1_.3_" gives "1 3"; the inner blank stays so that the 3 returns to
// its own place.
CString CGXMaskControl::ValueFromText(const CString& text) const {
    if (m_mask.IsEmpty()) return text;
    // A prompt that is itself a digit of a digit place (an account's zeros)
    // reads as that digit before the last place typed: the field shows it
    // amid the typed digits. Prompts after that place stay blanks.
    int last = -1;
    for (int i = 0; i < m_mask.GetLength() && i < text.GetLength(); ++i)
        if (IsPlace(m_mask[i]) && text[i] != PromptAt(i) && text[i] != ' ') last = i;
    CString out;
    for (int i = 0; i < m_mask.GetLength(); ++i) {
        if (!IsPlace(m_mask[i])) continue;
        char c = i < text.GetLength() ? text[i] : ' ';
        const bool digitPrompt = m_mask[i] == '#' && Fits('#', static_cast<unsigned char>(c));
        // With mask "####" and prompt "0", the text "1020" has its last typed place at index 2.
        // The zero at index 1 lies before it and is kept, the one at index 3 becomes a blank, and
        // the value is "102".
        out += c == PromptAt(i) && !(i < last && digitPrompt) ? ' ' : c;
    }
    // Only the end is trimmed; blanks in front hold the position of what follows.
    out.TrimRight();
    return out;
}

BOOL CGXMaskControl::GetValue(CString& result) {
    if (m_bActive && m_hWnd && ::IsWindow(m_hWnd))
        result = ValueFromText(WindowText(m_hWnd));
    else
        result = m_value;
    return TRUE;
}

BOOL CGXMaskControl::GetControlText(CString& result, ROWCOL, ROWCOL, LPCTSTR raw, const CGXStyle& style) {
    // The cell being drawn may have another mask than the bound one, so a temporary control takes
    // the mask from the passed style and leaves m_mask alone. It never creates a window.
    CGXMaskControl probe(m_pGrid);
    probe.SetMask(style.GetUserAttribute(GX_IDS_UA_INPUTMASK), style.GetUserAttribute(GX_IDS_UA_INPUTPROMPT));
    CString value = raw ? raw : "";
    result = probe.m_mask.IsEmpty() ? value : probe.ApplyMask(value);
    return TRUE;
}

// Gives the position after the last filled place, not the first gap: 4 for "1_.3_", 0 for an
// untouched layout. It reads the window, so callers check that one exists.
int CGXMaskControl::FirstFreePlace() const {
    const CString text = WindowText(m_hWnd);
    int pos = 0;
    for (int i = 0; i < m_mask.GetLength() && i < text.GetLength(); ++i)
        if (IsPlace(m_mask[i]) && text[i] != PromptAt(i)) pos = i + 1;
    return pos;
}

void CGXMaskControl::SetCaretEnd() {
    if (m_mask.IsEmpty() || !m_bActive || !m_hWnd || !::IsWindow(m_hWnd)) {
        CGXEditControl::SetCaretEnd();
        return;
    }
    // The end of the text would be past the last place, where nothing can be typed.
    const int pos = FirstFreePlace();
    ::SendMessage(m_hWnd, EM_SETSEL, pos, pos);
}

CString CGXMaskControl::EditText() {
    return ApplyMask(m_value);
}

void CGXMaskControl::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (m_mask.IsEmpty()) {
        CGXEditControl::OnChar(ch, repeat, flags);
        return;
    }
    if (ch == VK_RETURN || ch == VK_TAB || ch == VK_ESCAPE) return;
    CString text = WindowText(m_hWnd);
    DWORD sel = static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
    // Start of the selection, or the caret when nothing is selected.
    int pos = LOWORD(sel);
    if (ch == VK_BACK) {
        // Backspace clears the nearest place before the caret, stepping over fixed characters. In
        // "12.3_" with the caret at 3 it skips the dot and clears the 2, giving "1_.3_" with the
        // caret at 1.
        int p = pos - 1;
        while (p >= 0 && !IsPlace(m_mask[p]))
            --p;
        if (p < 0) {
            MessageBeep(MB_OK);
            return;
        }
        // The character is replaced and not removed, since text and mask have to stay aligned
        // index by index.
        text.SetAt(p, PromptAt(p));
        ::SetWindowText(m_hWnd, text);
        ::SendMessage(m_hWnd, EM_SETSEL, p, p);
        SetModify(TRUE);
        return;
    }
    // Ctrl+A selects the whole layout and Ctrl+C copies, as in a plain cell;
    // other control characters would break the layout.
    if (ch == 0x01 || ch == 0x03) {
        CGXEditControl::OnChar(ch, repeat, flags);
        return;
    }
    if (ch < 32) return;
    // A fixed character typed where the layout has it (the dots of a date):
    // before it the caret steps over it, just after it (typing stepped over
    // it already) it is taken as typed.
    if (HIWORD(sel) == LOWORD(sel) && !IsPlace(static_cast<char>(ch))) {
        if (pos < m_mask.GetLength() && !IsPlace(m_mask[pos]) && m_mask[pos] == static_cast<char>(ch)) {
            ::SendMessage(m_hWnd, EM_SETSEL, pos + 1, pos + 1);
            return;
        }
        if (pos > 0 && pos <= m_mask.GetLength() && !IsPlace(m_mask[pos - 1]) &&
            m_mask[pos - 1] == static_cast<char>(ch))
            return;
    }
    while (pos < m_mask.GetLength() && !IsPlace(m_mask[pos]))
        ++pos;
    // Tested before the selection is cleared, so a refused character leaves the text as it was.
    if (pos >= m_mask.GetLength() || !Fits(m_mask[pos], static_cast<unsigned char>(ch))) {
        MessageBeep(MB_OK);
        return;
    }
    // A whole selection typed over starts the layout afresh.
    if (HIWORD(sel) > LOWORD(sel) + 1) {
        for (int i = LOWORD(sel); i < HIWORD(sel) && i < m_mask.GetLength(); ++i)
            if (IsPlace(m_mask[i])) text.SetAt(i, PromptAt(i));
    }
    text.SetAt(pos, static_cast<char>(ch));
    ++pos;
    // The caret passes fixed characters at once, so the next digit needs no extra step.
    while (pos < m_mask.GetLength() && !IsPlace(m_mask[pos]))
        ++pos;
    ::SetWindowText(m_hWnd, text);
    ::SendMessage(m_hWnd, EM_SETSEL, pos, pos);
    // The text was set by code and not typed into the edit window, so the change is marked here.
    SetModify(TRUE);
}

BOOL CGXMaskControl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_DELETE && !m_mask.IsEmpty()) {
        CString text = WindowText(m_hWnd);
        DWORD sel = static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
        // Without a selection Delete clears the one position at the caret. Later characters do not
        // move up and fixed ones stay: "12.3_" with the caret at 1 becomes "1_.3_".
        int from = LOWORD(sel), to = std::max<int>(HIWORD(sel), from + 1);
        for (int i = from; i < to && i < m_mask.GetLength(); ++i)
            if (IsPlace(m_mask[i])) text.SetAt(i, PromptAt(i));
        ::SetWindowText(m_hWnd, text);
        ::SendMessage(m_hWnd, EM_SETSEL, from, from);
        SetModify(TRUE);
        return TRUE;
    }
    return CGXEditControl::OnKeyDown(key, repeat, flags);
}

LRESULT CGXMaskControl::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) && !m_mask.IsEmpty()) {
        // A click among the prompt's blanks puts the caret at the first free
        // place, not where the click fell: typed from there, the value would
        // start with blanks and its end would not fit. A click into what is
        // typed puts it there, to correct it.
        const LRESULT r = CGXEditControl::OnEditMessage(message, wParam, lParam);
        if (m_hWnd && ::IsWindow(m_hWnd)) {
            const DWORD sel = static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
            const int free = FirstFreePlace();
            // Only a bare caret is moved; text selected by dragging stays selected. In "12.__" a
            // click at 4 puts the caret at 2.
            if (LOWORD(sel) == HIWORD(sel) && static_cast<int>(LOWORD(sel)) > free)
                ::SendMessage(m_hWnd, EM_SETSEL, free, free);
        }
        return r;
    }
    if (message == WM_PASTE && !m_mask.IsEmpty()) {
        // Pasted characters go in as if typed; one that does not fit leaves the field as it was.
        CString before = WindowText(m_hWnd);
        LRESULT sel = ::SendMessage(m_hWnd, EM_GETSEL, 0, 0);
        CString clip = orn::ui::CurrentDriver().GetClipboardText();
        int pos = LOWORD(sel);
        // All changes go into this copy, and the window gets it only after the last character has
        // fitted.
        CString text = before;
        for (int i = 0; i < clip.GetLength(); ++i) {
            unsigned char c = static_cast<unsigned char>(clip[i]);
            // Fixed characters in the clipboard text are optional: for mask "##.##" both "12.34"
            // and "1234" give "12.34". The loop stops at a place or at a fixed character equal to
            // the pasted one.
            while (pos < m_mask.GetLength() && !IsPlace(m_mask[pos])) {
                if (c == static_cast<unsigned char>(m_mask[pos])) break;
                ++pos;
            }
            if (pos < m_mask.GetLength() && !IsPlace(m_mask[pos])) {
                ++pos; // the pasted text carries the fixed character itself
                continue;
            }
            // Text longer than the mask is refused as well, not cut off.
            if (pos >= m_mask.GetLength() || !Fits(m_mask[pos], c)) {
                MessageBeep(MB_OK);
                return 0;
            }
            text.SetAt(pos++, static_cast<char>(c));
        }
        ::SetWindowText(m_hWnd, text);
        ::SendMessage(m_hWnd, EM_SETSEL, pos, pos);
        SetModify(TRUE);
        return 0;
    }
    return CGXEditControl::OnEditMessage(message, wParam, lParam);
}

// ---------------------------------------------------------------- currency

CGXCurrencyEdit::CGXCurrencyEdit(CGXGridCore* grid, UINT id) : CGXEditControl(grid, id) {}

// Brings typed or stored text to one form: blanks and 0xA0 bytes go, a comma becomes a dot, and
// the number gets m_decimals digits. With two decimals "1 234,5" becomes "1234.50".
CString CGXCurrencyEdit::Normalize(const CString& textIn) const {
    std::string t;
    for (int i = 0; i < textIn.GetLength(); ++i) {
        char c = textIn[i];
        if (c == ' ' || c == '\xA0') continue;
        t += c == ',' ? '.' : c;
    }
    if (t.empty()) return CString();
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // strtod has to use up the whole text, so "12x" or a lone "-" gives an empty value. What it
    // reads as a number is accepted, so "1e3" becomes 1000.
    if (!end || *end) return CString();
    CString out;
    out.Format("%.*f", m_decimals, v);
    return out;
}

BOOL CGXCurrencyEdit::GetValue(CString& result) {
    CString raw;
    // The window may hold a half-typed number, so the form is settled on reading and not while
    // typing.
    CGXEditControl::GetValue(raw);
    result = Normalize(raw);
    return TRUE;
}

void CGXCurrencyEdit::SetValue(LPCTSTR raw) {
    CGXEditControl::SetValue(Normalize(raw ? raw : ""));
}

BOOL CGXCurrencyEdit::GetControlText(CString& result, ROWCOL, ROWCOL, LPCTSTR raw, const CGXStyle&) {
    // Uses this control's m_decimals, whatever the style of the drawn cell says.
    result = Normalize(raw ? raw : "");
    return TRUE;
}

void CGXCurrencyEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_RETURN || ch == VK_TAB || ch == VK_ESCAPE) return;
    // Control characters such as Backspace and Ctrl+C go through with the digits.
    if (ch < 32 || (ch >= '0' && ch <= '9')) {
        DefProc(WM_CHAR, ch, repeat);
        return;
    }
    CString text = WindowText(m_hWnd);
    DWORD sel = static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
    // The text that stays once the selection is replaced. With "1.5" fully selected it is empty,
    // so a new separator or sign is allowed.
    CString rest = text.Left(LOWORD(sel)) + text.Mid(HIWORD(sel));
    if ((ch == '.' || ch == ',') && rest.Find('.') < 0) {
        // A comma is entered as a dot, so the search above needs to look for only one separator.
        DefProc(WM_CHAR, '.', repeat);
        return;
    }
    if (ch == '-' && LOWORD(sel) == 0 && rest.Find('-') < 0) {
        DefProc(WM_CHAR, '-', repeat);
        return;
    }
    MessageBeep(MB_OK);
}

// ---------------------------------------------------------------- push button

BOOL CGXPushbutton::IsPressedCell(ROWCOL row, ROWCOL col) {
    // The control also draws other cells, so only the bound one may look pressed.
    return m_bPressed && IsInit(row, col);
}

void CGXPushbutton::Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                         const CGXStyle*) {
    CRect face = rect;
    // The face leaves out the last pixel on the right and at the bottom, where the cell's grid
    // lines lie. The fill of the whole rectangle below covers that strip.
    face.right -= 1;
    face.bottom -= 1;
    dc->FillSolidRect(&rect, style.GetInterior().GetColor());
    dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
    bool pressed = IsPressedCell(row, col) && !m_pGrid->IsPrinting();
    dc->DrawEdge(&face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A copy, so the caption can be centred on one line without changing the cell's style. Its
    // text is the choice list, not the value.
    CGXStyle caption = style;
    caption.SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER).SetWrapText(FALSE);
    DrawCellText(dc, face, style.GetChoiceListRef(), caption);
}

// Space presses on key down and clicks on key up, like the mouse. Its WM_CHAR is reported as
// handled, so it does not pass for typed text.
BOOL CGXPushbutton::KeyPressed(UINT message, UINT key, UINT, UINT) {
    if (key != VK_SPACE) return FALSE;
    if (message == WM_KEYDOWN) {
        m_bPressed = TRUE;
        m_pGrid->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
        return TRUE;
    }
    if (message == WM_KEYUP && m_bPressed) {
        m_bPressed = FALSE;
        m_pGrid->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
        OnClickedButton(nullptr);
        return TRUE;
    }
    return message == WM_CHAR;
}

BOOL CGXPushbutton::LButtonDown(UINT, CPoint, UINT) {
    // The rectangle is kept from the press, so moves and the release are judged against the same
    // area even if the cell shifts meanwhile.
    m_rectPressed = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
    m_bPressed = m_bTracking = TRUE;
    m_pGrid->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
    return TRUE;
}

BOOL CGXPushbutton::MouseMove(UINT, CPoint point, UINT) {
    if (!m_bTracking) return TRUE;
    BOOL inside = m_rectPressed.PtInRect(point);
    // Redraws only when the pointer crosses the edge, not on every move.
    if (inside != m_bPressed) {
        m_bPressed = inside;
        m_pGrid->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
    }
    return TRUE;
}

BOOL CGXPushbutton::LButtonUp(UINT, CPoint point, UINT) {
    BOOL click = m_bPressed && m_rectPressed.PtInRect(point);
    // State and picture are reset before the click is reported, so the handler finds the button
    // released.
    m_bPressed = m_bTracking = FALSE;
    m_pGrid->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
    if (click) OnClickedButton(nullptr);
    return TRUE;
}

// ---------------------------------------------------------------- check box

void CGXCheckBox::Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style, const CGXStyle*) {
    DrawBackground(dc, rect, style);
    // At most 13 pixels, less in a small cell: a height of 12 gives 10. With 2 or less, neither
    // box nor label is drawn.
    int size = std::min(13, std::min<int>(rect.Width(), rect.Height()) - 2);
    if (size > 2) {
        int x = rect.left + 3, y = rect.top + (rect.Height() - size) / 2;
        CRect box(x, y, x + size, y + size);
        CBrush frame(RGB(0, 0, 0));
        dc->FillSolidRect(&box, RGB(255, 255, 255));
        dc->FrameRect(&box, &frame);
        // Only the exact text "1" counts as checked; an empty value or any other text shows an
        // empty box.
        if (style.GetValueRef() == "1") {
            // The tick goes from the left edge down to a low point near the middle and up to the
            // top right, scaled with the box.
            dc->MoveTo(box.left + 2, box.top + size / 2);
            dc->LineTo(box.left + size / 2 - 1, box.bottom - 3);
            dc->LineTo(box.right - 2, box.top + 2);
        }
        // The label (the style's choice list) beside the box, as in a title cell.
        if (style.GetIncludeChoiceList() && !style.GetChoiceListRef().IsEmpty()) {
            CRect label = rect;
            label.left = box.right + 3;
            CGXStyle left = style;
            left.SetHorizontalAlignment(DT_LEFT);
            DrawCellText(dc, label, style.GetChoiceListRef(), left);
        }
    }
    DrawFrame(dc, rect, style);
}

void CGXCheckBox::Toggle() {
    if (!IsInit() || m_pGrid->IsReadOnly() || m_style.GetReadOnly()) return;
    // The current state is read from the grid and not from m_value, which dates from Init.
    // Anything other than "1" turns into "1".
    CString value = m_pGrid->GetValueRowCol(m_nRow, m_nCol) == "1" ? "0" : "1";
    m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol), value);
    m_value = value;
    // Reported after the value is written, so a handler that reads the cell gets the new state.
    OnClickedButton(nullptr);
}

BOOL CGXCheckBox::KeyPressed(UINT message, UINT key, UINT, UINT) {
    if (message == WM_KEYDOWN && key == VK_SPACE) {
        Toggle();
        return TRUE;
    }
    return FALSE;
}

BOOL CGXCheckBox::LButtonUp(UINT, CPoint point, UINT) {
    // The release decides: let go outside the cell, the box keeps its state.
    if (m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol).PtInRect(point)) Toggle();
    return TRUE;
}

// ---------------------------------------------------------------- bitmap

UINT CGXBitmapButton::ParseBitmapRef(const CString& text) {
    unsigned n = 0;
    char tail = 0;
    // Both conversions have to succeed and the character after the number has to be the bracket:
    // "#BMP(120)" gives 120, "#BMP(120" gives 0. Text after the bracket is ignored, and 0 stands
    // for no bitmap.
    if (std::sscanf(text, "#BMP(%u%c", &n, &tail) == 2 && tail == ')') return n;
    return 0;
}

void CGXBitmapButton::Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                           const CGXStyle*) {
    DrawBackground(dc, rect, style);
    UINT id = ParseBitmapRef(style.GetValueRef());
    HBITMAP bmp =
        id ? ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP), MAKEINTRESOURCE(id))
           : nullptr;
    if (bmp) {
        BITMAP info{};
        ::GetObject(bmp, sizeof info, &info);
        CDC mem;
        mem.CreateCompatibleDC(dc);
        HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(bmp));
        // Centres the bitmap without scaling: 16 pixels in a width of 40 start 12 from the left. A
        // bitmap larger than the cell gets a negative offset.
        dc->BitBlt(rect.left + (rect.Width() - info.bmWidth) / 2,
                   rect.top + (rect.Height() - info.bmHeight) / 2, info.bmWidth, info.bmHeight, &mem, 0, 0,
                   SRCCOPY);
        // The bitmap has to leave the memory context first; GDI does not delete one that is still
        // selected.
        mem.SelectObject(old);
        ::DeleteObject(bmp);
    } else {
        // The value is shown as text when it names no bitmap or the bitmap cannot be loaded.
        CString text;
        GetControlText(text, row, col, style.GetValueRef(), style);
        DrawCellText(dc, rect, text, style);
    }
    DrawFrame(dc, rect, style);
}

// ---------------------------------------------------------------- combo box

CGXComboBoxWnd::CGXComboBoxWnd(CGXGridCore* grid, UINT id, DWORD comboStyle)
    : CGXEditControl(grid, id), m_comboStyle(comboStyle) {}

CGXComboBoxWnd::~CGXComboBoxWnd() {
    // The edit box goes with the combo window; it must not call back into this
    // control while the base destroys that window.
    if (m_hEditBox && ::IsWindow(m_hEditBox)) {
        ::SetWindowLongPtr(m_hEditBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_editBoxProc));
        ::RemoveProp(m_hEditBox, kControlProp);
    }
}

// One choice per line, with carriage returns dropped. "A\n\nB\n" gives "A", an empty choice and
// "B": inner blank lines count, a final line break adds nothing.
std::vector<CString> CGXComboBoxWnd::SplitChoices(const CString& list) {
    std::vector<CString> out;
    CString cur;
    for (int i = 0; i < list.GetLength(); ++i) {
        char c = list[i];
        if (c == '\r') continue;
        if (c == '\n') {
            out.push_back(cur);
            cur.Empty();
        } else {
            cur += c;
        }
    }
    if (!cur.IsEmpty()) out.push_back(cur);
    return out;
}

void CGXComboBoxWnd::Init(ROWCOL row, ROWCOL col) {
    CGXEditControl::Init(row, col);
}

void CGXComboBoxWnd::FillItems() {
    ::SendMessage(m_hWnd, CB_RESETCONTENT, 0, 0);
    // The list is emptied and filled on each activation, because the same window serves cells with
    // different choices.
    for (const CString& item : SplitChoices(m_style.GetChoiceListRef()))
        ::SendMessage(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(item)));
}

// The combo's edit box (id 1001, as the platform makes it) reports to this
// control: its keys, characters and the loss of the focus are the cell's.
void CGXComboBoxWnd::HookEditBox() {
    // A list without typing has no edit box, and a box already hooked must not be hooked again:
    // m_editBoxProc would then hold EditBoxHook itself and calls to it would never end.
    if (!TakesTypedText() || (m_hEditBox && ::IsWindow(m_hEditBox))) return;
    m_hEditBox = ::GetDlgItem(m_hWnd, 1001);
    if (!m_hEditBox) return;
    ::SetProp(m_hEditBox, kControlProp, static_cast<HANDLE>(this));
    m_editBoxProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
        m_hEditBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CGXComboBoxWnd::EditBoxHook)));
}

LRESULT CALLBACK CGXComboBoxWnd::EditBoxHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CGXComboBoxWnd*>(::GetProp(hwnd, kControlProp));
    if (!self) return ::DefWindowProc(hwnd, message, wParam, lParam);
    return self->OnEditBoxMessage(message, wParam, lParam);
}

LRESULT CGXComboBoxWnd::EditBoxProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_editBoxProc ? ::CallWindowProc(m_editBoxProc, m_hEditBox, message, wParam, lParam)
                         : ::DefWindowProc(m_hEditBox, message, wParam, lParam);
}

LRESULT CGXComboBoxWnd::OnEditBoxMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CellWindowMessage(*this, message, wParam, lParam, [this](UINT m, WPARAM w, LPARAM l) {
        // The list's keys are the combo's, as on the platform.
        const bool listKey =
            m == WM_KEYDOWN && (w == VK_UP || w == VK_DOWN || w == VK_PRIOR || w == VK_NEXT || w == VK_F4);
        // The focus is in the edit box, but these keys have to move or open the list, so they go
        // to the combo window's former procedure.
        return listKey ? DefProc(m, w, l) : EditBoxProc(m, w, l);
    });
}

void CGXComboBoxWnd::SetActive(BOOL active) {
    if (!active) {
        CGXEditControl::SetActive(FALSE);
        return;
    }
    if (!IsInit()) return;
    // The base activation is not used here, as it sends messages meant for a plain edit window.
    // The order matters: the edit box is hooked and the items are filled in before the value is
    // looked up.
    if (!PlaceWindowOnCell()) return;
    HookEditBox();
    FillItems();
    // The search covers the whole list and ignores case. An empty value selects nothing, even if
    // the list has an empty item.
    LRESULT found = ::SendMessage(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_value)));
    ::SendMessage(m_hWnd, CB_SETCURSEL,
                  m_value.IsEmpty() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
    // A typed text that is no item stays in the edit box.
    if (TakesTypedText() && found < 0) ::SetWindowText(m_hWnd, m_value);
    // The starting state is read back from the window, since the item found may differ in case
    // from m_value and would otherwise look like an edit.
    m_startSel = static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0));
    m_startText = WindowText(m_hWnd);
    m_bActive = TRUE;
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetFocus(m_hWnd);
}

void CGXComboBoxWnd::SetCaretEnd() {
    // Only the inner edit box has a caret to place; a combo without one is left alone.
    if (!m_bActive || !m_hEditBox || !::IsWindow(m_hEditBox)) return;
    int len = ::GetWindowTextLength(m_hEditBox);
    ::SendMessage(m_hEditBox, EM_SETSEL, len, len);
}

HWND CGXComboBoxWnd::GetHwnd() {
    // Null while inactive, which makes CGXControl::Draw paint the text itself.
    if (!m_bActive) return nullptr;
    return m_hEditBox && ::GetFocus() == m_hEditBox ? m_hEditBox : m_hWnd;
}

BOOL CGXComboBoxWnd::GetValue(CString& result) {
    if (!(m_bActive && m_hWnd && ::IsWindow(m_hWnd))) {
        result = m_value;
        return TRUE;
    }
    if (TakesTypedText()) {
        result = WindowText(m_hWnd);
        return TRUE;
    }
    // Without typing the value is the selected item, or empty when nothing is selected.
    int sel = static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0));
    result.Empty();
    if (sel < 0) return TRUE;
    int len = static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, sel, 0));
    // CB_GETLBTEXTLEN answers -1 on failure; the lower bound keeps the buffer at one zero byte or
    // more.
    std::vector<char> buf(static_cast<size_t>(std::max(len, 0)) + 1);
    ::SendMessage(m_hWnd, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buf.data()));
    result = buf.data();
    return TRUE;
}

void CGXComboBoxWnd::SetValue(LPCTSTR raw) {
    m_value = raw ? raw : "";
    if (m_bActive && m_hWnd && ::IsWindow(m_hWnd)) {
        LRESULT found = ::SendMessage(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_value)));
        ::SendMessage(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        // The -1 of a failed search has just cleared the selection, so the text is put into the
        // edit box by hand.
        if (TakesTypedText() && found < 0) ::SetWindowText(m_hWnd, m_value);
    }
}

BOOL CGXComboBoxWnd::GetModify() {
    if (!m_bActive) return FALSE;
    if (m_bModify) return TRUE;
    if (!m_hWnd || !::IsWindow(m_hWnd)) return FALSE;
    // A typed combo is judged by its text, a list by the index of its selection.
    if (TakesTypedText()) return WindowText(m_hWnd) != m_startText;
    return ::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0) != m_startSel;
}

BOOL CGXComboBoxWnd::KeyPressed(UINT message, UINT key, UINT repeat, UINT flags) {
    if (message != WM_CHAR || !m_bActive || !m_hWnd) return FALSE;
    ::SendMessage(m_hWnd, WM_CHAR, key, repeat);
    return TRUE;
}

BOOL CGXComboBoxWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Up and down move through the list. The base would end the edit and move to another cell, as
    // it still does for Tab.
    if (key == VK_UP || key == VK_DOWN) return FALSE;
    return CGXEditControl::OnKeyDown(key, repeat, flags);
}

void CGXComboBoxWnd::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_RETURN || ch == VK_TAB || ch == VK_ESCAPE) return;
    // A typed character goes into the edit box; the combo's own handling
    // (the list's search) serves the list without one.
    if (m_hEditBox && ::IsWindow(m_hEditBox))
        EditBoxProc(WM_CHAR, ch, static_cast<LPARAM>(repeat) | (static_cast<LPARAM>(flags) << 16));
    else
        DefProc(WM_CHAR, ch, repeat);
}

void CGXComboBoxWnd::OnKillFocus(HWND newFocus) {
    // The focus moving between the combo and its edit box stays in the cell.
    if (newFocus && m_hEditBox && (newFocus == m_hEditBox || newFocus == m_hWnd)) return;
    // The base knows only the grid and the combo window, so a move into the inner edit box has to
    // be filtered out above or it would end the edit.
    CGXEditControl::OnKillFocus(newFocus);
}
