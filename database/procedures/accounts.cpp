// The client's accounts and their IBANs.
#include "../errors.h"
#include "common.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

#define NATIONAL "(933, 974)"

// Fifteen columns, as the account lists bind them: the account, the national
// currency flag, officer, open flag, client code, name (the description), the
// account type's text, division code, division address, the central-office
// flag, IBAN, currency, a text.
// An account taken from the officer (his row in OrnAccsRights says 0) is
// left out. The officer named narrows the list, never past the caller's
// rights; -1 (the report mode) lists every account to an administrator
// (ListOfficersOf).
long AccountsList(Call& c) {
    const ListOfficers who = ListOfficersOf(c, c.Long("Officer", -1));
    std::string seen;
    for (size_t i = 0; i < who.officers.size(); ++i)
        seen += " AND " + AccountSeenBy("a", "?" + std::to_string(i + 3));
    Statement st(c.Db(), "SELECT a.AccBalance, a.AccClient, a.AccKey, " + AccountIsNational("a") +
                             ", a.Officer, a.IsOpen, a.ClientCode, a.Name, a.TypeAccText, a.DivisionCode, "
                             "a.DivisionAddress, a.IsCO, a.IBAN, a.Curr, '' FROM OrnAccounts a "
                             "WHERE (?1 = 0 OR a.ClientCode = ?1) AND (?2 = 0 OR a.IsOpen = 1)" +
                             seen + " ORDER BY a.AccBalance, a.AccClient, a.AccKey, a.Curr");
    st.Bind(1, c.Long("ClientCode", 0)).Bind(2, c.Long("IsOpen", 1));
    for (size_t i = 0; i < who.officers.size(); ++i)
        st.Bind(static_cast<int>(i) + 3, who.officers[i]);
    c.AddRows(st);
    return kOk;
}

long CashAccounts(Call& c, bool national) {
    Statement st(c.Db(), national
                             ? "SELECT AccBalance, AccClient, AccKey FROM OrnAccounts WHERE IsOpen = 1 AND "
                               "IsCash = 1 AND Curr IN " NATIONAL " AND (?1 = 0 OR AccType = ?1) AND "
                               "(?2 = 0 OR FullAccess = 1) ORDER BY AccBalance, AccClient, AccKey"
                             : "SELECT AccBalance, AccClient, AccKey FROM OrnAccounts WHERE IsOpen = 1 AND "
                               "IsCash = 1 AND Curr NOT IN " NATIONAL " AND (?1 = 0 OR AccType = ?1) AND "
                               "(?2 = 0 OR FullAccess = 1) ORDER BY AccBalance, AccClient, AccKey, Curr");
    st.Bind(1, c.Long("AllowedType", 0)).Bind(2, c.Long("OnlyFullAccess", 0));
    c.AddRows(st);
    return kOk;
}

long BYBCashAccounts(Call& c) {
    return CashAccounts(c, true);
}
long CURCashAccounts(Call& c) {
    return CashAccounts(c, false);
}

// Two layouts, as the callers tell them apart by @IsBYB:
// -1: the accounts of a client found by its client ID (@AccClient) and, when
//     @AccKey is not 0, by currency: four longs, three texts, a text, a long,
//     the IBAN, the currency, the name (twelve columns);
// 0 or 1: the rows of one account: national flag, currency, client ID,
//     client code, IBAN, name, division code, division address, no-division
//     flag (nine columns).
// The look-ups by an account's numbers answer only the accounts the user's
// lists give him (`officer` his, 0 for every account).
std::string AccountLookedUp(std::string_view a, const std::string& officer) {
    return " AND (" + officer + " = 0 OR " + AccountSeenBy(a, officer) + ")";
}

long AccountSelect(Call& c) {
    int64_t isByb = c.Long("IsBYB", 0);
    if (isByb == -1) {
        static const std::string sql =
            "SELECT a.AccBalance, a.AccClient, a.AccKey, a.ClientCode, a.Name, a.DivisionCode, '', "
            "a.DivisionAddress, a.IsOpen, a.IBAN, a.Curr, a.Name FROM OrnAccounts a "
            "WHERE a.ClientID = ?1 AND (?2 = 0 OR a.Curr = ?2)" +
            AccountLookedUp("a", "?3") + " ORDER BY a.Curr";
        Statement st(c.Db(), sql);
        st.Bind(1, c.Long("AccClient")).Bind(2, c.Long("AccKey", 0)).Bind(3, RightsOfficer(c));
        ResultSet& rs = c.AddRows(st);
        return rs.rows.empty() ? kNotFound : kOk;
    }
    static const std::string sql =
        "SELECT CASE WHEN a.Curr IN " NATIONAL " THEN 1 ELSE 0 END, a.Curr, a.ClientID, a.ClientCode, "
        "a.IBAN, a.Name, a.DivisionCode, a.DivisionAddress, CASE WHEN a.DivisionCode = '' THEN 1 ELSE 0 END "
        "FROM OrnAccounts a WHERE a.AccBalance = ?1 AND a.AccClient = ?2 AND a.AccKey = ?3" +
        AccountLookedUp("a", "?4") + " ORDER BY a.Curr";
    Statement st(c.Db(), sql);
    st.Bind(1, c.Long("AccBalance")).Bind(2, c.Long("AccClient")).Bind(3, c.Long("AccKey"));
    st.Bind(4, RightsOfficer(c));
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

// The IBANs of a 13-digit account: IBAN, the account, client code, client ID,
// account type, the currency (the column callers select by), the national
// currency flag and the active flag.
long IBANSelectByAcc13(Call& c) {
    static const std::string sql =
        "SELECT a.IBAN, a.AccBalance, a.AccClient, a.AccKey, a.ClientCode, a.ClientID, a.AccType, a.Curr, "
        "CASE WHEN a.Curr IN " NATIONAL " THEN 1 ELSE 0 END, a.IsOpen "
        "FROM OrnAccounts a WHERE a.AccBalance = ?1 AND a.AccClient = ?2 AND a.AccKey = ?3 AND a.IBAN <> ''" +
        AccountLookedUp("a", "?4") + " ORDER BY a.Curr";
    Statement st(c.Db(), sql);
    st.Bind(1, c.Long("AccBalance")).Bind(2, c.Long("AccClient")).Bind(3, c.Long("AccKey"));
    st.Bind(4, RightsOfficer(c));
    c.AddRows(st);
    return kOk;
}

} // namespace

void RegisterAccountProcedures(Catalogue& c) {
    c.Register("OrnAccountsList", AccountsList, Access::Read, rights::Everyone());
    c.Register("GetBYBCashAccounts", BYBCashAccounts, Access::Read, rights::Everyone());
    c.Register("GetCURCashAccounts", CURCashAccounts, Access::Read, rights::Everyone());
    c.Register("OrnAccountSelect", AccountSelect, Access::Read, rights::Everyone());
    c.Register("OrnAccIBANSelectByAcc13", IBANSelectByAcc13, Access::Read, rights::Everyone());
}

} // namespace orn::db
