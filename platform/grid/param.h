// What a grid keeps besides its window: stored cell styles, sizes, covered
// cells, the selection, the undo list, the print properties and the styles map.
// Several views of one grid could share it; here each grid owns its own.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/grid/range.h"
#include "platform/grid/style.h"

// A small table of styled texts (print headers and footers).
class CGXData {
public:
    void StoreRowCount(ROWCOL rows) { m_rows = rows; }
    void StoreColCount(ROWCOL cols) { m_cols = cols; }
    ROWCOL GetRowCount() const { return m_rows; }
    ROWCOL GetColCount() const { return m_cols; }
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt = gxOverride);
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style) const;
    void DeleteContents() {
        m_cells.clear();
        m_rows = m_cols = 0;
    }

private:
    ROWCOL m_rows = 0, m_cols = 0;
    std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> m_cells;
};

// Print properties: header and footer tables ("$D" the date, "$P" the page),
// margins, header and footer distances and black-and-white printing.
class CGXProperties {
public:
    CGXData& GetDataHeader() { return m_header; }
    CGXData& GetDataFooter() { return m_footer; }
    void SetMargins(int top, int left, int bottom, int right) {
        m_margins[0] = top;
        m_margins[1] = left;
        m_margins[2] = bottom;
        m_margins[3] = right;
    }
    void GetMargins(int& top, int& left, int& bottom, int& right) const {
        top = m_margins[0];
        left = m_margins[1];
        bottom = m_margins[2];
        right = m_margins[3];
    }
    void SetDistances(int header, int footer) {
        m_distHeader = header;
        m_distFooter = footer;
    }
    void GetDistances(int& header, int& footer) const {
        header = m_distHeader;
        footer = m_distFooter;
    }
    void SetBlackWhite(BOOL bw) { m_blackWhite = bw; }
    BOOL GetBlackWhite() const { return m_blackWhite; }
    // Expands "$D" and "$P" of a header or footer text.
    static CString SubstTokenText(const CString& text, int page, const CString& date);

private:
    CGXData m_header, m_footer;
    int m_margins[4] = {72, 72, 72, 72};
    int m_distHeader = 24, m_distFooter = 24;
    BOOL m_blackWhite = FALSE;
};

// Named base styles and the standard style of a grid.
class CGXStylesMap {
public:
    CGXStylesMap();
    CGXStyle& StandardStyle() { return m_standard; }
    const CGXStyle& StandardStyle() const { return m_standard; }
    void SetStandardStyle(const CGXStyle& style) { m_standard = style; }
    void RegisterStyle(LPCTSTR name, const CGXStyle& style) { m_named[CString(name)] = style; }
    const CGXStyle* LookupStyle(LPCTSTR name) const;
    // The standard style kept in the user's profile under the section, value "Standard".
    BOOL ReadProfile(LPCTSTR section);
    BOOL WriteProfile(LPCTSTR section) const;

private:
    CGXStyle m_standard;
    std::map<CString, CGXStyle> m_named;
};

// One step of the undo list: how to take a change back and how to do it again.
struct CGXUndoRecord {
    CString description;
    std::vector<std::function<void()>> undo; // run in reverse order
    std::vector<std::function<void()>> redo; // run in order
};

class CGXGridParam {
public:
    CGXGridParam();

    // Cells of grids that keep their values (row and column base styles under
    // column 0 and row 0 as the kit does: kind -1).
    std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> m_cells;
    std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> m_baseStyles;
    ROWCOL m_rowCount = 0, m_colCount = 0;

    // Sizes in the kit's units (pixels at zoom 100); a missing entry is the default.
    std::map<ROWCOL, int> m_rowHeights, m_colWidths;
    int m_defaultRowHeight = 19, m_defaultColWidth = 64, m_headerColWidth = 34;
    std::map<ROWCOL, bool> m_hiddenCols, m_hiddenRows;
    ROWCOL m_frozenRows = 0, m_headerRows = 0, m_frozenCols = 0, m_headerCols = 0;

    std::vector<CGXRange> m_covered;
    CGXRangeList m_selection;
    BOOL m_readOnly = FALSE;
    int m_zoom = 100;

    // Undo: done steps, undone steps, and the transactions being built (nested).
    BOOL m_undoEnabled = TRUE;
    std::vector<CGXUndoRecord> m_undoList, m_redoList;
    std::vector<CGXUndoRecord> m_transactions;
    bool m_replaying = false;

    // Cells for which the grid shows the text as a tip (key row * 256 + col % 256).
    std::map<DWORD, CString> m_tipCells;

    CGXRangeList* GetRangeList() { return &m_selection; }
    CGXProperties* GetProperties() { return &m_properties; }
    CGXStylesMap* GetStylesMap() { return m_stylesMap.get(); }
    void SetStylesMap(std::unique_ptr<CGXStylesMap> map) { m_stylesMap = std::move(map); }
    void SetProperties(const CGXProperties& p) { m_properties = p; }
    void EnableUndo(BOOL enable) { m_undoEnabled = enable; }
    BOOL IsEnableUndo() const { return m_undoEnabled; }

private:
    CGXProperties m_properties;
    std::unique_ptr<CGXStylesMap> m_stylesMap;
};
