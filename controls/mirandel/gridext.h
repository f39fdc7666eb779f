// CBaseGridWndExt: the list grid that modules show records in. A header row
// (optionally a second one), row numbers, bold headers while the grid is
// active, column widths, row heights and zoom kept per grid class in the user's
// profile, print headers, a cell-format and a fit-columns command, type-ahead
// search in the current column, Ctrl+F, F5, a context menu and rows of bitmap
// buttons under the data rows that send commands.
#pragma once
#include <vector>

#include "platform/grid/gridwnd.h"

#define ID_GRIDEXT_FORMAT_RESIZECOLS 17074
#define ID_GRIDEXT_FORMAT_CELLS 17075
#define ID_GRIDEXT_REFRESH 17080
#define GRIDEXT_WAIT_CURSOR 17438

class CBaseGridWndExt : public CGXGridWnd {
    DECLARE_DYNCREATE(CBaseGridWndExt)
public:
    CBaseGridWndExt();
    ~CBaseGridWndExt() override;

    // ---- what a concrete grid gives ----
    virtual void OnInitialUpdate();
    virtual CString GetClassNameA();
    virtual char* GetTitleWnd(char* buffer);
    virtual char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style);
    virtual char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style);
    // Selected data rows, counted from 1 after the header rows.
    ROWCOL GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly = FALSE,
                           BOOL canUseCurrentCell = TRUE) override;
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void Refresh() {}

    // ---- the kit's operations ----
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    ROWCOL GetColCount() override;
    void OnActivateGrid(BOOL active) override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL oldRow, ROWCOL oldCol) override;
    BOOL CanChangeSelection(CGXRange* range, BOOL dragging, BOOL key) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;

    // ---- services ----
    BOOL AddGridButton(HINSTANCE module, UINT bitmapId, UINT commandId, LPCTSTR text);
    void SetWidthColumn(ROWCOL col, int chars);
    BOOL SetDoubleTitleCol(ROWCOL first, ROWCOL last, BOOL coverAll);
    BOOL IsTitle(ROWCOL row, ROWCOL col);
    BOOL IsButtonRow(ROWCOL row);
    void StoreParam();
    void BeginWait1();
    void EndWait1();
    UINT GetIdMenu() const { return m_nIdMenu; }
    void SetIdMenu(UINT id) { m_nIdMenu = id; }
    void OnFormatCells();
    void OnFormatResizecols();
    // The saved layout is applied for a grid of its own name while the user keeps it.
    BOOL IsLayoutRestoreAllowed();

    struct GridButton {
        HINSTANCE module;
        UINT bitmapId;
        UINT commandId;
        CString text;
    };

    ROWCOL m_nColCount = 0;
    UINT m_nIdMenu = 5;
    int m_bDoubleTitle = 0;
    int m_nWaitCursor = 0;
    CGXControl* m_pActiveControl = nullptr;
    int m_bCanEdit = 0;
    int m_bActiveGrid = 0;
    std::vector<GridButton> m_arButtons;

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnRefresh() { Refresh(); }
    DECLARE_MESSAGE_MAP()
};
