// The standing order's form view (CPlatDialog), its host dialog and the
// charges dialog. The controls are the template's; the form holds the values.
#pragma once
#include <memory>
#include <vector>

#include "classloader.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "plugrows.h"

class CurrComboBox;
class BankComboBox;

namespace standing {

class CStandingHost;

class CPlatDialog : public CFormView {
public:
    explicit CPlatDialog(CStandingHost* host);
    ~CPlatDialog() override;

    BOOL CreateIn(CWnd* host);
    // The form's values into the host's parameter list: 1 to go on, 0 when
    // the form has said why not.
    int SaveToParams();
    void NextControl();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // F1 in the form is answered as handled: the standing orders have no help of their own.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InitForm();
    void InitInputParam();
    void SetFieldLimits();
    void FillAccounts();
    void ShowValues();
    void TakeValues();
    long GetCurrencyMode();
    void UpdateCommands();
    void UpdateAmountInWords();
    void EnableAmountFields();
    void SetUnpControl(bool restricted);
    void AttachTypedControls();
    IBAN SelectedAccount(const sAccountItem** item = nullptr);
    void SelectAccount(const IBAN& account);
    long OrderOfPaymentType() const;

    void OnAccountChange();
    void OnAmountKillFocus();
    void OnAmountMode(bool text);
    void OnSelectBank();
    void OnSelectBeneficiary();
    void OnAddRegularClient();
    void OnSelectBudgetCode();
    void OnSelectOrderOfPayment();
    void OnOrderOfPaymentChange();
    void OnAdditional();

    CString Text(int id) const;
    void SetText(int id, const CString& text);
    void Enable(int id, bool on);

    CStandingHost* m_host;
    bool m_rouble;
    long m_clientCode = 0;
    CString m_payerName, m_payerUnp;
    long m_currencyMode = -1;
    bool m_denominated = false;
    Money m_amount;
    CString m_amountText;
    long m_currency = 0;
    long m_amountMode = 0;
    CString m_number;
    Date m_date{0L};
    CString m_sendingBank, m_sendingCode;
    IBAN m_payerAccount;
    Date m_term{0L};
    CString m_benName, m_benAccount, m_benUnp, m_bankName, m_bankCode, m_cbu;
    CString m_corrCode, m_corrAccount, m_corrName;
    CString m_orderOfPayment, m_budgetCode, m_thirdUnp;
    long m_urgent = 0;
    long m_charges = 0;
    IBAN m_commission;
    CString m_purpose;
    long m_purposeLengths[3] = {0, 0, 0};
    long m_unpLength = 0;
    bool m_unpRestricted = false;
    std::vector<std::unique_ptr<sAccountItem>> m_accounts;
    std::vector<long> m_accountCurrency;
    std::unique_ptr<CurrComboBox> m_currencies;
    std::unique_ptr<BankComboBox> m_banks;
    CClassLoader m_budgetPicker;
    // The typed edits on the template's controls; 1018 is one of the two UNP edits.
    DateEdit m_dateEdit, m_termEdit;
    MoneyEdit m_amountEdit;
    NumEdit m_sendingCodeEdit;
    UNNEdit m_payerUnpEdit, m_thirdUnpEdit, m_benUnpEdit;
    CRestrStrEdit m_benRestrEdit, m_corrCodeEdit, m_bankCodeEdit;
};

class CStandingHost : public CStdFormDlg {
public:
    CStandingHost(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                  CWnd* parent);
    ~CStandingHost() override;
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override;
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    BOOL OnInitDialog() override;
    // The width follows the form; only the height is taken from the profile.
    void LoadWindowSize() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    CPlatDialog* m_form = nullptr;
    CSize m_client{0, 0};
    DECLARE_MESSAGE_MAP()
};

// The charges code (0 OUR, 1 BEN, 2 SHA) and the commission account.
class CDopParamsDlg : public CDialog {
public:
    explicit CDopParamsDlg(CWnd* parent);
    long m_charges = 2;
    IBAN m_commission;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

} // namespace standing
