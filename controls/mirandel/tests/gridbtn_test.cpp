/*
 * Checks button cells of a grid: which bitmap they draw, when a press counts as a click and how a
 * pressed face looks. The fixture registers a one-bitmap resource table, creates the grid in a
 * host window and makes two button cells, one naming a bitmap that exists and one that does not.
 * Mouse messages are sent straight to the grid, the override in ButtonGrid counts the clicks, and
 * the drawing is read back from recorded pictures.
 */
#include <gtest/gtest.h>
#include <list>

#include "gridbtn.h"
#include "platform/grid/gridwnd.h"
#include "platform/grid/gridinput.h"
#include "testing/scripted_ui.h"

namespace in = gx::input;

namespace {

constexpr UINT kBitmap = 22000;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

const orn::res::Table& Bitmaps() {
    // Built on first use, so the table is ready when the registrar below is constructed at
    // start-up, and it is destroyed after that registrar.
    static const orn::res::Table table = [] {
        orn::res::Table t;
        std::vector<COLORREF> pixels(8 * 8, RGB(0, 0, 255));
        // One pixel in the transparent colour, the other 63 blue.
        pixels[0] = kMagenta;
        t.bitmaps.push_back({kBitmap, 8, 8, pixels});
        return t;
    }();
    return table;
}
const orn::res::Registrar g_bitmaps(Bitmaps());

class ButtonGrid : public CGXGridWnd {
public:
    int clicks = 0;
    BOOL OnClickedButtonRowCol(ROWCOL, ROWCOL) override {
        ++clicks;
        return TRUE;
    }
};

class GridButtonTest : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    CWnd host;
    ButtonGrid grid;
    // Handed to the grid by RegisterControl; the fixture never deletes it.
    CGXBitmapButtonT* button = nullptr;
    // The operations found point into a picture, so each picture lives as long as the test.
    std::list<orn::gdi::Recording> pictures;

    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 200), &host, 100));
        grid.Initialize();
        grid.SetRowCount(4);
        grid.SetColCount(2);
        // Taking the standard push-button id makes cells with that control use this class.
        grid.RegisterControl(GX_IDS_CTRL_PUSHBTN, button = new CGXBitmapButtonT(&grid, nullptr, kMagenta));
        grid.SetStyleRange(CGXRange(1, 1),
                           CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN).SetValue("#BMP(22000)"));
        grid.SetStyleRange(CGXRange(2, 1),
                           CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN).SetValue("#BMP(22999)"));
        grid.SetFocus();
        orn::wnd::PumpPending();
    }
    void TearDown() override { host.DestroyWindow(); }
    std::vector<const orn::gdi::Operation*> Bitmaps() {
        grid.Invalidate();
        grid.UpdateWindow();
        // A std::list keeps its elements in place as it grows, so the operations of a first
        // picture stay valid when a second is added.
        return pictures.emplace_back(orn::gdi::Picture(grid.m_hWnd)).OfKind(orn::gdi::OpKind::Bitmap);
    }
};

TEST_F(GridButtonTest, BitmapNamedByTheValueIsDrawnTransparentlyAndKeptForTheNextPaint) {
    auto first = Bitmaps();
    // Two cells name a bitmap, but 22999 is not in the table, so one bitmap is drawn.
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(kBitmap, first[0]->bitmap.resourceId);
    EXPECT_EQ(kMagenta, first[0]->transparent);
    HBITMAP handle = first[0]->bitmap.handle;
    EXPECT_EQ(1u, button->CachedBitmaps());
    auto second = Bitmaps();
    ASSERT_EQ(1u, second.size());
    // The same handle shows that the second paint reused the loaded bitmap.
    EXPECT_EQ(handle, second[0]->bitmap.handle);
    EXPECT_EQ(1u, button->CachedBitmaps());
    // The missing bitmap shows its text instead.
    EXPECT_NE(nullptr, orn::gdi::Picture(grid.m_hWnd).FindText("#BMP(22999)"));
}

TEST_F(GridButtonTest, AClickCountsOnlyWhenReleasedOverTheButton) {
    CPoint inside = in::CellCenter(grid, 1, 1), outside = in::CellCenter(grid, 3, 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(0, grid.clicks);
    // The second press leaves the button and comes back before the release, so it counts, unlike
    // the first.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(1, grid.clicks);

    // Space down and up on the current button cell: one click.
    grid.SetCurrentCell(1, 1);
    in::Press(VK_SPACE, ' ');
    EXPECT_EQ(2, grid.clicks);
}

TEST_F(GridButtonTest, PlainButtonFaceIsSunkenWhilePressed) {
    grid.RegisterControl(7001, new CGXBitmapBtn(&grid));
    grid.SetStyleRange(CGXRange(3, 2), CGXStyle().SetControl(7001));
    grid.SetCurrentCell(3, 2);
    CPoint p = in::CellCenter(grid, 3, 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    // The picture has to be taken between button down and button up, while the face is still
    // pressed.
    grid.UpdateWindow();
    orn::gdi::Recording picture = orn::gdi::Picture(grid.m_hWnd);
    auto edges = picture.OfKind(orn::gdi::OpKind::Edge);
    bool sunken = false;
    for (auto* e : edges)
        sunken |= e->flags == EDGE_SUNKEN;
    EXPECT_TRUE(sunken);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(1, grid.clicks);
}

} // namespace
