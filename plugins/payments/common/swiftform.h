// The editor of a SWIFT transfer: the frame CFrameDialog (on CStdFormDlg)
// over the transfer form, one class for both editions. The form fills its
// controls from the journal's parameter list, keeps field 59's SWIFT lines
// up to date, lets the user pick banks from the bank directories, and on OK
// writes the parameters back; the frame then checks and stores the transfer.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyticchoice.h"
#include "cparam.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "swiftcheck.h"

class Account;
class AnalyticComboBox;
class BankComboBox;
class CClassLoader;
class CColorStatic;
class CHintStrEdit;
class CRestrStrEdit;
class CToolTipCtrl;
class FloatEdit;

namespace swift {

// The plug-in module's own instance, for its resources: each plug-in sets it
// when its resource table is registered.
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE module);

class CFrameDialog;

class CSwiftFormView : public CFormView {
public:
    CSwiftFormView(Edition edition, CFrameDialog* frame, UINT layout, int bank);
    ~CSwiftFormView() override;

    BOOL CreateIn(CWnd* frame);
    // The form's values into the frame's parameter list: 1, or -1 with the
    // reason shown.
    int SaveAllQueryParam();
    int Bank() const { return m_bank; }
    long GetRefJolvaneID() const { return m_refJolvaneID; }
    // The message the transfer had when the form opened (0 for a new one).
    long GetOpenedRefJolvaneID() const { return m_openedRefJolvaneID; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // F1: the edition's help file ("048MARVO.chm", "049MARVO.chm") beside the
    // application's profile.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter: the long texts move on, a button clicks, any other field stores
    // the transfer as OK does; Ctrl+R clears the option button in focus.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Tool tips of the SWIFT directory buttons (Cindravel).
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void InitForm();
    void LoadAllQueryParam();
    CString WithoutNonResidentMarks(const CString& purpose) const;
    void ApplyParamLimits();
    void UpdateSwiftText59();
    void UpdateOptions();
    void UpdateConversion();
    void ChooseSwiftBank(int codeId, int nameId, int optionA);
    void ChooseRussianBank();
    // The firm dictionaries: beneficiaries (kind 3) and banks (kind 4) chosen
    // into the form and saved from it.
    int SelectFirmRecord(long kind, std::map<std::string, CString>& out);
    void AddFirmRecord(long kind, const std::vector<std::pair<const char*, CString>>& values);
    void OnChooseBeneficiary();
    void OnSaveBeneficiary();
    void OnChooseBank57();
    void OnSaveBank57();
    void OnChooseBank56();
    void OnSaveBank56();
    void FocusNextControl();
    // Dunstaval's settings at the end of the set-up: IsEdit50 and the banks'.
    void ApplyFormSettings();
    // Button 1012: the currency-control details.
    void OnAdditionalParams();
    void OnAdditionalOperParams();
    // Button 1125: the linked text message (type 191) through the journal.
    void OnAdditionalInfo();
    // The payer: an organisation, or an entrepreneur with the identity
    // document whose text follows the payer's name.
    void UpdatePayerKind();
    void ShowPassport();
    void ReadPassport();
    void OnEntrepreneurPassport();
    // Dunstaval's field 26T and the parts of 77B.
    void InitBudgetFields();
    void EnableBudgetFields();
    void ShowPeriodControls();
    void FillPeriodNumbers();
    void RebuildField77B();
    bool Refuse(const char* text, int focus);
    bool ReadTypedAmount(int id, double& value) const;

    // The payer and field 57 kept in step with what the user picked: the
    // owner of the journal's account, the organisation's correspondent
    // account in the transfer currency, the Belarusian bank code list.
    void FillPayer();
    void OnCurrencyChanged();
    void OnBankCodeSelChange();
    void OnBankCodeKillFocus();
    void ApplyPurposeLimit();
    void UpdateField56Dependants();
    void OnDocDateKillFocus();
    void UpdateResidentMode();
    // Cindravel's country of registration of the beneficiary (1031).
    long Country() const;
    void SelectCountry(long code);
    void OnCountrySelChange();
    void UpdatePurposeLimit();
    long BankBY57() const;
    void SetBankBY57(long code);
    // Bank 13: field 57 by a Belarusian bank code (0) or by a BIC (1).
    void OnField57Kind(int kind);
    void InitBank13Fields();
    // The states of the fields when the form opens.
    void InitFieldStates();
    // Bank 7: the payer's UNP from the bank's settings for some accounts.
    void ApplyPayerUnpRule();
    // The purpose, charges and urgency.
    CRestrStrEdit* Restricted(int id);
    int Charges() const;
    void SetCharges(int charges);
    long Currency() const;
    bool ApplyField72(long currency, long convCurrency, bool conv, bool urgent, int charges);
    void OnUrgentClicked();
    void OnChargesClicked();
    void OnConvCurrencyKillFocus();
    void UpdateExtraChargeChecks();
    void UpdateField72Language();
    void OnPurposeLanguageChanged();
    void OnLatinPurposeKillFocus();
    void OnChoosePurpose();
    void OnPurposeLatChange();
    void OnChoosePaymentCode();
    void Enable(int id, bool on);
    void Show(int id, bool on);
    void SetReadOnly(int id, bool on);

    CString Text(int id) const;
    void SetText(int id, const CString& text);
    bool Checked(int id) const;
    void SetCheck(int id, bool on);
    long ComboData(int id) const;
    void SelectData(int id, long data);
    CString P(const char* name) const;

    Edition m_ed;
    CFrameDialog* m_frame;
    int m_bank;
    std::map<std::string, CString> m_values; // the parameters as loaded
    long m_currency = 0;
    CString m_accountIban;
    CColorStatic* m_warning = nullptr;
    // The edits that take only the characters of their set.
    std::vector<std::unique_ptr<CRestrStrEdit>> m_restricted;
    CHintStrEdit* m_receiverHint = nullptr; // Dunstaval's 5904
    long m_refJolvaneID = 0, m_openedRefJolvaneID = 0;
    bool m_isShort = false;                        // [Cindravel] IsShort of "OrnClient.ini"
    CString m_payerStatus;                         // the 26T code
    long m_ownerClient = 0;                        // the client owning the account; 0: the organisation's own
    std::vector<sAnalytic> m_corrAccounts;         // analytic type 558
    std::unique_ptr<BankComboBox> m_banksBY;       // 21708
    std::unique_ptr<AnalyticComboBox> m_countries; // 1031
    std::unique_ptr<CToolTipCtrl> m_tips;
    // The amounts, the rate and the number edits (their classes filter the keys).
    std::vector<std::unique_ptr<CWnd>> m_typed;
    FloatEdit* m_rate = nullptr;
    std::unique_ptr<CClassLoader> m_templates; // the purpose templates
    int m_field57Kind = -1;                    // bank 13: 0 a bank code of Belarus, 1 a BIC
    int m_charges = -1;                        // as last accepted
    bool m_urgent = false;
    CString m_latinBefore; // bank 1: the English purpose as last accepted
    DWORD m_latinSelection = 0;
    bool m_restoring = false;
};

class CFrameDialog : public CStdFormDlg {
public:
    CFrameDialog(Edition edition, int mode, std::vector<CParam>* params, Account* account, long* id,
                 long* status, CWnd* parent);
    ~CFrameDialog() override;

    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    Edition GetEdition() const { return m_ed; }

protected:
    long GetQueryType() const override;
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    BOOL OnInitDialog() override;
    void AfterStore(const CLIENT_SQUERY::sQuery& query) override;
    void OnCancel() override;
    // The Help command (Cindravel): the transfer's topic in the
    // application's help file.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    Edition m_ed;
    CSwiftFormView* m_form = nullptr;
};

// The editor run modally: 1 stored, 2 cancelled or refused at start.
int RunTransferForm(Edition edition, int mode, std::vector<CParam>* params, Account* account, long* id,
                    long* status, CWnd* parent);

} // namespace swift
