// CInOutParamsDoc and CInOutParamsView: one query's input parameters and the
// fields of the bank's answers, in a journal frame of their own.
#pragma once
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "platform/win/docworker.h"

class CQueryChildFrame;

struct sInOutParamRow {
    long Direction = 0; // 0 input, 1 answer
    CString Name, Caption, Format, Value;
    bool Header = false; // the heading row of its group
};

class CInOutParamsDoc : public CDocument {
    DECLARE_DYNCREATE(CInOutParamsDoc)
public:
    CInOutParamsDoc() = default;
    CInOutParamsDoc(CQueryChildFrame* frame, CWnd* owner, long queryId);
    ~CInOutParamsDoc() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // A second load while one runs returns at once.
    bool StartLoad();
    void Sort(long key);
    size_t Count();
    bool Row(size_t index, sInOutParamRow& out);
    bool IsBusy() const { return m_Busy.load() != 0; }

    CQueryChildFrame* m_pFrame = nullptr;
    CWnd* m_pOwner = nullptr;
    long m_QueryID = 0;
    HWND m_viewWnd = nullptr; // told when the rows are in

private:
    // The worker's job: the rows of the query; the view is told at its end.
    void Load(HWND view);
    std::atomic<long> m_Busy{0};
    std::mutex m_Mutex;
    std::vector<sInOutParamRow> m_Rows;
    CDocLoadWorker m_Worker; // last: it ends before the members its load fills
};

// "Просмотр параметра": one parameter whole, its value in a text field.
class CInOutViewParamDlg : public CDialog {
public:
    CInOutViewParamDlg(const sInOutParamRow* row, CWnd* parent);
    ~CInOutViewParamDlg() override;
    CString m_Name, m_Caption, m_Format, m_Value;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    CString SizeSection() const;
    const sInOutParamRow* m_row;
    CFont m_bold;
    HICON m_icon = nullptr;
    int m_lastCx = 0, m_lastCy = 0, m_width = 0, m_height = 0;
    DECLARE_MESSAGE_MAP()
};

class CInOutParamsView : public CBaseGridView {
    DECLARE_DYNCREATE(CInOutParamsView)
public:
    CInOutParamsView();
    CInOutParamsDoc* Doc() const;
    void OnInitialUpdate() override;
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    // A group's heading lies across the row.
    CGXRange* GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The parameter of a row in its own dialog.
    void ShowParam(long index);
    // Escape closes the window, as it closes a dialog.
    BOOL ProcessKeys(UINT message, UINT ch, UINT repeat = 1, UINT flags = 0) override;

protected:
    // The load's end: the rows are shown, their columns as wide as their texts.
    afx_msg LRESULT OnRowsIn(WPARAM, LPARAM);
    afx_msg void OnShowParam();
    afx_msg void OnUpdateShowParam(CCmdUI* ui);
    long CurrentIndex();
    DECLARE_MESSAGE_MAP()

private:
    bool m_rowsShown = false;
};
