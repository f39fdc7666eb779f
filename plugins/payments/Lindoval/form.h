// The conversion payment order form (CKonvPlatDialog) and its host dialog:
// the form shows and takes the order's values; on OK the host has them
// written, checked by the order's check and by the parameter-check library,
// and stores the order.
#pragma once
#include <memory>
#include <vector>

#include "controls/mirandel/restredit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "conversion.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "plugins/payments/common/dopparamrow.h"

class CClassLoader;

namespace lindoval {

class CLindovalHost;

// What the additional parameters dialog edits; the form keeps it between openings.
struct sDopValues {
    long Charges = 0; // 0 OUR, 1 BEN, 2 SHA, -1 other
    CString AccComm;
    long AccCommCurr = -1;
    long OPORO = 0, OUROUR = 0;
    long PSPNoReg = 0;
    Date PSPDate{0L};
    CString PN1, PN2, PSPNum3;
    Money PS_Sum{0.0};
    CString CO;
    long PCurr = -1, PDC = -1, PTC = -1, PCC = -1;
    CString KodTNVED;
    CString PSPField2, PltDetail2, Table;
};

// The lengths the formats give the additional parameters' fields.
struct sDopLimits {
    int CO = 0, PN1 = 0, PN2 = 0, KodTNVED = 0, PSPField2 = 0, PltDetail2 = 0;
};

class CKonvPlatDialog : public CFormView {
public:
    CKonvPlatDialog(CLindovalHost* host, UINT layout);
    ~CKonvPlatDialog() override;

    // The layout the bank edition selects: 21137, 21139 or 3711.
    static UINT ChooseFormLayout();
    BOOL CreateIn(CWnd* host);
    // The form's values into the journal's list: 1 written, 0 stopped (told).
    int SaveToParams();
    void NextDlgCtrl();

    UINT Layout() const { return m_layout; }
    long Kind() const { return m_kind; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InitAfterCreate();
    void FillPayerAccounts();
    void LoadBankList();
    void ReadIniOptions();
    void ApplyParamFormats();
    void InitInputParam();
    long GetConversionKind();
    void ApplyKind(bool fromAccount);
    void OnPayerAccountChanged();
    void ArrangeRateButtons();
    void UpdateRussianRecipientFields();
    void UpdateCommandButtons();
    void UpdateConversionText();
    void OnRateButton(int id);
    void OnAmountKillFocus(int id);
    void OnConvCurrencyKillFocus();
    void UpdateEntrepreneurControls();

    void OnSelectBeneficiaryBank();
    void OnSelectBeneficiary();
    void OnAddBeneficiaryToClients();
    void OnBankInRBClicked();
    void OnOwnAccountClicked(bool setup);
    void OnEntrepreneurPassport();
    void OnSelectBudgetCode();
    void OnSelectAnalytic(long type, int id, const char* format);
    void OnAdditional();
    void OnPurposeTemplate();
    void UpdateLatinPurposeAccess();
    void UpdatePurposeLanguage();
    void OnLatinPurposeChanged();
    void OnUrgentClicked();
    void FillEntrepreneurAddInfo();
    void OnBankCodeKillFocus();
    void ApplyOurOurToBankCode();
    void AttachTypedControls();
    void SetRate(double rate);
    // The UNP edits the user types into: a wrong one is said and refused (0).
    int CheckTypedUnps();

    CString Text(int id) const;
    void SetText(int id, const CString& text);
    void Show(int id, bool show);
    // A control's rectangle in the form's coordinates (empty when there is none).
    CRect ChildRect(int id) const;
    void Enable(int id, bool enable);
    bool Checked(int id) const;
    long ComboData(int id) const;
    void SelectData(int id, long data);
    Date TypedDate(int id) const;
    Money TypedMoney(int id) const;
    double TypedRate() const;
    const sPayerAccount* ChosenAccount() const;
    void SelectAccount(const CString& iban);
    bool Refuse(const char* text, int focus, const char* caption = "Ошибка");

    CLindovalHost* m_host;
    UINT m_layout;
    // The typed edits on the template's controls.
    DateEdit m_dateEdit, m_execDateEdit, m_rateDateEdit;
    mutable MoneyEdit m_amountEdit, m_convAmountEdit;
    FloatEdit m_rateEdit;
    NumEdit m_budgetCodeEdit, m_voEdit;
    UNNEdit m_payerUnnEdit, m_thirdUnnEdit, m_benefUnnEdit;
    CRestrStrEdit m_benefRestrEdit, m_bankCodeEdit, m_corrCodeEdit;
    StrSymbEdit m_benefAccountEdit, m_corrAccountEdit;
    NaznStrEdit m_purposeEdit, m_latinPurposeEdit;
    CurrComboBox m_currencyCombo, m_convCurrencyCombo;
    int m_bank = 0;       // the edition the form works for
    int m_bankByName = 0; // before the branches' rule
    long m_kind = -1;
    long m_convCurrency = -1;
    long m_enableKonvers = 0;
    long m_version = 1;
    bool m_denomination = false;
    std::vector<sPayerAccount> m_accounts;
    std::vector<std::pair<long, CString>> m_banks;
    // Values without a control of their own.
    long m_senderBank = 0;
    long m_isFiz = 0;
    long m_passT = -1;
    CString m_passN, m_passDep, m_passIdent;
    // The identity document block the form appended to the payer name, cut again on saving.
    CString m_docBlock;
    Date m_passDate{0L};
    CString m_cbu2, m_codeR, m_fszn;
    sDopValues m_dop;
    sDopLimits m_dopLimits;
    int m_limitNazn[3] = {0, 0, 0};
    int m_limitName = 0, m_limitAddress = 0, m_limitPassDep = 0, m_limitUnnRec = 0;
    std::unique_ptr<CClassLoader> m_budgetChooser;
    std::unique_ptr<CClassLoader> m_templates;
    CString m_latinBefore;
    bool m_urgent = false;
    bool m_restoring = false;
    CString m_loadError;
};

class CLindovalHost : public CStdFormDlg {
public:
    CLindovalHost(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                  CWnd* parent);
    ~CLindovalHost() override;

    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    bool Denomination() const { return m_denomination; }

protected:
    long GetQueryType() const override;
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    BOOL OnInitDialog() override;
    void FocusControl(int controlId, int page) override;
    // The form's width and the height the user left (400 at first); never smaller than that width and 400.
    void LoadWindowSize() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    CKonvPlatDialog* m_form = nullptr;
    bool m_denomination = false;
    CSize m_client{0, 0};
    DECLARE_MESSAGE_MAP()
};

// The host dialog run modally: 1 after a save, 2 after Cancel.
int RunConversionForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                      CWnd* parent);

} // namespace lindoval
