// The rights of an office's database server: each user of the system is a
// login role of the server, a member of the users' group (and of the
// administrators' group while he holds the administrators' role); an owner
// role that nobody logs on as owns the database, makes and upgrades its
// schema and runs the few functions that must reach past a user's rows.
// Row-level security keeps each login to the documents, signatures, answers,
// history and accounts his rights give him, with the rules of visibility.h.
//
// The embedded database has none of this: there the rights are the
// program's and the file's permissions.
#pragma once
#include <string>
#include <vector>

#include "database.h"

namespace orn::db {

// The session's officer (0 for a connection of none of the officers'
// logins) and whether its login is one of the administrators: the bodies of
// orn_officer() and orn_is_administrator(), which the owner's rule functions
// also read in a statement of their own.
inline constexpr const char* kSessionOfficerSql =
    "coalesce((SELECT l.Officer FROM OrnLogins l WHERE l.LoginName = session_user), 0)::bigint";
inline constexpr const char* kSessionAdministratorSql =
    "pg_catalog.pg_has_role(session_user, (SELECT r.Admins FROM OrnServerRoles r), 'MEMBER')";

struct ServerRoles {
    std::string owner, users, admins;
};

// The roles of the database of that name: "<name>_owner", "<name>_users",
// "<name>_admins".
ServerRoles RolesOfDatabase(const std::string& database);

// The role that makes, changes and drops the logins of that database's users
// ("<name>_logins"): no login holds it, and the owner has no right over
// another role.
std::string LoginsRoleOf(const std::string& database);

// Makes (or brings up to date) an office's database with its roles, as
// scripts/make-database does: the roles when missing (the owner without
// CREATEROLE: the office's logins role and its functions make the logins),
// the database owned by the owner role, every object of it handed to the
// owner, the schema made or
// upgraded as the owner, then the groups' rights, the row policies and the
// owner's functions. A first administrator's login is made when named (with
// that password) and takes the seeded administrator's place, whatever name
// the seed gave him; a login of the database's administrators by that name
// is kept as it is (Kept), and a role of that name that is none is refused
// before anything is made. maker connects to the maintenance database as a
// superuser or a login with CREATEROLE and CREATEDB (which acts as the owner
// role while the run lasts). A run that fails drops the database and roles
// it made. Throws DbError.
// A database this run makes names the seed's demo organisation (Demo: the
// tests' offices), or none, for an office to put its own (Own: what
// scripts/make-database makes); a database that was there keeps its names.
// A bank's upgrade package named (`package`): its database part runs as the
// owner once the schema is up to date, before the groups' rights and row
// policies are given again (RunUpgradePackage), so that a table it makes or
// changes has them.
enum class AdminLogin { None, Made, Kept };
enum class OfficeNames { Demo, Own };
struct UpgradePackage;
AdminLogin MakeOfficeDatabase(const ServerSettings& maker, const std::string& name,
                              const std::string& adminLogin = {}, const std::string& adminPassword = {},
                              OfficeNames names = OfficeNames::Demo, bool* advisoryGuard = nullptr,
                              const UpgradePackage* package = nullptr);

// The database part of a bank's upgrade package: the package's name as the
// upgrade list records it (its folder's name in capitals, "ORNUP..."), and
// the texts of its scenario's files in order (UTF-8).
struct UpgradePackage {
    std::string name;
    std::vector<std::string> texts;
};

// Runs the package's files on the owner's connection in one transaction
// with its row of OrnUpgradeApplied, as the upgrade list runs them on a
// workstation (each file one language command): all or none. The upgrade
// list then finishes the package (the passport's version, the bank's report,
// the program files). Throws DbError: a file the server refuses (the file's
// number and the server's reason), a package recorded already.
void RunUpgradePackage(Database& db, const UpgradePackage& package);

// Whether the office's users hold no advisory lock: the server's
// advisory-lock functions are the owner's there, not everyone's. A
// superuser maker takes them from everyone (MakeOfficeDatabase, which says
// through `advisoryGuard` whether the database has the guard); a maker with
// CREATEROLE and CREATEDB cannot, and the database stays without it until a
// superuser runs it again. `office` logs on to the office's database.
bool UsersHoldNoAdvisoryLock(const ServerSettings& office);

// Drops the roles of a database made so, the logins of its users with them
// (the tests' clean-up), after the database itself went.
void DropOfficeRoles(const ServerSettings& maker, const std::string& name);

// Whether the database's users log on to the server as themselves.
bool HasServerLogins(Database& db);

// Whether the connection is such a user's own login without the
// administrators' rights: the server keeps the administrators' tables from it.
bool IsPlainServerUser(Database& db);

// Whom a statement that waited for a lock past its limit (-207) waited for,
// as its failure's message names him: the sessions of the office's users
// that keep a transaction open or hold what another session waits for, each
// with its login, officer, program and since when (orn_lock_holders()).
// Empty on the embedded database, a server without the office's logins, a
// transaction that already failed, or when none is found.
std::string LockHoldersNote(Database& db);

// The server's side of the installation's logins (logins.cpp): a new login
// role with its password, a new password; the server keeps only its SCRAM
// verifier, made on this side. Throw DbError (a refusal of the server too).
void MakeServerLogin(Database& db, const std::string& login, const std::string& password);
void SetServerLoginPassword(Database& db, const std::string& login, const std::string& password);

// The server's function orn_holds_task(officer, task), made as the owner.
void CreateTaskRightFunction(Database& db);

// The functions through which the exchange of every officer's documents
// reaches the queries a user's rights hide from him, made as the owner.
void CreateExchangeFunctions(Database& db);
// The owner's function through which a mail session claims the orders it
// sends without waiting for another's claim (schema_sendclaims.cpp), and
// the condition that takes the claims' lock of the order `id` names, true
// where no other transaction holds it.
void CreateSendClaimFunctions(Database& db);
std::string SendClaimLockSql(const std::string& id);

// The longest name the server takes for a role, in bytes.
constexpr size_t kMaxServerLogin = 63;

} // namespace orn::db
