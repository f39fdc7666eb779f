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

// Whether the officer signed the query's text before a user's write of it
// (a signature of an earlier text, which no rule counts).
#define EARLIER_SIGN_OF(officer)                                                                             \
    "CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = ?1 AND s.Kind = 0 AND s.Num = 0 AND "  \
    "s.Earlier = 1 AND " SIGNED_WITH_KEY_OF("s", officer, "=") ") THEN 1 ELSE 0 END"

// Rows: signer (the signature right, or the officer), name, place in the
// signing order, count of signatures of the query's current text, group
// name (" ": none), group number (0: none), and 1 where the line has only
// signatures of an earlier text (the text was written since: they count for
// no rule, and the line waits for one of the current text). The rights of a
// group share one place, that of its first right, and come together. Then
// the users the administrator made required for the type at their
// positions, and the members of each such group under its name (its number
// negative, apart from the rights' groups); a rule outside its amount range
// asks nothing of the query.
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
        "       AND s.Earlier = 0 AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) AS Present, "
        "    (SELECT count(*) FROM OrnQuerySign s WHERE s.QueryID = q.ID AND s.Kind = 0 AND s.Num = 0 "
        "       AND s.Earlier = 1 AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) AS Earlier "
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
        "    coalesce(GroupNo, 0) AS GroupNo, 0 AS Kind, Slot AS Apart, Earlier FROM slots "
        "  UNION ALL SELECT u.Officer, u.Caption, u.Ord, u.Present, ' ', 0, 1, 0, "
        "    " EARLIER_SIGN_OF("u.Officer") " FROM users u WHERE u.Applies = 1 AND u.GroupID = 0 "
        "  UNION ALL SELECT m.OfficerID, o.Name, u.Ord, CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s "
        "    WHERE s.QueryID = ?1 AND s.Kind = 0 AND s.Num = 0 AND s.Earlier = 0 AND " SIGNED_WITH_KEY_OF(
            "s", "m.OfficerID",
            "=") ") THEN 1 ELSE 0 END, u.Caption, -u.GroupID, 1, u.GroupID, " EARLIER_SIGN_OF("m.OfficerID") " "
                 "    FROM users u JOIN UserGroupMembers m ON m.GroupID = u.GroupID JOIN Officers o ON "
                 "o.OfficerID = m.OfficerID WHERE u.Applies = 1 AND u.GroupID <> 0) "
                 "SELECT Signer, Name, Ord, Present, GroupName, GroupNo, CASE WHEN Present = 0 AND Earlier > 0 "
                 "THEN 1 ELSE 0 END FROM lines ORDER BY Ord, Kind, Apart, Signer";
    Statement st(c.Db(), FixedSql::Kept(kSql));
    st.Bind(1, id).Bind(2, type);
    c.AddRows(st);
    return kOk;
}

// Of the queries named in @IDs (their numbers joined by ","), those the user
// reads, with whether the rules ask users' or groups' signatures of each
// (UsersSignsAsked): rows of the query's ID and 0 (none asked of its type),
// 1 (all signed) or 2 (one missing). What a journal's screen of rows shows.
long UsersSignsAskedProc(Call& c) {
    std::vector<int64_t> ids;
    const std::string text = c.Text("IDs", "");
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string one = text.substr(at, end - at);
        if (one.empty() || one.find_first_not_of("0123456789") != std::string::npos || one.size() > 18)
            return kBadValue;
        ids.push_back(std::stoll(one));
        at = end + 1;
    }
    ResultSet& out = c.NewResult();
    for (const UsersSignsRow& row : UsersSignsAsked(c.Db(), ids, RightsOfficer(c)))
        out.rows.push_back({Value(row.id), Value(int64_t{row.state})});
    return kOk;
}

struct SignListRegistrar {
    SignListRegistrar() {
        // Who signed is the query's to tell: of a query the user may read alone.
        Catalogue::Instance().Register("OrnShowListSign", ShowListSign, Access::Read,
                                       rights::Query(Right::Rule::Read, "QueryID"));
        // Each query's read right is asked with its lines, of every one named.
        Catalogue::Instance().Register("OrnUsersSignsAsked", UsersSignsAskedProc, Access::Read, rights::Everyone());
    }
} g_signListRegistrar;

} // namespace

} // namespace orn::db
