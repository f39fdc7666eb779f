#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "plugins/questionnaires/common/tables.h"

using namespace quest;

namespace {

const TableParam kAssets{"_TableAssets", "Имущество предприятия"};
const TableParam kCare{"_TableChildCare", "Дети"};

long ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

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
    const std::string year = std::to_string(ThisYear() - 5);
    struct Case {
        const char* name;
        std::function<std::string(const char*)> roundTrip;
        std::string text;
    };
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.roundTrip(c.text.c_str())) << c.name;
}

// The reading rules every table follows, on the property table.
TEST(KitTables, ReadingRules) {
    const std::string row = "Asset=прочее~AssetCode=4~Whose=1~MarketValue=1~BookValue=2~";
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        size_t rows;
        const char* errorPart; // a piece of the message, or nothing
    };
    const Case cases[] = {
        {"last field without its ~", row + "Asset=прочее~AssetCode=4~Whose=1~BookValue=2", false, 1,
         "неверную форматную строку"},
        {"row left open at the end", row + "Asset=прочее~AssetCode=4~", false, 1,
         "неверную форматную строку"},
        {"first key while a row is open", "Asset=a~AssetCode=1~" + row, false, 0,
         "неверную форматную строку"},
        {"stray field at the very end", row + "junk~", true, 1, nullptr},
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
        Rows<sAssetsCompanyRow> rows;
        CString error;
        EXPECT_EQ(c.ok, ReadTable(AssetsSpec(), rows, c.text.c_str(), kAssets, error)) << c.name;
        EXPECT_EQ(c.rows, rows.size()) << c.name;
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
    ASSERT_EQ(2u, rows.size());
    EXPECT_STREQ("склад ", rows[0]->Asset);
    EXPECT_STREQ("", rows[0]->Character);
    EXPECT_EQ(2, rows[1]->Whose);
    EXPECT_EQ(2, rows[1]->AssetCode);
    EXPECT_STREQ("(без скобки", rows[1]->Character);

    // A typed "~" is refused, never written to cut the table.
    rows[1]->Character[0] = '~';
    CString text = "old";
    CString badKey;
    EXPECT_FALSE(WriteTable(AssetsSpec(), rows, text, &badKey));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ("Character", badKey);
}

TEST(KitTables, DependantsRowsNeedNameThenYear) {
    const std::string year = std::to_string(ThisYear() - 30);
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* errorPart;
    };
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
        EXPECT_EQ(c.ok, ReadTable(CareSpec(0), rows, c.text.c_str(), kCare, error)) << c.name;
        if (c.errorPart) {
            EXPECT_NE(std::string::npos, std::string(error.GetString()).find(c.errorPart)) << c.name;
        }
    }
}
