/*
 * Checks the extended grid base class through a small grid of names: command button rows,
 * type-ahead search, saved layout, the second title row, print settings, find, refresh, and
 * formatting with undo. SetUp opens a plain grid in a host window; tests that need another one
 * destroy its window and call Open again. Layout and styles pass through the profile section named
 * after the grid's class, and the global DefaultWindow option decides whether a saved layout is
 * applied.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gridext.h"
#include "globaldata.h"
#include "platform/grid/finddlg.h"
#include "platform/grid/gridinput.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "platform/win/profile.h"

namespace in = gx::input;

namespace {

constexpr UINT kCmdFirst = 33001;

// A list of names in one column, with three command buttons under it.
class NamesGrid : public CBaseGridWndExt {
public:
    // The order matters: tests address these names by row, and "АБВ" must come before "АБ" for the
    // search test.
    std::vector<CString> names = {"Альфа", "Бета", "АБВ", "Гамма", "АБ"};
    std::vector<UINT> commands;
    int refreshes = 0;
    NamesGrid() { m_nColCount = 2; }
    void Refresh() override { ++refreshes; }
    CString GetClassNameA() override { return "CTestNamesGrid"; }
    // The base count already covers the button rows and the second title row, so only the names
    // are added.
    ROWCOL GetRowCount() override {
        return CBaseGridWndExt::GetRowCount() + static_cast<ROWCOL>(names.size());
    }
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CBaseGridWndExt::GetString(row, col, buffer, style);
        // Turns a grid row into an index into names: with a second title row, row 2 gives 0. For
        // title row 0 the unsigned result wraps to a huge number and fails the size check; button
        // rows lie past the names and fail it as well, so both keep the base text.
        size_t i = row - (m_bDoubleTitle ? 2 : 1);
        if (!IsTitle(row, col) && i < names.size() && col == 1)
            std::snprintf(buffer, 1024, "%s", static_cast<LPCTSTR>(names[i]));
        return buffer;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Accepts the three ids 33001 to 33003 and records them in order of arrival; other
        // commands go to the base class.
        if (LOWORD(wParam) >= kCmdFirst && LOWORD(wParam) < kCmdFirst + 3) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CBaseGridWndExt::OnCommand(wParam, lParam);
    }
};

// The user's font choice of the cell-format command.
class FontUi : public test::ScriptedUi {
public:
    // Stands in for the font dialog and accepts at once; italic is left as the caller set it.
    bool ChooseFont(CString& face, int& size, bool& bold, bool& italic) override {
        face = "Courier New";
        size = 10;
        bold = true;
        return true;
    }
};

class GridExtTest : public ::testing::Test {
protected:
    test::Installation inst;
    FontUi ui;
    CWnd host;
    std::unique_ptr<NamesGrid> grid;

    void SetUp() override {
        orn::clock::UseTestClock(1700000000);
        // The type-ahead search is process-wide: start well past any search an
        // earlier test left behind.
        orn::clock::Advance(60000);
        // With 0 a saved layout is applied on opening; TearDown sets the option back to 1.
        GetGlobalData()->DefaultWindow = 0;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr));
        Open(false);
    }
    void TearDown() override {
        // The grid is a child window of the host, so it goes first.
        grid.reset();
        host.DestroyWindow();
        GetGlobalData()->DefaultWindow = 1;
        orn::clock::UseRealClock();
    }
    // Buttons are added after the window exists and before OnInitialUpdate. A caller that reopens
    // destroys the old window first, because closing is what writes the layout to the profile.
    void Open(bool buttons) {
        grid = std::make_unique<NamesGrid>();
        ASSERT_TRUE(grid->Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 400, 300), &host, 100));
        if (buttons)
            for (UINT i = 0; i < 3; ++i)
                grid->AddGridButton(nullptr, 22010 + i, kCmdFirst + i, "Кнопка");
        grid->OnInitialUpdate();
        grid->SetWidthColumn(1, 20);
        grid->SetWidthColumn(2, 10);
        grid->SetFocus();
        orn::wnd::PumpPending();
    }
};

TEST_F(GridExtTest, ButtonRowsFollowTheDataRowsShowTheirBitmapAndSendTheirCommand) {
    // SetUp has already opened a grid without buttons.
    grid->DestroyWindow();
    Open(true);
    grid->SetDoubleTitleCol(1, 2, FALSE);
    EXPECT_EQ(4u + 5u, grid->GetRowCount()); // three button rows, the second header row, five names
    // Gives row 7, so the button rows are 7, 8 and 9 and carry bitmaps 22010 to 22012.
    ROWCOL first = 2 + 5;                    // after the header rows and the data rows
    EXPECT_FALSE(grid->IsButtonRow(first - 1));
    EXPECT_TRUE(grid->IsButtonRow(first));
    CGXStyle s = grid->LookupStyleRowCol(first, 0);
    EXPECT_EQ(GX_IDS_CTRL_PUSHBTN, s.GetControl());
    EXPECT_EQ(CString("#BMP(22010)"), s.GetValue());
    EXPECT_EQ(CString("Кнопка"), s.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT));
    EXPECT_EQ(CString("#BMP(22012)"), grid->LookupStyleRowCol(first + 2, 0).GetValue());
    EXPECT_FALSE(grid->SetCurrentCell(first, 1)); // a button row is never current

    // The buttons sit in the row header, column 0; the second one sends 33002.
    in::Click(*grid, first + 1, 0);
    ASSERT_EQ(1u, grid->commands.size());
    EXPECT_EQ(kCmdFirst + 1, grid->commands[0]);
}

TEST_F(GridExtTest, TypeAheadFindsRowsByTheirBeginningWithinOneAndAHalfSeconds) {
    grid->SetCurrentCell(1, 1);
    // "Альфа" in the current row fits the first letter but not both, so the search moves down to
    // row 3, ahead of "АБ" in row 5.
    in::Keys("АБ");
    EXPECT_TRUE(grid->IsCurrentCell(3, 1)); // "АБВ": the first from the current row down
    orn::clock::Advance(2000);
    in::Keys("Г");
    EXPECT_TRUE(grid->IsCurrentCell(4, 1)); // a new search
    int beeps = ui.beeps();
    orn::clock::Advance(2000);
    in::Keys("Я");
    EXPECT_EQ(beeps + 1, ui.beeps());
    // A failed search beeps and leaves the current cell alone.
    EXPECT_TRUE(grid->IsCurrentCell(4, 1));
}

TEST_F(GridExtTest, LayoutIsWrittenOnCloseAndAppliedOnlyWhileTheUserKeepsIt) {
    grid->SetColWidth(1, 1, 123);
    grid->SetZoom(150);
    grid->DestroyWindow();
    CString section = "Windows\\CTestNamesGrid";
    EXPECT_EQ(150u, orn::profile::GetInt(section, "Zoom value", 0));
    CString widths = orn::profile::GetString(section, "Size Column", "");
    // Equal positions mean that 123 follows the first comma, so the width of column 1 stands
    // second in the list, after that of column 0.
    EXPECT_EQ(0, widths.Find(", 123, ") - widths.Find(','));

    Open(false);
    EXPECT_EQ(123, grid->GetColWidth(1));
    EXPECT_EQ(150, grid->GetZoom());

    // The default-window option: nothing applied, still written.
    grid->SetColWidth(1, 1, 99);
    grid->DestroyWindow();
    // Set between closing and opening: the width 99 has been written by then, and the new grid
    // must not take it.
    GetGlobalData()->DefaultWindow = 1;
    Open(false);
    EXPECT_NE(99, grid->GetColWidth(1));
    EXPECT_EQ(100, grid->GetZoom());
    grid->SetColWidth(1, 1, 77);
    grid->DestroyWindow();
    EXPECT_NE(-1, orn::profile::GetString(section, "Size Column", "").Find(", 77, "));
}

TEST_F(GridExtTest, DoubleTitleCountsSelectedRowsFromTheFirstDataRow) {
    // A range running backwards is refused, yet m_bDoubleTitle reads 1 afterwards.
    EXPECT_FALSE(grid->SetDoubleTitleCol(2, 1, FALSE));
    EXPECT_EQ(1, grid->m_bDoubleTitle);
    EXPECT_TRUE(grid->SetDoubleTitleCol(1, 2, TRUE));
    // Row 1 is the second title row and does not count; grid rows 2 and 3 come back as 1 and 2.
    grid->SelectRange(CGXRange().SetRows(1, 3));
    CRowColArray rows;
    ASSERT_EQ(2u, grid->GetSelectedRows(rows));
    EXPECT_EQ(1u, rows[0]); // grid row 2
    EXPECT_EQ(2u, rows[1]);
    // The header is bold while the grid is active; the corner shows "x".
    EXPECT_EQ(FW_BOLD, grid->LookupStyleRowCol(0, 1).GetFont().GetWeight());
    EXPECT_EQ(CString("x"), grid->GetValueRowCol(0, 0));
}

TEST_F(GridExtTest, PrintHeaderCarriesTheDateTheBankAndTheTitle) {
    // Only the stored header and footer cells are read; nothing is printed.
    CGXStyle s;
    CGXData& header = grid->GetParam()->GetProperties()->GetDataHeader();
    ASSERT_TRUE(header.GetStyleRowCol(1, 1, s));
    EXPECT_EQ(CString("$D"), s.GetValue());
    ASSERT_TRUE(header.GetStyleRowCol(3, 2, s));
    EXPECT_EQ(FW_BOLD, s.GetFont().GetWeight());
    ASSERT_TRUE(grid->GetParam()->GetProperties()->GetDataFooter().GetStyleRowCol(1, 3, s));
    EXPECT_EQ(CString("$P"), s.GetValue());
}

TEST_F(GridExtTest, CtrlFFindsF5AndTheRefreshCommandReload) {
    // Registered before the key is pressed, since the find dialog opens from it. OK searches and
    // leaves the dialog open, so Cancel has to close it.
    ui.onDialog(GX_IDD_FIND, [](test::Dialog& d) {
        d.retype(GX_IDC_FIND_TEXT, "Гамма");
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    grid->SetCurrentCell(1, 1);
    in::Press('F', 0, true);
    EXPECT_TRUE(grid->IsCurrentCell(4, 1));
    in::Press(VK_F5);
    EXPECT_EQ(1, grid->refreshes);
    grid->SendMessage(WM_COMMAND, ID_GRIDEXT_REFRESH, 0);
    EXPECT_EQ(2, grid->refreshes);
}

TEST_F(GridExtTest, CellFormatAndColumnFitAreOneUndoStepEach) {
    grid->SetCurrentCell(2, 1);
    // The command changes the standard style, the cell and the saved profile; the single Undo
    // below takes back both the standard font and the cell's bold.
    grid->SendMessage(WM_COMMAND, ID_GRIDEXT_FORMAT_CELLS, 0);
    EXPECT_EQ(CString("Courier New"), grid->StandardStyle().GetFont().GetFaceName());
    EXPECT_TRUE(grid->LookupStyleRowCol(2, 1).GetFont().GetBold());
    CGXStyle saved;
    ASSERT_TRUE(saved.ReadProfile("Windows\\CTestNamesGrid", "Standard"));
    EXPECT_EQ(CString("Courier New"), saved.GetFont().GetFaceName());
    ASSERT_TRUE(grid->Undo());
    EXPECT_EQ(CString("Arial Cyr"), grid->StandardStyle().GetFont().GetFaceName());
    EXPECT_FALSE(grid->LookupStyleRowCol(2, 1).GetFont().GetBold());

    // The grid asks GetString for its texts, so changing the name is enough for the column fit to
    // measure the longer one.
    grid->names[0] = "Очень длинное имя, которое не помещается";
    int before = grid->GetColWidth(1);
    grid->SelectRange(CGXRange().SetCols(1));
    grid->SendMessage(WM_COMMAND, ID_GRIDEXT_FORMAT_RESIZECOLS, 0);
    EXPECT_GT(grid->GetColWidth(1), before);
    ASSERT_TRUE(grid->Undo());
    EXPECT_EQ(before, grid->GetColWidth(1));
}

} // namespace
