// The IBAN account request form: one line of text; OK stores the request.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "pluginlib/cparam.h"
#include "platform/win/mfc/dialog.h"

namespace nestoral {

class CIbanRequestDlg : public CDialog {
public:
    CIbanRequestDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                    CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id, m_status;
};

} // namespace nestoral
