// The signatures list of a query: the signers its type requires, in signing
// order with the signing groups, and whether each has signed the query's text.
#include "rights.h"
#include "../errors.h"
#include "../signlines.h"
#include "../signrules.h"
#include "common.h"
#include "signedby.h"

namespace orn::db {

namespace {

// Rows: signer (the signature right, or the officer), name, place in the
// signing order, signed count, group name (" ": none) and group number (0:
// none). The rights of a group share one place, that of its first right, and
// come together. Then the users the administrator made required for the type
// at their positions, and the members of each such group under its name (its
// number negative, apart from the rights' groups); a rule outside its amount
// range asks nothing of the query.
long ShowListSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    Statement exists(c.Db(), "SELECT QueryType FROM OrnQuery WHERE ID = ?");
    exists.Bind(1, id);
    if (!exists.Step()) return kQueryNotFound;
    const int64_t type = exists.Long(0);
    static const std::string kSql =
        "WITH rules AS ("
        "  SELECT r.SignRight, r.Caption, "
        "    (SELECT min(g.GroupNo) FROM OrnSignGroups g JOIN OrnSignGroupRights m ON m.GroupNo = g.GroupNo "
        "       WHERE g.QueryType IN (0, q.QueryType) AND m.SignRight = r.SignRight) AS GroupNo, "
        "    (SELECT count(*) FROM OrnQuerySign s WHERE s.QueryID = q.ID AND s.Kind = 0 AND s.Num = 0 "
        "       AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) AS Present "
        "  FROM OrnQuery q JOIN OrnSignRules r ON r.QueryType IN (0, q.QueryType) WHERE q.ID = ?1), "
        "slots AS ("
        "  SELECT rules.*, CASE WHEN rules.GroupNo IS NULL THEN rules.SignRight ELSE "
        "    (SELECT min(x.SignRight) FROM rules x WHERE x.GroupNo = rules.GroupNo) END AS Slot FROM rules), "
        "users AS (" +
        std::string(ORN_USER_SIGN_LINES("?1", "?2")) +
        "), "
        "lines AS ("
        "  SELECT SignRight AS Signer, Caption AS Name, "
        "    (SELECT count(DISTINCT y.Slot) FROM slots y WHERE y.Slot <= slots.Slot) AS Ord, Present, "
        "    coalesce((SELECT g.Name FROM OrnSignGroups g WHERE g.GroupNo = slots.GroupNo), ' ') AS "
        "GroupName, "
        "    coalesce(GroupNo, 0) AS GroupNo, 0 AS Kind, Slot AS Apart FROM slots "
        "  UNION ALL SELECT u.Officer, u.Caption, u.Ord, u.Present, ' ', 0, 1, 0 FROM users u "
        "    WHERE u.Applies = 1 AND u.GroupID = 0 "
        "  UNION ALL SELECT m.OfficerID, o.Name, u.Ord, CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s "
        "    WHERE s.QueryID = ?1 AND s.Kind = 0 AND s.Num = 0 AND " SIGNED_WITH_KEY_OF(
            "s", "m.OfficerID",
            "=") ") THEN 1 ELSE 0 END, u.Caption, -u.GroupID, 1, u.GroupID FROM users u "
                 "    JOIN UserGroupMembers m ON m.GroupID = u.GroupID JOIN Officers o ON o.OfficerID = "
                 "m.OfficerID WHERE u.Applies = 1 AND u.GroupID <> 0) "
                 "SELECT Signer, Name, Ord, Present, GroupName, GroupNo FROM lines ORDER BY Ord, Kind, "
                 "Apart, "
                 "Signer";
    Statement st(c.Db(), FixedSql::Kept(kSql));
    st.Bind(1, id).Bind(2, type);
    c.AddRows(st);
    return kOk;
}

struct SignListRegistrar {
    SignListRegistrar() {
        // Who signed is the query's to tell: of a query the user may read alone.
        Catalogue::Instance().Register("OrnShowListSign", ShowListSign, Access::Read,
                                       rights::Query(Right::Rule::Read, "QueryID"));
    }
} g_signListRegistrar;

} // namespace

} // namespace orn::db
