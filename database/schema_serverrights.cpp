// On a database server each user logs on as himself and row-level security
// keeps him to the rows his rights give him (serverrights.cpp). The numbers
// every user draws over all officers' queries come from functions that run
// with the owner's rights and answer that one number, nothing of the rows.
#include "database.h"
#include "pgsql.h"
#include "schema.h"
#include "serverrights.h"
#include "shared.h"

namespace orn::db {

namespace {
std::string ServerText(const char* sql) {
    return TranslateForPostgres(sql).at(0).text;
}
} // namespace

void CreateSharedNumberFunctions(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    const std::string head = " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT (";
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_next_query_id() RETURNS bigint" + head + ServerText(shared::kNextQueryId) +
                   ")::bigint $$");
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_last_document_number(bigint) RETURNS bigint" + head +
                   ServerText(shared::kLastDocumentNumber) + ")::bigint $$");
    // The officer of the session's login, which the row policies compare with.
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_officer() RETURNS bigint LANGUAGE sql STABLE "
                   "SET search_path = public, pg_temp AS $$ SELECT coalesce((SELECT Officer FROM OrnLogins "
                   "WHERE LoginName = session_user), 0)::bigint $$");
}

// Whether an officer holds a task, for the server's functions that grant
// by a task: an administrator holds every task.
void CreateTaskRightFunction(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_holds_task(bigint, double precision) RETURNS boolean "
                   "LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT EXISTS "
                   "(SELECT 1 FROM OfficerRoles a WHERE a.OfficerID = $1 AND a.RoleID = 0) OR (" +
                   ServerText(shared::kTaskHeld) + ") = 1 $$");
}

} // namespace orn::db
