/*
 * Edits a query document's filter on two property pages and tells the caller whether the rows must
 * be read from the database again. The service page takes the document's criteria into its own
 * values, shows them through DoDataExchange and writes them back when the exchange saves. The
 * parameter page hands its grid a pointer to the document's condition list. Changes that need a
 * new read raise m_Reload on the service page, and the sheet's DoModal copies it to m_NeedReload
 * after the pages have closed.
 */
#include "filtersheet.h"

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "edition.h"
#include "querydoc.h"
#include "resource.h"
#include "pluginlib/typelists.h"

namespace {

// The date fields in the order of the page's values: placement, sending, answer; each from, to.
const int kDateIds[6] = {IDC_F_DATEIN1,   IDC_F_DATEIN2,  IDC_F_DATESEND1,
                         IDC_F_DATESEND2, IDC_F_DATEANS1, IDC_F_DATEANS2};
const char kNone[] = " --- нет --- ";
// Item data of the kNone entry. Being negative, it cannot meet an index into m_Accounts, which is
// what the account list keeps as data.
const long kAny = -5;

void AddItem(CComboBox& combo, int at, const char* text, long data) {
    // A negative position appends, any other inserts at that place. If the list refuses the item,
    // the result is negative and no data is set.
    const int item = at < 0 ? combo.AddString(text) : combo.InsertString(at, text);
    if (item >= 0) combo.SetItemData(item, static_cast<DWORD_PTR>(data));
}

// A list's value: the item with the value's data is selected; a value the
// list does not offer stays as it was when nothing is chosen.
void ExchangeCode(CDataExchange* dx, XComboBox& combo, long& value) {
    if (dx->m_bSaveAndValidate) {
        if (combo.GetCurSel() >= 0) value = combo.GetSelectionData();
        return;
    }
    // Reload runs at most once per list; with m_bLoaded set, later loads only move the selection.
    if (!combo.m_bLoaded) {
        combo.Reload();
        combo.m_bLoaded = 1;
    }
    combo.SetSelData(value);
}

} // namespace

// A date field that knows, while it loses the focus, where the focus goes:
// the way to "Отмена" is never barred by a date check.
class CFilterDateEdit : public DateEdit {
public:
    // Set only while OnKillFocus runs, null at other times and when the focus goes to no window of
    // this thread.
    HWND m_hNext = nullptr;

protected:
    afx_msg void OnKillFocus(CWnd* next) {
        m_hNext = next ? next->GetSafeHwnd() : nullptr;
        // EN_KILLFOCUS reaches the page from within this call, and CheckPair then reads m_hNext;
        // hence it is set before and cleared after.
        DateEdit::OnKillFocus(next);
        m_hNext = nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilterDateEdit, DateEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFiltrServicePage, CPropertyPage)
ON_EN_CHANGE(IDC_F_DATEIN1, OnPlacementChange)
ON_EN_CHANGE(IDC_F_DATEIN2, OnPlacementChange)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_F_DATEIN1, IDC_F_DATESEND2, OnDateFocus)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_F_DATEANS1, IDC_F_DATEANS2, OnDateFocus)
ON_EN_KILLFOCUS(IDC_F_DATEIN2, OnPlacementToLeft)
ON_EN_KILLFOCUS(IDC_F_DATESEND2, OnSendingToLeft)
ON_EN_KILLFOCUS(IDC_F_DATEANS2, OnAnswerToLeft)
END_MESSAGE_MAP()

CFiltrServicePage::CFiltrServicePage(CQueryDocument* doc)
    : CPropertyPage(IDD_FILTER_SERVICE), m_doc(doc), m_types(std::make_unique<XComboBox>()),
      m_accounts(std::make_unique<XComboBox>()), m_officers(std::make_unique<COfficerComboBox>()),
      m_states(std::make_unique<AnalyticComboBox>(550)) {
    for (auto& d : m_dates)
        d = std::make_unique<CFilterDateEdit>();
    // The document is read here and its pointer kept, so it must not be null and must outlive the
    // page.
    const CQueryDocument& d = *doc;
    // The members ending in 0 keep the values the page started from. DoDataExchange and OnApply
    // compare the officer, the ID and the placement dates with them to decide on a new read.
    m_ID = m_ID0 = d.m_FilterID;
    m_Officer = m_Officer0 = d.m_FilterOfficer;
    m_Type = m_Type0 = d.m_FilterType;
    m_State = m_State0 = d.m_FilterState;
    m_CreateFrom0 = d.m_CreateFrom, m_CreateTo0 = d.m_CreateTo;
    // The all-types entry of the officer list stands for any officer.
    m_officers->m_nFirstItem = 2;
}

// Defined here because the header only declares the control classes, and unique_ptr needs the
// complete types to delete them.
CFiltrServicePage::~CFiltrServicePage() = default;

void CFiltrServicePage::FillTypes() {
    m_types->ResetContent();
    AddItem(*m_types, -1, kNone, kAny);
    for (const sQueryType& t : m_doc->m_QueryTypes) {
        CString text;
        text.Format(" %d - %s", static_cast<int>(t.QueryType), t.Name);
        AddItem(*m_types, -1, text, t.QueryType);
    }
}

// Item data is the record's index in m_Accounts, which holds the whole list read, including
// accounts not shown. If records 0 and 1 are skipped, the first account shown carries 2.
void CFiltrServicePage::FillAccounts() {
    const CQueryDocument& d = *m_doc;
    m_accounts->ResetContent();
    AddItem(*m_accounts, -1, kNone, kAny);
    m_Accounts.clear();
    const bool every = d.m_AllTypes || d.m_Awaiting || d.m_ThirdAccountFlag;
    // With no account kind chosen the list holds just the kNone entry and m_Accounts stays empty,
    // so OnInitDialog finds no match.
    if (!every && !d.m_RubAccounts && !d.m_CurAccounts) return;
    ReadAccountList(m_Accounts);
    for (size_t i = 0; i < m_Accounts.size(); ++i) {
        const sAccListRec& r = m_Accounts[i];
        // With only m_RubAccounts set, records with IsRub 1 are added and those with 0 skipped;
        // with only m_CurAccounts set it is the other way round.
        if (!every && !(d.m_RubAccounts && !d.m_CurAccounts && r.IsRub == 1) &&
            !(d.m_CurAccounts && !d.m_RubAccounts && r.IsRub == 0))
            continue;
        AddItem(*m_accounts, -1, AccountListText(r), static_cast<long>(i));
    }
}

BOOL CFiltrServicePage::OnInitDialog() {
    // The controls are attached and the lists filled before the base OnInitDialog at the end,
    // since its exchange already selects items in them.
    for (int i = 0; i < 6; ++i)
        m_dates[i]->SubclassDlgItem(kDateIds[i], this);
    m_types->SubclassDlgItem(IDC_F_TYPE, this);
    m_accounts->SubclassDlgItem(IDC_F_ACCOUNT, this);
    m_officers->SubclassDlgItem(IDC_F_OFFICER, this);
    m_states->SubclassDlgItem(IDC_F_STATE, this);
    // Nine digits give at most 999999999, which fits a 32-bit long.
    if (CWnd* id = GetDlgItem(IDC_F_ID)) id->SendMessage(EM_LIMITTEXT, 9, 0);
    FillTypes();
    FillAccounts();
    m_states->Reload();
    // Set by hand so that the first exchange does not call Reload again after the kNone entry has
    // been put on top.
    m_states->m_bLoaded = 1;
    AddItem(*m_states, 0, kNone, kAny);
    // The record's values; its account by its place in the list.
    const CQueryDocument& d = *m_doc;
    // Stays kAny when the document's account is not in the list, which selects the kNone entry. Of
    // equal accounts the first is taken.
    m_AccPos = kAny;
    for (size_t i = 0; i < m_Accounts.size(); ++i)
        if (m_Accounts[i].Acc == d.m_FilterAccount) {
            m_AccPos = static_cast<long>(i);
            break;
        }
    const Date* dates[6] = {&d.m_CreateFrom, &d.m_CreateTo,   &d.m_SendFrom,
                            &d.m_SendTo,     &d.m_AnswerFrom, &d.m_AnswerTo};
    for (int i = 0; i < 6; ++i)
        m_Dates[i] = *dates[i];
    m_ID = d.m_FilterID, m_Officer = d.m_FilterOfficer, m_Type = d.m_FilterType, m_State = d.m_FilterState;
    return CPropertyPage::OnInitDialog();
}

void CFiltrServicePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Loading the fields is no change of the user's.
    m_bLoading = !dx->m_bSaveAndValidate;
    DDX_Text(dx, IDC_F_ID, m_ID);
    ExchangeCode(dx, *m_types, m_Type);
    for (int i = 0; i < 6; ++i)
        DDX_Date(dx, kDateIds[i], m_Dates[i]);
    ExchangeCode(dx, *m_accounts, m_AccPos);
    ExchangeCode(dx, *m_officers, m_Officer);
    ExchangeCode(dx, *m_states, m_State);
    m_bLoading = false;
    // The document is written only after every field has been exchanged; a field that fails leaves
    // by an exception before this point.
    if (!dx->m_bSaveAndValidate) return;
    CQueryDocument& d = *m_doc;
    d.m_FilterID = m_ID;
    // The kNone entry, or an index outside the list, is stored as Account().
    d.m_FilterAccount = m_AccPos >= 0 && m_AccPos < static_cast<long>(m_Accounts.size())
                            ? m_Accounts[static_cast<size_t>(m_AccPos)].Acc
                            : Account();
    // The order has to match kDateIds and m_Dates, as all three are walked with the same index.
    Date* dates[6] = {&d.m_CreateFrom, &d.m_CreateTo,   &d.m_SendFrom,
                      &d.m_SendTo,     &d.m_AnswerFrom, &d.m_AnswerTo};
    for (int i = 0; i < 6; ++i)
        *dates[i] = m_Dates[i];
    d.m_FilterOfficer = m_Officer;
    d.m_FilterType = m_Type;
    d.m_FilterState = m_State;
    if (m_Officer != m_Officer0) m_Reload = true;
}

// What the load itself selects needs the database again; the rest is a
// matter of the rows already read.
BOOL CFiltrServicePage::OnApply() {
    // The exchange has run by now: the sheet has the active page save its data before it applies.
    const BOOL ok = CPropertyPage::OnApply();
    const CQueryDocument& d = *m_doc;
    if (d.m_CreateFrom != m_CreateFrom0 || d.m_CreateTo != m_CreateTo0 || d.m_FilterOfficer != m_Officer0 ||
        d.m_FilterID != m_ID0)
        m_Reload = true;
    return ok;
}

void CFiltrServicePage::OnPlacementChange() {
    // EN_CHANGE also comes when the program sets the text, so m_bLoading masks the exchange. The
    // flag is not taken back if the user restores the old date.
    if (!m_bLoading) m_Reload = true;
}

// Posted: the dialog selects the whole text of a field it moves the focus to
// after the field has heard of the focus.
void CFiltrServicePage::OnDateFocus(UINT id) {
    if (CWnd* edit = GetDlgItem(id)) ::PostMessage(edit->m_hWnd, EM_SETSEL, 0, 0);
}

void CFiltrServicePage::CheckPair(int from, int to) {
    HWND next = m_dates[to]->m_hNext;
    // The message box and SetFocus below move the focus again. Without m_bChecking, an end date
    // the user had just entered would be checked inside this check as it loses the focus.
    if (m_bChecking || (next && ::GetDlgCtrlID(next) == IDCANCEL)) return;
    const Date start = m_dates[from]->GetValue(), end = m_dates[to]->GetValue();
    // An end date of zero is not compared, and equal dates pass. From 10 March to 5 March is
    // refused.
    if (end == Date(0L) || !(end < start)) return;
    m_bChecking = true;
    ::MessageBox(m_hWnd, "Первая дата не может быть больше второй!", "Ошибка", MB_OK | MB_ICONERROR);
    m_dates[to]->SetFocus();
    m_bChecking = false;
}

void CFiltrServicePage::OnPlacementToLeft() {
    // The numbers are positions in kDateIds: each start date is followed by its end date.
    CheckPair(0, 1);
}
void CFiltrServicePage::OnSendingToLeft() {
    CheckPair(2, 3);
}
void CFiltrServicePage::OnAnswerToLeft() {
    CheckPair(4, 5);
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
        // The entries themselves stay in the list and only lose their comparison and value;
        // SetConditions then shows the grid the changed list.
        c.Compare = kNoCondition;
        c.Value.Empty();
    }
    m_grid.SetConditions(&m_doc->m_Lists.Conds);
}

BOOL CFiltrParamsPage::OnApply() {
    // Brings in the cell still being edited, which would otherwise miss the filter when OK is
    // pressed without leaving it.
    m_grid.TransferCurrentCell();
    return CPropertyPage::OnApply();
}

BEGIN_MESSAGE_MAP(CFiltrPropSheet, CPropertySheet)
ON_COMMAND(0xE146, OnHelp)
END_MESSAGE_MAP()

void CFiltrPropSheet::OnHelp() {
    if (!Edition().ribbon) return;
    const CWinApp* app = AfxGetApp();
    HtmlHelp(m_hWnd, app ? app->m_pszHelpFilePath : nullptr, HH_DISPLAY_TOPIC, 0);
}

CFiltrPropSheet::CFiltrPropSheet(CQueryDocument* doc, CWnd* parent)
    : CPropertySheet("Фильтр", parent), m_service(doc), m_params(doc) {
    // The sheet keeps pointers to the pages, which are its own members and so exist for as long as
    // it does.
    AddPage(&m_service);
    AddPage(&m_params);
}

INT_PTR CFiltrPropSheet::DoModal() {
    const INT_PTR rc = CPropertySheet::DoModal();
    // Copied whatever rc is: after a cancel it can be true as well, if a placement date was
    // edited.
    m_NeedReload = m_service.m_Reload;
    return rc;
}
