// The payment details dialog: the form and its own host.
#include <memory>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "formdlg.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "plugrows.h"
#include "querytype.h"
#include "squery.h"
#include "tovrian.h"

namespace tovrian {

namespace {

// Shows the payment details, lets the user change them and stores them as a query. On opening, the
// dialog fills its lists, attaches its edits and, unless the query is new, puts the parameters
// into the controls. A click on either tick box goes through OnCommand to UpdateControls, which
// enables or clears that reference's fields. OK writes the controls back into the parameters,
// builds a query from them, has CheckQueryInternal judge and complete it, and then inserts or
// updates. The dialog closes with IDOK only after the query is stored.
bool Held() {
    // The high bit of GetKeyState is set while the key is down; the low bit is just the toggle
    // state.
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// The pointers given to the constructor belong to the caller and must outlive the dialog. The
// account may be null; the parameters, ID and status are used without a test.
class CPaymentDetailsDlg : public CDialog {
public:
    CPaymentDetailsDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                       CWnd* parent)
        : CDialog(IDD_DETAILS, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
          m_status(status) {}
    ~CPaymentDetailsDlg() override {
        // The account list's lines point at these records, so they are kept until the dialog
        // itself goes.
        for (sAccountItem* item : m_accounts)
            delete item;
    }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The controls of one reference, so that one piece of code serves both. The two pointers lead
    // to the dialog's own members, so a Kind must not outlive the dialog.
    struct Kind {
        int check, num, date, amount, currency;
        CurrComboBox* combo;
        MoneyEdit* amountEdit;
    };
    void UpdateControls();
    void UpdateKind(const Kind& k, bool before);
    Kind PP() {
        return {IDC_PP_CHECK, IDC_PP_NUM, IDC_PP_DATE, IDC_PP_AMOUNT, IDC_PP_CURRENCY, &m_ppCurrency, &m_ppAmount};
    }
    Kind PL() {
        return {IDC_PL_CHECK, IDC_PL_NUM, IDC_PL_DATE, IDC_PL_AMOUNT, IDC_PL_CURRENCY, &m_plCurrency, &m_plAmount};
    }
    long Currency(CurrComboBox& combo) {
        const int sel = combo.GetCurSel();
        // -1 for no selection is the value the check refuses as a missing currency.
        return sel == CB_ERR ? -1 : static_cast<long>(combo.GetItemData(sel));
    }
    void SelectAccount(const IBAN& iban);
    const sAccountItem* SelectedAccount();
    CString Text(int id) {
        CString t;
        GetDlgItemText(id, t);
        return t;
    }

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    // Read for an update, written only after a successful insert; the same goes for the status.
    long* m_id;
    long* m_status;
    // Owned here and deleted in the destructor.
    std::vector<sAccountItem*> m_accounts;
    CurrComboBox m_ppCurrency, m_plCurrency;
    DateEdit m_ppDate, m_plDate;
    MoneyEdit m_ppAmount, m_plAmount;
    // The ticks as they were at the last UpdateControls. They tell a box ticked just now from one
    // that was ticked already.
    bool m_ppChecked = false, m_plChecked = false;
};

BOOL CPaymentDetailsDlg::OnInitDialog() {
    // Must come first: the list filling and the subclassing below need the controls to exist.
    CDialog::OnInitDialog();
    sQueryType type;
    type.QueryType = kQueryType;
    type.Load(MainConnection);
    SetWindowText(CStdFormDlg::MakeCaption(type.Name, m_mode));
    for (const CParam& p : *m_params) {
        const CString format = p.Format;
        // Typing limits come from the parameters' own formats. The test for empty stands first
        // because format[0] is read right after it.
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        const int n = GetParamFormatLimit(format);
        if (n <= 0) continue;
        const CString name = p.Name;
        const int id = name == "PPNum"   ? IDC_PP_NUM
                       : name == "PLNum" ? IDC_PL_NUM
                       : name == "Msg"   ? IDC_MSG
                                         : 0;
        // Limits what the user types; text set later by SetDlgItemText is not cut by it.
        if (id) SendDlgItemMessage(id, EM_LIMITTEXT, n);
    }
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_ACCOUNT));
    // If the accounts cannot be loaded the list stays empty, and OK is then refused for lack of an
    // account.
    if (LoadAccountsList(m_accounts, 0, false) == 1 && list) {
        list->ResetContent();
        for (sAccountItem* item : m_accounts) {
            char text[64] = {};
            item->Iban.Get(text, sizeof text, 0);
            CString entry;
            if (GetGlobalData()->IbanMode)
                entry.Format("%s (%s)", text, CCurrencyDictionary::GetISO(item->Curr));
            else
                entry.Format("%s%s", text, item->IsRub ? " - рубли" : " - валюта");
            const int at = list->AddString(entry);
            // The index comes from AddString, not from a counter, so each record stays with its
            // own line wherever the list put it.
            list->SetItemData(at, reinterpret_cast<DWORD_PTR>(item));
        }
    }
    SetDlgItemText(IDC_CLIENT, GetPassport()->NameFirma);
    // The comma joins two calls into one loop body: a combo has to be attached to its control
    // before Reload can fill it.
    for (CurrComboBox* combo : {&m_ppCurrency, &m_plCurrency})
        combo->SubclassDlgItem(combo == &m_ppCurrency ? IDC_PP_CURRENCY : IDC_PL_CURRENCY, this),
            combo->Reload();
    m_ppDate.SubclassDlgItem(IDC_PP_DATE, this);
    m_plDate.SubclassDlgItem(IDC_PL_DATE, this);
    m_ppAmount.SubclassDlgItem(IDC_PP_AMOUNT, this);
    m_plAmount.SubclassDlgItem(IDC_PL_AMOUNT, this);
    if (m_mode == QUERY_MODE_NEW) {
        char setting[256] = {};
        // A new query gets only the bank's preset account, if the setting can be read; both
        // references start unticked.
        if (GetBankSetting(2, setting, MainConnection) == 1) SelectAccount(IBAN(setting));
    } else {
        std::vector<CParam>& params = *m_params;
        CString error, text;
        IBAN account;
        GetParamIBAN(params, "CurrAcc", account, error);
        SelectAccount(account);
        // The user is only told; the dialog stays usable. Unless another account is picked, OK
        // writes an empty CurrAcc and the check refuses it.
        if (!SelectedAccount())
            ::MessageBox(GetSafeHwnd(),
                         "Параметр \"Счет\" (CurrAcc) содержит значение не существующее в списке счетов.", "",
                         MB_OK);
        const struct {
            const char* prefix;
            Kind k;
        } kinds[] = {{"PP", PP()}, {"PL", PL()}};
        for (const auto& [prefix, k] : kinds) {
            const CString p = prefix;
            long check = 0, currency = -1;
            GetParamLong(params, p + "Check", check, error);
            GetParamLong(params, p + "Currency", currency, error);
            CheckDlgButton(k.check, check ? BST_CHECKED : BST_UNCHECKED);
            k.combo->SetSelData(currency);
            // Clears the selection for certain, whatever SetSelData made of -1.
            if (currency == -1) k.combo->SetCurSel(-1);
            text.Empty();
            GetParamValue(params, p + "Num", text, error);
            SetDlgItemText(k.num, text);
            Date date(0L);
            GetParamDate(params, p + "Date", date, error);
            char d[Date::StrSize] = {};
            // A zero date means none and is shown as an empty field.
            if (date.ToLong() != 0) date.ToStr(d, Date::GetFormat());
            SetDlgItemText(k.date, d);
            Money amount;
            CString amountText;
            // A zero amount also leaves the field empty, so "0.00" in an unticked reference does
            // not appear on the form.
            if (GetParamMoney(params, p + "Amount", amount, error) == 0 && amount.ToDouble() != 0)
                amountText.Format("%.2lf", amount.ToDouble());
            SetDlgItemText(k.amount, amountText);
        }
        text.Empty();
        GetParamValue(params, "Msg", text, error);
        SetDlgItemText(IDC_MSG, text);
    }
    // Taken before UpdateControls, so a stored tick counts as an old one. A stored reference
    // without a currency is then shown as it is, and not given the national currency.
    m_ppChecked = IsDlgButtonChecked(IDC_PP_CHECK) == BST_CHECKED;
    m_plChecked = IsDlgButtonChecked(IDC_PL_CHECK) == BST_CHECKED;
    UpdateControls();
    return TRUE;
}

void CPaymentDetailsDlg::SelectAccount(const IBAN& iban) {
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_ACCOUNT));
    if (!list) return;
    // Cleared first, so an empty or unknown account leaves nothing selected instead of the
    // previous line.
    list->SetCurSel(-1);
    if (iban.IsEmpty()) return;
    for (int i = 0; i < list->GetCount(); ++i)
        if (reinterpret_cast<sAccountItem*>(list->GetItemData(i))->Iban == iban) {
            list->SetCurSel(i);
            return;
        }
}

const sAccountItem* CPaymentDetailsDlg::SelectedAccount() {
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_ACCOUNT));
    const int sel = list ? list->GetCurSel() : CB_ERR;
    // The record still belongs to m_accounts; the caller must not delete it.
    return sel == CB_ERR ? nullptr : reinterpret_cast<sAccountItem*>(list->GetItemData(sel));
}

// "before" says whether the box was ticked at the last update. Unticking disables and empties the
// fields, so old values do not come back with a new tick. A fresh tick with no currency chosen
// selects the national one.
void CPaymentDetailsDlg::UpdateKind(const Kind& k, bool before) {
    const bool on = IsDlgButtonChecked(k.check) == BST_CHECKED;
    for (int id : {k.num, k.date, k.amount, k.currency})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    if (!on) {
        for (int id : {k.num, k.date, k.amount})
            SetDlgItemText(id, "");
        k.combo->SetCurSel(-1);
    } else if (!before && Currency(*k.combo) == -1) {
        k.combo->SetSelData(GetGlobalData()->NatCurrency);
    }
}

void CPaymentDetailsDlg::UpdateControls() {
    // The old ticks go in and the new ones are kept for the next call. If PL is clicked while PP
    // is ticked, PP passes as already ticked and its currency is left alone.
    const bool pp = m_ppChecked, pl = m_plChecked;
    UpdateKind(PP(), pp);
    UpdateKind(PL(), pl);
    m_ppChecked = IsDlgButtonChecked(IDC_PP_CHECK) == BST_CHECKED;
    m_plChecked = IsDlgButtonChecked(IDC_PL_CHECK) == BST_CHECKED;
}

BOOL CPaymentDetailsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // BN_CLICKED is zero, a code other commands carry too, so the control's ID is tested with it.
    // The boxes switch themselves, so the new state can already be read here.
    if (code == BN_CLICKED && (id == IDC_PP_CHECK || id == IDC_PL_CHECK)) {
        CDialog::OnCommand(wParam, lParam);
        UpdateControls();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Enter in a field arrives here as well as a press of the button. With the focus off the OK button
// it moves to the next control; with Ctrl or Alt held it saves from where the user is.
void CPaymentDetailsDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        if (!Held()) {
            NextDlgCtrl();
            return;
        }
    }
    // The field left for OK may refuse its value: the save stops on it.
    if (!LeaveForSave(focus ? ok : nullptr)) return;
    std::vector<CParam>& params = *m_params;
    CString error;
    const sAccountItem* account = SelectedAccount();
    if (account)
        SetParamIBAN(params, "CurrAcc", account->Iban, error);
    else
        SetParamString(params, "CurrAcc", "", error);
    if (!error.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), error, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        return;
    }
    const struct {
        const char* prefix;
        Kind k;
    } kinds[] = {{"PP", PP()}, {"PL", PL()}};
    // Both references are written, ticked or not; an unticked one has been emptied by UpdateKind
    // and goes in with Check 0 and currency -1.
    for (const auto& [prefix, k] : kinds) {
        const CString p = prefix;
        SetParamInt(params, p + "Check", IsDlgButtonChecked(k.check) == BST_CHECKED ? 1 : 0, error);
        SetParamValue(params, p + "Num", Text(k.num).Trim(), error);
        // What cannot be read as a date or an amount is stored as none and
        // the check then names the field.
        Date date(0L);
        const CString dateText = Text(k.date).Trim();
        if (!dateText.IsEmpty()) {
            try {
                date = dateText.GetString();
            } catch (...) {
                date = Date(0L);
            }
        }
        SetParamDate(params, p + "Date", date, error);
        // The amount edit writes its amount with group separators and reads it back.
        const Money amount = k.amountEdit->GetValue();
        SetParamMoney(params, p + "Amount", amount, error);
        SetParamInt(params, p + "Currency", Currency(*k.combo), error);
    }
    // The old summary is dropped here; the check writes a new one from the current values.
    SetParamString(params, "Info", "", error);
    SetParamValue(params, "Msg", Text(IDC_MSG), error);
    if (!error.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), error, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        return;
    }
    CLIENT_SQUERY::sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = kQueryType;
    if (m_account) query.Account = *m_account;
    query.SetParams(params);
    int control = -1;
    // Has to run before the insert or update because it also fills Info and empties the unticked
    // reference in this very query.
    if (CheckQueryInternal(query, this, control) != kAccepted) {
        // A disabled or hidden control is not given the focus; the dialog just stays open.
        if (CWnd* c = GetDlgItem(control); c && c->IsWindowEnabled() && c->IsWindowVisible()) GotoDlgCtrl(c);
        return;
    }
    long rc = 1;
    // A copy is inserted like a new query, so the record it was made from is not touched. The
    // caller's ID and status change only if the insert gives 1.
    if (m_mode == QUERY_MODE_NEW || m_mode == QUERY_MODE_COPY) {
        query.Err.Status = 16;
        rc = query.Insert(nullptr, 1);
        if (rc == 1) *m_id = query.ID, *m_status = 16;
    } else {
        // An update needs the stored record's own ID and status, which the new query object does
        // not have yet.
        query.ID = *m_id;
        query.Err.Status = *m_status;
        rc = query.Update(1, nullptr, 1);
    }
    // The dialog stays open with what was typed, so the user can try again.
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    EndDialog(IDOK);
}

} // namespace

// 1 means that the query was stored, 2 that the dialog ended in some other way, such as Cancel.
int RunDetailsDialog(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                     CWnd* parent) {
    CPaymentDetailsDlg dialog(mode, params, account, id, status, parent);
    return dialog.DoModal() == IDOK ? 1 : 2;
}

} // namespace tovrian
