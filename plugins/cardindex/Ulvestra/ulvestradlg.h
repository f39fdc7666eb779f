// The claimant's application to change the account and bank details of
// payment demands in the card index (query type 91): the sending bank, the
// previous and the new account and bank, and the documents concerned.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "docgrid.h"
#include "doclist.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"
#include "platform/win/mfc/dialog.h"

namespace ulvestra {

class CUlvestraDlg : public CDialog {
public:
    CUlvestraDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void InitInputParam();
    bool SaveToParams();

    // 1 valid, -11 after the reason was shown over the parent; control names
    // the control to focus. Brings the record's bank names, BICs and client
    // name up to date once the accounts and banks passed.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery& query, CWnd* parent, long& control);

    std::vector<sDocRow>& Rows() { return m_rows; }

private:
    int m_mode;
    std::vector<CParam>* m_params;
    Account m_account;
    long* m_id;
    long* m_status;

    std::vector<sDocRow> m_rows;
    CDocWnd m_grid;
    long m_bankSend = -1, m_bankOld = 0, m_bankNew = 0;
    IBAN m_accOld, m_accNew;
    CString m_clientName;
    Date m_date;

    DateEdit m_dateEdit;
    BankComboBox m_bankSendBox, m_bankOldBox, m_bankNewBox;
    StrEdit m_clientEdit;
    IbanEdit m_accOldEdit, m_accNewEdit;
};

} // namespace ulvestra
