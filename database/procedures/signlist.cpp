// The signatures list of a query: the signers its type requires, in signing
// order with the signing groups, and whether each has signed the query's text.
#include "rights.h"
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Rows: signer (the signature right), name, place in the signing order,
// signed count, group name (" ": none) and group number (0: none). The rights
// of a group share one place, that of its first right, and come together.
long ShowListSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    Statement exists(c.Db(), "SELECT 1 FROM OrnQuery WHERE ID = ?");
    exists.Bind(1, id);
    if (!exists.Step()) return kQueryNotFound;
    Statement st(
        c.Db(),
        "WITH rules AS ("
        "  SELECT r.SignRight, r.Caption, "
        "    (SELECT min(g.GroupNo) FROM OrnSignGroups g JOIN OrnSignGroupRights m ON m.GroupNo = g.GroupNo "
        "       WHERE g.QueryType IN (0, q.QueryType) AND m.SignRight = r.SignRight) AS GroupNo, "
        "    (SELECT count(*) FROM OrnQuerySign s WHERE s.QueryID = q.ID AND s.Kind = 0 AND s.Num = 0 "
        "       AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) AS Present "
        "  FROM OrnQuery q JOIN OrnSignRules r ON r.QueryType IN (0, q.QueryType) WHERE q.ID = ?), "
        "slots AS ("
        "  SELECT rules.*, CASE WHEN rules.GroupNo IS NULL THEN rules.SignRight ELSE "
        "    (SELECT min(x.SignRight) FROM rules x WHERE x.GroupNo = rules.GroupNo) END AS Slot FROM rules) "
        "SELECT SignRight, Caption, (SELECT count(DISTINCT y.Slot) FROM slots y WHERE y.Slot <= slots.Slot), "
        "  Present, coalesce((SELECT g.Name FROM OrnSignGroups g WHERE g.GroupNo = slots.GroupNo), ' '), "
        "  coalesce(GroupNo, 0) "
        "FROM slots ORDER BY Slot, SignRight");
    st.Bind(1, id);
    c.AddRows(st);
    return kOk;
}

// Who signed is the query's to tell: of a query the user may read alone.
long ShowListSignOfRead(Call& c) {
    return QueryOpenedBy(c, c.Long("QueryID"), false) ? ShowListSign(c) : kQueryNotFound;
}

struct SignListRegistrar {
    SignListRegistrar() {
        Catalogue::Instance().Register("OrnShowListSign", ShowListSignOfRead, Access::Read, rights::Everyone());
    }
} g_signListRegistrar;

} // namespace

} // namespace orn::db
