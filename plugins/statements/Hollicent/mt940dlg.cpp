/*
 * Runs the request form for query type 601 and the check it shares with the plug-in's CheckQuery
 * export. The constructor reads the type record, OnInitDialog fills the controls from the
 * parameters and the account list, and two rules keep account, currency and the all-accounts tick
 * in step while the user works. OnOK writes the fields back into the parameters, checks a query
 * built from them and stores it. The type record is one static object, used for the title and for
 * the captions in refusals.
 */
#include "mt940dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "pluginlib/formstore.h"
#include "pluginlib/openaccounts.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/waitcursor.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace hollicent {

namespace {

constexpr long kType = 601;

// The type record of 601 with its parameter definitions, read again for
// every form.
sQueryType& TypeRecord() {
    // One object for the whole process: a reload for a new form also changes what the check and
    // GetNameParam see.
    static sQueryType type;
    return type;
}

void LoadTypeRecord() {
    sQueryType& t = TypeRecord();
    // Starts from a blank record, so nothing of an earlier load is left in it.
    t = sQueryType();
    t.QueryType = kType;
    t.Load(MainConnection);
    t.LoadParams(0, MainConnection);
}

// Date(0L) stands for "no date" throughout the form and the check.
bool Empty(const Date& d) {
    return d - Date(0L) == 0;
}

// For use in catch (...) blocks, where no exception object is at hand: the place is all that can
// be logged and shown.
void LogUnknown(const char* place) {
    CString text;
    text.Format("Неизвестное исключение в %s", place);
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
    ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

} // namespace

bool LoadAccountList(std::vector<sAccListItem>& list) {
    list.clear();
    MarvoSql* sql = MainConnection;
    if (!sql) return false;
    // In report mode -1 is passed in place of the current officer.
    const long officer = GetGlobalData()->ModeReport == 0 ? GetGlobalData()->CurrOfficer : -1;
    const long rc = orn::plug::ReadOpenAccounts(*sql, officer, [&list](const orn::plug::OpenAccountRow& row) {
        sAccListItem item;
        item.Account.Set(row.iban);
        item.Rouble = row.rouble;
        // Names longer than 255 characters are cut to fit the fixed buffer with its closing zero.
        std::snprintf(item.Name, sizeof item.Name, "%s", row.name);
        item.Currency = row.currency;
        list.push_back(item);
    });
    if (rc != 1) {
        ShowError(rc);
        return false;
    }
    // Rouble is compared as yes or no, so different nonzero values rank alike. Rows equal in all
    // three keys keep the order in which they were read.
    std::stable_sort(list.begin(), list.end(), [](const sAccListItem& a, const sAccListItem& b) {
        if ((a.Rouble != 0) != (b.Rouble != 0)) return a.Rouble != 0;
        if (int c = a.Account.CompareAlpha(b.Account); c != 0) return c < 0;
        return a.Currency < b.Currency;
    });
    return true;
}

// Searches the record as it stands and loads nothing; before the first load the answer is empty.
CString GetNameParam(const char* name) {
    try {
        for (const sQueryTypeParam& p : TypeRecord().Params)
            if (std::strcmp(p.IdParam, name) == 0) return p.NameParam;
    } catch (...) {
        LogUnknown("CSalaryDialog::GetNameParam");
    }
    return CString();
}

// Tests account, currency and date in that order and reports only the first one missing. With
// "AllAccs" set the account and currency are not asked for, but the date still is. An account with
// an empty "Curr" reads as currency 0, which is below 1, so the refusal names "Curr" and control
// becomes 1001.
int CheckQueryInternal(sQuery* query, CWnd* parent, int* control) {
    if (control) *control = -1;
    try {
        orn::plug::WaitCursor wait;
        // The check can be called before a form was opened, and the refusal text needs the
        // parameter captions.
        if (TypeRecord().Params.empty()) LoadTypeRecord();
        if (!query) return -11;
        CString dateText, accText, currText, allText;
        query->GetParam("Date", dateText);
        query->GetParam("Acc", accText);
        query->GetParam("Curr", currText);
        query->GetParam("AllAccs", allText);
        Date date(0L);
        try {
            dateText.Trim();
            if (!dateText.IsEmpty()) date = Date(dateText, DATE_DDMMYYYY);
        } catch (...) {
            // A date that cannot be read is treated as missing, so the user gets the refusal that
            // names the field and not the unknown-exception message of the outer handler.
            date = Date(0L);
        }
        accText.Trim();
        const long curr = std::atol(currText), all = std::atol(allText);
        const char* param = nullptr;
        // The numbers set below equal IDC_ACC, IDC_CURR and IDC_DATE, since OnOK passes them to
        // GetDlgItem; a change in resources.h has to be made here too.
        int id = -1;
        if (accText.IsEmpty() && all == 0)
            param = "Acc", id = 1000;
        else if (curr < 1 && all == 0)
            param = "Curr", id = 1001;
        else if (Empty(date))
            param = "Date", id = 1002;
        if (!param) return 1;
        if (control) *control = id;
        CString text;
        text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                    GetNameParam(param).GetString(), param);
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        return -11;
    } catch (...) {
        LogUnknown("CSalaryDialog::CheckQueryInternal");
    }
    return -11;
}

BEGIN_MESSAGE_MAP(CMT940RequestDlg, CDialog)
ON_CBN_SELCHANGE(IDC_ACC, OnAccountChange)
ON_BN_CLICKED(IDC_ALLACCS, OnAllAccounts)
END_MESSAGE_MAP()

CMT940RequestDlg::CMT940RequestDlg(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent)
    : CDialog(IDD_MT940, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status) {
    LoadTypeRecord();
    // The code of the national currency: the account rule sets it for rouble accounts, and
    // _SetInputParam refuses it for the others.
    m_national = IsDenomination(MainConnection) == 1 ? 933 : 974;
}

BOOL CMT940RequestDlg::OnInitDialog() {
    // The controls are attached and filled before CDialog::OnInitDialog, because that call moves
    // the members into them through DoDataExchange.
    m_accCombo.SubclassDlgItem(IDC_ACC, this);
    m_currCombo.SubclassDlgItem(IDC_CURR, this);
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    m_currCombo.Reload();
    if (m_mode == 0) {
        m_date.SetCurrent();
    } else {
        // Every mode but 0 starts from the given parameters. One that cannot be read leaves its
        // member at the default, and the error text is not shown.
        CString error;
        IBAN acc;
        long value = 0;
        if (GetParamIBAN(*m_params, "Acc", acc, error) == 0) m_acc = acc;
        if (GetParamLong(*m_params, "Curr", value, error) == 0) m_curr = value;
        if (GetParamLong(*m_params, "AllAccs", value, error) == 0) m_allAccs = value != 0;
        Date date(0L);
        if (GetParamDate(*m_params, "Date", date, error) == 0) m_date = date;
    }
    LoadAccountList(m_list);
    m_accCombo.ResetContent();
    const bool ibanMode = GetGlobalData()->IbanMode != 0;
    for (size_t i = 0; i < m_list.size(); ++i) {
        const sAccListItem& a = m_list[i];
        char printed[64] = {};
        a.Account.Get(printed, sizeof printed, IBAN_PRINTABLE);
        CString text;
        if (ibanMode) {
            const char* iso = CCurrencyDictionary::GetISO(a.Currency);
            text.Format(" %s (%s) %s", printed, iso ? iso : "", a.Name);
        } else {
            text.Format(" %s - %s%s", printed, a.Rouble ? "рубли " : "валюта ", a.Name);
        }
        int at = m_accCombo.AddString(text);
        // Each entry carries its row's index in m_list, the same number m_chosen holds, so the
        // list must not be reordered once the combo is filled.
        m_accCombo.SetItemData(at, static_cast<DWORD_PTR>(i));
        if (!m_acc.IsEmpty() && a.Account == m_acc) m_chosen = static_cast<long>(i);
    }
    CDialog::OnInitDialog();
    static const char* const kModes[] = {" -  добавление", " -  редактирование", " -  копия"};
    CString title = TypeRecord().Name;
    // Modes 0, 1 and 2 pick the suffix; another mode leaves the bare type name.
    if (m_mode >= 0 && m_mode <= 2) title += kModes[m_mode];
    SetWindowText(title);
    ApplyAccountRule();
    ApplyAllAccountsRule();
    return TRUE;
}

void CMT940RequestDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_XCode(dx, IDC_ACC, m_chosen);
    DDX_CurrCode(dx, IDC_CURR, m_curr);
    DDX_Date(dx, IDC_DATE, m_date);
    DDX_Check(dx, IDC_ALLACCS, m_allAccs);
    // The account follows the chosen row only when data comes from the controls; an index outside
    // the list gives an empty IBAN.
    if (dx->m_bSaveAndValidate)
        m_acc =
            m_chosen >= 0 && m_chosen < static_cast<long>(m_list.size()) ? m_list[m_chosen].Account : IBAN();
}

// In IBAN mode the currency is the account's own; otherwise a rouble account forces m_national and
// a currency account leaves the choice to the user. A forced currency locks its combo.
void CMT940RequestDlg::ApplyAccountRule() {
    // Reads the controls first, otherwise UpdateData(FALSE) below would put old member values over
    // what the user has just entered.
    UpdateData(TRUE);
    if (m_chosen < 0 || m_chosen >= static_cast<long>(m_list.size())) return;
    const sAccListItem& a = m_list[m_chosen];
    const bool ibanMode = GetGlobalData()->IbanMode != 0;
    if (!a.Rouble && !ibanMode) {
        m_currCombo.EnableWindow(TRUE);
        return;
    }
    m_curr = ibanMode ? a.Currency : m_national;
    m_currCombo.EnableWindow(FALSE);
    UpdateData(FALSE);
}

void CMT940RequestDlg::ApplyAllAccountsRule() {
    UpdateData(TRUE);
    if (m_allAccs) {
        m_accCombo.EnableWindow(FALSE);
        m_currCombo.EnableWindow(FALSE);
        // -1 means nothing chosen; it clears both combos, so no account stays on view beside the
        // tick.
        m_chosen = -1;
        m_curr = -1;
        UpdateData(FALSE);
    } else {
        m_accCombo.EnableWindow(TRUE);
        m_currCombo.EnableWindow(GetGlobalData()->IbanMode == 0);
    }
}

void CMT940RequestDlg::OnAccountChange() {
    ApplyAccountRule();
}

void CMT940RequestDlg::OnAllAccounts() {
    ApplyAllAccountsRule();
}

// Returns 1 when the parameters are written and 0 after a message was shown. The SetParam calls
// answer nonzero on failure, which ends the method at once.
int CMT940RequestDlg::_SetInputParam() {
    try {
        UpdateData(TRUE);
        CString error;
        std::vector<CParam>& p = *m_params;
        // An error text turns even a successful result into 0, after it has been shown.
        auto done = [&](int ok) {
            if (!error.IsEmpty()) {
                MessageBox(error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
                return 0;
            }
            return ok;
        };
        if (m_allAccs) {
            // Empty values replace an account and currency left from an earlier edit.
            if (SetParamString(p, "Acc", "", error) || SetParamString(p, "Curr", "", error)) return done(0);
        } else {
            if (SetParamIBAN(p, "Acc", m_acc, error)) return done(0);
            // With m_national 933, a currency account combined with 933 is refused here;
            // CheckQueryInternal would let it pass, as it only wants a currency of at least 1.
            if (m_chosen >= 0 && m_chosen < static_cast<long>(m_list.size()) && !m_list[m_chosen].Rouble &&
                m_curr == m_national) {
                CString text;
                text.Format("Неверно задана валюта. При валютном счете она должна быть отличной от %ld.",
                            m_national);
                MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
                return 0;
            }
            if (SetParamLong(p, "Curr", m_curr, error)) return done(0);
        }
        if (SetParamDate(p, "Date", m_date, error) || SetParamLong(p, "AllAccs", m_allAccs, error))
            return done(0);
        return done(1);
    } catch (...) {
        LogUnknown("CCheckBookDlg::_SetInputParam");
    }
    return 1;
}

void CMT940RequestDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    // Enter reaches OnOK from any field. Unless Ctrl or Alt is held or the focus is on OK, it only
    // moves on to the next control.
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!_SetInputParam()) return;
    sQuery q;
    q.QueryType = kType;
    q.Officer = GetGlobalData()->CurrOfficer;
    if (m_account) q.Account = *m_account;
    q.SetParams(*m_params);
    int control = -1;
    if (CheckQueryInternal(&q, this, &control) != 1) {
        // A control that is disabled or hidden cannot take the focus, and -1 means the check named
        // none.
        if (CWnd* c = control > 0 ? GetDlgItem(control) : nullptr;
            c && c->IsWindowEnabled() && c->IsWindowVisible())
            GotoDlgCtrl(c);
        return;
    }
    // In a mode that stores nothing the form closes with IDCANCEL, though *m_params already holds
    // the new values.
    if (!FormModeStores(m_mode)) {
        EndDialog(IDCANCEL);
        return;
    }
    // Status 20 is passed on as 16, others unchanged. If storing fails the form stays open with
    // its fields as entered.
    if (const long rc = StoreFormQuery(q, m_mode, m_id, m_status == 20 ? 16 : m_status, 17); rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

} // namespace hollicent
