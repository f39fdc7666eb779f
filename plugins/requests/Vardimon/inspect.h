// The window "Коды налоговой инспекции": the document that holds the
// inspections' accounts, its grid and the dialog of one inspection.
#pragma once
#include <vector>

#include "codesgrid.h"
#include "controls/plovent/accedit.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/account.h"
#include "customselect.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "sortchain.h"

CBaseChildFrame* OpenInspectWindow();

// Sorts by the list's columns in order (1 bank code, 2 account, 3 currency,
// 4 name); equal values pass to the next column.
void SortInspects(std::vector<sTaxInspectCode>& rows, const std::vector<int>& columns);

class CInspectDoc : public CDirDoc<sTaxInspectCode> {
    DECLARE_DYNCREATE(CInspectDoc)
public:
    using CDirDoc::CDirDoc;
};

class CInspectView : public CCodesGridView<CInspectDoc> {
    DECLARE_DYNCREATE(CInspectView)
public:
    CInspectView();
    void OnInitialUpdate() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;

protected:
    afx_msg void OnAdd();
    afx_msg void OnEdit() override;
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
};

class CTaxInspectEditDlg : public CCodeEditDlg<sTaxInspectCode> {
public:
    // mode 0 adds (record null), 1 edits the caller's copy.
    CTaxInspectEditDlg(int mode, sTaxInspectCode* record, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    long m_bankCode = 0;
    Account m_account;
    long m_currency = 0;
    CString m_name;
    AccEdit m_accountEdit;
    CurrComboBox m_currencyCombo;
};
