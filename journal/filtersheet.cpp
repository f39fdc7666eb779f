#include "filtersheet.h"

#include <cstdlib>

#include "controls/plovent/dateedit.h"
#include "querydoc.h"
#include "typelists.h"
#include "resource.h"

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
ON_BN_CLICKED(IDC_F_CLEAR, OnClear)
END_MESSAGE_MAP()

CFiltrParamsPage::CFiltrParamsPage(CQueryDocument* doc) : CPropertyPage(IDD_FILTER_PARAMS), m_doc(doc) {}

BOOL CFiltrParamsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_F_COND_GRID, this);
    m_grid.Initialize();
    m_grid.SetConditions(&m_doc->m_Lists.Conds);
    return TRUE;
}

// "Очистить": no parameter takes part in the filter any more.
void CFiltrParamsPage::OnClear() {
    for (auto& c : m_doc->m_Lists.Conds) {
        c.Compare = kNoCondition;
        c.Value.Empty();
    }
    m_grid.SetConditions(&m_doc->m_Lists.Conds);
}

BOOL CFiltrParamsPage::OnApply() {
    m_grid.TransferCurrentCell();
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
