/*
 * Builds the statement rows in stages: headers and parameters from the query list, the answer
 * lines of each statement, then rows parsed from those lines. Load runs them in that order, since
 * LoadTurnovers walks m_statements and ParseTurnovers appends to m_rows what ApplyFilter then
 * picks from. m_shown points into m_rows, so the rows must live as long as it is in use. The
 * account and the period go into the database query, while PassesFilter tests account group,
 * currency and zero turnovers on rows already parsed.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/querystream.h"
#include "plugins/statements/common/daytext.h"
#include "plugins/statements/common/querylist.h"

using CLIENT_SQUERY::sQuery;

namespace dovrane {

namespace {

using statements::DayOf;

// Amounts compare at two decimals through their "%030.2f" texts, the result
// reversed when both are negative.
int CompareAmounts(double a, double b) {
    char ta[64], tb[64];
    // Zero padding makes the text order follow the numeric order, and '-' sorts before '0', so a
    // negative comes before a positive without help. Two negatives come out backwards: -20 against
    // -5 gives 1 from strcmp, turned into -1.
    std::snprintf(ta, sizeof ta, "%030.2f", a);
    std::snprintf(tb, sizeof tb, "%030.2f", b);
    int c = std::strcmp(ta, tb);
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    return a < 0 && b < 0 ? -c : c;
}

bool IsZero(double a) {
    return CompareAmounts(a, 0) == 0;
}

// A statement the bank gave: sent by itself or answering the client's request,
// its answer in or being taken in; one still on its way or refused is none.
bool Received(const sQuery& q) {
    const long s = q.Err.Status;
    return (s >= 1 && s <= 7) || s == 12 || s == 15;
}

} // namespace

sVpskSheetFilter::sVpskSheetFilter() {
    Date today;
    Begin = Date(1, today.GetMonth(), today.GetYear());
    // The last day is the first of the next month less one day, so month lengths and leap years
    // need no table: in December 2024 it is 01.01.2025 less one, 31.12.2024.
    const int month = today.GetMonth() == 12 ? 1 : today.GetMonth() + 1;
    const long year = today.GetMonth() == 12 ? today.GetYear() + 1 : today.GetYear();
    End = Date(1, static_cast<unsigned char>(month), year) - 1;
}

// n counts from 1 over the items with this key alone, whatever stands between them; fewer than n
// give an empty string.
CString GetNthValue(const std::vector<sAnswerItem>& items, const char* key, int n) {
    int seen = 0;
    for (const sAnswerItem& i : items)
        if (i.Key == key && ++seen == n) return i.Value;
    return CString();
}

void ResolveCurrency(const CString& text, long& code, CString& letters) {
    // atol gives 0 for letters, which sends the text to the dictionary: "840" stays 840, "EUR"
    // becomes 978. A code without letters in the dictionary leaves letters empty.
    code = std::atol(text);
    if (code == 0) code = CCurrencyDictionary::GetCodeByISO(text);
    const char* iso = CCurrencyDictionary::GetISO(code);
    letters = iso ? CString(iso).Left(3) : CString();
}

// The first key that tells the rows apart decides. An unknown key counts as a tie, and with no
// keys every pair is equal.
int CompareSheetRows(const sVpskSheetRow& a, const sVpskSheetRow& b, const std::vector<long>& keys) {
    for (long key : keys) {
        int c = 0;
        switch (key) {
        case 1:
            c = a.StatementDate < b.StatementDate ? -1 : b.StatementDate < a.StatementDate ? 1 : 0;
            break;
        case 2:
            c = a.Account < b.Account ? -1 : b.Account < a.Account ? 1 : 0;
            break;
        case 3:
            c = a.Currency < b.Currency ? -1 : a.Currency > b.Currency ? 1 : 0;
            break;
        case 4:
            c = CompareAmounts(a.InDebit, b.InDebit);
            break;
        case 5:
            c = CompareAmounts(a.InCredit, b.InCredit);
            break;
        case 6:
            c = CompareAmounts(a.Debit, b.Debit);
            break;
        case 7:
            c = CompareAmounts(a.Credit, b.Credit);
            break;
        case 8:
            c = CompareAmounts(a.OutDebit, b.OutDebit);
            break;
        case 9:
            c = CompareAmounts(a.OutCredit, b.OutCredit);
            break;
        default:
            break;
        }
        if (c != 0) return c;
    }
    return 0;
}

void CVpskSheet::ClearSheet() {
    m_shown.clear();
    m_rows.clear();
    m_statements.clear();
}

long CVpskSheet::LoadStatements(long queryType, const std::function<void(const char*)>& status) {
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        const long rc = own.GetReturnValue();
        ShowError(rc);
        // 1 means success to the callers, so a failed connection that reports 1 is turned into 0.
        return rc == 1 ? 0 : rc;
    }
    statements::QueryListCall call(queryType, m_filter->Account, m_filter->Begin, m_filter->End);
    call.Bind(own);
    ReadQueryRows(
        own, own.IsADO() != 0,
        [&](const sQueryHeaderRow& h) {
            auto q = std::make_unique<sQuery>();
            h.Fill(*q);
            m_statements.push_back(std::move(q));
            if (status) status("Загрузка выписок...");
        },
        [&](const sQueryParamRow& p) {
            if (!m_statements.empty())
                m_statements.back()->AddParam(sInputParam(m_statements.back()->ID, p.num, p.name, p.value));
        },
        [&] {
            // A statement not received is dropped here and not at its header: without its entry at
            // the back, its parameter rows would be added to the statement before it.
            if (!m_statements.empty() && !Received(*m_statements.back())) m_statements.pop_back();
        });
    const long rc = own.GetReturnValue();
    own.ShutConnection();
    if (rc != 1) ShowError(rc);
    return rc;
}

long CVpskSheet::LoadTurnovers() {
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        ShowError(own.GetReturnValue());
        return own.GetReturnValue();
    }
    for (const auto& statement : m_statements) {
        std::vector<sAnswerItem> items;
        const long rc = LoadAnswerLines(own, statement->ID, items, false);
        if (rc != 1) {
            own.ShutConnection();
            ShowError(rc);
            return rc;
        }
        ParseTurnovers(items, *statement);
    }
    own.ShutConnection();
    return 1;
}

// Appends one row for type 3 and one per "I1" line for other types; a currency answer without "I1"
// adds none.
void CVpskSheet::ParseTurnovers(const std::vector<sAnswerItem>& items, const sQuery& statement) {
    sVpskSheetRow row;
    row.StatementId = statement.ID;
    CString date;
    statement.GetParam("Date", date);
    row.StatementDate = DayOf(date);
    row.Account = statement.IBAN;
    const bool rouble = statement.QueryType == 3;
    if (rouble) ResolveCurrency("933", row.Currency, row.Letters);
    std::vector<sAnswerItem> kept;
    for (const sAnswerItem& i : items) {
        // Each row carries the whole answer, not just its own section, because the window prints a
        // statement from the Items of whichever row was chosen.
        row.Items.push_back(i);
        if (rouble) {
            const double a = AnswerAmount(i.Value);
            if (i.Key == "DebIn")
                row.InDebit = a;
            else if (i.Key == "CrIn")
                row.InCredit = a;
            else if (i.Key == "DB")
                row.Debit = a;
            else if (i.Key == "CR")
                row.Credit = a;
            else if (i.Key == "DebOut")
                row.OutDebit = a;
            else if (i.Key == "CrOut")
                row.OutCredit = a;
        } else {
            for (const char* k : {"I1", "InDebQ", "InCreQ", "DebVQ", "CreVQ", "OutDebQ", "OutCreQ"})
                if (i.Key == k) kept.push_back(i);
        }
    }
    if (rouble) {
        m_rows.push_back(std::make_unique<sVpskSheetRow>(row));
        return;
    }
    int k = 0;
    for (const sAnswerItem& i : kept) {
        // The kth "I1" is paired with the kth value of each other key: with I1=840 and then
        // I1=EUR, k is 2 for the second, and its OutDebQ is the second one in the answer.
        if (i.Key != "I1") continue;
        ++k;
        auto r = std::make_unique<sVpskSheetRow>();
        r->StatementId = row.StatementId;
        r->StatementDate = row.StatementDate;
        r->Account = row.Account;
        r->Items = row.Items;
        ResolveCurrency(i.Value, r->Currency, r->Letters);
        r->InDebit = AnswerAmount(GetNthValue(kept, "InDebQ", k));
        r->InCredit = AnswerAmount(GetNthValue(kept, "InCreQ", k));
        r->Debit = AnswerAmount(GetNthValue(kept, "DebVQ", k));
        r->Credit = AnswerAmount(GetNthValue(kept, "CreVQ", k));
        r->OutDebit = AnswerAmount(GetNthValue(kept, "OutDebQ", k));
        r->OutCredit = AnswerAmount(GetNthValue(kept, "OutCreQ", k));
        m_rows.push_back(std::move(r));
    }
}

bool CVpskSheet::PassesFilter(const sVpskSheetRow& row) const {
    const long national = GetGlobalData()->NatCurrency;
    // Code 974 counts as roubles beside the national currency, so the rouble group shows both and
    // the currency group neither.
    const bool roubles = row.Currency == 974 || row.Currency == national;
    if (m_filter->AccountGroup == 1 && roubles) return false;
    if (m_filter->AccountGroup == 2 && !roubles) return false;
    // A row whose currency was not resolved (0) passes whatever currency is chosen.
    if (m_filter->Currency != 0 && row.Currency != 0 && m_filter->Currency != row.Currency) return false;
    if (!m_filter->HideZero) return true;
    // Only turnovers count: a row with a balance of 100 and no movement is hidden.
    return !IsZero(row.Credit) || !IsZero(row.Debit);
}

int CVpskSheet::ApplyFilter() {
    m_shown.clear();
    m_shown.reserve(1024);
    for (const auto& r : m_rows)
        if (PassesFilter(*r)) m_shown.push_back(r.get());
    return static_cast<int>(m_rows.size());
}

// Moves the pointers only, so m_rows keeps the load order. std::sort is not stable: rows equal
// under all keys may come in either order.
void CVpskSheet::SortSheetRows() {
    std::sort(m_shown.begin(), m_shown.end(), [&](const sVpskSheetRow* a, const sVpskSheetRow* b) {
        return CompareSheetRows(*a, *b, m_sortKeys) < 0;
    });
}

long CVpskSheet::Load(const std::function<void(const char*)>& status) {
    if (status) status("Ждите...");
    ClearSheet();
    // Type 3 goes first, which puts rouble rows before currency rows until they are sorted. A
    // failing list ends the load before any answers are read.
    for (long type : {3L, 5L})
        if (long rc = LoadStatements(type, status); rc != 1) return rc;
    LoadTurnovers();
    ApplyFilter();
    if (status) status("Готово!");
    return 1;
}

} // namespace dovrane
