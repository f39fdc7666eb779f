// The statement sheet: the day statements (types 3 and 5) that the bank sent
// by itself for the client's accounts in a period, one row per rouble
// statement and per currency of a currency statement, with the balances and
// turnovers the answers carry; filtered and sorted for the grid. The load runs
// on a worker with connections of its own.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "pluginlib/squery.h"
#include "plugins/statements/common/answerlines.h"
#include "platform/win/cstring.h"

class MarvoSql;

namespace dovrane {

using ::sAnswerItem;

struct sVpskSheetRow {
    long StatementId = 0;
    Date StatementDate{0L};
    IBAN Account;
    long Currency = 0;
    CString Letters;
    double InDebit = 0, InCredit = 0, Debit = 0, Credit = 0, OutDebit = 0, OutCredit = 0;
    std::vector<sAnswerItem> Items;
};

struct sVpskSheetFilter {
    sVpskSheetFilter();
    Date Begin{0L}, End{0L};
    long AccountGroup = 0; // 0 all, 1 currency accounts, 2 rouble accounts, 3.. one entry of the list
    ::Account Account;
    long Currency = 0;
    long HideZero = 0;
};

// A code text or ISO letters: the code and its letters (at most 3).
void ResolveCurrency(const CString& text, long& code, CString& letters);
// -1, 0 or 1 over the keys 1..9 (date, account, currency, the six amounts).
int CompareSheetRows(const sVpskSheetRow& a, const sVpskSheetRow& b, const std::vector<long>& keys);

class CVpskSheet {
public:
    explicit CVpskSheet(sVpskSheetFilter* filter) : m_filter(filter) {}

    // The whole load on connections of its own; status gets the progress
    // texts. 1, or the failing list's result (its text was shown).
    long Load(const std::function<void(const char*)>& status = {});
    long LoadStatements(long queryType, const std::function<void(const char*)>& status = {});
    long LoadTurnovers();
    void ParseTurnovers(const std::vector<sAnswerItem>& items, const CLIENT_SQUERY::sQuery& statement);
    int ApplyFilter();
    bool PassesFilter(const sVpskSheetRow& row) const;
    void SortSheetRows();
    void ClearSheet();

    std::vector<std::unique_ptr<sVpskSheetRow>> m_rows;
    std::vector<sVpskSheetRow*> m_shown;
    std::vector<std::unique_ptr<CLIENT_SQUERY::sQuery>> m_statements;
    std::vector<long> m_sortKeys;

private:
    sVpskSheetFilter* m_filter;
};

} // namespace dovrane
