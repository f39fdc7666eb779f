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
#include "states.h"
#include "visibility.h"

namespace orn::db {

namespace {
std::string ServerText(const std::string& sql) {
    return TranslateForPostgres(sql).at(0).text;
}
} // namespace

// Made by the owner on a server, the view reads the accounts with the
// owner's rights: the row policy hides an account from exactly the user it
// is taken from, and the rule that keeps his queries off it must see it.
void CreateTakenAccountsView(Database& db) {
    // Made again by an upgrade that runs the step once more.
    db.Exec(((db.IsServer() ? "CREATE OR REPLACE VIEW" : "CREATE VIEW IF NOT EXISTS") +
             std::string(" OrnTakenAccounts AS ") + TakenAccountsSelect())
                .c_str());
}

// The views every header read takes the bank's answer text from: on the
// embedded database the rows as they are (the procedures keep the rights);
// an office's server makes them again to give the answer of the queries the
// reader may read alone (ApplyServerRights), as no user reads the column.
// Whether a change of a query writes the bank's errors (OrnQueryUpdate asks
// it on a server): every session's on a server without the office's logins;
// an office's server makes it again to say whose (serverrights.cpp).
void KeepBankColumnsToTheExchange(Database& db) {
    for (const auto& [view, table] :
         {std::pair{"OrnBankAnswers", "OrnQuery"}, std::pair{"OrnArcBankAnswers", "OrnQueryArc"}})
        db.Exec(((db.IsServer() ? "CREATE OR REPLACE VIEW " : "CREATE VIEW IF NOT EXISTS ") +
                 std::string(view) + " AS SELECT ID, Answer FROM " + table)
                    .c_str());
    if (PgConnection* pg = db.Server())
        pg->ExecNative(
            "CREATE OR REPLACE FUNCTION orn_exchange_writes(p_from bigint, p_to bigint, p_sent text, "
            "p_officer bigint) RETURNS boolean LANGUAGE sql STABLE SET search_path = public, pg_temp "
            "AS $$ SELECT true $$");
}

// Whether a client's step lets a corrected order's errors go to 0
// (OrnQueryUpdate asks it on a server): every session's on a server without
// the office's logins; an office's server makes it again from the states'
// table (serverrights.cpp).
void LetCorrectedOrdersResetErrors(Database& db) {
    if (PgConnection* pg = db.Server())
        pg->ExecNative(
            "CREATE OR REPLACE FUNCTION orn_errors_reset(p_from bigint, p_to bigint) RETURNS boolean "
            "LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$ SELECT true $$");
}

// On a server the numbering of a type's documents and the move of the query
// IDs' sequence wait for each other on a row of their own, which only the
// owner's functions lock: an advisory lock any user may hold for as long as
// his session lasts would stop every workstation's numbering.
void CreateServerNumberLocks(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative("CREATE TABLE IF NOT EXISTS OrnNumberLocks (Kind BIGINT PRIMARY KEY)");
    pg->ExecNative("REVOKE ALL ON OrnNumberLocks FROM PUBLIC");
    const std::string definer = " SECURITY DEFINER SET search_path = public, pg_temp AS $$ ";
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_number_lock(p_kind bigint) RETURNS void LANGUAGE plpgsql "
                   "VOLATILE" +
                   definer +
                   "BEGIN INSERT INTO OrnNumberLocks(Kind) VALUES (p_kind) ON CONFLICT (Kind) DO NOTHING; "
                   "PERFORM 1 FROM OrnNumberLocks WHERE Kind = p_kind FOR UPDATE; END $$");
    pg->ExecNative("REVOKE ALL ON FUNCTION orn_number_lock(bigint) FROM PUBLIC");
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_last_document_number(p_type bigint) RETURNS bigint "
                   "LANGUAGE plpgsql VOLATILE" +
                   definer +
                   "DECLARE n bigint; BEGIN PERFORM orn_number_lock(p_type); "
                   "SELECT coalesce(max(Number), 0) INTO n FROM OrnDocumentNumbers WHERE QueryType = p_type; "
                   "RETURN n; END $$");
    // The sequence's move past an ID stored by other means: kind -1.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_take_query_id() RETURNS bigint LANGUAGE plpgsql VOLATILE "
        "SECURITY DEFINER SET search_path = public, pg_temp AS $$ DECLARE v bigint; m bigint; BEGIN "
        "v := nextval('orn_query_ids'); m := orn_next_query_id(); "
        "IF m > v THEN PERFORM orn_number_lock(-1); v := nextval('orn_query_ids'); "
        "m := orn_next_query_id(); IF m > v THEN PERFORM setval('orn_query_ids', m); v := m; END IF; "
        "END IF; RETURN v; END $$");
}

void CreateSharedNumberFunctions(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    // PL/pgSQL, as below: the IDs are drawn at every store.
    const std::string head =
        " LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN RETURN (";
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_next_query_id() RETURNS bigint" + head +
                   ServerText(shared::kNextQueryId) + ")::bigint; END $$");
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_last_document_number(bigint) RETURNS bigint" + head +
                   ServerText(shared::kLastDocumentNumber) + ")::bigint; END $$");
    // The officer of the session's login, which the row policies compare with.
    // The row policies' functions are PL/pgSQL, which plans its statements once
    // a session: a SQL function with its own search_path is planned again at
    // every call site of every statement, and so is each one it calls.
    pg->ExecNative(std::string("CREATE OR REPLACE FUNCTION orn_officer() RETURNS bigint LANGUAGE plpgsql STABLE "
                               "SET search_path = public, pg_temp AS $$ BEGIN RETURN ") +
                   kSessionOfficerSql + "; END $$");
}

// Whether another stored document names a working copy the program is about
// to remove (a deleted letter's, a sent letter's): asked over every
// officer's documents, since a copy another officer's letter names on a
// shared workstation must stay though the asking user may not see that
// letter; it answers that alone, of one name. The users' (ApplyServerRights).
void CreateCopyNamedFunction(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_copy_named_elsewhere(bigint, text) RETURNS boolean "
                   "LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN "
                   "RETURN (" +
                   ServerText(shared::kCopyNamedElsewhere) + ") > 0; END $$");
    pg->ExecNative("REVOKE ALL ON FUNCTION orn_copy_named_elsewhere(bigint, text) FROM PUBLIC");
}

// Whether an officer holds a task, for the server's functions that grant
// by a task: an administrator holds every task.
void CreateTaskRightFunction(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_holds_task(bigint, double precision) RETURNS boolean "
        "LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN RETURN "
        "EXISTS (SELECT 1 FROM OfficerRoles a WHERE a.OfficerID = $1 AND a.RoleID = 0) OR (" +
        ServerText(shared::kTaskHeld) + ") = 1; END $$");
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
    // What its reading functions give: only what the exchange still sends or
    // waits the bank's answer for, and the bank's own documents; an answered
    // order is the business of those whose rights show it.
    const std::string waiting = "(q.Status IN (7, 8, 9, 13, 14, 16, 17, 18, 28) OR q.Officer = 0)";
    // A prepared document (16) is the exchange's only once it was handed to
    // the mail (ready to send or on its way, held back since) or when the
    // user's own lists give it him: another officer's documents being
    // prepared are none of the mail's.
    const std::string prepared = "(q.Status <> 16 OR " + QueryListedBy("q", "orn_rights_officer()") +
                                 " OR EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE h.QueryID = q.ID AND "
                                 "h.Status IN (8, 9, 14, 17)))";
    // The text and signatures only while the exchange has the query to send
    // (the states the mail sends), and of the bank's own documents.
    const std::string toSend = "(q.Status IN (8, 9, 14, 17) OR q.Officer = 0)";
    // The header of the queries the mail list takes (id 0), or of one the
    // exchange reaches, with its signature state and account as the user's
    // own lists give them. PL/pgSQL, whose plans a session keeps: a SQL
    // function with its own search_path is planned again at every call (2 ms
    // of a sending's claim each order), and each ID's read its own statement,
    // found by the query's key.
    // The answer as the exchange watches it, whoever may read it.
    const std::string header = "SELECT " HEADER_COLUMNS_ANSWERED("q", SIGN_STATE("q"), "q.Answer") ", " //
        HEADER_ACCOUNT_COLUMNS("q") " FROM OrnQuery q WHERE orn_exchange_right() AND ";
    const auto headers = [&](const std::string& which) {
        return "RETURN QUERY SELECT h.c0::bigint, h.c1::bigint, h.c2::bigint, h.c3::bigint, h.c4::bigint, "
               "h.c5::bigint, h.c6::bigint, h.c7::bigint, h.c8::text, h.c9::text, h.c10::text, "
               "h.c11::bigint, h.c12::text, h.c13::bigint, h.c14::text, h.c15::bigint FROM (" +
               ServerText(header + which + " AND " + prepared) +
               ") AS h(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15) ORDER BY h.c0;";
    };
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_queries(p_id bigint) RETURNS TABLE(ID bigint, "
        "QueryType bigint, AccBalance bigint, AccClient bigint, AccKey bigint, ErrorType bigint, "
        "ErrorCode bigint, Status bigint, DateTimeSent text, DateTimeIn text, DateTimeAnswer text, "
        "Officer bigint, Answer text, SignState bigint, IBAN text, Curr bigint) LANGUAGE plpgsql STABLE" +
        definer + "#variable_conflict use_column\nBEGIN IF p_id = 0 THEN " +
        headers("q.Status IN (8, 9, 14, 16, 17, 28)") + " ELSE " + headers("q.ID = p_id AND " + waiting) +
        " END IF; END $$");
    // The parameters of the queries it sends: their rows, as the two functions
    // below give them, of the queries `which` names.
    const auto texts = [&](const std::string& which) {
        return "SELECT p.QueryID::bigint, p.NumParam::bigint, p.NameParam::text, coalesce(p.Value, '')::text "
               "FROM OrnQueryInputParam p JOIN OrnQuery q ON q.ID = p.QueryID WHERE " +
               which + " AND orn_exchange_right() AND " + toSend;
    };
    // The parameters of one query it sends (all, or one by name with its pieces).
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_parameters(p_id bigint, p_name text) RETURNS "
        "TABLE(QueryID bigint, NumParam bigint, NameParam text, Value text) LANGUAGE sql STABLE" +
        definer + texts("p.QueryID = p_id") +
        " AND (p_name = '' OR p.NameParam = p_name OR substr(p.NameParam, 1, length(p_name) + 1) = "
        "p_name || '#') ORDER BY p.NumParam $$");
    // The parameters of the queries it sends among those named, all of each,
    // in the order of their IDs: the mail list's texts in one call.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_texts(p_ids bigint[]) RETURNS TABLE(QueryID bigint, "
        "NumParam bigint, NameParam text, Value text) LANGUAGE sql STABLE" +
        definer + texts("p.QueryID = ANY (p_ids)") + " ORDER BY p.QueryID, p.NumParam $$");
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
        waiting + " ORDER BY a.NumLine $$");
    // An answer line of a query sent and not yet answered: handed to the
    // bank (13, 18) or taking the bank's answer (7), or of the bank's own;
    // of a query its user has no step from, by the transaction storing the
    // bank's answer to it alone.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_add_answer(p_id bigint, p_line text) RETURNS bigint "
        "LANGUAGE sql VOLATILE" +
        definer +
        "WITH added AS (INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) SELECT q.ID, "
        "(SELECT coalesce(max(a.NumLine), 0) + 1 FROM OrnQueryAnswer a WHERE a.QueryID = q.ID), p_line "
        "FROM OrnQuery q WHERE q.ID = p_id AND orn_exchange_right() AND q.Status IN (7, 13, 18) AND "
        "(q.DateTimeSent IS NOT NULL OR q.Officer = 0) AND (q.Officer = 0 OR orn_answer_line_writes(q.ID, "
        "p_line, false)) RETURNING 1) SELECT count(*) FROM added $$");
    // Its new state, errors and dates, by a step of the exchange (the states'
    // table, orn_state_step); never its account, officer or text. A sent
    // mark (p_mark 1) in the state it stands in dates an order its claim held.
    // A database made before the mark had the function without it: a call
    // of four would find both.
    pg->ExecNative("DROP FUNCTION IF EXISTS orn_exchange_set_state(bigint, bigint, bigint, bigint)");
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_set_state(p_id bigint, p_status bigint, p_type bigint, "
        "p_code bigint, p_mark bigint DEFAULT 0) RETURNS bigint LANGUAGE sql VOLATILE" +
        definer + "WITH changed AS (" +
        ServerText("UPDATE OrnQuery q SET ErrorType = p_type, ErrorCode = p_code, " STATE_AND_DATES_MARKED(
                       "p_status", "p_mark <> 0") " WHERE q.ID = p_id AND orn_exchange_right() AND " +
                   reach +
                   " AND orn_state_step(1, q.Status, " MARKED_STATUS("p_status", "p_mark <> 0") ", "
                   "q.DateTimeSent IS NOT NULL, q.Officer = 0, false, q.Status IN (1, 7) AND " +
                   states::FollowsSendingSql("q.ID") +
                   ", q.Status IN (1, 7) AND p_type = " + std::to_string(states::kRefusedAfterAnswer) +
                   " AND " + states::FollowsAnswerSql("q.ID") + ") RETURNING 1") +
        ") SELECT count(*) FROM changed $$");
    // The address of the branch that keeps an account, where the exchange
    // sends a statement request of an account the user's rights take from him.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_branch_address(p_bal bigint, p_cli bigint, p_key bigint) "
        "RETURNS TABLE(EMail text) LANGUAGE sql STABLE" +
        definer +
        "SELECT b.EMail::text FROM OrnAccounts a JOIN Zu_Branches b ON b.DivisionCode = a.DivisionCode "
        "WHERE a.AccBalance = p_bal AND a.AccClient = p_cli AND a.AccKey = p_key AND "
        "orn_exchange_right() $$");
    // The statements the exchange loads from the bank's answers to any
    // officer's statement requests, also of accounts the user's rights take
    // from him: whether the day's final one is there, the day's running ones
    // dropped (how many there were), a new header, its turnovers and records
    // (each answers the new row's ID; -1 without the exchange's right, or
    // for a statement that comes with no answer of its request).
    const std::string day = "s.AccBalance = p_bal AND s.AccClient = p_cli AND s.AccKey = p_key AND "
                            "coalesce(s.DateRequest, '') = coalesce(p_day, '')";
    const std::string account = "p_bal bigint, p_cli bigint, p_key bigint, p_day text";
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_exchange_statement_final(" + account +
                   ") RETURNS boolean LANGUAGE sql STABLE" + definer +
                   "SELECT orn_exchange_right() AND EXISTS (SELECT 1 FROM Zu_Statement s WHERE " + day +
                   " AND s.IsTotal = 1) $$");
    const std::string running = "(SELECT s.ID FROM Zu_Statement s WHERE " + day + " AND s.IsTotal = 0)";
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_exchange_drop_running(" + account +
                   ") RETURNS bigint LANGUAGE plpgsql VOLATILE" + definer +
                   "DECLARE n bigint; BEGIN IF NOT orn_exchange_right() OR NOT "
                   "orn_statement_request_now(p_bal, p_cli, p_key) THEN RETURN -1; END IF; "
                   "SELECT count(*) INTO n FROM " +
                   running + " r; DELETE FROM Zu_StateRec WHERE StatID IN " + running +
                   "; DELETE FROM Zu_Turn WHERE StatID IN " + running +
                   "; DELETE FROM Zu_Statement WHERE ID IN " + running + "; RETURN n; END $$");
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_add_statement(" + account +
        ", p_query bigint, p_in text, p_out text, p_total bigint, p_officer bigint, p_h3 text, p_h4 "
        "text, p_h5 text, p_bank text, p_docs bigint) RETURNS bigint LANGUAGE sql VOLATILE" +
        definer +
        "WITH added AS (INSERT INTO Zu_Statement(AccBalance, AccClient, AccKey, FullQueryID, DateIn, "
        "DateOut, DateRequest, IsTotal, Officer, H3, H4, H5, BankTime, DocCount) SELECT p_bal, p_cli, "
        "p_key, p_query, p_in, p_out, p_day, p_total, p_officer, p_h3, p_h4, p_h5, p_bank, p_docs "
        "WHERE orn_exchange_right() AND orn_statement_answers(p_query, p_total, p_bal, p_cli, p_key) "
        "RETURNING ID) SELECT "
        "coalesce((SELECT ID FROM added), -1)::bigint $$");
    // Turnovers and lines go into a statement stored in this transaction
    // alone (orn_statement_open): a stored one stays as it came.
    const std::string ofStatement =
        " WHERE orn_exchange_right() AND EXISTS (SELECT 1 FROM Zu_Statement s WHERE "
        "s.ID = p_stat) AND orn_statement_open(p_stat) RETURNING ID) SELECT coalesce((SELECT ID FROM added), "
        "-1)::bigint $$";
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_add_turn(p_stat bigint, p_curr text, p_in text, p_out "
        "text, p1 double precision, p2 double precision, p3 double precision, p4 double precision, p5 "
        "double precision, p6 double precision, p7 double precision, p8 double precision, p9 double "
        "precision, p10 double precision, p11 double precision, p12 double precision) RETURNS bigint "
        "LANGUAGE sql VOLATILE" +
        definer +
        "WITH added AS (INSERT INTO Zu_Turn(StatID, CurrCode, InRate, OutRate, TurnDeb, TurnDebEq, "
        "TurnCr, TurnCrEq, CrIn, CrOut, CrInEq, CrOutEq, DebIn, DebOut, DebInEq, DebOutEq) SELECT "
        "p_stat, p_curr, p_in, p_out, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12" +
        ofStatement);
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_exchange_add_record(p_stat bigint, p_query bigint, p_doc double "
        "precision, p_num text, p_date text, p_opr bigint, p_iso text, p_deb double precision, p_debeq "
        "double precision, p_cr double precision, p_creq double precision, p_reason text, p_name text, "
        "p_unn text, p_mfo bigint, p_bal bigint, p_cli bigint, p_key bigint) RETURNS bigint LANGUAGE sql "
        "VOLATILE" +
        definer +
        "WITH added AS (INSERT INTO Zu_StateRec(StatID, QueryID, DocID, DocNum, DocDate, Opr, ISO, Deb, "
        "DebEq, Cr, CrEq, Reason, CorrName, CorUnn, CorrMFOCode, AccBalance, AccClient, AccKey) SELECT "
        "p_stat, p_query, p_doc, p_num, p_date, p_opr, p_iso, p_deb, p_debeq, p_cr, p_creq, p_reason, "
        "p_name, p_unn, p_mfo, p_bal, p_cli, p_key" +
        ofStatement);
}

} // namespace orn::db
