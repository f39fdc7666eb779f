// The incoming turnovers that a document form picks from: the client's
// accounts, the filter of the search, and the turnover rows read from the
// periodic-mailing day statements of a period, kept apart from the windows.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "pluginlib/squery.h"
#include "plugins/statements/common/answerlines.h"
#include "platform/win/cstring.h"

class MarvoSql;

namespace ellanor {

struct sTurnoverFilter {
    Date Begin{0L}, End{0L};
    IBAN Acc;
    long ShowAll = 0;
    long ReadOnlyAcc = 0;
    long Currency = -1;
    long ReadOnlyCurr = 0;
};

// One account of the client's list; after merging, one per IBAN.
struct sAccListRec {
    Account Acc;
    long Rouble = 0; // 1 rouble, 0 currency, -1 both (merged)
    CString Name;
    long Currency = 0;
    CString Iban;
    CString GetText() const;
};
using AccountList = std::vector<std::unique_ptr<sAccListRec>>;

long LoadAccountsList(AccountList& list, bool merge, MarvoSql* sql);
const sAccListRec* FindAccountByIbanCurr(const AccountList& list, const IBAN& iban, long currency);
const sAccListRec* FindAccountByIban(const AccountList& list, const IBAN& iban);

using ::sAnswerItem;

struct CTurnoverRow {
    long StatementId = 0;
    Date DocDate{0L};
    IBAN Acc;
    long Currency = 0;
    CString Letters;
    double Debit = 0, Credit = 0;
    CString Purpose, Correspondent;
    Date OrderDate{0L};
    CString Number;
    // -1, 0 or 1 by the first key that differs (1..9, ascending).
    int Compare(const CTurnoverRow& other, const std::vector<long>& keys) const;
    // The same over the columns of the edition-9 table: 1 date, 2 number,
    // 3 account, 4 currency, 5 debit, 6 credit, 7 purpose, 8 correspondent.
    int CompareNumbered(const CTurnoverRow& other, const std::vector<long>& keys) const;
    // One payment met in two statements.
    bool IsSameTurnover(const CTurnoverRow& other) const;
};

// Every CR and LF removed, every "\" made "/".
CString CleanText(const CString& text);

// The table's bank edition: 15 and 9 read their own statements and keys.
class CTurnoverTable {
public:
    explicit CTurnoverTable(const sTurnoverFilter* filter, int edition = 0)
        : m_filter(filter), m_edition(edition) {}
    int Edition() const { return m_edition; }

    bool BeginLoad() { return m_loading.exchange(1) == 0; }
    void EndLoad() { m_loading.store(0); }
    bool Loading() const { return m_loading.load() != 0; }

    void LoadCurrencies(MarvoSql* sql);
    // The whole load on connections of its own; caption gets the progress.
    // 1, or the failing list's result (its text was shown).
    long Load(const std::function<void(const CString&)>& caption = {});
    long LoadStatements(long queryType, const std::function<void(const CString&)>& caption = {});
    long LoadTurnovers(const std::function<void(const CString&)>& caption = {});
    void ParseTurnovers(const std::vector<sAnswerItem>& items, const CLIENT_SQUERY::sQuery& statement);
    void ResolveCurrency(const CString& text, long& code, CString& letters) const;
    void BuildShownRows();
    void Sort();

    std::vector<sChoiceAnalytic> m_currencies;
    std::vector<std::unique_ptr<CLIENT_SQUERY::sQuery>> m_statements;
    std::vector<std::unique_ptr<CTurnoverRow>> m_rows;
    std::vector<CTurnoverRow*> m_shown;
    std::vector<long> m_sortKeys;

private:
    const sTurnoverFilter* m_filter;
    int m_edition;
    Date m_denomination{0L}; // the denomination's date when it is in force, read by LoadTurnovers
    std::atomic<int> m_loading{0};
};

} // namespace ellanor
