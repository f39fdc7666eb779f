// The grid's own scroll bars and the mouse wheel: range, page and position
// follow the grid's rows, columns and window size.
#include <gtest/gtest.h>

#include "platform/grid/gridwnd.h"
#include "testing/scripted_ui.h"

namespace {

// A grid of 100 rows of 20 pixels under a 20-pixel title row, three columns,
// in a window of 400x220: with the vertical bar, 384x220 of client area and
// room for 10 rows under the titles.
class GridScroll : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    CWnd host;
    CGXGridWnd grid;

    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 400, 220), &host, 100));
        grid.Initialize();
        grid.LockUpdate(TRUE);
        grid.SetDefaultRowHeight(20);
        grid.SetRowHeight(0, 0, 20);
        grid.SetColCount(3);
        grid.SetRowCount(100);
        grid.LockUpdate(FALSE);
        grid.Redraw();
        orn::wnd::PumpPending();
    }
    void TearDown() override {
        if (host.m_hWnd) host.DestroyWindow();
    }
    SCROLLINFO Info(int bar) {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        ::GetScrollInfo(grid.m_hWnd, bar, &si);
        return si;
    }
    CRect Client() {
        CRect r;
        grid.GetClientRect(&r);
        return r;
    }
    void VScroll(UINT code, UINT pos = 0) { grid.SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0); }
    void Wheel(short delta) {
        grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(50, 50));
    }
};

TEST_F(GridScroll, TallGridShowsAVerticalRangeOfItsRowsAndAPageOfWhatFits) {
    SCROLLINFO v = Info(SB_VERT);
    EXPECT_EQ(0, v.nMin);
    EXPECT_EQ(99, v.nMax);
    EXPECT_EQ(10u, v.nPage);
    EXPECT_EQ(0, v.nPos);
    // The bar takes its width from the client area; the columns fit, so no horizontal bar.
    EXPECT_EQ(CRect(0, 0, 384, 220), Client());
    EXPECT_EQ(10u, grid.GetLastVisibleRow());

    // Frozen rows stay on screen: they leave the range and the page.
    grid.SetFrozenRows(2);
    v = Info(SB_VERT);
    EXPECT_EQ(97, v.nMax);
    EXPECT_EQ(8u, v.nPage);
    EXPECT_EQ(3u, grid.GetTopRow());
    EXPECT_EQ(0, v.nPos);
}

TEST_F(GridScroll, BarCodesMoveTheTopRowAndTheScrollBoxTogetherWithinTheRange) {
    struct Step {
        UINT code, pos;
        ROWCOL top;
    };
    const Step steps[] = {
        {SB_LINEDOWN, 0, 2},  {SB_LINEUP, 0, 1},       {SB_LINEUP, 0, 1},          {SB_PAGEDOWN, 0, 10},
        {SB_PAGEUP, 0, 1},    {SB_THUMBTRACK, 50, 51}, {SB_THUMBPOSITION, 95, 91}, {SB_LINEDOWN, 0, 91},
        {SB_PAGEDOWN, 0, 91}, {SB_TOP, 0, 1},          {SB_BOTTOM, 0, 91},         {SB_ENDSCROLL, 0, 91},
    };
    int i = 0;
    for (const Step& s : steps) {
        VScroll(s.code, s.pos);
        EXPECT_EQ(s.top, grid.GetTopRow()) << "step " << i;
        EXPECT_EQ(static_cast<int>(s.top) - 1, Info(SB_VERT).nPos) << "step " << i;
        ++i;
    }
    // At the bottom the last row shows whole at the foot of the grid.
    EXPECT_EQ(100u, grid.GetLastVisibleRow());
    EXPECT_EQ(220, grid.CalcRectFromRowCol(100, 1).bottom);
}

TEST_F(GridScroll, WheelScrollsThreeRowsANotchAndStopsAtTheEnds) {
    struct Turn {
        short delta;
        ROWCOL top;
    };
    const Turn turns[] = {
        {-120, 4},       {-240, 10}, {120, 7}, // a notch towards the user scrolls down
        {-60, 7},        {-60, 10},            // half notches add up
        {600, 1},        {120, 1},             // the top stops it
        {-120 * 40, 91}, {-120, 91},           // and so does the last page
        {120, 88},
    };
    int i = 0;
    for (const Turn& t : turns) {
        Wheel(t.delta);
        EXPECT_EQ(t.top, grid.GetTopRow()) << "turn " << i;
        EXPECT_EQ(static_cast<int>(t.top) - 1, Info(SB_VERT).nPos) << "turn " << i;
        ++i;
    }
    // A grid with nothing to scroll keeps the wheel and stays.
    grid.SetRowCount(5);
    Wheel(-120);
    EXPECT_EQ(1u, grid.GetTopRow());
}

TEST_F(GridScroll, ResizingZoomAndRowCountUpdateTheRange) {
    grid.MoveWindow(0, 0, 400, 320);
    EXPECT_EQ(15u, Info(SB_VERT).nPage);
    VScroll(SB_BOTTOM);
    EXPECT_EQ(86u, grid.GetTopRow());
    EXPECT_EQ(85, Info(SB_VERT).nPos);

    // Twice the size: the columns no longer fit, the horizontal bar takes 16
    // of the height, the title row 40, and 6 rows of 40 fit in the 264 left.
    grid.SetZoom(200);
    EXPECT_EQ(304, Client().Height());
    EXPECT_EQ(6u, Info(SB_VERT).nPage);
    EXPECT_EQ(95u, grid.GetMaxTopRow());
    grid.SetZoom(100);

    // Fewer rows than fit: no bar, the client area takes its room back, and
    // the grid scrolled past the new end shows its rows again.
    grid.SetRowCount(8);
    SCROLLINFO v = Info(SB_VERT);
    EXPECT_EQ(7, v.nMax);
    EXPECT_EQ(8u, v.nPage);
    EXPECT_EQ(1u, grid.GetTopRow());
    EXPECT_EQ(400, Client().Width());
    EXPECT_EQ(8u, grid.GetLastVisibleRow());

    grid.SetRowCount(40);
    EXPECT_EQ(39, Info(SB_VERT).nMax);
    EXPECT_EQ(384, Client().Width());
    // Taller rows make a smaller page.
    grid.SetDefaultRowHeight(30);
    EXPECT_EQ(10u, Info(SB_VERT).nPage);
}

TEST_F(GridScroll, WideGridShowsBothBarsAndEachLeavesTheOtherLessRoom) {
    grid.SetColCount(20);
    // The horizontal bar takes 16 from the height: 184 under the titles, 9 rows of 20.
    EXPECT_EQ(CRect(0, 0, 384, 204), Client());
    EXPECT_EQ(9u, Info(SB_VERT).nPage);
    SCROLLINFO h = Info(SB_HORZ);
    EXPECT_EQ(19, h.nMax);
    EXPECT_EQ(5u, h.nPage); // 350 beside the row numbers: 5 columns of 64
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(2u, grid.GetLeftCol());
    EXPECT_EQ(1, Info(SB_HORZ).nPos);
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    EXPECT_EQ(16u, grid.GetLeftCol());
    EXPECT_EQ(15, Info(SB_HORZ).nPos);
    // Making a cell current scrolls the bar with the grid.
    grid.SetCurrentCell(50, 1);
    EXPECT_EQ(1u, grid.GetLeftCol());
    EXPECT_EQ(0, Info(SB_HORZ).nPos);
    EXPECT_EQ(static_cast<int>(grid.GetTopRow()) - 1, Info(SB_VERT).nPos);
    EXPECT_GT(grid.GetTopRow(), 1u);
}

TEST(GridScrollStyle, AGridWithoutScrollBarStylesKeepsItsWholeClientArea) {
    test::ScriptedUi ui;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                              600, nullptr, nullptr));
    CGXGridWnd grid;
    ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 300, 100), &host, 100));
    grid.Initialize();
    grid.SetRowCount(100);
    grid.SetColCount(20);
    CRect r;
    grid.GetClientRect(&r);
    EXPECT_EQ(CRect(0, 0, 300, 100), r);
    // Its wheel still scrolls it.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(4u, grid.GetTopRow());
    host.DestroyWindow();
}

} // namespace
