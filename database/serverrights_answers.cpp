#include "serverrights_answers.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <regex>
#include <vector>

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

// Each kind of the mail's marks, spelled one way: the same patterns for
// std::regex and the server's regular expressions (their common part; the
// server's count to 255 at most). "sending:" (the random Message-ID key an
// order went under before the keys were drawn from the office's secret) and
// "restored:" (a restore's range of IDs) are the owner's alone.
constexpr const char* kMarkPatterns[] = {
    "^sending:[0-9a-f]{32}:[0-9a-f]{64}$",
    "^freed:[1-9][0-9]{0,17}:[0-9a-f]{64}$",
    "^bound:[^:[:space:][:cntrl:]]{1,64}$",
    "^listed:([^[:cntrl:]]{1,255}:)?[0-9a-f]{64}$",
    "^received:[0-9a-f]{64}$",
    "^message-id:[^[:cntrl:]]{1,255}$",
    "^signed:[0-9a-f]{64}$",
    "^(answer|text):(0|[1-9][0-9]{0,17}):[0-9a-f]{64}$",
    "^attention:(unsigned:)?[0-9a-f]{64}$",
    "^restored:[0-9]{1,18}:[0-9]{1,18}$",
};

std::string MarkFormedSql(const std::string& mark) {
    std::string sql = "(";
    for (const char* p : kMarkPatterns)
        sql += std::string(sql.size() > 1 ? " OR " : "") + mark + " ~ '" + p + "'";
    return sql + ")";
}

// Whether the transaction stores the bank's answer to the query v (a
// variable of bigint): the states of an answer being stored (7, 1), or the
// answer's own state taken from a state of sending by a query that went to
// the bank, which no user's step takes; for 0, a query the bank makes being
// taken in (never sent, its row written now).
std::string AnswerStoredNow(const std::string& v) {
    return "((" + v +
           " = 0 AND EXISTS (SELECT 1 FROM OrnQuery m WHERE m.DateTimeSent IS NULL AND m.Status IN (1, "
           "12, 13) AND orn_written_now(m.xmin))) OR (" +
           v + " <> 0 AND EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE h.QueryID = " + v +
           " AND orn_written_now(h.xmin) AND (h.Status IN (1, 7) OR (EXISTS (SELECT 1 FROM OrnQuery o WHERE "
           "o.ID = " +
           v +
           " AND o.DateTimeSent IS NOT NULL) AND EXISTS (SELECT 1 FROM OrnQueryStateHistory p WHERE "
           "p.QueryID = " +
           v + " AND p.Num = (SELECT max(f.Num) FROM OrnQueryStateHistory f WHERE f.QueryID = " + v +
           " AND f.Num < h.Num) AND " + states::KindSql(states::Kind::Sending, "p.Status") + "))))))";
}

// The owner's functions of the mail's marks. The mark an answer leaves for its query ("answer:<query>:..." of
// a signed piece or the content, "text:<query>:..." of signed text) tells every later session that the answer
// is stored, as do the marks of its signed pieces
// ("signed:"), of a bank that binds its answers ("bound:") and of the
// session that stored it ("listed:<session>:"): each is that answer's
// transaction's (AnswerStoredNow). The bank's own queries are known by the
// message they keep, never by a mark: the marks of their answers (query 0,
// which a module may store in a transaction of its own) are kept to their
// kind and spelling, but a binding's and a session's listing, which only
// the transaction taking such a query in writes.
// Users write none of the table (ApplyServerRights); orn_mail_mark writes a mark of a kind the mail reads,
// spelled as it reads it, its time the server's, the query whose answer it
// goes with kept beside it; orn_mail_mark_kept checks at the commit that the
// transaction did what the mark stands for (the freeing of the order it
// names, the storing of that query's answer); orn_sending_keys gives the
// exchange the orders' Message-ID keys, the HMAC-SHA256 of the office's
// secret over "<client>:<ID>" (SendingKeyOf), the secret itself read by
// nobody else.
std::string MailMarkFunctions(const std::string& definer, const std::string& free) {
    const std::string now = "to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS.MS')";
    return "CREATE OR REPLACE FUNCTION orn_mail_mark_formed(p_mark text) RETURNS boolean LANGUAGE sql "
           "IMMUTABLE "
           "SET search_path = public, pg_temp AS $$ SELECT coalesce(length(p_mark) <= 600 AND " +
           MarkFormedSql("p_mark") +
           ", false) $$;\n"
           "DROP FUNCTION IF EXISTS orn_mail_mark(text, boolean, bigint);\n"
           "CREATE FUNCTION orn_mail_mark(p_mark text, p_ignore boolean, p_query bigint) RETURNS bigint "
           "LANGUAGE plpgsql VOLATILE" +
           definer +
           "DECLARE v_count bigint; BEGIN IF NOT orn_mail_mark_formed(p_mark) OR p_mark LIKE 'sending:%' OR "
           "p_mark LIKE 'restored:%' THEN RAISE EXCEPTION 'the mail''s marks take no mark spelled so' USING "
           "ERRCODE = '42501'; END IF; IF p_ignore THEN INSERT INTO OrnMailProcessed(MessageID, DateIn, "
           "AnswerQuery) "
           "VALUES (p_mark, " +
           now +
           ", p_query) ON CONFLICT DO NOTHING; ELSE INSERT INTO "
           "OrnMailProcessed(MessageID, DateIn, AnswerQuery) VALUES (p_mark, " +
           now +
           ", p_query); END IF; GET "
           "DIAGNOSTICS v_count = ROW_COUNT; RETURN v_count; END $$;\n"
           "CREATE OR REPLACE FUNCTION orn_mail_mark_kept() RETURNS trigger LANGUAGE plpgsql VOLATILE" +
           definer + "DECLARE v_query bigint := coalesce(NEW.AnswerQuery, -1); BEGIN IF " + free +
           " THEN RETURN NULL; END IF; IF NEW.MessageID LIKE 'answer:%' OR NEW.MessageID LIKE 'text:%' THEN "
           "v_query "
           ":= substring(NEW.MessageID FROM '^(?:answer|text):([0-9]{1,18}):')::bigint; END IF; IF v_query = "
           "0 "
           "AND NEW.MessageID NOT LIKE 'bound:%' AND NEW.MessageID NOT LIKE 'listed:%' THEN RETURN NULL; END "
           "IF; IF NEW.MessageID LIKE 'freed:%' THEN v_query := "
           "substring(NEW.MessageID FROM '^freed:([0-9]{1,18}):')::bigint; IF EXISTS (SELECT 1 FROM "
           "OrnQueryStateHistory h WHERE h.QueryID = v_query AND orn_written_now(h.xmin) AND h.Status = 14 "
           "AND "
           "h.ErrorType = 0 AND EXISTS (SELECT 1 FROM OrnQueryStateHistory p WHERE p.QueryID = h.QueryID AND "
           "p.Status = 8 AND p.ErrorType = 4 AND p.Num = (SELECT max(x.Num) FROM OrnQueryStateHistory x "
           "WHERE "
           "x.QueryID = h.QueryID AND x.Num < h.Num))) THEN RETURN NULL; END IF; ELSIF v_query >= 0 AND " +
           AnswerStoredNow("v_query") +
           " THEN RETURN NULL; END IF; RAISE EXCEPTION 'the mail''s mark % is written only with what it "
           "stands "
           "for', split_part(NEW.MessageID, ':', 1) USING ERRCODE = '42501'; END $$;\n"
           "DROP TRIGGER IF EXISTS orn_mail_mark_kept ON OrnMailProcessed;\n"
           "CREATE CONSTRAINT TRIGGER orn_mail_mark_kept AFTER INSERT ON OrnMailProcessed DEFERRABLE "
           "INITIALLY "
           "DEFERRED FOR EACH ROW WHEN (NEW.MessageID LIKE 'answer:%' OR NEW.MessageID LIKE 'text:%' OR "
           "NEW.MessageID LIKE 'freed:%' OR NEW.MessageID LIKE 'bound:%' OR "
           "NEW.MessageID LIKE 'signed:%' OR NEW.MessageID ~ '^listed:.+:') EXECUTE FUNCTION "
           "orn_mail_mark_kept();\n"
           "DROP FUNCTION IF EXISTS orn_sending_keys(text, text);\n"
           "CREATE FUNCTION orn_sending_keys(p_client text, p_ids text) RETURNS TABLE(QueryID bigint, "
           "SendingKey "
           "text) LANGUAGE plpgsql STABLE" +
           definer +
           "DECLARE k bytea; ipad bytea; opad bytea; i int; v_id bigint; v_before bigint; BEGIN IF "
           "orn_is_login(session_user) AND NOT orn_is_administrator() AND NOT orn_exchange_right() THEN "
           "RETURN; "
           "END IF; SELECT decode(s.Secret, 'hex'), s.HistoryNum INTO k, v_before FROM OrnOfficeSecret s "
           "WHERE "
           "s.ID = 1; IF k IS NULL OR length(k) < 16 OR length(k) > 64 "
           "THEN RETURN; END IF; k := k || decode(repeat('00', 64 - length(k)), 'hex'); ipad := k; opad := "
           "k; FOR "
           "i IN 0..63 LOOP ipad := set_byte(ipad, i, get_byte(k, i) # 54); opad := set_byte(opad, i, "
           "get_byte(k, i) # 92); END LOOP; FOREACH v_id IN ARRAY CAST(string_to_array(p_ids, ',') AS "
           "bigint[]) "
           "LOOP QueryID := v_id; SendingKey := CASE WHEN " +
           WentBeforeTheSecretSql("v_id", "v_before") +
           " THEN '' ELSE encode(sha256(opad || sha256(ipad || convert_to(p_client || ':' || v_id::text, "
           "'UTF8'))), 'hex') END; RETURN NEXT; END LOOP; END $$;\n";
}

} // namespace

bool MailMarkFormed(const std::string& mark) {
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> all;
        for (const char* p : kMarkPatterns)
            all.emplace_back(p, std::regex::ECMAScript | std::regex::optimize);
        return all;
    }();
    if (mark.size() > 600) return false;
    for (const std::regex& p : patterns)
        if (std::regex_match(mark, p)) return true;
    return false;
}

long long MailMarkQuery(const std::string& mark, const std::string& kind) {
    if (mark.compare(0, kind.size() + 1, kind + ":") != 0 || !MailMarkFormed(mark)) return -1;
    const size_t from = kind.size() + 1, end = mark.find(':', from);
    if (end == std::string::npos || end == from) return -1;
    long long id = 0;
    for (size_t i = from; i < end; ++i) {
        if (mark[i] < '0' || mark[i] > '9') return -1;
        id = id * 10 + (mark[i] - '0');
    }
    return id;
}

std::string WentBeforeTheSecretSql(const std::string& id, const std::string& num) {
    return "EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE h.QueryID = " + id +
           " AND h.Status IN (8, 13, 18) AND h.Num <= " + num + ")";
}

std::string SendingKeyOf(const std::string& secretHex, const std::string& client, long long queryId) {
    std::string secret;
    if (secretHex.size() < 32 || secretHex.size() % 2) return {};
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (size_t i = 0; i < secretHex.size(); i += 2) {
        const int high = nibble(secretHex[i]), low = nibble(secretHex[i + 1]);
        if (high < 0 || low < 0) return {};
        secret += static_cast<char>(high * 16 + low);
    }
    const std::string name = client + ":" + std::to_string(queryId);
    unsigned char mac[EVP_MAX_MD_SIZE] = {};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(name.data()), name.size(), mac, &size))
        return {};
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", mac[i]);
        hex += two;
    }
    return hex;
}

std::string BankAnswerWriterFunctions() {
    const std::string definer = " SECURITY DEFINER SET search_path = public, pg_temp AS $$ ";
    const std::string free = "NOT orn_is_login(session_user) OR orn_is_administrator()";
    // A statement is its own request's answer: of the request's account,
    // never one taken from the session's officer (the bank's statement of
    // it waits for a session whose login sees it, or an administrator's).
    const std::string statementRequest = "q.QueryType IN (80, 81, 82, 83) AND " + StoredNow("q") + " AND " +
                                         QueryAccountKept("q", "orn_officer()");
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
           "OrnQuery o WHERE o.ID = p_query; IF NOT FOUND THEN RETURN true; END IF; IF "
           "substr(coalesce(p_line, ''), 1, " +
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
           "OrnQueryArcInputParam a WHERE a.QueryID = NEW.QueryID AND a.NameParam = NEW.NameParam AND "
           "a.Value "
           "IS NOT DISTINCT FROM NEW.Value)) THEN RETURN NEW; END IF; RETURN NULL; END $$;\n"
           "DROP TRIGGER IF EXISTS orn_keep_bank_message ON OrnQueryInputParam;\n"
           "CREATE TRIGGER orn_keep_bank_message BEFORE INSERT OR UPDATE ON OrnQueryInputParam FOR EACH ROW "
           "WHEN (NEW.NameParam = '" +
           kBankMessageParam + "') EXECUTE FUNCTION orn_keep_bank_message();\n" +
           "DROP TRIGGER IF EXISTS orn_answer_mark_kept ON OrnMailProcessed;\n"
           "DROP FUNCTION IF EXISTS orn_answer_mark_kept();\n" +
           MailMarkFunctions(definer, free) +
           "CREATE OR REPLACE FUNCTION orn_bank_message_made(p_digest text) RETURNS boolean LANGUAGE sql "
           "STABLE" +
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
               LeadDigest("p.Value") + " = d.Digest OR " + ContentDigest("p.Value") + " = d.Digest) AND " +
               made + ")";
    const auto by = [&](const std::string& part) {
        return std::string("EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.NameParam = '") +
               kBankMessageParam + "' AND " + part + " = " + digest +
               " AND EXISTS (SELECT 1 FROM OrnQueryStateHistory h WHERE h.QueryID = p.QueryID AND h.Status = "
               "13 "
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
    const std::string rows = std::string(" FROM OrnQueryInputParam p WHERE p.NameParam = '") +
                             kBankMessageParam + "' AND (" + where + ")";
    return "INSERT OR IGNORE INTO OrnBankMessageDigests(Digest, QueryID, NumParam) SELECT " +
           LeadDigest("p.Value") + ", p.QueryID, p.NumParam" + rows + " UNION SELECT " +
           ContentDigest("p.Value") + ", p.QueryID, p.NumParam" + rows + " AND length(p.Value) > 65";
}

void MoveBankMessageDigestsApart(Database& db) {
    if (db.IsServer()) return;
    db.Exec(
        "CREATE TABLE IF NOT EXISTS OrnBankMessageDigests (Digest TEXT NOT NULL, QueryID INTEGER NOT NULL, "
        "NumParam INTEGER NOT NULL, PRIMARY KEY (Digest, QueryID, NumParam)) WITHOUT ROWID");
    db.Exec(BankMessageDigestsNoted("1 = 1").c_str());
    db.Exec("DROP INDEX IF EXISTS OrnQueryInputParamBankLead");
    db.Exec("DROP INDEX IF EXISTS OrnQueryInputParamBankContent");
}

BankMessageHanded::BankMessageHanded(std::vector<std::string> rows)
    : m_rows(std::move(rows)), m_outer(t_handed) {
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
