/*
 * Keeps the current row and the active flag, redraws the rows whose look changes, and styles the
 * band's cells from those two values. Moved and Activated change the state before they redraw,
 * since Style reads it.
 */
#include "currentrow.h"

#include "platform/grid/range.h"
#include "platform/grid/style.h"

void CCurrentRowBand::RedrawRow(CGXGridCore& grid, ROWCOL row) const {
    // Row 0, the starting value, and an old row beyond a shortened list are skipped.
    if (row >= 1 && row <= grid.GetRowCount()) grid.RedrawRowCol(CGXRange().SetRows(row));
}

void CCurrentRowBand::Moved(CGXGridCore& grid, ROWCOL row) {
    const ROWCOL old = m_row;
    m_row = row;
    m_active = true;
    if (old != row) RedrawRow(grid, old);
    RedrawRow(grid, row);
}

void CCurrentRowBand::Activated(CGXGridCore& grid, BOOL active) {
    m_active = active != FALSE;
    RedrawRow(grid, m_row);
}

void CCurrentRowBand::Style(CGXGridCore& grid, ROWCOL row, ROWCOL col, CGXStyle& style) const {
    const ROWCOL last = grid.GetColCount();
    if (!m_active || row != m_row || row < 1 || col < 1 || col > last) return;
    const CGXPen frame(PS_SOLID, 1, kFrame);
    style.SetInterior(kInterior);
    style.SetBorders(gxBorderTop, frame);
    style.SetBorders(gxBorderBottom, frame);
    // In a one-column grid the same cell gets both side borders.
    if (col == 1) style.SetBorders(gxBorderLeft, frame);
    if (col == last) style.SetBorders(gxBorderRight, frame);
}
