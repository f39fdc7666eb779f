// Procedures of the registers of payment requests: the link rows that name
// the requests a register lists.
#include "../errors.h"
#include "common.h"
#include "fixedrecord.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// Links one request to a register. A request is in one register at most:
// linking it again to the same one changes nothing, to another is refused.
long ReestrInsert(Call& c) {
    const int64_t type = c.Long("QueryType"), reestr = c.Long("ReestrID"), query = c.Long("QueryID");
    if (reestr <= 0 || query <= 0) return kBadValue;
    // What a register carried to the bank stays its own once it went.
    if (long rc = FixedRecordRefused(c, reestr); rc != kOk) return rc;
    Statement held(c.Db(), "SELECT ReestrID FROM OrnReestrLinks WHERE QueryID = ?");
    held.Bind(1, query);
    if (held.Step()) return held.Long(0) == reestr ? kOk : kAlreadyExists;
    Statement add(c.Db(), "INSERT INTO OrnReestrLinks (QueryID, ReestrID, QueryType) VALUES (?, ?, ?)");
    add.Bind(1, query).Bind(2, reestr).Bind(3, type).Run();
    return kOk;
}

// Removes the link rows of one register: as a link is made, of the
// requests the user may read (an administrator's every one); the links of
// those his rights keep from him stay.
long ReestrDelete(Call& c) {
    if (long rc = FixedRecordRefused(c, c.Long("ReestrID")); rc != kOk) return rc;
    static const std::string sql =
        "DELETE FROM OrnReestrLinks WHERE ReestrID = ?1 AND (?2 = 0 OR (NOT EXISTS (SELECT 1 FROM OrnQuery q "
        "WHERE q.ID = OrnReestrLinks.QueryID AND NOT " +
        QueryReadBy("q", "?2") +
        ") AND NOT EXISTS (SELECT 1 FROM OrnQueryArc q WHERE q.ID = "
        "OrnReestrLinks.QueryID AND NOT " +
        QueryReadBy("q", "?2") + ")))";
    Statement del(c.Db(), sql);
    del.Bind(1, c.Long("ReestrID")).Bind(2, RightsOfficer(c)).Run();
    return kOk;
}

struct ReestrRegistrar {
    ReestrRegistrar() {
        Catalogue& c = Catalogue::Instance();
        // The register is his to write, and the request it lists his to read
        // (or one the exchange links into the bank's register).
        c.Register("OrnReestrInsert", ReestrInsert, Access::Write,
                   rights::Query(Right::Rule::TextWritten, "ReestrID") &
                       (rights::ExchangeOn("QueryID") | rights::Query(Right::Rule::Read, "QueryID")));
        c.Register("OrnReestrDelete", ReestrDelete, Access::SingleWrite,
                   rights::Query(Right::Rule::TextWritten, "ReestrID"));
    }
} g_reestrRegistrar;

} // namespace

} // namespace orn::db
