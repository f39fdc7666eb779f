/*
 * Checks the editing controls of grid cells: combo boxes, a date mask, number and text fields, and
 * an edit with a bitmap button. The fixture registers one control of each kind, gives each column
 * its own control and sets a test clock, because the combo search depends on the time between
 * keys. Most tests click a cell, type and press Enter, then compare the value the grid has stored;
 * others call the control directly. The pointers to the controls stay in the fixture so that tests
 * can look at their windows and text.
 */
#include <gtest/gtest.h>

#include "gridcells.h"
#include "platform/grid/gridinput.h"
#include "testing/scripted_ui.h"

namespace in = gx::input;

namespace {

constexpr UINT kCombo = 52600, kCombo2 = 52601, kDate = 52602, kNum = 52603, kNumZero = 52604, kStr = 52605,
               kBmpEdit = 52606, kBmpBitmap = 22100;

const orn::res::Table& CellBitmaps() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        // The pixel list is left empty; the tests use the width of 16.
        t.bitmaps.push_back({kBmpBitmap, 16, 16, {}});
        return t;
    }();
    return table;
}
const orn::res::Registrar g_cellBitmaps(CellBitmaps());

// A grid that keeps its values; cells that need editing allow it.
class CellGrid : public CGXGridWnd {
public:
    int cellButtonClicks = 0;
    LRESULT OnCellButton(WPARAM, LPARAM) {
        ++cellButtonClicks;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CellGrid, CGXGridWnd)
ON_MESSAGE(GX_WM_CELLBUTTON, OnCellButton)
END_MESSAGE_MAP()

class GridCellsTest : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    CWnd host;
    CellGrid grid;
    GXComboBoxWnd* combo = nullptr;
    GXComboBoxWnd* typed = nullptr;
    CGXDateEdit* date = nullptr;
    CGXNumEdit* num = nullptr;
    CGXNumEdit* numZero = nullptr;
    CGXStrEdit* str = nullptr;
    CGXBitmapEditT* bmpEdit = nullptr;

    void SetUp() override {
        // The clock belongs to the whole process, so TearDown puts the real one back for later
        // tests.
        orn::clock::UseTestClock(1700000000);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 700, 300), &host, 100));
        grid.Initialize();
        grid.SetRowCount(6);
        grid.SetColCount(6);
        grid.RegisterControl(kCombo, combo = new GXComboBoxWnd(&grid, kCombo));
        // CBS_DROPDOWN gives this combo an edit box, so it takes free text, while the one above
        // only searches its items.
        grid.RegisterControl(kCombo2, typed = new GXComboBoxWnd(&grid, kCombo2, CBS_DROPDOWN | WS_VSCROLL));
        grid.RegisterControl(kDate, date = new CGXDateEdit(&grid, kDate));
        grid.RegisterControl(kNum, num = new CGXNumEdit(&grid, kNum, 0));
        // The last argument decides what zero becomes: with 1 the text "-0" turns into "0", with 0
        // the text "000" turns into an empty one.
        grid.RegisterControl(kNumZero, numZero = new CGXNumEdit(&grid, kNumZero, 1));
        grid.RegisterControl(kStr, str = new CGXStrEdit(&grid, kStr));
        grid.RegisterControl(kBmpEdit, bmpEdit = new CGXBitmapEditT(&grid, kBmpEdit, kBmpBitmap, 1));
        // A range with only a column set styles that whole column. Line breaks part the choices,
        // which get the indexes 0, 1 and 2.
        grid.SetStyleRange(CGXRange().SetCols(1),
                           CGXStyle().SetControl(kCombo).SetChoiceList("Абрикос\nКабан\nБаклажан"));
        grid.SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetControl(kDate));
        grid.SetStyleRange(CGXRange().SetCols(3), CGXStyle().SetControl(kNum));
        grid.SetStyleRange(CGXRange().SetCols(4), CGXStyle().SetControl(kStr).SetMaxLength(10));
        grid.SetStyleRange(CGXRange().SetCols(5), CGXStyle().SetControl(kBmpEdit));
        grid.SetStyleRange(CGXRange().SetCols(6),
                           CGXStyle().SetControl(kCombo2).SetChoiceList("Абрикос\nКабан\nБаклажан"));
        // At 150 pixels the centre of the cell is about 75 from its left edge, past the 35 kept
        // free for the button, so a click on the centre lands on text.
        grid.SetColWidth(5, 5, 150);
        grid.SetFocus();
        orn::wnd::PumpPending();
    }
    void TearDown() override {
        host.DestroyWindow();
        orn::clock::UseRealClock();
    }
    // Reads the first combo only; -1 means that nothing is selected.
    int Selection() { return static_cast<int>(::SendMessage(combo->m_hWnd, CB_GETCURSEL, 0, 0)); }
};

TEST_F(GridCellsTest, ComboShowsAtOnceAndFindsTypedTextAnywhereInItsItems) {
    in::Click(grid, 1, 1);
    ASSERT_NE(nullptr, combo->GetHwnd()); // the list is there as soon as the cell is current
    EXPECT_EQ(combo->m_hWnd, ::GetFocus());

    // The place of the match inside the item counts before list order: "Баклажан" has it at 0 and
    // "Кабан" at 2, so item 2 wins over item 1.
    in::Keys("ба");
    EXPECT_EQ(2, Selection()); // "Баклажан" has it first, before "Кабан"
    // Without this pause the next key would extend the search to "бак" and stay on "Баклажан".
    orn::clock::Advance(2000);
    in::Keys("к");
    EXPECT_EQ(1, Selection()); // a new search: "Кабан"
    int beeps = ui.beeps();
    orn::clock::Advance(2000);
    in::Keys("я");
    EXPECT_EQ(beeps + 1, ui.beeps());
    // A failed search also clears the selection.
    EXPECT_EQ(-1, Selection());
    EXPECT_EQ(-1, combo->FindSubString("Щ"));
}

// What was typed in one cell is not searched on in the next, however soon.
TEST_F(GridCellsTest, ComboSearchStartsAfreshInEachCell) {
    in::Click(grid, 1, 1);
    in::Keys("ба");
    EXPECT_EQ(2, Selection());
    in::Press(VK_RETURN, '\r');
    // The clock is not advanced here, so only the change of cell can end the first search.
    in::Click(grid, 2, 1);
    in::Keys("к");
    EXPECT_EQ(1, Selection()); // "Кабан", not a search for "бак"
}

// A drop-down combo takes a name that is not in its list, edited as typed,
// and still takes an item chosen from the list.
TEST_F(GridCellsTest, DropDownComboTakesTypedTextAndItsItems) {
    in::Click(grid, 1, 6);
    ASSERT_TRUE(typed->IsActive());
    EXPECT_TRUE(::IsChild(typed->m_hWnd, ::GetFocus())) << "the keys go to its edit box";
    in::Keys("Груша");
    // Backspace takes off the last letter, so "Груш" is stored and proves that the typed text can
    // be edited.
    in::Press(VK_BACK);
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("Груш"), grid.GetValueRowCol(1, 6));
    EXPECT_EQ(grid.m_hWnd, ::GetFocus());
    // Back in the cell the typed name is there to edit; Down chooses from the list.
    in::Click(grid, 1, 6);
    CString shown;
    typed->GetCurrentText(shown);
    EXPECT_EQ(CString("Груш"), shown);
    // The typed name matches no item, so Down starts at the first one.
    in::Press(VK_DOWN);
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("Абрикос"), grid.GetValueRowCol(1, 6));
    // Leaving the grid keeps what was typed.
    in::Click(grid, 2, 6);
    // No Enter follows: the loss of focus to the host alone has to store the text.
    in::Keys("Слива");
    ::SetFocus(host.m_hWnd);
    orn::wnd::PumpPending();
    EXPECT_EQ(CString("Слива"), grid.GetValueRowCol(2, 6));
}

TEST_F(GridCellsTest, ComboSpaceCyclesDeleteClearsEnterGoesToTheGrid) {
    in::Click(grid, 2, 1);
    ::SendMessage(combo->m_hWnd, CB_SETCURSEL, 2, 0);
    in::Press(VK_SPACE, ' ');
    EXPECT_EQ(0, Selection()); // after the last item, the first
    in::Press(VK_DELETE);
    EXPECT_EQ(-1, Selection());
    in::Press(VK_SPACE, ' ');
    // From no selection, Space goes to item 0, just as it does after the last item.
    EXPECT_EQ(0, Selection());
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("Абрикос"), grid.GetValueRowCol(2, 1));
    EXPECT_EQ(grid.m_hWnd, ::GetFocus());
}

TEST_F(GridCellsTest, DateCellShowsEightDigitsInItsMaskAndRefusesANonDate) {
    // The control is used here before any cell is active, so these checks cover the conversion
    // alone.
    date->SetValue("01.02.2017");
    CString value;
    date->GetValue(value);
    EXPECT_EQ(CString("01.02.2017"), value);
    EXPECT_EQ(CString("01.02.2017"), date->ApplyMask("01022017"));
    CString text = "01022017";
    date->ConvertControlTextToValue(text);
    EXPECT_EQ(CString("01.02.2017"), text);
    // Six characters with single digits do not fill the eight-digit layout, so the value comes
    // back empty.
    date->SetValue("1.2.17");
    date->GetValue(value);
    EXPECT_EQ(CString(""), value);

    // The answer is queued before the typing because Enter raises the message box and needs it at
    // once.
    ui.answer(IDOK);
    in::Click(grid, 1, 2);
    in::Keys("01132017");
    in::Press(VK_RETURN, '\r');
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введена неверная дата. Повторите ввод в формате ДД.ММ.ГГГГ"), ui.messages()[0].text);
    EXPECT_TRUE(grid.IsActiveCurrentCell()); // the typed date stays to be corrected
    char buf[16] = {};
    ::GetWindowText(date->GetHwnd(), buf, sizeof buf);
    EXPECT_STREQ("01.13.2017", buf);

    ::SendMessage(date->GetHwnd(), EM_SETSEL, 0, 0);
    // Typed from the start, the four digits replace day and month and pass over the dot:
    // "01.13.2017" becomes "01.12.2017" and the year stays.
    in::Keys("0112");
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("01.12.2017"), grid.GetValueRowCol(1, 2));
    in::Press(VK_F2);
    ::GetWindowText(date->GetHwnd(), buf, sizeof buf);
    EXPECT_STREQ("01.12.2017", buf);
}

// People type dates with their dots: each dot stands where the layout has
// one, and the date is taken as typed.
TEST_F(GridCellsTest, DateCellTakesADateTypedWithItsDots) {
    for (const char* typed : {"29.12.2026", "29122026"}) {
        SCOPED_TRACE(typed);
        in::Click(grid, 1, 2);
        ::SendMessage(date->GetHwnd(), EM_SETSEL, 0, 0);
        in::Keys(typed);
        char buf[16] = {};
        ::GetWindowText(date->GetHwnd(), buf, sizeof buf);
        EXPECT_STREQ("29.12.2026", buf);
        in::Press(VK_RETURN, '\r');
        EXPECT_EQ(CString("29.12.2026"), grid.GetValueRowCol(1, 2));
        // Emptied so that the second spelling does not pass on the value left by the first.
        grid.SetValueRange(CGXRange(1, 2), "");
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(0, ui.beeps()); // no dot is refused
}

TEST_F(GridCellsTest, NumberCellKeepsMinusAndDigits) {
    struct Case {
        CGXNumEdit* edit;
        const char* in;
        const char* out;
    } cases[] = {
        {numZero, "-0", "0"},
        {num, "000", ""},
        {num, "12a34", "1234"},
        {num, "-12-3", "-123"},
        {num, "1234567890123456", ""}, // 16 digits: over the maximum of 15
        {num, "123456789012345", "123456789012345"},
    };
    // CheckStrValue rewrites its argument and returns 1 for each of these inputs, even where the
    // result is empty, so the text has to be compared too. An inner minus is dropped: "-12-3"
    // gives "-123".
    for (const Case& c : cases) {
        CString text = c.in;
        EXPECT_EQ(1, c.edit->CheckStrValue(text));
        EXPECT_EQ(CString(c.out), text) << c.in;
    }
    // Typing: letters never reach the field.
    in::Click(grid, 1, 3);
    in::Keys("4x2");
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("42"), grid.GetValueRowCol(1, 3));
}

TEST_F(GridCellsTest, TextCellRefusesTextOverItsStyleLength) {
    in::Click(grid, 1, 4);
    in::Press(VK_F2);
    // Eleven characters against a limit of 10; ten are still accepted below. The refusal leaves
    // its warning text in the grid.
    str->SetCurrentText("12345678901");
    EXPECT_FALSE(str->OnValidate());
    EXPECT_EQ(CString("Длина строки превышает максимальный размер."), grid.GetWarningText());
    str->SetCurrentText("1234567890");
    EXPECT_TRUE(str->OnValidate());
}

TEST_F(GridCellsTest, BitmapEditLeavesRoomForItsButtonAndTheButtonTellsTheGrid) {
    CRect cell = grid.CalcRectFromRowCol(2, 5);
    bmpEdit->Init(2, 5);
    CRect text = bmpEdit->GetCellRect(2, 5, &cell);
    EXPECT_EQ(35, text.left - cell.left); // 16 * (1 + 1) + 3

    grid.SetCurrentCell(2, 5);
    // The child button gets its place here, so this call must come before its rectangle is read.
    bmpEdit->OnInitChildren(2, 5, cell);
    CRect button = bmpEdit->GetChild(0)->GetRect();
    // The button starts 19 pixels in, and 16 more for its bitmap reach the 35 where the text
    // begins.
    EXPECT_EQ(cell.left + 3 + 16, button.left);
    in::Click(grid, 2, 5); // the cell's centre is text, not the button
    EXPECT_EQ(0, grid.cellButtonClicks);
    CPoint at = button.CenterPoint();
    orn::wnd::Click(grid.m_hWnd, at);
    orn::wnd::PumpPending();
    EXPECT_EQ(1, grid.cellButtonClicks);
}

} // namespace
