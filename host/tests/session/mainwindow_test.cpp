// The main window as the user leaves and finds it: maximized the first time,
// then at the place and size the user left it; a window of the workspace
// brings its own menu into the menu bar under its own name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/win/codepage.h"
#include <algorithm>
#include <cstdio>
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"
#include "tests/mainwindow.h"

namespace host_mainwindow {

class MainWindow : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;

    void SetUp() override {
        ASSERT_TRUE(session.Open());
        test::ScriptFirstLogon(ui);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
    }
    static std::vector<CString> MenuBar(MainFrame* frame) {
        std::vector<CString> items;
        HMENU bar = frame->GetMenuHandle();
        for (int i = 0; bar && i < ::GetMenuItemCount(bar); ++i) {
            char text[128] = {};
            ::GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return items;
    }
};

TEST_F(MainWindow, OpensMaximizedFirstThenWhereAndAsTheUserLeftIt) {
    RECT area{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsZoomed());
    CRect r;
    frame->GetWindowRect(&r);
    EXPECT_EQ(CRect(area), r);
    // Restored and moved by the user, then closed.
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(frame->IsZoomed());
    frame->SetWindowPos(nullptr, 30, 40, 900, 650, SWP_NOZORDER);
    frame->DestroyWindow();

    frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(frame->IsZoomed());
    frame->GetWindowRect(&r);
    EXPECT_EQ(CRect(30, 40, 930, 690), r);
    // Left maximized: maximized again, and restoring goes back to the place.
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(frame->IsZoomed());
    frame->DestroyWindow();
    frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsZoomed());
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    frame->GetWindowRect(&r);
    EXPECT_EQ(CRect(30, 40, 930, 690), r);
    frame->DestroyWindow();
}

TEST_F(MainWindow, ADirectoryWindowShowsItsMenuWhileActive) {
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    const std::vector<CString> own = MenuBar(frame);
    size_t task = frame->Tasks().size();
    for (size_t i = 0; i < frame->Tasks().size(); ++i)
        if (frame->Tasks()[i].entry == "CodesPaiment") task = i;
    ASSERT_LT(task, frame->Tasks().size());
    frame->RunTask(task);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    std::vector<CString> with = own;
    with.push_back("Операции");
    EXPECT_EQ(with, MenuBar(frame));
    child->DestroyWindow();
    EXPECT_EQ(own, MenuBar(frame));
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// The journal's commands stand in the menu bar under "Запрос" while it is the
// active window, and "Окно" lists the open windows to switch between them.
TEST_F(MainWindow, TheJournalsMenuAndTheOpenWindowsStandInTheMenuBar) {
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    for (const char* entry : {"CodesPaiment", "RunAllQuery"}) {
        frame->RunTask(hosttest::TaskOf(*frame, entry));
        hosttest::PumpLoaders();
    }
    const std::vector<CString> bar = MenuBar(frame);
    EXPECT_EQ(CString("Запрос"), bar.back());
    HMENU menu = frame->GetMenuHandle();
    HMENU windows = ::GetSubMenu(menu, 1);
    ASSERT_NE(nullptr, windows);
    // Pop the menu up as the user does: its list of windows is made then.
    auto items = [&] {
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(windows), 1);
        std::vector<std::pair<CString, UINT>> list;
        for (int i = 0; i < ::GetMenuItemCount(windows); ++i) {
            char text[128] = {};
            ::GetMenuString(windows, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            list.push_back({text, ::GetMenuState(windows, static_cast<UINT>(i), MF_BYPOSITION) &
                                      (MF_GRAYED | MF_CHECKED)});
        }
        return list;
    };
    const std::vector<std::pair<CString, UINT>> expected = {
        {"&Каскадом", 0}, {"&Мозаикой", 0}, {"", 0},
        {"&1 Коды платежей в бюджет", 0}, {"&2 Все запросы (все)", MF_CHECKED}};
    EXPECT_EQ(expected, items());
    EXPECT_EQ(expected, items()); // made afresh each time, not added to
    // Choosing the first makes it the active window, and its menu the bar's.
    frame->SendMessage(WM_COMMAND, ::GetMenuItemID(windows, 3), 0);
    EXPECT_EQ(CString("Операции"), MenuBar(frame).back());
    EXPECT_EQ(MF_CHECKED, items()[3].second);
    // "Мозаикой" shares the workspace between them.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    CRect first, second;
    ::GetWindowRect(::GetWindow(frame->m_hWndMDIClient, GW_CHILD), &first);
    ::GetWindowRect(::GetWindow(::GetWindow(frame->m_hWndMDIClient, GW_CHILD), GW_HWNDNEXT), &second);
    EXPECT_FALSE(CRect().IntersectRect(&first, &second));
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// One "Выход" ends the program with task windows open: the command reaches
// the active window's frame first, and that must not close it alone. While a
// window still loads it refuses to close with a box; every other try must end
// the program.
TEST_F(MainWindow, OneExitEndsTheProgramWithTaskWindowsOpen) {
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    const HWND main = frame->GetSafeHwnd();
    int opened = 0;
    for (size_t i = 0; i < frame->Tasks().size(); ++i)
        if (frame->Tasks()[i].entry == "CodesPaiment" || frame->Tasks()[i].entry == "CodesInspection") {
            frame->RunTask(i);
            ++opened;
        }
    ASSERT_EQ(2, opened);
    int busy = 0;
    ui.onMessage([&](const test::MessageRecord&) {
        ++busy;
        return IDOK;
    });
    test::Dialog(main).pumpUntil([&] {
        const int before = busy;
        ::SendMessage(main, WM_COMMAND, ID_APP_EXIT, 0);
        if (!::IsWindow(main)) return true;
        EXPECT_GT(busy, before) << "an exit closed a window and left the program open";
        return busy == before;
    });
    EXPECT_FALSE(::IsWindow(main));
    app.m_pMainWnd = nullptr;
}

} // namespace host_mainwindow
