// The form of a card-index recall application (template 132): Selvaric's
// recall of settlement documents (189) and Tamborel2's recall of a payment
// demand (94). The header, the client's accounts and the list of documents in
// its grid; OK writes the parameters, runs the plug-in's check and stores the
// query (16 when new, an edited one keeps its state but 20 becomes 16).
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "docgrid.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"
#include "pluginlib/plugrows.h"
#include "pluginlib/squery.h"

class sQueryType;

namespace cardindex {

enum {
    IDD_RECALL_APP = 132,
    IDR_DOC_MENU = 129,
    IDC_RA_ACCOUNT = 1000,
    IDC_RA_BANK = 1002,      // Tamborel2: the sending bank
    IDC_RA_PAYERACC = 1003,  // Tamborel2
    IDC_RA_PAYERNAME = 1004, // Tamborel2
    IDC_RA_BENNAME = 1008,   // Selvaric
    IDC_RA_BENACC = 1009,    // Selvaric
    IDC_RA_CBU = 1012,       // Selvaric
    IDC_RA_GRID = 1013,
    IDC_RA_DATE = 1014,
    IDC_RA_PICK = 1015, // Tamborel2: "Выбрать требование"
    IDC_RA_CLIENT = 1016,
    ID_DOC_EDIT = 32771,
    ID_DOC_ADD = 32772,
    ID_DOC_DELETE = 32773,
};

// The check of a plug-in: 1, or -11 after the reason was shown; control
// receives the id of the field at fault.
using CheckFn = long (*)(CLIENT_SQUERY::sQuery* query, CWnd* parent, long* control, long* page);

struct sAppKind {
    Layout layout;
    long queryType;
    CheckFn check;
};

// The type's record with its parameter definitions, one per module and type.
sQueryType& AppQueryType(long type, bool reload = false);

class CNotPaidAppDlg : public CDialog, public IDocListOwner {
public:
    CNotPaidAppDlg(const sAppKind& kind, int mode, std::vector<CParam>* params, Account* account, long* id,
                   long* status, CWnd* parent);
    ~CNotPaidAppDlg() override;

    const DocRows& DocList() const override { return m_rows; }
    void OnAddDoc() override;
    void OnEditDoc() override;
    void OnDeleteDoc() override;
    CWnd* OwnerWnd() override { return this; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool Selvaric() const { return m_kind.layout == Layout::Selvaric; }
    void InitInputParam();
    int SetInputParam();
    void LoadAccountsList();
    void OnSelectDemand();
    void Warn(const CString& text, const char* caption = "Предупреждение");
    // The amounts of a row in words.
    void SpellRow(sDocRow& row);
    Account NativeAccount() const;

    const sAppKind& m_kind;
    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long* m_id;
    long* m_status;

    Date m_date;
    IBAN m_chosen;
    CString m_client;
    CString m_cbu;
    CString m_benName;
    IBAN m_benAcc;
    long m_bank = -1;
    IBAN m_payerAcc;
    CString m_payerName;
    int m_denominated = 0;

    std::vector<std::unique_ptr<sAccountItem>> m_accounts;
    DocRows m_rows;
    std::unique_ptr<CNotPaidDocGrid> m_grid;

    DateEdit m_dateEdit;
    XComboBox m_accountCombo;
    IbanEdit m_benAccEdit, m_payerAccEdit;
    StrEdit m_payerNameEdit;
    BankComboBox m_bankCombo;
};

// What the plug-ins' form exports do: the form run modally, its result
// answered (1 saved, 2 cancelled); no exception leaves it.
int RunRecallApp(const sAppKind& kind, int mode, std::vector<CParam>* params, Account* account, long* id,
                 long* status, CWnd* parent);

} // namespace cardindex
