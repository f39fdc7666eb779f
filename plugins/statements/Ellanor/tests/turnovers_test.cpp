// The incoming turnovers of the periodic-mailing day statements, the client's
// account list with its merging, and the order of the rows.
#include <gtest/gtest.h>

#include "../turnovers.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/tests/plugtest.h"

using CLIENT_SQUERY::sQuery;
using namespace ellanor;

namespace {

class Turnovers : public plugtest::Db {
protected:
    void SetUp() override {
        // The base call comes first because it provides the connection behind sql. The currency
        // list must be there before a Load, since rows take their currency code and letters from
        // it.
        plugtest::Db::SetUp();
        GetGlobalData()->CurrOfficer = 1;
        GetGlobalData()->ModeReport = 0;
        GetGlobalData()->NatCurrency = 933;
        GetGlobalData()->IbanMode = 1;
        table.LoadCurrencies(sql);
        Date today;
        filter.Begin = Date(1, today.GetMonth(), today.GetYear());
        filter.End = today + 1;
    }
    // Stores a statement with its answer lines and returns its ID. Failures are EXPECTs because an
    // ASSERT needs a function that returns void. date2 becomes the Date2 parameter, which edition
    // 15 takes as the statement date when it decides between old and new roubles.
    long Statement(long type, std::initializer_list<const char*> lines, long status = 1,
                   const char* date2 = nullptr) {
        sQuery q;
        q.QueryType = type;
        q.Officer = 1;
        q.Err.Status = status;
        q.Account = Account(3012, 12345678, 9);
        if (date2) q.AddParam(sInputParam(0, 0, "Date2", date2));
        EXPECT_EQ(1, q.Insert(sql, 1));
        for (const char* l : lines) {
            long id = q.ID;
            sql->SetProcCmd("OrnQueryAnswerInsert");
            sql->SetParam("ID", &id);
            sql->SetParam("@OutputParam", l);
            EXPECT_EQ(1, sql->ExecProc());
        }
        return q.ID;
    }
    // filter is declared before table because table keeps its address. A test can change filter
    // later, and the next Load or BuildShownRows works with the new values.
    sTurnoverFilter filter;
    CTurnoverTable table{&filter};
};

TEST_F(Turnovers, PaymentsPairByOccurrenceAndOnlyCreditsAreShown) {
    // Four DocDate lines make four rows, and the nth line of each key goes to the nth row. Row 2
    // has a credit of 0.00 and row 4 none at all, so rows 1 and 3 are shown.
    Statement(3,
              {"Db=0", "Credit=100.50", "Nazn=за товар\r\nпо счету C:\\1", "KorName=ООО А",
               "DocDate=14.03.2024", "Db=100", "Credit=0.00", "Nazn=возврат", "KorName=ООО Б",
               "DocDate=14.03.2024", "Credit=0.01", "Nazn=x=y", "DocDate=15.03.2024", "DocDate=15.03.2024"});
    // Each I2 line starts a currency row. USD is found by its letters and 978 by its code; 999 is
    // not in the list and keeps its code with empty letters. A credit of -5 is not zero, so it is
    // shown.
    Statement(5, {"I2=USD", "CreQ=10", "Nazn=usd", "DocDate=14.03.2024", "I2=978", "CreQ=-5",
                  "DocDate=14.03.2024", "I2=999", "CreQ=1"});
    Statement(3, {"Credit=7", "DocDate=14.03.2024"}, 8); // not a periodic mailing
    ASSERT_EQ(1, table.Load());
    ASSERT_EQ(7u, table.m_rows.size()); // four rouble payments, three currency ones
    ASSERT_EQ(5u, table.m_shown.size());
    EXPECT_DOUBLE_EQ(100.50, table.m_shown[0]->Credit);
    EXPECT_STREQ("за товарпо счету C:/1", table.m_shown[0]->Purpose.GetString());
    EXPECT_EQ(933, table.m_shown[0]->Currency);
    EXPECT_STREQ("x=y", table.m_shown[1]->Purpose.GetString());
    EXPECT_EQ(840, table.m_shown[2]->Currency);
    EXPECT_STREQ("USD", table.m_shown[2]->Letters.GetString());
    EXPECT_EQ(978, table.m_shown[3]->Currency);
    EXPECT_STREQ("EUR", table.m_shown[3]->Letters.GetString());
    EXPECT_EQ(999, table.m_shown[4]->Currency);
    EXPECT_TRUE(table.m_shown[4]->Letters.IsEmpty());
}

// Amounts are read whole, blanks between their groups included; one that reads only in part is none.
TEST_F(Turnovers, AmountsAreReadWholeOrNotAtAll) {
    // "1 500.00" reads as 1500. "5-" reads only in part and gives no amount, so its row is left
    // out like one with a zero credit.
    Statement(3, {"Credit=1 500.00", "DocDate=14.03.2024", "Credit=5-", "DocDate=14.03.2024"});
    ASSERT_EQ(1, table.Load());
    ASSERT_EQ(1u, table.m_shown.size());
    EXPECT_DOUBLE_EQ(1500, table.m_shown[0]->Credit);
}

TEST_F(Turnovers, EditionNineShowsAPaymentOnceAndHidesItOutsideThePeriodUnlessAllAreAsked) {
    CTurnoverTable nine(&filter, 9);
    nine.LoadCurrencies(sql);
    Date today;
    char inside[32];
    std::snprintf(inside, sizeof inside, "DocDate=%02d.%02d.%04ld", today.GetDay(), today.GetMonth(),
                  today.GetYear());
    // The payment of 2000 lies outside the period, and the next statement repeats payment 7, so
    // one row is left. With ShowAll the old payment joins and the repeat still stays out, which
    // makes two. BuildShownRows works on the rows already loaded, so no second Load is needed.
    Statement(3, {"Credit=10", "Num=7", inside, "Credit=20", "DocDate=01.01.2000"});
    Statement(3, {"Credit=10", "Num=7", inside}); // the same payment in a second statement
    ASSERT_EQ(1, nine.Load());
    ASSERT_EQ(1u, nine.m_shown.size());
    EXPECT_STREQ("7", nine.m_shown[0]->Number.GetString());
    filter.ShowAll = 1;
    nine.BuildShownRows();
    EXPECT_EQ(2u, nine.m_shown.size());
}

TEST_F(Turnovers, EditionFifteenReadsPeriodStatementsAndKeepsTheFiltersCurrency) {
    Statement(400, {"Credit=5", "Num=12", "OpDate=29.06.2016", "DocDate=29.06.2016"}, 1, "30.06.2016");
    // Edition 15 takes currency credits from Cre, so the row with CreQ=4 has a zero credit and
    // stays hidden. The filter -1 leaves the rouble payment and Cre=3; 933 and 974 both find the
    // old-rouble payment.
    Statement(600, {"I2=840", "Cre=3", "DocDate=29.06.2016", "I2=840", "CreQ=4", "DocDate=29.06.2016"});
    struct Case {
        long currency;
        size_t shown;
    } cases[] = {{-1, 2}, {933, 1}, {974, 1}, {840, 1}};
    for (const Case& c : cases) {
        filter.Currency = c.currency;
        CTurnoverTable fifteen(&filter, 15);
        fifteen.LoadCurrencies(sql);
        ASSERT_EQ(1, fifteen.Load());
        EXPECT_EQ(c.shown, fifteen.m_shown.size()) << c.currency;
        if (c.currency == 933) {
            EXPECT_EQ(974, fifteen.m_shown[0]->Currency)
                << "a statement before the denomination is in old roubles";
            EXPECT_STREQ("BYR", fifteen.m_shown[0]->Letters.GetString());
            EXPECT_STREQ("12", fifteen.m_shown[0]->Number.GetString());
            EXPECT_EQ(29, fifteen.m_shown[0]->OrderDate.GetDay());
        }
    }
}

TEST_F(Turnovers, RowsSortByTheirKeysNegativeAmountsAsNumbers) {
    auto row = [&](double credit, int day) {
        auto r = std::make_unique<CTurnoverRow>();
        r->Credit = credit;
        r->DocDate = Date(static_cast<unsigned char>(day), 3, 2024);
        table.m_rows.push_back(std::move(r));
    };
    // In edition 0 key 5 is the credit and key 1 the document date. Key 5 alone does not fix the
    // order of the two rows of 0.5, so the first check compares amounts only; adding key 1 puts
    // day 1 before day 5.
    row(-2, 3), row(-10, 2), row(0.5, 1), row(-1, 1), row(0.5, 0 + 5);
    table.BuildShownRows();
    table.m_sortKeys = {5};
    table.Sort();
    std::vector<double> credits;
    for (auto* r : table.m_shown)
        credits.push_back(r->Credit);
    EXPECT_EQ((std::vector<double>{-10, -2, -1, 0.5, 0.5}), credits);
    table.m_sortKeys = {5, 1};
    table.Sort();
    EXPECT_EQ(1, table.m_shown[3]->DocDate.GetDay());
    EXPECT_EQ(5, table.m_shown[4]->DocDate.GetDay());
}

TEST_F(Turnovers, TheMergedAccountListKeepsOneEntryPerIban) {
    Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
         "VALUES "
         "(3012, 12345678, 9, 840, 'BY71DEMO30120012345678900933', 1, 1, 'ООО Демо')");
    Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
         "VALUES "
         "(3014, 1, 1, 840, 'BY20DEMO30140000000100000840', 1, 1, 'ООО Демо')");
    Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
         "VALUES "
         "(3014, 1, 1, 978, 'BY20DEMO30140000000100000840', 1, 1, 'ООО Демо')");
    AccountList plain, merged;
    // Three rows are inserted and four are expected: the fixture's database already holds a rouble
    // account under the first IBAN.
    ASSERT_EQ(1, LoadAccountsList(plain, false, sql));
    EXPECT_EQ(4u, plain.size());
    EXPECT_EQ(1, plain[0]->Rouble) << "roubles first";
    ASSERT_EQ(1, LoadAccountsList(merged, true, sql));
    ASSERT_EQ(2u, merged.size());
    // Two currencies of one account keep the flag 0; a rouble and a currency row make -1, after it.
    EXPECT_EQ(0, merged[0]->Rouble);
    EXPECT_EQ(0, merged[0]->Currency);
    EXPECT_EQ(-1, merged[1]->Rouble);
    EXPECT_EQ(0, merged[1]->Currency);
    EXPECT_NE(-1, merged[1]->GetText().Find("(рубли/валюта)"));
    const sAccListRec* usd = FindAccountByIbanCurr(plain, IBAN("BY71DEMO30120012345678900933"), 840);
    ASSERT_NE(nullptr, usd);
    EXPECT_EQ(840, usd->Currency);
    EXPECT_EQ(nullptr, FindAccountByIbanCurr(plain, IBAN("BY71DEMO30120012345678900933"), 978));
}

} // namespace
