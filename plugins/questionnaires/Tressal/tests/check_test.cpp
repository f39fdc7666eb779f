// The questionnaire's check without a window, as CheckQuery runs it on a
// stored questionnaire: the register binding, the pages' rules with the
// control and page they name, and the operator of a telephone number.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../activity.h"
#include "../check.h"
#include "../fields.h"
#include "../tables.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;
using Values = std::vector<std::pair<const char*, const char*>>;

// The code rests on characters 5 to 7, counted from zero: "+375 291234567" gives "291" and code 1,
// but "+375 297654321" gives "297" and code 0, so the digits 29 alone do not settle the operator.
// A space among the three, as in "29 ", matches none and gives -1, as an empty number does.
TEST(TressalPhones, TheOperatorIsTakenFromTheThreeDigitsAfterTheCountryCode) {
    const struct {
        const char* phone;
        int oper;
    } cases[] = {
        {"+375 291234567", 1}, {"+375 297654321", 0},  {"+375 331234567", 0},
        {"+375 441234567", 1}, {"+375 251234567", 2},  {"+375 294123456", 3},
        {"+375 225123456", 2}, // "25" before "22"
        {"+375 172123456", 4}, {"+375 29 123456", -1}, {"", -1},
        {"8 0291234567", -1}, // no "+375 ": the three from the fifth character
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.oper, tressal::GetMobileOperator(c.phone)) << c.phone;
}

// The overdue debts' text read back as written; what is not whole is refused.
TEST(TressalTables, AnOverdraftTextReadsBackAndAnUnfinishedRowIsAFormatError) {
    const quest::TableParam param{"_TableOverdraft", "Просроченная задолженность"};
    // Rows have no separator of their own: a row is its keys in the spec's order, each value
    // closed by "~", and the first key coming again opens the next row. The "~" after the last
    // value belongs to the format too.
    const char* good = "NameOverdraft=Лизинг~AmountOverdraft=1500~CountDayOverdraft=45~"
                       "NameOverdraft=Кредит~AmountOverdraft=20~CountDayOverdraft=3~";
    quest::Rows<sOverdraftRow> rows;
    CString error, text;
    ASSERT_TRUE(quest::ReadTable(tressal::OverdraftSpec(), rows, good, param, error)) << error.GetString();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(45, rows[0]->CountDayOverdraft);
    // The key of a value that cannot be written is optional output, so nullptr will do here. The
    // comparison after it is on the whole text, which fixes the order of the keys and the form of
    // the numbers: an amount of 1500 must come out as "1500", with no decimals.
    ASSERT_TRUE(quest::WriteTable(tressal::OverdraftSpec(), rows, text, nullptr));
    EXPECT_EQ(CString(good), text);
    // Two kinds of refusal are told apart. A missing key, a key out of order or a number with a
    // letter in it ("15x") is a format error, while a well-formed row with an empty name is
    // refused with the caption of that field.
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"NameOverdraft=Лизинг~AmountOverdraft=1500~",
         "неверную форматную строку"}, // the last row unfinished
        {"NameOverdraft=~AmountOverdraft=1500~CountDayOverdraft=45~", "Наименование вида задолженности"},
        {"AmountOverdraft=1500~NameOverdraft=Лизинг~CountDayOverdraft=45~", "неверную форматную строку"},
        {"NameOverdraft=Лизинг~AmountOverdraft=15x~CountDayOverdraft=45~", "неверную форматную строку"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        // The rows and the error text are shared by the cases, so both are emptied first; a
        // message left from the case before could otherwise satisfy the search for this one.
        rows.clear();
        error.Empty();
        EXPECT_FALSE(quest::ReadTable(tressal::OverdraftSpec(), rows, c.text, param, error));
        EXPECT_NE(-1, error.Find(c.message)) << Cp1251ToUtf8(error.GetString());
    }
    // A "~" held in a value is never written into the text.
    rows.clear();
    // A row built by hand gets past the reader, so it can hold what no text could give. Written as
    // it stands, "a~b" would read back as the value "a" followed by a stray "b"; the writer
    // refuses instead and names the key at fault.
    rows.push_back(std::make_unique<sOverdraftRow>());
    std::snprintf(rows[0]->NameOverdraft, sizeof rows[0]->NameOverdraft, "%s", "a~b");
    CString key;
    EXPECT_FALSE(quest::WriteTable(tressal::OverdraftSpec(), rows, text, &key));
    EXPECT_EQ(CString("NameOverdraft"), key);
}

// Each table's text reads back as it was written, in its own keys.
template <class Row> void ExpectRoundTrip(const quest::TableSpec<Row>& spec, const char* text) {
    SCOPED_TRACE(text);
    quest::Rows<Row> rows;
    CString error, written;
    // A failed ASSERT in a helper leaves the helper alone: the calling test goes on with its next
    // table. The trace set above tells which text failed, since the reported line is the same for
    // all of them.
    ASSERT_TRUE(quest::ReadTable(spec, rows, text, {"_Table", ""}, error)) << Cp1251ToUtf8(error.GetString());
    ASSERT_TRUE(quest::WriteTable(spec, rows, written, nullptr));
    // The text is compared as a whole, so a caller must pass it exactly as the writer would
    // produce it. An input that reads well but is spelt differently, say with needless zeros in an
    // amount, would fail here.
    EXPECT_EQ(CString(text), written);
}

// The two variants of OrganizSpec share one row type and differ in the last letter of their keys,
// D or R. Each text must therefore go with its own variant.
TEST(TressalTables, ParticipationsAndLicencesReadBackInTheirOwnKeys) {
    ExpectRoundTrip(tressal::OrganizSpec(0),
                    "NameOrganizationD=ООО \"Альфа\"~BusinessTypeOrganizationD=Торговля~"
                    "PositionOrganizationD=Консультант~");
    ExpectRoundTrip(tressal::OrganizSpec(1),
                    "NameOrganizationR=ЗАО \"Бета\"~BusinessTypeOrganizationR=Услуги~"
                    "PositionOrganizationR=Бухгалтер~");
    ExpectRoundTrip(tressal::LicenseSpec(), "NumLicense=02120/123~IssuedBy=Минторг~IssuedDate=01.02.2020~"
                                            "Duration=01.02.2030~KindActivity=Розничная торговля~");
    // The head's keys are not the accountant's: passed over, they make no row.
    quest::Rows<sOrganizRow> rows;
    CString error;
    EXPECT_TRUE(quest::ReadTable(tressal::OrganizSpec(1), rows,
                                 "NameOrganizationD=А~BusinessTypeOrganizationD=Б~PositionOrganizationD=В~",
                                 {"_TableOrganizB", ""}, error));
    // The read succeeds on foreign keys, so its result alone does not tell that the table was
    // empty of this variant's data; a caller who needs rows must look at their number.
    EXPECT_TRUE(rows.empty());
}

// Each amount is tied to its own date. With Amount2Card=0 the empty Date2Card passes and is
// written back empty, while Amount1Card=100 with an empty Date1Card is refused, and the message
// carries the caption of the first group's date.
TEST(TressalTables, ACardIndexDateIsRequiredWhileItsAmountIsNotZero) {
    ExpectRoundTrip(tressal::CardIndexSpec(), "NameBankCard=Банк~AmountAllCard=300~Amount1Card=100~"
                                              "Date1Card=01.02.2026~Amount2Card=0~Date2Card=~");
    quest::Rows<tressal::sCardIndexRow> rows;
    CString error;
    EXPECT_FALSE(
        quest::ReadTable(tressal::CardIndexSpec(), rows,
                         "NameBankCard=Банк~AmountAllCard=300~Amount1Card=100~Date1Card=~Amount2Card=0~"
                         "Date2Card=~",
                         {"_TableCardIndex", ""}, error));
    EXPECT_NE(-1, error.Find("Дата возникновения (группа 1)")) << Cp1251ToUtf8(error.GetString());
}

// The limits as numbers: a share of 3 fails against the minimum of 5 unless the name marks the
// other shareholders, and 50 + 30 + 20.01 = 100.01 is over 100. A table with no founders passes,
// and on success the error text must stay empty.
TEST(TressalTables, TheFoundersSharesAndTheOtherShareholdersRow) {
    const struct {
        std::vector<std::pair<const char*, double>> founders;
        const char* error; // empty: passes
    } cases[] = {
        {{}, ""},
        {{{"ООО \"Альфа\"", 50}, {"ООО \"Бета\"", 50}}, ""},
        {{{"ООО \"Альфа\"", 3}, {"ООО \"Бета\"", 97}}, "Доля в уставном фонде не должна быть меньше 5%."},
        {{{"Прочие", 3}, {"ООО \"Бета\"", 97}}, ""},
        {{{"Прочие акционеры", 3}, {"ООО \"Бета\"", 97}}, ""},
        {{{"А", 50}, {"Б", 30}, {"В", 20.01}}, "Суммарная доля в уставном фонде не должна превышать 100%."},
    };
    for (const auto& c : cases) {
        std::vector<tressal::sFundRow> rows;
        for (const auto& [name, share] : c.founders) {
            // Name and share are set and the type keeps its default of -1, so the exemption from
            // the 5% minimum is seen to follow from the name and not from TypeFund.
            tressal::sFundRow r;
            r.Funder = name;
            r.Percent = share;
            rows.push_back(r);
        }
        // The pointers are taken in a second pass, after the last row is in place. A push_back may
        // move the vector's elements, and addresses taken while it was still growing would then
        // dangle.
        std::vector<const tressal::sFundRow*> founders;
        for (const auto& r : rows)
            founders.push_back(&r);
        CString error;
        EXPECT_EQ(*c.error ? 0 : 1, tressal::CheckFundShares(founders, error)) << c.error;
        EXPECT_EQ(CString(c.error), error);
    }
    // The other shareholders' row is known by its name and needs no country.
    quest::Rows<tressal::sFundRow> rows;
    CString error;
    ASSERT_TRUE(
        quest::ReadTable(tressal::FundSpec(), rows,
                         "Funder=Прочие акционеры~TypeFund=0~FirstFund=~SecondFund=~PatronymicFund=~"
                         "CountryCode=-1~CountryVal=~UNNFund=0~PersonalFund=~Percent=10.00~"
                         "Funder=Иванов Иван~TypeFund=1~FirstFund=Иванов~SecondFund=Иван~PatronymicFund=~"
                         "CountryCode=112~CountryVal=БЕЛАРУСЬ~UNNFund=~PersonalFund=3010180A001PB1~"
                         "Percent=90.00~",
                         {"_TableFund", ""}, error))
        << Cp1251ToUtf8(error.GetString());
    ASSERT_EQ(2u, rows.size());
    // The text said TypeFund=0, yet the row is read as type 2: for this name the reader overrides
    // the stored type. That is also why CountryCode=-1 is accepted here, while the ordinary
    // founder read below is refused for a country code of 0.
    EXPECT_EQ(2, rows[0]->TypeFund);
    // The name is put together from the separate name fields, and the empty patronymic must leave
    // no trailing space.
    EXPECT_EQ(CString("Иванов Иван"), tressal::FundName(*rows[1]));
    EXPECT_FALSE(quest::ReadTable(tressal::FundSpec(), rows, "Funder=ООО~TypeFund=0~CountryCode=0~",
                                  {"_TableFund", ""}, error));
    EXPECT_NE(-1, error.Find("Код страны")) << Cp1251ToUtf8(error.GetString());
}

// Production keeps a row as two stored rows: millions cut toward zero, then whole roubles.
TEST(TressalTables, AProductionRowIsStoredAsAPairAndAnOddLastRowIsAFormatError) {
    // Worked through: 1234567.89 is stored as 1 in the row of millions and as 1234568, rounded, in
    // the row of roubles; 999999 gives 0 millions and 999999 roubles. Untouched Sum2 is written as
    // 0 in both. The second row of the pair has empty product and unit, and that is how it is
    // recognised as the other half.
    quest::Rows<sActivityRow> rows;
    rows.push_back(std::make_unique<sActivityRow>());
    std::strcpy(rows[0]->Name, "Мебель");
    rows[0]->Sum1 = Money(1234567.89);
    rows[0]->Sum3 = Money(999999.0);
    CString text, error;
    ASSERT_TRUE(tressal::WriteProduction(rows, text));
    const char* pair =
        "Product=Мебель~UnitProduct=Млн. руб.~SumProductYear1=1~SumProductYear2=0~SumProductYear3=0~"
        "Product=~UnitProduct=~SumProductYear1=1234568~SumProductYear2=0~SumProductYear3=999999~";
    EXPECT_EQ(CString(pair), text);
    quest::Rows<sActivityRow> back;
    const quest::TableParam param{"_TableProduction", "Производство продукции"};
    ASSERT_TRUE(tressal::ReadProduction(back, text, param, error)) << Cp1251ToUtf8(error.GetString());
    ASSERT_EQ(1u, back.size());
    // The kind 411 and the unit "Руб." are not in the text, whose first row says "Млн. руб."; the
    // reader sets them. The sums come from the second row, so 1234567.89 returns as 1234568: the
    // first write drops the kopecks, and the cut millions are not used to rebuild the amount.
    EXPECT_EQ(411, back[0]->Kind);
    EXPECT_STREQ("Руб.", back[0]->Unit);
    EXPECT_EQ(Money(1234568.0), back[0]->Sum1);
    EXPECT_EQ(Money(999999.0), back[0]->Sum3);
    // The third case has two flaws, an "x" in the first row's millions and empty sums for the
    // second year, and the refusal must name the second year. The fourth has its keys in the wrong
    // order and fails before a row is made.
    const struct {
        std::string text;
        const char* message;
        size_t rows; // read before the refusal
    } bad[] = {
        {std::string(pair) + "Product=Двери~UnitProduct=Млн. руб.~SumProductYear1=1~SumProductYear2=0~"
                             "SumProductYear3=0~",
         "неверную форматную строку", 1},
        {"Product=~UnitProduct=Млн. руб.~SumProductYear1=1~SumProductYear2=0~SumProductYear3=0~"
         "Product=~UnitProduct=~SumProductYear1=1~SumProductYear2=0~SumProductYear3=0~",
         "Объем производства", 0},
        {"Product=А~UnitProduct=Млн. руб.~SumProductYear1=x~SumProductYear2=~SumProductYear3=~"
         "Product=~UnitProduct=~SumProductYear1=1~SumProductYear2=~SumProductYear3=0~",
         "Сумма за второй год", 0},
        {"UnitProduct=Млн. руб.~Product=А~", "неверную форматную строку", 0},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        back.clear();
        error.Empty();
        EXPECT_FALSE(tressal::ReadProduction(back, c.text.c_str(), param, error));
        EXPECT_NE(-1, error.Find(c.message)) << Cp1251ToUtf8(error.GetString());
        // A refusal does not undo the rows already read: a whole pair followed by an odd row
        // leaves one row behind. Callers must not take a false result to mean an empty list.
        EXPECT_EQ(c.rows, back.size());
    }
}

// The number given to ActivitySpec picks the set of keys: 4321 the ones with "Roz", 4521 the ones
// with "Build". An empty unit survives the round trip, and so does a negative partner share such
// as -5.
TEST(TressalTables, TheActivityTablesReadBackInTheirOwnKeys) {
    ExpectRoundTrip(tressal::ActivitySpec(4321),
                    "TradeRoz=Продукты~UnitRoz=Млн. руб.~SumRozYear1=5~SumRozYear2=0~SumRozYear3=7~");
    ExpectRoundTrip(tressal::ActivitySpec(4521), "Build=Дом~UnitBuild=~SumBuildYear1=7~SumBuildYear2=0~"
                                                 "SumBuildYear3=0~");
    ExpectRoundTrip(tressal::CapacitySpec(), "Capacity=Станки~CapaYear1=10 шт.~CapaYear2=12 шт.~");
    ExpectRoundTrip(tressal::PartnerSpec(1), "NameBuyer=ООО Альфа~TypeBuyer=Мебель~PrevYearBuyer=100~"
                                             "CurYearBuyer=-5~");
    // Amounts without needless zeros; a zero amount has no currency.
    ExpectRoundTrip(tressal::InvestmentSpec(),
                    "Object=Цех~SumFact=1500~CurFact=974~CurFactPr=млн. BYR~SumPlan1=1500.5~CurPlan1=933~"
                    "CurPlan1Pr=тыс. BYN~SumPlan2=0~CurPlan2=~CurPlan2Pr=~Source=Кредит~"
                    "Object=Склад~SumFact=1500.25~CurFact=933~CurFactPr=тыс. BYN~SumPlan1=0~CurPlan1=~"
                    "CurPlan1Pr=~SumPlan2=0~CurPlan2=~CurPlan2Pr=~Source=~");
    // The upper limit is inclusive: 100 passes in the buyer's round trip above and 101 is refused
    // here, in either year's column. An empty TypeSupplier is refused with the key itself in the
    // message, which helps where the caption is not telling.
    const struct {
        const quest::TableSpec<tressal::sSupplierBuyerRow>& spec;
        const char* text;
        const char* message;
    } partners[] = {
        {tressal::PartnerSpec(0), "NameSupplier=А~TypeSupplier=Б~PrevYearSupplier=101~CurYearSupplier=0~",
         "Доля в общем объеме выручки не должна превышать 100%."},
        {tressal::PartnerSpec(0), "NameSupplier=А~TypeSupplier=~PrevYearSupplier=1~CurYearSupplier=0~",
         "(TypeSupplier)"},
        {tressal::PartnerSpec(1), "NameBuyer=А~TypeBuyer=Б~PrevYearBuyer=1~CurYearBuyer=101~",
         "Доля затрат на отчетную дату текущего года"},
    };
    for (const auto& c : partners) {
        SCOPED_TRACE(c.text);
        quest::Rows<tressal::sSupplierBuyerRow> rows;
        CString error;
        EXPECT_FALSE(quest::ReadTable(c.spec, rows, c.text, {"_TableSupplier", ""}, error));
        EXPECT_NE(-1, error.Find(c.message)) << Cp1251ToUtf8(error.GetString());
    }
}

TEST(TressalTables, PeriodLabelsStartFromTheFormDateAndAreStoredOnTheirFirstDay) {
    const Date form("15.03.2017", DATE_DDMMYYYY);
    using L = std::vector<CString>;
    // For a form of 15.03.2017 the trade columns are the starts of the two years before it and the
    // first day of the form's own month. Capacity has the last of these alone, and investment
    // looks ahead: the start of the form's year and of the two after it.
    EXPECT_EQ((L{"01.01.2015", "01.01.2016", "01.03.2017"}),
              tressal::DefaultLabels(tressal::kTradeGrid, form));
    EXPECT_EQ((L{"01.03.2017"}), tressal::DefaultLabels(tressal::kCapacityGrid, form));
    EXPECT_EQ((L{"01.01.2017", "01.01.2018", "01.01.2019"}),
              tressal::DefaultLabels(tressal::kInvestmentGrid, form));
    // The position of a column decides what is cut. The third production column and the capacity
    // column keep their month, so 15.03.2017 becomes 01.03.2017; the first production column and
    // the investment column fall back to 1 January. A label that does not have two digits for the
    // day, "1.01.2017", is stored as an empty text.
    const struct {
        int grid, i;
        const char *label, *stored;
    } cases[] = {
        {tressal::kProductionGrid, 2, "15.03.2017", "01.03.2017г."},
        {tressal::kProductionGrid, 0, "15.03.2017", "01.01.2017г."},
        {tressal::kInvestmentGrid, 2, "15.03.2017", "01.01.2017г."},
        {tressal::kCapacityGrid, 0, "15.03.2017", "01.03.2017г."},
        {tressal::kProductionGrid, 0, "1.01.2017", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.stored), tressal::StoredLabel(c.grid, c.i, c.label)) << c.label;
}

// A new questionnaire's receipts: the six whole months before the form's, the earliest first.
TEST(TressalTables, TheReceiptsMonthsOfANewQuestionnaireEndBeforeTheFormsMonth) {
    // Month(0) to Month(5) run from the earliest on: a form of 15.03.2017 gives September to
    // February, across the turn of the year. The form's own month is left out even when the form
    // is dated on its first day, so 01.01.2017 ends with December 2016.
    const struct {
        const char *form, *first, *last;
    } cases[] = {{"15.03.2017", "01.09.2016", "01.02.2017"}, {"01.01.2017", "01.07.2016", "01.12.2016"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // No Create is called on the table, so presetting the months and reading them back must
        // work on the object's own data, before there is a grid on screen.
        auto taking = tressal::MakeTakingWnd();
        tressal::PresetTakingMonths(*taking, Date(c.form, DATE_DDMMYYYY));
        EXPECT_EQ(Date(c.first, DATE_DDMMYYYY), taking->Month(0));
        EXPECT_EQ(Date(c.last, DATE_DDMMYYYY), taking->Month(5));
    }
}

TEST(TressalTables, TheTotalsFollowTheirRows) {
    tressal::ActivityTables t;
    EXPECT_EQ(1u, t.productionView.size()) << "the total alone";
    // Rows are added straight to the list, and the total follows when the list is rebuilt: 10.50 +
    // 2.25 = 12.75. Code that changes a row must call the matching rebuild before it reads a
    // total.
    for (double amount : {10.50, 2.25}) {
        t.production.push_back(std::make_unique<sActivityRow>());
        t.production.back()->Sum1 = Money(amount);
    }
    t.RebuildProductionList();
    EXPECT_EQ(Money(12.75), t.productionTotal.Sum1);
    ASSERT_EQ(4u, t.tradeView.size());
    t.trade[1].push_back(std::make_unique<sActivityRow>());
    t.trade[1].back()->Volume1 = 5;
    t.RebuildTradeList();
    EXPECT_EQ(5, t.tradeHeadings[1].Volume1);
    EXPECT_EQ(5, t.tradeTotal.Volume1);
    // The view holds plain pointers to rows that the trade lists own. After a row is removed the
    // view has to be rebuilt, or it would go on pointing to a deleted row.
    EXPECT_EQ(t.trade[1].back().get(), t.tradeView[3]) << "under the retail heading";
    t.buildingObjects.push_back(std::make_unique<sActivityRow>());
    t.buildingObjects.back()->Volume1 = 7;
    // Two of the building rows are worked out by the rebuild: row 3 is the sum of the objects, 7,
    // and row 0 is the total, 3 + 7 = 10. Row 1 is an entered figure that the rebuild takes as it
    // finds it.
    t.building[1].Volume1 = 3;
    t.RebuildBuildingList();
    EXPECT_EQ(7, t.building[3].Volume1);
    EXPECT_EQ(10, t.building[0].Volume1);
    t.ZeroBuildingTotals();
    EXPECT_EQ(0, t.building[0].Volume1);
    // The expected 22 is 10 + 5 + 7. The 4 and the 6 are already contained in the market above
    // each of them; adding all five would count them twice and give 32.
    const int sums[6] = {0, 10, 5, 4, 7, 6}; // "В том числе" rows are parts of their markets
    for (int i = 0; i < 6; ++i)
        t.sales[i].Sum1 = sums[i];
    t.RecalcSalesSums();
    EXPECT_EQ(22, t.sales[0].Sum1);
}

// The tests start from Complete(), a set of values that passes, and change it with Put so that a
// refusal can be traced to the change. Expect runs the check on a query of its own; tests that
// need the values written back build the query themselves and read it with Param.
class TressalCheck : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();

    void SetUp() override {
        MainConnection = &sql;
        // The register line has to match Complete(): ReestrID 77 and NumDoc 1 there, and 502 in
        // Expect's query type. A full check on a line the register lacks is refused before the
        // rules of the pages are reached, so changing one side alone would break nearly all the
        // cases below.
        Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')");
        Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES (77, 1, 502, "
             "1, 0)");
    }
    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    // A questionnaire that passes every rule.
    static Values Complete() {
        // Several values sit on a limit on purpose: VipuskD is 1950, as 1949 is refused, and
        // Expirience1D equals Expirience2D at 10, as 11 against 10 is refused. Others switch a
        // demand off: HaveB is 0, so the accountant's names may be empty, and Fund1 is 0.00 with
        // the currency -1.
        return {{"ReestrID", "77"},
                {"NumDoc", "1"},
                {"ClientName", "Демо"},
                {"LegalClientNameAn", "1"},
                {"LegalClientNameOth", "0"},
                {"LegalClientName", "Общество с ограниченной ответственностью"},
                {"UNN", "190000020"},
                {"DateForm", "19.12.2026"},
                {"CountryLegal", "112"},
                {"TypeLocalLegal", "700"},
                {"LocalityLegal", "Минск"},
                {"AddressLegal", "г. Минск"},
                {"Tel1", "+375 291234567"},
                {"Oper1", "1"},
                {"Oper2", ""},
                {"FirstRegDate", "01.02.2015"},
                {"StartWorkDate", "01.03.2015"},
                {"Fund1", "0.00"},
                {"Fund1Val", "-1"},
                {"WhoD", "0"},
                {"LastNameD", "Иванов"},
                {"NameD", "Иван"},
                {"SecondNameD", "Иванович"},
                {"CountryD", "112"},
                {"CountryAdrD", "112"},
                {"TypeLocalityD", "700"},
                {"LocalityD", "Минск"},
                {"Tel1D", "-"},
                {"Oper1D", "-1"},
                {"SeriesD", "MP"},
                {"NumberD", "1234567"},
                {"PersonalNumberD", "3010180A001PB1"},
                {"DateRetD", "01.01.2010"},
                {"BirthdayD", "01.01.1980"},
                {"KemVidanD", "РУВД"},
                {"EducationD", "2"},
                {"InstitutD", "БГУ"},
                {"VipuskD", "1950"},
                {"PositionD", "Директор"},
                {"DateNaznachD", "01.01.2016"},
                {"Expirience1D", "10"},
                {"Expirience2D", "10"},
                {"HaveB", "0"},
                {"LastNameB", ""},
                {"ReshenieObObraz", "1"},
                {"PrikazNaDolznost", "2"},
                {"TrudovojDogovor", "3"},
                {"_TableContactFace",
                 "TypeCF=2~FioCF=Петров Петр~PositionCF=Экономист~Tel1CF=~Tel2CF=~MobTel1CF=+375 291234567~"
                 "MobOp1CF=1~MobTel2CF=~MobOp2CF=-1~FaxCF=~PrintContactsCF=~EmailCF=~Question1CF=1~"
                 "Question2CF=0~Question3CF=0~PrintQuestionsCF=~"},
                {"HistoryOrganization", "С 2015 года"},
                {"MainKindActivity", "Торговля"},
                {"License", "1"},
                {"EcoSertRadio", "0"},
                {"HaveTrade", "0"},
                {"MarketShare", "3"},
                {"DangerRadio", "0"},
                {"DangerFineRadio", "-1"},
                {"InLawRadio", "1"},
                {"ReshenieSuda", "1"},
                {"HaveIsk", "1"}};
    }
    // Replaces the value under an existing name and stops, or appends a new pair, so a name stays
    // unique in the list. The names are compared as std::string because comparing the char
    // pointers would compare addresses. The list keeps the pointers and no copies, so the texts
    // passed must outlive it.
    static void Put(Values& v, const char* name, const char* value) {
        for (auto& p : v)
            if (std::string(p.first) == name) {
                p.second = value;
                return;
            }
        v.emplace_back(name, value);
    }
    // The old parameters are cleared first: the check writes values back into the query, and
    // leftovers from an earlier run would otherwise be taken for input.
    static void Fill(sQuery& q, const Values& v) {
        q.InputParams.clear();
        for (const auto& [name, value] : v)
            q.InputParams.emplace_back(0, 0, name, CString(value));
    }
    // A parameter that is absent and one that is empty both come back as "", and of two with the
    // same name the later one wins. A test that expects an empty value therefore has to put
    // something else there beforehand, as the "?" marks in the print test do.
    static std::string Param(const sQuery& q, const char* name) {
        std::string value;
        for (const sInputParam& p : q.InputParams)
            if (std::string(p.Name) == name) value = p.Value.GetString();
        return value;
    }
    // ctrl 0 expects the values to pass.
    void Expect(const Values& v, int expectedCtrl, int expectedPage, const char* message, int full = 1) {
        sQuery q;
        q.QueryType = 502;
        for (const auto& [name, value] : v)
            q.InputParams.emplace_back(0, 0, name, CString(value));
        // These are the values expected of a check that passes, control 0 and page -1, so a pass
        // also shows that neither was set to something else.
        int ctrl = 0, page = -1;
        ui.clearMessages();
        // Each message box is answered with OK. The texts are joined afterwards and their number
        // is checked: one for a refusal, none for a pass, so a rule that complained twice would be
        // noticed.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(expectedCtrl ? -11 : 1, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, full));
        EXPECT_EQ(expectedCtrl, ctrl);
        EXPECT_EQ(expectedPage, page);
        std::string shown;
        for (const auto& m : ui.messages())
            shown += m.text.GetString();
        EXPECT_EQ(expectedCtrl ? 1u : 0u, ui.messages().size());
        // An empty expected text is found at position 0 of any string, so for the cases that pass
        // this line proves nothing; the count of messages above does.
        EXPECT_NE(std::string::npos, shown.find(message)) << Cp1251ToUtf8(shown.c_str());
        if (!expectedCtrl) {
            // The values written back are looked at after a pass, in the full check and in a draft
            // alike. A case that is to pass must therefore leave Oper2 empty, as Complete() has
            // it, or this expectation fails.
            EXPECT_EQ("-1", Param(q, "Oper2")) << "an empty operator is none";
            EXPECT_EQ(Param(q, "DateForm"), Param(q, "003"));
        }
    }
};

TEST_F(TressalCheck, EachRuleRefusesOnItsPageAndControl) {
    // The unchanged set goes first. If it did not pass, the refusals below could come from the
    // base values and would say nothing about the rules they are meant for.
    Expect(Complete(), 0, -1, "");
    // The answer that calls for details differs between the fields: 0 for License, InLawRadio,
    // HaveIsk and Vzaimosviaz, but 1 for HaveB, HaveTrade and DangerRadio. License=0, for one, is
    // refused for want of _TableLicense. Check the field's own rule before giving it another
    // answer.
    const struct {
        const char* name;
        const char* value;
        int ctrl, page;
        const char* message;
    } cases[] = {
        {"LegalClientName", "", 1486, 0, "(LegalClientName) не задан"},
        {"DateForm", "", 1119, 0, "(DateForm)"},
        {"CountryLegal", "-1", 1551, 0, "Должен быть указан структурированный юридический адрес"},
        {"TypeLocalLegal", "0", 1551, 0, "(TypeLocalLegal)"},
        {"Oper2", "0", 1007, 0, "(Tel2)"}, // an operator without its number
        {"Oper1", "0", 1006, 0, "Телефон +375 291234567 не принадлежит оператору МТС."},
        {"Oper1", "4", 1006, 0, "Телефон +375 291234567 не принадлежит городской связи."},
        {"Fund1Val", "933", 1015, 0, "(Fund1)"},
        {"Fund1", "-1500.00", 1015, 0, "(Fund1)"}, // below zero, with or without its currency
        {"Fund2", "-1500.00", 1018, 0, "(Fund2)"},
        {"_TableFund",
         "Funder=А~TypeFund=0~FirstFund=~SecondFund=~PatronymicFund=~CountryCode=112~CountryVal=Б~"
         "UNNFund=1~PersonalFund=~Percent=4.00~",
         1021, 0, "Доля в уставном фонде не должна быть меньше 5%."},
        {"Vzaimosviaz", "0", 1062, 0, "(VzaimosviazStr)"},
        {"MngTel1", "-", 1023, 0, "(MngOper1)"}, // no dash exception for the managing organisation
        {"MngCountry", "643", 1553, 0, "Должен быть указан структурированный адрес управляющей организации"},
        {"WhoD", "-1", 1266, 1, "(WhoD)"},
        {"WhoD", "", 0, -1, ""}, // an empty answer is the head of the enterprise
        {"Oper1D", "2", 1072, 1, "не принадлежит оператору Life"},
        {"VipuskD", "1949", 1086, 1, "(VipuskD)"},
        {"EducationD", "3", 1084, 1, "(EducationD)"}, // an institute without an education
        {"Expirience2D", "11", 1087, 1, "Общий стаж должен быть больше стажа в данной отрасли."},
        {"HaveB", "1", 1094, 1, "(LastNameB)"},
        {"_TableContactFace", "", 1260, 1, "(_TableContactFace)"},
        {"_TableContactFace", "TypeCF=x~", 1260, 1, "тип контактного лица"},
        {"_TableContactFace",
         "TypeCF=2~FioCF=Петров Петр~PositionCF=Экономист~Tel1CF=~Tel2CF=~MobTel1CF=+375 "
         "291234567~MobOp1CF=0~"
         "MobTel2CF=~MobOp2CF=-1~FaxCF=~PrintContactsCF=~EmailCF=~Question1CF=1~Question2CF=0~Question3CF=0~"
         "PrintQuestionsCF=~",
         1260, 1, "Телефон +375 291234567 не принадлежит оператору МТС. См. запись: 1."},
        {"TrudovojDogovor", "", 1123, 1, "(TrudovojDogovor)"},
        {"License", "0", 1127, 2, "(_TableLicense)"},
        {"HaveTrade", "1", 1142, 2, "Необходимо заполнить сведения о торговой деятельности"},
        {"DangerRadio", "1", 1182, 2, "(DangerFineRadio)"},
        {"InLawRadio", "0", 1273, 2, "(InLaw)"},
        {"HaveIsk", "0", 1263, 3, "(HaveIskDet)"},
        {"_TableOverdraft", "NameOverdraft=Лизинг~", 1191, 3, "неверную форматную строку"},
        {"_TableOrganizB", "NameOrganizationR=~", 1118, 1, "Наименование предприятия"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Each case starts from a fresh set, so one change is under test at a time and the order
        // of the cases does not matter.
        Values v = Complete();
        Put(v, c.name, c.value);
        Expect(v, c.ctrl, c.page, c.message);
    }
}

TEST_F(TressalCheck, TheActivityFiguresAskForTheirPeriodsAndAddUp) {
    // A figure in the trade table calls for all three dates, each the first of a month and ending
    // in "г.". The full stop counts: below, "01.01.2024г" makes the building dates incorrect
    // although the other two are in order.
    const Values periods = {
        {"YearTrade1", "01.01.2024г."}, {"YearTrade2", "01.01.2025г."}, {"YearTrade3", "01.11.2026г."}};
    const char* building = "Build=Дом~UnitBuild=~SumBuildYear1=7~SumBuildYear2=0~SumBuildYear3=0~";
    // Limits in numbers: 100000000 is one above the greatest sum allowed. Weights of 60 + 30 + 10
    // pass, while 60 + 30 + 9 = 99 is refused although AllSaleWeight1 still says 100, so the parts
    // are added up and the stated total is not enough. A full of 0 runs the draft's check, which
    // lets the building rows through without dates.
    const struct {
        Values values;
        int ctrl, page, full;
        const char* message;
    } cases[] = {
        {{{"AllRozSum1", "5"}}, 1142, 2, 1, "Отчетные даты торговой деятельности заданы некорректно."},
        {{{"AllRozSum1", "5"}, periods[0], periods[1], periods[2]}, 0, -1, 1, ""},
        {{{"AllTradeSum2", "100000000"}, periods[0], periods[1], periods[2]},
         1142,
         2,
         1,
         "Суммы торговой деятельности не должны превышать 99999999."},
        {{{"GainMSum1", "1"}}, 1143, 2, 1, "Сумма выручки за международные перевозки"},
        {{{"_TableProduction", "Product=А~UnitProduct=Млн. руб.~SumProductYear1=0~SumProductYear2=0~"
                               "SumProductYear3=0~Product=~UnitProduct=~SumProductYear1=5~SumProductYear2=0~"
                               "SumProductYear3=0~"}},
         1133,
         2,
         1,
         "Отчетные даты производства продукции заданы некорректно."},
        {{{"InSaleWeight1", "60"},
          {"NearSaleWeight1", "30"},
          {"FarSaleWeight1", "10"},
          {"AllSaleWeight1", "100"}},
         0,
         -1,
         1,
         ""},
        {{{"InSaleWeight1", "60"},
          {"NearSaleWeight1", "30"},
          {"FarSaleWeight1", "9"},
          {"AllSaleWeight1", "100"}},
         1147,
         2,
         1,
         "Удельный вес объема продаж должен быть равен 100%."},
        {{{"InSaleSum2", "100000000"}, {"AllSaleSum2", "100000000"}},
         1147,
         2,
         1,
         "Суммы  в таблице структура продаж по рынкам сбыта не должны превышать 99999999."},
        {{{"NearSaleSum1", "3"}, {"NearRFSaleSum1", "4"}, {"AllSaleSum1", "3"}},
         1147,
         2,
         1,
         "Сумма продаж на ближнем зарубежьи не должна быть меньше суммы продаж на рынке РФ."},
        {{{"BigPlayerPerCent", "101"}}, 1150, 2, 1, "Доля компании на рынке не должна превышать 100%"},
        {{{"_TableInvestment", "Object=Цех~SumFact=1~CurFact=933~CurFactPr=~SumPlan1=0~CurPlan1=~CurPlan1Pr=~"
                               "SumPlan2=0~CurPlan2=~CurPlan2Pr=~Source=~"}},
         1161,
         2,
         1,
         "Отчетные даты фактических и планируемых инвестиционных вложений заданы некорректно."},
        // The tables read at the end: the periods of rows the sums do not show.
        {{{"_TableBuilding", building},
          {"YearBuilding1", "01.01.2024г"},
          {"YearBuilding2", "01.01.2025г."},
          {"YearBuilding3", "01.01.2026г."}},
         1145,
         2,
         1,
         "Отчетные даты строительства заданы некорректно."},
        {{{"_TableBuilding", building}}, 0, -1, 0, ""},
        {{{"_TableCapacity", "Capacity=Станки~CapaYear1=1~CapaYear2=2~"}},
         1138,
         2,
         1,
         "Отчетная дата производственных мощностей задана некорректно."},
        {{{"HaveCapacity", "1"}}, 1138, 2, 1, "Необходимо заполнить сведения о производственных мощностях"},
        // The receipts refuse in the draft's check too.
        {{{"HaveTaking", "1"}}, 1051, 0, 0, "Требуется указать сведения о поступлении на счет"},
        {{{"_TableTaking", "BankCodeTaking=x~"}}, 1051, 0, 0, "Код банка"},
        {{{"_TableSupplier", "NameSupplier=А~TypeSupplier=Б~PrevYearSupplier=101~CurYearSupplier=0~"}},
         1158,
         2,
         1,
         "Доля в общем объеме выручки не должна превышать 100%."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Values v = Complete();
        for (const auto& [name, value] : c.values)
            Put(v, name, value);
        Expect(v, c.ctrl, c.page, c.message, c.full);
    }
}

// The legal form is stored as the dictionary has it, whichever way it was given.
TEST_F(TressalCheck, TheLegalFormIsNormalisedByItsDictionary) {
    // A known code wins over the name: 4 replaces the name given with the dictionary's. With -1
    // the name is looked up without regard to the spaces around it, which gives 5 and clears the
    // "other" mark, but the name is stored with its spaces. A name the dictionary lacks keeps -1
    // and has the mark set to 1.
    const struct {
        const char *name, *code, *other;
        const char *storedName, *storedCode, *storedOther;
    } cases[] = {
        {"Общество с ограниченной ответственностью", "4", "0", "Закрытое акционерное общество", "4", "0"},
        {"  Частное унитарное предприятие ", "-1", "1", "  Частное унитарное предприятие ", "5", "0"},
        {"Крестьянское хозяйство", "-1", "0", "Крестьянское хозяйство", "-1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Values v = Complete();
        Put(v, "LegalClientName", c.name);
        Put(v, "LegalClientNameAn", c.code);
        Put(v, "LegalClientNameOth", c.other);
        sQuery q;
        for (const auto& [name, value] : v)
            q.InputParams.emplace_back(0, 0, name, CString(value));
        int ctrl = 0, page = 0;
        ASSERT_EQ(1, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
        EXPECT_EQ(c.storedName, Param(q, "LegalClientName"));
        EXPECT_EQ(c.storedCode, Param(q, "LegalClientNameAn"));
        EXPECT_EQ(c.storedOther, Param(q, "LegalClientNameOth"));
    }
}

TEST_F(TressalCheck, TheRegisterLineMustStillWaitAndADraftSkipsTheRules) {
    Values v = Complete();
    Put(v, "NumDoc", "0");
    sQuery q;
    for (const auto& [name, value] : v)
        q.InputParams.emplace_back(0, 0, name, CString(value));
    // Both start at 5, a value the check would not give here, to show which of them it writes. An
    // unbound questionnaire resets the control to 0 and leaves the page; a line missing from the
    // register leaves the control too, hence the second 5 below.
    int ctrl = 5, page = 5;
    ui.answer(IDOK);
    EXPECT_EQ(-11, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("не привязан ни к одному запросу реестра"));
    EXPECT_EQ(0, ctrl);
    EXPECT_EQ(5, page) << "the page is not told";
    // A line the register does not hold: the database's reason.
    Put(v, "NumDoc", "2");
    Fill(q, v);
    ui.clearMessages();
    ui.answer(IDOK);
    ctrl = 5;
    EXPECT_EQ(-11, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(5, ctrl);
    // NumDoc is still "2", a line the register does not hold, and the client's name is now empty
    // as well. The draft passes with both, so it looks at neither the register nor the rules for
    // required values.
    Put(v, "ClientName", "");
    Expect(v, 0, -1, "", 0);
    // A draft keeps its legal form as typed: the dictionary is the full check's.
    Put(v, "LegalClientName", "  Частное унитарное предприятие ");
    Put(v, "LegalClientNameAn", "-1");
    Put(v, "LegalClientNameOth", "1");
    Fill(q, v);
    ui.clearMessages();
    // The same three values become code 5 in the full check. No answer is scripted this time
    // because no message is expected.
    EXPECT_EQ(1, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    EXPECT_EQ("-1", Param(q, "LegalClientNameAn"));
    // A date that is none ends the draft's check too, as an unexpected failure.
    Put(v, "FirstRegDate", "31.02.2015");
    // The "?" serves as a mark: 31 February stops the check while it reads the dates, before the
    // print values are made, so the mark must still be there afterwards. Had it been replaced, a
    // failed check would have left the query half written.
    Put(v, "ClientNamePr", "?");
    Fill(q, v);
    ui.clearMessages();
    ui.answer(IDOK);
    EXPECT_EQ(-11, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Неизвестное исключение в CTressalDlg::CheckQueryInternal"))
        << Cp1251ToUtf8(ui.messages()[0].text.GetString());
    EXPECT_EQ("?", Param(q, "ClientNamePr")) << "nothing after the read is written";
}

TEST_F(TressalCheck, ThePrintValuesAreWrittenForTheForm) {
    const struct {
        const char* clientName;
        int full;
        const char* printedName;
        const char* phones;
    } cases[] = {
        {"Демо", 1, "Общество с ограниченной ответственностью \"Демо\"",
         "+375 291234567 Velcom, +375 251234567 Life"},
        {"\"Демо\"", 1, "Общество с ограниченной ответственностью \"Демо\"",
         "+375 291234567 Velcom, +375 251234567 Life"},
        {"", 0, "Общество с ограниченной ответственностью ",
         "+375 291234567 Velcom,  МТС, +375 251234567 Life"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientName);
        Values v = Complete();
        // Each print value starts as "?", so an empty result further down means that the check
        // wrote an empty text and not that it left the parameter alone.
        for (const char* print : {"ClientNamePr", "WhoPrintD", "T0", "T1", "Version", "HaveBPr", "AddressB"})
            Put(v, print, "?");
        Put(v, "ClientName", c.clientName);
        Put(v, "Oper2", "0"); // an operator without its number
        Put(v, "Tel3", "+375 251234567");
        Put(v, "Oper3", "2");
        Put(v, "Tel2D", "+375 171234567");
        Put(v, "Oper2D", "4");
        // This later Put decides Oper2. The full check refuses an operator without its number, so
        // those cases need -1; the draft keeps 0 and shows what is then printed, an empty number
        // followed by the operator's name.
        Put(v, "Oper2", c.full ? "-1" : "0");
        sQuery q;
        for (const auto& [name, value] : v)
            q.InputParams.emplace_back(0, 0, name, CString(value));
        int ctrl = 0, page = 0;
        ASSERT_EQ(1, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, c.full));
        // Quotation marks are put round a client's name that has none and are not doubled round
        // one that has them. With an empty name the legal form and the space after it are all that
        // is printed.
        EXPECT_EQ(c.printedName, Param(q, "ClientNamePr"));
        EXPECT_EQ(c.phones, Param(q, "PhonesPrint"));
        // The head's first telephone is "-", which stands for no number. The full check leaves it
        // out of the printed line, while the draft prints it as typed before the second number.
        EXPECT_EQ(c.full ? "+375 171234567 Городской" : "-, +375 171234567 Городской",
                  Param(q, "PhonesPrintD"));
        EXPECT_EQ("о руководителе предприятия", Param(q, "WhoPrintD"));
        EXPECT_EQ("[X]", Param(q, "T0"));
        EXPECT_EQ("[  ]", Param(q, "T1"));
        EXPECT_EQ("5", Param(q, "Version"));
        EXPECT_EQ("", Param(q, "AddressB")) << "no accountant";
        EXPECT_EQ(c.full ? "Нет" : "", Param(q, "HaveBPr"));
        EXPECT_EQ("19.12.2026", Param(q, "003"));
    }
}

} // namespace
