// The hint beside an edit: shown at its side in its font, over no other
// field, without taking the focus, kept where it is while it shows, its text
// drawn at the next paint.
#include <gtest/gtest.h>

#include "platform/win/gdi/recording.h"
#include "platform/win/window/window.h"
#include "pluginlib/hintwnd.h"
#include "plugins/questionnaires/common/household.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

namespace {

TEST(HintWindow, ShowsBesideTheEditOverNoOtherFieldAndLeavesItTheFocus) {
    test::ScriptedUi ui;
    ui.onDialog(quest::kAutoDialog, [&](test::Dialog& d) {
        d.focus(1358);
        CWnd* edit = CWnd::FromHandle(d.item(1358));
        CHintWnd hint;
        hint.ShowHint(edit, "Введите марку");
        ASSERT_TRUE(hint.IsShown());
        // Beside the edit, over none of the dialog's other fields and buttons.
        CRect box, shown, both;
        edit->GetWindowRect(&box);
        ::GetWindowRect(hint.GetSafeHwnd(), &shown);
        EXPECT_FALSE(both.IntersectRect(&shown, &box)) << "the hint covers its edit";
        CRect near = box;
        near.InflateRect(4, 4);
        EXPECT_TRUE(both.IntersectRect(&shown, &near)) << "the hint is not beside its edit";
        for (HWND w = ::GetWindow(d.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            char cls[32] = {};
            ::GetClassName(w, cls, sizeof cls);
            if (w == edit->GetSafeHwnd() || !::IsWindowVisible(w) ||
                CString(cls).CompareNoCase("Static") == 0)
                continue;
            if ((::GetWindowLong(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && CString(cls) == "Button")
                continue;
            CRect r;
            ::GetWindowRect(w, &r);
            EXPECT_FALSE(both.IntersectRect(&shown, &r)) << "the hint covers " << ::GetDlgCtrlID(w);
        }
        EXPECT_EQ(d.item(1358), ::GetFocus());
        // A click on the hint takes nothing from the edit.
        orn::wnd::Click(hint.GetSafeHwnd(), POINT{2, 2});
        d.pump();
        EXPECT_EQ(d.item(1358), ::GetFocus());
        // While it shows, a new hint keeps its place; its text comes at the next paint.
        const CRect kept = hint.TextRect();
        d.focus(1337);
        hint.ShowHint(CWnd::FromHandle(d.item(1337)), "Год");
        EXPECT_EQ(kept, hint.TextRect());
        hint.Invalidate();
        hint.UpdateWindow();
        const orn::gdi::Recording pic = orn::gdi::Picture(hint.GetSafeHwnd());
        ASSERT_NE(nullptr, pic.FindText(" Год ")) << pic.Describe();
        hint.HideHint();
        EXPECT_FALSE(hint.IsShown());
        d.click(IDCANCEL);
    });
    quest::sAutoRow row;
    EXPECT_FALSE(quest::EditAuto(row, 0, nullptr));
}

} // namespace
