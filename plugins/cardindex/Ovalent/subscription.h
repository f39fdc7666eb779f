// The subscription form CSetOvalentDialog (template 129 "Подписка"): the
// subscribed query type, the sending period and times, the account, the
// operation and, on its panel, the subscribed query's input parameters.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "inparams.h"
#include "pluginlib/formdlg.h"
#include "pluginlib/querytype.h"

namespace ovalent {

enum {
    IDD_SUBSCRIPTION = 129,
    IDC_SB_TYPE = 1000,
    IDC_SB_PERIOD = 1001,
    IDC_SB_SUBSCRIBE = 1002,
    IDC_SB_REMOVE = 1003,
    IDC_SB_ACCOUNT = 1004,
    IDC_SB_ACCOUNT_LABEL = 1005,
    IDC_SB_START = 1006,
    IDC_SB_PANEL = 1007,
    IDC_SB_GRID = 1008,
    IDC_SB_START_LABEL = 1009,
    IDC_SB_END = 1010,
    IDC_SB_OPERATION = 1011,
    IDC_SB_END_LABEL = 1012,
    IDC_SB_INTERVAL_LABEL = 1013,
    IDC_SB_INTERVAL = 1014,
};

struct sSubscrType {
    long type = 0;
    CString name;
    long accountKind = 0; // 0 none, 1 rouble accounts, 2 the others, else all
};

struct sSubscrAccount {
    IBAN iban;
    long rouble = 0;
    CString name;
    long currency = 0;
};

// The interval as kept: the leading number when at most 180, else "0".
CString NormalInterval(const CString& text);

class CSetOvalentDialog : public CStdFormDlg {
public:
    CSetOvalentDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                      CWnd* parent);

protected:
    long GetQueryType() const override { return 10; }
    CString GetLayoutKey() const override { return "DialogParameters\\Ovalent\\CSetOvalentDialog"; }
    void LoadWindowSize() override;
    long EditedStatus(long status) const override { return status; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    int SaveForm() override;

    afx_msg void OnSubscribe();
    afx_msg void OnRemove();
    afx_msg void OnPanel();
    afx_msg void OnTypeChange();
    afx_msg void OnPeriodChange();
    afx_msg void OnAccountChange() { ShowAccount(); }
    afx_msg void OnIntervalChange();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);

private:
    void LoadLists();
    void FillAccounts(long kind);
    void ShowAccount();
    void SetPeriodControls();
    void ApplyOperation();
    void RebuildRows();
    void ClosePanel();
    long KindOf(long type) const;
    void Enable(int id, bool on);
    sQueryType* SelectedTypeRecord();

    long m_type = -1;
    long m_period = 2;
    Date m_start, m_end;
    CString m_interval;
    int m_operation = 0;
    long m_account = -1;
    bool m_byCurrency = false;
    long m_currency = 0;
    IBAN m_storedIban;
    CString m_dopParam;
    bool m_panelOpen = false;
    CSize m_openSize{0, 0};
    CSize m_lastSize{0, 0};
    CPoint m_gridPos{0, 0};
    long m_id, m_status;
    bool m_updating = false;
    std::vector<CString> m_writeErrors;

    std::vector<sSubscrType> m_types;
    std::vector<sQueryType> m_records;
    std::vector<sSubscrAccount> m_accounts;
    std::vector<sInParamRow> m_rows;
    std::vector<sAnalyticList> m_analytics;

    XComboBox m_typeCombo, m_accountCombo;
    AnalyticComboBox m_periodCombo{552};
    TimeEdit m_startEdit, m_endEdit;
    CInParamQueryWnd m_grid;

    DECLARE_MESSAGE_MAP()
};

} // namespace ovalent
