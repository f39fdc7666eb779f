#include "recallform.h"

#include <cstdlib>
#include <cstring>

#include "core/carbonel/account.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "dictionaries/pardoval/clientdict.h"
#include "platform/marvosql/marvosql.h"
#include "controls/mirandel/stdres.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/classloader.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"
#include "recallcheck.h"
#include "recallpicker.h"

namespace recall {

namespace {

// The bank code of a stored identifier: its BIC's, or the number's last three digits.
long BankCodeOf(const char* text) {
    long code = CBankDict::GetCodebyBIC(text ? text : "");
    if (code < 1) code = std::atol(text ? text : "") % 1000;
    return code;
}

CIClientBYRDict* AsClientDict(CObject* object) {
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

void CopyText(char* target, size_t size, const CString& text) {
    std::snprintf(target, size, "%s", text.GetString());
}

} // namespace

CRecallDlg::CRecallDlg(const sRecallKind& kind, int mode, std::vector<CParam>* params, long id, long status,
                       CWnd* parent)
    : CStdFormDlg(IDD_RECALL_FORM, mode, params, nullptr, &m_id, &m_status, parent), m_kind(kind), m_id(id),
      m_status(status), m_bankCombo(1, 0) {
    RecallQueryType(kind, true);
}

CRecallDlg::~CRecallDlg() {
    if (m_takeBitmap) ::DeleteObject(m_takeBitmap);
    if (m_addBitmap) ::DeleteObject(m_addBitmap);
}

CString CRecallDlg::GetLayoutKey() const {
    CString key;
    key.Format("DialogParameters\\%s\\%s", m_kind.module, m_kind.dialogClass);
    return key;
}

long CRecallDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    if (page) *page = -1;
    return recall::CheckQueryInternal(m_kind, query, parent, controlId);
}

void CRecallDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RC_APPDATE, m_appDateEdit);
    DDX_Control(pDX, IDC_RC_ACCOUNT, m_accountCombo);
    DDX_Control(pDX, IDC_RC_NUMBER, m_numberEdit);
    DDX_Control(pDX, IDC_RC_DATE, m_dateEdit);
    DDX_Text(pDX, IDC_RC_CLIENT, m_client);
    DDX_Text(pDX, IDC_RC_UNP, m_unp);
    DDX_Date(pDX, IDC_RC_APPDATE, m_appDate);
    DDX_Text(pDX, IDC_RC_NUMBER, m_number);
    DDX_Date(pDX, IDC_RC_DATE, m_date);
    DDX_Text(pDX, IDC_RC_DOCID, m_docId);
    switch (m_kind.form) {
    case Form::Order:
    case Form::Standing:
        DDX_Control(pDX, IDC_RC_AMOUNT_OR_CURRENCY, m_amountEdit);
        DDX_Control(pDX, IDC_RC_RECNAME, m_recNameEdit);
        DDX_Control(pDX, IDC_RC_RECACC, m_recAccEdit);
        DDX_Control(pDX, IDC_RC_BANK_OR_AMOUNT, m_bankCombo);
        DDX_Money(pDX, IDC_RC_AMOUNT_OR_CURRENCY, m_amount);
        DDX_Text(pDX, IDC_RC_RECNAME, m_recName);
        DDX_Iban(pDX, IDC_RC_RECACC, m_recAcc);
        DDX_BankCode(pDX, IDC_RC_BANK_OR_AMOUNT, m_bank);
        break;
    case Form::StandingCurrency:
        DDX_Control(pDX, IDC_RC_AMOUNT_OR_CURRENCY, m_currencyCombo);
        DDX_CurrCode(pDX, IDC_RC_AMOUNT_OR_CURRENCY, m_currency);
        break;
    case Form::CurrencyOrder:
        DDX_Control(pDX, IDC_RC_AMOUNT_OR_CURRENCY, m_currencyCombo);
        DDX_Control(pDX, IDC_RC_BANK_OR_AMOUNT, m_amountEdit);
        DDX_CurrCode(pDX, IDC_RC_AMOUNT_OR_CURRENCY, m_currency);
        DDX_Money(pDX, IDC_RC_BANK_OR_AMOUNT, m_amount);
        break;
    }
    // The account is the list's: an account that is not there shows no line.
    const long national = m_kind.Currency() ? 0 : 1;
    if (pDX->m_bSaveAndValidate) {
        const CAccountEntry* entry = SelectedAccount(m_accountCombo, m_accounts);
        m_account = entry ? entry->Iban : IBAN();
    } else {
        SelectAccount(m_accountCombo, m_accounts, m_account, national,
                      m_kind.Currency() && GetGlobalData()->IbanMode == 1 ? m_currency : 0);
    }
}

BOOL CRecallDlg::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    CString title = RecallQueryType(m_kind).Name;
    if (m_nMode == 0) title += " : Добавление";
    if (m_nMode == 1) title += " : Редактирование";
    if (m_nMode == 2) title += " : Копия";
    SetWindowText(title);

    // The controls are attached before the list fills the account combo.
    UpdateData(FALSE);
    const long rc = LoadAccountsList(m_accounts, !m_kind.Currency());
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    FillAccountCombo(m_accountCombo, m_accounts);
    if (m_kind.Currency() && GetGlobalData()->IbanMode == 1)
        if (CWnd* currency = GetDlgItem(IDC_RC_AMOUNT_OR_CURRENCY)) currency->EnableWindow(FALSE);
    if (m_kind.Beneficiary()) {
        m_takeBitmap = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_ARROW));
        m_addBitmap = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_SAVE));
        if (m_takeBitmap)
            SendDlgItemMessage(IDC_RC_TAKECLIENT, BM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_takeBitmap));
        if (m_addBitmap)
            SendDlgItemMessage(IDC_RC_ADDCLIENT, BM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_addBitmap));
    }
    SetTextLimits();
    LoadFromParams();
    UpdateData(FALSE);
    UpdateAddClient();
    if (CWnd* date = GetDlgItem(IDC_RC_APPDATE)) GotoDlgCtrl(date);
    return FALSE;
}

void CRecallDlg::SetTextLimits() {
    for (const CParam& p : *m_pParams) {
        const CString format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        const int limit = GetParamFormatLimit(format);
        if (limit <= 0) continue;
        CString name = p.Name;
        if (const int dot = name.Find('.'); dot >= 0) name = name.Mid(dot + 1);
        if (name == "N_plt")
            m_numberEdit.SetLimitText(static_cast<UINT>(limit));
        else if (name == "ReceiverName" && m_kind.Beneficiary())
            m_recNameEdit.SetLimitText(static_cast<UINT>(limit));
    }
}

void CRecallDlg::LoadFromParams() {
    m_client = GetPassport()->NameFirma;
    m_unp = GetPassport()->UNN;
    m_appDate.SetCurrent();
    if (m_nMode != 1 && m_nMode != 2) return;
    std::vector<CParam>& params = *m_pParams;
    CString error, bank;
    // Each reader stops the filling at the first value it cannot give.
    auto read = [&]() -> bool {
        if (m_nMode == 1 && GetParamDate(params, "003", m_appDate, error)) return false;
        if (GetParamIBAN(params, "Acc", m_account, error) ||
            GetParamValue(params, "N_plt", m_number, error) || GetParamDate(params, "DatePlt", m_date, error))
            return false;
        switch (m_kind.form) {
        case Form::Order:
            if (GetParamMoney(params, "M04", m_amount, error) ||
                GetParamValue(params, "PP_ID", m_orderId, error))
                return false;
            break;
        case Form::Standing:
            if (GetParamValue(params, "PP_ID", m_orderId, error) ||
                GetParamMoney(params, "Amount", m_amount, error))
                return false;
            break;
        case Form::StandingCurrency:
            if (GetParamLong(params, "026", m_currency, error) ||
                GetParamValue(params, "PP_ID", m_orderId, error))
                return false;
            break;
        case Form::CurrencyOrder:
            if (GetParamLong(params, "026", m_currency, error) ||
                GetParamMoney(params, "M05", m_amount, error) ||
                GetParamValue(params, "PP_ID", m_orderId, error))
                return false;
            break;
        }
        m_docId = m_orderId;
        if (m_kind.Beneficiary()) {
            if (GetParamValue(params, "ReceiverName", m_recName, error) ||
                GetParamIBAN(params, "ReceiverAcc", m_recAcc, error) ||
                GetParamValue(params, "ReceiverBank", bank, error))
                return false;
            m_bank = BankCodeOf(bank);
        }
        return true;
    };
    if (!read() && !error.IsEmpty())
        ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
}

int CRecallDlg::SaveForm() {
    if (!UpdateData(TRUE)) return 0;
    if (m_kind.Beneficiary() && m_bank > 0) {
        // The bank's name as the dictionary gives it.
        const std::string name = CBankDict::GetNameByCode(m_bank, m_kind.form == Form::Order ? 1 : 0);
        if (!name.empty()) m_bankName = name.c_str();
    }
    std::vector<CParam>& params = *m_pParams;
    CString error;
    // The first value a parameter refuses stops the save: nothing half written is checked or stored.
    auto write = [&]() -> bool {
        if (SetParamDate(params, "003", m_appDate, error) || SetParamIBAN(params, "Acc", m_account, error) ||
            SetParamString(params, "N_plt", m_number, error) ||
            SetParamDate(params, "DatePlt", m_date, error))
            return false;
        switch (m_kind.form) {
        case Form::Order:
            if (SetParamMoney(params, "M04", m_amount, error) ||
                SetParamString(params, "PP_ID", m_orderId, error))
                return false;
            break;
        case Form::Standing:
            if (SetParamString(params, "PP_ID", m_orderId, error) ||
                SetParamMoney(params, "Amount", m_amount, error))
                return false;
            break;
        case Form::StandingCurrency:
            if (SetParamLong(params, "026", m_currency, error) ||
                SetParamString(params, "PP_ID", m_orderId, error))
                return false;
            break;
        case Form::CurrencyOrder:
            if (SetParamLong(params, "026", m_currency, error) ||
                SetParamMoney(params, "M05", m_amount, error) ||
                SetParamString(params, "PP_ID", m_orderId, error))
                return false;
            break;
        }
        if (m_kind.Beneficiary()) {
            const char* bic = m_bank > 0 ? CBankDict::GetBICbyCode(m_bank) : nullptr;
            if (SetParamString(params, "ReceiverName", m_recName, error) ||
                SetParamIBAN(params, "ReceiverAcc", m_recAcc, error) ||
                SetParamString(params, "ReceiverBank", bic ? bic : "", error) ||
                SetParamString(params, "ReceiverBankName", m_bankName, error))
                return false;
        }
        return true;
    };
    if (write()) return 1;
    ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
    return 0;
}

BOOL CRecallDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_RC_CHOOSE && code == BN_CLICKED) {
        ChooseOrder();
        return TRUE;
    }
    if (m_kind.Beneficiary()) {
        if (id == IDC_RC_TAKECLIENT && code == BN_CLICKED) {
            TakeRegularClient();
            return TRUE;
        }
        if (id == IDC_RC_ADDCLIENT && code == BN_CLICKED) {
            AddRegularClient();
            return TRUE;
        }
        const BOOL handled = CStdFormDlg::OnCommand(wParam, lParam);
        if (((id == IDC_RC_RECACC || id == IDC_RC_RECNAME) && code == EN_CHANGE) ||
            (id == IDC_RC_BANK_OR_AMOUNT && code == CBN_SELCHANGE))
            UpdateAddClient();
        return handled;
    }
    if (id == IDC_RC_ACCOUNT && code == CBN_SELCHANGE) OnAccountChange();
    return CStdFormDlg::OnCommand(wParam, lParam);
}

void CRecallDlg::Warn(const char* text, int control) {
    ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONWARNING);
    if (CWnd* c = GetDlgItem(control)) GotoDlgCtrl(c);
}

void CRecallDlg::OnAccountChange() {
    // In IBAN mode an account is tied to its currency.
    if (GetGlobalData()->IbanMode != 1) return;
    if (!UpdateData(TRUE)) return;
    if (const CAccountEntry* entry = SelectedAccount(m_accountCombo, m_accounts)) m_currency = entry->Curr;
    UpdateData(FALSE);
}

void CRecallDlg::ChooseOrder() {
    if (!UpdateData(TRUE)) return;
    if (m_account.IsEmpty()) return Warn("Необходимо выбрать счет платежа", IDC_RC_ACCOUNT);
    sOrderFilter who;
    char stored[IBAN::PrintSize] = {};
    m_account.Get(stored, sizeof stored, IBAN_STORED);
    who.account = stored;
    if (m_kind.form == Form::CurrencyOrder) {
        if (GetGlobalData()->IbanMode == 1) {
            if (m_currency < 1)
                return Warn("Необходимо выбрать валюту счета платежа", IDC_RC_AMOUNT_OR_CURRENCY);
            long currency = m_currency, client = 0, key = 0;
            IBAN::SelectIBAN(stored, currency, client, key, MainConnection);
            who.national = Account(0, client, key);
            if (client == 0 && key == 0) return Warn("Неверно выбран счет либо валюта счета", IDC_RC_ACCOUNT);
        } else {
            who.national = Account(stored);
        }
    }
    CSelectAccountDlg picker(m_kind, who, this);
    if (picker.DoModal() != IDOK) return;
    const CAccList* row = picker.GetSelectedOrder();
    if (!row) return;
    m_number = row->Number.c_str();
    try {
        m_date = Date(row->DateText.c_str(), Date::GetFormat());
    } catch (...) {
        m_date = Date(0L);
    }
    m_orderId = row->ID.c_str();
    m_docId = m_orderId;
    if (m_kind.Currency()) {
        m_currency = std::atol(row->Currency.c_str());
        if (m_kind.form == Form::CurrencyOrder) m_amount = row->Amount;
    } else {
        m_amount = row->Amount;
        m_recName = row->ReceiverName.c_str();
        m_recAcc = IBAN(row->ReceiverAcc.c_str());
        m_bank = BankCodeOf(row->ReceiverBank.c_str());
        m_bankName = row->ReceiverBankName.c_str();
    }
    UpdateData(FALSE);
    UpdateAddClient();
}

void CRecallDlg::TakeRegularClient() {
    if (!UpdateData(TRUE)) return;
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr;
    if (!dict) return;
    sClientBYR client{};
    client.size = kClientBYRSize;
    if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) {
        m_recName = client.name;
        m_bank = client.bankCode;
        m_recAcc = IBAN(client.account);
        if (CWnd* take = GetDlgItem(IDC_RC_TAKECLIENT)) take->EnableWindow(FALSE);
        UpdateData(FALSE);
    }
    UpdateAddClient();
}

void CRecallDlg::AddRegularClient() {
    if (!UpdateData(TRUE)) return;
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов получателя \"%s\" ?",
                    m_recName.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr;
    if (!dict) return;
    sClientBYR client{};
    client.size = kClientBYRSize;
    CopyText(client.name, sizeof client.name, m_recName.Left(255));
    client.bankCode = m_bank;
    char printable[IBAN::PrintSize] = {};
    m_recAcc.Get(printable, sizeof printable, IBAN_PRINTABLE);
    CopyText(client.account, sizeof client.account, printable);
    const long rc = dict->AddClientBYR(&client, MainConnection, 0);
    if (rc == 1) {
        if (CWnd* add = GetDlgItem(IDC_RC_ADDCLIENT)) add->EnableWindow(FALSE);
        ::MessageBox(GetSafeHwnd(), "Новый получатель успешно добавлен в список.", "Сообщение",
                     MB_OK | MB_ICONINFORMATION);
    } else {
        ShowError(rc, nullptr, GetSafeHwnd());
    }
    UpdateAddClient();
}

void CRecallDlg::UpdateAddClient() {
    if (!m_kind.Beneficiary()) return;
    CWnd* add = GetDlgItem(IDC_RC_ADDCLIENT);
    if (!add) return;
    CString name, account;
    GetDlgItemText(IDC_RC_RECNAME, name);
    GetDlgItemText(IDC_RC_RECACC, account);
    const bool bank = SendDlgItemMessage(IDC_RC_BANK_OR_AMOUNT, CB_GETCURSEL) >= 0;
    add->EnableWindow(!name.IsEmpty() && bank && !IBAN(account.GetString()).IsEmpty());
}

} // namespace recall

namespace recall {

int RunRecallForm(const sRecallKind& kind, int mode, std::vector<CParam>* params, long id, long status,
                  CWnd* parent) {
    if (!params) return IDCANCEL;
    CModuleResourceManage resources(kind.resources());
    try {
        CRecallDlg dlg(kind, mode, params, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

long CheckRecallQuery(const sRecallKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1;
    return CheckQueryInternal(kind, query, parent, &control);
}

} // namespace recall
