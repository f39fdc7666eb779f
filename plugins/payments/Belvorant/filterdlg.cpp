// The filter dialog of the registers of documents and of requests: it edits
// a copy of the register's row filter.
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "reestr.h"
#include "reestrres.h"

// Edits a row filter in a dialog and accepts it on OK once the account checks pass. LoadControls
// copies m_filter into the dialog's members, and UpdateData(FALSE) shows them through
// DoDataExchange; OnOK goes the other way, from controls to members to m_filter. OnClear resets
// m_filter at once, so a later Cancel does not bring the old values back into it. Controls holds
// the control objects, which are attached to their windows before the first data exchange.
struct CReestrFilterDlg::Controls {
    IbanEdit account;
    MoneyEdit from, to;
    NumEdit number;
    DateEdit dateFrom, dateTo;
    BankComboBox bank;
    AnalyticComboBox mark{550};
};

BEGIN_MESSAGE_MAP(CReestrFilterDlg, CDialog)
ON_BN_CLICKED(IDC_FILTER_CLEAR, OnClear)
END_MESSAGE_MAP()

CReestrFilterDlg::CReestrFilterDlg(CWnd* parent)
    : CDialog(IDD_REESTR_FILTER, parent), m_controls(std::make_unique<Controls>()) {}

CReestrFilterDlg::~CReestrFilterDlg() = default;

void CReestrFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Iban(dx, IDC_FILTER_ACC, m_account);
    DDX_Money(dx, IDC_FILTER_AMOUNT_FROM, m_amountFrom);
    DDX_Text(dx, IDC_FILTER_CLIENT, m_client);
    DDV_MaxChars(dx, m_client, 200);
    DDX_Text(dx, IDC_FILTER_PURPOSE, m_purpose);
    DDV_MaxChars(dx, m_purpose, 200);
    DDX_Number(dx, IDC_FILTER_NUMBER, m_number);
    DDX_Money(dx, IDC_FILTER_AMOUNT_TO, m_amountTo);
    DDX_Date(dx, IDC_FILTER_DATE_FROM, m_dateFrom);
    DDX_Date(dx, IDC_FILTER_DATE_TO, m_dateTo);
    BankComboBox& bank = m_controls->bank;
    // Bank code 0 means that no bank is chosen. On saving, a list without a selection gives 0; on
    // loading, 0 selects row 0, where OnInitDialog puts the entry for all banks.
    if (dx->m_bSaveAndValidate) {
        if (bank.GetCurSel() == CB_ERR)
            m_bankCode = 0;
        else
            DDX_BankCode(dx, IDC_FILTER_BANK, m_bankCode);
    } else if (m_bankCode == 0 && bank.GetCount() > 1) {
        bank.SetCurSel(0);
    } else {
        DDX_BankCode(dx, IDC_FILTER_BANK, m_bankCode);
    }
}

BOOL CReestrFilterDlg::OnInitDialog() {
    Controls& c = *m_controls;
    // CDialog::OnInitDialog runs DoDataExchange, which asks the bank list for its count, so the
    // controls must have their windows before that call.
    c.account.SubclassDlgItem(IDC_FILTER_ACC, this);
    c.from.SubclassDlgItem(IDC_FILTER_AMOUNT_FROM, this);
    c.to.SubclassDlgItem(IDC_FILTER_AMOUNT_TO, this);
    c.number.SubclassDlgItem(IDC_FILTER_NUMBER, this);
    c.dateFrom.SubclassDlgItem(IDC_FILTER_DATE_FROM, this);
    c.dateTo.SubclassDlgItem(IDC_FILTER_DATE_TO, this);
    c.bank.SubclassDlgItem(IDC_FILTER_BANK, this);
    c.mark.SubclassDlgItem(IDC_FILTER_MARK, this);
    CDialog::OnInitDialog();
    // InsertString keeps row 0 even in a sorted list, which AddString would not.
    c.bank.SetItemData(c.bank.InsertString(0, " -- Все --"), 0);
    c.mark.Reload();
    c.mark.SetItemData(c.mark.InsertString(0, " -- Все --"), 0);
    c.mark.m_bLoaded = 1;
    LoadControls();
    return TRUE;
}

void CReestrFilterDlg::LoadControls() {
    m_account = m_filter.Iban;
    m_dateFrom = m_filter.DateFrom;
    m_dateTo = m_filter.DateTo;
    m_amountFrom = m_filter.AmountFrom;
    m_amountTo = m_filter.AmountTo;
    m_number = m_filter.DocNum;
    m_bankCode = m_filter.BankCode;
    m_controls->mark.SetSelData(m_filter.State);
    m_client = m_filter.ClientName;
    m_purpose = m_filter.Purpose;
    UpdateData(FALSE);
}

void CReestrFilterDlg::OnClear() {
    m_filter.Clear();
    LoadControls();
}

void CReestrFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const GlobalData* g = GetGlobalData();
    auto refuse = [this](const char* text) {
        MessageBox(text, "Внимание", MB_OK | MB_ICONWARNING);
        GetDlgItem(IDC_FILTER_ACC)->SetFocus();
    };
    // An empty account skips both checks. This one depends on the IBAN mode; the next runs in any
    // mode once a bank is chosen, and tests the account against that bank's BIC, or against ""
    // when the dictionary has none.
    if (!m_account.IsEmpty() && g && g->IbanMode == 1 && !m_account.IsValid(1))
        return refuse("Введен неверный счет");
    if (m_bankCode > 0 && !m_account.IsEmpty()) {
        const char* bic = CBankDict::GetBICbyCode(m_bankCode);
        if (!m_account.IsValid(1, bic ? bic : "")) return refuse("Счет не соответствует выбранному банку");
    }
    m_filter.Iban = m_account;
    m_filter.DateFrom = m_dateFrom;
    m_filter.DateTo = m_dateTo;
    m_filter.AmountFrom = m_amountFrom;
    m_filter.AmountTo = m_amountTo;
    m_filter.DocNum = m_number;
    m_filter.BankCode = m_bankCode;
    XComboBox& mark = m_controls->mark;
    m_filter.State = mark.GetCurSel() == CB_ERR ? -1 : static_cast<long>(mark.GetItemData(mark.GetCurSel()));
    // DDV_MaxChars has already held both texts to 200 characters, so these cuts leave them whole.
    m_filter.ClientName = m_client.Left(255);
    m_filter.Purpose = m_purpose.Left(255);
    EndDialog(IDOK);
}
