// The receipt document's form: the sum received, the payment, the contract
// and the deal's registration, what the receipt is, its purpose and
// operation code, the payment kind with its amounts, the counterparty and
// the actual payer.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/choiceanalytic.h"
#include "plugins/currency/common/ftframe.h"
#include "plugins/currency/common/sumgrid.h"

namespace kilmorant {

// The check returns some of these ids as bare numbers (1013, 1037, 1052, 1058, 1061) to point at
// the failing control, so a change here must be made there too.
enum : UINT {
    IDD_FORM = 129,
    IDC_DOG_NUM = 1008,
    IDC_DOG_DATE = 1009,
    IDC_TOTAL = 1010,
    IDC_GRID = 1013,
    IDC_PLAT_DATE = 1018,
    IDC_PURPOSE = 1021,
    IDC_FACTORING = 1023,
    IDC_RETURN = 1024,
    IDC_INSURANCE = 1025,
    IDC_COUNTERPARTY = 1026,
    IDC_COUNTRY = 1027,
    IDC_FACT_PAYER = 1028,
    IDC_PRESENTED = 1031,
    IDC_PAPERS = 1032,
    IDC_REG_NUM = 1037,
    IDC_REG_NUM_PREV = 1038,
    IDC_AMOUNT_POST = 1051,
    IDC_VAL_POST = 1052,
    IDC_REG_OFF = 1053,
    IDC_PREPAY = 1055,
    IDC_POSTPAY = 1056,
    IDC_PAY_KIND = 1057,
    IDC_GOODS = 1058,
    IDC_SERVICES = 1059,
    IDC_OTHER = 1060,
    IDC_OPER_CODE = 1061,
    IDC_PURPOSE_LABEL = 1062,
    IDC_TRANSPORT_HINT = 1063,
};

// InitForm has to run before SaveInputParam, which asks the attached combos for the account and
// the yes/no choices.
class CKilmorantDlg : public ftrade::CForeignTradeView {
public:
    CKilmorantDlg();
    void InitForm() override;
    int SaveInputParam() override;

    // Holds the received sum and its currency; they have no member of their own and are loaded
    // into and saved from its row 0.
    CSummsGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void InitInputParam();
    void ApplyRegistrationOff();
    void UpdatePaymentKind();
    void UpdateTotal();
    void FillOperationCodes();

    XComboBox m_accountCombo, m_factoringCombo, m_returnCombo, m_insuranceCombo, m_payKindCombo, m_operCombo;
    CurrComboBox m_valPostCombo;
    AnalyticComboBox m_countryCombo{18};
    DateEdit m_platDateEdit, m_dogDateEdit, m_presentedEdit;
    StrEdit m_dogNumEdit, m_regNumEdit, m_regPrevEdit, m_purposeEdit, m_counterpartyEdit, m_factPayerEdit;
    MoneyEdit m_amountPostEdit, m_prepayEdit, m_postpayEdit, m_totalEdit;
    NumEdit m_papersEdit;

    // Operation codes behind the goods, services and other buttons, loaded once in InitForm so
    // that switching the type needs no new query.
    std::vector<sChoiceAnalytic> m_goods, m_services, m_other;

    Date m_platDate{0L}, m_dogDate{0L}, m_presented{0L};
    CString m_dogNum, m_regNum, m_regPrev, m_purpose, m_counterparty, m_factPayer;
    BOOL m_regOff = FALSE;
    // m_total is always m_prepay plus m_postpay. It is neither loaded from the parameters nor
    // saved to them.
    Money m_amountPost, m_prepay, m_postpay, m_total;
    // -1 marks a currency, country or operation code not chosen yet.
    long m_valPost = -1, m_country = -1, m_operCode = -1, m_factoring = 0, m_return = 0, m_insurance = 0,
         m_payKind = 0, m_papers = 1;
    // Zero-based index of the radio button; the OperType parameter is one higher.
    int m_operType = 0;
};

} // namespace kilmorant
