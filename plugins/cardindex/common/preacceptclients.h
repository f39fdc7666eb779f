// The pre-acceptance plug-ins' own list of regular clients (analytic codes of
// type 800), offered when the firm dictionary cannot be loaded: the list
// CClientListDlg (template 3712) with its grid CClientsWnd, the client dialog
// CClientEditDlg (135) and the filter CClientFilterDlg (3713).
#pragma once
#include <vector>

#include "controls/plovent/accedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/rowcommands.h"

namespace cardindex {

enum {
    IDD_PA_CLIENT = 135,
    IDD_PA_CLIENTS = 3712,
    IDD_PA_CLIENTS_FILTER = 3713,
    IDR_PA_CLIENTS_MENU = 6338,
    IDC_PC_GRID = 1021,
    IDC_PC_ADD = 1034,
    IDC_PC_CHANGE = 1035,
    IDC_PC_DELETE = 1036,
    IDC_PC_FILTER = 1037,
    IDC_PC_NAME = 1023,
    IDC_PC_BANK = 1039,
    IDC_PC_ACCOUNT = 1040,
    IDC_PC_UNP = 1004,
};

// The account and UNP kept in contents #1 as "/account/UNP/".
CString ClientContents(const CString& account, const CString& unp);
void SplitClientContents(const char* contents, CString& account, CString& unp);

class CClientListDlg;

class CClientsWnd : public orn::rowcommands::CRowCommandGrid<CClientsWnd, CBaseGridWnd> {
public:
    static const orn::rowcommands::Handlers<CClientsWnd> kRowCommands;

    void Attach(CClientListDlg* dlg);
    // Reads "GetClients" again; keep: the current row stays where it was.
    void Reload(bool keep);
    // The code of the current row; false without one.
    bool CurrentCode(long& code);
    void SelectCode(long code);
    void AddClient();
    void ChangeClient();
    void DeleteClients();

    CString GetClassNameA() override { return "CClientsWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    std::vector<sChoiceAnalytic> clients;
    sChoiceAnalytic filter;

private:
    void Sort();
    std::vector<ROWCOL> m_sortColumns;
    CClientListDlg* m_dlg = nullptr;
};

class CClientListDlg : public CDialog {
public:
    CClientListDlg(long& code, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd() { m_grid.AddClient(); }
    afx_msg void OnChange() { m_grid.ChangeClient(); }
    afx_msg void OnDelete() { m_grid.DeleteClients(); }
    afx_msg void OnFilter();

    long& m_code;
    CClientsWnd m_grid;

    DECLARE_MESSAGE_MAP()
};

// The client dialog (filter = false) and the filter dialog (true) over one record.
class CClientEditDlg : public CDialog {
public:
    CClientEditDlg(sChoiceAnalytic& record, bool filter, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnNameChange();

    sChoiceAnalytic& m_record;
    bool m_filter;
    CString m_name, m_unp;
    long m_bank = 0;
    Account m_account;
    StrEdit m_nameEdit, m_unpEdit;
    AnalyticComboBox m_bankCombo{3};
    AccEdit m_accountEdit;
    bool m_checking = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace cardindex
