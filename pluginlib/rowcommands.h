// The add, change and delete commands of a grid's row menu: the pop-up shown
// with change and delete greyed while no row is current, the command that
// runs one of the grid's three handlers, and grid bases that answer both.
#pragma once
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

namespace orn::rowcommands {

// The command ids of the menu's three row items.
struct Ids {
    UINT add = 0;
    UINT change = 0;
    UINT remove = 0;
};

// Loads menu menuId from module, shows its first pop-up at a screen point for
// owner with change and delete greyed unless a row is current, and destroys
// the menu. A menu that does not load shows nothing.
void Track(HINSTANCE module, UINT menuId, const Ids& ids, bool current, CPoint screen, HWND owner,
           UINT flags = TPM_RIGHTBUTTON);

// Which of the three items command is: 0 add, 1 change, 2 delete, -1 none.
int Which(const Ids& ids, UINT command);

// A grid's handlers of the three commands.
template <class Grid> struct Handlers {
    using Handler = void (Grid::*)();
    Ids ids;
    Handler add;
    Handler change;
    Handler remove;

    // Runs the handler of command on grid; false for any other command.
    bool Run(Grid& grid, UINT command) const {
        const int which = Which(ids, command);
        if (which < 0) return false;
        (grid.*(which == 0 ? add : which == 1 ? change : remove))();
        return true;
    }
};

// A grid whose add, change and delete commands run the handlers named by its
// public static Grid::kRowCommands (a Handlers<Grid>); any other command goes
// to Base.
template <class Grid, class Base> class CRowCommandGrid : public Base {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (Grid::kRowCommands.Run(static_cast<Grid&>(*this), LOWORD(wParam))) return TRUE;
        return Base::OnCommand(wParam, lParam);
    }
};

// The same grid that opens its own row menu on a right click, at the click's
// screen point.
template <class Grid, class Base> class CRowMenuGrid : public CRowCommandGrid<Grid, Base> {
public:
    BOOL OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) override {
        CPoint screen = point;
        this->ClientToScreen(&screen);
        ShowMenu(screen);
        return TRUE;
    }

protected:
    // The row menu at a screen point.
    virtual void ShowMenu(CPoint screen) = 0;
};

} // namespace orn::rowcommands
