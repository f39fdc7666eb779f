// The account request form (query type 196): the date of the request and,
// on the first layout, whether all accounts or their changes are asked for.
// The file into which the bank's accounts will be written is named after the
// request's number.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "platform/win/mfc/dialog.h"

namespace irvantle {

class CAccReqDlg : public CDialog {
public:
    CAccReqDlg(int mode, std::vector<CParam>* params, Account* account, long queryId, long status,
               CWnd* parent, UINT templateId = 0);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    static CString GetNewNumber();
    static CString FileForNumber(const CString& number);

protected:
    virtual void LoadParams();
    virtual int SaveParams();
    virtual bool Sync() const { return false; }

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_queryId, m_status;
    Date m_requestDate;
    int m_typeReq = -1;
    int m_passportSync = 0;
    CString m_number, m_fileFromBank;
    DateEdit m_date;
};

// The layout without the kind of request, which also asks the bank for the
// passport data.
class CAccReqSyncDlg : public CAccReqDlg {
public:
    CAccReqSyncDlg(int mode, std::vector<CParam>* params, Account* account, long queryId, long status,
                   CWnd* parent);

    // Ctrl+R clears a focused radio button and runs its click; "+" and "-"
    // reach the focused control as they are (the date steps by a day).
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    bool Sync() const override { return true; }
};

} // namespace irvantle
