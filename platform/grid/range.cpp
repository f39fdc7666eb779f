/*
 * Clips, intersects and searches cell ranges, and cuts rows out of a list of them. Bounds are
 * inclusive throughout.
 */
#include "platform/grid/range.h"

#include <algorithm>

CGXRange& CGXRange::ExpandRange(ROWCOL firstRow, ROWCOL firstCol, ROWCOL rowCount, ROWCOL colCount) {
    // A row range is open in its columns, so those are limited here: rows 3 to 5 with firstCol 1
    // and colCount 10 become columns 1 to 10. A table goes through both blocks, a plain cell range
    // through neither.
    if (m_rows || m_table) {
        left = std::max(left, firstCol);
        right = std::min(right, colCount);
    }
    if (m_cols || m_table) {
        top = std::max(top, firstRow);
        bottom = std::min(bottom, rowCount);
    }
    m_rows = m_cols = m_table = false;
    return *this;
}

BOOL CGXRange::IntersectRange(const CGXRange& a, const CGXRange& b) {
    if (!a.IsValid() || !b.IsValid()) return FALSE;
    ROWCOL t = std::max(a.top, b.top), l = std::max(a.left, b.left);
    ROWCOL bt = std::min(a.bottom, b.bottom), r = std::min(a.right, b.right);
    // No overlap leaves this range unchanged. The bounds are worked out before the assignment, so
    // a or b may be this very range.
    if (t > bt || l > r) return FALSE;
    *this = CGXRange(t, l, bt, r);
    return TRUE;
}

BOOL CGXRangeList::IsCellInList(ROWCOL row, ROWCOL col) const {
    return std::any_of(m_ranges.begin(), m_ranges.end(),
                       [&](const CGXRange& r) { return r.IsCellInRange(row, col); });
}

void CGXRangeList::RemoveRows(ROWCOL first, ROWCOL last) {
    std::vector<CGXRange> out;
    for (const CGXRange& r : m_ranges) {
        if (r.bottom < first || r.top > last) {
            out.push_back(r);
            continue;
        }
        // Removing rows 4 to 6 from 2 to 10 leaves 2 to 3 and 7 to 10. The comparisons also keep
        // first - 1 and last + 1 from wrapping around.
        if (r.top < first) out.emplace_back(r.top, r.left, first - 1, r.right);
        if (r.bottom > last) out.emplace_back(last + 1, r.left, r.bottom, r.right);
    }
    m_ranges = std::move(out);
}
