// Where the shown windows of a window lie, as the user sees them: every one
// inside its parent's client area (or the area the parent scrolls over), and
// none over another of the same parent. A click meant for a field that a
// button covers goes to the button; a field below the window's edge cannot be
// reached at all.
#pragma once
#include <string>
#include <vector>

#include "platform/win/afx.h"

namespace test {

// Each fault found below the window (the window itself is the user's to
// place): "<id> "<text>" and <id> "<text>"" for two windows that lie over each
// other, "<id> "<text>" outside <id> "<text>"" for a window that leaves its
// parent's client area. A group box or a tab control is a frame round others,
// a combo box counts by its closed height, and frames (windows with a
// caption) inside a workspace may lie over each other as the user puts them.
std::vector<std::string> LayoutFaults(HWND window);

} // namespace test
