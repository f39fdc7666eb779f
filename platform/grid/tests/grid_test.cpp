/*
 * Checks the grid from the way styles compose up to what is painted. Two tests need no window; the
 * others share a fixture that puts a small grid on a host window, drive it with simulated clicks,
 * keys and messages, and read back cell values, the current cell, the edit window and the recorded
 * drawing. TestGrid stands between the grid and the tests: its overrides record what the grid
 * reports, and its switches let a test refuse editing or validation. Keys go to whichever window
 * has the focus, so tests click a cell before typing and pump the queue after moving the focus
 * away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/grid/finddlg.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "platform/win/gdi/recording.h"
#include "testing/scripted_ui.h"

namespace in = gx::input;

namespace {

// A grid that keeps its cells, on a host window, with what the kit tells it.
class TestGrid : public CGXGridWnd {
public:
    // Cells whose push button reported a click, in the order of the reports.
    std::vector<std::pair<ROWCOL, ROWCOL>> clicked;
    BOOL allowEditing = TRUE;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override {
        clicked.emplace_back(row, col);
        return TRUE;
    }
    // Row 0 holds the titles and has a switch of its own, so a test can refuse titles while data
    // cells stay editable.
    BOOL OnStartEditing(ROWCOL row, ROWCOL) override { return row == 0 ? allowTitles : allowEditing; }
    BOOL allowTitles = TRUE;
    BOOL refuseCells = FALSE;
    BOOL OnValidateCell(ROWCOL row, ROWCOL col) override {
        // While refuseCells is off the base class decides, so the other tests see the grid's usual
        // judgement.
        return !refuseCells && CGXGridWnd::OnValidateCell(row, col);
    }
    std::vector<std::pair<ROWCOL, ROWCOL>> titleClicks;
    std::vector<std::vector<ROWCOL>> drops;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) override {
        // Only clicks on titles are kept; those on data cells would blur the counts in the
        // dragging test.
        if (row == 0) titleClicks.emplace_back(row, col);
        return TRUE;
    }
    BOOL OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL dest) override {
        // One entry per drop: first column, last column and destination.
        drops.push_back({first, last, dest});
        return TRUE;
    }
};

class GridTest : public ::testing::Test {
protected:
    // Declared first, so it is built before both windows and destroyed after them.
    test::ScriptedUi ui;
    CWnd host;
    TestGrid grid;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on windows that do not exist.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 400, 200), &host, 100));
        grid.Initialize();
        // Data cells are rows 1 to 20 and columns 1 to 3; row 0 and column 0 are the headers.
        grid.SetRowCount(20);
        grid.SetColCount(3);
        // With the focus on the grid, typed keys reach it. The queue is then emptied, so that no
        // test starts with messages left over from creation.
        grid.SetFocus();
        orn::wnd::PumpPending();
    }
    void TearDown() override {
        // Destroying the host takes the grid, its child window, along.
        if (host.m_hWnd) host.DestroyWindow();
    }
    // Null means the current cell has no control window open, which the tests read as not editing.
    HWND EditWindow() {
        CGXControl* c = grid.GetCurrentCellControl();
        return c ? c->GetHwnd() : nullptr;
    }
};

TEST(GridStyle, CellRowColumnTableAndStandardComposeInThatOrder) {
    CGXGridCore core;
    core.Initialize();
    core.SetRowCount(3);
    core.SetColCount(3);
    // The table, column 2 and row 2 each set a different interior, while the length limit, the
    // text colour and the value come from one layer each. The result at (2, 2) therefore shows
    // which layer decided what.
    core.SetStyleRange(CGXRange().SetTable(), CGXStyle().SetInterior(RGB(1, 1, 1)).SetMaxLength(9));
    core.SetStyleRange(CGXRange().SetCols(2),
                       CGXStyle().SetInterior(RGB(2, 2, 2)).SetTextColor(RGB(7, 7, 7)));
    core.SetStyleRange(CGXRange().SetRows(2), CGXStyle().SetInterior(RGB(3, 3, 3)));
    core.SetStyleRange(CGXRange(2, 2),
                       CGXStyle().SetValue("x").SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "tip"));

    CGXStyle s = core.LookupStyleRowCol(2, 2);
    EXPECT_EQ(CString("x"), s.GetValue());
    EXPECT_EQ(RGB(3, 3, 3), s.GetInterior().GetColor()); // the row before the column
    EXPECT_EQ(RGB(7, 7, 7), s.GetTextColor());           // the column where the row says nothing
    EXPECT_EQ(9, s.GetMaxLength());                      // the table
    EXPECT_EQ(CString("tip"), s.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT));
    // Cell (1, 1) lies outside row 2 and column 2, so only the table's colour reaches it.
    EXPECT_EQ(RGB(1, 1, 1), core.LookupStyleRowCol(1, 1).GetInterior().GetColor());
    // Headers draw with the header control, data cells with the standard edit.
    EXPECT_EQ(GX_IDS_CTRL_HEADER, core.LookupStyleRowCol(0, 1).GetControl());
    EXPECT_EQ(GX_IDS_CTRL_EDIT, core.LookupStyleRowCol(1, 1).GetControl());
}

TEST(GridStyle, TextFormKeepsEveryAttributeAndSeparators) {
    CGXStyle s;
    // The value holds a separator, a backslash and a line end, each of which must be escaped to
    // survive the trip through text.
    s.SetValue("a;b\\c\nd")
        .SetControl(GX_IDS_CTRL_PUSHBTN)
        .SetChoiceList("one\ntwo")
        .SetInterior(RGB(212, 208, 200))
        .SetHorizontalAlignment(DT_CENTER)
        .SetFont(CGXFont().SetFaceName("Arial Cyr").SetSize(8).SetBold(TRUE))
        .SetMaxLength(10)
        .SetBorders(gxBorderLeft, CGXPen(PS_NULL, 0, 0))
        .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####")
        .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ");
    CGXStyle back = CGXStyle::FromText(s.ToText());
    // Any attribute set above that is lost or altered in either direction makes the comparison
    // fail, and the message then shows the text form.
    EXPECT_TRUE(back == s) << static_cast<LPCTSTR>(s.ToText());
    // Both the value and the choice list contain line ends, yet the text must stay on one line.
    EXPECT_EQ(-1, s.ToText().Find('\n'));

    CGXStyle merged;
    merged.SetInterior(RGB(1, 2, 3));
    // Apply-new fills only what is lacking: the interior set here stays, and the font comes from
    // the other style.
    merged.ChangeStyle(s, gxApplyNew);
    EXPECT_EQ(RGB(1, 2, 3), merged.GetInterior().GetColor());
    EXPECT_EQ(CString("Arial Cyr"), merged.GetFont().GetFaceName());
    // Exclude looks at which attributes are included, not at their values, so a length of 1
    // removes the length of 10.
    merged.ChangeStyle(CGXStyle().SetMaxLength(1), gxExclude);
    EXPECT_FALSE(merged.GetIncludeMaxLength());
}

TEST_F(GridTest, TypingIntoACellEditsItInARealEditWindowAndEnterStoresIt) {
    grid.SetValueRange(CGXRange(2, 1), "old");
    in::Click(grid, 2, 1);
    ASSERT_TRUE(grid.IsCurrentCell(2, 1));
    EXPECT_EQ(nullptr, EditWindow()); // one click only selects

    // The first character opens the edit window, which takes the focus and receives the rest.
    in::Keys("Сумма 5");
    HWND edit = EditWindow();
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(edit, ::GetFocus());
    char buf[64] = {};
    ::GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ("Сумма 5", buf); // the first key replaced the old text
    // The cell keeps its stored text until editing ends.
    EXPECT_EQ(CString("old"), grid.GetValueRowCol(2, 1));

    // Enter stores the text, closes the edit and returns the focus to the grid, but the cell stays
    // current, as the next keys rely on.
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("Сумма 5"), grid.GetValueRowCol(2, 1));
    EXPECT_EQ(grid.m_hWnd, ::GetFocus());
    EXPECT_FALSE(grid.IsActiveCurrentCell());

    // Escape drops what was typed.
    in::Keys("x");
    in::Press(VK_ESCAPE, 27);
    EXPECT_EQ(CString("Сумма 5"), grid.GetValueRowCol(2, 1));
    // Down stores and moves on; a click on the current cell edits it.
    in::Press(VK_F2);
    // F2 opens the stored text for editing instead of replacing it, so the mark is added at its
    // end.
    in::Keys("!");
    in::Press(VK_DOWN);
    EXPECT_EQ(CString("Сумма 5!"), grid.GetValueRowCol(2, 1));
    EXPECT_TRUE(grid.IsCurrentCell(3, 1));
    // Down has already made (3, 1) current, which is why a single click is enough here.
    in::Click(grid, 3, 1);
    EXPECT_NE(nullptr, EditWindow());
}

TEST_F(GridTest, AGridThatRefusesEditingKeepsItsCells) {
    grid.allowEditing = FALSE;
    grid.SetValueRange(CGXRange(1, 1), "keep");
    in::Click(grid, 1, 1);
    // OnStartEditing answers FALSE, so the keys open no edit window and the stored text stays.
    in::Keys("zz");
    EXPECT_EQ(nullptr, EditWindow());
    EXPECT_EQ(CString("keep"), grid.GetValueRowCol(1, 1));
}

TEST_F(GridTest, ArrowKeysMoveTheCurrentCellWithinTheDataCells) {
    in::Click(grid, 1, 1);
    in::Press(VK_UP);
    EXPECT_TRUE(grid.IsCurrentCell(1, 1)); // the header row is never current
    // Three steps from column 1 would pass the last column; the third one has no effect.
    in::Press(VK_RIGHT);
    in::Press(VK_RIGHT);
    in::Press(VK_RIGHT);
    EXPECT_TRUE(grid.IsCurrentCell(1, 3));
    // The last argument holds Ctrl down. Ctrl+End goes to the last data cell, row 20 and column 3.
    in::Press(VK_END, 0, true);
    EXPECT_TRUE(grid.IsCurrentCell(20, 3));
    // The last row was scrolled into view.
    EXPECT_GE(grid.GetLastVisibleRow(), 20u);
    // A top row beyond 1 shows that the view really scrolled, and that the window was not simply
    // tall enough for all the rows.
    EXPECT_GT(grid.GetTopRow(), 1u);
}

TEST_F(GridTest, MaskedCellOverwritesPlacesStepsOverFixedCharactersAndRefusesOthers) {
    CGXStyle date;
    // Each # takes one digit and the dots are fixed. The prompt gives what an unfilled place
    // shows, here a blank.
    date.SetControl(GX_IDS_CTRL_MASKEDIT)
        .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####")
        .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ");
    grid.SetStyleRange(CGXRange().SetCols(2), date);
    // The cell stores the digits alone; the dots appear only in the edit window.
    grid.SetValueRange(CGXRange(1, 2), "31122016");
    in::Click(grid, 1, 2);
    in::Press(VK_F2);
    HWND edit = EditWindow();
    ASSERT_NE(nullptr, edit);
    char buf[32] = {};
    ::GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ("31.12.2016", buf);

    ::SendMessage(edit, EM_SETSEL, 0, 0);
    int beeps = ui.beeps();
    // Nine keys for eight places: the letter is refused with one beep and does not move the caret,
    // and the digits step over the dots.
    in::Keys("01a022017");
    EXPECT_EQ(beeps + 1, ui.beeps()); // the letter
    ::GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ("01.02.2017", buf);

    // A paste that does not fit leaves the field as it was.
    ui.SetClipboardText("1x");
    ::SendMessage(edit, EM_SETSEL, 0, 0);
    ::SendMessage(edit, WM_PASTE, 0, 0);
    ::GetWindowText(edit, buf, sizeof buf);
    // The paste is refused as a whole, so even the 1, which would fit the first place, is not
    // taken.
    EXPECT_STREQ("01.02.2017", buf);

    in::Press(VK_RETURN, '\r');
    // Storing leaves the dots out again.
    EXPECT_EQ(CString("01022017"), grid.GetValueRowCol(1, 2));
}

// Editing begun without a key puts the caret after what was typed, not after
// the prompt's blanks, so the digits typed next fill the places.
TEST_F(GridTest, AnEmptyMaskedCellTakesTheDigitsTypedAfterF2) {
    CGXStyle date;
    date.SetControl(GX_IDS_CTRL_MASKEDIT)
        .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####")
        .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ");
    grid.SetStyleRange(CGXRange().SetCols(2), date);
    // With 0102 stored, the caret must stand after the fourth digit, so that 2017 completes the
    // date. The empty cell needs it at the first place to take all eight digits.
    const struct {
        ROWCOL row;
        const char *stored, *typed, *kept;
    } cases[] = {{1, "", "01022017", "01022017"}, {2, "0102", "2017", "01022017"}};
    for (const auto& c : cases) {
        grid.SetValueRange(CGXRange(c.row, 2), c.stored);
        in::Click(grid, c.row, 2);
        in::Press(VK_F2);
        in::Keys(c.typed);
        in::Press(VK_RETURN, '\r');
        EXPECT_EQ(CString(c.kept), grid.GetValueRowCol(c.row, 2)) << c.stored;
    }
}

// Ctrl+A in a masked cell selects its whole layout, and what is typed next
// starts it afresh, as in a plain cell.
TEST_F(GridTest, CtrlAInAMaskedCellSelectsItWholeAndTypingReplacesIt) {
    // The longer mask has 4 + 8 + 1 = 13 places. Typing 3819 over the selection must clear the
    // rest: mere overwriting would leave 3819000012345. With 0 as the prompt, a zero typed at the
    // end of a beginning counts as prompt, so 38190 is kept as 3819.
    const struct {
        const char *mask, *prompt, *stored, *typed, *kept;
    } cases[] = {{"#### ######## #", "x", "3012000012345", "3819", "3819"},
                 // Zeros as the prompt: the zeros amid the typed digits stay digits;
                 // a beginning typed alone stays a beginning.
                 {"#### ######## #", "0", "3012000012345", "3819000000011", "3819000000011"},
                 {"#### ######## #", "0", "3012000012345", "38190", "3819"},
                 {"##.##.####", "  .  .    ", "31122016", "0102", "0102"},
                 {"", "", "abc", "xy", "xy"}};
    // Each case gets a row of its own, so that no cell carries anything over from the case before.
    ROWCOL row = 1;
    for (const auto& c : cases) {
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, c.mask)
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, c.prompt);
        grid.SetStyleRange(CGXRange(row, 2), style);
        grid.SetValueRange(CGXRange(row, 2), c.stored);
        in::Click(grid, row, 2);
        in::Press(VK_F2);
        HWND edit = EditWindow();
        ASSERT_NE(nullptr, edit) << c.mask;
        in::Press('A', 0x01, true);
        // EM_GETSEL packs the start of the selection into the low word and its end into the high
        // word. Zero and the text length therefore mean that all is selected, fixed characters
        // included.
        const DWORD sel = static_cast<DWORD>(::SendMessage(edit, EM_GETSEL, 0, 0));
        EXPECT_EQ(0, LOWORD(sel)) << c.mask;
        EXPECT_EQ(::GetWindowTextLength(edit), HIWORD(sel)) << c.mask;
        in::Keys(c.typed);
        in::Press(VK_RETURN, '\r');
        EXPECT_EQ(CString(c.kept), grid.GetValueRowCol(row, 2)) << c.mask;
        ++row;
    }
}

TEST_F(GridTest, PushButtonClicksOnlyWhenReleasedOverIt) {
    grid.SetStyleRange(CGXRange(3, 2), CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList("Go"));
    // Painting now puts the caption into the recorded picture before it is looked up.
    grid.UpdateWindow();
    EXPECT_NE(nullptr, orn::gdi::Picture(grid.m_hWnd).FindText("Go"));

    in::Click(grid, 3, 2);
    ASSERT_EQ(1u, grid.clicked.size());
    EXPECT_EQ(std::make_pair(ROWCOL(3), ROWCOL(2)), grid.clicked[0]);

    // Pressed, dragged out, released: no click; dragged back in: a click.
    CPoint in = in::CellCenter(grid, 3, 2), out = in::CellCenter(grid, 5, 1);
    // The messages are sent one by one because the pointer has to leave the cell between press and
    // release. MK_LBUTTON tells the grid that the button is still down during a move.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(out.x, out.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(out.x, out.y));
    EXPECT_EQ(1u, grid.clicked.size());
    // Leaving the button does not cancel the press; only the place of the release decides.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(out.x, out.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(in.x, in.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(in.x, in.y));
    EXPECT_EQ(2u, grid.clicked.size());
}

TEST_F(GridTest, CheckBoxTogglesOnClickAndSpace) {
    grid.SetStyleRange(CGXRange(2, 3), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("0"));
    // One click both makes the cell current and toggles it, with no second click as for text.
    in::Click(grid, 2, 3);
    EXPECT_EQ(CString("1"), grid.GetValueRowCol(2, 3));
    // Space toggles the current check box back.
    in::Press(VK_SPACE, ' ');
    EXPECT_EQ(CString("0"), grid.GetValueRowCol(2, 3));
}

TEST_F(GridTest, ComboCellChoosesFromItsChoiceList) {
    grid.SetStyleRange(CGXRange(1, 3),
                       CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("BYN\nUSD\nEUR"));
    in::Click(grid, 1, 3);
    in::Press(VK_F2);
    HWND combo = EditWindow();
    ASSERT_NE(nullptr, combo);
    // The cell is empty, so nothing is chosen at first: the first Down takes BYN, the second USD.
    in::Press(VK_DOWN);
    in::Press(VK_DOWN);
    in::Press(VK_RETURN, '\r');
    // The cell stores the text of the chosen item, not its index.
    EXPECT_EQ(CString("USD"), grid.GetValueRowCol(1, 3));
}

TEST_F(GridTest, TransactionsRollBackAndUndoRedoWholeSteps) {
    int width = grid.GetColWidth(2);
    // A style change and a column width go into one transaction, to show that a rollback covers
    // both kinds.
    grid.BeginTrans("Format");
    grid.SetStyleRange(CGXRange(1, 1, 2, 2), CGXStyle().SetInterior(RGB(9, 9, 9)));
    grid.SetColWidth(2, 2, 120);
    grid.Rollback();
    EXPECT_EQ(width, grid.GetColWidth(2));
    EXPECT_NE(RGB(9, 9, 9), grid.LookupStyleRowCol(2, 2).GetInterior().GetColor());
    // What was rolled back must not remain as a step to undo.
    EXPECT_FALSE(grid.CanUndo());

    grid.BeginTrans("Format");
    grid.SetValueRange(CGXRange(1, 1, 2, 1), "v");
    grid.SetColWidth(2, 2, 120);
    grid.CommitTrans();
    // The commit made one step of both changes, so a single Undo takes back the value and the
    // width together.
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(width, grid.GetColWidth(2));
    // These cells had no value before the transaction, so undoing leaves them empty.
    EXPECT_EQ(CString(""), grid.GetValueRowCol(2, 1));
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(120, grid.GetColWidth(2));
    EXPECT_EQ(CString("v"), grid.GetValueRowCol(2, 1));
}

TEST_F(GridTest, FindMovesToTheNextMatchAndTheDialogSearchesUntilClosed) {
    grid.SetValueRange(CGXRange(4, 2), "Платёж 12");
    grid.SetValueRange(CGXRange(9, 1), "платёж 13");
    in::Click(grid, 1, 1);
    // Upper case finds mixed and lower case alike, the letter Ё included. The search goes on from
    // the current cell, so the first call stops at (4, 2) and the second at (9, 1).
    EXPECT_TRUE(grid.FindText("ПЛАТЁЖ"));
    EXPECT_TRUE(grid.IsCurrentCell(4, 2));
    EXPECT_TRUE(grid.FindText("ПЛАТЁЖ"));
    EXPECT_TRUE(grid.IsCurrentCell(9, 1));
    EXPECT_FALSE(grid.FindText("ПЛАТЁЖ", TRUE));

    // The handler is set before the dialog opens, since it runs inside the call that shows it. OK
    // searches and leaves the dialog open; Cancel closes it.
    ui.onDialog(GX_IDD_FIND, [](test::Dialog& d) {
        d.retype(GX_IDC_FIND_TEXT, "13");
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    // The last match left the current cell at (9, 1). Moving away first makes the final check
    // prove that the dialog's search moved it back.
    grid.SetCurrentCell(1, 1);
    grid.OnShowFindReplaceDialog(TRUE);
    EXPECT_TRUE(grid.IsCurrentCell(9, 1));
}

TEST_F(GridTest, CoveredFrozenAndZoomedLayout) {
    grid.SetFrozenRows(1, 1);
    grid.SetCoveredCellsRowCol(0, 1, 0, 3);
    grid.SetValueRange(CGXRange(0, 1), "Общий заголовок");
    // A covered cell answers with the rectangle of the whole covered range, so columns 1 and 2
    // agree and the width is that of three columns.
    CRect all = grid.CalcRectFromRowCol(0, 2);
    EXPECT_EQ(grid.CalcRectFromRowCol(0, 1), all);
    EXPECT_EQ(grid.GetColWidth(1) + grid.GetColWidth(2) + grid.GetColWidth(3), all.Width());
    ROWCOL r = 0, c = 0;
    grid.HitTest(in::CellCenter(grid, 0, 3), &r, &c);
    EXPECT_EQ(1u, c);                        // the covering cell answers
    EXPECT_FALSE(grid.SetCurrentCell(1, 1)); // row 1 is a header row now
    EXPECT_TRUE(grid.SetCurrentCell(2, 1));

    grid.UpdateWindow();
    EXPECT_NE(nullptr, orn::gdi::Picture(grid.m_hWnd).FindText("Общий заголовок"));

    // Measured before zooming, as the base for the doubled height.
    int h = grid.CalcRectFromRowCol(2, 1).Height();
    grid.SetZoom(200);
    EXPECT_EQ(2 * h, grid.CalcRectFromRowCol(2, 1).Height());
}

TEST_F(GridTest, RowHeaderClicksSelectRowsForGetSelectedRows) {
    in::Click(grid, 3, 0);
    // Ctrl adds row 5 and leaves row 3 selected. The messages are sent by hand because the Ctrl
    // state travels in their flags.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
                     MAKELPARAM(in::CellCenter(grid, 5, 0).x, in::CellCenter(grid, 5, 0).y));
    grid.SendMessage(WM_LBUTTONUP, MK_CONTROL,
                     MAKELPARAM(in::CellCenter(grid, 5, 0).x, in::CellCenter(grid, 5, 0).y));
    CRowColArray rows;
    ASSERT_EQ(2u, grid.GetSelectedRows(rows));
    EXPECT_EQ(3u, rows[0]);
    EXPECT_EQ(5u, rows[1]);
    grid.ClearSelection();
    // The Ctrl+click also moved the current cell to row 5, so that row answers once nothing is
    // selected.
    ASSERT_EQ(1u, grid.GetSelectedRows(rows)); // the current cell's row
    EXPECT_EQ(5u, rows[0]);
}

TEST_F(GridTest, RefusedCellShowsTheWarningAndStaysInEditing) {
    // Accepts up to three characters; for longer text it leaves a warning with the grid and
    // refuses.
    class LengthCheck : public CGXEditControl {
    public:
        using CGXEditControl::CGXEditControl;
        BOOL OnValidate() override {
            CString t;
            // This is the text being typed, not the value stored in the cell.
            GetCurrentText(t);
            if (t.GetLength() <= 3) return TRUE;
            Grid()->SetWarningText("Слишком длинно");
            return FALSE;
        }
    };
    grid.RegisterControl(7000, new LengthCheck(&grid, 7000));
    // The cell finds the control by the number it was registered under.
    grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(7000));
    // The answer must be waiting before Enter brings up the message box.
    ui.answer(IDOK);
    in::Click(grid, 1, 1);
    in::Keys("abcd");
    in::Press(VK_RETURN, '\r');
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Слишком длинно"), ui.messages()[0].text);
    EXPECT_TRUE(grid.IsActiveCurrentCell());
    // Deleting one character leaves abc, which is just within the limit. It also shows that the
    // typed text and the caret outlived the warning.
    in::Press(VK_BACK, 8);
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("abc"), grid.GetValueRowCol(1, 1));
}

TEST_F(GridTest, FocusLeavingTheGridKeepsAValidEditAndHoldsARefusedOne) {
    // A plain edit below the grid, there only to take the focus away.
    HWND other = ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 250, 100, 20, host.m_hWnd, nullptr,
                                  nullptr, nullptr);
    in::Click(grid, 2, 2);
    in::Keys("Итого");
    ::SetFocus(other);
    // Lets whatever the focus change posted run before the results are read.
    orn::wnd::PumpPending();
    EXPECT_EQ(CString("Итого"), grid.GetValueRowCol(2, 2));
    EXPECT_FALSE(grid.IsActiveCurrentCell());
    EXPECT_FALSE(grid.IsGridActive());

    class Digits : public CGXEditControl {
    public:
        using CGXEditControl::CGXEditControl;
        BOOL OnValidate() override {
            CString t;
            GetCurrentText(t);
            // SpanIncluding gives the leading run of digits, which equals the whole text only if
            // nothing else is in it. Empty text passes too.
            return t.SpanIncluding("0123456789") == t;
        }
    };
    grid.RegisterControl(7001, new Digits(&grid, 7001));
    grid.SetStyleRange(CGXRange(3, 2), CGXStyle().SetControl(7001).SetValue("1"));
    // The focus has to come back to the grid before the next cell can be edited.
    grid.SetFocus();
    in::Click(grid, 3, 2);
    in::Keys("12x");
    ::SetFocus(other);
    orn::wnd::PumpPending();
    EXPECT_EQ(CString("1"), grid.GetValueRowCol(3, 2)); // refused: the cell keeps its value
    EXPECT_TRUE(grid.IsActiveCurrentCell());            // and the typed text waits in the edit
    // Losing the focus refuses silently, whereas Enter on a refused cell shows a message box.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(GridTest, ATitleDraggedOntoAnotherTitleMovesItsColumnAndAStillPressIsAClick) {
    // Five columns, so that a drop after column 4 still has a column to name as its destination.
    grid.SetColCount(5);
    // The small offsets below start from here: 6 pixels count as a drag, 1 pixel does not.
    const CPoint title2 = in::CellCenter(grid, 0, 2);
    struct Case {
        const char* what;
        ROWCOL col;
        CPoint to;
        std::vector<std::vector<ROWCOL>> drops;
        size_t clicks;
    };
    // The destination is the column before which the moved one lands: column 2 dropped on 4
    // reports 5, column 4 dropped on 1 reports 1. Only the wobble counts as a click; a real drag
    // that ends nowhere useful reports neither.
    const Case cases[] = {
        {"to the right: after the column dropped on", 2, in::CellCenter(grid, 0, 4), {{2, 2, 5}}, 0},
        {"to the left: before it", 4, in::CellCenter(grid, 0, 1), {{4, 4, 1}}, 0},
        {"onto its own title", 2, title2 + CPoint(6, 0), {}, 0},
        {"onto a data cell", 2, in::CellCenter(grid, 3, 4), {}, 0},
        {"a wobble within the drag distance", 2, title2 + CPoint(1, 1), {}, 1},
        {"a row header is not a column", 0, in::CellCenter(grid, 0, 3), {}, 0},
    };
    for (const Case& c : cases) {
        grid.drops.clear();
        grid.titleClicks.clear();
        in::Drag(grid, 0, c.col, c.to);
        EXPECT_EQ(c.drops, grid.drops) << c.what;
        EXPECT_EQ(c.clicks, grid.titleClicks.size()) << c.what;
        // Whichever way the press ended, the mouse must be released.
        EXPECT_EQ(nullptr, ::GetCapture()) << c.what;
    }
    // A data cell dragged onto a title is no column move.
    grid.drops.clear();
    in::Drag(grid, 3, 2, 0, 4);
    EXPECT_TRUE(grid.drops.empty());
    in::Click(grid, 0, 3);
    // The records were last cleared before a case that adds no click, so this also proves that the
    // data cell released over a title did not count as one.
    EXPECT_EQ((std::vector<std::pair<ROWCOL, ROWCOL>>{{0, 3}}), grid.titleClicks);
}

// A title cell whose style names a control of its own is worked where it
// stands: an edit or a list is typed into at once, a check box toggles and
// shows its label; where the grid refuses, the current cell stays where it was.
TEST_F(GridTest, TitleCellsWithAControlOfTheirOwnAreWorkedWhereTheyStand) {
    grid.SetStyleRange(CGXRange(0, 1), CGXStyle().SetControl(GX_IDS_CTRL_EDIT));
    grid.SetStyleRange(CGXRange(0, 2),
                       CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("01\n02\n03"));
    grid.SetStyleRange(CGXRange(0, 3),
                       CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetChoiceList("Нет данных").SetValue("0"));
    // Starting from a data cell makes the click on the title prove that the current cell moved.
    in::Click(grid, 2, 2);
    in::Click(grid, 0, 1);
    ASSERT_TRUE(grid.IsCurrentCell(0, 1));
    ASSERT_NE(nullptr, EditWindow()) << "one click edits a title";
    in::Keys("05");
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("05"), grid.GetValueRowCol(0, 1));

    in::Click(grid, 0, 2);
    ASSERT_NE(nullptr, EditWindow());
    // Nothing is chosen yet, so two steps down reach the second item, 02.
    in::Press(VK_DOWN);
    in::Press(VK_DOWN);
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("02"), grid.GetValueRowCol(0, 2));

    in::Click(grid, 0, 3);
    // As with data cells, one click is enough to toggle the box from 0 to 1.
    EXPECT_EQ(CString("1"), grid.GetValueRowCol(0, 3));
    bool label = false;
    const orn::gdi::Recording picture = orn::gdi::Picture(grid.m_hWnd);
    // Any drawing operation with exactly this text will do, wherever the box places its label.
    for (const auto& op : picture.Operations())
        label = label || op.text == "Нет данных";
    EXPECT_TRUE(label) << "the box shows its label";

    // A plain title only clicks; a refused one leaves the current cell.
    in::Click(grid, 3, 1);
    // From here on OnStartEditing refuses row 0, so the title that was edited above must now stay
    // closed.
    grid.allowTitles = FALSE;
    in::Click(grid, 0, 1);
    EXPECT_TRUE(grid.IsCurrentCell(3, 1));
    EXPECT_EQ(nullptr, EditWindow());
}

// The grid's own judgement of a cell holds when the focus leaves it too.
TEST_F(GridTest, ACellTheGridRefusesStaysInEditingWhenTheFocusLeaves) {
    HWND other = ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 250, 100, 20, host.m_hWnd, nullptr,
                                  nullptr, nullptr);
    grid.SetValueRange(CGXRange(2, 2), "old");
    // The refusal comes from the grid's OnValidateCell, not from the control as in the tests
    // above.
    grid.refuseCells = TRUE;
    in::Click(grid, 2, 2);
    in::Keys("new");
    ::SetFocus(other);
    orn::wnd::PumpPending();
    // The old value stays stored while the typed text waits in the open edit.
    EXPECT_EQ(CString("old"), grid.GetValueRowCol(2, 2));
    EXPECT_TRUE(grid.IsActiveCurrentCell());
}

// Each cell's text is drawn in its own font, whatever font the cells beside it
// and the paint before it took: more fonts than a grid keeps made, alternating
// along the rows, then the same cells in each other's fonts, then zoomed.
TEST_F(GridTest, EachCellsTextIsDrawnInItsOwnFont) {
    struct Cell {
        ROWCOL row, col;
        CString text;
    };
    std::vector<Cell> cells;
    std::vector<CGXFont> fonts;
    for (ROWCOL r = 1; r <= 5; ++r)
        for (ROWCOL c = 1; c <= 3; ++c) {
            CString text;
            // Each text is unique, so finding it in the picture identifies its cell.
            text.Format("Ячейка %u.%u", r, c);
            cells.push_back({r, c, text});
            // Sizes run from 8 to 14 points, column 2 has another face, column 1 is bold and odd
            // rows are italic, so cells next to each other always differ in font.
            fonts.push_back(CGXFont()
                                .SetFaceName(c == 2 ? "Courier New" : "Arial Cyr")
                                .SetSize(6 + r + c)
                                .SetBold(c == 1)
                                .SetItalic(r % 2));
        }
    // A failed ASSERT leaves only this lambda, so the later rounds still run.
    auto check = [&](const char* when) {
        for (size_t i = 0; i < cells.size(); ++i)
            grid.SetStyleRange(CGXRange(cells[i].row, cells[i].col),
                               CGXStyle().SetValue(cells[i].text).SetFont(fonts[i]));
        grid.Invalidate();
        // Without clearing, text recorded by an earlier paint could be found in place of the new
        // one.
        orn::gdi::ClearPicture(grid.m_hWnd);
        grid.UpdateWindow();
        const orn::gdi::Recording picture = orn::gdi::Picture(grid.m_hWnd);
        for (size_t i = 0; i < cells.size(); ++i) {
            const orn::gdi::Operation* drawn = picture.FindText(cells[i].text);
            ASSERT_NE(nullptr, drawn) << when << ": " << cells[i].row << "," << cells[i].col;
            // The expected font is scaled by the grid's current zoom: 8 points are -11 at 100 and
            // -16 at 150.
            const LOGFONT want = fonts[i].GetLogFont(grid.GetZoom());
            EXPECT_EQ(want.lfHeight, drawn->font.lfHeight)
                << when << ": " << cells[i].row << "," << cells[i].col;
            EXPECT_EQ(want.lfWeight, drawn->font.lfWeight)
                << when << ": " << cells[i].row << "," << cells[i].col;
            EXPECT_EQ(want.lfItalic, drawn->font.lfItalic)
                << when << ": " << cells[i].row << "," << cells[i].col;
            EXPECT_STREQ(want.lfFaceName, drawn->font.lfFaceName)
                << when << ": " << cells[i].row << "," << cells[i].col;
        }
    };
    // The data cells take 360 by 150 pixels before zooming, so all fifteen are in view in each
    // round; a cell out of view would draw no text to find.
    grid.MoveWindow(0, 0, 780, 560);
    grid.SetColWidth(1, 3, 120);
    grid.SetRowHeight(1, 5, 30);
    check("first paint");
    // Reversing gives each cell the font of its opposite, only the middle one, (3, 2), keeping its
    // own. A font left over from the first paint would show as a mismatch.
    std::reverse(fonts.begin(), fonts.end());
    check("fonts exchanged");
    grid.SetZoom(150);
    check("zoomed");
}

} // namespace
