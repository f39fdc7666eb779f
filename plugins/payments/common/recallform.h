// The form of a recall (template 129): the client, the application's date,
// the recalled order (account, number, date, and the amount and beneficiary
// or the currency, by the kind) and its ID when it was picked from the list.
// OK writes the journal's parameters, checks the recall and stores it.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "pluginlib/formdlg.h"
#include "recallaccounts.h"
#include "recallkind.h"

namespace recall {

class CRecallDlg : public CStdFormDlg {
public:
    CRecallDlg(const sRecallKind& kind, int mode, std::vector<CParam>* params, long id, long status,
               CWnd* parent);
    ~CRecallDlg() override;

    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override { return m_kind.queryType; }
    CString GetLayoutKey() const override;
    // The form keeps the template's size.
    void LoadWindowSize() override {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int SaveForm() override;

private:
    void LoadFromParams();
    void SetTextLimits();
    void ChooseOrder();
    void TakeRegularClient();
    void AddRegularClient();
    void UpdateAddClient();
    void OnAccountChange();
    void Warn(const char* text, int control);

    const sRecallKind& m_kind;
    long m_id;
    long m_status;
    AccountList m_accounts;

    StrEdit m_numberEdit, m_recNameEdit;
    DateEdit m_appDateEdit, m_dateEdit;
    XComboBox m_accountCombo;
    MoneyEdit m_amountEdit;
    CurrComboBox m_currencyCombo;
    IbanEdit m_recAccEdit;
    BankComboBox m_bankCombo;

    CString m_client, m_unp, m_number, m_docId, m_orderId, m_recName, m_bankName;
    Date m_appDate{0L};
    Date m_date{0L};
    IBAN m_account;
    Money m_amount;
    long m_currency = -1;
    IBAN m_recAcc;
    long m_bank = -1;
    // The regular-client buttons' pictures, the control library's.
    HBITMAP m_takeBitmap = nullptr;
    HBITMAP m_addBitmap = nullptr;
};

} // namespace recall

namespace recall {

// What the plug-in's exports do: the form run modally (its result: 1 saved,
// 2 cancelled) and the check of a stored recall (1, or -11 after the reason
// was shown). No exception leaves them.
int RunRecallForm(const sRecallKind& kind, int mode, std::vector<CParam>* params, long id, long status,
                  CWnd* parent);
long CheckRecallQuery(const sRecallKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent);

} // namespace recall
