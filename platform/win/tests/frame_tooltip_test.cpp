/*
 * Drives a tooltip control through relayed mouse messages and reads back the text it shows. The
 * fixed tip text comes from a string table registered before the test runs, the other from the
 * parent window, which answers a notification. One test walks a single tip through hovering,
 * switching off and on, a text change and a click, so each step starts from the state the last one
 * left.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/mfc/tooltip.h"
#include "platform/win/resources/resources.h"

namespace {

const orn::res::Table& TipTable() {
    // Built on the first call, so the registrar below can take the reference during static
    // initialisation.
    static const orn::res::Table t = [] {
        orn::res::Table t;
        t.strings[7701] = "Выбор кода SWIFT";
        return t;
    }();
    return t;
}
orn::res::Registrar g_tips(TipTable());

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NOTIFY) {
        auto* need = reinterpret_cast<NMTTDISPINFO*>(l);
        if (need->hdr.code == TTN_NEEDTEXT) {
            std::strcpy(need->szText, "Справочник банков");
            return 0;
        }
    }
    return DefWindowProc(h, m, w, l);
}

TEST(FrameToolTip, ToolsGiveTheirTipUnderTheMouseWhileActive) {
    // A class name can be registered once per process, so the result is kept for repeated runs.
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "OrnTipParent";
        return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    HWND parent = CreateWindowEx(0, "OrnTipParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    auto button = [&](int id, int x) {
        return CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE, x, 10, 20, 20, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    HWND swift = button(1133, 10), other = button(1134, 40), bank = button(1135, 70);
    CWnd* parentWnd = CWnd::FromHandle(parent);

    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(parentWnd));
    EXPECT_TRUE(tip.AddTool(CWnd::FromHandle(swift), 7701u));
    EXPECT_TRUE(tip.AddTool(CWnd::FromHandle(other), 7702u)); // no such string: a tool without text
    EXPECT_TRUE(tip.AddTool(CWnd::FromHandle(bank)));         // asks the parent when shown
    EXPECT_EQ(3, tip.GetToolCount());

    // The position is the same on each call; the window handle alone tells the tools apart.
    auto hover = [&](HWND over) {
        MSG m;
        m.hwnd = over;
        m.message = WM_MOUSEMOVE;
        m.lParam = MAKELPARAM(5, 5);
        tip.RelayEvent(&m);
    };
    hover(swift);
    EXPECT_EQ(CString("Выбор кода SWIFT"), tip.ShownTip());
    hover(other);
    EXPECT_EQ(CString(""), tip.ShownTip());
    hover(bank);
    EXPECT_EQ(CString("Справочник банков"), tip.ShownTip());

    // Shows a tip first, so that the empty text afterwards proves Activate(FALSE) took it down.
    hover(swift);
    tip.Activate(FALSE);
    EXPECT_EQ(CString(""), tip.ShownTip());
    tip.Activate(TRUE);
    hover(swift);
    // There is no new hover after this, so the visible tip itself must change.
    tip.UpdateTipText("Код SWIFT", CWnd::FromHandle(swift));
    EXPECT_EQ(CString("Код SWIFT"), tip.ShownTip());
    MSG press;
    press.hwnd = swift;
    press.message = WM_LBUTTONDOWN;
    tip.RelayEvent(&press); // a click hides the tip
    EXPECT_EQ(CString(""), tip.ShownTip());

    tip.DestroyWindow();
    DestroyWindow(parent);
}

} // namespace
