// The users' and groups' signing rules, written once for every engine: the
// text is the embedded engine's SQL, which the server's translation reads.
#include "signrules.h"

#include "database.h"
#include "pgsql.h"
#include "procedures/signedby.h"

namespace orn::db {

namespace {

// The types whose required signatures the amount rules limit. A payment
// order and the like (9, 29, 62) carry the amount in "004" ("A04" where that
// is empty, as the bank reads it) and the currency in "ISO" or "I32" (none:
// the national currency); a currency payment order or transfer (18, 48, 49)
// its amount in "005" and the currency's number in "026", with a conversion
// too (the order's "M05" and "I32" stay empty then).
const char* const kAmountTypes = "(9, 18, 29, 48, 49, 62)";
const char* const kCurrencyTypes = "(18, 48, 49)";

// A parameter's text as the program loads it: its row and the pieces that
// continue it ("name#1", "name#2", ...) joined in order; an amount is never
// longer than three of them, and a fourth makes the text one nobody reads
// (the rule's ".." has no digits).
std::string ParamTextSql(const std::string& id, const std::string& name) {
    const auto row = [&](const std::string& n) {
        return "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " + id +
               " AND p.NameParam = " + n + " ORDER BY p.NumParam LIMIT 1)";
    };
    return "CASE WHEN EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = " + id +
           " AND p.NameParam LIKE " + name + " || '#%' AND p.NameParam NOT IN (" + name + " || '#1', " +
           name + " || '#2', " + name + " || '#3')) THEN '..' ELSE coalesce(" + row(name) +
           ", '') || coalesce(" + row(name + " || '#1'") + ", '') || coalesce(" + row(name + " || '#2'") +
           ", '') || coalesce(" + row(name + " || '#3'") + ", '') END";
}

std::string AmountSql(const std::string& id, const std::string& type) {
    const std::string currencyType = type + " IN " + kCurrencyTypes;
    const auto text = [&](const char* main, const char* other) {
        return "replace(trim(coalesce(nullif(trim(" + ParamTextSql(id, main) + "), ''), " +
               ParamTextSql(id, other) + ")), ' ', '')";
    };
    const std::string param = "CASE WHEN " + currencyType + " THEN " + text("'005'", "'M05'") + " ELSE " +
                              text("'004'", "'A04'") + " END";
    const auto first = [&](const char* names) {
        return "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " + id + " AND p.NameParam IN (" +
               names + ") AND trim(p.Value) <> '' ORDER BY p.NumParam LIMIT 1)";
    };
    const std::string currency = "CASE WHEN " + currencyType + " THEN coalesce(" + first("'026'") + ", " +
                                 first("'I32', 'ISO'") + ") ELSE " + first("'ISO', 'I32'") + " END";
    // The amount in kopecks, read whole from its text: digits, at most one
    // point or comma and two decimals after it ("1 000,50" as 1000.50); any
    // other text (empty, "1.000.000,00", "5 000 руб.") gives none, and every
    // signature limited by an amount is asked then. The rules' bounds are
    // read at two decimals likewise.
    const std::string readable = "v.V <> '' AND length(v.V) <= 18 AND v.V GLOB '[0-9]*' AND NOT v.V GLOB "
                                 "'*[^0-9.,]*' AND length(v.V) - length(replace(replace(v.V, '.', ''), ',', "
                                 "'')) <= 1 AND length(v.V) - instr(v.P || '.', '.') <= 2 AND instr(v.P || "
                                 "'.', '.') <= 16";
    return "(SELECT CASE WHEN " + readable +
           " THEN CAST(v.P AS INTEGER) * 100 + CASE WHEN instr(v.P, '.') > 0 THEN CAST(substr(substr(v.P, "
           "instr(v.P, '.') + 1) || '00', 1, 2) AS INTEGER) ELSE 0 END END AS Cents, CASE WHEN v.C = '' THEN "
           "933 ELSE coalesce(nullif(CAST(v.C AS INTEGER), 0), (SELECT min(ac.AnalyticCode) FROM "
           "AnalyticCodes ac WHERE ac.Task = 0 AND ac.AnalyticType = 4 AND upper(ac.Measure) = v.C), -1) END "
           "AS Curr FROM (SELECT w.V AS V, replace(w.V, ',', '.') AS P, w.C AS C FROM (SELECT " +
           param + " AS V, upper(trim(coalesce(" + currency + ", ''))) AS C) w) v)";
}

} // namespace

std::string UserSignLinesSql(const std::string& id, const std::string& type) {
    const std::string owner = "CASE WHEN t.GroupID = 0 THEN t.Officer ELSE t.GroupID END";
    const std::string isGroup = "CASE WHEN t.GroupID = 0 THEN 0 ELSE 1 END";
    const std::string rules =
        "FROM OrnSumSignRules r WHERE r.QueryType = t.QueryType AND r.OfficerID = " + owner +
        " AND r.IsGroup = " + isGroup + " AND r.CurrCode = a.Curr";
    const std::string minCents = "CAST(r.MinSum * 100 + 0.5 AS INTEGER)";
    const std::string maxCents = "CAST(r.MaxSum * 100 + 0.5 AS INTEGER)";
    // A currency without a range of its own keeps the signature required:
    // a range limits only the currency it is set for; an amount not read
    // whole (no Cents) keeps every signature a range limits.
    const std::string applies = "CASE WHEN " + type + " NOT IN " + kAmountTypes +
                                " OR a.Cents IS NULL OR NOT EXISTS (SELECT 1 " + rules +
                                ") OR EXISTS (SELECT 1 " + rules + " AND a.Cents >= " + minCents + " AND (" +
                                maxCents + " = 0 OR a.Cents <= " + maxCents + ")) THEN 1 ELSE 0 END";
    const std::string textSign = "s.QueryID = " + id + " AND s.Kind = 0 AND s.Num = 0";
    const std::string present =
        "CASE WHEN t.GroupID = 0 THEN CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s WHERE " + textSign +
        " AND " SIGNED_WITH_KEY_OF("s", "t.Officer",
                                   "=") ") THEN 1 ELSE 0 END ELSE CASE WHEN EXISTS (SELECT "
                                        "1 FROM UserGroupMembers m JOIN OrnQuerySign s ON " +
        textSign +
        " WHERE m.GroupID = t.GroupID AND " SIGNED_WITH_KEY_OF("s", "m.OfficerID", "=") ") THEN 1 "
                                                                                        "ELSE 0 END END";
    return "SELECT t.Officer AS Officer, t.GroupID AS GroupID, t.Obligatory AS Ord, CASE WHEN t.GroupID = 0 "
           "THEN (SELECT o.Name FROM Officers o WHERE o.OfficerID = t.Officer) ELSE (SELECT g.Name FROM "
           "UserGroups g WHERE g.GroupID = t.GroupID) END AS Caption, " +
           applies + " AS Applies, " + present + " AS Present FROM " + AmountSql(id, type) +
           " a CROSS JOIN OrnQueryTypeSign t WHERE t.QueryType = " + type +
           " AND t.Obligatory > 0 AND ((t.GroupID = 0 AND EXISTS (SELECT 1 FROM Officers o WHERE o.OfficerID "
           "= t.Officer)) OR (t.GroupID <> 0 AND EXISTS (SELECT 1 FROM UserGroups g WHERE g.GroupID = "
           "t.GroupID)))";
}

std::string SignaturesLackingSql(const std::string& id, const std::string& type) {
    return "SELECT coalesce(nullif(r.Caption, ''), CAST(r.SignRight AS TEXT)) AS Caption FROM OrnSignRules r "
           "WHERE r.QueryType IN (0, " +
           type + ") AND NOT EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = " + id +
           " AND s.Kind = 0 AND s.Num = 0 AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) UNION ALL "
           "SELECT coalesce(u.Caption, '') FROM (" +
           UserSignLinesSql(id, type) + ") u WHERE u.Applies = 1 AND u.Present = 0";
}

bool GoesUnsigned(int64_t type) {
    return type == 401 || type == 601;
}

std::string LackingSignatures(Database& db, int64_t id, int64_t type) {
    static const std::string sql = SignaturesLackingSql("?1", "?2");
    static const FixedSql kept = FixedSql::Kept(sql);
    Statement st(db, kept);
    st.Bind(1, id).Bind(2, type);
    std::string names;
    while (st.Step())
        names += (names.empty() ? "" : ", ") + st.Text(0);
    return names;
}

bool TakeBackFromSending(Database& db, int64_t id) {
    Statement st(db, "SELECT QueryType FROM OrnQuery WHERE ID = ? AND Status IN (8, 9, 14, 17)");
    st.Bind(1, id);
    if (!st.Step() || GoesUnsigned(st.Long(0))) return false;
    const int64_t type = st.Long(0);
    const int64_t back = LackingSignatures(db, id, type).empty() ? 16 : 28;
    Statement up(db, "UPDATE OrnQuery SET Status = ? WHERE ID = ? AND Status IN (8, 9, 14, 17)");
    up.Bind(1, back).Bind(2, id);
    return up.Run() > 0;
}

std::string SignaturesMissingFunction() {
    const std::string lacking = TranslateForPostgres(SignaturesLackingSql("p_id", "p_type")).at(0).text;
    return R"SQL(
-- What a query lacks of the signatures its type's rules (and those of every
-- type) ask for: a rule's right with no signature of the query's text that
-- carries it, as the program's signing counts them; or a user or group the
-- administrator made required for the type (within its amount range) that
-- has not signed it. Their names, or whether there is any.
CREATE OR REPLACE FUNCTION orn_signatures_lacking(p_id bigint, p_type bigint) RETURNS text LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN
  RETURN (SELECT string_agg(l.Caption, ', ') FROM ()SQL" +
           lacking + R"SQL() l);
END $$;
CREATE OR REPLACE FUNCTION orn_signatures_missing(p_id bigint, p_type bigint) RETURNS boolean LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN
  RETURN EXISTS ()SQL" +
           lacking + R"SQL();
END $$;
)SQL";
}

} // namespace orn::db
