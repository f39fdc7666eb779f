/*
 * Runs the form that creates an account or edits a stored one, working on a record the caller
 * owns. The constructor fixes the mode, OnInitDialog copies the record into the members and shows
 * them, and the two click handlers keep dependent controls in step. OnOK reads the controls back,
 * checks them and copies the members into the record before ending with IDOK. The form writes
 * nothing to the database: it uses the connection only to list officers, and the caller stores the
 * record.
 */
#include "accpropdlg.h"

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/passport.h"
#include "pluginlib/plugrows.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

namespace irvantle {

// Both radio buttons share OnKind, which finds out for itself which one is checked.
BEGIN_MESSAGE_MAP(CAccPropDlg, CDialog)
ON_BN_CLICKED(IDC_ACC_CO, OnCentralOffice)
ON_BN_CLICKED(IDC_ACC_RUB, OnKind)
ON_BN_CLICKED(IDC_ACC_CURRENCY_KIND, OnKind)
END_MESSAGE_MAP()

CAccPropDlg::CAccPropDlg(CWnd* parent, sAccRecord* record, MarvoSql* sql, long clientCode)
    : CDialog(IDD_ACC_PROP, parent), m_record(record), m_sql(sql), m_clientCode(clientCode) {
    // A record without an IBAN means a new account. The mode is taken once, so an account typed
    // later does not turn adding into editing.
    m_add = record->iban.IsEmpty();
}

// Order matters here: the members are filled and the officer list loaded before the base call,
// whose data exchange puts the members into the controls.
BOOL CAccPropDlg::OnInitDialog() {
    // The controls are ours before the base class exchanges the members.
    m_account.SubclassDlgItem(IDC_ACC_ACCOUNT, this);
    m_curr.SubclassDlgItem(IDC_ACC_CURRENCY, this);
    m_officers.SubclassDlgItem(IDC_ACC_OFFICER, this);
    m_descriptionEdit.SubclassDlgItem(IDC_ACC_DESCRIPTION, this);
    m_typeEdit.SubclassDlgItem(IDC_ACC_TYPE, this);
    m_cbuCodeEdit.SubclassDlgItem(IDC_ACC_CBU_CODE, this);
    m_cbuNameEdit.SubclassDlgItem(IDC_ACC_CBU_NAME, this);
    sAccRecord& r = *m_record;
    // Read before the add branch sets isOpen to 1, so it tells the stored state; OnOK needs it to
    // recognise an account being reopened.
    m_wasOpen = r.isOpen != 0;
    if (!m_add) {
        SetWindowText("Свойства счета");
        m_iban = r.iban;
        m_kind = r.isBYB ? 0 : 1;
        m_open = r.isOpen ? 1 : 0;
        m_officer = r.officer;
        m_description = r.description;
        m_type = r.typeAcc;
        m_currency = r.currency;
        m_co = r.isCO ? 1 : 0;
        m_cbuCode = r.codeCBU;
        m_cbuName = r.nameCBU;
        // Number, kind and currency of a stored account are shown but cannot be changed.
        for (UINT id : {IDC_ACC_ACCOUNT, IDC_ACC_RUB, IDC_ACC_CURRENCY_KIND, IDC_ACC_CURRENCY})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    } else {
        SetWindowText("Добавление счета");
        r.clientCode = m_clientCode;
        r.officer = m_officer = GetGlobalData()->CurrOfficer;
        r.isOpen = 1, r.isBYB = 1;
        m_currency = 933;
        // m_open keeps its initial 1 and the box is locked, so a new account is always added as
        // open.
        if (CWnd* w = GetDlgItem(IDC_ACC_OPEN)) w->EnableWindow(FALSE);
    }
    // The limits stay below the record's arrays: 49 characters fit description[51] with its
    // terminator, so CopyField cuts nothing that was typed.
    m_descriptionEdit.SetLimitText(49);
    m_typeEdit.SetLimitText(49);
    m_cbuCodeEdit.SetLimitText(3);
    m_cbuNameEdit.SetLimitText(249);
    FillOfficers();
    if (!CDialog::OnInitDialog()) return FALSE;
    // Both handlers read the check state of the buttons, so they can run only after the base call
    // has set it.
    OnCentralOffice();
    OnKind();
    // Set last: during the OnKind call above it is still false, which keeps that call from
    // replacing the record's currency.
    m_initialised = true;
    return TRUE;
}

// Fills the officer combo with one item for each row, the officer's code as item data. Without a
// connection the list stays empty; a return value other than 1 is shown, and the rows already read
// remain.
void CAccPropDlg::FillOfficers() {
    m_officers.ResetContent();
    if (!m_sql) return;
    long all = -1;
    m_sql->SetProcCmd("OfficersSelect");
    m_sql->SetParam("@Officer", &all);
    if (m_sql->Send()) {
        while (m_sql->Exec()) {
            if (m_sql->ResType != CS_ROW_RESULT) continue;
            long code = 0, unused = 0;
            char name[256] = {}, second[101] = {};
            m_sql->Flush();
            // The bindings follow the order of the result's columns. The third column is bound
            // only to hold its place, so that the fourth lands in second.
            m_sql->Bind(&code), m_sql->Bind(name, 255), m_sql->Bind(&unused), m_sql->Bind(second, 100);
            while (m_sql->Fetch()) {
                CString item;
                item.Format("%ld - %s (%s)", code, name, second);
                int i = m_officers.AddString(item);
                m_officers.SetItemData(i, static_cast<DWORD_PTR>(code));
            }
        }
    }
    long rc = m_sql->GetReturnValue();
    if (rc != 1) ShowError(rc);
}

void CAccPropDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Iban(dx, IDC_ACC_ACCOUNT, m_iban);
    DDX_Radio(dx, IDC_ACC_RUB, m_kind);
    DDX_CurrCode(dx, IDC_ACC_CURRENCY, m_currency);
    DDX_Check(dx, IDC_ACC_OPEN, m_open);
    DDX_Check(dx, IDC_ACC_CO, m_co);
    DDX_XCode(dx, IDC_ACC_OFFICER, m_officer);
    DDX_Text(dx, IDC_ACC_DESCRIPTION, m_description);
    DDX_Text(dx, IDC_ACC_TYPE, m_type);
    DDX_Text(dx, IDC_ACC_CBU_CODE, m_cbuCode);
    DDX_Text(dx, IDC_ACC_CBU_NAME, m_cbuName);
}

void CAccPropDlg::OnCentralOffice() {
    const bool co = IsDlgButtonChecked(IDC_ACC_CO) == BST_CHECKED;
    for (UINT id : {IDC_ACC_CBU_CODE_LABEL, IDC_ACC_CBU_CODE, IDC_ACC_CBU_NAME_LABEL, IDC_ACC_CBU_NAME})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!co);
    if (co) {
        // Ticking the box wipes the code and name at once, in members and controls alike;
        // unticking enables the fields but does not bring the texts back.
        m_cbuCode.Empty(), m_cbuName.Empty();
        SetDlgItemText(IDC_ACC_CBU_CODE, "");
        SetDlgItemText(IDC_ACC_CBU_NAME, "");
    }
}

void CAccPropDlg::OnKind() {
    m_kind = IsDlgButtonChecked(IDC_ACC_CURRENCY_KIND) == BST_CHECKED ? 1 : 0;
    if (m_initialised) {
        // A change of kind drops the earlier currency. Roubles take the national code; the other
        // kind starts at -1, which OnOK refuses in IBAN mode until a currency is chosen.
        m_currency = m_kind == 0 ? GetGlobalData()->NatCurrency : -1;
        // Only the currency combo is written. UpdateData(FALSE) would put old member values over
        // whatever the user has typed in the other fields.
        CDataExchange dx(this, FALSE);
        DDX_CurrCode(&dx, IDC_ACC_CURRENCY, m_currency);
    }
    if (CWnd* w = GetDlgItem(IDC_ACC_CURRENCY))
        w->EnableWindow(m_kind == 1 && GetGlobalData()->IbanMode == 1 && m_add);
}

// Each refusal returns without EndDialog, so the form stays open with the input kept.
void CAccPropDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const long ibanMode = GetGlobalData()->IbanMode;
    auto refuse = [&](const CString& text, UINT focus) {
        MessageBox(text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
    };
    if (m_iban.IsEmpty()) return refuse("Необходимо заполнить поле Счет.", IDC_ACC_ACCOUNT);
    if (ibanMode == 1 && m_currency < 1) return refuse("Необходимо заполнить поле Валюта.", IDC_ACC_CURRENCY);
    const long national = GetGlobalData()->NatCurrency;
    if (ibanMode == 1 && m_kind == 1 && m_currency == national) {
        CString text;
        text.Format(
            "Код валюты счета в иностранной валюте не может быть равен коду национальной валюты %d - %s",
            static_cast<int>(national), GetGlobalData()->NatCurrencyISO);
        return refuse(text, IDC_ACC_CURRENCY);
    }
    char stored[IBAN::TextSize + 1] = {};
    m_iban.Get(stored, sizeof stored, IBAN_STORED);
    sAccRecord& r = *m_record;
    // The key check below takes its parts from r.account, so this field is set before the check.
    // The other fields wait until every check has passed.
    if (ibanMode == 0) r.account = Account(stored);
    // The control digit is checked only when an account becomes open: a new one, or a closed one
    // with the box now ticked. Editing an account that was already open skips it.
    const bool check = (m_add && m_open) || (!m_wasOpen && m_open);
    if (check && (ibanMode == 0 || ibanMode == 1)) {
        // IBAN mode checks the IBAN itself. Mode 0 checks the key against the last three digits of
        // the bank code: 123456789 % 1000 gives 789.
        bool ok = ibanMode == 1 ? m_iban.IsValid(1) != 0
                                : CheckAccountKey(GetPassport()->MFO % 1000, r.account.GetBalance(),
                                                  r.account.GetClient(), r.account.GetKey()) == 1;
        // A wrong IBAN is refused outright, while in mode 0 the user may accept a wrong key and go
        // on.
        if (!ok && ibanMode == 1) {
            MessageBox("Неверный контрольный разряд счета.", "Ошибка", MB_OK | MB_ICONSTOP);
            m_account.SetFocus();
            return;
        }
        if (!ok && MessageBox("Неверный контрольный разряд счета.\r\n\r\nПродолжить добавление счета?",
                              "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    }
    r.iban = m_iban;
    r.currency = m_currency;
    r.officer = m_officer;
    // The radio index and the flag run opposite ways: index 0, roubles, is stored as isBYB 1, and
    // index 1 as 0.
    r.isBYB = m_kind == 0 ? 1 : 0;
    r.isOpen = m_open;
    CopyField(r.description, m_description);
    CopyField(r.typeAcc, m_type);
    r.isCO = m_co;
    CopyField(r.codeCBU, m_cbuCode);
    CopyField(r.nameCBU, m_cbuName);
    EndDialog(IDOK);
}

} // namespace irvantle
