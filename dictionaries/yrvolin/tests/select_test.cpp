// The choice of analytic codes as a plug-in makes it: "CAnalyticSelectVal" of
// "_yrvolin.dll" through the class broker, one code or several chosen in the
// dialog with the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyticselect.h"
#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/grid/core.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "scripted_ui.h"

namespace select_test {

constexpr UINT kChoice = 3712, kGrid = 14323;

class Choice : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        ASSERT_EQ(1, loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll")) << loader.GetErrorText().str();
        chooser = loader.Get<CIAnalyticSelectVal>();
        ASSERT_NE(nullptr, chooser);
        Sql("INSERT INTO AnalyticTypes(AnalyticType, Name) VALUES (7001, 'Месяцы')");
        for (auto [code, name] : {std::pair{3, "Март"}, {1, "Январь"}, {2, "Февраль"}})
            Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (7001, " +
                std::to_string(code) + ", '" + name + "')");
    }
    void TearDown() override { MainConnection = nullptr; }
    static void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(kGrid)));
    }
    static CString Cell(test::Dialog& d, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        Grid(d).GetStyleRowCol(row, col, style);
        return style.GetValue();
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CClassLoader loader;
    CIAnalyticSelectVal* chooser = nullptr;
};

TEST(ChoiceClass, OnlyItsOwnNameIsOffered) {
    test::Installation inst;
    CClassLoader loader;
    for (const char* other : {"canalyticselectval", "CAnalyticSelect", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(0, loader.LoadClass(other, "_yrvolin.dll"));
    }
}

// One code: the dialog opens on the caller's code, titled by the type; the
// user sorts by name with the title and double-clicks the row he wants.
TEST_F(Choice, OneCodeStartsOnTheCallersCodeAndComesBackWhole) {
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Выбор значений из справочника \"Месяцы\""), d.caption());
        EXPECT_EQ(CString("Код"), Cell(d, 1, 1));
        EXPECT_EQ(CString("Наименование записи"), Cell(d, 1, 2));
        // By code first, the cursor on the caller's code.
        EXPECT_EQ(CString("1"), Cell(d, 2, 1));
        EXPECT_EQ(CString("Март"), Cell(d, 4, 2));
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(Grid(d).GetCurrentCell(row, col));
        EXPECT_EQ(3u, row);
        EXPECT_TRUE(d.isEnabled(IDOK));
        gx::input::Click(Grid(d), 0, 2);
        EXPECT_EQ(CString("Март"), Cell(d, 2, 2));
        EXPECT_EQ(CString("Январь"), Cell(d, 4, 2));
        gx::input::DoubleClick(Grid(d), 4, 2);
        d.pump();
    });
    sAnalytic value;
    value.AnalyticCode = 2;
    ASSERT_EQ(TRUE, chooser->SelectValue(7001, &value, nullptr, nullptr, 0));
    EXPECT_EQ(1, value.AnalyticCode);
    EXPECT_STREQ("Январь", value.Name);

    // Closing leaves the record as it was; a code not in the list starts on the first row.
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(Grid(d).GetCurrentCell(row, col));
        EXPECT_EQ(2u, row);
        d.click(IDCANCEL);
    });
    value.AnalyticCode = 99;
    EXPECT_EQ(FALSE, chooser->SelectValue(7001, &value, nullptr, nullptr, 0));
    EXPECT_EQ(99, value.AnalyticCode);
    EXPECT_TRUE(ui.messages().empty());
}

// Several codes: a check column first; "Выбрать" only with a row checked; the
// checked rows come back in the order shown, the caller's list replaced.
TEST_F(Choice, SeveralCodesAreTheCheckedRows) {
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        EXPECT_EQ(CString(""), Cell(d, 1, 1));
        EXPECT_EQ(CString("Код"), Cell(d, 1, 2));
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(Grid(d).GetCurrentCell(row, col));
        EXPECT_EQ(2u, row) << "a multiple choice starts on the first row";
        EXPECT_FALSE(d.isEnabled(IDOK));
        gx::input::Click(Grid(d), 4, 1);
        gx::input::Click(Grid(d), 2, 1);
        gx::input::Click(Grid(d), 3, 1);
        gx::input::Click(Grid(d), 3, 1); // unchecked again
        EXPECT_EQ(CString("1"), Cell(d, 2, 1));
        EXPECT_EQ(CString("0"), Cell(d, 3, 1));
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.click(IDOK);
    });
    std::vector<sAnalytic> values(1);
    ASSERT_EQ(TRUE, chooser->SelectValues(7001, &values, nullptr, nullptr, 0));
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(1, values[0].AnalyticCode);
    EXPECT_EQ(3, values[1].AnalyticCode);

    ui.onDialog(kChoice, [&](test::Dialog& d) {
        gx::input::Click(Grid(d), 2, 1);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(FALSE, chooser->SelectValues(7001, &values, nullptr, nullptr, 0));
    EXPECT_EQ(2u, values.size()) << "a closed choice leaves the list";

    // A double click or Enter with no row ticked chooses nothing: the dialog
    // stays and the caller's list is left as it was.
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        gx::input::DoubleClick(Grid(d), 3, 2);
        d.pump();
        EXPECT_FALSE(d.ended());
        ::SetFocus(Grid(d).GridHwnd());
        d.press(VK_RETURN);
        d.pump();
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(FALSE, chooser->SelectValues(7001, &values, nullptr, nullptr, 0));
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(1, values[0].AnalyticCode);
}

// The dialog comes back at the size the user left it, never below 400 by 300.
TEST_F(Choice, TheSizeIsKeptButNeverBelowTheMinimum) {
    orn::profile::WriteInt("DialogParameters\\CAnalyticSelectVal", "XSize", 120);
    orn::profile::WriteInt("DialogParameters\\CAnalyticSelectVal", "YSize", 90);
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        CRect r;
        ::GetWindowRect(d.hwnd(), &r);
        EXPECT_EQ(400, r.Width());
        EXPECT_EQ(300, r.Height());
        d.click(IDCANCEL);
    });
    sAnalytic value;
    chooser->SelectValue(7001, &value, nullptr, nullptr, 0);
    EXPECT_EQ(400u, orn::profile::GetInt("DialogParameters\\CAnalyticSelectVal", "XSize", 0));
}

// The current row is framed in light blue across the row; a column dragged by
// its title to another place takes its cells along, and the next opening
// shows the columns in that order.
TEST_F(Choice, TheCurrentRowIsFramedAndADraggedColumnKeepsItsPlace) {
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        CGXGridCore& grid = Grid(d);
        const CGXPen frame(PS_SOLID, 1, RGB(155, 188, 255));
        CGXStyle first, second, other;
        grid.GetStyleRowCol(2, 1, first);
        grid.GetStyleRowCol(2, 2, second);
        grid.GetStyleRowCol(3, 1, other);
        EXPECT_TRUE(first.GetIncludeBorders(gxBorderLeft) && first.GetBorders(gxBorderLeft) == frame);
        EXPECT_FALSE(first.GetIncludeBorders(gxBorderRight));
        EXPECT_TRUE(second.GetIncludeBorders(gxBorderRight) && second.GetBorders(gxBorderTop) == frame);
        EXPECT_FALSE(other.GetIncludeBorders(gxBorderTop));
        // "Наименование записи" dragged onto "Код".
        gx::input::Drag(grid, 0, 2, 0, 1);
        EXPECT_EQ(CString("Наименование записи"), Cell(d, 1, 1));
        EXPECT_EQ(CString("Январь"), Cell(d, 2, 1));
        EXPECT_EQ(CString("1"), Cell(d, 2, 2));
        d.click(IDCANCEL);
    });
    sAnalytic value;
    EXPECT_EQ(FALSE, chooser->SelectValue(7001, &value, nullptr, nullptr, 0));
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Наименование записи"), Cell(d, 1, 1));
        EXPECT_EQ(CString("Код"), Cell(d, 1, 2));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(FALSE, chooser->SelectValue(7001, &value, nullptr, nullptr, 0));
}

} // namespace select_test
