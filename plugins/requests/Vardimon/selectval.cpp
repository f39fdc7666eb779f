/*
 * Lets the user pick a budget payment code and hands its text and name back to the calling
 * plug-in. Both entry points of CCustomSelectVal run the modal CPayCodeSelectDlg, which turns the
 * payee's account or the parameter text into nine kind flags, sends them as text to a CDtPayCodes
 * and shows the returned rows in its grid. The filter dialog writes its values straight into the
 * choice dialog, which then loads the list again. SetUp has to run before DoModal, because
 * OnInitDialog already loads the list with the flags SetUp made.
 */
#include "selectval.h"

#include <cstdio>
#include <cstring>

#include "analyticchoice.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "platform/marvosql/marvosql.h"
#include "vardimonres.h"

IMPLEMENT_DYNCREATE(CCustomSelectVal, CICustomSelectVal2)
IMPLEMENT_DYNCREATE(CDtPayCodes, CIDtPayCodes)

const char* const kKindFields[9] = {"extinspectpay",    "extcustompay",    "extekspay",
                                    "extdepartmentpay", "extfinancialpay", "extexceptincomepay",
                                    "extfsznpay",       "extprvf",         "extprvs"};

// Entry i belongs to kKindFields[i], so both arrays have to change together: index 2 is
// "extekspay" there and IsEKSPay here. The index must be 0 to 8. The pointer leads into the
// caller's record, so writing through it sets the flag.
LONG* KindFlag(sBudgetPayCode& code, int index) {
    LONG* flags[9] = {&code.IsInspectPay,    &code.IsCustomPay,    &code.IsEKSPay,
                      &code.IsDepartmentPay, &code.IsFinancialPay, &code.IsExceptIncomePay,
                      &code.IsFSZN,          &code.IsPRVF,         &code.IsPRVS};
    return flags[index];
}

namespace {

long NationalCurrency() {
    GlobalData* g = GetGlobalData();
    return g && g->NatCurrency ? g->NatCurrency : 933;
}

// The balance account of an account, 0 for an empty one.
long BalanceOf(const IBAN& account) {
    if (account.IsEmpty()) return 0;
    char text[IBAN::TextSize + 1] = {};
    if (account.IsNative()) {
        account.Get(text, sizeof text, IBAN_STORED);
        // The first four characters make the number: a text starting "3602" gives 3602. A shorter
        // text, or one that does not begin with digits, gives 0, which the callers take as no
        // account.
        return std::strlen(text) >= 4 ? std::atol(std::string(text, 4).c_str()) : 0;
    }
    account.GetAccount(text, sizeof text);
    return std::strlen(text) >= 4 ? std::atol(std::string(text, 4).c_str()) : 0;
}

// Returns 1 after OK and 0 after a cancel, which leaves both strings as they were. Either output
// pointer may be null.
int Choose(CString* code, CString* name, CWnd* parent, const IBAN* account, long bankCode,
           const char* params) {
    // Made before the title is loaded and kept until the dialog has closed, so that the string and
    // the dialog template are both looked up while it is in force.
    CModuleResourceManage resources(VardimonInstance());
    CString title;
    title.LoadString(IDS_SELECT_TITLE);
    std::vector<CString> codes, names;
    CPayCodeSelectDlg dlg(title, 0, &codes, &names, parent);
    dlg.SetUp(account, bankCode, params);
    if (dlg.DoModal() != IDOK) return 0;
    if (!codes.empty()) {
        if (code) *code = codes.front();
        if (name && !names.empty()) *name = names.front();
    }
    return 1;
}

} // namespace

// Sets one flag at most, and the bank and currency play no part. A text starting "360092" has
// balance 3600 and kind 92, so only IsCustomPay is set; one starting "3012" leaves all nine at 0.
// The flags pointer must not be null.
int GetPayKindsByAccount(IBAN account, long, long, sBudgetPayCode* flags) {
    for (int i = 0; i < 9; ++i)
        *KindFlag(*flags, i) = 0;
    char text[IBAN::TextSize + 1] = {};
    std::string digits;
    if (account.IsNative()) {
        account.Get(text, sizeof text, IBAN_STORED);
        digits = text;
    } else {
        account.GetAccount(text, sizeof text);
        digits = text;
    }
    // Six characters are the least that hold both parts: four for the balance account and two for
    // the kind.
    if (digits.size() < 6) return 1;
    const long balance = std::atol(digits.substr(0, 4).c_str());
    if (balance != 3600 && balance != 3602) return 1;
    const long kind = std::atol(digits.substr(4, 2).c_str());
    switch (kind) {
    case 90:
        flags->IsEKSPay = 1;
        break;
    case 92:
        flags->IsCustomPay = 1;
        break;
    case 94:
        flags->IsFSZN = 1;
        break;
    case 96:
        flags->IsPRVF = 1;
        break;
    case 97:
        flags->IsPRVS = 1;
        break;
    case 91:
    case 93:
    case 95:
    case 98:
    case 99:
        flags->IsInspectPay = 1;
        break;
    // Two digits outside 90 to 99 end here: "360000" gives kind 0 and sets IsFinancialPay.
    default:
        flags->IsFinancialPay = 1;
    }
    return 1;
}

// ---------------------------------------------------------------- the class of the payment plug-ins

int CCustomSelectVal::SelectVal(CString* code, CString* name, CWnd* parent, Account* account, long bankCode,
                                const char* params) {
    IBAN iban;
    // The account goes through its text form into a local IBAN, which lives until the modal choice
    // returns. A null account is passed on as null, so that SetUp leaves the dialog's account
    // empty.
    if (account) {
        char text[Account::StrSize] = {};
        account->ToStr(text, 1);
        iban.Set(text);
    }
    return Choose(code, name, parent, account ? &iban : nullptr, bankCode, params);
}

int CCustomSelectVal::SelectValEx(CString* code, CString* name, CWnd* parent, IBAN* account, long bankCode,
                                  const char* params) {
    return Choose(code, name, parent, account, bankCode, params);
}

// ---------------------------------------------------------------- the reading class

CDtPayCodes::~CDtPayCodes() {
    // Only a connection opened by Connection() is closed and deleted here; one received through
    // SetConnection stays open for its owner.
    if (m_sql && !m_callers) {
        m_sql->ShutConnection();
        delete m_sql;
    }
}

void CDtPayCodes::SetConnection(long value, MarvoSql* connection) {
    m_value = value;
    // A null connection changes only the stored value and keeps the connection in use.
    if (!connection) return;
    if (m_sql && !m_callers) {
        m_sql->ShutConnection();
        delete m_sql;
    }
    m_sql = connection;
    m_callers = 1;
}

// Opens a connection at the first need and keeps it for later calls. After a failure m_sql stays
// null, so the next call tries again.
MarvoSql* CDtPayCodes::Connection() {
    if (!m_sql) {
        auto* sql = new MarvoSql;
        if (!sql->CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            delete sql;
            return nullptr;
        }
        m_sql = sql;
        m_callers = 0;
    }
    return m_sql;
}

long CDtPayCodes::SelectTaxInspectsCodes(std::vector<sTaxInspectCode>* rows, long) {
    MarvoSql* sql = Connection();
    if (!sql || !rows) return -1;
    sql->SetProcCmd("SelectTaxInspectsCodes");
    sTaxInspectCode r;
    if (sql->Send())
        while (sql->Exec()) {
            // One call can give several results, and only those made of rows are bound and
            // fetched.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // The binds follow the order of the result's columns, so a change in the procedure's
            // select list has to be repeated here. Each fetch refills the same r, and push_back
            // stores a copy.
            sql->Bind(&r.BankCode), sql->Bind(&r.AccBalance), sql->Bind(&r.AccClient), sql->Bind(&r.AccKey);
            sql->Bind(&r.Currency), sql->Bind(r.Name, sizeof r.Name);
            while (sql->Fetch())
                rows->push_back(r);
        }
    return sql->GetReturnValue();
}

// Appends the codes that match the kinds in the text and returns the procedure's return value, or
// -1 without a connection or a vector. The kinds are compared here, row by row; the procedure gets
// only @IsCheck.
long CDtPayCodes::SelectBudgetPayCodes(std::vector<sBudgetPayCode>* rows, const char* params) {
    sBudgetPayCode filter;
    CTextExchange text(params ? params : "");
    for (int i = 0; i < 9; ++i) {
        // A kind that GetNeedField does not fill in stays at 1 and so counts as wanted, whereas
        // SetUp starts the same fields at 0.
        long value = 1;
        text.GetNeedField(kKindFields[i], value);
        *KindFlag(filter, i) = value;
    }
    MarvoSql* sql = Connection();
    if (!sql || !rows) return -1;
    long check = 1;
    sql->SetProcCmd("SelectBudgetPayCodes");
    sql->SetParam("@IsCheck", &check);
    sBudgetPayCode r;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // The name is the sixth column, between IsEKSPay and IsDepartmentPay, so this order
            // differs from that of KindFlag.
            sql->Bind(&r.Chapter), sql->Bind(&r.Article), sql->Bind(&r.IsInspectPay),
                sql->Bind(&r.IsCustomPay);
            sql->Bind(&r.IsEKSPay), sql->Bind(r.Name, sizeof r.Name), sql->Bind(&r.IsDepartmentPay);
            sql->Bind(&r.IsFinancialPay), sql->Bind(&r.IsExceptIncomePay), sql->Bind(&r.IsFSZN);
            sql->Bind(&r.IsPRVF), sql->Bind(&r.IsPRVS);
            while (sql->Fetch()) {
                bool accepted = false;
                for (int i = 0; i < 9 && !accepted; ++i) {
                    const LONG want = *KindFlag(filter, i);
                    // One matching kind is enough. With only IsFSZN wanted, a row with IsFSZN 1
                    // passes whatever its other flags are; a filter of nine zeros accepts no row.
                    accepted = want != 0 && want == *KindFlag(r, i);
                }
                if (accepted) rows->push_back(r);
            }
        }
    return sql->GetReturnValue();
}

// ---------------------------------------------------------------- the grid of the choice

void CCustomWnd::Setup() {
    // Takes over a control of the dialog, so it can run only once the dialog's controls exist,
    // that is, from OnInitDialog.
    SubclassDlgItem(IDC_SELECT_GRID, m_owner);
    CBaseGridWnd::Initialize();
    m_nColCount = 2;
    CBaseGridWnd::OnInitialUpdate();
    SetWidthColumn(0, 2);
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 50);
}

char* CCustomWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список платежей в бюджет");
    return buffer;
}

ROWCOL CCustomWnd::GetRowCount() {
    // The grid keeps no rows of its own: it reads the dialog's m_rows, so a new list needs only a
    // Redraw.
    return static_cast<ROWCOL>(m_owner->m_rows.size());
}

char* CCustomWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0) {
        const char* titles[] = {"№", "Код платежа", "Наименование"};
        // The check on the column keeps the index inside the three titles.
        if (col <= 2) std::strcpy(buffer, titles[col]);
    }
    return buffer;
}

char* CCustomWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Row 0 is the title row, so grid row 1 shows m_rows[0].
    if (row < 1 || row > m_owner->m_rows.size()) return buffer;
    const sBudgetPayCode& r = m_owner->m_rows[row - 1];
    // Chapter 5 and article 7 show as "0507"; the kind digit is added only in OnOK.
    if (col == 1)
        std::snprintf(buffer, 1024, "%02ld%02ld", static_cast<long>(r.Chapter), static_cast<long>(r.Article));
    if (col == 2) std::snprintf(buffer, 1024, "%s", r.Name);
    return buffer;
}

BOOL CCustomWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    m_owner->UpdateOkButton();
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CCustomWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // Posted, not sent, so this handler returns before OnOK closes the dialog and its grid.
    m_owner->PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

// ---------------------------------------------------------------- the choice dialog

BEGIN_MESSAGE_MAP(CPayCodeSelectDlg, CDialog)
ON_CBN_SELCHANGE(IDC_SELECT_KIND, OnKindChange)
ON_BN_CLICKED(IDC_SELECT_FILTER, OnFilter)
END_MESSAGE_MAP()

CPayCodeSelectDlg::CPayCodeSelectDlg(const CString& title, int mode, std::vector<CString>* codes,
                                     std::vector<CString>* names, CWnd* parent)
    : CDialog(IDD_PAYCODE_SELECT, parent), m_title(title), m_mode(mode), m_codes(codes), m_names(names),
      m_currency(NationalCurrency()), m_grid(this) {
    // A failure to load the class comes to light in LoadList, where Get returns null and the error
    // text is shown.
    m_reader.LoadClass("CDtPayCodes", "Vardimon.dll");
}

void CPayCodeSelectDlg::SetUp(const IBAN* account, long bankCode, const char* params) {
    if (account) m_account = *account;
    m_bankCode = bankCode;
    m_params = params ? params : "";
    CTextExchange text(m_params);
    long currency = m_currency;
    if (!m_params.IsEmpty() && text.GetNeedField("extval", currency) == 0) m_currency = currency;
    // The payee's account comes first, then the parameter text, and with neither all nine kinds
    // are on. An account starting "360094" with a bank code gives IsFSZN alone, whatever kinds the
    // text names. An account outside 3600 and 3602 gives nine zeros and thus an empty list.
    if (BalanceOf(m_account) != 0 && m_bankCode > 0 && m_currency > 0) {
        GetPayKindsByAccount(m_account, m_bankCode, m_currency, &m_filter);
    } else if (!m_params.IsEmpty()) {
        for (int i = 0; i < 9; ++i) {
            long value = 0;
            text.GetNeedField(kKindFields[i], value);
            *KindFlag(m_filter, i) = value;
        }
    } else {
        for (int i = 0; i < 9; ++i)
            *KindFlag(m_filter, i) = 1;
    }
}

void CPayCodeSelectDlg::LoadList() {
    auto* reader = m_reader.Get<CIDtPayCodes>();
    if (!reader) {
        ::MessageBox(GetSafeHwnd(), m_reader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    // The flags are written back into the text before each read, because the reader sees only the
    // text. All nine are present afterwards, so the reader's starting value of 1 does not come
    // into play.
    CTextExchange text(m_params);
    for (int i = 0; i < 9; ++i)
        text.ReplaceField(kKindFields[i], static_cast<unsigned>(*KindFlag(m_filter, i)));
    m_params = text.GetDataBuffer();
    // The reader appends to the vector, so each load starts with a new one.
    std::vector<sBudgetPayCode> rows;
    {
        CWaitCursor wait;
        reader->SelectBudgetPayCodes(&rows, m_params);
    }
    m_rows = std::move(rows);
    if (m_grid.GetSafeHwnd()) {
        // Makes the first code current so that OK can be enabled at once; an empty list has no row
        // 1 to select.
        if (!m_rows.empty()) m_grid.SetCurrentCell(1, 1);
        m_grid.Redraw();
    }
    // Starts from the plain title each time, otherwise every reload would add another tail.
    CString title = m_title;
    if (BalanceOf(m_account) != 0 && m_bankCode > 0) {
        char printable[IBAN::PrintSize + 1] = {};
        m_account.Get(printable, sizeof printable, IBAN_PRINTABLE);
        CString tail;
        tail.Format(" (платеж на счет: %s, код %ld)", printable, m_bankCode);
        title += tail;
    } else if (m_filter.IsInspectPay && m_filter.IsFinancialPay) {
        title += " (все)";
    } else {
        title += " (фильтр)";
    }
    SetWindowText(title);
    UpdateOkButton();
}

BOOL CPayCodeSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    m_grid.Setup();
    // The kinds of payment to the budget: codes of analytic type 86.
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SELECT_KIND));
    std::vector<sAnalytic> codes;
    LoadAnalyticNames(codes, 86, MainConnection, 1);
    for (const sAnalytic& a : codes) {
        CString item;
        item.Format("%ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
        const int at =
            static_cast<int>(kinds->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString())));
        // The analytic code is kept as item data at the index the box returned, so the choice does
        // not depend on the item's text or place.
        kinds->SetItemData(at, static_cast<DWORD_PTR>(a.AnalyticCode));
    }
    // m_kind is still -1 here, so OK stays disabled until the call of UpdateOkButton further down.
    LoadList();
    if (kinds->GetCount() > 0) {
        kinds->SetCurSel(0);
        m_kind = static_cast<long>(kinds->GetItemData(0));
    } else {
        kinds->EnableWindow(FALSE);
        // With no kinds to choose from, 0 stands in as the kind; only -1 blocks OK.
        m_kind = 0;
    }
    UpdateOkButton();
    m_grid.SetFocus();
    // FALSE tells the framework to leave the focus on the grid, where it was just set.
    return FALSE;
}

void CPayCodeSelectDlg::UpdateOkButton() {
    ROWCOL row = 0, col = 0;
    const bool current = m_grid.GetSafeHwnd() && m_grid.GetCurrentCell(row, col) && row != 0 && col != 0;
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(current && m_kind != -1);
}

void CPayCodeSelectDlg::OnKindChange() {
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SELECT_KIND));
    const int at = kinds->GetCurSel();
    m_kind = at >= 0 ? static_cast<long>(kinds->GetItemData(at)) : -1;
    UpdateOkButton();
}

void CPayCodeSelectDlg::OnOK() {
    ROWCOL row = 0, col = 0;
    // The row is checked again because a double click posts IDOK without regard to the state of
    // the button.
    if (m_mode == 0 && m_grid.GetCurrentCell(row, col) && row >= 1 && row <= m_rows.size()) {
        const sBudgetPayCode& r = m_rows[row - 1];
        CString code;
        // Kind 4, chapter 5 and article 7 make "40507". The kind has no padding, while the other
        // two take at least two digits.
        code.Format("%ld%02ld%02ld", m_kind, static_cast<long>(r.Chapter), static_cast<long>(r.Article));
        m_codes->clear();
        m_names->clear();
        m_codes->push_back(code);
        m_names->push_back(r.Name);
    }
    CDialog::OnOK();
}

void CPayCodeSelectDlg::OnFilter() {
    CPayCodeFilterDlg filter(this);
    // The filter has already changed this dialog's account and flags when it returns IDOK; after a
    // cancel nothing changed and the list stays.
    if (filter.DoModal() == IDOK) LoadList();
}

// ---------------------------------------------------------------- the filter

namespace {

// The seven kinds with a check box, and their boxes.
LONG sBudgetPayCode::*const kFilterKinds[7] = {&sBudgetPayCode::IsInspectPay, &sBudgetPayCode::IsFinancialPay,
                                               &sBudgetPayCode::IsCustomPay,  &sBudgetPayCode::IsFSZN,
                                               &sBudgetPayCode::IsEKSPay,     &sBudgetPayCode::IsPRVF,
                                               &sBudgetPayCode::IsPRVS};
const UINT kFilterChecks[7] = {46126, 1020, 1014, 1022, 1015, IDC_FILTER_PRVF, 1017};

} // namespace

BEGIN_MESSAGE_MAP(CPayCodeFilterDlg, CDialog)
ON_BN_CLICKED(IDC_FILTER_GIVEN, OnGivenClick)
ON_EN_KILLFOCUS(IDC_FILTER_ACCOUNT, OnFieldLeft)
ON_EN_KILLFOCUS(IDC_FILTER_BANK, OnFieldLeft)
ON_CBN_KILLFOCUS(IDC_FILTER_CURRENCY, OnFieldLeft)
END_MESSAGE_MAP()

CPayCodeFilterDlg::CPayCodeFilterDlg(CPayCodeSelectDlg* choice)
    : CDialog(IDD_PAYCODE_FILTER, choice), m_choice(choice), m_currency(NationalCurrency()) {
    // The same test as in SetUp, so the box starts ticked only when the account decides the kinds.
    if (BalanceOf(choice->m_account) != 0 && choice->m_bankCode > 0 && choice->m_currency > 0) {
        m_account = choice->m_account;
        m_bankCode = choice->m_bankCode;
        m_given = 1;
    }
    for (int i = 0; i < 7; ++i)
        m_kinds[i] = choice->m_filter.*kFilterKinds[i] ? 1 : 0;
}

BOOL CPayCodeFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_FILTER_BANK))->LimitText(3);
    // Comes after the base call, whose data exchange has by then set the check box that
    // EnableAccount reads.
    EnableAccount();
    return TRUE;
}

void CPayCodeFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FILTER_ACCOUNT, m_accountEdit);
    DDX_Control(dx, IDC_FILTER_BANK, m_bankEdit);
    DDX_Control(dx, IDC_FILTER_CURRENCY, m_currencyCombo);
    DDX_Check(dx, IDC_FILTER_GIVEN, m_given);
    DDX_Iban(dx, IDC_FILTER_ACCOUNT, m_account);
    DDX_Number(dx, IDC_FILTER_BANK, m_bankCode);
    DDX_CurrCode(dx, IDC_FILTER_CURRENCY, m_currency);
    for (int i = 0; i < 7; ++i)
        DDX_Check(dx, kFilterChecks[i], m_kinds[i]);
}

// The account, bank and currency count only while the box says they are given.
void CPayCodeFilterDlg::EnableAccount() {
    // Asks the box itself, since m_given changes only with UpdateData.
    const BOOL on = IsDlgButtonChecked(IDC_FILTER_GIVEN) == BST_CHECKED;
    for (UINT id : {IDC_FILTER_ACCOUNT, IDC_FILTER_BANK, IDC_FILTER_CURRENCY, 1026u, 1027u, 1032u})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void CPayCodeFilterDlg::OnGivenClick() {
    EnableAccount();
}

void CPayCodeFilterDlg::OnFieldLeft() {
    if (!UpdateData(TRUE)) return;
    // A filled account replaces the ticks: one starting "360097" leaves only IsPRVS ticked.
    // Without an account the ticks made by hand stay.
    if (BalanceOf(m_account) != 0) {
        sBudgetPayCode kinds;
        GetPayKindsByAccount(m_account, m_bankCode, m_currency, &kinds);
        for (int i = 0; i < 7; ++i)
            m_kinds[i] = kinds.*kFilterKinds[i];
    }
    UpdateData(FALSE);
}

void CPayCodeFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_given) {
        m_choice->m_account = m_account;
        m_choice->m_bankCode = m_bankCode;
        m_choice->m_currency = m_currency;
    } else {
        // With the account cleared, LoadList words the title by the kinds and no longer by the
        // account.
        m_choice->m_account.Clear();
        m_choice->m_bankCode = 0;
        m_choice->m_currency = NationalCurrency();
    }
    // The two kinds without a box keep their values.
    for (int i = 0; i < 7; ++i)
        m_choice->m_filter.*kFilterKinds[i] = m_kinds[i] ? 1 : 0;
    CDialog::OnOK();
}
