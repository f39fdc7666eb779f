// CBaseGridView: the base of the system's grid views (a journal inside its
// frame). As CBaseGridWnd does for a grid window, it draws the header row
// (optionally a second one), row numbers, keeps column widths, row heights and
// zoom in the profile under "Windows\<class name>", runs the context menu and
// a wait state, and turns the refresh command into the view's Refresh.
#pragma once
#include "basegridwnd.h"
#include "platform/grid/gridwnd.h"

// The refresh command of the grid views.
constexpr UINT ID_BASEGRID_REFRESH = 17080;

class CBaseGridView : public CGXGridView {
    DECLARE_DYNAMIC(CBaseGridView)
public:
    CBaseGridView();
    ~CBaseGridView() override;

    // ---- what a concrete view gives ----
    void OnInitialUpdate() override;
    // The layout key of the view.
    virtual CString GetClassNameA() = 0;
    // The title of the frame (1024 characters).
    virtual char* GetTitleWnd(char* buffer) = 0;
    virtual char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style);
    virtual char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style);
    virtual BOOL IsTitle(ROWCOL row, ROWCOL col);
    virtual void Refresh() {}
    virtual BOOL IsLayoutRestoreAllowed();

    // ---- the kit's operations ----
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    ROWCOL GetColCount() override;
    BOOL OnStartEditing(ROWCOL, ROWCOL) override { return FALSE; }
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The selected data rows, or the current row when none is selected.
    ROWCOL GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly = FALSE,
                           BOOL canUseCurrentCell = TRUE) override;

    // ---- services ----
    void SetIdMenu(UINT id) { m_nIdMenu = id; }
    UINT GetIdMenu() const { return m_nIdMenu; }
    // Width in characters, or the saved width when the layout is restored.
    void SetWidthColumn(ROWCOL col, int chars);
    // The width of a column in characters.
    int GetWidthColumn(ROWCOL col);
    BOOL SetDoubleTitleCol(ROWCOL first, ROWCOL last, BOOL coverAll);
    void StoreParam();
    void BeginWait1();
    // May be called from a loader's worker thread.
    void EndWait1();
    BOOL IsWaiting() const { return m_nWaitCursor != 0; }

    ROWCOL m_nColCount = 0;
    UINT m_nIdMenu = 0;
    int m_bDoubleTitle = 0;
    int m_nWaitCursor = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    afx_msg void OnRefresh();
    afx_msg LRESULT OnEndWait(WPARAM, LPARAM);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()
};
