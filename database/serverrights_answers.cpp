#include "serverrights_answers.h"

#include "database.h"
#include "states.h"
#include "visibility.h"

namespace orn::db {

namespace {

// A query of the alias q whose bank's answer this transaction is storing:
// the answer being stored (7, and 1 after it), or a query the bank made
// being taken in (13, never sent), its row written by this transaction.
std::string StoredNow(const std::string& q) {
    return "((" + q + ".Status IN (1, 7) OR (" + q + ".Status = 13 AND " + q +
           ".DateTimeSent IS NULL)) AND orn_written_now(" + q + ".xmin))";
}

// The answer line that lists the bank's messages for a client's application:
// the incoming messages' exchange appends a message it takes in to it.
constexpr const char* kLetterList = "RefLetterID";

// Where the digests stand in a row of the message's identity: the receipt's
// (or a signature's, a row of its own) first, the content's after a blank.
// The indexes and the look-up name the same expressions.
std::string LeadDigest(const std::string& value) {
    return "substr(" + value + ", 1, 64)";
}
std::string ContentDigest(const std::string& value) {
    return "substr(" + value + ", 66, 64)";
}

thread_local const BankMessageHanded* t_handed = nullptr;

} // namespace

std::string BankAnswerWriterFunctions() {
    const std::string definer = " SECURITY DEFINER SET search_path = public, pg_temp AS $$ ";
    const std::string free = "NOT orn_is_login(session_user) OR orn_is_administrator()";
    // A statement is its own request's answer: of the request's account,
    // never one taken from the session's officer (the bank's statement of
    // it waits for a session whose login sees it, or an administrator's).
    const std::string statementRequest =
        "q.QueryType IN (80, 81, 82, 83) AND " + StoredNow("q") + " AND " + QueryAccountKept("q", "orn_officer()");
    return "DROP FUNCTION IF EXISTS orn_statement_answers(bigint, bigint);\n"
           "CREATE OR REPLACE FUNCTION orn_statement_answers(p_query bigint, p_total bigint, p_bal bigint, "
           "p_cli bigint, p_key bigint) RETURNS boolean LANGUAGE sql VOLATILE" +
           definer + "SELECT " + free + " OR EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = p_query AND " +
           statementRequest +
           " AND (q.QueryType IN (81, 83)) = (coalesce(p_total, 0) = 1) AND q.AccBalance = p_bal AND "
           "q.AccClient = p_cli AND q.AccKey = p_key) $$;\n"
           "CREATE OR REPLACE FUNCTION orn_statement_request_now(p_bal bigint, p_cli bigint, p_key bigint) "
           "RETURNS boolean LANGUAGE sql VOLATILE" +
           definer + "SELECT " + free +
           " OR EXISTS (SELECT 1 FROM OrnQuery q WHERE q.AccBalance = p_bal AND q.AccClient = p_cli AND "
           "q.AccKey = p_key AND " +
           statementRequest + ") $$;\n" +
           "CREATE OR REPLACE FUNCTION orn_statement_part_goes(p_stat bigint) RETURNS boolean LANGUAGE sql "
           "VOLATILE" +
           definer +
           "SELECT EXISTS (SELECT 1 FROM Zu_Statement s WHERE s.ID = p_stat AND "
           "orn_statement_request_now(s.AccBalance, s.AccClient, s.AccKey)) $$;\n"
           // What the bank said of a query, in whatever state the query
           // stands (a refusal its user corrects too), is the answer's own
           // transaction's to add; nobody but an administrator changes or
           // removes it. The incoming messages' exchange keeps the list of the
           // bank's letters of an application as it takes a letter in (a query
           // of the bank's that this transaction writes); the consent line is
           // the user's own window's (the table's policy).
           "CREATE OR REPLACE FUNCTION orn_answer_line_writes(p_query bigint, p_line text, p_change "
           "boolean) RETURNS boolean LANGUAGE plpgsql VOLATILE" +
           definer + "DECLARE q record; BEGIN IF " + free +
           " THEN RETURN true; END IF; SELECT o.ID, o.Officer, o.Status, o.DateTimeSent, o.xmin INTO q FROM "
           "OrnQuery o WHERE o.ID = p_query; IF NOT FOUND THEN RETURN true; END IF; IF substr(coalesce(p_line, ''), 1, " +
           std::to_string(std::string(kLetterList).size()) + ") = '" + kLetterList +
           "' AND EXISTS (SELECT 1 FROM OrnQuery m WHERE m.DateTimeSent IS NULL AND m.Status IN (1, 12, 13) "
           "AND orn_written_now(m.xmin)) THEN RETURN true; END IF; RETURN NOT p_change AND " +
           StoredNow("q") + "; END $$;\n" +
           // A query the bank makes keeps the message it was made of (the
           // mail's "BankMessage" parameter), by which the message is known
           // as stored whatever marks anybody leaves: written by the
           // transaction that makes the query (its first state, 13, written
           // now) or brought back from the archive as it was; anybody else's
           // write of it is left out.
           "CREATE OR REPLACE FUNCTION orn_keep_bank_message() RETURNS trigger LANGUAGE plpgsql VOLATILE" +
           definer + "BEGIN IF " + free +
           " THEN RETURN NEW; END IF; IF TG_OP = 'INSERT' AND (EXISTS (SELECT 1 FROM OrnQueryStateHistory h "
           "WHERE h.QueryID = NEW.QueryID AND h.Status = 13 AND orn_written_now(h.xmin) AND h.Num = (SELECT "
           "min(f.Num) FROM OrnQueryStateHistory f WHERE f.QueryID = NEW.QueryID)) OR EXISTS (SELECT 1 FROM "
           "OrnQueryArcInputParam a WHERE a.QueryID = NEW.QueryID AND a.NameParam = NEW.NameParam AND a.Value "
           "IS NOT DISTINCT FROM NEW.Value)) THEN RETURN NEW; END IF; RETURN NULL; END $$;\n"
           "DROP TRIGGER IF EXISTS orn_keep_bank_message ON OrnQueryInputParam;\n"
           "CREATE TRIGGER orn_keep_bank_message BEFORE INSERT OR UPDATE ON OrnQueryInputParam FOR EACH ROW "
           "WHEN (NEW.NameParam = '" +
           kBankMessageParam + "') EXECUTE FUNCTION orn_keep_bank_message();\n" +
           // The mark an answer leaves for its query ("answer:<query>:..." of
           // a signed piece or the content, "text:<query>:..." of signed text)
           // tells every later session that the answer is stored: a login
           // writes it only in the transaction that stores that query's
           // answer, which gives the query its new state now (a row of its
           // history written by this transaction): the states of an answer
           // being stored (7, 1), or the answer's own state taken from a
           // state of sending by a query that went to the bank, which no
           // user's step takes. The bank's own queries are known by the
           // message they keep, never by a mark.
           "CREATE OR REPLACE FUNCTION orn_answer_mark_kept() RETURNS trigger LANGUAGE plpgsql VOLATILE" +
           definer + "DECLARE v_query bigint; BEGIN IF " + free +
           " THEN RETURN NULL; END IF; v_query := substring(NEW.MessageID FROM '^(?:answer|text):([0-9]{1,18}):')"
           "::bigint; IF v_query IS NOT NULL AND v_query <> 0 AND NOT EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE "
           "h.QueryID = v_query AND orn_written_now(h.xmin) AND (h.Status IN (1, 7) OR (EXISTS (SELECT 1 FROM "
           "OrnQuery o WHERE o.ID = v_query AND o.DateTimeSent IS NOT NULL) AND EXISTS (SELECT 1 FROM "
           "OrnQueryStateHistory p WHERE p.QueryID = v_query AND p.Num = (SELECT max(f.Num) FROM OrnQueryStateHistory "
           "f WHERE f.QueryID = v_query AND f.Num < h.Num) AND " +
           states::KindSql(states::Kind::Sending, "p.Status") +
           ")))) THEN RAISE EXCEPTION 'the mark of an answer is written only with its "
           "answer' USING ERRCODE = '42501'; END IF; RETURN NULL; END $$;\n"
           "DROP TRIGGER IF EXISTS orn_answer_mark_kept ON OrnMailProcessed;\n"
           "CREATE CONSTRAINT TRIGGER orn_answer_mark_kept AFTER INSERT ON OrnMailProcessed DEFERRABLE "
           "INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.MessageID LIKE 'answer:%' OR NEW.MessageID LIKE 'text:%') "
           "EXECUTE FUNCTION orn_answer_mark_kept();\n" +
           "CREATE OR REPLACE FUNCTION orn_bank_message_made(p_digest text) RETURNS boolean LANGUAGE sql STABLE" +
           definer + "SELECT " + BankMessageMadeSql("p_digest", true) + " $$;\n";
}

std::string BankMessageMadeSql(const std::string& digest, bool server) {
    const std::string made = "EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE h.QueryID = p.QueryID AND "
                             "h.Status = 13 AND h.Num = (SELECT min(f.Num) FROM OrnQueryStateHistory f WHERE "
                             "f.QueryID = p.QueryID))";
    if (!server)
        return "EXISTS (SELECT 1 FROM OrnBankMessageDigests d JOIN OrnQueryInputParam p ON p.QueryID = "
               "d.QueryID AND p.NumParam = d.NumParam WHERE d.Digest IN (" +
               digest + ", " + digest + ") AND p.NameParam = '" + kBankMessageParam + "' AND (" +
               LeadDigest("p.Value") + " = d.Digest OR " + ContentDigest("p.Value") + " = d.Digest) AND " + made +
               ")";
    const auto by = [&](const std::string& part) {
        return std::string("EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.NameParam = '") + kBankMessageParam +
               "' AND " + part + " = " + digest +
               " AND EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE h.QueryID = p.QueryID AND h.Status = 13 "
               "AND h.Num = (SELECT min(f.Num) FROM OrnQueryStateHistory f WHERE f.QueryID = p.QueryID)))";
    };
    return "(" + by(LeadDigest("p.Value")) + " OR " + by(ContentDigest("p.Value")) + ")";
}

void CreateBankMessageIndexes(Database& db) {
    for (const auto& [name, part] : {std::pair{"OrnQueryInputParamBankLead", LeadDigest("Value")},
                                     std::pair{"OrnQueryInputParamBankContent", ContentDigest("Value")}})
        db.Exec((std::string("CREATE INDEX IF NOT EXISTS ") + name + " ON OrnQueryInputParam ((" + part +
                 ")) WHERE NameParam = '" + kBankMessageParam + "'")
                    .c_str());
}

std::string BankMessageDigestsNoted(const std::string& where) {
    const std::string rows = std::string(" FROM OrnQueryInputParam p WHERE p.NameParam = '") + kBankMessageParam +
                             "' AND (" + where + ")";
    return "INSERT OR IGNORE INTO OrnBankMessageDigests(Digest, QueryID, NumParam) SELECT " + LeadDigest("p.Value") +
           ", p.QueryID, p.NumParam" + rows + " UNION SELECT " + ContentDigest("p.Value") +
           ", p.QueryID, p.NumParam" + rows + " AND length(p.Value) > 65";
}

void MoveBankMessageDigestsApart(Database& db) {
    if (db.IsServer()) return;
    db.Exec("CREATE TABLE IF NOT EXISTS OrnBankMessageDigests (Digest TEXT NOT NULL, QueryID INTEGER NOT NULL, "
            "NumParam INTEGER NOT NULL, PRIMARY KEY (Digest, QueryID, NumParam)) WITHOUT ROWID");
    db.Exec(BankMessageDigestsNoted("1 = 1").c_str());
    db.Exec("DROP INDEX IF EXISTS OrnQueryInputParamBankLead");
    db.Exec("DROP INDEX IF EXISTS OrnQueryInputParamBankContent");
}

BankMessageHanded::BankMessageHanded(std::vector<std::string> rows) : m_rows(std::move(rows)), m_outer(t_handed) {
    t_handed = this;
}

BankMessageHanded::~BankMessageHanded() {
    t_handed = m_outer;
}

const std::vector<std::string>* BankMessageHanded::Current() {
    return t_handed ? &t_handed->m_rows : nullptr;
}

std::string AnswerLineAdded(const std::string& table) {
    return "orn_answer_line_writes(" + table + ".QueryID, " + table + ".OutputParam, false)";
}

std::string AnswerLineChanged(const std::string& table) {
    return "orn_answer_line_writes(" + table + ".QueryID, " + table + ".OutputParam, true)";
}

std::string RunningStatementGoes(const std::string& table) {
    return "orn_statement_request_now(" + table + ".AccBalance, " + table + ".AccClient, " + table +
           ".AccKey)";
}

std::string RunningStatementPartGoes(const std::string& table) {
    return "orn_statement_part_goes(" + table + ".StatID)";
}

} // namespace orn::db
