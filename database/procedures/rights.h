// The rights of the connection's user, as the procedures answer them: who he
// is, whether he is an administrator, and whether he holds a task.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "../procedure.h"

namespace orn::db {

// The officer of the connection's login; 0 when the login is none of the
// installation's users.
int64_t ConnectionOfficer(Call& c);

// Whether the connection's user holds the administrators' role (role 0).
bool IsAdministrator(Call& c);

// Whether the connection's user holds a task: an administrator holds every
// task; another user the tasks of his roles and his own tasks, less those
// blocked for him. A connection whose login is none of the installation's
// users answers NoUser: the workplace's own task rights decide for it.
enum class TaskHold { Held, NotHeld, NoUser };
TaskHold HoldsTask(Call& c, double task);

// The officer whose rights on queries and accounts the procedures keep: the
// connection's officer, or 0 for an administrator and for a connection of
// none of the installation's users, whom they refuse nothing.
int64_t RightsOfficer(Call& c);

// The condition of the queries an officer's lists give him (the alias of
// OrnQuery is q), with "?" for his number `uses` times: QueryListedBy, or
// QuerySeenBy alone when no account is taken from him, so that the lists of
// years of queries look up no account for him.
struct ListedCondition {
    std::string sql;
    size_t uses;
};
const ListedCondition& ListedByCondition(Call& c, int64_t officer);

// Whether the connection's user may read the query (live or archived) by its
// ID: the lists show it to him and his rights let him view its text, or he is
// an administrator, or he holds the mail's task and the exchange works on the
// live query. A query that is not there passes, for the read to say so.
bool QueryOpenedBy(Call& c, int64_t id, bool archive);

// Whether the connection's user may change the text of the live query: it is
// his own, or his rights let him change it and nobody has signed it yet. A
// query that is not there passes, for the write to say so.
bool QueryTextWrittenBy(Call& c, int64_t id);
// The same for the officer of the rights found already (RightsOfficer).
bool QueryTextWrittenBy(Call& c, int64_t id, int64_t officer);

// A write of users, roles, tasks and rights: run for an administrator only,
// refused for anyone else as AddUser refuses.
template <long (*Fn)(Call&)> long AdministratorOnly(Call& c);

long RefuseUnlessAdministrator(Call& c, long (*fn)(Call&));

template <long (*Fn)(Call&)> long AdministratorOnly(Call& c) {
    return RefuseUnlessAdministrator(c, Fn);
}

} // namespace orn::db
