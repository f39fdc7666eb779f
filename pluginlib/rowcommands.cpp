/*
 * Shows a grid's row menu and maps a command id to the index by which Handlers picks the handler
 * to run.
 */
#include "rowcommands.h"

namespace orn::rowcommands {

void Track(HINSTANCE module, UINT menuId, const Ids& ids, bool current, CPoint screen, HWND owner,
           UINT flags) {
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(menuId));
    if (!menu) return;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        // Add keeps the state the menu resource gives it; the other two need a row to act on.
        for (UINT id : {ids.change, ids.remove})
            ::EnableMenuItem(popup, id, MF_BYCOMMAND | (current ? MF_ENABLED : MF_GRAYED));
        ::TrackPopupMenu(popup, flags, screen.x, screen.y, 0, owner, nullptr);
    }
    ::DestroyMenu(menu);
}

int Which(const Ids& ids, UINT command) {
    if (command == ids.add) return 0;
    if (command == ids.change) return 1;
    if (command == ids.remove) return 2;
    return -1;
}

} // namespace orn::rowcommands
