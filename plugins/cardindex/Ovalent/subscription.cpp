/*
 * Runs the subscription form: it reads the stored parameters, fills the type and account lists
 * from the database and writes the fields back into the parameter list. Each UpdateData(TRUE) goes
 * through DoDataExchange, which updates the members and the parameters at once and collects
 * refusals in m_writeErrors for SaveForm. Which time boxes are enabled is part of the data, since
 * a disabled box is written as empty. Setting up follows a strict order: lists, selections,
 * enabled states, then the grid's rows. The grid's edits reach the parameters only in SaveForm.
 * m_updating silences the interval's change handler while code sets the fields.
 */
#include "subscription.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "pluginlib/paramio.h"

namespace ovalent {

namespace {

constexpr sDateFormat kTimeLayout = static_cast<sDateFormat>(47); // DD.MM.YYYY HH:MM
// The window size with the parameter panel closed. It is also the lower limit of the open window,
// which needs 150 more in height.
constexpr int kClosedWidth = 505, kClosedHeight = 320;

CString TimeText(const Date& time) {
    char text[Date::StrSize] = {};
    time.ToStr(text, sizeof text, kTimeLayout);
    return text;
}

bool Later(const Date& a, const Date& b) {
    // The day decides first and the time only within one day, so 01:00 of the next day is later
    // than 23:00. Equal moments are not later.
    return a.ToLong() != b.ToLong() ? a.ToLong() > b.ToLong() : a.TimeToLong() > b.TimeToLong();
}

// Accounts are told with their currency in IBAN mode when bank setting 31 says 2.
bool TellsByCurrency() {
    // Tested first so that the setting is read from the database only in IBAN mode. A failed read
    // or a missing setting counts as "no".
    if (GetGlobalData()->IbanMode != 1) return false;
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = 31;
    bool found = false;
    if (setting.Select(0, MainConnection, &found) != 1 || !found) return false;
    return std::atol(setting.AnalyticName) == 2;
}

// Only the time of day is edited: the day stays the one the form opened on,
// or the stored one.
void ExchangeTime(CDataExchange* pDX, int id, Date& value) {
    if (!pDX->m_bSaveAndValidate) {
        DDX_Time(pDX, id, value);
        return;
    }
    Date time(0L);
    DDX_Time(pDX, id, time);
    Date today;
    // A value that has a day keeps it and takes only the time from the box: 09:00 with 10:30 typed
    // becomes 10:30 of the same day. A value without a day gets the day of a fresh Date.
    Date combined(value.ToLong() != 0 ? value.ToLong() : today.ToLong());
    combined.ResetTime(time.TimeToLong());
    value = combined;
}

} // namespace

// Brings the typed minutes to a plain number from 0 to 180; anything outside becomes 0. "45"
// stays, "007" gives "7", "12ab" gives "12", and "181", "-5" and an empty text all give "0".
CString NormalInterval(const CString& text) {
    const char* s = text.GetString();
    char* end = nullptr;
    const long n = std::strtol(s, &end, 10);
    CString out;
    out.Format("%ld", end == s ? 0L : n <= 180 && n >= 0 ? n : 0L);
    return out;
}

BEGIN_MESSAGE_MAP(CSetOvalentDialog, CStdFormDlg)
ON_BN_CLICKED(IDC_SB_SUBSCRIBE, OnSubscribe)
ON_BN_CLICKED(IDC_SB_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_SB_PANEL, OnPanel)
ON_CBN_SELCHANGE(IDC_SB_TYPE, OnTypeChange)
ON_CBN_SELCHANGE(IDC_SB_PERIOD, OnPeriodChange)
ON_CBN_SELCHANGE(IDC_SB_ACCOUNT, OnAccountChange)
ON_EN_CHANGE(IDC_SB_INTERVAL, OnIntervalChange)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CSetOvalentDialog::CSetOvalentDialog(int mode, std::vector<CParam>* params, Account* account, long id,
                                     long status, CWnd* parent)
    : CStdFormDlg(IDD_SUBSCRIPTION, mode, params, account, &m_id, &m_status, parent), m_id(id),
      m_status(status) {
    m_start.ResetZeroTime();
    m_end.ResetZeroTime();
    // Must be known before the parameters are read, because it decides whether "CurrCode" is read.
    m_byCurrency = TellsByCurrency();
    if ((mode == 1 || mode == 2) && params) {
        // What cannot be read stays as a new subscription has it.
        CString error, text;
        int value = 0;
        GetParamLong(*params, "QueryType", m_type, error);
        if (GetParamInt(*params, "PeriodSend", value, error) == 0) m_period = value;
        // Cleared so that the period read above cannot pass for "IsAdd" when that read fails.
        value = 0;
        GetParamInt(*params, "IsAdd", value, error);
        // The parameter and the radio index run opposite ways: "IsAdd" 1 is button 0, subscribe,
        // and 0 is button 1, remove. DoDataExchange turns it back the same way.
        m_operation = 1 - value;
        GetParamIBAN(*params, "Acc", m_storedIban, error);
        if (m_byCurrency) GetParamLong(*params, "CurrCode", m_currency, error);
        if (GetParamValue(*params, "TimeToSend", text, error) == 0) {
            if (text.IsEmpty())
                m_start = Date(0L);
            else
                try {
                    m_start.Reset(text.GetString(), kTimeLayout);
                } catch (...) {
                }
        }
        GetParamValue(*params, "DopParam", m_dopParam, error);
        // The same limit BuildDopParam keeps when it writes the text.
        if (m_dopParam.GetLength() > 1023) m_dopParam = m_dopParam.Left(1023);
        if (GetParamValue(*params, "TimeToSendEnd", text, error) == 0) {
            if (text.IsEmpty())
                m_end = Date(0L);
            else
                try {
                    m_end.Reset(text.GetString(), kTimeLayout);
                } catch (...) {
                }
        }
        GetParamValue(*params, "TimePeriod", m_interval, error);
    }
}

void CSetOvalentDialog::LoadWindowSize() {
    CRect rect;
    GetWindowRect(&rect);
    m_sizeMin = CSize(kClosedWidth, kClosedHeight);
    // The present window size serves as the default while the profile holds no size yet.
    m_openSize = CSize(static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "XSize", rect.Width())),
                       static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "YSize", rect.Height())));
}

BOOL CSetOvalentDialog::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    static const char* const kTitles[] = {"Периодическая подписка  -  добавление",
                                          "Периодическая подписка  -  редактирование",
                                          "Периодическая подписка  -  добавление копии"};
    if (m_nMode >= 0 && m_nMode <= 2) SetWindowText(kTitles[m_nMode]);
    // Filling the fields raises a change message for the interval box; the flag keeps
    // OnIntervalChange from treating it as typing.
    m_updating = true;
    UpdateData(FALSE);
    m_updating = false;
    // The grid gets the addresses of the form's own vectors, still empty here; RebuildRows fills
    // them at the end.
    m_grid.Init(this, &m_rows, &m_analytics);
    if (CWnd* grid = GetDlgItem(IDC_SB_GRID)) {
        CRect rect;
        grid->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The grid's place from the template is remembered, then the grid is shrunk to nothing
        // until OnPanel gives it a size.
        m_gridPos = rect.TopLeft();
        grid->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    }
    SetWindowPos(nullptr, 0, 0, kClosedWidth, kClosedHeight, SWP_NOMOVE | SWP_NOZORDER);
    // Comes before the selections, because KindOf and FillAccounts search the lists loaded here.
    LoadLists();
    if (CEdit* interval = static_cast<CEdit*>(GetDlgItem(IDC_SB_INTERVAL))) interval->SetLimitText(3);
    // The stored type and account are selected before the controls are read again.
    m_typeCombo.SetSelData(m_type);
    FillAccounts(KindOf(m_type));
    SetPeriodControls();
    ShowAccount();
    ApplyOperation();
    // Needs the type already selected in the combo, since SelectedTypeRecord goes by its position.
    RebuildRows();
    return TRUE;
}

// Moves data between controls and members and, when reading, also writes all parameters. Because
// every read does this, the parameters follow the form while it is still being edited, and
// SaveForm only has to read once more to have the last state.
void CSetOvalentDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SB_TYPE, m_typeCombo);
    DDX_Control(pDX, IDC_SB_ACCOUNT, m_accountCombo);
    DDX_Control(pDX, IDC_SB_PERIOD, m_periodCombo);
    DDX_Control(pDX, IDC_SB_START, m_startEdit);
    DDX_Control(pDX, IDC_SB_END, m_endEdit);
    DDX_XCode(pDX, IDC_SB_TYPE, m_type);
    DDX_XCode(pDX, IDC_SB_ACCOUNT, m_account);
    DDX_AnalyticCode(pDX, IDC_SB_PERIOD, m_period);
    ExchangeTime(pDX, IDC_SB_START, m_start);
    ExchangeTime(pDX, IDC_SB_END, m_end);
    DDX_Text(pDX, IDC_SB_INTERVAL, m_interval);
    DDX_Radio(pDX, IDC_SB_SUBSCRIBE, m_operation);
    if (!pDX->m_bSaveAndValidate || !m_pParams) return;
    // Each read of the controls writes the parameters; what a parameter
    // refuses is kept for the save to tell.
    std::vector<CParam>& params = *m_pParams;
    // Only the refusals of the latest read count, so a corrected value no longer blocks the save.
    m_writeErrors.clear();
    // A return code without an error text is let pass. The text is emptied so that the next call
    // does not repeat it.
    auto keep = [&](int rc, CString& error) {
        if (rc && !error.IsEmpty()) m_writeErrors.push_back(error);
        error.Empty();
    };
    CString error;
    const int sel = m_typeCombo.GetCurSel();
    // The combo's position is used as an index into m_types. This holds because LoadLists adds one
    // line per type in the same order and the combo is not sorted.
    if (sel >= 0 && static_cast<size_t>(sel) < m_types.size())
        keep(SetParamString(params, "QueryName", m_types[static_cast<size_t>(sel)].name, error), error);
    keep(SetParamLong(params, "QueryType", m_type, error), error);
    keep(SetParamInt(params, "PeriodSend", static_cast<int>(m_period), error), error);
    keep(SetParamInt(params, "IsAdd", 1 - m_operation, error), error);
    CString acc;
    // m_account is a position counted from 1, and 0 stands for "-- Все --". With 0, or with a type
    // of kind 0, "Acc" is written empty.
    if (m_account >= 1 && static_cast<size_t>(m_account) <= m_accounts.size() && KindOf(m_type) != 0) {
        const sSubscrAccount& a = m_accounts[static_cast<size_t>(m_account) - 1];
        char text[IBAN::PrintSize] = {};
        a.iban.Get(text, sizeof text, IBAN_STORED);
        acc = text;
        m_currency = a.currency;
    }
    keep(SetParamString(params, "Acc", acc, error), error);
    if (m_byCurrency) keep(SetParamLong(params, "CurrCode", m_currency, error), error);
    // The enabled state decides here: a start box switched off by the period or the operation is
    // written as an empty time, whatever m_start holds.
    CWnd* start = GetDlgItem(IDC_SB_START);
    keep(SetParamString(params, "TimeToSend",
                        start && start->IsWindowEnabled() ? TimeText(m_start) : CString(), error),
         error);
    // The text as loaded or last saved; what is changed in the grid is added by SaveForm.
    keep(SetParamString(params, "DopParam", m_dopParam, error), error);
    CWnd* end = GetDlgItem(IDC_SB_END);
    keep(SetParamString(params, "TimeToSendEnd", end && end->IsWindowEnabled() ? TimeText(m_end) : CString(),
                        error),
         error);
    keep(SetParamValue(params, "TimePeriod", m_interval, error), error);
}

void CSetOvalentDialog::LoadLists() {
    CWaitCursor wait;
    // The type records the parameter rows come from: those a client may subscribe to.
    std::vector<sQueryType> all;
    LoadQueryTypesList(all, MainConnection);
    for (sQueryType& t : all) {
        if (t.Option0 == 0) continue;
        // A field that begins with a blank is treated as empty.
        for (char* text : {t.Mode, t.Text3, t.Text4, t.Text5, t.Text6, t.Text7, t.Text8})
            if (text[0] == ' ') text[0] = '\0';
        m_records.push_back(t);
    }
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd("OrnQueryTypesSubscrList");
    if (sql.Send())
        while (sql.Exec()) {
            // Results that are not rows are skipped, but the loop still walks through them, so the
            // return value is read only after everything else.
            if (sql.ResType != CS_ROW_RESULT) continue;
            long type = 0, kind = 0;
            char name[252] = {};
            sql.Flush();
            // The order of the binds is the order of the procedure's columns.
            sql.Bind(&type), sql.Bind(name, sizeof name), sql.Bind(&kind);
            while (sql.Fetch())
                m_types.push_back({type, name, kind});
        }
    long rc = sql.GetReturnValue();
    if (rc < 0) ShowError(rc, nullptr, GetSafeHwnd());
    m_typeCombo.ResetContent();
    for (const sSubscrType& t : m_types) {
        CString line;
        line.Format(" %ld - %s", t.type, t.name.GetString());
        const int at = m_typeCombo.AddString(line);
        // The type code travels with the line, so other methods can read it without taking the
        // text apart.
        if (at >= 0) m_typeCombo.SetItemData(at, static_cast<DWORD_PTR>(t.type));
    }

    const GlobalData* g = GetGlobalData();
    // In report mode the officer is passed as -1 instead of the current one.
    long officer = g->ModeReport != 0 ? -1 : g->CurrOfficer, clientCode = 0, isOpen = 1;
    sql.SetProcCmd("OrnAccountsList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ClientCode", &clientCode);
    sql.SetParam("@IsOpen", &isOpen);
    long l[9] = {};
    char t[4][251] = {};
    char iban[250] = {};
    long curr = 0, rouble = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // The variables take the columns by position. Only the IBAN, the rouble flag, the
            // first text and the currency are used afterwards; the rest are bound to keep the
            // places.
            sql.Bind(&l[0]), sql.Bind(&l[1]), sql.Bind(&l[2]), sql.Bind(&rouble);
            sql.Bind(&l[3]), sql.Bind(&l[4]), sql.Bind(&l[5]);
            sql.Bind(t[0], 50), sql.Bind(t[1], 50), sql.Bind(t[2], 50), sql.Bind(t[3], 250);
            sql.Bind(&l[6]), sql.Bind(iban, 249), sql.Bind(&curr), sql.Bind(t[1], 250);
            while (sql.Fetch()) {
                // Every fetch overwrites the bound variables, so each row is copied into a record
                // of its own.
                sSubscrAccount a;
                a.iban.Set(iban);
                a.rouble = rouble;
                a.name = t[0];
                a.currency = curr;
                m_accounts.push_back(a);
            }
        }
    rc = sql.GetReturnValue();
    // Here only 1 means success, whereas the type list above accepts any result that is not
    // negative.
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    // Rouble accounts come first, then by IBAN, then by currency. The sort has to be finished
    // before FillAccounts, because m_account and the combo's item data are positions in this
    // vector.
    std::stable_sort(m_accounts.begin(), m_accounts.end(),
                     [](const sSubscrAccount& a, const sSubscrAccount& b) {
                         if (a.rouble != b.rouble) return a.rouble > b.rouble;
                         if (const int c = a.iban.CompareAlpha(b.iban); c != 0) return c < 0;
                         return a.currency < b.currency;
                     });
}

// Tells which accounts a type works with: 0 for none, 1 for rouble accounts, 2 for the others, as
// FillAccounts filters them. An unknown type gives 0 as well and so hides the account list.
long CSetOvalentDialog::KindOf(long type) const {
    for (const sSubscrType& t : m_types)
        if (t.type == type) return t.accountKind;
    return 0;
}

void CSetOvalentDialog::FillAccounts(long kind) {
    const int sel = m_accountCombo.GetCurSel();
    // The number stays valid after the list is emptied, since it points into m_accounts and not
    // into the combo.
    const long remembered = sel >= 0 ? static_cast<long>(m_accountCombo.GetItemData(sel)) : -1;
    m_accountCombo.ResetContent();
    m_accountCombo.SetItemData(m_accountCombo.AddString("-- Все --"), 0);
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    for (size_t n = 1; n <= m_accounts.size(); ++n) {
        const sSubscrAccount& a = m_accounts[n - 1];
        // Skipped accounts keep their numbers. With accounts 1 and 2 in roubles and 3 in another
        // currency, kind 2 gives lines with the data 0 and 3.
        if ((kind == 1 && !a.rouble) || (kind == 2 && a.rouble)) continue;
        char printable[IBAN::PrintSize] = {};
        a.iban.Get(printable, sizeof printable, IBAN_PRINTABLE);
        CString line;
        if (ibanMode) {
            const char* iso = CCurrencyDictionary::GetISO(a.currency);
            line.Format(" %s (%s) %s", printable, iso ? iso : "", a.name.GetString());
        } else {
            line.Format(" %s - %s%s", printable, a.rouble ? "рубли " : "валюта ", a.name.GetString());
        }
        const int at = m_accountCombo.AddString(line);
        if (at >= 0) m_accountCombo.SetItemData(at, static_cast<DWORD_PTR>(n));
    }
    // When editing or copying, the account is looked up by its stored IBAN. Where accounts are
    // told by currency the currency must agree too, as one IBAN may then stand for several
    // accounts.
    if ((m_nMode == 1 || m_nMode == 2) && !m_storedIban.IsEmpty())
        for (size_t n = 1; n <= m_accounts.size(); ++n)
            if (m_accounts[n - 1].iban == m_storedIban &&
                (!m_byCurrency || m_accounts[n - 1].currency == m_currency)) {
                m_account = static_cast<long>(n);
                break;
            }
    // Three tries in turn: the wanted account, the one selected before the refill, and finally the
    // first line, "-- Все --". The filter may have removed either of the first two.
    if (!m_accountCombo.SetSelData(m_account) || m_accountCombo.GetCurSel() < 0)
        if (!m_accountCombo.SetSelData(remembered) || m_accountCombo.GetCurSel() < 0)
            m_accountCombo.SetCurSel(0);
    const int now = m_accountCombo.GetCurSel();
    // Read back from the combo so that the member names what is really selected.
    m_account = now >= 0 ? static_cast<long>(m_accountCombo.GetItemData(now)) : -1;
}

void CSetOvalentDialog::ShowAccount() {
    const int sel = m_typeCombo.GetCurSel();
    const long type = sel >= 0 ? static_cast<long>(m_typeCombo.GetItemData(sel)) : -1;
    const long kind = KindOf(type);
    if (CWnd* label = GetDlgItem(IDC_SB_ACCOUNT_LABEL)) label->ShowWindow(kind ? SW_SHOW : SW_HIDE);
    m_accountCombo.ShowWindow(kind ? SW_SHOW : SW_HIDE);
    const bool chosen = m_accountCombo.GetCurSel() >= 0;
    // OK needs a chosen type, and a chosen account only where the type works with accounts.
    Enable(IDOK, type != -1 && (kind == 0 || chosen));
}

void CSetOvalentDialog::Enable(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CSetOvalentDialog::SetPeriodControls() {
    m_updating = true;
    // Reads the period before anything is switched. The parameters written by this read still
    // reflect the old enabled states; the next read brings them up to date.
    UpdateData(TRUE);
    // Without a period only the start time is switched off, and the other fields stay as they are.
    if (m_periodCombo.GetCurSel() < 0) {
        Enable(IDC_SB_START, false);
        Enable(IDC_SB_START_LABEL, false);
        m_updating = false;
        return;
    }
    // Period 10 is the one that repeats within a day: it alone uses the end time and the interval,
    // and SaveForm checks both for it.
    const bool intraday = m_period == 10;
    for (int id : {IDC_SB_END_LABEL, IDC_SB_INTERVAL_LABEL, IDC_SB_END, IDC_SB_INTERVAL})
        Enable(id, intraday);
    SetDlgItemText(IDC_SB_START_LABEL, intraday ? "Время начала рассылки" : "Время");
    // Another period clears the end and the interval, except in mode 1, where the stored values
    // stay in the members.
    if (!intraday && m_nMode != 1) {
        m_end.ResetZeroTime();
        m_interval.Empty();
    }
    // Only periods 2 and 10 have a start time; for the others it is switched off and set to zero.
    const bool start = m_period == 2 || m_period == 10;
    Enable(IDC_SB_START, start);
    Enable(IDC_SB_START_LABEL, start);
    if (!start) m_start = Date(0L);
    UpdateData(FALSE);
    m_updating = false;
}

void CSetOvalentDialog::ApplyOperation() {
    m_updating = true;
    UpdateData(TRUE);
    m_updating = false;
    const bool subscribe = m_operation == 0;
    for (int id : {IDC_SB_PERIOD, IDC_SB_START, IDC_SB_START_LABEL})
        Enable(id, subscribe);
    // For other periods these controls are left alone, because SetPeriodControls has already
    // switched them off.
    if (m_period == 10)
        for (int id : {IDC_SB_END, IDC_SB_END_LABEL, IDC_SB_INTERVAL, IDC_SB_INTERVAL_LABEL})
            Enable(id, subscribe);
    Enable(IDC_SB_PANEL, subscribe);
}

void CSetOvalentDialog::OnSubscribe() {
    Enable(IDC_SB_PANEL, true);
    ApplyOperation();
    // Runs last on purpose: ApplyOperation enables the start time for any period, and this call
    // narrows it to periods 2 and 10.
    SetPeriodControls();
}

void CSetOvalentDialog::OnRemove() {
    // The panel is closed while its button still works; once the button is disabled the user could
    // not close it.
    if (m_panelOpen) ClosePanel();
    Enable(IDC_SB_PANEL, false);
    ApplyOperation();
}

void CSetOvalentDialog::OnPeriodChange() {
    SetPeriodControls();
}

void CSetOvalentDialog::OnTypeChange() {
    m_updating = true;
    UpdateData(TRUE);
    m_updating = false;
    const long kind = KindOf(m_type);
    // Kept aside because the period list is changed below and loses its selection.
    const long period = m_period;
    if (kind != 0) {
        FillAccounts(kind);
        // The counterpart of the removal below: without it period 5 would stay missing after a
        // switch from a type without accounts.
        m_periodCombo.Reload();
    } else {
        // Goes from the last line to the first, so a deletion does not shift the lines still to be
        // looked at.
        for (int i = m_periodCombo.GetCount() - 1; i >= 0; --i)
            if (static_cast<long>(m_periodCombo.GetItemData(i)) == 5) m_periodCombo.DeleteString(i);
    }
    m_periodCombo.SetSelData(period);
    ShowAccount();
    RebuildRows();
}

void CSetOvalentDialog::OnIntervalChange() {
    if (m_updating) return;
    CString text;
    GetDlgItemText(IDC_SB_INTERVAL, text);
    // Works at each keystroke: typing "200" turns the box into "0" at once. Writing the corrected
    // text raises the same message again, which the flag stops.
    const CString normal = NormalInterval(text);
    if (normal != text) {
        m_updating = true;
        SetDlgItemText(IDC_SB_INTERVAL, normal);
        m_updating = false;
    }
    m_interval = normal;
}

sQueryType* CSetOvalentDialog::SelectedTypeRecord() {
    const int sel = m_typeCombo.GetCurSel();
    // With no selection, or a position past the records, the result is null and BuildInParamRows
    // makes no rows.
    if (sel < 0 || static_cast<size_t>(sel) >= m_records.size()) return nullptr;
    return &m_records[static_cast<size_t>(sel)];
}

void CSetOvalentDialog::RebuildRows() {
    // The grid is detached while the vectors are rebuilt. A failure shows a message box, during
    // which the grid may be asked to paint, and it must not read rows that are being replaced. The
    // values come from m_dopParam, so edits not yet saved are lost on a change of type.
    m_grid.SetRows(nullptr);
    BuildInParamRows(SelectedTypeRecord(), m_dopParam, m_rows, m_analytics);
    m_grid.SetRows(&m_rows);
    m_grid.Redraw();
}

void CSetOvalentDialog::OnPanel() {
    if (m_panelOpen) {
        ClosePanel();
        return;
    }
    // Set before the window is resized: OnGetMinMaxInfo holds a closed form to its fixed size and
    // would not let it grow.
    m_panelOpen = true;
    SetDlgItemText(IDC_SB_PANEL, "Вход.параметры <<");
    m_openSize = CSize(static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "XSize", m_openSize.cx)),
                       static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "YSize", m_openSize.cy)));
    // A remembered size that is too small is raised: 400 by 300 opens as 505 by 470.
    const int cx = std::max<int>(m_openSize.cx, kClosedWidth);
    const int cy = std::max<int>(m_openSize.cy, kClosedHeight + 150);
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    if (CWnd* grid = GetDlgItem(IDC_SB_GRID)) {
        CRect ok;
        if (CWnd* button = GetDlgItem(IDOK)) {
            button->GetWindowRect(&ok);
            ScreenToClient(&ok);
        }
        // The grid reaches from its template place down to 10 pixels above the OK button, whose
        // position is read after the resize has moved it.
        grid->SetWindowPos(nullptr, m_gridPos.x, m_gridPos.y, cx - 55,
                           std::max<int>(0, static_cast<int>(ok.top - 10 - m_gridPos.y)), SWP_NOZORDER);
    }
    m_grid.Redraw();
}

void CSetOvalentDialog::ClosePanel() {
    m_panelOpen = false;
    SetDlgItemText(IDC_SB_PANEL, "Вход.параметры >>");
    CRect rect;
    GetWindowRect(&rect);
    // The size is stored before the window shrinks, so the next opening finds the panel's size and
    // not the closed one.
    orn::profile::WriteInt(GetLayoutKey(), "XSize", rect.Width());
    orn::profile::WriteInt(GetLayoutKey(), "YSize", rect.Height());
    SetWindowPos(nullptr, 0, 0, kClosedWidth, kClosedHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_grid.Redraw();
}

void CSetOvalentDialog::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // After the first size the buttons follow the bottom edge and the grid
    // takes the change of both sides.
    if (m_lastSize.cx > 0 && GetDlgItem(IDOK)) {
        // If the client height goes from 300 to 350, the three buttons move down by 50 and the
        // grid grows by 50. The first size has nothing to compare with and is only remembered.
        const int dx = cx - m_lastSize.cx, dy = cy - m_lastSize.cy;
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(IDC_SB_PANEL)})
            if (CWnd* button = GetDlgItem(id)) {
                CRect rect;
                button->GetWindowRect(&rect);
                ScreenToClient(&rect);
                button->SetWindowPos(nullptr, rect.left, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        if (CWnd* grid = GetDlgItem(IDC_SB_GRID)) {
            CRect rect;
            grid->GetWindowRect(&rect);
            grid->SetWindowPos(nullptr, 0, 0, std::max(0, rect.Width() + dx), std::max(0, rect.Height() + dy),
                               SWP_NOMOVE | SWP_NOZORDER);
        }
    }
    m_lastSize = CSize(cx, cy);
    // The base keeps the size to write when the form goes: only the open panel's.
    if (!m_panelOpen) m_sizeLast = CSize(0, 0);
}

void CSetOvalentDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.x = kClosedWidth;
    info->ptMinTrackSize.y = kClosedHeight + (m_panelOpen ? 150 : 0);
    // A closed form gets equal lower and upper limits, so it cannot be dragged to another size; an
    // open one has only the lower limit.
    if (!m_panelOpen) info->ptMaxTrackSize = info->ptMinTrackSize;
}

// Returns 1 when the form may be stored and 0 to keep it open. The order matters: the controls are
// read first, then the repeated sending is checked, then the grid's rows are added, and last the
// refusals are shown.
int CSetOvalentDialog::SaveForm() {
    if (!UpdateData(TRUE)) return 0;
    if (m_period == 10 && m_operation == 0) {
        // An end at midnight counts as not filled in, and so does "0", which is what
        // NormalInterval makes of unusable input.
        if (m_end.TimeToLong() == 0 || m_interval.IsEmpty() || m_interval == "0") {
            ::MessageBox(GetSafeHwnd(), "Не все поля заполнены!", "Внимание!", MB_OK | MB_ICONERROR);
            return 0;
        }
        // An end equal to the start is refused as well.
        if (!Later(m_end, m_start)) {
            ::MessageBox(GetSafeHwnd(),
                         "Время окончания рассылки должно быть больше времени начала рассылки!", "Внимание!",
                         MB_OK | MB_ICONERROR);
            if (CWnd* end = GetDlgItem(IDC_SB_END)) GotoDlgCtrl(end);
            return 0;
        }
    }
    // Here the grid's edits enter the stored text; it replaces the "DopParam" written by the read
    // above, and a refusal joins the same list.
    m_dopParam = BuildDopParam(m_rows);
    CString error;
    if (SetParamString(*m_pParams, "DopParam", m_dopParam, error) && !error.IsEmpty())
        m_writeErrors.push_back(error);
    // A value its parameter refuses is told, and the form stays open: nothing
    // is stored with the old value in its place.
    if (!m_writeErrors.empty()) {
        // All refusals are shown in one message, one to a line.
        CString all;
        for (const CString& e : m_writeErrors)
            all += e + "\r\n";
        ::MessageBox(GetSafeHwnd(), all, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    return 1;
}

} // namespace ovalent
