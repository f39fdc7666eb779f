// The window's system menu.
#pragma once
#include "platform/win/types.h"

// The window's own system menu, made on first use with its Close item
// (SC_CLOSE); it goes with the window. A greyed Close refuses SC_CLOSE.
// With revert the menu is dropped and null answered.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
