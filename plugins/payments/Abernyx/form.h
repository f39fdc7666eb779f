// The payment order form (CRubPlatDialog) and its host dialog (CStdFormDlg):
// the form shows and takes the order's values; the host checks, stores and
// asks the bank's database to check it, all or nothing.
#pragma once
#include <memory>
#include <vector>

#include "cparam.h"
#include "plugins/payments/common/linkedmessage.h"
#include "platform/win/cstring.h"
#include "platform/win/mfc/dialog.h"
#include "platform/win/mfc/view.h"

class Account;
class DateEdit;
class IBAN;
class CPayCheckTemplate;
namespace CLIENT_SQUERY {
class sQuery;
}
namespace orn::res {
struct DialogTemplate;
}
struct HELPINFO;

namespace abernyx {

class CRecipientLinks;

enum {
    IDD_HOST = 140,
    IDD_FORM_EDITION2 = 146,
    IDD_FORM = 3711,
    IDC_TAB = 1145,
    IDC_STATUS = 1203,
    IDC_FORM_PAGE = 3832,
    IDI_ORDER = 141,
    // The payer address label (its id in the original resources is the host's tab id).
    IDC_PAYER_ADDRESS_LABEL = 1146,
};

class CStdFormDlg;
class CPlatReestr;
struct sAddParams;

// A form view on its host dialog: it scrolls when the dialog is smaller than
// the form.
class CRubPlatDialog : public CFormView {
public:
    explicit CRubPlatDialog(CStdFormDlg* host);
    ~CRubPlatDialog() override;
    static UINT GetFormTemplateId();
    // The payee-side look-ups and the salary list link, set up by the host
    // once the form holds its values.
    std::unique_ptr<CRecipientLinks> m_links;

    // The values of the parameter list into the controls (once, on opening).
    void InitInputParam();
    // The form's own rules, then its values into the parameter list: 1 to go on;
    // otherwise the user has been told why and the focus is on the field.
    int CheckForm();
    // The check template of the order the form holds from its opening (mode 0,
    // version 0); null before it opens.
    const CPayCheckTemplate* Template() const { return m_template.get(); }

    // Button 1178: the entrepreneur's identity document in its dialog; on OK
    // the payer name carries the new block.
    void EditEntrepreneurPassport();
    // Editions 8 and 14, an entrepreneur payer: from 100 base values on, the
    // identity document comes from the organisation's settings where the
    // order has none and goes into the payer name; below, none is carried.
    void ApplyEntrepreneurPassport(int flag);
    // Buttons 1110 and 1111: the tax payment certificate the order settles.
    void ChooseTaxCertificate();
    void ClearTaxCertificate();
    // Button 3: the details the form does not show, in their dialog; the form
    // keeps them and writes them on OK.
    void EditAdditionalParams();
    const sAddParams& AdditionalParams() const { return *m_add; }
    // Button 1007: the payee from the regular clients (the firm dictionary's,
    // or the plug-in's own list when the dictionary cannot be created).
    void ChooseRegularClient();
    // Button 1014: the payee into the regular clients.
    void AddRegularClient();
    // Button 1126: the additional text message (type 190) sent with the order,
    // made or changed through the journal's query manager.
    void EditTextMessage();
    // After the order is stored: the message names it (its ID, number and date).
    static void SetRefJolvaneID(const CLIENT_SQUERY::sQuery& order, long messageId, CWnd* parent);
    // The two halves of SetRefJolvaneID, so that the host writes the link in
    // the order's own transaction and speaks to the user once it is over.
    using LinkResult = linkedmsg::LinkResult;
    static LinkResult WriteRefJolvaneID(const CLIENT_SQUERY::sQuery& order, long messageId);
    static void ReportRefJolvaneID(const LinkResult& result, long messageId, CWnd* parent);
    long GetRefJolvaneID() const { return m_refJolvaneID; }
    // 1 when the payer is an individual entrepreneur.
    long GetIsFiz() const { return m_isFiz; }

    // The set-up around the values (formsetup.cpp): the edits limited by
    // their parameters' formats, before the values come in; what the list
    // says by mode, edition and owner bank beyond the fields themselves;
    // and, once the values and links are in, what the edition hides, locks
    // and asks.
    void SetLimits();
    void ApplyInputParamRules();
    void FinishSetUp();
    // The choosers and the help of the form (formchoosers.cpp): the choice
    // buttons beside the budget code and the payment queue, added to a form
    // template (and the service-centre button of edition 2's).
    static void AddChooserItems(orn::res::DialogTemplate& t);
    // The controls of single editions, hidden: the identification numbers of
    // payer and payee (edition 17) and the overdraft box (edition 15).
    static void AddEditionItems(orn::res::DialogTemplate& t);
    void ChooseBudgetCode();
    void ChoosePaymentQueue();
    // F1 on the form: "009MARVO.chm" beside the profile; 1 when the help opened.
    BOOL ShowHelp(const HELPINFO* info);
    // The tax payment certificate's controls: edition 7 only, for a resident
    // payee on balance account 3812 or 3819 of an order no salary list owns.
    void UpdateTaxCertificateControls(bool nonResident);

    // The focus to the next field, as Tab moves it.
    void NextDlgCtrl();

protected:
    // Enter in a field: the next field; with Ctrl or Alt held the order is saved.
    void OnOK();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The host owns the form.
    void PostNcDestroy() override {}
    // Enter walks the fields (and leaves the purpose), presses a focused
    // button, saves with Ctrl or Alt; Escape closes nothing.
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString Text(int id) const;
    // The amount as typed, 0 when it cannot be read.
    double TypedAmount() const;
    int Refuse(const char* text, int focusId);
    // The payer caption, the name and address edits and the passport button as
    // the payer kind and the form's layout say.
    void ShowPayerKind();
    // The purpose's lines by the check template: none may start with "-" or
    // ":" or be blank, the third line of the second part holds no "/". 0 with
    // the offending place selected.
    int CheckTextLayout(const char* field, int controlId);
    // The form's own rules after the required fields: 1 to go on.
    int CheckFormRules(double amount, const IBAN& payee);
    // Stage 2 of the acceptance: every field of the payment instruction, in
    // the order of the instruction, checked against its parameter's format and
    // written; the findings gathered in errors.
    void WriteInstructionFields(std::vector<CParam>& params, CString& errors);
    // The identification-number edits of payer and beneficiary, where the form has them.
    void ShowIdNumberFields(bool show);
    // The payee's account decides: budget captions and the budget code, the
    // payment queue default, then the non-resident layout and the deal data.
    void UpdateBudgetLayout();
    // The non-resident block shown (1) or hidden and emptied (0).
    int UpdateNonResidentLayout();
    // Focus leaving the payee bank list: the deal data follow the payee.
    void ApplyAdditionalParamRule();
    // 1 when the payee may carry deal data (a non-resident or a transit account).
    int UpdateSpecialRecipientFlag();
    int IsNonResidentPayee() const;
    // Edition 17 shows the second payee UNP for balance account 1702.
    void SetRecipientUNP(const CString& unp);
    void OnPayeeBankChange();
    void OnPayeeAccountKillFocus();
    void OnAmountKillFocus();
    void OnNumberChange();
    void OnQueueChange();
    // The payment date must be a date of this century's years; the execution
    // date follows it where the bank pays on the order's day.
    void OnDateKillFocus();
    // Characters outside the payment set are mended in place, the caret kept.
    void ValidateControlText(int id);
    // The VAT sum from the amount and the rate into 1093.
    void CalcVatSum();
    void OnVatPhrases();
    // Appends the VAT phrases the flags ask for to text (at most maxLength);
    // 0 when one would not fit (what fitted stays).
    int InsertVatPhrases(double amount, long rate, double& vat, bool withRate, bool withAmount,
                         bool withTotal, CString& text, int maxLength);
    void InsertPaymentCode();
    // The VAT rate chosen in 1091: -2 none, -1 not chosen.
    long VatRate() const;
    CString AmountInWords(double amount) const;
    // Clears what a resident payee outside balance accounts 3021 and 3819 cannot carry.
    void ResetDealData(bool keepCommission);
    // A budget payee's payment code is given and known to the budget code directory.
    int CheckBudgetCode(const IBAN& payee);
    // The urgent flag against the payee's bank and residency; a question the
    // user answers with OK sets or clears it and the rules go on. 0 to stop.
    int CheckUrgentRules(double amount, const IBAN& payee);
    // The purpose code by the payee, the amount and the owner bank.
    void UpdateNaznCode(double amount, const IBAN& payee);
    // The payee bank chosen in the list, 0 none.
    long PayeeBankCode() const;
    // "Внести в список" needs a payee name, bank and account.
    void UpdateAddClientButton();
    // The payee's values from a regular client.
    void SetPayee(const CString& name, long bankCode, const CString& account, const CString& unp,
                  const CString& purpose);
    // After a regular client filled the payee: the layouts follow the new payee.
    void AfterClientChosen(int specialBefore);
    void ReadAdditionalParams();
    // What the order carries without a control of its own, and the lists' choices.
    void ReadCarriedParams();
    void FillCodeLists();
    void ShowControl(int id, bool show);
    // "Version" of "INI\Abernyx.ini" (default 1).
    static long ReadFormVersion();

    CStdFormDlg* m_host;
    // The entrepreneur payer and the identity document (PassT -1 none).
    long m_isFiz = 0;
    long m_passType = -1;
    CString m_passNumber, m_passDepartment, m_passIdent;
    // The identity document block the form appended to the payer name, cut again on saving.
    CString m_docBlock;
    long m_passIssued = 0; // day number, 0 none
    CString m_refPayTaxID;
    long m_refJolvaneID = 0;
    // The purpose code; below 0 until one is known.
    long m_naznCode = -1;
    int m_edition = 0;
    // What the form carries without a control of its own.
    CString m_codeR, m_fszn, m_payerIdNumber, m_benIdNumber;
    long m_overDraft = 0;
    long m_monthZP = -1;
    // The account owner's name and address as read on opening.
    CString m_ownerName, m_ownerAddress;
    // The VAT phrases last put into the additional information: rate, amount, total, none.
    CString m_vatPhrases[4];
    // Deal data are allowed (a non-resident or transit payee).
    int m_specialRecipient = 0;
    // The payment queue was last defaulted for a budget payee ("13") or another ("22").
    bool m_queueBudgetDefault = false, m_queueOtherDefault = false;
    // Payer name edit height as the template made it.
    int m_nameHeight = -1;
    bool m_inTextFix = false;
    // The order's date: a date field as every form's, typed in place.
    std::unique_ptr<DateEdit> m_dateEdit;
    // The three VAT phrase boxes, kept for the next form of the organisation.
    int m_insertVat[3] = {1, 1, 1};
    std::unique_ptr<CPayCheckTemplate> m_template;
    std::unique_ptr<sAddParams> m_add;
    // What the set-up and the choosers keep (formsetup.cpp).
    struct sSetup;
    struct sSetupDeleter {
        void operator()(sSetup* setup) const;
    };
    std::unique_ptr<sSetup, sSetupDeleter> m_setup;
    sSetup& Setup();
    // The choice buttons take their picture; the budget directory is loaded.
    void SetUpChoosers();
    // A new or copied entrepreneur's order: the name cut to leave room for
    // the identity document, which comes from the organisation's settings.
    void TakeEntrepreneurFromSettings();
    // The controls the set-up and the choosers react to; TRUE when handled.
    BOOL OnSetupCommand(UINT id, UINT code);
};

class CStdFormDlg : public CDialog {
public:
    CStdFormDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                CWnd* parent);
    ~CStdFormDlg() override;

    int m_nMode;
    std::vector<CParam>* m_pParams;
    Account* m_pAccount;
    long* m_pID;
    long* m_pStatus;

    // The parameter-check module of the program folder: 1 passed; a module or
    // export that is missing refuses, so nothing is stored unchecked.
    static long RunExternalCheck(CLIENT_SQUERY::sQuery& query, CWnd* owner);
    // Stores the checked query, runs the database's check and tells the linked
    // message which order it goes with, all in one transaction: a refusal, a
    // failure or a crash on the way keeps none of it. 1 stored, else the
    // result shown.
    long Store(CLIENT_SQUERY::sQuery& query);

    void Accept();

    // Edition 9 carries the attached list page.
    static bool HasListPage();
    // 0 the form, 1 the attached list.
    void SelectPage(int page);
    CPlatReestr* ListPage() const { return m_list.get(); }
    // The pages in the tabs' display area (edition 9), or the form over the
    // client area above the buttons.
    void FitPages();
    // The dialog's height that shows the whole form, within the work area.
    int WholeFormHeight();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The check asks whether it runs under the form.
    afx_msg LRESULT OnFormQuery(WPARAM wParam, LPARAM lParam);
    // The buttons, the tabs and the page follow the dialog's size; it never
    // becomes smaller than the form's width and 475 pixels.
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CRubPlatDialog> m_form;
    std::unique_ptr<CPlatReestr> m_list;
    // The client size the last WM_SIZE left (0 before the first), the window
    // size kept for the profile, the minimum tracking size.
    int m_clientWidth = 0, m_clientHeight = 0;
    int m_width = 0, m_height = 0;
    int m_minWidth = 0, m_minHeight = 0;
};

} // namespace abernyx

int RunPaymentOrderForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                        CWnd* parent);
