/*
 * Runs a grid control from stored cell styles to pixels and back from mouse and keys to edits.
 * Styles, sizes, selection and undo history sit in one parameter object; the current cell, scroll
 * position and pressed cell sit in the grid. A cell's style is composed in layers on demand and
 * names, by id, a control object shared by the cells that use that id. Painting walks the visible
 * rows and columns and lets those controls draw, while input goes through hit testing or key
 * handling to SetCurrentCell and StartEditing. TransferCurrentCell ends an edit, so it has to run
 * before the current cell changes. Changes made through the style and size setters leave undo and
 * redo closures behind.
 */
#include "platform/grid/core.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/grid/control.h"
#include "platform/grid/finddlg.h"
#include "platform/win/controls/controls.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/window.h"

namespace {
// A grid without a window lays its cells out in a screen-sized area.
const CRect kNoWindowRect(0, 0, 640, 480);
} // namespace

CGXGridCore::CGXGridCore() = default;

// Deletes the controls that were registered as owned. The loop deletes per map entry, so an owned
// control must be registered under one id only.
CGXGridCore::~CGXGridCore() {
    for (auto& [id, reg] : m_controls)
        if (reg.own) delete reg.control;
}

// Takes ownership and drops the former parameter object. Selection, sizes, styles and undo lists
// change with it, but the current cell and the scroll position are the grid's own and stay as they
// were.
void CGXGridCore::SetParam(std::unique_ptr<CGXGridParam> param) {
    m_param = std::move(param);
}

void CGXGridCore::Initialize() {
    if (!m_param) m_param = std::make_unique<CGXGridParam>();
    // Tested after the parameter object is ensured, so a repeated call still supplies one if it is
    // missing but does not register the controls again.
    if (m_initialized) return;
    m_initialized = true;
    // A control the caller registered before Initialize wins over the standard one: the id is
    // already taken, so the new object is deleted instead of replacing it.
    auto reg = [this](WORD id, CGXControl* c) {
        if (!GetRegisteredControl(id))
            RegisterControl(id, c);
        else
            delete c;
    };
    reg(GX_IDS_CTRL_EDIT, new CGXEditControl(this, GX_IDS_CTRL_EDIT));
    reg(GX_IDS_CTRL_STATIC, new CGXStatic(this));
    reg(GX_IDS_CTRL_HEADER, new CGXHeader(this));
    reg(GX_IDS_CTRL_PUSHBTN, new CGXPushbutton(this));
    reg(GX_IDS_CTRL_CHECKBOX, new CGXCheckBox(this));
    reg(GX_IDS_CTRL_BITMAP, new CGXBitmapButton(this));
    reg(GX_IDS_CTRL_COMBOBOX, new CGXComboBoxWnd(this, GX_IDS_CTRL_COMBOBOX));
    reg(GX_IDS_CTRL_CBS_DROPDOWNLIST, new CGXComboBoxWnd(this, GX_IDS_CTRL_CBS_DROPDOWNLIST));
    reg(GX_IDS_CTRL_MASKEDIT, new CGXMaskControl(this, GX_IDS_CTRL_MASKEDIT));
    reg(GX_IDS_CTRL_CURRENCY, new CGXCurrencyEdit(this, GX_IDS_CTRL_CURRENCY));
}

// ------------------------------------------------------------ rows and columns

ROWCOL CGXGridCore::GetRowCount() {
    return GetParam()->m_rowCount;
}
ROWCOL CGXGridCore::GetColCount() {
    return GetParam()->m_colCount;
}

// Rows are numbered from 0 to the count inclusive, so a count of 10 means rows 0 to 10. Styles and
// heights stored beyond a smaller count are not erased and show again when the count grows. No
// undo step is recorded.
BOOL CGXGridCore::SetRowCount(ROWCOL rows, UINT flags) {
    GetParam()->m_rowCount = rows;
    // A current cell beyond the new end is given up and its unsaved edit dropped, because the row
    // it would be stored in no longer exists for the grid.
    if (m_curRow != GX_INVALID && m_curRow > rows) ResetCurrentCell(FALSE);
    // Scrolled past the new end, the grid would show none of its rows and have
    // no bar to come back with: show its last page.
    if (m_topRow > rows && m_topRow > GetFrozenRows() + 1) m_topRow = GetMaxTopRow();
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL cols, UINT flags) {
    GetParam()->m_colCount = cols;
    if (m_curCol != GX_INVALID && m_curCol > cols) ResetCurrentCell(FALSE);
    // With no frozen columns, a left column of 8 and the count cut to 5, both tests hold. If three
    // columns fit on the last page, GetMaxLeftCol gives 1 + (5 - 3) = 3, so columns 3 to 5 show.
    if (m_leftCol > cols && m_leftCol > GetFrozenCols() + 1) m_leftCol = GetMaxLeftCol();
    Redraw(flags);
    return TRUE;
}

// The frozen value is the number of the last frozen row; row 0 is frozen too, so 2 keeps rows 0 to
// 2 in place. Header rows are a part of the frozen ones: a header of 5 with frozen 2 becomes 2.
BOOL CGXGridCore::SetFrozenRows(ROWCOL frozen, ROWCOL header, UINT flags) {
    GetParam()->m_frozenRows = frozen;
    GetParam()->m_headerRows = std::min(header, frozen);
    // The top row must lie below the frozen rows, otherwise GetRow would show a frozen row twice.
    // It is only raised here; after lowering the frozen value the grid stays scrolled where it
    // was.
    m_topRow = std::max(m_topRow, frozen + 1);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetFrozenCols(ROWCOL frozen, ROWCOL header, UINT flags) {
    GetParam()->m_frozenCols = frozen;
    GetParam()->m_headerCols = std::min(header, frozen);
    m_leftCol = std::max(m_leftCol, frozen + 1);
    Redraw(flags);
    return TRUE;
}

// ------------------------------------------------------------ styles

BOOL CGXGridCore::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    // Type -1 selects the base styles, where (row, 0) holds a row's style, (0, col) a column's and
    // (0, 0) the table's. Other types read the cell's own entry. Without an entry the result is
    // FALSE and the caller's style is left untouched.
    auto& store = type == -1 ? GetParam()->m_baseStyles : GetParam()->m_cells;
    auto it = store.find({row, col});
    if (it == store.end()) return FALSE;
    style.ChangeStyle(it->second, mt);
    return TRUE;
}

// A null style or gxRemove erases the entry, which is how undo brings back a cell that had none.
// No undo step is recorded here; SetStyleRange does that around its calls.
BOOL CGXGridCore::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt, int type) {
    auto& store = type == -1 ? GetParam()->m_baseStyles : GetParam()->m_cells;
    if (!style || mt == gxRemove) {
        store.erase({row, col});
        return TRUE;
    }
    store[{row, col}].ChangeStyle(*style, mt);
    // The subscript above creates an entry if there was none. One that ends up empty is erased
    // again, so the map holds just cells that carry something and GetStyleRowCol can report FALSE
    // for the rest.
    if (store[{row, col}].IsEmpty()) store.erase({row, col});
    return TRUE;
}

// Layers run from the most specific to the most general: cell, row, column, table, header look,
// standard style. gxApplyNew fills in what is still unset, so the earlier layer wins. If a row and
// a column both set an interior, a cell of both without its own takes the row's. Changing the
// order of these calls changes which setting wins.
void CGXGridCore::ComposeStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle* style) {
    // Empties an object the caller may be reusing, since a leftover attribute would count as set
    // and block the layers below.
    style->Free();
    GetStyleRowCol(row, col, *style, gxCopy, 0);
    // Column 0 skips the row's base style and row 0 skips the column's. Styling row 3 therefore
    // colours its cells but not its header at (3, 0), and styling a column leaves its title in row
    // 0 alone.
    if (col != 0) GetStyleRowCol(row, 0, *style, gxApplyNew, -1);
    if (row != 0) GetStyleRowCol(0, col, *style, gxApplyNew, -1);
    GetStyleRowCol(0, 0, *style, gxApplyNew, -1);
    // What the grid stored itself counts even where a virtual grid answers
    // without asking the kit.
    auto stored = [this, style](ROWCOL r, ROWCOL c, bool base) {
        auto& map = base ? GetParam()->m_baseStyles : GetParam()->m_cells;
        auto it = map.find({r, c});
        if (it != map.end()) style->ChangeStyle(it->second, gxApplyNew);
    };
    // The same order as above, so where the answers came from these maps already the second round
    // adds nothing.
    stored(row, col, false);
    if (col != 0) stored(row, 0, true);
    if (row != 0) stored(0, col, true);
    stored(0, 0, true);
    // The comparison includes the header numbers themselves, so row 0 and column 0 get the header
    // look even with zero header rows and columns. It comes after the stored layers, so a title's
    // own control or colour is kept.
    if (row <= GetHeaderRows() || col <= GetHeaderCols()) {
        CGXStyle header;
        header.SetControl(GX_IDS_CTRL_HEADER)
            .SetInterior(GetSysColor(COLOR_BTNFACE))
            .SetHorizontalAlignment(DT_CENTER)
            .SetVerticalAlignment(DT_VCENTER);
        style->ChangeStyle(header, gxApplyNew);
    }
    style->ChangeStyle(StandardStyle(), gxApplyNew);
}

// Composes afresh on each call and caches nothing, so a loop should look a cell up once and keep
// the result.
CGXStyle CGXGridCore::LookupStyleRowCol(ROWCOL row, ROWCOL col) {
    CGXStyle style;
    ComposeStyleRowCol(row, col, &style);
    return style;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& rangeIn, const CGXStyle& style, GXModifyType mt, int type,
                                UINT flags) {
    // A table, row or column range is stored as base styles and not cell by cell: rows 2 to 4
    // become the three entries (2, 0), (3, 0) and (4, 0). For these the caller's type is replaced
    // by -1. An invalid range changes nothing and gives FALSE.
    if (!rangeIn.IsValid()) return FALSE;
    std::vector<std::pair<ROWCOL, ROWCOL>> targets;
    int kind = type;
    if (rangeIn.IsTable()) {
        targets.emplace_back(0, 0);
        kind = -1;
    } else if (rangeIn.IsRows()) {
        // Stops at the last row, so a range reaching beyond the grid neither loops on nor leaves
        // styles for rows that do not exist.
        for (ROWCOL r = rangeIn.top; r <= rangeIn.bottom && r <= GetRowCount(); ++r)
            targets.emplace_back(r, 0);
        kind = -1;
    } else if (rangeIn.IsCols()) {
        for (ROWCOL c = rangeIn.left; c <= rangeIn.right && c <= GetColCount(); ++c)
            targets.emplace_back(0, c);
        kind = -1;
    } else {
        // A cell range is not cut to the row and column counts. Cells beyond them are stored all
        // the same and appear once the grid grows.
        for (ROWCOL r = rangeIn.top; r <= rangeIn.bottom; ++r)
            for (ROWCOL c = rangeIn.left; c <= rangeIn.right; ++c)
                targets.emplace_back(r, c);
    }
    for (auto [r, c] : targets) {
        // The previous style has to be read before the store below overwrites it. The flag kept
        // beside it tells a missing entry from a present one, so undo can erase instead of storing
        // an empty style.
        CGXStyle old;
        BOOL had = GetStyleRowCol(r, c, old, gxCopy, kind);
        CGXStyle now = style;
        StoreStyleRowCol(r, c, &now, mt, kind);
        // Undo puts the whole former style back with gxCopy, while redo repeats the change with
        // its original modify type. Outside a transaction each target makes its own record, so
        // styling three cells takes three undos; BeginTrans and CommitTrans around the call join
        // them into one.
        RecordUndo(
            "Style",
            [this, r = r, c = c, old, had, kind] {
                StoreStyleRowCol(r, c, had ? &old : nullptr, gxCopy, kind);
            },
            [this, r = r, c = c, now, mt, kind] { StoreStyleRowCol(r, c, &now, mt, kind); });
    }
    // A base style reaches cells far beyond the entry it is stored in, so the whole grid is
    // repainted unless the range names single cells.
    if (rangeIn.IsCells())
        RedrawRowCol(rangeIn, flags);
    else
        Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, LPCTSTR value, GXModifyType mt, int type, UINT flags) {
    return SetStyleRange(range, CGXStyle().SetValue(value), mt, type, flags);
}

// The value may come from a row, column, table or standard style when the cell has none of its
// own.
CString CGXGridCore::GetValueRowCol(ROWCOL row, ROWCOL col) {
    return LookupStyleRowCol(row, col).GetValue();
}

// Creates the parameter object if needed, so measuring and composing work before Initialize. The
// reference leads to the live style, not to a copy.
const CGXStyle& CGXGridCore::StandardStyle() {
    if (!m_param) m_param = std::make_unique<CGXGridParam>();
    return GetStylesMap()->StandardStyle();
}

void CGXGridCore::ChangeStandardStyle(const CGXStyle& style, GXModifyType mt, UINT flags) {
    // This must be a copy: a reference would change together with the live style on the next line,
    // and undo would restore the new state.
    CGXStyle old = StandardStyle();
    GetStylesMap()->StandardStyle().ChangeStyle(style, mt);
    CGXStyle now = StandardStyle();
    RecordUndo(
        "Standard style", [this, old] { GetStylesMap()->SetStandardStyle(old); },
        [this, now] { GetStylesMap()->SetStandardStyle(now); });
    Redraw(flags);
}

// ------------------------------------------------------------ covered cells

BOOL CGXGridCore::SetCoveredCellsRowCol(ROWCOL row, ROWCOL col, ROWCOL toRow, ROWCOL toCol, UINT flags) {
    // Existing ranges that overlap the new one are dropped first, so stored ranges never share a
    // cell and GetCoveredCellsRowCol can stop at its first match. A range of one cell is not
    // stored, which makes it the way to split a join: with (2, 2) to (3, 3) joined, a call for (3,
    // 3) to (3, 3) removes it.
    auto& covered = GetParam()->m_covered;
    CGXRange range(row, col, toRow, toCol);
    covered.erase(std::remove_if(covered.begin(), covered.end(),
                                 [&](const CGXRange& r) {
                                     CGXRange x;
                                     return x.IntersectRange(r, range);
                                 }),
                  covered.end());
    if (range.GetHeight() > 1 || range.GetWidth() > 1) covered.push_back(range);
    Redraw(flags);
    return TRUE;
}

// The pointer returned is the address of the caller's own range, filled with a copy, so changing
// it does not alter the join. For a cell in no range the result is null and the argument stays
// unchanged.
CGXRange* CGXGridCore::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) {
    for (const CGXRange& r : GetParam()->m_covered) {
        if (r.IsCellInRange(row, col)) {
            range = r;
            return &range;
        }
    }
    return nullptr;
}

// ------------------------------------------------------------ sizes

int CGXGridCore::GetRowHeight(ROWCOL row) {
    // Hiding wins over a stored height but does not erase it, so a row shown again has its former
    // height. The result is in logical units; the drawing and hit testing code passes it through
    // Height_LPtoDP.
    if (IsRowHidden(row)) return 0;
    auto& m = GetParam()->m_rowHeights;
    auto it = m.find(row);
    return it == m.end() ? GetParam()->m_defaultRowHeight : it->second;
}

int CGXGridCore::GetColWidth(ROWCOL col) {
    if (IsColHidden(col)) return 0;
    auto& m = GetParam()->m_colWidths;
    auto it = m.find(col);
    if (it != m.end()) return it->second;
    // Column 0 has a default width of its own; a width stored for it is used first, as for other
    // columns.
    return col == 0 ? GetParam()->m_headerColWidth : GetParam()->m_defaultColWidth;
}

BOOL CGXGridCore::SetRowHeight(ROWCOL from, ROWCOL to, int height, int* heights, UINT flags, GXCmdType cmd) {
    // Reversed ends are swapped before the array is used, so heights[0] belongs to the lowest row:
    // for rows 5 to 3 it is the height of row 3. The array needs one entry per row of the range
    // and takes precedence over the single height.
    if (to < from) std::swap(from, to);
    auto& m = GetParam()->m_rowHeights;
    for (ROWCOL r = from; r <= to; ++r) {
        // Stays empty if the row had no height of its own. Undo then erases the entry, and the row
        // follows the default height again instead of being pinned to the value it had.
        std::optional<int> old;
        if (auto it = m.find(r); it != m.end()) old = it->second;
        int now = std::max(0, heights ? heights[r - from] : height);
        m[r] = now;
        // The closures hold a reference to the height map. That works because the map and the undo
        // lists belong to the same parameter object and go away together; these closures must not
        // be kept elsewhere. One record is made per row unless a transaction is open.
        RecordUndo(
            "Row height",
            [&m, r, old] {
                if (old)
                    m[r] = *old;
                else
                    m.erase(r);
            },
            [&m, r, now] { m[r] = now; });
    }
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetColWidth(ROWCOL from, ROWCOL to, int width, int* widths, UINT flags, GXCmdType cmd) {
    // Works as SetRowHeight does: the ends are swapped first, widths[0] is for the leftmost
    // column, negative widths become 0, and undo erases a width that was not there before.
    if (to < from) std::swap(from, to);
    auto& m = GetParam()->m_colWidths;
    for (ROWCOL c = from; c <= to; ++c) {
        std::optional<int> old;
        if (auto it = m.find(c); it != m.end()) old = it->second;
        int now = std::max(0, widths ? widths[c - from] : width);
        m[c] = now;
        RecordUndo(
            "Column width",
            [&m, c, old] {
                if (old)
                    m[c] = *old;
                else
                    m.erase(c);
            },
            [&m, c, now] { m[c] = now; });
    }
    Redraw(flags);
    return TRUE;
}

void CGXGridCore::SetDefaultRowHeight(int height, UINT flags) {
    // Affects the rows that have no height of their own; heights set through SetRowHeight are
    // kept.
    GetParam()->m_defaultRowHeight = std::max(0, height);
    Redraw(flags);
}

void CGXGridCore::SetDefaultColWidth(int width, UINT flags) {
    GetParam()->m_defaultColWidth = std::max(0, width);
    Redraw(flags);
}

BOOL CGXGridCore::HideCols(ROWCOL from, ROWCOL to, BOOL hide, UINT flags) {
    // The presence of the key is what counts as hidden, not the value stored with it. Showing a
    // column therefore has to erase the key, as storing false would leave it hidden. Widths are
    // left alone, and no undo step is recorded.
    for (ROWCOL c = from; c <= to; ++c) {
        if (hide)
            GetParam()->m_hiddenCols[c] = true;
        else
            GetParam()->m_hiddenCols.erase(c);
    }
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::HideRows(ROWCOL from, ROWCOL to, BOOL hide, UINT flags) {
    for (ROWCOL r = from; r <= to; ++r) {
        if (hide)
            GetParam()->m_hiddenRows[r] = true;
        else
            GetParam()->m_hiddenRows.erase(r);
    }
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::IsColHidden(ROWCOL col) {
    return GetParam()->m_hiddenCols.count(col) != 0;
}
BOOL CGXGridCore::IsRowHidden(ROWCOL row) {
    return GetParam()->m_hiddenRows.count(row) != 0;
}

namespace {
// Measures in a memory device context, so it needs no grid window. The metrics start as zeros,
// which is what the callers get if the measuring fails.
TEXTMETRIC StandardMetrics(const CGXStyle& standard) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    LOGFONT lf = standard.GetFont().GetLogFont();
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The font is destroyed when the function ends, before the device context is, and GDI does not
    // allow deleting an object that is still selected.
    dc.SelectObject(old);
    return tm;
}
} // namespace

// At least 1, even when the metrics came back as zeros.
int CGXGridCore::GetFontWidth() {
    return std::max<int>(1, StandardMetrics(StandardStyle()).tmAveCharWidth);
}
int CGXGridCore::GetFontHeight() {
    return std::max<int>(1, StandardMetrics(StandardStyle()).tmHeight);
}

BOOL CGXGridCore::ResizeColWidthsToFit(const CGXRange& rangeIn, BOOL text, UINT flags) {
    CGXRange range = rangeIn;
    // Turns a row, column or table range into plain cell limits, so that the loops below can count
    // through it.
    range.ExpandRange(0, 0, GetRowCount(), GetColCount());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (ROWCOL c = range.left; c <= range.right && c <= GetColCount(); ++c) {
        int widest = 0;
        for (ROWCOL r = range.top; r <= range.bottom && r <= GetRowCount(); ++r) {
            CGXStyle style = LookupStyleRowCol(r, c);
            CFont font;
            LOGFONT lf = style.GetFont().GetLogFont();
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            CGXControl* control = GetControl(r, c);
            // Measures the text the control would show, which can differ from the stored value.
            // The raw value serves when the cell has no control.
            CString shown = style.GetValue();
            if (control) control->GetControlText(shown, r, c, style.GetValue(), style);
            widest = std::max<int>(widest, dc.GetTextExtent(shown).cx);
            // Each cell brings its own font, which dies at the end of this round, so it must be
            // deselected first.
            dc.SelectObject(old);
        }
        // A column with no text keeps its width instead of shrinking to nothing; a widest text of
        // 42 gives a width of 50. Going through SetColWidth makes the change undoable, and the
        // repaint is left to the single Redraw at the end.
        if (widest > 0) SetColWidth(c, c, widest + 8, nullptr, GX_NOREDRAW);
    }
    Redraw(flags);
    return TRUE;
}

void CGXGridCore::SetZoom(int percent, UINT flags) {
    // Kept between 10 and 500 percent, so a zoom of 0 becomes 10 and does not shrink the cells to
    // nothing.
    GetParam()->m_zoom = std::clamp(percent, 10, 500);
    Redraw(flags);
}

// ------------------------------------------------------------ current cell

BOOL CGXGridCore::GetCurrentCell(ROWCOL& row, ROWCOL& col) {
    // GX_INVALID in the row means that there is no current cell. The arguments are then left as
    // they were, so the caller has to check the result before using them.
    if (m_curRow == GX_INVALID) return FALSE;
    row = m_curRow;
    col = m_curCol;
    return TRUE;
}

BOOL CGXGridCore::GetCurrentCell(ROWCOL* row, ROWCOL* col) {
    ROWCOL r = 0, c = 0;
    BOOL ok = GetCurrentCell(r, c);
    if (ok && row) *row = r;
    if (ok && col) *col = c;
    return ok;
}

// GX_INVALID as an argument matches any row or column: IsCurrentCell(5, GX_INVALID) asks whether
// the current cell is somewhere in row 5.
BOOL CGXGridCore::IsCurrentCell(ROWCOL row, ROWCOL col) {
    if (m_curRow == GX_INVALID) return FALSE;
    return (row == GX_INVALID || row == m_curRow) && (col == GX_INVALID || col == m_curCol);
}

BOOL CGXGridCore::CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL, ROWCOL) {
    if (!select) return TRUE;
    return row > GetHeaderRows() && col > GetHeaderCols() && row <= GetRowCount() && col <= GetColCount();
}

// Moves the current cell in a fixed order: check the target, finish the old edit, release the old
// control, switch, then set up the new control. FALSE means that the old cell is still current,
// either because the target was refused or because the pending edit did not validate.
BOOL CGXGridCore::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    if (row == GX_INVALID || col == GX_INVALID || row > GetRowCount() || col > GetColCount()) return FALSE;
    // Returns before the transfer below, so asking for the cell that is already current does not
    // end an edit running in it.
    if (IsCurrentCell(row, col)) {
        if (flags & GX_SCROLLINVIEW) ScrollCellInView(row, col, flags);
        return TRUE;
    }
    // Header cells are refused by CanSelectCurrentCell. The flag opens the header rows for the
    // moment in which OnGridLButtonDown moves to a title that can be edited.
    if (!(m_selectingTitle && row <= GetHeaderRows()) &&
        !CanSelectCurrentCell(TRUE, row, col, m_curRow, m_curCol))
        return FALSE;
    // Has to come before the row and column change, because it finds the control and the target of
    // the store through the current cell.
    if (!TransferCurrentCell(TRUE, flags)) return FALSE;
    ROWCOL oldRow = m_curRow;
    // The lookup still uses the old cell here. Cells with the same control id share one control
    // object, so it is reset for the old cell before it is initialised for the new one.
    if (CGXControl* old = GetCurrentCellControl()) old->Reset();
    m_curRow = row;
    m_curCol = col;
    if (CGXControl* control = GetCurrentCellControl()) {
        control->Init(row, col);
        if (control->ActivateOnInit() && !IsReadOnly() && OnStartEditing(row, col)) control->SetActive(TRUE);
    }
    if (flags & GX_SCROLLINVIEW) ScrollCellInView(row, col, GX_NOREDRAW);
    if (oldRow != GX_INVALID) RedrawRowCol(CGXRange().SetRows(oldRow), flags);
    RedrawRowCol(CGXRange().SetRows(row), flags);
    // Called last, so a handler finds the new cell, its control and the scroll position already in
    // place.
    OnMovedCurrentCell(row, col);
    return TRUE;
}

// With store FALSE a running edit is discarded. The control is fetched and reset while the
// position is still valid, since GetCurrentCellControl gives null once the row is GX_INVALID.
void CGXGridCore::ResetCurrentCell(BOOL store) {
    if (m_curRow == GX_INVALID) return;
    TransferCurrentCell(store);
    if (CGXControl* control = GetCurrentCellControl()) control->Reset();
    m_curRow = m_curCol = GX_INVALID;
    Redraw();
}

// Moves by the given number of cells, stopping at the edge of the data area, and skips cells that
// cannot be current. FALSE means nothing was reachable in that direction; the Tab key in
// ProcessKeys relies on this to leave the grid.
BOOL CGXGridCore::MoveCurrentCell(GXDirectionType direction, UINT cells, BOOL) {
    ROWCOL rows = GetRowCount(), cols = GetColCount();
    ROWCOL firstRow = GetHeaderRows() + 1, firstCol = GetHeaderCols() + 1;
    if (rows < firstRow || cols < firstCol) return FALSE;
    ROWCOL row = m_curRow, col = m_curCol;
    // Without a current cell the first data cell is taken, whatever the direction.
    if (row == GX_INVALID) return SetCurrentCell(firstRow, firstCol);
    cells = std::max<UINT>(cells, 1);
    for (;;) {
        ROWCOL r = row, c = col;
        switch (direction) {
        case GX_UP:
            // Compares before subtracting because row numbers are unsigned. With first row 1 and 3
            // cells, row 5 passes 5 > 3 and goes to 2, while row 3 fails and goes to 1 instead of
            // wrapping below zero.
            r = row > firstRow + cells - 1 ? row - cells : firstRow;
            break;
        case GX_DOWN:
            r = std::min<ROWCOL>(row + cells, rows);
            break;
        case GX_LEFT:
            c = col > firstCol + cells - 1 ? col - cells : firstCol;
            break;
        case GX_RIGHT:
            c = std::min<ROWCOL>(col + cells, cols);
            break;
        case GX_TOP:
            r = firstRow;
            break;
        case GX_BOTTOM:
            r = rows;
            break;
        case GX_MOSTLEFT:
            c = firstCol;
            break;
        case GX_MOSTRIGHT:
            c = cols;
            break;
        }
        // No progress means that the edge is reached. This also ends the loop: each further round
        // starts from the cell just refused, so it either advances or stops here.
        if (r == row && c == col) return FALSE;
        bool hidden = IsRowHidden(r) || IsColHidden(c);
        if (!hidden && CanSelectCurrentCell(TRUE, r, c, m_curRow, m_curCol)) return SetCurrentCell(r, c);
        // Step over cells that cannot be current (hidden ones, button rows) one at a time.
        row = r;
        col = c;
        cells = 1;
        // A jump that lands on a refused cell has to continue inwards. If row 1 is hidden, GX_TOP
        // finds it, turns into GX_DOWN and tries row 2; without the turn the next round would see
        // no progress and give up.
        if (direction == GX_TOP) direction = GX_DOWN;
        if (direction == GX_BOTTOM) direction = GX_UP;
        if (direction == GX_MOSTLEFT) direction = GX_RIGHT;
        if (direction == GX_MOSTRIGHT) direction = GX_LEFT;
    }
}

// ------------------------------------------------------------ selection

BOOL CGXGridCore::SelectRange(const CGXRange& rangeIn, BOOL select, BOOL update) {
    // A copy, because CanChangeSelection gets a pointer and may alter the range before it is
    // stored.
    CGXRange range = rangeIn;
    if (!CanChangeSelection(&range, FALSE, FALSE)) return FALSE;
    auto* list = GetParam()->GetRangeList();
    if (select) {
        list->AddTail(range);
    } else {
        // Deselecting works on whole rows: the columns of the range play no part in what is
        // removed from the list.
        CGXRange rows = range;
        rows.ExpandRange(0, 0, GetRowCount(), GetColCount());
        list->RemoveRows(rows.top, rows.bottom);
    }
    OnChangedSelection(&range, FALSE, FALSE);
    if (update) Redraw();
    return TRUE;
}

void CGXGridCore::ClearSelection() {
    auto* list = GetParam()->GetRangeList();
    // Nothing selected means no notification and no repaint. Otherwise OnChangedSelection gets a
    // null range, which stands for the selection as a whole.
    if (list->IsEmpty()) return;
    list->DeleteAll();
    OnChangedSelection(nullptr, FALSE, FALSE);
    Redraw();
}

BOOL CGXGridCore::CopyRangeList(CGXRangeList& list, BOOL canUseCurrentCell) {
    // The target is emptied first, so it must not be the grid's own range list. The current cell
    // stands in for an empty selection when the caller allows it, and FALSE means that the list is
    // empty.
    list.DeleteAll();
    for (const CGXRange& r : *GetParam()->GetRangeList())
        list.AddTail(r);
    if (list.IsEmpty() && canUseCurrentCell && m_curRow != GX_INVALID)
        list.AddTail(CGXRange(m_curRow, m_curCol));
    return !list.IsEmpty();
}

ROWCOL CGXGridCore::GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly, BOOL canUseCurrentCell) {
    // Selected ranges may overlap, so the set removes duplicates and sorts: ranges over rows 3 to
    // 5 and 4 to 6 give 3, 4, 5, 6 and a result of 4.
    std::set<ROWCOL> found;
    for (CGXRange r : *GetParam()->GetRangeList()) {
        if (rangeRowsOnly && !r.IsRows() && !r.IsTable()) continue;
        r.ExpandRange(0, 0, GetRowCount(), GetColCount());
        for (ROWCOL row = r.top; row <= r.bottom && row <= GetRowCount(); ++row)
            found.insert(row);
    }
    if (found.empty() && canUseCurrentCell && m_curRow != GX_INVALID) found.insert(m_curRow);
    rows.RemoveAll();
    for (ROWCOL row : found)
        rows.Add(row);
    return static_cast<ROWCOL>(found.size());
}

BOOL CGXGridCore::CanChangeSelection(CGXRange*, BOOL, BOOL) {
    return TRUE;
}
void CGXGridCore::OnChangedSelection(const CGXRange*, BOOL, BOOL) {}

// ------------------------------------------------------------ controls

void CGXGridCore::RegisterControl(WORD id, CGXControl* control, BOOL isDefault, BOOL own) {
    // Registering the same pointer again just updates its entry. A different control under a used
    // id replaces the old one, which is deleted if the grid owned it.
    auto it = m_controls.find(id);
    if (it != m_controls.end() && it->second.control != control) {
        // The current cell must let go of the control before it is deleted, since ResetCurrentCell
        // still calls into it. An edit in progress is lost.
        if (GetCurrentCellControl() == it->second.control) ResetCurrentCell(FALSE);
        if (it->second.own) delete it->second.control;
    }
    m_controls[id] = {control, own != FALSE};
    if (isDefault) m_defaultControl = id;
}

CGXControl* CGXGridCore::GetRegisteredControl(WORD id) {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.control;
}

// An id that is not registered falls back to the default control. If that is not registered either
// the result is null, so callers have to test it.
CGXControl* CGXGridCore::GetStyleControl(const CGXStyle& style) {
    if (CGXControl* c = GetRegisteredControl(style.GetControl())) return c;
    return GetRegisteredControl(m_defaultControl);
}

// Composes the complete style just to read the control id. Code that already holds the composed
// style should use GetStyleControl.
CGXControl* CGXGridCore::GetControl(ROWCOL row, ROWCOL col) {
    CGXStyle style;
    ComposeStyleRowCol(row, col, &style);
    return GetStyleControl(style);
}

// Looked up from the style each time and not remembered, so it follows a change of the current
// cell's style.
CGXControl* CGXGridCore::GetCurrentCellControl() {
    if (m_curRow == GX_INVALID) return nullptr;
    return GetControl(m_curRow, m_curCol);
}

// ------------------------------------------------------------ editing

BOOL CGXGridCore::OnValidateCell(ROWCOL row, ROWCOL col) {
    // Checks the current cell, whatever row and column are passed; TransferCurrentCell passes
    // exactly that cell. A cell without a control counts as valid.
    CGXControl* control = GetCurrentCellControl();
    return control ? control->OnValidate() : TRUE;
}

// A character of 0 opens the edit with the caret at the end; another one is handed to the control
// as typed text, so the key that opens the edit is not lost. An edit already open skips the
// read-only and OnStartEditing checks and just receives the character.
BOOL CGXGridCore::StartEditing(UINT ch) {
    CGXControl* control = GetCurrentCellControl();
    if (!control || !control->CanActivate()) return FALSE;
    if (!control->IsActive()) {
        if (IsReadOnly() || control->StyleRef().GetReadOnly()) return FALSE;
        if (!OnStartEditing(m_curRow, m_curCol)) return FALSE;
        control->SetActive(TRUE);
    }
    if (ch)
        control->KeyPressed(WM_CHAR, ch);
    else
        control->SetCaretEnd();
    return TRUE;
}

BOOL CGXGridCore::IsActiveCurrentCell() {
    CGXControl* control = GetCurrentCellControl();
    return control && control->IsActive();
}

// Ends the edit of the current cell, storing it if asked and if it was modified. FALSE comes back
// solely when validation refuses; the edit then stays open and gets the focus back, and callers
// must not move on. No active edit counts as success.
BOOL CGXGridCore::TransferCurrentCell(BOOL save, UINT flags, BOOL) {
    CGXControl* control = GetCurrentCellControl();
    if (!control || !control->IsActive()) return TRUE;
    ROWCOL row = m_curRow, col = m_curCol;
    if (save && control->GetModify()) {
        // Clears a message left from earlier, so DisplayWarningText shows what this validation set
        // or its default text.
        m_warningText.Empty();
        if (!OnValidateCell(row, col)) {
            DisplayWarningText();
            if (HWND w = control->GetHwnd()) ::SetFocus(w);
            return FALSE;
        }
        control->Store();
    }
    OnEndEditing(row, col);
    // Window and focus are noted while the control is still active. The focus returns to the grid
    // just when the edit held it, so an edit that ends because the user went to another field does
    // not pull the focus back.
    HWND had = control->GetHwnd();
    bool hadFocus = had && ::GetFocus() == had;
    control->SetActive(FALSE);
    control->SetModify(FALSE);
    // Runs after the store and after the modified flag is cleared, so the control is loaded again
    // from the cell: the new value after a save, the old one after a discard.
    control->Init(row, col);
    if (hadFocus && m_hGrid) ::SetFocus(m_hGrid);
    RedrawRowCol(CGXRange(row, col), flags);
    return TRUE;
}

void CGXGridCore::DisplayWarningText() {
    CString text = m_warningText.IsEmpty() ? CString("Invalid value") : m_warningText;
    // Cleared before the message box opens, so the text is not shown again for a later failure.
    m_warningText.Empty();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// ------------------------------------------------------------ undo

void CGXGridCore::RecordUndo(LPCTSTR description, std::function<void()> undo, std::function<void()> redo) {
    CGXGridParam* p = GetParam();
    // While a replay runs, the closures may call methods that record, and those calls must not add
    // steps of their own.
    if (p->m_replaying || !p->m_undoEnabled) return;
    // Inside a transaction the step joins the innermost open one and its own description is
    // dropped. The redo list is left alone until the outermost transaction is committed.
    if (!p->m_transactions.empty()) {
        p->m_transactions.back().undo.push_back(std::move(undo));
        p->m_transactions.back().redo.push_back(std::move(redo));
        return;
    }
    CGXUndoRecord rec;
    rec.description = description;
    rec.undo.push_back(std::move(undo));
    rec.redo.push_back(std::move(redo));
    p->m_undoList.push_back(std::move(rec));
    // The undone steps were recorded for a state that this new change has replaced, so they can no
    // longer be redone.
    p->m_redoList.clear();
}

void CGXGridCore::AddCommand(LPCTSTR description, std::function<void()> undo, std::function<void()> redo) {
    RecordUndo(description, std::move(undo), std::move(redo));
}

// Transactions nest, and each needs its own CommitTrans or Rollback. Until the outermost one is
// closed its steps are not in the undo list, so Undo does not see them.
BOOL CGXGridCore::BeginTrans(LPCTSTR description) {
    CGXUndoRecord rec;
    rec.description = description ? description : "";
    GetParam()->m_transactions.push_back(std::move(rec));
    return TRUE;
}

void CGXGridCore::CommitTrans() {
    CGXGridParam* p = GetParam();
    if (p->m_transactions.empty()) return;
    CGXUndoRecord rec = std::move(p->m_transactions.back());
    p->m_transactions.pop_back();
    // A transaction in which nothing was recorded leaves no empty undo step and keeps the redo
    // list.
    if (rec.undo.empty()) return;
    // An inner transaction is appended to its parent in the order of recording. With A recorded
    // outside, B and C inside and D afterwards, the outer record holds A, B, C, D and one Undo
    // takes back all four.
    if (!p->m_transactions.empty()) {
        auto& parent = p->m_transactions.back();
        for (auto& f : rec.undo)
            parent.undo.push_back(std::move(f));
        for (auto& f : rec.redo)
            parent.redo.push_back(std::move(f));
        return;
    }
    p->m_undoList.push_back(std::move(rec));
    p->m_redoList.clear();
}

void CGXGridCore::Rollback() {
    // Takes back the innermost open transaction and puts nothing in the redo list. Steps redoable
    // before it began stay redoable, as recording inside a transaction does not clear them.
    CGXGridParam* p = GetParam();
    if (p->m_transactions.empty()) return;
    CGXUndoRecord rec = std::move(p->m_transactions.back());
    p->m_transactions.pop_back();
    p->m_replaying = true;
    // Backwards, because later steps build on earlier ones. If a cell went from A to B to C, the
    // first step run restores B and the second A; forwards it would end at B.
    for (auto it = rec.undo.rbegin(); it != rec.undo.rend(); ++it)
        (*it)();
    p->m_replaying = false;
    Redraw();
}

BOOL CGXGridCore::Undo() {
    CGXGridParam* p = GetParam();
    if (p->m_undoList.empty()) return FALSE;
    // An open edit is discarded first, otherwise its text could stand over the restored value or
    // be stored on top of it later.
    TransferCurrentCell(FALSE);
    CGXUndoRecord rec = std::move(p->m_undoList.back());
    p->m_undoList.pop_back();
    p->m_replaying = true;
    for (auto it = rec.undo.rbegin(); it != rec.undo.rend(); ++it)
        (*it)();
    p->m_replaying = false;
    p->m_redoList.push_back(std::move(rec));
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::Redo() {
    CGXGridParam* p = GetParam();
    if (p->m_redoList.empty()) return FALSE;
    CGXUndoRecord rec = std::move(p->m_redoList.back());
    p->m_redoList.pop_back();
    p->m_replaying = true;
    // Runs in the order of recording, the reverse of Undo, so the last change to a cell is again
    // the one that remains.
    for (auto& f : rec.redo)
        f();
    p->m_replaying = false;
    p->m_undoList.push_back(std::move(rec));
    Redraw();
    return TRUE;
}

// ------------------------------------------------------------ find

BOOL CGXGridCore::FindText(const CString& textIn, BOOL matchCase, BOOL down, BOOL wholeCell) {
    // Searches the text the controls show, wrapping round at the end, and makes the match current.
    // The cell it starts from is tried last, so a lone match in the current cell is still found.
    if (textIn.IsEmpty()) return FALSE;
    m_lastFind = textIn;
    ROWCOL rows = GetRowCount(), cols = GetColCount();
    ROWCOL firstRow = GetHeaderRows() + 1, firstCol = GetHeaderCols() + 1;
    if (rows < firstRow || cols < firstCol) return FALSE;
    CString text = textIn;
    if (!matchCase) text.MakeUpper();
    auto matches = [&](ROWCOL r, ROWCOL c) {
        CGXStyle style = LookupStyleRowCol(r, c);
        CString cell = style.GetValue();
        if (CGXControl* control = GetControl(r, c))
            control->GetControlText(cell, r, c, style.GetValue(), style);
        if (!matchCase) cell.MakeUpper();
        return wholeCell ? cell == text : cell.Find(text) >= 0;
    };
    // Cells in reading order, starting after the current one.
    ROWCOL total = (rows - firstRow + 1) * (cols - firstCol + 1);
    // Numbers the data cells from 0 in reading order. With 3 rows, 4 columns and the current cell
    // at (2, 3), the start is 1 * 4 + 2 = 6.
    ROWCOL start = 0;
    if (m_curRow != GX_INVALID && m_curRow >= firstRow && m_curCol >= firstCol)
        start = (m_curRow - firstRow) * (cols - firstCol + 1) + (m_curCol - firstCol);
    for (ROWCOL step = 1; step <= total; ++step) {
        // From start 6 of 12, the first step down is 7, which is cell (2, 4), and the first step
        // up is 5, cell (2, 2). The total is added before subtracting because the numbers are
        // unsigned: from 0 one step up gives 11, the last cell.
        ROWCOL index = down ? (start + step) % total : (start + total - step % total) % total;
        ROWCOL r = firstRow + index / (cols - firstCol + 1);
        ROWCOL c = firstCol + index % (cols - firstCol + 1);
        if (matches(r, c)) {
            SetCurrentCell(r, c);
            return TRUE;
        }
    }
    return FALSE;
}

void CGXGridCore::OnShowFindReplaceDialog(BOOL findOnly) {
    GXRunFindDialog(this);
}

// ------------------------------------------------------------ geometry

CRect CGXGridCore::GetGridRect() {
    if (m_hGrid && ::IsWindow(m_hGrid)) {
        CRect rect;
        ::GetClientRect(m_hGrid, &rect);
        return rect;
    }
    return kNoWindowRect;
}

// Keeps the row below the frozen ones but sets no upper limit; scrolling code applies GetMaxTopRow
// itself. FALSE means that the position did not change and nothing was redrawn.
BOOL CGXGridCore::SetTopRow(ROWCOL row, UINT flags) {
    row = std::max(row, GetFrozenRows() + 1);
    if (row == m_topRow) return FALSE;
    m_topRow = row;
    Redraw(flags); // moves the scroll box too
    return TRUE;
}

BOOL CGXGridCore::SetLeftCol(ROWCOL col, UINT flags) {
    col = std::max(col, GetFrozenCols() + 1);
    if (col == m_leftCol) return FALSE;
    m_leftCol = col;
    Redraw(flags);
    return TRUE;
}

// Turns a position on screen, counted from 0 at the top, into a row number. With frozen 1 and top
// row 10, positions 0, 1, 2, 3 are rows 0, 1, 10, 11. The result is not limited to the row count,
// so loops over positions check that themselves.
ROWCOL CGXGridCore::GetRow(ROWCOL client) {
    ROWCOL frozen = GetFrozenRows();
    return client <= frozen ? client : m_topRow + (client - frozen - 1);
}
ROWCOL CGXGridCore::GetCol(ROWCOL client) {
    ROWCOL frozen = GetFrozenCols();
    return client <= frozen ? client : m_leftCol + (client - frozen - 1);
}
// The inverse of GetRow. With frozen 1 and top row 10, row 11 is at position 3 and row 5, scrolled
// away, gives GX_INVALID. Rows below the window still get a position.
ROWCOL CGXGridCore::GetClientRow(ROWCOL row) {
    ROWCOL frozen = GetFrozenRows();
    if (row <= frozen) return row;
    return row < m_topRow ? GX_INVALID : frozen + 1 + (row - m_topRow);
}
ROWCOL CGXGridCore::GetClientCol(ROWCOL col) {
    ROWCOL frozen = GetFrozenCols();
    if (col <= frozen) return col;
    return col < m_leftCol ? GX_INVALID : frozen + 1 + (col - m_leftCol);
}

// Adds up row heights from the top until the point falls inside one. The result is a position for
// GetRow, not a row number. Hidden rows have no height and cannot be hit; a point outside the grid
// or below the last row gives GX_INVALID.
ROWCOL CGXGridCore::CalcClientRowFromPt(CPoint point, int* top) {
    CRect grid = GetGridRect();
    int y = grid.top;
    ROWCOL rows = GetRowCount();
    for (ROWCOL client = 0;; ++client) {
        ROWCOL row = GetRow(client);
        if (row > rows || y >= grid.bottom) return GX_INVALID;
        int h = Height_LPtoDP(GetRowHeight(row));
        if (point.y >= y && point.y < y + h) {
            if (top) *top = y;
            return client;
        }
        y += h;
    }
}

ROWCOL CGXGridCore::CalcClientColFromPt(CPoint point, int* left) {
    CRect grid = GetGridRect();
    int x = grid.left;
    ROWCOL cols = GetColCount();
    for (ROWCOL client = 0;; ++client) {
        ROWCOL col = GetCol(client);
        if (col > cols || x >= grid.right) return GX_INVALID;
        int w = Width_LPtoDP(GetColWidth(col));
        if (point.x >= x && point.x < x + w) {
            if (left) *left = x;
            return client;
        }
        x += w;
    }
}

// A point in a joined range is reported as its top left cell, which is the one that holds the
// style and value. The output arguments are filled just on a hit, and null is allowed for each.
int CGXGridCore::HitTest(CPoint point, ROWCOL* rowOut, ROWCOL* colOut, CRect* rectOut) {
    ROWCOL cr = CalcClientRowFromPt(point), cc = CalcClientColFromPt(point);
    if (cr == GX_INVALID || cc == GX_INVALID) return GX_NOHIT;
    ROWCOL row = GetRow(cr), col = GetCol(cc);
    CGXRange covered;
    if (GetCoveredCellsRowCol(row, col, covered)) {
        row = covered.top;
        col = covered.left;
    }
    if (rowOut) *rowOut = row;
    if (colOut) *colOut = col;
    if (rectOut) *rectOut = CalcRectFromRowCol(row, col);
    return row <= GetHeaderRows() || col <= GetHeaderCols() ? GX_HEADERHIT : GX_CELLHIT;
}

// Gives the rectangle in window pixels. Any cell of a joined range gives the rectangle of the
// whole range. It is not cut to the window, but a cell entirely outside gives an empty rectangle,
// which callers test for.
CRect CGXGridCore::CalcRectFromRowCol(ROWCOL row, ROWCOL col) {
    ROWCOL toRow = row, toCol = col;
    CGXRange covered;
    if (GetCoveredCellsRowCol(row, col, covered)) {
        row = covered.top;
        col = covered.left;
        toRow = covered.bottom;
        toCol = covered.right;
    }
    CRect grid = GetGridRect();
    // Rows: position of the first visible part; a cell scrolled above the top
    // starts above the grid so that covered cells keep their size.
    auto yOf = [&](ROWCOL r) {
        int y = grid.top;
        ROWCOL frozen = GetFrozenRows();
        // Rows between the frozen ones and the top row need the other branch, because GetClientRow
        // answers GX_INVALID for them and cannot serve as a loop limit.
        if (r <= frozen || r >= m_topRow) {
            ROWCOL client = GetClientRow(r);
            for (ROWCOL c = 0; c < client; ++c)
                y += Height_LPtoDP(GetRowHeight(GetRow(c)));
        } else {
            // Starts at the edge below the frozen rows and goes back up. With row 0 frozen, all
            // rows 20 pixels high and top row 5, row 3 starts at 20 - 2 * 20 = -20.
            for (ROWCOL c = 0; c <= frozen; ++c)
                y += Height_LPtoDP(GetRowHeight(c));
            for (ROWCOL x = r; x < m_topRow; ++x)
                y -= Height_LPtoDP(GetRowHeight(x));
        }
        return y;
    };
    auto xOf = [&](ROWCOL c) {
        int x = grid.left;
        ROWCOL frozen = GetFrozenCols();
        if (c <= frozen || c >= m_leftCol) {
            ROWCOL client = GetClientCol(c);
            for (ROWCOL k = 0; k < client; ++k)
                x += Width_LPtoDP(GetColWidth(GetCol(k)));
        } else {
            for (ROWCOL k = 0; k <= frozen; ++k)
                x += Width_LPtoDP(GetColWidth(k));
            for (ROWCOL k = c; k < m_leftCol; ++k)
                x -= Width_LPtoDP(GetColWidth(k));
        }
        return x;
    };
    int top = yOf(row), left = xOf(col);
    int bottom = top, right = left;
    for (ROWCOL r = row; r <= toRow; ++r)
        bottom += Height_LPtoDP(GetRowHeight(r));
    for (ROWCOL c = col; c <= toCol; ++c)
        right += Width_LPtoDP(GetColWidth(c));
    CRect rect(left, top, right, bottom);
    if (bottom <= grid.top || top >= grid.bottom || right <= grid.left || left >= grid.right)
        return CRect(0, 0, 0, 0);
    return rect;
}

// Finds the last row that begins inside the rectangle, even if its lower part is cut off. With
// rows 30 high and a height of 100, rows begin at 0, 30, 60 and 90, so an unscrolled grid with at
// least three rows gives row 3.
ROWCOL CGXGridCore::CalcBottomRowFromRect(const CRect& rect) {
    int y = rect.top;
    ROWCOL last = 0, rows = GetRowCount();
    for (ROWCOL client = 0;; ++client) {
        ROWCOL row = GetRow(client);
        if (row > rows || y >= rect.bottom) break;
        last = row;
        y += Height_LPtoDP(GetRowHeight(row));
    }
    return last;
}

ROWCOL CGXGridCore::CalcRightColFromRect(const CRect& rect) {
    int x = rect.left;
    ROWCOL last = 0, cols = GetColCount();
    for (ROWCOL client = 0;; ++client) {
        ROWCOL col = GetCol(client);
        if (col > cols || x >= rect.right) break;
        last = col;
        x += Width_LPtoDP(GetColWidth(col));
    }
    return last;
}

// Scrolls no further than needed, working out both directions first and then repainting once. A
// frozen row, one beyond the count or GX_INVALID leaves that direction alone; columns follow the
// same rule. The result tells whether the grid moved.
BOOL CGXGridCore::ScrollCellInView(ROWCOL row, ROWCOL col, UINT flags, BOOL) {
    CRect grid = GetGridRect();
    ROWCOL top = m_topRow, left = m_leftCol;
    if (row != GX_INVALID && row > GetFrozenRows() && row <= GetRowCount()) {
        if (row < m_topRow) top = row;
        // Move the top row down until the row's bottom is inside the grid.
        for (;;) {
            int y = grid.top;
            for (ROWCOL r = 0; r <= GetFrozenRows(); ++r)
                y += Height_LPtoDP(GetRowHeight(r));
            for (ROWCOL r = top; r <= row; ++r)
                y += Height_LPtoDP(GetRowHeight(r));
            // With a window of 100 and rows of 20, row 6 under top row 1 ends at 140. Top row 2
            // gives 120 and top row 3 gives 100, which fits. The second test stops at the row
            // itself when it is taller than the room.
            if (y <= grid.bottom || top >= row) break;
            ++top;
        }
    }
    if (col != GX_INVALID && col > GetFrozenCols() && col <= GetColCount()) {
        if (col < m_leftCol) left = col;
        for (;;) {
            int x = grid.left;
            for (ROWCOL c = 0; c <= GetFrozenCols(); ++c)
                x += Width_LPtoDP(GetColWidth(c));
            for (ROWCOL c = left; c <= col; ++c)
                x += Width_LPtoDP(GetColWidth(c));
            if (x <= grid.right || left >= col) break;
            ++left;
        }
    }
    BOOL moved = FALSE;
    if (top != m_topRow) moved |= SetTopRow(top, GX_NOREDRAW);
    if (left != m_leftCol) moved |= SetLeftCol(left, GX_NOREDRAW);
    if (moved && !(flags & GX_NOREDRAW)) Redraw(flags);
    return moved;
}

// Describes the scrollable rows: the first one, how many there are, and how many of them make up
// the last page. Frozen rows take their room off first. Hidden rows cost no height, so they count
// towards the page for free.
CGXGridCore::ScrollAxis CGXGridCore::CalcVertScrollAxis() {
    ScrollAxis a;
    const ROWCOL frozen = GetFrozenRows(), rows = GetRowCount();
    a.first = frozen + 1;
    a.count = rows > frozen ? rows - frozen : 0;
    int room = GetGridRect().Height();
    for (ROWCOL r = 0; r <= frozen && r <= rows; ++r)
        room -= Height_LPtoDP(GetRowHeight(r));
    // The last page: as many rows from the end as fit whole, at least one.
    int used = 0;
    // Row numbers are unsigned, but the first scrollable row is at least 1, so the comparison ends
    // the loop before the counter could wrap below zero.
    for (ROWCOL r = rows; r >= a.first && a.page < a.count; --r) {
        const int h = Height_LPtoDP(GetRowHeight(r));
        if (used + h > room) break;
        used += h;
        ++a.page;
    }
    // A page of 1 keeps the highest top row at the last row of the grid, even when that row is too
    // tall to fit whole.
    if (a.count > 0) a.page = std::max<ROWCOL>(a.page, 1);
    return a;
}

CGXGridCore::ScrollAxis CGXGridCore::CalcHorzScrollAxis() {
    ScrollAxis a;
    const ROWCOL frozen = GetFrozenCols(), cols = GetColCount();
    a.first = frozen + 1;
    a.count = cols > frozen ? cols - frozen : 0;
    int room = GetGridRect().Width();
    for (ROWCOL c = 0; c <= frozen && c <= cols; ++c)
        room -= Width_LPtoDP(GetColWidth(c));
    int used = 0;
    for (ROWCOL c = cols; c >= a.first && a.page < a.count; --c) {
        const int w = Width_LPtoDP(GetColWidth(c));
        if (used + w > room) break;
        used += w;
        ++a.page;
    }
    if (a.count > 0) a.page = std::max<ROWCOL>(a.page, 1);
    return a;
}

// The top row at which the last page shows. Ten scrollable rows from row 1 with a page of 5 give 1
// + (10 - 5) = 6, so rows 6 to 10 are seen. If everything fits it is the first scrollable row.
ROWCOL CGXGridCore::GetMaxTopRow() {
    const ScrollAxis a = CalcVertScrollAxis();
    return a.first + (a.count > a.page ? a.count - a.page : 0);
}

ROWCOL CGXGridCore::GetMaxLeftCol() {
    const ScrollAxis a = CalcHorzScrollAxis();
    return a.first + (a.count > a.page ? a.count - a.page : 0);
}

void CGXGridCore::UpdateScrollbars() {
    // Setting a bar can change the client area, and the size handling can lead back here through
    // Redraw. The flag turns such a nested call away.
    if (!m_param || m_updatingScrollbars || !m_hGrid || !::IsWindow(m_hGrid)) return;
    const DWORD style = static_cast<DWORD>(::GetWindowLong(m_hGrid, GWL_STYLE));
    if (!(style & (WS_VSCROLL | WS_HSCROLL))) return;
    m_updatingScrollbars = true;
    auto set = [this](int bar, const ScrollAxis& a, ROWCOL at) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // Bar positions count from 0 for the first scrollable row. Windows lets the box go up to
        // nMax - nPage + 1: ten rows and a page of 5 give 9 - 5 + 1 = 5, which is top row 6, the
        // same limit as GetMaxTopRow.
        si.nMax = a.count > 0 ? static_cast<int>(a.count - 1) : 0;
        si.nPage = static_cast<UINT>(a.page);
        si.nPos = at > a.first ? static_cast<int>(at - a.first) : 0;
        ::SetScrollInfo(m_hGrid, bar, &si, TRUE);
    };
    // A bar that shows or hides changes the room of the other direction: go
    // round again until the client area stays as it is.
    for (int pass = 0; pass < 3; ++pass) {
        const CRect before = GetGridRect();
        if (style & WS_VSCROLL) set(SB_VERT, CalcVertScrollAxis(), m_topRow);
        if (style & WS_HSCROLL) set(SB_HORZ, CalcHorzScrollAxis(), m_leftCol);
        if (GetGridRect() == before) break;
    }
    m_updatingScrollbars = false;
}

// Turns a scroll bar command into a new top row. The position argument counts from the first
// scrollable row, matching what UpdateScrollbars sets.
void CGXGridCore::OnGridVScroll(UINT code, UINT pos) {
    const ROWCOL first = GetFrozenRows() + 1, maxTop = GetMaxTopRow();
    const ROWCOL last = GetLastVisibleRow();
    // Leaves one row of overlap: with top row 5 and last visible row 12 a page is 7, so a page
    // down brings row 12, perhaps cut off before, to the top.
    const ROWCOL page = last > m_topRow ? last - m_topRow : 1;
    ROWCOL top = m_topRow;
    switch (code) {
    case SB_LINEUP:
        top = top > first ? top - 1 : first;
        break;
    case SB_LINEDOWN:
        top = top + 1;
        break;
    case SB_PAGEUP:
        // Compared as a sum so that the unsigned subtraction cannot wrap: with first row 1, page 7
        // and top row 6 the test 6 > 8 fails and the first row is used.
        top = top > first + page ? top - page : first;
        break;
    case SB_PAGEDOWN:
        top = top + page;
        break;
    case SB_TOP:
        top = first;
        break;
    case SB_BOTTOM:
        top = maxTop;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = std::min(maxTop, first + pos);
        break;
    // Other codes, such as the one sent when the user lets go of the bar, do not move the grid.
    default:
        return;
    }
    // Downwards no further than the last page (a grid already past it stays).
    if (top > m_topRow) top = std::min(top, std::max(maxTop, m_topRow));
    SetTopRow(std::max(first, top));
}

void CGXGridCore::OnGridHScroll(UINT code, UINT pos) {
    // The same steps as OnGridVScroll, with columns in place of rows.
    const ROWCOL first = GetFrozenCols() + 1, maxLeft = GetMaxLeftCol();
    const ROWCOL last = GetLastVisibleCol();
    const ROWCOL page = last > m_leftCol ? last - m_leftCol : 1;
    ROWCOL left = m_leftCol;
    switch (code) {
    case SB_LINELEFT:
        left = left > first ? left - 1 : first;
        break;
    case SB_LINERIGHT:
        left = left + 1;
        break;
    case SB_PAGELEFT:
        left = left > first + page ? left - page : first;
        break;
    case SB_PAGERIGHT:
        left = left + page;
        break;
    case SB_LEFT:
        left = first;
        break;
    case SB_RIGHT:
        left = maxLeft;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        left = std::min(maxLeft, first + pos);
        break;
    default:
        return;
    }
    if (left > m_leftCol) left = std::min(left, std::max(maxLeft, m_leftCol));
    SetLeftCol(std::max(first, left));
}

BOOL CGXGridCore::OnGridMouseWheel(UINT, short delta, CPoint) {
    constexpr int kWheelDelta = 120; // WHEEL_DELTA
    constexpr int kRowsPerNotch = 3;
    // Fine wheels send parts of a notch, so the remainder is carried over: three turns of 40 make
    // one notch, and a turn of 300 gives two notches and leaves 60.
    m_wheelRest += delta;
    const int notches = m_wheelRest / kWheelDelta;
    m_wheelRest -= notches * kWheelDelta;
    if (notches == 0) return TRUE;
    const ROWCOL first = GetFrozenRows() + 1;
    // Includes the present top row, so a grid already standing past its last page is not pulled
    // back by a turn downwards.
    const ROWCOL maxTop = std::max(GetMaxTopRow(), m_topRow);
    const long long rows = -static_cast<long long>(notches) * kRowsPerNotch; // wheel away from the user: up
    // Signed and wide, because row numbers are unsigned: from top row 2, two notches up give -4,
    // which the clamp turns into the first scrollable row.
    long long top = static_cast<long long>(m_topRow) + rows;
    top = std::clamp<long long>(top, first, maxTop);
    // At an end the turns do not pile up for the way back.
    if (top == static_cast<long long>(m_topRow)) m_wheelRest = 0;
    SetTopRow(static_cast<ROWCOL>(top));
    return TRUE;
}

// ------------------------------------------------------------ drawing

void CGXGridCore::InvalidateGrid() {
    if (m_hGrid && ::IsWindow(m_hGrid)) ::InvalidateRect(m_hGrid, nullptr, FALSE);
}

void CGXGridCore::Redraw(UINT flags, BOOL) {
    // Whatever changed (counts, sizes, zoom, window size, position) may change the bars.
    UpdateScrollbars();
    // The bars are already updated at this point, so they stay right even when painting is locked
    // or not wanted.
    if (m_lockUpdate || (flags & GX_NOREDRAW)) return;
    InvalidateGrid();
    if ((flags & GX_UPDATENOW) && m_hGrid && ::IsWindow(m_hGrid)) ::UpdateWindow(m_hGrid);
}

// Invalidates the area between the first cell of the range and its last visible one. Unlike Redraw
// it leaves the scroll bars alone.
void CGXGridCore::RedrawRowCol(const CGXRange& rangeIn, UINT flags, BOOL) {
    if (m_lockUpdate || (flags & GX_NOREDRAW) || !m_hGrid || !::IsWindow(m_hGrid)) return;
    CGXRange range = rangeIn;
    range.ExpandRange(0, 0, GetRowCount(), GetColCount());
    CRect a = CalcRectFromRowCol(range.top, range.left);
    // The far corner is pulled back to the visible area, because a cell outside the window has an
    // empty rectangle. A whole row thus spans from column 0 to the last visible column.
    CRect b = CalcRectFromRowCol(std::min(range.bottom, std::max<ROWCOL>(range.top, GetLastVisibleRow())),
                                 std::min(range.right, std::max<ROWCOL>(range.left, GetLastVisibleCol())));
    // If a corner is out of sight the area cannot be formed from two rectangles, so everything is
    // repainted.
    if (a.IsRectEmpty() || b.IsRectEmpty()) {
        InvalidateGrid();
    } else {
        CRect u;
        u.UnionRect(&a, &b);
        ::InvalidateRect(m_hGrid, &u, FALSE);
    }
    if (flags & GX_UPDATENOW) ::UpdateWindow(m_hGrid);
}

// Returns the former state, so a nested caller can put it back instead of unlocking too early.
// Unlocking does not repaint; the caller has to call Redraw for the changes made meanwhile.
BOOL CGXGridCore::LockUpdate(BOOL lock) {
    BOOL old = m_lockUpdate;
    m_lockUpdate = lock;
    return old;
}

void CGXGridCore::OnGridDraw(CDC* dc) {
    CRect grid = GetGridRect();
    // The grid invalidates without asking for the background to be erased, so this fill clears old
    // pixels beyond the last row and column.
    dc->FillSolidRect(&grid, GetSysColor(COLOR_WINDOW));
    const CGXStyle& standard = StandardStyle();
    std::set<std::pair<ROWCOL, ROWCOL>> drawnCovered;
    ROWCOL rows = GetRowCount(), cols = GetColCount();
    int y = grid.top;
    for (ROWCOL cr = 0; y < grid.bottom; ++cr) {
        ROWCOL row = GetRow(cr);
        if (row > rows) break;
        int h = Height_LPtoDP(GetRowHeight(row));
        int x = grid.left;
        // A hidden row is passed over without visiting its columns.
        for (ROWCOL cc = 0; x < grid.right && h > 0; ++cc) {
            ROWCOL col = GetCol(cc);
            if (col > cols) break;
            int w = Width_LPtoDP(GetColWidth(col));
            if (w > 0) {
                ROWCOL r = row, c = col;
                CGXRange covered;
                bool draw = true;
                const bool joined = GetCoveredCellsRowCol(row, col, covered) != nullptr;
                if (joined) {
                    r = covered.top;
                    c = covered.left;
                    // The first visible cell of a joined range draws the whole range and the
                    // others find it in the set. This way a range is still drawn when its top left
                    // cell is scrolled out of sight.
                    draw = drawnCovered.insert({r, c}).second;
                }
                if (draw) {
                    // A joined range can begin above or left of the visible part, so its rectangle
                    // is calculated; for a plain cell the running position is enough.
                    CRect rect = joined ? CalcRectFromRowCol(r, c) : CRect(x, y, x + w, y + h);
                    // The cell's style is composed once: it names the control that draws it.
                    CGXStyle style;
                    ComposeStyleRowCol(r, c, &style);
                    if (CGXControl* control = GetStyleControl(style))
                        control->Draw(dc, rect, r, c, style, &standard);
                }
            }
            x += w;
        }
        y += h;
    }
    // The current cell's frame while the grid has the focus.
    if (m_curRow != GX_INVALID && m_active && !m_printing) {
        // Drawn after the cells, which would otherwise paint over it.
        CRect cur = CalcRectFromRowCol(m_curRow, m_curCol);
        if (!cur.IsRectEmpty()) {
            CBrush black(RGB(0, 0, 0));
            dc->FrameRect(&cur, &black);
        }
    }
}

// ------------------------------------------------------------ input

void CGXGridCore::OnActivateGrid(BOOL active) {
    m_active = active;
    Redraw();
}

// Tells ProcessKeys whether Enter has nothing to edit here. Without a current cell the answer
// depends on the grid alone being read-only.
bool CGXGridCore::OnlyShowsCurrentCell() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return IsReadOnly() != FALSE;
    if (IsReadOnly() || LookupStyleRowCol(row, col).GetReadOnly()) return true;
    CGXControl* control = GetControl(row, col);
    return !control || !control->CanActivate();
}

BOOL CGXGridCore::PressDialogDefault() {
    HWND dialog = m_hGrid ? ::GetParent(m_hGrid) : nullptr;
    char kind[16] = {};
    // Goes on just when the parent is a standard dialog window; otherwise FALSE leaves the key to
    // others.
    if (!dialog || !::GetClassName(dialog, kind, sizeof kind) || std::strcmp(kind, WC_DIALOG) != 0)
        return FALSE;
    const LRESULT def = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The dialog names its default button in the low word if the high word says it has one; IDOK
    // is assumed if not.
    const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = ::GetDlgItem(dialog, id);
    // A disabled default button swallows the key: it counts as handled, but nothing is pressed.
    if (button && !::IsWindowEnabled(button)) return TRUE;
    // Posted: the dialog may end and take the grid with it.
    ::PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return TRUE;
}

// Handles a key for the grid and returns TRUE if it was used. Key-down messages move the current
// cell or go to its control, while character messages open the edit with the typed character.
BOOL CGXGridCore::ProcessKeys(UINT message, UINT ch, UINT repeat, UINT flags) {
    CGXControl* control = GetCurrentCellControl();
    if (message == WM_KEYDOWN) {
        switch (ch) {
        case VK_UP:
            return MoveCurrentCell(GX_UP, repeat);
        case VK_DOWN:
            return MoveCurrentCell(GX_DOWN, repeat);
        case VK_LEFT:
            return MoveCurrentCell(GX_LEFT, repeat);
        case VK_RIGHT:
            return MoveCurrentCell(GX_RIGHT, repeat);
        case VK_TAB: {
            bool back = GetKeyState(VK_SHIFT) < 0;
            if (MoveCurrentCell(back ? GX_LEFT : GX_RIGHT)) return TRUE;
            // At the edge Tab leaves the grid for the dialog's next field.
            HWND parent = m_hGrid ? ::GetParent(m_hGrid) : nullptr;
            HWND next = parent ? ::GetNextDlgTabItem(parent, m_hGrid, back ? TRUE : FALSE) : nullptr;
            if (next && next != m_hGrid) ::SetFocus(next);
            // Reported as handled even when there is no other field to go to, so Tab is not passed
            // on.
            return TRUE;
        }
        case VK_HOME:
            return MoveCurrentCell(GetKeyState(VK_CONTROL) < 0 ? GX_TOP : GX_MOSTLEFT);
        case VK_END:
            return MoveCurrentCell(GetKeyState(VK_CONTROL) < 0 ? GX_BOTTOM : GX_MOSTRIGHT);
        case VK_PRIOR: {
            // The inner minimum keeps the unsigned difference from wrapping. Last visible row 12
            // and top row 5 give a page of 7; a top row beyond the last visible one gives 0,
            // raised to 1.
            ROWCOL page = std::max<ROWCOL>(1, GetLastVisibleRow() - std::min(GetLastVisibleRow(), m_topRow));
            return MoveCurrentCell(GX_UP, page);
        }
        case VK_NEXT: {
            ROWCOL page = std::max<ROWCOL>(1, GetLastVisibleRow() - std::min(GetLastVisibleRow(), m_topRow));
            return MoveCurrentCell(GX_DOWN, page);
        }
        case VK_F2:
            return StartEditing(0);
        case VK_RETURN:
            // Enter that the cell does not take presses the dialog's default
            // button, as it does on any other field: a chooser's OK takes the
            // current row.
            if (control && control->KeyPressed(message, ch, repeat, flags)) return TRUE;
            return OnlyShowsCurrentCell() ? PressDialogDefault() : FALSE;
        default:
            return control ? control->KeyPressed(message, ch, repeat, flags) : FALSE;
        }
    }
    if (message == WM_CHAR) {
        // These keys act as key-down messages; their character messages must not open an edit or
        // land in it as text.
        if (!control || ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE) return FALSE;
        // Codes below 32 are control characters, such as 8 for Backspace, and do not open an edit.
        // Controls that cannot be edited, such as buttons, get the character on the next line.
        if (control->CanActivate()) return ch >= 32 ? StartEditing(ch) : FALSE;
        return control->KeyPressed(message, ch, repeat, flags);
    }
    if (message == WM_KEYUP && control) return control->KeyPressed(message, ch, repeat, flags);
    return FALSE;
}

void CGXGridCore::OnGridLButtonDown(UINT flags, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    // Forgets the former press first, so a click outside the cells or one refused below leaves
    // nothing for the release to act on.
    m_mouseControl = nullptr;
    m_mouseRow = m_mouseCol = GX_INVALID;
    m_draggingCol = false;
    if (HitTest(point, &row, &col) == GX_NOHIT) return;
    // A title click leaves the cell being edited: the edit is kept first, as
    // the click may reorder the rows under it.
    if (row <= GetHeaderRows() && IsActiveCurrentCell() && !TransferCurrentCell(TRUE)) return;
    // Set after the edit is stored but before OnStartSelection is asked. A refused edit therefore
    // cancels the click, while a refused selection still lets the release count as a click.
    m_mouseRow = row;
    m_mouseCol = col;
    m_mousePress = point;
    // A column's title may be dragged: the mouse is held for the release.
    if (row <= GetHeaderRows() && col > GetHeaderCols() && m_hGrid) ::SetCapture(m_hGrid);
    if (!OnStartSelection(row, col, flags, point)) return;
    // Read before the current cell moves. It separates the first click on a cell, which makes it
    // current, from a second one, which opens the edit at the end of this method.
    bool wasCurrent = IsCurrentCell(row, col);
    CGXControl* control = GetControl(row, col);
    if (col <= GetHeaderCols() && row > GetHeaderRows() && !(control && control->IsButtonControl())) {
        // A row header selects its row.
        if (!(flags & MK_CONTROL)) ClearSelection();
        // Makes the first data cell of the row current; the row is added to the selection after
        // it, and with Ctrl held the earlier rows stay selected.
        SetCurrentCell(row, GetHeaderCols() + 1);
        SelectRange(CGXRange().SetRows(row));
        return;
    }
    if (!(flags & MK_CONTROL)) ClearSelection();
    if (row > GetHeaderRows() && col > GetHeaderCols()) SetCurrentCell(row, col);
    // A title cell whose style names a control that edits (a date or a count
    // typed in place, a list) is edited at once where the grid allows it;
    // otherwise the current cell stays where it was.
    if (row <= GetHeaderRows() && col > GetHeaderCols() && control && control->CanActivate() &&
        !control->IsButtonControl() && !IsReadOnly()) {
        const ROWCOL oldRow = m_curRow, oldCol = m_curCol;
        // Raised just around this call, so other ways of moving, such as the arrow keys, still
        // cannot reach a title.
        m_selectingTitle = true;
        const BOOL moved = SetCurrentCell(row, col);
        m_selectingTitle = false;
        // If the title does not open for editing, the former cell becomes current again, or none
        // if there was none.
        if (moved && !StartEditing(0)) {
            if (oldRow != GX_INVALID)
                SetCurrentCell(oldRow, oldCol);
            else
                ResetCurrentCell(FALSE);
        }
        return;
    }
    bool toControl = control && control->IsButtonControl();
    if (control && !toControl && control->GetChildCount() > 0) {
        // A button inside a cell (a bitmap button beside an edit) takes the press.
        if (!control->IsInit(row, col)) control->Init(row, col);
        // The control is shared between cells, so its children are placed for this cell before the
        // point is tested against them.
        control->OnInitChildren(row, col, CalcRectFromRowCol(row, col));
        toControl = control->ChildFromPt(point) != nullptr;
    }
    if (toControl) {
        if (!control->IsInit(row, col)) control->Init(row, col);
        // Remembered until the release, so mouse moves and the button-up reach this control even
        // when the pointer has left the cell. The capture below keeps those messages coming
        // outside the window.
        m_mouseControl = control;
        control->LButtonDown(flags, point, GX_CELLHIT);
        if (m_hGrid) ::SetCapture(m_hGrid);
        return;
    }
    if (wasCurrent && control && control->CanActivate()) StartEditing(0);
}

void CGXGridCore::OnGridLButtonUp(UINT flags, CPoint point) {
    ROWCOL pressRow = m_mouseRow, pressCol = m_mouseCol;
    CGXControl* control = m_mouseControl;
    const bool dragged = m_draggingCol;
    // The press is copied and cleared before anything is called, so a handler that leads back into
    // the grid finds no press still pending.
    m_mouseControl = nullptr;
    m_mouseRow = m_mouseCol = GX_INVALID;
    m_draggingCol = false;
    // Released just if the grid still holds the capture, as another window may have taken it
    // since.
    if (m_hGrid && ::GetCapture() == m_hGrid) ::ReleaseCapture();
    if (control) control->LButtonUp(flags, point, GX_CELLHIT);
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    if (pressRow == GX_INVALID || HitTest(point, &row, &col) == GX_NOHIT) return;
    // The last argument is the column to insert before. Column 2 dropped on column 4 passes 5, so
    // it lands in place 4 once the gap closes; column 4 dropped on column 2 passes 2.
    if (dragged) {
        // Dropped on another column's title: the dragged column takes its place.
        if (row <= GetHeaderRows() && col > GetHeaderCols() && col != pressCol)
            OnSelDragColsDrop(pressCol, pressCol, col > pressCol ? col + 1 : col);
        return;
    }
    // Counts as a click only if the button goes up over the cell where it went down.
    if (row == pressRow && col == pressCol) OnLButtonClickedRowCol(row, col, flags, point);
}

void CGXGridCore::OnGridLButtonDblClk(UINT flags, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    if (HitTest(point, &row, &col) == GX_NOHIT) return;
    OnLButtonDblClkRowCol(row, col, flags, point);
}

void CGXGridCore::OnGridRButtonUp(UINT flags, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    if (HitTest(point, &row, &col) == GX_NOHIT) return;
    OnRButtonClickedRowCol(row, col, flags, point);
}

void CGXGridCore::OnGridMouseMove(UINT flags, CPoint point) {
    // A press on a title becomes a drag once the pointer has moved more than half the system's
    // drag size. With a size of 4, 2 pixels are still a click and 3 start the drag. Row headers
    // and presses held by a control are left out.
    if (!m_draggingCol && (flags & MK_LBUTTON) && !m_mouseControl && m_mouseRow != GX_INVALID &&
        m_mouseRow <= GetHeaderRows() && m_mouseCol > GetHeaderCols() &&
        (std::abs(point.x - m_mousePress.x) > ::GetSystemMetrics(SM_CXDRAG) / 2 ||
         std::abs(point.y - m_mousePress.y) > ::GetSystemMetrics(SM_CYDRAG) / 2))
        m_draggingCol = true;
    if (m_mouseControl && (flags & MK_LBUTTON)) m_mouseControl->MouseMove(flags, point, GX_CELLHIT);
}

void CGXGridCore::OnGridSetFocus() {
    if (!m_active) OnActivateGrid(TRUE);
}

void CGXGridCore::OnGridKillFocus(HWND newFocus) {
    CGXControl* control = GetCurrentCellControl();
    // Focus going to the current cell's own edit window does not count as leaving, so the grid
    // stays active while its cell is edited.
    if (control && newFocus && control->GetHwnd() == newFocus) return;
    if (m_active) OnActivateGrid(FALSE);
}
