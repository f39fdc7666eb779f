// The form frame of the corporate card requests (CReqCorpCardDlg): a form
// view inside the host dialog that shows the client, lists the card accounts,
// reads the stored parameters and writes them back; and the check frame that
// serves both the host's OK and CheckQuery.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "accountcert.h"
#include "cardrules.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "cparam.h"
#include "squery.h"

namespace orn::accountcert {
class CCertTableGrid;
}

namespace orn::cards {

class CCardForm : public orn::accountcert::CCertForm {
public:
    CCardForm(UINT templateId, orn::accountcert::CCertHost* host);

    int Mode() const { return m_pHost->m_nMode; }
    std::vector<CParam>& Params() { return *m_pHost->m_pParams; }
    // The chosen account entry, or null.
    const sAccountItem* Chosen() const;

protected:
    // Client and UNP (1000, 1001), the account list into combo 1002, Ctrl+R.
    void InitCardForm(CurrencyFilter filter, long queryType = 0);
    // Text limits of the edits from the formats of the journal's list: a format
    // beginning "C" or "N", not "N13", without ",".
    void SetTextLimits(std::initializer_list<std::pair<const char*, int>> edits);
    // The stored card account chosen in the list. False (with the account
    // message added to failures, when given) when it is not listed.
    bool ReadStoredAccount(CString& failures, bool messageToFailures = true);
    // The account message of a stored account no longer listed.
    static const char* const kAccountNotListed;
    // "Ошибка при инициализации параметра(ов):" and the failures, when there are any.
    void ShowInitFailures(const CString& failures);
    // The chosen account into CardAcc (an empty text without one).
    void SaveAccount(CString& errors);
    // A stored table that did not read whole (fault not empty, what is
    // "Реестр" or "Список документов") is never cut unseen: the user confirms
    // once that the rows shown are stored, and the fault is then forgotten.
    // False when he does not.
    bool ConfirmShownRows(CString& fault, const char* what);
    // After the writers: the refusal shown (0), or the nameless entries dropped (1).
    int FinishSave(const CString& errors);
    void SelectAccount(int index);
    int SelectedAccount() const;
    // The contract parts (1003-1005): of the last stored request of the cache
    // section in a new or copied request, "-C-" for an empty middle when asked.
    void ContractFromCache(const char* section, bool defaultMiddle);
    // The contract parts as stored, each failure named in failures.
    void ReadContract(CString& failures);
    // The parts into their parameters.
    void SaveContract(CString& errors);
    // FinishSave, the contract parts first kept in the cache section when nothing was refused.
    int FinishSave(const CString& errors, const char* cacheSection);
    void ContractExchange(CDataExchange* pDX);
    // The add (1093), edit (1094) and delete (1095) buttons under a form's
    // grid: the grid's action done and true when id is one of them.
    static bool GridButton(orn::accountcert::CCertTableGrid& grid, int id);

    CString m_client, m_unp;
    CString m_contract[3];
    CardAccounts m_accounts;
    XComboBox m_accountCombo;
    StrEdit m_clientEdit, m_unpEdit;
};

// The check of a query record: reports a failure in the box "Сообщение" with
// the control to focus. notSetPattern is the "not set" text with %s for
// caption and name (and a third %s, filled with "отсутствует", when the
// pattern has one).
class CardCheck {
public:
    CardCheck(long queryType, CWnd* parent, int* control, const char* notSetPattern);
    // Runs the rules with the resources switched, the wait cursor shown and
    // every exception turned into -11.
    template <class F> long Run(HINSTANCE resources, F rules);

    // -11 after showing the "not set" text of the name (extra appended to the pattern).
    long NotSet(const char* name, int control, const char* extra = "", const CString& after = CString());
    // -11 after showing the message (none shown for an empty one).
    long Fail(const CString& message, int control = -1);
    // A contract's three parts go character by character into the print
    // cells, where a "~" would end its cell: -11 naming the first part that
    // holds one (parameters prefix1-3, controls firstControl on), else 1.
    long ContractWithoutTilde(const CString (&parts)[3], const char* prefix = "ContractNum",
                              int firstControl = 1003);
    CString Caption(const char* name) const { return orn::cards::Caption(m_type, name); }
    int MaxLength(const char* name) const { return orn::cards::MaxLength(m_type, name); }
    bool Defined(const char* name) const;
    const sQueryType& Type() const { return m_type; }

private:
    sQueryType& m_type;
    CWnd* m_parent;
    int* m_control;
    CString m_notSet;
};

// The input parameters of a record by name, for reading and rewriting.
class RecordParams {
public:
    explicit RecordParams(CLIENT_SQUERY::sQuery& query) : m_query(query) {}
    // The value, or null when the record has no such parameter.
    sInputParam* Find(const char* name);
    CString Text(const char* name);
    // A number; missing the empty value.
    long Number(const char* name, long missing = 0);
    // A date in the default layout; the empty date when missing or unreadable.
    Date DateOf(const char* name);
    // Writes the value when the record has the parameter.
    void Set(const char* name, const char* value);

private:
    CLIENT_SQUERY::sQuery& m_query;
};

// Whether the amount, to the cent, is zero or below: no amount a card
// request can carry (limits, transfers, disputed and returned sums).
bool NoPositiveAmount(double amount);

} // namespace orn::cards

#include "cardcheck_run.h"
