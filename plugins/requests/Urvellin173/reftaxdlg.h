// The form of the certificate of tax-payment obligations and the dialog of
// one of its payment orders.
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
#include "cparam.h"
#include "paytax.h"
#include "paytaxgrid.h"
#include "platform/win/afx.h"

class Account;

class CPayTaxesEditDlg : public CDialog {
public:
    // name is the form's name of the row's kind; the limits are 0 for none.
    CPayTaxesEditDlg(urvellin::sPayTaxRow& row, CString& name, int nameLimit, int numberLimit, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    urvellin::sPayTaxRow& m_row;
    CString& m_kindName;
    int m_nameLimit, m_numberLimit;
    StrEdit m_nameEdit, m_numberEdit;
    DateEdit m_dateEdit;
    MoneyEdit m_sumEdit;
    CString m_name, m_number;
    Date m_date{0L};
    Money m_sum;
};

class CRefPayTaxDlg : public CDialog {
public:
    CRefPayTaxDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                  CWnd* parent);

    static int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* second) {
        return urvellin::CheckQueryInternal(query, parent, control, second);
    }

    // The grid's requests.
    int EditRow(size_t index);
    // State -2 removes the row at the index; State -1 asks for a new further
    // order of the kind and inserts it there. 1 when the rows changed.
    int AddRemoveRow(long state, long kind, size_t index);
    urvellin::PayTaxRows& Rows() { return m_rows; }
    const urvellin::PayTaxRows& Rows() const { return m_rows; }
    const CString& KindName(long kind) const;
    bool OrdersGiven() const { return m_orders != 0; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetTextLimits();
    // Fills the form from the parameters; false when it ended with a message.
    bool InitInputParam();
    int SetInputParam();
    void LockForSalaryList();
    void EnablePeriod();
    void EnableOrders();
    void Warn(const CString& text);

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long *m_pId, *m_pStatus;
    CWnd* m_parent;

    Date m_date;
    IBAN m_acc;
    CString m_cbu, m_cbuAddress, m_client, m_period, m_dopInfo;
    int m_periodType = 0;
    long m_month = -1, m_year = -1, m_status = -1;
    int m_orders = 0;
    urvellin::PayTaxRows m_rows;
    urvellin::KindNames m_names;
    long m_salaryListId = 0;
    int m_nameLimit = 0, m_numberLimit = 0;

    DateEdit m_dateEdit;
    IbanEdit m_accEdit;
    StrEdit m_cbuEdit, m_cbuAddressEdit, m_clientEdit, m_periodEdit, m_dopInfoEdit;
    AnalyticComboBox m_monthCombo{920};
    XComboBox m_yearCombo, m_statusCombo;
    CPayTaxesWnd m_grid;
};
