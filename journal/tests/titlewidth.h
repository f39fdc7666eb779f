// How wide a grid column's title is as the header shows it (in bold), for
// the tests of the journal's first column widths.
#pragma once
#include <algorithm>

#include "platform/grid/core.h"
#include "platform/win/afx.h"

namespace jt {

inline int TitleWidth(CGXGridCore& grid, ROWCOL col) {
    const CGXStyle style = grid.LookupStyleRowCol(0, col);
    CGXFont bold = style.GetFont();
    const LOGFONT lf = bold.SetBold(TRUE).GetLogFont();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const CString title = style.GetValue();
    int width = dc.GetTextExtent(title).cx;
    // A title that wraps in a title row of two lines: its longer line where it breaks best.
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (style.GetWrapText() && grid.GetRowHeight(0) >= 2 * tm.tmHeight)
        for (int blank = title.Find(' '); blank > 0; blank = title.Find(' ', blank + 1))
            width = std::min(width, static_cast<int>(std::max(dc.GetTextExtent(title.Left(blank)).cx,
                                                              dc.GetTextExtent(title.Mid(blank + 1)).cx)));
    dc.SelectObject(old);
    return width;
}

// How wide a text is in the font of a grid's cell.
inline int TextWidth(CGXGridCore& grid, ROWCOL row, ROWCOL col, const char* text) {
    const CGXStyle style = grid.LookupStyleRowCol(row, col);
    const LOGFONT lf = style.GetFont().GetLogFont();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

} // namespace jt
