// The currency operation information's form: a dialog with the grid of
// received sums, the purpose that chooses the allowed operation codes, the
// loan's dates that give its term, and the rate behind its check box.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/ftframe.h"
#include "plugins/currency/common/sumgrid.h"
#include "pluginlib/cparam.h"

namespace lanvessor {

enum : UINT {
    IDD_FORM = 129,
    IDC_DOG_NUM = 1008,
    IDC_DOG_DATE = 1009,
    IDC_RATE = 1010,
    IDC_GRID = 1013,
    IDC_PLAT_DATE = 1018,
    IDC_FREE_TEXT = 1021,
    IDC_COUNTERPARTY = 1026,
    IDC_COUNTRY = 1027,
    IDC_BANK_COUNTRY = 1028,
    IDC_PRESENTED = 1031,
    IDC_PAPERS = 1032,
    IDC_STATUS = 1040,
    IDC_LOAN_BEGIN = 1041,
    IDC_LOAN_END = 1042,
    IDC_PURPOSE_FIRST = 1044, // to 1050
    IDC_OPER_CODE = 1052,
    IDC_RATE_ON = 1054,
    IDC_TERM = 1055,
};

// The rate as the parameter takes it: at least two decimals, no trailing zeros beyond them.
CString FormatRate(double value);
// Whether the purpose (0 to 6) allows the operation code of that group.
bool PurposeAllows(int purpose, long code, long group);

class CVneshCtrDlg : public CDialog {
public:
    CVneshCtrDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void InitInputParam();
    int SaveInputParam();
    void FillOperationCodes(int purpose);
    void UpdateTerm();
    bool ChooseAccount(const IBAN& iban);
    CString ChosenAccount();

    int m_nMode;
    std::vector<CParam>* m_pParams;
    Account* m_pAccount;
    long m_nId, m_nStatus;
    ftrade::AccountList m_accounts;
    std::vector<sChoiceAnalytic> m_codes;

    CSummsGrid m_grid;
    XComboBox m_accountCombo, m_operCombo, m_statusCombo;
    AnalyticComboBox m_countryCombo{18}, m_bankCountryCombo{18}, m_termCombo{1004};
    DateEdit m_platDateEdit, m_dogDateEdit, m_beginEdit, m_endEdit, m_presentedEdit;
    StrEdit m_dogNumEdit, m_freeEdit, m_counterpartyEdit;
    FloatEdit m_rateEdit;
    NumEdit m_papersEdit;

    Date m_platDate{0L}, m_dogDate{0L}, m_begin{0L}, m_end{0L}, m_presented{0L};
    CString m_dogNum, m_freeText, m_counterparty, m_zaimFinish;
    int m_purpose = -1;
    long m_operCode = -1, m_status = -1, m_term = -1, m_country = -1, m_bankCountry = -1, m_papers = 1;
    BOOL m_rateOn = FALSE;
    double m_rate = 0;
};

} // namespace lanvessor
