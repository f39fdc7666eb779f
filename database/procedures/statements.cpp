// Procedures of the statements: the day statement of an account for a date,
// and a currency's number by its ISO letters.
#include <algorithm>

#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// The IDs of the day statements (type 3 for a rouble account, 5 for a
// currency account) of the account whose "Date" is the given day, oldest
// first: the caller takes the last. The day may be written with "/" between
// its parts (as some banks' settings have it); stored dates use ".".
long GetIDVpsk(Call& c) {
    std::string date = c.Text("Date", "");
    std::replace(date.begin(), date.end(), '/', '.');
    if (date.empty()) return kBadValue;
    Statement st(c.Db(),
                 "SELECT q.ID FROM OrnQuery q JOIN OrnQueryInputParam p ON p.QueryID = q.ID "
                 "WHERE q.QueryType = ?1 AND q.AccBalance = ?2 AND q.AccClient = ?3 AND q.AccKey = ?4 "
                 "AND p.NameParam = 'Date' AND replace(p.Value, '/', '.') = ?5 ORDER BY q.ID");
    st.Bind(1, int64_t{c.Long("IsBYR", 1) != 0 ? 3 : 5})
        .Bind(2, c.Long("AccBalance"))
        .Bind(3, c.Long("AccClient"))
        .Bind(4, c.Long("AccKey"))
        .Bind(5, date);
    c.AddRows(st);
    return kOk;
}

// The number of the currency whose ISO letters are given; no row for letters
// the dictionary does not hold.
long GetCurrencyParamByISO(Call& c) {
    std::string iso = c.Text("CurrISO", "");
    Statement st(c.Db(), "SELECT AnalyticCode FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 4 "
                         "AND upper(trim(Measure)) = upper(trim(?)) ORDER BY AnalyticCode");
    st.Bind(1, iso);
    c.AddRows(st);
    return kOk;
}

struct StatementProcRegistrar {
    StatementProcRegistrar() {
        Catalogue::Instance().Register("GetIDVpsk", GetIDVpsk, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("GetCurrencyParamByISO", GetCurrencyParamByISO, Access::Read,
                                       rights::Everyone());
    }
} g_statementProcRegistrar;

} // namespace

} // namespace orn::db
