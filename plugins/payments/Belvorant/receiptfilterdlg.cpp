// The filter dialog of the register of receipts of funds.
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "reestr.h"
#include "reestrres.h"

// Created with the dialog object, so the constructor can set up the combo boxes before they have
// windows.
struct CReceiptFilterDlg::Controls {
    DateEdit dateFrom, dateTo;
    MoneyEdit amountFrom, amountTo;
    AnalyticComboBox country{18};
    CurrComboBox curr;
};

BEGIN_MESSAGE_MAP(CReceiptFilterDlg, CDialog)
ON_BN_CLICKED(IDC_RECEIPT_CLEAR, OnClear)
END_MESSAGE_MAP()

CReceiptFilterDlg::CReceiptFilterDlg(CWnd* parent)
    : CDialog(IDD_RECEIPT_FILTER, parent), m_controls(std::make_unique<Controls>()) {
    // Set for both lists here, ahead of the Reload calls in OnInitDialog.
    m_controls->country.m_nFirstItem = 2;
    m_controls->curr.m_nFirstItem = 2;
}

CReceiptFilterDlg::~CReceiptFilterDlg() = default;

void CReceiptFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_RECEIPT_DATE_FROM, m_dateFrom);
    DDX_Date(dx, IDC_RECEIPT_DATE_TO, m_dateTo);
    DDX_AnalyticCode(dx, IDC_RECEIPT_COUNTRY, m_country);
    DDX_AnalyticCode(dx, IDC_RECEIPT_CURR, m_curr);
    DDX_Money(dx, IDC_RECEIPT_AMOUNT_FROM, m_amountFrom);
    DDX_Money(dx, IDC_RECEIPT_AMOUNT_TO, m_amountTo);
}

// Attaches the controls before the base call, whose UpdateData(FALSE) already exchanges data with
// them, and fills the two lists afterwards.
BOOL CReceiptFilterDlg::OnInitDialog() {
    Controls& c = *m_controls;
    c.dateFrom.SubclassDlgItem(IDC_RECEIPT_DATE_FROM, this);
    c.dateTo.SubclassDlgItem(IDC_RECEIPT_DATE_TO, this);
    c.amountFrom.SubclassDlgItem(IDC_RECEIPT_AMOUNT_FROM, this);
    c.amountTo.SubclassDlgItem(IDC_RECEIPT_AMOUNT_TO, this);
    c.country.SubclassDlgItem(IDC_RECEIPT_COUNTRY, this);
    c.curr.SubclassDlgItem(IDC_RECEIPT_CURR, this);
    CDialog::OnInitDialog();
    c.country.Reload();
    c.curr.Reload();
    return TRUE;
}

// Resets the members and the controls only. The filter itself is written in OnOK, so clearing and
// then cancelling leaves it unchanged, unlike in the deal passport dialogs, where Clear empties
// the filter at once.
void CReceiptFilterDlg::OnClear() {
    UpdateData(TRUE);
    m_dateFrom = Date(0L);
    m_dateTo = Date(0L);
    // The reset value of both codes is -1, not the 0 that the deal passport dialogs give to their
    // entry for "all".
    m_country = m_curr = -1;
    m_amountFrom = Money();
    m_amountTo = Money();
    UpdateData(FALSE);
}

// When the exchange fails, the dialog stays open and the filter keeps its former values.
void CReceiptFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_filter.DateFrom = m_dateFrom;
    m_filter.DateTo = m_dateTo;
    m_filter.AmountFrom = m_amountFrom;
    m_filter.AmountTo = m_amountTo;
    m_filter.Country = m_country;
    m_filter.ReceiptCurr = m_curr;
    // The base call reads the controls into the members once more and then closes the dialog with
    // IDOK; the filter has its values by then.
    CDialog::OnOK();
}
