#include "assign.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "wistromel.h"

namespace {

bool Has(const sDragData& d, char kind) {
    return std::memchr(d.kinds, kind, strnlen(d.kinds, sizeof d.kinds)) != nullptr;
}

bool UnderRoot(const sUserTreeNode* n, char rootKind) {
    return n && n->parent && n->parent->kind == rootKind && !n->parent->parent;
}

std::string Fmt(const char* fmt, const std::string& a, const std::string& b) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, fmt, a.c_str(), b.c_str());
    return buffer;
}
std::string Fmt(const char* fmt, const std::string& a, long n) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, fmt, a.c_str(), n);
    return buffer;
}

int Ask(const std::string& text) {
    return ::MessageBox(nullptr, text.c_str(), "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION);
}

// The selected nodes of a kind in a tree (under the users root only, when asked).
std::vector<sUserTreeNode*> Selected(const CTreeSide& side, char kind, bool usersRootOnly = false) {
    std::vector<sUserTreeNode*> out;
    if (!side.roots) return out;
    WalkNodes(*side.roots, [&](sUserTreeNode& n) {
        if (n.kind == kind && side.IsSelected(n) && (!usersRootOnly || UnderRoot(&n, 'U'))) out.push_back(&n);
    });
    return out;
}

// Runs the call for each item; after a failure, while items remain, asks
// whether to go on.
void RunEach(const std::vector<sUserTreeNode*>& items, const char* goOn,
             const std::function<long(sUserTreeNode&)>& call) {
    for (size_t i = 0; i < items.size(); ++i) {
        const long rc = call(*items[i]);
        if (rc == 1) continue;
        ShowError(rc, MainConnection, nullptr);
        if (i + 1 < items.size() &&
            ::MessageBox(nullptr, goOn, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
            break;
    }
}

long Proc(const char* name, std::initializer_list<std::pair<const char*, long>> longs,
          const char* dname = nullptr, double dvalue = 0) {
    std::vector<long> values;
    values.reserve(longs.size());
    for (auto& p : longs)
        values.push_back(p.second);
    MainConnection->SetProcCmd(name);
    size_t i = 0;
    for (auto& p : longs)
        MainConnection->SetParam(p.first, &values[i++]);
    if (dname) MainConnection->SetParam(dname, &dvalue);
    return MainConnection->ExecProc();
}

std::string UserLogin(long officer) {
    MarvoSql own;
    if (!own.CreateConnect()) return {};
    char login[31] = {};
    own.SetProcCmd("GetUserName");
    own.SetParam("@Officer", &officer);
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            own.Bind(login, 31);
            while (own.Fetch()) {
            }
        }
    own.ShutConnection();
    return login;
}

void WriteAdmin(long officer, const char* value) {
    const CString path = GetProgramFolder() + "\\Users.ini";
    const std::string login = UserLogin(officer);
    if (login.empty() || !WritePrivateProfileString("Admins", login.c_str(), value, path))
        ::MessageBox(nullptr, "Права администратора не были изменены(Users.ini).", "Внимание!", MB_OK);
}

} // namespace

void GrantAdminRight(long officer) {
    WriteAdmin(officer, "1");
}

void RevokeAdminRight(long officer) {
    WriteAdmin(officer, "0");
}

bool CUsersAssign::StartDrag(const CTreeSide& source, const sUserTreeNode* hot, sDragData& out) const {
    if (m_doc.busy || !hot || !source.roots) return false;
    if (hot->kind == 'U' || hot->kind == 'G' || hot->kind == 'g') return false;
    if (hot->kind == 'u' && hot->parent && hot->parent->kind == 'g') return false;
    out = sDragData{};
    out.window = m_window;
    out.sourceKind = static_cast<int32_t>(source.kind);
    size_t n = 0;
    WalkNodes(*source.roots, [&](sUserTreeNode& node) {
        if (source.IsSelected(node) && !std::memchr(out.kinds, node.kind, n) && n + 1 < sizeof out.kinds)
            out.kinds[n++] = node.kind;
    });
    return n > 0;
}

CTreeSide* CUsersAssign::FindSource(const sDragData& data) const {
    if (data.window != m_window) return nullptr;
    for (CTreeSide* t : trees)
        if (t && t->kind == data.sourceKind) return t;
    return nullptr;
}

bool CUsersAssign::Accepts(const CTreeSide& target, const sUserTreeNode* node, const sDragData& data) const {
    if (!node || !FindSource(data)) return false;
    const bool role = Has(data, 'r'), task = Has(data, 't'), user = Has(data, 'u');
    if (target.kind == kUsersTree) {
        if (UnderRoot(node, 'U') && node->kind == 'u') return role || task || user;
        if (UnderRoot(node, 'G') && node->kind == 'g')
            return (user || data.sourceKind == kUsersTree) && !role && !task;
        return false;
    }
    return UnderRoot(node, 'R') && node->kind == 'r' && task && !role;
}

int CUsersAssign::Drop(CTreeSide& target, sUserTreeNode* node, const sDragData& data) {
    if (m_doc.busy || !node) return 0;
    CTreeSide* source = FindSource(data);
    if (!source || !Accepts(target, node, data)) return 0;
    const bool role = Has(data, 'r'), task = Has(data, 't'), user = Has(data, 'u');
    int ran = 0;
    if (target.kind == kUsersTree && node->kind == 'u' && UnderRoot(node, 'U')) {
        int last = 0;
        if (role) last = AssignRolesToUser(*source, *node);
        if (task && (!role || last)) last = AssignTasksToUser(*source, *node);
        if (last) {
            m_doc.SaveState(target.kind);
            m_doc.ReloadNode(*node, *MainConnection, target.kind);
            if (role && !task && target.roots)
                for (auto& root : *target.roots)
                    if (root.kind == 'G')
                        for (auto& g : root.children)
                            m_doc.ReloadNode(*g, *MainConnection, target.kind);
            ran = 1;
        }
    } else if (target.kind == kUsersTree && node->kind == 'g' && user) {
        if (AddUsersToGroup(*source, *node)) {
            m_doc.SaveState(target.kind);
            m_doc.ReloadNode(*node, *MainConnection, target.kind);
            ran = 1;
        }
    } else if (target.kind != kUsersTree && node->kind == 'r') {
        if (AddTasksToRole(*source, *node)) {
            m_doc.SaveState(target.kind);
            m_doc.ReloadNode(*node, *MainConnection, target.kind);
            ran = 1;
        }
    }
    return ran;
}

int CUsersAssign::AssignRolesToUser(const CTreeSide& source, sUserTreeNode& user) {
    const auto roles = Selected(source, 'r');
    if (roles.empty()) return 0;
    const std::string q = roles.size() == 1
                              ? Fmt("Вы действительно хотите назначить пользователю \"%s\" роль \"%s\"?",
                                    user.name, roles[0]->name)
                              : Fmt("Вы действительно хотите назначить пользователю \"%s\" %d ролей?",
                                    user.name, static_cast<long>(roles.size()));
    if (Ask(q) != IDOK) return 0;
    RunEach(roles, "Продолжить ?", [&](sUserTreeNode& r) {
        const long rc = Proc("OfficerRolesInsert", {{"@Officer", user.id}, {"@Role", r.id}});
        if (rc == 1 && r.id == 0 && MainConnection->IsADO() == 1) GrantAdminRight(user.id);
        return rc;
    });
    return 1;
}

int CUsersAssign::AssignTasksToUser(const CTreeSide& source, sUserTreeNode& user) {
    const auto tasks = Selected(source, 't');
    if (tasks.empty()) return 0;
    const std::string q = tasks.size() == 1
                              ? Fmt("Вы действительно хотите назначить пользователю \"%s\" задачу \"%s\"?",
                                    user.name, tasks[0]->name)
                              : Fmt("Вы действительно хотите назначить пользователю \"%s\" %d задач?",
                                    user.name, static_cast<long>(tasks.size()));
    if (Ask(q) != IDOK) return 0;
    RunEach(tasks, "Продолжить ?", [&](sUserTreeNode& t) {
        return Proc("OfficerTasksInsert", {{"@Officer", user.id}, {"@IsBlocked", 0}}, "@Role", t.task);
    });
    return 1;
}

int CUsersAssign::AddTasksToRole(const CTreeSide& source, sUserTreeNode& role) {
    const auto tasks = Selected(source, 't');
    if (tasks.empty()) return 0;
    const std::string q =
        tasks.size() == 1
            ? Fmt("Вы действительно хотите включить в роль \"%s\" задачу \"%s\"?", role.name, tasks[0]->name)
            : Fmt("Вы действительно хотите включить в роль \"%s\" %d задач?", role.name,
                  static_cast<long>(tasks.size()));
    if (Ask(q) != IDOK) return 0;
    RunEach(tasks, "Продолжить ?", [&](sUserTreeNode& t) {
        return Proc("RoleTasksInsert", {{"@Role", role.id}}, "@Task", t.task);
    });
    return 1;
}

int CUsersAssign::AddUsersToGroup(const CTreeSide& source, sUserTreeNode& group) {
    // The users under the users root of the window's users tree.
    const CTreeSide* users = nullptr;
    for (const CTreeSide* t : trees)
        if (t && t->kind == kUsersTree) users = t;
    if (!users) return 0;
    std::vector<sUserTreeNode*> chosen;
    for (sUserTreeNode* u : Selected(*users, 'u', true))
        if (source.IsSelected(*u)) chosen.push_back(u);
    if (chosen.empty()) return 0;
    const std::string q = chosen.size() == 1
                              ? Fmt("Вы действительно хотите включить пользователя \"%s\" в группу \"%s\"?",
                                    chosen[0]->name, group.name)
                              : Fmt("Вы действительно хотите включить в группу \"%s\" %d пользователей?",
                                    group.name, static_cast<long>(chosen.size()));
    if (Ask(q) != IDOK) return 0;
    RunEach(chosen, "Продолжить", [&](sUserTreeNode& u) {
        return Proc("GroupsMemberInsert", {{"@GroupID", group.id}, {"@Officer", u.id}});
    });
    return 1;
}
