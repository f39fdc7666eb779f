// On a database server each user logs on as himself and row-level security
// keeps him to the rows his rights give him (serverrights.cpp). The numbers
// every user draws over all officers' queries come from functions that run
// with the owner's rights and answer that one number, nothing of the rows.
#include "database.h"
#include "pgsql.h"
#include "procedures/common.h"
#include "schema.h"
#include "serverrights.h"
#include "shared.h"

namespace orn::db {

namespace {
std::string ServerText(const std::string& sql) {
    return TranslateForPostgres(sql).at(0).text;
}
} // namespace

void CreateSharedNumberFunctions(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    const std::string head =
        " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT (";
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_next_query_id() RETURNS bigint" + head +
                   ServerText(shared::kNextQueryId) + ")::bigint $$");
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
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_holds_task(bigint, double precision) RETURNS boolean "
        "LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT EXISTS "
        "(SELECT 1 FROM OfficerRoles a WHERE a.OfficerID = $1 AND a.RoleID = 0) OR (" +
        ServerText(shared::kTaskHeld) + ") = 1 $$");
}

// The exchange of every officer's documents: the mail engine in its
// all-officers mode and the agent send the whole office's signed orders and
// store the bank's answers to them, whoever's they are and whatever the
// sending user's rights on their types. Row-level security keeps those rows
// from the user's own reads; these functions reach them for a user who holds
// the mail's task (orn_exchange_right()), each for one step of the exchange
// and with only the columns that step needs. The procedures call them where
// the user's rights do not show the query (procedures/exchange.h).
void CreateExchangeFunctions(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    const std::string definer = " SECURITY DEFINER SET search_path = public, pg_temp AS $$ ";
    // What the exchange sends or watches (the mail list's states), has sent
    // and may hear of again, or took from the bank.
    const std::string reach = "(q.Status IN (7, 8, 9, 13, 14, 16, 17, 18, 28) OR q.DateTimeSent IS NOT NULL "
                              "OR q.Officer = 0)";
    // The text and signatures only while the exchange has the query to send
    // (the states the mail sends), and of the bank's own documents.
    const std::string toSend = "(q.Status IN (8, 9, 14, 17) OR q.Officer = 0)";
    // The header of the queries the mail list takes (id 0), or of one the
    // exchange reaches, with its signature state and account as the user's
    // own lists give them.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_queries(p_id bigint) RETURNS TABLE(ID bigint, "
        "QueryType bigint, AccBalance bigint, AccClient bigint, AccKey bigint, ErrorType bigint, "
        "ErrorCode bigint, Status bigint, DateTimeSent text, DateTimeIn text, DateTimeAnswer text, "
        "Officer bigint, Answer text, SignState bigint, IBAN text, Curr bigint) LANGUAGE sql STABLE" +
        definer +
        "SELECT h.c0::bigint, h.c1::bigint, h.c2::bigint, h.c3::bigint, h.c4::bigint, h.c5::bigint, "
        "h.c6::bigint, h.c7::bigint, h.c8::text, h.c9::text, h.c10::text, h.c11::bigint, h.c12::text, "
        "h.c13::bigint, h.c14::text, h.c15::bigint FROM (" +
        ServerText("SELECT " HEADER_COLUMNS(
                       "q") " FROM OrnQuery q WHERE orn_exchange_right() AND "
                            "((p_id = 0 AND q.Status IN (8, 9, 14, 16, 17, 28)) OR (q.ID = p_id AND " +
                   reach + "))") +
        ") AS h(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15) ORDER BY h.c0 $$");
    // The parameters of one query it sends (all, or one by name with its pieces).
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_parameters(p_id bigint, p_name text) RETURNS "
        "TABLE(QueryID bigint, NumParam bigint, NameParam text, Value text) LANGUAGE sql STABLE" +
        definer +
        "SELECT p.QueryID::bigint, p.NumParam::bigint, p.NameParam::text, coalesce(p.Value, '')::text "
        "FROM OrnQueryInputParam p JOIN OrnQuery q ON q.ID = p.QueryID WHERE p.QueryID = p_id AND "
        "orn_exchange_right() AND " +
        toSend +
        " AND (p_name = '' OR p.NameParam = p_name OR substr(p.NameParam, 1, length(p_name) + 1) = "
        "p_name || '#') ORDER BY p.NumParam $$");
    // Its signatures of a kind (of one file of its table, when named): key,
    // piece, the signature's whole length, the piece.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_signatures(p_id bigint, p_kind bigint, p_file text) "
        "RETURNS TABLE(KeyID text, Num bigint, Length bigint, Sign bytea) LANGUAGE sql STABLE" +
        definer +
        "SELECT s.KeyID::text, s.Num::bigint, (SELECT sum(length(p.Sign)) FROM OrnQuerySign p WHERE "
        "p.QueryID = s.QueryID AND p.Kind = s.Kind AND p.FileName = s.FileName AND p.SignRight = "
        "s.SignRight)::bigint, s.Sign FROM OrnQuerySign s JOIN OrnQuery q ON q.ID = s.QueryID WHERE "
        "s.QueryID = p_id AND s.Kind = p_kind AND s.FileName = p_file AND "
        "orn_exchange_right() AND " +
        toSend + " ORDER BY s.SignRight, s.Num $$");
    // The answer lines it holds, and a further one the bank sent.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_answers(p_id bigint) RETURNS TABLE(OutputParam text) "
        "LANGUAGE sql STABLE" +
        definer +
        "SELECT a.OutputParam::text FROM OrnQueryAnswer a JOIN OrnQuery q ON q.ID = a.QueryID WHERE "
        "a.QueryID = p_id AND orn_exchange_right() AND " +
        reach + " ORDER BY a.NumLine $$");
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_add_answer(p_id bigint, p_line text) RETURNS bigint "
        "LANGUAGE sql VOLATILE" +
        definer +
        "WITH added AS (INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) SELECT q.ID, "
        "(SELECT coalesce(max(a.NumLine), 0) + 1 FROM OrnQueryAnswer a WHERE a.QueryID = q.ID), p_line "
        "FROM OrnQuery q WHERE q.ID = p_id AND orn_exchange_right() AND " +
        reach + " RETURNING 1) SELECT count(*) FROM added $$");
    // Its new state, errors and dates; never its account, officer or text.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_set_state(p_id bigint, p_status bigint, p_type bigint, "
        "p_code bigint) RETURNS bigint LANGUAGE sql VOLATILE" +
        definer + "WITH changed AS (" +
        ServerText("UPDATE OrnQuery q SET ErrorType = p_type, ErrorCode = p_code, " STATE_AND_DATES(
                       "p_status") " WHERE q.ID = p_id AND orn_exchange_right() AND " +
                   reach + " RETURNING 1") +
        ") SELECT count(*) FROM changed $$");
}

} // namespace orn::db
