// The order's dialog keeps the height the user left it at, moves its buttons
// with its size and never becomes smaller than its form.
#include "form.h"
#include "orderfixture.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/profile.h"

using namespace abernyx_test;

namespace {

class OrderDialogSize : public OrderFixture {};

TEST_F(OrderDialogSize, KeepsTheUsersHeightFollowsItsSizeAndRemembersIt) {
    const char* section = "DialogParameters\\Abernyx\\CStdFormDlg";
    orn::profile::WriteInt(section, "YSize", 300);  // lower than the minimum: still taken on opening
    orn::profile::WriteInt(section, "XSize", 2000); // a width left earlier: the form's width holds
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        const CRect opened = WindowRect(d.hwnd());
        EXPECT_EQ(300, opened.Height());
        MINMAXINFO info{};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(475, info.ptMinTrackSize.y);
        EXPECT_EQ(info.ptMinTrackSize.x, opened.Width()) << "opened at the fitted width";

        const CRect ok = WindowRect(d.item(IDOK)), cancel = WindowRect(d.item(IDCANCEL));
        const CRect status = WindowRect(d.item(abernyx::IDC_STATUS));
        const CRect form = WindowRect(d.item(abernyx::IDC_FORM_PAGE));
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, opened.Width() + 40, 530, SWP_NOMOVE | SWP_NOZORDER);
        d.pump();
        EXPECT_EQ(ok.left + 20, WindowRect(d.item(IDOK)).left);
        EXPECT_EQ(ok.top + 230, WindowRect(d.item(IDOK)).top);
        EXPECT_EQ(cancel.left + 20, WindowRect(d.item(IDCANCEL)).left);
        EXPECT_EQ(status.top + 230, WindowRect(d.item(abernyx::IDC_STATUS)).top);
        EXPECT_EQ(status.left, WindowRect(d.item(abernyx::IDC_STATUS)).left);
        EXPECT_EQ(form.Width() + 40, WindowRect(d.item(abernyx::IDC_FORM_PAGE)).Width());
        EXPECT_EQ(form.Height() + 230, WindowRect(d.item(abernyx::IDC_FORM_PAGE)).Height());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    EXPECT_EQ(530u, orn::profile::GetInt(section, "YSize", 0));
    EXPECT_EQ(0, test::queryCount());
}

// The first time, before the user has left a height, the dialog shows the
// whole form where the screen's work area has room for it, and is as high as
// the work area (never below its minimum) where it has not.
TEST_F(OrderDialogSize, FirstOpensAsHighAsItsWholeFormWithinTheWorkArea) {
    struct Case {
        const char* what;
        RECT work;
        bool whole; // every control of the form in sight, unscrolled
        int height; // the dialog's height, 0: whatever shows the whole form
    };
    const Case cases[] = {
        {"a tall screen", {0, 0, 1280, 1024}, true, 0},
        {"a low screen", {0, 0, 1024, 560}, false, 560},
        {"lower than the minimum", {0, 0, 800, 400}, false, 475},
    };
    // The model's own screen again afterwards, whatever happens.
    struct ModelScreen {
        ~ModelScreen() { orn::gdi::SetWorkArea(RECT{0, 0, 1024, 740}); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orn::profile::WriteString("DialogParameters\\Abernyx\\CStdFormDlg", "YSize",
                                  nullptr); // a first opening
        orn::gdi::SetWorkArea(c.work);
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            const HWND form = d.item(abernyx::IDC_FORM_PAGE);
            CRect client;
            ::GetClientRect(form, &client);
            EXPECT_EQ(0, ::GetScrollPos(form, SB_VERT));
            int below = 0; // controls reaching below the form's visible part
            for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (!::IsWindowVisible(child)) continue;
                CRect r;
                ::GetWindowRect(child, &r);
                ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
                if (r.bottom > client.bottom) ++below;
            }
            EXPECT_EQ(c.whole, below == 0) << below << " controls out of sight";
            const int height = WindowRect(d.hwnd()).Height();
            if (c.height)
                EXPECT_EQ(c.height, height);
            else
                EXPECT_LE(height, c.work.bottom - c.work.top);
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
    EXPECT_EQ(0, test::queryCount());
}

// A dialog lower than its form: the form scrolls, and each field or button
// that Tab brings the focus to, down to the additional information and back
// up to the number, is scrolled into view.
TEST_F(OrderDialogSize, AFieldTakingTheFocusOutOfSightIsScrolledIntoView) {
    orn::profile::WriteInt("DialogParameters\\Abernyx\\CStdFormDlg", "YSize", 300);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        const HWND form = d.item(abernyx::IDC_FORM_PAGE);
        CRect client;
        ::GetClientRect(form, &client);
        auto inForm = [&](HWND h) {
            CRect r;
            ::GetWindowRect(h, &r);
            ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        // Fields and buttons alike; a button seen in view counts.
        int buttonsSeen = 0;
        auto fieldInView = [&](int step) {
            const HWND focus = ::GetFocus();
            if (!::IsChild(form, focus)) return;
            char kind[32] = {};
            ::GetClassName(focus, kind, sizeof kind);
            if (lstrcmpi(kind, "Button") == 0) ++buttonsSeen;
            const CRect r = inForm(focus);
            EXPECT_GE(r.top, client.top) << "step " << step << ", control " << ::GetDlgCtrlID(focus);
            EXPECT_LE(r.bottom, client.bottom) << "step " << step << ", control " << ::GetDlgCtrlID(focus);
        };
        // The focused field's own id (the dialog's focusId names the form).
        auto focused = [] { return ::GetDlgCtrlID(::GetFocus()); };
        ASSERT_GT(inForm(d.item(1068)).bottom, client.bottom) << "the form must be lower than its place";
        EXPECT_EQ(0, ::GetScrollPos(form, SB_VERT));
        d.focus(1008);
        int step = 0;
        for (; focused() != 1068 && step < 60; ++step) {
            d.press(VK_TAB);
            fieldInView(step);
        }
        ASSERT_EQ(1068, focused());
        EXPECT_GT(::GetScrollPos(form, SB_VERT), 0);
        for (; focused() != 1008 && step < 120; ++step) {
            d.press(VK_TAB, test::Shift);
            fieldInView(step);
        }
        ASSERT_EQ(1008, focused());
        EXPECT_EQ(0, ::GetScrollPos(form, SB_VERT));
        EXPECT_GT(buttonsSeen, 0) << "the walk passes the form's buttons";
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    EXPECT_EQ(0, test::queryCount());
}

} // namespace
