/*
 * Runs the attachment request form from reading its parameters to storing the query. OnInitDialog
 * settles the query kind first, because FillFields and DoDataExchange branch on it, then loads the
 * fields from the caller's parameter list and lets the base class show them. OnOK takes the way
 * back: controls to fields, CheckPeriod, WriteFields into the same list, then the query built from
 * that list. Two bank numbers steer this: m_formBank picks the template and the options,
 * m_periodBank the period rules.
 */
#include "attachdlg.h"

#include "controls/plovent/dateedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/formstore.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace garvolt {

namespace {

bool InBankSet(int bank) {
    return IsBankNoInSet(bank);
}

// The currency of the account as the accounts table keeps it; 0 when it has none.
long AccountCurrency(const Account& account) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    long parts[3] = {account.GetBalance(), account.GetClient(), account.GetKey()}, isByb = 0;
    sql->SetProcCmd("OrnAccountSelect");
    sql->SetParam("@AccBalance", &parts[0]);
    sql->SetParam("@AccClient", &parts[1]);
    sql->SetParam("@AccKey", &parts[2]);
    sql->SetParam("@IsBYB", &isByb);
    long national = 0, currency = 0;
    if (!sql->Send()) return 0;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(&national);
        sql->Bind(&currency);
        bool first = true;
        long found = 0;
        // Fetch overwrites the bound variables, so the first row's currency is put aside while the
        // remaining rows are read off. An empty row set yields 0.
        while (sql->Fetch())
            if (first) found = currency, first = false;
        currency = found;
    }
    return currency;
}

bool Empty(const Date& d) {
    return d - Date(0L) == 0;
}

} // namespace

// Needs nothing but the bank number, since the constructor calls it for the base class before any
// member is set. The order matters: the fixed numbers win over the bank set.
UINT TemplateFor(int formBank) {
    if (formBank == 8) return IDD_ATTACH_8;
    if (formBank == 7 || formBank == 15) return IDD_ATTACH_CUR;
    if (InBankSet(formBank)) return IDD_ATTACH_SET;
    return IDD_ATTACH;
}

// The first broken rule gives the message. A one-day period passes, as only an end before the
// start is refused. For bank 1 the difference must stay below 16: the 1st to the 16th is 15 and
// passes, the 1st to the 17th is 16 and does not. The denomination rule refuses a period that
// starts before that date and ends on or after it: with 1 July, 30 June to 1 July is refused,
// while a period ending on 30 June or starting on 1 July passes. An empty denomination date
// switches this rule off.
PeriodVerdict CheckPeriod(const Date& start, const Date& end, int periodBank, long mfo,
                          const Date& denomination) {
    PeriodVerdict v;
    if (end < start) {
        v.message = "Период указан не верно.";
    } else if (periodBank == 1 && end - start >= 16) {
        v.message = "Период выписки не может превышать 16 дней";
    } else if ((mfo % 1000 == 270 || periodBank == 9 || periodBank == 15 || InBankSet(periodBank)) &&
               !Empty(denomination) && start < denomination && !(end < denomination)) {
        v.message =
            "ВНИМАНИЕ! В связи с проведением 01.07.2016 деноминации белорусского рубля выписка за данный "
            "период не может быть сформирована. Необходимо сделать отдельные запросы на выписку за период "
            "\"до 30.06.2016\" и \"с 01.07.2016\"";
        v.focusStart = true;
    }
    return v;
}

// The parameter list and the account are kept as pointers, so both must outlive the dialog.
// WriteFields changes the caller's list in place.
CVpskAttachDlg::CVpskAttachDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                               CWnd* parent)
    : CDialog(TemplateFor(GetBankNoByName(GetPassport()->BankName)), parent), m_mode(mode), m_params(params),
      m_account(account), m_id(id), m_status(status) {
    m_formBank = GetBankNoByName(GetPassport()->BankName);
    m_periodBank = GetBankNoByCode(GetPassport()->MFO) % 1000;
}

// Depends on m_kind, which must be final before the first data exchange.
bool CVpskAttachDlg::CurrencyBound() const {
    return m_kind == 600 && (m_formBank == 7 || m_formBank == 15 || InBankSet(m_formBank));
}

// Guards both the reading and the writing of "SortBy", so a request of kind 600 for other banks
// neither expects nor touches that parameter.
bool CVpskAttachDlg::SortWritten() const {
    return m_kind == 400 || m_formBank == 15 || m_formBank == 7 || InBankSet(m_formBank);
}

// Closes the gap by measuring it on the live controls. With the label and the list both at 98 and
// the next row at 124, the gap is 26: everything from 124 down moves up by 26 and the window loses
// 26 in height. With nothing below the list, the two controls are just hidden and the size stays.
void CVpskAttachDlg::HideCurrency() {
    CWnd* label = GetDlgItem(IDC_CURR_LABEL);
    CWnd* list = GetDlgItem(IDC_CURR);
    if (!label || !list) return;
    CRect gone;
    label->GetWindowRect(&gone);
    ScreenToClient(&gone);
    CRect listRect;
    list->GetWindowRect(&listRect);
    ScreenToClient(&listRect);
    label->ShowWindow(SW_HIDE);
    list->ShowWindow(SW_HIDE);
    // What follows the currency moves up by the room it took.
    int next = INT_MAX;
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        if (r.top > listRect.top) next = std::min<int>(next, r.top);
    }
    if (next == INT_MAX) return;
    const int gap = next - std::min<int>(gone.top, listRect.top);
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        // The Z order must stay as it is, because the loop walks the child windows in that order.
        if (r.top >= next) c->SetWindowPos(nullptr, r.left, r.top - gap, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    CRect me;
    GetWindowRect(&me);
    SetWindowPos(nullptr, 0, 0, me.Width(), me.Height() - gap, SWP_NOMOVE | SWP_NOZORDER);
}

BOOL CVpskAttachDlg::OnInitDialog() {
    CString error;
    long flag = 0;
    // The presence of "Flag" decides the kind, not its value; FillFields reads the value later.
    m_kind = GetParamLong(*m_params, "Flag", flag, error) == 0 ? 600 : 400;
    m_date1.SubclassDlgItem(IDC_DATE1, this);
    m_date2.SubclassDlgItem(IDC_DATE2, this);
    // Not every template need have the sort and currency lists, so they are attached only when
    // found.
    if (GetDlgItem(IDC_SORT)) m_sort.SubclassDlgItem(IDC_SORT, this);
    if (GetDlgItem(IDC_CURR)) {
        m_curr.SubclassDlgItem(IDC_CURR, this);
        m_curr.m_nFirstItem = 2;
    }
    try {
        FillFields();
    } catch (...) {
        // The form opens with what could be read.
    }
    // The base fills the controls from the fields.
    CDialog::OnInitDialog();
    if (m_kind == 400) {
        HideCurrency();
        if (m_formBank != 8 && GetDlgItem(IDC_FLAG)) GetDlgItem(IDC_FLAG)->ShowWindow(SW_HIDE);
    } else if (m_formBank != 8) {
        if (CWnd* w = GetDlgItem(IDC_UNPKORR)) w->SetWindowText("С наименованием корр.");
        if (CWnd* w = GetDlgItem(IDC_CURR)) w->EnableWindow(m_formBank == 19 || m_formBank == 7);
    }
    static const char* const kTitles[] = {"Запрос приложения к выписке за период - добавление",
                                          "Запрос приложения к выписке за период - редактирование",
                                          "Запрос приложения к выписке за период - копия"};
    if (m_mode >= 0 && m_mode <= 2) SetWindowText(kTitles[m_mode]);
    // The end date can still be empty here when "Date2" could not be read; OK then starts out
    // disabled.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!Empty(m_end));
    return TRUE;
}

// A new request (mode 0) starts with today for both dates and reads no parameters. Other modes
// load the stored values and gather the names of those that failed, so that one message lists them
// all.
void CVpskAttachDlg::FillFields() {
    if (InBankSet(m_formBank) && m_account) m_currCode = AccountCurrency(*m_account);
    if (m_mode == 0) {
        m_start.SetCurrent();
        m_end.SetCurrent();
        if (m_formBank == 5) m_unpKorr = m_nazn = m_flag = 1;
        return;
    }
    CString failed, error;
    auto note = [&](int rc, const char* name) {
        if (rc != 0) failed += CString(name) + " ";
    };
    // Reads through a temporary, so a failed read leaves the field at its default.
    auto readLong = [&](const char* name, int& field) {
        long v = 0;
        int rc = GetParamLong(*m_params, name, v, error);
        if (rc == 0) field = static_cast<int>(v);
        note(rc, name);
    };
    note(GetParamDate(*m_params, "Date1", m_start, error), "Date1");
    note(GetParamDate(*m_params, "Date2", m_end, error), "Date2");
    if (m_formBank != 8) {
        readLong("IsUNPKorr", m_unpKorr);
        readLong("IsNazn", m_nazn);
        if (m_kind == 600) {
            // Bank 15 keeps the currency as letters, with "---" for code 0, and bank 7 as a
            // number; WriteFields writes the same forms back. Letters without a positive code
            // count as a failed read and leave m_currCode alone.
            if (m_formBank == 15) {
                CString iso;
                int rc = GetParamValue(*m_params, "CurrCode", iso, error);
                if (rc == 0) {
                    iso.Trim();
                    long code = iso == "---" ? 0 : CCurrencyDictionary::GetCodeByISO(iso);
                    if (code > 0 || iso == "---")
                        m_currCode = code;
                    else
                        rc = 1;
                }
                note(rc, "CurrCode");
            } else if (m_formBank == 7) {
                long v = 0;
                int rc = GetParamLong(*m_params, "CurrCode", v, error);
                if (rc == 0) m_currCode = v;
                note(rc, "CurrCode");
            }
            readLong("Flag", m_flag);
        }
        readLong("IsRTF", m_rtf);
        readLong("IsORT", m_ort);
        readLong("IsBISS", m_biss);
        readLong("IsOrder", m_order);
        readLong("IsSWIFT", m_swift);
        if (SortWritten()) {
            long v = 0;
            int rc = GetParamLong(*m_params, "SortBy", v, error);
            if (rc == 0) m_sortBy = v;
            note(rc, "SortBy");
        }
    }
    if (!failed.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
}

void CVpskAttachDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_DATE1, m_start);
    DDX_Date(dx, IDC_DATE2, m_end);
    // For bank 8 the form exchanges the two dates alone; FillFields and WriteFields leave the
    // other parameters alone for it too.
    if (m_formBank == 8) return;
    DDX_AnalyticCode(dx, IDC_SORT, m_sortBy);
    DDX_Check(dx, IDC_UNPKORR, m_unpKorr);
    DDX_Check(dx, IDC_NAZN, m_nazn);
    DDX_Check(dx, IDC_RTF, m_rtf);
    DDX_Check(dx, IDC_FLAG, m_flag);
    DDX_Check(dx, IDC_ORT, m_ort);
    DDX_Check(dx, IDC_ORDER, m_order);
    DDX_Check(dx, IDC_BISS, m_biss);
    DDX_Check(dx, IDC_SWIFT, m_swift);
    if (CurrencyBound()) DDX_CurrCode(dx, IDC_CURR, m_currCode);
}

// The setters return 0 on success, and the first failure ends the writing. Parameters written
// before it keep their new values, so false does not mean an unchanged list.
bool CVpskAttachDlg::WriteFields() {
    CString error;
    std::vector<CParam>& p = *m_params;
    auto done = [&](bool ok) {
        if (!error.IsEmpty()) MessageBox(error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return ok;
    };
    if (SetParamDate(p, "Date1", m_start, error) != 0) return done(false);
    CString endText;
    // The text of the control is tested as well as the field: a blank mask such as "__.__.____"
    // trims to nothing and counts as no date, whatever m_end holds.
    m_date2.GetWindowText(endText);
    endText.Trim(" ._/-");
    if (endText.IsEmpty() || Empty(m_end) || SetParamDate(p, "Date2", m_end, error) != 0) {
        m_date2.SetFocus();
        CString caption;
        for (const CParam& c : p)
            if (c.Name == "Date2") caption = c.Caption;
        CString text;
        text.Format(LoadModuleString(IDS_PARAM_NOT_SET), caption.GetString());
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    if (m_formBank == 8) return done(true);
    if (SetParamLong(p, "IsUNPKorr", m_unpKorr, error) || SetParamLong(p, "IsNazn", m_nazn, error))
        return done(false);
    if (m_kind == 600) {
        if (SetParamLong(p, "Flag", m_flag, error)) return done(false);
        if (m_formBank == 15) {
            // Code 0 and a code without letters both become "---", which FillFields reads back as
            // 0.
            const char* iso = m_currCode == 0 ? "---" : CCurrencyDictionary::GetISO(m_currCode);
            if (SetParamString(p, "CurrCode", iso ? iso : "---", error)) return done(false);
        } else if (m_formBank == 19 || m_formBank == 7) {
            if (SetParamLong(p, "CurrCode", m_currCode, error)) return done(false);
        }
    }
    if (SetParamLong(p, "IsORT", m_ort, error) || SetParamLong(p, "IsBISS", m_biss, error) ||
        SetParamLong(p, "IsOrder", m_order, error) || SetParamLong(p, "IsSWIFT", m_swift, error) ||
        SetParamLong(p, "IsRTF", m_rtf, error))
        return done(false);
    if (SortWritten()) {
        // Banks 15 and 7 may store -1 as the sort code; for the others it becomes 0.
        if (m_sortBy == -1 && !(m_formBank == 15 || m_formBank == 7)) m_sortBy = 0;
        if (SetParamLong(p, "SortBy", m_sortBy, error)) return done(false);
    }
    return done(true);
}

void CVpskAttachDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    // Without Ctrl or Alt held, OK from any other control just moves the focus on, so Enter walks
    // through the fields. The save needs the focus on OK or one of those keys.
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!UpdateData(TRUE)) return;
    Date denomination(0L);
    // The same banks as in CheckPeriod's denomination rule, so the two conditions must change
    // together. If the date is not obtained, it is reset to empty and the rule does not apply.
    if (GetPassport()->MFO % 1000 == 270 || m_periodBank == 9 || m_periodBank == 15 ||
        InBankSet(m_periodBank))
        if (GetDenominationDate(denomination, MainConnection) != 1) denomination = Date(0L);
    PeriodVerdict v = CheckPeriod(m_start, m_end, m_periodBank, GetPassport()->MFO, denomination);
    if (!v.message.IsEmpty()) {
        MessageBox(v.message, "Ошибка", MB_OK | MB_ICONERROR);
        (v.focusStart ? m_date1 : m_date2).SetFocus();
        return;
    }
    try {
        if (!WriteFields()) return;
    } catch (...) {
        return;
    }
    sQuery q;
    q.QueryType = m_kind;
    q.Officer = GetGlobalData()->CurrOfficer;
    if (m_account) q.Account = *m_account;
    q.SetParams(*m_params);
    // In a mode that does not store, the caller gets IDCANCEL although the parameter list already
    // holds the form's values.
    if (!FormModeStores(m_mode)) {
        EndDialog(IDCANCEL);
        return;
    }
    // Only 1 means stored. After any other result the form stays open with its values, and OK can
    // be tried again.
    if (long rc = StoreFormQuery(q, m_mode, m_id, m_status, 17); rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

} // namespace garvolt
