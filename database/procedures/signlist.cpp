// The signatures list of a query: the signers its type requires, in signing
// order, and whether each has signed the query's text.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Rows: signer (the signature right), name, order, signed count, group
// (" ": none, no groups are kept here), group number (0).
long ShowListSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    Statement exists(c.Db(), "SELECT 1 FROM OrnQuery WHERE ID = ?");
    exists.Bind(1, id);
    if (!exists.Step()) return kQueryNotFound;
    Statement st(c.Db(),
                 "SELECT r.SignRight, r.Caption, "
                 "  (SELECT count(*) FROM OrnSignRules o WHERE o.QueryType IN (0, q.QueryType) "
                 "     AND o.SignRight <= r.SignRight), "
                 "  (SELECT count(*) FROM OrnQuerySign s WHERE s.QueryID = q.ID AND s.Kind = 0 AND s.Num = 0 "
                 "     AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0), ' ', 0 "
                 "FROM OrnQuery q JOIN OrnSignRules r ON r.QueryType IN (0, q.QueryType) "
                 "WHERE q.ID = ? ORDER BY r.SignRight");
    st.Bind(1, id);
    c.AddRows(st);
    return kOk;
}

struct SignListRegistrar {
    SignListRegistrar() { Catalogue::Instance().Register("OrnShowListSign", ShowListSign, Access::Read); }
} g_signListRegistrar;

} // namespace

} // namespace orn::db
