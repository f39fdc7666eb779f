/*
 * Runs the statement journal's window, a form that chooses what to load and a grid that shows the
 * rows. The frame owns the filter and hands it to the document and the form: OnBuild writes the
 * choice into it and calls the grid's Refresh. Refresh starts a worker that fills a sheet of its
 * own from a copy of the filter, and OnLoaded moves the result into the document's sheet, on which
 * sorting, viewing and printing work. The document and the grid both wait for the worker before
 * they go, because it uses them.
 */
#include "window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "pluginlib/classloader.h"
#include "pluginlib/interfaces.h"
#include "pluginlib/querytype.h"
#include "pluginlib/tempfiles.h"
#include "pluginlib/waitcursor.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/path.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"

using CLIENT_SQUERY::sQuery;

namespace dovrane {

namespace {

constexpr char kFrameKey[] = "CQueryVpskChildFrame";

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d{IDD_SHEET_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 204, 200};
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The button with WS_GROUP comes first and the other directly after it, since DDX_Radio
    // numbers a group in this order: 0 is the month, 1 the other period. The combo boxes have no
    // CBS_SORT, which FillAccounts relies on for its indexes.
    d.items = {
        {0xFFFF, "Button", "Период (Дата создания запроса)", BS_GROUPBOX, 4, 2, 196, 88},
        {IDC_MONTH_KIND, "Button", "Период за месяц (текущий) текущего года",
         WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 14, 186, 10},
        {IDC_OTHER_KIND, "Button", "Иной период", BS_AUTORADIOBUTTON, 10, 42, 186, 10},
        {IDC_MONTH, "ComboBox", "", list, 20, 26, 174, 100},
        {0xFFFF, "Static", "C:", 0, 20, 58, 15, 8},
        {IDC_BEGIN, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 56, 60, 12},
        {0xFFFF, "Static", "ПО:", 0, 20, 74, 15, 8},
        {IDC_END, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 72, 60, 12},
        {0xFFFF, "Button", "Выписка по счету(ам)", BS_GROUPBOX, 4, 94, 196, 62},
        {0xFFFF, "Static", "Счет (счет плательщика):", 0, 10, 106, 150, 8},
        {IDC_ACCOUNT, "ComboBox", "", list, 10, 116, 184, 100},
        {0xFFFF, "Static", "Валюта:", 0, 10, 132, 150, 8},
        {IDC_CURRENCY, "ComboBox", "", list, 10, 140, 184, 100},
        {IDC_HIDE_ZERO, "Button", "Не показывать с нулевыми оборотами", WS_TABSTOP | BS_AUTOCHECKBOX, 6, 162,
         194, 10},
        {IDC_BUILD, "Button", "Построить", WS_TABSTOP | BS_PUSHBUTTON, 72, 180, 60, 14},
    };
    t.dialogs.push_back(d);
    orn::res::MenuTemplate menu{IDR_SHEET_MENU, {}};
    menu.items.push_back(
        {0,
         "Выписки из банка",
         MF_POPUP,
         {{ID_STATEMENT_VIEW, "Просмотр\tEnter", 0, {}}, {ID_STATEMENT_PRINT, "Печать\tF4", 0, {}}}});
    t.menus.push_back(menu);
    t.accelerators.push_back(
        {IDR_SHEET_ACCEL, {{FVIRTKEY, VK_F4, ID_STATEMENT_PRINT}, {FVIRTKEY, VK_RETURN, ID_STATEMENT_VIEW}}});
    return t;
}();

// Stands after g_resources because objects in one source file are constructed in the order of
// their definitions, and the table has to be filled before it is registered.
const orn::res::Registrar g_registrar(g_resources);

CString MoneyText(double value) {
    CString s;
    s.Format("%.2f", value);
    return s;
}

// The account as the sheet shows it, IBAN in its printed groups.
CString PrintedAccount(const sVpskSheetRow& row) {
    char printed[64] = {};
    row.Account.Get(printed, sizeof printed, IBAN_PRINTABLE);
    CString text(printed);
    text.TrimRight();
    return text;
}

CString DayText(const Date& d) {
    CString s;
    s.Format("%02d.%02d.%04ld", d.GetDay(), d.GetMonth(), d.GetYear());
    return s;
}

} // namespace

// filteredOut says that rows were loaded but none passed the filter. It is tested first, so the
// zero-turnover switch is mentioned only when there were rows it could have hidden.
CString EmptySheetText(const sVpskSheetFilter& filter, bool filteredOut) {
    CString text;
    const CString from = DayText(filter.Begin), to = DayText(filter.End);
    if (!filteredOut)
        text.Format("Выписок из банка по запросам, созданным с %s по %s, не получено.", from.GetString(),
                    to.GetString());
    else if (filter.HideZero)
        text.Format(
            "Выписки за период с %s по %s получены, но ни одна не подходит к выбранным счету и валюте "
            "или все они без оборотов (\"Не показывать с нулевыми оборотами\").",
            from.GetString(), to.GetString());
    else
        text.Format(
            "Выписки за период с %s по %s получены, но ни одна не подходит к выбранным счету и валюте.",
            from.GetString(), to.GetString());
    return text;
}

// The address of this module's own table is enough to tell which module it is, so no handle has to
// be stored.
HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// ---------------------------------------------------------------- document

CVpskDocPelvor::CVpskDocPelvor(CBaseChildFrame* frame, sVpskSheetFilter* filter)
    : m_sheet(filter), m_frame(frame), m_filter(filter) {
    for (long type : {3L, 5L}) {
        sQueryType t;
        t.QueryType = type;
        t.Load(MainConnection);
        m_types.push_back(t);
    }
}

CString CVpskDocPelvor::GetPrintFormName(long queryType) const {
    for (const sQueryType& t : m_types)
        if (t.QueryType == queryType) return t.PrintForm;
    return CString();
}

CVpskDocPelvor::~CVpskDocPelvor() {
    // The worker writes m_loaded and reads m_loadFilter and m_frame of this object, so it has to
    // end before they are destroyed.
    m_loader.Wait();
}

BOOL CVpskDocPelvor::CanCloseFrame(CFrameWnd*) {
    if (m_loader.IsBusy()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- frame

CVpskChildFrame::CVpskChildFrame(UINT menuId)
    : CStatementSplitFrame(1, menuId, "Выписки из банка", Instance(), 0, kFrameKey) {}

BOOL CVpskChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    m_doc = new CVpskDocPelvor(this, &m_filter);
    if (!CreatePanes(RUNTIME_CLASS(CVpskFormViewPelvor), RUNTIME_CLASS(CVpskViewPelvor), m_doc)) return FALSE;
    m_form = static_cast<CVpskFormViewPelvor*>(FormPane());
    m_grid = static_cast<CVpskViewPelvor*>(GridPane());
    // The form stops with an error box in OnInitialUpdate if it has no filter, and builds nothing
    // without one, so it is handed over as soon as the panes exist.
    m_form->m_filter = &m_filter;
    m_form->m_grid = m_grid;
    return TRUE;
}

// ---------------------------------------------------------------- filter form

IMPLEMENT_DYNCREATE(CVpskFormViewPelvor, CFormView)

BEGIN_MESSAGE_MAP(CVpskFormViewPelvor, CFormView)
ON_BN_CLICKED(IDC_BUILD, OnBuild)
ON_BN_CLICKED(IDC_MONTH_KIND, OnPeriodKind)
ON_BN_CLICKED(IDC_OTHER_KIND, OnPeriodKind)
ON_CBN_SELCHANGE(IDC_ACCOUNT, OnAccountChange)
ON_BN_CLICKED(IDC_HIDE_ZERO, OnShowZeroChange)
END_MESSAGE_MAP()

CVpskFormViewPelvor::CVpskFormViewPelvor() : CFormView(IDD_SHEET_FORM) {
    m_currencyList.m_nFirstItem = 2;
    Date today;
    m_month = today.GetMonth();
    // A default filter already holds the current month from its first to its last day, so the date
    // fields start with the same period.
    sVpskSheetFilter month;
    m_begin = month.Begin;
    m_end = month.End;
    m_hideZero = static_cast<int>(orn::profile::GetInt("Dovrane\\", "ShowZeroOborot", 0));
}

// UpdateData calls this both ways: TRUE fills the members from the controls, FALSE the controls
// from the members. A change made in a member alone is therefore lost at the next UpdateData(TRUE)
// unless it was written out first.
void CVpskFormViewPelvor::DoDataExchange(CDataExchange* dx) {
    CFormView::DoDataExchange(dx);
    DDX_XCode(dx, IDC_ACCOUNT, m_accountNo);
    DDX_AnalyticCode(dx, IDC_CURRENCY, m_currency);
    DDX_AnalyticCode(dx, IDC_MONTH, m_month);
    DDX_Date(dx, IDC_BEGIN, m_begin);
    DDX_Date(dx, IDC_END, m_end);
    DDX_Radio(dx, IDC_MONTH_KIND, m_periodKind);
    DDX_Check(dx, IDC_HIDE_ZERO, m_hideZero);
}

void CVpskFormViewPelvor::OnInitialUpdate() {
    // The controls are attached before the base call because CFormView::OnInitialUpdate already
    // exchanges data with them.
    m_beginEdit.SubclassDlgItem(IDC_BEGIN, this);
    m_endEdit.SubclassDlgItem(IDC_END, this);
    m_monthList.SubclassDlgItem(IDC_MONTH, this);
    m_currencyList.SubclassDlgItem(IDC_CURRENCY, this);
    m_accountList.SubclassDlgItem(IDC_ACCOUNT, this);
    CFormView::OnInitialUpdate();
    if (!m_filter) {
        MessageBox("Не могу инициализировать окно для отображения списка документов.", "Ошибка",
                   MB_OK | MB_ICONERROR);
        return;
    }
    if (FillAccounts() != 1) return;
    EnablePeriodControls();
    UpdateCurrencyChoice();
}

// Rebuilds the account list and the map from list index to account, and returns 1 or the failing
// result. The three fixed entries take item data 0 to 2, the values of the filter's AccountGroup;
// the accounts follow from 3 on.
long CVpskFormViewPelvor::FillAccounts() {
    m_accounts.clear();
    m_accountList.ResetContent();
    const char* const fixed[] = {"  --- Все --- ", "Валютные счета", "Рублевые счета"};
    for (int i = 0; i < 3; ++i)
        m_accountList.SetItemData(m_accountList.AddString(fixed[i]), i);
    MarvoSql own;
    long rc = 0;
    std::vector<sVpskSheetAccount> entries;
    if (own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer, client = 0,
             open = 1;
        own.SetProcCmd("OrnAccountsList");
        own.SetParam("@Officer", &officer);
        own.SetParam("@ClientCode", &client);
        own.SetParam("@IsOpen", &open);
        long parts[3] = {}, rouble = 0, n[4] = {}, currency = 0;
        char t1[51] = {}, t2[51] = {}, t3[51] = {}, t4[251] = {}, iban[250] = {}, t5[251] = {};
        if (own.Send())
            while (own.Exec()) {
                if (own.ResType != CS_ROW_RESULT) continue;
                own.Flush();
                // Columns are bound by position, so all are bound although only the number parts,
                // the rouble flag, the IBAN and the currency are kept; dropping one would shift
                // those after it.
                own.Bind(&parts[0]), own.Bind(&parts[1]), own.Bind(&parts[2]), own.Bind(&rouble);
                own.Bind(&n[0]), own.Bind(&n[1]), own.Bind(&n[2]);
                own.Bind(t1, 50), own.Bind(t2, 50), own.Bind(t3, 50), own.Bind(t4, 250);
                own.Bind(&n[3]), own.Bind(iban, 249), own.Bind(&currency), own.Bind(t5, 250);
                while (own.Fetch()) {
                    sVpskSheetAccount a;
                    a.Acc = Account(parts[0], parts[1], parts[2]);
                    a.Iban.Set(iban);
                    a.Rouble = rouble;
                    a.Currency = currency;
                    entries.push_back(a);
                }
            }
        rc = own.GetReturnValue();
        own.ShutConnection();
    } else {
        rc = own.GetReturnValue();
    }
    // After an error the list is still built, with the fixed entries and whatever accounts were
    // read.
    if (rc != 1) ShowError(rc);
    // Rouble accounts come first, then the IBAN decides, then the currency for accounts that share
    // an IBAN; equal entries keep the order they were read in.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const sVpskSheetAccount& a, const sVpskSheetAccount& b) {
                         // The flag is compared as yes or no, so two different non-zero values do
                         // not split the rouble accounts.
                         if ((a.Rouble != 0) != (b.Rouble != 0)) return a.Rouble != 0;
                         if (int c = a.Iban.CompareAlpha(b.Iban); c != 0) return c < 0;
                         return a.Currency < b.Currency;
                     });
    for (const sVpskSheetAccount& a : entries) {
        char printed[64] = {};
        a.Iban.Get(printed, sizeof printed, IBAN_PRINTABLE);
        CString text;
        if (GetGlobalData()->IbanMode == 1) {
            const char* iso = CCurrencyDictionary::GetISO(a.Currency);
            text.Format("%s (%s)", printed, iso ? iso : "");
        } else {
            text.Format("%s - %s", printed, a.Rouble ? "рубли" : "валюта");
        }
        const int at = m_accountList.AddString(text);
        // The list is not sorted, so the index stays with the entry and can be both its item data
        // and its key in m_accounts; the first account gets 3.
        m_accountList.SetItemData(at, at);
        m_accounts[at] = a;
    }
    m_accountNo = 0;
    UpdateData(FALSE);
    return rc;
}

void CVpskFormViewPelvor::EnablePeriodControls() {
    UpdateData(TRUE);
    m_beginEdit.EnableWindow(m_periodKind == 1);
    m_endEdit.EnableWindow(m_periodKind == 1);
    m_monthList.EnableWindow(m_periodKind == 0);
}

// A rouble choice fixes the currency to the national one and locks the list; any other known
// choice opens it and sets the currency back to 0, no restriction. With NatCurrency 933, entry 2
// gives 933 and a locked list.
void CVpskFormViewPelvor::UpdateCurrencyChoice() {
    // All fields are read first, so that UpdateData(FALSE) at the end does not overwrite dates
    // typed in the meantime.
    UpdateData(TRUE);
    bool enable = true;
    const long national = GetGlobalData()->NatCurrency;
    if (m_accountNo == 0 || m_accountNo == 1) {
        m_currency = 0;
    } else if (m_accountNo == 2) {
        m_currency = national;
        enable = false;
    } else if (auto it = m_accounts.find(m_accountNo); it != m_accounts.end()) {
        if (it->second.Rouble) {
            m_currency = national;
            enable = false;
        } else {
            m_currency = 0;
        }
    }
    m_currencyList.EnableWindow(enable);
    UpdateData(FALSE);
}

void CVpskFormViewPelvor::OnPeriodKind() {
    EnablePeriodControls();
}

void CVpskFormViewPelvor::OnAccountChange() {
    UpdateCurrencyChoice();
}

// Only stores the switch: the rows on the screen stay as they are, and the filter takes the new
// value at the next build.
void CVpskFormViewPelvor::OnShowZeroChange() {
    UpdateData(TRUE);
    orn::profile::WriteInt("Dovrane\\", "ShowZeroOborot", m_hideZero);
}

void CVpskFormViewPelvor::OnBuild() {
    UpdateData(TRUE);
    if (m_accountNo == -1 || m_currency == -1) {
        if (m_accountNo == -1) m_accountNo = 0;
        if (m_currency == -1) m_currency = 0;
        // The corrected values have to reach the controls first: UpdateCurrencyChoice reads them
        // again and would bring the -1 back.
        UpdateData(FALSE);
        UpdateCurrencyChoice();
    }
    // Equal dates are a period of one day and pass.
    if (m_periodKind == 1 && m_end < m_begin) {
        MessageBox("Дата начала периода не может быть больше даты окончания периода",
                   "Ошибка заполнения параметров", MB_OK | MB_ICONERROR);
        m_beginEdit.SetFocus();
        return;
    }
    if (m_periodKind == 0 && m_month == -1) {
        MessageBox("Не выбран период построения описи выписок", "Ошибка заполнения параметров",
                   MB_OK | MB_ICONERROR);
        m_beginEdit.SetFocus();
        return;
    }
    if (!m_filter) return;
    Date begin = m_begin, end = m_end;
    // The month is taken in the current year. Its end is the first of the next month less one day:
    // month 2 of 2024 gives 01.03.2024 less one, 29.02.2024, and month 12 goes over into January
    // of the next year.
    if (m_periodKind == 0) {
        Date today;
        begin = Date(1, static_cast<unsigned char>(m_month), today.GetYear());
        const int next = m_month == 12 ? 1 : m_month + 1;
        end =
            Date(1, static_cast<unsigned char>(next), m_month == 12 ? today.GetYear() + 1 : today.GetYear()) -
            1;
    }
    m_filter->Begin = Date(begin.GetDay(), begin.GetMonth(), begin.GetYear());
    // The end is set to the last second of its day, so statements taken in during that day fall
    // within the period.
    m_filter->End.Reset(end.GetDay(), end.GetMonth(), end.GetYear(), 23, 59, 59);
    // Values 1 and 2 are tested row by row in PassesFilter. From 3 on the value is a place in the
    // list, which PassesFilter ignores; the account itself, set below, goes into the database
    // query.
    m_filter->AccountGroup = m_accountNo;
    m_filter->Account = Account();
    m_filter->Currency = m_currency;
    if (m_accountNo >= 3) {
        auto it = m_accounts.find(m_accountNo);
        if (it != m_accounts.end())
            m_filter->Account = it->second.Acc;
        else
            m_filter->Currency = 0;
    }
    m_filter->HideZero = m_hideZero;
    if (m_grid) m_grid->Refresh();
}

// ---------------------------------------------------------------- grid view

IMPLEMENT_DYNCREATE(CVpskViewPelvor, CBaseGridView)

BEGIN_MESSAGE_MAP(CVpskViewPelvor, CBaseGridView)
ON_COMMAND(ID_STATEMENT_VIEW, OnViewStatement)
ON_COMMAND(ID_STATEMENT_PRINT, OnPrintStatements)
ON_UPDATE_COMMAND_UI(ID_STATEMENT_VIEW, OnUpdateStatementCommand)
ON_UPDATE_COMMAND_UI(ID_STATEMENT_PRINT, OnUpdateStatementCommand)
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_STATEMENT_LOADED, OnLoaded)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVpskViewPelvor::CVpskViewPelvor() {
    SetIdMenu(IDR_SHEET_MENU);
    m_nColCount = 9;
}

void CVpskViewPelvor::OnInitialUpdate() {
    m_bDoubleTitle = 1;
    CBaseGridView::OnInitialUpdate();
    // The date and the account whole under their titles.
    const int widths[] = {5, 16, 30, 10, 15, 15, 15, 15, 15, 15};
    for (ROWCOL c = 0; c <= 9; ++c)
        SetWidthColumn(c, widths[c]);
    SetDoubleTitleCol(4, 5, FALSE);
    SetDoubleTitleCol(6, 7, FALSE);
    SetDoubleTitleCol(8, 9, TRUE);
}

char* CVpskViewPelvor::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 1024, "%s", "Выписки из банка");
    return buffer;
}

char* CVpskViewPelvor::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const kTop[] = {
        nullptr, "Дата выписки", "Счет",  "Валюта",           "Входящее сальдо",
        nullptr, "Обороты",      nullptr, "Исходящее сальдо", nullptr};
    if (row == 0 && col >= 1 && col <= 9 && kTop[col]) std::snprintf(buffer, 1024, "%s", kTop[col]);
    // Debit columns are the even ones (4, 6, 8), credit columns the odd ones (5, 7, 9).
    if (row == 1 && col >= 4 && col <= 9)
        std::snprintf(buffer, 1024, "%s", col % 2 == 0 ? "Дебет" : "Кредит");
    return buffer;
}

// Turns a grid row into an entry of m_shown: under two title rows, grid row 2 is entry 0. Title
// rows and rows past the end give null, so callers have to test the result.
sVpskSheetRow* CVpskViewPelvor::RowOf(ROWCOL row) const {
    CVpskDocPelvor* doc = Doc();
    const ROWCOL titles = m_bDoubleTitle ? 2 : 1;
    if (!doc || row < titles) return nullptr;
    const size_t i = row - titles;
    return i < doc->m_sheet.m_shown.size() ? doc->m_sheet.m_shown[i] : nullptr;
}

char* CVpskViewPelvor::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (IsTitle(row, col)) return buffer;
    buffer[0] = 0;
    if (const sVpskSheetRow* r = RowOf(row)) {
        CString text;
        switch (col) {
        case 1:
            if (r->StatementDate - Date(0L) != 0)
                text.Format("%02d.%02d.%04ld", r->StatementDate.GetDay(), r->StatementDate.GetMonth(),
                            r->StatementDate.GetYear());
            break;
        case 2:
            text = PrintedAccount(*r);
            // Whole in the hint where the user left the column narrower.
            style.SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text);
            break;
        case 3:
            if (r->Currency > 0) text.Format("%ld (%s)", r->Currency, r->Letters.GetString());
            break;
        case 4:
            text = MoneyText(r->InDebit);
            break;
        case 5:
            text = MoneyText(r->InCredit);
            break;
        case 6:
            text = MoneyText(r->Debit);
            break;
        case 7:
            text = MoneyText(r->Credit);
            break;
        case 8:
            text = MoneyText(r->OutDebit);
            break;
        case 9:
            text = MoneyText(r->OutCredit);
            break;
        default:
            break;
        }
        std::snprintf(buffer, 1024, "%s", text.GetString());
        if (col >= 1 && col <= 9) style.SetHorizontalAlignment(col <= 3 ? DT_CENTER : DT_RIGHT);
    }
    if (row % 2 == 1) style.SetInterior(RGB(220, 220, 220));
    return buffer;
}

// Gives the index of the last row, not a number of rows: row 0 is not counted, so three statements
// under two title rows give 4 and an empty sheet gives 1.
ROWCOL CVpskViewPelvor::GetRowCount() {
    CVpskDocPelvor* doc = Doc();
    const ROWCOL shown = doc ? static_cast<ROWCOL>(doc->m_sheet.m_shown.size()) : 0;
    return shown + (m_bDoubleTitle ? 1 : 0);
}

void CVpskViewPelvor::Refresh() {
    CVpskDocPelvor* doc = Doc();
    if (!doc || !doc->m_filter) return;
    BeginWait1();
    GetCurrentCell(m_keptRow, m_keptCol);
    // A second "Построить" while a load runs changes nothing.
    if (doc->m_loader.IsBusy()) {
        EndWait1();
        return;
    }
    if (doc->m_frame) doc->m_frame->SetStatusText("Ждите...");
    // The worker gets a copy, because OnBuild may write a new choice into m_filter while it runs.
    doc->m_loadFilter = *doc->m_filter;
    doc->m_loader.Start(this, [doc] {
        // The worker fills a separate sheet, so the grid can go on drawing m_sheet without a lock.
        auto sheet = std::make_unique<CVpskSheet>(&doc->m_loadFilter);
        CBaseChildFrame* frame = doc->m_frame;
        // "Готово!" is said by the view once it shows the rows.
        const long rc = sheet->Load([frame](const char* text) {
            if (frame && std::strcmp(text, "Готово!") != 0) frame->SetStatusText(text);
        });
        // m_loaded stays null after a failure, and OnLoaded then leaves the former rows in place.
        if (rc == 1) doc->m_loaded = std::move(sheet);
    });
}

LRESULT CVpskViewPelvor::OnLoaded(WPARAM, LPARAM) {
    CVpskDocPelvor* doc = Doc();
    if (!doc || doc->m_loader.IsBusy()) return 0;
    doc->m_loader.Wait();
    std::unique_ptr<CVpskSheet> loaded = std::move(doc->m_loaded);
    if (!loaded) return 0;
    CVpskSheet& sheet = doc->m_sheet;
    // Only rows and statements are taken over. The worker's own m_shown goes with its sheet, and
    // ApplyFilter builds a new one over the rows now owned here.
    sheet.ClearSheet();
    sheet.m_rows = std::move(loaded->m_rows);
    sheet.m_statements = std::move(loaded->m_statements);
    sheet.ApplyFilter();
    FitColumnsToRows();
    if (doc->m_frame) doc->m_frame->SetStatusText("Готово!");
    // The new sheet may be shorter: a kept row 10 with three statements becomes 4, the last one.
    // Column 0 becomes 1, and with a kept row 0 the current cell is not set.
    const ROWCOL row = std::min(m_keptRow, GetRowCount());
    if (row > 0) SetCurrentCell(row, m_keptCol ? m_keptCol : 1, GX_SCROLLINVIEW | GX_UPDATENOW);
    Redraw();
    // An empty sheet says why, so that it is not taken for a failed build.
    if (sheet.m_shown.empty())
        MessageBox(EmptySheetText(doc->m_loadFilter, !sheet.m_rows.empty()), "Выписки из банка",
                   MB_OK | MB_ICONINFORMATION);
    return 0;
}

// Fits the account and amount columns to their texts, then takes width back from the amounts alone
// if all columns together are wider than the window.
void CVpskViewPelvor::FitColumnsToRows() {
    CVpskDocPelvor* doc = Doc();
    if (!doc || doc->m_sheet.m_shown.empty()) return;
    // A printed IBAN is longer than the column's first width, and an amount
    // of a later build may be longer than one the window was fitted to.
    std::vector<CString> texts[10];
    for (ROWCOL r = 2; r <= GetRowCount(); ++r)
        for (ROWCOL c : {2, 4, 5, 6, 7, 8, 9})
            if (const CString t = GetValueRowCol(r, c); std::find(texts[c].begin(), texts[c].end(), t) == texts[c].end())
                texts[c].push_back(t);
    for (ROWCOL c : {2, 4, 5, 6, 7, 8, 9})
        quintarel::FitColumnToTexts(*this, c, texts[c]);
    // Past the window's edge, the amounts give up the room their texts and
    // titles leave, so that the last of them stays in sight; what is left
    // over scrolls as before.
    int over = -quintarel::ColumnsRoom(*this);
    // over ends as the total width less the room: columns of 1000 in a room of 900 give 100 to
    // save, and 0 or less means all fit.
    for (ROWCOL c = 1; c <= 9; ++c)
        over += GetColWidth(c);
    if (over <= 0) return;
    CGXStyle cell;
    ComposeStyleRowCol(2, 4, &cell);
    const LOGFONT lf = cell.GetFont().GetLogFont();
    const int margin = static_cast<int>(orn::gdi::FontMetrics(lf).tmAveCharWidth) * 2;
    int need[10] = {}, spare[10] = {}, total = 0;
    // need is the least width of a column by itself: its own title or its widest text with the
    // margin, whichever is more.
    for (ROWCOL c = 4; c <= 9; ++c) {
        need[c] = quintarel::TitleWidth(*this, 1, c);
        for (const CString& t : texts[c])
            need[c] = std::max(need[c], static_cast<int>(orn::gdi::ScreenTextWidth(lf, t, t.GetLength())) + margin);
    }
    // A pair keeps the width of the title over both.
    for (ROWCOL c = 4; c <= 8; c += 2) {
        // Take widths 100 and 80, needs 70 and 70, and a shared title of 150. least is 150 and
        // pairSpare 30; the columns' own slack is 30 and 10, so spare becomes 30 * 30 / 40 = 22
        // and 8. Neither column falls below its need, and together they keep the title.
        const int pair = GetColWidth(c) + GetColWidth(c + 1);
        const int least = std::max(need[c] + need[c + 1], quintarel::TitleWidth(*this, 0, c));
        const int pairSpare = std::max(0, pair - least);
        const int own = std::max(0, GetColWidth(c) - need[c]), next = std::max(0, GetColWidth(c + 1) - need[c + 1]);
        spare[c] = own + next > 0 ? pairSpare * own / (own + next) : 0;
        spare[c + 1] = pairSpare - spare[c];
        total += pairSpare;
    }
    if (total <= 0) return;
    const int take = std::min(over, total);
    int taken = 0;
    for (ROWCOL c = 4; c <= 9; ++c) {
        // The last column takes up what rounding left.
        const int part = c == 9 ? take - taken : spare[c] * take / total;
        // Each column gives in proportion to its spare. To save 20 from spares of 22 and 8 in
        // columns 8 and 9, column 8 gives 22 * 20 / 30 = 14 and column 9 the other 6. The minimum
        // keeps the last column from giving more than it has.
        const int less = std::min(part, spare[c]);
        if (less > 0) SetColWidth(c, c, GetColWidth(c) - less, nullptr, GX_NOREDRAW);
        taken += less;
    }
}

void CVpskViewPelvor::OnDestroy() {
    // The worker reaches this window to end its wait state: it goes first.
    if (CVpskDocPelvor* doc = Doc()) doc->m_loader.Wait();
    // The print file lasts until the next print command or, here, until the window goes.
    RemovePrintFolder();
    CBaseGridView::OnDestroy();
}

// Clicks on the titles in row 0 build the sort order. Clicks one after another add columns: 3 and
// then 8 sort by currency and, within it, by outgoing debit. A click on another row or on column 0
// ends the series, so the next title starts a new one.
BOOL CVpskViewPelvor::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CVpskDocPelvor* doc = Doc();
    if (doc) {
        if (row != 0 || col == 0) {
            doc->m_sortAppend = 0;
        } else {
            auto& keys = doc->m_sheet.m_sortKeys;
            if (!doc->m_sortAppend) keys.clear();
            doc->m_sortAppend = 1;
            if (std::find(keys.begin(), keys.end(), static_cast<long>(col)) == keys.end()) {
                // Grid columns 1 to 9 carry the same numbers as the keys of CompareSheetRows, so
                // the column goes in as it is.
                keys.push_back(static_cast<long>(col));
                orn::plug::WaitCursor wait;
                doc->m_sheet.SortSheetRows();
                Redraw();
            }
        }
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CVpskViewPelvor::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    ClientToScreen(&point);
    OnContextMenu(this, point);
    return TRUE;
}

BOOL CVpskViewPelvor::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    OnViewStatement();
    return TRUE;
}

void CVpskViewPelvor::OnContextMenu(CWnd* wnd, CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(MAKEINTRESOURCE(IDR_SHEET_MENU))) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // A point of -1, -1 means the menu was called from the keyboard; it then opens at the window's
    // top left corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        (wnd ? wnd : this)->GetWindowRect(&r);
        point = r.TopLeft();
    }
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd() ? AfxGetMainWnd() : this);
    menu.DestroyMenu();
}

// Needs both a current cell below the titles and a selected row; the menu commands are disabled
// otherwise.
bool CVpskViewPelvor::CanShowStatement() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || IsTitle(row, col)) return false;
    CRowColArray rows;
    return GetSelectedRows(rows) > 0;
}

void CVpskViewPelvor::OnUpdateStatementCommand(CCmdUI* ui) {
    ui->Enable(CanShowStatement());
}

void CVpskViewPelvor::OnViewStatement() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || IsTitle(row, col)) return;
    ShowStatement(row, 1, nullptr);
}

// Shows one statement in the viewer (show 1) or writes it into file (show 0). False means the
// statement was not found or could not be read, and the print command relies on that for its
// count.
bool CVpskViewPelvor::ShowStatement(ROWCOL gridRow, int show, char* file) {
    CVpskDocPelvor* doc = Doc();
    const sVpskSheetRow* row = RowOf(gridRow);
    if (!doc || !row) return false;
    const sQuery* loaded = nullptr;
    for (const auto& q : doc->m_sheet.m_statements)
        if (q->ID == row->StatementId) loaded = q.get();
    if (!loaded) return false;
    sQuery statement;
    // The statement is read afresh by its ID, so one deleted since the build is reported and
    // refused instead of shown from memory. Its answer lines still come from the row.
    statement.ID = loaded->ID;
    if (long rc = statement.Load(MainConnection, 1, 1, 1, nullptr); rc != 1) {
        ShowError(rc);
        return false;
    }
    auto* list = new CDocShowArray;
    list->Add(CString("-01"), doc->GetPrintFormName(statement.QueryType));
    for (const sInputParam& p : statement.InputParams)
        list->Add(*p.Name ? p.Name : "-01", p.Value.GetString());
    // These are the lines of the whole answer, so any row of a currency statement gives all its
    // sections.
    for (const sAnswerItem& i : row->Items)
        list->Add(i.Key, i.Value);
    // Castrelle's statement print class, loaded from the program folder for
    // this statement; the current folder stays as it is.
    CClassLoader castrelle;
    // Stays 0 when the library or its class is not there, or when the print class returns 0; the
    // plain form is used then.
    int handled = 0;
    if (castrelle.LoadClass("CVpskPrint", "Castrelle.dll") == 1)
        if (auto* print = castrelle.Get<CIQueryPrint>())
            handled = print->PrintQuery(&statement, list, this, 1, file, 1, show, MainConnection, "Vpsk");
    if (handled) return true;
    // The viewer library takes the list over.
    if (show == 1)
        DocShowDialog(list, this, 1);
    else
        PrePrintList(list, this, 1, file, 1);
    return true;
}

// An empty name means there is no folder, and the early return keeps remove_all from an empty
// path. Failures go into error and are not thrown, and the name is forgotten either way.
void CVpskViewPelvor::RemovePrintFolder() {
    if (m_printFolder.IsEmpty()) return;
    std::error_code error;
    std::filesystem::remove_all(orn::path::NativeString(m_printFolder), error);
    m_printFolder.Empty();
}

void CVpskViewPelvor::OnPrintStatements() {
    // The file goes into a fresh folder of this command's own: a fixed name in
    // the shared temporary folder could be another user's file.
    char temp[MAX_PATH] = {};
    ::GetTempPath(sizeof temp, temp);
    // The folder of the command before goes first, as m_printFolder can hold only one name.
    RemovePrintFolder();
    m_printFolder = MakePrivateTempFolder("ornprint", temp);
    if (m_printFolder.IsEmpty()) {
        MessageBox(CString("Не удалось создать папку для файла печати в ") + temp, "Ошибка",
                   MB_OK | MB_ICONERROR);
        return;
    }
    const CString path = m_printFolder + "ornpltdoc.txt";
    CRowColArray rows;
    {
        orn::plug::WaitCursor wait;
        if (GetSelectedRows(rows, FALSE, TRUE) == 0) {
            MessageBox("Не выделена ни одна строка в таблице - нечего печатать !", "Ошибка",
                       MB_OK | MB_ICONERROR);
            return;
        }
    }
    CVpskDocPelvor* doc = Doc();
    int count = 0;
    {
        orn::plug::WaitCursor wait;
        if (doc && doc->m_frame) doc->m_frame->SetStatusText("Ждите...");
        // Several selected rows may belong to one statement, and the set lets each ID through
        // once. Rows 840 and 978 of one currency statement together with a rouble row give two
        // documents, not three.
        std::set<long> printed;
        std::vector<char> file(path.GetString(), path.GetString() + path.GetLength() + 1);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            const sVpskSheetRow* row = RowOf(rows[i]);
            // The ID goes in before the attempt, so a statement that fails is not tried again, and
            // its error not shown again, for its other rows.
            if (!row || !printed.insert(row->StatementId).second) continue;
            // A statement that could not be printed is not counted.
            if (!ShowStatement(rows[i], 0, file.data())) continue;
            ++count;
            CString status;
            status.Format("Подготовлено к печати %d документов...", count);
            if (doc && doc->m_frame) doc->m_frame->SetStatusText(status);
        }
        if (doc && doc->m_frame) doc->m_frame->SetStatusText("Готово!");
    }
    ClearSelection();
    CString question;
    question.Format("Подготовлено к печати %d документов\nв файле %s\n\nВыводить на печать?", count,
                    path.GetString());
    if (MessageBox(question, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        std::vector<char> file(path.GetString(), path.GetString() + path.GetLength() + 1);
        PrintListGraphOrText(this, file.data());
    } else if (GetGlobalData()->FineReport == 0) {
        CString convert;
        convert.Format("Файл %s в DOS - кодировке.\nПеревести в WINDOWS - кодировку ?", path.GetString());
        if (MessageBox(convert, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            orn::plug::WaitCursor wait;
            std::vector<char> file(path.GetString(), path.GetString() + path.GetLength() + 1);
            ConvertFileOemAnsi(file.data(), 1);
        }
    }
}

} // namespace dovrane
