// CGXGridCore: the grid itself, without its window. Row 0 and column 0 are the
// header row and the row-number column; a grid may keep its cells (stored
// styles) or be virtual and answer every cell through GetStyleRowCol. The window
// part (CGXGridWnd) feeds it mouse, keys, focus and paint, and it draws into a
// recording DC, so that everything here works and is tested without a screen.
#pragma once
#include <map>
#include <memory>

#include "platform/grid/param.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/geometry.h"

class CGXControl;
class CWnd;

// Directions of MoveCurrentCell.
enum GXDirectionType { GX_LEFT, GX_RIGHT, GX_UP, GX_DOWN, GX_MOSTLEFT, GX_MOSTRIGHT, GX_TOP, GX_BOTTOM };

class CGXGridCore {
public:
    CGXGridCore();
    virtual ~CGXGridCore();
    CGXGridCore(const CGXGridCore&) = delete;
    CGXGridCore& operator=(const CGXGridCore&) = delete;

    // ---- set-up ----
    // Creates the parameter object when none was given and registers the kit's controls.
    virtual void Initialize();
    BOOL IsInitialized() const { return m_initialized; }
    CGXGridParam* GetParam() { return m_param.get(); }
    void SetParam(std::unique_ptr<CGXGridParam> param);
    // The window the grid draws into and creates its cell windows in.
    HWND GridHwnd() const { return m_hGrid; }
    void SetGridHwnd(HWND hwnd) { m_hGrid = hwnd; }
    virtual CWnd* GridWnd() { return nullptr; }

    // ---- rows and columns ----
    virtual ROWCOL GetRowCount();
    virtual ROWCOL GetColCount();
    virtual BOOL SetRowCount(ROWCOL rows, UINT flags = GX_UPDATENOW);
    virtual BOOL SetColCount(ROWCOL cols, UINT flags = GX_UPDATENOW);
    // Rows 0..frozen stay on screen; headerRows of them are header rows.
    BOOL SetFrozenRows(ROWCOL frozenRows, ROWCOL headerRows = 0, UINT flags = GX_UPDATENOW);
    BOOL SetFrozenCols(ROWCOL frozenCols, ROWCOL headerCols = 0, UINT flags = GX_UPDATENOW);
    ROWCOL GetFrozenRows() { return GetParam()->m_frozenRows; }
    ROWCOL GetFrozenCols() { return GetParam()->m_frozenCols; }
    ROWCOL GetHeaderRows() { return GetParam()->m_headerRows; }
    ROWCOL GetHeaderCols() { return GetParam()->m_headerCols; }

    // ---- styles and values ----
    // Kind 0 asks for a cell; kind -1 for the base style of a row (col 0), a
    // column (row 0) or the table (0, 0). Answers whether anything was given.
    virtual BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                                int type = 0);
    virtual BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt = gxOverride,
                                  int type = 0);
    // The style a cell is drawn with: cell, row, column, table, headers, standard.
    virtual void ComposeStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle* style);
    CGXStyle LookupStyleRowCol(ROWCOL row, ROWCOL col);
    BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt = gxOverride,
                       int type = 0, UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, LPCTSTR value, GXModifyType mt = gxOverride, int type = 0,
                       UINT flags = GX_UPDATENOW);
    CString GetValueRowCol(ROWCOL row, ROWCOL col);
    const CGXStyle& StandardStyle();
    void ChangeStandardStyle(const CGXStyle& style, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);
    CGXStylesMap* GetStylesMap() { return GetParam()->GetStylesMap(); }
    BOOL IsReadOnly() { return GetParam()->m_readOnly; }
    void SetReadOnly(BOOL readOnly = TRUE) { GetParam()->m_readOnly = readOnly; }

    // ---- covered cells ----
    BOOL SetCoveredCellsRowCol(ROWCOL row, ROWCOL col, ROWCOL toRow, ROWCOL toCol, UINT flags = GX_UPDATENOW);
    // The covered range that holds the cell, or null.
    virtual CGXRange* GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range);

    // ---- sizes (the kit's units: pixels at zoom 100) ----
    virtual int GetRowHeight(ROWCOL row);
    virtual int GetColWidth(ROWCOL col);
    // The array, when given, holds one size per item; the kit's own calls pass none.
    virtual BOOL SetRowHeight(ROWCOL from, ROWCOL to, int height, int* heights = nullptr,
                              UINT flags = GX_UPDATENOW, GXCmdType cmd = gxDo);
    virtual BOOL SetColWidth(ROWCOL from, ROWCOL to, int width, int* widths = nullptr,
                             UINT flags = GX_UPDATENOW, GXCmdType cmd = gxDo);
    void SetDefaultRowHeight(int height, UINT flags = GX_UPDATENOW);
    int GetDefaultRowHeight() { return GetParam()->m_defaultRowHeight; }
    void SetDefaultColWidth(int width, UINT flags = GX_UPDATENOW);
    int GetDefaultColWidth() { return GetParam()->m_defaultColWidth; }
    BOOL HideCols(ROWCOL from, ROWCOL to, BOOL hide = TRUE, UINT flags = GX_UPDATENOW);
    BOOL HideRows(ROWCOL from, ROWCOL to, BOOL hide = TRUE, UINT flags = GX_UPDATENOW);
    BOOL IsColHidden(ROWCOL col);
    BOOL IsRowHidden(ROWCOL row);
    // The average character width and height of the standard font, at zoom 100.
    int GetFontWidth();
    int GetFontHeight();
    // Fits the columns of the range to the widest text of their cells (one undo step).
    BOOL ResizeColWidthsToFit(const CGXRange& range, BOOL text = TRUE, UINT flags = GX_UPDATENOW);
    // Sizes on screen, zoom applied.
    int Width_LPtoDP(int width) { return width * GetZoom() / 100; }
    int Height_LPtoDP(int height) { return height * GetZoom() / 100; }

    // ---- zoom ----
    void SetZoom(int percent, UINT flags = GX_UPDATENOW);
    int GetZoom() { return GetParam()->m_zoom; }

    // ---- current cell ----
    virtual BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW);
    BOOL GetCurrentCell(ROWCOL& row, ROWCOL& col);
    BOOL GetCurrentCell(ROWCOL* row, ROWCOL* col);
    BOOL IsCurrentCell(ROWCOL row = GX_INVALID, ROWCOL col = GX_INVALID);
    virtual BOOL CanSelectCurrentCell(BOOL select, ROWCOL selectRow, ROWCOL selectCol, ROWCOL oldRow,
                                      ROWCOL oldCol);
    virtual void OnMovedCurrentCell(ROWCOL row, ROWCOL col) {}
    BOOL MoveCurrentCell(GXDirectionType direction, UINT cells = 1, BOOL canSelectRange = FALSE);
    // Leaves the current cell: its control stores or drops its edit, and no cell is current.
    void ResetCurrentCell(BOOL store = TRUE);

    // ---- selection ----
    BOOL SelectRange(const CGXRange& range, BOOL select = TRUE, BOOL update = TRUE);
    void ClearSelection();
    BOOL CopyRangeList(CGXRangeList& list, BOOL canUseCurrentCell);
    // Rows touched by the selection (or the current cell's row), ascending.
    virtual ROWCOL GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly = FALSE,
                                   BOOL canUseCurrentCell = TRUE);
    virtual BOOL CanChangeSelection(CGXRange* range, BOOL dragging, BOOL key);
    virtual void OnChangedSelection(const CGXRange* range, BOOL dragging, BOOL key);
    virtual BOOL OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) { return TRUE; }

    // ---- cell controls ----
    // The grid owns the control unless told otherwise.
    void RegisterControl(WORD id, CGXControl* control, BOOL isDefault = FALSE, BOOL own = TRUE);
    CGXControl* GetRegisteredControl(WORD id);
    // The control a composed style names, else the default one.
    CGXControl* GetStyleControl(const CGXStyle& style);
    virtual CGXControl* GetControl(ROWCOL row, ROWCOL col);
    CGXControl* GetCurrentCellControl();

    // ---- editing ----
    virtual BOOL OnStartEditing(ROWCOL row, ROWCOL col) { return TRUE; }
    virtual BOOL OnEndEditing(ROWCOL row, ROWCOL col) { return TRUE; }
    virtual BOOL OnValidateCell(ROWCOL row, ROWCOL col);
    // Activates the current cell's control for typing; ch, when given, is the first key.
    BOOL StartEditing(UINT ch = 0);
    BOOL IsActiveCurrentCell();
    // Validates and stores (or, without save, drops) the current cell's edit and deactivates it.
    BOOL TransferCurrentCell(BOOL saveAndValidate = TRUE, UINT flags = GX_UPDATENOW, BOOL createHint = TRUE);
    void SetWarningText(LPCTSTR text) { m_warningText = text ? text : ""; }
    const CString& GetWarningText() const { return m_warningText; }
    // Shows the warning text of a refused cell (a message box).
    virtual void DisplayWarningText();

    // ---- undo ----
    BOOL BeginTrans(LPCTSTR description);
    void CommitTrans();
    void Rollback();
    BOOL Undo();
    BOOL Redo();
    BOOL CanUndo() { return !GetParam()->m_undoList.empty(); }
    BOOL CanRedo() { return !GetParam()->m_redoList.empty(); }
    // A change with its undo, for the grids' own operations.
    void AddCommand(LPCTSTR description, std::function<void()> undo, std::function<void()> redo);

    // ---- find ----
    // Searches the cells' texts from the cell after the current one (down, then
    // right), making the found cell current; answers whether one was found.
    BOOL FindText(const CString& text, BOOL matchCase = FALSE, BOOL down = TRUE, BOOL wholeCell = FALSE);
    virtual void OnShowFindReplaceDialog(BOOL findOnly);
    CString m_lastFind;

    // ---- geometry ----
    virtual CRect GetGridRect();
    ROWCOL GetTopRow() { return m_topRow; }
    ROWCOL GetLeftCol() { return m_leftCol; }
    BOOL SetTopRow(ROWCOL row, UINT flags = GX_UPDATENOW);
    BOOL SetLeftCol(ROWCOL col, UINT flags = GX_UPDATENOW);
    // Client rows count the frozen rows first, then the rows from the top row.
    ROWCOL GetRow(ROWCOL clientRow);
    ROWCOL GetCol(ROWCOL clientCol);
    ROWCOL GetClientRow(ROWCOL row);
    ROWCOL GetClientCol(ROWCOL col);
    // The client row under a point, or GX_INVALID.
    ROWCOL CalcClientRowFromPt(CPoint point, int* top = nullptr);
    ROWCOL CalcClientColFromPt(CPoint point, int* left = nullptr);
    // The cell under a point (a covered cell's top-left); GX_NOHIT when none.
    int HitTest(CPoint point, ROWCOL* row, ROWCOL* col, CRect* rect = nullptr);
    // The cell's rectangle on screen (covering included); empty when not visible.
    CRect CalcRectFromRowCol(ROWCOL row, ROWCOL col);
    CRect CalcRectFromRowColEx(ROWCOL row, ROWCOL col) { return CalcRectFromRowCol(row, col); }
    ROWCOL CalcBottomRowFromRect(const CRect& rect);
    ROWCOL CalcRightColFromRect(const CRect& rect);
    ROWCOL GetLastVisibleRow() { return CalcBottomRowFromRect(GetGridRect()); }
    ROWCOL GetLastVisibleCol() { return CalcRightColFromRect(GetGridRect()); }
    virtual BOOL ScrollCellInView(ROWCOL row, ROWCOL col, UINT flags = GX_UPDATENOW, BOOL floatCell = FALSE);
    // Scroll bar positions follow the top row and left column; the bars scroll
    // no further than the last page, where the last row (column) shows whole.
    virtual void OnGridVScroll(UINT code, UINT pos);
    virtual void OnGridHScroll(UINT code, UINT pos);
    // Three rows a wheel notch (WHEEL_DELTA); parts of a notch add up.
    BOOL OnGridMouseWheel(UINT flags, short delta, CPoint point);
    // The last top row (left column) the scroll bars reach.
    ROWCOL GetMaxTopRow();
    ROWCOL GetMaxLeftCol();
    // Gives the window's scroll bars (those its style has) the grid's range,
    // page and position; the grid calls it whenever its layout or position changes.
    void UpdateScrollbars();

    // ---- drawing ----
    virtual void Redraw(UINT flags = GX_INVALIDATE, BOOL createHint = TRUE);
    void RedrawRowCol(const CGXRange& range, UINT flags = GX_SMART, BOOL createHint = TRUE);
    void RedrawRowCol(ROWCOL row, ROWCOL col, ROWCOL toRow, ROWCOL toCol, UINT flags = GX_SMART,
                      BOOL createHint = TRUE) {
        RedrawRowCol(CGXRange(row, col, toRow, toCol), flags, createHint);
    }
    BOOL LockUpdate(BOOL lock = TRUE);
    BOOL IsLockUpdate() { return m_lockUpdate; }
    // Draws the visible cells into the DC.
    virtual void OnGridDraw(CDC* dc);
    BOOL IsPrinting() { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    BOOL IsGridActive() { return m_active; }

    // ---- mouse, keys and focus (called by the window part) ----
    virtual BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) { return TRUE; }
    virtual BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) { return TRUE; }
    virtual BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) { return TRUE; }
    virtual BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) { return TRUE; }
    // A column title dragged with the mouse and dropped on another column's title:
    // the columns first..last (display columns) are to go before the column dest
    // (count + 1: after the last). The grid moves nothing itself; a grid that
    // lets its columns move overrides this and answers whether they moved.
    virtual BOOL OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL dest) { return FALSE; }
    virtual void OnActivateGrid(BOOL active);
    // Arrow keys and the navigation keys move the current cell; a character or F2
    // starts editing. Answers whether the key was used.
    virtual BOOL ProcessKeys(UINT message, UINT ch, UINT repeat = 1, UINT flags = 0);
    // Enter on a cell that only shows its value (a chooser's row) presses the
    // default button of the dialog the grid lies in; FALSE outside a dialog.
    // A cell the user types into keeps Enter for the grid.
    BOOL PressDialogDefault();
    bool OnlyShowsCurrentCell();
    void OnGridLButtonDown(UINT flags, CPoint point);
    void OnGridLButtonUp(UINT flags, CPoint point);
    void OnGridLButtonDblClk(UINT flags, CPoint point);
    void OnGridRButtonUp(UINT flags, CPoint point);
    void OnGridMouseMove(UINT flags, CPoint point);
    void OnGridSetFocus();
    void OnGridKillFocus(HWND newFocus);
    // The grid's cursor (0 the default).
    void SetGridCursor(UINT cursor) { m_cursor = cursor; }
    UINT GetGridCursor() const { return m_cursor; }

protected:
    // Records the change for undo (inside a transaction when one is open).
    void RecordUndo(LPCTSTR description, std::function<void()> undo, std::function<void()> redo);
    void InvalidateGrid();

    // One scroll direction: positions 0..count-1 stand for the rows (columns)
    // first..first+count-1 after the frozen ones; page is how many of them fit
    // on the last page.
    struct ScrollAxis {
        ROWCOL first = 1, count = 0, page = 0;
    };
    ScrollAxis CalcVertScrollAxis();
    ScrollAxis CalcHorzScrollAxis();

    std::unique_ptr<CGXGridParam> m_param;
    HWND m_hGrid = nullptr;
    bool m_initialized = false;
    ROWCOL m_curRow = GX_INVALID, m_curCol = GX_INVALID;
    ROWCOL m_topRow = 1, m_leftCol = 1;
    CString m_warningText;
    // A title cell is being made current to be edited in place.
    bool m_selectingTitle = false;
    BOOL m_lockUpdate = FALSE;
    BOOL m_printing = FALSE;
    BOOL m_active = FALSE;
    UINT m_cursor = 0;
    // The control under a mouse press, and its cell, while the button is held.
    CGXControl* m_mouseControl = nullptr;
    ROWCOL m_mouseRow = GX_INVALID, m_mouseCol = GX_INVALID;
    // Where a press on a column title was, and whether the mouse has since moved
    // far enough for the press to be a drag of that column rather than a click.
    CPoint m_mousePress;
    bool m_draggingCol = false;
    // What is left of the wheel's turns short of a notch.
    int m_wheelRest = 0;
    bool m_updatingScrollbars = false;

private:
    struct Registered {
        CGXControl* control;
        bool own;
    };
    std::map<WORD, Registered> m_controls;
    WORD m_defaultControl = GX_IDS_CTRL_EDIT;
};
