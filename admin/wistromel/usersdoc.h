// The users window's data: users with their roles and own tasks, groups with
// their members, roles with their tasks, as a tree of nodes read from the
// database; per tree, which items were expanded, so a reload looks as before.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/afx.h"

class MarvoSql;

struct sUserTreeNode {
    char kind = 'z'; // U u G g R r t z
    long id = 0;
    std::string name;
    long image = 0;
    long loaded = 0;
    sUserTreeNode* parent = nullptr;
    double task = 0;
    long blocked = 0;
    std::string login, keyName, firstName, surname, patronymic, post;
    long extCertificate = 0;
    long useCount = 0;
    std::vector<std::unique_ptr<sUserTreeNode>> children;
    HTREEITEM item = nullptr;
    long expanded = 0;
    long gosSuok = -1;
    std::string personalNumber;

    sUserTreeNode* AddChild(char k, long i, std::string n, long img);
};

// A task number in hundredths: tasks are told apart to two decimals.
inline long TaskCode(double task) {
    return static_cast<long>(task * 100 + (task < 0 ? -0.5 : 0.5));
}

// Which tree a saved state or a load belongs to.
enum TreeKind : long { kUsersTree = 1, kRolesRight = 2, kRolesLeft = 3 };

struct sSavedState {
    std::string key;
    long expanded = 0;
};

class CUsersDocument : public CDocument {
public:
    // mode 1: users window, 2: roles window. groups: the bank setting that
    // shows the groups root (1 shows it).
    CUsersDocument(long mode, long groups);

    std::vector<sUserTreeNode> left, right;
    // The roles window's task list: every task a role can hold (kind 't', no
    // parent), in the order of their numbers.
    std::vector<sUserTreeNode> tasks;
    std::vector<sSavedState> savedA, savedB;
    long firstLoad = 1;
    volatile long busy = 0;
    long mode = 1;
    long groups = 1;

    // The whole load, on a connection of the caller's.
    void LoadAll(MarvoSql& sql);

    void LoadUsers(sUserTreeNode& root, MarvoSql& sql, long tree);
    void LoadUserContents(sUserTreeNode& user, MarvoSql& sql, long tree, bool force);
    void LoadUserRoles(sUserTreeNode& user, MarvoSql& sql);
    void LoadUserTasks(sUserTreeNode& user, MarvoSql& sql);
    void LoadRoles(sUserTreeNode& root, MarvoSql& sql, long tree);
    void LoadRoleTasks(sUserTreeNode& role, MarvoSql& sql, long tree, bool force);
    void LoadGroups(sUserTreeNode& root, MarvoSql& sql, long tree);
    void LoadGroupMembers(sUserTreeNode& group, MarvoSql& sql, long tree, bool force);
    // The tasks of the task menu's table and of the task list, each number once.
    void LoadTaskList(MarvoSql& sql);
    // The numbers of the tasks a role holds (in hundredths, as tasks compare).
    std::set<long> RoleTaskCodes(long role, MarvoSql& sql);

    static std::string MakeItemKey(const sUserTreeNode& node);
    long FindSavedState(const std::string& key, long tree) const;
    std::vector<sSavedState>* SavedList(long tree);
    bool NeedsLoading(sUserTreeNode& node, long tree, bool force);
    void ResetSavedStates();
    // Keeps which nodes of a tree are expanded (all but tasks and placeholders).
    void SaveState(long tree);
    // Reads a node's children again on the connection (force), as after a change.
    void ReloadNode(sUserTreeNode& node, MarvoSql& sql, long tree);

    // The roots a tree of this window shows.
    std::vector<sUserTreeNode>& Roots(long tree) { return tree == kRolesRight ? right : left; }

    // The last status text, as the frame's status line shows it.
    std::string status;
    // Set while a worker loads: failures are kept for the window to show.
    bool onWorker = false;
    long firstError = 0;

private:
    void Failed(MarvoSql& sql, long rc);
    void Status(const std::string& text) { status = text; }
};

// The groups switch: the bank setting 15 of analytic type 810; a missing or
// closed setting, or a number 0 or below, gives 1.
long ReadGroupsSwitch(MarvoSql& sql);

// Every node of a tree in depth-first order.
template <class F> void WalkNodes(std::vector<sUserTreeNode>& roots, F&& f) {
    struct Walker {
        F& f;
        void operator()(sUserTreeNode& n) {
            f(n);
            for (auto& c : n.children)
                (*this)(*c);
        }
    } w{f};
    for (auto& r : roots)
        w(r);
}
