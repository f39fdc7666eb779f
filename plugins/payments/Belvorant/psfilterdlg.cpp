// The filter dialogs of the registers of deal passports and of their
// applications: each edits its part of a copy of the register's filter.
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "reestr.h"
#include "reestrres.h"

namespace {
// Both dialogs show these two messages, so they are kept here; the texts used by one dialog stand
// in its OnOK.
const char* const kTimeWrong =
    "Дата начала периода регистрации паспорта сделки не может быть больше даты окончания периода";
const char* const kContrWrong =
    "Дата начала периода заключения внешторг. договора не может быть больше даты окончания периода";
} // namespace

// Every control of either dialog; each subclasses those its template has.
struct CPSFilterDlgBase::Controls {
    // These five are in both templates; OnInitDialog attaches one of the two groups below in
    // addition, and the other group's controls stay without a window.
    DateEdit timeFrom, timeTo, contrFrom, contrTo;
    AnalyticComboBox curr{4};
    // Deal passports.
    PSPNumEdit psNum;
    StrEdit contrName, contrNum;
    AnalyticComboBox status{314};
    MoneyEdit amountFrom, amountTo;
    // Applications.
    StrEdit addNum, psText;
    DateEdit presented, paidFrom, paidTo;
    MoneyEdit paidAmountFrom, paidAmountTo;
};

BEGIN_MESSAGE_MAP(CPSFilterDlgBase, CDialog)
ON_BN_CLICKED(IDC_FILTER_CLEAR, OnClear)
END_MESSAGE_MAP()

CPSFilterDlgBase::CPSFilterDlgBase(UINT id, CWnd* parent)
    : CDialog(id, parent), m_controls(std::make_unique<Controls>()) {}

// Defined here, where Controls is a complete type, because unique_ptr needs that to delete it.
CPSFilterDlgBase::~CPSFilterDlgBase() = default;

namespace {
// Puts an entry for "all" on top of the dictionary's list. It goes in after Reload and through
// InsertString, which does not sort, so it stays at index 0; its item data 0 is the code that
// stands for no restriction in the list.
void AllFirst(AnalyticComboBox& combo) {
    combo.Reload();
    combo.SetItemData(combo.InsertString(0, " -- Все --"), 0);
    combo.m_bLoaded = 1;
}
} // namespace

BOOL CPSFilterDlgBase::OnInitDialog() {
    Controls& c = *m_controls;
    // The template is recognised by a control that only the deal passport dialog has. This flag
    // decides which group of controls is attached, so that identifier must stay out of the other
    // template.
    const bool ps = GetDlgItem(IDC_PSF_CONTRNAME) != nullptr;
    c.timeFrom.SubclassDlgItem(IDC_PSF_TIME_FROM, this);
    c.timeTo.SubclassDlgItem(IDC_PSF_TIME_TO, this);
    c.contrFrom.SubclassDlgItem(IDC_PSF_CONTR_FROM, this);
    c.contrTo.SubclassDlgItem(IDC_PSF_CONTR_TO, this);
    c.curr.SubclassDlgItem(IDC_PSF_CURR, this);
    if (ps) {
        c.psNum.SubclassDlgItem(IDC_PSF_PSNUM, this);
        c.contrName.SubclassDlgItem(IDC_PSF_CONTRNAME, this);
        c.contrNum.SubclassDlgItem(IDC_PSF_CONTRNUM, this);
        c.status.SubclassDlgItem(IDC_PSF_STATUS, this);
        c.amountFrom.SubclassDlgItem(IDC_PSF_AMOUNT_FROM, this);
        c.amountTo.SubclassDlgItem(IDC_PSF_AMOUNT_TO, this);
    } else {
        c.addNum.SubclassDlgItem(IDC_PSF_ADDNUM, this);
        c.psText.SubclassDlgItem(IDC_PSF_PSNUM, this);
        c.presented.SubclassDlgItem(IDC_PSF_PRESENTED, this);
        // In this template the status and contract number identifiers belong to the two payment
        // dates. DoDataExchange of CPSVOFilterDlg and its focus after a refusal rely on the same
        // pairing.
        c.paidFrom.SubclassDlgItem(IDC_PSF_STATUS, this);
        c.paidTo.SubclassDlgItem(IDC_PSF_CONTRNUM, this);
        c.paidAmountFrom.SubclassDlgItem(IDC_PSF_PAID_FROM, this);
        c.paidAmountTo.SubclassDlgItem(IDC_PSF_PAID_TO, this);
    }
    // Comes after the subclassing, because the base call runs UpdateData(FALSE) and so already
    // moves data into the controls.
    CDialog::OnInitDialog();
    AllFirst(c.curr);
    if (ps) AllFirst(c.status);
    // Runs last, when the lists are filled: the exchange made by the base call found the combo
    // boxes still empty, so the codes have to be transferred again to select their entries.
    LoadValues();
    return TRUE;
}

// Clears the filter held by the dialog at once, without waiting for OK. LoadValues then overwrites
// the members and the controls, so anything typed is dropped without being read or checked.
void CPSFilterDlgBase::OnClear() {
    m_filter.Clear();
    LoadValues();
}

// Returns its own condition, so that OnOK can leave on true. On a wrong value it shows the message
// and then moves the focus to the field to correct, if the dialog has that control.
bool CPSFilterDlgBase::Refuse(bool wrong, const char* text, UINT focus) {
    if (!wrong) return false;
    MessageBox(text, "Предупреждение", MB_OK | MB_ICONSTOP);
    if (CWnd* item = GetDlgItem(focus)) item->SetFocus();
    return true;
}

// ---------------------------------------------------------------- deal passports

CPSFilterDlg::CPSFilterDlg(CWnd* parent) : CPSFilterDlgBase(IDD_PS_FILTER, parent) {}

// Runs in both directions: LoadValues writes the members to the controls, OnOK reads them back. A
// new filter field needs a line here, in LoadValues and in OnOK, or it is lost on the way.
void CPSFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_AnalyticCode(dx, IDC_PSF_CURR, m_curr);
    DDX_Date(dx, IDC_PSF_TIME_FROM, m_timeFrom);
    DDX_Date(dx, IDC_PSF_TIME_TO, m_timeTo);
    DDX_PSPNum(dx, IDC_PSF_PSNUM, m_psNum);
    DDX_Money(dx, IDC_PSF_AMOUNT_FROM, m_amountFrom);
    DDX_Money(dx, IDC_PSF_AMOUNT_TO, m_amountTo);
    DDX_Text(dx, IDC_PSF_CONTRNUM, m_contrNum);
    DDX_Date(dx, IDC_PSF_CONTR_FROM, m_contrFrom);
    DDX_Date(dx, IDC_PSF_CONTR_TO, m_contrTo);
    DDX_AnalyticCode(dx, IDC_PSF_STATUS, m_status);
    DDX_Text(dx, IDC_PSF_CONTRNAME, m_contrName);
}

// Copies the filter to the members first and shows them with one UpdateData(FALSE) at the end. It
// serves both the opening of the dialog and the Clear button.
void CPSFilterDlg::LoadValues() {
    m_curr = m_filter.Curr;
    m_timeFrom = m_filter.TimeFrom;
    m_timeTo = m_filter.TimeTo;
    m_psNum = m_filter.PSNum.GetString();
    m_amountFrom = m_filter.AmountFrom;
    m_amountTo = m_filter.AmountTo;
    m_contrNum = m_filter.ContrNum;
    m_contrFrom = m_filter.ContrFrom;
    m_contrTo = m_filter.ContrTo;
    m_status = m_filter.Status;
    m_contrName = m_filter.ContrName;
    UpdateData(FALSE);
}

// A failed exchange keeps the dialog open. All range checks work on the members and come before
// the first write to m_filter, so a refused input leaves the filter as it was.
void CPSFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (Refuse(ReestrDatesWrong(m_timeFrom, m_timeTo), kTimeWrong, IDC_PSF_TIME_FROM)) return;
    if (Refuse(ReestrDatesWrong(m_contrFrom, m_contrTo), kContrWrong, IDC_PSF_CONTR_FROM)) return;
    if (Refuse(ReestrAmountsWrong(m_amountFrom, m_amountTo),
               "Сумма начала диапазона стоимости товаров по внешнеторг. договору не может быть больше суммы "
               "окончания диапазона",
               IDC_PSF_AMOUNT_FROM))
        return;
    m_filter.Status = m_status;
    m_filter.Curr = m_curr;
    m_filter.TimeFrom = m_timeFrom;
    m_filter.TimeTo = m_timeTo;
    m_filter.PSNum = static_cast<const char*>(m_psNum);
    m_filter.AmountFrom = m_amountFrom;
    m_filter.AmountTo = m_amountTo;
    m_filter.ContrNum = m_contrNum;
    m_filter.ContrFrom = m_contrFrom;
    m_filter.ContrTo = m_contrTo;
    m_filter.ContrName = m_contrName;
    // Closes directly, since the controls have been read; CDialog::OnOK would run the exchange a
    // second time.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- applications

CPSVOFilterDlg::CPSVOFilterDlg(CWnd* parent) : CPSFilterDlgBase(IDD_PSVO_FILTER, parent) {}

// Several identifiers are shared with the deal passport dialog but carry other data here:
// IDC_PSF_PSNUM is free text, while IDC_PSF_STATUS and IDC_PSF_CONTRNUM are dates. The DDX call
// must suit the control attached in OnInitDialog.
void CPSVOFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_AnalyticCode(dx, IDC_PSF_CURR, m_curr);
    DDX_Date(dx, IDC_PSF_TIME_FROM, m_timeFrom);
    DDX_Date(dx, IDC_PSF_TIME_TO, m_timeTo);
    DDX_Date(dx, IDC_PSF_PRESENTED, m_presented);
    DDX_Text(dx, IDC_PSF_PSNUM, m_psText);
    DDX_Text(dx, IDC_PSF_ADDNUM, m_addNum);
    DDX_Money(dx, IDC_PSF_PAID_FROM, m_paidAmountFrom);
    DDX_Money(dx, IDC_PSF_PAID_TO, m_paidAmountTo);
    DDX_Date(dx, IDC_PSF_STATUS, m_paidFrom);
    DDX_Date(dx, IDC_PSF_CONTRNUM, m_paidTo);
    DDX_Date(dx, IDC_PSF_CONTR_FROM, m_contrFrom);
    DDX_Date(dx, IDC_PSF_CONTR_TO, m_contrTo);
}

void CPSVOFilterDlg::LoadValues() {
    m_curr = m_filter.Curr;
    m_timeFrom = m_filter.TimeFrom;
    m_timeTo = m_filter.TimeTo;
    m_presented = m_filter.Presented;
    // One text field serves for either the deal passport or the contract, as the filter keeps them
    // in a single value.
    m_psText = m_filter.PSOrContract;
    m_addNum = m_filter.AddNum;
    m_paidAmountFrom = m_filter.PaidAmountFrom;
    m_paidAmountTo = m_filter.PaidAmountTo;
    m_paidFrom = m_filter.PaidFrom;
    m_paidTo = m_filter.PaidTo;
    m_contrFrom = m_filter.ContrFrom;
    m_contrTo = m_filter.ContrTo;
    UpdateData(FALSE);
}

// Follows the order of the other dialog's OnOK: read, check the three date ranges and the amount
// range, then store. The first wrong range stops the checks, so one message is shown at a time.
void CPSVOFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (Refuse(ReestrDatesWrong(m_timeFrom, m_timeTo), kTimeWrong, IDC_PSF_TIME_FROM)) return;
    if (Refuse(ReestrDatesWrong(m_contrFrom, m_contrTo), kContrWrong, IDC_PSF_CONTR_FROM)) return;
    // The focus goes to IDC_PSF_STATUS because that is the start date of the payment period in
    // this template.
    if (Refuse(ReestrDatesWrong(m_paidFrom, m_paidTo),
               "Дата начала периода поступления платежа не может быть больше даты окончания периода",
               IDC_PSF_STATUS))
        return;
    if (Refuse(ReestrAmountsWrong(m_paidAmountFrom, m_paidAmountTo),
               "Сумма начала диапазона поступившего платежа не может быть больше суммы окончания диапазона",
               IDC_PSF_PAID_FROM))
        return;
    // Reached only when every check has passed, so the filter takes over the whole set of values
    // together.
    m_filter.TimeFrom = m_timeFrom;
    m_filter.TimeTo = m_timeTo;
    m_filter.Presented = m_presented;
    m_filter.PSOrContract = m_psText;
    m_filter.AddNum = m_addNum;
    m_filter.PaidAmountFrom = m_paidAmountFrom;
    m_filter.PaidAmountTo = m_paidAmountTo;
    m_filter.PaidFrom = m_paidFrom;
    m_filter.PaidTo = m_paidTo;
    m_filter.Curr = m_curr;
    m_filter.ContrFrom = m_contrFrom;
    m_filter.ContrTo = m_contrTo;
    EndDialog(IDOK);
}
