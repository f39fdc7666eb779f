// The common controls: tab, tree, list view, up-down, progress and date-time picker.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win/controls/controls_internal.h"

namespace orn::controls {
namespace {

// Gives tab, tree, list view, header, up-down, progress and date-time windows their state,
// messages and drawing. A procedure fetches its window's state, changes it, calls Changed for the
// event and the repaint, and reports to the parent by notifications. The parent can refuse many
// changes by its answer, and its handler may delete items or the window, so indexes and handles
// need a fresh check after a notification. Tree and list view share one label edit, which reaches
// its owner through EndLabelEdit. The list view also has a header child that it keeps in step with
// its columns.
void CopyOut(const CString& text, LPSTR buffer, int max) {
    if (buffer && max > 0) lstrcpyn(buffer, text, max);
}

// A null pointer and the LPSTR_TEXTCALLBACK marker both give an empty text. The marker is a
// special value, not an address, so it must be filtered out before CString reads from it.
CString TextIn(LPCSTR text) {
    return text && text != LPSTR_TEXTCALLBACK ? CString(text) : CString();
}

// Called after the stored state has changed. InvalidateRect just marks the window for painting, so
// several changes in a row can end in a single WM_PAINT.
void Changed(HWND h) {
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, TRUE);
}

// ---- label editing, shared by the tree and the list view ----

// A click on the label of the item that was already selected starts its editing once the
// double-click time has passed without a second click, as the common controls do.
constexpr UINT_PTR kLabelEditTimer = 0x4C45;
constexpr UINT kLabelEditDelay = 500;
// Name of the window property in which the edit keeps its owner; LabelEditProc reads it back to
// know whom to tell.
constexpr char kLabelOwner[] = "OrnLabelEditOwner";

// Property set while the edit handles WM_KILLFOCUS. It tells DropLabelEdit to hide the window now
// and to destroy it later.
constexpr char kLabelLeaving[] = "OrnLabelEditLeaving";

void EndLabelEdit(HWND owner, bool cancel); // by the owner's class
// RegisterWindowMessage answers the same number for the same name, and the static keeps it after
// the first call. The number is not known at compile time, so it cannot be a case label in
// LabelEditProc and is compared under default.
UINT LabelEditDoneMessage() {
    static const UINT message = RegisterWindowMessage("OrnLabelEditDone");
    return message;
}

// The edit over the label: Enter keeps the text, Escape drops it, and leaving it keeps it.
LRESULT CALLBACK LabelEditProc(HWND e, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND owner = reinterpret_cast<HWND>(GetProp(e, kLabelOwner));
    switch (msg) {
    case WM_GETDLGCODE:
        // Claiming all keys keeps a dialog from taking Enter and Escape for its own buttons, so
        // they arrive below as WM_KEYDOWN.
        return EditProc(e, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // The edit can be destroyed inside this call, so the handler returns at once and does
            // not pass the key on to EditProc.
            EndLabelEdit(owner, wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        // The character message that belongs to Enter or Escape is swallowed, so the edit does not
        // handle the key a second time.
        if (wParam == '\r' || wParam == 0x1B) return 0;
        break;
    case WM_KILLFOCUS: {
        // The text is taken now; the edit goes once the focus has settled where the user put it.
        LRESULT r = EditProc(e, msg, wParam, lParam);
        // Set before EndLabelEdit, which ends in DropLabelEdit: that reads the property and posts
        // the destruction instead of doing it in the middle of the focus change. The owner may be
        // gone already, hence the IsWindow test.
        SetProp(e, kLabelLeaving, reinterpret_cast<HANDLE>(1));
        if (IsWindow(owner)) EndLabelEdit(owner, false);
        return r;
    }
    default:
        if (msg == LabelEditDoneMessage()) {
            DestroyWindow(e);
            return 0;
        }
        break;
    }
    return EditProc(e, msg, wParam, lParam);
}

// r is in the owner's client coordinates. A label from 19 to 43 gives an edit from 19 to 79. The
// answer is null if the window cannot be created, and the callers then keep no editing state.
HWND CreateLabelEdit(HWND owner, RECT r, const CString& text) {
    r.right = std::max(r.right, r.left + 60); // room to type beyond a short label
    HWND e = CreateWindowEx(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left,
                            r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    if (!e) return nullptr;
    if (HFONT font = orn::wnd::Font(owner)) SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The owner must be stored before the procedure is swapped, since LabelEditProc looks it up.
    // The previous procedure is not saved: LabelEditProc passes messages on to EditProc by name.
    SetProp(e, kLabelOwner, owner);
    SetWindowLongPtr(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc));
    // 0 to -1 selects the whole text, so typing replaces it.
    SendMessage(e, EM_SETSEL, 0, -1);
    // An owner that has the focus gets its WM_KILLFOCUS during this call, before the caller has
    // stored the new edit in its state.
    SetFocus(e);
    return e;
}

// Takes the edit away; the owner gets the focus back when the edit had it.
void DropLabelEdit(HWND owner, HWND e) {
    // Covers a null handle as well as an edit that is already destroyed.
    if (!IsWindow(e)) return;
    if (GetProp(e, kLabelLeaving)) { // losing the focus: not in the middle of its move
        ShowWindow(e, SW_HIDE);
        PostMessage(e, LabelEditDoneMessage(), 0, 0);
        return;
    }
    // Asked before DestroyWindow, which takes the focus away from the edit. If the focus was
    // elsewhere, it is left there.
    bool hadFocus = GetFocus() == e;
    DestroyWindow(e);
    if (hadFocus && IsWindow(owner)) SetFocus(owner);
}

} // namespace

// ---- tab control ----

namespace {
struct Tab {
    CString text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};
// cur is the selected tab, -1 with none. focus can differ from it after TCM_SETCURFOCUS.
struct TabState : orn::wnd::ControlState {
    std::vector<Tab> tabs;
    int cur = -1;
    int focus = -1;
};
// Tabs lie in one row, and a tab's left edge is the sum of the widths before it, starting at 2. A
// text of 5 characters makes a tab 5 * kCharWidth + 12 wide. i must be a valid index. Painting,
// hit testing and TCM_GETITEMRECT share this function, so they agree on where a tab is.
RECT TabRect(const TabState& s, int i) {
    int x = 2;
    for (int k = 0; k < i; ++k)
        x += s.tabs[k].text.GetLength() * kCharWidth + 12;
    return RECT{x, 2, x + s.tabs[i].text.GetLength() * kCharWidth + 12, 20};
}
// The tabs along the top and the frame of the display area below them; the selected tab is
// raised over its neighbours and joins the display area.
void PaintTabs(HWND h, TabState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, WM_CTLCOLORDLG, ps);
    if (!dc) return;
    RECT c;
    GetClientRect(h, &c);
    // The frame starts at 20, where the rectangles of TabRect end.
    RECT body{0, 20, c.right, c.bottom};
    if (body.bottom > body.top) DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    bool focused = GetFocus() == h;
    for (int k = 0; k < static_cast<int>(s.tabs.size()); ++k) {
        RECT r = TabRect(s, k);
        bool selected = k == s.cur;
        if (selected) {
            // A tab from 2 to 60 across and 2 to 20 down becomes 0 to 62 and 0 to 21. The extra
            // row at the bottom covers the upper edge of the frame, so the fill makes the tab and
            // the display area one surface.
            InflateRect(&r, 2, 0);
            r.top -= 2;
            r.bottom += 1;
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        }
        // No bottom edge is asked for, since the tabs stand on the frame.
        DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        RECT label = r;
        if (!selected) label.top += 2;
        DrawText(dc, s.tabs[k].text, s.tabs[k].text.GetLength(), &label,
                 DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        if (selected && focused) {
            RECT f = label;
            InflateRect(&f, -3, -3);
            DrawFocusRect(dc, &f);
        }
    }
    EndControlPaint(h, ps);
}

// A change of tab by the user: the parent may refuse it.
void UserSelectTab(HWND h, TabState& s, int i) {
    // The arrow keys pass cur - 1 and cur + 1 unchecked, so a step off either end is stopped here.
    if (i < 0 || i >= static_cast<int>(s.tabs.size()) || i == s.cur) return;
    // Nonzero from TCN_SELCHANGING means that the parent refuses, and nothing has changed by then.
    // TCN_SELCHANGE goes out after the new index is stored, so its handler reads the new
    // selection.
    if (NotifyParentSimple(h, TCN_SELCHANGING)) return;
    s.cur = s.focus = i;
    Changed(h);
    NotifyParentSimple(h, TCN_SELCHANGE);
}
} // namespace

LRESULT CALLBACK TabProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<TabState>(h);
    int n = static_cast<int>(s.tabs.size());
    // wParam carries an index in many of these messages; going through INT_PTR keeps -1 negative.
    int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case TCM_GETITEMCOUNT:
        return n;
    case TCM_INSERTITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item) return -1;
        Tab t;
        if (item->mask & TCIF_TEXT) t.text = TextIn(item->pszText);
        if (item->mask & TCIF_IMAGE) t.image = item->iImage;
        if (item->mask & TCIF_PARAM) t.param = item->lParam;
        // An index past the end appends, and a negative one inserts at the front.
        int at = std::clamp(i, 0, n);
        s.tabs.insert(s.tabs.begin() + at, t);
        // The selection stays on the same tab: with tab 2 selected, an insertion at 1 makes it tab
        // 3. When nothing is selected, tab 0 becomes the selected one, without a notification.
        if (s.cur >= at) ++s.cur;
        if (s.cur < 0) s.cur = 0;
        if (s.focus < 0) s.focus = s.cur;
        Changed(h);
        return at;
    }
    case TCM_GETITEM:
    case TCM_SETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (!item || i < 0 || i >= n) return FALSE;
        Tab& t = s.tabs[i];
        if (msg == TCM_GETITEM) {
            // cchTextMax counts the terminator, so a longer text is cut to cchTextMax - 1
            // characters.
            if (item->mask & TCIF_TEXT) CopyOut(t.text, item->pszText, item->cchTextMax);
            if (item->mask & TCIF_IMAGE) item->iImage = t.image;
            if (item->mask & TCIF_PARAM) item->lParam = t.param;
            if (item->mask & TCIF_STATE) item->dwState = t.state & item->dwStateMask;
        } else {
            if (item->mask & TCIF_TEXT) t.text = TextIn(item->pszText);
            if (item->mask & TCIF_IMAGE) t.image = item->iImage;
            if (item->mask & TCIF_PARAM) t.param = item->lParam;
            // dwStateMask picks the bits to replace; bits outside it keep their old value.
            if (item->mask & TCIF_STATE)
                t.state = (t.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
            Changed(h);
        }
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (i < 0 || i >= n) return FALSE;
        s.tabs.erase(s.tabs.begin() + i);
        // Deleting the selected tab leaves none selected. Tabs behind the deleted one move down by
        // one, so a selection above i moves with them.
        if (s.cur == i)
            s.cur = -1;
        else if (s.cur > i)
            --s.cur;
        if (s.focus >= static_cast<int>(s.tabs.size())) s.focus = s.cur;
        Changed(h);
        return TRUE;
    case TCM_DELETEALLITEMS:
        s.tabs.clear();
        s.cur = s.focus = -1;
        Changed(h);
        return TRUE;
    case TCM_GETCURSEL:
        return s.cur;
    // A selection by program: TCN_SELCHANGING and TCN_SELCHANGE are not sent, in contrast to
    // UserSelectTab. The answer is the previous index, or -1 when there was none or i is out of
    // range.
    case TCM_SETCURSEL: {
        if (i < 0 || i >= n) return -1;
        int old = s.cur;
        s.cur = s.focus = i;
        Changed(h);
        return old;
    }
    case TCM_GETCURFOCUS:
        return s.focus;
    case TCM_SETCURFOCUS:
        if (i >= 0 && i < n) s.focus = i;
        return 0;
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || i < 0 || i >= n) return FALSE;
        *r = TabRect(s, i);
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info) return -1;
        for (int k = 0; k < n; ++k) {
            RECT r = TabRect(s, k);
            if (PtInRect(&r, info->pt)) {
                info->flags = TCHT_ONITEM;
                return k;
            }
        }
        info->flags = TCHT_NOWHERE;
        return -1;
    }
    case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return 0;
        // Nonzero wParam turns a display area into the window rectangle around it, zero does the
        // reverse. The 24 at the top is the tab row of 20 plus a margin of 4: a window of 0, 0,
        // 200, 100 has the display area 4, 24, 196, 96.
        if (wParam) {
            r->left -= 4;
            r->right += 4;
            r->top -= 24;
            r->bottom += 4;
        } else {
            r->left += 4;
            r->right -= 4;
            r->top += 24;
            r->bottom -= 4;
        }
        return 0;
    }
    case TCM_GETROWCOUNT:
        return 1;
    case WM_PAINT:
        PaintTabs(h, s);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case TCM_SETIMAGELIST:
    case TCM_GETIMAGELIST:
    case TCM_SETITEMSIZE:
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int k = 0; k < n; ++k) {
            RECT r = TabRect(s, k);
            if (PtInRect(&r, p)) {
                // The focus moves first, then NM_CLICK goes out, then the tab changes, so the
                // parent hears of a click on the selected tab as well.
                if (!(orn::wnd::Style(h) & TCS_FOCUSNEVER) && GetFocus() != h) SetFocus(h);
                NotifyParentSimple(h, NM_CLICK);
                UserSelectTab(h, s, k);
                break;
            }
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT)
            UserSelectTab(h, s, s.cur - 1);
        else if (wParam == VK_RIGHT)
            UserSelectTab(h, s, s.cur + 1);
        else if (wParam == VK_HOME)
            UserSelectTab(h, s, 0);
        else if (wParam == VK_END)
            UserSelectTab(h, s, n - 1);
        else
            return DefWindowProc(h, msg, wParam, lParam);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- tree ----

namespace {
// Links are handles that TreeState::nodes resolves, so a node holds no pointer to another one.
// parent is null for a root item.
struct TreeNode {
    HTREEITEM parent = nullptr;
    std::vector<HTREEITEM> children;
    CString text;
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    int cChildren = -2; // -2: from the children it has
    LPARAM param = 0;
    UINT state = 0;
};
// Handles are numbers from the counter next, not addresses: the first one is 0x104, and the
// counter goes up by 4 with an insertion, so a deleted item's handle is not given out again and
// fails Has. References into the std::map survive insertions and the removal of other nodes.
struct TreeState : orn::wnd::ControlState {
    std::map<HTREEITEM, TreeNode> nodes;
    std::vector<HTREEITEM> roots;
    HTREEITEM selected = nullptr;
    HTREEITEM dropHilite = nullptr;
    HTREEITEM firstVisible = nullptr;
    uintptr_t next = 0x100;
    UINT indent = 19;
    void* images[3] = {nullptr, nullptr, nullptr};
    HWND edit = nullptr; // the label being edited: its edit and item
    HTREEITEM editItem = nullptr;
    HTREEITEM clickedSelected = nullptr; // a click on the selected item's label: editing may follow

    // To be asked before nodes[i] when a handle comes from outside: operator[] creates a blank
    // node for an unknown one.
    bool Has(HTREEITEM i) const { return i && nodes.count(i); }
    // The list that contains the item itself, which is roots for an item without a parent.
    std::vector<HTREEITEM>& Siblings(HTREEITEM item) {
        HTREEITEM p = nodes[item].parent;
        return p ? nodes[p].children : roots;
    }
    std::vector<HTREEITEM>& ChildrenOf(HTREEITEM item) {
        return (!item || item == TVI_ROOT) ? roots : nodes[item].children;
    }
};

constexpr int kRowHeight = 16;

// Goes depth first, a parent before its children, as the rows appear. With A expanded over B and
// C, followed by D, the result is A, B, C, D; with A collapsed it is A, D. What lies below a
// collapsed item is skipped even if it is marked expanded itself.
void Visible(TreeState& s, const std::vector<HTREEITEM>& list, std::vector<HTREEITEM>& out) {
    for (HTREEITEM i : list) {
        out.push_back(i);
        if (s.nodes[i].state & TVIS_EXPANDED) Visible(s, s.nodes[i].children, out);
    }
}
// Built anew on each call. An index into the result is a row number and holds until items are
// added, removed, expanded or collapsed.
std::vector<HTREEITEM> VisibleItems(TreeState& s) {
    std::vector<HTREEITEM> out;
    Visible(s, s.roots, out);
    return out;
}
// 0 for a root item. Drawing, hit testing and item rectangles indent by this number.
int Level(TreeState& s, HTREEITEM i) {
    int level = 0;
    for (HTREEITEM p = s.nodes[i].parent; p; p = s.nodes[p].parent)
        ++level;
    return level;
}

// ---- scrolling: the first visible item is the top row, rows count from it ----

// Rows that the client area shows whole.
int FullRows(HWND h) {
    RECT c;
    GetClientRect(h, &c);
    // A height of 100 gives 6 rows of 16; the 4 pixels left over do not count.
    return std::max<int>(c.bottom, 0) / kRowHeight;
}

// The top row's index among the visible items. An item hidden by a collapsed
// parent gives its place to that parent; the last item never rises above the
// bottom row. The vertical scroll bar follows (range: the visible items, page:
// the whole rows, position: the top row).
int TopRow(HWND h, TreeState& s, const std::vector<HTREEITEM>& vis) {
    int top = 0;
    // Has answers false for null, so the climb ends after a root item. If nothing is found, the
    // top row is 0.
    for (HTREEITEM i = s.firstVisible; s.Has(i); i = s.nodes[i].parent) {
        auto f = std::find(vis.begin(), vis.end(), i);
        if (f != vis.end()) {
            top = static_cast<int>(f - vis.begin());
            break;
        }
    }
    const int n = static_cast<int>(vis.size());
    // With 20 items and 6 rows the top row is at most 14. With 4 items the difference is negative
    // and the outer max gives 0. A window lower than one row counts as one row here.
    top = std::max(0, std::min(top, n - std::max(1, FullRows(h))));
    // Stored as an item, not as a row number, so the view stays on the same item when rows above
    // it appear or vanish.
    s.firstVisible = n ? vis[static_cast<size_t>(top)] : nullptr;
    SCROLLINFO now;
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(h, SB_VERT, &now);
    const UINT page = static_cast<UINT>(FullRows(h));
    // WM_PAINT comes through here too, so the scroll bar is set when one of its values differs and
    // left alone otherwise.
    if (now.nMin != 0 || now.nMax != std::max(n - 1, 0) || now.nPage != page || now.nPos != top) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = std::max(n - 1, 0);
        si.nPage = page;
        si.nPos = top;
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    return top;
}

// Puts the row of that index at the top, as far as the list allows.
void ScrollToRow(HWND h, TreeState& s, const std::vector<HTREEITEM>& vis, int row) {
    if (vis.empty()) return;
    const int before = TopRow(h, s, vis);
    // row may lie outside the list, as the line and page commands of WM_VSCROLL can make it, and
    // is brought into range here.
    s.firstVisible = vis[static_cast<size_t>(std::max(0, std::min(row, static_cast<int>(vis.size()) - 1)))];
    // This TopRow may pull the row back up to fill the window, and it moves the scroll bar. The
    // repaint depends on the top row it settles on.
    if (TopRow(h, s, vis) != before) Changed(h);
}

// Scrolls as little as needed for the item to show whole. A tree that shows
// no whole row (not laid out yet) does not scroll.
void ScrollIntoView(HWND h, TreeState& s, HTREEITEM i) {
    const int rows = FullRows(h);
    if (!s.Has(i) || rows < 1) return;
    auto vis = VisibleItems(s);
    auto f = std::find(vis.begin(), vis.end(), i);
    if (f == vis.end()) return;
    const int row = static_cast<int>(f - vis.begin());
    const int top = TopRow(h, s, vis);
    // With 6 rows and top row 3, rows 3 to 8 show. Row 1 would become the top row itself; row 10
    // makes 10 - 6 + 1 = 5 the top row and so shows at the bottom.
    if (row < top) ScrollToRow(h, s, vis, row);
    if (row >= top + rows) ScrollToRow(h, s, vis, row - rows + 1);
}

// Describes an item for a notification. The text pointer stays null, so a handler that needs the
// text has to ask for it with TVM_GETITEM. A cChildren of -2 is answered from the children
// present, as 0 or 1.
void FillItem(TreeState& s, HTREEITEM i, TVITEM& item) {
    TreeNode& n = s.nodes[i];
    item.hItem = i;
    item.mask =
        TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
    item.pszText = nullptr;
    item.iImage = n.image;
    item.iSelectedImage = n.selectedImage;
    item.lParam = n.param;
    item.state = n.state;
    item.stateMask = 0xFFFF;
    item.cChildren = n.cChildren == -2 ? (n.children.empty() ? 0 : 1) : n.cChildren;
}

// Items that are null or unknown are not filled in. The parent's answer is handed back; for the
// codes sent before a change, the callers take nonzero as a refusal.
LRESULT TreeNotify(HWND h, TreeState& s, UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem) {
    NMTREEVIEW nm;
    nm.action = action;
    if (s.Has(oldItem)) FillItem(s, oldItem, nm.itemOld);
    if (s.Has(newItem)) FillItem(s, newItem, nm.itemNew);
    return NotifyParent(h, code, nm);
}

bool Expand(HWND h, TreeState& s, HTREEITEM i, UINT code, bool byUser) {
    if (!s.Has(i)) return false;
    // The low two bits hold the action: TVE_COLLAPSE is 1, TVE_EXPAND 2, TVE_TOGGLE 3.
    // TVE_COLLAPSERESET is a flag above them and is tested further down.
    UINT action = code & 0x3;
    bool expanded = (s.nodes[i].state & TVIS_EXPANDED) != 0;
    if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    // True when the item is in the wanted state already: expanding an expanded one or collapsing a
    // collapsed one. The parent then hears nothing.
    if ((action == TVE_EXPAND) == expanded) return false;
    // A programmatic expansion notifies only the first time, as the tree view does.
    bool notify = byUser || !(s.nodes[i].state & TVIS_EXPANDEDONCE) || action == TVE_COLLAPSE;
    // The item's state is untouched so far, so a refusal leaves nothing to undo. The handler may
    // add children at this point, or delete the item, which the next line looks for.
    if (notify && TreeNotify(h, s, TVN_ITEMEXPANDING, action, nullptr, i)) return false;
    if (!s.Has(i)) return false;
    if (action == TVE_EXPAND)
        s.nodes[i].state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        s.nodes[i].state &= ~TVIS_EXPANDED;
    // With the once-expanded mark gone, the next expansion by program notifies the parent again,
    // as the first one did.
    if (code & TVE_COLLAPSERESET) {
        s.nodes[i].state &= ~TVIS_EXPANDEDONCE;
    }
    Changed(h);
    if (notify) TreeNotify(h, s, TVN_ITEMEXPANDED, action, nullptr, i);
    return true;
}

bool SelectTree(HWND h, TreeState& s, HTREEITEM i, UINT action) {
    // A null item is accepted and clears the selection.
    if (i && !s.Has(i)) return false;
    if (i == s.selected) return true;
    HTREEITEM old = s.selected;
    // Asked before a change is made. The old item is looked up again afterwards, because the
    // handler may have deleted it.
    if (TreeNotify(h, s, TVN_SELCHANGING, action, old, i)) return false;
    if (s.Has(old)) s.nodes[old].state &= ~TVIS_SELECTED;
    s.selected = i;
    if (i) {
        s.nodes[i].state |= TVIS_SELECTED;
        // The ancestors are opened so that the item has a row; ScrollIntoView does nothing for an
        // item hidden under a collapsed one. The parent may refuse an expansion, and the item is
        // then selected without showing.
        for (HTREEITEM p = s.nodes[i].parent; p; p = s.nodes[p].parent)
            Expand(h, s, p, TVE_EXPAND, false);
        ScrollIntoView(h, s, i);
    }
    Changed(h);
    // Sent when the selection, the state bits and the scroll position are in place, so a handler
    // that queries the tree reads the new state.
    TreeNotify(h, s, TVN_SELCHANGED, action, old, i);
    return true;
}

void DeleteNode(HWND h, TreeState& s, HTREEITEM i) {
    if (!s.Has(i)) return;
    // A copy, because each recursive call removes its item from this very list.
    std::vector<HTREEITEM> kids = s.nodes[i].children;
    for (HTREEITEM k : kids)
        DeleteNode(h, s, k);
    // Children are reported before their parent. The item is still in nodes, so the notification
    // carries its lParam and the owner can free what belongs to it.
    TreeNotify(h, s, TVN_DELETEITEM, 0, i, nullptr);
    auto& sib = s.Siblings(i);
    sib.erase(std::remove(sib.begin(), sib.end(), i), sib.end());
    if (s.selected == i) s.selected = nullptr;
    if (s.dropHilite == i) s.dropHilite = nullptr;
    if (s.clickedSelected == i) s.clickedSelected = nullptr;
    if (s.editItem == i) { // the item goes: its editing ends with nothing kept
        HWND e = s.edit;
        // Cleared before the edit goes: destroying it takes its focus away, and its WM_KILLFOCUS
        // handler then finds no editing to end.
        s.edit = nullptr;
        s.editItem = nullptr;
        DropLabelEdit(h, e);
    }
    // With null here, TopRow starts from row 0 again.
    if (s.firstVisible == i) s.firstVisible = nullptr;
    s.nodes.erase(i);
}

CString NodeText(HWND h, TreeState& s, HTREEITEM i) {
    TreeNode& n = s.nodes[i];
    if (!n.textCallback) return n.text;
    // The parent may fill buf or point pszText at a text of its own, so pszText is read afterwards
    // and not buf. The last byte is set to 0 in case the handler filled the buffer to its end.
    char buf[1024] = "";
    NMTVDISPINFO di;
    di.item.mask = TVIF_TEXT;
    di.item.hItem = i;
    di.item.lParam = n.param;
    di.item.pszText = buf;
    di.item.cchTextMax = sizeof buf;
    NotifyParent(h, TVN_GETDISPINFO, di);
    buf[sizeof buf - 1] = 0;
    return CString(di.item.pszText ? di.item.pszText : "");
}
// Declared ahead because TreeProc calls it while its body calls TreeProc.
HWND TreeBeginEdit(HWND h, TreeState& s, HTREEITEM item);

void TreeEndEdit(HWND h, TreeState& s, bool cancel) {
    if (!s.edit) return;
    HWND e = s.edit;
    HTREEITEM item = s.editItem;
    // Cleared before the parent is told: if the handler or DropLabelEdit takes the focus from the
    // edit, the nested call stops at the test above and the editing does not end twice.
    s.edit = nullptr;
    s.editItem = nullptr;
    std::string text = orn::wnd::RawText(e).str();
    NMTVDISPINFO di;
    di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
    di.item.hItem = item;
    if (s.Has(item)) di.item.lParam = s.nodes[item].param;
    di.item.pszText = cancel ? nullptr : text.data(); // null: the editing was cancelled
    di.item.cchTextMax = static_cast<int>(text.size() + 1);
    // The parent answers TRUE to take the new text.
    LRESULT keep = NotifyParent(h, TVN_ENDLABELEDIT, di);
    // The handler may have closed the window or deleted the item, so both are asked again. A
    // stored text takes the place of a callback one, which is why textCallback is cleared.
    if (!cancel && keep && IsWindow(h) && s.Has(item)) {
        s.nodes[item].text = CString(text);
        s.nodes[item].textCallback = false;
        Changed(h);
    }
    DropLabelEdit(h, e);
}
} // namespace

LRESULT CALLBACK TreeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<TreeState>(h);
    // Holds the handle for messages that pass one in lParam; the messages that pass a structure
    // read lParam again as a pointer.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
    switch (msg) {
    case TVM_INSERTITEM: {
        auto* ins = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
        if (!ins) return 0;
        // TVI_ROOT and null both mean the top level, which is stored as null.
        HTREEITEM parent = ins->hParent == TVI_ROOT ? nullptr : ins->hParent;
        if (parent && !s.Has(parent)) return 0;
        TreeNode n;
        n.parent = parent;
        const TVITEM& it = ins->item;
        if (it.mask & TVIF_TEXT) {
            n.textCallback = it.pszText == LPSTR_TEXTCALLBACK;
            n.text = TextIn(it.pszText);
        }
        if (it.mask & TVIF_IMAGE) n.image = it.iImage;
        if (it.mask & TVIF_SELECTEDIMAGE) n.selectedImage = it.iSelectedImage;
        if (it.mask & TVIF_PARAM) n.param = it.lParam;
        // The selected bit is not taken over here: s.selected has to agree with it, and SelectTree
        // looks after both.
        if (it.mask & TVIF_STATE) n.state = it.state & it.stateMask & ~TVIS_SELECTED;
        if (it.mask & TVIF_CHILDREN) n.cChildren = it.cChildren;
        // Bits 12 to 15 hold the number of the check box picture, 1 for unchecked and 2 for
        // checked. An item that comes without one starts unchecked, as 0x1000.
        if ((orn::wnd::Style(h) & TVS_CHECKBOXES) && !(n.state & TVIS_STATEIMAGEMASK)) n.state |= 1u << 12;
        s.next += 4;
        auto handle = reinterpret_cast<HTREEITEM>(s.next);
        auto& list = s.ChildrenOf(parent);
        auto at = list.end();
        if (ins->hInsertAfter == TVI_FIRST) {
            at = list.begin();
        } else if (ins->hInsertAfter == TVI_SORT) {
            // The item goes in front of the first sibling that sorts after it, so equal texts keep
            // their order of arrival. The list ends up in order if it was in order before.
            at = std::find_if(list.begin(), list.end(),
                              [&](HTREEITEM o) { return CompareItems(n.text, s.nodes[o].text) < 0; });
        } else if (ins->hInsertAfter != TVI_LAST && ins->hInsertAfter) {
            // A handle that is not among the siblings leaves at pointing to the end, so the item
            // is appended.
            auto f = std::find(list.begin(), list.end(), ins->hInsertAfter);
            if (f != list.end()) at = f + 1;
        }
        // list may lie inside the parent's node; adding the new node to the map on the next line
        // does not move it.
        list.insert(at, handle);
        s.nodes[handle] = n;
        Changed(h);
        return reinterpret_cast<LRESULT>(handle);
    }
    case TVM_DELETEITEM:
        if (!item || item == TVI_ROOT) {
            // DeleteNode takes items out of s.roots, so the loop runs over a copy.
            std::vector<HTREEITEM> roots = s.roots;
            for (HTREEITEM r : roots)
                DeleteNode(h, s, r);
        } else {
            if (!s.Has(item)) return FALSE;
            DeleteNode(h, s, item);
        }
        Changed(h);
        return TRUE;
    case TVM_EXPAND:
        return Expand(h, s, item, static_cast<UINT>(wParam), false) ? TRUE : FALSE;
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(s.nodes.size());
    case TVM_GETINDENT:
        return s.indent;
    case TVM_SETINDENT:
        s.indent = static_cast<UINT>(wParam);
        return 0;
    case TVM_GETIMAGELIST:
        return wParam < 3 ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
    case TVM_SETIMAGELIST: {
        if (wParam >= 3) return 0;
        void* old = s.images[wParam];
        s.images[wParam] = reinterpret_cast<void*>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
        HTREEITEM result = nullptr;
        switch (wParam) {
        case TVGN_ROOT:
            result = s.roots.empty() ? nullptr : s.roots.front();
            break;
        case TVGN_CHILD: {
            // A null or unknown handle answers the first root item.
            auto& list = s.Has(item) ? s.nodes[item].children : s.roots;
            result = list.empty() ? nullptr : list.front();
            break;
        }
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
            if (!s.Has(item)) break;
            auto& sib = s.Siblings(item);
            auto f = std::find(sib.begin(), sib.end(), item);
            if (wParam == TVGN_NEXT && f + 1 != sib.end()) result = *(f + 1);
            if (wParam == TVGN_PREVIOUS && f != sib.begin()) result = *(f - 1);
            break;
        }
        case TVGN_PARENT:
            result = s.Has(item) ? s.nodes[item].parent : nullptr;
            break;
        case TVGN_CARET:
            result = s.selected;
            break;
        case TVGN_DROPHILITE:
            result = s.dropHilite;
            break;
        case TVGN_FIRSTVISIBLE: {
            auto vis = VisibleItems(s);
            // Called for its effect: it settles firstVisible against the present rows before the
            // value is answered.
            TopRow(h, s, vis);
            result = s.firstVisible;
            break;
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
            auto vis = VisibleItems(s);
            auto f = std::find(vis.begin(), vis.end(), item);
            // A hidden or unknown item has no row and therefore no visible neighbour.
            if (f == vis.end()) break;
            if (wParam == TVGN_NEXTVISIBLE && f + 1 != vis.end()) result = *(f + 1);
            if (wParam == TVGN_PREVIOUSVISIBLE && f != vis.begin()) result = *(f - 1);
            break;
        }
        case TVGN_LASTVISIBLE: {
            auto vis = VisibleItems(s);
            result = vis.empty() ? nullptr : vis.back();
            break;
        }
        default:
            break;
        }
        return reinterpret_cast<LRESULT>(result);
    }
    case TVM_SELECTITEM:
        switch (wParam) {
        case TVGN_CARET:
            return SelectTree(h, s, item, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
            s.dropHilite = s.Has(item) ? item : nullptr;
            Changed(h);
            return TRUE;
        case TVGN_FIRSTVISIBLE: {
            // The item shows, at the top when the list goes on far enough below it.
            if (!s.Has(item)) return FALSE;
            // The ancestors are opened before the rows are listed, since opening them shifts the
            // row numbers.
            for (HTREEITEM p = s.nodes[item].parent; p; p = s.nodes[p].parent)
                Expand(h, s, p, TVE_EXPAND, false);
            auto vis = VisibleItems(s);
            auto f = std::find(vis.begin(), vis.end(), item);
            if (f != vis.end()) ScrollToRow(h, s, vis, static_cast<int>(f - vis.begin()));
            return TRUE;
        }
        default:
            return FALSE;
        }
    case TVM_GETITEM: {
        auto* it = reinterpret_cast<TVITEM*>(lParam);
        if (!it || !s.Has(it->hItem)) return FALSE;
        TreeNode& n = s.nodes[it->hItem];
        if (it->mask & TVIF_TEXT) CopyOut(NodeText(h, s, it->hItem), it->pszText, it->cchTextMax);
        if (it->mask & TVIF_IMAGE) it->iImage = n.image;
        if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n.selectedImage;
        if (it->mask & TVIF_PARAM) it->lParam = n.param;
        // A stateMask of 0 is read as a request for the whole low word.
        if (it->mask & TVIF_STATE) it->state = n.state & (it->stateMask ? it->stateMask : 0xFFFF);
        if (it->mask & TVIF_CHILDREN)
            it->cChildren = n.cChildren == -2 ? (n.children.empty() ? 0 : 1) : n.cChildren;
        return TRUE;
    }
    case TVM_SETITEM: {
        auto* it = reinterpret_cast<const TVITEM*>(lParam);
        if (!it || !s.Has(it->hItem)) return FALSE;
        TreeNode& n = s.nodes[it->hItem];
        if (it->mask & TVIF_TEXT) {
            n.textCallback = it->pszText == LPSTR_TEXTCALLBACK;
            n.text = TextIn(it->pszText);
        }
        if (it->mask & TVIF_IMAGE) n.image = it->iImage;
        if (it->mask & TVIF_SELECTEDIMAGE) n.selectedImage = it->iSelectedImage;
        if (it->mask & TVIF_PARAM) n.param = it->lParam;
        if (it->mask & TVIF_CHILDREN) n.cChildren = it->cChildren;
        if (it->mask & TVIF_STATE) {
            // Selected and expanded stay out of the plain merge, because Expand and SelectTree set
            // these bits together with their notifications. The other bits follow the mask: state
            // 0x1040 with mask 0xF000 and new state 0x2000 becomes 0x2040.
            UINT mask = it->stateMask & ~static_cast<UINT>(TVIS_SELECTED | TVIS_EXPANDED);
            n.state = (n.state & ~mask) | (it->state & mask);
            if (it->stateMask & TVIS_EXPANDED)
                Expand(h, s, it->hItem, (it->state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE, false);
            if ((it->stateMask & TVIS_SELECTED) && (it->state & TVIS_SELECTED))
                SelectTree(h, s, it->hItem, TVC_UNKNOWN);
        }
        Changed(h);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        // This message has the item in wParam and the wanted bits in lParam.
        auto i = reinterpret_cast<HTREEITEM>(wParam);
        return s.Has(i) ? (s.nodes[i].state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_ENSUREVISIBLE:
        if (!s.Has(item)) return FALSE;
        for (HTREEITEM p = s.nodes[item].parent; p; p = s.nodes[p].parent)
            Expand(h, s, p, TVE_EXPAND, false);
        ScrollIntoView(h, s, item);
        return TRUE;
    case WM_VSCROLL: {
        auto vis = VisibleItems(s);
        const int top = TopRow(h, s, vis);
        // At least one row, so the page commands still move in a window lower than a row.
        const int page = std::max(1, FullRows(h));
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollToRow(h, s, vis, top - 1);
            break;
        case SB_LINEDOWN:
            ScrollToRow(h, s, vis, top + 1);
            break;
        case SB_PAGEUP:
            ScrollToRow(h, s, vis, top - page);
            break;
        case SB_PAGEDOWN:
            ScrollToRow(h, s, vis, top + page);
            break;
        case SB_TOP:
            ScrollToRow(h, s, vis, 0);
            break;
        case SB_BOTTOM:
            // One past the last row; ScrollToRow brings it into range, and TopRow then fills the
            // window from the bottom.
            ScrollToRow(h, s, vis, static_cast<int>(vis.size()));
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            ScrollToRow(h, s, vis, static_cast<int>(HIWORD(wParam)));
            break;
        default:
            break;
        }
        return 0;
    }
    case TVM_SORTCHILDREN: {
        auto& list = s.ChildrenOf(item);
        // Stable, so items with equal texts keep their order. Items with a callback text ask the
        // parent during the comparisons, so its handler may run many times in one sort.
        std::stable_sort(list.begin(), list.end(), [&](HTREEITEM a, HTREEITEM b) {
            return CompareItems(NodeText(h, s, a), NodeText(h, s, b)) < 0;
        });
        Changed(h);
        return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
        auto* cb = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!cb || !cb->lpfnCompare) return FALSE;
        auto& list = s.ChildrenOf(cb->hParent);
        std::stable_sort(list.begin(), list.end(), [&](HTREEITEM a, HTREEITEM b) {
            // The callback gets the lParam values of the items, not their handles. A negative
            // answer puts the first one in front.
            return cb->lpfnCompare(s.nodes[a].param, s.nodes[b].param, cb->lParam) < 0;
        });
        Changed(h);
        return TRUE;
    }
    case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return FALSE;
        HTREEITEM i; // the item comes in the rectangle's first bytes
        std::memcpy(&i, r, sizeof i);
        auto vis = VisibleItems(s);
        auto f = std::find(vis.begin(), vis.end(), i);
        if (f == vis.end()) return FALSE;
        // Rows above the top one lie above the client area.
        int row = static_cast<int>(f - vis.begin()) - TopRow(h, s, vis);
        RECT c;
        GetClientRect(h, &c);
        // wParam asks for the label alone, which starts one indent beyond the item's level: level
        // 1 with indent 19 gives 38. Otherwise the rectangle spans the client width. An item in
        // row 5 lies at 32 to 48 with top row 3, and at -32 to -16 with top row 7.
        int x = wParam ? static_cast<int>(s.indent) * (Level(s, i) + 1) : 0;
        int right = wParam ? x + NodeText(h, s, i).GetLength() * kCharWidth + 4 : c.right;
        *r = RECT{x, row * kRowHeight, right, (row + 1) * kRowHeight};
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info) return 0;
        auto vis = VisibleItems(s);
        // y 40 is in the third row on screen, 40 / 16 = 2, which with top row 3 is visible item 5.
        // A y just above the window also divides to 0, so the sign is tested again below.
        int row = info->pt.y / kRowHeight + TopRow(h, s, vis);
        info->hItem = nullptr;
        info->flags = info->pt.y < 0 ? TVHT_ABOVE : TVHT_NOWHERE;
        if (info->pt.y >= 0 && row < static_cast<int>(vis.size())) {
            HTREEITEM i = vis[static_cast<size_t>(row)];
            int x = static_cast<int>(s.indent) * Level(s, i);
            info->hItem = i;
            // At level 1 with indent 19, x below 19 is the indent and 19 to 37 the button. The
            // label starts at 38 and ends 4 pixels after the text; the rest of the row counts as
            // right of the item.
            if (info->pt.x < x)
                info->flags = TVHT_ONITEMINDENT;
            else if (info->pt.x < x + static_cast<int>(s.indent))
                info->flags = TVHT_ONITEMBUTTON;
            else if (info->pt.x <
                     x + static_cast<int>(s.indent) + NodeText(h, s, i).GetLength() * kCharWidth + 4)
                info->flags = TVHT_ONITEMLABEL;
            else
                info->flags = TVHT_ONITEMRIGHT;
        }
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_GETVISIBLECOUNT: {
        RECT c;
        GetClientRect(h, &c);
        return c.bottom / kRowHeight;
    }
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(s.edit);
    case TVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(TreeBeginEdit(h, s, item));
    case TVM_ENDEDITLABELNOW:
        if (!s.edit) return FALSE;
        TreeEndEdit(h, s, wParam != 0);
        return TRUE;
    case WM_TIMER:
        if (wParam != kLabelEditTimer) return DefWindowProc(h, msg, wParam, lParam);
        // A timer repeats until it is killed, and the editing is to start once.
        KillTimer(h, kLabelEditTimer);
        // Since the click the item may have been deleted or deselected, or the focus may have
        // moved; then no editing starts.
        if (s.Has(s.clickedSelected) && s.clickedSelected == s.selected && GetFocus() == h)
            TreeBeginEdit(h, s, s.clickedSelected);
        s.clickedSelected = nullptr;
        return 0;
    case TVM_SETITEMHEIGHT:
    case TVM_GETITEMHEIGHT:
        return kRowHeight;
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR:
        return static_cast<LRESULT>(-1);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        // This and the focus are read before SetFocus and SelectTree change them: a click opens
        // the label if the item was selected and the tree had the focus beforehand.
        HTREEITEM selectedBefore = s.selected;
        bool focusedBefore = GetFocus() == h;
        // A further press calls off the editing that the previous click prepared, so a double
        // click does not open the label.
        KillTimer(h, kLabelEditTimer);
        s.clickedSelected = nullptr;
        if (GetFocus() != h) SetFocus(h);
        TVHITTESTINFO info;
        info.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Goes through the message, so a click and a TVM_HITTEST from outside are judged by the
        // same rules.
        TreeProc(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        if (msg == WM_RBUTTONDOWN) {
            NotifyParentSimple(h, NM_RCLICK);
            return 0;
        }
        // A press on the button opens or closes the item without selecting it.
        if (info.hItem && (info.flags & TVHT_ONITEMBUTTON) && msg == WM_LBUTTONDOWN) {
            Expand(h, s, info.hItem, TVE_TOGGLE, true);
        } else if (info.hItem) {
            if ((info.flags & TVHT_ONITEMBUTTON) && (orn::wnd::Style(h) & TVS_CHECKBOXES)) {
                UINT st = (s.nodes[info.hItem].state >> 12) == 2 ? 1u : 2u;
                s.nodes[info.hItem].state = (s.nodes[info.hItem].state & ~TVIS_STATEIMAGEMASK) | (st << 12);
            }
            SelectTree(h, s, info.hItem, TVC_BYMOUSE);
        }
        // The notifications sent by Expand and SelectTree may have destroyed the window.
        if (!IsWindow(h)) return 0;
        if (msg == WM_LBUTTONDOWN && info.hItem && info.hItem == selectedBefore && focusedBefore &&
            (info.flags & TVHT_ONITEMLABEL) && (orn::wnd::Style(h) & TVS_EDITLABELS)) {
            // Kept for WM_TIMER, which tests it again before it opens the edit.
            s.clickedSelected = info.hItem;
            SetTimer(h, kLabelEditTimer, kLabelEditDelay, nullptr);
        }
        NotifyParentSimple(h, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
        // The double click toggles the item after the parent has had NM_DBLCLK. The item is looked
        // up again, since the handler may have deleted it.
        if (msg == WM_LBUTTONDBLCLK && IsWindow(h) && info.hItem && s.Has(info.hItem))
            Expand(h, s, info.hItem, TVE_TOGGLE, true);
        return 0;
    }
    case WM_KEYDOWN: {
        NMTVKEYDOWN kd;
        kd.wVKey = static_cast<WORD>(wParam);
        // The parent hears of the key first and may change the tree, so the visible rows are
        // listed after this call.
        NotifyParent(h, TVN_KEYDOWN, kd);
        if (!IsWindow(h)) return 0;
        auto vis = VisibleItems(s);
        if (vis.empty()) return 0;
        auto f = std::find(vis.begin(), vis.end(), s.selected);
        // -1 stands for a selection that has no row. Down then goes to row 0, and Up is held at
        // row 0 as well.
        int pos = f == vis.end() ? -1 : static_cast<int>(f - vis.begin());
        switch (wParam) {
        case VK_DOWN:
            SelectTree(h, s, vis[std::min<size_t>(pos + 1, vis.size() - 1)], TVC_BYKEYBOARD);
            break;
        case VK_UP:
            SelectTree(h, s, vis[std::max(pos - 1, 0)], TVC_BYKEYBOARD);
            break;
        case VK_HOME:
            SelectTree(h, s, vis.front(), TVC_BYKEYBOARD);
            break;
        case VK_END:
            SelectTree(h, s, vis.back(), TVC_BYKEYBOARD);
            break;
        case VK_RIGHT:
            if (s.Has(s.selected)) {
                // The first press opens a closed item and the next one goes to its first child. An
                // item without children stays as it is.
                if (!(s.nodes[s.selected].state & TVIS_EXPANDED) && !s.nodes[s.selected].children.empty())
                    Expand(h, s, s.selected, TVE_EXPAND, true);
                else if (!s.nodes[s.selected].children.empty())
                    SelectTree(h, s, s.nodes[s.selected].children.front(), TVC_BYKEYBOARD);
            }
            break;
        case VK_LEFT:
            if (s.Has(s.selected)) {
                // The reverse of Right: an open item is closed, and from a closed one the
                // selection goes to its parent.
                if (s.nodes[s.selected].state & TVIS_EXPANDED)
                    Expand(h, s, s.selected, TVE_COLLAPSE, true);
                else if (s.nodes[s.selected].parent)
                    SelectTree(h, s, s.nodes[s.selected].parent, TVC_BYKEYBOARD);
            }
            break;
        case VK_RETURN:
            NotifyParentSimple(h, NM_RETURN);
            break;
        case VK_SPACE:
            if ((orn::wnd::Style(h) & TVS_CHECKBOXES) && s.Has(s.selected)) {
                // Switches between picture 1 and picture 2, so 0x1000 becomes 0x2000 and the
                // reverse. A number other than 2 counts as unchecked.
                UINT st = (s.nodes[s.selected].state >> 12) == 2 ? 1u : 2u;
                s.nodes[s.selected].state = (s.nodes[s.selected].state & ~TVIS_STATEIMAGEMASK) | (st << 12);
                Changed(h);
            }
            break;
        default:
            return DefWindowProc(h, msg, wParam, lParam);
        }
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginControlPaint(h, WM_CTLCOLOREDIT, ps);
        if (!dc) return 0;
        RECT c;
        GetClientRect(h, &c);
        NMTVCUSTOMDRAW cd;
        cd.nmcd.dwDrawStage = CDDS_PREPAINT;
        cd.nmcd.hdc = dc;
        cd.nmcd.rc = c;
        // The answer for the control as a whole decides about the rows: CDRF_NOTIFYITEMDRAW brings
        // one more notification per row.
        LRESULT want = NotifyParent(h, NM_CUSTOMDRAW, cd);
        if (!IsWindow(h)) return 0;
        auto vis = VisibleItems(s);
        const size_t top = static_cast<size_t>(TopRow(h, s, vis));
        bool focused = GetFocus() == h;
        // From the top row down; the rows scrolled above are not drawn.
        for (size_t k = top; k < vis.size() && IsWindow(h); ++k) {
            // k counts from the first visible item of the tree, row from the top of the window.
            const size_t row = k - top;
            HTREEITEM i = vis[k];
            // A handler called in this loop may delete items that vis still lists, and nodes[i]
            // would bring a blank node into being for them.
            if (!s.Has(i)) break;
            int level = Level(s, i);
            CString text = NodeText(h, s, i);
            int x = static_cast<int>(s.indent) * (level + 1);
            RECT label{x, static_cast<LONG>(row) * kRowHeight, x + text.GetLength() * kCharWidth + 4,
                       static_cast<LONG>(row + 1) * kRowHeight};
            bool selected = i == s.selected;
            NMTVCUSTOMDRAW item;
            item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            item.nmcd.hdc = dc;
            // The parent is given the full width of the row, while label covers just the text.
            item.nmcd.rc = RECT{0, label.top, c.right, label.bottom};
            item.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(i);
            item.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (selected && focused ? CDIS_FOCUS : 0);
            item.nmcd.lItemlParam = s.nodes[i].param;
            item.iLevel = level;
            // The parent receives the colours the row would have and can change them in the
            // structure; the drawing below uses what comes back. The highlight needs both the
            // selection and the focus.
            item.clrText = GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            item.clrTextBk = GetSysColor(selected && focused ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            LRESULT result =
                (want & CDRF_NOTIFYITEMDRAW) ? NotifyParent(h, NM_CUSTOMDRAW, item) : CDRF_DODEFAULT;
            if (!IsWindow(h) || !s.Has(i)) return 0;
            if (result & CDRF_SKIPDEFAULT) continue;
            bool children =
                s.nodes[i].cChildren == -2 ? !s.nodes[i].children.empty() : s.nodes[i].cChildren != 0;
            if (children && (orn::wnd::Style(h) & TVS_HASBUTTONS)) {
                // The box of 9 by 9 lies in the indent left of the label, the strip that
                // TVM_HITTEST reports as the button. At level 0 with indent 19 it runs from 4 to
                // 13.
                int bx = x - static_cast<int>(s.indent);
                RECT button{bx + 4, label.top + 3, bx + 13, label.top + 12};
                FrameRect(dc, &button, GetSysColorBrush(COLOR_GRAYTEXT));
            }
            SetTextColor(dc, item.clrText);
            SetBkColor(dc, item.clrTextBk);
            // The parent may choose a colour per row, so the brush is made per row. It has to be
            // deleted after use, or repainting would use up GDI handles.
            HBRUSH bk = CreateSolidBrush(item.clrTextBk);
            FillRect(dc, &label, bk);
            DeleteObject(bk);
            DrawText(dc, text, text.GetLength(), &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (IsWindow(h)) EndControlPaint(h, ps);
        return 0;
    }
    case WM_SETFOCUS:
        NotifyParentSimple(h, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParentSimple(h, NM_KILLFOCUS);
        return 0;
    case WM_DESTROY: {
        // The nodes are taken down one by one, so the parent gets TVN_DELETEITEM for them and can
        // free its data. The loop needs a copy, since DeleteNode changes s.roots.
        std::vector<HTREEITEM> roots = s.roots;
        for (HTREEITEM r : roots)
            DeleteNode(h, s, r);
        return 0;
    }
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

namespace {
// Starts editing an item's label: the parent may refuse; else an edit over the label holds its
// text, selected, with the focus.
HWND TreeBeginEdit(HWND h, TreeState& s, HTREEITEM item) {
    // An editing that is still open ends first, and its text is offered to the parent, as when the
    // focus leaves it.
    if (s.edit) TreeEndEdit(h, s, false);
    if (!s.Has(item)) return nullptr;
    if (GetFocus() != h) SetFocus(h);
    // The edit is placed by the item's rectangle, so the item has to be scrolled into the window
    // beforehand.
    TreeProc(h, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    std::string text = NodeText(h, s, item).str();
    NMTVDISPINFO di;
    di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT | TVIF_STATE;
    di.item.hItem = item;
    di.item.lParam = s.nodes[item].param;
    di.item.state = s.nodes[item].state;
    // A copy for the parent to look at. The edit gets the label read anew below, so a text that
    // the handler stores with TVM_SETITEM is the one shown.
    di.item.pszText = text.data();
    di.item.cchTextMax = static_cast<int>(text.size() + 1);
    if (NotifyParent(h, TVN_BEGINLABELEDIT, di)) return nullptr;
    if (!IsWindow(h) || !s.Has(item)) return nullptr;
    RECT r;
    // TVM_GETITEMRECT expects the handle in the first bytes of the rectangle that it fills.
    std::memcpy(static_cast<void*>(&r), &item, sizeof item);
    if (!TreeProc(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return nullptr;
    s.edit = CreateLabelEdit(h, r, NodeText(h, s, item));
    // Set together with edit, so the two are either both in use or both empty.
    s.editItem = s.edit ? item : nullptr;
    return s.edit;
}
} // namespace

// ---- list view ----

namespace {
struct LvColumn {
    CString text;
    int width = 60;
    int fmt = LVCFMT_LEFT;
    int subItem = 0;
};
// texts[0] is the label. InsertLv makes room for at least one text and the column messages leave
// the first one in place, so texts[0] is read without a check. A text missing for another column
// counts as empty.
struct LvItem {
    std::vector<CString> texts;
    int image = 0;
    LPARAM param = 0;
    UINT state = 0;
    int indent = 0;
};
// top is the row shown first below the header, and mark is the row from which a Shift selection
// starts, -1 for none. Items are known by their index, which shifts with insertions, deletions and
// sorting.
struct ListViewState : orn::wnd::ControlState {
    std::vector<LvColumn> columns;
    std::vector<LvItem> items;
    int top = 0;
    int mark = -1;
    DWORD exStyle = 0;
    COLORREF bk = 0xFFFFFF, text = 0, textBk = 0xFFFFFF;
    void* images[3] = {nullptr, nullptr, nullptr};
    HWND edit = nullptr; // the label being edited: its edit and item
    int editItem = -1;
    int clickedSelected = -1; // a click on the selected item's label: editing may follow
    HWND header = nullptr;    // the column header, a child of its own ("SysHeader32")
    bool syncing = false;     // the list is bringing its header in line with its columns
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(items.size()); }
};
constexpr int kLvRow = 17;
constexpr int kLvHeader = 20;

// Row positions are computed from this height, so 0 lets the rows start at the top edge. With the
// header's 20 and top row 2, item 5 lies at 20 + 3 * 17 = 71.
int HeaderHeight(HWND h) {
    DWORD style = orn::wnd::Style(h);
    return ((style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER)) ? kLvHeader : 0;
}

// lParam is filled in for a valid index. An index of -1 speaks of the list as a whole.
LRESULT LvNotify(HWND h, ListViewState& s, UINT code, int item, int sub = 0, UINT oldState = 0,
                 UINT newState = 0, UINT changed = 0) {
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = changed;
    if (s.Valid(item)) nm.lParam = s.items[item].param;
    return NotifyParent(h, code, nm);
}

// Changes an item's state as the list view does: the parent may refuse, then hears of it.
bool SetState(HWND h, ListViewState& s, int i, UINT state, UINT mask) {
    if (!s.Valid(i)) return false;
    UINT old = s.items[i].state;
    // mask picks the bits to change and state gives their new values: focused (1) with state 2 and
    // mask 2 becomes 3, focused and selected.
    UINT next = (old & ~mask) | (state & mask);
    // With nothing to change the call succeeds, and the parent is not asked.
    if (next == old) return true;
    if (LvNotify(h, s, LVN_ITEMCHANGING, i, 0, old, next, LVIF_STATE)) return false;
    // The handler may have deleted items, so the index is tested again.
    if (!s.Valid(i)) return false;
    // One item holds the focus; a single-selection list holds one selected item.
    if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
        for (int k = 0; k < static_cast<int>(s.items.size()); ++k)
            if (k != i && (s.items[k].state & LVIS_FOCUSED)) SetState(h, s, k, 0, LVIS_FOCUSED);
    // The nested calls of both loops clear a bit and set none, so they do not enter these loops
    // again; each sends its own notifications. They run before the new state is stored, so the old
    // holder gives up the bit first.
    if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (orn::wnd::Style(h) & LVS_SINGLESEL))
        for (int k = 0; k < static_cast<int>(s.items.size()); ++k)
            if (k != i && (s.items[k].state & LVIS_SELECTED)) SetState(h, s, k, 0, LVIS_SELECTED);
    s.items[i].state = next;
    Changed(h);
    LvNotify(h, s, LVN_ITEMCHANGED, i, 0, old, next, LVIF_STATE);
    return true;
}

void UserSelectRow(HWND h, ListViewState& s, int i, bool ctrl, bool shift) {
    if (!s.Valid(i)) return;
    bool single = (orn::wnd::Style(h) & LVS_SINGLESEL) != 0;
    // Ctrl flips this one row and leaves the other rows' selection and the mark as they are.
    if (ctrl && !single) {
        SetState(h, s, i, (s.items[i].state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    } else if (shift && !single && s.Valid(s.mark)) {
        // Selects from the mark to the row and clears the rest. With mark 2 a click on 5 selects 2
        // to 5, and a further one on 0 selects 0 to 2, since the mark stays.
        int a = std::min(s.mark, i), b = std::max(s.mark, i);
        for (int k = 0; k < static_cast<int>(s.items.size()); ++k)
            SetState(h, s, k, (k >= a && k <= b) ? LVIS_SELECTED : 0, LVIS_SELECTED);
    } else {
        for (int k = 0; k < static_cast<int>(s.items.size()); ++k)
            if (k != i) SetState(h, s, k, 0, LVIS_SELECTED);
        SetState(h, s, i, LVIS_SELECTED, LVIS_SELECTED);
        s.mark = i;
    }
    // The focus comes last and in a call of its own, so the parent can refuse it apart from the
    // selection.
    SetState(h, s, i, LVIS_FOCUSED, LVIS_FOCUSED);
}

int InsertLv(HWND h, ListViewState& s, const LVITEM& lvi) {
    LvItem item;
    item.texts.resize(std::max<size_t>(1, s.columns.size()));
    if (lvi.mask & LVIF_TEXT) item.texts[0] = TextIn(lvi.pszText);
    if (lvi.mask & LVIF_IMAGE) item.image = lvi.iImage;
    if (lvi.mask & LVIF_PARAM) item.param = lvi.lParam;
    if (lvi.mask & LVIF_INDENT) item.indent = lvi.iIndent;
    // Picture 1 in bits 12 to 15 is the unchecked box.
    if ((s.exStyle & LVS_EX_CHECKBOXES)) item.state = 1u << 12;
    // Not stored at once: SetState applies it at the end, when the item is in the list, so the
    // focus and single-selection rules and the notifications cover new items too.
    UINT initial = (lvi.mask & LVIF_STATE) ? (lvi.state & lvi.stateMask) : 0;
    int n = static_cast<int>(s.items.size());
    int at = std::clamp(lvi.iItem, 0, n);
    DWORD style = orn::wnd::Style(h);
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool asc = (style & LVS_SORTASCENDING) != 0;
        at = n;
        for (int k = 0; k < n; ++k) {
            // A sorted list does not use the wanted index. In ascending order "b" goes into "a",
            // "b", "c" at index 2, before the first label that is greater, so equal labels keep
            // their order of arrival.
            int cmp = CompareItems(item.texts[0], s.items[k].texts[0]);
            if (asc ? cmp < 0 : cmp > 0) {
                at = k;
                break;
            }
        }
    }
    s.items.insert(s.items.begin() + at, item);
    // The mark follows its row: with mark 3, an insertion at 1 makes it 4.
    if (s.mark >= at) ++s.mark;
    Changed(h);
    LvNotify(h, s, LVN_INSERTITEM, at);
    if (initial) SetState(h, s, at, initial, lvi.stateMask);
    return at;
}

// The header lies along the top in report view (unless LVS_NOCOLUMNHEADER) and is hidden otherwise;
// its items take the columns' clicks when sorting by header is allowed.
void SyncHeader(HWND h, ListViewState& s) {
    if (!IsWindow(s.header)) return;
    DWORD style = orn::wnd::Style(h);
    RECT c;
    GetClientRect(h, &c);
    bool shown = (style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER);
    DWORD headerStyle = orn::wnd::Style(s.header);
    // Without HDS_BUTTONS the header ignores a press on an item, so LVS_NOSORTHEADER ends the
    // column clicks at their source.
    DWORD buttons = (style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS;
    if ((headerStyle & HDS_BUTTONS) != buttons)
        SetWindowLongPtr(s.header, GWL_STYLE, static_cast<LONG_PTR>((headerStyle & ~HDS_BUTTONS) | buttons));
    RECT now;
    GetWindowRect(s.header, &now);
    // This runs again with later size and style changes, so the header is moved when its size
    // differs and left alone otherwise.
    if (now.right - now.left != c.right || now.bottom - now.top != kLvHeader)
        SetWindowPos(s.header, nullptr, 0, 0, c.right, kLvHeader, SWP_NOZORDER | SWP_NOACTIVATE);
    // IsWindowVisible also depends on the windows above, so the header's own WS_VISIBLE bit is
    // compared as well. A difference in either leads to ShowWindow.
    if (static_cast<bool>(IsWindowVisible(s.header)) != shown || ((headerStyle & WS_VISIBLE) != 0) != shown)
        ShowWindow(s.header, shown ? SW_SHOWNA : SW_HIDE);
}

// A column change reaches the header without the parent being asked to allow it again.
void HeaderDo(ListViewState& s, UINT msg, WPARAM wParam, HDITEM* item) {
    if (!IsWindow(s.header)) return;
    // SendMessage returns when the header has done its work, so the flag covers the notifications
    // of this change and nothing later. FromHeader sees it and lets HDN_ITEMCHANGING pass.
    s.syncing = true;
    SendMessage(s.header, msg, wParam, reinterpret_cast<LPARAM>(item));
    s.syncing = false;
}
// The item borrows the column's text buffer, so it has to be used before the column changes or
// goes. HeaderProc makes its own CString from it while it handles the message.
HDITEM HeaderItemOf(const LvColumn& c) {
    HDITEM item;
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<LPSTR>(c.text.GetString());
    item.cxy = c.width;
    // The low two bits of the format are the alignment, for which the header has constants of its
    // own.
    int justify = c.fmt & 3;
    item.fmt = HDF_STRING |
               (justify == LVCFMT_RIGHT ? HDF_RIGHT : (justify == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT));
    return item;
}

// What the header tells its list: the list's parent hears all of it, with the column click
// as LVN_COLUMNCLICK, and a width the user dragged becomes the column's.
LRESULT FromHeader(HWND h, ListViewState& s, NMHDR* nm) {
    auto* hn = reinterpret_cast<NMHEADER*>(nm);
    if (nm->code == HDN_ITEMCHANGING && s.syncing) return FALSE;
    HWND parent = GetParent(h);
    // The list's own changes come back here too, but the width is equal by then, since
    // LVM_SETCOLUMNWIDTH stores it before it tells the header. What passes the test is a width set
    // in the header itself, such as a drag.
    if (nm->code == HDN_ITEMCHANGED && hn->pitem && (hn->pitem->mask & HDI_WIDTH) && hn->iItem >= 0 &&
        hn->iItem < static_cast<int>(s.columns.size()) && s.columns[hn->iItem].width != hn->pitem->cxy) {
        s.columns[hn->iItem].width = hn->pitem->cxy;
        Changed(h);
    }
    LRESULT r = parent ? SendMessage(parent, WM_NOTIFY, nm->idFrom, reinterpret_cast<LPARAM>(nm)) : 0;
    if (nm->code == HDN_ITEMCLICK && IsWindow(h) && !(orn::wnd::Style(h) & LVS_NOSORTHEADER)) {
        NMLISTVIEW click;
        // The click belongs to no item, hence -1. The header's item number serves as the column
        // number, because both are inserted and deleted at the same index.
        click.iItem = -1;
        click.iSubItem = hn->iItem;
        NotifyParent(h, LVN_COLUMNCLICK, click);
    }
    // Fits the column to its longest text. LVSCW_AUTOSIZE is -1; MAKELPARAM keeps its low 16 bits,
    // and LVM_SETCOLUMNWIDTH reads them back as a signed short.
    if (nm->code == HDN_DIVIDERDBLCLICK && IsWindow(h) && hn->iItem >= 0)
        ListViewProc(h, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(hn->iItem), MAKELPARAM(LVSCW_AUTOSIZE, 0));
    return r;
}

void LvEndEdit(HWND h, ListViewState& s, bool cancel) {
    if (!s.edit) return;
    HWND e = s.edit;
    int item = s.editItem;
    // Forgotten before the parent is told, so a loss of focus during its handler finds s.edit null
    // and does not end the editing again.
    s.edit = nullptr;
    s.editItem = -1;
    std::string text = orn::wnd::RawText(e).str();
    NMLVDISPINFO di;
    di.item.mask = LVIF_TEXT | LVIF_PARAM;
    di.item.iItem = item;
    if (s.Valid(item)) di.item.lParam = s.items[item].param;
    di.item.pszText = cancel ? nullptr : text.data(); // null: the editing was cancelled
    di.item.cchTextMax = static_cast<int>(text.size() + 1);
    // The parent answers TRUE to take the new text.
    LRESULT keep = NotifyParent(h, LVN_ENDLABELEDIT, di);
    // After a refusal, a cancellation or the loss of the item the old label stays. The edit is
    // taken away whatever the answer was.
    if (!cancel && keep && IsWindow(h) && s.Valid(item)) {
        s.items[item].texts[0] = CString(text);
        Changed(h);
    }
    DropLabelEdit(h, e);
}

// Ends the editing of an item that goes away, keeping nothing.
void LvDropEdit(HWND h, ListViewState& s) {
    // The state is reset before the edit is destroyed, so its WM_KILLFOCUS finds no editing and no
    // LVN_ENDLABELEDIT is sent.
    HWND e = s.edit;
    s.edit = nullptr;
    s.editItem = -1;
    DropLabelEdit(h, e);
}

// With widths 60 and 80, x 70 answers column 1 and x 140 answers -1. A column of width 0 contains
// no x and is passed over.
int ColumnAt(const ListViewState& s, int x) {
    int left = 0;
    for (int c = 0; c < static_cast<int>(s.columns.size()); ++c) {
        if (x >= left && x < left + s.columns[c].width) return c;
        left += s.columns[c].width;
    }
    return -1;
}
// Starts editing an item's label: the parent may refuse; else an edit over the label holds its
// text, selected, with the focus.
HWND LvBeginEdit(HWND h, ListViewState& s, int item) {
    if (s.edit) LvEndEdit(h, s, false);
    if (!s.Valid(item)) return nullptr;
    if (GetFocus() != h) SetFocus(h);
    // May scroll the list; y below is computed from the new top row.
    ListViewProc(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
    std::string text = s.items[item].texts[0].str();
    NMLVDISPINFO di;
    di.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    di.item.iItem = item;
    di.item.lParam = s.items[item].param;
    di.item.state = s.items[item].state;
    di.item.pszText = text.data();
    di.item.cchTextMax = static_cast<int>(text.size() + 1);
    if (NotifyParent(h, LVN_BEGINLABELEDIT, di)) return nullptr;
    if (!IsWindow(h) || !s.Valid(item)) return nullptr;
    int y = HeaderHeight(h) + (item - s.top) * kLvRow;
    // The edit is as wide as the first column, or 100 in a list without columns.
    int width = s.columns.empty() ? 100 : s.columns[0].width;
    s.edit = CreateLabelEdit(h, RECT{0, y, width, y + kLvRow}, s.items[item].texts[0]);
    s.editItem = s.edit ? item : -1;
    return s.edit;
}

// The edit does not know what kind of control its owner is, so the type of state found on the
// owner decides. An owner with neither state is ignored.
void EndLabelEdit(HWND owner, bool cancel) {
    if (auto* tree = orn::wnd::State<TreeState>(owner))
        TreeEndEdit(owner, *tree, cancel);
    else if (auto* list = orn::wnd::State<ListViewState>(owner))
        LvEndEdit(owner, *list, cancel);
}
} // namespace

LRESULT CALLBACK ListViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<ListViewState>(h);
    int n = static_cast<int>(s.items.size());
    int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case LVM_GETITEMCOUNT:
        return n;
    case LVM_SETITEMCOUNT:
        // Just makes room; the number of items stays the same.
        s.items.reserve(wParam);
        return TRUE;
    case LVM_INSERTCOLUMN: {
        auto* c = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!c) return -1;
        LvColumn col;
        if (c->mask & LVCF_TEXT) col.text = TextIn(c->pszText);
        if (c->mask & LVCF_WIDTH) col.width = c->cx;
        if (c->mask & LVCF_FMT) col.fmt = c->fmt;
        int at = std::clamp(i, 0, static_cast<int>(s.columns.size()));
        col.subItem = (c->mask & LVCF_SUBITEM) ? c->iSubItem : at;
        s.columns.insert(s.columns.begin() + at, col);
        for (auto& it : s.items)
            if (it.texts.size() < s.columns.size()) it.texts.resize(s.columns.size());
        // The header item goes in at the same index as the column, since FromHeader uses the
        // header's item numbers as column numbers.
        HDITEM item = HeaderItemOf(s.columns[at]);
        HeaderDo(s, HDM_INSERTITEM, static_cast<WPARAM>(at), &item);
        Changed(h);
        return at;
    }
    case LVM_DELETECOLUMN:
        if (i < 0 || i >= static_cast<int>(s.columns.size())) return FALSE;
        s.columns.erase(s.columns.begin() + i);
        for (auto& it : s.items)
            if (static_cast<int>(it.texts.size()) > i && i > 0) it.texts.erase(it.texts.begin() + i);
        HeaderDo(s, HDM_DELETEITEM, static_cast<WPARAM>(i), nullptr);
        Changed(h);
        return TRUE;
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
        auto* c = reinterpret_cast<LVCOLUMN*>(lParam);
        if (!c || i < 0 || i >= static_cast<int>(s.columns.size())) return FALSE;
        LvColumn& col = s.columns[i];
        if (msg == LVM_GETCOLUMN) {
            if (c->mask & LVCF_TEXT) CopyOut(col.text, c->pszText, c->cchTextMax);
            if (c->mask & LVCF_WIDTH) c->cx = col.width;
            if (c->mask & LVCF_FMT) c->fmt = col.fmt;
            if (c->mask & LVCF_SUBITEM) c->iSubItem = col.subItem;
        } else {
            if (c->mask & LVCF_TEXT) col.text = TextIn(c->pszText);
            if (c->mask & LVCF_WIDTH) col.width = c->cx;
            if (c->mask & LVCF_FMT) col.fmt = c->fmt;
            HDITEM item = HeaderItemOf(col);
            HeaderDo(s, HDM_SETITEM, static_cast<WPARAM>(i), &item);
            Changed(h);
        }
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return i >= 0 && i < static_cast<int>(s.columns.size()) ? s.columns[i].width : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (i < 0 || i >= static_cast<int>(s.columns.size())) return FALSE;
        // The width arrives in 16 bits and is read as signed, so that LVSCW_AUTOSIZE (-1) and
        // LVSCW_AUTOSIZE_USEHEADER (-2) can be told from real widths.
        int w = static_cast<short>(LOWORD(lParam));
        if (w == LVSCW_AUTOSIZE || w == LVSCW_AUTOSIZE_USEHEADER) {
            // The longest text decides: 10 characters give 10 * kCharWidth + 12. With
            // LVSCW_AUTOSIZE_USEHEADER the heading takes part as well.
            int longest = w == LVSCW_AUTOSIZE_USEHEADER ? s.columns[i].text.GetLength() : 0;
            for (auto& it : s.items)
                if (static_cast<int>(it.texts.size()) > i)
                    longest = std::max(longest, it.texts[i].GetLength());
            w = longest * kCharWidth + 12;
        }
        // Stored before the header is told, so the notification that comes back through FromHeader
        // finds no difference.
        s.columns[i].width = w;
        HDITEM item;
        item.mask = HDI_WIDTH;
        item.cxy = w;
        HeaderDo(s, HDM_SETITEM, static_cast<WPARAM>(i), &item);
        Changed(h);
        return TRUE;
    }
    case LVM_INSERTITEM: {
        auto* lvi = reinterpret_cast<const LVITEM*>(lParam);
        // An item is created by its label; its other texts follow with LVM_SETITEM or
        // LVM_SETITEMTEXT.
        if (!lvi || lvi->iSubItem != 0) return -1;
        return InsertLv(h, s, *lvi);
    }
    case LVM_DELETEITEM:
        if (!s.Valid(i)) return FALSE;
        // Editing of the deleted item ends without a notification. An edit on a later item follows
        // it down by one.
        if (s.editItem == i) LvDropEdit(h, s);
        if (s.editItem > i) --s.editItem;
        s.clickedSelected = -1;
        // Sent while the item is still in the list, so the notification carries its lParam.
        LvNotify(h, s, LVN_DELETEITEM, i);
        s.items.erase(s.items.begin() + i);
        if (s.mark == i)
            s.mark = -1;
        else if (s.mark > i)
            --s.mark;
        Changed(h);
        return TRUE;
    case LVM_DELETEALLITEMS:
        if (s.edit) LvDropEdit(h, s);
        s.clickedSelected = -1;
        // A nonzero answer means that the parent wants no LVN_DELETEITEM per item. The items are
        // cleared after the loop, so these notifications can still carry their lParam.
        if (!LvNotify(h, s, LVN_DELETEALLITEMS, -1))
            for (int k = 0; k < n; ++k)
                LvNotify(h, s, LVN_DELETEITEM, k);
        s.items.clear();
        s.mark = -1;
        s.top = 0;
        Changed(h);
        return TRUE;
    case LVM_GETITEM: {
        auto* lvi = reinterpret_cast<LVITEM*>(lParam);
        if (!lvi || !s.Valid(lvi->iItem)) return FALSE;
        LvItem& it = s.items[lvi->iItem];
        // A sub-item without a text answers an empty one.
        if (lvi->mask & LVIF_TEXT)
            CopyOut(lvi->iSubItem >= 0 && lvi->iSubItem < static_cast<int>(it.texts.size())
                        ? it.texts[lvi->iSubItem]
                        : CString(),
                    lvi->pszText, lvi->cchTextMax);
        if (lvi->mask & LVIF_IMAGE) lvi->iImage = it.image;
        if (lvi->mask & LVIF_PARAM) lvi->lParam = it.param;
        if (lvi->mask & LVIF_STATE) lvi->state = it.state & lvi->stateMask;
        if (lvi->mask & LVIF_INDENT) lvi->iIndent = it.indent;
        return TRUE;
    }
    case LVM_SETITEM: {
        auto* lvi = reinterpret_cast<const LVITEM*>(lParam);
        if (!lvi || !s.Valid(lvi->iItem)) return FALSE;
        LvItem& it = s.items[lvi->iItem];
        if (lvi->mask & LVIF_TEXT) {
            if (lvi->iSubItem < 0) return FALSE;
            // Grows as far as needed: writing sub-item 3 to an item with 2 texts makes 4, with an
            // empty one at index 2.
            if (static_cast<int>(it.texts.size()) <= lvi->iSubItem) it.texts.resize(lvi->iSubItem + 1);
            it.texts[lvi->iSubItem] = TextIn(lvi->pszText);
        }
        if (lvi->mask & LVIF_IMAGE) it.image = lvi->iImage;
        if (lvi->mask & LVIF_PARAM) it.param = lvi->lParam;
        if (lvi->mask & LVIF_INDENT) it.indent = lvi->iIndent;
        Changed(h);
        // Goes last, because SetState notifies the parent and the handler may delete the item; it
        // is not used afterwards.
        if (lvi->mask & LVIF_STATE) SetState(h, s, lvi->iItem, lvi->state, lvi->stateMask);
        return TRUE;
    }
    case LVM_GETITEMTEXT: {
        auto* lvi = reinterpret_cast<LVITEM*>(lParam);
        if (!lvi || !s.Valid(i) || !lvi->pszText || lvi->cchTextMax <= 0) return 0;
        const auto& texts = s.items[i].texts;
        CString t = lvi->iSubItem >= 0 && lvi->iSubItem < static_cast<int>(texts.size())
                        ? texts[lvi->iSubItem]
                        : CString();
        CopyOut(t, lvi->pszText, lvi->cchTextMax);
        // The length of what fitted into the buffer, which can be less than that of the stored
        // text.
        return lstrlen(lvi->pszText);
    }
    case LVM_SETITEMTEXT: {
        auto* lvi = reinterpret_cast<const LVITEM*>(lParam);
        if (!lvi || !s.Valid(i) || lvi->iSubItem < 0) return FALSE;
        auto& texts = s.items[i].texts;
        if (static_cast<int>(texts.size()) <= lvi->iSubItem) texts.resize(lvi->iSubItem + 1);
        texts[lvi->iSubItem] = TextIn(lvi->pszText);
        Changed(h);
        return TRUE;
    }
    case LVM_SETITEMSTATE: {
        auto* lvi = reinterpret_cast<const LVITEM*>(lParam);
        if (!lvi) return FALSE;
        // -1 stands for the whole list. SetState passes over an index that is out of range, so the
        // loop can run on when a handler deletes items.
        if (i == -1) {
            for (int k = 0; k < n; ++k)
                SetState(h, s, k, lvi->state, lvi->stateMask);
            return TRUE;
        }
        return SetState(h, s, i, lvi->state, lvi->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
        return s.Valid(i) ? (s.items[i].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: {
        UINT flags = LOWORD(lParam);
        // Above and below mean the neighbouring row, whatever its state.
        if (flags & LVNI_ABOVE) return s.Valid(i - 1) ? i - 1 : -1;
        if (flags & LVNI_BELOW) return s.Valid(i + 1) ? i + 1 : -1;
        // The search starts behind i, so -1 starts at the first item, and passing the last answer
        // back steps through the matches. An item has to meet both flags if both are given.
        for (int k = std::max(i + 1, 0); k < n; ++k) {
            UINT st = s.items[k].state;
            if ((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
            if ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
            return k;
        }
        return -1;
    }
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(s.items.begin(), s.items.end(),
                             [](const LvItem& it) { return (it.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
        return s.mark;
    case LVM_SETSELECTIONMARK: {
        int old = s.mark;
        s.mark = static_cast<int>(lParam);
        return old;
    }
    case LVM_FINDITEM: {
        auto* fi = reinterpret_cast<const LVFINDINFO*>(lParam);
        if (!fi || n == 0) return -1;
        // The search starts behind i and with LVFI_WRAP goes around: with 5 items and i = 3 the
        // order is 4, 0, 1, 2, 3, so the starting item comes last.
        int start = i + 1;
        for (int step = 0; step < n; ++step) {
            int k = start + step;
            if (k >= n) {
                if (!(fi->flags & LVFI_WRAP)) break;
                k -= n;
            }
            const LvItem& it = s.items[k];
            // LVFI_PARAM goes before the text flags. LVFI_PARTIAL accepts a label that begins with
            // the text, LVFI_STRING alone needs the whole label, and both ignore case.
            if (fi->flags & LVFI_PARAM) {
                if (it.param == fi->lParam) return k;
            } else if (fi->flags & (LVFI_STRING | LVFI_PARTIAL)) {
                CString want(fi->psz ? fi->psz : "");
                if ((fi->flags & LVFI_PARTIAL) ? StartsWithNoCase(it.texts[0], want)
                                               : it.texts[0].CompareNoCase(want) == 0)
                    return k;
            }
        }
        return -1;
    }
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!compare) return FALSE;
        // Index numbers are sorted, not the items: LVM_SORTITEMSEX passes indexes to the callback,
        // which may look the items up while the sort runs, so s.items has to keep its old order
        // until the end.
        std::vector<int> order(n);
        for (int k = 0; k < n; ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            LPARAM la = msg == LVM_SORTITEMS ? s.items[a].param : a;
            LPARAM lb = msg == LVM_SORTITEMS ? s.items[b].param : b;
            return compare(la, lb, static_cast<LPARAM>(wParam)) < 0;
        });
        std::vector<LvItem> sorted;
        sorted.reserve(n);
        int newMark = -1;
        for (int k = 0; k < n; ++k) {
            sorted.push_back(s.items[order[k]]);
            // The mark moves with its item: order 2, 0, 1 and mark 0 give the new mark 1.
            // Selection and focus are stored in the items and travel with them.
            if (order[k] == s.mark) newMark = k;
        }
        s.items.swap(sorted);
        s.mark = newMark;
        Changed(h);
        return TRUE;
    }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !s.Valid(i)) return FALSE;
        int total = 0;
        for (auto& c : s.columns)
            total += c.width;
        int y = HeaderHeight(h) + (i - s.top) * kLvRow;
        // A whole item is at least 100 wide, which also covers a list without columns.
        int left = 0, right = std::max(total, 100);
        if (msg == LVM_GETSUBITEMRECT) {
            // On entry top holds the wanted sub-item, so it is read before the rectangle is
            // overwritten. With widths 60 and 80, sub-item 1 spans 60 to 140.
            int sub = r->top;
            if (sub < 0 || sub >= static_cast<int>(s.columns.size())) return FALSE;
            for (int c = 0; c < sub; ++c)
                left += s.columns[c].width;
            right = left + s.columns[sub].width;
        }
        *r = RECT{left, y, right, y + kLvRow};
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info) return -1;
        // With the header's 20, y 60 lies (60 - 20) / 17 = 2 rows below the top row. A y on the
        // header gives -1, and the next line turns a row past the last item into -1 too.
        int row = info->pt.y >= HeaderHeight(h) ? s.top + (info->pt.y - HeaderHeight(h)) / kLvRow : -1;
        info->iItem = s.Valid(row) ? row : -1;
        info->iSubItem = ColumnAt(s, info->pt.x);
        if (info->iSubItem < 0) info->iSubItem = 0;
        info->flags = info->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE: {
        if (!s.Valid(i)) return FALSE;
        RECT c;
        GetClientRect(h, &c);
        int page = std::max(1, static_cast<int>((c.bottom - HeaderHeight(h)) / kLvRow));
        // Moves no further than needed: with 5 rows to a page and top row 0, item 7 makes 3 the
        // top row, so 3 to 7 fit.
        if (i < s.top) s.top = i;
        if (i >= s.top + page) s.top = i - page + 1;
        return TRUE;
    }
    case LVM_SCROLL:
        // lParam is in pixels: 51 moves by 3 rows, and less than 17 does not move at all. The top
        // row stays between 0 and the last item.
        s.top = std::clamp(s.top + static_cast<int>(lParam) / kLvRow, 0, std::max(n - 1, 0));
        return TRUE;
    case LVM_GETTOPINDEX:
        return s.top;
    case LVM_GETCOUNTPERPAGE: {
        RECT c;
        GetClientRect(h, &c);
        return std::max(1, static_cast<int>((c.bottom - HeaderHeight(h)) / kLvRow));
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = s.exStyle;
        // A mask of 0 replaces the whole style.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Items without a picture get the unchecked one. Those that have one keep it, so the check
        // marks outlast switching the boxes off and on again.
        if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
            for (auto& it : s.items)
                if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= 1u << 12;
        Changed(h);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return s.exStyle;
    case LVM_SETBKCOLOR:
        s.bk = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_GETBKCOLOR:
        return s.bk;
    case LVM_SETTEXTCOLOR:
        s.text = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return s.text;
    case LVM_SETTEXTBKCOLOR:
        s.textBk = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return s.textBk;
    case LVM_SETIMAGELIST: {
        if (wParam >= 3) return 0;
        void* old = s.images[wParam];
        s.images[wParam] = reinterpret_cast<void*>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return wParam < 3 ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(s.header);
    case WM_CREATE:
        // Created without a size and without WS_VISIBLE; SyncHeader gives it its size and shows it
        // when the style asks for it.
        s.header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | HDS_HORZ, 0, 0, 0, kLvHeader, h, nullptr,
                                  nullptr, nullptr);
        if (HFONT font = orn::wnd::Font(h))
            SendMessage(s.header, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SyncHeader(h, s);
        return 0;
    case WM_SETFONT:
        // The header is a window of its own and has to be given the font separately.
        if (IsWindow(s.header)) SendMessage(s.header, WM_SETFONT, wParam, lParam);
        return DefWindowProc(h, msg, wParam, lParam);
    case WM_SIZE:
    case WM_STYLECHANGED:
        SyncHeader(h, s);
        return DefWindowProc(h, msg, wParam, lParam);
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        // Notifications from other windows go on to DefWindowProc.
        if (nm && s.header && nm->hwndFrom == s.header) return FromHeader(h, s, nm);
        return DefWindowProc(h, msg, wParam, lParam);
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        // A press on the header area made the header take the mouse; the rest of it goes there.
        if (IsWindow(s.header) && GetCapture() == s.header) return SendMessage(s.header, msg, wParam, lParam);
        return DefWindowProc(h, msg, wParam, lParam);
    case LVM_EDITLABEL:
        if (i < 0) { // -1 ends the editing, dropping what was typed
            LvEndEdit(h, s, true);
            return 0;
        }
        return reinterpret_cast<LRESULT>(LvBeginEdit(h, s, i));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(s.edit);
    case LVM_CANCELEDITLABEL:
        LvEndEdit(h, s, true);
        return 0;
    case WM_TIMER:
        if (wParam != kLabelEditTimer) return DefWindowProc(h, msg, wParam, lParam);
        KillTimer(h, kLabelEditTimer);
        // Since the click the row may have been deselected or removed, or the focus may have gone;
        // then no editing starts.
        if (s.Valid(s.clickedSelected) && (s.items[s.clickedSelected].state & LVIS_SELECTED) &&
            GetFocus() == h)
            LvBeginEdit(h, s, s.clickedSelected);
        s.clickedSelected = -1;
        return 0;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        // Read before SetFocus, so the click that brings the focus does not start editing.
        bool focusedBefore = GetFocus() == h;
        KillTimer(h, kLabelEditTimer);
        s.clickedSelected = -1;
        if (GetFocus() != h) SetFocus(h);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The header lies at 0, 0 of the list, so lParam fits the header's coordinates unchanged.
        if (p.y < HeaderHeight(h)) {
            // The header lies there: the press is its own.
            if (msg != WM_RBUTTONDOWN && IsWindow(s.header)) SendMessage(s.header, msg, wParam, lParam);
            return 0;
        }
        int row = s.top + (p.y - HeaderHeight(h)) / kLvRow;
        int col = std::max(ColumnAt(s, p.x), 0);
        if (s.Valid(row)) {
            // Read before UserSelectRow, since this very click would otherwise count as the
            // earlier selection.
            bool wasSelected = (s.items[row].state & LVIS_SELECTED) != 0;
            int labelRight = s.columns.empty() ? 100 : s.columns[0].width;
            // The first column's width counts as the label. Clicks with Ctrl or Shift are there to
            // change the selection and do not start editing.
            if (msg == WM_LBUTTONDOWN && wasSelected && focusedBefore && p.x < labelRight &&
                !(wParam & (MK_CONTROL | MK_SHIFT)) && (orn::wnd::Style(h) & LVS_EDITLABELS)) {
                s.clickedSelected = row;
                SetTimer(h, kLabelEditTimer, kLabelEditDelay, nullptr);
            }
            // The first 16 pixels of a row are the check box. The switch goes through SetState, so
            // the parent can refuse it.
            if ((s.exStyle & LVS_EX_CHECKBOXES) && p.x < 16 && msg == WM_LBUTTONDOWN) {
                UINT st = (s.items[row].state >> 12) == 2 ? 1u : 2u;
                SetState(h, s, row, st << 12, LVIS_STATEIMAGEMASK);
            }
            // A right press comes through here too, so the selection is settled before NM_RCLICK
            // reaches the parent.
            UserSelectRow(h, s, row, (wParam & MK_CONTROL) != 0, (wParam & MK_SHIFT) != 0);
        }
        NMITEMACTIVATE nm;
        // The row is tested again, as the notifications of the selection may have changed the
        // list. -1 reports a click beside the items.
        nm.iItem = s.Valid(row) ? row : -1;
        nm.iSubItem = col;
        nm.ptAction = p;
        UINT code = msg == WM_RBUTTONDOWN ? NM_RCLICK : (msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
        NotifyParent(h, code, nm);
        // The activation follows NM_DBLCLK with a copy of the same data, provided the window still
        // exists.
        if (msg == WM_LBUTTONDBLCLK && IsWindow(h) && nm.iItem >= 0) {
            NMITEMACTIVATE act = nm;
            NotifyParent(h, LVN_ITEMACTIVATE, act);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        NMLVKEYDOWN kd;
        kd.wVKey = static_cast<WORD>(wParam);
        NotifyParent(h, LVN_KEYDOWN, kd);
        if (!IsWindow(h) || n == 0) return 0;
        // Starting from -1 finds the focused item, or answers -1 if there is none. Down then goes
        // to row 0, and Up and Page Up are held there.
        int focus = static_cast<int>(ListViewProc(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        int target = focus;
        switch (wParam) {
        case VK_DOWN:
            target = std::min(focus + 1, n - 1);
            break;
        case VK_UP:
            target = std::max(focus - 1, 0);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = n - 1;
            break;
        case VK_NEXT:
            // A page is the number of whole rows below the header, so the step depends on the
            // window's height.
            target = std::min(focus + static_cast<int>(ListViewProc(h, LVM_GETCOUNTPERPAGE, 0, 0)), n - 1);
            break;
        case VK_PRIOR:
            target = std::max(focus - static_cast<int>(ListViewProc(h, LVM_GETCOUNTPERPAGE, 0, 0)), 0);
            break;
        case VK_SPACE:
            if ((s.exStyle & LVS_EX_CHECKBOXES) && s.Valid(focus)) {
                // Goes through SetState like the switch by mouse, so the parent hears of it and
                // can refuse.
                UINT st = (s.items[focus].state >> 12) == 2 ? 1u : 2u;
                SetState(h, s, focus, st << 12, LVIS_STATEIMAGEMASK);
            }
            return 0;
        case VK_RETURN: {
            NotifyParentSimple(h, NM_RETURN);
            NMITEMACTIVATE act;
            act.iItem = focus;
            if (IsWindow(h) && focus >= 0) NotifyParent(h, LVN_ITEMACTIVATE, act);
            return 0;
        }
        default:
            return DefWindowProc(h, msg, wParam, lParam);
        }
        if (target < 0) target = 0;
        // Ctrl is passed as false: a movement key takes the selection along, and with Shift held
        // it stretches the selection from the mark.
        UserSelectRow(h, s, target, false, KeyHeld(VK_SHIFT));
        ListViewProc(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(target), FALSE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginControlPaint(h, WM_CTLCOLOREDIT, ps);
        if (!dc) return 0;
        RECT c;
        GetClientRect(h, &c);
        int header = HeaderHeight(h);
        int left = 0;
        for (auto& col : s.columns) {
            RECT hr{left, 0, left + col.width, header};
            if (header) {
                DrawEdge(dc, &hr, EDGE_RAISED, BF_RECT);
                DrawText(dc, col.text, col.text.GetLength(), &hr,
                         DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            left += col.width;
        }
        NMLVCUSTOMDRAW cd;
        cd.nmcd.dwDrawStage = CDDS_PREPAINT;
        cd.nmcd.hdc = dc;
        cd.nmcd.rc = c;
        LRESULT want = NotifyParent(h, NM_CUSTOMDRAW, cd);
        bool focused = GetFocus() == h;
        for (int row = s.top; IsWindow(h) && row < static_cast<int>(s.items.size()); ++row) {
            int y = header + (row - s.top) * kLvRow;
            // A row cut off by the bottom edge is still drawn; the first one that starts below it
            // ends the loop.
            if (y >= c.bottom) break;
            bool selected = (s.items[row].state & LVIS_SELECTED) != 0;
            // In a list without the focus the selection is highlighted if LVS_SHOWSELALWAYS asks
            // for it.
            bool lit = selected && (focused || (orn::wnd::Style(h) & LVS_SHOWSELALWAYS));
            NMLVCUSTOMDRAW item;
            item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            item.nmcd.hdc = dc;
            item.nmcd.rc = RECT{0, y, c.right, y + kLvRow};
            item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
            item.nmcd.uItemState =
                (selected ? CDIS_SELECTED : 0) | ((s.items[row].state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
            item.nmcd.lItemlParam = s.items[row].param;
            item.clrText = GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            item.clrTextBk = GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            // Rows are offered to the parent if it answered the first stage with
            // CDRF_NOTIFYITEMDRAW. The colours are read from item afterwards, so the parent can
            // set them.
            LRESULT result =
                (want & CDRF_NOTIFYITEMDRAW) ? NotifyParent(h, NM_CUSTOMDRAW, item) : CDRF_DODEFAULT;
            if (!IsWindow(h) || row >= static_cast<int>(s.items.size())) return 0;
            if (result & CDRF_SKIPDEFAULT) continue;
            int x = 0;
            // A list without columns still draws one cell, the label, across the window.
            size_t columns = std::max<size_t>(1, s.columns.size());
            for (size_t col = 0; col < columns; ++col) {
                int width = s.columns.empty() ? c.right : s.columns[col].width;
                RECT cell{x, y, x + width, y + kLvRow};
                x += width;
                CString text = col < s.items[row].texts.size() ? s.items[row].texts[col] : CString();
                SetTextColor(dc, item.clrText);
                SetBkColor(dc, item.clrTextBk);
                // Made per cell and deleted right after use, or repainting would use up GDI
                // handles.
                HBRUSH bk = CreateSolidBrush(item.clrTextBk);
                FillRect(dc, &cell, bk);
                DeleteObject(bk);
                int fmt = s.columns.empty() ? LVCFMT_LEFT : (s.columns[col].fmt & 3);
                UINT align = fmt == LVCFMT_RIGHT ? DT_RIGHT : (fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT);
                DrawText(dc, text, text.GetLength(), &cell, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                if (s.exStyle & LVS_EX_GRIDLINES) FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
            }
        }
        if (IsWindow(h)) EndControlPaint(h, ps);
        return 0;
    }
    case WM_SETFOCUS:
        NotifyParentSimple(h, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParentSimple(h, NM_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        // Goes through the message so that the parent gets the delete notifications with the
        // items' lParam.
        if (!s.items.empty()) ListViewProc(h, LVM_DELETEALLITEMS, 0, 0);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- header ----

namespace {
struct HeaderItem {
    CString text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM param = 0;
};
// A press sets either pressed or tracking. trackFromX and trackFromWidth keep the start of a drag,
// so the new width comes from the whole distance moved and not from the last step.
struct HeaderState : orn::wnd::ControlState {
    std::vector<HeaderItem> items;
    int pressed = -1;  // the item the button went down on
    int tracking = -1; // the item whose divider is dragged
    int trackFromX = 0;
    int trackFromWidth = 0;
    int trackWidth = 0;
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(items.size()); }
};
constexpr int kDividerSlack = 3; // how near a divider a press takes it

// Items lie side by side from 0, so an item's left edge is the sum of the widths before it. i must
// be a valid index.
RECT HeaderRect(HWND h, const HeaderState& s, int i) {
    RECT c;
    GetClientRect(h, &c);
    int left = 0;
    for (int k = 0; k < i; ++k)
        left += s.items[k].width;
    return RECT{left, 0, left + s.items[i].width, c.bottom};
}

int HeaderHit(HWND h, const HeaderState& s, POINT p, UINT& flags) {
    RECT c;
    GetClientRect(h, &c);
    flags = HHT_NOWHERE;
    if (p.y < 0 || p.y >= c.bottom) return -1;
    // A divider wins over the item it borders; the last one reached from the right counts.
    for (int k = static_cast<int>(s.items.size()) - 1; k >= 0; --k) {
        // Widths 60, 0 and 80 put the dividers at 60, 60 and 140. A press at 58 takes the divider
        // of item 1, since the search comes from the right; this lets an item of width 0 be
        // dragged open again.
        RECT r = HeaderRect(h, s, k);
        if (p.x >= r.right - kDividerSlack && p.x <= r.right + kDividerSlack) {
            flags = HHT_ONDIVIDER;
            return k;
        }
    }
    for (int k = 0; k < static_cast<int>(s.items.size()); ++k) {
        RECT r = HeaderRect(h, s, k);
        if (p.x >= r.left && p.x < r.right) {
            flags = HHT_ONHEADER;
            return k;
        }
    }
    return -1;
}

// pitem is null for codes that carry no item data, so a receiver has to test it, as FromHeader
// does.
LRESULT HeaderNotify(HWND h, UINT code, int item, HDITEM* pitem = nullptr) {
    NMHEADER nm;
    nm.iItem = item;
    nm.iButton = 0;
    nm.pitem = pitem;
    return NotifyParent(h, code, nm);
}

// Changes an item as HDM_SETITEM asks: the parent may refuse, then hears of it.
bool SetHeaderItem(HWND h, HeaderState& s, int i, const HDITEM& in) {
    if (!s.Valid(i)) return false;
    HDITEM change = in;
    // For the header of a list view this arrives in FromHeader, which passes it to the list's
    // parent unless the list itself is making the change.
    if (HeaderNotify(h, HDN_ITEMCHANGING, i, &change)) return false;
    // The handler may have removed the item or the window.
    if (!IsWindow(h) || !s.Valid(i)) return false;
    HeaderItem& it = s.items[i];
    if (in.mask & HDI_TEXT) it.text = TextIn(in.pszText);
    // A negative width becomes 0, so the edges that HeaderRect adds up do not run backwards.
    if (in.mask & HDI_WIDTH) it.width = std::max(0, in.cxy);
    if (in.mask & HDI_FORMAT) it.fmt = in.fmt;
    if (in.mask & HDI_LPARAM) it.param = in.lParam;
    Changed(h);
    HeaderNotify(h, HDN_ITEMCHANGED, i, &change);
    return true;
}

void PaintHeader(HWND h, const HeaderState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, WM_CTLCOLORBTN, ps);
    if (!dc) return;
    for (int k = 0; k < static_cast<int>(s.items.size()); ++k) {
        RECT r = HeaderRect(h, s, k);
        // The pressed item looks pushed in until the button is released or the capture is lost.
        DrawEdge(dc, &r, k == s.pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        RECT label = r;
        InflateRect(&label, -4, 0);
        int justify = s.items[k].fmt & HDF_JUSTIFYMASK;
        UINT align = justify == HDF_RIGHT ? DT_RIGHT : (justify == HDF_CENTER ? DT_CENTER : DT_LEFT);
        DrawText(dc, s.items[k].text, s.items[k].text.GetLength(), &label,
                 align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    EndControlPaint(h, ps);
}
} // namespace

LRESULT CALLBACK HeaderProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<HeaderState>(h);
    int n = static_cast<int>(s.items.size());
    int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case HDM_GETITEMCOUNT:
        return n;
    case HDM_INSERTITEM: {
        auto* in = reinterpret_cast<const HDITEM*>(lParam);
        if (!in) return -1;
        HeaderItem item;
        if (in->mask & HDI_TEXT) item.text = TextIn(in->pszText);
        if (in->mask & HDI_WIDTH) item.width = std::max(0, in->cxy);
        if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
        if (in->mask & HDI_LPARAM) item.param = in->lParam;
        int at = std::clamp(i, 0, n);
        s.items.insert(s.items.begin() + at, item);
        // The item numbers shift, so a press or drag in progress is given up and does not carry on
        // with another item.
        s.pressed = s.tracking = -1;
        Changed(h);
        return at;
    }
    case HDM_DELETEITEM:
        if (!s.Valid(i)) return FALSE;
        s.items.erase(s.items.begin() + i);
        s.pressed = s.tracking = -1;
        Changed(h);
        return TRUE;
    case HDM_GETITEM: {
        auto* out = reinterpret_cast<HDITEM*>(lParam);
        if (!out || !s.Valid(i)) return FALSE;
        const HeaderItem& it = s.items[i];
        if (out->mask & HDI_TEXT) CopyOut(it.text, out->pszText, out->cchTextMax);
        if (out->mask & HDI_WIDTH) out->cxy = it.width;
        if (out->mask & HDI_FORMAT) out->fmt = it.fmt;
        if (out->mask & HDI_LPARAM) out->lParam = it.param;
        return TRUE;
    }
    case HDM_SETITEM: {
        auto* in = reinterpret_cast<const HDITEM*>(lParam);
        return in && SetHeaderItem(h, s, i, *in) ? TRUE : FALSE;
    }
    case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !s.Valid(i)) return FALSE;
        *r = HeaderRect(h, s, i);
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info) return -1;
        info->iItem = HeaderHit(h, s, info->pt, info->flags);
        return info->iItem;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        UINT flags = 0;
        int k = HeaderHit(h, s, p, flags);
        if (k < 0) return 0;
        // The second press of a double click is just reported and starts neither a drag nor a
        // press.
        if (msg == WM_LBUTTONDBLCLK) {
            HeaderNotify(h, flags == HHT_ONDIVIDER ? HDN_DIVIDERDBLCLICK : HDN_ITEMDBLCLICK, k);
            return 0;
        }
        if (flags == HHT_ONDIVIDER) {
            HDITEM item;
            item.mask = HDI_WIDTH;
            item.cxy = s.items[k].width;
            if (HeaderNotify(h, HDN_BEGINTRACK, k, &item)) return 0; // the parent keeps the width
            if (!IsWindow(h) || !s.Valid(k)) return 0;
            // The item's width is taken after HDN_BEGINTRACK, whose handler may have changed it.
            s.tracking = k;
            s.trackFromX = p.x;
            s.trackFromWidth = s.trackWidth = s.items[k].width;
        } else if (orn::wnd::Style(h) & HDS_BUTTONS) {
            // Without HDS_BUTTONS the branch below returns before SetCapture, as a press on an
            // item then has no effect.
            s.pressed = k;
            InvalidateRect(h, nullptr, TRUE);
        } else {
            return 0;
        }
        // Both a drag and a press need to see the release, even when it happens outside the
        // header.
        SetCapture(h);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s.Valid(s.tracking)) {
            // A press at 58 on an item 60 wide, moved to 85, gives 60 + 85 - 58 = 87. This is a
            // preview for HDN_TRACK; the item keeps its width until the button is released.
            s.trackWidth = std::max(0, s.trackFromWidth + GET_X_LPARAM(lParam) - s.trackFromX);
            HDITEM item;
            item.mask = HDI_WIDTH;
            item.cxy = s.trackWidth;
            HeaderNotify(h, HDN_TRACK, s.tracking, &item);
        }
        return 0;
    case WM_LBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Copied and reset before ReleaseCapture, which sends WM_CAPTURECHANGED: its handler
        // resets the same fields and would wipe out what is needed below.
        int tracked = s.tracking, pressed = s.pressed;
        s.tracking = s.pressed = -1;
        if (GetCapture() == h) ReleaseCapture();
        if (s.Valid(tracked)) {
            HDITEM item;
            item.mask = HDI_WIDTH;
            item.cxy = std::max(0, s.trackFromWidth + p.x - s.trackFromX);
            HeaderNotify(h, HDN_ENDTRACK, tracked, &item);
            // HDN_ENDTRACK reports the final width, and SetHeaderItem then asks with
            // HDN_ITEMCHANGING, so the parent can still refuse it.
            if (IsWindow(h) && s.Valid(tracked)) SetHeaderItem(h, s, tracked, item);
        } else if (s.Valid(pressed)) {
            InvalidateRect(h, nullptr, TRUE);
            UINT flags = 0;
            // Releasing on another item or on a divider cancels the click.
            if (HeaderHit(h, s, p, flags) == pressed && flags == HHT_ONHEADER)
                HeaderNotify(h, HDN_ITEMCLICK, pressed); // released where it was pressed
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Capture lost to another window ends a drag and leaves the item's width as it was.
        if (reinterpret_cast<HWND>(lParam) != h) {
            s.tracking = -1;
            if (s.pressed >= 0) InvalidateRect(h, nullptr, TRUE);
            s.pressed = -1;
        }
        return 0;
    case WM_PAINT:
        PaintHeader(h, s);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- up-down ----

namespace {
// The range starts reversed, lower 100 and upper 0, so until it is set the up arrow counts
// downwards. Code that clamps has to sort the two limits first.
struct UpDownState : orn::wnd::ControlState {
    int lower = 100;
    int upper = 0;
    int pos = 0;
    HWND buddy = nullptr;
    int base = 10;
    std::vector<UDACCEL> accel;
};

// Writes when UDS_SETBUDDYINT is set and the buddy still exists. In base 16 a position of 255
// shows as FF.
void ShowInBuddy(HWND h, UpDownState& s) {
    if (!s.buddy || !(orn::wnd::Style(h) & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return;
    CString text;
    text.Format(s.base == 16 ? "%X" : "%d", s.pos);
    SetWindowText(s.buddy, text);
}

// The position as the buddy shows it (a buddy holding a number the user typed).
bool ReadBuddy(HWND h, UpDownState& s) {
    // True when there is no buddy to read: the stored position is the valid one then.
    if (!s.buddy || !(orn::wnd::Style(h) & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return true;
    CString text = orn::wnd::RawText(s.buddy);
    text.Remove(' ');
    char* end = nullptr;
    long v = std::strtol(text.GetString(), &end, s.base == 16 ? 16 : 10);
    // strtol stops at the first character it cannot use, so an end that is not the terminator
    // means that the text is no plain number. An empty text would pass that test and is refused
    // separately.
    if (text.IsEmpty() || (end && *end)) return false;
    int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
    // A number out of range is an error and is not clamped; pos keeps its last good value.
    if (v < lo || v > hi) return false;
    s.pos = static_cast<int>(v);
    return true;
}

void Step(HWND h, UpDownState& s, int direction) {
    // Takes over a number typed by the user before stepping from it. If the text is not valid, the
    // step starts from the last good position.
    ReadBuddy(h, s);
    // direction is 1 for up. With lower 0 and upper 100 up adds 1; with the limits reversed it
    // subtracts 1.
    int delta = (s.upper >= s.lower ? 1 : -1) * direction;
    NMUPDOWN nm;
    nm.iPos = s.pos;
    nm.iDelta = delta;
    // The parent may refuse with a nonzero answer or put another iDelta into the structure, which
    // is read back below.
    if (NotifyParent(h, UDN_DELTAPOS, nm)) return;
    int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
    int next = s.pos + nm.iDelta;
    // In a range of 0 to 100, position 100 and delta 1 give 101, which goes back to 100 or, with
    // UDS_WRAP, to 0. The excess is not carried over: a delta of 5 wraps to 0 as well.
    if (next < lo) next = (orn::wnd::Style(h) & UDS_WRAP) ? hi : lo;
    if (next > hi) next = (orn::wnd::Style(h) & UDS_WRAP) ? lo : hi;
    if (next == s.pos) return;
    s.pos = next;
    ShowInBuddy(h, s);
    Changed(h);
    UINT scroll = (orn::wnd::Style(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    // Reported like a scroll bar, with the position in the high word, cut to 16 bits; UDM_GETPOS32
    // gives the full value. The parent is looked up again for SB_ENDSCROLL, because the first
    // handler may have destroyed this window.
    if (HWND parent = GetParent(h))
        SendMessage(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(s.pos)),
                    reinterpret_cast<LPARAM>(h));
    if (HWND parent = GetParent(h))
        SendMessage(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(s.pos)),
                    reinterpret_cast<LPARAM>(h));
}
} // namespace

// Two arrow buttons: up over down, or left beside right for a horizontal control.
void PaintUpDown(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, WM_CTLCOLORBTN, ps);
    if (!dc) return;
    RECT c;
    GetClientRect(h, &c);
    bool horz = (orn::wnd::Style(h) & UDS_HORZ) != 0;
    // The click test in UpDownProc splits the window at the same middle, so the two must change
    // together.
    RECT first = c, second = c;
    if (horz)
        first.right = second.left = c.right / 2;
    else
        first.bottom = second.top = c.bottom / 2;
    UINT inactive = IsWindowEnabled(h) ? 0 : DFCS_INACTIVE;
    DrawFrameControl(dc, &first, DFC_SCROLL, (horz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | inactive);
    DrawFrameControl(dc, &second, DFC_SCROLL, (horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | inactive);
    EndControlPaint(h, ps);
}

LRESULT CALLBACK UpDownProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<UpDownState>(h);
    switch (msg) {
    case WM_CREATE:
        // The automatic buddy is the window just before this one among its siblings, so it has to
        // exist when this one is created.
        if (orn::wnd::Style(h) & UDS_AUTOBUDDY) s.buddy = GetWindow(h, GW_HWNDPREV);
        ShowInBuddy(h, s);
        return 0;
    case UDM_SETRANGE:
        // The low word is the upper limit and the high word the lower one. Both are signed, so
        // 0xFFFF means -1.
        s.upper = static_cast<short>(LOWORD(lParam));
        s.lower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(s.upper), static_cast<WORD>(s.lower));
    case UDM_SETRANGE32:
        s.lower = static_cast<int>(wParam);
        s.upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam) *reinterpret_cast<int*>(wParam) = s.lower;
        if (lParam) *reinterpret_cast<int*>(lParam) = s.upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int old = s.pos;
        int v = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
        // The limits may be stored in reverse, and std::clamp needs the smaller one first.
        s.pos = std::clamp(v, lo, hi);
        ShowInBuddy(h, s);
        Changed(h);
        return old;
    }
    case UDM_GETPOS: {
        bool ok = ReadBuddy(h, s);
        // The high word is 1 when the buddy's text is not a valid position; the low word is then
        // the last good one.
        return MAKELONG(static_cast<WORD>(s.pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        bool ok = ReadBuddy(h, s);
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
        return s.pos;
    }
    case UDM_SETBUDDY: {
        HWND old = s.buddy;
        s.buddy = reinterpret_cast<HWND>(wParam);
        ShowInBuddy(h, s);
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(s.buddy);
    case UDM_SETBASE: {
        int old = s.base;
        // Bases other than 10 and 16 are refused with 0, and the stored one stays.
        if (wParam != 10 && wParam != 16) return 0;
        s.base = static_cast<int>(wParam);
        ShowInBuddy(h, s);
        return old;
    }
    case UDM_GETBASE:
        return s.base;
    case UDM_SETACCEL: {
        auto* a = reinterpret_cast<const UDACCEL*>(lParam);
        // A null pointer makes an empty range and clears the table, whatever count comes with it.
        s.accel.assign(a, a + (a ? wParam : 0));
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* a = reinterpret_cast<UDACCEL*>(lParam);
        // Copies no more than the caller has room for but answers the full number, so a caller can
        // ask for the size first.
        size_t count = std::min<size_t>(wParam, s.accel.size());
        for (size_t k = 0; a && k < count; ++k)
            a[k] = s.accel[k];
        return static_cast<LRESULT>(s.accel.size());
    }
    case WM_LBUTTONDOWN: {
        RECT r;
        GetClientRect(h, &r);
        bool horz = (orn::wnd::Style(h) & UDS_HORZ) != 0;
        // Up is the upper half of a vertical control but the right half of a horizontal one.
        bool up = horz ? GET_X_LPARAM(lParam) >= r.right / 2 : GET_Y_LPARAM(lParam) < r.bottom / 2;
        Step(h, s, up ? 1 : -1);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_RIGHT)
            Step(h, s, 1);
        else if (wParam == VK_DOWN || wParam == VK_LEFT)
            Step(h, s, -1);
        else
            return DefWindowProc(h, msg, wParam, lParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_PAINT:
        PaintUpDown(h);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- progress ----

namespace {
// low may be greater than high; SetPos and the drawing sort the two. A colour of -1 equals
// CLR_INVALID and means that the window keeps its standard colour.
struct ProgressState : orn::wnd::ControlState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = static_cast<COLORREF>(-1);
    COLORREF bk = static_cast<COLORREF>(-1);
};
// Answers the previous position, which the messages hand on as their result. There is no repaint
// if the position stays the same.
int SetPos(HWND h, ProgressState& s, int pos) {
    int old = s.pos;
    s.pos = std::clamp(pos, std::min(s.low, s.high), std::max(s.low, s.high));
    if (old != s.pos) Changed(h);
    return old;
}

// A sunken frame with the bar filling the part of the inside that the position has reached:
// from the left, or from the bottom for a vertical bar.
void PaintProgress(HWND h, const ProgressState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, WM_CTLCOLORSTATIC, ps);
    if (!dc) return;
    RECT c;
    GetClientRect(h, &c);
    if (s.bk != CLR_DEFAULT && s.bk != CLR_INVALID) {
        HBRUSH bk = CreateSolidBrush(s.bk);
        FillRect(dc, &c, bk);
        DeleteObject(bk);
    }
    DrawEdge(dc, &c, BDR_SUNKENOUTER, BF_RECT);
    RECT inside = c;
    InflateRect(&inside, -1, -1);
    int lo = std::min(s.low, s.high), hi = std::max(s.low, s.high);
    // Computed in 64 bits, because the distance between two int limits and the product below can
    // exceed 32 bits.
    long long span = static_cast<long long>(hi) - lo;
    long long done = static_cast<long long>(s.pos) - lo;
    bool vertical = (orn::wnd::Style(h) & PBS_VERTICAL) != 0;
    long long length = vertical ? inside.bottom - inside.top : inside.right - inside.left;
    // Multiplies before it divides to keep the fraction: 98 pixels and position 50 in 0 to 200
    // give 98 * 50 / 200 = 24. An empty range fills nothing, which also keeps the division from
    // meeting 0.
    long long filled = span > 0 && length > 0 ? length * std::clamp(done, 0LL, span) / span : 0;
    if (filled > 0) {
        RECT bar = inside;
        if (vertical)
            bar.top = bar.bottom - static_cast<LONG>(filled);
        else
            bar.right = bar.left + static_cast<LONG>(filled);
        COLORREF colour = s.bar != CLR_DEFAULT && s.bar != CLR_INVALID ? s.bar : GetSysColor(COLOR_HIGHLIGHT);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &bar, brush);
        DeleteObject(brush);
    }
    EndControlPaint(h, ps);
}
} // namespace

LRESULT CALLBACK ProgressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<ProgressState>(h);
    switch (msg) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // Packed before the limits change, each cut to 16 bits.
        LRESULT old = MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
        if (msg == PBM_SETRANGE) {
            s.low = static_cast<short>(LOWORD(lParam));
            s.high = static_cast<short>(HIWORD(lParam));
        } else {
            s.low = static_cast<int>(wParam);
            s.high = static_cast<int>(lParam);
        }
        // The position may lie outside the new range, and SetPos pulls it in.
        SetPos(h, s, s.pos);
        return old;
    }
    case PBM_GETRANGE: {
        if (auto* r = reinterpret_cast<PBRANGE*>(lParam)) {
            r->iLow = s.low;
            r->iHigh = s.high;
        }
        // wParam picks the limit that is answered; the structure, if there is one, gets both.
        return wParam ? s.low : s.high;
    }
    case PBM_SETPOS:
        return SetPos(h, s, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        // Stops at the limits, in contrast to PBM_STEPIT, which wraps.
        return SetPos(h, s, s.pos + static_cast<int>(wParam));
    case PBM_GETPOS:
        return s.pos;
    case PBM_SETSTEP: {
        int old = s.step;
        s.step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        int old = s.pos;
        int next = s.pos + s.step;
        // Past the end the bar starts over, as the progress control does.
        if (next > s.high) next = s.low + (next - s.high);
        // With range 0 to 100, position 3 and step -10 give -7 and then 100 - 7 = 93. Going up, 95
        // and step 10 give 105 and then 5.
        if (next < s.low) next = s.high - (s.low - next);
        SetPos(h, s, next);
        return old;
    }
    case PBM_SETBARCOLOR: {
        COLORREF old = s.bar;
        s.bar = static_cast<COLORREF>(lParam);
        Changed(h);
        return old;
    }
    case PBM_SETBKCOLOR: {
        COLORREF old = s.bk;
        s.bk = static_cast<COLORREF>(lParam);
        Changed(h);
        return old;
    }
    case WM_PAINT:
        PaintProgress(h, s);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- date and time picker ----

namespace {
// While valid is false the picker holds no date, but st keeps its last value, which returns when
// the box is checked again.
struct DateTimeState : orn::wnd::ControlState {
    SYSTEMTIME st;
    bool valid = true;
    bool hasMin = false, hasMax = false;
    SYSTEMTIME minTime, maxTime;
    CString format;
    int field = 0;   // the field the keys change: day, month, year (or hour, minute, second)
    int typed = 0;   // digits typed into the field so far
    int pending = 0; // their value, taken when the field is complete
};

bool IsTime(HWND h) {
    // DTS_TIMEFORMAT has more than one bit and shares one with DTS_UPDOWN, so the whole pattern is
    // compared. A test for nonzero would take a date picker with arrows for a time picker.
    return (orn::wnd::Style(h) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
}

// February has 29 days in 2000 but 28 in 1900, since a full century has to be divisible by 400. A
// month out of range answers 31, so the table is not read outside its bounds.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

// Packs date and time into one number for comparing. The factors exceed the greatest value of
// their field, such as 13 for months and 32 for days, so a later year or month outweighs the
// smaller units. Weekday and milliseconds do not count.
long long Key(const SYSTEMTIME& t) {
    return ((((static_cast<long long>(t.wYear) * 13 + t.wMonth) * 32 + t.wDay) * 24 + t.wHour) * 60 +
            t.wMinute) *
               60 +
           t.wSecond;
}

void Normalise(DateTimeState& s) {
    SYSTEMTIME& t = s.st;
    // The month is put right before the day, because the day's limit depends on it: day 31 with
    // month 2 becomes 28 or 29.
    t.wMonth = static_cast<WORD>(std::clamp<int>(t.wMonth, 1, 12));
    t.wDay = static_cast<WORD>(std::clamp<int>(t.wDay, 1, DaysIn(t.wYear, t.wMonth)));
    t.wHour = static_cast<WORD>(std::min<int>(t.wHour, 23));
    t.wMinute = static_cast<WORD>(std::min<int>(t.wMinute, 59));
    t.wSecond = static_cast<WORD>(std::min<int>(t.wSecond, 59));
    // The limits are applied last, on a date that is already valid. If they contradict each other,
    // the maximum wins.
    if (s.hasMin && Key(t) < Key(s.minTime)) t = s.minTime;
    if (s.hasMax && Key(t) > Key(s.maxTime)) t = s.maxTime;
}

// Walks the pattern in runs of equal characters, and the length of a run picks the form:
// dd.MM.yyyy gives 05.03.2024 for 5 March 2024, while d and M give 5 and 3 without the zero.
// Characters with no meaning of their own are copied.
CString Format(HWND h, const DateTimeState& s) {
    if (!s.valid) return CString();
    const SYSTEMTIME& t = s.st;
    CString fmt = s.format;
    if (fmt.IsEmpty())
        fmt = IsTime(h) ? "HH:mm:ss"
                        : ((orn::wnd::Style(h) & DTS_LONGDATEFORMAT) ? "d MMMM yyyy" : "dd.MM.yyyy");
    static const char* const months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                         "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    CString out;
    const std::string& f = fmt.str();
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        CString part;
        switch (c) {
        case 'd':
            part.Format(n >= 2 ? "%02d" : "%d", t.wDay);
            break;
        case 'M':
            // Three or more letters give the month's name, in the form that Russian uses after a
            // day number. The clamp keeps the index inside the table.
            if (n >= 3)
                part = months[std::clamp<int>(t.wMonth, 1, 12) - 1];
            else
                part.Format(n == 2 ? "%02d" : "%d", t.wMonth);
            break;
        case 'y':
            // Fewer than four letters show the last two digits, so 2024 becomes 24.
            part.Format(n >= 4 ? "%04d" : "%02d", n >= 4 ? t.wYear : t.wYear % 100);
            break;
        case 'H':
        case 'h':
            // h counts from 1 to 12: hour 0 gives (0 + 11) % 12 + 1 = 12, and hour 13 gives 1. H
            // shows the hour as it is stored.
            part.Format(n >= 2 ? "%02d" : "%d", c == 'h' ? ((t.wHour + 11) % 12 + 1) : t.wHour);
            break;
        case 'm':
            part.Format(n >= 2 ? "%02d" : "%d", t.wMinute);
            break;
        case 's':
            part.Format(n >= 2 ? "%02d" : "%d", t.wSecond);
            break;
        case '\'': {
            // Letters between quotes are copied and not read as fields. Without a closing quote
            // the rest of the pattern is taken; n then reaches one past the end, which ends the
            // loop.
            size_t end = f.find('\'', i + 1);
            if (end == std::string::npos) end = f.size();
            part = CString(f.substr(i + 1, end - i - 1));
            n = end - i + 1;
            break;
        }
        default:
            part = CString(std::string(n, c));
            break;
        }
        out += part;
        i += n;
    }
    return out;
}

void Show(HWND h, DateTimeState& s) {
    // DateTimeProc refuses WM_SETTEXT, so the text is stored through SetRawText, and the window
    // text follows the date.
    orn::wnd::SetRawText(h, Format(h, s));
    Changed(h);
}

// For changes by the user. The date is put right and shown before DTN_DATETIMECHANGE goes out, so
// the handler reads the final value. The DTM messages call Show alone and send no notification.
void UserChanged(HWND h, DateTimeState& s) {
    Normalise(s);
    Show(h, s);
    NMDATETIMECHANGE nm;
    nm.dwFlags = s.valid ? GDT_VALID : GDT_NONE;
    nm.st = s.st;
    NotifyParent(h, DTN_DATETIMECHANGE, nm);
}

// The layout of the picker: a sunken field with the check box of DTS_SHOWNONE at the left, the
// date text, and the drop button (or the up-down arrows of DTS_UPDOWN) at the right.
void PaintDateTime(HWND h, const DateTimeState& s) {
    DWORD style = orn::wnd::Style(h);
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, WM_CTLCOLOREDIT, ps);
    if (!dc) return;
    RECT c;
    GetClientRect(h, &c);
    DrawEdge(dc, &c, EDGE_SUNKEN, BF_RECT);
    RECT inside = c;
    InflateRect(&inside, -2, -2);
    constexpr int kButton = 16;
    RECT button = inside;
    // In a window narrower than the button, the button starts at the left edge of the inside.
    button.left = std::max(inside.left, inside.right - kButton);
    UINT inactive = IsWindowEnabled(h) ? 0 : DFCS_INACTIVE;
    if (style & DTS_UPDOWN) {
        RECT up = button, down = button;
        up.bottom = down.top = (button.top + button.bottom) / 2;
        DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
        DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
    } else {
        DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | inactive);
    }
    RECT text = inside;
    text.right = button.left;
    if (style & DTS_SHOWNONE) {
        // Centres the box of 13: an inside from 2 to 22 gives (24 - 13) / 2 = 5, so the box runs
        // from 5 to 18.
        int top = (inside.top + inside.bottom - 13) / 2;
        RECT box{inside.left + 1, top, inside.left + 14, top + 13};
        DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (s.valid ? DFCS_CHECKED : 0) | inactive);
        text.left = box.right + 3;
    }
    text.left += 1;
    // Show keeps this text in step with the date, so it is not formatted again for painting.
    CString shown = orn::wnd::RawText(h);
    // Without a date (DTS_SHOWNONE unchecked) the text shows grey.
    if (!s.valid) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, shown, shown.GetLength(), &text,
             ((style & DTS_RIGHTALIGN) ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EndControlPaint(h, ps);
}

// A reference into s.st, so an assignment changes the date directly and Normalise has to follow.
// The order of the fields is fixed and does not follow the format.
WORD& FieldOf(HWND h, DateTimeState& s) {
    if (IsTime(h)) return s.field == 0 ? s.st.wHour : (s.field == 1 ? s.st.wMinute : s.st.wSecond);
    return s.field == 0 ? s.st.wDay : (s.field == 1 ? s.st.wMonth : s.st.wYear);
}
} // namespace

LRESULT CALLBACK DateTimeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& s = StateOf<DateTimeState>(h);
    switch (msg) {
    case WM_CREATE:
        GetLocalTime(&s.st);
        s.st.wMilliseconds = 0;
        Show(h, s);
        return 0;
    case DTM_GETSYSTEMTIME: {
        if (!s.valid) return GDT_NONE;
        if (auto* t = reinterpret_cast<SYSTEMTIME*>(lParam)) *t = s.st;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME:
        if (wParam == GDT_NONE) {
            // A picker without DTS_SHOWNONE refuses to be without a date.
            if (!(orn::wnd::Style(h) & DTS_SHOWNONE)) return FALSE;
            s.valid = false;
        } else {
            auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
            // An impossible date such as 30 February is refused. A real one outside the range is
            // accepted, and Normalise moves it to the nearest limit.
            if (!t || t->wMonth < 1 || t->wMonth > 12 || t->wDay < 1 || t->wDay > DaysIn(t->wYear, t->wMonth))
                return FALSE;
            s.st = *t;
            s.valid = true;
            Normalise(s);
        }
        Show(h, s);
        return TRUE;
    case DTM_GETRANGE: {
        auto* r = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (r) {
            // The caller passes room for two times, the minimum first and then the maximum. A
            // limit that is not set is answered as zeros.
            r[0] = s.hasMin ? s.minTime : SYSTEMTIME{};
            r[1] = s.hasMax ? s.maxTime : SYSTEMTIME{};
        }
        return (s.hasMin ? GDTR_MIN : 0) | (s.hasMax ? GDTR_MAX : 0);
    }
    case DTM_SETRANGE: {
        auto* r = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // Without its flag, or without the array, a limit is taken away.
        s.hasMin = (wParam & GDTR_MIN) && r;
        s.hasMax = (wParam & GDTR_MAX) && r;
        if (s.hasMin) s.minTime = r[0];
        if (s.hasMax) s.maxTime = r[1];
        // The current date may lie outside the new limits.
        Normalise(s);
        Show(h, s);
        return TRUE;
    }
    case DTM_SETFORMAT:
        s.format = reinterpret_cast<const char*>(lParam) ? reinterpret_cast<const char*>(lParam) : "";
        Show(h, s);
        return TRUE;
    case DTM_SETMCCOLOR:
    case DTM_GETMCCOLOR:
    case DTM_GETMONTHCAL:
    case DTM_SETMCFONT:
    case DTM_GETMCFONT:
        return 0;
    case WM_SETTEXT:
        return FALSE;
    case WM_PAINT:
        PaintDateTime(h, s);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        if (GetFocus() != h) SetFocus(h);
        return 0;
    case WM_SETFOCUS:
        // Digits of a field left half typed are forgotten.
        s.typed = 0;
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
            // Adding 2 and taking the remainder steps back by one, so 0 becomes 2.
            s.field = (s.field + 2) % 3;
            s.typed = 0;
            return 0;
        case VK_RIGHT:
            s.field = (s.field + 1) % 3;
            s.typed = 0;
            return 0;
        case VK_UP:
        case VK_DOWN: {
            if (!s.valid) return 0;
            WORD& f = FieldOf(h, s);
            // An int, so that 0 - 1 gives -1 and is caught below; in a WORD it would become 65535.
            int v = f + (wParam == VK_UP ? 1 : -1);
            int lo = 0, hi = 0;
            if (IsTime(h)) {
                hi = s.field == 0 ? 23 : 59;
            } else {
                lo = s.field == 2 ? 1601 : 1;
                // The day's limit is that of the current month. A change of month can leave a day
                // that the new month lacks, which Normalise cuts: 31 January with the month up
                // gives 28 or 29 February.
                hi = s.field == 0 ? DaysIn(s.st.wYear, s.st.wMonth) : (s.field == 1 ? 12 : 9999);
            }
            // Wraps within the field and carries nothing over: hour 23 goes up to 0, and the date
            // stays.
            if (v > hi) v = lo;
            if (v < lo) v = hi;
            f = static_cast<WORD>(v);
            s.typed = 0;
            UserChanged(h, s);
            return 0;
        }
        default:
            return DefWindowProc(h, msg, wParam, lParam);
        }
    case WM_CHAR: {
        char ch = static_cast<char>(wParam);
        if (ch == ' ' && (orn::wnd::Style(h) & DTS_SHOWNONE)) {
            s.valid = !s.valid;
            UserChanged(h, s);
            return 0;
        }
        if (ch < '0' || ch > '9' || !s.valid) return 0;
        // A year takes four digits and the other fields two. The date changes with the last digit,
        // so day 5 is typed as 05.
        int width = (!IsTime(h) && s.field == 2) ? 4 : 2;
        // With typed at 0 a new number begins, whatever pending still holds from an abandoned one.
        // 1 and then 5 give 15.
        s.pending = (s.typed == 0 ? 0 : s.pending * 10) + (ch - '0');
        if (++s.typed < width) return 0;
        // Written before the field moves on, since FieldOf depends on it. A value out of range,
        // such as day 45, is brought to the nearest valid one by Normalise in UserChanged.
        FieldOf(h, s) = static_cast<WORD>(s.pending);
        s.typed = 0;
        s.pending = 0;
        // The last field stays the current one, so further digits start it anew.
        s.field = std::min(s.field + 1, 2);
        UserChanged(h, s);
        return 0;
    }
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

} // namespace orn::controls
