#include "filtersheet.h"

#include <cstdlib>

#include "controls/plovent/dateedit.h"
#include "querydoc.h"
#include "resource.h"

namespace {
const char* const kCompares[] = {"-нет-", "=", ">", "<", "<=", ">=", "<>"};
constexpr UINT kCompareId = 1211, kValueId = 1212;
} // namespace

CFiltrServicePage::CFiltrServicePage(CQueryDocument* doc) : CPropertyPage(IDD_FILTER_SERVICE), m_doc(doc) {
    for (auto& d : m_dates)
        d = std::make_unique<DateEdit>();
}

CFiltrServicePage::~CFiltrServicePage() = default;

BOOL CFiltrServicePage::OnInitDialog() {
    for (int i = 0; i < 6; ++i)
        m_dates[i]->SubclassDlgItem(IDC_F_DATEIN1 + i, this);
    return CPropertyPage::OnInitDialog();
}

void CFiltrServicePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    CQueryDocument& d = *m_doc;
    Date* dates[6] = {&d.m_CreateFrom, &d.m_CreateTo,   &d.m_SendFrom,
                      &d.m_SendTo,     &d.m_AnswerFrom, &d.m_AnswerTo};
    const Date createFrom = d.m_CreateFrom, createTo = d.m_CreateTo;
    const long officer = d.m_FilterOfficer, id = d.m_FilterID;
    for (int i = 0; i < 6; ++i) {
        if (dx->m_bSaveAndValidate)
            *dates[i] = m_dates[i]->GetValue();
        else
            m_dates[i]->SetValue(*dates[i]);
    }
    auto number = [&](UINT ctrl, long& value, long none) {
        CString text;
        if (dx->m_bSaveAndValidate) {
            GetDlgItemText(ctrl, text);
            text.Trim();
            value = text.IsEmpty() ? none : std::atol(text);
        } else {
            if (value != none) text.Format("%ld", value);
            SetDlgItemText(ctrl, text);
        }
    };
    number(IDC_F_ID, d.m_FilterID, 0);
    number(IDC_F_OFFICER, d.m_FilterOfficer, 0);
    number(IDC_F_STATE, d.m_FilterState, -5);
    if (dx->m_bSaveAndValidate) {
        // What the load itself selects needs the database again; the rest
        // is a matter of the rows already read.
        m_Reload = m_Reload || createFrom != d.m_CreateFrom || createTo != d.m_CreateTo ||
                   officer != d.m_FilterOfficer || id != d.m_FilterID;
    }
}

BEGIN_MESSAGE_MAP(CFiltrParamsPage, CPropertyPage)
ON_LBN_SELCHANGE(IDC_F_COND_GRID, OnSelect)
END_MESSAGE_MAP()

CFiltrParamsPage::CFiltrParamsPage(CQueryDocument* doc) : CPropertyPage(IDD_FILTER_PARAMS), m_doc(doc) {}

void CFiltrParamsPage::FillList() {
    m_list.ResetContent();
    for (const auto& c : m_doc->m_Lists.Conds) {
        CString line = c.Caption;
        if (c.Compare != kNoCondition) line += " " + c.Compare + " " + c.Value;
        m_list.AddString(line);
    }
}

BOOL CFiltrParamsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_F_COND_GRID, this);
    m_compare.SubclassDlgItem(kCompareId, this);
    m_value.SubclassDlgItem(kValueId, this);
    for (const char* c : kCompares)
        m_compare.AddString(c);
    FillList();
    if (!m_doc->m_Lists.Conds.empty()) {
        m_list.SetCurSel(0);
        Show(0);
    }
    return TRUE;
}

void CFiltrParamsPage::Show(int index) {
    m_current = index;
    if (index < 0 || index >= static_cast<int>(m_doc->m_Lists.Conds.size())) return;
    const sParamCond& c = m_doc->m_Lists.Conds[index];
    m_compare.SetCurSel(m_compare.FindStringExact(-1, c.Compare));
    m_value.SetWindowText(c.Value);
}

void CFiltrParamsPage::Keep() {
    if (m_current < 0 || m_current >= static_cast<int>(m_doc->m_Lists.Conds.size())) return;
    sParamCond& c = m_doc->m_Lists.Conds[m_current];
    const int sel = m_compare.GetCurSel();
    if (sel >= 0) m_compare.GetLBText(sel, c.Compare);
    m_value.GetWindowText(c.Value);
}

void CFiltrParamsPage::OnSelect() {
    Keep();
    const int sel = m_list.GetCurSel();
    FillList();
    m_list.SetCurSel(sel);
    Show(sel);
}

BOOL CFiltrParamsPage::OnApply() {
    Keep();
    return CPropertyPage::OnApply();
}

CFiltrPropSheet::CFiltrPropSheet(CQueryDocument* doc, CWnd* parent)
    : CPropertySheet("Фильтр", parent), m_service(doc), m_params(doc) {
    AddPage(&m_service);
    if (!doc->m_AllTypes) AddPage(&m_params);
}

INT_PTR CFiltrPropSheet::DoModal() {
    const INT_PTR rc = CPropertySheet::DoModal();
    m_NeedReload = m_service.m_Reload;
    return rc;
}
