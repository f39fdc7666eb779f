// The period dialog of the registers of deal passports, of their applications
// and of receipts of funds.
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/xcontrols.h"
#include "reestr.h"
#include "reestrres.h"

// Lives as long as the dialog object; the controls get their windows in OnInitDialog.
struct CPSPeriodDlg::Controls {
    DateEdit from, to;
    AnalyticComboBox month{920};
};

BEGIN_MESSAGE_MAP(CPSPeriodDlg, CDialog)
ON_BN_CLICKED(IDC_PERIOD_MONTHMODE, OnMode)
ON_BN_CLICKED(IDC_PERIOD_OTHER, OnMode)
ON_CBN_SELCHANGE(IDC_PERIOD_MONTH, OnMonth)
END_MESSAGE_MAP()

namespace {

// The first and last day of a month of the current year (the current month
// when none is chosen).
void MonthPeriod(long month, Date& from, Date& to) {
    const Date today;
    // Also takes the -1 that the constructor passes to ask for the current month.
    if (month < 1 || month > 12) month = today.GetMonth();
    from = Date(static_cast<unsigned char>(1), static_cast<unsigned char>(month), today.GetYear());
    // The last day is found as the day before the first of the next month, so month lengths and
    // leap years need no table: for month 2 of 2024, 1 March less one day is 29 February. December
    // has to go to January of the next year, as month 13 does not exist.
    to = month == 12
             ? Date(static_cast<unsigned char>(1), static_cast<unsigned char>(1), today.GetYear() + 1)
             : Date(static_cast<unsigned char>(1), static_cast<unsigned char>(month + 1), today.GetYear());
    to -= 1;
}

} // namespace

// The unnamed int is not used. The dates set here are replaced by those of the selection in
// OnInitDialog.
CPSPeriodDlg::CPSPeriodDlg(sPeriodSel& sel, int, int kind, CWnd* parent)
    : CDialog(IDD_PS_PERIOD, parent), m_sel(sel), m_kind(kind), m_controls(std::make_unique<Controls>()) {
    MonthPeriod(-1, m_from, m_to);
}

CPSPeriodDlg::~CPSPeriodDlg() = default;

void CPSPeriodDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_PERIOD_FROM, m_from);
    DDX_Date(dx, IDC_PERIOD_TO, m_to);
    DDX_AnalyticCode(dx, IDC_PERIOD_MONTH, m_month);
    DDX_Radio(dx, IDC_PERIOD_MONTHMODE, m_mode);
}

BOOL CPSPeriodDlg::OnInitDialog() {
    m_controls->from.SubclassDlgItem(IDC_PERIOD_FROM, this);
    m_controls->to.SubclassDlgItem(IDC_PERIOD_TO, this);
    m_controls->month.SubclassDlgItem(IDC_PERIOD_MONTH, this);
    CDialog::OnInitDialog();
    const char* caption = m_kind == kReestrPS ? "Период (Дата регистрации паспортов сделки)"
                          : m_kind == kReestrPSVO ? "Период (Дата регистрации приложений к ПС/ВО)"
                          : m_kind == kReestrQ52 ? "Период (Дата помещения запроса)"
                                                 : nullptr;
    // For any other kind the group keeps the caption of the template.
    if (caption) SetDlgItemText(IDC_PS_GROUP, caption);
    m_mode = static_cast<int>(m_sel.Mode);
    m_from = m_sel.From;
    m_to = m_sel.To;
    m_month = m_sel.Month;
    // Has to come before OnMode, which begins by reading the controls: without it the values just
    // taken from the selection would be overwritten by what the controls held.
    UpdateData(FALSE);
    OnMode();
    return TRUE;
}

// Mode 0 is a period by month, any other mode a period by dates. Only the controls of the chosen
// mode are enabled. In mode 0 the dates are recalculated from the month; on switching to dates
// they stay, as a start for editing.
void CPSPeriodDlg::OnMode() {
    UpdateData(TRUE);
    m_controls->month.EnableWindow(m_mode == 0);
    m_controls->from.EnableWindow(m_mode != 0);
    m_controls->to.EnableWindow(m_mode != 0);
    if (m_mode == 0) MonthPeriod(m_month, m_from, m_to);
    UpdateData(FALSE);
}

// Needs no test of the mode, because the month list is enabled only in mode 0.
void CPSPeriodDlg::OnMonth() {
    UpdateData(TRUE);
    MonthPeriod(m_month, m_from, m_to);
    UpdateData(FALSE);
}

void CPSPeriodDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Equal dates pass, so a period of one day is allowed. The selection is not touched until this
    // check is over.
    if (m_from > m_to) {
        MessageBox("Дата начала периода не может быть даты окончания периода", "Предупреждение",
                   MB_OK | MB_ICONSTOP);
        GetDlgItem(IDC_PERIOD_FROM)->SetFocus();
        return;
    }
    m_sel.From = m_from;
    m_sel.To = m_to;
    m_sel.Month = m_month;
    m_sel.Mode = m_mode;
    // The kind of register fixes the query type: 53, 54 or 52, the numbers that
    // ReestrPrintBuilderOf also knows. The states are set for the first two kinds only; for any
    // other kind both values stay as they came.
    if (m_kind == kReestrPS || m_kind == kReestrPSVO) {
        m_sel.QueryType = m_kind == kReestrPS ? 53 : 54;
        m_sel.States = {6, 27};
    } else if (m_kind == kReestrQ52) {
        m_sel.QueryType = 52;
    }
    EndDialog(IDOK);
}
