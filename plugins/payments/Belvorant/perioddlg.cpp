// The period and selection dialog of the registers of documents and of
// requests: period, document type, payer account, currency and states.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/querytype.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"
#include "reestrres.h"

namespace {

Date FirstOfMonth(long month, long year) {
    return Date(static_cast<unsigned char>(1), static_cast<unsigned char>(month), year);
}

Date LastOfMonth(long month, long year) {
    // Takes the first day of the next month and steps back one, which leaves month lengths and
    // leap years to Date. For month 12 of 2024 it starts from 1 January 2025 and gives 31 December
    // 2024.
    Date d = month == 12 ? FirstOfMonth(1, year + 1) : FirstOfMonth(month + 1, year);
    d -= 1;
    return d;
}

} // namespace

// The windows of the dialog's own controls are attached to these objects in OnInitDialog. The rows
// of the states list point into m_states, so the dialog keeps that vector unchanged while the list
// is in use.
struct CReestrPeriodDlg::Controls {
    DateEdit from, to;
    AnalyticComboBox month{920}, state{550}, curr{4};
    XComboBox type;
    CStateCheckListBox states;
};

// Defined here because deleting Controls through a unique_ptr needs the complete type.
CReestrPeriodDlg::~CReestrPeriodDlg() = default;

// Both state radio buttons lead to OnStateMode, which reads the chosen mode from the exchange and
// so need not know which one was clicked.
BEGIN_MESSAGE_MAP(CReestrPeriodDlg, CDialog)
ON_BN_CLICKED(IDC_PERIOD_MONTHMODE, OnMonthMode)
ON_BN_CLICKED(IDC_PERIOD_OTHER, OnOtherPeriod)
ON_BN_CLICKED(IDC_PERIOD_ONESTATE, OnStateMode)
ON_BN_CLICKED(IDC_PERIOD_STATELIST_MODE, OnStateMode)
ON_CBN_SELCHANGE(IDC_PERIOD_MONTH, OnMonth)
ON_CBN_SELCHANGE(IDC_PERIOD_TYPE, OnType)
END_MESSAGE_MAP()

CReestrPeriodDlg::CReestrPeriodDlg(sPeriodSel& sel, int fromRegistry, CWnd* parent, int requests)
    : CDialog(IDD_REESTR_PERIOD, parent), m_sel(sel), m_fromRegistry(fromRegistry), m_requests(requests),
      m_controls(std::make_unique<Controls>()) {
    // These dates are only starting values; OnInitDialog replaces them with those of m_sel. The
    // state names are read here because OnInitDialog builds the check list from them.
    const Date today;
    m_from = FirstOfMonth(today.GetMonth(), today.GetYear());
    m_to = LastOfMonth(today.GetMonth(), today.GetYear());
    LoadAnalyticNames(m_stateNames, 550, MainConnection, 1);
}

void CReestrPeriodDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_PERIOD_FROM, m_from);
    DDX_Date(dx, IDC_PERIOD_TO, m_to);
    DDX_AnalyticCode(dx, IDC_PERIOD_STATE, m_state);
    DDX_Radio(dx, IDC_PERIOD_MONTHMODE, m_periodMode);
    DDX_Radio(dx, IDC_PERIOD_ONESTATE, m_stateMode);
    DDX_AnalyticCode(dx, IDC_PERIOD_MONTH, m_month);
    DDX_XCode(dx, IDC_PERIOD_TYPE, m_type);
    DDX_CBString(dx, IDC_PERIOD_ACC, m_accText);
    DDX_XCode(dx, IDC_PERIOD_CURR, m_curr);
    // On saving, DDX_Radio has just refreshed m_stateMode, so this tests the mode now on screen.
    // In the single state mode the ticks are neither read nor written, and the items keep what the
    // last exchange in list mode left in them.
    if (m_stateMode != 1) return;
    CCheckListBox& list = m_controls->states;
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* item = reinterpret_cast<sReestrStateItem*>(list.GetItemDataPtr(i));
        if (!item) continue;
        if (dx->m_bSaveAndValidate)
            item->Checked = list.GetCheck(i) ? 1 : 0;
        else
            list.SetCheck(i, item->Checked);
    }
}

BOOL CReestrPeriodDlg::OnInitDialog() {
    Controls& c = *m_controls;
    // The controls are attached before CDialog::OnInitDialog because that call makes the first
    // data exchange, which already works with them.
    c.from.SubclassDlgItem(IDC_PERIOD_FROM, this);
    c.to.SubclassDlgItem(IDC_PERIOD_TO, this);
    c.month.SubclassDlgItem(IDC_PERIOD_MONTH, this);
    c.state.SubclassDlgItem(IDC_PERIOD_STATE, this);
    c.curr.SubclassDlgItem(IDC_PERIOD_CURR, this);
    c.type.SubclassDlgItem(IDC_PERIOD_TYPE, this);
    c.states.SubclassDlgItem(IDC_PERIOD_STATELIST, this);
    // The currencies are read once, below, with the entries of their own: the
    // first exchange of the values leaves the list alone.
    c.curr.m_bLoaded = 1;
    CDialog::OnInitDialog();

    // The states the dictionary names, in its order; the list keeps pointers
    // into m_states, which is not changed again while the dialog is open.
    m_states.clear();
    c.states.ResetContent();
    // A state gets a row only if both the dictionary and ReestrStateTable have its code. The table
    // gives the flags and the dictionary gives the order and the name.
    for (const sAnalytic& a : m_stateNames)
        for (const sReestrStateItem& t : ReestrStateTable())
            if (t.Code == a.AnalyticCode) {
                sReestrStateItem item = t;
                item.Name = a.Name;
                m_states.push_back(item);
            }
    // A second loop is needed: push_back may move the items in memory, so their addresses can be
    // handed to the list only once the vector is complete.
    for (sReestrStateItem& item : m_states) {
        // The row is the item itself; the list orders the rows by code.
        const int at = c.states.AddString(reinterpret_cast<LPCTSTR>(&item));
        // The list may place a row elsewhere than at its end, so the index returned by AddString
        // is used and not the position in m_states.
        c.states.Enable(at, item.Enabled);
        c.states.SetCheck(at, item.Checked);
    }
    FillTypes();

    c.curr.Reload();
    c.curr.SetItemData(c.curr.InsertString(0, " -- Все --"), 0);
    // Looks for the row that begins with " 975 - ", seven characters with both blanks, so that 974
    // can be put right before it. If no row matches, at975 stays -1 and InsertString adds the
    // entry at the end.
    int at975 = -1;
    for (int i = 0; i < c.curr.GetCount(); ++i) {
        CString text;
        c.curr.GetLBText(i, text);
        if (text.Left(7) == " 975 - ") {
            at975 = i;
            break;
        }
    }
    c.curr.SetItemData(c.curr.InsertString(at975, " 974 - Белорусский рубль"), 974);
    c.curr.m_bLoaded = 1;

    // The stored selection must be in m_sel before its fields are copied below. When the settings
    // do not keep the last parameters, the call changes nothing and the caller's values are shown.
    if (m_fromRegistry) m_sel.InitPeriodSelFromRegistry();
    m_periodMode = static_cast<int>(m_sel.Mode);
    m_from = m_sel.From;
    m_to = m_sel.To;
    m_month = m_sel.Month;
    m_stateMode = static_cast<int>(m_sel.StateMode);
    // In the single state mode only the first code of States is used, or -1 when there is none. In
    // the list mode each tick is set or removed by whether its code is in States.
    if (m_stateMode == 0) {
        m_state = m_sel.States.empty() ? -1 : m_sel.States.front();
    } else {
        for (sReestrStateItem& item : m_states)
            item.Checked =
                std::find(m_sel.States.begin(), m_sel.States.end(), item.Code) != m_sel.States.end();
    }
    // LoadAccounts picks the accounts by m_type, so the type is set first. The account list must
    // then be filled before UpdateData, which selects the row for m_accText.
    m_type = m_sel.QueryType;
    LoadAccounts();
    // The bare IBAN is enough even where rows read "IBAN (ISO)", since DDX_CBString selects a row
    // by the beginning of its text.
    char iban[64] = {};
    m_sel.Iban.Get(iban, sizeof iban, IBAN_STORED);
    m_accText = iban;
    m_curr = m_sel.Curr;
    UpdateData(FALSE);
    ApplyPeriodMode();
    ApplyStateMode();
    return TRUE;
}

void CReestrPeriodDlg::FillTypes() {
    XComboBox& combo = m_controls->type;
    combo.ResetContent();
    const std::vector<long>& types = m_requests ? ReestrKindTypes(kReestrRequests, false)
                                                : ReestrKindTypes(kReestrDocs, ReestrBankEdition());
    for (long t : types) {
        sQueryType type;
        type.QueryType = t;
        // Types that do not load, come back as 0 or have no name are left out of the list.
        if (type.Load() != 1 || type.QueryType == 0 || !type.Name[0]) continue;
        CString text;
        // The type travels in the item data and the text is only shown; type 9 appears as "09 - "
        // and its name.
        text.Format("%02ld - %s", t, type.Name);
        combo.SetItemData(combo.AddString(text), static_cast<DWORD_PTR>(t));
    }
    combo.m_bLoaded = 1;
}

// Refills the account list for the type in m_type. Each row carries its index in m_accounts, which
// OnOK uses to find the account, so the vector and the list are always cleared and filled
// together. Without a type that loads, both stay empty.
void CReestrPeriodDlg::LoadAccounts() {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PERIOD_ACC));
    if (!combo) return;
    combo->ResetContent();
    m_accounts.clear();
    sQueryType type;
    type.QueryType = m_type;
    if (m_type <= 0 || type.Load() != 1 || type.QueryType == 0) return;
    const GlobalData* g = GetGlobalData();
    // Officer -1 is passed in report mode, and the current officer otherwise.
    long officer = g->ModeReport != 0 ? -1 : g->CurrOfficer, client = 0, open = 1;
    MainConnection->SetProcCmd("OrnAccountsList");
    MainConnection->SetParam("@Officer", &officer);
    MainConnection->SetParam("@ClientCode", &client);
    MainConnection->SetParam("@IsOpen", &open);
    long parts[3] = {}, flag = 0, n[4] = {}, currency = 0;
    char t1[51] = {}, t2[51] = {}, t3[51] = {}, t4[251] = {}, iban[250] = {};
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            // Columns are bound by position, so the order of these calls must follow the result of
            // the procedure. The n and t variables are not used later; they hold the places of
            // columns between those that are needed.
            MainConnection->Bind(&parts[0]), MainConnection->Bind(&parts[1]), MainConnection->Bind(&parts[2]);
            MainConnection->Bind(&flag), MainConnection->Bind(&n[0]), MainConnection->Bind(&n[1]);
            MainConnection->Bind(&n[2]), MainConnection->Bind(t1, 50), MainConnection->Bind(t2, 50);
            MainConnection->Bind(t3, 50), MainConnection->Bind(t4, 250), MainConnection->Bind(&n[3]);
            MainConnection->Bind(iban, 249), MainConnection->Bind(&currency);
            while (MainConnection->Fetch()) {
                // Flag 1 goes with account kind 1 and flag 0 with kind 2. A type of another kind
                // gets no accounts.
                if (!((flag == 1 && type.AccountKind == 1) || (flag == 0 && type.AccountKind == 2))) continue;
                Acc a;
                a.Account = ::Account(parts[0], parts[1], parts[2]);
                a.Iban.Set(iban);
                a.Curr = currency;
                m_accounts.push_back(a);
            }
        }
    // The code is taken after the results are read but reported only at the end, so the rows that
    // did arrive are listed even when the procedure fails.
    const long rc = MainConnection->GetReturnValue();
    // Sorting comes before the rows are added, because a later change of order would make the
    // indexes in the item data point to other accounts.
    std::stable_sort(m_accounts.begin(), m_accounts.end(), [](const Acc& a, const Acc& b) {
        if (int c = a.Iban.CompareAlpha(b.Iban); c != 0) return c < 0;
        return a.Curr < b.Curr;
    });
    const bool ibanMode = g->IbanMode == 1;
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        char text[64] = {};
        m_accounts[i].Iban.Get(text, sizeof text, IBAN_STORED);
        CString item = text;
        if (ibanMode) {
            const char* iso = CCurrencyDictionary::GetISO(m_accounts[i].Curr);
            item.Format("%s (%s)", text, iso ? iso : "");
        }
        combo->SetItemData(combo->AddString(item), static_cast<DWORD_PTR>(i));
    }
    if (rc != 1) ShowError(rc);
}

void CReestrPeriodDlg::ApplyPeriodMode() {
    m_controls->month.EnableWindow(m_periodMode == 0);
}

void CReestrPeriodDlg::ApplyStateMode() {
    // Enables the control of the chosen mode. In list mode a row is enabled only if its own item
    // allows it; in the other mode all rows are disabled.
    Controls& c = *m_controls;
    c.state.EnableWindow(m_stateMode == 0);
    c.states.EnableWindow(m_stateMode == 1);
    // A disabled list shows the ticks last exchanged.
    for (int i = 0; i < c.states.GetCount(); ++i) {
        auto* item = reinterpret_cast<sReestrStateItem*>(c.states.GetItemDataPtr(i));
        if (!item) continue;
        c.states.Enable(i, m_stateMode == 1 ? item->Enabled : FALSE);
        if (m_stateMode != 1) c.states.SetCheck(i, item->Checked);
    }
}

void CReestrPeriodDlg::SetMonth(long month) {
    // The year is always the current one, so choosing December in January gives the coming
    // December. A month outside 1 to 12, such as -1 for no selection, becomes the current month.
    const Date today;
    if (month < 1 || month > 12) month = today.GetMonth();
    m_from = FirstOfMonth(month, today.GetYear());
    m_to = LastOfMonth(month, today.GetYear());
}

void CReestrPeriodDlg::OnMonthMode() {
    // The controls are read first so that UpdateData(FALSE) at the end does not overwrite what the
    // user has entered in the other fields. The month and both dates then go back to the current
    // month.
    UpdateData(TRUE);
    ApplyPeriodMode();
    const Date today;
    SetMonth(today.GetMonth());
    m_month = today.GetMonth();
    UpdateData(FALSE);
}

void CReestrPeriodDlg::OnOtherPeriod() {
    UpdateData(TRUE);
    ApplyPeriodMode();
    // A default Date is the present day, so in the bank edition both ends start from today;
    // elsewhere the dates stay as they were.
    if (ReestrBankEdition()) m_from = m_to = Date();
    UpdateData(FALSE);
}

void CReestrPeriodDlg::OnStateMode() {
    UpdateData(TRUE);
    ApplyStateMode();
}

void CReestrPeriodDlg::OnMonth() {
    UpdateData(TRUE);
    SetMonth(m_month);
    UpdateData(FALSE);
}

void CReestrPeriodDlg::OnType() {
    UpdateData(TRUE);
    // The account rows depend on the type, so the list is rebuilt and the account chosen before is
    // dropped.
    LoadAccounts();
}

void CReestrPeriodDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_type == -1) {
        MessageBox("Необходимо выбрать тип документов для создания реестра.", "Предупреждение",
                   MB_OK | MB_ICONWARNING);
        GetDlgItem(IDC_PERIOD_TYPE)->SetFocus();
        return;
    }
    m_sel.Mode = m_periodMode;
    m_sel.From = m_from;
    m_sel.To = m_to;
    m_sel.Month = m_month;
    m_sel.StateMode = m_stateMode;
    m_sel.States.clear();
    // A state code that is not positive leaves States empty, which stands for no choice. In the
    // list mode the codes come from the ticks that UpdateData has just read.
    if (m_stateMode == 0) {
        if (m_state > 0) m_sel.States.push_back(m_state);
    } else {
        for (const sReestrStateItem& item : m_states)
            if (item.Checked) m_sel.States.push_back(item.Code);
    }
    m_sel.QueryType = m_type;
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PERIOD_ACC));
    const int sel = combo ? combo->GetCurSel() : CB_ERR;
    // With no row selected, the account becomes zero and the IBAN empty. The index is checked
    // against m_accounts, and item data of CB_ERR turns into a huge size_t that fails the same
    // check.
    if (sel == CB_ERR || static_cast<size_t>(combo->GetItemData(sel)) >= m_accounts.size()) {
        m_sel.Account = ::Account(0L, 0L, 0L);
        m_sel.Iban = ::IBAN();
    } else {
        const Acc& a = m_accounts[combo->GetItemData(sel)];
        m_sel.Account = a.Account;
        m_sel.Iban = a.Iban;
    }
    m_sel.Curr = m_curr;
    m_sel.SavePeriodSelToRegistry();
    EndDialog(IDOK);
}
