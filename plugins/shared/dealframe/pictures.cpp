/*
 * Draws two small button pictures in code: each function paints rectangles on a canvas made for
 * the caller's id and returns the finished image.
 */
#include "pictures.h"

#include "platform/win/resources/canvas.h"

namespace currency {

orn::res::Image AddFirmPicture(UINT id) {
    orn::res::Canvas c(id, 16, 16);
    c.Fill(1, 3, 12, 13, RGB(255, 255, 255)); // the card
    c.Frame(1, 3, 12, 13, RGB(0, 0, 0));
    c.Fill(3, 5, 6, 8, RGB(0, 0, 128)); // the client's head and lines
    c.Fill(7, 6, 11, 7, RGB(128, 128, 128));
    c.Fill(3, 9, 10, 10, RGB(128, 128, 128));
    c.Fill(11, 9, 14, 16, RGB(0, 128, 0)); // the plus
    c.Fill(9, 11, 16, 14, RGB(0, 128, 0));
    return c.Done();
}

orn::res::Image ClearRowPicture(UINT id) {
    orn::res::Canvas c(id, 12, 12);
    // Each step paints two adjoining cells of both diagonals: i = 1 starts at columns 0, 1, 9 and
    // 10, i = 10 at the same four.
    for (int i = 1; i < 11; ++i) {
        c.Fill(i, i, i + 1, i + 1, RGB(192, 0, 0));
        c.Fill(i - 1, i, i, i + 1, RGB(192, 0, 0));
        c.Fill(11 - i, i, 12 - i, i + 1, RGB(192, 0, 0));
        c.Fill(10 - i, i, 11 - i, i + 1, RGB(192, 0, 0));
    }
    return c.Done();
}

} // namespace currency
