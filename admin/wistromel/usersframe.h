// The users window and the roles window: two trees side by side in a
// splitter, a button bar at the bottom, the document loaded by a worker on a
// connection of its own and shown on the window's thread, and the windows
// opened from it for a user or group (signature order, document visibility).
#pragma once
#include <memory>
#include <thread>
#include <vector>

#include "assign.h"
#include "platform/quintarel/basechildframe.h"
#include "rolestasks.h"
#include "treeview.h"
#include "usersdoc.h"
#include "wistromelres.h"

// A static splitter of one row and two columns: the bar between the panes is
// dragged with the mouse.
class CUsersSplitter : public CWnd {
public:
    CWnd* pane[2] = {nullptr, nullptr};
    int split = -1; // x of the bar; -1 halves the width
    static constexpr int kBar = 4;
    void Layout();

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    bool m_tracking = false;
    DECLARE_MESSAGE_MAP()
};

// The button bar: its buttons are the frame's commands.
class CUsersButtonBar : public CDialog {
public:
    CUsersButtonBar() : CDialog(IDD_USERS_BAR, nullptr) {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
};

class CUsersChildFrame : public CBaseChildFrame {
public:
    CUsersChildFrame(long mode, unsigned long menuId, const CString& title, unsigned short icon,
                     const char* kind);
    ~CUsersChildFrame() override;

    long Mode() const { return m_mode; }
    CUsersDocument& Document() { return *m_doc; }
    CBaseTreeView& LeftTree() { return *m_left; }
    // The users window's right pane; the roles window has none (see TasksPane).
    CBaseTreeView& RightTree() { return *m_right; }
    CBaseTreeView* RightTreeIfAny() const { return m_right.get(); }
    // The roles window's right pane: the tasks of the role chosen on the left.
    CRoleTasksPane* TasksPane() const { return m_tasks.get(); }
    CUsersAssign& Assign() { return *m_assign; }
    CUsersSplitter& Splitter() { return m_splitter; }
    CWnd& ButtonBar() { return m_bar; }
    // The frames opened from this window (null where one has closed).
    const std::vector<CFrameWnd*>& ChildWindows() const { return m_children; }
    // The tree commands go to first: the one that had the focus last.
    CBaseTreeView* ActiveTree() const { return m_active; }
    void SetActiveTree(CBaseTreeView* tree);
    // The foot's "Добавить" says what it adds to the pane that has the commands:
    // a user or a group on the users' side, a role on the roles'.
    CString AddCaption() const;
    void UpdateAddButton();
    // Gives the focus to the pane of the column.
    void ActivatePane(int column);
    // The panes' selections as they are now, for a drag or a drop.
    void UpdateSides();
    // The roles window: the right pane shows the tasks of the left pane's
    // caret role (or of the role of its caret task).
    void ShowCaretRole();
    // The roles window: a role's tasks changed in the right pane; the left
    // pane reads them again.
    void RoleTasksChanged(long role);

    // After a change: a full load of this window and of the other users' and
    // roles' windows open (each unless one runs; then once it ends).
    void RefreshAll();
    // A full load of this window alone (once the one running ends).
    void Reload();
    void AddItem(CBaseTreeView& tree);
    void EditItem(CBaseTreeView& tree);
    long DeleteSelected(CBaseTreeView& tree, int what);
    void DeleteRoles(CBaseTreeView& tree);
    CFrameWnd* OpenSigningQueries();
    CFrameWnd* OpenDocumentVisibility();
    // The number of users under the users root.
    long UsersCount() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void RecalcLayout(BOOL notify = TRUE) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnRefresh() { Reload(); }
    afx_msg void OnCloseCommand();
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    DECLARE_MESSAGE_MAP()

private:
    bool CanClose();
    void RoleDialog(long mode, sUserTreeNode* node);
    void ReloadOthers();

    long m_mode;
    std::unique_ptr<CUsersDocument> m_doc;
    std::unique_ptr<CUsersDocument> m_loaded; // built aside by the worker
    std::thread m_worker;
    std::unique_ptr<CUsersAssign> m_assign;
    CUsersSplitter m_splitter;
    CUsersButtonBar m_bar;
    std::unique_ptr<CBaseTreeView> m_left;
    std::unique_ptr<CBaseTreeView> m_right;
    std::unique_ptr<CRoleTasksPane> m_tasks;
    CBaseTreeView* m_active = nullptr;
    bool m_reloadAfter = false; // a load was asked for while one ran
    std::vector<CFrameWnd*> m_children;
};

// Item texts of the trees.
std::string NodeLabel(const sUserTreeNode& node, bool rolesTree);
