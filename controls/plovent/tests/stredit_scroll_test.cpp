/*
 * Checks that a scrolling dialog follows scroll messages and changes of its content size. The
 * dialog template is built in memory and registered, the dialog is created from it by number, and
 * the positions are read back from its scroll helper.
 */
#include "stredit.h"
#include "xcontrols_testkit.h"

namespace {

const orn::res::Table kScrollTable = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d;
    d.id = 4242;
    d.caption = "Прокрутка";
    d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    d.cx = 200;
    d.cy = 150;
    d.items = {{1001, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 100, 14}};
    t.dialogs.push_back(d);
    return t;
}();

// The using-declaration puts SetDisplaySize in the public part, so the test can call it directly.
class ScrollForm : public CScrollDlg {
public:
    ScrollForm() : CScrollDlg(4242) {}
    using CScrollDlg::SetDisplaySize;
};

TEST(ScrollDialog, BarsFollowTheDisplaySize) {
    kit::RecordingUi ui;
    // Must come before Create, which looks the template up by its number.
    orn::res::Registrar resources(kScrollTable, orn::res::Kind::Program);
    ScrollForm form;
    ASSERT_TRUE(form.Create(4242));
    form.SetDisplaySize(2000, 3000);
    EXPECT_GT(form.Helper().GetPageSize().cy, 0);
    form.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(60, form.Helper().GetScrollPos().cy);
    form.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20000), 0); // limited to the end
    // The furthest position is the content height less one page, so the last page stays filled.
    EXPECT_EQ(3000 - form.Helper().GetPageSize().cy, form.Helper().GetScrollPos().cy);
    form.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(form.Helper().GetPageSize().cx, form.Helper().GetScrollPos().cx);
    // A window larger than its content: no bars, back to the start.
    form.SetDisplaySize(10, 10);
    EXPECT_EQ(0, form.Helper().GetPageSize().cy);
    EXPECT_EQ(0, form.Helper().GetScrollPos().cy);
    EXPECT_EQ(0, form.Helper().GetScrollPos().cx);
    EXPECT_EQ(0, form.GetScrollPos(SB_VERT));
    form.DestroyWindow();
}

} // namespace
