/*
 * Draws the hint picture from a fixed 14 by 14 pattern and white rectangles placed relative to its
 * corner.
 */
#include "cardpictures.h"

#include "platform/win/resources/canvas.h"

namespace orn::cards {

orn::res::Image HintPicture(UINT id, int side) {
    orn::res::Canvas c(id, side, side);
    // Half the spare space goes on each side: side 16 gives an offset of 1, side 14 gives 0. A
    // smaller side would make the offset negative.
    const int left = (side - 14) / 2, top = (side - 14) / 2;
    const COLORREF blue = RGB(0, 64, 192), white = RGB(255, 255, 255);
    c.Pattern(left, top,
              {"    xxxxxx    ", "  xxxxxxxxxx  ", " xxxxxxxxxxxx ", " xxxxxxxxxxxx ", "xxxxxxxxxxxxxx",
               "xxxxxxxxxxxxxx", "xxxxxxxxxxxxxx", "xxxxxxxxxxxxxx", "xxxxxxxxxxxxxx", "xxxxxxxxxxxxxx",
               " xxxxxxxxxxxx ", " xxxxxxxxxxxx ", "  xxxxxxxxxx  ", "    xxxxxx    "},
              blue);
    c.Fill(left + 6, top + 2, left + 8, top + 4, white);  // the dot
    c.Fill(left + 6, top + 5, left + 8, top + 12, white); // the stem
    c.Fill(left + 5, top + 5, left + 6, top + 6, white);
    c.Fill(left + 5, top + 11, left + 9, top + 12, white);
    return c.Done();
}

} // namespace orn::cards
