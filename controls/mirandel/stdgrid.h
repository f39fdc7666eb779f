// CStdGridWnd: the base of the table grids on document forms. Rows are added,
// edited and deleted through push buttons drawn in the grid (a column of row
// buttons at the right and an add row), the keys Insert, Enter and Delete,
// double clicks and a context menu; each concrete grid supplies OnAdd, OnEdit
// and OnDel, its rows' texts and its records' count.
//
// The grid exists in two builds with one behaviour: Mirandel's CStdGridWnd
// below (menu 20012, commands 50001-50003, button-column bit 0x02) and the
// shared plug-in library's own copy (menu 134, commands 32771-32773, bit 0x10,
// and a focus handler that scrolls the parent page). Both derive from
// CStdGridWndBase, which takes the values that tell them apart.
#pragma once
#include "platform/quintarel/basegridwnd.h"

// The action a row button carries.
enum eRowAct { eRowActNone = 0, eRowActAdd = 1, eRowActEdit = 2, eRowActDel = 3 };

// The context menu and its commands.
#define IDR_STDGRID_MENU 20012
#define ID_STDGRID_ADD 50001
#define ID_STDGRID_EDIT 50002
#define ID_STDGRID_DEL 50003

class CFormView;

// What tells one build of the grid from another: its context menu with the add,
// edit and delete commands, and the layout bit of the button column.
struct StdGridIds {
    UINT menu;
    UINT cmdAdd;
    UINT cmdEdit;
    UINT cmdDel;
    WORD colButtonBit;
};

// The layout bit of the add row, the same in both builds.
constexpr WORD kStdGridAddRowBit = 0x01;

class CStdGridWndBase : public CBaseGridWnd {
    DECLARE_DYNAMIC(CStdGridWndBase)
public:
    explicit CStdGridWndBase(const StdGridIds& ids);
    ~CStdGridWndBase() override;

    // ---- window part ----
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    BOOL IsTitle(ROWCOL row, ROWCOL col) override;
    virtual void SetRowInTheEndForButton(eRowAct action);
    virtual void SetColButtonFromRight(eRowAct notCurrent, eRowAct current);
    virtual BOOL IsValidPosForButton(ROWCOL row, ROWCOL col);
    virtual BOOL IsValidRowForButton(ROWCOL row);
    virtual BOOL IsValidColForButton(ROWCOL col);
    virtual BOOL IsDataRecordExist(ROWCOL row);
    virtual int GetValidDataIndexForRow(ROWCOL row);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual eRowAct GetActionForNotActiveRowButton(ROWCOL row);
    virtual eRowAct UpdateButtonActions(ROWCOL row, ROWCOL col);
    // Takes over the parent's dialog control of that id (a form view or a dialog).
    virtual BOOL Create(CWnd* parent, UINT id);
    virtual void MakeStrFromVector(CString& out, int kind) {}
    virtual void OnAdd() {}
    virtual void OnDel() {}
    virtual void OnEdit() {}
    virtual void OnContextMenu(CWnd* wnd, CPoint point);

    // ---- the kit's operations ----
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    ROWCOL GetColCount() override;
    BOOL SetRowHeight(ROWCOL from, ROWCOL to, int height, int* heights = nullptr, UINT flags = GX_UPDATENOW,
                      GXCmdType cmd = gxDo) override;
    BOOL SetColWidth(ROWCOL from, ROWCOL to, int width, int* widths = nullptr, UINT flags = GX_UPDATENOW,
                     GXCmdType cmd = gxDo) override;
    void OnChangedSelection(const CGXRange* range, BOOL dragging, BOOL key) override;
    BOOL ScrollCellInView(ROWCOL row, ROWCOL col, UINT flags = GX_UPDATENOW, BOOL floatCell = FALSE) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;

    // ---- services ----
    eRowAct GetButtonAction(ROWCOL row, ROWCOL col);
    void LockUpdateButtons() { m_bLockUpdate = 1; }
    void UnLockUpdateButtons() { m_bLockUpdate = 0; }
    void TakeLatestVisibleROWCOL();
    // The row buttons' column as wide as its captions and title need, the room
    // taken from the data columns: each gives in proportion to what it has
    // beyond its titles, so that the columns stay within the window (a
    // vertical scroll bar's room kept); only what the titles cannot give
    // leaves the table wider than its window. Called once the table's columns
    // and title rows are set.
    void FitButtonColumn();
    ROWCOL GetAddRow() const { return m_nAddRow; }
    void SetAddRow(ROWCOL row) { m_nAddRow = row; }
    // The last header row (0, 1 with the double title, 2 with a third title row).
    ROWCOL LastHeaderRow() const { return TitleRowsUnder(); }
    // Whether the grid has an add row. Without one the add row number still
    // follows the last visible row, but that row is a record like the others:
    // it shifts no record, hides no row below it and may be edited and deleted.
    bool HasAddRow() const { return (m_wButtonLayout & kStdGridAddRowBit) != 0; }

    CFormView* m_pParentView = nullptr;
    DWORD m_nLastClickedCol = 0xFFFFFFFFu;
    int m_bFocus = 0;
    int m_bLockUpdate = 0;
    CMapStringToPtr m_mapRowActions;
    int m_rectVisible[4] = {0, 0, 0, 0};
    ROWCOL m_nAddRow = 0;
    ROWCOL m_nButtonCol = 0;
    int m_bFixedAddRow = 0;
    WORD m_wButtonLayout = 0;
    eRowAct m_eAddRowAction = eRowActNone;
    eRowAct m_eNotCurrentAction = eRowActNone;
    eRowAct m_eCurrentAction = eRowActNone;

protected:
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);

    const StdGridIds m_ids;

    DECLARE_MESSAGE_MAP()
};

// Mirandel's build of the grid.
class CStdGridWnd : public CStdGridWndBase {
    DECLARE_DYNAMIC(CStdGridWnd)
public:
    CStdGridWnd();
    ~CStdGridWnd() override;
};
