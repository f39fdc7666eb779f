// CInOutParamsDoc and CInOutParamsView: one query's input parameters and the
// fields of the bank's answers, in a journal frame of their own.
#pragma once
#include <atomic>
#include <mutex>
#include <vector>

#include "quintarel/basegridview.h"
#include "win/afx.h"

class CQueryChildFrame;

struct sInOutParamRow {
    long Direction = 0; // 0 input, 1 answer
    CString Name, Caption, Format, Value;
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
    static UINT LoadProc(LPVOID document);
    void Sort(long key);
    size_t Count();
    bool Row(size_t index, sInOutParamRow& out);
    bool IsBusy() const { return m_Busy.load() != 0; }

    CQueryChildFrame* m_pFrame = nullptr;
    CWnd* m_pOwner = nullptr;
    long m_QueryID = 0;

private:
    std::atomic<long> m_Busy{0};
    std::mutex m_Mutex;
    std::vector<sInOutParamRow> m_Rows;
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
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

protected:
    DECLARE_MESSAGE_MAP()
};
