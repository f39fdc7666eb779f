/*
 * Draws the users and roles trees of the frame's panes and turns mouse, keyboard and menu input
 * into database procedures. Rows are built from document nodes, and each row's item data points
 * back at its node, so the rows have to be refreshed when nodes are replaced. Child nodes are
 * loaded when a branch is first expanded. The base class keeps a multiple selection of its own
 * beside the control's single caret and runs the drag between panes, while the derived trees
 * choose menus and carry out commands. Changes save the expansion state first, run their
 * procedures, then reload the affected rows.
 */
#include "treeview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "accsrightsdlg.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "groupdlg.h"
#include "logindlg.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/cparam.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "usersframe.h"
#include "wistromel.h"

namespace {

// Formats that use fewer than three %s are fine: the surplus arguments are ignored, and missing
// ones are passed as empty strings. Text past 1023 bytes is cut off by snprintf.
std::string Text3(const char* fmt, const std::string& a, const std::string& b = {},
                  const std::string& c = {}) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, fmt, a.c_str(), b.c_str(), c.c_str());
    return buffer;
}
std::string FmtN(const char* fmt, long n) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, fmt, n);
    return buffer;
}

int Box(const std::string& text, const char* caption, UINT type) {
    return ::MessageBox(nullptr, text.c_str(), caption, type);
}
int Confirm(const std::string& text, UINT extra = 0) {
    return Box(text, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION | extra);
}
void Error(const std::string& text, const char* caption = "Ошибка") {
    Box(text, caption, MB_OK | MB_ICONERROR);
}
// Asked after a failed step of a batch. Closing the box counts as Cancel, so it stops the batch as
// well.
bool GoOn() {
    return Box("Продолжить ?", "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL;
}

// A null list accepts any kind, which is how SelectedNodes is told not to filter.
bool KindIn(char kind, const char* kinds) {
    return !kinds || std::strchr(kinds, kind) != nullptr;
}

// Runs a procedure on MainConnection with its whole and decimal parameters,
// which live until it ends; a failure is shown.
long ExecOnMain(const char* proc, std::initializer_list<std::pair<const char*, long>> longs,
                std::initializer_list<std::pair<const char*, double>> doubles = {}) {
    std::vector<long> l;
    std::vector<double> d;
    // SetParam receives addresses of elements in these vectors. Without the reserve a later
    // push_back could move the elements and leave the earlier parameters pointing at freed memory
    // before ExecProc runs.
    l.reserve(longs.size());
    d.reserve(doubles.size());
    MainConnection->SetProcCmd(proc);
    for (const auto& p : longs) {
        l.push_back(p.second);
        MainConnection->SetParam(p.first, &l.back());
    }
    for (const auto& p : doubles) {
        d.push_back(p.second);
        MainConnection->SetParam(p.first, &d.back());
    }
    const long rc = MainConnection->ExecProc();
    // A return code of 1 is success; any other value is shown here and also returned, so callers
    // decide only whether to go on.
    if (rc != 1) ShowError(rc, MainConnection, nullptr);
    return rc;
}

} // namespace

// ---------------------------------------------------------------- the base

BEGIN_MESSAGE_MAP(CBaseTreeView, CTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuKey)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnExpanding)
END_MESSAGE_MAP()

namespace {
// The timer of scrolling while a drag is held at an edge.
constexpr UINT_PTR kDragScrollTimer = 0x5442;
} // namespace

// RegisterClipboardFormat gives the same number for the same name, so both panes hold an equal
// m_format and OnDragEnter can recognise a block that comes from the other tree.
CBaseTreeView::CBaseTreeView(long kind) : m_format(::RegisterClipboardFormat("BaseTreeView")) {
    m_side.kind = kind;
}

CBaseTreeView::~CBaseTreeView() {
    // Only a drag still under way has a block here; EndDrag takes the block out of the member and
    // frees it when a drag finishes.
    if (m_dragBlock) ::GlobalFree(m_dragBlock);
}

// The frame, document and roots are stored before Create because messages can reach the handlers
// while the window is being made. The roots are borrowed from the caller and must outlive the
// tree. No rows exist until Rebuild is called.
BOOL CBaseTreeView::CreateIn(CWnd* parent, UINT id, CUsersChildFrame* frame,
                             std::vector<sUserTreeNode>* roots) {
    m_frame = frame;
    m_doc = &frame->Document();
    m_side.roots = roots;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS |
                        TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    return Create(style, CRect(0, 0, 200, 200), parent, id);
}

// Rebuilds the set of selected nodes from the selected rows at every call. The result holds plain
// node pointers, so take it anew after a reload instead of keeping it.
CTreeSide& CBaseTreeView::Side() {
    m_side.selected.clear();
    for (HTREEITEM i : m_selected)
        if (sUserTreeNode* n = NodeOf(i)) m_side.selected.insert(n);
    return m_side;
}

// A tree without a document counts as busy, so commands that arrive before CreateIn do nothing.
bool CBaseTreeView::Busy() const {
    return !m_doc || m_doc->busy;
}

// The item data is the node's address, written by Inserter. Nodes must therefore stay where they
// are in memory for as long as their rows exist.
sUserTreeNode* CBaseTreeView::NodeOf(HTREEITEM item) const {
    return item ? reinterpret_cast<sUserTreeNode*>(GetItemData(item)) : nullptr;
}

sUserTreeNode* CBaseTreeView::GetCaretNode() const {
    return NodeOf(GetSelectedItem());
}

// The search begins with the node itself, so a caller that wants a true ancestor passes
// node->parent. The result is null when the chain ends without a match.
sUserTreeNode* CBaseTreeView::FindAncestor(sUserTreeNode* node, const char* kinds) const {
    for (; node; node = node->parent)
        if (std::strchr(kinds, node->kind)) return node;
    return nullptr;
}

// Lists the rows depth first, a parent before its children, including those inside collapsed
// branches. SelectRange and SelectedNodes both rely on this order.
std::vector<HTREEITEM> CBaseTreeView::AllItems() const {
    std::vector<HTREEITEM> items;
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM i) {
        for (; i; i = GetNextSiblingItem(i)) {
            items.push_back(i);
            walk(GetChildItem(i));
        }
    };
    walk(GetRootItem());
    return items;
}

// Changes only the tree's own set of selected rows; the caret of the control is moved separately
// with SelectItem.
void CBaseTreeView::SetSelected(HTREEITEM item, bool on) {
    if (!item) return;
    if (on)
        m_selected.insert(item);
    else
        m_selected.erase(item);
}

// Works in either direction: with a at position 5 and b at position 2 the ends are swapped and
// rows 2 to 5 are added. Rows of collapsed branches lying between the ends are included. If either
// end is no longer in the tree, nothing is selected.
void CBaseTreeView::SelectRange(HTREEITEM a, HTREEITEM b) {
    const auto items = AllItems();
    auto ia = std::find(items.begin(), items.end(), a), ib = std::find(items.begin(), items.end(), b);
    if (ia == items.end() || ib == items.end()) return;
    if (ib < ia) std::swap(ia, ib);
    for (auto i = ia; i <= ib; ++i)
        m_selected.insert(*i);
}

// Returns the nodes from top to bottom, the order in which the batch commands then process them.
// Both filters are strings of kind letters, and null turns a filter off. SelectedNodes("u", "U")
// gives users directly under the users root, while SelectedNodes("u", "g") gives members of
// groups. With a parent filter, nodes without a parent are dropped.
std::vector<sUserTreeNode*> CBaseTreeView::SelectedNodes(const char* kinds, const char* parentKinds) const {
    std::vector<sUserTreeNode*> out;
    for (HTREEITEM i : AllItems()) {
        if (!IsSelected(i)) continue;
        sUserTreeNode* n = NodeOf(i);
        if (!n || !KindIn(n->kind, kinds)) continue;
        if (parentKinds && (!n->parent || !std::strchr(parentKinds, n->parent->kind))) continue;
        out.push_back(n);
    }
    return out;
}

std::string CBaseTreeView::ItemLabel(const sUserTreeNode& node) const {
    return NodeLabel(node, false);
}

// Must run while the rows still match the nodes, before anything is deleted or reloaded. Expansion
// flags go into the nodes and then the document; the caret is remembered by its key, because item
// handles and node addresses do not survive a rebuild.
void CBaseTreeView::SaveState() {
    for (HTREEITEM i : AllItems())
        if (sUserTreeNode* n = NodeOf(i))
            n->expanded = (GetItemState(i, TVIS_EXPANDED) & TVIS_EXPANDED) ? 1 : 0;
    m_doc->SaveState(m_side.kind);
    const sUserTreeNode* caret = GetCaretNode();
    m_savedCaret = caret ? CUsersDocument::MakeItemKey(*caret) : std::string();
    m_scroll = GetScrollPos(SB_VERT);
}

namespace {
// Inserts a node and its whole subtree, and notes in caret the row whose key equals caretKey, so
// that the caller can select it when all rows are in place.
struct Inserter {
    CBaseTreeView& tree;
    CUsersDocument& doc;
    long kind;
    const std::string& caretKey;
    HTREEITEM caret = nullptr;
    void operator()(sUserTreeNode& n, HTREEITEM parent, int depth) {
        const std::string key = CUsersDocument::MakeItemKey(n);
        // Only a saved 0 or 1 replaces the node's flag; any other answer leaves the flag that the
        // node already has.
        if (const long saved = doc.FindSavedState(key, kind); saved == 0 || saved == 1) n.expanded = saved;
        const std::string label = tree.ItemLabel(n);
        // Roots at depth 0 and their direct children at depth 1 are bold, deeper rows are plain.
        const UINT bold = depth < 2 ? TVIS_BOLD : 0;
        n.item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE,
                                 label.c_str(), static_cast<int>(n.image), static_cast<int>(n.image), bold,
                                 TVIS_BOLD, reinterpret_cast<LPARAM>(&n), parent, TVI_LAST);
        if (!caretKey.empty() && key == caretKey) caret = n.item;
        for (auto& c : n.children)
            (*this)(*c, n.item, depth + 1);
        // Expanding comes after the children are inserted, since the control cannot expand an item
        // that has none.
        if (n.expanded == 1) tree.Expand(n.item, TVE_EXPAND);
    }
};
int Depth(const sUserTreeNode& n) {
    int d = 0;
    for (const sUserTreeNode* p = n.parent; p; p = p->parent)
        ++d;
    return d;
}
} // namespace

// Recreates every row from the nodes and restores what the last SaveState recorded: open branches,
// caret and vertical scroll position. Does nothing before the window or the roots exist.
void CBaseTreeView::Rebuild() {
    if (!m_side.roots || !GetSafeHwnd()) return;
    SetRedraw(FALSE);
    // Handles of the old rows become invalid with DeleteAllItems, so the members that hold them
    // are emptied first.
    m_selected.clear();
    m_anchor = m_previous = m_hot = nullptr;
    DeleteAllItems();
    Inserter insert{*this, *m_doc, m_side.kind, m_savedCaret};
    for (auto& r : *m_side.roots)
        insert(r, TVI_ROOT, 0);
    // The selection shrinks to the caret row; other rows that were selected before the rebuild are
    // not selected again.
    if (insert.caret) {
        SelectItem(insert.caret);
        m_selected.insert(insert.caret);
    }
    // The tree moves its rows with its scroll bar.
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, m_scroll), 0);
    SetRedraw(TRUE);
    Invalidate();
}

// Replaces the rows below one node and leaves the rest of the tree alone. The node's own row has
// to exist already.
void CBaseTreeView::InsertChildren(sUserTreeNode& node) {
    if (!node.item) return;
    for (HTREEITEM c = GetChildItem(node.item); c;) {
        // The next sibling is read before the deletion, because a deleted item can no longer be
        // asked for it.
        const HTREEITEM next = GetNextSiblingItem(c);
        // DeleteItem removes the whole subtree, so the handles of all descendants have to leave
        // m_selected too, or later calls would use dead handles.
        std::function<void(HTREEITEM)> forget = [&](HTREEITEM i) {
            m_selected.erase(i);
            for (HTREEITEM k = GetChildItem(i); k; k = GetNextSiblingItem(k))
                forget(k);
        };
        forget(c);
        DeleteItem(c);
        c = next;
    }
    Inserter insert{*this, *m_doc, m_side.kind, m_savedCaret};
    // The children's depth is counted from the real root so that they get the same bold style as
    // in Rebuild. For a root node Depth is 0, its children get 1 and are bold; for their children
    // it is 2 and they are plain.
    const int depth = Depth(node) + 1;
    for (auto& c : node.children)
        insert(*c, node.item, depth);
    if (insert.caret) SelectItem(insert.caret);
}

// Drops the children of one node, loads them again and replaces their rows, keeping the scroll
// position. In the users tree this serves groups and users, in the other trees roles. Callers run
// SaveState beforehand so that InsertChildren can reopen the branches that were open.
void CBaseTreeView::ReloadNode(sUserTreeNode& node, bool force) {
    const int scroll = GetScrollPos(SB_VERT);
    for (HTREEITEM c = GetChildItem(node.item); c; c = GetNextSiblingItem(c))
        m_selected.erase(c);
    node.children.clear();
    node.loaded = 0;
    if (m_side.kind == kUsersTree && node.kind == 'g')
        m_doc->LoadGroupMembers(node, *MainConnection, kUsersTree, force);
    if (m_side.kind == kUsersTree && node.kind == 'u')
        m_doc->LoadUserContents(node, *MainConnection, kUsersTree, force);
    if (m_side.kind != kUsersTree && node.kind == 'r')
        m_doc->LoadRoleTasks(node, *MainConnection, kRolesRight, force);
    // Drawing is held back only while rows are replaced, not during the database load above.
    SetRedraw(FALSE);
    InsertChildren(node);
    if (m_frame) m_frame->SetStatusText("Готово!");
    SetRedraw(TRUE);
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, scroll), 0);
    Invalidate();
}

void CBaseTreeView::OnSetFocus(CWnd* old) {
    CTreeCtrl::OnSetFocus(old);
    if (m_frame) m_frame->SetActiveTree(this);
}

void CBaseTreeView::OnLButtonDown(UINT flags, CPoint point) {
    // The caret and its selected mark are read before the base class handles the press, because
    // that handling can move the caret.
    m_previous = GetSelectedItem();
    const bool previousSelected = IsSelected(m_previous);
    UINT hit = 0;
    const HTREEITEM item = HitTest(point, &hit);
    // A drag may start only from the row's icon or label. A press on the expand button or the
    // indent also yields an item, but leaves m_pressed null.
    m_pressed = item && (hit & TVHT_ONITEM) ? item : nullptr;
    m_pressPoint = point;
    CTreeCtrl::OnLButtonDown(flags, point);
    // A click beside the rows keeps the present selection. The window is checked as well, since
    // the base handler has processed messages in between.
    if (!item || !GetSafeHwnd()) return;
    m_hot = item;
    if (flags & MK_CONTROL) {
        m_anchor = nullptr;
        SetSelected(item, !IsSelected(item));
        m_multi = true;
    } else {
        if (m_multi) ClearSelection();
        // Without an anchor the range starts at the row that had the caret. Click row 2, then row
        // 5 with Shift: m_previous is row 2, it becomes the anchor, and rows 2 to 5 are selected.
        if (flags & MK_SHIFT) {
            if (!m_anchor) m_anchor = m_previous;
            SelectRange(m_anchor ? m_anchor : item, item);
            m_multi = true;
        } else {
            m_anchor = nullptr;
            ClearSelection();
            SetSelected(item, true);
            SelectItem(item);
            m_multi = false;
        }
    }
    // Applies to a Ctrl click, the case with m_multi set and no anchor: the row that had the caret
    // before keeps the mark it had on entry.
    if (m_previous && m_multi && !m_anchor && m_previous != item) SetSelected(m_previous, previousSelected);
    m_previous = item;
}

void CBaseTreeView::OnRButtonDown(UINT flags, CPoint point) {
    const HTREEITEM item = HitTest(point);
    if (!item) return;
    m_hot = item;
    // A right click inside a multiple selection keeps it, so that the menu command acts on all of
    // it; a click on another row selects that row alone.
    if (!IsSelected(item)) {
        ClearSelection();
        SetSelected(item, true);
    }
    // The caret moves too, because several menu commands, such as OnPassword, take their node from
    // the caret.
    SelectItem(item);
    CTreeCtrl::OnRButtonDown(flags, point);
    // The context menu of the item.
    if (Busy()) return;
    const sUserTreeNode* node = NodeOf(item);
    if (!node) return;
    if (const UINT menu = MenuFor(*node)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        ShowContextMenu(menu, screen);
    }
}

// Shift+F10 or the Menu key: the selected item's context menu, below it.
LRESULT CBaseTreeView::OnContextMenuKey(WPARAM, LPARAM lParam) {
    // A position of -1 is how Windows marks a context menu asked for from the keyboard. Other
    // requests take the default path, as OnRButtonDown has its own menu for the mouse.
    if (lParam != -1) return Default();
    const HTREEITEM item = GetSelectedItem();
    const sUserTreeNode* node = item ? NodeOf(item) : nullptr;
    if (!node || Busy()) return 0;
    if (const UINT menu = MenuFor(*node)) {
        CRect r;
        GetItemRect(item, &r, TRUE);
        CPoint screen(r.left, r.bottom);
        ClientToScreen(&screen);
        ShowContextMenu(menu, screen);
    }
    return 0;
}

void CBaseTreeView::ShowContextMenu(UINT menuId, CPoint screen) {
    CModuleResourceManage resources(WistromelInstance());
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    // A menu loaded from resources is a menu bar; what can be shown as a context menu is its first
    // submenu.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (menuId == IDM_USER) {
        // The certificate commands where the bank offers certificate requests.
        if (GetPassport()->MFO % 1000 == CUsersTreeView::CertificateBankCode()) {
            popup->AppendMenu(MF_SEPARATOR);
            popup->AppendMenu(MF_STRING, ID_CERT_NEW, "Новый запрос на генерацию сертификата");
            popup->AppendMenu(MF_STRING, ID_CERT_OLD, "Запрос на ранее выданный сертификат");
        }
        // The question goes over a connection of its own, opened and shut here, so
        // MainConnection's current command is left untouched. If the connection fails, the menu
        // appears without this item.
        MarvoSql own;
        if (own.CreateConnect()) {
            own.SetProcCmd("IsDBA");
            if (own.ExecProc() == 1)
                popup->InsertMenu(popup->GetMenuItemCount() - 1, MF_BYPOSITION | MF_STRING, ID_VISIBILITY,
                                  "Видимость документов пользователей");
            own.ShutConnection();
        }
    }
    // With TPM_RETURNCMD the menu returns the chosen id and posts no command, so the command is
    // sent explicitly below. Zero means that the menu was dismissed.
    const UINT command =
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this);
    if (command) SendMessage(WM_COMMAND, command, 0);
}

UINT CBaseTreeView::MenuFor(const sUserTreeNode& node) const {
    if (node.kind == 'U' || node.kind == 'G' || node.kind == 'R') return IDM_ROOT;
    return 0;
}

void CBaseTreeView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB) {
        // Tab moves to the other pane: index 1 when this tree is the left one, index 0 otherwise.
        // The key is not passed on to the control.
        if (m_frame) m_frame->ActivatePane(this == &m_frame->LeftTree() ? 1 : 0);
        return;
    }
    // Ctrl+Enter opens or closes the caret's branch if it has children; the high bit of
    // GetKeyState means that the key is down.
    if (key == VK_RETURN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        if (const HTREEITEM caret = GetSelectedItem(); caret && GetChildItem(caret))
            Expand(caret, TVE_TOGGLE);
    }
    CTreeCtrl::OnKeyDown(key, repeat, flags);
}

// Loads a node's children the first time it is opened. Nodes already loaded, and kinds 't' and
// 'z', expand with the rows they have. The new rows are inserted before the control carries out
// the expansion, which the zero result permits.
void CBaseTreeView::OnExpanding(NMHDR* nm, LRESULT* result) {
    *result = 0;
    auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    if (tv->action != TVE_EXPAND || Busy()) return;
    sUserTreeNode* node = NodeOf(tv->itemNew.hItem);
    if (!node || node->loaded || node->kind == 't' || node->kind == 'z') return;
    CWaitCursor wait;
    SaveState();
    const std::string key = CUsersDocument::MakeItemKey(*node);
    // During this notification the row is not expanded yet, so the SaveState above saw it as
    // closed. Its saved entry is set to 1 by hand, or added, so that the branch counts as open.
    if (auto* list = m_doc->SavedList(m_side.kind)) {
        auto it =
            std::find_if(list->begin(), list->end(), [&](const sSavedState& s) { return s.key == key; });
        if (it != list->end())
            it->expanded = 1;
        else
            list->push_back({key, 1});
    }
    MarvoSql& sql = *MainConnection;
    // The kind picks the loader: capitals are the roots of users, roles and groups, small letters
    // a single user, role or group.
    switch (node->kind) {
    case 'U':
        m_doc->LoadUsers(*node, sql, m_side.kind);
        break;
    case 'R':
        m_doc->LoadRoles(*node, sql, m_side.kind);
        break;
    case 'G':
        m_doc->LoadGroups(*node, sql, m_side.kind);
        break;
    case 'u':
        m_doc->LoadUserContents(*node, sql, m_side.kind, false);
        break;
    case 'r':
        m_doc->LoadRoleTasks(*node, sql, m_side.kind, false);
        break;
    case 'g':
        m_doc->LoadGroupMembers(*node, sql, m_side.kind, false);
        break;
    }
    InsertChildren(*node);
    if (m_frame) m_frame->SetStatusText("Готово!");
}

// ---------------------------------------------------------------- drag and drop

CBaseTreeView* CBaseTreeView::TreeAt(CPoint screen) const {
    if (!m_frame) return nullptr;
    for (CBaseTreeView* t : {&m_frame->LeftTree(), m_frame->RightTreeIfAny()}) {
        if (!t) continue;
        CRect r;
        t->GetWindowRect(&r);
        if (r.PtInRect(screen)) return t;
    }
    return nullptr;
}

void CBaseTreeView::OnMouseMove(UINT flags, CPoint point) {
    CTreeCtrl::OnMouseMove(flags, point);
    if (!(flags & MK_LBUTTON)) return;
    if (!m_dragging) {
        // The drag waits until the pointer has moved at least 4 pixels along one axis. Pressed at
        // (100, 50), a move to (103, 52) is still a click, while (104, 50) starts the drag.
        if (!m_pressed || (std::abs(point.x - m_pressPoint.x) < 4 && std::abs(point.y - m_pressPoint.y) < 4))
            return;
        // The drag starts on the pressed item.
        if (Busy()) return;
        // Dragging a row outside the selection drags that row alone; dragging a selected row takes
        // the whole selection along.
        if (!IsSelected(m_pressed)) {
            ClearSelection();
            SetSelected(m_pressed, true);
            SelectItem(m_pressed);
        }
        m_hot = m_pressed;
        sDragData data;
        if (!m_frame->Assign().StartDrag(Side(), NodeOf(m_pressed), data)) return;
        // The data travels in a block of its own format, as a drag hands it over.
        m_dragBlock = ::GlobalAlloc(GHND, sizeof data);
        void* bytes = ::GlobalLock(m_dragBlock);
        // GlobalLock returns null for a null handle as well, so this test covers both a failed
        // allocation and a failed lock.
        if (!bytes) {
            ::GlobalFree(m_dragBlock);
            m_dragBlock = nullptr;
            return;
        }
        // The structure is copied byte by byte here and in OnDragEnter, so it must stay plain
        // data, without members that own memory.
        std::memcpy(bytes, &data, sizeof data);
        ::GlobalUnlock(m_dragBlock);
        m_dragging = true;
        // With the mouse captured, moves over the other pane and the final button release still
        // arrive at the tree where the drag began.
        SetCapture();
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    DragMoveTo(screen);
}

// Sends enter, leave and over calls to the tree under the pointer, which may be this tree itself.
// A tree that refuses the block is not stored in m_dropTree, so it is asked again on the next
// move.
void CBaseTreeView::DragMoveTo(CPoint screen) {
    CBaseTreeView* target = TreeAt(screen);
    if (target != m_dropTree) {
        if (m_dropTree) m_dropTree->OnDragLeave();
        m_dropTree = target && target->OnDragEnter(m_format, m_dragBlock) ? target : nullptr;
    }
    if (!m_dropTree) return;
    CPoint local = screen;
    m_dropTree->ScreenToClient(&local);
    m_dropTree->OnDragOver(local);
}

void CBaseTreeView::OnLButtonUp(UINT flags, CPoint point) {
    CTreeCtrl::OnLButtonUp(flags, point);
    m_pressed = nullptr;
    if (!m_dragging) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    EndDrag(screen, true);
}

void CBaseTreeView::OnCaptureChanged(CWnd* wnd) {
    CTreeCtrl::OnCaptureChanged(wnd);
    // The mouse went elsewhere: the drag ends without a drop.
    if (m_dragging) EndDrag(CPoint(), false);
}

void CBaseTreeView::EndDrag(CPoint screen, bool drop) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; otherwise
    // OnCaptureChanged would enter EndDrag a second time and cancel the drop.
    m_dragging = false;
    m_pressed = nullptr;
    // Brings the target up to date with the release point. It has to run before the block is taken
    // out of m_dragBlock, because OnDragEnter reads the block from there.
    if (drop) DragMoveTo(screen);
    CBaseTreeView* target = m_dropTree;
    m_dropTree = nullptr;
    HGLOBAL block = m_dragBlock;
    m_dragBlock = nullptr;
    // When the drag ends because capture was lost, another window may hold the capture by now, and
    // it must keep it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (target) {
        CPoint local = screen;
        target->ScreenToClient(&local);
        if (drop)
            target->OnDrop(local);
        else
            target->OnDragLeave();
    }
    // The target works from its own copy in m_drag, so the block can be freed here whether the
    // drop was carried out or not.
    if (block) ::GlobalFree(block);
}

bool CBaseTreeView::OnDragEnter(UINT format, HGLOBAL block) {
    m_dragIn = false;
    // The size test accepts larger blocks, because GlobalSize may report more than was requested.
    if (format != m_format || !block || ::GlobalSize(block) < sizeof m_drag) return false;
    const void* bytes = ::GlobalLock(block);
    if (!bytes) return false;
    std::memcpy(&m_drag, bytes, sizeof m_drag);
    ::GlobalUnlock(block);
    // Ends the kinds text inside its array, so that it can be read as a string whatever bytes the
    // block held.
    m_drag.kinds[sizeof m_drag.kinds - 1] = 0;
    m_dragIn = true;
    return true;
}

// Marks the row that would take the drop and starts or stops edge scrolling. The point is kept
// because the timer repeats this call while the pointer rests.
bool CBaseTreeView::OnDragOver(CPoint point) {
    if (!m_dragIn) return false;
    m_dragPoint = point;
    const HTREEITEM item = HitTest(point);
    const bool accepted = item && !Busy() && m_frame->Assign().Accepts(Side(), NodeOf(item), m_drag);
    SelectDropTarget(accepted ? item : nullptr);
    // Held within the band along the top or bottom edge, the tree scrolls.
    CRect client;
    GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(kScrollInset, kScrollInset);
    // Only the height matters for the band. If kScrollInset were 10 in a client area 200 high, y
    // from 0 to 9 and from 190 to 199 would scroll. A point outside the client area stops the
    // timer.
    const bool edge = client.PtInRect(point) && (point.y < inner.top || point.y >= inner.bottom);
    if (edge && !m_scrollTimer) m_scrollTimer = SetTimer(kDragScrollTimer, kScrollInterval, nullptr) != 0;
    if (!edge && m_scrollTimer) {
        KillTimer(kDragScrollTimer);
        m_scrollTimer = false;
    }
    return accepted;
}

void CBaseTreeView::OnDragLeave() {
    m_dragIn = false;
    if (GetSafeHwnd()) SelectDropTarget(nullptr);
    if (m_scrollTimer && GetSafeHwnd()) KillTimer(kDragScrollTimer);
    m_scrollTimer = false;
}

int CBaseTreeView::OnDrop(CPoint point) {
    if (!m_dragIn) return 0;
    // The data is copied and the drag state closed before Drop runs, so the highlight and the
    // scroll timer are gone by the time a command starts its work.
    const sDragData data = m_drag;
    OnDragLeave();
    const HTREEITEM item = HitTest(point);
    return item ? Drop(item, data) : 0;
}

void CBaseTreeView::OnTimer(UINT_PTR id) {
    if (id != kDragScrollTimer) {
        CTreeCtrl::OnTimer(id);
        return;
    }
    if (!m_dragIn) {
        KillTimer(kDragScrollTimer);
        m_scrollTimer = false;
        return;
    }
    CRect client;
    GetClientRect(&client);
    // The timer runs only for a point in one of the two bands, so a point that is not in the upper
    // one scrolls down. The direction travels in the high byte of the scroll code, where OnScroll
    // reads it; the low byte, for horizontal scrolling, is 0xFF and is not used.
    const UINT vertical = m_dragPoint.y < client.top + kScrollInset ? SB_LINEUP : SB_LINEDOWN;
    OnScroll(MAKEWORD(0xFF, vertical), 0, TRUE);
    // The item under the pointer changed with the rows.
    OnDragOver(m_dragPoint);
}

// Scrolls by one row: the visible neighbour of the row under the pointer is brought into view.
// FALSE means that there was no row under the pointer. TRUE does not promise movement, as at the
// first or last row there is no neighbour.
BOOL CBaseTreeView::OnScroll(UINT scrollCode, UINT, BOOL doScroll) {
    const HTREEITEM item = HitTest(m_dragPoint);
    if (!item) return FALSE;
    HTREEITEM show = nullptr;
    switch (HIBYTE(scrollCode)) {
    case SB_LINEUP:
        show = GetPrevVisibleItem(item);
        break;
    case SB_LINEDOWN:
        show = GetNextVisibleItem(item);
        break;
    default:
        return TRUE;
    }
    if (show && doScroll) EnsureVisible(show);
    return TRUE;
}

// Plays a whole drag by sending the tree the messages a mouse would cause, so it follows the same
// path and the same 4-pixel threshold. The result tells whether a drag began, not whether the
// target accepted it.
bool CBaseTreeView::DragTo(HTREEITEM item, CPoint screen) {
    CRect r;
    if (!GetItemRect(item, &r, TRUE)) return false;
    const CPoint start = r.CenterPoint();
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    CPoint local = screen;
    ScreenToClient(&local);
    SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    // Read before the button release is sent, because EndDrag resets the flag.
    const bool dragging = m_dragging;
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
    return dragging;
}

// Returns what the assignment reported, with 0 for nothing done. A drop on a roles tree adds the
// dragged tasks to the role and refreshes the whole frame; a drop on the users tree is left to
// Assign().Drop and rebuilds only this tree.
int CBaseTreeView::Drop(HTREEITEM item, const sDragData& data) {
    if (Busy()) return 0;
    sUserTreeNode* node = NodeOf(item);
    if (!node) return 0;
    m_hot = item;
    // The source's selection as its pane holds it now.
    m_frame->UpdateSides();
    if (m_side.kind != kUsersTree) {
        CTreeSide* source = m_frame->Assign().FindSource(data);
        // Checked again here because the source's selection has just been refreshed and may differ
        // from the one seen during the drag.
        if (!source || !m_frame->Assign().Accepts(m_side, node, data)) return 0;
        const int ran = m_frame->Assign().AddTasksToRole(*source, *node);
        if (ran) m_frame->RefreshAll();
        return ran;
    }
    // Saved before the drop, while rows and nodes still agree, so that Rebuild can restore the
    // open branches, caret and scroll position.
    SaveState();
    const int ran = m_frame->Assign().Drop(m_side, node, data);
    if (ran) Rebuild();
    return ran;
}

// ---------------------------------------------------------------- the users tree

BEGIN_MESSAGE_MAP(CUsersTreeView, CBaseTreeView)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
ON_COMMAND(ID_ITEM_ADD, OnAdd)
ON_COMMAND(ID_ITEM_EDIT, OnEdit)
ON_COMMAND(ID_ITEM_DELETE, OnDelete)
ON_COMMAND(ID_ROLE_EXCLUDE, OnDelete)
ON_COMMAND(ID_TASK_DELETE, OnDelete)
ON_COMMAND(ID_TASK_BLOCK, OnBlock)
ON_COMMAND(ID_PASSWORD, OnPassword)
ON_COMMAND(ID_ACCOUNTS, OnAccounts)
ON_COMMAND(ID_SIGNING, OnSigning)
ON_COMMAND(ID_VISIBILITY, OnVisibility)
ON_UPDATE_COMMAND_UI(ID_ACCOUNTS, OnUpdateUserCommand)
ON_UPDATE_COMMAND_UI(ID_SIGNING, OnUpdateUserCommand)
ON_UPDATE_COMMAND_UI(ID_VISIBILITY, OnUpdateUserCommand)
ON_COMMAND(ID_CERT_NEW, OnNewCertificate)
ON_COMMAND(ID_CERT_OLD, OnIssuedCertificate)
END_MESSAGE_MAP()

namespace {
// The bank edition whose key generation makes a certificate request (the
// administrator's "Создать запрос на сертификат").
constexpr int kCertificateEdition = 7;
} // namespace

// Tries the codes 1 to 999 and keeps the lowest match: if 5 and 40 both led to the edition, the
// result would be 5. The search runs once per process and its result is kept, -1 included, so
// later changes to the table are not seen.
long CUsersTreeView::CertificateBankCode() {
    // The three-digit code that the bank code table gives that edition.
    static const long code = [] {
        for (long c = 1; c < 1000; ++c)
            if (GetBankNoByCode(c) == kCertificateEdition) return c;
        return -1L;
    }();
    return code;
}

// The same kind gets a different menu depending on where it hangs: a user under 'U' gets IDM_USER,
// as a group member IDM_MEMBER. A task looks two levels up, so 't' under 'r' under 'u' gets a role
// task menu, while under a role of the roles root it gets none. Roles and tasks with a non-zero
// useCount have no menu.
UINT CUsersTreeView::MenuFor(const sUserTreeNode& n) const {
    const char parent = n.parent ? n.parent->kind : 0;
    const char grand = n.parent && n.parent->parent ? n.parent->parent->kind : 0;
    switch (n.kind) {
    case 'U':
    case 'G':
    case 'R':
        return IDM_ROOT;
    case 'g':
        return IDM_GROUP;
    case 'u':
        return parent == 'U' ? IDM_USER : parent == 'g' ? IDM_MEMBER : 0;
    case 'r':
        if (n.useCount) return 0;
        return parent == 'R' ? IDM_ROLE : parent == 'u' ? IDM_USER_ROLE : 0;
    case 't':
        if (n.useCount) return 0;
        if (parent == 'r' && grand == 'u') return n.blocked ? IDM_ROLE_TASK_BLOCKED : IDM_ROLE_TASK;
        if (parent == 'u') return n.blocked ? IDM_USER_TASK_BLOCKED : IDM_USER_TASK;
        return 0;
    }
    return 0;
}

void CUsersTreeView::OnSelChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // "Добавить" adds a group under the groups, a user elsewhere: its caption says which.
    if (m_frame) m_frame->UpdateAddButton();
}

void CUsersTreeView::OnAdd() {
    m_frame->AddItem(*this);
}

void CUsersTreeView::OnEdit() {
    m_frame->EditItem(*this);
}

// Runs the delete procedure matching each node's kind, with the owner's id where one is needed.
// Returns 1 if at least one procedure was attempted, even if it failed, and 0 if none was. The
// rows stay as they are; the caller reloads them.
int CUsersTreeView::RemoveEach(const std::vector<sUserTreeNode*>& nodes, const char* parentError,
                               char parentKind) {
    int ran = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        sUserTreeNode& n = *nodes[i];
        // A member's group is looked for up the whole chain, while the other kinds must hang
        // directly under an owner of the expected kind. A mismatch ends the batch.
        sUserTreeNode* owner = parentKind == 'g' ? FindAncestor(n.parent, "g") : n.parent;
        if (!owner || owner->kind != parentKind) {
            Error(parentError);
            break;
        }
        ++ran;
        long rc = 0;
        switch (n.kind) {
        case 't':
            rc = ExecOnMain("OfficerTasksDelete", {{"@Officer", owner->id}}, {{"@Task", n.task}});
            break;
        case 'r':
            rc = ExecOnMain("OfficerRolesDelete", {{"@Officer", owner->id}, {"@Role", n.id}});
            // Taking away role 0 over an ADO connection also calls RevokeAdminRight for that user,
            // but only after the procedure itself has succeeded.
            if (rc == 1 && n.id == 0 && MainConnection->IsADO() == 1) RevokeAdminRight(owner->id);
            break;
        case 'g':
            rc = ExecOnMain("GroupsDelete", {{"@Group", n.id}});
            break;
        case 'u':
            rc = ExecOnMain("GroupsMemberDelete", {{"@Group", owner->id}, {"@Officer", n.id}});
            break;
        }
        // The question appears only if nodes remain. Of three nodes, a failure of the second (i =
        // 1, 2 < 3) asks, a failure of the third (3 < 3 is false) does not.
        if (rc != 1 && i + 1 < nodes.size() && !GoOn()) break;
    }
    return ran ? 1 : 0;
}

// Selected users of the users root take precedence: if there are any, only they are deleted and
// the rest of the selection is ignored. Otherwise tasks, roles, groups and members are handled in
// turn, each with its own question, and refusing one does not stop the next. The result is that of
// the last step run: -2 for refused groups or members, -3 for a member without a group.
int CUsersTreeView::DeleteInUsersTree() {
    if (Busy()) return 0;
    const auto users = SelectedNodes("u", "U");
    if (!users.empty()) {
        const std::string q =
            users.size() == 1
                ? Text3("Вы действительно хотите удалить пользователя \"%s\"?", users[0]->name)
                : FmtN("Вы действительно хотите удалить %d пользователей?", static_cast<long>(users.size()));
        // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter by reflex does not
        // delete users.
        if (Confirm(q, MB_DEFBUTTON2) != IDOK) return 0;
        SaveState();
        const long rc = m_frame->DeleteSelected(*this, 1);
        m_frame->RefreshAll();
        return static_cast<int>(rc);
    }
    const auto tasks = SelectedNodes("t", "u"), roles = SelectedNodes("r", "u"),
               groups = SelectedNodes("g", "G"), members = SelectedNodes("u", "g");
    if (tasks.empty() && roles.empty() && groups.empty() && members.empty()) {
        Error("Не выделено ни одного пользователя - нечего удалять !");
        return 0;
    }
    bool changed = false;
    int last = 0;
    if (!tasks.empty()) {
        const std::string q =
            tasks.size() == 1 ? Text3("Вы действительно хотите у пользователя \"%s\" удалить задачу \"%s\"?",
                                      tasks[0]->parent->name, tasks[0]->name)
                              : FmtN("Вы действительно хотите удалить %d задач у пользователей?",
                                     static_cast<long>(tasks.size()));
        last = Confirm(q) == IDOK ? RemoveEach(tasks, "Ошибка при удалении задач у пользователя !", 'u') : 0;
        changed |= last != 0;
    }
    if (!roles.empty()) {
        const std::string q =
            roles.size() == 1
                ? Text3("Вы действительно хотите у пользователя \"%s\" исключить роль \"%s\"?",
                        roles[0]->parent->name, roles[0]->name)
                : FmtN("Вы действительно хотите исключить %d ролей?", static_cast<long>(roles.size()));
        last =
            Confirm(q) == IDOK ? RemoveEach(roles, "Ошибка при исключении ролей у пользователя !", 'u') : 0;
        changed |= last != 0;
    }
    bool groupsRan = false;
    if (!groups.empty()) {
        // Set as soon as groups are selected, before the answer is known. It chooses the full
        // refresh at the end instead of reloading single branches.
        groupsRan = true;
        const std::string q =
            groups.size() == 1
                ? Text3("Вы действительно хотите удалить группу \"%s\"?", groups[0]->name)
                : FmtN("Вы действительно хотите удалить %d групп(ы) ?", static_cast<long>(groups.size()));
        last = Confirm(q) == IDOK ? RemoveEach(groups, "Ошибка при удалении группы !", 'G') : -2;
    }
    if (!members.empty()) {
        std::string q;
        if (members.size() == 1) {
            const sUserTreeNode* group = FindAncestor(members[0]->parent, "g");
            if (!group) {
                Error("Не найдена группа, в которую входит пользователь \"" + members[0]->name + "\"",
                      "Ошибочная структура !!!");
                return -3;
            }
            q = Text3("Вы действительно хотите исключить пользователя \"%s\" из группы \"%s\"?",
                      members[0]->name, group->name);
        } else {
            q = FmtN("Вы действительно хотите исключить %d пользователей из групп ?",
                     static_cast<long>(members.size()));
        }
        last = Confirm(q) == IDOK ? RemoveEach(members, "Ошибка при исключении пользователя из группы !", 'g')
                                  : -2;
        // Compared with zero because a refusal gives -2, which must not count as a change.
        changed |= last > 0;
    }
    if (groupsRan) {
        SaveState();
        m_frame->RefreshAll();
        return last;
    }
    if (changed) ReloadChangedUsers();
    return last;
}

// Reloads only the branches directly under the roots that contain a selected role, task or user.
// It relies on the selection still marking the rows the procedures worked on, so it must run
// before anything clears that selection.
void CUsersTreeView::ReloadChangedUsers() {
    SaveState();
    // The branches are collected first and reloaded afterwards, since ReloadNode deletes rows and
    // selection marks that the walk is still reading.
    std::vector<sUserTreeNode*> reload;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root))
        for (HTREEITEM top = GetChildItem(root); top; top = GetNextSiblingItem(top)) {
            bool hit = false;
            std::function<void(HTREEITEM)> look = [&](HTREEITEM i) {
                const sUserTreeNode* n = NodeOf(i);
                if (n && std::strchr("rtu", n->kind) && IsSelected(i)) hit = true;
                for (HTREEITEM c = GetChildItem(i); c && !hit; c = GetNextSiblingItem(c))
                    look(c);
            };
            look(top);
            if (hit)
                if (sUserTreeNode* n = NodeOf(top)) reload.push_back(n);
        }
    for (sUserTreeNode* n : reload)
        ReloadNode(*n, false);
}

// The caret's task sets the direction for the whole batch: if it is blocked, tasks are unblocked,
// otherwise blocked. OfficerTasksInsert receives the new state in @IsBlocked, 0 for a task whose
// blocked is 1 and 1 for the others. Returns the number of tasks attempted.
int CUsersTreeView::ToggleTaskBlock() {
    if (Busy()) return 0;
    const sUserTreeNode* caret = GetCaretNode();
    const long state = caret ? caret->blocked : 0;
    const char* verb = state ? "разблокировать" : "блокировать";
    const auto tasks = SelectedNodes("t");
    if (tasks.empty()) {
        Error(Text3("Не выделено ни одной задачи у пользователя - нечего %s !", verb));
        return 0;
    }
    std::string q;
    if (tasks.size() == 1) {
        const sUserTreeNode* owner = caret ? FindAncestor(caret->parent, "u") : nullptr;
        if (!owner) {
            Error("Не найден пользователь, которому принадлежит задача \"" + tasks[0]->name + "\"",
                  "Ошибочная структура !!!");
            return 0;
        }
        q = Text3("Вы действительно хотите у пользователя \"%s\" %s задачу \"%s\"?", owner->name, verb,
                  tasks[0]->name);
    } else {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "Вы действительно хотите %s %d задач у пользователей?", verb,
                      static_cast<int>(tasks.size()));
        q = buffer;
    }
    if (Confirm(q) != IDOK) return 0;
    // Each user passed in depth-first order owns the tasks below him.
    std::vector<sUserTreeNode*> todo;
    // Tasks in the opposite state already are what the user asks for and are left out. With the
    // caret on a blocked task and selected tasks in states 1, 0, 1, only the first and third are
    // sent.
    for (sUserTreeNode* t : tasks)
        if (t->blocked == state) todo.push_back(t);
    int ran = 0;
    for (size_t i = 0; i < todo.size(); ++i) {
        sUserTreeNode& t = *todo[i];
        const sUserTreeNode* owner = FindAncestor(t.parent, "u");
        if (!owner) {
            Error("Не найден пользователь, которому принадлежит задача \"" + t.name + "\"",
                  "Ошибочная структура");
            break;
        }
        ++ran;
        // The task number goes as "@Role", as the procedure names it.
        const long rc = ExecOnMain("OfficerTasksInsert",
                                   {{"@Officer", owner->id}, {"@IsBlocked", t.blocked == 1 ? 0L : 1L}},
                                   {{"@Role", t.task}});
        if (rc != 1 && i + 1 < todo.size() && !GoOn()) break;
    }
    if (ran) ReloadChangedUsers();
    return ran;
}

void CUsersTreeView::OnPassword() {
    if (Busy()) return;
    const sUserTreeNode* node = GetCaretNode();
    // The command applies to a user directly under the users root; the same user shown as a group
    // member is passed over.
    if (!node || node->kind != 'u' || !node->parent || node->parent->kind != 'U') return;
    CModuleResourceManage resources(WistromelInstance());
    CLoginPasswordDlg dlg(CLoginPasswordDlg::kPassword, node->login.c_str(), node->id, nullptr);
    dlg.DoModal();
}

void CUsersTreeView::OnAccounts() {
    if (Busy()) return;
    const sUserTreeNode* node = GetCaretNode();
    if (!node || node->kind != 'u' || !node->parent || node->parent->kind != 'U') return;
    CModuleResourceManage resources(WistromelInstance());
    CAccsRightsDlg dlg(this, node->id);
    dlg.DoModal();
}

namespace {

using RunGenCertReqFn = long (*)(CParamVector* params, long officer);
constexpr long kCertRequestType = 128;

void CannotLoad(const CString& name) {
    CString text;
    text.Format("Не могу загрузить динамическую библиотеку %s", name.GetString());
    ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

// Whether the organisation's crypto module loads and is the one that makes
// certificate requests.
bool CertificateCryptoModule() {
    const CString name = GetPassport()->CryptDLL;
    if (CString refused; !CheckModuleSetting(name, "Passport.CryptDLL", refused)) {
        ::MessageBox(nullptr, refused, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    // The library is loaded only to see that it can be, and is released at once. The decision
    // itself rests on the configured name, compared with case; another module gives false without
    // a message.
    HMODULE crypto = LoadLibrary(name);
    if (!crypto) {
        CannotLoad(name);
        return false;
    }
    FreeLibrary(crypto);
    return name == "Vespiran.dll";
}

// The parameters of a new certificate request: the client's requisites, then
// one empty entry per definition of the request's query type; for a request
// on an issued certificate its marks and the user's key name.
CParamVector CertificateParams(const sQueryType& type, const std::string* issuedKey) {
    CParamVector params;
    std::vector<sInputParam> client;
    GetClientInfoParams(client, kCertRequestType, nullptr, MainConnection);
    for (const sInputParam& p : client)
        params.emplace_back("", p.Name, "", p.Value);
    for (const sQueryTypeParam& d : type.Params) {
        CParam param(d.NameParam, d.IdParam, d.Type);
        // A null issuedKey means a new request, and the parameters keep the values their
        // constructor gave them. Otherwise the two entries recognised by short name are filled in.
        if (issuedKey) {
            const CString name = param.ShortName();
            if (name == "IsOld") param.Value = "1";
            if (name == "Cert") param.Value = issuedKey->c_str();
        }
        params.push_back(std::move(param));
    }
    return params;
}

// Runs the request plug-in of the query type; nothing when the plug-in or
// its export is not there (a plug-in that does not load is told).
std::optional<long> RunCertificateRequest(const std::string* issuedKey, long officer) {
    sQueryType type;
    // The type number is set before Load, whose only argument is the connection, so the object
    // itself has to say which type is wanted.
    type.QueryType = kCertRequestType;
    type.Load(MainConnection);
    type.LoadParams(0, MainConnection);
    CParamVector params = CertificateParams(type, issuedKey);
    if (CString refused; !CheckModuleSetting(type.Module, "OrnQueryTypes.Module", refused)) {
        ::MessageBox(nullptr, refused, "Ошибка", MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    const CString path = GetProgramFolder() + "\\RES\\" + type.Module;
    HMODULE plugin = LoadLibrary(path);
    if (!plugin) {
        CannotLoad(path);
        return std::nullopt;
    }
    // Stays empty when the export is missing, so a caller can tell "not run" from any code that
    // the plug-in returns.
    std::optional<long> rc;
    if (auto run = reinterpret_cast<RunGenCertReqFn>(GetProcAddress(plugin, "RunGenCertReq")))
        rc = run(&params, officer);
    // The library may go only after the call has returned. The parameters are local as well, so a
    // plug-in must not keep their address.
    FreeLibrary(plugin);
    return rc;
}

} // namespace

void CUsersTreeView::OnNewCertificate() {
    if (Busy() || !CertificateCryptoModule()) return;
    const sUserTreeNode* caret = GetCaretNode();
    // Without a caret the officer number is 0. The result is not looked at, so any word on the
    // outcome has to come from the plug-in itself.
    RunCertificateRequest(nullptr, caret ? caret->id : 0);
}

void CUsersTreeView::OnIssuedCertificate() {
    if (Busy()) return;
    const sUserTreeNode* user = GetCaretNode();
    if (!user || user->kind != 'u') return;
    if (!CertificateCryptoModule()) return;
    // A copy, so the text of the messages below does not depend on the node still existing after
    // the plug-in has run.
    const std::string key = user->keyName;
    const std::optional<long> rc = RunCertificateRequest(&key, user->id);
    // Nothing was run, so neither success nor failure is reported. Of the codes returned, 1 alone
    // means that the request was created.
    if (!rc) return;
    CString text;
    if (*rc == 1) {
        text.Format("Создан запрос на ранее выданный сертификат %s.", key.c_str());
        ::MessageBox(nullptr, text, "Сообщение", MB_OK | MB_ICONINFORMATION);
    } else {
        text.Format("Запрос на ранее выданный сертификат %s не создан.", key.c_str());
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONWARNING);
    }
}

void CUsersTreeView::OnSigning() {
    m_frame->OpenSigningQueries();
}

void CUsersTreeView::OnVisibility() {
    m_frame->OpenDocumentVisibility();
}

// The window's menu offers a user's commands with a user of the list
// selected, as his context menu does ("Подписываемые запросы" a group's too).
void CUsersTreeView::OnUpdateUserCommand(CCmdUI* ui) {
    // Before the window exists, or while the document is busy, the node is null and all these
    // commands are disabled.
    const sUserTreeNode* node = GetSafeHwnd() && !Busy() ? GetCaretNode() : nullptr;
    const bool user = node && node->kind == 'u' && node->parent && node->parent->kind == 'U';
    ui->Enable(user || (ui->m_nID == ID_SIGNING && node && node->kind == 'g'));
}

// ---------------------------------------------------------------- the roles trees

BEGIN_MESSAGE_MAP(CRolesTreeViewLeft, CRolesTreeView)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
END_MESSAGE_MAP()

void CRolesTreeViewLeft::OnSelChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // The right pane of the roles window shows the tasks of the chosen role.
    if (m_frame && !Busy()) m_frame->ShowCaretRole();
}

BEGIN_MESSAGE_MAP(CRolesTreeView, CBaseTreeView)
ON_COMMAND(ID_ITEM_ADD, OnAdd)
ON_COMMAND(ID_ITEM_EDIT, OnEdit)
ON_COMMAND(ID_ITEM_DELETE, OnDelete)
ON_COMMAND(ID_TASK_DELETE, OnDeleteTask)
END_MESSAGE_MAP()

std::string CRolesTreeView::ItemLabel(const sUserTreeNode& node) const {
    return NodeLabel(node, true);
}

// A non-zero useCount removes the menu here as well, except on the root. A task gets a menu only
// as a child of a role that hangs under the roles root.
UINT CRolesTreeView::MenuFor(const sUserTreeNode& n) const {
    if (n.kind == 'R') return IDM_ROOT;
    if (n.useCount) return 0;
    if (n.kind == 'r' && n.parent && n.parent->kind == 'R') return IDM_ROLE;
    if (n.kind == 't' && n.parent && n.parent->kind == 'r' && n.parent->parent &&
        n.parent->parent->kind == 'R')
        return IDM_ROLES_TASK;
    return 0;
}

void CRolesTreeView::OnAdd() {
    m_frame->AddItem(*this);
}

void CRolesTreeView::OnEdit() {
    m_frame->EditItem(*this);
}

void CRolesTreeView::OnDelete() {
    m_frame->DeleteRoles(*this);
}

// Accepts tasks under a role and also those directly under an 'R' node; in both cases the parent's
// id is sent as the role. Unlike RemoveEach it returns the number of attempts, failed ones
// included.
int CRolesTreeView::RemoveTasksFromRoles() {
    if (Busy()) return 0;
    const auto tasks = SelectedNodes("t", "rR");
    if (tasks.empty()) {
        Error("Не выделено ни одной задачи в роли - нечего удалять !");
        return 0;
    }
    const std::string q =
        tasks.size() == 1
            ? Text3("Вы действительно хотите в роли \"%s\" удалить задачу \"%s\"?",
                    tasks[0]->parent ? tasks[0]->parent->name : std::string(), tasks[0]->name)
            : FmtN("Вы действительно хотите удалить %d задач в ролях?", static_cast<long>(tasks.size()));
    if (Confirm(q) != IDOK) return 0;
    int ran = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        sUserTreeNode& t = *tasks[i];
        if (!t.parent) {
            Error("Ошибка при удалении задач в роли !");
            break;
        }
        ++ran;
        const long rc = ExecOnMain("RoleTasksDelete", {{"@Role", t.parent->id}}, {{"@Task", t.task}});
        if (rc != 1 && i + 1 < tasks.size() && !GoOn()) break;
    }
    // The refresh waits until the loop is over, because the loop works with node pointers that a
    // refresh may invalidate. It also follows failed attempts, so the panes show what the database
    // really holds.
    if (ran) m_frame->RefreshAll();
    return ran;
}
