/*
 * Checks menus built from a resource table, picks in a pop-up, accelerator tables and the system
 * menu's hold on SC_CLOSE. The table is registered while globals are initialised, so the tests can
 * load its menu and its accelerators by the same number, 7100. Tests that need a window make an
 * Owner, whose procedure writes the commands and pop-up notices it gets into one static log, while
 * a chooser function set by the test plays the user's pick. A command picked in a pop-up is
 * posted, so the queue has to be pumped before the log is read; one from an accelerator is in the
 * log at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/mfc/menu.h"
#include "platform/win/resources/resources.h"
#include "platform/win/window/sysmenu.h"
#include "platform/win/window/window.h"

namespace {

// Built on the first call, so the registrar below gets a finished table however the globals of the
// program are ordered. The inner t is the one being filled and is copied or moved into the static.
const orn::res::Table& MenuTable() {
    static const orn::res::Table t = [] {
        orn::res::Table t;
        // Pop-ups and the separator carry 0 in place of an id; commands are found by the ids of
        // the leaves, and 7103 starts out grayed.
        t.menus.push_back(
            {7100,
             {{0,
               "&Файл",
               MF_POPUP,
               {{7101, "&Открыть\tCtrl+O", 0, {}}, {0, "", MF_SEPARATOR, {}}, {7102, "&Выход", 0, {}}}},
              {0, "&Правка", MF_POPUP, {{7103, "Копировать", MF_GRAYED, {}}}}}});
        // With FVIRTKEY an entry is compared with a key code and the held modifiers; without it,
        // as for 'q', with the character of a WM_CHAR.
        t.accelerators.push_back({7100, {{FVIRTKEY | FCONTROL, 'O', 7101}, {0, 'q', 7102}}});
        return t;
    }();
    return t;
}
orn::res::Registrar g_menus(MenuTable());

// A plain window that keeps the commands and menu notices it gets.
struct Owner {
    // Static because the window procedure has no object to write to. Two Owners alive together
    // would share it.
    static std::vector<MSG>& Log() {
        static std::vector<MSG> log;
        return log;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_COMMAND || m == WM_INITMENUPOPUP) {
            MSG msg;
            msg.hwnd = h;
            msg.message = m;
            msg.wParam = w;
            msg.lParam = l;
            Log().push_back(msg);
            if (m == WM_INITMENUPOPUP) // the owner's update handler disables "Выход"
                EnableMenuItem(reinterpret_cast<HMENU>(w), 7102, MF_GRAYED);
            return 0;
        }
        // SC_CLOSE and the closing that follows from it are left to the default handling, which
        // the system menu test depends on.
        return DefWindowProc(h, m, w, l);
    }
    HWND hwnd = nullptr;
    Owner() {
        // A class name can be registered just once, so the result is kept for the Owners of later
        // tests.
        static bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = Proc;
            wc.lpszClassName = "OrnMenuOwner";
            return RegisterClass(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        // Emptied before the window exists, so a test starts without what an earlier Owner logged.
        Log().clear();
        hwnd = CreateWindowEx(0, "OrnMenuOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
    }
    // The chooser is dropped too: it may hold references to locals of the test and would otherwise
    // stay set for the next one.
    ~Owner() {
        DestroyWindow(hwnd);
        orn::menu::SetPopupChooser(nullptr);
    }
    // The low word is the id for menu and accelerator commands alike; the high word, which tells
    // them apart, is left out here.
    std::vector<UINT> Commands() const {
        std::vector<UINT> ids;
        for (const MSG& m : Log())
            if (m.message == WM_COMMAND) ids.push_back(LOWORD(m.wParam));
        return ids;
    }
};

// The steps build on each other: later positions and states depend on the edits made before them.
TEST(FrameMenu, LoadedMenuKeepsItsItemsAndStates) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(7100));
    ASSERT_EQ(2u, menu.GetMenuItemCount());
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3u, file->GetMenuItemCount());
    EXPECT_EQ(7101u, file->GetMenuItemID(0));
    EXPECT_EQ(0u, file->GetMenuItemID(1));                   // separator
    EXPECT_EQ(static_cast<UINT>(-1), menu.GetMenuItemID(0)); // pop-up
    CString text;
    menu.GetMenuString(7101, text, MF_BYCOMMAND); // found through the pop-ups
    EXPECT_EQ(CString("&Открыть\tCtrl+O"), text);
    EXPECT_EQ(CString("Открыть"), orn::menu::DisplayText(text));
    // Room for four characters and the terminator, so the five of "&Файл" lose their last one.
    char buf[5];
    EXPECT_EQ(4, menu.GetMenuString(0, buf, sizeof buf, MF_BYPOSITION)); // cut to the buffer
    EXPECT_STREQ("&Фай", buf);

    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), menu.GetMenuState(7103, MF_BYCOMMAND) & MF_GRAYED);
    // The call returns the state from before the change, hence grayed here while the next line
    // finds it enabled. CheckMenuItem below answers in the same way.
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), menu.EnableMenuItem(7103, MF_ENABLED));
    EXPECT_EQ(0u, menu.GetMenuState(7103, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(0u, menu.CheckMenuItem(7102, MF_CHECKED));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), menu.GetMenuState(7102, MF_BYCOMMAND) & MF_CHECKED);
    // An unknown id gives -1, since 0 would mean an item that was enabled.
    EXPECT_EQ(static_cast<UINT>(-1), menu.EnableMenuItem(9999, MF_GRAYED));

    // Inserting before a command finds it inside its pop-up; modifying keeps the place.
    EXPECT_TRUE(menu.InsertMenu(7102, MF_BYCOMMAND | MF_STRING, 7110, "Печать"));
    // The pop-up held 7101, the separator and 7102; the new item takes position 2 and moves 7102
    // to 3.
    EXPECT_EQ(7110u, file->GetMenuItemID(2));
    EXPECT_EQ(7102u, file->GetMenuItemID(3));
    EXPECT_TRUE(menu.ModifyMenu(7110, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 7111, "Печать..."));
    EXPECT_EQ(7111u, file->GetMenuItemID(2));
    menu.GetMenuString(7111, text, MF_BYCOMMAND);
    EXPECT_EQ(CString("Печать..."), text);
    EXPECT_EQ(0u, orn::menu::CommandByText(menu, "Печать...")); // grayed: not choosable
    EXPECT_FALSE(menu.ModifyMenu(9999, MF_BYCOMMAND, 1, "нет"));

    // Removing keeps the pop-up alive; deleting destroys it.
    HMENU edit = ::GetSubMenu(menu, 1);
    EXPECT_TRUE(menu.RemoveMenu(1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(edit));
    EXPECT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "Правка"));
    // The handle is copied first because the CMenu behind file goes away with the deleted pop-up.
    HMENU fileHandle = file->m_hMenu;
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(fileHandle));
    EXPECT_EQ(nullptr, CMenu::FromHandle(fileHandle));
    // Destroying a menu takes its pop-ups along, and edit is one of them again since AppendMenu.
    menu.DestroyMenu();
    EXPECT_FALSE(IsMenu(edit));
}

TEST(FrameMenu, PopupCommandReachesTheOwnerWhenTheItemIsEnabled) {
    Owner owner;
    ASSERT_TRUE(IsWindow(owner.hwnd));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(7100));
    CString picked = "Открыть";
    // picked is held by reference, so assigning to it changes what the next pop-up chooses.
    orn::menu::SetPopupChooser(
        [&](HMENU m, HWND, POINT, UINT) { return orn::menu::CommandByText(m, picked); });

    EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, owner.hwnd));
    EXPECT_TRUE(owner.Commands().empty()); // posted, not sent
    orn::wnd::PumpPending();
    EXPECT_EQ(std::vector<UINT>{7101}, owner.Commands());
    ASSERT_FALSE(Owner::Log().empty());
    EXPECT_EQ(static_cast<UINT>(WM_INITMENUPOPUP), Owner::Log().front().message);

    // The owner disabled "Выход" when the pop-up opened: choosing it does nothing.
    picked = "Выход";
    // Returns the id outright: CommandByText would give 0 for the grayed item, and the refusal by
    // TrackPopupMenu itself would go untested.
    orn::menu::SetPopupChooser([&](HMENU, HWND, POINT, UINT) -> UINT { return 7102; });
    EXPECT_EQ(0, menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, owner.hwnd));
    orn::menu::SetPopupChooser(
        [&](HMENU m, HWND, POINT, UINT) { return orn::menu::CommandByText(m, "Открыть"); });
    EXPECT_EQ(7101, menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, owner.hwnd));
    orn::wnd::PumpPending();
    EXPECT_EQ(std::vector<UINT>{7101}, owner.Commands()); // a returned command is not posted
}

TEST(FrameMenu, AcceleratorsTurnKeysIntoCommands) {
    Owner owner;
    HACCEL acc = LoadAccelerators(nullptr, MAKEINTRESOURCE(7100));
    ASSERT_NE(nullptr, acc);
    // Without a buffer the call just counts the entries.
    EXPECT_EQ(2, CopyAcceleratorTable(acc, nullptr, 0));
    MSG key;
    key.hwnd = owner.hwnd;
    key.message = WM_KEYDOWN;
    key.wParam = 'O';
    EXPECT_EQ(0, TranslateAccelerator(owner.hwnd, acc, &key)); // without Ctrl
    orn::wnd::SetKeyDown(VK_CONTROL, true); // the key state follows the input as it is read
    orn::wnd::PumpPending();
    EXPECT_EQ(1, TranslateAccelerator(owner.hwnd, acc, &key));
    orn::wnd::SetKeyDown(VK_CONTROL, false);
    orn::wnd::PumpPending();
    MSG ch = key;
    ch.message = WM_CHAR;
    ch.wParam = 'q';
    EXPECT_EQ(1, TranslateAccelerator(owner.hwnd, acc, &ch));
    ch.wParam = 'Q';
    EXPECT_EQ(0, TranslateAccelerator(owner.hwnd, acc, &ch)); // characters match exactly
    EXPECT_EQ((std::vector<UINT>{7101, 7102}), owner.Commands());
    // The two failed translations left nothing in the log.
    ASSERT_EQ(2u, Owner::Log().size());
    EXPECT_EQ(1, HIWORD(Owner::Log()[0].wParam)); // from an accelerator
    EXPECT_TRUE(DestroyAcceleratorTable(acc));
    EXPECT_EQ(0, TranslateAccelerator(owner.hwnd, acc, &key));
}

// The system menu's Close decides whether SC_CLOSE closes the window.
TEST(FrameMenu, AGreyedCloseOfTheSystemMenuRefusesSysCommandClose) {
    Owner owner;
    HMENU system = GetSystemMenu(owner.hwnd, FALSE);
    ASSERT_NE(nullptr, system);
    // The same handle comes back, so the state set through it below is the one the window
    // consults.
    EXPECT_EQ(system, GetSystemMenu(owner.hwnd, FALSE));
    EXPECT_EQ(static_cast<UINT>(SC_CLOSE), GetMenuItemID(system, 0));
    EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    SendMessage(owner.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(owner.hwnd));
    EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    SendMessage(owner.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(owner.hwnd)); // its default closing destroys it, and the menu with it
    EXPECT_FALSE(IsMenu(system));
}

} // namespace
