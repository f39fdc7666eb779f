// The registered certificates of the state key system (SUOK_CERTS) as the
// certificate library keeps them and the users' dialog lists them.
#include "../errors.h"
#include "../serverrights.h"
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

// The state of a registered certificate that no administrator trusts yet:
// it registers no key and gives no right until one does (State 0).
constexpr int64_t kAwaitingTrust = 2;

// Registers a client's certificate: its key identifier and personal number
// are required; a key registered already for that personal number (or
// without one) is refused, while one certificate of another officer's
// number may stand under the same key name: each gives its right to the
// officer of its number alone. On an office's server a user's registration
// waits for an administrator, whose registration of the same key and number
// trusts it, with what he typed. An administrator registers a user's key by
// its name alone (the users window does), the personal number then left as
// it was.
long CertsInsert(Call& c) {
    const std::string key = c.Text("OPENKEYID", "");
    const std::string serial = c.Text("SERIALNUMBER", "");
    const bool plainUser = IsPlainServerUser(c.Db());
    if (key.empty() || (serial.empty() && plainUser) || Utf8Length(key) > 250 || Utf8Length(serial) > 250)
        return kBadValue;
    const std::string owner1 = Utf8Left(c.Text("OWNER1", ""), 250),
                      owner2 = Utf8Left(c.Text("OWNER2", ""), 250);
    const int64_t right = c.Long("SIGNRIGHT", 0);
    // The rows of this registration: of the key, with its number or none.
    const std::string same = " WHERE OpenKeyID = ?1 AND IsBank = 0 AND (?2 = '' OR SerialNumber = ?2 OR "
                             "SerialNumber = '')";
    Statement exists(c.Db(), "SELECT min(State) FROM SUOK_CERTS" + same);
    exists.Bind(1, key).Bind(2, serial);
    if (exists.Step() && !IsNull(exists.Column(0))) {
        if (plainUser || exists.Long(0) != kAwaitingTrust) return kAlreadyExists;
        Statement trust(c.Db(), "UPDATE SUOK_CERTS SET Owner1 = ?3, Owner2 = ?4, SerialNumber = "
                                "coalesce(nullif(?2, ''), SerialNumber), SignRight = ?5, State = 0" +
                                    same);
        trust.Bind(1, key).Bind(2, serial).Bind(3, owner1).Bind(4, owner2).Bind(5, right).Run();
        return kOk;
    }
    Statement st(c.Db(),
                 "INSERT INTO SUOK_CERTS(OpenKeyID, Owner1, Owner2, SerialNumber, SignRight, IsBank, State) "
                 "VALUES (?, ?, ?, ?, ?, 0, ?)");
    st.Bind(1, key)
        .Bind(2, owner1)
        .Bind(3, owner2)
        .Bind(4, serial)
        .Bind(5, right)
        .Bind(6, plainUser ? kAwaitingTrust : int64_t{0})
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
