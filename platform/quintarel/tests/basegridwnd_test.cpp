#include <gtest/gtest.h>

#include <cstring>

#include "basegridwnd.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "platform/win/profile.h"

namespace {

class PlainGrid : public CBaseGridWnd {
public:
    CString name = "CTestPlainGrid";
    ROWCOL records = 4;
    PlainGrid() { m_nColCount = 3; }
    CString GetClassNameA() override { return name; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Записи");
        return buffer;
    }
    ROWCOL GetRowCount() override { return CBaseGridWnd::GetRowCount() + records; }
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
    void TearDown() override {
        grid.reset();
        host.DestroyWindow();
    }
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
    EXPECT_TRUE(quintarel::ParseSizes("10, x").empty());
    EXPECT_TRUE(quintarel::ParseSizes("").empty());
}

TEST_F(BaseGridTest, ColumnWidthsOfAnyLengthComeBackInANewWindow) {
    grid->SetColWidth(1, 1, 12345);
    grid->SetColWidth(3, 3, 77);
    grid->SetRowHeight(0, 0, 31);
    grid->DestroyWindow();
    EXPECT_EQ(CString("34, 12345, 64, 77"),
              orn::profile::GetString("Windows\\CTestPlainGrid", "Size Column", ""));

    Open("CTestPlainGrid");
    EXPECT_EQ(12345, grid->GetColWidth(1));
    EXPECT_EQ(77, grid->GetColWidth(3));
    EXPECT_EQ(31, grid->GetRowHeight(0));
    // A column the saved value has no number for takes its width in characters.
    orn::profile::WriteString("Windows\\CTestPlainGrid", "Size Column", "30, 90");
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
    EXPECT_EQ(64, grid->GetColWidth(1));
}

TEST_F(BaseGridTest, DoubleTitleShiftsRowNumbersAndDataStayReadOnly) {
    ASSERT_TRUE(grid->SetDoubleTitleCol(1, 3, FALSE));
    EXPECT_EQ(5u, grid->GetRowCount());
    EXPECT_TRUE(grid->IsTitle(1, 2));
    EXPECT_EQ(CString("1"), grid->GetValueRowCol(2, 0));
    EXPECT_EQ(CString("r2c1"), grid->GetValueRowCol(2, 1));
    EXPECT_EQ(grid->CalcRectFromRowCol(0, 1), grid->CalcRectFromRowCol(0, 3));
    grid->SetCurrentCell(2, 1);
    grid->SetFocus();
    grid->SendMessage(WM_CHAR, 'z', 1);
    EXPECT_FALSE(grid->IsActiveCurrentCell());
    EXPECT_EQ(CString("r2c1"), grid->GetValueRowCol(2, 1));
}

} // namespace
