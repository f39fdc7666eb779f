// Handlers that the query selection dialogs and the list dialogs of the
// dictionaries share: a minimum size, the update of a popup menu's items
// through the owner's command-update handlers, and a grid's context menu.
#pragma once
#include "platform/win/afx.h"

// WM_GETMINMAXINFO: the minimum tracking size (the query selection dialog's is 400 by 300).
void SetMinTrackSize(LPARAM minMaxInfo, int width, int height);

// WM_INITMENUPOPUP: enables or grays every item of the opening popup (for a
// sub-menu, its first item) through the target's command-update handlers;
// an item without a handler stays as it is.
void UpdatePopupMenu(CCmdTarget* target, HMENU popup);

// A grid's context menu: the first popup of the menu resource (found through
// the resource chain) tracked at the screen point, or at the window's top-left
// corner for the point (-1, -1); its commands go to owner.
void TrackContextMenu(CWnd* window, UINT menuId, CPoint point, CWnd* owner = nullptr);
