/*
 * Runs the journal's small modal choices and reads the type and account lists behind them. Stored
 * procedures fill vectors, and the controls show their rows; where rows are filtered, the item
 * data carries the vector index or the type number, so that OnOK can get from a selection back to
 * its record. A choice lands in a member or behind the caller's pointer before EndDialog(IDOK).
 * Most controls are attached after the base OnInitDialog, so exchange and notification code has to
 * cope with unattached ones. In two dialogs the last confirmed choice goes to the profile and is
 * offered again.
 */
#include "dialogs.h"
#include "edition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "exchange/Tandrival/tandrival.h"
#include "pluginlib/entrypoints.h"
#include "platform/win/path.h"
#include "platform/marvosql/marvosql.h"
#include "profilefolder.h"
#include "querymngimpl.h"
#include "resource.h"
#include "toolresource.h"

namespace {

// CNewQueryDialog loads from this section in OnInitDialog and saves to it in OnOK, so both must
// name the same one.
const char* const kSection = "DialogParameters\\CNewQueryDialog";

// The @Officer value for OrnAccountsList: -1 in report mode, otherwise the current officer.
long OfficerForLists() {
    const GlobalData* g = GetGlobalData();
    return g->ModeReport ? -1 : g->CurrOfficer;
}

// Rouble accounts first, then by IBAN, then by currency.
bool AccountBefore(const sAccListRec& a, const sAccListRec& b) {
    // The larger IsRub goes first, so 1 stands before 0. Equal records compare false both ways, as
    // std::sort requires.
    if (a.IsRub != b.IsRub) return a.IsRub > b.IsRub;
    const int c = IBAN(a.AccText).CompareAlpha(IBAN(b.AccText));
    if (c != 0) return c < 0;
    return a.Curr < b.Curr;
}

// The currency code is added in IBAN mode alone, and not for currency 0.
CString AccountItemText(const sAccListRec& r) {
    char iban[80] = {};
    IBAN(r.AccText).Get(iban, sizeof iban, 1);
    CString text = iban;
    if (r.Curr != 0 && GetGlobalData()->IbanMode == 1) {
        text.AppendFormat(" (%s)", CCurrencyDictionary::GetISO(r.Curr));
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------- period

CQueryPeriodDlg::CQueryPeriodDlg(CWnd* parent)
    : CDialog(IDD_PERIOD, parent), m_from(std::make_unique<DateEdit>()), m_to(std::make_unique<DateEdit>()) {
    const GlobalData* g = GetGlobalData();
    // With NotShowInputFilter set the period starts IntervalDay days before the operating date: an
    // interval of 5 gives the date five days back. Otherwise it starts on the operating date
    // itself.
    const long days = g->NotShowInputFilter ? g->IntervalDay : 0;
    m_DateFrom = Date(g->OperDate.ToLong() - days);
}

CQueryPeriodDlg::~CQueryPeriodDlg() = default;

// The exchange runs on opening and again on OK, hence the handle checks: each edit is subclassed
// once, and before DDX_Date uses it.
void CQueryPeriodDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (!m_from->GetSafeHwnd()) m_from->SubclassDlgItem(IDC_PERIOD_FROM, this);
    if (!m_to->GetSafeHwnd()) m_to->SubclassDlgItem(IDC_PERIOD_TO, this);
    DDX_Date(dx, IDC_PERIOD_FROM, m_DateFrom);
    DDX_Date(dx, IDC_PERIOD_TO, m_DateTo);
}

// ---------------------------------------------------------------- type choice

BEGIN_MESSAGE_MAP(CQueryTypeSelectDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_TYPE_LIST, OnDblClk)
END_MESSAGE_MAP()

CQueryTypeSelectDlg::CQueryTypeSelectDlg(CWnd* parent) : CDialog(IDD_TYPE_SELECT, parent) {}

// Keeps the types that need no account. Returns the procedure's result, or 0 with an empty list
// when there is no connection.
long CQueryTypeSelectDlg::LoadTypes() {
    CWaitCursor wait;
    m_Types.clear();
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    long zero = 0, forMail = 0;
    sQueryType scratch;
    sql->SetProcCmd("OrnQueryTypesList");
    sql->SetParam("@QueryType", &zero);
    sql->SetParam("@ForMail", &forMail);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // The columns are bound to one scratch record that each fetch overwrites; push_back
            // copies it, so the kept types are independent of later rows.
            scratch.BindListColumns(*sql);
            while (sql->Fetch())
                if (scratch.AccountKind == 0) m_Types.push_back(scratch);
        }
    return sql->GetReturnValue();
}

BOOL CQueryTypeSelectDlg::OnInitDialog() {
    // A result other than 1 is shown, but the dialog still opens with whatever types were read.
    const long rc = LoadTypes();
    if (rc != 1) ShowError(rc);
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TYPE_LIST, this);
    m_images.Create(16, 16, ILC_COLOR | ILC_MASK, 6, 4);
    m_images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_QUERY_TYPE) : nullptr);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    // OnOK takes list row i for m_Types[i], so the rows must stay in the vector's order.
    for (size_t i = 0; i < m_Types.size(); ++i)
        m_list.InsertItem(static_cast<int>(i), m_Types[i].Name, 0);
    // The first type stands chosen, so that Enter opens it and the arrows
    // move from it without a click first.
    if (!m_Types.empty()) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateWindow();
    return TRUE;
}

// Without a selected row neither loop nor dialog ends in a choice: the window stays open and
// m_Chosen is untouched.
void CQueryTypeSelectDlg::OnOK() {
    UpdateData(TRUE);
    const int count = m_list.GetItemCount();
    for (int i = 0; i < count && i < static_cast<int>(m_Types.size()); ++i)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) {
            m_Chosen = m_Types[i];
            EndDialog(IDOK);
            return;
        }
}

void CQueryTypeSelectDlg::OnDblClk(NMHDR*, LRESULT* result) {
    OnOK();
    *result = 0;
}

// ---------------------------------------------------------------- accounts

long LoadAccountList(std::vector<sAccListRec>& list, MarvoSql* sql) {
    // Cleared before the connection check, so a caller without a connection gets an empty list and
    // not the rows of an earlier call.
    list.clear();
    if (!sql) return 0;
    long officer = OfficerForLists(), client = 0, open = 1;
    sql->SetProcCmd("OrnAccountsList");
    sql->SetParam("@Officer", &officer);
    sql->SetParam("@ClientCode", &client);
    sql->SetParam("@IsOpen", &open);
    sAccListRec row;
    // Bind takes no column number, so the order of the calls matters. The l and t variables
    // receive columns that are not used further; dropping one would shift the columns after it.
    long bal = 0, cli = 0, key = 0, l5 = 0, l6 = 0, l7 = 0, l12 = 0;
    char t9[51] = {}, t10[51] = {}, t11[251] = {};
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(&bal), sql->Bind(&cli), sql->Bind(&key), sql->Bind(&row.IsRub);
            sql->Bind(&l5), sql->Bind(&l6), sql->Bind(&l7), sql->Bind(row.Name, 50);
            sql->Bind(t9, 50), sql->Bind(t10, 50), sql->Bind(t11, 250), sql->Bind(&l12);
            sql->Bind(row.AccText, 50), sql->Bind(&row.Curr);
            while (sql->Fetch()) {
                // The account number arrives in three parts, so Acc has to be built anew after
                // each fetch, before the row is copied into the list.
                row.Acc = Account(bal, cli, key);
                list.push_back(row);
            }
        }
    return sql->GetReturnValue();
}

// Rows read before a failure are kept and sorted, and the error is shown afterwards; the caller
// can use the list either way.
void ReadAccountList(std::vector<sAccListRec>& list) {
    CWaitCursor wait;
    const long rc = LoadAccountList(list, MainConnection);
    std::sort(list.begin(), list.end(), AccountBefore);
    if (rc != 1) ShowError(rc);
}

CString AccountListText(const sAccListRec& r) {
    CString text;
    if (GetGlobalData()->IbanMode == 1) {
        char iban[80] = {};
        IBAN(r.AccText).Get(iban, sizeof iban, 1);
        text.Format(" %s (%s) - ", iban, CCurrencyDictionary::GetISO(r.Curr));
    } else {
        // The space after the currency word separates it from the name appended below.
        text.Format(" %s - %s", r.AccText, r.IsRub ? "рубли " : "валюта ");
    }
    return text + r.Name;
}

// The accounts are read here, before the window exists, so a read error is shown ahead of the
// dialog and m_List is ready for OnInitDialog.
CAccDialog::CAccDialog(char kind, CWnd* parent) : CDialog(IDD_ACCOUNT, parent), m_Kind(kind) {
    LoadInfo();
}

// The passport ID is part of the section, which keeps the remembered accounts of different IDs
// apart.
CString CAccDialog::ProfileSection() const {
    return CString("DialogParameters\\") + GetPassport()->ID + "\\CAccDialog";
}

// Rouble and currency accounts are remembered under separate names, so choosing one does not
// replace the other.
void CAccDialog::LoadInfo() {
    char saved[32] = {};
    LoadProfileValues(ProfileSection(), 3, m_Kind == 'r' ? "m_AccR" : "m_AccV", saved, 0);
    try {
        // An empty value is not parsed. Text that does not convert throws AccountError, which is
        // logged, and m_Account stays at its default; the dialog then falls back to the first
        // account.
        if (saved[0]) m_Account = Account(saved);
    } catch (const AccountError&) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CAccDialog::LoadInfo",
                            "Ошибка при преобразовании параметра в тип Account");
    }
    ReadAccountList(m_List);
}

BOOL CAccDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_combo.SubclassDlgItem(IDC_ACCOUNT_COMBO, this);
    long first = -1;
    for (size_t i = 0; i < m_List.size(); ++i) {
        const sAccListRec& r = m_List[i];
        // Kind 'r' keeps rows with a nonzero IsRub, any other kind those with zero.
        if ((r.IsRub != 0) != (m_Kind == 'r')) continue;
        const int item = m_combo.AddString(AccountListText(r));
        // The combo holds a filtered part of m_List, so its row numbers differ from the vector's;
        // the item data and m_Selected both hold the m_List index.
        m_combo.SetItemData(item, i);
        if (first < 0) first = static_cast<long>(i);
        if (r.Acc == m_Account) m_Selected = static_cast<long>(i);
    }
    // The remembered account may be gone from the list; the first one of the kind stands in. With
    // no account of the kind m_Selected stays -1.
    if (m_Selected < 0) m_Selected = first;
    // Puts m_Selected into the combo. The exchange made by the base OnInitDialog came before the
    // combo was attached and did nothing.
    UpdateData(FALSE);
    return TRUE;
}

void CAccDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (!m_combo.GetSafeHwnd()) return;
    if (dx->m_bSaveAndValidate) {
        const int cur = m_combo.GetCurSel();
        m_Selected = cur < 0 ? -1 : static_cast<long>(m_combo.GetItemData(cur));
    } else {
        // Cleared first, so that nothing stays selected when no item carries m_Selected.
        m_combo.SetCurSel(-1);
        for (int i = 0; i < m_combo.GetCount(); ++i)
            if (static_cast<long>(m_combo.GetItemData(i)) == m_Selected) m_combo.SetCurSel(i);
    }
}

void CAccDialog::OnOK() {
    UpdateData(TRUE);
    // An index outside the list gives an empty Account, which the next check refuses while the
    // dialog stays open.
    m_Account =
        m_Selected < 0 || m_Selected >= static_cast<long>(m_List.size()) ? Account() : m_List[m_Selected].Acc;
    if (m_Account == Account()) {
        MessageBox("Выберите счет", "Ошибка!", MB_OK | MB_ICONERROR);
        return;
    }
    char text[32] = {};
    // Saved as text because LoadInfo builds the Account back from text. A refused or cancelled
    // choice does not get this far.
    m_Account.ToStr(text, 1);
    SaveProfileValues(ProfileSection(), 3, m_Kind == 'r' ? "m_AccR" : "m_AccV", text, 0);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CQueryAccSelectDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, 1041, OnDblClk)
END_MESSAGE_MAP()

CQueryAccSelectDlg::CQueryAccSelectDlg(Account* account, sQueryType* type, CWnd* parent)
    : CDialog(1554, parent), m_account(account), m_type(type) {}

// Reads over a connection of its own and shuts it before the list control is filled.
void CQueryAccSelectDlg::LoadAccounts() {
    CModuleResourceManage resources(JournalModule());
    {
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        LoadAccountList(m_Rows, &own);
        own.ShutConnection();
    }
    // Turns the type's AccountKind into the IsRub to keep: 1 keeps 1, 2 keeps 0. Kind 0 gives -1,
    // which matches neither, so no rouble or currency row remains.
    const long wanted = m_type->AccountKind == 0 ? -1 : m_type->AccountKind == 1 ? 1 : 0;
    std::erase_if(m_Rows, [wanted](const sAccListRec& r) { return r.IsRub != wanted; });
    // The ribbon journal keeps the order the accounts come in.
    if (!Edition().ribbon) std::sort(m_Rows.begin(), m_Rows.end(), AccountBefore);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "Счёт", LVCFMT_LEFT, GetGlobalData()->IbanMode == 1 ? 230 : 90);
    m_list.InsertColumn(1, "Описание", LVCFMT_LEFT, 200);
    // The caller's current account is preselected when it is in the list, otherwise the first row.
    int chosen = 0;
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int item = m_list.InsertItem(static_cast<int>(i), AccountItemText(m_Rows[i]));
        m_list.SetItemData(item, i);
        m_list.SetItemText(item, 1, m_Rows[i].Name);
        if (m_Rows[i].Acc == *m_account) chosen = static_cast<int>(i);
    }
    if (!m_Rows.empty())
        m_list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

BOOL CQueryAccSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(1041, this);
    LoadAccounts();
    m_list.SetFocus();
    // With one account there is nothing to choose, so it is taken at once. With none the dialog
    // also closes with IDOK, and the caller's account keeps its value.
    if (m_Rows.size() <= 1) OnOK();
    // FALSE tells the dialog manager to leave the focus on the list, where it was just set.
    return FALSE;
}

// Writes straight to the caller's Account. Without a selection it still closes with IDOK and
// leaves that account as it was.
void CQueryAccSelectDlg::OnOK() {
    UpdateData(TRUE);
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) {
            *m_account = m_Rows[m_list.GetItemData(i)].Acc;
            break;
        }
    EndDialog(IDOK);
}

void CQueryAccSelectDlg::OnDblClk(NMHDR*, LRESULT* result) {
    // Posted, so the dialog closes after the list's notification has returned.
    PostMessage(WM_COMMAND, IDOK, 0);
    *result = 0;
}

// ---------------------------------------------------------------- new query

BEGIN_MESSAGE_MAP(CNewQueryDialog, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_NEWQ_LIST, OnTypeChanged)
ON_NOTIFY(NM_DBLCLK, IDC_NEWQ_LIST, OnDblClk)
ON_CBN_SELCHANGE(IDC_NEWQ_ACCOUNT, OnAccountChange)
END_MESSAGE_MAP()

CNewQueryDialog::CNewQueryDialog(std::vector<sQueryType>* types, char kind, CWnd* parent)
    : CDialog(IDD_NEW_QUERY, parent), m_types(types), m_kind(kind) {
    ReadAccountList(m_accounts);
}

// Also updates m_Type and m_SelRow from the list. The result 0 means either a type without an
// account or no selection; callers tell them apart by m_Type, which is -1 without one. m_SelRow
// then keeps its last value.
long CNewQueryDialog::SelectedKind() {
    m_Type = -1;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) {
            m_SelRow = i;
            m_Type = static_cast<long>(m_list.GetItemData(i));
            break;
        }
    for (size_t i = 0; m_types && m_Type != -1 && i < m_types->size(); ++i)
        if ((*m_types)[i].QueryType == m_Type) return (*m_types)[i].AccountKind;
    return 0;
}

// Rebuilds the account combo for the selected type and keeps m_SelAcc, an index into m_accounts,
// in step with it.
void CNewQueryDialog::FillAccounts() {
    const long kind = SelectedKind();
    m_accCombo.ResetContent();
    const int show = kind == 0 ? SW_HIDE : SW_SHOW;
    m_accCombo.ShowWindow(show);
    if (CWnd* label = GetDlgItem(IDC_NEWQ_ACCOUNT_LABEL)) label->ShowWindow(show);
    if (CWnd* why = GetDlgItem(IDC_NEWQ_NO_ACCOUNTS)) why->ShowWindow(SW_HIDE);
    // Returns before m_SelAcc is touched, so a passing moment without a selection does not lose
    // the chosen account.
    if (kind == 0) return;
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        // Kind 1 takes rouble accounts, any other nonzero kind the currency ones.
        if ((m_accounts[i].IsRub != 0) != (kind == 1)) continue;
        const int item = m_accCombo.AddString(AccountItemText(m_accounts[i]) + " - " + m_accounts[i].Name);
        m_accCombo.SetItemData(item, i);
    }
    // Without an account of the kind the type cannot be made: said in place of the list.
    const bool none = m_accCombo.GetCount() == 0;
    if (CWnd* why = GetDlgItem(IDC_NEWQ_NO_ACCOUNTS)) {
        why->SetWindowText(kind == 1
                               ? "Нет рублевых счетов, доступных вам: запрос этого типа создать нельзя. "
                                 "Счета и права на них задает администратор."
                               : "Нет валютных счетов, доступных вам: запрос этого типа создать нельзя. "
                                 "Счета и права на них задает администратор.");
        why->ShowWindow(none ? SW_SHOW : SW_HIDE);
    }
    if (none) m_accCombo.ShowWindow(SW_HIDE);
    int chosen = -1;
    for (int i = 0; i < m_accCombo.GetCount(); ++i)
        if (static_cast<long>(m_accCombo.GetItemData(i)) == m_SelAcc) chosen = i;
    // The last account may be of the other kind. If m_SelAcc is 2, a rouble account, and the combo
    // now holds 5 and 7, nothing matches, so the first item is selected and m_SelAcc takes its
    // index.
    if (chosen < 0 && m_accCombo.GetCount() > 0) {
        chosen = 0;
        m_SelAcc = static_cast<long>(m_accCombo.GetItemData(0));
    }
    m_accCombo.SetCurSel(chosen);
}

// OK needs a selected type and, for a type kept per account, a selected account as well.
void CNewQueryDialog::EnableOk() {
    const long kind = SelectedKind();
    const bool ok = m_Type != -1 && !(kind != 0 && (m_accCombo.GetCurSel() < 0 || m_SelAcc == -1));
    if (CWnd* button = GetDlgItem(IDOK)) button->EnableWindow(ok);
}

BOOL CNewQueryDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_NEWQ_LIST, this);
    m_accCombo.SubclassDlgItem(IDC_NEWQ_ACCOUNT, this);
    m_images.Create(16, 16, ILC_COLOR | ILC_MASK, 6, 4);
    // The order is that of AccountKind 0, 1, 2, since the kind serves as the image index when rows
    // are inserted.
    for (UINT icon : {IDI_NEWQ_NO_ACCOUNT, IDI_NEWQ_ROUBLE, IDI_NEWQ_CURRENCY})
        m_images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(icon) : nullptr);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    CRect client;
    m_list.GetClientRect(&client);
    // Leaves room for a vertical scroll bar: a client width of 300 with a bar of 17 gives 283, so
    // a long list needs no horizontal scrolling.
    m_list.InsertColumn(0, "Запросы ", LVCFMT_LEFT, client.Width() - ::GetSystemMetrics(SM_CXVSCROLL));
    int row = 0;
    for (size_t i = 0; m_types && i < m_types->size(); ++i) {
        const sQueryType& t = (*m_types)[i];
        // Skipped types make the row number differ from i, so rows are counted separately and each
        // carries its QueryType as item data.
        if (std::strcmp(t.Mode, "ReadOnly") == 0) continue;
        if ((m_kind == 'r' && t.AccountKind != 1) || (m_kind == 'v' && t.AccountKind != 2)) continue;
        CString text;
        // PreTranslateMessage searches for the number at the start of this text and for " - "
        // after it; the two must change together.
        text.Format("%ld - %s", t.QueryType, t.Name);
        const int item = m_list.InsertItem(row++, text, static_cast<int>(t.AccountKind));
        m_list.SetItemData(item, static_cast<DWORD_PTR>(t.QueryType));
    }
    // Loaded before a row is selected: selecting sends LVN_ITEMCHANGED, which runs FillAccounts,
    // and that needs the remembered m_SelAcc.
    LoadProfileValues(kSection, PROFILE_LONG, "SelNumberQuery", &m_SelRow, PROFILE_LONG, "m_Acc", &m_SelAcc,
                      0);
    // The remembered row may lie beyond a shorter list; then nothing is selected and OK stays
    // disabled.
    if (m_SelRow >= 0 && m_SelRow < m_list.GetItemCount()) {
        m_list.SetItemState(static_cast<int>(m_SelRow), LVIS_SELECTED | LVIS_FOCUSED,
                            LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(static_cast<int>(m_SelRow), FALSE);
    }
    // Called directly too, because no notification sets up the account controls when no row was
    // selected.
    FillAccounts();
    EnableOk();
    return TRUE;
}

BOOL CNewQueryDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_CHAR && msg->wParam >= '0' && msg->wParam <= '9' && m_list.GetSafeHwnd() &&
        msg->hwnd == m_list.GetSafeHwnd()) {
        // A pause of a second starts a new number.
        const ULONGLONG now = GetTickCount64();
        // Typing 1 and then 2 within a second gives "12"; after a longer pause the 2 stands alone.
        if (now - m_typedAt > 1000) m_typed.Empty();
        m_typedAt = now;
        m_typed += static_cast<char>(msg->wParam);
        int found = -1;
        // A complete number wins over a prefix: "1" finds "1 - " even if "12 - " stands higher.
        // Without a complete match the second loop takes the first row that begins with the
        // digits.
        for (int i = 0; i < m_list.GetItemCount() && found < 0; ++i)
            if (m_list.GetItemText(i, 0).Find(m_typed + " - ") == 0) found = i;
        for (int i = 0; i < m_list.GetItemCount() && found < 0; ++i)
            if (m_list.GetItemText(i, 0).Find(m_typed) == 0) found = i;
        if (found >= 0) {
            // The other rows are deselected first, since SelectedKind takes the first selected row
            // it meets.
            for (int i = 0; i < m_list.GetItemCount(); ++i)
                if (i != found) m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(found, FALSE);
        }
        // The digit is consumed even when nothing matches, so the list's own search by typing does
        // not move the selection.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Arrives for a row losing the selection as well as for one gaining it, so the account controls
// may be refilled twice for one click.
void CNewQueryDialog::OnTypeChanged(NMHDR*, LRESULT* result) {
    if (m_accCombo.GetSafeHwnd()) {
        FillAccounts();
        EnableOk();
    }
    *result = 0;
}

void CNewQueryDialog::OnAccountChange() {
    const int cur = m_accCombo.GetCurSel();
    // No selection becomes -1, which EnableOk refuses for a type that needs an account.
    m_SelAcc = cur < 0 ? -1 : static_cast<long>(m_accCombo.GetItemData(cur));
    EnableOk();
}

void CNewQueryDialog::OnDblClk(NMHDR*, LRESULT* result) {
    // OnOK is called directly here, so the button's state is checked to keep a double click under
    // the same conditions as the button.
    if (CWnd* button = GetDlgItem(IDOK); button && button->IsWindowEnabled()) OnOK();
    *result = 0;
}

void CNewQueryDialog::OnOK() {
    const long kind = SelectedKind();
    if (m_Type == -1) return;
    // Reads the combo again, so that the account taken is the one shown.
    OnAccountChange();
    m_Account = kind != 0 && m_SelAcc >= 0 && m_SelAcc < static_cast<long>(m_accounts.size())
                    ? m_accounts[static_cast<size_t>(m_SelAcc)].Acc
                    : Account();
    // A type kept per account is not accepted without one; the dialog stays open and nothing is
    // saved.
    if (kind != 0 && m_Account == Account()) return;
    SaveProfileValues(kSection, PROFILE_LONG, "SelNumberQuery", &m_SelRow, PROFILE_LONG, "m_Acc", &m_SelAcc,
                      0);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- IBAN counterpart

int GetIbanAccBy13Acc(const Account& account, long& currency, IBAN& iban, long& client, long& key,
                      MarvoSql* sql, CWnd* parent) {
    // The look-up and the choice among several accounts belong to the import library.
    auto lookUp = reinterpret_cast<PFN_GETIBANACCBY13ACC>(TandrivalEntry("GetIbanAccBy13Acc"));
    // Without the entry point the user is told and the result is 0, not the -1 that means no such
    // account exists.
    if (!lookUp) {
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr,
                     "Не могу загрузить модуль импорта " TANDRIVAL_MODULE ".\r\nПоиск счета IBAN недоступен.",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    // The references go through unchanged, so the library's function works on the caller's own
    // currency, IBAN, client and key.
    return static_cast<int>(lookUp(account, currency, iban, client, key, sql, parent));
}
