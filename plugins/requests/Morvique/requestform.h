// The form of the card and RBS numbers request (template 129): how the bank
// is to sort its answer. A new or copied request is stored ready to send (17).
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"

namespace morvique {

enum {
    IDD_CARD_REQUEST = 129,
    IDC_SORT_OWNER = 1012,
    IDC_SORT_RBS = 1013,
    IDC_SORT_CURRENCY = 1014,
};

constexpr long kRequestType = 200;

class CCardRequestDlg : public CDialog {
public:
    CCardRequestDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                    CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id;
    long m_status;
    int m_sort = 0;
};

int RunCardRequestForm(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                       CWnd* parent);

} // namespace morvique
