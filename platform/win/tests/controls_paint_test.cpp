// What the standard controls draw: the recorded picture a test and a presenter see.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"
#include "platform/win/gdi/recording.h"

namespace {

using orn::gdi::Operation;
using orn::gdi::OpKind;
using orn::gdi::Recording;

// Gives each test a visible host window and makes controls as its children. What a test leaves
// undestroyed goes with the host in TearDown.
class ControlsPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = CreateWindowEx(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
        ASSERT_TRUE(host);
    }
    void TearDown() override { DestroyWindow(host); }

    HWND Make(const char* cls, DWORD style, int cx, int cy, const char* text = "") {
        // For a child window the menu argument carries the control's id; the cast through intptr_t
        // widens the int to pointer size first. Ids count up from 101, so controls of one test
        // never share one.
        HWND h = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, host,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(++id)), nullptr, nullptr);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(h) << cls;
        return h;
    }
    // Invalidates first, since UpdateWindow paints only when something is waiting to be painted;
    // without it a second call would show the old picture. The operations found in the result are
    // pointers into it, so keep the Recording in a variable for as long as they are used.
    static Recording Paint(HWND h) {
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        return orn::gdi::Picture(h);
    }
    // The pointers come from p and are valid no longer than it is. The tests below also rely on
    // their order, which is the order of drawing.
    static std::vector<const Operation*> FrameControls(const Recording& p) {
        return p.OfKind(OpKind::FrameControl);
    }

    test::ScriptedUi ui;
    HWND host = nullptr;
    int id = 100;
};

TEST_F(ControlsPaintTest, TabsShowTheirTextsWithTheSelectedOneRaised) {
    HWND tab = Make(WC_TABCONTROL, 0, 300, 120);
    const char* names[] = {"Счета", "Платежи", "Выписки"};
    for (int k = 0; k < 3; ++k) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        // pszText is not const because the same structure also receives text when an item is read;
        // inserting only reads it.
        item.pszText = const_cast<char*>(names[k]);
        SendMessage(tab, TCM_INSERTITEM, k, reinterpret_cast<LPARAM>(&item));
    }
    // The first and the last tab, so the raised outline is tried at both ends of the row.
    for (int selected : {0, 2}) {
        SendMessage(tab, TCM_SETCURSEL, selected, 0);
        Recording p = Paint(tab);
        EXPECT_EQ(CString("Счета\nПлатежи\nВыписки"), p.AllText()) << p.Describe();
        // One raised outline per tab; the selected one stands higher and wider than its place.
        auto tabs = p.Find([](const Operation& op) {
            // An outline without its bottom edge marks a tab, which is open towards the page below
            // it. The page's own frame uses BF_RECT, so the two searches cannot mix them up.
            return op.kind == OpKind::Edge && op.flags2 == static_cast<UINT>(BF_LEFT | BF_TOP | BF_RIGHT);
        });
        // Must stop the test on a wrong count, because tabs[k] is indexed below.
        ASSERT_EQ(3u, tabs.size()) << p.Describe();
        for (int k = 0; k < 3; ++k) {
            RECT place;
            // The item rectangle is the tab's place in the row and does not grow with selection;
            // the drawn outline is compared with it.
            ASSERT_TRUE(SendMessage(tab, TCM_GETITEMRECT, k, reinterpret_cast<LPARAM>(&place)));
            const RECT& drawn = tabs[k]->rect;
            if (k == selected) {
                // The selected tab reaches beyond its place upwards and to both sides, overlapping
                // its neighbours; the others fill their places exactly.
                EXPECT_LT(drawn.top, place.top) << k;
                EXPECT_LT(drawn.left, place.left) << k;
                EXPECT_GT(drawn.right, place.right) << k;
            } else {
                EXPECT_TRUE(EqualRect(&drawn, &place)) << k;
            }
        }
        // The display area's frame lies under the tabs.
        auto body =
            p.Find([](const Operation& op) { return op.kind == OpKind::Edge && op.flags2 == BF_RECT; });
        ASSERT_EQ(1u, body.size());
        // The row of tabs takes the top 20 pixels, and the frame starts right below it.
        EXPECT_EQ(20, body[0]->rect.top);
    }
}

TEST_F(ControlsPaintTest, ProgressFillsThePartThePositionHasReached) {
    struct Case {
        int low, high, pos;
        DWORD style;
        RECT filled; // within the one-pixel frame of a 102 x 12 client area; empty: nothing
    };
    // The inner area is 100 x 10 pixels, from 1 to 101 across and 1 to 11 down. The length is 100
    // * (pos - low) / (high - low), rounded down: 50 of 200 gives 25 pixels, so the right edge is
    // 1 + 25 = 26. For the vertical bar 5 of 10 gives 5 of the 10 rows, so its top is 11 - 5 = 6.
    // In the last case 99.99 becomes 99, and the product on the way there does not fit in 32 bits.
    const Case cases[] = {
        {0, 200, 50, 0, {1, 1, 26, 11}},                // a quarter of 100 pixels
        {0, 200, 200, 0, {1, 1, 101, 11}},              // the end fills everything
        {0, 200, 0, 0, {}},                             // the start shows no bar
        {-100, 100, 0, 0, {1, 1, 51, 11}},              // a range below zero
        {0, 10, 5, PBS_VERTICAL, {1, 6, 101, 11}},      // a vertical bar rises from the bottom
        {0, 1000000000, 999999999, 0, {1, 1, 100, 11}}, // a large range does not overflow
    };
    for (const Case& c : cases) {
        HWND bar = Make(PROGRESS_CLASS, c.style, 102, 12);
        // The range goes first: a position is clamped to the range in force, and 200 would not
        // survive the default one. The 32-bit message is needed because PBM_SETRANGE packs both
        // limits into 16 bits each.
        SendMessage(bar, PBM_SETRANGE32, c.low, c.high);
        SendMessage(bar, PBM_SETPOS, c.pos, 0);
        Recording p = Paint(bar);
        COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        // An empty rectangle means that the highlight colour may not appear anywhere in the
        // picture.
        if (IsRectEmpty(&c.filled)) {
            EXPECT_FALSE(p.Shows(highlight)) << c.pos << p.Describe();
        } else {
            EXPECT_TRUE(p.HasFill(c.filled, highlight)) << c.pos << "\n" << p.Describe();
            // Nothing beyond the filled part.
            orn::gdi::Canvas canvas = p.Render();
            // Picks the first pixel past the bar's end: just right of it at mid-height, or just
            // above a vertical bar at mid-width. Right edges are exclusive, so filled.right is
            // already outside the fill.
            int beyondX = (c.style & PBS_VERTICAL) ? 50 : c.filled.right;
            int beyondY = (c.style & PBS_VERTICAL) ? c.filled.top - 1 : 5;
            // A full bar has no such pixel: its right edge 101 is the frame. The large range ends
            // at 100, so its last inner column is still checked.
            if (beyondX < 101 && beyondY >= 1) {
                // Reads the rendered pixel, which shows the final colour even if several
                // operations painted there.
                EXPECT_NE(highlight, canvas.At(beyondX, beyondY)) << c.pos;
            }
        }
        // Bars are all made at the same place in the host, so each one goes before the next is
        // created.
        DestroyWindow(bar);
    }
    // The bar takes the colour it was given.
    HWND bar = Make(PROGRESS_CLASS, 0, 102, 12);
    // No range is set here, so the default 0 to 100 applies and position 50 fills 50 of the 100
    // pixels.
    SendMessage(bar, PBM_SETPOS, 50, 0);
    SendMessage(bar, PBM_SETBARCOLOR, 0, RGB(0, 128, 0));
    EXPECT_TRUE(Paint(bar).HasFill(RECT{1, 1, 51, 11}, RGB(0, 128, 0)));
}

TEST_F(ControlsPaintTest, UpDownDrawsItsTwoArrowButtons) {
    struct Case {
        DWORD style;
        // The expected state flags and rectangles in drawing order: up before down, left before
        // right.
        UINT first, second;
        RECT firstRect, secondRect;
    };
    // The 16 x 24 control is halved along its direction: two buttons 12 high when vertical, two 8
    // wide with UDS_HORZ.
    const Case cases[] = {
        {0, DFCS_SCROLLUP, DFCS_SCROLLDOWN, {0, 0, 16, 12}, {0, 12, 16, 24}},
        {UDS_HORZ, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT, {0, 0, 8, 24}, {8, 0, 16, 24}},
    };
    for (const Case& c : cases) {
        HWND spin = Make(UPDOWN_CLASS, c.style, 16, 24);
        Recording p = Paint(spin);
        auto arrows = FrameControls(p);
        ASSERT_EQ(2u, arrows.size()) << p.Describe();
        // For a frame control, flags holds the kind of control and flags2 its state, here the
        // direction of the arrow.
        EXPECT_EQ(static_cast<UINT>(DFC_SCROLL), arrows[0]->flags);
        EXPECT_EQ(c.first, arrows[0]->flags2);
        EXPECT_EQ(c.second, arrows[1]->flags2);
        EXPECT_TRUE(EqualRect(&arrows[0]->rect, &c.firstRect));
        EXPECT_TRUE(EqualRect(&arrows[1]->rect, &c.secondRect));
        // A disabled control greys both.
        EnableWindow(spin, FALSE);
        const auto greyed = Paint(spin); // the operations live in this picture
        for (const Operation* op : FrameControls(greyed))
            EXPECT_TRUE(op->flags2 & DFCS_INACTIVE);
        DestroyWindow(spin);
    }
}

TEST_F(ControlsPaintTest, DateTimePickerShowsItsDateBesideTheDropButton) {
    HWND picker = Make(DATETIMEPICK_CLASS, DTS_SHORTDATEFORMAT, 120, 22);
    // Cleared as a whole, so the time of day and the weekday, which are not set below, are zero.
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    // The message returns zero for a date the control does not take; going on would then compare
    // some other date.
    ASSERT_TRUE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    Recording p = Paint(picker);
    const Operation* text = p.FindText("05.03.2024");
    ASSERT_NE(nullptr, text) << p.Describe();
    auto buttons = FrameControls(p);
    ASSERT_EQ(1u, buttons.size()) << p.Describe();
    EXPECT_EQ(static_cast<UINT>(DFCS_SCROLLCOMBOBOX), buttons[0]->flags2);
    EXPECT_EQ(118, buttons[0]->rect.right); // inside the sunken border, at the right
    // The text has to end before the button begins, and below it has to start inside the two-pixel
    // border.
    EXPECT_LE(text->rect.right, buttons[0]->rect.left);
    EXPECT_GE(text->rect.left, 2);

    // With DTS_SHOWNONE a check box before the text tells whether there is a date; DTS_UPDOWN
    // puts arrows where the drop button was.
    HWND none = Make(DATETIMEPICK_CLASS, DTS_SHOWNONE | DTS_UPDOWN, 120, 22);
    SendMessage(none, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    // Reduces a picture to the states of its frame controls. The greyed bit is masked out for the
    // check box, so that its enabled look is not part of the comparison, while arrows are compared
    // with every bit. It returns values, not pointers, which is why it can be given a temporary
    // picture below.
    auto kinds = [](const Recording& r) {
        std::vector<UINT> out;
        for (const Operation* op : r.OfKind(OpKind::FrameControl))
            out.push_back(op->flags == DFC_BUTTON ? (op->flags2 & ~DFCS_INACTIVE) : op->flags2);
        return out;
    };
    Recording withDate = Paint(none);
    // Drawing order again: both arrows come first, the check box last.
    std::vector<UINT> expected = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_BUTTONCHECK | DFCS_CHECKED};
    EXPECT_EQ(expected, kinds(withDate)) << withDate.Describe();
    const Operation* dated = withDate.FindText("05.03.2024");
    ASSERT_NE(nullptr, dated);
    // The date moves right to leave room for the check box, compared with the 2 pixels asked for
    // above.
    EXPECT_GE(dated->rect.left, 16);
    // GDT_NONE clears the date and needs no SYSTEMTIME. The control then unticks its box, but goes
    // on drawing it.
    SendMessage(none, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    expected = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_BUTTONCHECK};
    EXPECT_EQ(expected, kinds(Paint(none)));
}

TEST_F(ControlsPaintTest, EditShowsItsSelectionInHighlightColoursAndItsCaretWhileFocused) {
    struct Case {
        const char* name;
        DWORD style;
        bool focused;
        bool selectionShown;
        bool caretShown;
    };
    // Focus decides about the caret alone; the selection shows with focus or with ES_NOHIDESEL.
    // The third case tells the two apart: a highlight without a caret.
    const Case cases[] = {
        {"focused", 0, true, true, true},
        {"unfocused", 0, false, false, false},
        {"unfocused, ES_NOHIDESEL", ES_NOHIDESEL, false, true, false},
    };
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const Case& c : cases) {
        HWND edit = Make(WC_EDIT, c.style, 150, 20, "Платёж 123");
        // The focus is cleared explicitly in the other cases, so that none of them depends on
        // where the case before left it.
        if (c.focused)
            SetFocus(edit);
        else
            SetFocus(nullptr);
        // Positions count characters and the end is exclusive, so 0 to 6 is the word before the
        // space.
        SendMessage(edit, EM_SETSEL, 0, 6);
        Recording p = Paint(edit);
        ASSERT_NE(nullptr, p.FindText("Платёж 123")) << c.name; // the whole text as before
        // The selection is drawn over the whole text: a fill in the highlight colour, then the
        // selected characters once more in their own text operation.
        auto boxes =
            p.Find([&](const Operation& op) { return op.kind == OpKind::Fill && op.color == highlight; });
        auto selected =
            p.Find([](const Operation& op) { return op.kind == OpKind::Text && op.text == "Платёж"; });
        // The caret is recognised by its shape, a fill one pixel wide.
        auto carets = p.Find(
            [](const Operation& op) { return op.kind == OpKind::Fill && op.rect.right - op.rect.left == 1; });
        EXPECT_EQ(c.caretShown ? 1u : 0u, carets.size()) << c.name << "\n" << p.Describe();
        if (!c.selectionShown) {
            EXPECT_TRUE(boxes.empty()) << c.name;
            EXPECT_TRUE(selected.empty()) << c.name;
        } else {
            ASSERT_EQ(1u, boxes.size()) << c.name << "\n" << p.Describe();
            ASSERT_EQ(1u, selected.size()) << c.name;
            EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), selected[0]->textColor) << c.name;
            // The highlight starts at the text's left margin and covers exactly the six characters.
            HDC dc = GetDC(edit);
            // Measures with the control's own font; with the DC's default font the widths would
            // not match what the control drew.
            if (HFONT font = orn::wnd::Font(edit)) SelectObject(dc, font);
            SIZE six{}, all{};
            GetTextExtentPoint32(dc, "Платёж", 6, &six);
            GetTextExtentPoint32(dc, "Платёж 123", 10, &all);
            ReleaseDC(edit, dc);
            EXPECT_EQ(1, boxes[0]->rect.left) << c.name;
            // The text starts one pixel in, so the box ends at 1 plus the width of six characters,
            // short of the end of the whole text.
            EXPECT_EQ(1 + six.cx, boxes[0]->rect.right) << c.name;
            EXPECT_LT(boxes[0]->rect.right, 1 + all.cx) << c.name;
            if (c.caretShown) {
                EXPECT_EQ(boxes[0]->rect.right, carets[0]->rect.left)
                    << c.name; // the caret ends the selection
            }
        }
        DestroyWindow(edit);
    }
}

TEST_F(ControlsPaintTest, MultiLineEditHighlightsTheSelectedPartOfEachLine) {
    HWND edit = Make(WC_EDIT, ES_MULTILINE, 150, 60, "Строка один\r\nвторая");
    // Needed for the highlight: without ES_NOHIDESEL an edit hides its selection while it has no
    // focus.
    SetFocus(edit);
    // The line break counts as two positions. The first line has 11 characters, "один" being 7 to
    // 10; the break takes 11 and 12, and "втор" is 13 to 16, so the exclusive end is 17.
    SendMessage(edit, EM_SETSEL, 7, 17); // "один" and "втор"
    Recording p = Paint(edit);
    auto boxes = p.Find([](const Operation& op) {
        return op.kind == OpKind::Fill && op.color == GetSysColor(COLOR_HIGHLIGHT);
    });
    // One box per line, and none for the line break between them.
    ASSERT_EQ(2u, boxes.size()) << p.Describe();
    EXPECT_LT(boxes[0]->rect.bottom, boxes[1]->rect.bottom);
    EXPECT_EQ(1, boxes[1]->rect.left); // the second line's part starts at its beginning
    EXPECT_NE(nullptr, p.FindText("один"));
    EXPECT_NE(nullptr, p.FindText("втор"));
}

} // namespace
