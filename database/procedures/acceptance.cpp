// The query types a client can subscribe to for periodic sending: those whose
// record carries the subscription flag (the last column of OrnQueryTypesList),
// in the order of that list, with the kind of account each takes.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

long QueryTypesSubscrList(Call& c) {
    Statement st(c.Db(), "SELECT QueryType, Name, AccountKind FROM OrnQueryTypes WHERE Option0 <> 0 "
                         "ORDER BY QueryType");
    c.AddRows(st);
    return kOk;
}

struct AcceptanceRegistrar {
    AcceptanceRegistrar() {
        Catalogue::Instance().Register("OrnQueryTypesSubscrList", QueryTypesSubscrList, Access::Read,
                                       rights::Everyone());
    }
} g_acceptanceRegistrar;

} // namespace

} // namespace orn::db
