// What the payment order form fills from elsewhere on the payee's side: the
// individual recipient (payment type 1) with the purpose prefix the user
// cannot edit, the staff dictionary's choice, the local budget look-up of
// editions 3 and 6, and the link to the salary list that owns the order
// (editions 2, 7 and 17), which locks what the list decides.
#pragma once
#include <memory>
#include <vector>

#include "cparam.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;
class NaznStrEdit;
namespace orn::res {
struct DialogTemplate;
}

namespace abernyx {

class CStdFormDlg;
class CLinkReflector;

enum {
    IDC_PAYMENT_TYPE = 1117,
    IDC_FIO_FL = 1119,
    IDC_ACC_FL = 1120,
    IDC_FL_GROUP = 1121,
    IDC_FL_NAME_LABEL = 1122,
    IDC_FL_ACC_LABEL = 1123,
    IDC_FL_CHOOSE = 1128,
};

class CRecipientLinks {
public:
    CRecipientLinks(CWnd& form, CStdFormDlg& host);
    ~CRecipientLinks();

    // The payment type list and the individual's group, below the form's other controls.
    static void AddTemplateItems(orn::res::DialogTemplate& t);

    // Once the form holds its values: the purpose edits take their locks, the
    // controls report to this object, the payment type and the individual
    // come from the parameters, then the salary list link, the payment type's
    // rules and the budget look-up run.
    void Attach();

    void OnPaymentTypeChange();
    void UpdateAccountPrefix();
    void ChooseStaff();
    int CheckLocalBudgetAccount();
    void ApplySalaryListLink();

    int PrefixLength() const { return m_prefixLength; }
    // 0 an ordinary payment, 1 to one individual.
    int PaymentType() const;
    int LockedLength() const { return m_lockedLength; }

private:
    CString Text(int id) const;
    void LockPurpose();

    CWnd& m_form;
    CStdFormDlg& m_host;
    std::unique_ptr<NaznStrEdit> m_purpose;
    std::unique_ptr<NaznStrEdit> m_addPurpose;
    // The controls whose notifications come here (type list, staff button,
    // the individual's and the payee UNP edits).
    std::vector<std::unique_ptr<CLinkReflector>> m_reflectors;
    int m_prefixLength = 0; // the individual's prefix at the purpose's start
    int m_lockedLength = 0; // what the salary list decides after it
};

} // namespace abernyx
