// The registered certificates of the state key system (SUOK_CERTS) as the
// certificate library keeps them and the users' dialog lists them.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Every client certificate (@ID 0), or the one of that number.
long CertsSelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT ID, OpenKeyID, Owner1, Owner2, SerialNumber, SignRight, State FROM SUOK_CERTS "
                 "WHERE IsBank = 0 AND (?1 = 0 OR ID = ?1) ORDER BY ID");
    st.Bind(1, c.Long("ID", 0));
    c.AddRows(st);
    return kOk;
}

// Registers a client's certificate: its key identifier and personal number
// are required; a key registered already is refused.
long CertsInsert(Call& c) {
    const std::string key = c.Text("OPENKEYID", "");
    const std::string serial = c.Text("SERIALNUMBER", "");
    if (key.empty() || serial.empty() || Utf8Length(key) > 250 || Utf8Length(serial) > 250) return kBadValue;
    Statement exists(c.Db(), "SELECT 1 FROM SUOK_CERTS WHERE OpenKeyID = ? AND IsBank = 0");
    exists.Bind(1, key);
    if (exists.Step()) return kAlreadyExists;
    Statement st(c.Db(),
                 "INSERT INTO SUOK_CERTS(OpenKeyID, Owner1, Owner2, SerialNumber, SignRight, IsBank, State) "
                 "VALUES (?, ?, ?, ?, ?, 0, 0)");
    st.Bind(1, key)
        .Bind(2, Utf8Left(c.Text("OWNER1", ""), 250))
        .Bind(3, Utf8Left(c.Text("OWNER2", ""), 250))
        .Bind(4, serial)
        .Bind(5, c.Long("SIGNRIGHT", 0))
        .Run();
    return kOk;
}

struct CertsRegistrar {
    CertsRegistrar() {
        Catalogue& cat = Catalogue::Instance();
        cat.Register("OrnSUOK_CERTS_SELECT", CertsSelect, Access::Read);
        cat.Register("OrnSUOK_CERTS_INSERT", CertsInsert, Access::Write);
    }
} g_certsRegistrar;

} // namespace

} // namespace orn::db
