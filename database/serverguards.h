// What keeps one user of an office's database server from stopping the
// others: the connections his login may hold, the office's users kept to
// the office's database and without temporary tables, his sessions ended as
// a right of his is narrowed. The rest of the server's rights are in
// serverrights.h.
#pragma once
#include <string>
#include <vector>

#include "database.h"
#include "pgsql.h"
#include "serverrights.h"

namespace orn::db {

// The connections one user's login holds at once: a workstation's program
// and its mail session (two each at the most), the agent when it runs under
// his login, and room for a program started again while its old connections
// end. The server's other connections stay for the other users and the
// administrators.
constexpr int kLoginConnections = 8;

// The owner's functions of these guards (run as the owner, before the users'
// groups get the functions).
void CreateSessionGuards(Database& db);

// The guards' grants, triggers and row policies, after the users' groups got
// their rights; logins made before the limit get it here.
void ApplySessionGuards(Database& db, const ServerRoles& roles);

// On the maker's connection to the maintenance database: the office's users
// connect to their database and make nothing in it (no temporary tables);
// a superuser maker also takes CONNECT on the server's other databases from
// PUBLIC, leaving it to the makers of offices on the maintenance database.
void KeepUsersToTheirDatabase(PgConnection& maker, const ServerRoles& roles, const std::string& name);

// The server's other databases the office's users may still connect to (a
// maker who is no superuser cannot take that from PUBLIC).
std::vector<std::string> OtherDatabasesOpenToUsers(const ServerSettings& maker, const std::string& name);

} // namespace orn::db
