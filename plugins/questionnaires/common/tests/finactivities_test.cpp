// The forecast of financial indicators: its periods follow the actual one,
// its totals are computed from the lines typed, its detail lines are added
// below "2.4.1." and numbered again when one goes, and its texts are read
// back into the list's rows.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "pluginlib/stdgridwnd_plugin.h"
#include "testing/scripted_ui.h"

using namespace quest;

namespace {

TEST(FinActivities, PeriodsFollowTheActualOne) {
    EXPECT_EQ(CString("IV 2016\nIII 2016\n2016\n2015"), PeriodChoices(Date("15.03.2017", DATE_DDMMYYYY)));
    EXPECT_EQ(CString("II 2017\nI 2017\n2017\n2016"), PeriodChoices(Date("10.08.2017", DATE_DDMMYYYY)));
    const struct {
        const char* first;
        const char* fifth; // the last forecast period
        const char* second;
    } cases[] = {
        {"2016", "2021", "2017"}, {"IV 2016", "I 2018", "I 2017"}, {"II 2017", "III 2018", "III 2017"}};
    for (const auto& c : cases) {
        CString titles[6];
        FollowingPeriods(c.first, titles);
        EXPECT_EQ(CString(c.second), titles[1]) << c.first;
        EXPECT_EQ(CString(c.fifth), titles[5]) << c.first;
    }
}

TEST(FinActivities, TextsAreReadIntoTheListsRowsInTheirOrder) {
    // The names written are not what binds: the order of the rows is.
    std::string text;
    for (int i = 0; i < 3; ++i)
        text += "IndexFinActivities=0~TagFinActivities=        что угодно~Sum1FinActivities=" +
                std::to_string(i + 1) +
                "~Sum2FinActivities=~Sum3FinActivities=~Sum4FinActivities=~Sum5FinActivities=~"
                "Sum6FinActivities=~";
    Rows<sFinActivitiesRow> rows = BuiltInFinRows(0);
    CString error;
    ASSERT_TRUE(ReadFinActivities(rows, text.c_str(), {"_TableFinAct", ""}, error, 0)) << error.GetString();
    ASSERT_EQ(22u, rows.size());
    EXPECT_STREQ("3", rows[2]->Value[0]);
    EXPECT_EQ(0, rows[2]->Added);
    EXPECT_EQ(1, rows[2]->Editable);
    EXPECT_EQ(0, rows[1]->Editable) << "a total stays computed";
    // More rows than the entrepreneur's list has are refused.
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += "IndexFinActivities=0~TagFinActivities=x~Sum1FinActivities=~Sum2FinActivities=~"
                   "Sum3FinActivities=~"
                   "Sum4FinActivities=~Sum5FinActivities=~Sum6FinActivities=~";
    Rows<sFinActivitiesRow> entrepreneur = BuiltInFinRows(1);
    EXPECT_FALSE(ReadFinActivities(entrepreneur, sixteen.c_str(), {"_TableFinAct", ""}, error, 1));
    // The added lines come back as added, under their numbers.
    Rows<sFinActivitiesRow> added;
    ASSERT_TRUE(
        ReadFinActivities(added,
                          "IndexFinActivities2=2~TagFinActivities2=        2.4.2. Связь~Sum1FinActivities2=5~"
                          "Sum2FinActivities2=~Sum3FinActivities2=~Sum4FinActivities2=~Sum5FinActivities2=~"
                          "Sum6FinActivities2=~",
                          {"_TableFinAct2", ""}, error, 2));
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(2, added[0]->Number);
    EXPECT_STREQ("2.4.2. Связь", added[0]->Name);
    EXPECT_EQ(1, added[0]->Added);
}

struct FinActivitiesTable : ::testing::Test {
    test::ScriptedUi ui;
    static std::string Cell(CFinActivitiesWnd& t, ROWCOL row, ROWCOL col) {
        char buffer[1024] = {};
        CGXStyle style;
        t.GetString(row, col, buffer, style);
        return buffer;
    }
};

TEST_F(FinActivitiesTable, LinesAreAddedBelowTheRentComputedAndNumberedAgain) {
    CFinActivitiesWnd table(0);
    ui.onDialog(9001, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), 1264));
        // No period yet: nothing is added.
        ui.answer(IDOK);
        table.SetFocus();
        d.press(VK_INSERT);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Сначала укажите отчетные даты"), ui.messages()[0].text);
        table.SetPeriod("2016");
        EXPECT_EQ(CString("2021"), table.Title(5));
        for (const char* name : {"Связь", "Охрана", "Реклама"}) {
            ui.onDialog(kFinActivitiesDialog, [name](test::Dialog& row) {
                row.type(1265, name);
                row.type(1145, "7");
                row.click(IDOK);
                if (!row.ended()) row.click(IDCANCEL);
            });
            table.SetFocus();
            d.press(VK_INSERT);
        }
        ASSERT_EQ(25u, table.RowCount());
        // Data row i is grid row i + 2 above the add row, i + 3 below it.
        EXPECT_EQ(std::string("        2.4.2 Связь"), Cell(table, 9, 1));
        EXPECT_EQ(std::string("        2.4.4 Реклама"), Cell(table, 11, 1));
        EXPECT_EQ(std::string("3. Прибыль до уплаты процентов, налогов, амортизации"), Cell(table, 13, 1));
        // The second of the three goes: the third is 2.4.3 now.
        ui.answer(IDYES);
        table.SetCurrentCell(10, 1);
        table.SetFocus();
        d.press(VK_DELETE);
        ASSERT_EQ(24u, table.RowCount());
        EXPECT_EQ(std::string("        2.4.3 Реклама"), Cell(table, 10, 1));
        // A built-in line is not deleted and nothing is asked.
        ui.clearMessages();
        table.SetCurrentCell(4, 1);
        d.press(VK_DELETE);
        EXPECT_TRUE(ui.messages().empty());
        // 2.1. of the first period typed: the totals follow.
        ui.onDialog(kFinActivitiesDialog, [](test::Dialog& row) {
            row.retype(1145, "100");
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        table.SetCurrentCell(4, 1);
        ::SendMessage(table.GetSafeHwnd(), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
        const Rows<sFinActivitiesRow>& rows = table.GetRows();
        EXPECT_STREQ("100", rows[1]->Value[0]);
        EXPECT_STREQ("-100", rows[9]->Value[0]); // "3." below the two added lines
        EXPECT_STREQ("-100", rows[23]->Value[0]);
        d.click(IDCANCEL);
    });
    CDialog page(9001);
    page.DoModal();
    EXPECT_EQ(CString("IndexFinActivities2=2~TagFinActivities2=        2.4.2. Связь~Sum1FinActivities2=7~"
                      "Sum2FinActivities2=0~Sum3FinActivities2=0~Sum4FinActivities2=0~Sum5FinActivities2=0~"
                      "Sum6FinActivities2=0~IndexFinActivities2=3~TagFinActivities2=        2.4.4. Реклама~"
                      "Sum1FinActivities2=7~Sum2FinActivities2=0~Sum3FinActivities2=0~Sum4FinActivities2=0~"
                      "Sum5FinActivities2=0~Sum6FinActivities2=0~"),
              table.Text(1));
}

} // namespace

#include "plugins/questionnaires/common/borrowedfunds.h"

namespace {

// Insert on a table whose titles stand in two rows opens its row dialog once.
TEST_F(FinActivitiesTable, InsertOnATwoRowTitledTableAddsOneRow) {
    CBorrowedFundsWnd table(0);
    int opened = 0;
    ui.onDialog(9001, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), 1264));
        ui.onDialog(kBorrowedFundsDialog, [&](test::Dialog& row) {
            ++opened;
            row.click(IDCANCEL);
        });
        table.SetFocus();
        d.press(VK_INSERT);
        d.click(IDCANCEL);
    });
    CDialog page(9001);
    page.DoModal();
    EXPECT_EQ(1, opened);
}

} // namespace

#include "platform/grid/gridinput.h"
#include "plugins/questionnaires/common/partners.h"

namespace {

// The years of the borrowed funds, the receipts' first month and the
// forecast's actual period are typed where they stand in the title: a click
// on the title cell edits it, leaving it takes what was typed.
TEST_F(FinActivitiesTable, TitlesAreTypedWhereTheyStand) {
    CBorrowedFundsWnd borrowed(0);
    CTakingWnd taking;
    CFinActivitiesWnd forecast(0);
    const struct {
        CTableWndBase* table;
        ROWCOL col;
        const char* typed;
    } cases[] = {{&borrowed, 8, "2030"}, {&taking, 4, "032017"}, {&forecast, 2, "2"}};
    for (const auto& c : cases) {
        ui.onDialog(9001, [&](test::Dialog& d) {
            ASSERT_TRUE(c.table->Create(CWnd::FromHandle(d.hwnd()), 1264));
            c.table->SetLeftCol(c.col); // the years stand right of the screen
            gx::input::Click(*c.table, 1, c.col);
            EXPECT_TRUE(c.table->IsActiveCurrentCell()) << c.typed;
            gx::input::Press(VK_HOME);
            gx::input::Keys(c.typed);
            ::SetFocus(d.item(IDCANCEL)); // the focus leaves the cell
            orn::wnd::PumpPending();
            EXPECT_FALSE(c.table->IsActiveCurrentCell()) << c.typed;
            d.click(IDCANCEL);
        });
        CDialog page(9001);
        page.DoModal();
    }
    EXPECT_EQ(2030, borrowed.Year(0).GetYear());
    EXPECT_EQ(Date("01.03.2017", DATE_DDMMYYYY), taking.Month(0));
    EXPECT_EQ(Date("01.10.2016", DATE_DDMMYYYY), taking.Month(5));
    // The list's first period that begins with the typed "2": the year before.
    CString year = PeriodChoices(Date());
    for (int skip = 0; skip < 2; ++skip)
        year = year.Mid(year.Find('\n') + 1);
    year = year.Left(year.Find('\n'));
    EXPECT_EQ(year, forecast.Title(0));
    CString following[6];
    FollowingPeriods(year, following);
    EXPECT_EQ(following[5], forecast.Title(5)) << "the following periods come with the actual one";
}

} // namespace

#include "plugins/questionnaires/common/mainactivities.h"

namespace {

// The licence's columns stand under one heading; the rows begin below the second title row.
TEST_F(FinActivitiesTable, TheMainActivitiesTitleTheLicenceUnderOneHeading) {
    CMainKindActivitiesWnd table;
    ui.onDialog(9001, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), 1264));
        CString error;
        ASSERT_TRUE(table.Load("MKAActivity=Торговля~MKAWeight=100~MKANumLicence=77~MKAKindActAndIssLic=~"
                               "MKAExpiration=~",
                               {"_TableMKA", ""}, error))
            << Cp1251ToUtf8(error.GetString());
        table.Redraw();
        EXPECT_EQ(3u, table.GetRowCount()) << "two title rows, the row, the add row";
        CGXRange heading, activity;
        ASSERT_TRUE(table.GetCoveredCellsRowCol(0, 4, heading));
        EXPECT_EQ(CGXRange(0, 3, 0, 5), heading);
        ASSERT_TRUE(table.GetCoveredCellsRowCol(1, 1, activity));
        EXPECT_EQ(0u, activity.top) << "the other titles span both rows";
        char text[1024] = {};
        CGXStyle style;
        EXPECT_STREQ("Если вид деятельности подлежит лицензированию указать:",
                     table.GetTitle(0, 3, text, style));
        EXPECT_STREQ("№ лицензи", table.GetTitle(1, 3, text, style));
        EXPECT_STREQ("Дата окончания срока действия", table.GetTitle(1, 5, text, style));
        table.GetString(2, 1, text, style);
        EXPECT_STREQ("Торговля", text);
        table.GetString(2, 3, text, style);
        EXPECT_STREQ("77", text);
        d.click(IDCANCEL);
    });
    CDialog page(9001);
    page.DoModal();
}

} // namespace
