// The claims of the orders being sent: a mail session claims an order before
// it prepares it for sending, so that two sessions at once (the agent's and a
// workstation's, or two workstations' on one database) never both send it.
// A row lives from the claim until the order's sent mark is stored or the
// session ends without sending it; a row a crashed session left is taken over
// once it is old enough (or at once, when its process is known to be gone).
#include <string>

#include "database.h"
#include "pgsql.h"
#include "schema.h"
#include "serverrights.h"
#include "visibility.h"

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
// list (IDs separated by commas) a session may claim as new, each with the
// claims' lock of its ID for the rest of the caller's transaction (a lock of
// that transaction's, SendClaimLockSql), taken where no other transaction
// holds it and skipped where one does: a session claiming the order this
// moment, whose claim's insert another would wait for. Nor one whose row a
// user's open transaction holds: it stays for the next session. Those in the states
// the mail sends that no claim holds, of the officer p_officer (0: any), for
// a holder of the mail's task, an administrator or a connection of none of
// the users; none for anyone else (a user kept to his own orders claims them
// as his row policies let him). The owner's, as the row policies hide
// another officer's order from the user whose exchange sends it and the
// lock functions are the owner's alone.
void CreateSendClaimFunctions(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative(std::string(R"SQL(CREATE OR REPLACE FUNCTION orn_send_claimable(p_ids text, p_officer bigint)
RETURNS SETOF bigint LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH free AS MATERIALIZED (SELECT q.ID FROM OrnQuery q
    WHERE q.ID = ANY (CAST(string_to_array(p_ids, ',') AS bigint[])) AND q.Status IN (8, 9, 14, 17)
      AND (p_officer = 0 OR q.Officer = p_officer)
      AND (NOT orn_is_login(session_user) OR orn_is_administrator() OR orn_exchange_right())
      AND NOT EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = q.ID)
    FOR SHARE OF q SKIP LOCKED)
  SELECT f.ID FROM free f WHERE )SQL") +
                   SendClaimLockSql("f.ID") + " ORDER BY f.ID $$");
    // The order's row, held for the rest of the caller's transaction while
    // his mail session finds the order still unsent and writes what its
    // sending made of it: a receiving session's store of the bank's answer
    // waits for that write and reads it. Held for those the claims serve, of
    // an order the exchange works on (its reach, which the exchange's writes
    // keep to), and for a user whose own rights let him change it (what his
    // row policies let him lock himself: a reader holds no order he may not
    // change out of the sessions); true when held. A row not there
    // and one not his to hold answer alike: false, nothing more.
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_send_outcome_lock(p_id bigint) RETURNS boolean LANGUAGE "
                   "plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$ DECLARE "
                   "v_rights bigint := orn_rights_officer(); BEGIN PERFORM 1 FROM OrnQuery q WHERE q.ID = "
                   "p_id AND (NOT orn_is_login(session_user) OR orn_is_administrator() OR "
                   "(orn_exchange_right() AND " +
                   ExchangeReach("q") + ") OR q.Officer = orn_officer() OR " + QueryChangedBy("q", "v_rights") +
                   ") FOR UPDATE OF q; RETURN FOUND; END $$");
}

std::string SendClaimLockSql(const std::string& id) {
    // Its own key space (two keys): the first names the claims. IDs a
    // multiple of 2^31 apart share a lock, which only passes one over.
    return "pg_catalog.pg_try_advisory_xact_lock(1330794051, CAST(" + id + " % 2147483648 AS int4))";
}

} // namespace orn::db
