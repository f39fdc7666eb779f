// The card-index state request form (query type 900): the period, the
// off-balance account, the sort keys and "only new documents", checked and
// stored ready to send.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "platform/win/mfc/dialog.h"

namespace kembrin {

// The module's record of type 900, read again by every form and check.
sQueryType& TypeRecord();

class CKembrinDlg : public CDialog {
public:
    CKembrinDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // 1 when the query may be stored, -11 after the reason was shown over the
    // parent; control names the control to focus (-1 when none). Sets
    // "IsRTF" to "1" in a valid query that has it.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery& query, CWnd* parent, long* control, long* page);

protected:
    void OnDateSortDoc();
    void OnDateSortPlaced();
    void OnSortPayOrder();
    void OnSortCurrency();
    DECLARE_MESSAGE_MAP()

private:
    void _InitInputParam();
    bool _SetInputParam();
    void Pair(int clicked, int other);

    int m_mode;
    std::vector<CParam>* m_params;
    Account m_account;
    long m_id, m_status;

    Date m_end;
    CString m_nbAcc;
    Date m_begin{0L};
    int m_onlyNew = 0, m_sortDateDoc = 0, m_sortDatePlaced = 0, m_sortPayOrder = 0, m_sortCurrency = 0;

    DateEdit m_beginEdit, m_endEdit;
    StrEdit m_accEdit;
};

} // namespace kembrin
