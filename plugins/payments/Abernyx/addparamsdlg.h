// The details of a payment order that the form does not show: who bears the
// charges, the commission account, the deal registration data, the operation
// code, currencies and countries, goods codes, and in bank edition 15 an
// additional account and the correspondent of the correspondent.
#pragma once
#include "controls/mirandel/pspnum.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/afx.h"

namespace abernyx {

enum {
    IDD_ADDPARAMS = 3714,
    IDD_ADDPARAMS_EDITION15 = 138,
    IDC_AP_CHARGES = 1064,
    IDC_AP_COMMISSION = 1082,
    IDC_AP_ADDACC = 1055,
    IDC_AP_DATE_FORM = 1105,
    IDC_AP_NEW_FORM = 1106,
    IDC_AP_NO_REG = 1124,
    IDC_AP_DATE = 1072,
    IDC_AP_PN1 = 1073,
    IDC_AP_PN2 = 1074,
    IDC_AP_PSPNUM = 21044,
    IDC_AP_SUM = 1075,
    IDC_AP_CURR = 1085,
    IDC_AP_CODE = 1076,
    IDC_AP_CHOOSE_CODE = 1077,
    IDC_AP_PCURR = 1078,
    IDC_AP_PDC = 1079,
    IDC_AP_PTC = 1080,
    IDC_AP_PCC = 1081,
    IDC_AP_TNVED = 1040,
    IDC_AP_CORR_ACC = 1114,
    IDC_AP_CORR_CODE = 1115,
    IDC_AP_CORR_NAME = 1116,
    IDC_AP_SUM_LABEL = 1086,
    IDC_AP_CURR_LABEL = 1087,
    IDC_AP_NUMBER_LABEL = 1088,
    IDC_AP_SLASH_LABEL = 1089,
};

// What the dialog edits, as the form keeps it between openings.
struct sAddParams {
    long Charges = 2; // 0 OUR, 1 BEN, 2 SHA
    IBAN CommissionAccount;
    IBAN AdditionalAccount;
    long NoRegistration = 0;
    Date DealDate{0L};
    CString Number1, Number2;
    PSPNum NewNumber;
    Money DealSum{0.0};
    long DealCurrency = -1;
    CString OperationCode;
    long ContractCurrency = -1;
    long PayerCountry = -1, SupplierCountry = -1, BeneficiaryCountry = -1;
    CString GoodsCodes;
    CString CorrAccount, CorrBankCode, CorrBankName;
};

class CAddParamsDlg : public CDialog {
public:
    CAddParamsDlg(CWnd* parent, bool locked);
    INT_PTR DoModal() override;

    // The values: set by the form before DoModal, read back after IDOK.
    sAddParams m_v;
    long m_nOwnerBankKind = 1;
    // Lengths of the operation code and of the two deal number parts (0: none).
    int m_nCodeLength = 0, m_nNumber1Length = 0, m_nNumber2Length = 0;

    // 0 date and two numbers, 1 the new format, 2 registration not required.
    int NumberForm() const { return m_nForm; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyNumberForm();
    void ChooseOperationCode();
    bool Refuse(const char* text, int focusId);
    void Enable(int id, bool on);

    bool m_locked;
    bool m_edition15;
    int m_nForm = 0;
    XComboBox m_charges;
    IbanEdit m_commissionEdit, m_additionalEdit;
    DateEdit m_dateEdit;
    StrEdit m_number1Edit, m_number2Edit;
    PSPNumEdit m_newNumberEdit;
    MoneyEdit m_sumEdit;
    CurrComboBox m_dealCurrencyCombo, m_contractCurrencyCombo;
    CRestrStrEdit m_codeEdit;
    AnalyticComboBox m_payerCountry{18}, m_supplierCountry{18}, m_beneficiaryCountry{18};
    CRestrStrEdit m_goodsEdit;
    StrEdit m_corrAccountEdit, m_corrCodeEdit, m_corrNameEdit;
};

} // namespace abernyx
