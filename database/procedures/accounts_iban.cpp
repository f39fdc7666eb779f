// The accounts behind an IBAN, for the IBAN look-ups of the agent, the account
// registry and the imports.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Seventeen columns: the account (balance, client, key), the national currency
// flag, the currency, the officer, the open flag, the client code, the name,
// the account type, the division code and address, a cash flag, the account as
// its 13 digits, and the account again. The IBAN is compared without blanks and
// case; a currency of 0 takes every currency.
long AccountSelectByIBAN(Call& c) {
    Statement st(
        c.Db(), "SELECT AccBalance, AccClient, AccKey, CASE WHEN Curr IN (933, 974) THEN 1 ELSE 0 END, Curr, "
                "Officer, IsOpen, ClientCode, Name, AccType, DivisionCode, DivisionAddress, IsCash, "
                "printf('%04d%08d%d', AccBalance, AccClient, AccKey), AccBalance, AccClient, AccKey "
                "FROM OrnAccounts WHERE IBAN <> '' AND upper(replace(IBAN, ' ', '')) = "
                "upper(replace(?1, ' ', '')) AND (?2 <= 0 OR Curr = ?2) ORDER BY Curr");
    st.Bind(1, c.Text("IBAN", "")).Bind(2, c.Long("Currency", 0));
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
