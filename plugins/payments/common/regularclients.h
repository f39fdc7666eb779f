// The payment plug-ins' own list of regular clients, used when the firm
// dictionaries cannot serve: the list dialog with its grid and filter, and the
// dialog that adds or changes one client. The clients are the store of
// regularclient.h (analytic codes 800 and 803 of one number).
#pragma once
#include <vector>

#include "controls/plovent/accedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/ostrevan/choiceanalytic.h"
#include "foreignclient.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/rowcommands.h"

enum {
    IDD_REGULAR_CLIENT = 135,
    IDD_REGULAR_CLIENTS = 3712,
    IDD_REGULAR_CLIENTS_FILTER = 3713,
    IDR_REGULAR_CLIENTS_MENU = 6338,
    IDC_RC_NAME = 1039,
    IDC_RC_BANK = 1041,
    IDC_RC_ACCOUNT = 1042,
    IDC_RC_UNN = 1003,
    IDC_RC_CBU = 1088,
    IDC_RC_PURPOSE = 1062,
    IDC_RC_GRID = 1044,
    IDC_RC_ADD = 1034,
    IDC_RC_CHANGE = 1035,
    IDC_RC_DELETE = 1036,
    IDC_RC_FILTER = 1038,
    ID_RC_ADD = 3270,
    ID_RC_CHANGE = 3271,
    ID_RC_DELETE = 3272,
    IDD_FOREIGN_CLIENT = 21133,
    IDD_FOREIGN_CLIENTS_MENU = 6339,
    IDC_FC_NAME = 21008,
    IDC_FC_INN = 21007,
    IDC_FC_UNP = 1003,
    IDC_FC_ACCOUNT = 21005,
    IDC_FC_BANK = 21023,
    IDC_FC_BANK_CODE = 21025,
    IDC_FC_CORRESPONDENT = 21024,
    IDC_FC_CORR_CODE = 21026,
    IDC_FC_CORR_ACCOUNT = 21027,
};

// Which directory of regular clients: the payment order's (its dialogs and
// menu, a purpose kept with each client), the payment request's (dialogs
// 3750 and 3749, menu 6374, no purpose), or the type 801 of the conversion
// and currency orders (the client dialog 21133, their own columns and record
// layout).
struct sRegularClientsKind {
    UINT listDialog = IDD_REGULAR_CLIENTS;
    UINT clientDialog = IDD_REGULAR_CLIENT;
    UINT menu = IDR_REGULAR_CLIENTS_MENU;
    bool purpose = true;
    eClientLayout layout = eClientLayout::Order;
};
constexpr sRegularClientsKind kOrderClients{};
constexpr sRegularClientsKind kRequestClients{3750, 3749, 6374, false};
constexpr sRegularClientsKind kConversionClients{IDD_REGULAR_CLIENTS, IDD_FOREIGN_CLIENT, IDD_FOREIGN_CLIENTS_MENU,
                                                 false, eClientLayout::Conversion};
constexpr sRegularClientsKind kCurrencyClients{IDD_REGULAR_CLIENTS, IDD_FOREIGN_CLIENT, IDD_FOREIGN_CLIENTS_MENU,
                                               false, eClientLayout::Currency};

// The part n of a client's contents 1 ("/account/UNP/CBU/"): 1 account, 2 UNP, 3 CBU.
CString RegularClientPart(const sChoiceAnalytic& client, int n);
// A purpose record's text: its three contents joined, every "/" dropped.
CString RegularClientPurpose(const sChoiceAnalytic& purpose);

// Adds or changes one client with its purpose (a client with a code above 0 is
// changed). IDOK once stored; in change mode the caller's record then holds
// the new values, in creation mode it is left as it was.
class CClientDlg : public CDialog {
public:
    CClientDlg(CWnd* parent, sChoiceAnalytic* client, const sRegularClientsKind& kind = kOrderClients);
    INT_PTR DoModal() override;

    CString m_strName;
    long m_nBank = 0;
    Account m_account;
    CString m_strUNN;
    CString m_strCBU;
    CString m_strPurpose;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnNameChange();
    afx_msg void OnPurposeChange();
    DECLARE_MESSAGE_MAP()

private:
    void Correct(CEdit& edit);

    sChoiceAnalytic* m_client;
    sRegularClientsKind m_kind;
    bool m_change;
    bool m_correcting = false;
    CEdit m_nameEdit;
    AnalyticComboBox m_bankCombo{3};
    AccEdit m_accountEdit;
    UNNEdit m_unnEdit;
    NumEdit m_cbuEdit;
    CEdit m_purposeEdit;
};

// Adds or changes one client of type 801 ("Постоянный клиент" 21133). A
// field that would not fit the record is named and nothing is stored. IDOK
// once stored; in change mode the caller's record then holds the new values.
class CRegularClientDlg : public CDialog {
public:
    CRegularClientDlg(CWnd* parent, sChoiceAnalytic* client, const sRegularClientsKind& kind);
    INT_PTR DoModal() override;

    sForeignClient m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    sChoiceAnalytic* m_client;
    sRegularClientsKind m_kind;
    bool m_change;
    UNNEdit m_unnEdit;
};

class CClientListDlg;

// The grid of the list: name, account, bank code, UNP and CBU of each client,
// sorted by the column headers pressed in turn.
class CClientsWnd : public orn::rowcommands::CRowCommandGrid<CClientsWnd, CBaseGridWnd> {
public:
    static const orn::rowcommands::Handlers<CClientsWnd> kRowCommands;

    explicit CClientsWnd(CClientListDlg* owner);

    CString GetClassNameA() override { return "CClientsWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // Reads the open clients through the filter; keepCell keeps the current
    // cell (on the last row when the list became shorter).
    void Reload(bool keepCell);
    // The client of a grid row (from 1), or null.
    const sChoiceAnalytic* ClientAt(ROWCOL row) const;
    // The row of the current cell, 0 when there is none.
    ROWCOL CurrentRow();

    void Add();
    void Change();
    void Delete();
    void Filter();

    std::vector<sChoiceAnalytic> m_clients;
    // The name, the bank (relation 1 code) and contents "/account/UNP/".
    sChoiceAnalytic m_filter;
    std::vector<int> m_sortKeys;

private:
    void Sort();
    eClientLayout Layout() const;
    CClientListDlg* m_owner;
};

// The list of regular clients: answers IDOK with the chosen client's code.
class CClientListDlg : public CDialog {
public:
    CClientListDlg(long* code, CWnd* parent, const sRegularClientsKind& kind = kOrderClients);
    CClientListDlg(long& code, CWnd* parent) : CClientListDlg(&code, parent) {}
    INT_PTR DoModal() override;
    CClientsWnd& Grid() { return m_grid; }
    const sRegularClientsKind& Kind() const { return m_kind; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    long* m_code;
    sRegularClientsKind m_kind;
    CClientsWnd m_grid;
};

// The name the later payment plug-ins know it by.
using CRegularClientsDlg = CClientListDlg;

// The filter of the list: a name part and a bank.
class CClientFilterDlg : public CDialog {
public:
    CClientFilterDlg(CWnd* parent, sChoiceAnalytic* filter);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    sChoiceAnalytic* m_filter;
    CString m_strName;
    long m_nBank = -1;
    Account m_account;
    CString m_strUNN;
    CEdit m_nameEdit;
    AnalyticComboBox m_bankCombo{3};
    AccEdit m_accountEdit;
    UNNEdit m_unnEdit;
};

// Reads a client and its purpose as the form takes them: 1, or the failing
// read's result (shown to the user, except a purpose that does not exist,
// which leaves the purpose empty).
struct sRegularClient;
long ReadRegularClient(long code, sRegularClient& client, CWnd* owner);
