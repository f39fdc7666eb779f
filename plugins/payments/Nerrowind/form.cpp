// The standing order's form, its host dialog and the charges dialog.
#include "form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticselect.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "customselect.h"
#include "dictionaries/pardoval/clientdict.h"
#include "dictionaries/pardoval/forms.h"
#include "analyticchoice.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/profile.h"
#include "plugins/payments/common/firmhelpers.h"
#include "plugins/payments/common/foreignclient.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/payrequest.h"
#include "plugins/payments/common/typedfields.h"
#include "textfuncs.h"
#include "entrypoints.h"
#include "squery.h"
#include "standing.h"
#include "pluginlib/childform.h"

namespace standing {

namespace {

// Height of the strip kept free below the form for OK and Cancel. CreateIn and CreateForm must use
// the same value, or the form would cover the buttons.
constexpr int kButtonsHeight = 45;

// The high bit of GetKeyState is set while the key is down, as of the message now being handled.
// Either Ctrl or Alt is enough.
bool Held() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// The object's interface found by its class name, so that a class of another
// module is recognised whatever its copy of the type information.
template <class T> T* AsInterface(CObject* object, const char* name) {
    // A null object gives null, so a loader's GetObject() can be passed straight in.
    if (!object) return nullptr;
    // Walks from the object's own class up through its bases and compares names. The cast that
    // follows is unchecked: T must be the very class that the name denotes.
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, name) == 0) return static_cast<T*>(object);
    return nullptr;
}

// A zero date becomes an empty string. ReadDate turns a blank field back into a zero date, so an
// unset date survives ShowValues followed by TakeValues.
CString DateText(const Date& date) {
    char text[Date::StrSize] = {};
    if (date.ToLong() != 0) date.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Blank text and text that can't be read as a date both give the zero date. SaveToParams then
// lists the order's date or term among the unfilled fields, so no exception has to reach the
// handlers.
Date ReadDate(const CString& text) {
    Date d(0L);
    if (CString(text).Trim().IsEmpty()) return d;
    try {
        d = text.GetString();
    } catch (...) {
        // The failed assignment may have left something in d, so it is set back to zero.
        d = Date(0L);
    }
    return d;
}

CString AmountText(const Money& amount) {
    CString t;
    t.Format("%.2lf", amount.ToDouble());
    return t;
}

// Takes the text by value because it is edited here: " 12,50" becomes "12.50" before conversion.
// Blank or unreadable text counts as zero.
Money ReadAmount(CString text) {
    text.Replace(",", ".");
    text.Trim();
    if (text.IsEmpty()) return Money(0.0);
    try {
        return Money(text.GetString());
    } catch (...) {
        return Money(0.0);
    }
}

// The position in this array is the value held in m_charges: 0 for OUR, 1 for BEN, 2 for SHA.
// InitInputParam and the list in CDopParamsDlg rely on the same order, so all three must change
// together.
const char* const kCharges[] = {"OUR", "BEN", "SHA"};

// Differs from CompactIban in the last argument of Get. The buffer starts zeroed, so the result is
// an empty string if Get writes nothing.
CString PrintedIban(const IBAN& iban) {
    char text[64] = {};
    iban.Get(text, sizeof text, 1);
    return text;
}

CString CompactIban(const IBAN& iban) {
    char text[64] = {};
    iban.Get(text, sizeof text, 0);
    return text;
}

} // namespace

// ------------------------------------------------------------------ the form

CPlatDialog::CPlatDialog(CStandingHost* host)
    : CFormView(IDD_FORM), m_host(host), m_rouble(CurrentEdition().rouble) {
    SetFocusScrollMargin(7);
    // Asked of the database in the rouble edition alone. The answer decides the currency code in
    // OnAccountChange and whether kopecks are kept in OnAmountKillFocus.
    if (m_rouble) m_denominated = IsDenomination(MainConnection) == 1;
    if (m_budgetPicker.LoadClass("CCustomSelectVal", "Vardimon.dll") != 1) {
        // The error text waits for the button.
    }
}

CPlatDialog::~CPlatDialog() = default;

// InitForm works on the controls, so it may run only once the window exists. On FALSE the caller,
// CreateForm, disposes of the object.
BOOL CPlatDialog::CreateIn(CWnd* host) {
    if (!CreateFormIn(*this, host, kButtonsHeight, IDC_FORM_WINDOW)) return FALSE;
    InitForm();
    return TRUE;
}

CString CPlatDialog::Text(int id) const {
    return ItemText(*this, id);
}

void CPlatDialog::SetText(int id, const CString& text) {
    SetItemText(*this, id, text);
}

// A control that the template lacks is passed over, so callers needn't test for it.
void CPlatDialog::Enable(int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
}

// With both arguments zero, WM_NEXTDLGCTL moves the focus to the next tab stop. The button
// handlers end with it so that entry goes on from the field after the button.
void CPlatDialog::NextControl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

// The order of steps matters. Controls are shown and enabled before the typed edits are attached,
// lists are filled before values are selected in them, and the parameters are read before the
// limits and the display that use them.
void CPlatDialog::InitForm() {
    CModuleResourceManage resources(Instance());
    LoadPassport(GetPassport(), MainConnection);
    // The controls of the other edition are not shown.
    const int currencyOnly[] = {21027, 21127, 21018, 21118, 21007, 21107, 21014, 1012, 21032, 21033};
    // The comma keeps both calls under the same test. Disabling as well as hiding keeps the
    // control out of the tab order and makes AttachTypedControls skip it.
    for (int id : currencyOnly)
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(m_rouble ? SW_HIDE : SW_SHOW), c->EnableWindow(!m_rouble);
    if (CWnd* c = GetDlgItem(21028)) c->ShowWindow(m_rouble ? SW_SHOW : SW_HIDE), c->EnableWindow(m_rouble);
    FillAccounts();
    m_currencies = std::make_unique<CurrComboBox>();
    if (m_currencies->SubclassDlgItem(21002, this)) m_currencies->Reload();
    if (m_rouble) {
        // Created for the rouble edition alone; elsewhere m_banks stays null, which is why the
        // other methods test it before use.
        m_banks = std::make_unique<BankComboBox>(1, 0);
        if (m_banks->SubclassDlgItem(21028, this)) m_banks->Reload();
    }
    AttachTypedControls();
    InitInputParam();
    SetFieldLimits();
    ShowValues();
    // ShowValues has by now selected the payer's account, so the mode comes from that account
    // where one was found. With nothing chosen the mode is -1: it takes the restricted UNP field
    // as mode 1 does, but leaves the currency list open.
    const long mode = GetCurrencyMode();
    if (mode == 0) {
        Enable(1030, false);
        Enable(21031, false);
        SetUnpControl(false);
    } else {
        SetUnpControl(true);
        if (mode == 1) Enable(21002, false);
    }
    // While the amount is given as a number, this replaces the stored words with words rebuilt
    // from the number, so the two agree from the start.
    UpdateAmountInWords();
    EnableAmountFields();
    // In IBAN mode the currency follows the chosen account (see OnAccountChange), so it can't be
    // picked by hand.
    if (!m_rouble && GetGlobalData()->IbanMode) Enable(21002, false);
    UpdateCommands();
}

// Fills m_accounts with the accounts of this edition's kind and lists them in combo 21026. A load
// error is shown, but whatever was loaded is still listed.
void CPlatDialog::FillAccounts() {
    std::vector<sAccountItem*> list;
    const long rc = LoadAccountsList(list, 0, false);
    if (rc != 1) ShowError(rc);
    for (sAccountItem* item : list) {
        // The list holds raw pointers that this method takes over. An item that isn't moved into
        // m_accounts is deleted at the end of its turn.
        std::unique_ptr<sAccountItem> owned(item);
        if ((item->IsRub != 0) == m_rouble) m_accounts.push_back(std::move(owned));
    }
    // Sorted by IBAN, then by currency code for accounts that share an IBAN. Entries equal in both
    // keep the order in which they were loaded.
    std::stable_sort(m_accounts.begin(), m_accounts.end(), [](const auto& a, const auto& b) {
        const int c = a->Iban.CompareAlpha(b->Iban);
        return c != 0 ? c < 0 : a->Curr < b->Curr;
    });
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(21026));
    if (!combo) return;
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        const sAccountItem& item = *m_accounts[i];
        CString text;
        if (GetGlobalData()->IbanMode) {
            const char* iso = CCurrencyDictionary::GetISO(item.Curr);
            text.Format("%s (%s)", PrintedIban(item.Iban).GetString(), iso ? iso : "");
        } else {
            text.Format("%s%s", PrintedIban(item.Iban).GetString(), item.IsRub ? " - рубли" : " - валюта");
        }
        // The combo may place the text elsewhere than at i, so the index into m_accounts travels
        // as item data. After this loop m_accounts must not be reordered or shortened, or the
        // entries would point at other accounts.
        const int at = combo->AddString(text);
        combo->SetItemData(at, static_cast<DWORD_PTR>(i));
    }
}

// Returns the IBAN of the chosen entry and, on request, its record, which m_accounts goes on
// owning. With no selection or an index out of range the IBAN is empty and the record null.
IBAN CPlatDialog::SelectedAccount(const sAccountItem** item) {
    if (item) *item = nullptr;
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(21026));
    const int sel = combo ? combo->GetCurSel() : CB_ERR;
    if (sel == CB_ERR) return IBAN();
    const size_t i = combo->GetItemData(sel);
    if (i >= m_accounts.size()) return IBAN();
    if (item) *item = m_accounts[i].get();
    return m_accounts[i]->Iban;
}

// Selects the first entry with this IBAN; an empty or unknown account leaves the selection alone.
// SetCurSel sends no CBN_SELCHANGE, so OnAccountChange isn't triggered from here.
void CPlatDialog::SelectAccount(const IBAN& account) {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(21026));
    if (!combo || account.IsEmpty()) return;
    for (int i = 0; i < combo->GetCount(); ++i) {
        const size_t at = combo->GetItemData(i);
        if (at < m_accounts.size() && m_accounts[at]->Iban == account) {
            combo->SetCurSel(i);
            return;
        }
    }
}

// Gives 1 for roubles, 0 for foreign currency and -1 when neither is known yet. The selected
// account decides first; without one m_currency is compared with the national currency. With no
// account, a national currency of 933 and m_currency 840 the result is 0, and with m_currency 0 it
// is -1.
long CPlatDialog::GetCurrencyMode() {
    const sAccountItem* item = nullptr;
    SelectedAccount(&item);
    if (item) return item->IsRub ? 1 : 0;
    const long national = GetGlobalData()->NatCurrency;
    if (m_currency > 0 && m_currency == national) return 1;
    if (m_currency <= 0) return -1;
    return 0;
}

// Fills the members, not the controls. A new order takes the sender's details from the global data
// and the database, an edited one takes everything from the parameters, and a copy takes fresh
// sender's details and the rest from the parameters.
void CPlatDialog::InitInputParam() {
    std::vector<CParam>& params = *m_host->m_pParams;
    const int mode = m_host->m_nMode;
    CString missing, error;
    // Collects the names of the parameters that couldn't be read, so that one message can list
    // them together instead of stopping at the first.
    auto mark = [&](int rc, const char* name) {
        if (rc != 0) missing += CString(name) + " ";
    };
    auto text = [&](const char* name, CString& value) {
        mark(GetParamValue(params, name, value, error), name);
    };
    auto date = [&](const char* name, Date& value) { mark(GetParamDate(params, name, value, error), name); };
    auto number = [&](const char* name, long& value) {
        mark(GetParamLong(params, name, value, error), name);
    };
    auto iban = [&](const char* name, IBAN& value) { mark(GetParamIBAN(params, name, value, error), name); };
    // Cleared in the rouble edition whatever the mode, so a copied or edited order doesn't carry
    // the old value along.
    if (m_rouble) SetParamString(params, "CreditPlatID", "", error);
    m_sendingBank = GetGlobalData()->BankName;
    if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) {
        // The dictionary is keyed by the last three digits of the bank code: 123456789 gives 789.
        const long own = GetGlobalData()->MFO % 1000;
        if (GetGlobalData()->IbanMode) {
            const char* bic = CBankDict::GetBICbyCode(own);
            m_sendingCode = bic ? bic : "";
        } else if (const sBankAnalytic* bank = CBankDict::GetAnalytic(own)) {
            m_sendingCode.Format("%d", static_cast<int>(bank->RelationAnCode2));
        } else {
            m_sendingCode = " ";
        }
        // A copy gets a number and date of its own too, so it can't be taken for the order it was
        // made from.
        m_number = GetNextOrderNumber(*MainConnection, CurrentEdition().queryType).c_str();
        m_date = GetGlobalData()->OperDate;
        // Without an account m_clientCode keeps the value it had, and the payer's details are
        // looked up with that.
        if (m_host->m_pAccount) {
            const long rc = LoadAccountClientCode(*MainConnection, *m_host->m_pAccount, &m_clientCode);
            if (rc != 1) ShowError(rc);
        }
        // The call below returns the address as well; the form keeps just the name and the UNP.
        std::string name, unp, address;
        const long rc =
            LoadPayerRequisites(*MainConnection, m_clientCode, *GetPassport(), name, unp, address);
        if (rc != 1) ShowError(rc);
        // The payer's name is stored as it is shown: in capitals.
        m_payerName = name.c_str();
        MakeUpperText(m_payerName);
        m_payerUnp = unp.c_str();
    }
    // An order being edited keeps its stored number, date and payer's details; nothing is renewed
    // from the database.
    if (mode == QUERY_MODE_EDIT) {
        text("Name", m_payerName);
        text("MFO1", m_sendingCode);
        text("N_plt", m_number);
        date("DatePlt", m_date);
        text("UNN", m_payerUnp);
    }
    if (mode == QUERY_MODE_EDIT || mode == QUERY_MODE_COPY) {
        iban("Acc", m_payerAccount);
        date("TermPlat", m_term);
        text("KorName", m_benName);
        Money amount;
        mark(GetParamMoney(params, "004", amount, error), "004");
        m_amount = amount;
        text("ABW", m_amountText);
        number("026", m_currency);
        number("AmountMode", m_amountMode);
        // An amount given in words has no number beside it. This must follow the reading of
        // AmountMode.
        if (m_amountMode == 1) m_amount = Money(0.0);
        text("KorAcc", m_benAccount);
        text("MFO2", m_bankCode);
        if (!m_rouble) text("Bank2", m_bankName);
        if (m_rouble) text("CBU2", m_cbu);
        CString parts[3];
        text("NaznText", parts[0]);
        text("NaznText1", parts[1]);
        text("NaznText2", parts[2]);
        // The purpose is stored in three parameters but edited as one text. SaveToParams cuts it
        // up again by the lengths in m_purposeLengths.
        m_purpose = parts[0] + parts[1] + parts[2];
        text("UNNRec", m_benUnp);
        text("Plat1", m_budgetCode);
        text("OPlt", m_orderOfPayment);
        text("UNN2", m_thirdUnp);
        number("IsQuick", m_urgent);
        CString charges;
        text("E", charges);
        // Turns the code into an index of kCharges. Anything else, an empty value included,
        // becomes -1, which SaveToParams writes back as an empty string.
        m_charges = charges == "OUR" ? 0 : charges == "BEN" ? 1 : charges == "SHA" ? 2 : -1;
        if (!m_rouble) {
            text("CorrBankCode", m_corrCode);
            text("CorrAcc", m_corrAccount);
            text("CorrBenBank", m_corrName);
            text("CBU2", m_cbu);
        }
        iban("AccComm", m_commission);
    }
    // The user is warned and the form still opens with what could be read; InitForm isn't told of
    // the failure. The early return leaves m_currencyMode as it was.
    if (!missing.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):" + missing, "Предупреждение",
                     MB_OK | MB_ICONWARNING);
        return;
    }
    // The account combo has no selection until ShowValues runs, so this first value rests on
    // m_currency alone. OnAccountChange sets it anew once an account is picked.
    m_currencyMode = GetCurrencyMode();
}

// Takes the length limits of the edits from the parameters' own formats, so that a typed value
// fits the parameter it is stored in.
void CPlatDialog::SetFieldLimits() {
    // Pairs a parameter with its edit. Rows marked currencyOnly are skipped in the rouble edition,
    // where those controls are hidden.
    static const struct {
        const char* name;
        int id;
        bool currencyOnly;
    } kLimits[] = {{"N_plt", 1008, false},        {"KorAcc", 1016, false},      {"Plat1", 1031, false},
                   {"KorName", 1104, false},      {"MFO2", 21032, true},        {"Bank2", 1012, true},
                   {"CBU2", 21037, false},        {"OPlt", 1030, false},        {"CorrAcc", 21007, true},
                   {"CorrBankCode", 21027, true}, {"CorrBenBank", 21018, true}, {"ABW", 21001, false}};
    long purpose = 0;
    for (const CParam& p : *m_host->m_pParams) {
        const CString format = p.Format;
        // Limits are set for formats that begin with C or N; N13 is left out, as are parameters
        // without a format.
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        const long n = GetParamMaxLength(format);
        // A length of zero or less sets no limit.
        if (n <= 0) continue;
        const CString name = p.Name;
        for (const auto& l : kLimits)
            if (name == l.name && !(l.currencyOnly && m_rouble))
                if (CEdit* e = static_cast<CEdit*>(GetDlgItem(l.id))) e->SetLimitText(n);
        // The three purpose parts share edit 1023, so its limit grows as the parts are met:
        // lengths of 100, 100 and 50 set it to 100, then 200, then 250.
        for (int i = 0; i < 3; ++i)
            if (name == (i == 0 ? "NaznText" : i == 1 ? "NaznText1" : "NaznText2")) {
                m_purposeLengths[i] = n;
                purpose += n;
                if (CEdit* e = static_cast<CEdit*>(GetDlgItem(1023))) e->SetLimitText(purpose);
            }
        // SetUnpControl passes this length on, so the limits must be read before its first call in
        // InitForm.
        if (name == "UNNRec") m_unpLength = n;
    }
}

// Writes the members into the controls, the reverse of TakeValues. A handler that ends with this
// must begin with TakeValues, or what the user has typed since is overwritten. Fields 1002 to
// 1005, the sender's details, are shown here but not read back.
void CPlatDialog::ShowValues() {
    SetText(1006, AmountText(m_amount));
    SetText(21001, m_amountText);
    SetText(1004, m_sendingBank);
    if (m_currencies) m_currencies->SetSelData(m_currency);
    SetText(1016, m_benAccount);
    SetText(1023, m_purpose);
    SetText(1002, m_payerName);
    SetText(1008, m_number);
    SetText(1011, DateText(m_date));
    SetText(1104, m_benName);
    SetText(1003, m_payerUnp);
    CheckDlgButton(21019, m_urgent == 1 ? BST_CHECKED : BST_UNCHECKED);
    SetText(1030, m_orderOfPayment);
    SetText(1031, m_budgetCode);
    SetText(1005, m_sendingCode);
    SetText(1015, DateText(m_term));
    if (!m_rouble) {
        SetText(1012, m_bankName);
        SetText(21032, m_bankCode);
        SetText(21007, m_corrAccount);
        SetText(21027, m_corrCode);
        SetText(21018, m_corrName);
    } else if (m_banks) {
        // The bank by its BIC, else by the last three digits of its code.
        CString bic = m_bankCode;
        // For a code that is no known BIC, such as 123456789, the dictionary is asked for bank 789
        // and the BIC of that bank is used. If that fails too, the stored text goes to the list
        // unchanged.
        if (CBankDict::GetCodebyBIC(bic) < 1)
            if (const sBankAnalytic* bank = CBankDict::GetAnalytic(std::atol(bic) % 1000)) {
                const char* known = CBankDict::GetBICbyCode(bank->AnalyticCode);
                if (known) bic = known;
            }
        m_banks->SetBankBic(bic);
    }
    SetText(21037, m_cbu);
    CheckRadioButton(21010, 21011, m_amountMode == 1 ? 21011 : 21010);
    SetText(1021, m_thirdUnp);
    SetText(1018, m_benUnp);
    SelectAccount(m_payerAccount);
}

// Reads the controls into the members. The handlers call it before they use or change a member,
// because typing alone doesn't update the members. Charges and the commission account have no
// control on this form and are left untouched.
void CPlatDialog::TakeValues() {
    // The amount edit writes its amount with group separators: it reads it back.
    m_amount = m_amountEdit.GetSafeHwnd() ? m_amountEdit.GetValue() : ReadAmount(Text(1006));
    m_amountText = Text(21001);
    if (m_currencies) {
        // With nothing selected in the list the earlier currency stays, so a code that came from
        // the account or the parameters isn't lost.
        const int sel = m_currencies->GetCurSel();
        m_currency = sel == CB_ERR ? m_currency : static_cast<long>(m_currencies->GetItemData(sel));
    }
    m_benAccount = CString(Text(1016)).Trim();
    m_purpose = Text(1023);
    m_number = CString(Text(1008)).Trim();
    m_date = ReadDate(Text(1011));
    m_benName = CString(Text(1104)).Trim();
    m_urgent = IsDlgButtonChecked(21019) == BST_CHECKED ? 1 : 0;
    m_orderOfPayment = CString(Text(1030)).Trim();
    m_budgetCode = CString(Text(1031)).Trim();
    m_term = ReadDate(Text(1015));
    if (!m_rouble) {
        m_bankName = CString(Text(1012)).Trim();
        m_bankCode = CString(Text(21032)).Trim();
        m_corrAccount = CString(Text(21007)).Trim();
        m_corrCode = CString(Text(21027)).Trim();
        m_corrName = CString(Text(21018)).Trim();
    } else if (m_banks) {
        // No selected bank gives an empty code, which SaveToParams reports as an unfilled field.
        m_bankCode = m_banks->GetCurSel() == CB_ERR ? CString() : m_banks->GetBankBic();
    }
    m_cbu = CString(Text(21037)).Trim();
    m_amountMode = IsDlgButtonChecked(21011) == BST_CHECKED ? 1 : 0;
    m_thirdUnp = CString(Text(1021)).Trim();
    m_benUnp = CString(Text(1018)).Trim();
    m_payerAccount = SelectedAccount();
}

// Called again when the chosen account switches between roubles and foreign currency, because the
// rule for the beneficiary's UNP changes with it. m_unpLength must have been set by
// SetFieldLimits.
void CPlatDialog::SetUnpControl(bool restricted) {
    // 1018 takes any Latin capitals and digits up to the beneficiary UNP's
    // length, or a UNP of 9 characters.
    m_unpRestricted = restricted;
    AttachUnpField(*this, 1018, m_benUnpEdit, m_benRestrEdit, !restricted, static_cast<int>(m_unpLength),
                   GetAccountSymbolSet());
}

// The template's controls as the typed edits of the control library.
void CPlatDialog::AttachTypedControls() {
    // A missing or disabled control isn't subclassed and its typed edit stays without a window.
    // TakeValues tests m_amountEdit for this and otherwise parses the plain text.
    const auto attach = [this](CWnd& edit, int id) {
        if (CWnd* c = GetDlgItem(id); c && c->IsWindowEnabled()) edit.SubclassDlgItem(static_cast<UINT>(id), this);
    };
    attach(m_dateEdit, 1011);
    attach(m_termEdit, 1015);
    attach(m_amountEdit, 1006);
    attach(m_sendingCodeEdit, 1005);
    attach(m_payerUnpEdit, 1003);
    attach(m_thirdUnpEdit, 1021);
    attach(m_corrCodeEdit, 21027);
    attach(m_bankCodeEdit, 21032);
    m_bankCodeEdit.SetValidSymbols(GetAccountSymbolSet());
}

// Leaves one of the two amount fields open: the number in mode 0, the words in mode 1.
void CPlatDialog::EnableAmountFields() {
    Enable(1006, m_amountMode == 0);
    Enable(21001, m_amountMode == 1);
}

void CPlatDialog::UpdateAmountInWords() {
    // In mode 1 the words are the user's own and must not be replaced.
    if (m_amountMode != 0) return;
    m_amountText = BuildAmountText(m_amount, m_currency);
    SetText(21001, m_amountText);
}

// Sets the buttons by the current mode and the beneficiary fields. It reads the controls rather
// than the members, because it also runs on each change of the name or account, before any
// TakeValues.
void CPlatDialog::UpdateCommands() {
    const long mode = GetCurrencyMode();
    Enable(21013, mode != -1);
    if (!m_rouble) Enable(21014, mode != -1);
    const bool named = !CString(Text(1104)).Trim().IsEmpty();
    const bool account = !CString(Text(1016)).Trim().IsEmpty();
    // Adding a regular client needs a known mode and a name. The account is required too, except
    // in mode 1, where the button opens with the name alone.
    Enable(1105, mode != -1 && named && (account || mode == 1));
    Enable(21031, mode != 0);
}

// Gives the dictionary of payment order codes to use. It is 567 if both today and the order's date
// lie before 1 January 2010, else 900; an old order opened after that day therefore gets 900. The
// chooser and the check in SaveToParams both ask here, so a picked code is looked up in the same
// dictionary.
long CPlatDialog::OrderOfPaymentType() const {
    Date today, border(1, 1, 2010);
    today.ResetZeroTime();
    return today < border && m_date < border ? 567 : 900;
}

void CPlatDialog::OnAccountChange() {
    // The ShowValues call below rewrites the fields, so typed values are gathered first.
    TakeValues();
    const sAccountItem* item = nullptr;
    SelectedAccount(&item);
    // FillAccounts lists just this edition's kind of account, so the two branches match the two
    // editions. With no account selected neither applies.
    if (item && !m_rouble && !item->IsRub) {
        m_currencyMode = 0;
        if (GetGlobalData()->IbanMode) {
            // In IBAN mode the account fixes the currency and the list is locked. Otherwise the
            // user's choice stands, and 840 is filled in when there is none.
            m_currency = item->Curr;
            Enable(21002, false);
        } else if (m_currency <= 0) {
            m_currency = 840;
        }
        // The payment order code applies to rouble orders here, so it is emptied as well as
        // locked; otherwise a leftover value would be saved.
        m_orderOfPayment.Empty();
        Enable(1030, false);
        SetUnpControl(false);
    } else if (item && m_rouble && item->IsRub) {
        m_currencyMode = 1;
        m_currency = m_denominated ? 933 : 974;
        Enable(21002, false);
        Enable(1030, true);
        SetUnpControl(true);
    }
    ShowValues();
    // GetCurrencyMode now answers for the new account, so the buttons are set anew. The words come
    // last because they depend on the currency just set.
    UpdateCommands();
    UpdateAmountInWords();
}

void CPlatDialog::OnAmountKillFocus() {
    TakeValues();
    // A rouble amount is cut down to whole roubles unless this is the rouble edition after
    // denomination: 150.75 becomes 150 in the first case and stays 150.75 in the second.
    if (m_currencyMode == 1 && (!m_rouble || !m_denominated))
        m_amount = Money(std::floor(m_amount.ToDouble()));
    SetText(1006, AmountText(m_amount));
    UpdateAmountInWords();
}

// Switching to words sets the number to zero, so the two can't contradict each other. Switching
// back rebuilds the words from whatever number the field holds.
void CPlatDialog::OnAmountMode(bool text) {
    TakeValues();
    m_amountMode = text ? 1 : 0;
    EnableAmountFields();
    if (text) {
        m_amount = Money(0.0);
        SetText(1006, AmountText(m_amount));
    } else {
        UpdateAmountInWords();
    }
}

// Puts the bank picked in the firm dictionary into the controls; the members follow at the next
// TakeValues. If nothing is picked, the fields stay as they are.
void CPlatDialog::OnSelectBank() {
    CClassLoader loader;
    if (loader.LoadClass("CFirmForms2", "Pardoval.dll") != 1) return;
    auto* forms = AsInterface<CIFirmForms2>(loader.GetObject(), "CIFirmForms2");
    std::string name, bic, acc, city, swift;
    if (SelectBankFromFirmDictionary(forms, this, name, bic, acc, city, swift) == 1) {
        CString bankName = name.c_str(), code;
        CString b = bic.c_str(), s = swift.c_str();
        MakeUpperText(bankName), MakeUpperText(b), MakeUpperText(s);
        // With both a BIC and a SWIFT code present the user chooses: Yes takes the BIC, No the
        // SWIFT. With one present it is taken without asking.
        if (!b.IsEmpty() && !s.IsEmpty()) {
            CString question;
            question.LoadString(3);
            code =
                ::MessageBox(GetSafeHwnd(), question, "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDYES ? b : s;
        } else {
            code = !b.IsEmpty() ? b : s;
        }
        SetText(1012, bankName);
        SetText(21032, code);
    }
    NextControl();
}

// The currency edition picks from the firm dictionary. The rouble edition picks from the rouble
// client dictionary, and only once a rouble account or currency is known.
void CPlatDialog::OnSelectBeneficiary() {
    TakeValues();
    CClassLoader loader;
    if (!m_rouble) {
        if (loader.LoadClass("CFirmForms2", "Pardoval.dll") == 1) {
            auto* forms = AsInterface<CIFirmForms2>(loader.GetObject(), "CIFirmForms2");
            std::string name, address, city, acc, mfo, unp;
            if (SelectClientFromFirmDictionary(forms, this, name, address, city, acc, mfo, unp) == 1) {
                CString n = name.c_str(), a = acc.c_str(), u = unp.c_str();
                MakeUpperText(n), MakeUpperText(a), MakeUpperText(u);
                SetText(1104, n);
                SetText(1016, a);
                SetText(1018, u);
            }
        }
    } else if (GetCurrencyMode() == 1 && loader.LoadClass("CClientDict", "Pardoval.dll") == 1) {
        if (auto* dict = AsInterface<CIClientBYRDict>(loader.GetObject(), "CIClientBYRDict")) {
            // Zeroed so that fields the dictionary doesn't fill read as empty or 0, which the
            // tests below rely on. The size is set before the call.
            sClientBYR client{};
            client.size = kClientBYRSize;
            if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) {
                SetText(1104, client.name);
                SetText(1018, client.unp);
                SetText(21037, client.cbu);
                // The account is shown in compact form if it can be read as an IBAN, otherwise
                // exactly as the dictionary holds it.
                const IBAN account(client.account);
                SetText(1016,
                        CompactIban(account).IsEmpty() ? CString(client.account) : CompactIban(account));
                // Bank and purpose are replaced only when the client's record has them, so an
                // earlier choice or text isn't wiped.
                if (client.bankCode > 0 && m_banks) m_banks->SetBankCode(client.bankCode);
                if (client.purpose[0]) SetText(1023, client.purpose);
            }
        }
    }
    UpdateCommands();
    NextControl();
}

// Stores the beneficiary in a dictionary that depends on the edition and the mode. The rouble
// edition and mode 0 use the rouble client dictionary, mode 1 the firm dictionary, and an unknown
// mode the foreign clients.
void CPlatDialog::OnAddRegularClient() {
    // The question and the records below are built from the members, so they must hold what is on
    // screen.
    TakeValues();
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов получателя \"%s\"?",
                    m_benName.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        NextControl();
        return;
    }
    auto done = [&](long rc, const char* text) {
        if (rc == 1)
            ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONINFORMATION);
        else
            ShowError(rc, nullptr, GetSafeHwnd());
    };
    // Shared by the rouble edition and mode 0 of the currency edition. It returns without a
    // message if the dictionary or its interface can't be had.
    auto addRouble = [&](const CString& account, long bankCode) {
        CClassLoader loader;
        if (loader.LoadClass("CClientDict", "Pardoval.dll") != 1) return;
        auto* dict = AsInterface<CIClientBYRDict>(loader.GetObject(), "CIClientBYRDict");
        if (!dict) return;
        sClientBYR client{};
        client.size = kClientBYRSize;
        // snprintf cuts text that is too long for the record's fixed fields and still ends it with
        // a zero.
        std::snprintf(client.name, sizeof client.name, "%s", m_benName.GetString());
        std::snprintf(client.unp, sizeof client.unp, "%s", m_benUnp.GetString());
        std::snprintf(client.cbu, sizeof client.cbu, "%s", m_cbu.GetString());
        std::snprintf(client.account, sizeof client.account, "%s", account.GetString());
        client.bankCode = bankCode;
        std::snprintf(client.purpose, sizeof client.purpose, "%s", m_purpose.GetString());
        done(dict->AddClientBYR(&client, MainConnection, 0), "Новый получатель успешно добавлен в список.");
    };
    if (m_rouble) {
        if (GetCurrencyMode() == 1) {
            // No selected bank and an unknown bank both end up as code 0 in the record.
            const long code = m_banks && m_banks->GetCurSel() != CB_ERR ? m_banks->GetBankCode() : -1;
            addRouble(PrintedIban(IBAN(m_benAccount.GetString())), code == -1 ? 0 : code);
        }
    } else if (m_currencyMode == 0) {
        if (IsNationalBankCode(m_bankCode, nullptr) == 0) {
            CString account;
            // An account of 13 or 15 characters is rewritten through Account; one of another
            // length is passed on empty. The bank is again given by the last three digits of its
            // code.
            if (m_benAccount.GetLength() == 13 || m_benAccount.GetLength() == 15) {
                char text[32] = {};
                Account(m_benAccount.GetString()).ToStr(text, 0);
                account = text;
            }
            addRouble(account, std::atol(m_bankCode) % 1000);
        } else {
            addRouble(m_benAccount.Left(63), 0);
        }
    } else if (m_currencyMode == 1) {
        CClassLoader loader;
        if (loader.LoadClass("CFirmForms2", "Pardoval.dll") == 1 &&
            AddClientToFirmDictionary(AsInterface<CIFirmForms2>(loader.GetObject(), "CIFirmForms2"), this,
                                      m_benName, m_benAccount, nullptr, m_benUnp) == 1)
            ::MessageBox(GetSafeHwnd(), "Новый получатель успешно добавлен в список.", "Сообщение",
                         MB_OK | MB_ICONINFORMATION);
    } else {
        // No account chosen yet: a regular client of type 801, stored whole or not at all.
        sForeignClient client;
        client.Account = m_benAccount;
        client.Name = m_benName;
        client.UNP = m_benUnp;
        client.Bank = m_bankName;
        client.Correspondent = m_corrName;
        long code = 0;
        std::vector<eForeignClientField> unfit;
        const long rc = StoreForeignClient(client, eClientLayout::Conversion, true, code, &unfit);
        // Nothing was stored. The fields that are too long are named to the user, with kLabels
        // indexed in the order of the client's fields.
        if (rc == kForeignClientDoesNotFit) {
            static const char* const kLabels[kFcFieldCount] = {
                "Номер счета",        "Бенефициар", "УНП", "ИНН", "Банк бенефициара",
                "Банк-корреспондент", "",           "",    ""};
            TellUnfitClientFields(GetSafeHwnd(), unfit, kLabels);
            NextControl();
            return;
        }
        done(rc, "Новый получатель успешно добавлен в список!");
    }
    NextControl();
}

void CPlatDialog::OnSelectBudgetCode() {
    // The loader was filled in the constructor. If that failed there is no object here, and the
    // loader still holds the error text to show.
    auto* picker = AsInterface<CICustomSelectVal>(m_budgetPicker.GetObject(), "CICustomSelectVal");
    if (!picker) {
        ::MessageBox(GetSafeHwnd(), m_budgetPicker.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    CString code, name;
    if (picker->SelectVal(&code, &name, this, nullptr, 0, nullptr) == 1 && !code.IsEmpty())
        SetText(1031, code);
    NextControl();
}

void CPlatDialog::OnSelectOrderOfPayment() {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* chooser = AsInterface<CIAnalyticSelectVal>(loader.GetObject(), "CIAnalyticSelectVal");
    if (!chooser) return;
    TakeValues();
    sAnalytic value{};
    // The present code goes in as the starting value; an empty field gives 0.
    value.AnalyticCode = std::atol(m_orderOfPayment);
    if (chooser->SelectValue(OrderOfPaymentType(), &value, this, MainConnection, 0) == 1) {
        CString t;
        // Two digits with a leading zero, so 5 becomes "05": SaveToParams accepts no other length
        // than 2.
        t.Format("%02ld", static_cast<long>(value.AnalyticCode));
        SetText(1030, t);
    }
    NextControl();
}

// Checks the text at each change. Writing it back can raise EN_CHANGE again, and the repeat ends
// there as soon as ValidateSymbols stops returning 0.
void CPlatDialog::OnOrderOfPaymentChange() {
    CString text = Text(1030);
    if (ValidateSymbols(text, this) == 0) {
        // Read before SetText, which would otherwise lose the caret's place while the user is
        // typing.
        DWORD selection = static_cast<DWORD>(SendDlgItemMessage(1030, EM_GETSEL));
        SetText(1030, text);
        SendDlgItemMessage(1030, EM_SETSEL, LOWORD(selection), HIWORD(selection));
    }
}

void CPlatDialog::OnAdditional() {
    CModuleResourceManage resources(Instance());
    // The dialog works on copies of both values, so leaving it by Cancel changes nothing. The
    // members then carry them until SaveToParams, as the form has no controls for them.
    CDopParamsDlg dlg(this);
    dlg.m_charges = m_charges;
    dlg.m_commission = m_commission;
    if (dlg.DoModal() == IDOK) {
        m_charges = dlg.m_charges;
        m_commission = dlg.m_commission;
    }
    NextControl();
}

// Checks the form and writes it to the parameters; 1 means written, 0 means refused. The
// parameters are untouched until the checks have passed, but an error from the setters at the end
// comes after they have been changed.
int CPlatDialog::SaveToParams() {
    TakeValues();
    // The budget payment code.
    if (!m_budgetCode.IsEmpty() && std::atol(m_budgetCode) != 0) {
        // Reached for a code that isn't blank and doesn't read as 0, so an order without a budget
        // code passes.
        const long rc = CheckBudgetCode(m_budgetCode);
        if (rc == -10) {
            ::MessageBox(GetSafeHwnd(),
                         "Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!\n\nДля справки выберите пункт меню "
                         "\"Задачи\\Справочники\\Коды платежей в бюджет\"",
                         "Ошибка", MB_OK | MB_ICONERROR);
            if (CWnd* c = GetDlgItem(1031)) c->SetFocus();
            return 0;
        }
        // Results other than 1 and -10 also stop the save, without a message from here.
        if (rc != 1) return 0;
    }
    // Gathers all the unfilled fields, so that the user sees them in one message.
    CString lines;
    if (m_number.IsEmpty()) lines += "- Номер платежного поручения\n";
    if (m_date.ToLong() == 0) lines += "- Дата платежного поручения\n";
    if (m_term.ToLong() == 0) lines += "- Срок действия платежного поручения\n";
    if (m_payerAccount.IsEmpty()) lines += "- Счет плательщика\n";
    // A negative amount is no payment either.
    if ((m_amountMode == 0 && !IsPayableAmount(m_amount.ToDouble())) ||
        (m_amountMode == 1 && CString(m_amountText).Trim().IsEmpty()))
        lines += "- Сумма платежа\n";
    if (!m_rouble && m_bankCode.IsEmpty()) lines += "- Код банка бенефициара\n";
    if (m_rouble && m_bankCode.IsEmpty()) lines += "- Банк бенефициара\n";
    // In the rouble edition text that yields no IBAN counts as unfilled, since the account is
    // stored as an IBAN below.
    if (m_benAccount.IsEmpty() || (m_rouble && IBAN(m_benAccount.GetString()).IsEmpty()))
        lines += "- Счет бенефициара\n";
    if (m_benName.IsEmpty()) lines += "- Наименование бенефициара\n";
    if (CString(m_purpose).Trim().IsEmpty()) lines += "- Назначение платежа\n";
    // The payment order code may be left blank. If given, it must be two characters long and be
    // found by its number: "5" fails on length, while "05" is looked up as 5.
    if (GetCurrencyMode() == 1 && !m_orderOfPayment.IsEmpty()) {
        if (m_orderOfPayment.GetLength() != 2)
            lines += "- Длина значения параметра \"Очередность платежа\" не соответствует ограничению в 2 "
                     "символа.\n";
        std::vector<sAnalytic> codes;
        const long type = OrderOfPaymentType();
        LoadAnalyticNames(codes, type, MainConnection, 1);
        if (!FindRecordByCode(codes, std::atol(m_orderOfPayment))) {
            CString t;
            t.Format("- \"Очередность платежа\", указанное Вами значение не найдено в справочнике %ld\n",
                     type);
            lines += t;
        }
    }
    if (!lines.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), "Не заполнены поля:\n" + lines, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    m_payerAccount = SelectedAccount();
    std::vector<CParam>& params = *m_host->m_pParams;
    CString error;
    // Done before the split, so that a line break can't be torn apart between two parts.
    m_purpose.Replace("\r\n", " ");
    CString rest = m_purpose, parts[3];
    for (int i = 0; i < 3; ++i) {
        // A part without a known length takes all that is left. With lengths 100, 100 and 50, a
        // text of 230 characters gives parts of 100, 100 and 30.
        const int n = m_purposeLengths[i] > 0 ? static_cast<int>(m_purposeLengths[i]) : rest.GetLength();
        parts[i] = rest.Left(n);
        // The start is held within the text, so once the text is used up the remaining parts come
        // out empty.
        rest = rest.Mid(std::min(n, rest.GetLength()));
    }
    const char* iso = CCurrencyDictionary::GetISO(m_currency);
    CString m04, plat1;
    // The amount without decimals: 1250.00 gives "1250". It stays empty when the amount isn't
    // payable.
    if (IsPayableAmount(m_amount.ToDouble())) m04.Format("%.0lf", m_amount.ToDouble());
    // Padded to five digits: 101 is stored as "00101".
    if (!m_budgetCode.IsEmpty()) plat1.Format("%05ld", std::atol(m_budgetCode));
    CString bank1;
    const long sendingCode = CBankDict::GetCodebyBIC(m_sendingCode);
    if (sendingCode > 0) bank1 = CBankDict::GetNameByCode(sendingCode, 1).c_str();
    MakeUpperText(bank1);
    CString bank2 = m_bankName;
    // The rouble edition has no field for the bank's name, so it comes from the dictionary by the
    // selected bank and is empty if there is none.
    if (m_rouble) {
        const long code = m_banks && m_banks->GetCurSel() != CB_ERR ? m_banks->GetBankCode() : 0;
        bank2 = code > 0 ? CString(CBankDict::GetNameByCode(code, 0).c_str()) : CString();
        MakeUpperText(bank2);
    }
    // The setters share one error string, which is tested once after the last of them.
    SetParamInt(params, "Version", 1, error);
    SetParamString(params, "Name", m_payerName, error);
    SetParamString(params, "UNN", m_payerUnp, error);
    SetParamString(params, "N_plt", m_number, error);
    SetParamDate(params, "DatePlt", m_date, error);
    SetParamInt(params, "IsQuick", m_urgent, error);
    SetParamIBAN(params, "Acc", m_payerAccount, error);
    SetParamString(params, "KorName", m_benName, error);
    if (m_rouble)
        SetParamIBAN(params, "KorAcc", IBAN(m_benAccount.GetString()), error);
    else
        SetParamString(params, "KorAcc", m_benAccount, error);
    SetParamMoney(params, "004", m_amount, error);
    SetParamString(params, "M04", m04, error);
    SetParamString(params, "ABW", m_amountText, error);
    SetParamInt(params, "026", m_currency, error);
    SetParamString(params, "ISO", iso ? iso : "", error);
    SetParamInt(params, "AmountMode", m_amountMode, error);
    SetParamString(params, "MFO1", m_sendingCode, error);
    SetParamString(params, "MFO2", m_bankCode, error);
    SetParamString(params, "Bank1", bank1, error);
    SetParamString(params, "Bank2", bank2, error);
    SetParamString(params, "NaznText", parts[0], error);
    SetParamString(params, "NaznText1", parts[1], error);
    SetParamString(params, "NaznText2", parts[2], error);
    SetParamDate(params, "TermPlat", m_term, error);
    // A lone "0" means no UNP and is stored as empty; the third party's UNP is treated alike.
    SetParamString(params, "UNNRec", m_benUnp == "0" ? CString() : m_benUnp, error);
    SetParamString(params, "Plat1", plat1, error);
    SetParamString(params, "UNN2", m_thirdUnp == "0" ? CString() : m_thirdUnp, error);
    // The range test keeps -1, no choice made, from indexing the array.
    SetParamString(params, "E", m_charges >= 0 && m_charges <= 2 ? kCharges[m_charges] : "", error);
    if (!m_rouble) {
        SetParamString(params, "CorrBankCode", m_corrCode, error);
        SetParamString(params, "CorrAcc", m_corrAccount, error);
        SetParamString(params, "CorrBenBank", m_corrName, error);
    }
    SetParamString(params, "CBU2", m_cbu, error);
    SetParamString(params, "OPlt", m_orderOfPayment, error);
    if (m_commission.IsEmpty())
        SetParamString(params, "AccComm", "", error);
    else
        SetParamIBAN(params, "AccComm", m_commission, error);
    if (!error.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), error, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}

BOOL CPlatDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The form's IDOK is handed to the host. It is posted, not sent, so this handler has returned
    // before the host starts to save and close. If LeaveForSave refuses, nothing is posted.
    if (id == IDOK) {
        if (LeaveForSave(m_host->GetDlgItem(IDOK))) m_host->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    // The notifications handled here still go on to the base class below; the button clicks in the
    // switch return at once.
    if (code == CBN_SELCHANGE && id == 21026) OnAccountChange();
    if (code == EN_KILLFOCUS && id == 1006) OnAmountKillFocus();
    // The words name the currency, so they are rebuilt when the user leaves the list.
    if (code == CBN_KILLFOCUS && id == 21002) {
        TakeValues();
        UpdateAmountInWords();
    }
    if (code == EN_CHANGE && (id == 1016 || id == 1104)) UpdateCommands();
    if (code == EN_CHANGE && id == 1030) OnOrderOfPaymentChange();
    if (code == BN_CLICKED) switch (id) {
        case 21010:
            OnAmountMode(false);
            return TRUE;
        case 21011:
            OnAmountMode(true);
            return TRUE;
        case 21013:
            OnSelectBeneficiary();
            return TRUE;
        case 21014:
            if (!m_rouble) OnSelectBank();
            return TRUE;
        case 1105:
            OnAddRegularClient();
            return TRUE;
        case 1063:
            OnSelectBudgetCode();
            return TRUE;
        case 21031:
            OnSelectOrderOfPayment();
            return TRUE;
        case 3:
            OnAdditional();
            return TRUE;
        default:
            break;
        }
    return CFormView::OnCommand(wParam, lParam);
}

LRESULT CPlatDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) return TRUE;
    return CFormView::WindowProc(message, wParam, lParam);
}

BOOL CPlatDialog::PreTranslateMessage(MSG* msg) {
    // Returning FALSE skips the base class's own handling, so the signs reach the focused control
    // as plain characters.
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    // Esc is left to the host, whose turn in the message walk comes after the form's.
    if (msg->wParam == VK_ESCAPE) return FALSE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    // Enter with a modifier saves from whichever field has the focus, by the same path as IDOK in
    // OnCommand.
    if (Held()) {
        if (LeaveForSave(m_host->GetDlgItem(IDOK))) m_host->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    CWnd* focus = GetFocus();
    // Direct children of the form count. The edit inside a combo box has the combo as its parent,
    // so it gives 0 and Enter moves on from it.
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    for (int button : {3, 1063, 1105, 21013, 21031, 21014})
        if (id == button) {
            // Enter on one of these buttons presses it, as a click would; on other controls it
            // moves to the next one.
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    NextControl();
    return TRUE;
}

// ------------------------------------------------------------------ the host

BEGIN_MESSAGE_MAP(CStandingHost, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStandingHost::CStandingHost(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                             CWnd* parent)
    : CStdFormDlg(IDD_HOST, mode, params, account, id, status, parent) {}

CStandingHost::~CStandingHost() = default;

long CStandingHost::GetQueryType() const {
    return CurrentEdition().queryType;
}

// The module name is part of the key, so each edition remembers its own window height.
CString CStandingHost::GetLayoutKey() const {
    return CString("DialogParameters\\") + CurrentEdition().module + "\\CStdFormDlg";
}

long CStandingHost::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId,
                                       int* page) {
    // The check reports a control but no page, hence -1.
    if (page) *page = -1;
    return query ? CheckStandingOrder(*query, parent, controlId) : kRefused;
}

// Creates the form and fits the host around it. If that fails m_form is null again, and the other
// methods test for it.
void CStandingHost::CreateForm() {
    CModuleResourceManage resources(Instance());
    m_form = new CPlatDialog(this);
    if (!m_form->CreateIn(this)) {
        delete m_form;
        m_form = nullptr;
        return;
    }
    CRect window, client;
    GetWindowRect(&window);
    const int width = payreq::FrameWidthFor(*m_form);
    SetWindowPos(nullptr, 0, 0, std::max(width, static_cast<int>(window.Width())), 400,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read after the host has been resized, because the form and the buttons are placed by the new
    // client area.
    GetClientRect(&client);
    m_form->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - kButtonsHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // OK and Cancel go to the strip under the form, wherever the template had them.
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* b = GetDlgItem(id)) {
            CRect r;
            b->GetWindowRect(&r);
            ScreenToClient(&r);
            // Centres the button in the strip: with a client height of 372 and a button 23 high,
            // the top is 327 + 11 = 338.
            const int top = client.Height() - kButtonsHeight + (kButtonsHeight - r.Height()) / 2;
            // Inserting the button after the form in the window order also puts it after the form
            // in the tab order. SWP_NOSIZE makes the two zeros for the size ignored.
            b->SetWindowPos(m_form, r.left, std::max(0, top), 0, 0, SWP_NOSIZE);
        }
    // The starting size that OnSize works from. It is set last, when everything is in place.
    m_client = CSize(client.Width(), client.Height());
}

BOOL CStandingHost::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    if (m_form) m_form->SetFocus();
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the host's first
    // control.
    return FALSE;
}

// Restores the height alone; the width stays as the form needs it. A stored height below 400 is
// raised to 400, which is also the smallest height allowed.
void CStandingHost::LoadWindowSize() {
    CRect rect;
    GetWindowRect(&rect);
    m_sizeMin = CSize(rect.Width(), 400);
    const int cy = static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "YSize", 400));
    SetWindowPos(nullptr, 0, 0, rect.Width(), std::max(cy, 400), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CStandingHost::SaveForm() {
    // Without a form there is nothing to save, and 0 refuses it.
    return m_form ? m_form->SaveToParams() : 0;
}

void CStandingHost::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // Size messages that arrive before CreateForm has finished have no starting size to work from
    // and are ignored.
    if (!m_form || m_client.cx <= 0) return;
    // The form follows the frame; the buttons stay centred below it.
    payreq::FollowFrameSize(*this, *m_form, m_client, cx, cy, 2, false);
}

// ------------------------------------------------------------------ charges

CDopParamsDlg::CDopParamsDlg(CWnd* parent) : CDialog(IDD_DOPPARAMS, parent) {}

BOOL CDopParamsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    static const char* const kItems[] = {
        "(OUR) Полностью за счет плательщика", "(BEN) Полностью за счет бенефициара",
        "(SHA) Расходы банка отправителя за счет плательщика, расходы других банков за счет бенефициара"};
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_CHARGES));
    if (list) {
        list->ResetContent();
        for (int i = 0; i < 3; ++i) {
            const int at = list->AddString(kItems[i]);
            // The charge's index is kept as item data, so OnOK doesn't depend on the order in
            // which the list shows the texts. With m_charges at -1 no entry is selected.
            list->SetItemData(at, i);
            if (i == m_charges) list->SetCurSel(at);
        }
    }
    SetDlgItemText(IDC_COMM_ACCOUNT, CompactIban(m_commission));
    return TRUE;
}

void CDopParamsDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter in a field arrives here as OK. It then moves to the next control, unless Ctrl or Alt
    // is held; a click on OK has already given the button the focus and goes through.
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        if (!Held()) {
            NextDlgCtrl();
            return;
        }
        // Takes the focus from the field being edited, so that it finishes its own handling before
        // the values are read.
        ok->SetFocus();
    }
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_CHARGES));
    const int sel = list ? list->GetCurSel() : CB_ERR;
    const long charges = sel == CB_ERR ? m_charges : static_cast<long>(list->GetItemData(sel));
    CString text;
    GetDlgItemText(IDC_COMM_ACCOUNT, text);
    const IBAN account(text.Trim().GetString());
    // An empty commission account is allowed. The validity check applies in IBAN mode alone, as
    // other account numbers wouldn't pass it.
    if (!account.IsEmpty() && GetGlobalData()->IbanMode && !account.IsValid(1)) {
        ::MessageBox(GetSafeHwnd(), "Номер счета списания комиссии задан неверно", "Внимание",
                     MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IDC_COMM_ACCOUNT));
        return;
    }
    // Set after the check, so a refused account leaves both values as they were.
    m_charges = charges;
    m_commission = account;
    EndDialog(IDOK);
}

// Runs the form to its end and gives 1 if it was closed by OK, else 2, the same result
// NewEditQuery gives for missing arguments. The host lives on the stack, so the caller's pointers
// are needed just for the duration of this call.
int RunStandingForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                    CWnd* parent) {
    CStandingHost host(mode, params, account, id, status, parent);
    return host.DoModal() == IDOK ? 1 : 2;
}

} // namespace standing
