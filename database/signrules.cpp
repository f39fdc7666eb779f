// The users' and groups' signing rules, written once for every engine: the
// text is the embedded engine's SQL, which the server's translation reads.
#include "signrules.h"

#include "pgsql.h"
#include "procedures/signedby.h"

namespace orn::db {

namespace {

// The types whose required signatures the amount rules limit, with the
// parameters that hold the amount and the currency (a letter code or a
// number; none: the national currency).
const char* const kAmountTypes = "(9, 18, 29, 48, 49, 62)";

std::string AmountSql(const std::string& id, const std::string& type) {
    const std::string param = "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " + id +
                              " AND p.NameParam = CASE WHEN " + type +
                              " IN (18, 48, 49) THEN 'M05' ELSE '004' END ORDER BY p.NumParam LIMIT 1)";
    const std::string currency = "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " + id +
                                 " AND p.NameParam IN ('ISO', 'I32') ORDER BY p.NumParam LIMIT 1)";
    // The amount in kopecks, read from its text at two decimals ("1 000,50"
    // as "1000.50"); the rules' bounds likewise.
    return "(SELECT CAST(v.V AS INTEGER) * 100 + CASE WHEN instr(v.V, '.') > 0 THEN CAST(substr(substr(v.V, "
           "instr(v.V, '.') + 1) || '00', 1, 2) AS INTEGER) ELSE 0 END AS Cents, CASE WHEN v.C = '' THEN 933 "
           "ELSE coalesce(nullif(CAST(v.C AS INTEGER), 0), (SELECT min(ac.AnalyticCode) FROM AnalyticCodes "
           "ac "
           "WHERE ac.Task = 0 AND ac.AnalyticType = 4 AND upper(ac.Measure) = v.C), -1) END AS Curr FROM "
           "(SELECT replace(replace(trim(coalesce(" +
           param + ", '')), ' ', ''), ',', '.') AS V, upper(trim(coalesce(" + currency + ", ''))) AS C) v)";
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
    // a range limits only the currency it is set for.
    const std::string applies = "CASE WHEN " + type + " NOT IN " + kAmountTypes +
                                " OR NOT EXISTS (SELECT 1 " + rules + ") OR EXISTS (SELECT 1 " + rules +
                                " AND a.Cents >= " + minCents + " AND (" + maxCents +
                                " = 0 OR a.Cents <= " + maxCents + ")) THEN 1 ELSE 0 END";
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

std::string SignaturesMissingFunction() {
    const std::string users = TranslateForPostgres(UserSignLinesSql("p_id", "p_type")).at(0).text;
    return R"SQL(
-- Whether a query lacks a signature its type's rules (and those of every
-- type) ask for: a rule's right with no signature of the query's text that
-- carries it, as the program's signing counts them; or a user or group the
-- administrator made required for the type (within its amount range) that
-- has not signed it.
CREATE OR REPLACE FUNCTION orn_signatures_missing(p_id bigint, p_type bigint) RETURNS boolean LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN
  RETURN EXISTS (SELECT 1 FROM OrnSignRules r WHERE r.QueryType IN (0, p_type) AND NOT EXISTS
    (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = p_id AND s.Kind = 0 AND s.Num = 0
       AND strpos(s.SignRight, CAST(r.SignRight AS text)) > 0))
    OR EXISTS (SELECT 1 FROM ()SQL" +
           users + R"SQL() u WHERE u.Applies = 1 AND u.Present = 0);
END $$;
)SQL";
}

} // namespace orn::db
