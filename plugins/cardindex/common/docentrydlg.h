// The dialog of one settlement document of a recall application (template
// 130): Selvaric's document in any currency with its full amount and the
// amount still to pay (CNotPaidDocValDlg), Tamborel2's payment demand with its
// amount and a button that takes a stored demand (CNotPaidDocDlg). The row is
// written only after every check passed.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "docrow.h"
#include "platform/win/afx.h"

class Account;

namespace cardindex {

enum {
    IDD_DOC_ENTRY = 130,
    IDC_DE_NAME_VAL = 1003,
    IDC_DE_NUMBER = 1004,
    IDC_DE_DATE = 1005,
    IDC_DE_SUM = 1006,
    IDC_DE_REST = 1007,
    IDC_DE_NAME = 1008,
    IDC_DE_PICK = 1009,
    IDC_DE_CURRENCY = 1011,
};

// The number of the currency with these ISO letters (GetCurrencyParamByISO
// on a connection of its own), or -1.
long GetCurrencyCodeByISO(const char* iso);

// The refusal of a typed document value, or empty when the row may be taken:
// every "not filled" rule of the dialog, a negative amount, and a "~", which
// would end the list's field inside the value.
CString CheckDocEntry(Layout layout, const CString& dateText, const sDocRow& row, long currency,
                      int* control);

class CNotPaidDocEntryDlg : public CDialog {
public:
    // mode: 0 add, 1 change; account: the application's (Tamborel2's picker).
    CNotPaidDocEntryDlg(Layout layout, sDocRow& row, int mode, const Account* account, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void PickDemand();
    UINT NameId() const { return m_layout == Layout::Selvaric ? IDC_DE_NAME_VAL : IDC_DE_NAME; }

    Layout m_layout;
    sDocRow& m_row;
    int m_mode;
    const Account* m_account;

    DateEdit m_dateEdit;
    StrEdit m_numberEdit;
    XComboBox m_nameCombo;
    CurrComboBox m_currencyCombo;
    FloatEdit m_sumFloat, m_restFloat;
    MoneyEdit m_sumMoney, m_restMoney;

    Date m_date{0L};
    CString m_number;
    long m_currency = -1;
    Money m_sum, m_rest;
};

} // namespace cardindex
