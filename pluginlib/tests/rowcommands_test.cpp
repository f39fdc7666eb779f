// The row menu of a grid: which items the user can pick, and which handler a command runs.
#include "rowcommands.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/mfc/menu.h"
#include "platform/win/resources/resources.h"
#include "platform/win/window/window.h"

namespace {

constexpr UINT kMenu = 7400;
constexpr orn::rowcommands::Ids kIds{7401, 7402, 7403};

const orn::res::Table& RowMenuTable() {
    static const orn::res::Table t = [] {
        orn::res::Table t;
        t.menus.push_back(
            {kMenu,
             {{0,
               "Строки",
               MF_POPUP,
               {{7401, "Добавить", 0, {}}, {7402, "Изменить", 0, {}}, {7403, "Удалить", 0, {}}}}}});
        return t;
    }();
    return t;
}
orn::res::Registrar g_rowMenu(RowMenuTable());

HWND OwnerWindow() {
    static bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "OrnRowMenuOwner";
        return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowEx(0, "OrnRowMenuOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                          nullptr, nullptr, nullptr);
}

// What the user could pick when the pop-up opened ("ACD" for every item), and its flags.
struct Shown {
    std::string choosable;
    UINT flags = 0;
    HMENU popup = nullptr;
};

Shown TrackAndLook(bool current, UINT flags) {
    HWND owner = OwnerWindow();
    Shown shown;
    orn::menu::SetPopupChooser([&](HMENU m, HWND, POINT, UINT f) -> UINT {
        for (auto [text, letter] : {std::pair{"Добавить", 'A'}, {"Изменить", 'C'}, {"Удалить", 'D'}})
            if (orn::menu::CommandByText(m, text)) shown.choosable += letter;
        shown.flags = f;
        shown.popup = m;
        return 0;
    });
    orn::rowcommands::Track(nullptr, kMenu, kIds, current, CPoint(5, 5), owner, flags);
    orn::menu::SetPopupChooser(nullptr);
    DestroyWindow(owner);
    return shown;
}

TEST(RowCommands, ChangeAndDeleteNeedACurrentRowAndTheMenuGoesAway) {
    const Shown without = TrackAndLook(false, TPM_RIGHTBUTTON);
    EXPECT_EQ("A", without.choosable);
    EXPECT_EQ(static_cast<UINT>(TPM_RIGHTBUTTON), without.flags);
    ASSERT_NE(nullptr, without.popup);
    EXPECT_FALSE(IsMenu(without.popup));

    const Shown with = TrackAndLook(true, TPM_CENTERALIGN | TPM_RIGHTBUTTON);
    EXPECT_EQ("ACD", with.choosable);
    EXPECT_EQ(static_cast<UINT>(TPM_CENTERALIGN | TPM_RIGHTBUTTON), with.flags);

    // A menu that is not there shows nothing.
    bool asked = false;
    orn::menu::SetPopupChooser([&](HMENU, HWND, POINT, UINT) -> UINT {
        asked = true;
        return 0;
    });
    HWND owner = OwnerWindow();
    orn::rowcommands::Track(nullptr, kMenu + 99, kIds, true, CPoint(0, 0), owner);
    orn::menu::SetPopupChooser(nullptr);
    DestroyWindow(owner);
    EXPECT_FALSE(asked);
}

struct RowGrid {
    std::string ran;
    void Add() { ran += 'A'; }
    void Change() { ran += 'C'; }
    void Delete() { ran += 'D'; }
};

TEST(RowCommands, EachCommandRunsItsHandlerAndOthersAreLeft) {
    constexpr orn::rowcommands::Handlers<RowGrid> handlers{kIds, &RowGrid::Add, &RowGrid::Change,
                                                           &RowGrid::Delete};
    RowGrid grid;
    for (UINT command : {7403u, 7401u, 7402u})
        EXPECT_TRUE(handlers.Run(grid, command));
    EXPECT_EQ("DAC", grid.ran);
    for (UINT command : {0u, 7400u, 7404u})
        EXPECT_FALSE(handlers.Run(grid, command));
    EXPECT_EQ("DAC", grid.ran);
}

} // namespace
