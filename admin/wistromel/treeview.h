// The trees of the users and roles windows: the users tree (users with their
// roles and tasks, groups with their members) and the roles trees. Each shows
// the nodes of the window's document, keeps its own multiple selection (Ctrl
// and Shift clicks), reads a node's children when it is expanded, opens the
// context menu that fits the item and drags its selection onto a tree of the
// same window.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "assign.h"
#include "platform/win/afx.h"

class CUsersChildFrame;

class CBaseTreeView : public CTreeCtrl {
public:
    explicit CBaseTreeView(long kind);
    ~CBaseTreeView() override;
    // Creates the tree in its pane and binds it to the window's document.
    BOOL CreateIn(CWnd* parent, UINT id, CUsersChildFrame* frame, std::vector<sUserTreeNode>* roots);

    long Kind() const { return m_side.kind; }
    CTreeSide& Side();
    // Inserts every node again, with the expanded items, the caret item and
    // the scroll position as they were at the last SaveState.
    void Rebuild();
    // Keeps which items are expanded, the caret item and the scroll position.
    void SaveState();
    // Reads a node's children again on MainConnection and shows them.
    void ReloadNode(sUserTreeNode& node, bool force);
    void InsertChildren(sUserTreeNode& node);

    sUserTreeNode* NodeOf(HTREEITEM item) const;
    sUserTreeNode* GetCaretNode() const;
    // The nearest ancestor (the node itself included) whose kind is listed.
    sUserTreeNode* FindAncestor(sUserTreeNode* node, const char* kinds) const;
    bool IsSelected(HTREEITEM item) const { return m_selected.count(item) != 0; }
    void SetSelected(HTREEITEM item, bool on);
    // Clears the selection of every item.
    void ClearSelection() { m_selected.clear(); }
    void SelectRange(HTREEITEM a, HTREEITEM b);
    // The selected nodes of the kinds whose parent is of the parent kinds (any
    // parent when null), in depth-first order.
    std::vector<sUserTreeNode*> SelectedNodes(const char* kinds, const char* parentKinds = nullptr) const;
    // The context menu's resource for a node, 0 for none.
    virtual UINT MenuFor(const sUserTreeNode& node) const;
    virtual std::string ItemLabel(const sUserTreeNode& node) const;
    // The drop of a drag that started in this window.
    int Drop(HTREEITEM item, const sDragData& data);
    // A drag of the selection that starts on the item, dropped on a point of
    // the screen (a tree of the window under it takes it).
    bool DragTo(HTREEITEM item, CPoint screen);

    // The drop side of a drag, as the tree under the pointer sees it. The drag
    // enters with its data block, which must be of the format "BaseTreeView":
    // the tree copies it into its drag fields, or refuses it.
    bool OnDragEnter(UINT format, HGLOBAL block);
    // The pointer over the tree (client point): the drop highlight moves to the
    // item under it when a drop there would be taken (answered); held within
    // the edge band at the top or bottom, the tree scrolls on a timer.
    bool OnDragOver(CPoint point);
    void OnDragLeave();
    // The drop at a client point; answers 1 when an assignment ran.
    int OnDrop(CPoint point);
    // Scrolls during a drag: with the pointer over an item, the vertical code
    // (high byte) SB_LINEUP shows the visible item before it, SB_LINEDOWN the
    // one after it; other codes scroll nothing. Answers 0 when the pointer is
    // over no item, else 1.
    BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
    // The edge band of drag scrolling and the pace of its timer.
    static constexpr int kScrollInset = 11;
    static constexpr UINT kScrollInterval = 50;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnExpanding(NMHDR* nm, LRESULT* result);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg LRESULT OnContextMenuKey(WPARAM, LPARAM);
    // Ends the drag under way, with a drop on the tree under the screen point
    // when drop is set.
    void EndDrag(CPoint screen, bool drop);
    // Moves the drag to the tree under the screen point: it leaves the last one
    // and enters the new one.
    void DragMoveTo(CPoint screen);
    void ShowContextMenu(UINT menuId, CPoint screen);
    // Items in depth-first order.
    std::vector<HTREEITEM> AllItems() const;
    bool Busy() const;
    CBaseTreeView* TreeAt(CPoint screen) const;

    CUsersChildFrame* m_frame = nullptr;
    CUsersDocument* m_doc = nullptr;
    CTreeSide m_side;
    std::set<HTREEITEM> m_selected;
    HTREEITEM m_hot = nullptr, m_anchor = nullptr, m_previous = nullptr;
    bool m_multi = false;
    std::string m_savedCaret;
    int m_scroll = 0;
    // The drag format "BaseTreeView", registered when the tree is made.
    UINT m_format = 0;
    // The drag under way from this tree: where it started, its data block
    // (freed when the drag ends) and the tree it is over.
    HTREEITEM m_pressed = nullptr;
    CPoint m_pressPoint;
    bool m_dragging = false;
    HGLOBAL m_dragBlock = nullptr;
    CBaseTreeView* m_dropTree = nullptr;
    // A drag over this tree: its data as it entered, the pointer's last point,
    // and whether the edge scrolling timer runs.
    bool m_dragIn = false;
    sDragData m_drag;
    CPoint m_dragPoint;
    bool m_scrollTimer = false;
    DECLARE_MESSAGE_MAP()
};

// The left pane of the users window.
class CUsersTreeView : public CBaseTreeView {
public:
    CUsersTreeView() : CBaseTreeView(kUsersTree) {}
    UINT MenuFor(const sUserTreeNode& node) const override;
    // Delete: users, else tasks and roles of users, groups and group members.
    int DeleteInUsersTree();
    int ToggleTaskBlock();
    // The certificate bank code whose organisations may request certificates:
    // the code of the bank edition that offers certificate requests.
    static long CertificateBankCode();

protected:
    afx_msg void OnSelChanged(NMHDR*, LRESULT* result);
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete() { DeleteInUsersTree(); }
    afx_msg void OnBlock() { ToggleTaskBlock(); }
    afx_msg void OnPassword();
    afx_msg void OnAccounts();
    afx_msg void OnSigning();
    afx_msg void OnVisibility();
    afx_msg void OnUpdateUserCommand(CCmdUI* ui);
    // Certificate requests through the request plug-in of query type 128.
    afx_msg void OnNewCertificate();
    afx_msg void OnIssuedCertificate();
    void ReloadChangedUsers();
    // Runs the removal of each node from its owner (its parent, or for a
    // group member his nearest group); answers 1 when any ran.
    int RemoveEach(const std::vector<sUserTreeNode*>& nodes, const char* parentError, char parentKind);
    DECLARE_MESSAGE_MAP()
};

// The roles tree of the right pane (and, as its left kind, of the roles window).
class CRolesTreeView : public CBaseTreeView {
public:
    explicit CRolesTreeView(long kind = kRolesRight) : CBaseTreeView(kind) {}
    UINT MenuFor(const sUserTreeNode& node) const override;
    std::string ItemLabel(const sUserTreeNode& node) const override;
    int RemoveTasksFromRoles();

protected:
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteTask() { RemoveTasksFromRoles(); }
    DECLARE_MESSAGE_MAP()
};

// The left pane of the roles window; the role chosen in it is the one whose
// tasks the right pane shows.
class CRolesTreeViewLeft : public CRolesTreeView {
public:
    CRolesTreeViewLeft() : CRolesTreeView(kRolesLeft) {}

protected:
    afx_msg void OnSelChanged(NMHDR* nm, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
