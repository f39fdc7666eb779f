/*
 * Tests the text form of the questionnaire tables, in which a row is a run of Key=value~ cells.
 * ReadTable, led by a table's spec, turns such text into a list of rows or returns false with a
 * message, and WriteTable turns the rows back into text. The tests feed both with lists of cases:
 * first whole round trips, then the reading rules common to the tables, then the limits and
 * refusals of single tables. Tables that name a bank look it up in the static maps of CBankDict,
 * so the tests that read them keep a BankDictionary alive for their whole run. Expected messages
 * are matched by a fragment, while written text is compared whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/founders.h"
#include "plugins/questionnaires/common/tables.h"

using namespace quest;

namespace {

// A borrowed funds row of a bank's credit, its keys ending in the suffix.
std::string BorrowedRow(const char* sfx, const char* target = "оборотные средства") {
    // Cells are appended in the order the borrowed funds tables are read in, so moving a line here
    // breaks the tests that use the row: the bank's number, for one, is accepted as the third cell
    // only. The suffix picks the table, "Borr" for BorrowedFundsSpec(0) and "Guarant" for
    // BorrowedFundsSpec(1).
    std::string t;
    // With the suffix "Borr", cell("CodeKind", "0") appends "CodeKindBorr=0~". The suffix is
    // wrapped in a std::string because two plain char pointers cannot be added.
    auto cell = [&](const char* key, const std::string& value) {
        t += key + std::string(sfx) + "=" + value + "~";
    };
    cell("Kind", "Краткосрочный кредит");
    cell("CodeKind", "0");
    // The same number BankDictionary registers, so a test that reads this row needs that object
    // alive.
    cell("CodeBank", "700");
    cell("NameCreditor", "ОАО Банк");
    cell("DateContract", "01.02.2024");
    cell("Target", target);
    cell("SumContract", "1000.00");
    cell("CodeCurrContr", "933");
    cell("CurrencyContr", "BYN");
    cell("EndDate", "");
    cell("SumDebt", "500.00");
    cell("CodeCurrDebt", "933");
    cell("CurrencyDebt", "BYN");
    // Sum1 to Sum6 go in as six cells of the same amount, the suffix coming after the digit, as in
    // "Sum1Borr=100.00~".
    for (const char* sum : {"Sum1", "Sum2", "Sum3", "Sum4", "Sum5", "Sum6"})
        cell(sum, "100.00");
    // Two sureties share one cell: their names are parted by "; " and, in the next cell, their
    // codes by "|". Neither mark is the "~" that ends a cell, so the lists survive reading whole.
    cell("KindSurety", "Залог товаров в обороте; Без обеспечения");
    cell("KindSuretyTab", "2|10");
    cell("SumSurety", "0.00");
    // -1 with an empty name beside it stands for no currency. The round trip expects both to come
    // back just so, not as 0 or a blank.
    cell("CodeCurrSurety", "-1");
    cell("CurrencySurety", "");
    cell("QuitTance", "01.02.2026");
    return t;
}

// The first member is the parameter's name, which a refusal shows in brackets, as in
// "(_TableAssets)"; ReadingRules looks for it in each message it checks.
const TableParam kAssets{"_TableAssets", "Имущество предприятия"};
const TableParam kCare{"_TableChildCare", "Дети"};

// The year in local time. tm_year counts from 1900, so 124 gives 2024. Birth years in the tests
// are reckoned from it, which keeps the ages the same whenever the tests run.
long ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// One bank, number 700, in the dictionary while a test runs.
struct BankDictionary {
    // The same record goes into both static maps, by number and by BIC, so that either way of
    // looking it up finds the bank. The object has to be a named local declared before the first
    // read: an unnamed temporary would be destroyed, and the maps emptied, at the end of its own
    // statement.
    BankDictionary() {
        sBankAnalytic bank;
        bank.AnalyticType = 3;
        bank.AnalyticCode = 700;
        // strcpy checks no length, so the text must fit the field with its closing zero: nine
        // chars for this BIC. The same holds for the name below.
        std::strcpy(bank.BIC, "BANKBY2X");
        std::strcpy(bank.AnalyticName, "ОАО Банк");
        CBankDict::m_BankDictCode[700] = bank;
        CBankDict::m_BankDictBIC["BANKBY2X"] = bank;
    }
    // Empties both maps completely, not just number 700, so the next test starts without banks.
    // Anything else a test put there goes too.
    ~BankDictionary() {
        CBankDict::m_BankDictCode.clear();
        CBankDict::m_BankDictBIC.clear();
    }
};

// Reads the text into rows and writes those rows out again. The row type is deduced from the spec,
// so a caller passes just the spec and the text. The checks are EXPECT, not ASSERT: after a failed
// read the rows are still written, and the caller's comparison then shows how far the text got.
// The result is copied into a std::string before the local CString is gone.
template <class Row> std::string RoundTrip(const TableSpec<Row>& spec, const char* text) {
    Rows<Row> rows;
    CString error;
    EXPECT_TRUE(ReadTable(spec, rows, text, {"_T", ""}, error)) << error.GetString();
    CString back;
    EXPECT_TRUE(WriteTable(spec, rows, back));
    return back.GetString();
}

} // namespace

// Every table of the kit gives back the text it read, row for row.
TEST(KitTables, EachTableRoundTripsItsText) {
    // Needed by the cases that name bank 700: sureties, receipts, bank details, borrowed funds,
    // guarantees and debts.
    const BankDictionary banks;
    // Makes the children five years old in whatever year the test runs.
    const std::string year = std::to_string(ThisYear() - 5);
    // Each spec has a row type of its own, so RoundTrip is a different function for each. Wrapping
    // the call in a std::function of text to text hides that type and lets all the tables share
    // one array.
    struct Case {
        const char* name;
        std::function<std::string(const char*)> roundTrip;
        std::string text;
    };
    // Each text has to stand exactly as the writer gives it, with its cells in the writer's order,
    // amounts such as 0.00 with two decimals, and empty cells kept as "Key=~". A text that reads
    // well but is written in another form would fail here. The empty text is a valid table of no
    // rows and comes back empty. Neighbouring string literals are joined by the compiler, so a
    // break inside a value adds nothing to it.
    const Case cases[] = {
        {"assets, empty", [](const char* t) { return RoundTrip(AssetsSpec(), t); }, ""},
        {"assets, owned and leased", [](const char* t) { return RoundTrip(AssetsSpec(), t); },
         "Asset=прочее~Character=(склад в "
         "аренде)~AssetCode=4~WhosePrint=собственное~Whose=1~MarketValue=1500.50~"
         "BookValue=12.00~"
         "Asset=офисная оргтехника~Character=~AssetCode=3~WhosePrint=арендованное~Whose=2~MarketValue=~"
         "BookValue=~"},
        {"children", [](const char* t) { return RoundTrip(CareSpec(0), t); },
         "NameChildCare=Иванова Анна~YearChildCare=" + year +
             "~NameChildCare=Иванов Петр~YearChildCare=" + year + "~"},
        {"dependants", [](const char* t) { return RoundTrip(CareSpec(1), t); },
         "NameDependentCare=Иванова Мария~YearDependentCare=1940~"},
        {"pledges", [](const char* t) { return RoundTrip(BondSpec(), t); },
         "WhomGrantedBond=ООО Вега~NameBond=ОАО Банк~KindAssetsBond=склад~BalanceCostBond=0.00~"
         "ExpirationBond=31.12.2027~"},
        {"cars", [](const char* t) { return RoundTrip(AutoSpec(), t); }, "BrandAuto=Volvo~YearAuto=2001~"},
        {"sureties, a bank and another creditor",
         [](const char* t) { return RoundTrip(SponsorShipSpec(), t); },
         "NameCrSponsorship=Банк~TypeSponsorship=0~BankSponsorship=700~AmountSponsorship=1.00~"
         "NameSponsorship=ООО "
         "Вега~CurrCodeSponsorship=933~CurrencySponsorship=BYN~PeriodSponsorship=01.02.2026~"
         "NameCrSponsorship=ИП Петров~TypeSponsorship=1~BankSponsorship=-1~AmountSponsorship=10.50~"
         "NameSponsorship=ООО "
         "Вега~CurrCodeSponsorship=840~CurrencySponsorship=USD~PeriodSponsorship=01.02.2026~"},
        {"director's other enterprises", [](const char* t) { return RoundTrip(OrganizationSpec(0), t); },
         "NameOrganizationD=ООО Вега, "
         "Минск~BusinessTypeOrganizationD=торговля~PositionOrganizationD=директор~"},
        {"accountant's other enterprises", [](const char* t) { return RoundTrip(OrganizationSpec(1), t); },
         "NameOrganizationB=ООО Вега~BusinessTypeOrganizationB=торговля~PositionOrganizationB=бухгалтер~"},
        {"shares in other enterprises", [](const char* t) { return RoundTrip(OtherOrganizSpec(), t); },
         "OtherOrg=ООО Вега~ActivityOrg=торговля~IndexOrg=220030~AreaOrg=Минская~RegionOrg=Минский~"
         "TypeLocalityOrg=700~LocalityOrg=Заславль~TypeStreetOrg=900~StreetOrg=Советская~HouseOrg=5~"
         "HousingOrg=2~TypeFlatOrg=-1~FlatOrg=14~CountryOrg=112~AddressOrg=220030, Минская "
         "обл.~PercentOrg=100~"
         "OtherOrg=ЗАО "
         "Сигма~ActivityOrg=услуги~IndexOrg=~AreaOrg=~RegionOrg=~TypeLocalityOrg=-1~LocalityOrg=~"
         "TypeStreetOrg=-1~StreetOrg=~HouseOrg=~HousingOrg=~TypeFlatOrg=-1~FlatOrg=~CountryOrg=643~"
         "AddressOrg=Москва~PercentOrg=12.5~"},
        {"main kinds of activity", [](const char* t) { return RoundTrip(MainKindActivitiesSpec(), t); },
         "MKAActivity=торговля~MKAWeight=60.5~MKANumLicence=12/7~MKAKindActAndIssLic=розничная, МТ РБ~"
         "MKAExpiration=31.12.2027~MKAActivity=услуги~MKAWeight=39.5~MKANumLicence=~MKAKindActAndIssLic=~"
         "MKAExpiration=~"},
        {"a legal entity's suppliers", [](const char* t) { return RoundTrip(SupplierCustomerSpec(0), t); },
         "KindProductS=сталь~CompanyS=ОАО БМЗ~CountryS=Беларусь~ComCountryS=ОАО БМЗ, "
         "Беларусь~CodeCountryS=112~"
         "PercentS=100~OrderS=1~OrderPrintS=Отсрочка до 30 дней~DelayS=30~"},
        {"an entrepreneur's customers", [](const char* t) { return RoundTrip(SupplierCustomerSpec(3), t); },
         "KindProductC=хлеб~CompanyC=ИП Иванов~CountryC=~ComCountryC=ИП Иванов~CodeCountryC=0~PercentC=12.5~"
         "OrderC=2~OrderPrintC=Смешанная~DelayC=0~"},
        {"receipts by month", [](const char* t) { return RoundTrip(TakingSpec(), t); },
         "BankCodeTaking=700~BankTaking=ОАО "
         "Банк~CurrCodeTaking=933~CurrTaking=BYN~SumTaking1=1.00~SumTaking2=0.00~"
         "SumTaking3=3.50~SumTaking4=0.00~SumTaking5=0.00~SumTaking6=6.00~"},
        {"bank details", [](const char* t) { return RoundTrip(BankDetailsSpec(), t); },
         "MFOBank=700~NameBank=ОАО Банк~AccBank=BY86 AKBB 3012 0000 0000 0000 0000 ~CurrAccBank=933~"
         "CurrAccPrBank=BY86 AKBB 3012 0000 0000 0000 0000  ~OverturnBank=100~"},
        {"borrowed funds", [](const char* t) { return RoundTrip(BorrowedFundsSpec(0), t); },
         BorrowedRow("Borr") + BorrowedRow("Borr")},
        {"guarantees, without a purpose", [](const char* t) { return RoundTrip(BorrowedFundsSpec(1), t); },
         BorrowedRow("Guarant", "")},
        {"overdue debts", [](const char* t) { return RoundTrip(DebtSpec(), t); },
         "CodeBankDebt=700~BankDebt=ОАО Банк~SumDebt=100.00~CurrCodeDebt=933~CurrencyDebt=BYN~"
         "Date1Debt=01.03.2024~Date2Debt=~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.roundTrip(c.text.c_str())) << c.name;
}

// The reading rules every table follows, on the property table.
TEST(KitTables, ReadingRules) {
    // A complete property row. It leaves out Character and WhosePrint, which a row may do, and is
    // closed by its BookValue cell.
    const std::string row = "Asset=прочее~AssetCode=4~Whose=1~MarketValue=1~BookValue=2~";
    // rows is the number of rows in the list after reading, on refusal too: the rows completed
    // before the fault stay there.
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        size_t rows;
        const char* errorPart; // a piece of the message, or nothing
    };
    // A row opens with Asset and closes with BookValue, and a cell counts once its "~" is there.
    // So "BookValue=2" without one leaves the second row open: the read fails with one row in the
    // list. Reading stops at the first fault, which is why a whole row after a bad one still gives
    // 0 rows. A cell with an unknown key is passed over inside an open row or after the last one,
    // but "junk~" before the first row is refused. Keys match by case, so "assetcode" is just such
    // an unknown key. The 256 letters are one over the limit of 255.
    const Case cases[] = {
        {"last field without its ~", row + "Asset=прочее~AssetCode=4~Whose=1~BookValue=2", false, 1,
         "неверную форматную строку"},
        {"row left open at the end", row + "Asset=прочее~AssetCode=4~", false, 1,
         "неверную форматную строку"},
        {"first key while a row is open", "Asset=a~AssetCode=1~" + row, false, 0,
         "неверную форматную строку"},
        {"stray field at the very end", row + "junk~", true, 1, nullptr},
        {"a rest without ~ after the last field", row + "junk", false, 1, "неверную форматную строку"},
        {"stray field in the middle", "junk~" + row, false, 0, "неверную форматную строку"},
        {"key of another case is unknown", "Asset=a~assetcode=~AssetCode=1~Whose=2~BookValue=~", true, 1,
         nullptr},
        {"empty required value", "Asset=~AssetCode=1~Whose=1~BookValue=~", false, 0,
         "незаполненное значение параметра \"Наименование имущества\" (Asset)"},
        {"owner out of range", "Asset=a~AssetCode=1~Whose=3~BookValue=~", false, 0, "(Whose)"},
        {"value longer than its field", "Asset=" + std::string(256, 'x') + "~AssetCode=1~Whose=1~BookValue=~",
         false, 0, "не более 255 символов"},
    };
    for (const Case& c : cases) {
        // A fresh list and message for each case, so that the row count is that of this text
        // alone.
        Rows<sAssetsCompanyRow> rows;
        CString error;
        EXPECT_EQ(c.ok, ReadTable(AssetsSpec(), rows, c.text.c_str(), kAssets, error)) << c.name;
        EXPECT_EQ(c.rows, rows.size()) << c.name;
        // A refusal must name both the fault and the table. For an accepted text the message is
        // not looked at.
        if (c.errorPart) {
            EXPECT_NE(std::string::npos, std::string(error.GetString()).find(c.errorPart)) << c.name;
            EXPECT_NE(std::string::npos, std::string(error.GetString()).find("(_TableAssets)")) << c.name;
        }
    }
}

TEST(KitTables, ValuesAsReadAndAsWritten) {
    Rows<sAssetsCompanyRow> rows;
    CString error;
    // Leading blanks go, trailing stay; "()" is an empty description; keys a
    // row leaves out keep the row before's values.
    ASSERT_TRUE(ReadTable(AssetsSpec(), rows,
                          "Asset=  склад ~Character=()~AssetCode=2~Whose=2~MarketValue=5~BookValue=~"
                          "Asset=цех~Character=(без скобки~BookValue=7~",
                          kAssets, error));
    // ASSERT, because the lines below index both rows and would run past the end of a shorter
    // list.
    ASSERT_EQ(2u, rows.size());
    // "  склад " loses its two leading blanks and keeps the one at its end.
    EXPECT_STREQ("склад ", rows[0]->Asset);
    EXPECT_STREQ("", rows[0]->Character);
    // The second row gives neither Whose nor AssetCode, so both 2s come from the first row.
    EXPECT_EQ(2, rows[1]->Whose);
    EXPECT_EQ(2, rows[1]->AssetCode);
    // An opening bracket without its closing one is part of the value and stays.
    EXPECT_STREQ("(без скобки", rows[1]->Character);

    // A typed "~" is refused, never written to cut the table.
    rows[1]->Character[0] = '~';
    // A value to start from, so that the check below shows a refused write empties the result
    // instead of leaving the former text.
    CString text = "old";
    CString badKey;
    EXPECT_FALSE(WriteTable(AssetsSpec(), rows, text, &badKey));
    EXPECT_TRUE(text.IsEmpty());
    // The bare key of the refused cell, which tells the caller the field at fault.
    EXPECT_STREQ("Character", badKey);
}

// Two rules are checked: each weight lies above 0 and at most at 100, and together they make 100.
TEST(KitTables, WeightsOfTheMainKindsOfActivity) {
    struct Case {
        std::vector<double> weights;
        const char* error; // nullptr: accepted
    };
    // 60 and 39.9 add up to 99.9, too little. 0 and 100 have the right sum and are still refused
    // for the zero. 100.5 breaks both rules and gets the message about a single weight, so that
    // check speaks first. An empty list is refused by the sum.
    const Case cases[] = {
        {{60, 40}, nullptr},
        {{100}, nullptr},
        {{60, 39.9}, "Суммарный удельный вес"},
        {{0, 100}, "не должна быть больше 0%"},
        {{100.5}, "не должна быть больше 0%"},
        {{}, "Суммарный удельный вес"},
    };
    for (const Case& c : cases) {
        Rows<sMainKindActivitiesRow> rows;
        for (double w : c.weights) {
            // The list owns its rows through unique_ptr. Only the weight is set, which is all
            // these cases need.
            rows.push_back(std::make_unique<sMainKindActivitiesRow>());
            rows.back()->MKAWeight = w;
        }
        CString error;
        // CheckMKAWeights returns 1 for accepted and 0 for refused. The number printed on failure
        // is the count of weights, so cases of equal length share a label.
        EXPECT_EQ(c.error ? 0 : 1, CheckMKAWeights(rows, error)) << c.weights.size();
        if (c.error) {
            EXPECT_NE(std::string::npos, std::string(error.GetString()).find(c.error));
        }
    }
}

// A share read without a country is a resident's.
TEST(KitTables, AShareWithoutCountryIsAResidents) {
    Rows<sOtherOrganizRow> rows;
    CString error;
    // The row leaves out the address cells between ActivityOrg and CountryOrg and is closed by
    // PercentOrg.
    ASSERT_TRUE(ReadTable(OtherOrganizSpec(), rows, "OtherOrg=А~ActivityOrg=Б~CountryOrg=0~PercentOrg=5~",
                          {"_TableOtherOrganiz", ""}, error));
    ASSERT_EQ(1u, rows.size());
    // The text says 0 and the row holds 112: the reader replaces it, so code that uses the row
    // finds a real country. Given codes such as 643 are kept, as the round trip shows.
    EXPECT_EQ(112, rows[0]->CountryOrg);
    // PercentText gives a whole 5 with one decimal.
    EXPECT_STREQ("5.0", PercentText(rows[0]->PercentOrg));
}

// The address parts of the tables that hold one: each under its own key, and
// one longer than the row holds is refused, never cut.
TEST(KitTables, AddressPartsOfTheirOwnWidth) {
    // errorPart holds the key in brackets together with the limit, so a case fails if the right
    // width is reported for the wrong field.
    struct Case {
        const char* name;
        std::function<bool(const char*, CString&)> read;
        std::string text;
        const char* errorPart;
    };
    // Captured by reference in the lambdas below, so it must outlive the loop that calls them.
    const TableParam param{"_Table", ""};
    // Each value is one character over its limit: 7 against 6, 5 against 4 and 61 against 60. The
    // rows stop right after it, yet the message is about the width and not about an unfinished
    // row, so a width is judged as its cell is read.
    const Case cases[] = {
        {"a founder's index",
         [&](const char* t, CString& e) {
             // The rows die with the call; just the verdict and the message reach the loop.
             Rows<sFundRow> rows;
             return ReadTable(FundSpec(), rows, t, param, e);
         },
         "TypeFund=0~IndexFund=1234567~", "(IndexFund): допускается не более 6 символов"},
        {"another enterprise's house",
         [&](const char* t, CString& e) {
             Rows<sOtherOrganizRow> rows;
             return ReadTable(OtherOrganizSpec(), rows, t, param, e);
         },
         "OtherOrg=А~HouseOrg=12345~", "(HouseOrg): допускается не более 4 символов"},
        {"a legal entity's property street",
         [&](const char* t, CString& e) {
             Rows<sRealtyRow> rows;
             return ReadTable(RealtySpec(1), rows, t, param, e);
         },
         "NameRealtyJ=дом~StreetRealtyJ=" + std::string(61, 'x') + "~",
         "(StreetRealtyJ): допускается не более 60 символов"},
    };
    for (const Case& c : cases) {
        CString error;
        EXPECT_FALSE(c.read(c.text.c_str(), error)) << c.name;
        EXPECT_NE(std::string::npos, std::string(error.GetString()).find(c.errorPart)) << c.name << error;
    }
}

TEST(KitTables, DependantsRowsNeedNameThenYear) {
    // Thirty years back, to show that a child's row has no upper age at that point.
    const std::string year = std::to_string(ThisYear() - 30);
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* errorPart;
    };
    // A row is exactly a name and then a year, so a year first, a second name or a name alone is a
    // fault of format. A year that is in its place but out of range gets a message of its own.
    // 1900 is already too early and next year too late, while the round trip accepts 1940 for a
    // dependant.
    const Case cases[] = {
        {"a child of thirty is read", "NameChildCare=А~YearChildCare=" + year + "~", true, nullptr},
        {"year first", "YearChildCare=" + year + "~", false, "неверную форматную строку"},
        {"two names", "NameChildCare=А~NameChildCare=Б~YearChildCare=2000~", false,
         "неверную форматную строку"},
        {"year 1900", "NameChildCare=А~YearChildCare=1900~", false, "Год рождения иждивенца"},
        {"next year", "NameChildCare=А~YearChildCare=" + std::to_string(ThisYear() + 1) + "~", false,
         "Год рождения иждивенца"},
        {"name without its year at the end", "NameChildCare=А~", false, "неверную форматную строку"},
    };
    for (const Case& c : cases) {
        Rows<sCareRow> rows;
        CString error;
        // CareSpec(0) is the children's table, with keys in ChildCare; CareSpec(1) reads the same
        // row type under DependentCare keys.
        EXPECT_EQ(c.ok, ReadTable(CareSpec(0), rows, c.text.c_str(), kCare, error)) << c.name;
        if (c.errorPart) {
            EXPECT_NE(std::string::npos, std::string(error.GetString()).find(c.errorPart)) << c.name;
        }
    }
}

// Tables whose keys come in a fixed order, with their refusals.
TEST(KitTables, OrderedTablesRefuseWhatTheyCannotRead) {
    // Holds bank 700 alone, which makes 999 in the cases below an unknown bank.
    const BankDictionary banks;
    // A debt up to its two dates. Cases add the date cells to complete it; used as it is, it is a
    // row that ends too early.
    const std::string debt = "CodeBankDebt=700~BankDebt=Банк~SumDebt=1~CurrCodeDebt=933~CurrencyDebt=BYN~";
    // Has no flag for success: a null errorPart stands for a text that must be read whole.
    struct Case {
        const char* name;
        std::function<bool(const char*, CString&)> read;
        std::string text;
        const char* errorPart; // nullptr: read whole
    };
    // This reader and those after it bind one spec, row type and parameter name each, under a
    // common signature, so a case can pick its table by name.
    auto debts = [](const char* t, CString& e) {
        Rows<sDebtRow> rows;
        return ReadTable(DebtSpec(), rows, t, {"_TableDebt", ""}, e);
    };
    auto sureties = [](const char* t, CString& e) {
        Rows<sSponsorShipRow> rows;
        return ReadTable(SponsorShipSpec(), rows, t, {"_TableSponsorship", ""}, e);
    };
    auto pledges = [](const char* t, CString& e) {
        Rows<sBondRow> rows;
        return ReadTable(BondSpec(), rows, t, {"_TableBond", ""}, e);
    };
    // Spec 0 takes the keys ending in D. The accountant's table has the same row type with keys
    // ending in B, and the cases check that one is not read as the other.
    auto directors = [](const char* t, CString& e) {
        Rows<sOrganizationRow> rows;
        return ReadTable(OrganizationSpec(0), rows, t, {"_TableOrganizD", ""}, e);
    };
    auto shares = [](const char* t, CString& e) {
        Rows<sOtherOrganizRow> rows;
        return ReadTable(OtherOrganizSpec(), rows, t, {"_TableOtherOrganiz", ""}, e);
    };
    auto banksDetails = [](const char* t, CString& e) {
        Rows<sBankDetailsRow> rows;
        return ReadTable(BankDetailsSpec(), rows, t, {"_TableBankDetails", ""}, e);
    };
    auto suppliers = [](const char* t, CString& e) {
        Rows<sSupplierCustomerRow> rows;
        return ReadTable(SupplierCustomerSpec(0), rows, t, {"_TableSupplier", ""}, e);
    };
    auto receipts = [](const char* t, CString& e) {
        Rows<sTakingRow> rows;
        return ReadTable(TakingSpec(), rows, t, {"_TableTaking", ""}, e);
    };
    auto realty = [](const char* t, CString& e) {
        Rows<sRealtyRow> rows;
        return ReadTable(RealtySpec(0), rows, t, {"_TableRealty", ""}, e);
    };
    auto borrowed = [](const char* t, CString& e) {
        Rows<sBorrowedFundsRow> rows;
        return ReadTable(BorrowedFundsSpec(0), rows, t, {"_TableBorrowedFunds", ""}, e);
    };
    // One row over the limit of ten. Each row is valid, so the count is the only thing to refuse.
    std::string elevenRows;
    for (int i = 0; i < 11; ++i)
        elevenRows += BorrowedRow("Borr");
    std::string bankSecond = BorrowedRow("Borr");
    // A replace of length 0 inserts: "Note=x~" goes in before the bank's number, which moves from
    // third cell to fourth.
    bankSecond.replace(bankSecond.find("CodeBankBorr"), 0, "Note=x~");
    // Refusals come in two kinds. Cells out of order, a foreign key or a row cut short give the
    // expected format, beginning with the table's first key. A bad value gives its title and key.
    // Many texts end at the cell under test and still get the second kind, so values are checked
    // one by one as they come. 31.02.2024 is the exception, answered with the format. Some rules
    // depend on the table or on an earlier cell: a legal entity's supplier needs a country, though
    // the round trip has an entrepreneur's customer without one, and a rented property
    // (OwnRealty=2) needs its contract number where an owned one (1) needs a value above 0.
    const Case cases[] = {
        {"ten borrowed funds at most", borrowed, elevenRows,
         "Нельзя ввести более 10-ти строк в таблице \"Сведения о привлеченных заемных средствах"},
        {"a borrowed funds' bank not its third cell", borrowed, bankSecond,
         "KindBorr=вид привлеченных средств"},
        {"a borrowed funds' purpose below zero", borrowed, BorrowedRow("Borr", "-5"),
         "\"Целевое назначение\" (TargetBorr)"},
        {"a borrowed funds' contract of a date without its day", borrowed,
         "KindBorr=Займ~CodeKindBorr=13~CodeBankBorr=~NameCreditorBorr=Петров~DateContractBorr= . . ~",
         "\"Дата  договора\" (DateContractBorr)"},
        {"debt read whole", debts, debt + "Date1Debt=01.03.2024~Date2Debt=~", nullptr},
        {"debt ending inside its row", debts, debt, "CodeBankDebt=код банка"},
        {"debt of an unknown bank", debts, "CodeBankDebt=999~", "\"Код банка\" (CodeBankDebt)"},
        {"debt of 0", debts, "CodeBankDebt=700~BankDebt=Банк~SumDebt=0.00~", "\"Сумма\" (SumDebt)"},
        {"debt without a currency", debts, "CodeBankDebt=700~BankDebt=Банк~SumDebt=1~CurrCodeDebt=-1~",
         "\"Код валюты\" (CurrCodeDebt)"},
        {"debt with a date that is no date", debts, debt + "Date1Debt=31.02.2024~Date2Debt=~",
         "CodeBankDebt=код банка"},
        {"debt keys out of order", debts, "CodeBankDebt=700~SumDebt=1~", "CodeBankDebt=код банка"},
        {"surety's term before its beneficiary", sureties,
         "NameCrSponsorship=Б~TypeSponsorship=0~BankSponsorship=700~AmountSponsorship=1~PeriodSponsorship=01."
         "01.2025~",
         "NameCrSponsorship=наименование кредитора"},
        {"surety without a bank", sureties, "NameCrSponsorship=Б~TypeSponsorship=0~BankSponsorship=~",
         "\"Код банка\" (BankSponsorship)"},
        {"a key of no table among the director's", directors,
         "NameOrganizationD=А~Note=x~BusinessTypeOrganizationD=Б~PositionOrganizationD=В~",
         "NameOrganizationD=наименование организации"},
        {"an accountant's key in the director's table", directors, "NameOrganizationB=А~",
         "NameOrganizationD=наименование организации"},
        {"a share's index longer than 6", shares, "OtherOrg=А~ActivityOrg=Б~IndexOrg=2200301~",
         "не более 6 символов"},
        {"a share without its percent", shares, "OtherOrg=А~ActivityOrg=Б~PercentOrg=~",
         "\"Доля в уставном фонде\" (PercentOrg)"},
        {"bank details of a bank the dictionary does not hold", banksDetails, "MFOBank=999~",
         "\"Код банка\" (MFOBank)"},
        {"bank details without a share of turnover", banksDetails,
         "MFOBank=700~NameBank=~AccBank=BY86AKBB30120000000000000000~CurrAccBank=933~OverturnBank=~",
         "\"обороты\" (OverturnBank)"},
        {"a legal entity's supplier without a country", suppliers,
         "KindProductS=сталь~CompanyS=БМЗ~CountryS=~", "\"Страна\" (CountryS)"},
        {"a supplier's cells out of order", suppliers, "CompanyS=БМЗ~",
         "KindProductS=вид приобретаемой продукции"},
        {"a settlement order of 3", suppliers,
         "KindProductS=сталь~CompanyS=БМЗ~CountryS=РБ~ComCountryS=~CodeCountryS=112~PercentS=1~OrderS=3~",
         "\"Порядок расчетов\" (OrderS)"},
        {"receipts without their sixth month", receipts,
         "BankCodeTaking=700~BankTaking=Б~CurrCodeTaking=933~CurrTaking=BYN~SumTaking1=1~SumTaking2=1~"
         "SumTaking3=1~"
         "SumTaking4=1~SumTaking5=1~SumTaking6=~",
         "\"Сумма 6\" (SumTaking6)"},
        {"a rented property without its contract", realty,
         "NameRealty=офис~TypeRealty=3~OwnRealty=2~RentRealty=31.12.2027~DogNumRealty=~",
         "\"№ договора аренды\" (DogNumRealty)"},
        {"an owned property without its value", realty,
         "NameRealty=офис~TypeRealty=3~OwnRealty=1~SquareRealty=5~CostRealty=0~",
         "\"Рыночная стоимость\" (CostRealty)"},
        {"a property opened inside another", realty, "NameRealty=офис~TypeRealty=3~NameRealty=склад~",
         "NameRealty=Наименование недвижимости"},
        {"pledge without its term", pledges,
         "WhomGrantedBond=А~NameBond=Б~KindAssetsBond=В~BalanceCostBond=~ExpirationBond=~",
         "\"Срок договора залога\" (ExpirationBond)"},
        {"pledge's property longer than 40", pledges,
         "WhomGrantedBond=А~NameBond=Б~KindAssetsBond=" + std::string(41, 'x') + "~", "не более 40 символов"},
    };
    for (const Case& c : cases) {
        CString error;
        // The expected verdict is derived from errorPart: null means true, a fragment means false.
        EXPECT_EQ(c.errorPart == nullptr, c.read(c.text.c_str(), error)) << c.name;
        if (c.errorPart) {
            EXPECT_NE(std::string::npos, std::string(error.GetString()).find(c.errorPart)) << c.name;
        }
    }
}
