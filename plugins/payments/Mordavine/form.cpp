// The currency payment order form and its host dialog.
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analyticchoice.h"
#include "analyticselect.h"
#include "check.h"
#include "combos.h"
#include "controls/mirandel/stdres.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "dictionaries/pardoval/clientdict.h"
#include "docnumber.h"
#include "ids.h"
#include "outside/iverwold/iverwold.h"
#include "outside/jentravel/jentravel.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugrows.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/messages.h"
#include "plugins/payments/common/foreignclient.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/firmhelpers.h"
#include "plugins/payments/common/typedfields.h"
#include "plugins/payments/common/regularclients.h"
#include "querytype.h"
#include "squery.h"
#include "textfuncs.h"
#include "waitcursor.h"

using CLIENT_SQUERY::sQuery;

namespace mordavine {

namespace {

// Height in pixels kept free under the form for OK and Cancel. CreateForm and Layout take it off
// the host's client height and FitWholeForm adds it again, so the three must go on using one
// number.
constexpr int kButtonsBand = 45;
// Smallest window size in pixels. LoadWindowSize takes it as the default for a size not yet saved,
// FitWholeForm as its lower bound and OnGetMinMaxInfo as the limit for dragging.
constexpr int kMinWidth = 750, kMinHeight = 460;
// The space at the end belongs to the phrase. GarantText inserts and cuts out exactly this text,
// so ticking and unticking the box gives the purpose back without a stray space.
constexpr const char* kGarant = "(ГАРАНТИРОВАННЫЙ ПЛАТЕЖ) ";
// Capital Latin letters and digits: what the bank code and account edits of both banks accept.
// AttachTypedControls hands it to those four edits.
constexpr const char* kSymbolSetA = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// The beneficiary's UNP or INN.
constexpr const char* kSwiftSet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}";

// The index is the type code that the rest of the form compares with: 0 none, 1 Belarusian, 2
// Russian, 3 international. InitForm stores it as item data, and kOther is added as code 4 in
// edition 8 only. A new entry in the middle would shift the codes of orders already stored.
const char* const kCorrTypes[] = {"нет", "BY  (белорусский)", "RU  (российский)", "SW  (международный)"};
const char* const kOther = "ОТ  (произвольный)";

// The high bit of GetKeyState says that the key is down. PreTranslateMessage uses this to tell an
// Enter that saves from an Enter that only moves to the next control.
bool Held() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// MakeUpperCyr works in place on a zero-terminated buffer, so the text goes through a copy of its
// own and the argument stays as it was. GarantText relies on each character keeping its position,
// as it uses an index found in the upper-cased text on the original.
CString Upper(const CString& text) {
    std::string buffer(text.GetString());
    buffer.push_back('\0');
    MakeUpperCyr(buffer.data());
    return CString(buffer.c_str());
}

CString AmountText(double amount) {
    // A zero amount becomes an empty edit instead of "0.00"; 12.5 becomes "12.50".
    if (amount == 0) return CString();
    CString t;
    t.Format("%.2lf", amount);
    return t;
}

CIClientBYRDict* AsClientDict(CObject* object) {
    if (!object) return nullptr;
    // The classes are compared by name up the chain of base classes, so a dictionary derived from
    // CIClientBYRDict is accepted as well. The cast is done only after a name has matched; an
    // object of another class gives null, and the callers then fall back to the built-in client
    // list.
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

// Only the characters of the set are kept.
CString Keep(const CString& text, const char* set) {
    // The kept characters stay in their order, so the result equals the input exactly when nothing
    // was dropped. MendPurpose uses that comparison to decide whether the edit has to be
    // rewritten.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (std::strchr(set, text[i])) out += text[i];
    return out;
}

// Name and city of a bank as one upper-cased line for the Bank1 parameter. A code of zero or less
// has no bank and gives an empty text without asking the database.
CString Bank1Text(long code) {
    if (code <= 0) return CString();
    char name[1024] = {}, city[1024] = {};
    GetBankName(code, name, MainConnection);
    GetCityName(code, city, MainConnection);
    CString text = name;
    // The city is appended only when it holds more than blanks, so a bank without one leaves no
    // space at the end.
    if (!CString(city).Trim().IsEmpty()) text += CString(" ") + city;
    text.Replace("\\", "/");
    return Upper(text);
}

} // namespace

// ------------------------------------------------------------------ the form

CValPlatDialog::CValPlatDialog(CMordavineHost* host) : CFormView(IDD_FORM), m_host(host) {
    // A control taking the focus comes into sight seven steps below the top.
    SetFocusScrollMargin(7);
    // m_params points at the caller's own list, not at a copy: LoadFromParams reads it and
    // SaveToParams writes the values back into it. The list and the host must therefore outlive
    // the form.
    m_mode = host->m_nMode;
    m_params = host->m_pParams;
    m_bankNo = FormBankNo();
    // The payer: the client of the account, else the organisation.
    if (MainConnection) {
        // A result other than 1 is shown but does not stop the construction, so the form still
        // opens with whatever payer data was obtained. The client code found here is what the next
        // call looks the payer up by.
        long rc = LoadAccountClientCode(*MainConnection, host->m_pAccount ? *host->m_pAccount : Account(),
                                        &m_clientCode);
        if (rc != 1) ShowError(rc, MainConnection, nullptr);
        std::string name, unp, address;
        rc = LoadPayerRequisites(*MainConnection, m_clientCode, *GetPassport(), name, unp, address);
        if (rc != 1) ShowError(rc, MainConnection, nullptr);
        m_clientName = name.c_str();
        // A payer without a UNP is held as "0", the same sign for "none" that the third party's
        // UNP edit shows.
        m_clientUnp = unp.empty() ? "0" : unp.c_str();
        m_clientAddress = address.c_str();
    }
    LoadAnalyticNames(m_list558, 558, MainConnection, 1);
    LoadAnalyticNames(m_list571, 571, MainConnection, 1);
    OrderType();
    // Each kept empty with its loader's text when it cannot be had.
    m_swift.LoadClass("CStdSWIFTForms", "Iverwold.dll");
    // The three holders are members, so each object obtained from them stays usable while the form
    // lives. The choice methods ask a holder for its object at the moment of the click and show
    // its error text when there is none.
    m_russian.LoadClass("CStdRUSBicForms", "Jentravel.dll");
    m_chooser.LoadClass("CAnalyticSelectVal", "_yrvolin.dll");
}

CValPlatDialog::~CValPlatDialog() {
    // BM_SETIMAGE leaves the bitmap with the one who loaded it, so the form has to delete both. A
    // handle that was never loaded is null and is skipped.
    if (m_searchBitmap) ::DeleteObject(m_searchBitmap);
    if (m_addBitmap) ::DeleteObject(m_addBitmap);
}

// Creates the window and then fills it. InitForm has to come after Create, because it attaches the
// typed edits to controls that exist only once the template has been built. WS_BORDER makes the
// window larger than its client area, which FitWholeForm allows for.
BOOL CValPlatDialog::CreateIn(CWnd* host, const CRect& rect) {
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, host, IDD_FORM)) return FALSE;
    InitForm();
    // The choice buttons show the control library's magnifying glass.
    if (!m_searchBitmap) m_searchBitmap = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_SEARCH));
    for (int id : {IDC_CORR_CHOOSE, IDC_BANK_CHOOSE, IDC_CLIENT_CHOOSE, IDC_QUEUE_CHOOSE})
        if (CWnd* button = GetDlgItem(id))
            button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_searchBitmap));
    // The handle is loaded once and kept in a member, since the button goes on drawing from it; a
    // local that is freed at the end of this method would leave the button without its picture.
    if (!m_addBitmap) m_addBitmap = ::LoadBitmap(Instance(), MAKEINTRESOURCE(IDB_ADD_CLIENT));
    SendDlgItemMessage(IDC_CLIENT_ADD, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_addBitmap));
    m_created = true;
    return TRUE;
}

CString CValPlatDialog::Text(int id) const {
    return ControlText(const_cast<CValPlatDialog*>(this), id);
}

void CValPlatDialog::SetText(int id, const CString& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

void CValPlatDialog::Show(int id, bool show) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CValPlatDialog::Enable(int id, bool enable) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(enable);
}

double CValPlatDialog::Amount(int id) const {
    // The amount edits write their amounts with group separators: they read them back.
    MoneyEdit* edit = id == IDC_AMOUNT ? &m_amountEdit : id == IDC_CONV_AMOUNT ? &m_convAmountEdit : nullptr;
    // Before the typed edit has a window its value cannot be asked for, so the plain text of the
    // control is parsed instead.
    if (edit && edit->GetSafeHwnd()) return edit->GetValue().ToDouble();
    CString t = Text(id).Trim();
    // The text is brought to the form Money reads: "1 234,50" becomes "1234.50". An empty or
    // unreadable text counts as 0, so callers cannot tell it from a typed zero.
    t.Replace(",", ".");
    t.Remove(' ');
    if (t.IsEmpty()) return 0;
    try {
        return Money(t.GetString()).ToDouble();
    } catch (...) {
        return 0;
    }
}

double CValPlatDialog::Rate() const {
    // A comma is accepted as the decimal sign: "2,05" gives 2.05. An empty edit gives 0, which
    // RecomputeAmountText takes as "no rate" and so never divides by it.
    CString t = Text(IDC_RATE).Trim();
    t.Replace(",", ".");
    return std::strtod(t.GetString(), nullptr);
}

Date CValPlatDialog::TypedDate(int id, bool* readable) const {
    // An empty edit and an unreadable one both give the zero date; only the flag tells them apart.
    // Empty counts as readable. SaveToParams needs the difference to pass a mistyped order date on
    // as it was typed.
    if (readable) *readable = true;
    const CString t = Text(id).Trim();
    if (t.IsEmpty()) return Date(0L);
    try {
        return Date(t.GetString(), Date::GetFormat());
    } catch (...) {
        if (readable) *readable = false;
        return Date(0L);
    }
}

void CValPlatDialog::SetDate(int id, const Date& date) {
    char text[Date::StrSize] = {};
    date.ToStr(text, Date::GetFormat());
    SetText(id, text);
}

// With both arguments zero the message moves the focus to the next control that has a tab stop.
// Going through the dialog's message instead of SetFocus also keeps the default button marking
// right.
void CValPlatDialog::NextControl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

// The code comes from the item data, not from the position: 0 is OUR, 1 BEN, 2 SHA and -1 no
// choice. Edition 2 has no "Нет" entry, so the same position means different codes in different
// editions.
long CValPlatDialog::ChargesCode() const {
    return SelectedCode(GetDlgItem(IDC_CHARGES));
}

// The template's controls as the typed edits and lists of the control library.
void CValPlatDialog::AttachTypedControls() {
    // Must run before anything uses the typed members: InitForm reloads the currency lists right
    // after it, and Amount reads through the money edits as soon as they have a window.
    const auto attach = [this](CWnd& control, int id) { AttachTypedControl(*this, control, id); };
    attach(m_currencyCombo, IDC_CURRENCY);
    attach(m_convCurrencyCombo, IDC_CONV_CURRENCY);
    attach(m_dateEdit, IDC_DATE);
    attach(m_execDateEdit, IDC_EXEC_DATE);
    attach(m_amountEdit, IDC_AMOUNT);
    attach(m_convAmountEdit, IDC_CONV_AMOUNT);
    attach(m_rateEdit, IDC_RATE);
    attach(m_budgetCodeEdit, IDC_BUDGET_CODE);
    attach(m_thirdUnpEdit, IDC_THIRD_UNP);
    AttachRestrictedEdits(*this,
                          {{&m_corrCodeEdit, IDC_CORR_CODE},
                           {&m_bankCodeEdit, IDC_BANK_CODE},
                           {&m_corrAccEdit, IDC_CORR_ACC},
                           {&m_recAccEdit, IDC_REC_ACC}},
                          kSymbolSetA);
    attach(m_recUnpEdit, IDC_REC_UNP);
    // The beneficiary's number gets a wider set than the codes and accounts: small letters and
    // punctuation are allowed too.
    m_recUnpEdit.SetValidSymbols(kSwiftSet);
    m_recUnpEdit.SetZeroShow(FALSE);
}

// Opening, the window's part: lists, limits, values, the edition's layout and
// the rules that follow the values.
void CValPlatDialog::InitForm() {
    // The order of the steps matters. The lists are filled before a value is selected in them, the
    // limits are known before LoadFromParams cuts texts to them, and the rules come last because
    // they read the values and the layout. Moving a rule ahead of LoadFromParams would apply it to
    // the defaults.
    orn::plug::WaitCursor wait;
    AttachTypedControls();
    m_currencyCombo.Reload();
    m_convCurrencyCombo.Reload();
    if (CWnd* charges = GetDlgItem(IDC_CHARGES)) {
        const std::pair<const char*, long> items[] = {
            {"Нет", -1},
            {"Полностью за счет плательщика (OUR)", 0},
            {"Полностью за счет получателя (BEN)", 1},
            {"Расходы банка за счет плательщика, а банков корр. с получателя (SHA)", 2}};
        for (const auto& [text, code] : items) {
            // Edition 2 has no "Нет": an order there always names who bears the charges.
            // LoadFromParams matches this by turning a stored order without a mark into OUR.
            if (code == -1 && m_bankNo == 2) continue;
            const LRESULT at = charges->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            // The code is tied to the position the list returned, so it stays right when the first
            // entry was left out.
            charges->SendMessage(CB_SETITEMDATA, at, code);
        }
        SelectCode(charges, 0);
    }
    // Both type lists hold the same codes, but the bank's has no "нет" and so runs one position
    // behind: code 2 is at position 2 for the correspondent and at position 1 for the bank.
    // Loading and saving the types do the same shift. The positions are counted, not taken from
    // the answer, so these lists must not be sorted.
    for (int i = 0; i < 4; ++i) {
        SendDlgItemMessage(IDC_CORR_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCorrTypes[i]));
        SendDlgItemMessage(IDC_CORR_TYPE, CB_SETITEMDATA, i, i);
        if (i > 0) {
            SendDlgItemMessage(IDC_BANK_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCorrTypes[i]));
            SendDlgItemMessage(IDC_BANK_TYPE, CB_SETITEMDATA, i - 1, i);
        }
    }
    // Code 4 follows the shift above: position 4 in the correspondent's list, position 3 in the
    // bank's.
    if (m_bankNo == 8) {
        SendDlgItemMessage(IDC_CORR_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kOther));
        SendDlgItemMessage(IDC_CORR_TYPE, CB_SETITEMDATA, 4, 4);
        SendDlgItemMessage(IDC_BANK_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kOther));
        SendDlgItemMessage(IDC_BANK_TYPE, CB_SETITEMDATA, 3, 4);
    }
    SetText(IDC_SENDER, m_clientName);
    SetText(IDC_PAYER_UNP, m_clientUnp);
    SetText(IDC_THIRD_UNP, "0");
    // US dollars are only a start value; LoadFromParams then selects the currency of the account
    // or of the stored order.
    SelectCode(GetDlgItem(IDC_CURRENCY), 840);
    // The additional parameters start from their defaults. For a new order nothing else sets them
    // here, since LoadFromParams reads them only for an edited or copied one.
    m_dop = sDopValues();
    ApplyParamFormats();
    LoadFromParams();
    // The last three digits of the bank's own MFO are its code in the bank dictionary: an MFO
    // ending in 365 gives 365. SaveToParams writes the BIC and the name found by this code as MFO1
    // and Bank1.
    m_ownBankCode = GetGlobalData()->MFO % 1000;
    if (const char* bic = CBankDict::GetBICbyCode(m_ownBankCode)) m_ownBic = bic;
    UpdateUnpLabel();
    // The currency follows the payer's account, so it is shown but cannot be changed by hand.
    Enable(IDC_CURRENCY, false);
    ApplyLayout();
    // The identity document is appended to the sender for display only, once the sender and the
    // document's fields have been loaded. SaveToParams strips it again before it writes the
    // parameter.
    if (m_isFiz == 1) RebuildSender();
    if (m_bankNo == 7 || m_bankNo == 8) {
        BankTypeRule(false);
        if (m_bankNo == 8) CorrTypeRule();
    }
    // Comes before ChargesRule because a salary list may select the type of the beneficiary's
    // bank, and ChargesRule reads that type in edition 17.
    SalaryListRules();
    ChargesRule();
    PayerKindRule();
    UrgencyCaption();
    // Runs ChargesExtras and RecomputeAmountText itself, so the amount in words and the amount to
    // debit are filled even if the user touches nothing.
    ConversionRule();
    ChargesExtras();
}

void CValPlatDialog::ApplyLayout() {
    Show(IDC_CODE_BUTTON, true);
    if (m_bankNo == 2) {
        // When the record with code 10 is in list 571, the CBU number is cleared and hidden;
        // otherwise its button is shown, as in the other editions.
        bool code10 = FindRecordByCode(m_list571, 10) != nullptr;
        if (code10) {
            Show(IDC_CBU_LABEL, false);
            Show(IDC_CBU, false);
            SetText(IDC_CBU, "");
        } else {
            Show(IDC_CBU_BUTTON, true);
        }
        // The execution date is emptied as well as hidden. Otherwise SaveToParams would still
        // write the date of a stored order that the user can no longer see.
        SetText(IDC_EXEC_DATE, "");
        Show(IDC_EXEC_DATE, false);
        Show(IDC_EXEC_LABEL, false);
    } else {
        Show(IDC_CBU_BUTTON, true);
    }
    if (m_bankNo == 4 || m_bankNo == 8) {
        // The urgency gets its third state, "нет".
        if (CWnd* urgent = GetDlgItem(IDC_URGENT)) urgent->ModifyStyle(0x0F, BS_AUTO3STATE);
    }
    if (m_bankNo == 8) {
        Enable(IDC_CORR_CODE, false);
        Enable(IDC_BANK_CODE, false);
    }
    if (m_bankNo == 7) {
        Show(IDC_CONTRACTS, true);
        // The payer's UNP by the account's balance account.
        const long balance = m_payer.GetBalance();
        const bool ownRange = balance == 3121 || balance == 3122 || balance == 3123 || balance == 3125;
        char setting[256] = {};
        GetBankSetting(24, setting, MainConnection);
        if (ownRange && std::strlen(setting) >= 8) {
            // In an edited order (mode 1) the UNP read from its parameters is left alone; only new
            // and copied orders get one filled in here.
            if (m_mode != 1) SetText(IDC_PAYER_UNP, setting);
        } else if (ownRange) {
            if (m_mode != 1) SetText(IDC_PAYER_UNP, "");
            // Without a usable setting the number has to be typed, so the edit is both enabled and
            // taken out of its read-only state; either one alone would still block the input.
            Enable(IDC_PAYER_UNP, true);
            SendDlgItemMessage(IDC_PAYER_UNP, EM_SETREADONLY, FALSE);
        } else if (m_mode != 1) {
            SetText(IDC_PAYER_UNP, m_clientUnp);
        }
    }
    if (m_bankNo == 19) {
        SetText(IDC_EXEC_DATE, "");
        Show(IDC_EXEC_DATE, false);
        Show(IDC_EXEC_LABEL, false);
        // In edition 19 the order is dated with the current day and the field is locked. This runs
        // after LoadFromParams, so it also replaces the date of a stored order. The time part is
        // zeroed to leave a plain date.
        Enable(IDC_DATE, false);
        Date today;
        today.SetCurrent();
        today.ResetZeroTime();
        SetDate(IDC_DATE, today);
    }
    if (m_bankNo != 2) Show(IDC_GARANT, false);
}

// ------------------------------------------------------------------ parameters

void CValPlatDialog::ApplyParamFormats() {
    if (!m_params) return;
    for (const CParam& p : *m_params) {
        const CString format = p.Format;
        // Only character and numeric formats carry a length. "N13" is passed over, so a field with
        // that format keeps the edit's own limit.
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        const int n = GetParamFormatLimit(format.GetString());
        if (n <= 0) continue;
        const CString name = p.ShortName();
        // EM_LIMITTEXT holds back typing, but not a text set by the program. That is why the
        // limits of the sender, the address and the issuing department are also kept in members:
        // LoadFromParams cuts its texts to them itself.
        const std::pair<const char*, int> edits[] = {{"Number", IDC_NUMBER},
                                                     {"BankName", IDC_BANK_NAME},
                                                     {"BankCode", IDC_BANK_CODE},
                                                     {"Receiver", IDC_REC_NAME},
                                                     {"OrderOfPayment", IDC_PURPOSE},
                                                     {"CorrAcc", IDC_CORR_ACC},
                                                     {"CorrBankCode", IDC_CORR_CODE},
                                                     {"CorrBenBank", IDC_CORR_BANK},
                                                     {"UNNSend", IDC_PAYER_UNP},
                                                     {"AccRec", IDC_REC_ACC},
                                                     {"UNN2", IDC_THIRD_UNP},
                                                     {"OchPlat", IDC_QUEUE},
                                                     {"CBU2", IDC_CBU},
                                                     {"UNNRec", IDC_REC_UNP},
                                                     {"Sender", IDC_SENDER},
                                                     {"NameAdr", IDC_PAYER_ADDRESS},
                                                     {"NCode", IDC_BUDGET_CODE}};
        for (const auto& [n2, id] : edits)
            if (name == n2) SendDlgItemMessage(id, EM_LIMITTEXT, n);
        // These limits are kept for later use. Those in m_dopLimits go to the additional
        // parameters dialog, whose edits do not exist yet at this point.
        if (name == "UNNRec") m_unpLimit = n;
        if (name == "Course" && m_rateEdit.GetSafeHwnd()) ApplyRateFormat(m_rateEdit, format.GetString());
        if (name == "NCode") m_budgetCodeEdit.SetZeroShow(FALSE);
        if (name == "Sender") m_senderLimit = n;
        if (name == "NameAdr") m_addressLimit = n;
        if (name == "PassDep") m_depLimit = n;
        if (name == "CO") m_dopLimits.co = n;
        if (name == "PN1") m_dopLimits.pn1 = n;
        if (name == "PN2") m_dopLimits.pn2 = n;
        if (name == "PSPField2") m_dopLimits.field2 = n;
        if (name == "PltDetail1") m_dopLimits.info = n;
        if (name == "PltDetail2") m_dopLimits.detail2 = n;
    }
}

// Fills the form by mode: 0 is a new order, 1 an edited one, 2 a copy. New and copied orders get
// the next number, the operating day and the payer's data of today; edited and copied ones read
// the payment itself from the parameters. Only an edited order takes number, date, sender,
// currency and identity document from its own record.
void CValPlatDialog::LoadFromParams() {
    if (!m_params) return;
    std::vector<CParam>& params = *m_params;
    // The readers below gather the names of the parameters that could not be read, so the user
    // gets one message with all of them instead of a box for each.
    CString failed;
    CString err;
    auto text = [&](const char* name, CString& value) {
        if (GetParamValue(params, name, value, err) != 0) failed += CString(name) + " ";
        return value;
    };
    auto number = [&](const char* name, long fallback) {
        CString v;
        if (GetParamValue(params, name, v, err) != 0) {
            failed += CString(name) + " ";
            return fallback;
        }
        v.Trim();
        // An empty value is normal and gives the fallback without being reported. Base 10 is fixed
        // so that zeros in front do no harm: a document type stored as "05" reads as 5, where
        // automatic detection would take it for octal.
        return v.IsEmpty() ? fallback : std::strtol(v.GetString(), nullptr, 10);
    };
    auto date = [&](const char* name) {
        CString v;
        if (GetParamValue(params, name, v, err) != 0) {
            failed += CString(name) + " ";
            return Date(0L);
        }
        // An empty date is the zero date and no failure; only a text that is there but cannot be
        // read is added to the list.
        if (v.Trim().IsEmpty()) return Date(0L);
        try {
            return Date(v.GetString(), Date::GetFormat());
        } catch (...) {
            failed += CString(name) + " ";
            return Date(0L);
        }
    };
    auto money = [&](const char* name) {
        CString v;
        if (GetParamValue(params, name, v, err) != 0) {
            failed += CString(name) + " ";
            return 0.0;
        }
        if (v.Trim().IsEmpty()) return 0.0;
        try {
            return Money(v.GetString()).ToDouble();
        } catch (...) {
            failed += CString(name) + " ";
            return 0.0;
        }
    };
    try {
        // The client's address, upper-cased, when the list carries it.
        if (FindParamByShortName(params, "_Address")) {
            CString a;
            if (GetParamValue(params, "_Address", a, err) != 0 ||
                SetParamValue(params, "_Address", Upper(a).GetString(), err) != 0)
                failed += "_Address ";
        }
        char setting[256] = {};
        // Bank setting 9 says whether the payer is an entrepreneur; the value 1 switches on the
        // address and the identity document. An edited order later replaces it with its own IsFiz.
        GetBankSetting(9, setting, MainConnection);
        m_isFiz = std::atol(setting);
        if (m_bankNo == 2) {
            sChoiceAnalytic code = GetChoiceAnalytic(571, 16, 3571, MainConnection);
            // In edition 2 the analytic record 571/16, when it exists and is not open, switches
            // the entrepreneur's fields off whatever the setting says.
            if (code.AnalyticCode == 16 && code.AnalyticType == 571 && !code.IsOpen) m_isFiz = 0;
        }
        if (m_mode == 0 && (m_bankNo == 4 || m_bankNo == 8)) CheckDlgButton(IDC_URGENT, 2);
        // The account as IBAN and its currency.
        if (m_host->m_pAccount) m_payer = PayerIban(*m_host->m_pAccount, &m_accountCurrency);
        char printable[IBAN::PrintSize] = {};
        if (!m_payer.IsEmpty()) m_payer.Get(printable, sizeof printable, IBAN_PRINTABLE);
        SetText(IDC_ACCOUNT, printable);
        if (m_mode == 0 || m_mode == 2) {
            SetText(IDC_NUMBER, NextDocNumber(MainConnection, kQueryType).c_str());
            SetDate(IDC_DATE, GetGlobalData()->OperDate);
            SelectCode(GetDlgItem(IDC_CURRENCY), m_accountCurrency);
            if (m_bankNo != 8) SetText(IDC_PAYER_ADDRESS, m_clientAddress);
            if (m_isFiz == 1) {
                // Edition 8 has no separate address field in use, so the address is joined to the
                // name and the whole is cut to the format's limit. The other editions keep the
                // address apart and cut the name to 70 characters.
                CString sender = m_clientName;
                if (m_bankNo == 8) {
                    if (m_clientAddress.GetLength() > 1) sender += " " + m_clientAddress;
                    if (m_senderLimit > 0) sender = sender.Left(m_senderLimit);
                } else {
                    sender = sender.Left(70);
                    SendDlgItemMessage(IDC_SENDER, EM_LIMITTEXT, 70);
                    if (m_addressLimit > 0)
                        SetText(IDC_PAYER_ADDRESS, Text(IDC_PAYER_ADDRESS).Left(m_addressLimit));
                }
                SetText(IDC_SENDER, sender);
                char s16[256] = {}, s17[256] = {}, s18[256] = {}, s11[256] = {}, s19[256] = {};
                GetBankSetting(16, s16, MainConnection);
                GetBankSetting(17, s17, MainConnection);
                GetBankSetting(18, s18, MainConnection);
                GetBankSetting(11, s11, MainConnection);
                GetBankSetting(19, s19, MainConnection);
                // An unset document type becomes -1. Everything below 1 counts as "not given",
                // both in the warning that follows and in SaveToParams, which then writes an empty
                // type.
                m_passType = s16[0] ? std::atol(s16) : -1;
                m_passNumber = s17;
                // The zero date stands for "not given". An unreadable setting leaves it in place,
                // so it ends in the same warning as a missing one.
                m_passDate = Date(0L);
                if (s18[0]) try {
                        m_passDate = Date(s18, Date::GetFormat());
                    } catch (...) {
                    }
                m_passDep = Upper(m_depLimit > 0 ? CString(s11).Left(m_depLimit) : CString(s11));
                m_passIdent = s19;
                if (m_passType < 1 || m_passNumber.IsEmpty() || m_passDate.ToLong() == 0 ||
                    m_passDep.IsEmpty())
                    ::MessageBox(
                        GetSafeHwnd(),
                        "Не заданы все или некоторые реквизиты документа, удостоверяющего личность ИП.\n"
                        "Необходимо заполнить данные поля в паспорте организации.",
                        "Сообщение", MB_OK | MB_ICONWARNING);
            }
            SetText(IDC_SENDER, Upper(Text(IDC_SENDER)));
            SetText(IDC_PAYER_ADDRESS, Upper(Text(IDC_PAYER_ADDRESS)));
        }
        // Positions in the two lists, not type codes; -1 selects nothing. Edition 8 starts a new
        // order with the first entry of each list.
        m_corrType = m_bankNo == 8 ? 0 : -1;
        m_bankType = m_bankNo == 8 ? 0 : -1;
        if (m_mode == 1 || m_mode == 2) {
            CString v;
            if (m_mode == 1) {
                SetText(IDC_NUMBER, text("Number", v));
                SetDate(IDC_DATE, date("Date"));
                SetText(IDC_SENDER, text("Sender", v));
                SelectCode(GetDlgItem(IDC_CURRENCY), number("026", 0));
                SetDate(IDC_EXEC_DATE, date("SrokPlt"));
                // The order's own sign wins over the bank setting, so an order made before the
                // setting was changed opens as it was made.
                m_isFiz = number("IsFiz", m_isFiz);
                m_passType = number("PassT", -1);
                m_passNumber = text("PassN", v);
                m_passDate = date("PassDate");
                m_passDep = text("PassDep", v);
                m_passIdent = text("PassIdent", v);
                if (m_isFiz == 1) SetText(IDC_PAYER_ADDRESS, text("NameAdr", v));
            }
            SetText(IDC_AMOUNT, AmountText(money("005")));
            SetText(IDC_BANK_CODE, text("BankCode", v));
            SetText(IDC_BANK_NAME, text("BankName", v));
            SetText(IDC_REC_ACC, text("AccRec", v));
            // The account as loaded is remembered. OnCommand offers to add the client only once
            // the edit holds a different account.
            m_recAccountHeld = v;
            SetText(IDC_REC_NAME, text("Receiver", v));
            text("OrderOfPayment", v);
            // The stored purpose may contain line breaks; each one becomes a single space.
            v.Replace("\r\n", " ");
            SetText(IDC_PURPOSE, v);
            CheckDlgButton(IDC_OPORO, number("OPORO", 0) == 1);
            CheckDlgButton(IDC_OUROUR, number("OUROUR", 0) == 1);
            CString x, y, z;
            text("X", x), text("Y", y), text("Z", z);
            // The charges are stored as three marks, one of which holds "X": X for OUR, Y for BEN,
            // Z for SHA. With Y marked the code is 1; with none it is -1.
            long charges = x == "X" ? 0 : y == "X" ? 1 : z == "X" ? 2 : -1;
            if (m_bankNo == 2 && charges == -1) charges = 0;
            SelectCode(GetDlgItem(IDC_CHARGES), charges);
            SetText(IDC_CORR_CODE, text("CorrBankCode", v));
            // Remembered now because v is used again for the following parameters; the
            // correspondent's type further down depends on it.
            const bool corrCodeGiven = !v.Trim().IsEmpty();
            SetText(IDC_CORR_ACC, text("CorrAcc", v));
            SetText(IDC_CORR_BANK, text("CorrBenBank", v));
            SetText(IDC_CBU, text("CBU2", v));
            text("IsQuick", v);
            // An order without a stored urgency opens as "нет" in editions 4 and 8, which have the
            // third state, and as not urgent elsewhere.
            long urgent = v.Trim().IsEmpty() ? ((m_bankNo == 4 || m_bankNo == 8) ? 2 : 0) : std::atol(v);
            CheckDlgButton(IDC_URGENT, static_cast<UINT>(urgent));
            SetText(IDC_PAYER_UNP, text("UNNSend", v));
            text("UNNRec", v);
            // A stored "0" means that there is no number and is shown as an empty edit;
            // SaveToParams treats a typed "0" the same way.
            SetText(IDC_REC_UNP, v == "0" ? CString() : v);
            CheckDlgButton(IDC_CONV, number("Conv", 0) == 1);
            SetText(IDC_CONV_AMOUNT, AmountText(money("AmConv")));
            SelectCode(GetDlgItem(IDC_CONV_CURRENCY), number("CurrConv", 0));
            text("Course", v);
            SetText(IDC_RATE, std::strtod(v.GetString(), nullptr) != 0
                                  ? RateText(std::strtod(v.GetString(), nullptr))
                                  : CString());
            CheckDlgButton(IDC_REVERSE, number("ConvRev", 0) == 1);
            // The order of payment starts empty in an edited or copied order.
            text("OchPlat", v);
            SetText(IDC_QUEUE, "");
            text("NCode", v);
            SetText(IDC_BUDGET_CODE, v);
            text("UNN2", v);
            // The third party's number works the other way round: the edit shows "0" for none, and
            // SaveToParams turns that back into an empty parameter.
            SetText(IDC_THIRD_UNP, v.IsEmpty() ? CString("0") : v);
            m_dop.co = text("CO", v);
            m_dop.pn1 = text("PN1", v);
            m_dop.pn2 = text("PN2", v);
            m_dop.num3 = text("PSPNum3", v);
            m_dop.noRegistration = number("PSPNoReg", 0) == 1;
            text("PSPDate", v);
            m_dop.pspDate = Date(0L);
            // The date is kept as six digits, day, month and two-digit year: "050324" is 5 March
            // 2024. Any other length leaves the zero date. SaveToParams writes the same form.
            if (v.GetLength() == 6) {
                try {
                    m_dop.pspDate = Date(static_cast<unsigned char>(std::atoi(v.Left(2).GetString())),
                                         static_cast<unsigned char>(std::atoi(v.Mid(2, 2).GetString())),
                                         2000 + std::atoi(v.Mid(4, 2).GetString()));
                } catch (...) {
                    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CValPlatDialog::OnInitDialog",
                                        "Ошибка при преобразовании параметра в тип Date");
                }
            }
            m_dop.pspSum = money("PS_Sum");
            m_dop.pspCurrency = number("PSPCurr", -1);
            m_dop.pCurr = number("PCurr", -1);
            m_dop.pdc = number("PDC", -1);
            m_dop.ptc = number("PTC", -1);
            m_dop.pcc = number("PCC", -1);
            text("AccComm", v);
            m_dop.commAccount.Clear();
            if (!v.Trim().IsEmpty()) {
                m_dop.commAccount.Set(v.GetString());
                // Only an IBAN is kept as the commission account.
                if (m_dop.commAccount.IsNative()) m_dop.commAccount.Clear();
            }
            m_dop.commCurrency = number("AccCommCurr", -1);
            m_dop.field2 = text("PSPField2", v);
            m_dop.info = text("PltDetail1", v);
            m_dop.detail2 = text("PltDetail2", v);
            // The payment passport's sum and the amount to debit belong to edition 2. Elsewhere
            // they are reset, so values that came with a stored order are not saved again.
            if (m_bankNo == 2) {
                m_dop.spisAmount = money("AmountSpis");
                m_dop.spisCurrency = number("ValSpis", -1);
            } else {
                m_dop.pspSum = 0;
                m_dop.pspCurrency = -1;
                m_dop.spisAmount = 0;
                m_dop.spisCurrency = -1;
            }
            text("TypeBankCorr", v);
            // Without a stored type the correspondent's code decides: no code means "нет",
            // position 0; a code of unknown kind selects nothing, so the user has to say what it
            // is.
            m_corrType = v.Trim().IsEmpty() ? (corrCodeGiven ? -1 : 0) : std::atoi(v);
            text("TypeBank", v);
            // The stored type is the code, the list counts from zero: "2" selects position 1, the
            // Russian entry. SaveToParams adds the one again.
            m_bankType = v.Trim().IsEmpty() ? -1 : std::atoi(v) - 1;
            if (m_bankNo == 2) CheckDlgButton(IDC_GARANT, number("GarantPlt", 0) == 1);
        }
        if (!failed.IsEmpty()) {
            ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                         MB_OK | MB_ICONWARNING);
            return;
        }
        SendDlgItemMessage(IDC_CORR_TYPE, CB_SETCURSEL, static_cast<WPARAM>(m_corrType));
        SendDlgItemMessage(IDC_BANK_TYPE, CB_SETCURSEL, static_cast<WPARAM>(m_bankType));
    } catch (...) {
        ::MessageBox(GetSafeHwnd(), "Произошло неизвестное исключение при записи параметров из БД!",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
    }
}

// Writes the form into the caller's parameters and returns 1, or 0 when something could not be
// written. The parameters are set one after another and the chain stops at the first failure, so
// err describes that one, while the values before it have already been changed.
int CValPlatDialog::SaveToParams() {
    if (!m_params) return 0;
    std::vector<CParam>& params = *m_params;
    CString err;
    try {
        auto fail = [&]() {
            if (!err.IsEmpty()) ::MessageBox(GetSafeHwnd(), err, "Предупреждение", MB_OK | MB_ICONWARNING);
            return 0;
        };
        auto put = [&](const char* name, const CString& value) {
            return SetParamValue(params, name, value.GetString(), err) == 0;
        };
        auto putNumber = [&](const char* name, long value) {
            CString t;
            t.Format("%ld", value);
            return put(name, t);
        };
        auto putDate = [&](const char* name, const Date& value) {
            char t[Date::StrSize] = {};
            value.ToStr(t, Date::GetFormat());
            return put(name, t);
        };
        auto putMoney = [&](const char* name, double value) {
            CString t;
            t.Format("%.2lf", value);
            return put(name, t);
        };
        bool readable = true;
        const Date date = TypedDate(IDC_DATE, &readable);
        const long currency = SelectedCode(GetDlgItem(IDC_CURRENCY));
        const bool conv = IsDlgButtonChecked(IDC_CONV) == BST_CHECKED;
        const long convCurrency = SelectedCode(GetDlgItem(IDC_CONV_CURRENCY));
        const double amount = Amount(IDC_AMOUNT);
        CString sender = Text(IDC_SENDER);
        // Takes off the identity document that RebuildSender appended, using the block remembered
        // in m_docBlock. If it were left in, it would be stored with the name and appended a
        // second time at the next opening.
        sender = StripDocBlock(sender.GetString(), m_docBlock);
        char acc[IBAN::TextSize + 1] = {};
        if (!m_payer.IsEmpty()) m_payer.Get(acc, sizeof acc, IBAN_STORED);
        CString unnRec = Text(IDC_REC_UNP).Trim();
        if (unnRec == "0") {
            unnRec.Empty();
            SetText(IDC_REC_UNP, "");
        }
        CString ncode = Text(IDC_BUDGET_CODE).Trim();
        if (ncode == "0") ncode.Empty();
        // The payment code is padded with zeros to five digits, "123" to "00123". An empty code or
        // a "0" stays empty and is not padded.
        while (!ncode.IsEmpty() && ncode.GetLength() < 5)
            ncode = "0" + ncode;
        CString unn2 = Text(IDC_THIRD_UNP).Trim();
        if (unn2 == "0") unn2.Empty();
        const long charges = ChargesCode();
        const sAmountTexts texts =
            MakeAmountTexts(currency, amount, conv, convCurrency, Amount(IDC_CONV_AMOUNT), Rate(), m_bankNo);
        CString m05;
        // M05 is filled only without conversion, as is I32 below. The national currency is written
        // without decimals as long as IsDenomination gives 0: 1500 becomes "1500", otherwise
        // "1500.00".
        if (!conv) {
            if (currency == GetGlobalData()->NatCurrency && IsDenomination(MainConnection) == 0)
                m05.Format("%.0lf", amount);
            else
                m05.Format("%.2lf", amount);
        }
        // A date that is typed but no date is written as typed: the check names it.
        const bool ok =
            put("Number", Text(IDC_NUMBER).Trim()) &&
            (readable ? putDate("Date", date) : put("Date", Text(IDC_DATE).Trim())) &&
            putMoney("005", amount) && putNumber("026", currency) && put("Sender", sender) &&
            put("Acc", acc) && put("BankCode", Text(IDC_BANK_CODE).Trim()) &&
            put("BankName", Text(IDC_BANK_NAME)) && put("MFO1", m_ownBic) &&
            put("Bank1", Bank1Text(m_ownBankCode)) && put("AccRec", Text(IDC_REC_ACC).Trim()) &&
            put("Receiver", Text(IDC_REC_NAME)) && put("OrderOfPayment", Text(IDC_PURPOSE)) &&
            putNumber("OPORO", IsDlgButtonChecked(IDC_OPORO) ? 1 : 0) &&
            putNumber("OUROUR", IsDlgButtonChecked(IDC_OUROUR) ? 1 : 0) && put("X", "") && put("Y", "") &&
            put("Z", "") &&
            (charges == 0   ? put("X", "X") && put("E", "OUR")
             : charges == 1 ? put("Y", "X") && put("E", "BEN")
             : charges == 2 ? put("Z", "X") && put("E", "SHA")
                            : true) &&
            put("CorrBankCode", Text(IDC_CORR_CODE).Trim()) && put("CorrAcc", Text(IDC_CORR_ACC).Trim()) &&
            put("CorrBenBank", Text(IDC_CORR_BANK)) && put("CBU2", Text(IDC_CBU).Trim()) &&
            putNumber("IsQuick", static_cast<long>(IsDlgButtonChecked(IDC_URGENT))) &&
            put("UNNSend", Text(IDC_PAYER_UNP).Trim()) && put("UNNRec", unnRec) &&
            putNumber("Conv", conv ? 1 : 0) && putMoney("AmConv", Amount(IDC_CONV_AMOUNT)) &&
            putNumber("CurrConv", convCurrency < 0 ? 0 : convCurrency) && put("Course", RateText(Rate())) &&
            putNumber("ConvRev", IsDlgButtonChecked(IDC_REVERSE) ? 1 : 0) &&
            put("I32", conv ? CString() : texts.currencyIso) && put("M05", m05) &&
            put("OchPlat", Text(IDC_QUEUE).Trim()) && put("NCode", ncode) && put("UNN2", unn2) &&
            (TypedDate(IDC_EXEC_DATE).ToLong() ? putDate("SrokPlt", TypedDate(IDC_EXEC_DATE))
                                               : put("SrokPlt", ""));
        if (!ok) return fail();
        // The additional parameters.
        char comm[IBAN::TextSize + 1] = {};
        if (!m_dop.commAccount.IsEmpty()) m_dop.commAccount.Get(comm, sizeof comm, IBAN_STORED);
        // Day, month and the last two digits of the year: 5 March 2024 gives "050324", which
        // LoadFromParams reads back. No date gives an empty text.
        CString pspDate;
        if (m_dop.pspDate.ToLong())
            pspDate.Format("%02d%02d%02ld", m_dop.pspDate.GetDay(), m_dop.pspDate.GetMonth(),
                           m_dop.pspDate.GetYear() % 100);
        // Both 0 and -1 mean "not chosen" and are written as an empty text, which LoadFromParams
        // reads back as -1.
        auto codeText = [](long v) {
            CString t;
            if (v != -1 && v != 0) t.Format("%ld", v);
            return t;
        };
        CString spisField;
        // The printed text needs both an amount and a currency; without either one the field stays
        // empty. With both it holds the number, the currency's letters and, in brackets, the
        // amount in words.
        if (m_dop.spisAmount != 0 && m_dop.spisCurrency != 0 && m_dop.spisCurrency != -1) {
            char words[kSumInWordsSize] = {};
            SumInWords(Money(m_dop.spisAmount), words, m_dop.spisCurrency, nullptr, 0, MainConnection, 1, 1,
                       ",");
            spisField.Format(GetGlobalData()->NatCurrency == m_dop.spisCurrency &&
                                     !IsDenomination(MainConnection)
                                 ? "%.0lf %s (%s)"
                                 : "%.2lf %s (%s)",
                             m_dop.spisAmount, CurrencyIso(m_dop.spisCurrency).GetString(), words);
        }
        // In edition 2 a passport sum that was not given is written as empty, not as "0.00". It
        // counts as given as soon as either the sum or the currency is set.
        const bool noPassportSum =
            m_bankNo == 2 && m_dop.pspSum == 0 && (m_dop.pspCurrency == 0 || m_dop.pspCurrency == -1);
        CString passDate;
        if (m_passDate.ToLong()) {
            char t[Date::StrSize] = {};
            m_passDate.ToStr(t, Date::GetFormat());
            passDate = t;
        }
        CString passType;
        // Two digits, so type 5 is stored as "05"; a type that was not chosen stays empty.
        if (m_passType > 0) passType.Format("%02ld", m_passType);
        const long corrSel = static_cast<long>(SendDlgItemMessage(IDC_CORR_TYPE, CB_GETCURSEL));
        const long bankSel = static_cast<long>(SendDlgItemMessage(IDC_BANK_TYPE, CB_GETCURSEL));
        CString typeCorr, typeBank;
        // The correspondent's position is its type code, and "нет" at 0 is written as an empty
        // text. The bank's position is one less than its code, so one is added: position 1 is
        // stored as "2".
        if (corrSel > 0) typeCorr.Format("%ld", corrSel);
        if (bankSel >= 0) typeBank.Format("%ld", bankSel + 1);
        const bool ok2 =
            put("AccComm", comm) &&
            put("AccCommCurr", m_dop.commCurrency > 0 ? codeText(m_dop.commCurrency) : CString()) &&
            put("CO", m_dop.co) && put("PN1", m_dop.pn1) && put("PN2", m_dop.pn2) &&
            put("PSPNum3", m_dop.num3) && putNumber("PSPNoReg", m_dop.noRegistration ? 1 : 0) &&
            put("PSPDate", pspDate) &&
            (noPassportSum
                 ? put("PS_Sum", "") && put("PSPCurr", "")
                 : putMoney("PS_Sum", m_dop.pspSum) && put("PSPCurr", codeText(m_dop.pspCurrency))) &&
            put("PCurr", codeText(m_dop.pCurr)) && put("PDC", codeText(m_dop.pdc)) &&
            put("PTC", codeText(m_dop.ptc)) && put("PCC", codeText(m_dop.pcc)) &&
            put("PSPField2", m_dop.field2) && put("PltDetail1", m_dop.info) &&
            put("PltDetail2", m_dop.detail2) && putMoney("AmountSpis", m_dop.spisAmount) &&
            put("ValSpis", codeText(m_dop.spisCurrency)) && put("AmountSpisField", spisField) &&
            put("Version", "4") && put("TypeBankCorr", typeCorr) && put("TypeBank", typeBank) &&
            putNumber("IsFiz", m_isFiz == 1 ? 1 : 0) && put("PassT", passType) &&
            put("PassN", m_passNumber) && put("PassDate", passDate) && put("PassDep", m_passDep) &&
            put("PassIdent", m_passIdent) &&
            put("NameAdr", m_isFiz == 1 ? Text(IDC_PAYER_ADDRESS) : CString()) &&
            (m_bankNo != 2 || putNumber("GarantPlt", IsDlgButtonChecked(IDC_GARANT) ? 1 : 0));
        if (!ok2) return fail();
        return 1;
    } catch (...) {
        ::MessageBox(GetSafeHwnd(), "Произошло неизвестное исключение при зачитке параметров из БД!",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
    }
    return 0;
}

// ------------------------------------------------------------------ field logic

void CValPlatDialog::RecomputeAmountText() {
    // Called whenever an amount, the rate, a currency or the conversion changes. It refreshes the
    // amount in words and works out what is to be transferred or debited, which SaveToParams later
    // stores from m_dop.
    const bool conv = IsDlgButtonChecked(IDC_CONV) == BST_CHECKED;
    const long currency = SelectedCode(GetDlgItem(IDC_CURRENCY));
    const long convCurrency = SelectedCode(GetDlgItem(IDC_CONV_CURRENCY));
    const double amount = Amount(IDC_AMOUNT), convAmount = Amount(IDC_CONV_AMOUNT), rate = Rate();
    const sAmountTexts texts =
        MakeAmountTexts(currency, amount, conv, convCurrency, convAmount, rate, m_bankNo);
    SetText(IDC_AMOUNT_TEXT, texts.full);
    // The amount to transfer or debit (edition 2, with conversion).
    const bool reverse = IsDlgButtonChecked(IDC_REVERSE) == BST_CHECKED;
    if (m_bankNo != 2 || !conv) {
        m_dop.spisAmount = 0;
        m_dop.spisCurrency = -1;
    } else if (amount != 0 && convAmount == 0) {
        // Only the order's amount is known, so the other side is computed in the conversion
        // currency. With 100 and a rate of 4 it is 25, or 400 when the reverse box is ticked. A
        // rate of 0 leaves the amount as it is and so avoids the division.
        m_dop.spisAmount = rate == 0 ? amount : reverse ? amount * rate : amount / rate;
        m_dop.spisCurrency = convCurrency;
    } else if (amount != 0) {
        // With both amounts typed nothing is computed: the order's own amount and currency are
        // taken.
        m_dop.spisAmount = amount;
        m_dop.spisCurrency = currency;
    } else if (convAmount != 0) {
        // The opposite direction of the first case, so multiplying and dividing change places: 25
        // at a rate of 4 gives 100, or 6.25 with the reverse box ticked.
        m_dop.spisAmount = rate == 0 ? convAmount : reverse ? convAmount / rate : convAmount * rate;
        m_dop.spisCurrency = currency;
    } else {
        m_dop.spisAmount = 0;
        m_dop.spisCurrency = currency;
    }
}

void CValPlatDialog::UpdateUnpLabel() {
    // Code 643 is the Russian rouble. If either the order or the conversion uses it, the
    // beneficiary's number is captioned as an INN instead of a UNP.
    const bool inn =
        SelectedCode(GetDlgItem(IDC_CURRENCY)) == 643 || SelectedCode(GetDlgItem(IDC_CONV_CURRENCY)) == 643;
    SetText(IDC_UNP_LABEL, inn ? "ИНН:" : "УНП:");
}

void CValPlatDialog::ConversionRule() {
    const bool on = IsDlgButtonChecked(IDC_CONV) == BST_CHECKED;
    for (int id : {IDC_CONV_AMOUNT, IDC_CONV_CURRENCY, IDC_RATE})
        Enable(id, on);
    // The reverse rate exists in edition 2 only, as does the amount to debit that it affects.
    Enable(IDC_REVERSE, on && m_bankNo == 2);
    // Switching the conversion off clears its fields besides disabling them. SaveToParams reads
    // the edits whether or not they are enabled, so a leftover amount or rate would be stored with
    // an order that has no conversion.
    if (!on) {
        SetText(IDC_CONV_AMOUNT, "");
        SetText(IDC_RATE, "");
        SendDlgItemMessage(IDC_CONV_CURRENCY, CB_SETCURSEL, static_cast<WPARAM>(-1));
        CheckDlgButton(IDC_REVERSE, 0);
        m_dop.spisAmount = 0;
        m_dop.spisCurrency = -1;
    }
    // The guaranteed payment looks at the conversion currency while the conversion is on and at
    // the order's currency otherwise, so it has to be judged again after each switch.
    ChargesExtras();
    RecomputeAmountText();
}

void CValPlatDialog::UrgencyCaption() {
    const UINT state = IsDlgButtonChecked(IDC_URGENT);
    // The caption of the box tells its state: 1 is urgent, 0 not urgent, and 2, the third state of
    // editions 4 and 8, stands for "нет".
    SetText(IDC_URGENT, state == 1 ? "Срочный" : state == 2 ? "нет" : "Несрочный");
}

void CValPlatDialog::ChargesRule() {
    if (m_bankNo == 17) {
        const bool our = ChargesCode() == 0;
        // OUROUR goes with the charges code OUR alone. The tick is removed as well as the box
        // disabled, because a disabled box that stays ticked would still be saved.
        if (!our) CheckDlgButton(IDC_OUROUR, 0);
        Enable(IDC_OUROUR, our);
        // Edition 17 lets the bank's code and name be typed only for Russian and international
        // banks; for a Belarusian bank, or with no type chosen, both are locked.
        const long type = SelectedCode(GetDlgItem(IDC_BANK_TYPE));
        Enable(IDC_BANK_CODE, type == 2 || type == 3);
        Enable(IDC_BANK_NAME, type == 2 || type == 3);
        return;
    }
    // Outside edition 17 both boxes are always off and cleared, also when a stored order had them
    // ticked.
    for (int id : {IDC_OPORO, IDC_OUROUR}) {
        Enable(id, false);
        CheckDlgButton(id, 0);
    }
}

void CValPlatDialog::ChargesExtras() {
    if (m_bankNo != 2) return;
    // The analytic record 571/17 switches the guaranteed payment on. It has to exist, which is
    // checked by comparing the code and the type that came back, and it has to be open.
    sChoiceAnalytic code = GetChoiceAnalytic(571, 17, 3571, MainConnection);
    const bool exists = code.AnalyticCode == 17 && code.AnalyticType == 571;
    if (exists && code.IsOpen) {
        const bool conv = IsDlgButtonChecked(IDC_CONV) == BST_CHECKED;
        const long currency = SelectedCode(GetDlgItem(IDC_CURRENCY));
        const long convCurrency = SelectedCode(GetDlgItem(IDC_CONV_CURRENCY));
        // What counts is the currency the money leaves in: the conversion's when there is one,
        // else the order's. A guaranteed payment needs US dollars (840), a Russian or
        // international bank and charges OUR, all at once. An order in euros converted to dollars
        // qualifies, one in dollars converted to euros does not.
        const bool usd = conv ? convCurrency == 840 : currency == 840;
        const long type = SelectedCode(GetDlgItem(IDC_BANK_TYPE));
        const bool allowed = usd && (type == 2 || type == 3) && ChargesCode() == 0;
        Show(IDC_GARANT, true);
        Enable(IDC_GARANT, allowed);
        if (!allowed) CheckDlgButton(IDC_GARANT, 0);
    } else {
        CheckDlgButton(IDC_GARANT, 0);
        Show(IDC_GARANT, false);
    }
    // Runs on each path, so that the phrase in the purpose follows a tick that was just removed
    // here and not by the user.
    GarantText();
}

// Keeps the purpose in step with the box. It may be called any number of times: a phrase that is
// there is not inserted again, and one that is missing leaves the purpose untouched.
void CValPlatDialog::GarantText() {
    CString purpose = Text(IDC_PURPOSE);
    if (IsDlgButtonChecked(IDC_GARANT)) {
        if (purpose.Find(kGarant) < 0) SetText(IDC_PURPOSE, CString(kGarant) + purpose);
        return;
    }
    // The search ignores case, so a phrase the user has retyped in small letters is found too.
    // Text on both sides of it is kept.
    const int at = Upper(purpose).Find(kGarant);
    if (at >= 0)
        SetText(IDC_PURPOSE, purpose.Left(at) + purpose.Mid(at + static_cast<int>(std::strlen(kGarant))));
}

void CValPlatDialog::CorrTypeRule() {
    const long type = SelectedCode(GetDlgItem(IDC_CORR_TYPE));
    // With "нет" the correspondent's fields are emptied, because SaveToParams writes them whatever
    // the type is.
    if (type == 0) {
        SetText(IDC_CORR_CODE, "");
        SetText(IDC_CORR_ACC, "");
        SetText(IDC_CORR_BANK, "");
    }
    if (m_bankNo == 8) {
        // In edition 8 the code is typed by hand only for the arbitrary type, which has no
        // dictionary; for the other types it comes from the choice button. The two controls are
        // therefore enabled in turn.
        Enable(IDC_CORR_CODE, type == 4);
        Enable(IDC_CORR_CHOOSE, type != 4);
    }
}

// The flag is true when the user picked another type and false when the rule is only applied
// again, as at opening or when the list loses the focus.
void CValPlatDialog::BankTypeRule(bool changed) {
    const long type = SelectedCode(GetDlgItem(IDC_BANK_TYPE));
    // A Belarusian bank's code comes from the dictionary and cannot be typed. Edition 8 overrides
    // this just below, and ChargesRule does so for edition 17, so it must stay after this line.
    Enable(IDC_BANK_CODE, type != 1);
    if (m_bankNo == 8) {
        Enable(IDC_BANK_CODE, type == 4);
        Enable(IDC_BANK_CHOOSE, type != 4);
    }
    ChargesExtras();
    ChargesRule();
    // A new type makes the old code and name meaningless, so edition 17 clears them. Without the
    // flag they would be lost each time the focus merely passes through the list.
    if (m_bankNo == 17 && changed) {
        SetText(IDC_BANK_CODE, "");
        SetText(IDC_BANK_NAME, "");
    }
}

// The type chosen in the list decides which dictionary opens: 1 the analytic chooser, 2 the
// Russian BIC directory, 3 the SWIFT one. The answer goes into the code and name of the side the
// button belongs to. With no choice, or when the dialog is left without one, the fields and the
// focus stay as they were.
void CValPlatDialog::ChooseBank(bool correspondent) {
    const long type = SelectedCode(GetDlgItem(correspondent ? IDC_CORR_TYPE : IDC_BANK_TYPE));
    const int codeId = correspondent ? IDC_CORR_CODE : IDC_BANK_CODE;
    const int nameId = correspondent ? IDC_CORR_BANK : IDC_BANK_NAME;
    auto missing = [&](const CClassLoader& holder) {
        ::MessageBox(GetSafeHwnd(), holder.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
    };
    if (type == 1) {
        auto* chooser = m_chooser.Get<CIAnalyticSelectVal>();
        if (!chooser) return missing(m_chooser);
        sAnalytic value{};
        if (chooser->SelectValue(3, &value, this, MainConnection, 0) != 1) return;
        // The chooser returns the bank's internal code, while the order holds the BIC. A bank
        // without one empties the code edit instead of passing a null text on.
        const char* bic = CBankDict::GetBICbyCode(value.AnalyticCode);
        SetText(codeId, bic ? bic : "");
        if (correspondent) {
            SetText(nameId, value.Name);
        } else {
            // The beneficiary's bank also gets the second part of its record's contents after the
            // name, "name, part"; the correspondent is written by name alone.
            sChoiceAnalytic bank = GetChoiceAnalytic(3, value.AnalyticCode, 0, MainConnection);
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            bank.GetContentsPart(2, part, sizeof part);
            CString t;
            t.Format("%s, %s", value.Name, part);
            SetText(nameId, t);
        }
    } else if (type == 2) {
        auto* dir = m_russian.Get<CStdRUSBicForms>();
        if (!dir) return missing(m_russian);
        sRusBankRecord r{};
        long out = 0;
        if (dir->SelectBank(&r, &out, this) != 1) return;
        SetText(codeId, r.BIC);
        CString t;
        // The kind of settlement is joined to the place with a point, so "Г" and "МОСКВА" give
        // "Г.МОСКВА". The two kinds named below are followed by a space instead. Without a kind
        // the place stands alone, and without a place only the country follows the name.
        const CString kind = CString(r.SettlementType).Trim(), place = CString(r.Settlement).Trim();
        if (place.IsEmpty())
            t.Format("%s, РФ", r.Name);
        else if (kind.IsEmpty())
            t.Format("%s, %s, РФ", r.Name, place.GetString());
        else if (kind == "СТ-ЦА" || kind == "АУЛ")
            t.Format("%s, %s %s, РФ", r.Name, kind.GetString(), place.GetString());
        else
            t.Format("%s, %s.%s, РФ", r.Name, kind.GetString(), place.GetString());
        SetText(nameId, t);
    } else if (type == 3) {
        auto* dir = m_swift.Get<CStdSWIFTForms>();
        if (!dir) return missing(m_swift);
        sSwiftBankRecord r{};
        // The record is cleared by the library's own function before the directory sees it.
        ClearSwiftBankRecord(r);
        long out = 0;
        if (dir->SelectBank(&r, &out, this) != 1) return;
        // The branch is appended to the BIC directly, so eight characters and a branch "XXX" give
        // eleven.
        SetText(codeId, CString(r.BIC) + r.Branch);
        const CString address = r.Address;
        CString t;
        // A single blank in the address counts as no address; otherwise the name would end in a
        // comma and a blank.
        if (address.IsEmpty() || address == " ")
            t.Format("%s, %s", r.Name, r.City);
        else
            t.Format("%s, %s, %s", r.Name, r.City, r.Address);
        SetText(nameId, t);
    } else {
        return;
    }
    NextControl();
}

// Fills the beneficiary and both banks from a regular client. The client dictionary is used when
// its library loads and its object is of the expected class; otherwise the built-in list is shown.
// Both ways fill the same sForeignClient, so the code after them does not depend on the source.
void CValPlatDialog::ChooseClient() {
    sForeignClient c;
    bool chosen = false;
    // Local to the call: the dictionary object belongs to this loader, so dict must not be kept
    // beyond the method.
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr;
    if (dict) {
        sClientVAL r{};
        r.size = kClientVALSize;
        if (dict->SelectClientVAL(&r, this, MainConnection, nullptr) == 1) {
            chosen = true;
            c.Account = r.account;
            c.Name = r.name;
            // One edit holds either number: the UNP is preferred and the INN taken when there is
            // no UNP. The built-in list does the same below.
            c.UNP = r.unp[0] ? r.unp : r.inn;
            c.Bank = r.bankName;
            c.Correspondent = r.correspondent;
            c.BankCode = r.bankCode;
            c.CorrCode = r.corrBankCode;
            c.CorrAccount = r.corrAccount;
            // The client's usual purpose replaces the typed one only if the client has one.
            if (r.purpose[0]) SetText(IDC_PURPOSE, r.purpose);
        }
    } else {
        long code = -1;
        CClientListDlg list(&code, this, kCurrencyClients);
        // The code must have changed from -1 as well: OK with nothing selected counts as no
        // choice.
        if (list.DoModal() == IDOK && code != -1) {
            sChoiceAnalytic record;
            record.AnalyticType = 801;
            record.AnalyticCode = code;
            const long rc = record.Select(3801, MainConnection);
            if (rc != 1) {
                ShowError(rc, MainConnection, GetSafeHwnd());
            } else {
                chosen = true;
                c = ReadForeignClient(record, eClientLayout::Currency);
                if (c.UNP.IsEmpty()) c.UNP = c.INN;
            }
        }
    }
    if (!chosen) return;
    SetText(IDC_REC_ACC, c.Account);
    m_recAccountHeld = c.Account;
    SetText(IDC_REC_NAME, c.Name);
    SetText(IDC_REC_UNP, c.UNP);
    SetText(IDC_BANK_NAME, c.Bank);
    SetText(IDC_CORR_BANK, c.Correspondent);
    SetText(IDC_BANK_CODE, c.BankCode);
    SetText(IDC_CORR_CODE, c.CorrCode);
    SetText(IDC_CORR_ACC, c.CorrAccount);
    if (m_bankNo == 8) {
        orn::plug::WaitCursor wait;
        auto select = [&](int combo, const CString& code, bool corr) {
            if (code.IsEmpty()) {
                if (corr) SelectCode(GetDlgItem(combo), 0);
                return;
            }
            // Edition 8 finds the type from the code itself. A code that is not recognised becomes
            // the arbitrary type 4 if it came from the client dictionary; from the built-in list
            // it is reported and the selected type stays.
            const int type = ClassifyBankCode(code.GetString());
            if (type != -1) {
                SelectCode(GetDlgItem(combo), type);
            } else if (dict) {
                SelectCode(GetDlgItem(combo), 4);
            } else {
                CString t;
                t.Format(corr ? "Код банка-корреспондента %s - не найден в справочнике."
                              : "Код банка получателя %s - не найден в справочнике.",
                         code.GetString());
                ::MessageBox(GetSafeHwnd(), t, "Предупреждение", MB_OK | MB_ICONWARNING);
            }
        };
        select(IDC_CORR_TYPE, c.CorrCode, true);
        select(IDC_BANK_TYPE, c.BankCode, false);
        // Selecting an entry by program sends no CBN_SELCHANGE, so the rules that OnCommand would
        // start have to be called here.
        CorrTypeRule();
        BankTypeRule(false);
    } else {
        // The other editions do not guess the type: a correspondent without a code is "нет",
        // everything else is left unselected for the user to choose. The bank's code is opened for
        // typing, since an earlier Belarusian type may have locked it.
        SendDlgItemMessage(IDC_CORR_TYPE, CB_SETCURSEL, c.CorrCode.IsEmpty() ? 0 : static_cast<WPARAM>(-1));
        SendDlgItemMessage(IDC_BANK_TYPE, CB_SETCURSEL, static_cast<WPARAM>(-1));
        Enable(IDC_BANK_CODE, true);
    }
    // Must come after the fields are filled. Setting the account raises EN_CHANGE before
    // m_recAccountHeld has the new value, and OnCommand then enables the button; a client just
    // taken from the list needs no adding.
    Enable(IDC_CLIENT_ADD, false);
    NextControl();
}

// Stores the beneficiary from the form as a regular client, after a question, in the same place
// ChooseClient reads from: the client dictionary if it can be had, else the built-in list.
void CValPlatDialog::AddClient() {
    CString question;
    question.Format(
        "Вы действительно хотите добавить в список постоянных клиентов\r\nполучателя \"%s\", счет %s ?",
        Text(IDC_REC_NAME).GetString(), Text(IDC_REC_ACC).GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr;
    long rc = 0;
    const char* done = "Новый получатель успешно добавлен в список !";
    if (dict) {
        sClientVAL r{};
        r.size = kClientVALSize;
        // Each precision limits the copy, so a longer text is cut without a message: an account
        // keeps its first 63 characters.
        std::snprintf(r.name, sizeof r.name, "%.255s", Text(IDC_REC_NAME).GetString());
        std::snprintf(r.account, sizeof r.account, "%.63s", Text(IDC_REC_ACC).Trim().GetString());
        std::snprintf(r.unp, sizeof r.unp, "%.15s", Text(IDC_REC_UNP).Trim().GetString());
        std::snprintf(r.bankName, sizeof r.bankName, "%.255s", Text(IDC_BANK_NAME).GetString());
        std::snprintf(r.correspondent, sizeof r.correspondent, "%.255s", Text(IDC_CORR_BANK).GetString());
        std::snprintf(r.corrBankCode, sizeof r.corrBankCode, "%.31s", Text(IDC_CORR_CODE).Trim().GetString());
        std::snprintf(r.bankCode, sizeof r.bankCode, "%.31s", Text(IDC_BANK_CODE).Trim().GetString());
        std::snprintf(r.corrAccount, sizeof r.corrAccount, "%.31s", Text(IDC_CORR_ACC).Trim().GetString());
        std::snprintf(r.purpose, sizeof r.purpose, "%.511s", Text(IDC_PURPOSE).GetString());
        rc = dict->AddClientVAL(&r, MainConnection, 0);
        done = "Новый получатель успешно добавлен в список ";
    } else {
        sForeignClient c;
        c.Account = Text(IDC_REC_ACC).Trim();
        c.Name = Text(IDC_REC_NAME);
        c.UNP = Text(IDC_REC_UNP).Trim();
        c.Bank = Text(IDC_BANK_NAME);
        c.Correspondent = Text(IDC_CORR_BANK);
        c.CorrCode = Text(IDC_CORR_CODE).Trim();
        c.CorrAccount = Text(IDC_CORR_ACC).Trim();
        c.BankCode = Text(IDC_BANK_CODE).Trim();
        long code = 0;
        std::vector<eForeignClientField> unfit;
        rc = StoreForeignClient(c, eClientLayout::Currency, true, code, &unfit);
        // Here a text that is too long is not cut: the client is refused, the fields are named and
        // the user stays in the form to shorten them.
        if (rc == kForeignClientDoesNotFit) {
            // The fields named by the form's captions; the focus goes to the first.
            static const char* const kLabels[kFcFieldCount] = {"Счет",
                                                               "Наименование",
                                                               "УНП",
                                                               "ИНН",
                                                               "Банк получателя",
                                                               "Банк-корреспондент банка-получателя",
                                                               "Код банка-корреспондента",
                                                               "Счет банка-корреспондента",
                                                               "Код банка"};
            static const int kIds[kFcFieldCount] = {IDC_REC_ACC,   IDC_REC_NAME,  IDC_REC_UNP,
                                                    IDC_INN,       IDC_BANK_NAME, IDC_CORR_BANK,
                                                    IDC_CORR_CODE, IDC_CORR_ACC,  IDC_BANK_CODE};
            TellUnfitClientFields(GetSafeHwnd(), unfit, kLabels);
            // kIds is indexed by the same field number as kLabels, so both tables have to keep the
            // order of eForeignClientField. The focus is set only if the form has a control for
            // that field.
            if (!unfit.empty())
                if (CWnd* w = GetDlgItem(kIds[unfit.front()])) w->SetFocus();
            return;
        }
    }
    if (rc == 1) {
        // The client is now in the list, so the button stays off until the account is changed.
        Enable(IDC_CLIENT_ADD, false);
        ::MessageBox(GetSafeHwnd(), done, "Сообщение", MB_OK | MB_ICONINFORMATION);
    } else {
        ShowError(rc, MainConnection, GetSafeHwnd());
    }
    NextControl();
}

void CValPlatDialog::ChooseQueue() {
    auto* chooser = m_chooser.Get<CIAnalyticSelectVal>();
    if (!chooser) {
        ::MessageBox(GetSafeHwnd(), m_chooser.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    Date today, border(1, 1, 2010);
    today.ResetZeroTime();
    const bool old = today < border && TypedDate(IDC_DATE) < border;
    sAnalytic value{};
    // A number already typed is passed in as the chooser's start value; without one a default code
    // is used.
    const long typed = std::atol(Text(IDC_QUEUE).GetString());
    value.AnalyticCode = typed ? typed : old ? 42 : 30;
    if (chooser->SelectValue(old ? 567 : 900, &value, this, MainConnection, 0) == 1) {
        CString t;
        // At least two digits, so code 5 is entered as "05".
        t.Format("%02ld", static_cast<long>(value.AnalyticCode));
        SetText(IDC_QUEUE, t);
    }
    NextControl();
}

void CValPlatDialog::AppendToPurpose(const CString& text) {
    // An empty text adds nothing, not even the space that separates the additions.
    if (text.IsEmpty()) return;
    CString purpose = Text(IDC_PURPOSE);
    if (!purpose.IsEmpty()) purpose += " ";
    SetText(IDC_PURPOSE, purpose + text);
}

// The purpose of edition 20 holds only its characters; the head a salary
// list gave an order stays as it was.
void CValPlatDialog::MendPurpose() {
    // Runs after each change of the purpose. The characters are filtered first and the head is
    // compared afterwards, so a head damaged by the filter counts as damaged too. The edit is
    // written only if something differs, which leaves the caret alone during normal typing.
    const CString typed = Text(IDC_PURPOSE);
    CString mended = typed;
    if (m_bankNo == 20) {
        static const char* const kAllowed =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЎІ 0123456789-+*().,:;=?%/'\"";
        mended = Keep(typed, kAllowed);
    }
    // A change that touches the head is undone.
    if (m_protectedHead > 0 && m_purposeHead.GetLength() == m_protectedHead &&
        mended.Left(m_protectedHead) != m_purposeHead)
        mended = m_lastPurpose;
    if (mended != typed) {
        // Writing the edit can raise EN_CHANGE again; the flag keeps OnCommand from entering this
        // method a second time while it works.
        m_mendingPurpose = true;
        SetText(IDC_PURPOSE, mended);
        // Setting the text puts the caret at the start, so it is moved to the end, where typing
        // goes on.
        SendDlgItemMessage(IDC_PURPOSE, EM_SETSEL, mended.GetLength(), mended.GetLength());
        m_mendingPurpose = false;
    }
    // The last accepted text, to which the next change that touches the head is put back.
    m_lastPurpose = mended;
}

void CValPlatDialog::SenderOnCurrency() {
    // Without list 558 there are no correspondent accounts to name, and the sender stays as it is.
    if (m_list558.empty()) return;
    const long currency = SelectedCode(GetDlgItem(IDC_CURRENCY));
    CString account;
    long bank = 0;
    // Each entry: the account (its name) with its currency and bank as the
    // first two relations.
    for (const sAnalytic& a : m_list558)
        if (a.Values[0] == currency) {
            account = a.Name;
            bank = a.Values[1];
            break;
        }
    // The dictionary may know no BIC for the bank, which is why both formats below test the
    // pointer.
    const char* bic = CBankDict::GetBICbyCode(bank);
    char payer[IBAN::TextSize + 1] = {};
    if (!m_payer.IsEmpty()) m_payer.Get(payer, sizeof payer, IBAN_STORED);
    CString sender;
    // When the account found is the payer's own, the sender is the client with account and BIC.
    // Otherwise the bank's own name and the correspondent account come first and the client's
    // account follows. Either way the text is cut to 255 characters.
    if (account == payer)
        sender.Format("%s Счет: %s, БИК: %s", m_clientName.GetString(), payer, bic ? bic : "");
    else
        sender.Format("%s коррсчет:%s %s Счет: %s, БИК: %s", GetPassport()->NameFirma, account.GetString(),
                      m_clientName.GetString(), payer, bic ? bic : "");
    SetText(IDC_SENDER, sender.Left(255));
}

void CValPlatDialog::PayerKindRule() {
    const bool ip = m_isFiz == 1;
    SetText(IDC_SENDER_LABEL, ip ? ":50 Отправитель ИП (физ.лицо)" : ":50 Отправитель");
    SendDlgItemMessage(IDC_SENDER, EM_SETREADONLY, TRUE);
    Show(IDC_IP_PASSPORT, ip);
    // Edition 8 joins an entrepreneur's address to the sender, so the separate field is shown only
    // in the other editions.
    const bool address = ip && m_bankNo != 8;
    Show(IDC_PAYER_ADDRESS_LABEL, address);
    Show(IDC_PAYER_ADDRESS, address);
    Enable(IDC_PAYER_ADDRESS, address);
    Enable(IDC_PAYER_ADDRESS_LABEL, address);
    // The sender takes the address's room when there is none (edition 2) and
    // gives it back to an entrepreneur's address; edition 8 moves the button.
    auto shift = [this](int id, int dx, int dy, int dcx, int dcy) {
        CWnd* c = GetDlgItem(id);
        if (!c) return;
        CRect r;
        // The rectangle comes in screen coordinates and SetWindowPos of a child needs the
        // parent's, hence the conversion. The shift is relative to where the control is now, so
        // running PayerKindRule twice on one window would move it twice.
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        c->SetWindowPos(nullptr, r.left + dx, r.top + dy, r.Width() + dcx, r.Height() + dcy, SWP_NOZORDER);
    };
    if (!ip && m_bankNo == 2) shift(IDC_SENDER, 0, 0, 0, 20);
    if (ip && m_bankNo != 8) shift(IDC_SENDER, 0, 0, 0, -20);
    if (ip && m_bankNo == 8) shift(IDC_IP_PASSPORT, 0, 23, 0, 0);
}

void CValPlatDialog::RebuildSender() {
    // Passes the shown sender and the block appended before, so that after the document is edited
    // the new text takes the place of the old one. A document that changes must go through here,
    // otherwise m_docBlock no longer matches the text SaveToParams strips.
    const CString sender =
        AppendPassportBlock(Text(IDC_SENDER).GetString(), m_docBlock, m_passType, m_passNumber.GetString(),
                            m_passDate, m_passDep.GetString(), m_passIdent.GetString());
    SetText(IDC_SENDER, sender);
}

void CValPlatDialog::EditPassport() {
    // The dialog works on the values it is given, and the members change only after OK. The new
    // data reaches the order when the form is saved.
    CPassportIPDlg dlg(m_passType, m_passNumber, m_passDate, m_passDep, m_passIdent, this);
    if (dlg.DoModal() != IDOK) return;
    m_passType = dlg.m_nType;
    m_passNumber = dlg.m_strNumber;
    m_passDate = dlg.m_dIssued;
    m_passDep = dlg.m_strDepartment;
    m_passIdent = dlg.m_strIdent;
    RebuildSender();
}

void CValPlatDialog::EditDopParams() {
    CDopParamsDlg dlg(this, m_dop, m_bankNo, m_dopLimits);
    // m_dop is replaced as a whole after OK, so a cancelled dialog changes nothing.
    // RecomputeAmountText may later write the amount to debit anew.
    if (dlg.DoModal() == IDOK) m_dop = dlg.m_values;
}

void CValPlatDialog::SalaryListRules() {
    // Only editions 7 and 17 link orders to salary lists. An order without a link, or with link 0,
    // leaves here and stays fully editable.
    if (m_bankNo != 7 && m_bankNo != 17) return;
    CString err, v;
    if (GetParamValue(*m_params, "RefSalaryID", v, err) != 0) return;
    m_refSalaryId = std::atol(v.GetString());
    if (m_refSalaryId == 0) return;
    // A copy must not belong to the list of its original, so the link and the length of the
    // protected head are removed from the parameters and no field is locked.
    if (m_mode == 2) {
        SetParamValue(*m_params, "RefSalaryID", "", err);
        SetParamValue(*m_params, "DopParam", "", err);
        m_refSalaryId = 0;
        return;
    }
    // A new order made from a salary list finds its values in the parameters. LoadFromParams does
    // not read them for mode 0, so they are taken over here.
    if (m_mode == 0) {
        const std::pair<const char*, int> fields[] = {{"005", IDC_AMOUNT},
                                                      {"BankCode", IDC_BANK_CODE},
                                                      {"BankName", IDC_BANK_NAME},
                                                      {"Receiver", IDC_REC_NAME},
                                                      {"OrderOfPayment", IDC_PURPOSE},
                                                      {"AccRec", IDC_REC_ACC},
                                                      {"UNNRec", IDC_REC_UNP},
                                                      {"CBU2", IDC_CBU}};
        for (const auto& [name, id] : fields)
            if (GetParamValue(*m_params, name, v, err) == 0) SetText(id, v);
        if (GetParamValue(*m_params, "026", v, err) == 0) SelectCode(GetDlgItem(IDC_CURRENCY), std::atol(v));
        if (GetParamValue(*m_params, "TypeBank", v, err) == 0 && !v.IsEmpty())
            SendDlgItemMessage(IDC_BANK_TYPE, CB_SETCURSEL, std::atoi(v) - 1);
    }
    if (GetParamValue(*m_params, "DopParam", v, err) == 0 && v.Find('=') >= 0) {
        // The number after "=" is the length of the purpose's head that must not change: 12
        // protects the first 12 characters. A negative number counts as 0, which protects nothing.
        // If the purpose is shorter than that, MendPurpose sees the different length and does not
        // guard it.
        m_protectedHead = std::max(0, std::atoi(v.Mid(v.Find('=') + 1).GetString()));
        m_purposeHead = Text(IDC_PURPOSE).Left(m_protectedHead);
        m_lastPurpose = Text(IDC_PURPOSE);
    }
    // What the list determines is locked, together with the buttons that would change it: the
    // amount, the beneficiary and the banks. A stored order also keeps its number and date.
    std::vector<int> locked = {
        IDC_AMOUNT,    IDC_CURRENCY,    IDC_BANK_TYPE,   IDC_BANK_CODE,     IDC_BANK_NAME,  IDC_REC_ACC,
        IDC_REC_NAME,  IDC_REC_UNP,     IDC_CBU,         IDC_CORR_CODE,     IDC_CORR_BANK,  IDC_CORR_ACC,
        IDC_CONTRACTS, IDC_CORR_CHOOSE, IDC_BANK_CHOOSE, IDC_CLIENT_CHOOSE, IDC_CLIENT_ADD, IDC_CONV};
    if (m_mode == 1) {
        locked.push_back(IDC_NUMBER);
        locked.push_back(IDC_DATE);
    }
    for (int id : locked)
        Enable(id, false);
    if (m_mode == 1 && m_host->GetParent())
        ::MessageBox(
            GetSafeHwnd(),
            "Внимание! Изменение некоторых параметров п/п недоступно,\r\nт.к. п/п прикреплено к списку "
            "зачисления.",
            "Предупреждение", MB_OK | MB_ICONWARNING);
}

// ------------------------------------------------------------------ commands

BOOL CValPlatDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control, the high word its notification. The tests for leaving a field
    // and for changed texts fall through to the end, while the button clicks are answered with
    // TRUE at once.
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The amounts are recomputed when the edit is left, not at each key, so a half-typed number is
    // not worked with.
    if (code == EN_KILLFOCUS && (id == IDC_AMOUNT || id == IDC_CONV_AMOUNT || id == IDC_RATE))
        RecomputeAmountText();
    if (code == CBN_KILLFOCUS && (id == IDC_CURRENCY || id == IDC_CONV_CURRENCY)) {
        RecomputeAmountText();
        UpdateUnpLabel();
        ChargesExtras();
        // The sender names the correspondent account of the order's currency, so the conversion
        // currency does not touch it.
        if (id == IDC_CURRENCY) SenderOnCurrency();
    }
    if (code == CBN_SELCHANGE && id == IDC_CONV_CURRENCY) UpdateUnpLabel();
    if ((code == CBN_SELCHANGE || code == CBN_KILLFOCUS) && id == IDC_CHARGES) {
        ChargesRule();
        ChargesExtras();
    }
    if (code == CBN_SELCHANGE && id == IDC_CORR_TYPE) CorrTypeRule();
    // Picking an entry may clear the bank's fields, leaving the list may not; this is why the two
    // notifications pass different flags.
    if (code == CBN_SELCHANGE && id == IDC_BANK_TYPE) BankTypeRule(true);
    if (code == CBN_KILLFOCUS && id == IDC_BANK_TYPE) BankTypeRule(false);
    if (code == EN_CHANGE && id == IDC_REC_ACC && Text(IDC_REC_ACC) != m_recAccountHeld)
        Enable(IDC_CLIENT_ADD, true);
    if (code == EN_CHANGE && id == IDC_PURPOSE && !m_mendingPurpose) MendPurpose();
    if (code == BN_CLICKED) switch (id) {
        case IDC_REVERSE:
            RecomputeAmountText();
            return TRUE;
        case IDC_CONV:
            ConversionRule();
            return TRUE;
        case IDC_URGENT:
            UrgencyCaption();
            return TRUE;
        case IDC_CORR_CHOOSE:
            ChooseBank(true);
            return TRUE;
        case IDC_BANK_CHOOSE:
            ChooseBank(false);
            return TRUE;
        case IDC_CLIENT_CHOOSE:
            ChooseClient();
            return TRUE;
        case IDC_CLIENT_ADD:
            AddClient();
            return TRUE;
        case IDC_QUEUE_CHOOSE:
            ChooseQueue();
            return TRUE;
        case IDC_CBU_BUTTON:
            if (!Text(IDC_CBU).Trim().IsEmpty()) AppendToPurpose("ЦБУ " + Text(IDC_CBU).Trim());
            return TRUE;
        case IDC_CODE_BUTTON:
            if (!Text(IDC_BUDGET_CODE).Trim().IsEmpty())
                AppendToPurpose("КОД ПЛАТЕЖА " + Text(IDC_BUDGET_CODE).Trim());
            return TRUE;
        case IDC_CONTRACTS:
            AppendToPurpose("ПО ДОГОВОРАМ, ЗАКЛЮЧЕННЫМ ЗА ПРЕДЕЛАМИ РЕСПУБЛИКИ БЕЛАРУСЬ.");
            return TRUE;
        case IDC_GARANT:
            GarantText();
            return TRUE;
        case IDC_IP_PASSPORT:
            EditPassport();
            return TRUE;
        case IDC_DOP:
            EditDopParams();
            return TRUE;
        default:
            break;
        }
    // Enter in a single-line edit reaches the host as its OK.
    if (id == IDOK && code != EN_KILLFOCUS && code != EN_SETFOCUS && code != EN_CHANGE) {
        // LeaveForSave is asked first, and the OK goes to the host only when it agrees. It is
        // posted, not sent, so this handler has returned before the host starts to save and close.
        if (LeaveForSave(m_host->GetDlgItem(IDOK))) m_host->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CValPlatDialog::PreTranslateMessage(MSG* msg) {
    // FALSE hands the message on without the base class's handling, so plus and minus reach the
    // control as typed characters.
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    // Escape is likewise left to the normal dispatch and not handled by the form.
    if (msg->wParam == VK_ESCAPE) return FALSE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    // Enter with Ctrl or Alt is meant for saving. If the field cannot be left, TRUE swallows the
    // key and the user stays in it.
    if (Held()) {
        if (!LeaveForSave(m_host->GetDlgItem(IDOK))) return TRUE;
        return CFormView::PreTranslateMessage(msg);
    }
    CWnd* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    for (int button : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(IDC_DOP),
                       static_cast<int>(IDC_CLIENT_CHOOSE), static_cast<int>(IDC_CLIENT_ADD),
                       static_cast<int>(IDC_QUEUE_CHOOSE), static_cast<int>(IDC_CORR_CHOOSE),
                       static_cast<int>(IDC_BANK_CHOOSE)})
        if (id == button && focus->GetParent() == this) {
            // Enter on one of these buttons presses it, where in other controls it only moves on.
            // The click is posted, so that a dialog opened by it does not run inside the filtering
            // of this key.
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    // In the remaining controls of the form Enter works like Tab. A focus inside a nested control,
    // whose parent is not the form, is left to the base class.
    if (focus && focus->GetParent() == this) {
        NextControl();
        return TRUE;
    }
    return CFormView::PreTranslateMessage(msg);
}

// ------------------------------------------------------------------ the host

BEGIN_MESSAGE_MAP(CMordavineHost, CStdFormDlg)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CMordavineHost::CMordavineHost(int mode, std::vector<CParam>* params, Account* account, long* id,
                               long* status, CWnd* parent)
    : CStdFormDlg(IDD_HOST, mode, params, account, id, status, parent) {
    OrderType();
}

CMordavineHost::~CMordavineHost() {
    // The form is created with new in CreateForm and belongs to the host. If it was never created
    // the pointer is null and the delete does nothing.
    delete m_form;
}

long CMordavineHost::GetQueryType() const {
    return kQueryType;
}

CString CMordavineHost::GetLayoutKey() const {
    // LoadWindowSize and FitWholeForm read the saved size under this key; changing it would make
    // them miss the sizes users have saved.
    return "DialogParameters\\Mordavine\\CStdFormDlg";
}

void CMordavineHost::CreateForm() {
    CModuleResourceManage resources(Instance());
    CRect client;
    GetClientRect(&client);
    m_form = new CValPlatDialog(this);
    // The form gets the client area without the band of the buttons, as Layout does later for each
    // new size.
    CRect rect(0, 0, client.Width(), client.Height() - kButtonsBand);
    if (!m_form->CreateIn(this, rect)) {
        // After a failed creation the pointer goes back to null. Layout, SaveForm, FitWholeForm
        // and OnInitDialog test it, so the host can still open and be closed, and SaveForm then
        // reports 0.
        delete m_form;
        m_form = nullptr;
    }
}

BOOL CMordavineHost::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    FitWholeForm();
    CRect client;
    GetClientRect(&client);
    // FitWholeForm may have changed the window, so the client area is measured after it. This
    // first call also records the size that lets OnSize do its work.
    Layout(client.Width(), client.Height());
    // A null insert-after window means the top of the order, so the form is placed ahead of the
    // host's own buttons; then the order's number gets the focus.
    if (m_form) {
        ::SetWindowPos(m_form->GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_form->SetFocus();
        if (CWnd* first = m_form->GetDlgItem(IDC_NUMBER)) first->SetFocus();
    }
    // FALSE tells the dialog manager that the focus has been set here. With TRUE it would move it
    // to the first control of the host.
    return FALSE;
}

void CMordavineHost::LoadWindowSize() {
    m_sizeMin = CSize(kMinWidth, kMinHeight);
    // With DefaultWindow set, a saved size is ignored and FitWholeForm chooses one; otherwise a
    // missing entry falls back to the smallest size.
    if (GetGlobalData()->DefaultWindow != 0) return;
    const CString key = GetLayoutKey();
    const int cx = static_cast<int>(orn::profile::GetInt(key, "XSize", kMinWidth));
    const int cy = static_cast<int>(orn::profile::GetInt(key, "YSize", kMinHeight));
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMordavineHost::FitWholeForm() {
    // Until the user leaves a size of his own: as large as the whole form with
    // its buttons below it, within the screen's work area.
    if (!m_form ||
        (GetGlobalData()->DefaultWindow == 0 && orn::profile::GetInt(GetLayoutKey(), "XSize", 0) != 0))
        return;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const CSize whole = m_form->GetTotalSize();
    // The form's own border too, around its scrolled area.
    CRect formWindow, formClient;
    m_form->GetWindowRect(&formWindow);
    m_form->GetClientRect(&formClient);
    // The difference between the form's window and its client area: its border, and any scroll bar
    // shown at that moment.
    const int borderX = formWindow.Width() - formClient.Width(),
              borderY = formWindow.Height() - formClient.Height();
    // Adds up outwards from the content. A form 900 wide in a host whose frame takes 16, with a
    // border of 2 and a scroll bar of 17, needs 935. The height also counts the buttons' band, so
    // 700 with a frame of 39 and the same border and bar needs 803.
    int cx = static_cast<int>(whole.cx) + (window.Width() - client.Width()) + borderX +
             ::GetSystemMetrics(SM_CXVSCROLL);
    int cy = static_cast<int>(whole.cy) + kButtonsBand + (window.Height() - client.Height()) + borderY +
             ::GetSystemMetrics(SM_CYHSCROLL);
    CRect work;
    if (::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
        cx = std::min(cx, static_cast<int>(work.Width())), cy = std::min(cy, static_cast<int>(work.Height()));
    // The lower bound is applied last, so on a work area smaller than 750 by 460 the window keeps
    // its smallest size and reaches beyond it.
    SetWindowPos(nullptr, 0, 0, std::max(cx, kMinWidth), std::max(cy, kMinHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMordavineHost::Layout(int cx, int cy) {
    if (m_form)
        m_form->SetWindowPos(nullptr, 0, 0, cx, std::max(0, cy - kButtonsBand),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // With a client area of 750 by 460 the form is 415 high and the buttons start at 425. OK
    // covers 295 to 370 and Cancel 380 to 455, so the gap of 10 lies in the middle. The bound at 0
    // keeps the height from going negative in a very low window.
    const int top = std::max(0, cy - kButtonsBand) + 10;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowPos(nullptr, cx / 2 - 80, top, 75, 23, SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowPos(nullptr, cx / 2 + 5, top, 75, 23, SWP_NOZORDER | SWP_NOACTIVATE);
    m_client = CSize(cx, cy);
}

void CMordavineHost::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // Sizes that arrive while the window is still being built are passed over; OnInitDialog does
    // the first layout once the form is there.
    if (m_client.cx > 0) {
        Layout(cx, cy);
        Invalidate();
    }
}

void CMordavineHost::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
}

int CMordavineHost::SaveForm() {
    // Without a form there is nothing to write, and 0 reports that as a failed save.
    return m_form ? m_form->SaveToParams() : 0;
}

long CMordavineHost::CheckQueryInternal(sQuery* query, CWnd* parent, int* controlId, int* page) {
    // The same check as the CheckQuery entry point uses, but with 0 as the last argument, and the
    // control and page it finds go back to the caller.
    return CheckCurrencyOrder(query, parent, controlId, page, 0);
}

int RunCurrencyOrderForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                         CWnd* parent) {
    CMordavineHost host(mode, params, account, id, status, parent);
    // OK gives 1 and everything else 2. The host lives on the stack, so the form is destroyed with
    // it before the caller sees the result; what the user entered remains only in params.
    return host.DoModal() == IDOK ? 1 : 2;
}

} // namespace mordavine
