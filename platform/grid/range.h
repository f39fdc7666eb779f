// A rectangular range of cells, and a list of ranges (the selection).
#pragma once
#include <vector>

#include "platform/grid/gxdefs.h"
#include "platform/win/collections.h"

// Inclusive bounds plus a kind: cells, whole rows, whole columns or the table. The open side of
// the last three runs from 0 to GX_MAXROWCOL until ExpandRange limits it and turns the range into
// plain cells.
class CGXRange {
public:
    CGXRange() = default;
    CGXRange(ROWCOL row, ROWCOL col) : top(row), left(col), bottom(row), right(col), m_valid(true) {}
    // Corners may come in any order: (5, 4, 2, 1) is stored as rows 2 to 5 and columns 1 to 4.
    CGXRange(ROWCOL t, ROWCOL l, ROWCOL b, ROWCOL r) : top(t), left(l), bottom(b), right(r), m_valid(true) {
        Normalize();
    }

    // Writing to these directly neither reorders the bounds nor makes a default range valid.
    ROWCOL top = 0, left = 0, bottom = 0, right = 0;

    CGXRange& SetCells(ROWCOL t, ROWCOL l, ROWCOL b, ROWCOL r) {
        *this = CGXRange(t, l, b, r);
        return *this;
    }
    CGXRange& SetRows(ROWCOL t, ROWCOL b) {
        *this = CGXRange(t, 0, b, GX_MAXROWCOL);
        // Set after the assignment, which resets the kind flags; the other way round the mark
        // would be lost. SetCols and SetTable keep the same order.
        m_rows = true;
        return *this;
    }
    CGXRange& SetRows(ROWCOL row) { return SetRows(row, row); }
    CGXRange& SetCols(ROWCOL l, ROWCOL r) {
        *this = CGXRange(0, l, GX_MAXROWCOL, r);
        m_cols = true;
        return *this;
    }
    CGXRange& SetCols(ROWCOL col) { return SetCols(col, col); }
    CGXRange& SetTable() {
        *this = CGXRange(0, 0, GX_MAXROWCOL, GX_MAXROWCOL);
        m_table = true;
        return *this;
    }

    BOOL IsValid() const { return m_valid; }
    BOOL IsCells() const { return m_valid && !m_rows && !m_cols && !m_table; }
    BOOL IsRows() const { return m_rows; }
    BOOL IsCols() const { return m_cols; }
    BOOL IsTable() const { return m_table; }
    BOOL IsCellInRange(ROWCOL row, ROWCOL col) const {
        return m_valid && row >= top && row <= bottom && col >= left && col <= right;
    }
    // Both ends count, so rows 2 to 4 give 3. An open range from 0 to GX_MAXROWCOL gives
    // 0x80000000, which still fits the unsigned ROWCOL.
    ROWCOL GetHeight() const { return bottom - top + 1; }
    ROWCOL GetWidth() const { return right - left + 1; }
    // Limits open row or column ranges to the grid's counts.
    CGXRange& ExpandRange(ROWCOL firstRow, ROWCOL firstCol, ROWCOL rowCount, ROWCOL colCount);
    BOOL IntersectRange(const CGXRange& a, const CGXRange& b);

    // Compares bounds and validity but not the kind, so a row range equals a cell range with the
    // same bounds.
    bool operator==(const CGXRange& o) const {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right &&
               m_valid == o.m_valid;
    }

private:
    void Normalize() {
        if (top > bottom) std::swap(top, bottom);
        if (left > right) std::swap(left, right);
    }
    bool m_valid = false;
    bool m_rows = false, m_cols = false, m_table = false;
};

// Keeps ranges in the order they were added, without merging overlaps or dropping duplicates, so
// GetCount counts ranges and not cells.
class CGXRangeList {
public:
    void AddTail(const CGXRange& range) { m_ranges.push_back(range); }
    void DeleteAll() { m_ranges.clear(); }
    BOOL IsEmpty() const { return m_ranges.empty(); }
    int GetCount() const { return static_cast<int>(m_ranges.size()); }
    // The index is not checked and must lie below GetCount(). The reference is good until the list
    // changes.
    const CGXRange& GetAt(int i) const { return m_ranges[i]; }
    BOOL IsCellInList(ROWCOL row, ROWCOL col) const;
    // Removes the rows of the range from every range of the list (ranges split).
    void RemoveRows(ROWCOL first, ROWCOL last);
    auto begin() const { return m_ranges.begin(); }
    auto end() const { return m_ranges.end(); }

private:
    std::vector<CGXRange> m_ranges;
};

// Fits because ROWCOL is itself a DWORD; the two types have to change together.
typedef CDWordArray CRowColArray;
