// The add, change and delete commands of a grid's row menu: the pop-up shown
// with change and delete greyed while no row is current, and the command
// that runs one of the grid's three handlers.
#pragma once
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

} // namespace orn::rowcommands
