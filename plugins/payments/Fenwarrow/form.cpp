// The currency payment request form and its editor frame.
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "check.h"
#include "classloader.h"
#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "dictionaries/pardoval/clientdict.h"
#include "form_ids.h"
#include "kestlewintemplate.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/Estravon/memodlg.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/payrequest.h"
#include "plugins/payments/common/requestformview.h"
#include "squery.h"
#include "textfuncs.h"
#include "pluginlib/childform.h"

using CLIENT_SQUERY::sQuery;

namespace fenwarrow {

namespace {

// Shows the request in a form inside a frame window and moves its values between the controls and
// the parameter vector. The frame creates the form, which fills its lists and limits first, then
// the values, then the enabled states that depend on them. On OK the form writes the parameters,
// the frame builds a query from them, has it checked and completed, and stores that same query.
// The conversion kind, the non-member flag and the budget account class decide which controls can
// be used. Form and frame share the parameter vector, and the opening values are kept to notice a
// change in what the register lists.
constexpr int kButtonsHeight = 45;
// Serves both as the default height and as the floor for a stored one.
constexpr int kMinHeight = 550;

using payreq::UnpText;

// "%.2lf", or empty for a zero amount (its "%030.2f" text is that of 0).
CString AmountOrEmpty(double amount) {
    if (CompareAmounts(amount, 0.0) == 0) return CString();
    CString t;
    t.Format("%.2lf", amount);
    return t;
}

// An empty combo gives a code that is not positive; it is saved as empty text and never as "-1" or
// "0".
CString CodeOrEmpty(long code) {
    CString t;
    if (code > 0) t.Format("%ld", code);
    return t;
}

// The editions of bank 7 list the settlement form 1 only.
bool OnlyFormOne() {
    return GetPassportBankNo() == 7;
}

} // namespace

// ------------------------------------------------------------------ the form

CEstravonDialog::CEstravonDialog(CFenwarrowFrame* frame)
    : CRequestFormView(IDD_FORM, frame, {kReestrType, "CEstravonDialog", Instance, LoadString}), m_frame(frame) {
    // A field taking the focus comes into sight, seven lines below the top.
    SetFocusScrollMargin(7);
    // Comes first because the filling of the form reads the organization's name, UNP and bank code
    // from the passport.
    LoadPassport(GetPassport(), MainConnection);
    m_template = std::make_unique<CKestlewinTemplate>(kRequestType);
    if (OnlyFormOne()) {
        sChoiceAnalytic a;
        a.AnalyticType = 568;
        a.AnalyticCode = 1;
        bool found = false;
        // If the record is not found the list stays empty, and the form then offers no settlement
        // form at all.
        if (a.Select(0, MainConnection, &found) == 1 && found) m_forms.push_back(a);
    } else {
        LoadChoiceAnalytics(m_forms, 568, MainConnection, 1);
    }
}

CEstravonDialog::~CEstravonDialog() = default;

// The controls must exist before InitForm can fill them. On FALSE the object is left for the
// caller to delete, as CreateForm does.
BOOL CEstravonDialog::CreateIn(CWnd* frame) {
    if (!frame) return FALSE;
    if (!CreateFormIn(*this, frame, kButtonsHeight, IDC_FORM_WINDOW)) return FALSE;
    InitForm();
    return TRUE;
}

// Callers take any value that is not positive as no choice.
long CEstravonDialog::ItemCode(int comboId) const {
    return payreq::SelectedCode(*this, comboId, -1);
}

void CEstravonDialog::SelectCode(int comboId, long code) {
    payreq::SelectCode(*this, comboId, code);
}

Date CEstravonDialog::TypedDate(int id) const {
    return payreq::TypedDate(*this, id);
}

double CEstravonDialog::TypedAmount(int id) const {
    return payreq::TypedAmount(*this, id);
}

// A zero is shown as "0.00" here, unlike in the saved parameters, where a zero amount becomes
// empty text.
void CEstravonDialog::SetAmount(int id, double amount) {
    CString t;
    t.Format("%.2lf", amount);
    SetText(id, t);
}

// The numbers are the values stored in Conv. At most one box should be checked, which
// OnConversionOption sees to; if both were, conversion would win.
long CEstravonDialog::ConversionKind() const {
    if (IsDlgButtonChecked(IDC_CONVERSION)) return 1;
    if (IsDlgButtonChecked(IDC_PURCHASE)) return 2;
    return 0;
}

// Works together with m_accountCurrency, so InitInputParam calls it before it reads that field.
// Without an account the text is empty.
CString CEstravonDialog::AccountIban() {
    // A currency request takes its account in a foreign currency when it has one.
    return m_frame->m_pAccount ? payreq::AccountIban(*m_frame->m_pAccount, m_accountCurrency, true) : CString();
}

CEstravonDialog::sListed CEstravonDialog::Opened() const {
    return m_open;
}

// Reads the same four values that InitInputParam kept in m_open, in the same way, so that OnOK can
// compare the two field by field.
CEstravonDialog::sListed CEstravonDialog::Typed() const {
    sListed now;
    now.date = TypedDate(IDC_DATE);
    now.number = Text(IDC_NUMBER);
    // With a conversion the register lists the converted amount.
    const bool conv = ConversionKind() != 0;
    now.amount = TypedAmount(conv ? IDC_CONVERTED : IDC_AMOUNT);
    now.currency = ItemCode(conv ? IDC_CONV_CURRENCY : IDC_CURRENCY);
    return now;
}

void CEstravonDialog::FillLists() {
    for (const sChoiceAnalytic& a : m_forms) {
        // The index returned by the insertion is used for the item's data, because a sorted list
        // may place the item anywhere. The code in that data is what selections are made and read
        // by.
        const LRESULT i = SendDlgItemMessage(IDC_FORM_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.AnalyticName));
        SendDlgItemMessage(IDC_FORM_KIND, CB_SETITEMDATA, i, a.AnalyticCode);
    }
    // The currencies: code and letters.
    std::vector<sChoiceAnalytic> currencies;
    LoadChoiceAnalytics(currencies, 4, MainConnection, 1);
    for (const sChoiceAnalytic& a : currencies) {
        CString item;
        // The code is padded to three digits, so 36 shows as "036" before the letters.
        item.Format("%03ld %s", static_cast<long>(a.AnalyticCode), a.Measure);
        for (int combo : {IDC_CURRENCY, IDC_CONV_CURRENCY}) {
            const LRESULT i = SendDlgItemMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            SendDlgItemMessage(combo, CB_SETITEMDATA, i, a.AnalyticCode);
        }
    }
    payreq::FillBankLists(*this, {IDC_PAYER_BANK, IDC_PAYEE_BANK, IDC_CORR_BANK});
}

// The order carries dependencies. The lists must be filled before InitInputParam selects items by
// code, and the button, amount text and budget fields are worked out from the values it sets. The
// register parameters are read after it, since it takes the register's id from the record.
void CEstravonDialog::InitForm() {
    CModuleResourceManage resources(Instance());
    m_mode = m_frame->m_nMode;
    m_params = m_frame->m_pParams;
    // The date is a date field: digits typed over its places, the points stepped over.
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    FillLists();
    SetLimits();
    InitInputParam();
    m_version = FormVersion();
    FilterText(IDC_PAYEE_NAME, false);
    FilterText(IDC_PAYER_NAME, false);
    UpdateSaveButton();
    ShowAmountText();
    FilterText(IDC_PURPOSE, false);
    ApplyBudgetControls();
    ReadReestrParam(m_reestrId, m_reestrNumber, m_reestrDate);
    ShowReestr();
    payreq::LockReestrChoiceWhenNested(*this);
}

void CEstravonDialog::SetLimits() {
    // The table below ties parameter names to controls, so the length a user can type follows the
    // parameter's definition.
    if (!m_params) return;
    static const sFieldLimit kLimits[] = {{"Name", IDC_PAYEE_NAME},     {"Acc", IDC_CREDIT},          {"KorName", IDC_PAYER_NAME},
                   {"NaznText2", IDC_EXTRA_INFO}, {"N_plt", IDC_NUMBER},        {"KorUNN", IDC_PAYER_UNN},
                   {"OchPlat", IDC_PRIORITY},    {"Plat1", IDC_PAY_CODE},      {"AccBankNR", IDC_CORR_ACC},
                   {"MFO1", IDC_PAYEE_BANK_TEXT}, {"Bank1", IDC_PAYEE_BANK_NAME}, {"IDReestr", IDC_REESTR_ID},
                   {"NaznNumDoc", IDC_DOC_NUMBER}};
    SetParamLimits(*m_params, kLimits, [this](const CParam& p) {
        // The rate: N(p,s) gives p - s - 1 whole digits, the point and s
        // decimals, p characters in all.
        const char* format = p.Format.GetString();
        if (std::strcmp(p.Name, "Course") != 0 || *format != 'N') return false;
        int digits = 0, decimals = 0;
        // For N(12,4) that is 7 whole digits, the point and 4 decimals, 12 characters in all. One
        // number read is enough, so a format without decimals also sets the limit.
        if (std::sscanf(format, "N(%d,%d)", &digits, &decimals) >= 1 && digits > 0)
            SendDlgItemMessage(IDC_RATE, EM_LIMITTEXT, static_cast<WPARAM>(digits));
        return true;
    });
}

// Sets the defaults of a new request first and then, for a nonzero mode, lays the stored values
// over them. Mode 1 takes everything over, including number, date, payee and register. Other
// nonzero modes skip those, so such a request keeps a fresh number and the operating date while
// the payer, amounts and texts are copied.
void CEstravonDialog::InitInputParam() {
    std::vector<CParam>& params = *m_params;
    const GlobalData* global = GetGlobalData();
    char text[64] = {};
    global->OperDate.ToStr(text, DATE_DDMMYYYY);
    SetText(IDC_DATE, text);
    SetText(IDC_PRIORITY, "22");
    SetText(IDC_NUMBER, payreq::GetNextRequestNumber(kRequestType));
    SetText(IDC_PAYEE_NAME, GetPassport()->NameFirma);
    SelectCode(IDC_FORM_KIND, 1);
    const CString ownText = AccountIban();
    const IBAN own(ownText.GetString());
    // Guarded, as an account without an IBAN has no balance number to read; 0 matches neither of
    // the two values below.
    const long balance = own.IsEmpty() ? 0 : own.GetBalance();
    // The account's balance number or the last three digits of the bank code decide it. The flag
    // selects between two layouts of the payee's side in ApplyNonMember.
    m_nonMember = balance == 1702 || balance == 1722 || GetPassport()->MFO % 1000 == 111;
    SetText(IDC_PAYEE_UNN, GetPassport()->UNN);
    if (!m_nonMember) {
        // A wrong UNP in the passport only warns; the form still opens.
        if (!CheckUNN(GetPassport()->UNN, MainConnection))
            ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП!", "Проверка параметров",
                         MB_OK | MB_ICONERROR);
        SetText(IDC_CREDIT, ownText);
        SelectCode(IDC_PAYEE_BANK, GetPassport()->MFO);
    }
    CString errors, unread;
    // Failed names are gathered and shown in one message at the end, so a single bad parameter
    // neither stops the filling nor opens a box of its own.
    auto read = [&](const char* name, CString& value) {
        if (GetParamValue(params, name, value, errors) != 0) {
            unread.AppendFormat("%s ", name);
            return false;
        }
        return true;
    };
    // Blank text becomes -1, the value ItemCode also uses for no choice, so a currency that was
    // never set does not look like a change on saving.
    auto code = [](const CString& v) { return CString(v).Trim().IsEmpty() ? -1L : std::atol(v.GetString()); };
    CString v;
    long kind = 0, currency = m_accountCurrency, convCurrency = -1, readCurrency = -1, readConvCurrency = -1;
    double converted = 0;
    if (m_mode == 0) {
        payreq::AddAppFace(params);
    } else {
        if (m_mode == 1) {
            if (read("Name", v)) SetText(IDC_PAYEE_NAME, v);
            if (read("MFO1", v) && !m_nonMember) SelectCode(IDC_PAYEE_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
            if (read("N_plt", v)) SetText(IDC_NUMBER, v);
            if (read("DatePlt", v)) {
                const CString t = CString(v).Trim();
                try {
                    Date d = t.IsEmpty() ? Date(0L) : Date(t.GetString(), DATE_DDMMYYYY);
                    d.ToStr(text, DATE_DDMMYYYY);
                    // A blank stored date empties the field, while an unreadable one throws before
                    // this line and leaves the operating date in place.
                    SetText(IDC_DATE, t.IsEmpty() ? CString() : CString(text));
                } catch (...) {
                    unread += "DatePlt ";
                }
            }
            if (read("UNN", v)) SetText(IDC_PAYEE_UNN, v);
            if (read("Acc", v)) SetText(IDC_CREDIT, v);
            // What the register lists: the currency as stored.
            if (read("Conv", v) && std::atol(v.GetString()) != 0) {
                if (read("026", v)) readCurrency = code(v);
                if (read("CurrConv", v)) readConvCurrency = code(v);
            } else if (read("ISO", v)) {
                readCurrency = code(v);
            }
            // Both start with the stored register. Choosing another one changes only the current
            // id, and Store passes both on.
            if (read("IDReestr", v)) m_reestrId = m_openReestrId = std::atol(v.GetString());
        }
        if (read("AddStr", v)) SelectCode(IDC_FORM_KIND, std::atol(v.GetString()));
        if (read("MFO2", v)) SelectCode(IDC_PAYER_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
        if (read("KorName", v)) SetText(IDC_PAYER_NAME, v);
        if (read("KorAcc", v)) SetText(IDC_DEBIT, v);
        if (read("ABW", v)) SetText(IDC_AMOUNT_WORDS, v);
        if (read("Conv", v)) kind = std::atol(v.GetString());
        // An unknown kind is treated as no conversion, so the amount is then read from A04.
        if (kind < 0 || kind > 2) kind = 0;
        if (kind != 0) {
            if (read("026", v)) currency = code(v);
            if (read("AmConv", v)) {
                SetText(IDC_CONVERTED, v);
                // Read back through the control, so the opening amount has passed the same parsing
                // as the one compared with it on saving.
                converted = TypedAmount(IDC_CONVERTED);
            }
            CheckDlgButton(kind == 1 ? IDC_CONVERSION : IDC_PURCHASE, 1);
            // A purchase is always paid in the national currency, whatever 026 held; the check
            // insists on the same.
            if (kind == 2) currency = global->NatCurrency;
        } else if (read("A04", v)) {
            SetText(IDC_AMOUNT, v);
        }
        payreq::ReadRequestTail(*this, read, {m_nonMember, m_mode, IDC_DOC_NUMBER, IDC_DOC_DATE, 0}, m_memo);
        // The opening values, as the register lists them.
        m_open.date = TypedDate(IDC_DATE);
        m_open.number = Text(IDC_NUMBER);
        if (kind == 0) {
            m_open.amount = TypedAmount(IDC_AMOUNT);
            m_open.currency = readCurrency;
            // The list shows the account's currency while m_open keeps the stored one. A request
            // stored in 840 and opened for an account in 978 therefore counts as changed, and OnOK
            // asks about the register.
            currency = m_accountCurrency;
        } else {
            m_open.amount = converted;
            m_open.currency = readConvCurrency;
            convCurrency = m_accountCurrency;
        }
    }
    SelectCode(IDC_CURRENCY, currency);
    SelectCode(IDC_CONV_CURRENCY, convCurrency);
    if (!unread.IsEmpty())
        ::MessageBox(GetSafeHwnd(), CString("Ошибка при инициализации параметра(ов):") + unread, "Предупреждение",
                     MB_OK | MB_ICONWARNING);
    // Depends on the payee account set above, and must be done before InitForm calls
    // ApplyBudgetControls, which reads m_budget.
    const int cls = GetBudgetAccountClass(IBAN(Text(IDC_CREDIT).Trim().GetString()));
    if (!m_nonMember && cls >= 1 && cls <= 3) m_budget = 1;
    // These two come last, as they work from the check boxes and fields filled above.
    ApplyConversion();
    ApplyNonMember();
}

// The paying currency can be chosen only for a conversion of kind 1: a purchase fixes it to the
// national currency and a plain request to the account's. The converted currency is never open to
// the user, because it is the account's own.
void CEstravonDialog::ApplyConversion() {
    const long kind = ConversionKind();
    auto enable = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    };
    enable(IDC_AMOUNT, kind == 0);
    enable(IDC_CURRENCY, kind == 1);
    enable(IDC_CONVERTED, kind != 0);
    enable(IDC_CONV_CURRENCY, false);
    enable(IDC_RATE, kind != 0);
}

void CEstravonDialog::OnConversionOption(int id) {
    // Read after the click, so this is the box's new state; a cleared box takes the last branch
    // and returns the form to a plain request.
    const bool set = IsDlgButtonChecked(id) != 0;
    if (set && id == IDC_CONVERSION) {
        CheckDlgButton(IDC_PURCHASE, 0);
        // The plain amount has no meaning under a conversion, and its field is about to be
        // disabled, so an old value must not stay in the amount text.
        SetAmount(IDC_AMOUNT, 0);
        // The user chooses the currency the payer pays in.
        SelectCode(IDC_CURRENCY, -1);
        SelectCode(IDC_CONV_CURRENCY, m_accountCurrency);
    } else if (set) {
        CheckDlgButton(IDC_CONVERSION, 0);
        SetAmount(IDC_AMOUNT, 0);
        SelectCode(IDC_CURRENCY, GetGlobalData()->NatCurrency);
        SelectCode(IDC_CONV_CURRENCY, m_accountCurrency);
    } else {
        SelectCode(IDC_CURRENCY, m_accountCurrency);
        SelectCode(IDC_CONV_CURRENCY, -1);
        // The reverse clean-up: the converted amount and the rate are dropped before their fields
        // are disabled.
        SetAmount(IDC_CONVERTED, 0);
        SetText(IDC_RATE, "0");
    }
    // Must follow the changes to the boxes, since it reads the kind from them; the text in turn
    // needs the new currencies.
    ApplyConversion();
    ShowAmountText();
}

// Switches the payee's side between two layouts. A non-member types the payee's bank, account and
// UNP, and its own account and bank appear as the correspondent. A member gets its own details,
// with the account and UNP locked.
void CEstravonDialog::ApplyNonMember() {
    auto show = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    auto enable = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    };
    const bool on = m_nonMember;
    for (int id : {IDC_CORR_ACC_LABEL, IDC_CORR_BANK_LABEL, IDC_CORR_ACC, IDC_CORR_BANK})
        show(id, on);
    // Disabled in both layouts: even where they are visible, the correspondent fields only show
    // what the form fills in.
    enable(IDC_CORR_ACC, false);
    enable(IDC_CORR_BANK, false);
    show(IDC_PAYEE_BANK, !on);
    for (int id : {IDC_PAYEE_BANK_TEXT, IDC_PAYEE_BANK_NAME, IDC_PAYEE_BANK_NAME_LABEL})
        show(id, on);
    enable(IDC_CREDIT, on);
    enable(IDC_PAYEE_UNN, on);
    if (on) {
        SendDlgItemMessage(IDC_PAYEE_UNN, EM_LIMITTEXT, static_cast<WPARAM>(m_limitUnn));
        // Only gaps are filled, so a correspondent read from a stored request is kept.
        if (Text(IDC_CORR_ACC).Trim().IsEmpty()) SetText(IDC_CORR_ACC, AccountIban());
        if (ItemCode(IDC_CORR_BANK) <= 0) SelectCode(IDC_CORR_BANK, GetPassport()->MFO);
        SelectCode(IDC_PAYEE_BANK, -1);
        SendDlgItemMessage(IDC_PAYEE_NAME, EM_SETREADONLY, FALSE);
    } else {
        SendDlgItemMessage(IDC_PAYEE_UNN, EM_LIMITTEXT, 9);
        // Cleared and not merely hidden, because the check takes any correspondent value as the
        // sign of the other route and would then ask for a bank name and skip the account tests.
        SetText(IDC_CORR_ACC, "");
        SelectCode(IDC_CORR_BANK, -1);
        if (ItemCode(IDC_PAYEE_BANK) <= 0) SelectCode(IDC_PAYEE_BANK, GetPassport()->MFO);
        SetText(IDC_PAYEE_BANK_TEXT, "");
        SetText(IDC_PAYEE_BANK_NAME, "");
    }
}

// The budget fields are open when the payer's account is of class 1 to 3, or when a member's own
// account was found to be one on opening.
void CEstravonDialog::ApplyBudgetControls() {
    const int cls = GetBudgetAccountClass(IBAN(Text(IDC_DEBIT).Trim().GetString()));
    const bool on = (cls >= 1 && cls <= 3) || (!m_nonMember && m_budget);
    for (int id : {IDC_BUDGET_LABEL, IDC_PAY_CODE, IDC_CHOOSE_PAY_CODE, IDC_THIRD_UNN_LABEL, IDC_THIRD_UNN})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    // Closed fields are emptied too, so that a code typed for an earlier account is not saved with
    // this one. This is also why it runs when an account field loses the focus and not at each
    // keystroke, where a half-typed account could wipe the code.
    if (!on) {
        SetText(IDC_PAY_CODE, "");
        SetText(IDC_THIRD_UNN, "");
    }
}

// A payer can be added to the client list only with a name, a bank and an account, so the button
// follows these three.
void CEstravonDialog::UpdateSaveButton() {
    const bool on = !Text(IDC_PAYER_NAME).IsEmpty() && ItemCode(IDC_PAYER_BANK) > 0 && !Text(IDC_DEBIT).Trim().IsEmpty();
    if (CWnd* b = GetDlgItem(IDC_SAVE_PAYER)) b->EnableWindow(on);
}

// Uses the same builder as the check and the saving, so the text on screen is the one that goes
// into ABW for the same values.
void CEstravonDialog::ShowAmountText() {
    SetText(IDC_AMOUNT_WORDS, MakeAmountText(TypedAmount(IDC_AMOUNT), TypedAmount(IDC_CONVERTED), ConversionKind(),
                                             ItemCode(IDC_CURRENCY), ItemCode(IDC_CONV_CURRENCY)));
}

void CEstravonDialog::ChoosePriority() {
    payreq::ChooseAnalyticCode(*this, 900, IDC_PRIORITY);
    NextDlgCtrl();
}

void CEstravonDialog::ChoosePayer() {
    CClassLoader loader;
    // The dictionary object comes from the loader, which stays in scope for as long as the object
    // is used.
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? payreq::AsClientDict(loader.GetObject()) : nullptr;
    if (dict) {
        sClientVAL client{};
        client.size = kClientVALSize;
        if (dict->SelectClientVAL(&client, this, MainConnection, nullptr) == 1) {
            SetText(IDC_DEBIT, CString(client.account).Trim());
            SetText(IDC_PAYER_NAME, client.name);
            SetText(IDC_PAYER_UNN, client.unp);
            SelectCode(IDC_PAYER_BANK, CBankDict::GetCodebyBIC(CString(client.bankCode).Trim().GetString()));
            const CString purpose = client.purpose;
            if (!purpose.IsEmpty()) {
                // Divides a long purpose between the two fields. With limits of 100, 100 and 50 a
                // text of 230 characters puts 200 into the purpose and the other 30 into the extra
                // field; anything past 250 is cut. Without limits all of it goes into the purpose.
                const int room = m_limitPurpose1 + m_limitPurpose2;
                SetText(IDC_PURPOSE, room > 0 ? purpose.Left(room) : purpose);
                SetText(IDC_EXTRA_INFO, room > 0 ? purpose.Mid(room, m_limitPurpose3 > 0 ? m_limitPurpose3 : 0x7fff)
                                                 : CString());
            }
            // The fields were set by code, so what normally follows the user's typing is run here.
            FilterText(IDC_PAYER_NAME, false);
            UpdateSaveButton();
            ApplyBudgetControls();
        }
    }
    PostMessage(WM_NEXTDLGCTL, 0, 0);
}

// Asks first, then copies the payer from the controls into a zeroed record. Each text is cut to
// its precision, so a long name or purpose is shortened and not refused. Only the UNP, account and
// bank fields are trimmed or looked up; name and purpose go in as typed.
void CEstravonDialog::SavePayer() {
    const CString name = Text(IDC_PAYER_NAME);
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов получателя \"%s\" ?",
                    name.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    sClientVAL client{};
    client.size = kClientVALSize;
    std::snprintf(client.name, sizeof client.name, "%.255s", name.GetString());
    const IBAN debit(Text(IDC_DEBIT).Trim().GetString());
    std::snprintf(client.account, sizeof client.account, "%.63s", debit.IsEmpty() ? "" : Text(IDC_DEBIT).Trim().GetString());
    std::snprintf(client.unp, sizeof client.unp, "%.15s", Text(IDC_PAYER_UNN).Trim().GetString());
    const long bank = ItemCode(IDC_PAYER_BANK);
    // Without a chosen bank or a code for it both bank fields stay empty from the zeroing above.
    if (const char* bic = bank > 0 ? CBankDict::GetBICbyCode(bank) : nullptr) {
        std::snprintf(client.bankCode, sizeof client.bankCode, "%.31s", bic);
        char bankName[1024] = {};
        // The name is looked up by the last three digits of the bank's code, so 123456789 asks for
        // 789.
        GetBankName(bank % 1000, bankName, MainConnection);
        CString upper = bankName;
        MakeUpperText(upper);
        std::snprintf(client.bankName, sizeof client.bankName, "%.255s", upper.GetString());
    }
    std::snprintf(client.purpose, sizeof client.purpose, "%.511s",
                  (Text(IDC_PURPOSE) + Text(IDC_EXTRA_INFO)).GetString());
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? payreq::AsClientDict(loader.GetObject()) : nullptr;
    if (!dict) return;
    const long rc = dict->AddClientVAL(&client, MainConnection, 0);
    if (rc == 1)
        ::MessageBox(GetSafeHwnd(), "Новый клиент успешно добавлен в список.", "Сообщение", MB_OK | MB_ICONINFORMATION);
    else
        ShowError(rc, MainConnection, GetSafeHwnd());
    PostMessage(WM_NEXTDLGCTL, 0, 0);
}

// The notification tests are not exclusive: one message can meet several of them and still reaches
// the base class at the end. Only button clicks handled here end the processing.
BOOL CEstravonDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        // Saving belongs to the frame, so the click is passed on, and only once LeaveForSave
        // agrees. It is posted, so that this handler finishes before the save begins.
        if (LeaveForSave(m_frame->GetDlgItem(IDOK))) m_frame->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_PAYER_NAME) {
        FilterText(IDC_PAYER_NAME, true);
        UpdateSaveButton();
    }
    if ((code == CBN_SELCHANGE && id == IDC_PAYER_BANK) || (code == EN_CHANGE && id == IDC_DEBIT)) UpdateSaveButton();
    // Acts on leaving the field, when the account is complete enough to be classified.
    if (code == EN_KILLFOCUS && (id == IDC_DEBIT || id == IDC_CREDIT)) ApplyBudgetControls();
    if ((code == EN_KILLFOCUS && (id == IDC_AMOUNT || id == IDC_CONVERTED || id == IDC_RATE)) ||
        (code == CBN_KILLFOCUS && (id == IDC_CURRENCY || id == IDC_CONV_CURRENCY)))
        ShowAmountText();
    if (code == EN_CHANGE && id == IDC_PURPOSE) FilterText(IDC_PURPOSE, true);
    if (code == EN_CHANGE && (id == IDC_PAYEE_NAME || id == IDC_NUMBER || id == IDC_PAYEE_BANK_TEXT ||
                              id == IDC_PAYEE_BANK_NAME))
        FilterText(static_cast<int>(id), true);
    if (code == EN_CHANGE && id == IDC_PRIORITY) FilterText(IDC_PRIORITY, false);
    if (code == BN_CLICKED) switch (id) {
        case IDC_CONVERSION:
        case IDC_PURCHASE:
            OnConversionOption(static_cast<int>(id));
            return TRUE;
        case IDC_CHOOSE_PAYER:
            ChoosePayer();
            return TRUE;
        case IDC_SAVE_PAYER:
            SavePayer();
            return TRUE;
        case IDC_CHOOSE_PAY_CODE:
            ChoosePayCode();
            return TRUE;
        case IDC_CHOOSE_PRIORITY:
            ChoosePriority();
            return TRUE;
        case IDC_CHOOSE_REESTR:
            ChooseReestr();
            return TRUE;
        case IDC_MEMO: {
            // The memo dialog is opened under this plug-in's resources, and the text is taken back
            // only on OK, so a cancelled edit leaves m_memo as it was.
            CModuleResourceManage resources(Instance());
            estravon::CAccompDocDlg dlg(this);
            dlg.m_text = m_memo;
            if (dlg.DoModal() == IDOK) m_memo = dlg.m_text;
            return TRUE;
        }
        default:
            break;
        }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CEstravonDialog::PreTranslateMessage(MSG* msg) {
    // FALSE passes the character on to the control without the base class's own key translation;
    // the same is done for Escape below.
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    if (msg->wParam == VK_ESCAPE) return FALSE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    // Enter with Ctrl or Alt saves from any field, by the same path as the OK button.
    if (payreq::IsCtrlOrAltHeld()) {
        if (LeaveForSave(m_frame->GetDlgItem(IDOK))) m_frame->SendMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    CWnd* focus = GetFocus();
    // A focus window that is not a direct child, such as the edit part of a combo box, gets 0,
    // matches no button and simply moves on.
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    static const int kButtons[] = {IDOK,     IDCANCEL,         IDC_CHOOSE_REESTR, IDC_CHOOSE_PRIORITY,
                                   IDC_MEMO, IDC_CHOOSE_PAY_CODE, IDC_CHOOSE_PAYER,  IDC_SAVE_PAYER};
    for (int button : kButtons)
        if (id == button) {
            // Enter on a button presses it; it is posted as an ordinary click, so OnCommand
            // handles it like one made with the mouse.
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    // Handled here, so that the frame does not move the focus a second time.
    NextDlgCtrl();
    return TRUE;
}

// Writes the controls into the shared parameters; OnOK goes on only if the result is 1. The error
// text collects over all the steps and is passed to the last one.
int CEstravonDialog::SaveToParams() {
    std::vector<CParam>& params = *m_params;
    CString errors;
    auto put = [&](const char* name, const CString& value) { SetParamValue(params, name, value.GetString(), errors); };
    const long form = ItemCode(IDC_FORM_KIND);
    payreq::PutRequestHead(*this, params, form, m_forms, m_version, errors);

    // The amount: plain, or converted into the account's currency.
    const long kind = ConversionKind();
    const double amount = TypedAmount(IDC_AMOUNT), converted = TypedAmount(IDC_CONVERTED);
    const long currency = ItemCode(IDC_CURRENCY), convCurrency = ItemCode(IDC_CONV_CURRENCY);
    // Built once, so the text, names and spelling saved below all come from the same reading of
    // the fields.
    const sAmountTexts texts = MakeAmountTexts(amount, converted, kind, currency, convCurrency);
    SetText(IDC_AMOUNT_WORDS, texts.text);
    const bool conv = kind != 0;
    // Every parameter is written on each save, the unused ones as empty text. This matters when
    // the kind changes: a request turned from plain into a conversion must lose its A04 and ISO,
    // and the reverse must lose 026, AmConv and CurrConv. Kind 2, for example, gives Conv "2", an
    // empty A04 and 026 with the national currency.
    put("Conv", conv ? CodeOrEmpty(kind) : CString());
    put("ConvN", conv ? texts.convWord : CString());
    put("A04", conv ? CString() : AmountOrEmpty(amount));
    put("ISO", conv ? CString() : CodeOrEmpty(currency));
    put("ISON", conv || currency <= 0 ? CString() : texts.currencyName);
    put("026", conv ? CodeOrEmpty(currency) : CString());
    put("026N", conv && currency > 0 ? texts.currencyName : CString());
    put("AmConv", conv ? AmountOrEmpty(converted) : CString());
    put("AmConvS", conv && convCurrency > 0 ? texts.convSpelled : CString());
    put("CurrConv", conv ? CodeOrEmpty(convCurrency) : CString());
    put("CurrConvN", conv && convCurrency > 0 ? texts.convCurrencyName : CString());
    put("ABW", texts.text);

    const long payerBank = payreq::PutPayer(*this, params, errors);
    CString bank2;
    if (payerBank > 0) {
        char name[1024] = {};
        GetBankName(payerBank % 1000, name, MainConnection);
        // Cut to 255 characters before the replacements, which keep the length: one character for
        // one.
        bank2 = CString(name).Left(255);
        bank2.Replace("\\", "/");
        MakeUpperText(bank2);
    }
    put("Bank2", bank2);
    const payreq::sRequestTail tail{m_nonMember, m_limitPurpose1, m_limitPurpose2, IDC_DOC_NUMBER, IDC_DOC_DATE,
                                    m_memo, m_reestrId, m_reestrNumber, &m_reestrDate, form};
    return payreq::PutRequestTail(*this, params, tail, errors);
}

// ------------------------------------------------------------------ the frame

BEGIN_MESSAGE_MAP(CFenwarrowFrame, payreq::CRequestFrame)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CFenwarrowFrame::CFenwarrowFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                                 CWnd* parent)
    : CRequestFrame(IDD_FRAME, kRequestType, "Fenwarrow", mode, params, account, id, status, parent) {
    // Loads the type's definitions before the form and the checks look up captions and limits in
    // them.
    RequestType();
}

CFenwarrowFrame::~CFenwarrowFrame() = default;

void CFenwarrowFrame::CreateForm() {
    CModuleResourceManage resources(Instance());
    m_form = new CEstravonDialog(this);
    if (!m_form->CreateIn(this)) {
        // A form whose window could not be created is deleted and the pointer cleared; the frame's
        // other methods test it for null.
        delete m_form;
        m_form = nullptr;
        return;
    }
    // As wide as the form with room for its scroll bar.
    m_width = payreq::FrameWidthFor(*m_form);
}

void CFenwarrowFrame::LoadWindowSize() {
    CRect rect;
    GetWindowRect(&rect);
    // Without a form there is no computed width, so the dialog's own is used.
    const int width = m_width > 0 ? m_width : rect.Width();
    m_sizeMin = CSize(width, kMinHeight);
    const CString key = GetLayoutKey();
    const int cx = static_cast<int>(orn::profile::GetInt(key, "XSize", width));
    const int cy = static_cast<int>(orn::profile::GetInt(key, "YSize", kMinHeight));
    // Stored sizes can only enlarge the window: a saved height of 400 opens at 550, one of 700
    // stays 700.
    SetWindowPos(nullptr, 0, 0, std::max(cx, width), std::max(cy, kMinHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFenwarrowFrame::OnInitDialog() {
    CRequestFrame::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_REQUEST)), FALSE);
    // Tested after the base class has done its own initialization; without a form there is nothing
    // to lay out.
    if (!m_form) return FALSE;
    // The form over the client area but the buttons' strip; the buttons
    // centred below it.
    CRect client;
    GetClientRect(&client);
    m_form->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - kButtonsHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (ok && cancel) {
        CRect a, b;
        ok->GetWindowRect(&a);
        cancel->GetWindowRect(&b);
        const int gap = 10, total = a.Width() + gap + b.Width();
        // In a client area of 800 by 600 with two buttons 90 wide and 25 high, the pair takes 190,
        // so the first starts at 305, the second at 405, and both at height 565.
        const int left = (client.Width() - total) / 2, top = client.Height() - kButtonsHeight + (kButtonsHeight - a.Height()) / 2;
        // The window order is set along with the place: the form, then OK, then Cancel, which is
        // also the order the Tab key follows.
        ok->SetWindowPos(m_form, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        cancel->SetWindowPos(ok, left + a.Width() + gap, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Kept only now, since OnSize ignores every size that arrives before this is set.
    m_client = CSize(client.Width(), client.Height());
    m_form->SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // first control.
    return FALSE;
}

int CFenwarrowFrame::SaveForm() {
    return m_form ? m_form->SaveToParams() : 0;
}

// The request's own check runs first, as it completes the record that the second one then
// examines. The second names no field, so the control is reset to -1 and the focus stays where it
// is.
long CFenwarrowFrame::CheckQueryInternal(sQuery* query, CWnd* parent, int* controlId, int* page) {
    if (page) *page = -1;
    if (CheckRequest(*query, parent, controlId) != 1) return 0;
    if (controlId) *controlId = -1;
    return CheckInstruction(*query, parent) == 1 ? 1 : 0;
}

void CFenwarrowFrame::OnOK() {
    if (!payreq::OkMayStore(*this, m_form)) return;
    if (!m_form || SaveForm() != 1) return;

    sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = kRequestType;
    if (m_pAccount) query.Account = *m_pAccount;
    // The check completes this query in place and the same object goes to Store, so the saved
    // record holds the corrected priority and amount text.
    query.SetParams(*m_pParams);
    int control = -1, page = -1;
    if (CheckQueryInternal(&query, this, &control, &page) != 1) {
        // The field the check named, when the user can reach it.
        if (CWnd* c = control > 0 ? m_form->GetDlgItem(control) : nullptr)
            if (c->IsWindowEnabled() && c->IsWindowVisible()) c->SetFocus();
        return;
    }
    // What the register lists changed: the user says whether it may follow.
    if (m_nMode == 1 && m_form->ReestrId() != 0) {
        const CEstravonDialog::sListed was = m_form->Opened(), now = m_form->Typed();
        const bool differs = !(was.date == now.date) || was.number != now.number ||
                             CompareAmounts(was.amount, now.amount) != 0 || was.currency != now.currency;
        if (differs) {
            CModuleResourceManage resources(Instance());
            if (::MessageBox(GetSafeHwnd(), LoadString(9), "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                return;
        }
    }
    // A failed store keeps the dialog open, so nothing the user typed is lost.
    if (Store(query) == 1) EndDialog(IDOK);
}

int CFenwarrowFrame::Store(sQuery& query) {
    // Both register ids are passed, the chosen one and the one at opening, so a move between
    // registers can be told from an unchanged one. A missing status pointer counts as status 16.
    const payreq::sRequestSave save{kReestrType, m_form->ReestrId(), m_form->OpenReestrId(),
                                    EditedStatus(m_pStatus ? *m_pStatus : 16)};
    if (payreq::StoreRequest(*this, *this, query, save, LoadString) != 1) return 0;
    // Called only after a successful store; a failure returns before it.
    m_form->Stored();
    return 1;
}

void CFenwarrowFrame::OnSize(UINT type, int cx, int cy) {
    CRequestFrame::OnSize(type, cx, cy);
    // Size messages can arrive while the dialog is still being built, when there is neither a form
    // nor a previous size to work from.
    if (!m_form || m_client.cx <= 0) return;
    // The form follows the frame; the buttons stay centred below it.
    payreq::FollowFrameSize(*this, *m_form, m_client, cx, cy, 2);
}

void CFenwarrowFrame::OnPaint() {
    // Marks the whole window as painted without drawing anything; if it stayed invalid, Windows
    // would keep sending paint messages.
    ValidateRect(nullptr);
}

int RunRequestForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent) {
    return payreq::RunFrame<CFenwarrowFrame>(mode, params, account, id, status, parent);
}

} // namespace fenwarrow
