// The acceptance journal request form (query type 401): the account and the
// period, checked and stored ready to send.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "pluginlib/plugrows.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/mfc/dialog.h"

namespace pellamar {

// The module's record of type 401, read again by every form.
sQueryType& TypeRecord();

// The lines of the account box: each account in its print form, in IBAN mode
// followed by " (", the currency's ISO code and ")". National accounts first,
// then by account, then by currency.
std::vector<CString> AccountLines(const std::vector<std::unique_ptr<sAccountItem>>& items);

class CPellamarDlg : public CDialog {
public:
    CPellamarDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Fills the account box; answers the account list's result.
    long LoadAccountsList(long queryType);

    // 1 valid, -11 after the reason was shown over the parent. Sets the
    // record's status to 17.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery& query, CWnd* parent, long* control, long* page);

private:
    void SelectByPrefix(const CString& text);
    void Save();

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id, m_status;

    CComboBox m_accounts;
    DateEdit m_dateIn, m_dateOut;
};

} // namespace pellamar
