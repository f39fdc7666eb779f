// The choice of analytic codes: the class that other modules create through
// the class broker, its modal dialog and the dialog's grid.
#pragma once
#include <memory>
#include <vector>

#include "analyticselect.h"
#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/gridcoltypes.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

class CAnalyticSelectDlg;

class CAnalyticSelectVal : public CIAnalyticSelectVal {
    DECLARE_DYNCREATE(CAnalyticSelectVal)
public:
    BOOL SelectValue(long type, sAnalytic* value, CWnd* parent, MarvoSql* connection, long reserved) override;
    BOOL SelectValues(long type, std::vector<sAnalytic>* values, CWnd* parent, MarvoSql* connection,
                      long reserved) override;
};

// One row of the choice: the code's record as the list procedure gave it.
struct sAnalyticGridRec : public CIStdGridRow {
    sAnalyticGridRec(const sAnalytic& a, long type) : record(a), analyticType(type) {}
    virtual ~sAnalyticGridRec() = default;
    CString GetDataValue(CIStdGridCollumn* column) override;
    sAnalytic record;
    long analyticType = 0;
    long check = 0;
};

// A column: its descriptor and the column type made by name from Tevrand.
struct sChoiceColumn {
    sGridColDesc desc;
    std::shared_ptr<CClassLoader> type;
    CIStdGridCollumn* Column() const { return type ? type->Get<CIStdGridCollumn>() : nullptr; }
};

class CClientsWnd : public CBaseGridWnd {
public:
    explicit CClientsWnd(CAnalyticSelectDlg* owner) : m_owner(owner) {}
    void Setup();
    // Data positions (first data row = 0): the selected rows, or the current one.
    bool GetSelectedPositions(std::vector<int>& positions);
    bool GetCurrentPosition(int& position);
    void SortRows();

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    BOOL IsTitle(ROWCOL row, ROWCOL col) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    void OnActivateGrid(BOOL active) override;
    // A single column dragged to another place takes its column type along.
    BOOL OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL dest) override;

    std::vector<int> m_sortOrder;
    bool m_titleClick = false;
    ROWCOL m_markedRow = 0;
    BOOL m_active = FALSE;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CAnalyticSelectDlg* m_owner;
};

class CAnalyticSelectDlg : public CDialog {
public:
    CAnalyticSelectDlg(std::vector<sAnalytic>* result, long type, const CString& title, MarvoSql* connection,
                       long initialCode, bool multiple, CWnd* parent);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls();
    bool CanChoose();

    long m_type;
    bool m_multiple;
    std::vector<sChoiceColumn> m_columns;
    std::vector<std::unique_ptr<sAnalyticGridRec>> m_rows;

protected:
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnUpdateChoose(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<sAnalytic>* m_result;
    CString m_title;
    MarvoSql* m_connection;
    long m_initialCode;
    CClientsWnd m_grid;
    int m_lastWidth = 0, m_lastHeight = 0, m_width = 0, m_height = 0;
};
