// Grid column types as a grid module uses them: created by class name
// through Tevrand's "ClassInfo", given a descriptor, asked for the text of a
// row's raw value, for the order of two rows and for the cells' style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "classbroker.h"
#include "date.h"
#include "dbtest.h"
#include "platform/grid/style.h"
#include "gridcoltypes.h"
#include "money.h"
#include "tevrandclassinfo.h"
#include "testing/tempdir.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

namespace {

struct Row : CIStdGridRow {
    CString raw;
    explicit Row(const char* text) : raw(text) {}
    CString GetDataValue(CIStdGridCollumn*) override { return raw; }
};

// A column made as a grid module makes it: by name through the class broker.
std::unique_ptr<CIStdGridCollumn> MakeColumn(const char* className, const char* format = "", int align = 0,
                                             int analyticType = 0, MarvoSql* connection = nullptr) {
    CRuntimeClass* rc = nullptr;
    CClassBroker().GetClass(className, orn::module::FromAddress(reinterpret_cast<const void*>(&ClassInfo)),
                            rc);
    if (!rc) return nullptr;
    std::unique_ptr<CIStdGridCollumn> column(dynamic_cast<CIStdGridCollumn*>(rc->CreateObject()));
    if (column)
        column->Init(sGridColDesc(0, 1, "@@Value", "Значение", align, 0, 0, format, analyticType),
                     connection);
    return column;
}

int Compare(CIStdGridCollumn& column, const char* a, const char* b) {
    Row ra(a), rb(b);
    return column.Compare(&ra, &rb);
}

CString Shown(CIStdGridCollumn& column, const char* raw) {
    Row row(raw);
    return column.GetValue(&row);
}

TEST(TevrandClassInfo, OffersTheSixColumnTypesByExactName) {
    struct Case {
        const char* name;
        CRuntimeClass* rc;
        const char* description;
    } cases[] = {
        {"CStdColStringType", RUNTIME_CLASS(CStdColStringType), "Класс описания строкового столбца"},
        {"CStdColAnalyticType", RUNTIME_CLASS(CStdColAnalyticType), "Класс описания столбца с аналитикой"},
        {"CStdColDateType", RUNTIME_CLASS(CStdColDateType), "Класс описания столбца с датой"},
        {"CStdColBitmapType", RUNTIME_CLASS(CStdColBitmapType), "Класс описания столбца с картинкой"},
        {"CStdColMoneyType", RUNTIME_CLASS(CStdColMoneyType), "Класс описания столбца с типом Деньги"},
        {"CStdColCheckType", RUNTIME_CLASS(CStdColCheckType), "Класс описания столбца с типом CheckBox"},
    };
    for (const Case& c : cases) {
        CRuntimeClass* rc = nullptr;
        CString description;
        ClassInfo(c.name, rc, &description);
        EXPECT_EQ(c.rc, rc) << c.name;
        EXPECT_EQ(c.description, description) << c.name;
        std::unique_ptr<CObject> made(rc ? rc->CreateObject() : nullptr);
        EXPECT_NE(nullptr, dynamic_cast<CIStdGridCollumn*>(made.get())) << c.name;
    }
    for (const char* other : {"cstdcolstringtype", "CStdColSpecType", "", "CStdColStringType "}) {
        CRuntimeClass* rc = RUNTIME_CLASS(CObject);
        CString description = "как было";
        ClassInfo(other, rc, &description);
        EXPECT_EQ(RUNTIME_CLASS(CObject), rc) << other;
        EXPECT_EQ("как было", description);
    }
}

TEST(GridColumns, StringColumnShowsAndSortsTheRawText) {
    auto column = MakeColumn("CStdColStringType");
    ASSERT_TRUE(column);
    EXPECT_EQ("@@Value", column->GetName());
    EXPECT_EQ("Значение", column->GetColDesc().m_strCaption);
    EXPECT_EQ("Иванов & Ко", Shown(*column, "Иванов & Ко"));
    EXPECT_LT(Compare(*column, "А", "Б"), 0);
    EXPECT_GT(Compare(*column, "b", "B"), 0);
    EXPECT_EQ(0, Compare(*column, "x", "x"));
}

// The warnings of the conversions go to the shared log in the program folder.
class LoggedColumns : public ::testing::Test {
protected:
    void SetUp() override { orn::path::SetProgramFolder(dir.path()); }
    void TearDown() override { orn::path::SetProgramFolder(CString()); }
    int LogLines(const char* place) {
        std::istringstream log(dir.read("error.log"));
        int n = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find(place) != std::string::npos) ++n;
        return n;
    }
    test::TempDir dir{"tevrand-grid"};
    MoneyDelimScope money{',', '.'};
    DateLayoutScope date{DATE_DDMMYYYY, '.', ':'};
};

TEST_F(LoggedColumns, MoneyColumnShowsAmountsAndSortsAtTwoDecimals) {
    auto column = MakeColumn("CStdColMoneyType");
    ASSERT_TRUE(column);
    EXPECT_EQ("1,234,567.50", Shown(*column, "1234567.5"));
    EXPECT_EQ("-5.00", Shown(*column, "-5"));

    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"-5.00", "3.00", -1}, {"-7.00", "-5.00", -1}, {"3", "-5", 1},   {"10", "9", 1},
        {"-0.00", "0.00", 0},  {"100", "100.00", 0},   {"0.01", "0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, Compare(*column, c.a, c.b)) << c.a << " : " << c.b;
    EXPECT_EQ(0, LogLines("CStdColMoneyType"));

    // No amount: shown as it stands, one warning each time; sorted as equal.
    EXPECT_EQ("сумма?", Shown(*column, "сумма?"));
    EXPECT_EQ("сумма?", Shown(*column, "сумма?"));
    EXPECT_EQ(2, LogLines("CStdColMoneyType::GetValue"));
    EXPECT_EQ(0, Compare(*column, "сумма?", "-100"));
    EXPECT_EQ(1, LogLines("CStdColMoneyType::Compare"));
    EXPECT_NE(std::string::npos,
              dir.read("error.log").find("Ошибка при преобразовании параметра в тип Money"));
}

TEST_F(LoggedColumns, DateColumnReadsSixDigitDates) {
    auto ymmdd = MakeColumn("CStdColDateType", "YMMDD"); // the format's case does not matter for showing
    ASSERT_TRUE(ymmdd);
    struct Case {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"501231", "31.12.2050"}, {"510101", "01.01.1951"}, {"000229", "29.02.2000"}, {"0", ""}, {"", ""},
        {"990230", "990230"}, // no 30 February
        {"12345", "12345"},       {"5012a1", "5012a1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, Shown(*ymmdd, c.raw)) << c.raw;

    auto plain = MakeColumn("CStdColDateType", "");
    ASSERT_TRUE(plain);
    EXPECT_EQ("501231", Shown(*plain, "501231"));
}

TEST_F(LoggedColumns, DateColumnSortsByDateAndTime) {
    auto ymmdd = MakeColumn("CStdColDateType", "ymmdd");
    ASSERT_TRUE(ymmdd);
    EXPECT_EQ(1, Compare(*ymmdd, "501231", "510101")); // 2050 after 1951
    EXPECT_EQ(-1, Compare(*ymmdd, "bad", "510101"));   // the empty date first
    EXPECT_EQ(0, Compare(*ymmdd, "991301", "12"));

    auto dates = MakeColumn("CStdColDateType", "");
    ASSERT_TRUE(dates);
    EXPECT_EQ(1, Compare(*dates, "01.02.2024", "31.01.2024"));
    EXPECT_EQ(0, Compare(*dates, "01.02.2024", "01.02.2024"));
    EXPECT_EQ(1, Compare(*dates, "01.02.2024 10:00:00", "01.02.2024 09:59:59"));
    EXPECT_EQ(-1, Compare(*dates, "01.02.2024 09:00:00", "01.02.2024 09:00:01"));
    EXPECT_EQ(0, LogLines("CStdColDateType"));
    // No 32nd day: an unreadable date sorts as the empty date, before every date.
    EXPECT_EQ(-1, Compare(*dates, "32.01.2024", "01.02.2024"));
    EXPECT_EQ(1, LogLines("CStdColDateType::Compare"));
    EXPECT_NE(std::string::npos,
              dir.read("error.log").find("Ошибка при преобразовании параметра в тип Date"));
    EXPECT_EQ(1, Compare(*dates, "01.02.2024", "32.01.2024"));
    EXPECT_EQ(0, Compare(*dates, "32.01.2024", ""));
}

// The record selection dialog sorts its rows with the column's order: readable
// dates come out in order wherever unreadable ones stand among them.
TEST_F(LoggedColumns, DateColumnOrdersRowsWithUnreadableDatesFirst) {
    auto dates = MakeColumn("CStdColDateType", "");
    ASSERT_TRUE(dates);
    std::vector<std::string> raw = {"05.03.2020", "???",        "01.01.2020", "10.12.2019",
                                    "",           "31.02.2020", "02.01.2020", "15.06.2019"};
    std::vector<Row> rows;
    for (const auto& r : raw)
        rows.emplace_back(r.c_str());
    std::vector<Row*> order;
    for (auto& r : rows)
        order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [&](Row* a, Row* b) { return dates->Compare(a, b) < 0; });
    std::vector<std::string> sorted;
    for (Row* r : order)
        sorted.push_back(r->raw.GetString());
    EXPECT_EQ((std::vector<std::string>{"???", "", "31.02.2020", "15.06.2019", "10.12.2019", "01.01.2020",
                                        "02.01.2020", "05.03.2020"}),
              sorted);
}

class AnalyticColumns : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        AddCode(12, "Bank", 1);
        AddCode(13, "Закрытый", 0);
    }
    void AddCode(long code, const char* name, long open) {
        dbtest::Sql(db,
                    "INSERT INTO AnalyticCodes (Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                    "VALUES (0, 777, ?, ?, ?)",
                    {code, open, std::string(name)});
    }
};

TEST_F(AnalyticColumns, DisplayFormatChoosesTheText) {
    struct Case {
        const char* format;
        const char* raw;
        const char* shown;
    } cases[] = {
        {"", "12", "12 - Bank"},
        {"0", "12", "12 - Bank"},
        {"1", "12", "Bank (12)"},
        {"2", "12", "12"},
        {"3", "12", "Bank"},
        {"[%s/%d]", "12", "[Bank/12]"},
        {"%s", "12", "Bank"},
        {"1", "99", " (99)"},
        {"", "99", "99 - "},
        {"", "", ""},
        {"1", "13", " (13)"}, // a closed code has no name
        // A layout that would read what was never passed is not used.
        {"%s%s%s", "12", "12 - Bank"},
        {"%d %s", "12", "12 - Bank"},
        {"%n", "12", "12 - Bank"},
    };
    for (const Case& c : cases) {
        auto column = MakeColumn("CStdColAnalyticType", c.format, 0, 777);
        ASSERT_TRUE(column);
        EXPECT_EQ(c.shown, Shown(*column, c.raw)) << "format \"" << c.format << "\" code " << c.raw;
    }
    auto column = MakeColumn("CStdColAnalyticType", "", 0, 777);
    EXPECT_EQ(1, Compare(*column, "12", "9"));
    EXPECT_EQ(0, Compare(*column, "12", "12"));
}

TEST_F(AnalyticColumns, CacheLivesWithTheColumns) {
    auto first = MakeColumn("CStdColAnalyticType", "3", 0, 777);
    ASSERT_TRUE(first);
    EXPECT_EQ("Bank", Shown(*first, "12"));

    // Changes in the database after the type was loaded: a known code keeps
    // its cached name, a code new to the list is read alone and kept.
    dbtest::Sql(db, "DELETE FROM AnalyticCodes WHERE AnalyticType = 777 AND AnalyticCode = 12");
    AddCode(14, "Новый", 1);
    auto second = MakeColumn("CStdColAnalyticType", "3", 0, 777);
    EXPECT_EQ("Bank", Shown(*second, "12"));
    EXPECT_EQ("Новый", Shown(*second, "14"));
    dbtest::Sql(db, "DELETE FROM AnalyticCodes WHERE AnalyticType = 777 AND AnalyticCode = 14");
    EXPECT_EQ("Новый", Shown(*first, "14"));

    first.reset();
    EXPECT_FALSE(CStdColAnalyticType::IsCacheEmpty());
    second.reset();
    EXPECT_TRUE(CStdColAnalyticType::IsCacheEmpty());

    // The next column loads from the database again.
    auto third = MakeColumn("CStdColAnalyticType", "3", 0, 777);
    EXPECT_EQ("", Shown(*third, "12"));
    EXPECT_EQ("", Shown(*third, "14"));
}

// The cells' style in the grid kit, which this test program does not link:
// the kit is loaded as a grid module would have it loaded.
TEST(GridColumnStyles, AlignmentAndCellControls) {
    // The kit lies in the program folder beside this library.
    char self[1024] = "";
    GetModuleFileName(orn::module::FromAddress(reinterpret_cast<const void*>(&ClassInfo)), self, sizeof self);
    CString folder(self);
    folder = folder.Left(std::max(folder.ReverseFind('/'), folder.ReverseFind('\\')));
    HMODULE kit = LoadLibrary((folder + "/grid.so").GetString());
    if (!kit) GTEST_SKIP() << "the grid kit is not built";
    CRuntimeClass* styleClass = CRuntimeClass::FromName("CGXStyle");
    ASSERT_NE(nullptr, styleClass);

    struct Case {
        const char* className;
        int align;
        WORD control;
        DWORD alignment;
    } cases[] = {
        {"CStdColStringType", 0, GX_IDS_CTRL_EDIT, DT_LEFT},
        {"CStdColStringType", 1, GX_IDS_CTRL_EDIT, DT_CENTER},
        {"CStdColMoneyType", 2, GX_IDS_CTRL_EDIT, DT_RIGHT},
        {"CStdColBitmapType", 2, GX_IDS_CTRL_BITMAP, DT_RIGHT},
        {"CStdColCheckType", 2, GX_IDS_CTRL_CHECKBOX, DT_CENTER},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CObject> made(styleClass->CreateObject());
        CGXStyle& style = *static_cast<CGXStyle*>(made.get());
        auto column = MakeColumn(c.className, "", c.align);
        ASSERT_TRUE(column);
        column->SetStyle(style);
        EXPECT_TRUE(style.GetIncludeHorizontalAlignment()) << c.className;
        EXPECT_EQ(c.alignment, style.GetHorizontalAlignment()) << c.className << " " << c.align;
        EXPECT_EQ(c.control, style.GetControl()) << c.className;
    }
}

} // namespace
