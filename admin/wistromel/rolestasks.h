// The right pane of the roles window: every task a role can hold, each with
// its box ticked when the role chosen on the left holds it. Ticking a box
// gives the role the task, clearing it takes the task away; a task dragged
// from here onto a role of the left pane joins that role.
#pragma once
#include <set>
#include <string>

#include "assign.h"
#include "platform/win/afx.h"

class CUsersChildFrame;
class CRoleTasksPane;

// The list of the pane: its keys and the drag of its selected task.
class CRoleTasksList : public CCheckListBox {
public:
    CRoleTasksPane* pane = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EndDrag(CPoint screen, bool drop);
    int m_pressed = -1;
    CPoint m_pressPoint;
    bool m_dragging = false;
    HGLOBAL m_block = nullptr;
    bool m_entered = false;
};

class CRoleTasksPane : public CWnd {
public:
    static constexpr UINT kListId = 1, kCaptionId = 2;

    BOOL CreateIn(CWnd* parent, UINT id, CUsersChildFrame* frame);
    CUsersChildFrame* Frame() const { return m_frame; }
    CRoleTasksList& List() { return m_list; }
    CStatic& Caption() { return m_caption; }

    // Fills the list again from the document's tasks, for the role shown.
    void Rebuild();
    // Shows the tasks of the role (a role under the roles root; none clears
    // the boxes and locks them), read again from the database.
    void ShowRole(const sUserTreeNode* role);
    // The role whose tasks are shown: -1 for none.
    long RoleId() const { return m_role; }
    // The pane as a source of drags: its tasks and the selected one.
    CTreeSide& Side();
    // The item of a task in the list, -1 when the list has none.
    int IndexOf(double task) const;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnCheckChange();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyMarks();

    CUsersChildFrame* m_frame = nullptr;
    CStatic m_caption;
    CRoleTasksList m_list;
    CTreeSide m_side;
    long m_role = -1;
    std::string m_roleName;
    std::set<long> m_held;
};
