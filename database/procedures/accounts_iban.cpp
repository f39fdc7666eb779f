// The accounts behind an IBAN, for the IBAN look-ups of the agent, the account
// registry and the imports.
#include "../errors.h"
#include "common.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// Seventeen columns: the account (balance, client, key), the national currency
// flag, the currency, the officer, the open flag, the client code, the name,
// the account type, the division code and address, a cash flag, the account as
// its 13 digits, and the account again. The IBAN is compared without blanks and
// case; a currency of 0 takes every currency.
long AccountSelectByIBAN(Call& c) {
    // Only the accounts the user's lists give him.
    static const std::string sql =
        "SELECT a.AccBalance, a.AccClient, a.AccKey, CASE WHEN a.Curr IN (933, 974) THEN 1 ELSE 0 END, a.Curr, "
        "a.Officer, a.IsOpen, a.ClientCode, a.Name, a.AccType, a.DivisionCode, a.DivisionAddress, a.IsCash, "
        "printf('%04d%08d%d', a.AccBalance, a.AccClient, a.AccKey), a.AccBalance, a.AccClient, a.AccKey "
        "FROM OrnAccounts a WHERE a.IBAN <> '' AND upper(replace(a.IBAN, ' ', '')) = "
        "upper(replace(?1, ' ', '')) AND (?2 <= 0 OR a.Curr = ?2) AND (?3 = 0 OR " +
        AccountSeenBy("a", "?3") + ") ORDER BY a.Curr";
    Statement st(c.Db(), sql);
    st.Bind(1, c.Text("IBAN", "")).Bind(2, c.Long("Currency", 0)).Bind(3, RightsOfficer(c));
    c.AddRows(st);
    return kOk;
}

struct IbanProcRegistrar {
    IbanProcRegistrar() {
        Catalogue::Instance().Register("OrnAccountSelectByIBAN", AccountSelectByIBAN, Access::Read,
                                       rights::Everyone());
    }
} g_ibanProcRegistrar;

} // namespace

} // namespace orn::db
