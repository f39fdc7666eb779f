// The picker of the payment order (type 9) a text message goes with: the
// orders of the form's account entered in a period, read with one statement
// over the query tables (standard SQL, every value bound) on a connection of
// its own, listed in a read-only grid.
#pragma once
#include <string>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/acclist.h"

namespace jolvane {

enum {
    IDD_PAYMENT_PICKER = 135,
    IDC_PP_GRID = 1004,
    IDC_PP_TODAY = 1024,
    IDC_PP_PERIOD = 1025,
    IDC_PP_FROM = 1026,
    IDC_PP_TO = 1027,
};

// The statement: the orders with a number, a date, an amount and a currency
// the currency dictionary knows, oldest first (a state the dictionary does not
// name is shown empty); in IBAN mode only orders of an
// account with an IBAN, which names it.
std::string PaymentsStatement(bool ibanMode);

// Appends the orders of the account entered from `from` to `to` (both
// included); false when the statement failed (what was read stays).
bool LoadPayments(const Account& account, const Date& from, const Date& to, std::vector<CAccList>& rows);

class CSelAccTabWnd : public CBaseGridWnd {
public:
    CSelAccTabWnd();
    CString GetClassNameA() override { return "CSelAccTabWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(m_rows.size()); }
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // Sorts positions [first, last] by a key of CAccList (0 ascending, 1 descending).
    void SortList(int key, int direction, size_t first, size_t last);

    std::vector<CAccList> m_rows;
};

class CSelectPaymentDlg : public CDialog {
public:
    CSelectPaymentDlg(const Account* account, CWnd* parent = nullptr);

    // The order of the current row after OK: 1 with its ID, amount, number,
    // date (read in the current date layout; 0 when it does not read) and
    // currency; 0 when there was none.
    int GetSelected(CString& id, Money& amount, CString& number, Date& date, CString& currency);

    CSelAccTabWnd& Grid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void SetToday();
    void ShowPeriod();
    void Reload();

    Account m_account;
    bool m_haveAccount = false;
    Date m_from{0L};
    Date m_to{0L};
    bool m_filling = false;
    CSelAccTabWnd m_grid;
    DateEdit m_fromEdit;
    DateEdit m_toEdit;
    bool m_picked = false;
    CAccList m_selected{CAccList::kCurrencyForm};
};

} // namespace jolvane
