// The users' and groups' signing rules, written once for every engine: the
// text is the embedded engine's SQL, which the server's translation reads.
#include "signrules.h"

#include <iterator>
#include <string_view>

#include "database.h"
#include "pgsql.h"
#include "procedure.h"
#include "procedures/common.h"
#include "procedures/exchange.h"
#include "procedures/rights.h"
#include "signlines.h"
#include "visibility.h"

namespace orn::db {

namespace {
// Whether the text names exactly the types of kUnsignedRequestTypes, each as
// "QueryType = N" once: ORN_UNSIGNED_REQUEST is kept to the list.
constexpr bool NamesUnsignedTypes(std::string_view text) {
    // The key ends with the blank before the number, so the first digit stands at `at +
    // key.size()`: in "q.QueryType = 401" the inner loop reads 4, 40, 401 and stops at the first
    // character that is no digit. The spacing in the macro's text is therefore part of the check:
    // "QueryType=401" would not be found at all.
    constexpr std::string_view key = "QueryType = ";
    size_t named = 0;
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        int64_t type = 0;
        size_t i = at + key.size();
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            type = type * 10 + (text[i] - '0');
        bool listed = false;
        for (int64_t t : kUnsignedRequestTypes)
            listed = listed || t == type;
        // A number outside the list fails at once. A key with no digit after it reads as type 0
        // and is judged the same way.
        if (!listed) return false;
        ++named;
    }
    // Each number counted here has been found in the list, so the count is what notices a listed
    // type the text leaves out: one name against a list of two gives false.
    return named == std::size(kUnsignedRequestTypes);
}
// Worked out while compiling: a type added to the list but not to the macro stops the build. The
// assertion reads the macro's text alone; the two key triggers further down spell out 401 and 601
// themselves, so a change of the list has to be carried there by hand.
static_assert(NamesUnsignedTypes(ORN_UNSIGNED_REQUEST("q")), "ORN_UNSIGNED_REQUEST names kUnsignedRequestTypes");
} // namespace

bool GoesUnsigned(int64_t type) {
    for (int64_t t : kUnsignedRequestTypes)
        if (t == type) return true;
    return false;
}

// Writes the C++ list into the body of the server's function, so that GoesUnsigned and
// orn_goes_unsigned answer from one source; a list of 401 and 601 would give "IN (401, 601)". The
// numbers are fixed in the body, which is why it may be IMMUTABLE, and a changed list reaches a
// server when this text is run there again.
std::string GoesUnsignedFunction() {
    std::string list;
    for (int64_t t : kUnsignedRequestTypes)
        list += (list.empty() ? "" : ", ") + std::to_string(t);
    return "CREATE OR REPLACE FUNCTION orn_goes_unsigned(bigint) RETURNS boolean LANGUAGE sql IMMUTABLE "
           "SET search_path = public, pg_temp AS $$ SELECT $1 IN (" +
           list + ") $$;\n";
}

namespace {
// What the query lacks, each by its name: of the whole rule, or (usersOnly)
// of the users and groups required for it.
std::vector<std::string> Lacking(Database& db, int64_t id, int64_t type, bool usersOnly) {
    // The macros repeat the query's ID and type many times over, so both are passed as the
    // numbered parameters ?1 and ?2: one Bind each fills every place. With plain "?" each
    // repetition would be a parameter of its own.
    static constexpr FixedSql kLackingSql{ORN_SIGNATURES_LACKING("?1", "?2")},
        kUsersSql{ORN_USERS_LACKING("?1", "?2")},
        kServerSql{"SELECT Caption FROM orn_rule_lacking(?, ?, ?)"};
    // On the server the session's plan of the rule, made for every type,
    // costs tens of milliseconds only to start: the function plans it for
    // the query's own type.
    Statement st(db, db.IsServer() ? kServerSql : usersOnly ? kUsersSql : kLackingSql);
    st.Bind(1, id).Bind(2, type);
    // The server's one statement takes the choice of rule as its third parameter. The embedded
    // texts have two parameters, the choice having been made by picking the text.
    if (db.IsServer()) st.Bind(3, Value(static_cast<int64_t>(usersOnly ? 1 : 0)));
    std::vector<std::string> names;
    while (st.Step())
        names.push_back(st.Text(0));
    return names;
}
} // namespace

// Joins the names as "A, B", in whatever order the rows come, since the rule's text sorts nothing.
// TakeBackFromSending and TextWrittenBy look only at whether the result is empty, which they take
// as nothing lacking.
std::string LackingSignatures(Database& db, int64_t id, int64_t type) {
    std::string names;
    for (const std::string& name : Lacking(db, id, type, false))
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

bool TakeBackFromSending(Database& db, int64_t id) {
    Statement st(db, "SELECT QueryType FROM OrnQuery WHERE ID = ? AND " HELD_FOR_SENDING("Status"));
    st.Bind(1, id);
    // A query that is not there, is not held for sending or is of a type that goes unsigned keeps
    // its status, and the caller gets false.
    if (!st.Step() || GoesUnsigned(st.Long(0))) return false;
    const int64_t type = st.Long(0);
    // 16 makes the query ready again when its signatures still suffice, 28 leaves it waiting for
    // those it lacks. The rule is asked now, not remembered from when the query was queued, since
    // signatures may have been marked earlier in between.
    const int64_t back = LackingSignatures(db, id, type).empty() ? 16 : 28;
    // The status is tested again in the update itself: if the query left the held state after it
    // was read above, no row changes and the result is false, rather than a query already on its
    // way being set back.
    Statement up(db, "UPDATE OrnQuery SET Status = ? WHERE ID = ? AND " HELD_FOR_SENDING("Status"));
    up.Bind(1, back).Bind(2, id);
    return up.Run() > 0;
}

// Called with the writer of a query's text: signatures stored for other officers become Earlier 1,
// which the signing rules do not count, while the writer's own stay in force. If officers 5 and 7
// signed and 7 writes, the signature of 5 stops counting. This must come before the status steps
// below, as they ask the rule, which reads the marks.
void TextWrittenBy(Database& db, int64_t id, int64_t writer) {
    static constexpr FixedSql kEarlierSql{
        "UPDATE OrnQuerySign SET Earlier = 1 WHERE QueryID = ?1 AND Earlier = 0 AND Officer <> ?2"};
    Statement earlier(db, kEarlierSql);
    if (earlier.Bind(1, id).Bind(2, writer).Run() > 0) {
        Statement st(db, "SELECT QueryType FROM OrnQuery WHERE ID = ? AND Status = 16");
        st.Bind(1, id);
        // A ready query (16) drops to 28 only if the signatures left no longer satisfy its rule.
        // It is asked only when the update above marked something, because otherwise this function
        // has changed nothing the rule reads.
        if (st.Step() && !GoesUnsigned(st.Long(0)) && !LackingSignatures(db, id, st.Long(0)).empty()) {
            Statement up(db, "UPDATE OrnQuery SET Status = 28 WHERE ID = ? AND Status = 16");
            up.Bind(1, id).Run();
        }
    }
    // Runs even when no signature was marked: a query held for sending is taken back whenever its
    // text is written. Coming last, it chooses between 16 and 28 with the marks already set.
    TakeBackFromSending(db, id);
}

// Both branches drop the trigger before creating it, so this can be run again on the same
// database. Either trigger fires only when a certificate that is not the bank's goes from State 0
// to another; a change between two other states does nothing, and queries with a row in
// OrnSendClaims are left alone.
void CreateUntrustedKeyTrigger(Database& db) {
    if (PgConnection* pg = db.Server()) {
        // With the owner's rights: the rule read whole, whoever took the
        // certificate out of trust.
        pg->ExecNative(R"SQL(
CREATE OR REPLACE FUNCTION orn_key_untrusted() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
  UPDATE OrnQuery q SET Status = 28 WHERE q.Status IN (16, 17) AND q.QueryType NOT IN (401, 601)
    AND q.ID IN (SELECT s.QueryID FROM OrnQuerySign s WHERE s.KeyID = NEW.OpenKeyID AND s.Kind = 0 AND s.Num = 0)
    AND NOT EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = q.ID)
    AND EXISTS (SELECT 1 FROM orn_rule_lacking(q.ID, q.QueryType, 0));
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_key_untrusted ON suok_certs;
CREATE TRIGGER orn_key_untrusted AFTER UPDATE OF State ON suok_certs FOR EACH ROW
WHEN (OLD.State = 0 AND NEW.State <> 0 AND NEW.IsBank = 0) EXECUTE FUNCTION orn_key_untrusted();
)SQL");
        return;
    }
    // The embedded engine's trigger names no table of the query's text (a
    // step that builds one anew renames it under the triggers): every such
    // query signed with the key waits, and goes ready again through the rule.
    db.Exec("DROP TRIGGER IF EXISTS OrnKeyUntrusted");
    // Unlike the server's trigger, this one does not ask what is lacking: a query in status 16 or
    // 17 whose text carries a signature by the key goes to 28 even if its other signatures would
    // satisfy the rule.
    db.Exec("CREATE TRIGGER OrnKeyUntrusted AFTER UPDATE OF State ON SUOK_CERTS WHEN OLD.State = 0 AND "
            "NEW.State <> 0 AND NEW.IsBank = 0 BEGIN UPDATE OrnQuery SET Status = 28 WHERE Status IN (16, 17) "
            "AND QueryType NOT IN (401, 601) AND ID IN (SELECT s.QueryID FROM OrnQuerySign s WHERE s.KeyID = "
            "NEW.OpenKeyID AND s.Kind = 0 AND s.Num = 0) AND NOT EXISTS (SELECT 1 FROM OrnSendClaims k WHERE "
            "k.QueryID = OrnQuery.ID); END");
}

std::string SignaturesMissingFunction() {
    // The macros take p_id and p_type as SQL text, so the translated statement refers straight to
    // the parameters of the functions it is pasted into. The same text serves two of them:
    // orn_signatures_lacking gives NULL when nothing is lacking, as string_agg does over no rows,
    // and orn_signatures_missing gives false.
    const std::string lacking =
        TranslateForPostgres(ORN_SIGNATURES_LACKING_OF("p_id", "p_type", ORN_SERVER_AMOUNT("p_id", "p_type")))
            .at(0)
            .text;
    // The macro is a bare EXISTS condition, so "SELECT " makes it a whole statement to translate.
    // Pasted back in parentheses, it is a scalar subquery that gives p_users as 1 or 0.
    const std::string byAdministrator = TranslateForPostgres("SELECT " ORN_SIGNED_BY_ADMINISTRATOR("p_id")).at(0).text;
    return GoesUnsignedFunction() + R"SQL(
-- What a query lacks of the signatures its type's rules (and those of every
-- type) ask for: a rule's right with no signature of the query's text that
-- carries it, as the program's signing counts them; or a user or group the
-- administrator made required for the type (within its amount range) that
-- has not signed it. Their names, or whether there is any. Each planned for
-- the query's own type at every call (a plan for every type holds the rule's
-- subplans for all of them, and only starting it costs tens of
-- milliseconds), never compiled.
CREATE OR REPLACE FUNCTION orn_signatures_lacking(p_id bigint, p_type bigint) RETURNS text LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off SET plan_cache_mode = force_custom_plan
AS $$ BEGIN
  RETURN (SELECT string_agg(l.Caption, ', ') FROM ()SQL" +
           lacking + R"SQL() l);
END $$;
CREATE OR REPLACE FUNCTION orn_signatures_missing(p_id bigint, p_type bigint) RETURNS boolean LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off SET plan_cache_mode = force_custom_plan
AS $$ BEGIN
  RETURN EXISTS ()SQL" +
           lacking + R"SQL();
END $$;
-- What a query ready to send lacks as the exchange asks it before it goes
-- (SendingLacking), one name a row: for the exchange and the administrators,
-- whatever the caller's rights hide of the query; nothing to anyone else.
-- Its plan is kept for the session: the amount, read by its own function,
-- no longer makes the plan of every type a large one.
CREATE OR REPLACE FUNCTION orn_send_signatures_lacking(p_id bigint) RETURNS TABLE(Caption text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
AS $$
DECLARE p_type bigint; BEGIN
  IF NOT (orn_exchange_right() OR orn_is_administrator()) THEN RETURN; END IF;
  SELECT q.QueryType INTO p_type FROM OrnQuery q WHERE q.ID = p_id;
  IF NOT FOUND OR orn_goes_unsigned(p_type) THEN RETURN; END IF;
  -- The rule as orn_rule_lacking reads it, here with the owner's rights.
  RETURN QUERY SELECT l.Caption FROM orn_rule_lacking(p_id, p_type,
    CASE WHEN ()SQL" + byAdministrator + R"SQL() THEN 1 ELSE 0 END) l;
END $$;
)SQL";
}

std::string RuleLackingFunction() {
    const std::string lacking =
        TranslateForPostgres(ORN_SIGNATURES_LACKING_OF("p_id", "p_type", ORN_SERVER_AMOUNT("p_id", "p_type")))
            .at(0)
            .text;
    const std::string users =
        TranslateForPostgres(ORN_USERS_LACKING_OF("p_id", "p_type", ORN_SERVER_AMOUNT("p_id", "p_type")))
            .at(0)
            .text;
    // Here the server reads the amount from the query's text; its rule texts call orn_query_amount
    // instead. "1 000,50" loses its blank, becomes "1000.50" and gives 1000 * 100 + 50 = 100050
    // kopecks; "5,5" is padded to two decimals and gives 550.
    const std::string amount = TranslateForPostgres(ORN_AMOUNT("p_id", "p_type")).at(0).text;
    // orn_rule_lacking runs with the rights of whoever calls it: called by Lacking it sees the
    // rows of the session's user, called from the key trigger or orn_send_signatures_lacking it
    // sees the owner's. Changing it to SECURITY DEFINER would show a plain caller more than his
    // rows.
    return R"SQL(
-- The amount of a query as the signing rules read it (ORN_AMOUNT: in
-- kopecks, and its currency), one row: for the exchange and the
-- administrators, and for a caller who reads the query (an office's
-- database with its users' own logins; any caller elsewhere); for anyone
-- else none read (every signature an amount limits is asked). Its statement
-- is planned once for the session, and the caller's read asked once, not
-- the text's row policy at every row.
CREATE OR REPLACE FUNCTION orn_query_amount(p_id bigint, p_type bigint) RETURNS TABLE(Cents bigint, Curr bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
DECLARE v_rights bigint;
BEGIN
  IF pg_catalog.to_regprocedure('public.orn_rights_officer()') IS NOT NULL THEN
    v_rights := orn_rights_officer();
    IF NOT (orn_exchange_right() OR orn_is_administrator() OR EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = p_id
            AND )SQL" +
           QueryReadBy("q", "v_rights") + R"SQL()) THEN
      RETURN QUERY SELECT CAST(NULL AS bigint), CAST(-1 AS bigint);
      RETURN;
    END IF;
  END IF;
  RETURN QUERY SELECT CAST(a.Cents AS bigint), CAST(a.Curr AS bigint) FROM )SQL" +
           amount + R"SQL( a;
  IF NOT FOUND THEN RETURN QUERY SELECT CAST(NULL AS bigint), CAST(-1 AS bigint); END IF;
END $$;
-- What a query lacks of its signing rule as the caller reads it (Lacking):
-- of the whole rule, or (p_users <> 0) of the users and groups required.
-- Its plans are kept for the session (the amount is orn_query_amount's).
CREATE OR REPLACE FUNCTION orn_rule_lacking(p_id bigint, p_type bigint, p_users bigint) RETURNS TABLE(Caption text)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = public, pg_temp SET jit = off
AS $$ BEGIN
  IF p_users <> 0 THEN
    RETURN QUERY SELECT CAST(l.Caption AS text) FROM ()SQL" +
           users + R"SQL() l;
  ELSE
    RETURN QUERY SELECT CAST(l.Caption AS text) FROM ()SQL" +
           lacking + R"SQL() l;
  END IF;
END $$;
)SQL";
}

std::vector<std::string> SendingLacking(Database& db, int64_t id, bool whole) {
    std::vector<std::string> names;
    // The function called here exists on a server alone, so `whole` may be true only there. It
    // looks up the type, passes by the unsigned types and tests for an administrator's signature
    // itself, the steps the other path does below.
    if (whole) {
        Statement st(db, "SELECT Caption FROM orn_send_signatures_lacking(?)");
        st.Bind(1, id);
        while (st.Step())
            names.push_back(st.Text(0));
        return names;
    }
    Statement type(db, "SELECT QueryType FROM OrnQuery WHERE ID = ?");
    type.Bind(1, id);
    if (!type.Step() || GoesUnsigned(type.Long(0))) return names;
    static constexpr FixedSql kByAdministratorSql{"SELECT " ORN_SIGNED_BY_ADMINISTRATOR("?1")};
    Statement admin(db, kByAdministratorSql);
    admin.Bind(1, id);
    // An administrator's signature stands in for the rights the type's rules ask, but not for the
    // users and groups required by name: with it, only those are still listed.
    return Lacking(db, id, type.Long(0), admin.Step() && admin.Long(0) != 0);
}

namespace {

// Rows: the name of each signature the query lacks as the exchange asks it
// before the query goes (SendingLacking); none when it lacks nothing. On an
// office's server with the users' own logins the exchange and the
// administrators read it whole, whatever their rights hide of the query.
long SignaturesLackingProc(Call& c) {
    Database& db = c.Db();
    // ExchangeOnServer is asked first, so elsewhere the role and the task are not looked up and
    // SendingLacking reads with the caller's own rights.
    const bool whole = ExchangeOnServer(db) &&
                       (IsAdministrator(c) || HoldsTask(c, kMailTask) == TaskHold::Held);
    ResultSet& rows = c.NewResult();
    for (std::string& name : SendingLacking(db, c.Long("QueryID"), whole))
        rows.rows.push_back({Value(std::move(name))});
    return kOk;
}

struct SignaturesLackingRegistrar {
    SignaturesLackingRegistrar() {
        // The global object's constructor enters the procedure in the catalogue as the program
        // starts; callers reach it by this name and pass the parameter "QueryID", which the
        // procedure and both rights read.
        Catalogue::Instance().Register("OrnSignaturesLacking", SignaturesLackingProc, Access::SingleRead,
                                       rights::ExchangeOn("QueryID") |
                                           rights::Query(Right::Rule::Read, "QueryID"));
    }
} g_signaturesLackingRegistrar;

} // namespace

} // namespace orn::db

namespace orn::db {

namespace {
// The users' and groups' lines of a query: how many, and how many of those
// whose amount they hold for are unsigned.
#define ORN_USERS_SIGNS_COUNT_OF(id, type, amount)                                                           \
    "SELECT count(*), coalesce(sum(CASE WHEN u.Applies = 1 AND u.Present = 0 THEN 1 ELSE 0 END), 0) FROM (" \
    ORN_USER_SIGN_LINES_OF(id, type, amount) ") u"
#define ORN_USERS_SIGNS_COUNT(id, type) ORN_USERS_SIGNS_COUNT_OF(id, type, ORN_AMOUNT(id, type))
} // namespace

// Queries that are missing or that the officer may not read get no row, and the server returns
// rows in its own order, so a caller must match results by ID, not by position in `ids`. Officer 0
// skips the test of the officer's rights.
std::vector<UsersSignsRow> UsersSignsAsked(Database& db, const std::vector<int64_t>& ids, int64_t officer) {
    std::vector<UsersSignsRow> rows;
    if (ids.empty()) return rows;
    if (db.IsServer()) {
        std::string list;
        for (int64_t id : ids)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        static constexpr FixedSql kServerSql{"SELECT o_id, o_state FROM orn_users_signs_asked(?, ?)"};
        Statement st(db, kServerSql);
        st.Bind(1, list).Bind(2, officer);
        while (st.Step())
            rows.push_back({st.Long(0), static_cast<int>(st.Long(1))});
        return rows;
    }
    static const std::string kReadSql =
        "SELECT q.QueryType FROM OrnQuery q WHERE q.ID = ?1 AND (?2 = 0 OR " + QueryReadBy("q", "?2") + ")";
    static constexpr FixedSql kCountSql{ORN_USERS_SIGNS_COUNT("?1", "?2")};
    for (int64_t id : ids) {
        Statement read(db, FixedSql::Kept(kReadSql));
        read.Bind(1, id).Bind(2, officer);
        // The type read here goes into the count as ?2, so a query the officer may not read is
        // dropped before its signing lines are looked at.
        if (!read.Step()) continue;
        const int64_t type = read.Long(0);
        Statement count(db, kCountSql);
        count.Bind(1, id).Bind(2, type);
        if (!count.Step()) continue;
        // Column 0 counts all lines, column 1 those that apply and are unsigned. Three lines with
        // one such give 2; three lines all signed or outside their amount give 1; no lines give 0.
        // The missing ones must be tested first, since they are counted in column 0 too.
        rows.push_back({id, count.Long(1) > 0 ? 2 : count.Long(0) > 0 ? 1 : 0});
    }
    return rows;
}

std::string UsersSignsAskedFunction() {
    // "q.ID" ties the count to the row of the outer query, and v_type is the loop's variable. The
    // two counts have no names of their own and become c1 and c2 by position, so their order in
    // the macro must stay as it is.
    const std::string count =
        TranslateForPostgres(ORN_USERS_SIGNS_COUNT_OF("q.ID", "v_type", ORN_SERVER_AMOUNT("q.ID", "v_type")))
            .at(0)
            .text;
    // One statement a type of the queries given, planned for that type (a
    // plan for every type holds the rule's subplans for all of them and
    // takes hundreds of milliseconds to make), never compiled.
    return R"SQL(
-- Of the queries whose IDs are given ("1,2,3") that the officer reads (0:
-- every one; the row policies of the caller's own login hide the rest
-- besides), whether the rules ask users' or groups' signatures: 0 none for
-- its type, 1 every one signed or outside its amount, 2 one still missing.
CREATE OR REPLACE FUNCTION orn_users_signs_asked(p_ids text, p_officer bigint)
RETURNS TABLE(o_id bigint, o_state integer) LANGUAGE plpgsql STABLE SECURITY INVOKER
SET search_path = public, pg_temp SET jit = off SET plan_cache_mode = force_custom_plan AS $$
DECLARE v_ids bigint[] := CAST(string_to_array(p_ids, ',') AS bigint[]); v_type bigint;
BEGIN
  FOR v_type IN SELECT DISTINCT q.QueryType FROM OrnQuery q WHERE q.ID = ANY (v_ids) LOOP
    RETURN QUERY SELECT q.ID, CAST((SELECT CASE WHEN l.c2 > 0 THEN 2 WHEN l.c1 > 0 THEN 1 ELSE 0 END FROM ()SQL" +
           count + R"SQL() AS l(c1, c2)) AS integer) FROM OrnQuery q
      WHERE q.QueryType = v_type AND q.ID = ANY (v_ids) AND (p_officer = 0 OR )SQL" +
           QueryReadBy("q", "p_officer") + R"SQL();
  END LOOP;
END $$;
)SQL";
}

} // namespace orn::db
