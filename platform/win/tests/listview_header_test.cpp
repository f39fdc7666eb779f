// The list view's column header: a "SysHeader32" child in report view that follows the
// columns, gives column clicks and lets the user drag a column's width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace {

// The parent of the list view. It writes down each notification it knows with the column's index,
// as in "itemclick1", and can refuse one kind of them. The header is a child of the list, so its
// notifications get here only because the list passes them on.
struct HeaderHost {
    static inline std::vector<std::string> log;
    // Zero refuses nothing, as none of the codes handled below is 0.
    static inline UINT refuse = 0; // the notification the host answers TRUE
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
        if (msg != WM_NOTIFY) return DefWindowProc(h, msg, w, l);
        auto* nm = reinterpret_cast<NMHDR*>(l);
        std::string name;
        int item = 0;
        switch (nm->code) {
        case HDN_ITEMCLICK:
            name = "itemclick";
            break;
        case HDN_ITEMCHANGING:
            name = "changing";
            break;
        case HDN_ITEMCHANGED:
            name = "changed";
            break;
        case HDN_BEGINTRACK:
            name = "begintrack";
            break;
        case HDN_TRACK:
            name = "track";
            break;
        case HDN_ENDTRACK:
            name = "endtrack";
            break;
        case LVN_COLUMNCLICK:
            name = "columnclick";
            // A column click comes in the list view's own structure, where iSubItem is the column.
            item = reinterpret_cast<NMLISTVIEW*>(l)->iSubItem;
            break;
        // Leaves before the cast to NMHEADER below, which would read past the end of a shorter
        // structure.
        default:
            return 0;
        }
        // Only the header's own notifications carry an NMHEADER; others are shorter.
        if (nm->code != LVN_COLUMNCLICK) item = reinterpret_cast<NMHEADER*>(l)->iItem;
        log.push_back(name + std::to_string(item));
        // This is a window procedure and not a dialog's, so the answer is simply returned, without
        // DWLP_MSGRESULT.
        return nm->code == refuse ? TRUE : FALSE;
    }
};

class ListViewHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The class is registered once for the whole process, since a second registration under
        // the same name would fail. The static keeps the result for the later tests.
        static bool registered = [] {
            WNDCLASS wc;
            wc.lpszClassName = "OrnHeaderTestHost";
            wc.lpfnWndProc = &HeaderHost::Proc;
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        HeaderHost::log.clear();
        HeaderHost::refuse = 0;
        host = CreateWindowEx(0, "OrnHeaderTestHost", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(host);
    }
    void TearDown() override { DestroyWindow(host); }

    HWND List(DWORD style) {
        HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 200, host,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(77)), nullptr, nullptr);
        const char* titles[] = {"Счёт", "Сумма", "Валюта"};
        // Three columns of 80 pixels cover 0-80, 80-160 and 160-240. The mouse tests depend on it:
        // x = 80 is the first divider and x = 120 the middle of the second column.
        for (int k = 0; k < 3; ++k) {
            LVCOLUMN col;
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            col.pszText = const_cast<char*>(titles[k]);
            col.cx = 80;
            SendMessage(list, LVM_INSERTCOLUMN, k, reinterpret_cast<LPARAM>(&col));
        }
        return list;
    }
    static HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0)); }
    static int HeaderWidth(HWND header, int i) {
        HDITEM item;
        item.mask = HDI_WIDTH;
        SendMessage(header, HDM_GETITEM, i, reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    // Posts one mouse message and lets it be handled before the next, so that a drag runs step by
    // step. The flags tell which buttons are down after the event, so the release carries none.
    static void Mouse(HWND h, UINT msg, int x, int y) {
        PostMessage(h, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
        orn::wnd::PumpPending();
    }
    test::ScriptedUi ui;
    HWND host = nullptr;
};

TEST_F(ListViewHeaderTest, TheHeaderFollowsTheColumns) {
    HWND list = List(LVS_REPORT);
    HWND header = HeaderOf(list);
    ASSERT_TRUE(header);
    char cls[32] = "";
    GetClassName(header, cls, sizeof cls);
    EXPECT_STREQ("SysHeader32", cls);
    EXPECT_EQ(list, GetParent(header));
    EXPECT_TRUE(IsWindowVisible(header));
    ASSERT_EQ(3, SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
    char text[32] = "";
    HDITEM item;
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(CString("Сумма"), CString(text));

    // With the first column widened from 80 to 120 the second one has to start at 120, which is
    // checked through the header's own rectangle.
    SendMessage(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(120, 0));
    EXPECT_EQ(120, HeaderWidth(header, 0));
    RECT r;
    SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(120, r.left);
    HeaderHost::refuse = HDN_ITEMCHANGING; // the program's own change is not the parent's to refuse
    SendMessage(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(90, 0));
    EXPECT_EQ(90, HeaderWidth(header, 0));
    EXPECT_EQ(90, SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0));

    // The header must lose its item together with the column, or the two would no longer match by
    // index.
    SendMessage(list, LVM_DELETECOLUMN, 2, 0);
    EXPECT_EQ(2, SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
}

TEST_F(ListViewHeaderTest, AClickOnAColumnTellsTheParent) {
    struct Case {
        const char* name;
        DWORD style;
        std::vector<std::string> expected;
    };
    // Without sorting the header is no button: neither its own click nor the list's column click
    // is sent.
    const Case cases[] = {
        {"sortable", LVS_REPORT, {"itemclick1", "columnclick1"}},
        {"no sort header", LVS_REPORT | LVS_NOSORTHEADER, {}},
    };
    for (const Case& c : cases) {
        HWND list = List(c.style);
        HWND header = HeaderOf(list);
        HeaderHost::log.clear();
        orn::wnd::Click(header, POINT{120, 5}); // on the second column
        orn::wnd::PumpPending();
        EXPECT_EQ(c.expected, HeaderHost::log) << c.name;
        // A click aimed at the list over the header area is the header's too.
        HeaderHost::log.clear();
        // The same point works for both windows, as the header lies at the top left of the list's
        // client area.
        orn::wnd::Click(list, POINT{120, 5});
        orn::wnd::PumpPending();
        EXPECT_EQ(c.expected, HeaderHost::log) << c.name;
        DestroyWindow(list);
    }
}

TEST_F(ListViewHeaderTest, DraggingADividerSetsTheColumnWidthUnlessTheParentRefuses) {
    struct Case {
        const char* name;
        UINT refuse;
        int width;
        std::vector<std::string> expected;
    };
    // Dragging from 80 to 110 adds 30 to the width of 80, giving 110. A refused start stops all
    // that follows. A refused change comes only after the whole drag: the tracking is reported,
    // but "changed" is not and the width stays 80.
    const Case cases[] = {
        {"allowed", 0, 110, {"begintrack0", "track0", "endtrack0", "changing0", "changed0"}},
        {"tracking refused", HDN_BEGINTRACK, 80, {"begintrack0"}},
        {"change refused", HDN_ITEMCHANGING, 80, {"begintrack0", "track0", "endtrack0", "changing0"}},
    };
    for (const Case& c : cases) {
        HWND list = List(LVS_REPORT);
        HWND header = HeaderOf(list);
        HeaderHost::log.clear();
        // Set anew for each case, since the refusal of the case before is still in place.
        HeaderHost::refuse = c.refuse;
        Mouse(header, WM_LBUTTONDOWN, 80, 5); // on the divider after the first column
        Mouse(header, WM_MOUSEMOVE, 110, 5);
        Mouse(header, WM_LBUTTONUP, 110, 5);
        EXPECT_EQ(c.expected, HeaderHost::log) << c.name;
        EXPECT_EQ(c.width, SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0)) << c.name;
        EXPECT_EQ(c.width, HeaderWidth(header, 0)) << c.name;
        // The mouse must be released after a refused drag as well, or later clicks would still go
        // to the header.
        EXPECT_NE(header, GetCapture()) << c.name;
        DestroyWindow(list);
    }
}

TEST_F(ListViewHeaderTest, TheHeaderShowsInReportViewOnly) {
    HWND list = List(LVS_LIST);
    HWND header = HeaderOf(list);
    ASSERT_TRUE(header);
    // The header exists in the other views too and is only hidden, so its handle can be had before
    // the view changes.
    EXPECT_FALSE(IsWindowVisible(header));
    // The view type is a number in two bits and not a set of flags, so the old one must be cleared
    // first. LVS_LIST is 3 and LVS_REPORT is 1: joined without the mask they would still give 3,
    // the list.
    SetWindowLongPtr(list, GWL_STYLE, (GetWindowLongPtr(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);
    EXPECT_TRUE(IsWindowVisible(header));
    SetWindowLongPtr(list, GWL_STYLE, GetWindowLongPtr(list, GWL_STYLE) | LVS_NOCOLUMNHEADER);
    EXPECT_FALSE(IsWindowVisible(header));
}

} // namespace
