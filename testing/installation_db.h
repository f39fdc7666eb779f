// The database of a temporary installation: opened through the access class
// on first use (created with its schema and seed data in the installation's
// folder, as "Setup.ini" names it) and shut before the folder goes.
#pragma once

#include <string>
#include "installation.h"
#include "platform/marvosql/marvosql.h"

namespace test {

// The connection to the installation's database; the same object on every
// call for one installation. With no argument: the current installation.
MarvoSql& database(Installation& inst);
MarvoSql& database();

// The connection of the office's administrator, for what a test sets up as
// he would in the program (query types, the users' keys, the passport, the
// bank's settings) on a plain user's installation (Logins::Plain); elsewhere
// the installation's own connection (database()). AdminSql runs SQL text on
// it and answers the return value.
MarvoSql& adminDatabase(Installation& inst);
MarvoSql& adminDatabase();
long AdminSql(const std::string& sql);

// Makes the installation's plain user (Logins::Plain) as the office's
// administrator makes one in the users window: login(), password(),
// officer(), the key of that name registered trusted.
void MakePlainUser(const Installation& inst, const char* key);

// The number a counting select answers on the current installation's
// database, -1 when it answers none; queryId, when given, is bound to the
// text's "@QueryID".
long CountRows(const char* sql, long* queryId = nullptr);
// The same through the connection given (one of another thread's own).
long CountRows(MarvoSql& connection, const char* sql, long* queryId = nullptr);

// Connects sql as another program of the installation would: a connection
// of its own to the installation's database, never the program's further
// connection that its windows and its mail session share. Where each user
// logs on to the server as himself, as the installation's login.
bool ConnectAsAnotherProgram(MarvoSql& sql);

// Cuts every connection to the current installation's server database
// (CutServerConnections): its programs find them broken at their next statement.
void CutDatabaseConnections();

// Holds what sql locks on the current installation's server database until
// the hold goes (ServerHold).
std::unique_ptr<ServerHold> HoldInServerDatabase(const std::string& sql);

// Runs SQL on the current installation's server database as the tests' own
// login (the cluster's owner, above the office's users), as the office's
// administrator of the server would (RunOnServerDatabase).
void ServerOwnerSql(const std::string& sql);

// What the exchange brings (a bank's state of a query) put in by hand for a
// test of what the user then does with it: on the tests' server as the
// cluster's owner (SQL both engines read alike, in the program's code
// page), elsewhere on the installation's database. Answers 1, or the refusal (below 1).
long OwnerSql(const std::string& sql);

} // namespace test
