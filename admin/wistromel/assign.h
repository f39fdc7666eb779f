// Rights given by dragging items from one tree of the users window onto an
// item of a tree of the same window: roles and tasks onto a user, users onto
// a group, tasks onto a role. The drag data names its source by the window's
// handle and the tree's kind, never by an address: the drop finds the source
// among its own window's trees and refuses anything else.
#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "usersdoc.h"

// One tree of the window: its kind, the roots it shows and its selection.
struct CTreeSide {
    long kind = kUsersTree;
    std::vector<sUserTreeNode>* roots = nullptr;
    std::set<const sUserTreeNode*> selected;
    bool IsSelected(const sUserTreeNode& n) const { return selected.count(&n) != 0; }
};

// The drag data, clipboard format "BaseTreeView": 264 bytes.
struct sDragData {
    uint32_t window = 0;    // handle of the users window the drag started in
    int32_t sourceKind = 0; // tree kind of the source
    char kinds[256] = {};   // the kind letters of the selected items, each once
};
static_assert(sizeof(sDragData) == 264, "the drag block's layout");

class CUsersAssign {
public:
    CUsersAssign(CUsersDocument& doc, uint32_t window) : m_doc(doc), m_window(window) {}
    // The window's trees (left, then right).
    std::vector<CTreeSide*> trees;

    // The drag data of a drag from a tree, none when the hot item cannot be
    // dragged (a root of users or groups, a group, a member of a group).
    bool StartDrag(const CTreeSide& source, const sUserTreeNode* hot, sDragData& out) const;
    // The source tree of a drag: one of this window's trees, else none.
    CTreeSide* FindSource(const sDragData& data) const;
    // Whether a drop of the data onto the node of the tree would be taken.
    bool Accepts(const CTreeSide& target, const sUserTreeNode* node, const sDragData& data) const;
    // Runs the drop on MainConnection: answers 1 when something ran.
    int Drop(CTreeSide& target, sUserTreeNode* node, const sDragData& data);

    int AssignRolesToUser(const CTreeSide& source, sUserTreeNode& user);
    int AssignTasksToUser(const CTreeSide& source, sUserTreeNode& user);
    int AddTasksToRole(const CTreeSide& source, sUserTreeNode& role);
    int AddUsersToGroup(const CTreeSide& source, sUserTreeNode& group);

private:
    CUsersDocument& m_doc;
    uint32_t m_window;
};

// The administrator's mark of a login in "Users.ini" of the program folder,
// section "Admins": "1" given, "0" taken.
void GrantAdminRight(long officer);
void RevokeAdminRight(long officer);
