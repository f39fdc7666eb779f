// The window "Коды платежей в бюджет": the document that holds the codes, its
// grid and the dialog of one code.
#pragma once
#include <vector>

#include "codesgrid.h"
#include "customselect.h"
#include "platform/quintarel/basechildframe.h"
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

class CCustomView : public CCodesGridView<CCustomDoc> {
    DECLARE_DYNCREATE(CCustomView)
public:
    CCustomView();
    void OnInitialUpdate() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;

protected:
    afx_msg void OnAdd();
    afx_msg void OnEdit() override;
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
};

class CPayCodeEditDlg : public CCodeEditDlg<sBudgetPayCode> {
public:
    // mode 0 adds a code (record null), 1 edits the record in place.
    CPayCodeEditDlg(int mode, sBudgetPayCode* record, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    long m_chapter = 0, m_article = 0;
    CString m_name;
    int m_flags[7] = {};
};
