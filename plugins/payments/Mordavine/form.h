// The currency payment order form (CValPlatDialog) and its host dialog: the
// form shows and takes the order's values and writes them into the journal's
// parameter list; the host checks the order and stores it.
#pragma once
#include <vector>

#include "classloader.h"
#include "controls/mirandel/restredit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "cparam.h"
#include "dopparams.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"

namespace mordavine {

class CMordavineHost;

class CValPlatDialog : public CFormView {
public:
    explicit CValPlatDialog(CMordavineHost* host);
    ~CValPlatDialog() override;

    // Makes the window inside the host and fills it.
    BOOL CreateIn(CWnd* host, const CRect& rect);
    // The edits limited by the parameter formats; the values of the list.
    void ApplyParamFormats();
    void LoadFromParams();
    // The form's values into the list: 1, or 0 after the writer's message.
    int SaveToParams();
    void NextControl();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The host owns the form.
    void PostNcDestroy() override {}

private:
    void InitForm();
    void AttachTypedControls();
    void ApplyLayout();
    CString Text(int id) const;
    void SetText(int id, const CString& text);
    void Show(int id, bool show);
    void Enable(int id, bool enable);
    double Amount(int id) const;
    double Rate() const;
    Date TypedDate(int id, bool* readable = nullptr) const;
    void SetDate(int id, const Date& date);

    // Field logic.
    void RecomputeAmountText();
    void UpdateUnpLabel();
    void ConversionRule();
    void UrgencyCaption();
    void ChargesRule();
    void ChargesExtras();
    void GarantText();
    void CorrTypeRule();
    void BankTypeRule(bool changed);
    void ChooseBank(bool correspondent);
    void ChooseClient();
    void AddClient();
    void ChooseQueue();
    void AppendToPurpose(const CString& text);
    void SenderOnCurrency();
    void MendPurpose();
    void PayerKindRule();
    void EditPassport();
    void RebuildSender();
    void EditDopParams();
    void SalaryListRules();
    long ChargesCode() const;

    CMordavineHost* m_host;
    // The typed edits and lists on the template's controls.
    DateEdit m_dateEdit, m_execDateEdit;
    mutable MoneyEdit m_amountEdit, m_convAmountEdit;
    FloatEdit m_rateEdit;
    NumEdit m_budgetCodeEdit;
    UNNEdit m_thirdUnpEdit;
    CRestrStrEdit m_corrCodeEdit, m_bankCodeEdit;
    StrSymbEdit m_corrAccEdit, m_recAccEdit, m_recUnpEdit;
    CurrComboBox m_currencyCombo, m_convCurrencyCombo;
    int m_bankNo = 0;
    int m_mode = 0;
    std::vector<CParam>* m_params = nullptr;
    IBAN m_payer;
    long m_accountCurrency = 0;
    long m_clientCode = 0;
    CString m_clientName, m_clientUnp, m_clientAddress;
    std::vector<sAnalytic> m_list558, m_list571;
    CClassLoader m_swift, m_russian, m_chooser;
    long m_ownBankCode = 0;
    CString m_ownBic;

    // Held values beside the controls.
    long m_isFiz = 0;
    long m_passType = -1;
    CString m_passNumber, m_passDep, m_passIdent;
    // The identity document block the form appended to the sender, cut again on saving.
    CString m_docBlock;
    Date m_passDate{0L};
    long m_refSalaryId = 0;
    sDopValues m_dop;
    sDopLimits m_dopLimits;
    int m_senderLimit = 0, m_addressLimit = 0, m_depLimit = 0, m_unpLimit = 0;
    int m_corrType = -1, m_bankType = -1; // selections to apply once the window exists
    CString m_recAccountHeld;
    CString m_ochPlat;
    bool m_created = false;
    HBITMAP m_searchBitmap = nullptr, m_addBitmap = nullptr;
    bool m_mendingPurpose = false;
    int m_protectedHead = 0; // the purpose's head a salary list gave, kept
    CString m_purposeHead, m_lastPurpose;
};

class CMordavineHost : public CStdFormDlg {
public:
    CMordavineHost(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                   CWnd* parent);
    ~CMordavineHost() override;

    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    CValPlatDialog* Form() const { return m_form; }

protected:
    long GetQueryType() const override;
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    void LoadWindowSize() override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    // The first size: the whole form within the screen.
    void FitWholeForm();
    void Layout(int cx, int cy);

    CValPlatDialog* m_form = nullptr;
    CSize m_client{0, 0};
    DECLARE_MESSAGE_MAP()
};

// The host run modally: 1 after OK, 2 after Cancel.
int RunCurrencyOrderForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                         CWnd* parent);

} // namespace mordavine
