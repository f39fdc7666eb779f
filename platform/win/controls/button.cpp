// "Button" (push, default push, check boxes, radio buttons, group box),
// "Static" and "ScrollBar".
#include <algorithm>

#include "platform/win/controls/controls_internal.h"

namespace orn::controls {
namespace {

// Implements the behaviour of the button, static and scroll bar window classes in three window
// procedures. Each one fetches its window's state at the start of a message. Mouse, space key and
// BM_CLICK end in ClickButton, which updates automatic check marks and then tells the parent.
// Changes of state are announced through orn::wnd::Notify, often with a repaint request. The
// scroll bar does not move its thumb on input: it sends scroll codes to the parent, which has to
// set the position.
struct ButtonState : orn::wnd::ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool mouseDown = false;
    bool spaceDown = false;
    HANDLE image = nullptr;
};

ButtonState& B(HWND h) {
    return StateOf<ButtonState>(h);
}

// The low style bits hold one type number, not separate flags, so types are compared for equality
// after masking.
DWORD Type(HWND h) {
    return orn::wnd::Style(h) & BS_TYPEMASK;
}
bool IsRadio(DWORD t) {
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}
bool IsCheck(DWORD t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool IsPush(DWORD t) {
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_PUSHBOX ||
           t == BS_OWNERDRAW;
}

void SetCheck(HWND h, UINT check) {
    ButtonState& s = B(h);
    DWORD t = Type(h);
    if (!IsRadio(t) && !IsCheck(t)) return;
    // Two-state boxes and radio buttons have no third state; a request for it becomes checked.
    if (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) check = BST_CHECKED;
    if (s.check == check) return;
    s.check = check;
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, FALSE);
}

// The radio buttons of h's group: from the WS_GROUP item at or before h to the next WS_GROUP.
std::vector<HWND> GroupOf(HWND h) {
    std::vector<HWND> group;
    HWND parent = GetParent(h);
    auto p = orn::wnd::Get(parent);
    if (!p) return {h};
    const auto& kids = p->children;
    auto it = std::find(kids.begin(), kids.end(), h);
    if (it == kids.end()) return {h};
    auto first = it;
    // The test includes h itself. For children A (group), B, C, D (group), E and h = C the walk
    // goes back to A, and the loop below collects A, B, C and stops at D. With no WS_GROUP before
    // h the group starts at the first child.
    while (first != kids.begin() && !(orn::wnd::Style(*first) & WS_GROUP))
        --first;
    for (auto i = first; i != kids.end(); ++i) {
        if (i != first && (orn::wnd::Style(*i) & WS_GROUP)) break;
        group.push_back(*i);
    }
    return group;
}

} // namespace

bool IsButtonOfType(HWND hwnd, DWORD type) {
    char cls[32] = "";
    GetClassName(hwnd, cls, sizeof cls);
    // The class is tested as well, because other window classes use the same low style bits for
    // other things. The type must match exactly: BS_DEFPUSHBUTTON does not count as BS_PUSHBUTTON.
    return lstrcmpi(cls, WC_BUTTON) == 0 && Type(hwnd) == type;
}

// The check mark changes before BN_CLICKED goes out, so the parent's handler reads the new state.
// Types that are not automatic are just reported, and their owner sets the mark with BM_SETCHECK.
void ClickButton(HWND h) {
    if (!IsWindow(h)) return;
    DWORD t = Type(h);
    ButtonState& s = B(h);
    if (t == BS_AUTOCHECKBOX) SetCheck(h, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    // 0 is unchecked, 1 checked, 2 indeterminate, then it starts again at 0.
    if (t == BS_AUTO3STATE) SetCheck(h, (s.check + 1) % 3);
    if (t == BS_AUTORADIOBUTTON) {
        // The others are cleared before h is checked, so the group does not show two marks at
        // once.
        for (HWND other : GroupOf(h))
            if (other != h && IsButtonOfType(other, BS_AUTORADIOBUTTON)) SetCheck(other, BST_UNCHECKED);
        SetCheck(h, BST_CHECKED);
    }
    NotifyCommand(h, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ButtonState& s = B(h);
    DWORD t = Type(h);
    switch (msg) {
    case WM_GETDLGCODE:
        if (t == BS_GROUPBOX) return DLGC_STATIC;
        if (IsRadio(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        // Has to come before IsPush, which also accepts BS_DEFPUSHBUTTON and would report the
        // default button as an ordinary one.
        if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (IsPush(t)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case BM_GETCHECK:
        return s.check;
    case BM_SETCHECK:
        SetCheck(h, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        // A checked box that is held down and has the focus gives 1 | 4 | 8 = 13.
        return s.check | (s.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE:
        s.pushed = wParam != 0;
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return 0;
    case BM_SETSTYLE: {
        // Replaces the type bits alone; flags such as WS_GROUP and BS_NOTIFY keep their value.
        DWORD style = (orn::wnd::Style(h) & ~static_cast<DWORD>(BS_TYPEMASK)) |
                      (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        if (auto r = orn::wnd::Get(h)) r->style = style;
        orn::wnd::Notify(h, orn::wnd::Event::State);
        if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (!IsWindowEnabled(h)) return 0;
        // Takes the same path as a real click. A group box ignores the press, so the release finds
        // mouseDown false and does nothing.
        SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessage(h, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_SETIMAGE: {
        // The previous handle goes back to the caller; nothing here destroys it.
        HANDLE old = s.image;
        s.image = reinterpret_cast<HANDLE>(lParam);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        InvalidateRect(h, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s.image);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (t == BS_GROUPBOX) return 0;
        if (GetFocus() != h) SetFocus(h);
        s.mouseDown = true;
        s.pushed = true;
        // Capture brings the release here even if the mouse has left the window by then.
        SetCapture(h);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        if (msg == WM_LBUTTONDBLCLK && (orn::wnd::Style(h) & BS_NOTIFY)) NotifyCommand(h, BN_DOUBLECLICKED);
        return 0;
    case WM_LBUTTONUP: {
        // A release without a press seen here, such as one begun over another window, is no click.
        if (!s.mouseDown) return 0;
        s.mouseDown = false;
        bool wasPushed = s.pushed;
        s.pushed = false;
        if (GetCapture() == h) ReleaseCapture();
        orn::wnd::Notify(h, orn::wnd::Event::State);
        // Has to stay last: the parent's handler may destroy the window, and s must not be touched
        // afterwards. mouseDown and the capture are already reset, so a handler that moves the
        // focus finds no press in progress.
        if (wasPushed) ClickButton(h);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && t != BS_GROUPBOX) {
            s.spaceDown = true;
            s.pushed = true;
            orn::wnd::Notify(h, orn::wnd::Event::State);
            return 0;
        }
        return DefWindowProc(h, msg, wParam, lParam);
    case WM_KEYUP:
        // spaceDown ties the release to a press made here, so a space released just after the
        // focus arrived does not click.
        if (wParam == VK_SPACE && s.spaceDown) {
            s.spaceDown = false;
            s.pushed = false;
            orn::wnd::Notify(h, orn::wnd::Event::State);
            ClickButton(h);
            return 0;
        }
        return DefWindowProc(h, msg, wParam, lParam);
    case WM_CHAR:
        // A push button takes "=" / "+" / "-" nowhere: characters are the dialog's mnemonics.
        return 0;
    case WM_SETFOCUS:
        // A push button with the focus is the one Enter clicks: it takes the default frame.
        if (IsButtonOfType(h, BS_PUSHBUTTON) || IsButtonOfType(h, BS_DEFPUSHBUTTON))
            DlgShowDefault(GetParent(h), h);
        if (IsWindow(h) && (orn::wnd::Style(h) & BS_NOTIFY)) NotifyCommand(h, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Leaving push buttons for another control gives the frame back to the dialog's default.
        if (IsButtonOfType(h, BS_PUSHBUTTON) || IsButtonOfType(h, BS_DEFPUSHBUTTON))
            DlgShowDefault(GetParent(h), reinterpret_cast<HWND>(wParam));
        // Losing the focus cancels a press: a later release finds the flags cleared and clicks
        // nothing.
        if (s.pushed || s.mouseDown) {
            s.pushed = s.mouseDown = s.spaceDown = false;
            orn::wnd::Notify(h, orn::wnd::Event::State);
        }
        if (orn::wnd::Style(h) & BS_NOTIFY) NotifyCommand(h, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        PaintButton(h, s.check, s.pushed);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- Static ----

namespace {
struct StaticState : orn::wnd::ControlState {
    HANDLE image = nullptr;
    HICON icon = nullptr;
};
StaticState& St(HWND h) {
    return StateOf<StaticState>(h);
}
} // namespace

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    StaticState& s = St(h);
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to the window beneath, so a label without SS_NOTIFY
        // gets no clicks from it.
        return (orn::wnd::Style(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case STM_SETIMAGE: {
        HANDLE old = s.image;
        s.image = reinterpret_cast<HANDLE>(lParam);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        InvalidateRect(h, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s.image);
    case STM_SETICON: {
        HICON old = s.icon;
        s.icon = reinterpret_cast<HICON>(wParam);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(s.icon);
    case WM_SETTEXT: {
        // The new text has to be stored before the repaint is asked for.
        LRESULT r = DefWindowProc(h, msg, wParam, lParam);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    case WM_PAINT:
        PaintStatic(h);
        return 0;
    case WM_LBUTTONDOWN:
        return 0;
    case WM_LBUTTONUP:
        if (orn::wnd::Style(h) & SS_NOTIFY) NotifyCommand(h, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (orn::wnd::Style(h) & SS_NOTIFY) NotifyCommand(h, STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (orn::wnd::Style(h) & SS_NOTIFY) NotifyCommand(h, wParam ? STN_ENABLE : STN_DISABLE);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- ScrollBar ----

namespace {
struct ScrollState : orn::wnd::ControlState {
    ScrollState() { si.nMax = 100; }
    SCROLLINFO si;
};
ScrollState& Sc(HWND h) {
    return StateOf<ScrollState>(h);
}
// The page takes its room out of the range: 0 to 100 with page 10 ends at 100 - 9 = 91, with page
// 0 or 1 at 100. A page larger than the range gives a maximum below nMin, and the outer max then
// answers nMin.
int ClampPos(const SCROLLINFO& si, int pos) {
    int maxPos = si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0);
    return std::max(si.nMin, std::min(pos, maxPos));
}
// The high word is 0, so no position comes with the code. The vertical code names serve a
// horizontal bar too, since SB_LINEUP and SB_LINELEFT have the same value.
void Scroll(HWND h, UINT code) {
    UINT msg = (orn::wnd::Style(h) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    if (HWND parent = GetParent(h))
        SendMessage(parent, msg, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(h));
}
} // namespace

LRESULT CALLBACK ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ScrollState& s = Sc(h);
    switch (msg) {
    case SBM_SETPOS: {
        int old = s.si.nPos;
        s.si.nPos = ClampPos(s.si, static_cast<int>(wParam));
        if (old != s.si.nPos) orn::wnd::Notify(h, orn::wnd::Event::State);
        return old;
    }
    case SBM_GETPOS:
        return s.si.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        s.si.nMin = static_cast<int>(wParam);
        s.si.nMax = static_cast<int>(lParam);
        s.si.nPos = ClampPos(s.si, s.si.nPos);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return s.si.nPos;
    case SBM_GETRANGE:
        if (wParam) *reinterpret_cast<int*>(wParam) = s.si.nMin;
        if (lParam) *reinterpret_cast<int*>(lParam) = s.si.nMax;
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* in = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!in) return s.si.nPos;
        if (in->fMask & SIF_RANGE) {
            s.si.nMin = in->nMin;
            s.si.nMax = in->nMax;
        }
        if (in->fMask & SIF_PAGE) s.si.nPage = in->nPage;
        if (in->fMask & SIF_POS) s.si.nPos = in->nPos;
        // Clamped when range, page and position are in, because the limit depends on the first
        // two: range 0 to 50, page 11 and position 60 give 40.
        s.si.nPos = ClampPos(s.si, s.si.nPos);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return s.si.nPos;
    }
    case SBM_GETSCROLLINFO: {
        auto* out = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!out) return FALSE;
        if (out->fMask & SIF_RANGE) {
            out->nMin = s.si.nMin;
            out->nMax = s.si.nMax;
        }
        if (out->fMask & SIF_PAGE) out->nPage = s.si.nPage;
        if (out->fMask & (SIF_POS | SIF_TRACKPOS)) out->nPos = out->nTrackPos = s.si.nPos;
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
            Scroll(h, SB_LINEUP);
            return 0;
        case VK_RIGHT:
        case VK_DOWN:
            Scroll(h, SB_LINEDOWN);
            return 0;
        case VK_PRIOR:
            Scroll(h, SB_PAGEUP);
            return 0;
        case VK_NEXT:
            Scroll(h, SB_PAGEDOWN);
            return 0;
        case VK_HOME:
            Scroll(h, SB_TOP);
            return 0;
        case VK_END:
            Scroll(h, SB_BOTTOM);
            return 0;
        default:
            return DefWindowProc(h, msg, wParam, lParam);
        }
    case WM_KEYUP:
        // Closes the series of codes that the key began. Tab and Shift are left out, since their
        // release can belong to the move of the focus to this bar.
        if (wParam != VK_TAB && wParam != VK_SHIFT) Scroll(h, SB_ENDSCROLL);
        return 0;
    case WM_LBUTTONDOWN: {
        RECT r;
        GetClientRect(h, &r);
        bool vert = (orn::wnd::Style(h) & SBS_VERT) != 0;
        int pos = vert ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
        int size = vert ? r.bottom : r.right;
        int arrow = 16;
        // On a bar 200 long, 0 to 15 is the first arrow and 184 to 199 the second; 16 to 99 pages
        // up and 100 to 183 pages down.
        if (pos < arrow)
            Scroll(h, SB_LINEUP);
        else if (pos >= size - arrow)
            Scroll(h, SB_LINEDOWN);
        else
            Scroll(h, pos < size / 2 ? SB_PAGEUP : SB_PAGEDOWN);
        // Sent right after the command, since the release of the mouse button is not handled here.
        Scroll(h, SB_ENDSCROLL);
        return 0;
    }
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

} // namespace orn::controls
