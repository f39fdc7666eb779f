// The statement sheet from the database: the day statements the bank gave,
// by itself or answering a request, one row per rouble statement and per
// currency section, filtered and ordered as the grid shows them.
#include <gtest/gtest.h>

#include "../sheet.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/tests/plugtest.h"

using CLIENT_SQUERY::sQuery;
using namespace dovrane;

namespace {

// Each test writes its statements into the test database and loads them back through the sheet, or
// puts rows straight into m_rows where only filtering and sorting are at stake.
class Sheet : public plugtest::Db {
protected:
    void SetUp() override {
        plugtest::Db::SetUp();
        CCurrencyDictionary::InitDictionary(sql);
        GetGlobalData()->CurrOfficer = 1;
        GetGlobalData()->ModeReport = 0;
        // The row filter counts this code as roubles, and rouble statements are given 933, so the
        // two have to agree.
        GetGlobalData()->NatCurrency = 933;
    }
    // Inserts a statement dated 15.03.2024 with the given status, then its answer lines one by one
    // in the order listed, and returns the new ID. With sent, DateTimeSent is stamped afterwards,
    // which makes it one the client asked for.
    long Statement(long type, long status, std::initializer_list<const char*> lines, bool sent = false) {
        sQuery q;
        q.QueryType = type;
        q.Officer = 1;
        q.Err.Status = status;
        q.Account = Account(3012, 12345678, 9);
        q.AddParam(sInputParam(0, 0, "Date", "15.03.2024"));
        EXPECT_EQ(1, q.Insert(sql, 1));
        if (sent) Exec("UPDATE OrnQuery SET DateTimeSent = '2024-03-15 10:00:00.000' WHERE ID = @ID", q.ID);
        for (const char* l : lines) {
            long id = q.ID;
            sql->SetProcCmd("OrnQueryAnswerInsert");
            sql->SetParam("ID", &id);
            sql->SetParam("@OutputParam", l);
            EXPECT_EQ(1, sql->ExecProc());
        }
        return q.ID;
    }
    // The sheet keeps a pointer to filter, so filter is declared first, and a test may change it
    // between calls.
    sVpskSheetFilter filter;
    CVpskSheet sheet{&filter};
};

// Amounts are read whole, blanks between their groups included; one that reads only in part is 0.
TEST_F(Sheet, AmountsAreReadWholeOrNotAtAll) {
    Statement(3, 1, {"CrIn=1 500.00", "DB=200.00-", "CrOut=1 300.00"});
    ASSERT_EQ(1, sheet.Load([](const char*) {}));
    ASSERT_EQ(1u, sheet.m_rows.size());
    EXPECT_DOUBLE_EQ(1500, sheet.m_rows[0]->InCredit);
    // "200.00-" reads only up to its trailing minus, so the debit is 0 and not 200.
    EXPECT_DOUBLE_EQ(0, sheet.m_rows[0]->Debit);
    EXPECT_DOUBLE_EQ(1300, sheet.m_rows[0]->OutCredit);
}

// The period's last day counts whole: a statement taken in on its evening is
// listed, one taken in at the next midnight is not.
TEST_F(Sheet, TheLastDayOfThePeriodCountsWhole) {
    filter.Begin = Date(1, 3, 2024);
    filter.End = Date(31, 3, 2024);
    const long evening = Statement(3, 1, {"CrIn=1.00"});
    const long next = Statement(3, 1, {"CrIn=2.00"});
    // DateTimeIn is set by hand because the period is matched against it and not against the
    // "Date" parameter, which is 15.03.2024 in both.
    Exec("UPDATE OrnQuery SET DateTimeIn = '2024-03-31 18:30:00.000' WHERE ID = @ID", evening);
    Exec("UPDATE OrnQuery SET DateTimeIn = '2024-04-01 00:00:00.000' WHERE ID = @ID", next);
    ASSERT_EQ(1, sheet.Load([](const char*) {}));
    ASSERT_EQ(1u, sheet.m_rows.size());
    EXPECT_EQ(evening, sheet.m_rows[0]->StatementId);
}

TEST_F(Sheet, RoubleAndCurrencyStatementsReceivedBecomeRows) {
    const long rouble = Statement(
        3, 1, {"DebIn=0.00", "CrIn=1500.00", "DB=200.00", "CR=0.00", "DebOut=0.00", "CrOut=1300.00"});
    const long currency =
        Statement(5, 12,
                  {"I1=840", "InDebQ=0", "InCreQ=10", "DebVQ=5", "CreVQ=0", "OutDebQ=0", "OutCreQ=5",
                   "I1=EUR", "InDebQ=1", "InCreQ=2", "DebVQ=0", "CreVQ=0", "OutDebQ=3", "OutCreQ=4"});
    Statement(3, 8, {"CrIn=1"});        // still being made: status 8
    Statement(3, 18, {"CrIn=1"}, true); // sent, not answered yet
    // The statement the client asked for and the bank answered is received too.
    const long asked = Statement(3, 12, {"CrIn=7.00"}, true);
    std::vector<std::string> status;
    ASSERT_EQ(1, sheet.Load([&](const char* s) { status.push_back(s); }));
    EXPECT_EQ("Готово!", status.back());
    // One row for the first rouble statement, one for the answered request and two for the
    // currency sections. The request's row comes before them although it was inserted later,
    // because Load reads type 3 before type 5.
    ASSERT_EQ(4u, sheet.m_rows.size());
    EXPECT_EQ(asked, sheet.m_rows[1]->StatementId);
    EXPECT_DOUBLE_EQ(7, sheet.m_rows[1]->InCredit);
    const sVpskSheetRow& r = *sheet.m_rows[0];
    EXPECT_EQ(rouble, r.StatementId);
    EXPECT_EQ(933, r.Currency);
    EXPECT_STREQ("BYN", r.Letters.GetString());
    EXPECT_EQ(0, r.StatementDate - Date(15, 3, 2024));
    EXPECT_DOUBLE_EQ(1500, r.InCredit);
    EXPECT_DOUBLE_EQ(200, r.Debit);
    EXPECT_DOUBLE_EQ(1300, r.OutCredit);
    EXPECT_EQ(6u, r.Items.size());
    const sVpskSheetRow& usd = *sheet.m_rows[2];
    EXPECT_EQ(currency, usd.StatementId);
    EXPECT_EQ(840, usd.Currency);
    EXPECT_DOUBLE_EQ(10, usd.InCredit);
    EXPECT_DOUBLE_EQ(5, usd.Debit);
    EXPECT_DOUBLE_EQ(5, usd.OutCredit);
    const sVpskSheetRow& eur = *sheet.m_rows[3];
    EXPECT_EQ(978, eur.Currency) << "ISO letters go through the currency dictionary";
    EXPECT_DOUBLE_EQ(3, eur.OutDebit);
    // Both sections together, 7 lines each: a currency row keeps the full answer.
    EXPECT_EQ(14u, eur.Items.size());
}

TEST_F(Sheet, TheFilterKeepsTheGroupTheCurrencyAndTheTurnovers) {
    auto row = [](long currency, double debit, double credit) {
        auto r = std::make_unique<sVpskSheetRow>();
        // Every row has a balance of 100, so the cases also show that hiding by zero turnovers
        // ignores balances.
        r->Currency = currency, r->Debit = debit, r->Credit = credit, r->InCredit = 100;
        return r;
    };
    sheet.m_rows.push_back(row(933, 0, 0));
    sheet.m_rows.push_back(row(974, 0.01, 0));
    sheet.m_rows.push_back(row(840, 0, 5));
    // shown lists the currencies expected in m_shown, in load order. Group 2 gives 933 and 974
    // because both codes count as roubles; hideZero drops 933 alone, whose turnovers are both 0,
    // while 974 stays for its 0.01.
    struct Case {
        long group, currency, hideZero;
        std::vector<long> shown;
    } cases[] = {
        {0, 0, 0, {933, 974, 840}}, {0, 0, 1, {974, 840}}, {1, 0, 0, {840}},
        {2, 0, 0, {933, 974}},      {0, 840, 0, {840}},
    };
    for (const Case& c : cases) {
        filter.AccountGroup = c.group, filter.Currency = c.currency, filter.HideZero = c.hideZero;
        // ApplyFilter starts from m_rows each time, so one case leaves nothing behind for the
        // next.
        sheet.ApplyFilter();
        std::vector<long> shown;
        for (auto* r : sheet.m_shown)
            shown.push_back(r->Currency);
        EXPECT_EQ(c.shown, shown) << c.group << " " << c.currency << " " << c.hideZero;
    }
}

TEST_F(Sheet, RowsSortByTheirKeysAndNegativeAmountsCompareAsNumbers) {
    auto row = [](long currency, double out) {
        auto r = std::make_unique<sVpskSheetRow>();
        r->Currency = currency, r->OutDebit = out;
        return r;
    };
    sheet.m_rows.push_back(row(840, -5));
    sheet.m_rows.push_back(row(933, -20));
    sheet.m_rows.push_back(row(840, 3));
    // Sorting works on m_shown, which is empty until the filter has run.
    sheet.ApplyFilter();
    // Key 8 is the outgoing debit. As plain texts -5 would come before -20, so the order expected
    // here needs the reversal for two negatives.
    sheet.m_sortKeys = {8};
    sheet.SortSheetRows();
    EXPECT_DOUBLE_EQ(-20, sheet.m_shown[0]->OutDebit);
    EXPECT_DOUBLE_EQ(-5, sheet.m_shown[1]->OutDebit);
    EXPECT_DOUBLE_EQ(3, sheet.m_shown[2]->OutDebit);
    // The currency decides first and the amount only within it: 840 with -5, 840 with 3, then 933
    // with -20.
    sheet.m_sortKeys = {3, 8};
    sheet.SortSheetRows();
    EXPECT_EQ(840, sheet.m_shown[0]->Currency);
    EXPECT_DOUBLE_EQ(-5, sheet.m_shown[0]->OutDebit);
    EXPECT_EQ(933, sheet.m_shown[2]->Currency);
}

} // namespace
