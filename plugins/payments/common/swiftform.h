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

#include "cparam.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "swiftcheck.h"

class Account;
class CColorStatic;
class CRestrStrEdit;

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

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // F1: the edition's help file ("048MARVO.chm", "049MARVO.chm") beside the
    // application's profile.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter: the long texts move on, a button clicks, any other field stores
    // the transfer as OK does; Ctrl+R clears the option button in focus.
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void InitForm();
    void LoadAllQueryParam();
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
    void FocusNextControl();
    // Dunstaval's settings at the end of the set-up: IsEdit50 and the banks'.
    void ApplyFormSettings();
    // Button 1012: the currency-control details.
    void OnAdditionalParams();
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
    long m_refJolvaneID = 0;
    bool m_isShort = false; // [Cindravel] IsShort of "OrnClient.ini"
    CString m_payerStatus; // the 26T code
};

class CFrameDialog : public CStdFormDlg {
public:
    CFrameDialog(Edition edition, int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent);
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

    Edition m_ed;
    CSwiftFormView* m_form = nullptr;
};

// The editor run modally: 1 stored, 2 cancelled or refused at start.
int RunTransferForm(Edition edition, int mode, std::vector<CParam>* params, Account* account, long* id,
                    long* status, CWnd* parent);

} // namespace swift
