// The claims of the orders being sent: a mail session claims an order before
// it prepares it for sending, so that two sessions at once (the agent's and a
// workstation's, or two workstations' on one database) never both send it.
// A row lives from the claim until the order's sent mark is stored or the
// session ends without sending it; a row a crashed session left is taken over
// once it is old enough (or at once, when its process is known to be gone).
#include "database.h"
#include "pgsql.h"
#include "schema.h"
#include "serverrights.h"

namespace orn::db {

void CreateSendClaimTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE OrnSendClaims (
  QueryID INTEGER NOT NULL PRIMARY KEY,
  Owner TEXT NOT NULL,
  Taken TEXT NOT NULL);
)SQL");
}

// On an office's server whose users log on as themselves: the orders of a
// list (IDs separated by commas) a session may claim as new, locked as they
// are read and skipped where another transaction holds them (a session
// claiming them this moment), so that no session waits for another's claim.
// Those in the states the mail sends that no claim holds, of the officer
// p_officer (0: any), as far as the caller reaches them: every officer's for
// a holder of the mail's task, an administrator or a connection of none of
// the users; his own for anyone else. The owner's, as the row policies hide
// another officer's order from the user whose exchange sends it.
void CreateSendClaimFunctions(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative(R"SQL(CREATE OR REPLACE FUNCTION orn_send_claimable(p_ids text, p_officer bigint)
RETURNS SETOF bigint LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT q.ID FROM OrnQuery q
  WHERE q.ID = ANY (CAST(string_to_array(p_ids, ',') AS bigint[])) AND q.Status IN (8, 9, 14, 17)
    AND (p_officer = 0 OR q.Officer = p_officer)
    AND (NOT orn_is_login(session_user) OR orn_is_administrator() OR orn_exchange_right()
         OR q.Officer = orn_officer())
    AND NOT EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = q.ID)
  ORDER BY q.ID FOR NO KEY UPDATE OF q SKIP LOCKED
$$)SQL");
}

} // namespace orn::db
