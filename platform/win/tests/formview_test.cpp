// A form view placed on another window, as a dialog's page: it scrolls its
// template when its place is smaller, brings a child into view with a margin,
// and a click that activates it while the focus is outside gives it the focus.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "platform/win/resources/resources.h"

namespace {

enum : UINT {
    IDD_FORMVIEW_PAGE = 7650,
    IDC_FORMVIEW_TOP = 1001,
    IDC_FORMVIEW_BOTTOM = 1002,
    IDC_FORMVIEW_BUTTON = 1003
};

const orn::res::Table& FormViewPageTable() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate page;
        page.id = IDD_FORMVIEW_PAGE;
        page.style = WS_CHILD;
        page.cx = 200;
        page.cy = 400;
        page.items = {{IDC_FORMVIEW_TOP, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 80, 12},
                      {IDC_FORMVIEW_BOTTOM, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 200, 80, 12},
                      {IDC_FORMVIEW_BUTTON, "Button", "Выбрать", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10,
                       300, 50, 14}};
        t.dialogs.push_back(page);
        return t;
    }();
    return table;
}
orn::res::Registrar g_formViewPageTable(FormViewPageTable());

class FormViewPage : public CFormView {
public:
    FormViewPage() : CFormView(IDD_FORMVIEW_PAGE) {}
    // The page belongs to the test, not to its window.
    void PostNcDestroy() override {}

    std::vector<UINT> commandCodes; // the codes its handlers saw from the button

protected:
    // A page whose handlers take every command before its base sees it.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (LOWORD(wParam) == IDC_FORMVIEW_BUTTON) commandCodes.push_back(HIWORD(wParam));
        return TRUE;
    }
};

class FormViewOnAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "Окно", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(outside.Create("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(310, 0, 390, 20),
                                   &host, 2000));
        ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &host, 3000));
        ::SetActiveWindow(host.m_hWnd);
    }
    void TearDown() override {
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
    }
    CRect RectInPage(UINT id) {
        CRect r;
        page.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
        page.ScreenToClient(&r);
        return r;
    }
    CWnd host, outside;
    FormViewPage page;
};

TEST_F(FormViewOnAWindow, ATemplateLargerThanItsPlaceScrolls) {
    CRect client;
    page.GetClientRect(&client);
    EXPECT_GT(page.GetTotalSize().cy, client.Height());
    const CRect before = RectInPage(IDC_FORMVIEW_TOP);
    page.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_LT(RectInPage(IDC_FORMVIEW_TOP).top, before.top);
    EXPECT_GT(page.GetScrollPosition().y, 0);
}

TEST_F(FormViewOnAWindow, AChildBeyondTheVisiblePartIsBroughtInWithItsMargin) {
    int mode = 0;
    SIZE total{}, pageSize{}, line{};
    page.GetDeviceScrollSizes(mode, total, pageSize, line);
    ASSERT_GT(line.cy, 0);
    HWND bottom = page.GetDlgItem(IDC_FORMVIEW_BOTTOM)->m_hWnd;
    HWND top = page.GetDlgItem(IDC_FORMVIEW_TOP)->m_hWnd;
    EXPECT_FALSE(page.ScrollChildIntoView(top, 7)); // already visible
    ASSERT_TRUE(page.ScrollChildIntoView(bottom, 7));
    EXPECT_EQ(7 * line.cy, RectInPage(IDC_FORMVIEW_BOTTOM).top);
    // Back up: the top child goes to the top again, as far as the form scrolls.
    ASSERT_TRUE(page.ScrollChildIntoView(top, 7));
    EXPECT_EQ(0, page.GetScrollPosition().y);
    EXPECT_FALSE(page.ScrollChildIntoView(outside.m_hWnd, 7)); // not the page's
}

TEST_F(FormViewOnAWindow, AClickWhileTheFocusIsOutsideGivesThePageTheFocus) {
    const CPoint blank(250, 80); // a part of the page without a control
    outside.SetFocus();
    orn::wnd::Click(page.m_hWnd, blank);
    orn::wnd::PumpPending();
    EXPECT_TRUE(::IsChild(page.m_hWnd, ::GetFocus()));
    // With the focus already inside, it stays where it is.
    page.GetDlgItem(IDC_FORMVIEW_BOTTOM)->SetFocus();
    orn::wnd::Click(page.m_hWnd, blank);
    orn::wnd::PumpPending();
    EXPECT_EQ(page.GetDlgItem(IDC_FORMVIEW_BOTTOM)->m_hWnd, ::GetFocus());
}

TEST_F(FormViewOnAWindow, AChildTakingTheFocusIsBroughtInWhenThePageAsks) {
    int mode = 0;
    SIZE total{}, pageSize{}, line{};
    page.GetDeviceScrollSizes(mode, total, pageSize, line);
    CWnd* top = page.GetDlgItem(IDC_FORMVIEW_TOP);
    CWnd* bottom = page.GetDlgItem(IDC_FORMVIEW_BOTTOM);
    bottom->SetFocus();
    EXPECT_EQ(0, page.GetScrollPosition().y) << "not asked";
    top->SetFocus();
    page.SetFocusScrollMargin(7);
    // A set-focus code from a child without the focus (the codes are shared
    // with other notifications) moves nothing.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FORMVIEW_BOTTOM, EN_SETFOCUS),
                     reinterpret_cast<LPARAM>(bottom->m_hWnd));
    EXPECT_EQ(0, page.GetScrollPosition().y);
    bottom->SetFocus();
    EXPECT_EQ(7 * line.cy, RectInPage(IDC_FORMVIEW_BOTTOM).top);
    top->SetFocus();
    EXPECT_EQ(0, page.GetScrollPosition().y);
}

// A push button of the template sends no focus notification of its own: the
// page still brings it into view, and its handlers get only its click.
TEST_F(FormViewOnAWindow, APushButtonTakingTheFocusIsBroughtInToo) {
    int mode = 0;
    SIZE total{}, pageSize{}, line{};
    page.GetDeviceScrollSizes(mode, total, pageSize, line);
    CWnd* top = page.GetDlgItem(IDC_FORMVIEW_TOP);
    CWnd* button = page.GetDlgItem(IDC_FORMVIEW_BUTTON);
    page.SetFocusScrollMargin(7);
    button->SetFocus();
    EXPECT_EQ(7 * line.cy, RectInPage(IDC_FORMVIEW_BUTTON).top);
    top->SetFocus();
    EXPECT_EQ(0, page.GetScrollPosition().y);
    page.commandCodes.clear();
    button->SetFocus();
    button->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    button->SendMessage(WM_KEYUP, VK_SPACE, 0);
    top->SetFocus();
    EXPECT_EQ(std::vector<UINT>{BN_CLICKED}, page.commandCodes);
}

} // namespace
