/*
 * Drives a small text grid inside a plain host window and checks the services the grid base gives
 * a derived class: a saved layout, double title rows, read-only cells, export, quick print and
 * width optimisation. The fixture makes one host per test and Open puts a fresh grid in it, so a
 * test can destroy a grid and open another under the same name to see what the profile kept.
 * Message boxes and file choices are answered by the scripted interface, and the tests queue each
 * answer before the command that asks for it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "basegridwnd.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "platform/win/profile.h"

namespace {

class PlainGrid : public CBaseGridWnd {
public:
    // Also names the profile section that holds the grid's layout, here Windows\CTestPlainGrid, so
    // a test picks the section by picking the name.
    CString name = "CTestPlainGrid";
    ROWCOL records = 4;
    PlainGrid() { m_nColCount = 3; }
    CString GetClassNameA() override { return name; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Записи");
        return buffer;
    }
    // The base counts the extra title row, if any: with a double title 1 + 4 records give 5,
    // without one just 4.
    ROWCOL GetRowCount() override { return CBaseGridWnd::GetRowCount() + records; }
    // The text carries the grid row, not the record number, so an expected r2c1 shows which row
    // the base asked for.
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) override {
        std::snprintf(buffer, 1024, "r%uc%u", static_cast<unsigned>(row), static_cast<unsigned>(col));
        return buffer;
    }
};

class BaseGridTest : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    CWnd host;
    std::unique_ptr<PlainGrid> grid;

    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr));
        Open("CTestPlainGrid");
    }
    // The grid goes first, while its parent window still exists.
    void TearDown() override {
        grid.reset();
        host.DestroyWindow();
    }
    // The name is set before the window is created and initialised, since the layout is looked up
    // under it.
    void Open(const char* name) {
        grid = std::make_unique<PlainGrid>();
        grid->name = name;
        ASSERT_TRUE(grid->Create(WS_VISIBLE, CRect(0, 0, 400, 200), &host, 100));
        grid->OnInitialUpdate();
    }
};

TEST(QuintarelLayout, SizesReadOnlyFromNumbers) {
    EXPECT_EQ((std::vector<int>{10, 20, 30}), quintarel::ParseSizes("10, 20, 30"));
    EXPECT_TRUE(quintarel::ParseSizes("aaa").empty());
    // One bad item voids the whole list: the 10 before it is not kept.
    EXPECT_TRUE(quintarel::ParseSizes("10, x").empty());
    EXPECT_TRUE(quintarel::ParseSizes("").empty());
}

TEST_F(BaseGridTest, ColumnWidthsOfAnyLengthComeBackInANewWindow) {
    grid->SetColWidth(1, 1, 12345);
    grid->SetColWidth(3, 3, 77);
    grid->SetRowHeight(0, 0, 31);
    grid->DestroyWindow();
    // One number per column, starting with the row header as column 0: 34 and 64 are widths nobody
    // set, 12345 and 77 were set above on columns 1 and 3.
    EXPECT_EQ(CString("34, 12345, 64, 77"),
              orn::profile::GetString("Windows\\CTestPlainGrid", "Size Column", ""));

    Open("CTestPlainGrid");
    EXPECT_EQ(12345, grid->GetColWidth(1));
    EXPECT_EQ(77, grid->GetColWidth(3));
    EXPECT_EQ(31, grid->GetRowHeight(0));
    // A column the saved value has no number for takes its width in characters.
    orn::profile::WriteString("Windows\\CTestPlainGrid", "Size Column", "30, 90");
    // The new value covers columns 0 and 1 only, so column 1 takes the saved 90 in spite of the 5
    // asked for, and column 2 falls back to 5 character widths.
    grid->SetWidthColumn(1, 5);
    grid->SetWidthColumn(2, 5);
    EXPECT_EQ(30, grid->GetColWidth(0));
    EXPECT_EQ(90, grid->GetColWidth(1));
    EXPECT_EQ(5 * grid->GetFontWidth(), grid->GetColWidth(2));
}

TEST_F(BaseGridTest, TheBaseNameKeepsNoLayout) {
    grid->DestroyWindow();
    orn::profile::WriteString("Windows\\BaseGridWnd", "Size Column", "10, 10, 10, 10");
    Open("BaseGridWnd");
    // 64 is the width of an untouched column; the saved 10 was ignored.
    EXPECT_EQ(64, grid->GetColWidth(1));
}

TEST_F(BaseGridTest, DoubleTitleShiftsRowNumbersAndDataStayReadOnly) {
    ASSERT_TRUE(grid->SetDoubleTitleCol(1, 3, FALSE));
    EXPECT_EQ(5u, grid->GetRowCount());
    EXPECT_TRUE(grid->IsTitle(1, 2));
    // The second title row takes grid row 1, so the first data row is 2: its header shows 1 while
    // its text still names row 2.
    EXPECT_EQ(CString("1"), grid->GetValueRowCol(2, 0));
    EXPECT_EQ(CString("r2c1"), grid->GetValueRowCol(2, 1));
    // The title over columns 1 to 3 is one joined cell, so its first and last columns answer the
    // same rectangle.
    EXPECT_EQ(grid->CalcRectFromRowCol(0, 1), grid->CalcRectFromRowCol(0, 3));
    grid->SetCurrentCell(2, 1);
    grid->SetFocus();
    // A typed character must neither open an editor in the current cell nor change its text.
    grid->SendMessage(WM_CHAR, 'z', 1);
    EXPECT_FALSE(grid->IsActiveCurrentCell());
    EXPECT_EQ(CString("r2c1"), grid->GetValueRowCol(2, 1));
}

// The context commands every grid answers: export of the shown text to a
// file the user chooses, quick print of the same text, width optimisation.
class PrintingGrid : public PlainGrid {
public:
    CString printedTitle, printedText;
    bool PrintText(const CString& title, const CString& text) override {
        printedTitle = title, printedText = text;
        return true;
    }
};

TEST_F(BaseGridTest, ExportWritesTheShownTextToTheChosenFileAndCancelWritesNothing) {
    grid->records = 2;
    ASSERT_TRUE(grid->SetDoubleTitleCol(2, 3, TRUE));
    const CString path = inst.path("export.txt");
    ui.answerFile(path);
    grid->SendMessage(WM_COMMAND, ID_BASEGRID_EXPORT, 0);
    ASSERT_EQ(1u, ui.fileRequests().size());
    EXPECT_FALSE(ui.fileRequests()[0].open);
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The two title rows (this grid names no titles), then the data rows without their numbers.
    EXPECT_EQ("\t\t\r\n\t\t\r\nr2c1\tr2c2\tr2c3\r\nr3c1\tr3c2\tr3c3\r\n", bytes.str());

    // Removed so that a file found after the cancel could only come from the second export.
    std::remove(path.GetString());
    ui.answerFile(""); // the user cancels
    grid->SendMessage(WM_COMMAND, ID_BASEGRID_EXPORT, 0);
    EXPECT_FALSE(std::ifstream(path.GetString()).good());
    EXPECT_TRUE(ui.messages().empty());

    // A file that cannot be written is told.
    ui.answerFile(inst.path("no/such/folder/export.txt"));
    ui.answer(IDOK);
    EXPECT_EQ(-1, grid->ExportToFile());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Не удалось записать файл"));
}

TEST_F(BaseGridTest, QuickPrintSendsTitleAndTextAndTheBaseSaysItCannotPrint) {
    grid->records = 1;
    ui.answer(IDOK);
    grid->SendMessage(WM_COMMAND, ID_BASEGRID_QUICKPRINT, 0);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Печать этого списка недоступна."), ui.messages()[0].text);

    PrintingGrid printing;
    ASSERT_TRUE(printing.Create(WS_VISIBLE, CRect(0, 0, 400, 200), &host, 101));
    printing.records = 1;
    printing.OnInitialUpdate();
    printing.SendMessage(WM_COMMAND, ID_BASEGRID_QUICKPRINT, 0);
    EXPECT_EQ(CString("Записи"), printing.printedTitle);
    // The title and an empty line come first, then the single title row with its three empty
    // names, then the one record, again without its row number.
    EXPECT_EQ(CString("Записи\r\n\r\n\t\t\r\nr1c1\tr1c2\tr1c3\r\n"), printing.printedText);
    printing.DestroyWindow();
}

TEST_F(BaseGridTest, OptimisationWidensAColumnToItsText) {
    // Three units are too narrow for a text such as r1c2, so any fitting to the text has to widen
    // the column.
    grid->SetColWidth(2, 2, 3);
    grid->SelectRange(CGXRange().SetCols(2, 2), TRUE);
    grid->SendMessage(WM_COMMAND, ID_BASEGRID_RESIZECOLS, 0);
    EXPECT_GT(grid->GetColWidth(2), 3);
}

} // namespace
