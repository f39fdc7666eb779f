/*
 * Builds the trees of users, roles and groups, and the flat task list, from rows returned by
 * stored procedures. LoadAll picks the trees for the window's mode; a root loader resets its root,
 * reads the rows through ReadRows into AddChild and then goes through the children. NeedsLoading
 * decides whether a node is read now or gets a placeholder, using the expansion states kept by
 * SaveState. A tree's loaders share one connection, so each reads its rows to the end before the
 * next query starts. Failures go through Failed, and rows already read stay.
 */
#include "usersdoc.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"

namespace {

// One row result of a procedure through bound columns: the caller binds, then
// each fetched row is handed over. Answers the return value.
template <class BindF, class RowF> long ReadRows(MarvoSql& sql, BindF bind, RowF row) {
    // A query that can't be sent takes the same way out as a finished one, so callers check one
    // value, where 1 is success.
    if (!sql.Send()) return sql.GetReturnValue();
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        bind();
        while (sql.Fetch())
            row();
    }
    return sql.GetReturnValue();
}

// The tasks of a role through RoleTasksSelect: each task's code and name
// handed to row. Answers the return value.
template <class RowF> long ReadRoleTasks(MarvoSql& sql, long role, RowF row) {
    // The variables bound here are overwritten by each fetch, so a row handler must copy what it
    // keeps, as AddChild does by taking a std::string.
    long id = role, unused = 0;
    double task = 0;
    char name[256] = {};
    sql.SetProcCmd("RoleTasksSelect");
    sql.SetParam("@Role", &id);
    return ReadRows(
        sql, [&] { sql.Bind(&unused), sql.Bind(&task), sql.Bind(name, 251); }, [&] { row(task, name); });
}

std::string Format(const char* fmt, long n) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, n);
    return buffer;
}

std::string Format(const char* fmt, const std::string& s, long n = 0) {
    char buffer[512];
    // Longer text is cut at 511 bytes. A format without a number simply leaves n unused.
    std::snprintf(buffer, sizeof buffer, fmt, s.c_str(), n);
    return buffer;
}

} // namespace

// The child keeps a pointer to this node, so a node must not move in memory while it has children.
// The returned pointer isn't owned by the caller; it stays good while more children are added and
// ends when the children are cleared.
sUserTreeNode* sUserTreeNode::AddChild(char k, long i, std::string n, long img) {
    auto node = std::make_unique<sUserTreeNode>();
    node->kind = k;
    node->id = i;
    node->name = std::move(n);
    node->image = img;
    node->parent = this;
    children.push_back(std::move(node));
    return children.back().get();
}

long ReadGroupsSwitch(MarvoSql& sql) {
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = 15;
    bool found = false;
    // A setting that is missing or closed counts as 1, and so does a value of 0 or less, or one
    // that isn't a number. "2" gives 2.
    if (setting.Select(3840, &sql, &found) != 1 || !found || !setting.IsOpen) return 1;
    const long value = std::atol(setting.AnalyticName);
    return value <= 0 ? 1 : value;
}

CUsersDocument::CUsersDocument(long m, long g) : mode(m), groups(g) {
    // The second left root holds the groups, which LoadAll loads under the same condition; in
    // other cases there is one root on each side.
    left.resize(mode == 1 && groups == 1 ? 2 : 1);
    right.resize(1);
}

// The key runs from the node up to its root, so the same role under two users gets two keys. Role
// 5 under user 12 gives "r5_u12_U0_"; task 3.1 under that role gives "t3.10_r5_u12_U0_".
std::string CUsersDocument::MakeItemKey(const sUserTreeNode& node) {
    std::string key;
    char part[64];
    for (const sUserTreeNode* n = &node; n; n = n->parent) {
        if (n->task != 0)
            std::snprintf(part, sizeof part, "%c%.2f_", n->kind, n->task);
        else
            std::snprintf(part, sizeof part, "%c%ld_", n->kind, n->id);
        key += part;
    }
    return key;
}

// The users tree and the left roles tree can share a list because LoadAll fills one or the other,
// depending on the mode. FindSavedState must choose by the same rule.
std::vector<sSavedState>* CUsersDocument::SavedList(long tree) {
    if (tree == kUsersTree || tree == kRolesLeft) return &savedA;
    if (tree == kRolesRight) return &savedB;
    return nullptr;
}

long CUsersDocument::FindSavedState(const std::string& key, long tree) const {
    const std::vector<sSavedState>* list = tree == kUsersTree || tree == kRolesLeft ? &savedA
                                           : tree == kRolesRight                    ? &savedB
                                                                                    : nullptr;
    if (!list) return -1;
    for (const auto& s : *list)
        if (s.key == key) return s.expanded;
    // -1 means that no state was saved for this key, which NeedsLoading treats like a collapsed
    // node.
    return -1;
}

void CUsersDocument::ResetSavedStates() {
    savedA.clear();
    savedB.clear();
}

void CUsersDocument::SaveState(long tree) {
    std::vector<sSavedState>* list = SavedList(tree);
    if (!list) return;
    list->clear();
    WalkNodes(Roots(tree), [&](sUserTreeNode& n) {
        // Tasks and the 'z' placeholders are leaves, so they have no expansion to remember.
        if (n.kind != 't' && n.kind != 'z') list->push_back({MakeItemKey(n), n.expanded});
    });
}

void CUsersDocument::ReloadNode(sUserTreeNode& node, MarvoSql& sql, long tree) {
    node.children.clear();
    node.loaded = 0;
    node.expanded = 1;
    if (tree == kUsersTree && node.kind == 'g') LoadGroupMembers(node, sql, tree, true);
    if (tree == kUsersTree && node.kind == 'u') LoadUserContents(node, sql, tree, true);
    // The tree passed on doesn't matter here: with force set, NeedsLoading answers before it looks
    // up a saved state.
    if (tree != kUsersTree && node.kind == 'r') LoadRoleTasks(node, sql, kRolesRight, true);
    Status("Готово!");
}

bool CUsersDocument::NeedsLoading(sUserTreeNode& node, long tree, bool force) {
    // A node is read at once when forced or when it was saved as expanded. Otherwise this method
    // also changes it: its children give way to one 'z' placeholder, and the rows wait for
    // ReloadNode.
    if (force || node.kind == 't' || FindSavedState(MakeItemKey(node), tree) == 1) return true;
    node.children.clear();
    node.AddChild('z', 0, "Элемент не прочитан ...", 0);
    node.loaded = 0;
    return false;
}

void CUsersDocument::Failed(MarvoSql& sql, long rc) {
    if (rc == 1) return;
    // A worker opens no box: the window shows the first failure when it takes the rows.
    if (onWorker) {
        // Later failures don't replace the first one, which is the one to be shown.
        if (firstError == 0) firstError = rc;
        return;
    }
    ShowError(rc, &sql, nullptr);
}

void CUsersDocument::LoadAll(MarvoSql& sql) {
    busy = 1;
    if (mode == 1) {
        LoadRoles(right[0], sql, kRolesRight);
        LoadUsers(left[0], sql, kUsersTree);
        if (groups == 1 && left.size() > 1) LoadGroups(left[1], sql, kUsersTree);
    } else {
        // The roles window: the roles on the left, the tasks to give them on the right.
        LoadRoles(left[0], sql, kRolesLeft);
        LoadTaskList(sql);
    }
    Status("Готово!");
    // While firstLoad is set, the roots are read in any case. From the next run on, a root is read
    // again only if its saved state is expanded.
    firstLoad = 0;
    busy = 0;
}

namespace {
void SetRoot(sUserTreeNode& root, char kind, const char* name, long image) {
    root.kind = kind;
    root.id = 0;
    root.name = name;
    root.image = image;
    root.parent = nullptr;
    root.expanded = 1;
    root.children.clear();
}
} // namespace

void CUsersDocument::LoadUsers(sUserTreeNode& root, MarvoSql& sql, long tree) {
    SetRoot(root, 'U', "Пользователи", 0);
    if (!NeedsLoading(root, tree, firstLoad != 0)) return;
    root.children.clear();
    Status("Ждите...");
    long id = 0, unused = 0, ext = 0, suok = -1;
    char name[256] = {}, login[256] = {}, key[256] = {}, first[256] = {}, sur[256] = {}, patr[256] = {},
         post[256] = {}, number[256] = {};
    long officer = -1;
    sql.SetProcCmd("OfficersSelect");
    sql.SetParam("@Officer", &officer);
    const long rc = ReadRows(
        sql,
        [&] {
            // The order must follow the procedure's columns; KeyNameHolder in the user dialog
            // reads the first five of the same result.
            sql.Bind(&id), sql.Bind(name, 251), sql.Bind(&unused), sql.Bind(login, 251), sql.Bind(key, 251);
            sql.Bind(first, 251), sql.Bind(sur, 251), sql.Bind(patr, 251), sql.Bind(post, 251);
            sql.Bind(&ext), sql.Bind(&suok), sql.Bind(number, 251);
        },
        [&] {
            sUserTreeNode* u = root.AddChild('u', id, name, 1);
            u->login = login, u->keyName = key, u->firstName = first, u->surname = sur;
            u->patronymic = patr, u->post = post, u->extCertificate = ext, u->gosSuok = suok;
            u->personalNumber = number;
        });
    Failed(sql, rc);
    root.loaded = 1;
    Status(Format("Найдено пользователей : %d ...", static_cast<long>(root.children.size())));
    // The contents are read after the user list is finished, because these queries go over the
    // same connection.
    for (auto& u : root.children)
        LoadUserContents(*u, sql, tree, false);
}

void CUsersDocument::LoadUserContents(sUserTreeNode& user, MarvoSql& sql, long tree, bool force) {
    if (!NeedsLoading(user, tree, force)) return;
    user.children.clear();
    LoadUserRoles(user, sql);
    // The roles' tasks are forced, so an opened user is complete down to them. LoadUserTasks must
    // wait until this loop ends: it appends to the very list being walked, while LoadRoleTasks
    // adds to the role alone.
    for (auto& r : user.children)
        if (r->kind == 'r') LoadRoleTasks(*r, sql, tree, true);
    LoadUserTasks(user, sql);
    user.loaded = 1;
    Status("Готово!");
}

void CUsersDocument::LoadUserRoles(sUserTreeNode& user, MarvoSql& sql) {
    Status("Ждите...");
    long officer = user.id, unused = 0, role = 0;
    char name[256] = {};
    sql.SetProcCmd("OfficerRolesSelect");
    sql.SetParam("@Officer", &officer);
    const long rc = ReadRows(
        sql, [&] { sql.Bind(&unused), sql.Bind(&role), sql.Bind(name, 251); },
        [&] { user.AddChild('r', role, name, 3); });
    Failed(sql, rc);
    Status(Format("Найдено %d записей...", static_cast<long>(user.children.size())));
}

void CUsersDocument::LoadUserTasks(sUserTreeNode& user, MarvoSql& sql) {
    Status(Format("Поиск задач для пользователя \"%s\"...", user.name));
    long officer = user.id, unused = 0, blocked = 0;
    double task = 0;
    char name[256] = {};
    sql.SetProcCmd("OfficerTasksSelect");
    sql.SetParam("@Officer", &officer);
    const long rc = ReadRows(
        sql, [&] { sql.Bind(&unused), sql.Bind(&task), sql.Bind(name, 251), sql.Bind(&blocked); },
        [&] {
            // A task is identified by its task number, so its id stays 0 and MakeItemKey uses the
            // number instead. Image 4 marks a blocked task, image 2 one that isn't.
            sUserTreeNode* t = user.AddChild('t', 0, name, blocked ? 4 : 2);
            t->task = task;
            t->blocked = blocked;
        });
    Failed(sql, rc);
    Status(Format("Для пользователя \"%s\" найдено %d задач...", user.name,
                  static_cast<long>(user.children.size())));
}

void CUsersDocument::LoadRoles(sUserTreeNode& root, MarvoSql& sql, long tree) {
    SetRoot(root, 'R', "Роли", 0);
    if (!NeedsLoading(root, tree, firstLoad != 0)) return;
    root.children.clear();
    Status("Ждите...");
    long role = 0;
    char name[256] = {};
    sql.SetProcCmd("RolesSelect");
    const long rc = ReadRows(
        sql, [&] { sql.Bind(&role), sql.Bind(name, 251); }, [&] { root.AddChild('r', role, name, 1); });
    Failed(sql, rc);
    root.loaded = 1;
    Status(Format("Найдено ролей : %d ...", static_cast<long>(root.children.size())));
    // Without force, a role's tasks are read now only if the role was saved as expanded in this
    // tree; the others get the placeholder.
    for (auto& r : root.children)
        LoadRoleTasks(*r, sql, tree, false);
}

void CUsersDocument::LoadRoleTasks(sUserTreeNode& role, MarvoSql& sql, long tree, bool force) {
    if (!NeedsLoading(role, tree, force)) return;
    role.children.clear();
    Status(Format("Поиск задач для роли \"%s\"...", role.name));
    const long rc = ReadRoleTasks(
        sql, role.id, [&](double task, const char* name) { role.AddChild('t', 0, name, 2)->task = task; });
    Failed(sql, rc);
    Status(Format("Для роли \"%s\" найдено %d задач...", role.name, static_cast<long>(role.children.size())));
}

void CUsersDocument::LoadGroups(sUserTreeNode& root, MarvoSql& sql, long tree) {
    SetRoot(root, 'G', "Группы", 5);
    if (!NeedsLoading(root, tree, firstLoad != 0)) return;
    root.children.clear();
    Status("Ждите...");
    long group = 0;
    char name[256] = {};
    sql.SetProcCmd("GroupsSelect");
    const long rc = ReadRows(
        sql, [&] { sql.Bind(&group), sql.Bind(name, 251); }, [&] { root.AddChild('g', group, name, 6); });
    Failed(sql, rc);
    root.loaded = 1;
    Status(Format("Найдено групп : %d ...", static_cast<long>(root.children.size())));
    for (auto& g : root.children)
        LoadGroupMembers(*g, sql, tree, false);
}

void CUsersDocument::LoadGroupMembers(sUserTreeNode& group, MarvoSql& sql, long tree, bool force) {
    if (!NeedsLoading(group, tree, force)) return;
    group.children.clear();
    Status(Format("Поиск пользователей для группы \"%s\"...", group.name));
    long id = group.id, officer = 0;
    char name[256] = {};
    sql.SetProcCmd("GroupsMemberSelect");
    sql.SetParam("@Group", &id);
    // Members carry just a code and a name. Their roles and tasks are read when ReloadNode is
    // called for the member, which has kind 'u' like a user in the main list.
    const long rc = ReadRows(
        sql, [&] { sql.Bind(&officer), sql.Bind(name, 251); },
        [&] { group.AddChild('u', officer, name, 1); });
    Failed(sql, rc);
    group.loaded = 1;
    Status(Format("Для группы \"%s\" найдено %d пользователей...", group.name,
                  static_cast<long>(group.children.size())));
    Status("Готово!");
}

void CUsersDocument::LoadTaskList(MarvoSql& sql) {
    tasks.clear();
    Status("Ждите...");
    // The menu's caption names a task first; the task list names the rest.
    std::map<long, std::pair<double, std::string>> found;
    char module[128] = {}, caption[256] = {}, entry[256] = {};
    long v1 = 0, v2 = 0, v3 = 0;
    double task = 0;
    sql.SetProcCmd("DLLFuncSelect32");
    long rc = ReadRows(
        sql,
        [&] {
            sql.Bind(module, 127), sql.Bind(caption, 251), sql.Bind(entry, 255);
            sql.Bind(&v1), sql.Bind(&v2), sql.Bind(&v3), sql.Bind(&task);
        },
        [&] {
            // emplace keeps the entry already there, so a caption found here wins over the name
            // read below for the same code. Menu entries without a task number are passed over.
            if (task > 0) found.emplace(TaskCode(task), std::make_pair(task, std::string(caption)));
        });
    Failed(sql, rc);
    char name[256] = {};
    sql.SetProcCmd("TasksSelect");
    rc = ReadRows(
        sql, [&] { sql.Bind(&task), sql.Bind(name, 251); },
        [&] {
            if (task > 0) found.emplace(TaskCode(task), std::make_pair(task, std::string(name)));
        });
    // The task list answers a negative value when it fails.
    if (rc < 0) Failed(sql, rc);
    tasks.reserve(found.size());
    // The map is ordered by task code, so the list comes out in ascending code order with one node
    // per code.
    for (auto& [code, t] : found) {
        sUserTreeNode node;
        node.kind = 't';
        node.task = t.first;
        node.name = t.second;
        node.image = 2;
        node.loaded = 1;
        // Moving these nodes is harmless because they have no children, whose parent pointers
        // would still lead to the old place.
        tasks.push_back(std::move(node));
    }
    Status(Format("Найдено задач : %d ...", static_cast<long>(tasks.size())));
}

std::set<long> CUsersDocument::RoleTaskCodes(long role, MarvoSql& sql) {
    std::set<long> codes;
    // Codes go through TaskCode as in LoadTaskList, so the two can be compared as whole numbers.
    // After a failure the set holds the codes read until then.
    const long rc = ReadRoleTasks(sql, role, [&](double task, const char*) { codes.insert(TaskCode(task)); });
    Failed(sql, rc);
    return codes;
}
