// The factoring registers: the registers of claims the bank sent (type 110)
// that wait for the client's answer.
#include "common.h"

namespace orn::db {

namespace {

// The IDs of the registers of claims in the state "Обработать" (30), oldest first.
long LoadReestr110(Call& c) {
    Statement st(c.Db(), "SELECT ID FROM OrnQuery WHERE QueryType = 110 AND Status = 30 ORDER BY ID");
    c.AddRows(st);
    return kOk;
}

struct FactoringRegistrar {
    FactoringRegistrar() {
        Catalogue::Instance().Register("OrnLoadReestr_110", LoadReestr110, Access::Read, rights::Everyone());
    }
} g_factoringRegistrar;

} // namespace

} // namespace orn::db
