// Input to a grid as a user gives it, for tests and scripted use: clicks on a
// cell's centre and keys through the window system's queue, each pumped.
#pragma once
#include "platform/grid/core.h"
#include "platform/win/afx.h"

namespace gx::input {

inline CPoint CellCenter(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    CRect r = grid.CalcRectFromRowCol(row, col);
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

inline void Click(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    orn::wnd::Click(grid.GridHwnd(), CellCenter(grid, row, col));
    orn::wnd::PumpPending();
}

// The left button pressed at a cell's centre, held while the mouse moves to a
// point of the grid in two steps, and released there.
inline void Drag(CGXGridCore& grid, ROWCOL row, ROWCOL col, CPoint to) {
    HWND hwnd = grid.GridHwnd();
    const CPoint from = CellCenter(grid, row, col);
    const CPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
    orn::wnd::MouseMove(hwnd, from);
    ::PostMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    ::PostMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(half.x, half.y));
    ::PostMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::PostMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    orn::wnd::PumpPending();
}

inline void Drag(CGXGridCore& grid, ROWCOL row, ROWCOL col, ROWCOL toRow, ROWCOL toCol) {
    Drag(grid, row, col, CellCenter(grid, toRow, toCol));
}

inline void DoubleClick(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    orn::wnd::DoubleClick(grid.GridHwnd(), CellCenter(grid, row, col));
    orn::wnd::PumpPending();
}

inline void RightClick(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    orn::wnd::RightClick(grid.GridHwnd(), CellCenter(grid, row, col));
    orn::wnd::PumpPending();
}

// A key with its character (for keys that type one) to the focus window.
inline void Press(UINT vk, UINT ch = 0, bool ctrl = false, bool shift = false) {
    if (shift) orn::wnd::KeyDown(VK_SHIFT);
    if (ctrl) orn::wnd::KeyDown(VK_CONTROL);
    orn::wnd::KeyDown(vk, ch);
    orn::wnd::KeyUp(vk);
    if (ctrl) orn::wnd::KeyUp(VK_CONTROL);
    if (shift) orn::wnd::KeyUp(VK_SHIFT);
    orn::wnd::PumpPending();
}

inline void Keys(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        unsigned char ch = static_cast<unsigned char>(*p);
        bool shift = false;
        UINT vk = orn::wnd::KeyForChar(ch, &shift);
        Press(vk, ch, false, shift);
    }
}

} // namespace gx::input
