// The state history of a query for its pop-up: the states it took, oldest
// first, with the state's name and the text of the error stored with it.
#include "../errors.h"
#include "common.h"
#include "rights.h"

namespace orn::db {

namespace {

// Rows: time ("dd.mm.yyyy hh:mm:ss"), state, state name (analytic type 550,
// "" when there is none), error text ("" without an error). With @Extended = 1
// a second result: one row with the query's last answer from the bank.
// The states go to whom the lists give the query; the bank's answer text to
// whom its rights let read it.
long QueryStateHistory(Call& c) {
    const int64_t id = c.Long("QueryID");
    Statement exists(c.Db(),
                     "SELECT 1 FROM OrnQuery WHERE ID = ? UNION ALL SELECT 1 FROM OrnQueryArc WHERE ID = ?");
    exists.Bind(1, id);
    exists.Bind(2, id);
    if (!exists.Step()) return kQueryNotFound;
    Statement st(c.Db(), "SELECT strftime('%d.%m.%Y %H:%M:%S', h.ChangeTime), h.Status, "
                         "  coalesce((SELECT a.AnalyticName FROM AnalyticCodes a WHERE a.AnalyticType = 550 "
                         "     AND a.AnalyticCode = h.Status ORDER BY a.Task LIMIT 1), ''), "
                         "  CASE WHEN h.ErrorCode = 0 THEN '' ELSE "
                         "    coalesce((SELECT e.Text FROM Errors e WHERE e.ErrNo = h.ErrorCode), '') END "
                         "FROM OrnQueryStateHistory h WHERE h.QueryID = ? ORDER BY h.Num");
    st.Bind(1, id);
    c.AddRows(st);
    if (c.Long("Extended", 0) == 1) {
        if (const long refused = QueryReadRefused(c, id); refused != kOk) {
            c.NewResult().rows.push_back({Value(std::string())});
            return kOk;
        }
        Statement answer(c.Db(),
                         "SELECT coalesce(" BANK_ANSWER("q") ", '') FROM OrnQuery q WHERE q.ID = ? "
                                                             "UNION ALL SELECT coalesce(" ARC_BANK_ANSWER(
                                                                 "q") ", '') FROM OrnQueryArc q "
                                                                      "WHERE q.ID = ?");
        answer.Bind(1, id);
        answer.Bind(2, id);
        c.AddRows(answer);
    }
    return kOk;
}

struct StateHistoryRegistrar {
    StateHistoryRegistrar() {
        Catalogue::Instance().Register("OrnQueryStateHistory", QueryStateHistory, Access::Read,
                                       rights::Query(Right::Rule::Listed, "QueryID"));
    }
} g_stateHistoryRegistrar;

} // namespace

} // namespace orn::db
