// The payment order form (CRubPlatDialog) and its host dialog (CStdFormDlg):
// the form shows and takes the order's values; the host checks, stores and
// asks the bank's database to check it, all or nothing.
#pragma once
#include <memory>
#include <vector>

#include "cparam.h"
#include "win/cstring.h"
#include "win/mfc/dialog.h"

class Account;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace abernyx {

enum {
    IDD_HOST = 140,
    IDD_FORM_EDITION2 = 146,
    IDD_FORM = 3711,
    IDC_TAB = 1145,
    IDC_STATUS = 1203,
    IDC_FORM_PAGE = 3832,
};

class CStdFormDlg;
class CPlatReestr;

class CRubPlatDialog : public CDialog {
public:
    explicit CRubPlatDialog(CStdFormDlg* host);
    static UINT GetFormTemplateId();

    // The values of the parameter list into the controls (once, on opening).
    void InitInputParam();
    // The form's own rules, then its values into the parameter list: 1 to go on;
    // otherwise the user has been told why and the focus is on the field.
    int CheckForm();

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    CString Text(int id) const;
    int Refuse(const char* text, int focusId);

    CStdFormDlg* m_host;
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
    // Stores the checked query and runs the database's check in one
    // transaction; on refusal nothing is kept. 1 stored, else the result shown.
    long Store(CLIENT_SQUERY::sQuery& query);

    void Accept();

    // Edition 9 carries the attached list page.
    static bool HasListPage();
    // 0 the form, 1 the attached list.
    void SelectPage(int page);
    CPlatReestr* ListPage() const { return m_list.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::unique_ptr<CRubPlatDialog> m_form;
    std::unique_ptr<CPlatReestr> m_list;
};

} // namespace abernyx

int RunPaymentOrderForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                        CWnd* parent);
