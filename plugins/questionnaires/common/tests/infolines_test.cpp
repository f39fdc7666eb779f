// The balance and income lines: their text read into the fixed list or
// appended, the totals computed from the typed lines, the amounts shown.
#include <gtest/gtest.h>

#include <string>

#include "plugins/questionnaires/common/infolines.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "testing/today.h"

using namespace quest;

namespace {

const TableParam kInfoAssets{"_TableInfoAssets", "Статьи баланса"};

void PutSums(Rows<sInfoRow>& lines, size_t i, const char* sum1, const char* sum2) {
    std::snprintf(lines[i]->Sum1, sizeof lines[i]->Sum1, "%s", sum1);
    std::snprintf(lines[i]->Sum2, sizeof lines[i]->Sum2, "%s", sum2);
}

} // namespace

// Typed lines make their totals; the text read back into a fresh list gives
// the same amounts, the second ones left out while there are no data.
TEST(InfoLines, TotalsAndTextReadBackIntoTheFixedList) {
    Rows<sInfoRow> lines;
    MakeInfoLines(InfoTable::Assets, 0, lines);
    ASSERT_EQ(40u, lines.size());
    PutSums(lines, 1, "1000.000", "1200.000");  // fixed assets
    PutSums(lines, 9, "500.000", "");           // stocks
    PutSums(lines, 20, "1500.000", "1500.000"); // charter capital
    PutSums(lines, 21, "3000.000", "");         // its unpaid part is taken away
    CalcInfoTotals(lines, 0);
    EXPECT_STREQ("1000.000", lines[7]->Sum1);
    EXPECT_STREQ("1500.000", lines[18]->Sum1);
    EXPECT_STREQ("1200.000", lines[18]->Sum2);
    EXPECT_STREQ("-1500.000", lines[25]->Sum1);
    EXPECT_STREQ("", lines[30]->Sum1) << "a total of 0 is empty";
    char shown[32] = {};
    FormatAmount(std::atof(lines[25]->Sum1), 3, shown, sizeof shown);
    EXPECT_STREQ("-1,500.000", shown);
    FormatAmount(1234567.5, 3, shown, sizeof shown);
    EXPECT_STREQ("1,234,567.500", shown);

    CString text;
    MakeStrFromInfoVector(lines, 0, text);
    EXPECT_EQ(0, text.Find("NumRow=~Bal=~Sum1=~Sum2=~NumRow=1~Bal=110~Sum1=1000.000~Sum2=1200.000~"));
    Rows<sInfoRow> back;
    MakeInfoLines(InfoTable::Assets, 0, back);
    CString error;
    ASSERT_TRUE(MakeVectorFromInfoStr(InfoTable::Assets, 0, back, text, kInfoAssets, error))
        << error.GetString();
    ASSERT_EQ(40u, back.size());
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_STREQ(lines[i]->Sum1, back[i]->Sum1) << i;
        EXPECT_STREQ(lines[i]->Sum2, back[i]->Sum2) << i;
        EXPECT_STREQ(lines[i]->Caption, back[i]->Caption) << i;
    }
    MakeStrFromInfoVector(lines, 1, text);
    EXPECT_EQ(0, text.Find("NumRow=~Bal=~Sum1=~Sum2=~NumRow=1~Bal=110~Sum1=1000.000~Sum2=~"));

    // Into an empty list the lines are appended as they come.
    Rows<sInfoRow> appended;
    ASSERT_TRUE(MakeVectorFromInfoStr(InfoTable::Assets, 0, appended, "NumRow=1~Bal=110~Sum1=5~Sum2=6~",
                                      kInfoAssets, error));
    ASSERT_EQ(1u, appended.size());
    EXPECT_STREQ("6", appended[0]->Sum2);
}

// A section line read into the organisation's list clears every section's
// amounts; the entrepreneur's income lines take their own totals, the share
// of currency revenue not added in.
TEST(InfoLines, SectionsStayEmptyAndTheEntrepreneursIncomeHasItsOwnTotals) {
    Rows<sInfoRow> lines;
    MakeInfoLines(InfoTable::Assets, 0, lines);
    PutSums(lines, 8, "1.000", "2.000");
    CString error;
    ASSERT_TRUE(MakeVectorFromInfoStr(InfoTable::Assets, 0, lines, "NumRow=~Bal=~Sum1=7~Sum2=8~", kInfoAssets,
                                      error));
    for (size_t i : {0, 8, 19, 26, 31})
        EXPECT_STREQ("", lines[i]->Sum1) << i;

    Rows<sInfoRow> income;
    MakeInfoLines(InfoTable::Income, 1, income);
    ASSERT_EQ(13u, income.size());
    PutSums(income, 1, "100.000", "");
    PutSums(income, 2, "20.000", "");
    PutSums(income, 3, "50.00", "");
    PutSums(income, 5, "30.000", "");
    CalcIncomeTotals(income, 1);
    EXPECT_STREQ("120.000", income[0]->Sum1);
    EXPECT_STREQ("90.000", income[10]->Sum1);
    EXPECT_STREQ("90.000", income[12]->Sum1);
    EXPECT_FALSE(IsInfoLineEditable(InfoTable::Income, 1, 0));
    EXPECT_TRUE(IsInfoLineEditable(InfoTable::Income, 1, 3));
}

// What cannot be read is told and never cut.
TEST(InfoLines, TheReaderRefusesWhatItCannotRead) {
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"NumRow=1~Sum1=5~Sum2=6~", "неверную форматную строку"},  // Sum1 after the number alone
        {"NumRow=1~Bal=110~Sum1=5~", "неверную форматную строку"}, // the line never closed
        {"NumRow=1~Bal=110~Sum1=5~Sum2=6", "неверную форматную строку"},
        {"NumRow=1~Bal=110~Sum1=12345678901234567890~Sum2=~", "слишком длинное"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Rows<sInfoRow> lines;
        CString error;
        EXPECT_FALSE(MakeVectorFromInfoStr(InfoTable::Assets, 0, lines, c.text, kInfoAssets, error));
        EXPECT_NE(-1, error.Find(c.part)) << error.GetString();
        EXPECT_NE(-1, error.Find("_TableInfoAssets"));
    }
}

// The dates a new table starts with and the entrepreneur's income month count,
// by today's date: before April the period starts in July of last year, the
// year's turn included; in January the month count is 1, never 0.
TEST(InfoLines, NewTablesTakeTheirPeriodAndMonthsFromToday) {
    const struct {
        int day, month, year;
        const char *first, *second, *incomeSecond;
        int months;
    } cases[] = {
        {1, 1, 2027, "01.07.2026", "01.01.2027", "01.01.2027", 1},
        {31, 1, 2027, "01.07.2026", "01.01.2027", "01.01.2027", 1},
        {29, 2, 2028, "01.07.2027", "01.02.2028", "01.01.2028", 1},
        {31, 3, 2027, "01.07.2026", "01.03.2027", "01.01.2027", 2},
        {1, 4, 2027, "01.01.2027", "01.04.2027", "01.04.2027", 3},
        {31, 12, 2026, "01.01.2026", "01.12.2026", "01.12.2026", 11},
    };
    auto text = [](const Date& d) {
        char buffer[Date::StrSize] = {};
        return std::string(d.ToStr(buffer, DATE_DDMMYYYY));
    };
    for (const auto& c : cases) {
        const test::FixedToday today(c.day, c.month, c.year);
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        CInfoLinesWnd assets(InfoTable::Assets, 0, nullptr);
        EXPECT_EQ(c.first, text(assets.FirstDate()));
        EXPECT_EQ(c.second, text(assets.SecondDate()));
        CInfoLinesWnd income(InfoTable::Income, 1, nullptr);
        EXPECT_EQ(c.first, text(income.FirstDate()));
        EXPECT_EQ(c.incomeSecond, text(income.SecondDate()));
        income.UpdateMonthCount();
        EXPECT_EQ(c.months, income.MonthCount());
    }
}
