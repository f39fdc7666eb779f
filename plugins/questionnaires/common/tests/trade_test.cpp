// The trade structure: its text written and read back, the shares and the
// total row computed, the rules of this year's values without data.
#include <gtest/gtest.h>

#include <cstring>

#include "plugins/questionnaires/common/trade.h"

using namespace quest;

namespace {

const TableParam kTrade{"_TableTrade", "Структура товарооборота"};

std::unique_ptr<sTradeRow> Product(const char* name, double sum1, double sum2) {
    auto r = std::make_unique<sTradeRow>();
    std::strcpy(r->TradeProduct, name);
    r->TradeSum1 = sum1, r->TradeSum2 = sum2, r->TradeCur1 = 933, r->TradeCur2 = 933;
    return r;
}

} // namespace

// Shares of 300 and 100 are 75% and 25% under a total of 400; the text reads
// back as written; without this year's data its sums and shares are "-".
TEST(Trade, TotalsSharesAndTheTextReadBack) {
    CTradeWnd table(nullptr);
    auto& rows = table.GetRows();
    rows.push_back(Product("Хлеб", 300, 50));
    table.CalcTotals(0);
    ASSERT_EQ(2u, rows.size()) << "the first product brings the total row";
    rows.insert(rows.end() - 1, Product("Молоко", 100, 0));
    table.CalcTotals(0);
    ASSERT_EQ(3u, rows.size());
    EXPECT_STREQ("ИТОГО", rows[2]->TradeProduct);
    EXPECT_EQ(400, rows[2]->TradeSum1);
    EXPECT_EQ(100, rows[2]->TradeWeight1);
    EXPECT_EQ(75, rows[0]->TradeWeight1);
    EXPECT_EQ(25, rows[1]->TradeWeight1);
    EXPECT_EQ(0, rows[1]->TradeWeight2);

    CString text;
    MakeStrFromTradeVector(rows, 0, text);
    EXPECT_EQ(0, text.Find("TradeProduct=Хлеб~TradeSum1=300.00~TradeCur1=933~TradeCurPr1=BYN - после "
                           "деноминации~TradeWeightPr1=75.0%~TradeWeight1=75.0~TradeSum2=50.00~TradeCur2=933~"
                           "TradeCurPr2=BYN - после деноминации~TradeWeightPr2=100%~TradeWeight2=100.0~"))
        << text.GetString();
    Rows<sTradeRow> back;
    CString error;
    ASSERT_TRUE(MakeVectorFromTradeStr(back, text, 0, kTrade, error)) << error.GetString();
    ASSERT_EQ(3u, back.size());
    EXPECT_STREQ("Молоко", back[1]->TradeProduct);
    EXPECT_EQ(100, back[1]->TradeSum1);
    EXPECT_EQ(100, back[2]->TradeWeight1);

    MakeStrFromTradeVector(rows, 1, text);
    EXPECT_NE(-1,
              text.Find("~TradeSum2=-~TradeCur2=933~TradeCurPr2=BYN - после деноминации~TradeWeightPr2=-~"));
    back.clear();
    ASSERT_TRUE(MakeVectorFromTradeStr(back, text, 1, kTrade, error));
    EXPECT_EQ(0, back[0]->TradeSum2);

    // The last product deleted takes the total row with it.
    rows.erase(rows.begin(), rows.begin() + 2);
    table.CalcTotals(2);
    EXPECT_TRUE(rows.empty());
}

// A missing currency is the old rouble's, this year's only while there are
// data for it; what cannot be read is told.
TEST(Trade, TheReaderCompletesCurrenciesAndRefusesWhatItCannotRead) {
    const char* row = "TradeProduct=Хлеб~TradeSum1=1~TradeCur1=0~TradeWeight1=100~TradeSum2=0~TradeCur2=-1~"
                      "TradeWeight2=0~";
    for (int noData : {0, 1}) {
        Rows<sTradeRow> rows;
        CString error;
        ASSERT_TRUE(MakeVectorFromTradeStr(rows, row, noData, kTrade, error));
        EXPECT_EQ(974, rows[0]->TradeCur1);
        EXPECT_EQ(noData ? -1 : 974, rows[0]->TradeCur2);
    }
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"TradeProduct=Хлеб~TradeCurPr1=x~TradeSum1=1~", "неверную форматную строку"},
        {"TradeProduct=~", "\"Вид продукции\" (TradeProduct)"},
        {"TradeProduct=Хлеб~TradeSum1=1~TradeWeight1=100~", "неверную форматную строку"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Rows<sTradeRow> rows;
        CString error;
        EXPECT_FALSE(MakeVectorFromTradeStr(rows, c.text, 0, kTrade, error));
        EXPECT_NE(-1, error.Find(c.part)) << error.GetString();
    }
}
