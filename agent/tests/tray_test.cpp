// The agent minimised into the notification area: on a desktop (a driver with
// a user, here the scripted one standing for the screen) the icon carries the
// program's tip, icon and menu, and the clicks the panel reports reach the
// main window; headless nothing is added; after a panel restart the icon comes back.
#include <gtest/gtest.h>

#include "agent/agentdlg.h"
#include "agent/application.h"
#include "agent/msgboxpatch.h"
#include "agent/resource.h"
#include "agent/systemtray.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace {

void TrayPumpMessages() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

class AgentTray : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi screen; // what a presenter answers on a desktop
    CAgentApp app;
    std::unique_ptr<CAgentDlg> dlg;

    // The agent as started with or without a screen, its main window open.
    void Start(bool desktop) {
        SetAgentScreen(desktop ? &screen : nullptr);
        ASSERT_EQ(1, app.Prepare());
        dlg = std::make_unique<CAgentDlg>();
        ASSERT_TRUE(dlg->Create(IDD_AGENT));
        app.m_pMainWnd = dlg.get();
    }
    void TearDown() override {
        if (dlg) dlg->DestroyWindow();
        app.m_pMainWnd = nullptr;
        SetAgentScreen(nullptr);
        orn::ui::SetDriver(&screen);
    }
    void Minimise() {
        dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        TrayPumpMessages();
    }
};

TEST_F(AgentTray, OnADesktopTheIconCarriesTipIconAndMenuAndItsClicksReachTheWindow) {
    Start(true);
    Minimise();
    EXPECT_FALSE(dlg->IsWindowVisible());
    ASSERT_EQ(1u, screen.TrayIcons().size());
    const orn::ui::TrayIcon icon = screen.TrayIcons()[0];
    EXPECT_EQ(CString("Kaldrin -- обработка почтовых сообщений"), icon.tooltip);
    EXPECT_EQ(UINT(IDR_MAINFRAME), icon.icon);
    EXPECT_EQ(UINT(IDR_TRAYMENU), icon.id);
    EXPECT_EQ(RegisterWindowMessage("Hello, dolly!"), icon.callbackMessage);
    EXPECT_EQ(dlg->GetSafeHwnd(), icon.menuOwner);
    ASSERT_TRUE(IsMenu(icon.menu));
    const std::vector<std::pair<UINT, CString>> items{{ID_TRAY_RESTORE, "&Восстановить"},
                                                      {ID_TRAY_SETTINGS, "&Параметры"},
                                                      {ID_TRAY_EXIT, "В&ыход"},
                                                      {0, ""},
                                                      {ID_TRAY_ABOUT, "&О программе"}};
    ASSERT_EQ(int(items.size()), GetMenuItemCount(icon.menu));
    for (int i = 0; i < int(items.size()); ++i) {
        char text[64] = "";
        GetMenuString(icon.menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(items[i].first, GetMenuItemID(icon.menu, i)) << i;
        EXPECT_EQ(items[i].second, CString(text)) << i;
    }
    EXPECT_EQ(0u, GetMenuDefaultItem(icon.menu, TRUE, 0)); // "&Восстановить" in bold

    // A right click opens the menu at the pointer, its default item marked; "О программе" is chosen.
    UINT shownDefault = 99;
    auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND owner, POINT, UINT) -> UINT {
        shownDefault = GetMenuDefaultItem(menu, TRUE, 0);
        EXPECT_EQ(dlg->GetSafeHwnd(), owner);
        return ID_TRAY_ABOUT;
    });
    int abouts = 0;
    screen.onDialog(IDD_ABOUTBOX, [&](test::Dialog& d) {
        ++abouts;
        d.click(IDOK);
    });
    orn::ui::ClickTrayIcon(icon, WM_RBUTTONUP);
    TrayPumpMessages();
    orn::menu::SetPopupChooser(std::move(previous));
    EXPECT_EQ(0u, shownDefault);
    EXPECT_EQ(1, abouts);
    EXPECT_FALSE(dlg->IsWindowVisible());

    // Other mouse messages and other icons' ids do nothing; a double click restores the window.
    orn::ui::ClickTrayIcon(icon, WM_LBUTTONUP);
    orn::ui::TrayIcon other = icon;
    other.id = icon.id + 1;
    orn::ui::ClickTrayIcon(other, WM_LBUTTONDBLCLK);
    TrayPumpMessages();
    EXPECT_FALSE(dlg->IsWindowVisible());
    orn::ui::ClickTrayIcon(icon, WM_LBUTTONDBLCLK);
    TrayPumpMessages();
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(0, dlg->IsMinimisedToTray());
    EXPECT_TRUE(screen.TrayIcons().empty());
    EXPECT_EQ(nullptr, dlg->Tray());
}

TEST_F(AgentTray, AfterThePanelRestartsTheIconComesBackUntilTheWindowIsRestored) {
    Start(true);
    Minimise();
    ASSERT_EQ(1u, screen.TrayIcons().size());
    const orn::ui::TrayIcon icon = screen.TrayIcons()[0];
    // The panel went away and forgot its icons; when it is back the program is told.
    screen.RemoveTrayIcon(icon.notify, icon.id);
    orn::ui::AnnouncePanelRestart();
    TrayPumpMessages();
    ASSERT_EQ(1u, screen.TrayIcons().size());
    EXPECT_EQ(icon.tooltip, screen.TrayIcons()[0].tooltip);
    EXPECT_EQ(icon.menu, screen.TrayIcons()[0].menu);

    dlg->SendMessage(WM_COMMAND, ID_TRAY_RESTORE, 0);
    EXPECT_TRUE(screen.TrayIcons().empty());
    orn::ui::AnnouncePanelRestart();
    TrayPumpMessages();
    EXPECT_TRUE(screen.TrayIcons().empty());
}

TEST_F(AgentTray, HeadlessNoIconIsAddedAndTheWindowIsStillHidden) {
    Start(false);
    Minimise();
    EXPECT_FALSE(dlg->IsWindowVisible());
    ASSERT_NE(nullptr, dlg->Tray());
    EXPECT_EQ(0, dlg->Tray()->IsAvailable());
    EXPECT_TRUE(orn::ui::CurrentDriver().TrayIcons().empty());
    EXPECT_TRUE(screen.TrayIcons().empty());
}

} // namespace
