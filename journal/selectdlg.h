// The query manager's choice of stored queries: a dialog over a grid of the
// queries of one type (or of all types) for an account and a period, loaded
// on a worker under the progress window, from which the user also creates,
// edits and deletes queries of the type.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"
#include "querytype.h"
#include "squery.h"

class CQueryMngSelectDlg;
class MarvoSql;
class CIQueryMng;
class CClassLoader;

class CQuerySelectGridWnd : public CBaseGridWnd {
public:
    CQuerySelectGridWnd();
    ~CQuerySelectGridWnd() override;

    void Init(CQueryMngSelectDlg* dlg);
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    void OnMovedCurrentCell(ROWCOL row, ROWCOL col) override;
    void OnDblClickCell();
    void SetColumnWidth(ROWCOL col, int chars);
    long GetColumnCode(long position) const;
    static CString GetColumnName(long code, const CQueryMngSelectDlg* dlg);
    // The list index of the current cell's row; false without a current data row.
    bool GetCurrentRow(long* index);
    // The list index of a grid row (below 0 for title rows).
    long RowIndex(ROWCOL row) const { return static_cast<long>(row) - 1 - (m_bDoubleTitle ? 1 : 0); }
    void RestoreColumnsPosition();
    void SaveSizes();

    std::vector<long> m_SortKeys;
    std::vector<long> m_Codes;
    std::vector<CString> m_IDs;
    int m_TitleClick = 0;

protected:
    afx_msg void OnDestroy();
    CString Section();
    CQueryMngSelectDlg* m_pDlg = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CQueryMngSelectDlg : public CDialog {
public:
    CQueryMngSelectDlg(long queryType, Account account, Date from, Date to, std::vector<long>* result,
                       const char* options, CWnd* parent = nullptr);
    ~CQueryMngSelectDlg() override;

    long GetTypeParamCount() const;
    const sQueryTypeParam* GetTypeParam(long n) const;
    // The shown text of a parameter (1024 characters); def null in the all-types mode.
    char* GetParamText(char* buffer, const CLIENT_SQUERY::sQuery& query, const sQueryTypeParam* def,
                       long index, MarvoSql* sql = nullptr);
    // The name of an analytic code into the buffer when found; a null connection is MainConnection.
    void GetAnalyticText(char* buffer, long type, long code, MarvoSql* sql = nullptr);
    static int CompareRows(const CLIENT_SQUERY::sQuery& a, const CLIENT_SQUERY::sQuery& b,
                           const std::vector<long>& keys, CQueryMngSelectDlg* dlg, MarvoSql* sql = nullptr);
    bool IsDeleteBlocked(const CLIENT_SQUERY::sQuery& query) const;
    CString BuildTitle();

    // Rows, read on the dialog's thread; a load hands its rows over whole.
    long RowCount();
    bool GetRow(long index, CLIENT_SQUERY::sQuery& out);
    // The mark the "Подписи" column shows for row q (as the journal's
    // ShownSignState gives it): looked up once a load for a row drawn that
    // came with its text (the user's own, or one whose text he may view).
    // With the rows after it (index) that a screen draws, in one call.
    long ShownSignState(long index, const CLIENT_SQUERY::sQuery& q);
    // Sorts the rows with the keys (the dialog's thread).
    void SortRows(const std::vector<long>& keys);
    // Starts a load unless one runs.
    void StartLoad();
    bool IsLoading() const;
    static UINT LoadQueries(LPVOID pair);

    long m_QueryType;
    int m_AllTypes;
    Account m_Account;
    Date m_DateFrom, m_DateTo;
    std::vector<long>* m_pResult;
    CString m_Options;
    CString m_Title;
    sQueryType m_Type;
    std::vector<sQueryType> m_AllTypesList;
    int m_Create = 1, m_Edit = 1, m_Remove = 1;
    CQuerySelectGridWnd m_Grid;

    afx_msg void OnNewQuery();
    afx_msg void OnEditQuery();
    afx_msg void OnDeleteQuery();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnUpdateQueryCmd(CCmdUI* ui);
    afx_msg void OnUpdateNewQuery(CCmdUI* ui);
    afx_msg void OnUpdateEditQuery(CCmdUI* ui);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStopExec(WPARAM, LPARAM);
    // Shows a loader's error text; false when the manager cannot be had.
    CIQueryMng* LoadManager(CClassLoader& loader);

    std::vector<std::unique_ptr<CLIENT_SQUERY::sQuery>> m_Rows;
    // Of the rows drawn, by ID, whether the rules still ask a user's or group's signature.
    std::map<long, bool> m_UsersLacking;
    std::mutex m_RowsMx;
    std::map<long, std::vector<sAnalytic>> m_Analytics;
    std::mutex m_AnalyticsMx;
    HANDLE m_hLoading = nullptr;
    HANDLE m_hIdle = nullptr; // set while no worker holds the dialog
    int m_SavedWidth = 0, m_SavedHeight = 0;
    int m_ClientWidth = 0, m_ClientHeight = 0;
    DECLARE_MESSAGE_MAP()
};
