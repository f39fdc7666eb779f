// The current row of a dictionary's list drawn as one light-blue band while
// the list is active, so the eye finds it in a long list.
#pragma once
#include "platform/grid/core.h"

class CCurrentRowBand {
public:
    static constexpr COLORREF kInterior = RGB(215, 230, 255);
    static constexpr COLORREF kFrame = RGB(155, 188, 255);

    // The current cell moved: the old and the new row are drawn again.
    void Moved(CGXGridCore& grid, ROWCOL row);
    // The list gained or lost the focus: the band shows only while it has it.
    void Activated(CGXGridCore& grid, BOOL active);
    // A data cell of the band gets its colour and the band's outer frame.
    void Style(CGXGridCore& grid, ROWCOL row, ROWCOL col, CGXStyle& style) const;

private:
    void RedrawRow(CGXGridCore& grid, ROWCOL row) const;
    ROWCOL m_row = 0;
    bool m_active = false;
};
