// What the foreign-trade plug-ins share: the client's account list, the
// captions of a type's parameters, and the frame of their check, which walks
// the record's parameters once, runs the first rule (an account is given),
// the plug-in's own rules and the account rules, then the plug-in's last
// steps, and shows a failure with the control it belongs to.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "pluginlib/plugrows.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "pluginlib/formdlg.h"
#include "pluginlib/sizefollow.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

class CWnd;
class XComboBox;

namespace ftrade {

// The account combo of the forms.
constexpr int IDC_ACCOUNT = 1034;

// The client's open accounts, every one of them, owned by the list.
struct AccountList {
    AccountList() = default;
    AccountList(const AccountList&) = delete;
    AccountList& operator=(const AccountList&) = delete;
    ~AccountList() { Clear(); }
    void Clear();
    // OrnAccountsList's result (1: loaded), sorted national accounts first,
    // then by IBAN, then by currency.
    long Load();
    std::vector<sAccountItem*> items;
};

bool IsIbanInList(const IBAN& iban, const std::vector<sAccountItem*>& list);
// The caption of the definition whose name is the name exactly; empty when none.
CString GetParamCaption(const sQueryType& type, const char* name);
// The text of an account in the account combo: in IBAN mode with its
// currency's letter code, else with " - рубли" or " - валюта".
CString AccountComboText(const sAccountItem& item);

class CForeignTradeCheck {
public:
    // type: the module's record of the query type, loaded again when it has
    // no definitions; resources: the plug-in's module.
    CForeignTradeCheck(sQueryType& type, long queryType, HINSTANCE resources)
        : m_type(type), m_queryType(queryType), m_resources(resources) {}
    virtual ~CForeignTradeCheck() = default;

    // 1 when the record passes, -11 otherwise (the reason shown over the
    // parent). control: the form control of the failed rule, or -1; page -1.
    long Run(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page);

protected:
    // One parameter of the walk, in the record's order.
    virtual void OnParam(sInputParam& param) {}
    // The plug-in's rules after the first: true to go on; false with the
    // message and the control set.
    virtual bool Rules(CLIENT_SQUERY::sQuery& query, CString& message, int& control) { return true; }
    // After the account was found.
    virtual void LastSteps(CLIENT_SQUERY::sQuery& query) {}

    // The "not set" message of a parameter (string 20006 of the control library).
    CString NotSet(const char* name) const;

    sQueryType& m_type;

private:
    long RunRules(CLIENT_SQUERY::sQuery& query, int& control, CString& message);

    long m_queryType;
    HINSTANCE m_resources;
};

// The plug-in's check as the host runs it.
using CheckFn = long (*)(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page);

// The form view of a foreign-trade document inside its host dialog.
class CForeignTradeView : public CFormView {
public:
    // A field taking the focus is scrolled into view, seven lines inside.
    explicit CForeignTradeView(UINT templateId) : CFormView(templateId) { SetFocusScrollMargin(7); }
    // Creates the window, then initialises the form.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Fills the fields from the parameters (after the lists are made).
    virtual void InitForm() = 0;
    // The fields into the journal's parameters: 1 to go on, 0 (told) to stay.
    virtual int SaveInputParam() = 0;

    // The client's accounts into the combo (1034), each item's data its account.
    void FillAccountCombo(XComboBox& combo);
    // Chooses the combo's account with that IBAN; false when there is none.
    bool ChooseAccount(XComboBox& combo, const IBAN& iban);
    // The chosen account's IBAN in plain form, empty when none.
    CString ChosenAccount(XComboBox& combo);
    // Text limits from the parameters' formats for the named fields.
    void SetFieldLimits(std::initializer_list<std::pair<const char*, int>> fields);

    CStdFormDlg* m_pHost = nullptr;
    AccountList m_accounts;

protected:
    // The host owns the form.
    void PostNcDestroy() override {}
    // Enter (OK) in a field saves through the host's OK.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The host dialog (template 130: OK and Cancel) around a form view.
class CForeignTradeDlg : public CStdFormDlg {
public:
    CForeignTradeDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                     CWnd* parent, long queryType, const char* pluginName, CForeignTradeView* form, CheckFn check,
                     sQueryType& typeRecord);
    ~CForeignTradeDlg() override;

    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    CForeignTradeView* Form() { return m_form.get(); }

protected:
    long GetQueryType() const override { return m_queryType; }
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    // The form's full width with the frame and a scroll bar; the stored
    // height (550 by default), never below 550.
    void LoadWindowSize() override;
    // The form fills the dialog above a strip of 45 pixels with OK and Cancel.
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    long m_queryType;
    CString m_pluginName;
    std::unique_ptr<CForeignTradeView> m_form;
    CheckFn m_check;
    CSizeFollower m_follower;
};

// The host's template: OK and Cancel in a dialog the form fills.
orn::res::DialogTemplate HostTemplate();
// Runs the host modally: 1 when the query was stored, 2 otherwise.
int RunForeignTradeForm(CForeignTradeDlg& dlg);

// AddEditQuery of a foreign-trade plug-in: under the module's resources,
// open(), which shows the form, answers 1 when the query was stored and 2
// otherwise; without a parameter list, or when open() throws (the error
// shown), 2.
template <class Open>
int OpenForeignTradeForm(HINSTANCE module, const std::vector<CParam>* params, Open open) {
    CModuleResourceManage resources(module);
    try {
        if (!params) return 2;
        return open();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в AddEditQuery", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 2;
}

} // namespace ftrade
