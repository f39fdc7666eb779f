// The window "Коды платежей в бюджет": the document that holds the codes, its
// grid and the dialog of one code.
#pragma once
#include <vector>

#include "customselect.h"
#include "plugins/shared/dirloader/dirdoc.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "sortchain.h"

// Opens the window as the host's task; null when it cannot be made.
CBaseChildFrame* OpenPayCodesWindow();

// Sorts the codes by the first usable column of the list (1 chapter, 2 to 9
// the kinds as the grid shows them, 10 the name); that column alone decides.
void SortPayCodes(std::vector<sBudgetPayCode>& rows, const std::vector<int>& columns);

class CCustomDoc : public CDirDoc<sBudgetPayCode> {
    DECLARE_DYNCREATE(CCustomDoc)
public:
    using CDirDoc::CDirDoc;
};

class CCustomView : public CBaseGridView {
    DECLARE_DYNCREATE(CCustomView)
public:
    CCustomDoc* Doc() const { return static_cast<CCustomDoc*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CCustomView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The document's row of the current cell, or -1.
    int CurrentRow();

protected:
    void StartLoad(bool refresh);
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CPayCodeEditDlg : public CDialog {
public:
    // mode 0 adds a code (record null), 1 edits the record in place.
    CPayCodeEditDlg(int mode, sBudgetPayCode* record, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // The code added (mode 0) or edited.
    const sBudgetPayCode& Record() const { return *m_record; }

private:
    int m_mode;
    sBudgetPayCode m_own;
    sBudgetPayCode* m_record;
    long m_chapter = 0, m_article = 0;
    CString m_name;
    int m_flags[7] = {};
};
