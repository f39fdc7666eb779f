// Procedures of the registers of payment requests: the link rows that name
// the requests a register lists.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Links one request to a register. A request is in one register at most:
// linking it again to the same one changes nothing, to another is refused.
long ReestrInsert(Call& c) {
    const int64_t type = c.Long("QueryType"), reestr = c.Long("ReestrID"), query = c.Long("QueryID");
    if (reestr <= 0 || query <= 0) return kBadValue;
    Statement held(c.Db(), "SELECT ReestrID FROM OrnReestrLinks WHERE QueryID = ?");
    held.Bind(1, query);
    if (held.Step()) return held.Long(0) == reestr ? kOk : kAlreadyExists;
    Statement add(c.Db(), "INSERT INTO OrnReestrLinks (QueryID, ReestrID, QueryType) VALUES (?, ?, ?)");
    add.Bind(1, query).Bind(2, reestr).Bind(3, type).Run();
    return kOk;
}

// Removes every link row of one register.
long ReestrDelete(Call& c) {
    Statement del(c.Db(), "DELETE FROM OrnReestrLinks WHERE ReestrID = ?");
    del.Bind(1, c.Long("ReestrID")).Run();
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
