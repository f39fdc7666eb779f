// The MT940 statement request (query type 601): an account (or all accounts),
// its currency and a date; the check behind the form's OK and CheckQuery.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"
#include "platform/win/mfc/dialog.h"

namespace hollicent {

struct sAccListItem {
    IBAN Account;
    long Rouble = 0;
    char Name[256] = {};
    long Currency = 0;
};

// The client's open accounts, roubles first, then by account and currency.
// False after the database's error was shown.
bool LoadAccountList(std::vector<sAccListItem>& list);

// The caption of a parameter of query type 601; empty when it has none.
CString GetNameParam(const char* name);
// 1 when the request passes; -11 after the refusal was shown, with the
// control to go to in control.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control);

class CMT940RequestDlg : public CDialog {
public:
    CMT940RequestDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                     CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    int _SetInputParam();
    void ApplyAccountRule();
    void ApplyAllAccountsRule();
    afx_msg void OnAccountChange();
    afx_msg void OnAllAccounts();
    DECLARE_MESSAGE_MAP()

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id, m_status;

    IBAN m_acc;
    long m_chosen = -1;
    long m_curr = -1;
    Date m_date{0L};
    int m_allAccs = 0;
    std::vector<sAccListItem> m_list;
    long m_national = 974;

    XComboBox m_accCombo;
    CurrComboBox m_currCombo;
    DateEdit m_dateEdit;
};

} // namespace hollicent
