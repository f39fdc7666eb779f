/*
 * Runs a check list box in a test dialog and checks its row height, toggling, painting and the tip
 * for text too wide for the list. The form is a fixture member whose filler adds one short and one
 * long item, so a test only registers its dialog callback and then calls DoModal. Painting is
 * judged from recorded drawing operations, and the mouse input goes straight to the list window.
 */
#include "checklist.h"

#include <gtest/gtest.h>

#include "stdres_testform.h"

using namespace i2test;

namespace {

const char kLong[] = "Очень длинное наименование организации, которое в список не помещается";

class CheckListBox : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    CODCheckListBox list;
    // The form takes list in its initializer, so it must be declared after it.
    Form form{kListBoxForm, list, {}, [this](Form&) {
                  list.AddString("Минск");
                  list.AddString(kLong);
              }};
};

TEST_F(CheckListBox, ItemsAreTwentyPixelsAndClicksOnTheBoxToggle) {
    ui.onDialog(kListBoxForm, [&](test::Dialog& d) {
        HWND h = d.item(kField);
        RECT r0, r1;
        SendMessage(h, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
        SendMessage(h, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
        EXPECT_EQ(20, r0.bottom - r0.top);
        EXPECT_EQ(20, r1.top - r0.top);
        // With rows of 20 pixels, 10 below the top is the middle of the row, and x = 5 falls on
        // the box.
        orn::wnd::Click(h, POINT{5, r1.top + 10});
        d.pump();
        EXPECT_EQ(1, list.GetCheck(1));
        // A double click is two clicks: the box is back as it was.
        orn::wnd::DoubleClick(h, POINT{5, r1.top + 10});
        d.pump();
        EXPECT_EQ(1, list.GetCheck(1));
        // Selecting item 0 and forcing a repaint comes before the picture is taken, as the colours
        // checked below are those of a selected row.
        list.SetCurSel(0);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        const orn::gdi::Recording pic = orn::gdi::Picture(h);
        const orn::gdi::Operation* first = pic.FindText("Минск");
        ASSERT_NE(nullptr, first) << pic.Describe();
        EXPECT_EQ(RGB(255, 255, 255), first->textColor); // the selected item: white on dark blue
        // Right of the check box that the base list draws, the item on dark blue.
        const auto boxes = pic.OfKind(orn::gdi::OpKind::FrameControl);
        ASSERT_LE(2u, boxes.size()) << pic.Describe();
        // Each box is the standard check box, ticked where checked.
        EXPECT_EQ(0u, boxes[0]->flags2 & DFCS_CHECKED) << pic.Describe();
        EXPECT_NE(0u, boxes[1]->flags2 & DFCS_CHECKED) << pic.Describe();
        // The dark fill starts 3 pixels right of the box and the text 4 further, so 7 in all.
        const LONG left = boxes[0]->rect.right + 3;
        EXPECT_TRUE(pic.HasFill(RECT{left, r0.top, r0.right, r0.bottom}, RGB(0, 0, 110))) << pic.Describe();
        EXPECT_EQ(left + 4, first->origin.x); // after the margin
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
}

TEST_F(CheckListBox, AClippedItemShowsWholeInTheTipBesideIt) {
    ui.onDialog(kListBoxForm, [&](test::Dialog& d) {
        HWND h = d.item(kField);
        RECT r1;
        SendMessage(h, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
        CRect ideal;
        ASSERT_EQ(0, list.GetIdealItemRect(1, &ideal));
        EXPECT_GT(ideal.right, r1.right);
        // The list has two items, so index 5 gives -1.
        EXPECT_EQ(-1, list.GetIdealItemRect(5, &ideal));

        SendMessage(h, WM_MOUSEMOVE, 0, MAKELPARAM(40, r1.top + 5));
        CItemTipWnd& tip = list.GetTip();
        ASSERT_TRUE(tip.IsShown());
        EXPECT_EQ(1, tip.Item());
        // Only the left and top of itemScreen are converted to screen coordinates below; its right
        // and bottom stay relative to the list.
        CRect tipRect, itemScreen(r1);
        tip.GetWindowRect(&tipRect);
        ::ClientToScreen(h, reinterpret_cast<POINT*>(&itemScreen.left));
        EXPECT_EQ(itemScreen.left + 13, tipRect.left);
        const orn::gdi::Recording pic = orn::gdi::Picture(tip.GetSafeHwnd());
        EXPECT_NE(nullptr, pic.FindText(kLong)) << pic.Describe();

        SendMessage(h, WM_MOUSEMOVE, 0, MAKELPARAM(40, 2)); // an item that fits
        EXPECT_FALSE(tip.IsShown());
        SendMessage(h, WM_MOUSEMOVE, 0, MAKELPARAM(40, r1.top + 5));
        EXPECT_TRUE(tip.IsShown());
        list.AddString("Брест"); // a change of the list hides it
        EXPECT_FALSE(tip.IsShown());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
}

} // namespace
