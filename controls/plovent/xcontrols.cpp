/*
 * Gives dialog controls a fixed state, and edits and combos an obligatory one, each shown as a
 * coloured frame drawn over the standard painting. A fixed edit becomes read-only, while a fixed
 * combo or check button lets the change happen and puts the remembered value back when the
 * notification is reflected to OnChildNotify. List boxes and drop-down lists use a pop-up to show
 * texts wider than their row. CFixedFields finds a dialog's controls by a query message to save or
 * restore fixed values, and the DDX functions exchange combo values with the dialog.
 */
#include "xcontrols.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/win/exceptions.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/module.h"
#include "platform/win/ui/hint.h"

#ifndef CTLCOLOR_LISTBOX
#define CTLCOLOR_LISTBOX 2
#endif

namespace {
const COLORREF kFixedColour = RGB(255, 0, 0);
const COLORREF kObligatoryColour = RGB(128, 0, 128);

// The frames of the two states, drawn after the control painted itself.
void PaintStateFrames(CWnd* wnd, bool fixed, bool obligatory, int fixedPenWidth) {
    CRect client;
    wnd->GetClientRect(&client);
    if (fixed) {
        CClientDC dc(wnd);
        CPen pen(PS_SOLID, fixedPenWidth, kFixedColour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(0, 0);
        dc.LineTo(client.right - 1, 0);
        // The right and bottom of a client rectangle lie just outside it, so the last visible
        // pixel is one less.
        dc.LineTo(client.right - 1, client.bottom - 1);
        dc.LineTo(0, client.bottom - 1);
        dc.LineTo(0, 0);
        dc.SelectObject(old);
    }
    if (obligatory) {
        // Around the field, two pixels out from the client area, on the window's
        // border; a thinner border takes the frame on its outer edge.
        CRect window;
        wnd->GetWindowRect(&window);
        CPoint origin(0, 0);
        wnd->ClientToScreen(&origin);
        window.OffsetRect(-origin.x, -origin.y); // the window in client coordinates
        CRect frame(-2, -2, client.right + 2, client.bottom + 2);
        // With a 3-pixel border the window starts at -3 in client coordinates and the frame at -2,
        // which is pixel 1 of the window DC. With a 1-pixel border the window starts at -1, the
        // frame is cut to -1 and lands on pixel 0.
        frame.IntersectRect(&frame, &window);
        frame.OffsetRect(-window.left, -window.top); // a window DC starts at the window's corner
        CWindowDC dc(wnd);
        CPen pen(PS_SOLID, 1, kObligatoryColour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(frame.left, frame.top);
        dc.LineTo(frame.right - 1, frame.top);
        dc.LineTo(frame.right - 1, frame.bottom - 1);
        dc.LineTo(frame.left, frame.bottom - 1);
        dc.LineTo(frame.left, frame.top);
        dc.SelectObject(old);
    }
    // The frames were drawn outside BeginPaint, so whatever is still marked invalid is cleared
    // here and does not bring another WM_PAINT.
    wnd->ValidateRect(nullptr);
}

void PostSelChange(CWnd* wnd, UINT code) {
    // A selection set by program sends no notification, so this one imitates it: control id in the
    // low word, code in the high word, window handle as lParam. It is posted, so the parent
    // handles it after the current key is finished. A fixed combo gets its old selection back at
    // that point, in OnChildNotify.
    CWnd* parent = wnd->GetParent();
    if (parent && parent->GetSafeHwnd())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(wnd->GetDlgCtrlID(), code),
                            reinterpret_cast<LPARAM>(wnd->GetSafeHwnd()));
}

void MoveFocus(CWnd* wnd, bool previous) {
    CWnd* parent = wnd->GetParent();
    // With lParam 0, wParam gives a direction: 1 for the previous control, 0 for the next.
    if (parent) parent->PostMessage(WM_NEXTDLGCTL, previous ? 1 : 0, 0);
}
} // namespace

// ---------------------------------------------------------------- XEdit

IMPLEMENT_DYNCREATE(XEdit, CEdit)

BEGIN_MESSAGE_MAP(XEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_PAINT()
ON_MESSAGE(WM_QUERY_CONTROL_TYPE, OnQueryControlType)
END_MESSAGE_MAP()

XEdit::XEdit() = default;
XEdit::~XEdit() = default;

LRESULT XEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Refused before any class's own paste handler sees it, as their keys are.
    if (message == WM_PASTE && (IsFixed() || IsReadOnly())) return 0;
    if (message == WM_CHAR) {
        // Ctrl+A selects the whole field, whatever characters the field's own
        // handling takes; what is typed next replaces it.
        if (wParam == 0x01) {
            Select(0, Text().GetLength());
            return 0;
        }
        // BackSpace over a selection clears it all as Delete does, in a
        // field of a fixed layout too (which would clear one position).
        int start = 0, end = 0;
        GetSelection(start, end);
        // The key is sent as a Delete through the message map, so a derived class handles it with
        // its own rules. The mask keeps the repeat count and drops the scan code and flags, which
        // belong to BackSpace.
        if (wParam == '\b' && start != end && !IsFixed() && !IsReadOnly())
            return CEdit::WindowProc(WM_KEYDOWN, VK_DELETE, lParam & 0xFFFF);
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void XEdit::Fix(int on) {
    // A field that is read-only without being fixed was locked by someone else. Going on, even
    // with 0, would clear that lock through EM_SETREADONLY.
    if (!IsFixed() && IsReadOnly()) return;
    // Bit 1 of m_nState is the fixed state and bit 2 the obligatory one; each setter leaves the
    // other's bit alone.
    m_nState = on ? (m_nState | 1) : (m_nState & ~1);
    if (GetSafeHwnd()) {
        SendMessage(EM_SETREADONLY, IsFixed() ? TRUE : FALSE, 0);
        Invalidate();
    }
}

void XEdit::SetObligatory(int on) {
    m_nState = on ? (m_nState | 2) : (m_nState & ~2);
    if (GetSafeHwnd()) Invalidate();
}

int XEdit::GetCaretPosition() const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    int line = static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    return MAKELONG(end, (GetStyle() & ES_MULTILINE) ? line : 0);
}

void XEdit::SetCaretPosition(int position) {
    // Takes a plain character index. Both ends are the same, so nothing stays selected.
    SendMessage(EM_SETSEL, position, position);
    SendMessage(EM_SCROLLCARET, 0, 0);
}

void XEdit::SetText(const char* text) {
    SetWindowText(text ? text : "");
}

void XEdit::GetText(char* buffer, int size) const {
    if (!buffer || size <= 0) return;
    const CString text = Text();
    // The size includes the terminator: with a size of 10 a text of 12 characters is cut to 9. A
    // null buffer or a size of 0 or less is left untouched.
    const int n = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
    buffer[n] = '\0';
}

void XEdit::NotifyParent(unsigned short code) {
    PostSelChange(this, code);
}

CString XEdit::Text() const {
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    return text;
}

void XEdit::GetSelection(int& start, int& end) const {
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s), end = static_cast<int>(e);
}

void XEdit::Select(int start, int end) {
    SendMessage(EM_SETSEL, start, end);
    SendMessage(EM_SCROLLCARET, 0, 0);
}

void XEdit::Show(const CString& text, int caret) {
    // Setting an equal text would still drop the undo step and, in a single-line field, send
    // EN_CHANGE, so it is left out.
    if (Text() != text) SetWindowText(text);
    Select(caret, caret);
}

void XEdit::ShowSelectedAll(const CString& text) {
    if (Text() != text) SetWindowText(text);
    Select(0, -1);
}

void XEdit::ClickWithoutValue() {
    // The first click only brings the focus; a click in a field that already has it selects the
    // whole text.
    if (CWnd::GetFocus() != this)
        SetFocus();
    else
        Select(0, -1);
}

void XEdit::ReplaceSelection(const CString& text) {
    // TRUE makes the replacement undoable, which UndoLast relies on.
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetString()));
}

bool XEdit::PasteOverSelectionOrAll() {
    const CString clip = orn::controls::ClipboardText();
    if (clip.IsEmpty()) return false;
    int start = 0, end = 0;
    GetSelection(start, end);
    // Without a selection the whole content is replaced, not added to at the caret. An empty
    // clipboard has already returned false and left the field unchanged.
    if (start == end) Select(0, -1);
    ReplaceSelection(clip);
    return true;
}

void XEdit::UndoLast() {
    SendMessage(EM_UNDO, 0, 0);
}

void XEdit::SetModified(bool modified) {
    SendMessage(EM_SETMODIFY, modified ? TRUE : FALSE, 0);
}

bool XEdit::IsReadOnly() const {
    return GetSafeHwnd() && (GetStyle() & ES_READONLY) != 0;
}

bool XEdit::ControlHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}
bool XEdit::ShiftHeld() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

void XEdit::DefaultChar(UINT ch) {
    const MSG* msg = GetCurrentMessage();
    // Goes straight to the standard edit procedure, past WindowProc and the message map, so a
    // class can pass on another character than the one that arrived. Default would repeat the
    // original one. Outside a message, lParam is 1, a repeat count of one.
    DefWindowProc(WM_CHAR, ch, msg ? msg->lParam : 1);
}

void XEdit::DefaultKey(UINT vk) {
    const MSG* msg = GetCurrentMessage();
    DefWindowProc(WM_KEYDOWN, vk, msg ? msg->lParam : 1);
}

// Up and Down leave a single-line field for the neighbouring control. A multi-line field is left
// only from its first or last line and with nothing selected. With Shift held, keys go to the
// standard handling, which extends the selection.
void XEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    if (!ShiftHeld()) {
        const bool multi = (GetStyle() & ES_MULTILINE) != 0;
        int start = 0, end = 0;
        GetSelection(start, end);
        if (ch == VK_UP) {
            const int line = static_cast<int>(SendMessage(EM_LINEFROMCHAR, start, 0));
            if (!multi || (line == 0 && start == end)) {
                MoveFocus(this, true);
                return;
            }
            // Drops the selection to its start, so that the standard handling below moves up from
            // there. Down does the same from the end.
            if (start != end) Select(start, start);
        } else if (ch == VK_DOWN) {
            const int line = static_cast<int>(SendMessage(EM_LINEFROMCHAR, end, 0));
            const int last = static_cast<int>(SendMessage(EM_GETLINECOUNT, 0, 0)) - 1;
            if (!multi || (line == last && start == end)) {
                MoveFocus(this, false);
                return;
            }
            if (start != end) Select(end, end);
        } else if (ch == VK_F7 && m_bEnableFix) {
            // A read-only field that is not fixed stays as it is.
            if (IsFixed() || !IsReadOnly()) {
                // Flips only the fixed bit, then brings the edit's read-only style into line with
                // it.
                m_nState ^= 1;
                SendMessage(EM_SETREADONLY, IsFixed() ? TRUE : FALSE, 0);
                Invalidate();
            }
        }
    }
    // The standard handling of the key as it came, whatever a derived field passed.
    Default();
}

bool orn::plovent::FixedKeys::IsSeparator(int pos) const {
    return std::find(separators.begin(), separators.end(), pos) != separators.end();
}

void XEdit::FixedLayoutKeyDown(UINT ch, UINT repeat, UINT flags, const orn::plovent::FixedKeys& keys) {
    // Keeps a text of fixed length: Delete overwrites characters with the placeholder and does not
    // remove them. The end of the selection is taken as the caret.
    int start = 0, caret = 0;
    GetSelection(start, caret);
    if ((ch == VK_LEFT && keys.IsSeparator(caret - 1)) ||
        (ch == VK_RIGHT && keys.IsSeparator(caret + keys.rightReach))) {
        // Each call passes the current message on once, so two calls move the caret two places and
        // over the separator. In "12.05.2024" with separators at 2 and 5, Left from 3 ends at 1.
        XEdit::OnKeyDown(ch, repeat, flags);
        XEdit::OnKeyDown(ch, repeat, flags);
        return;
    }
    if (ch != VK_DELETE) {
        XEdit::OnKeyDown(ch, repeat, flags);
        return;
    }
    if (IsReadOnly() || IsFixed()) return;
    std::string text = Text().str();
    const int size = static_cast<int>(text.size());
    if (start != caret) {
        // With "_" as placeholder and limits that allow it, deleting positions 1 to 3 of
        // "12.05.2024" gives "1_._5.2024". The separator stays unless separatorFill is set. The
        // loop stops at the end of the selection, the limit or the text, whichever comes first.
        for (int i = start; i < caret && i < keys.selectionLimit && i < size; ++i) {
            if (!keys.IsSeparator(i))
                text[i] = keys.placeholder;
            else if (keys.separatorFill)
                text[i] = keys.separatorFill;
        }
        caret = start;
    } else {
        // On a separator the caret first steps to the character behind it: Delete at 2 in
        // "12.05.2024" clears position 3 and leaves the caret there.
        if (keys.IsSeparator(caret)) ++caret;
        if (caret < keys.deleteLimit && caret < size) text[caret] = keys.placeholder;
    }
    Show(CString(text), caret);
}

void XEdit::OnPaint() {
    Default();
    PaintStateFrames(this, IsFixed() != 0, IsObligatory() != 0, 1);
}

// The answer lets CFixedFields tell the kinds of control apart without knowing their ids; combos
// and buttons answer in the same way.
LRESULT XEdit::OnQueryControlType(WPARAM, LPARAM) {
    return XCONTROL_TYPE_EDIT;
}

// ---------------------------------------------------------------- XComboBox

IMPLEMENT_DYNCREATE(XComboBox, CComboBox)

BEGIN_MESSAGE_MAP(XComboBox, CComboBox)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_PAINT()
ON_MESSAGE(WM_QUERY_CONTROL_TYPE, OnQueryControlType)
ON_WM_CTLCOLOR()
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropdown)
END_MESSAGE_MAP()

XComboBox::XComboBox() = default;
XComboBox::~XComboBox() = default;

void XComboBox::Fix(int on) {
    // The selection is taken only on the way into the fixed state. A repeated Fix(1) must not
    // replace the value that OnChildNotify puts back.
    if (!IsFixed()) m_lRemembered = GetSelectionData();
    m_nState = on ? (m_nState | 1) : (m_nState & ~1);
    if (GetSafeHwnd()) Invalidate();
}

void XComboBox::SetObligatory(int on) {
    m_nState = on ? (m_nState | 2) : (m_nState & ~2);
    if (GetSafeHwnd()) Invalidate();
}

// Selects by item data, not by position. If several items carry the same data the first one wins;
// if none does, the selection is cleared and -1 returned.
int XComboBox::SetSelData(long data) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (static_cast<long>(GetItemData(i)) == data) {
            SetCurSel(i);
            return i;
        }
    SetCurSel(-1);
    return -1;
}

int XComboBox::GetSelectionData() {
    if (!GetSafeHwnd()) return -1;
    const int sel = GetCurSel();
    // The result -1 stands for no window or no selection, so an item whose own data is -1 cannot
    // be told from these.
    return sel < 0 ? -1 : static_cast<int>(GetItemData(sel));
}

int XComboBox::FindSubString(char* pattern) {
    std::vector<CString> items;
    const int count = GetSafeHwnd() ? GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        items.push_back(text);
    }
    return orn::plovent::FindSubStringIn(items, pattern);
}

void XComboBox::PreSubclassWindow() {
    // A newly attached window has not been filled yet; clearing the flag makes DDX_XCode call
    // Reload the next time it loads a value.
    m_bLoaded = 0;
    CComboBox::PreSubclassWindow();
}

void XComboBox::NotifySelChange() {
    PostSelChange(this, CBN_SELCHANGE);
}

BOOL XComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        if (IsFixed()) {
            // The list has already changed when CBN_SELCHANGE comes, so a fixed combo cannot
            // refuse it and goes back to the remembered data. This covers the mouse as well as the
            // keys that post the notification themselves.
            SetSelData(m_lRemembered);
            MessageBeep(MB_ICONEXCLAMATION);
        } else {
            m_lRemembered = GetSelectionData();
        }
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

void XComboBox::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    switch (ch) {
    // These keys return without Default. BackSpace only forgets the typed characters and leaves
    // the selection alone.
    case VK_BACK:
        m_typed.Clear();
        return;
    case VK_SPACE: {
        m_typed.Clear();
        const int count = GetCount();
        if (count > 0) {
            // Steps to the next item and wraps round: of 3 items, 2 leads to 3 and so back to 0.
            // With nothing selected, -1 leads to 0.
            const int next = GetCurSel() + 1;
            SetCurSel(next >= count ? 0 : next);
        }
        NotifySelChange();
        return;
    }
    case VK_UP:
    case VK_DOWN:
        // With the list closed the arrows move between controls; with it open they belong to the
        // list.
        if (!GetDroppedState()) {
            MoveFocus(this, ch == VK_UP);
            return;
        }
        break;
    case VK_DELETE:
        m_typed.Clear();
        SetCurSel(-1);
        NotifySelChange();
        return;
    case VK_F7:
        if (m_bEnableFix) {
            // Remembers the selection before the bit is set, as Fix does, so that later changes
            // can be undone.
            if (!IsFixed()) m_lRemembered = GetSelectionData();
            m_nState ^= 1;
            Invalidate();
        }
        break;
    default:
        break;
    }
    Default();
}

void XComboBox::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch < 32 || ch == '.') {
        Default();
        return;
    }
    // The space bar has already done its work in OnKeyDown; its character must not join the typed
    // text.
    if (ch == ' ') return;
    m_typed.Add(static_cast<char>(ch), orn::plovent::NowSeconds());
    const int item = FindSubString(m_typed.Buffer());
    if (item < 0) MessageBeep(MB_ICONEXCLAMATION);
    // When nothing matches, item is -1, which clears the selection after the beep.
    SetCurSel(item);
    NotifySelChange();
    if (GetDroppedState() && item >= 0) {
        // A step away and back ends on the same item: item 3 goes to 2 and returns to 3. Item 0
        // has nothing above it, so it goes down first. The list must be open, or OnKeyDown would
        // move the focus instead.
        SendMessage(WM_KEYDOWN, item == 0 ? VK_DOWN : VK_UP, 0);
        SendMessage(WM_KEYDOWN, item == 0 ? VK_UP : VK_DOWN, 0);
    }
}

void XComboBox::OnPaint() {
    Default();
    PaintStateFrames(this, IsFixed() != 0, IsObligatory() != 0, 0);
}

LRESULT XComboBox::OnQueryControlType(WPARAM, LPARAM) {
    return XCONTROL_TYPE_COMBO;
}

HBRUSH XComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // When the drop-down list asks for its colours, its window handle becomes known here, which is
    // the moment to attach the hint list to it. The brush itself still comes from the standard
    // handling.
    CHintListBox::TakeDropDownList(wnd, ctlColor);
    return reinterpret_cast<HBRUSH>(Default());
}

void XComboBox::OnDropdown() {
    CClientDC dc(this);
    CFont* font = GetFont();
    // The list draws in the control's font, so the texts must be measured in it and not in the
    // default font of the device context.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int longest = -1, widest = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        // Only a text with more characters than those before it is measured.
        if (text.GetLength() > longest) {
            longest = text.GetLength();
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
        }
    }
    // Leaves room for a space on each side of the text and for a vertical scroll bar.
    int width = widest + 2 * static_cast<int>(dc.GetTextExtent(" ").cx) + GetSystemMetrics(SM_CXVSCROLL);
    if (old) dc.SelectObject(old);
    CRect rect;
    GetWindowRect(&rect);
    // The list may reach only to the right edge of the screen: on a screen of 1920 pixels a field
    // starting at 1700 gets at most 220. Windows still keeps the list at least as wide as the
    // field.
    width = std::min(width, static_cast<int>(GetSystemMetrics(SM_CXSCREEN) - rect.left));
    SetDroppedWidth(width);
}

// ---------------------------------------------------------------- hints

BEGIN_MESSAGE_MAP(CHintPopup, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CHintPopup::~CHintPopup() {
    if (GetSafeHwnd()) DestroyWindow();
}

bool CHintPopup::ShowFor(CListBox* owner, int item, const CRect& itemScreen, const CString& text) {
    LOGFONT lf = orn::gdi::DefaultGuiFont();
    if (CFont* font = owner ? owner->GetFont() : nullptr) font->GetLogFont(&lf);
    // As wide as the screen that shows the list draws the text, when it draws wider.
    const auto measure = [&lf](const CString& s) {
        return static_cast<int>(orn::gdi::ScreenTextWidth(lf, s.GetString(), s.GetLength()));
    };
    // A text of 98 pixels fits an item of 100, one of 99 does not. A hint left over from another
    // item is removed when the text fits.
    if (measure(text) + 2 <= itemScreen.Width()) {
        if (GetSafeHwnd()) DestroyWindow();
        return false;
    }
    static bool registered = false;
    // A window class can be registered only once per process. The flag is set after success, so a
    // call that threw is tried again the next time.
    if (!registered) {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1));
        wc.lpszClassName = ClassName();
        if (!::RegisterClass(&wc)) AfxThrowResourceException();
        registered = true;
    }
    // Over its own item, whole within the screen's work area: a text wider
    // than the room right of the item is broken into lines by the hints' rule,
    // to the screen's whole width where that room is narrow, and the window
    // moves back to stay on the screen.
    CRect work;
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) || work.IsRectEmpty())
        work.SetRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    constexpr int kChrome = 4; // the border and a pixel of room on each side
    int room = static_cast<int>(work.right) - std::max(itemScreen.left, work.left) - kChrome;
    // On a work area from 0 to 1920, an item at 1500 leaves 1920 - 1500 - 4 = 416 pixels. That is
    // less than half, so lines may be 1916 wide and the window is moved left below.
    if (room < work.Width() / 2) room = work.Width() - kChrome;
    const std::vector<CString> lines = orn::ui::HintLines(text, room, measure);
    int widest = 0;
    m_strShown.Empty();
    for (const CString& line : lines) {
        widest = std::max(widest, measure(line));
        m_strShown += (m_strShown.IsEmpty() ? "" : "\n") + line;
    }
    m_bLines = lines.size() > 1;
    const int tall =
        static_cast<int>(lines.size()) * static_cast<int>(orn::gdi::FontMetrics(lf).tmHeight) + kChrome;
    // Width and height are cut to the work area, which also keeps the upper bound of each clamp
    // below from falling under its lower bound, as std::clamp requires.
    const int w = std::min(widest + kChrome, work.Width());
    const int h = std::min(std::max(itemScreen.Height(), m_bLines ? tall : 0), work.Height());
    const CRect rect(CPoint(std::clamp(static_cast<int>(itemScreen.left), static_cast<int>(work.left),
                                       static_cast<int>(work.right) - w),
                            std::clamp(static_cast<int>(itemScreen.top), static_cast<int>(work.top),
                                       static_cast<int>(work.bottom) - h)),
                     CSize(w, h));
    m_nItem = item;
    // OnPaint asks the owner for its font, so the list must still exist whenever the hint is
    // painted.
    m_pOwner = owner;
    m_strText = text;
    m_strClass = ClassName();
    // A window that is already there is moved, not made again. It is shown without being
    // activated, so the focus stays in the list.
    if (!GetSafeHwnd())
        CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, ClassName(), "", WS_POPUP | WS_BORDER, rect.left, rect.top,
                 rect.Width(), rect.Height(), nullptr, nullptr);
    else
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A new text in a window of the same size would not be repainted by itself; UpdateWindow then
    // paints it at once.
    Invalidate();
    UpdateWindow();
    return true;
}

void CHintPopup::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_HIGHLIGHT));
    // The font the text was measured in.
    if (m_pOwner && m_pOwner->GetFont())
        dc.SelectObject(m_pOwner->GetFont());
    else
        dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    if (m_bLines) {
        CRect inside = client;
        // Keeps the lines one pixel away from the focus rectangle drawn round the edge.
        inside.DeflateRect(1, 1);
        dc.DrawText(m_strShown, &inside, DT_NOPREFIX | DT_NOCLIP);
    } else {
        dc.DrawText(m_strShown, &client, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    }
    dc.DrawFocusRect(&client);
}

BEGIN_MESSAGE_MAP(CHintListBox, CListBox)
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_VSCROLL()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CHintListBox::CHintListBox() : m_pHint(std::make_unique<CHintPopup>()) {}
CHintListBox::~CHintListBox() = default;

CHintListBox& CHintListBox::Shared() {
    // One instance serves the drop-down lists of all combos here, attached to one list at a time.
    static CHintListBox shared;
    return shared;
}

void CHintListBox::TakeDropDownList(CWnd* wnd, UINT ctlColor) {
    // A box with an edit asks for the edit's colours too: taking the edit would
    // hold the shared instance for good, and no list would show a hint.
    if (ctlColor == CTLCOLOR_LISTBOX && wnd && !Shared().GetSafeHwnd())
        Shared().SubclassWindow(wnd->GetSafeHwnd());
}

BOOL CHintListBox::DestroyWindow() {
    // The hint is a top-level window made without an owner, so it would not go away together with
    // the list.
    HideHint();
    return CListBox::DestroyWindow();
}

void CHintListBox::HideHint() {
    if (m_pHint && m_pHint->GetSafeHwnd()) m_pHint->DestroyWindow();
}

void CHintListBox::ShowHintForSelection() {
    // The hint belongs to the selected item, not to the one under the mouse. Without a window or a
    // selection it is hidden.
    const int sel = GetSafeHwnd() ? GetCurSel() : -1;
    CRect item, client;
    if (sel < 0 || GetItemRect(sel, &item) == LB_ERR) {
        HideHint();
        return;
    }
    GetClientRect(&client);
    // A row that is only partly visible gets no hint. The test needs client coordinates, so it
    // comes before the conversion to the screen.
    if (item.top < client.top || item.bottom > client.bottom) {
        HideHint();
        return;
    }
    CString text;
    GetText(sel, text);
    ClientToScreen(&item);
    m_pHint->ShowFor(this, sel, item, text);
}

void CHintListBox::OnMouseMove(UINT flags, CPoint point) {
    // The standard handling runs first, because in an open drop-down list it moves the selection
    // to the row under the mouse, and the hint follows that.
    Default();
    ShowHintForSelection();
}

void CHintListBox::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    Default();
    ShowHintForSelection();
}

void CHintListBox::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    Default();
    ShowHintForSelection();
}

void CHintListBox::OnShowWindow(BOOL show, UINT status) {
    Default();
    // A drop-down list is hidden when it closes. The shared instance lets go of it here, since
    // TakeDropDownList attaches only while no window is held. Other list boxes stay attached and
    // lose only their hint.
    if (!show) {
        HideHint();
        // Free for the next drop-down list.
        if (this == &Shared()) UnsubclassWindow();
    }
}

BEGIN_MESSAGE_MAP(CHintCombo, CComboBox)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CHintCombo::CHintCombo() = default;
CHintCombo::~CHintCombo() = default;

HBRUSH CHintCombo::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    CHintListBox::TakeDropDownList(wnd, ctlColor);
    return reinterpret_cast<HBRUSH>(Default());
}

// ---------------------------------------------------------------- XListBox

IMPLEMENT_DYNCREATE(XListBox, CListBox)

BEGIN_MESSAGE_MAP(XListBox, CHintListBox)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

XListBox::XListBox() = default;
XListBox::~XListBox() = default;

int XListBox::FindSubString(char* pattern) {
    std::vector<CString> items;
    const int count = GetSafeHwnd() ? GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        GetText(i, text);
        items.push_back(text);
    }
    return orn::plovent::FindSubStringIn(items, pattern);
}

void XListBox::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch < 32 || ch == '.') {
        Default();
        return;
    }
    if (ch == ' ') return;
    m_typed.Add(static_cast<char>(ch), orn::plovent::NowSeconds());
    const int item = FindSubString(m_typed.Buffer());
    if (item < 0) MessageBeep(MB_ICONEXCLAMATION);
    if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        // SetCurSel works only in single-selection lists, so here index -1 first clears the
        // selection of all items. The caret is moved too, so that further keys start from the item
        // found.
        SetSel(-1, FALSE);
        if (item >= 0) {
            SetSel(item, TRUE);
            SetCaretIndex(item);
        }
    } else {
        SetCurSel(item);
    }
    // Posted also when nothing was found, since the selection has been cleared then.
    PostSelChange(this, LBN_SELCHANGE);
}

void XListBox::OnKillFocus(CWnd* newWnd) {
    Default();
    HideHint();
}

void XListBox::OnMouseMove(UINT flags, CPoint point) {
    Default();
    // Unlike the base class, this list shows a hint on mouse moves only while it has the focus,
    // and OnKillFocus takes the hint away again.
    if (GetFocus() == this) ShowHintForSelection();
}

void XListBox::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    // The hint stands at a fixed place on the screen, so it is hidden before the rows move under
    // it and worked out again afterwards. The mouse wheel does the same.
    HideHint();
    Default();
    ShowHintForSelection();
}

BOOL XListBox::OnMouseWheel(UINT flags, short delta, CPoint point) {
    HideHint();
    const BOOL result = static_cast<BOOL>(Default());
    ShowHintForSelection();
    return result;
}

// ---------------------------------------------------------------- XButton

IMPLEMENT_DYNCREATE(XButton, CButton)

BEGIN_MESSAGE_MAP(XButton, CButton)
ON_WM_PAINT()
ON_MESSAGE(WM_QUERY_CONTROL_TYPE, OnQueryControlType)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

XButton::XButton() = default;
XButton::~XButton() = default;

void XButton::Fix(int on) {
    // Taken only on the way into the fixed state, as a second Fix(1) must keep the first value.
    // Without a window there is no check state and -1 is kept.
    if (!m_bFixed) m_nRemembered = GetSafeHwnd() ? GetCheck() : -1;
    m_bFixed = on ? 1 : 0;
    if (GetSafeHwnd()) Invalidate();
}

BOOL XButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // An automatic check box has already changed its state when BN_CLICKED comes, so a fixed one
    // is set back here. Buttons without this style bit are passed on unchanged.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && (GetStyle() & 2)) {
        if (m_bFixed) {
            SetCheck(m_nRemembered);
            MessageBeep(MB_ICONEXCLAMATION);
        } else {
            m_nRemembered = GetCheck();
        }
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

void XButton::OnPaint() {
    Default();
    PaintStateFrames(this, m_bFixed != 0, false, 1);
}

LRESULT XButton::OnQueryControlType(WPARAM, LPARAM) {
    return XCONTROL_TYPE_BUTTON;
}

void XButton::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    // Goes through Fix, which remembers the check state before the button becomes fixed.
    if (ch == VK_F7 && m_bEnableFix) Fix(!m_bFixed);
    Default();
}

// ---------------------------------------------------------------- CFixedFields

void CFixedFields::StoreInVector(unsigned id, const CString& text) {
    // Ids are not checked for duplicates; the search below returns the first entry stored under an
    // id.
    m_fields.emplace_back(id, text);
}

int CFixedFields::FindInVectorFromID(unsigned id, CString& text) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].first == id) {
            text = m_fields[i].second;
            return static_cast<int>(i);
        }
    // The caller's text is emptied on failure, so nothing from an earlier search is left in it.
    text.Empty();
    return -1;
}

void CFixedFields::UpdateFixedFields(CWnd* dialog, int store) {
    // With store set, the fixed controls are collected anew. Otherwise the stored ones get their
    // value and become fixed, and a fixed control that is not stored is released. Either way F7 is
    // enabled in the controls found.
    if (!dialog || !dialog->GetSafeHwnd()) return;
    if (store) m_fields.clear();
    for (HWND child = ::GetWindow(dialog->GetSafeHwnd(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LRESULT kind = ::SendMessage(child, WM_QUERY_CONTROL_TYPE, 0, 0);
        const unsigned id = static_cast<unsigned>(::GetDlgCtrlID(child));
        CWnd* object = CWnd::FromHandlePermanent(child);
        CString text;
        if (kind == XCONTROL_TYPE_EDIT) {
            auto* edit = dynamic_cast<XEdit*>(object);
            // The query goes to all child windows, so an answer alone is not enough: the handle
            // must also belong to an attached object of the expected class.
            if (!edit) continue;
            edit->EnableFix(1);
            if (store) {
                if (edit->IsFixed()) StoreInVector(id, edit->Text());
            } else if (FindInVectorFromID(id, text) >= 0) {
                // The text is set first and the field locked afterwards. SetWindowText also works
                // on a field that is already read-only.
                edit->SetWindowText(text);
                edit->Fix(1);
            } else if (edit->IsFixed()) {
                edit->Fix(0);
            }
        } else if (kind == XCONTROL_TYPE_COMBO) {
            auto* combo = dynamic_cast<XComboBox*>(object);
            if (!combo) continue;
            combo->EnableFix(1);
            if (store) {
                if (combo->IsFixed()) {
                    char buf[16];
                    // The item data is stored, not the position, so the list may be in another
                    // order when it is restored. An int needs at most 11 characters and the
                    // terminator, which fits into 16.
                    std::snprintf(buf, sizeof buf, "%d", combo->GetSelectionData());
                    StoreInVector(id, buf);
                }
            } else if (FindInVectorFromID(id, text) >= 0) {
                const long data = std::strtol(text, nullptr, 10);
                const bool wasFixed = combo->IsFixed() != 0;
                combo->SetSelData(data);
                // Fix would keep the old remembered value in a combo that was already fixed, so
                // the members are set directly. If data 7 is no longer in the list, such a combo
                // remembers 7, while a newly fixed one remembers -1.
                combo->m_lRemembered = wasFixed ? data : combo->GetSelectionData();
                combo->m_nState |= 1;
                combo->Invalidate();
            } else if (combo->IsFixed()) {
                combo->Fix(0);
            }
        } else if (kind == XCONTROL_TYPE_BUTTON) {
            auto* button = dynamic_cast<XButton*>(object);
            if (!button) continue;
            button->EnableFix(1);
            if (store) {
                if (button->IsFixed()) {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "%d", button->GetCheck());
                    StoreInVector(id, buf);
                }
            } else if (FindInVectorFromID(id, text) >= 0) {
                button->SetCheck(static_cast<int>(std::strtol(text, nullptr, 10)));
                if (!button->IsFixed()) button->m_nRemembered = button->GetCheck();
                button->m_bFixed = 1;
                button->Invalidate();
            } else if (button->IsFixed()) {
                button->Fix(0);
            }
        }
    }
}

// ---------------------------------------------------------------- exchange

void DDX_XCode(CDataExchange* pDX, int id, long& value) {
    HWND hwnd = pDX->PrepareCtrl(id);
    auto* combo = dynamic_cast<XComboBox*>(CWnd::FromHandlePermanent(hwnd));
    // Fail throws, so the code below does not run with a null combo.
    if (!combo) pDX->Fail();
    if (pDX->m_bSaveAndValidate) {
        value = combo->GetSelectionData();
    } else {
        // The list is filled once per window, before the value is looked up in it.
        // PreSubclassWindow clears the flag for a new window.
        if (!combo->m_bLoaded) {
            combo->Reload();
            combo->m_bLoaded = 1;
        }
        // A value that is not in the list leaves nothing selected, and saving then returns -1 in
        // its place.
        combo->SetSelData(value);
    }
}

void DDX_AnalyticCode(CDataExchange* pDX, int id, long& value) {
    DDX_XCode(pDX, id, value);
}
void DDX_CurrCode(CDataExchange* pDX, int id, long& value) {
    DDX_XCode(pDX, id, value);
}
void DDX_DocType(CDataExchange* pDX, int id, long& value) {
    DDX_XCode(pDX, id, value);
}

extern "C" INT_PTR ClearHelpInformation() {
    // Asks only for a module that is already loaded and does not load it. The result is 0 when the
    // module or the function is not there, so 0 does not prove that the function ran.
    HMODULE module = GetModuleHandle("MarvoSqlEx.dll");
    if (!module) return 0;
    using Fn = INT_PTR (*)();
    auto fn = reinterpret_cast<Fn>(GetProcAddress(module, "ClearHelpInformation"));
    return fn ? fn() : 0;
}
