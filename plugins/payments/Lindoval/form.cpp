// The conversion payment order form and its host dialog.
#include "form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticchoice.h"
#include "analyticselect.h"
#include "check.h"
#include "classloader.h"
#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "customselect.h"
#include "dictionaries/pardoval/clientdict.h"
#include "dopparamsdlg.h"
#include "form_ids.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "dictionaries/pardoval/firm.h"
#include "forms.h"
#include "plugins/payments/common/firmhelpers.h"
#include "plugins/payments/common/foreignclient.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/payrequest.h"
#include "plugins/payments/common/regularclients.h"
#include "plugins/payments/common/typedfields.h"
#include "querytype.h"
#include "squery.h"
#include "textfuncs.h"
#include "pluginlib/childform.h"

using CLIENT_SQUERY::sQuery;

namespace lindoval {

namespace {

// Height kept free under the form for the host's buttons. CreateIn passes it when the form is made
// and CreateForm subtracts it when sizing, so both must use the same value: a client area 400 high
// leaves the form 360.
constexpr int kButtonsHeight = 40;
// What the English purpose may hold.
constexpr char kLatinPurposeSet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}";

// GetKeyState sets the high bit while a key is down; the mask drops the low bit, which only holds
// the toggle state. PreTranslateMessage relies on this to tell an Enter that saves from one that
// moves to the next field.
bool FormHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// Climbs the MFC runtime-class chain and compares class names, not CRuntimeClass addresses, so a
// match does not depend on both modules sharing one class record. Gives null for a null object or
// when no base has the name. Both callers keep the CClassLoader in scope while they use the
// result.
CIClientBYRDict* FormClientDict(CObject* object) {
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

// The return code is dropped and the buffer starts zeroed, so a read that writes nothing gives an
// empty string. A caller that must tell a failed read from an empty setting calls GetBankSetting
// itself, as FillEntrepreneurAddInfo does.
CString Setting(long code) {
    char text[256] = {};
    GetBankSetting(code, text, MainConnection);
    return text;
}

// A date whose ToLong is 0 counts as no date and gives empty text. FormParseDate turns empty text
// back into that date, so a missing date survives the trip through a control.
CString FormDateText(const Date& d) {
    char text[Date::StrSize] = {};
    if (d.ToLong() != 0) d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Blank text gives the zero date. Other text goes to the Date constructor, and the callers guard
// against it throwing: TypedDate answers with the zero date, readDate in InitInputParam reports
// the parameter as unread.
Date FormParseDate(const CString& text) {
    const CString t = CString(text).Trim();
    if (t.IsEmpty()) return Date(0L);
    return Date(t.GetString(), DATE_DDMMYYYY);
}

// Amounts compared with zero as the bank prints them.
bool FormIsZero(const Money& m) {
    return CompareAmounts(m.ToDouble(), 0) == 0;
}

} // namespace

// ------------------------------------------------------------------ the form

CKonvPlatDialog::CKonvPlatDialog(CLindovalHost* host, UINT layout)
    : CFormView(layout), m_host(host), m_layout(layout) {
    SetFocusScrollMargin(7);
    m_bankByName = GetBankNoByName(GetPassport()->BankName);
    m_bank = FormBankNo();
    // The host works the flag out in its own constructor, so it is ready when CreateForm builds
    // the form. The null test covers only this constructor: the later set-up reads the parameters
    // through m_host and needs a host.
    m_denomination = host && host->Denomination();
    // The budget-code chooser lives as long as the form; its failure is told when it is asked for.
    m_budgetChooser = std::make_unique<CClassLoader>();
    if (m_budgetChooser->LoadClass("CCustomSelectVal", "Vardimon.dll") != 1) {
        // The text is copied before reset destroys the loader. From then on a null m_budgetChooser
        // means the load failed, and OnSelectBudgetCode shows this text.
        m_loadError = m_budgetChooser->GetErrorText();
        m_budgetChooser.reset();
    }
}

CKonvPlatDialog::~CKonvPlatDialog() = default;

// Banks 1 and 13 have templates of their own, any other number gets the common one. The chosen
// template stays in m_layout; later code tests m_layout where the controls differ and m_bank where
// the rules differ.
UINT CKonvPlatDialog::ChooseFormLayout() {
    const int bank = FormBankNo();
    return bank == 1 ? IDD_FORM_EDITION1 : bank == 13 ? IDD_FORM_EDITION13 : IDD_FORM;
}

// The set-up needs the child controls, so it runs only once the window exists. On FALSE nothing
// has been initialised and the host deletes the form.
BOOL CKonvPlatDialog::CreateIn(CWnd* host) {
    if (!CreateFormIn(*this, host, kButtonsHeight, IDC_FORM_WINDOW)) return FALSE;
    InitAfterCreate();
    return TRUE;
}

CString CKonvPlatDialog::Text(int id) const {
    return ItemText(*this, id);
}

void CKonvPlatDialog::SetText(int id, const CString& text) {
    SetItemText(*this, id, text);
}

// GetWindowRect answers in screen coordinates while MoveWindow on a child wants the parent's
// client coordinates, hence the conversion. A control the template lacks gives a null rectangle,
// which ArrangeRateButtons tests for.
CRect CKonvPlatDialog::ChildRect(int id) const {
    CRect r(0, 0, 0, 0);
    if (CWnd* c = GetDlgItem(id)) {
        c->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

// A control absent from the current template is passed over without notice, here and in Enable, so
// code shared by the three layouts may name controls that only one of them has.
void CKonvPlatDialog::Show(int id, bool show) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CKonvPlatDialog::Enable(int id, bool enable) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(enable);
}

bool CKonvPlatDialog::Checked(int id) const {
    return GetDlgItem(id) && IsDlgButtonChecked(id) == BST_CHECKED;
}

// Gives the selected item's data, not its position; -1 means no control or no selection. An item
// added without data gives 0, as the blank first line of the IDC_BIS_CODE list does, so callers
// that want a real code test for values above 0.
long CKonvPlatDialog::ComboData(int id) const {
    if (!GetDlgItem(id)) return -1;
    const LRESULT sel = SendDlgItemMessage(id, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(SendDlgItemMessage(id, CB_GETITEMDATA, sel)) : -1;
}

// Selects the first item carrying the data, or clears the selection when none does, so passing -1
// for an unknown code empties the box. CB_SETCURSEL sends no CBN_SELCHANGE: the caller has to
// update the dependent controls itself.
void CKonvPlatDialog::SelectData(int id, long data) {
    if (!GetDlgItem(id)) return;
    const LRESULT n = SendDlgItemMessage(id, CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<long>(SendDlgItemMessage(id, CB_GETITEMDATA, i)) == data) {
            SendDlgItemMessage(id, CB_SETCURSEL, i);
            return;
        }
    SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// Unreadable text counts the same as an empty field; callers test ToLong() for 0.
Date CKonvPlatDialog::TypedDate(int id) const {
    try {
        return FormParseDate(Text(id));
    } catch (...) {
        return Date(0L);
    }
}

Money CKonvPlatDialog::TypedMoney(int id) const {
    // The amount edits write their amounts with group separators: they read them back.
    MoneyEdit* edit = id == IDC_AMOUNT ? &m_amountEdit : id == IDC_CONV_AMOUNT ? &m_convAmountEdit : nullptr;
    // Before the typed edit is attached to its control it has no window, and the amount is taken
    // from the control's text below.
    if (edit && edit->GetSafeHwnd()) return edit->GetValue();
    // The comma becomes a decimal point and the spaces go: "1 250,50" turns into "1250.50". Empty
    // or unreadable text gives zero, which SaveToParams then treats as an amount not entered.
    CString t = Text(id).Trim();
    t.Replace(",", ".");
    t.Remove(' ');
    if (t.IsEmpty()) return Money(0.0);
    try {
        return Money(t.GetString());
    } catch (...) {
        return Money(0.0);
    }
}

// atof stops at the first character it cannot use, so "2,95" would be read as 2 without the
// replacement. Text that is no number gives 0, and SaveToParams accepts a zero rate only with one
// of the rate buttons on.
double CKonvPlatDialog::TypedRate() const {
    CString t = Text(IDC_RATE).Trim();
    t.Replace(",", ".");
    return std::atof(t.GetString());
}

// The item data is an index into m_accounts, so the vector must not be sorted or changed once
// FillPayerAccounts has filled the list. The returned pointer goes into that vector. Null means
// nothing is chosen.
const sPayerAccount* CKonvPlatDialog::ChosenAccount() const {
    const long index = ComboData(IDC_PAYER_ACCOUNT);
    return index >= 0 && index < static_cast<long>(m_accounts.size())
               ? &m_accounts[static_cast<size_t>(index)]
               : nullptr;
}

// One IBAN can stand in the list under both types, so the first pass also asks for the type that
// fits m_kind: 'B' for kind 1, 'C' for 0 and 2. The second pass takes the IBAN under either type.
// m_kind must be set before the call; when nothing matches, the selection stays as it was.
void CKonvPlatDialog::SelectAccount(const CString& iban) {
    const IBAN wanted(iban.GetString());
    const char type = m_kind == 1 ? 'B' : 'C';
    for (size_t i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].Iban == wanted && (m_kind < 0 || m_accounts[i].Type == type)) {
            SelectData(IDC_PAYER_ACCOUNT, static_cast<long>(i));
            return;
        }
    for (size_t i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].Iban == wanted) {
            SelectData(IDC_PAYER_ACCOUNT, static_cast<long>(i));
            return;
        }
}

void CKonvPlatDialog::NextDlgCtrl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

// The message comes first and the focus after it, because a closing message box gives the focus
// back to the control that had it. A focus of 0 leaves it there, and a disabled control is
// skipped. The constant false lets a bool method refuse in one statement.
bool CKonvPlatDialog::Refuse(const char* text, int focus, const char* caption) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | MB_ICONERROR);
    if (focus)
        if (CWnd* c = GetDlgItem(focus); c && c->IsWindowEnabled()) c->SetFocus();
    return false;
}

// The template's controls as the typed edits of the control library; the
// beneficiary's UNP takes its class with the order's kind (ApplyKind).
void CKonvPlatDialog::AttachTypedControls() {
    const auto attach = [this](CWnd& edit, int id) { AttachTypedControl(*this, edit, id); };
    attach(m_currencyCombo, IDC_CURRENCY);
    attach(m_convCurrencyCombo, IDC_CONV_CURRENCY);
    attach(m_dateEdit, IDC_DATE);
    attach(m_execDateEdit, IDC_EXEC_DATE);
    attach(m_rateDateEdit, IDC_RATE_DATE);
    attach(m_amountEdit, IDC_AMOUNT);
    attach(m_convAmountEdit, IDC_CONV_AMOUNT);
    // The rate edit needs its window before the parameters are read: ApplyParamFormats and SetRate
    // pass over an edit without one, and the stored rate would not appear.
    attach(m_rateEdit, IDC_RATE);
    attach(m_budgetCodeEdit, IDC_BUDGET_CODE);
    m_budgetCodeEdit.SetZeroShow(FALSE);
    attach(m_voEdit, IDC_VO);
    m_voEdit.SetZeroShow(FALSE);
    attach(m_payerUnnEdit, IDC_PAYER_UNN);
    attach(m_thirdUnnEdit, IDC_THIRD_UNN);
    AttachRestrictedEdits(*this,
                          {{&m_benefAccountEdit, IDC_BENEF_ACCOUNT},
                           {&m_corrAccountEdit, IDC_CORR_ACCOUNT},
                           {&m_bankCodeEdit, IDC_BANK_CODE},
                           {&m_corrCodeEdit, IDC_CORR_CODE}},
                          GetAccountSymbolSet());
    attach(m_purposeEdit, IDC_PURPOSE);
    attach(m_latinPurposeEdit, IDC_PURPOSE_LAT);
    m_latinPurposeEdit.SetValidSymbols(kLatinPurposeSet);
}

void CKonvPlatDialog::SetRate(double rate) {
    if (m_rateEdit.GetSafeHwnd()) m_rateEdit.SetValue(rate);
}

// Gives 1 when the numbers pass and 0 after refusing one. The beneficiary's number is tested only
// for kind 0, so m_kind must be current; SaveToParams refreshes it first. Missing, hidden and
// empty fields pass. The test uses an upper-case copy and leaves the typed case alone.
int CKonvPlatDialog::CheckTypedUnps() {
    for (int id : {static_cast<int>(IDC_THIRD_UNN), static_cast<int>(IDC_BENEF_UNN)}) {
        if (id == IDC_BENEF_UNN && m_kind != 0) continue;
        const CWnd* edit = GetDlgItem(id);
        if (!edit || !edit->IsWindowVisible()) continue;
        CString text = Text(id).Trim();
        text.MakeUpper();
        if (text.IsEmpty() || UNNEdit::IsUNN(text)) continue;
        // SaveToParams stores a "0" in either of these fields as an empty value, so the rejected
        // number does not reach the order.
        SetText(id, "0");
        Refuse("Неверный УНП!", id);
        return 0;
    }
    return 1;
}

// The order matters. The typed edits come first, then the lists, because InitInputParam selects
// items by their data and needs them filled. ApplyParamFormats goes before InitInputParam, which
// cuts texts by the limits found there. The updates of dependent controls come last and read what
// was loaded.
void CKonvPlatDialog::InitAfterCreate() {
    CModuleResourceManage resources(Instance());
    AttachTypedControls();
    LoadPassport(GetPassport(), MainConnection);
    ReadIniOptions();
    FillPayerAccounts();
    LoadBankList();
    m_currencyCombo.Reload();
    m_convCurrencyCombo.Reload();
    {
        std::vector<sAnalytic> codes;
        LoadAnalyticNames(codes, 300, MainConnection, 1);
        SendDlgItemMessage(IDC_BIS_CODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
        for (const sAnalytic& a : codes) {
            CString item;
            item.Format("%ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
            // CB_ADDSTRING answers with the position the item was given, which in a sorted list
            // need not be the last one, so the code is attached at that position.
            const LRESULT i =
                SendDlgItemMessage(IDC_BIS_CODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            SendDlgItemMessage(IDC_BIS_CODE, CB_SETITEMDATA, i, a.AnalyticCode);
        }
    }
    // The purpose templates; without them edition 1 has no button for them.
    m_templates = std::make_unique<CClassLoader>();
    // The loader is kept for the form's life. After a failed load it is null, and
    // OnPurposeTemplate then only moves the focus on.
    if (m_templates->LoadClass("CTemplNaznFirmFormsEx", "Korrimond.dll") != 1) {
        m_templates.reset();
        if (m_bank == 1) Show(IDC_PURPOSE_TEMPLATE, false);
    }
    ApplyParamFormats();
    InitInputParam();
    // InitInputParam set a provisional kind from the stored currency codes, which it needed to
    // pick the account. This one comes from what is really selected in the controls and is -1 when
    // no payer's account is.
    m_kind = GetConversionKind();
    // With false the currencies and the priority read from the document stay; only the state of
    // the controls follows the kind.
    ApplyKind(false);
    if (m_layout != IDD_FORM) Show(IDC_BANK_COMBO, false);
    ArrangeRateButtons();
    UpdateConversionText();
    UpdateCommandButtons();
    UpdateRussianRecipientFields();
    UpdateLatinPurposeAccess();
    UpdatePurposeLanguage();
    if (m_bank == 1) OnOwnAccountClicked(true);
    // The states OnUrgentClicked and OnLatinPurposeChanged return to when they refuse a change,
    // taken once the document's values are in the controls.
    m_urgent = Checked(IDC_URGENT);
    m_latinBefore = Text(IDC_PURPOSE_LAT);
    // CheckDlgButton sends no BN_CLICKED, so what OnBankInRBClicked does for the user's click has
    // to be repeated for a box set from the document.
    if (m_layout == IDD_FORM && Checked(IDC_BANK_IN_RB)) Enable(IDC_BANK_CODE, false);
    if (m_layout == IDD_FORM && IsBankNoInSet(m_bank)) Show(IDC_UNIT_LABEL, true);
    UpdateEntrepreneurControls();
}

// Reads the accounts, adds the currencies' letter codes, sorts, and only then fills the lists,
// because each item keeps its account's index as data. A missing connection leaves m_accounts
// empty and ChosenAccount null.
void CKonvPlatDialog::FillPayerAccounts() {
    m_accounts.clear();
    const GlobalData* global = GetGlobalData();
    MarvoSql* sql = MainConnection;
    if (sql) {
        LONG officer = global->ModeReport ? -1 : global->CurrOfficer, client = 0, open = 1;
        sql->SetProcCmd("OrnAccountsList");
        sql->SetParam("@Officer", &officer);
        sql->SetParam("@ClientCode", &client);
        sql->SetParam("@IsOpen", &open);
        if (sql->Send())
            while (sql->Exec())
                if (sql->ResType == CS_ROW_RESULT) {
                    LONG balance = 0, number = 0, key = 0, national = 0, u1 = 0, u2 = 0, u3 = 0, u4 = 0,
                         currency = 0;
                    char text1[51] = {}, text2[51] = {}, t3[256] = {}, t4[256] = {}, iban[35] = {};
                    sql->Flush();
                    // Columns are bound by position, so these calls must follow the order of the
                    // procedure's result. u1 to u4, t3 and t4 are not used afterwards; they hold
                    // the places of their columns. The text buffers are one byte longer than the
                    // bound length, for the closing zero.
                    sql->Bind(&balance);
                    sql->Bind(&number);
                    sql->Bind(&key);
                    sql->Bind(&national);
                    sql->Bind(&u1);
                    sql->Bind(&u2);
                    sql->Bind(&u3);
                    sql->Bind(text1, 50);
                    sql->Bind(text2, 50);
                    sql->Bind(t3, 255);
                    sql->Bind(t4, 255);
                    sql->Bind(&u4);
                    sql->Bind(iban, 34);
                    sql->Bind(&currency);
                    while (sql->Fetch()) {
                        // Bank 3 leaves these accounts out, so only type 'C' remains in its list
                        // and GetConversionKind cannot give 1 there.
                        if (national == 1 && m_bank == 3) continue;
                        sPayerAccount a;
                        a.Type = national == 1 ? 'B' : 'C';
                        a.Acc = Account(balance, number, key);
                        a.Iban.Set(iban);
                        a.Text = iban;
                        a.Currency = currency;
                        a.Text1 = text1;
                        a.Text2 = text2;
                        m_accounts.push_back(a);
                    }
                }
        // The procedure's return status follows its result sets, so it is asked for after the loop
        // has read them. A bad status is shown, but the rows already read are kept.
        const long rc = sql->GetReturnValue();
        if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    }
    // The currencies' letter codes once the list is read: the look-up runs on the same connection.
    for (sPayerAccount& a : m_accounts) {
        sCurrISOCode iso;
        if (iso.Select(a.Currency) == 1) a.ISO = iso.ISO;
    }
    // Must come before the items are added: from here on their data refers to positions in the
    // sorted vector.
    SortPayerAccounts(m_accounts);
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        CString item;
        item.Format("%s (%s)", m_accounts[i].Text.GetString(), m_accounts[i].ISO.GetString());
        for (int id : {static_cast<int>(IDC_PAYER_ACCOUNT), static_cast<int>(IDC_OWN_ACCOUNTS)}) {
            // The second list, of the payer's own accounts as beneficiary, is filled for bank 1
            // only and uses the same indexes as the first.
            if (id == IDC_OWN_ACCOUNTS && m_bank != 1) continue;
            if (!GetDlgItem(id)) continue;
            const LRESULT at =
                SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            SendDlgItemMessage(id, CB_SETITEMDATA, at, static_cast<LPARAM>(i));
        }
    }
}

// The names are kept in m_banks even where the layout shows no bank list, because
// OnSelectBeneficiary looks a bank's name up there by code.
void CKonvPlatDialog::LoadBankList() {
    m_banks.clear();
    const long rc = payreq::ReadBanks(
        [this](long code, const char* name) { m_banks.emplace_back(code, CString(name)); }, 255);
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    if (m_layout != IDD_FORM && GetDlgItem(IDC_BANK_COMBO))
        for (const auto& [code, name] : m_banks) {
            CString item;
            item.Format(" %ld - %s", code, name.GetString());
            const LRESULT at = SendDlgItemMessage(IDC_BANK_COMBO, CB_ADDSTRING, 0,
                                                  reinterpret_cast<LPARAM>(item.GetString()));
            SendDlgItemMessage(IDC_BANK_COMBO, CB_SETITEMDATA, at, code);
        }
}

void CKonvPlatDialog::ReadIniOptions() {
    m_enableKonvers = ReadIniEnableKonvers();
    m_version = ReadIniVersion();
}

// Takes the field lengths from the parameters' formats and sets them on the controls, keeping some
// in members for InitInputParam, SaveToParams and the additional parameters dialog. It also
// restores the rate button from the stored conversion text. It has to run before InitInputParam,
// which relies on these limits.
void CKonvPlatDialog::ApplyParamFormats() {
    std::vector<CParam>& params = *m_host->m_pParams;
    static const struct {
        const char* name;
        int id;
    } kLimits[] = {{"N_plt", IDC_NUMBER},
                   {"Name", IDC_PAYER_NAME},
                   {"KorAcc", IDC_BENEF_ACCOUNT},
                   {"Plat1", IDC_BUDGET_CODE},
                   {"KorName", IDC_BENEF_NAME},
                   {"MFO2", IDC_BANK_CODE},
                   {"Bank2", IDC_BANK_NAME},
                   {"OPlt", IDC_PRIORITY},
                   {"CorrAcc", IDC_CORR_ACCOUNT},
                   {"CorrBankCode", IDC_CORR_CODE},
                   {"CorrBenBank", IDC_CORR_NAME},
                   {"INNRec", IDC_BENEF_INN},
                   {"VO", IDC_VO}};
    int running = 0;
    for (const CParam& p : params) {
        const char* format = p.Format.GetString();
        // Only formats that begin with C or N and have a length in brackets go further. The
        // continue skips the whole body, so the name tests below see only such parameters.
        if ((*format != 'C' && *format != 'N') || std::strcmp(format, "N13") == 0 ||
            !std::strchr(format, '(') || !std::strchr(format, ')'))
            continue;
        const int n = static_cast<int>(GetParamMaxLength(format));
        // The part up to the first dot is dropped: "X.Name" is matched as "Name". A name without a
        // dot is taken whole.
        const char* dot = std::strchr(p.Name, '.');
        const char* name = dot ? dot + 1 : p.Name.GetString();
        // The table serves all layouts, so a control the current one lacks is passed over.
        for (const auto& l : kLimits)
            if (std::strcmp(name, l.name) == 0 && GetDlgItem(l.id)) SendDlgItemMessage(l.id, EM_LIMITTEXT, n);
        if (!std::strcmp(name, "Name")) m_limitName = n;
        if (!std::strcmp(name, "NaznTextLat") && m_layout == IDD_FORM_EDITION1)
            SendDlgItemMessage(IDC_PURPOSE_LAT, EM_LIMITTEXT, n);
        for (int k = 0; k < 3; ++k) {
            static const char* const kNazn[] = {"NaznText", "NaznText1", "NaznText2"};
            if (std::strcmp(name, kNazn[k]) != 0) continue;
            m_limitNazn[k] = n;
            // In the common layout NaznText and NaznText1 share one edit, so its limit grows as
            // they come: lengths 100 and 60 set 100 and then 160. NaznText2 has its own field
            // there. It must come after the other two, or its length would be counted into the
            // purpose's limit as well.
            running += n;
            if (m_layout == IDD_FORM)
                SendDlgItemMessage(k < 2 ? IDC_PURPOSE : IDC_ADD_INFO, EM_LIMITTEXT, k < 2 ? running : n);
            else if (m_layout == IDD_FORM_EDITION13)
                SendDlgItemMessage(k == 0   ? IDC_PURPOSE
                                   : k == 1 ? IDC_PURPOSE_CONT
                                            : IDC_ADD_INFO,
                                   EM_LIMITTEXT, n);
            else
                SendDlgItemMessage(IDC_PURPOSE, EM_LIMITTEXT,
                                   m_limitNazn[0] + m_limitNazn[1] + m_limitNazn[2]);
        }
        if (!std::strcmp(name, "CO")) m_dopLimits.CO = n;
        if (!std::strcmp(name, "PN1")) m_dopLimits.PN1 = n;
        if (!std::strcmp(name, "PN2")) m_dopLimits.PN2 = n;
        if (!std::strcmp(name, "PSPField2")) m_dopLimits.PSPField2 = n;
        if (!std::strcmp(name, "PltDetail2")) m_dopLimits.PltDetail2 = n;
        if (!std::strcmp(name, "KodTNVED")) m_dopLimits.KodTNVED = n;
        if (!std::strcmp(name, "PassDep")) m_limitPassDep = n;
        if (!std::strcmp(name, "UNNRec")) m_limitUnnRec = n;
        if (!std::strcmp(name, "Course") && m_rateEdit.GetSafeHwnd()) ApplyRateFormat(m_rateEdit, format);
        if (!std::strcmp(name, "NameAdr")) {
            m_limitAddress = n;
            if (GetDlgItem(IDC_PAYER_ADDRESS)) SendDlgItemMessage(IDC_PAYER_ADDRESS, EM_LIMITTEXT, n);
        }
        // An order that already exists shows its rate button by the words of its stored text: one
        // holding "БИРЖИ" sets IDC_STOCK_RATE. Find is case-sensitive, so the words are listed in
        // several spellings. The first pair wins when words of both groups occur.
        if (!std::strcmp(name, "ABW") && m_host->m_nMode != 0) {
            const CString v = p.Value;
            int button = 0;
            if (v.Find("НАЦБАНКА") >= 0 || v.Find("НацБанка") >= 0) {
                button = IDC_NB_RATE;
            } else {
                for (const char* w : {"БИРЖИ", "БИРЖЕВОМУ", "биржи", "биржевому", "валютном рынке",
                                      "ВАЛЮТНОМ РЫНКЕ", "биржевых", "БИРЖЕВЫХ", "БАЗОВОМУ"})
                    if (v.Find(w) >= 0) button = IDC_STOCK_RATE;
            }
            if (button) {
                // CheckDlgButton does not raise the click, so the effects OnRateButton would have
                // on the rate are applied here by hand.
                CheckDlgButton(button, BST_CHECKED);
                Enable(IDC_RATE, false);
                SetRate(0);
            }
        }
    }
    // Without a rate button the rate is typed and has no date, the same state OnRateButton leaves
    // when a box is cleared.
    if (!Checked(IDC_NB_RATE) && !Checked(IDC_STOCK_RATE)) {
        Enable(IDC_RATE_DATE, false);
        Enable(IDC_RATE_DATE_LABEL, false);
    }
}

// Mode 1 opens a stored order and reads its heading and details. Mode 0 starts a new one with the
// next number, the operating date and the payer from the database. Mode 2 does both: a new heading
// over the details of a stored order, so number and date are never copied.
void CKonvPlatDialog::InitInputParam() {
    std::vector<CParam>& params = *m_host->m_pParams;
    const int mode = m_host->m_nMode;
    const GlobalData* global = GetGlobalData();
    const Passport* passport = GetPassport();
    CString errors, unread;
    SetText(IDC_SENDER_BANK, global->BankName);
    SetParamValue(params, "CreditPlatID", "", errors);
    CString address = passport->Adress;
    auto read = [&](const char* name, CString& value) {
        // A parameter that cannot be read is noted by name and the caller leaves its control
        // alone. The names are shown together at the end, so one bad parameter does not stop the
        // rest.
        if (GetParamValue(params, name, value, errors) != 0) {
            unread.AppendFormat("%s ", name);
            return false;
        }
        // A value longer than its format is cut to it.
        if (const CParam* p = FindParamByShortName(params, name)) {
            const int n = static_cast<int>(GetParamMaxLength(p->Format.GetString()));
            // A limit of 0 or less means no usable length, and the value is kept whole. With a
            // limit of 35 a value of 40 characters keeps its first 35.
            if (n > 0 && value.GetLength() > n) value = value.Left(n);
        }
        return true;
    };
    auto readDate = [&](const char* name, Date& date) {
        CString v;
        if (!read(name, v)) return false;
        try {
            // When the text cannot be parsed, the assignment does not happen and the date keeps
            // what it held before the call.
            date = FormParseDate(v);
            return true;
        } catch (...) {
            unread.AppendFormat("%s ", name);
            return false;
        }
    };
    CString v;
    if (mode == 0 || mode == 2) {
        // The bank's code is the last three digits: 123456789 gives 789. m_senderBank is kept
        // because SaveToParams builds the sender's BIC and name from it again.
        m_senderBank = global->MFO % 1000;
        const char* bic = CBankDict::GetBICbyCode(m_senderBank);
        SetText(IDC_SENDER_CODE, bic ? bic : "");
        SetText(IDC_NUMBER, GetNextOrderNumber(*MainConnection, kQueryType).c_str());
        SetText(IDC_DATE, FormDateText(global->OperDate));
        // The payer: the client of the account, else the organisation.
        long client = 0;
        if (m_host->m_pAccount) {
            const long rc = LoadAccountClientCode(*MainConnection, *m_host->m_pAccount, &client);
            if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
        }
        std::string payerName, payerUnp, payerAddress;
        const long rc =
            LoadPayerRequisites(*MainConnection, client, *passport, payerName, payerUnp, payerAddress);
        if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
        CString name = payerName.c_str();
        MakeUpperCString(name);
        SetText(IDC_PAYER_NAME, name);
        SetText(IDC_PAYER_UNN, payerUnp.c_str());
        // Missing or non-numeric text reads as 0. The value 1 marks a payer who is an
        // entrepreneur, which opens the address and passport controls in
        // UpdateEntrepreneurControls.
        m_isFiz = std::atol(Setting(9).GetString());
        if (m_isFiz == 1 && m_layout != IDD_FORM_EDITION13) {
            // For an entrepreneur the name alone is held to 70 characters, in the text and in the
            // edit, whatever limit the format gave. The document's details are joined to it at the
            // end of this method.
            SetText(IDC_PAYER_NAME, Text(IDC_PAYER_NAME).Left(70));
            SendDlgItemMessage(IDC_PAYER_NAME, EM_LIMITTEXT, 70);
            if (m_limitAddress > 0) address = address.Left(m_limitAddress);
            // -1 stands for no document type; SaveToParams writes it as an empty value.
            m_passT = Setting(16).IsEmpty() ? -1 : std::atol(Setting(16).GetString());
            m_passN = Setting(17);
            try {
                m_passDate = FormParseDate(Setting(18));
            } catch (...) {
                m_passDate = Date(0L);
            }
            m_passDep = Setting(11);
            if (m_limitPassDep > 0) m_passDep = m_passDep.Left(m_limitPassDep);
            MakeUpperCString(m_passDep);
            m_passIdent = Setting(19);
            // Type, number, date and issuing office are required, the identification number is
            // not. This is only a warning: the form opens and the details can still be entered in
            // the passport dialog.
            if (!(m_passT > 0 && !m_passN.IsEmpty() && m_passDate.ToLong() != 0 && !m_passDep.IsEmpty()))
                ::MessageBox(GetSafeHwnd(),
                             "Не заданы все или некоторые реквизиты документа, удостоверяющего личность ИП.\n"
                             "Необходимо заполнить данные поля в паспорте организации",
                             "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        }
        MakeUpperCString(address);
    }
    if (mode == 1) {
        if (read("Name", v)) SetText(IDC_PAYER_NAME, v);
        if (read("MFO1", v)) {
            SetText(IDC_SENDER_CODE, v);
            // The stored order holds only the BIC, so the sender's code is derived back from it
            // for SaveToParams.
            m_senderBank = CBankDict::GetCodebyBIC(CString(v).Trim().GetString());
        }
        if (read("N_plt", v)) SetText(IDC_NUMBER, v);
        Date d(0L);
        if (readDate("DatePlt", d)) SetText(IDC_DATE, FormDateText(d));
        if (read("UNN", v)) SetText(IDC_PAYER_UNN, v);
        if (readDate("SrokPlt", d)) SetText(IDC_EXEC_DATE, FormDateText(d));
        if (m_layout != IDD_FORM_EDITION13) {
            if (read("IsFiz", v)) m_isFiz = std::atol(v.GetString());
            if (read("PassT", v)) m_passT = v.IsEmpty() ? -1 : std::atol(v.GetString());
            if (read("PassN", v)) m_passN = v;
            readDate("PassDate", m_passDate);
            if (read("PassDep", v)) m_passDep = v;
            if (read("PassIdent", v)) m_passIdent = v;
        }
        if (m_isFiz == 1) {
            SetText(IDC_PAYER_NAME, Text(IDC_PAYER_NAME).Left(70));
            // The layout is tested first so that read does not run in edition 13, where a missing
            // NameAdr would be reported as unread.
            if (m_layout != IDD_FORM_EDITION13 && read("NameAdr", v)) address = v;
        }
    }
    CString account;
    // The account is only remembered here. SelectAccount needs m_kind, which depends on the
    // currencies read further down.
    if (mode == 1 || mode == 2) read("Acc", account);
    if (mode == 2) SetParamValue(params, "CreditPlatID", "", errors);
    long currency = -1, convCurrency = -1;
    if (mode == 1 || mode == 2) {
        if (read("KorName", v)) SetText(IDC_BENEF_NAME, v);
        if (read("004", v)) SetText(IDC_AMOUNT, v);
        // The value itself is not used, as the conversion text is built anew from the other
        // fields. The call still lets a missing parameter appear in the warning.
        read("ABW", v);
        if (read("026", v)) currency = v.IsEmpty() ? -1 : std::atol(v.GetString());
        Date d(0L);
        if (readDate("KursDate", d)) SetText(IDC_RATE_DATE, FormDateText(d));
        if (read("KorAcc", v)) SetText(IDC_BENEF_ACCOUNT, v);
        if (read("MFO2", v)) SetText(IDC_BANK_CODE, v);
        if (read("Bank2", v)) SetText(IDC_BANK_NAME, v);
        CString n0, n1, n2;
        read("NaznText", n0);
        read("NaznText1", n1);
        read("NaznText2", n2);
        // The parts are joined as the layout shows them: two in one field, each in its own, or the
        // three together. SaveToParams divides them again for the same layout, so the two places
        // must be changed together.
        if (m_layout == IDD_FORM) {
            SetText(IDC_PURPOSE, n0 + n1);
            SetText(IDC_ADD_INFO, n2);
            if (read("IsMFO2", v)) CheckDlgButton(IDC_BANK_IN_RB, std::atol(v.GetString()) == 1 ? 1 : 0);
        } else if (m_layout == IDD_FORM_EDITION13) {
            SetText(IDC_PURPOSE, n0);
            SetText(IDC_PURPOSE_CONT, n1);
            SetText(IDC_ADD_INFO, n2);
        } else {
            SetText(IDC_PURPOSE, n0 + n1 + n2);
        }
        if (m_bank == 1) {
            if (read("NaznTextLat", v)) SetText(IDC_PURPOSE_LAT, v);
            if (read("IsOwnAcc", v)) CheckDlgButton(IDC_OWN_ACCOUNT, std::atol(v.GetString()) ? 1 : 0);
        }
        if (read("NaznCode", v)) SelectData(IDC_BIS_CODE, std::atol(v.GetString()));
        if (read("UNNRec", v)) SetText(IDC_BENEF_UNN, v);
        if (read("Plat1", v)) SetText(IDC_BUDGET_CODE, v);
        if (read("UNN2", v)) SetText(IDC_THIRD_UNN, v);
        if (read("OPlt", v)) SetText(IDC_PRIORITY, v);
        if (read("IsQuick", v)) CheckDlgButton(IDC_URGENT, std::atol(v.GetString()) ? 1 : 0);
        if (read("CodeR", v)) m_codeR = v;
        if (read("FSZN", v)) m_fszn = v;
        if (read("OPORO", v)) m_dop.OPORO = std::atol(v.GetString());
        if (read("OUROUR", v)) m_dop.OUROUR = std::atol(v.GetString());
        // OUR, BEN and SHA become 0, 1 and 2, anything else -1. SaveToParams maps them back and
        // writes an empty value for -1.
        if (read("E", v)) m_dop.Charges = v == "OUR" ? 0 : v == "BEN" ? 1 : v == "SHA" ? 2 : -1;
        if (read("AmConv", v)) SetText(IDC_CONV_AMOUNT, v);
        if (read("CurrConv", v)) convCurrency = v.IsEmpty() ? -1 : std::atol(v.GetString());
        // After the denomination an old document in the old currency opens in the new one.
        if (IsBankNoInSet(m_bank) && IsDenomination(MainConnection) == 1) {
            // The comma keeps both steps under the if: the code becomes the national one, and the
            // amount is set to 0.00 so that a sum in the old currency is not taken for one in the
            // new.
            if (currency == 974) currency = global->NatCurrency, SetText(IDC_AMOUNT, "0.00");
            if (convCurrency == 974) convCurrency = global->NatCurrency, SetText(IDC_CONV_AMOUNT, "0.00");
        }
        if (read("Course", v)) SetRate(std::atof(v.GetString()));
        if (read("CorrBankCode", v)) SetText(IDC_CORR_CODE, v);
        if (read("CorrAcc", v)) SetText(IDC_CORR_ACCOUNT, v);
        if (read("CorrBenBank", v)) SetText(IDC_CORR_NAME, v);
        if (read("CBU2", v)) m_cbu2 = v;
        if (read("CO", v)) m_dop.CO = v;
        if (read("PN1", v)) m_dop.PN1 = v;
        if (read("PN2", v)) m_dop.PN2 = v;
        if (read("PSPNum3", v)) m_dop.PSPNum3 = v;
        if (read("PSPNoReg", v)) m_dop.PSPNoReg = std::atol(v.GetString());
        // The date is six digits, day, month and two of the year: "050924" is 5 September 2024.
        // The year is put in the 2000s. Any other length leaves the date empty without a warning;
        // six characters that make no date are reported.
        if (read("PSPDate", v)) {
            m_dop.PSPDate = Date(0L);
            if (v.GetLength() == 6) try {
                    m_dop.PSPDate = Date(static_cast<unsigned char>(std::atoi(v.Mid(0, 2).GetString())),
                                         static_cast<unsigned char>(std::atoi(v.Mid(2, 2).GetString())),
                                         2000L + std::atol(v.Mid(4, 2).GetString()));
                } catch (...) {
                    unread += "PSPDate ";
                }
        }
        // An empty code is held as -1, and SaveToParams writes values below 1 as empty again, so
        // an unset code stays unset.
        for (const auto& [name, target] : {std::pair<const char*, long*>{"PCurr", &m_dop.PCurr},
                                           {"PDC", &m_dop.PDC},
                                           {"PTC", &m_dop.PTC},
                                           {"PCC", &m_dop.PCC},
                                           {"AccCommCurr", &m_dop.AccCommCurr}})
            if (read(name, v)) *target = v.IsEmpty() ? -1 : std::atol(v.GetString());
        if (read("PS_Sum", v)) {
            try {
                m_dop.PS_Sum = v.IsEmpty() ? Money(0.0) : Money(v.GetString());
            } catch (...) {
                unread += "PS_Sum ";
            }
        }
        // An account for which IsNative holds is not taken over; the field then starts empty.
        if (read("AccComm", v)) m_dop.AccComm = IBAN(v.GetString()).IsNative() ? CString() : v;
        if (read("PSPField2", v)) m_dop.PSPField2 = v;
        if (read("PltDetail2", v)) m_dop.PltDetail2 = v;
        if (read("_Table", v)) m_dop.Table = v;
        if (read("INNRec", v)) SetText(IDC_BENEF_INN, v);
        if (read("VO", v)) SetText(IDC_VO, v);
        if (read("KodTNVED", v)) m_dop.KodTNVED = v;
    }
    SelectData(IDC_CURRENCY, currency);
    SelectData(IDC_CONV_CURRENCY, convCurrency);
    m_convCurrency = convCurrency;
    // Conversion into the national currency gives kind 0, payment from it gives 1, and two other
    // currencies give 2. It is provisional: SelectAccount needs it in the next step, and
    // InitAfterCreate replaces it.
    m_kind = convCurrency == global->NatCurrency ? 0 : currency == global->NatCurrency ? 1 : 2;
    if (!account.IsEmpty()) SelectAccount(account);
    if (m_layout == IDD_FORM_EDITION1) {
        // Finds the beneficiary's account among the payer's own ones, so an order to an own
        // account opens with it selected in the second list.
        for (size_t i = 0; i < m_accounts.size(); ++i)
            if (m_accounts[i].Text == Text(IDC_BENEF_ACCOUNT).Trim())
                SelectData(IDC_OWN_ACCOUNTS, static_cast<long>(i));
    }
    if (GetDlgItem(IDC_PAYER_ADDRESS)) SetText(IDC_PAYER_ADDRESS, address);
    // One warning names the unread parameters together. The form stays open with the values that
    // could be read.
    if (!unread.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), CString("Ошибка при инициализации параметра(ов):") + unread,
                     "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_isFiz != 0)
        SetText(IDC_PAYER_NAME, AppendPassportBlock(Text(IDC_PAYER_NAME), m_docBlock, m_passT, m_passN,
                                                    m_passDate, m_passDep, m_passIdent));
}

// Gives -1 without a payer's account or a conversion currency, 1 for an account of a type other
// than 'C', 0 for a 'C' account into the national currency and 2 into another. For a 'C' account
// with a currency chosen it also refreshes m_convCurrency, so it must be called again after either
// choice changes.
long CKonvPlatDialog::GetConversionKind() {
    const sPayerAccount* a = ChosenAccount();
    if (!a) return -1;
    if (a->Type != 'C') return 1;
    const long conv = ComboData(IDC_CONV_CURRENCY);
    // A negative value alone could also be the data of a selected item, so the selection itself is
    // asked for. Such an item is then counted as kind 0 by the last line.
    if (conv < 0 && SendDlgItemMessage(IDC_CONV_CURRENCY, CB_GETCURSEL) < 0) return -1;
    m_convCurrency = conv;
    return conv == GetGlobalData()->NatCurrency || conv <= 0 ? 0 : 2;
}

// The controls that follow the conversion kind; fromAccount: the payer's
// account has just been chosen, so the currencies follow it.
void CKonvPlatDialog::ApplyKind(bool fromAccount) {
    const long national = GetGlobalData()->NatCurrency;
    const sPayerAccount* a = ChosenAccount();
    if (fromAccount && a) {
        if (a->Type == 'B') {
            m_kind = 1;
            SelectData(IDC_CURRENCY, national);
            // A conversion currency already chosen is kept; 840 is set only when there is none.
            if (ComboData(IDC_CONV_CURRENCY) <= 0) SelectData(IDC_CONV_CURRENCY, 840);
            Enable(IDC_CONV_CURRENCY, true);
            Date today(0L);
            GetTodayDate(today);
            const Date border(1, 10, 2010);
            // "30" is given only when both today and the order's date lie before 1 October 2010.
            // An order dated in September 2010 but entered in 2011 gets "22".
            SetText(IDC_PRIORITY, today < border && TypedDate(IDC_DATE) < border ? "30" : "22");
            if (m_bank == 13) FillEntrepreneurAddInfo();
        } else {
            m_kind = 0;
            SelectData(IDC_CURRENCY, a->Currency);
            SelectData(IDC_CONV_CURRENCY, national);
            SetText(IDC_PRIORITY, "");
            // Undoes the lock FillEntrepreneurAddInfo puts on the field when an account of type
            // 'B' is chosen.
            if (m_bank == 13) Enable(IDC_ADD_INFO, true);
        }
        // Read back from the list rather than assumed: SelectData clears the selection when the
        // currency is not in it.
        m_convCurrency = ComboData(IDC_CONV_CURRENCY);
    }
    // Kinds 2 and -1 match neither branch, and these controls stay as they were.
    if (m_kind == 0) {
        Enable(IDC_PRIORITY, false);
        Enable(IDC_CHOOSE_PRIORITY, false);
        // For a sale another conversion currency may be chosen only when the ini option allows it.
        // SaveToParams tests the same flag.
        Enable(IDC_CONV_CURRENCY, m_enableKonvers != 0);
        Enable(IDC_CURRENCY, false);
        if (m_bank == 1 || m_bank == 3) Enable(IDC_STOCK_RATE, true);
    } else if (m_kind == 1) {
        Enable(IDC_PRIORITY, true);
        if (m_bank == 1 || m_bank == 3) {
            // Clearing the box from code raises no click, so the rate field that OnRateButton had
            // locked is opened here.
            CheckDlgButton(IDC_STOCK_RATE, 0);
            Enable(IDC_STOCK_RATE, false);
            Enable(IDC_RATE, true);
        }
        Enable(IDC_CURRENCY, false);
        Enable(IDC_CONV_CURRENCY, true);
        // When the account has just been chosen, the block above has already filled the field.
        if (!fromAccount && m_bank == 13) FillEntrepreneurAddInfo();
    }
    // The beneficiary's registration number: the UNP edit for a sale, letters and digits otherwise.
    AttachUnpField(*this, IDC_BENEF_UNN, m_benefUnnEdit, m_benefRestrEdit, m_kind == 0, m_limitUnnRec,
                   GetAccountSymbolSet());
}

// ApplyKind goes first because it sets m_kind and m_convCurrency, which the buttons, the
// conversion text and the recipient's fields then read.
void CKonvPlatDialog::OnPayerAccountChanged() {
    ApplyKind(true);
    UpdateCommandButtons();
    UpdateConversionText();
    if (m_convCurrency != GetGlobalData()->NatCurrency) {
        Show(IDC_BANK_NAME, true);
        Show(IDC_BANK_CODE_LABEL, true);
        Show(IDC_BANK_CODE, true);
        if (m_layout != IDD_FORM) Show(IDC_BANK_COMBO, false);
    }
    ArrangeRateButtons();
    UpdateRussianRecipientFields();
}

// Hides, renames or moves the rate controls by bank. It runs again with each choice of account,
// since for bank 7 the caption and the date depend on the kind and the conversion currency.
void CKonvPlatDialog::ArrangeRateButtons() {
    if (m_bank == 1 || m_bank == 3 || m_bank == 4) {
        Show(IDC_NB_RATE, false);
        if (m_bank == 4) {
            SetText(IDC_STOCK_RATE, "По курсу валютного рынка");
            Show(IDC_RATE_DATE_LABEL, false);
            Show(IDC_RATE_DATE, false);
        }
    } else if (m_bank == 7) {
        // The exchange button reaches the conversion currency's right edge; the
        // rate date stands under the rate's right edge, its caption 5 pixels before it.
        CWnd* button = GetDlgItem(IDC_STOCK_RATE);
        CWnd* date = GetDlgItem(IDC_RATE_DATE);
        CWnd* label = GetDlgItem(IDC_RATE_DATE_LABEL);
        const CRect currency = ChildRect(IDC_CONV_CURRENCY), rate = ChildRect(IDC_RATE);
        if (button && !currency.IsRectNull()) {
            CRect r = ChildRect(IDC_STOCK_RATE);
            button->MoveWindow(r.left, r.top, currency.right - r.left, r.Height());
        }
        if (date && !rate.IsRectNull()) {
            const CRect d = ChildRect(IDC_RATE_DATE);
            // With the rate's right edge at 300, a date 80 wide starts at 220, and a caption 60
            // wide starts at 155, leaving the 5 between them.
            date->MoveWindow(rate.right - d.Width(), d.top, d.Width(), d.Height());
            if (label) {
                const CRect l = ChildRect(IDC_RATE_DATE_LABEL);
                label->MoveWindow(rate.right - d.Width() - 5 - l.Width(), l.top, l.Width(), l.Height());
            }
        }
        // False only for a sale into the national currency. That case has another caption and no
        // rate date, so a date left from before is cleared below. OnRateButton keeps the same
        // rule.
        const bool stock = m_convCurrency != GetGlobalData()->NatCurrency || m_kind != 0;
        SetText(IDC_STOCK_RATE, stock ? "По курсу биржи" : "Обязательная продажа по базовому курсу банка");
        if (Checked(IDC_STOCK_RATE)) {
            if (!stock) SetText(IDC_RATE_DATE, "");
            Enable(IDC_RATE_DATE, stock);
            Enable(IDC_RATE_DATE_LABEL, stock);
        }
    }
}

// These fields show only for a payment from the national currency with conversion currency 643.
// Otherwise they are hidden and emptied, because SaveToParams reads them whether visible or not
// and would store a value the user no longer sees. In edition 13 the beneficiary's UNP gives way
// to them in the same manner.
void CKonvPlatDialog::UpdateRussianRecipientFields() {
    const bool russian =
        m_kind != 0 && m_convCurrency == 643 && ComboData(IDC_CURRENCY) == GetGlobalData()->NatCurrency;
    for (int id : {IDC_BENEF_INN_LABEL, IDC_BENEF_INN, IDC_VO_LABEL, IDC_VO, IDC_CHOOSE_VO})
        Show(id, russian);
    if (!russian) {
        SetText(IDC_BENEF_INN, "");
        SetText(IDC_VO, "");
    }
    if (m_bank == 13) {
        Enable(IDC_BENEF_UNN, !russian);
        Show(IDC_BENEF_UNN, !russian);
        Show(IDC_BENEF_UNN_LABEL, !russian);
        if (russian) SetText(IDC_BENEF_UNN, "");
    }
}

// Without a kind there is nothing to choose from, and an own account at bank 1 fixes bank and
// beneficiary. Adding needs a name and, for a sale, an account too. It is called on each change of
// the name or account, so it must stay cheap.
void CKonvPlatDialog::UpdateCommandButtons() {
    const bool own = m_bank == 1 && Checked(IDC_OWN_ACCOUNT);
    Enable(IDC_CHOOSE_BENEF, m_kind != -1 && !own);
    Enable(IDC_CHOOSE_BANK, m_kind != -1 && !own);
    Enable(IDC_ADD_BENEF, m_kind != -1 && !Text(IDC_BENEF_NAME).IsEmpty() &&
                              (!Text(IDC_BENEF_ACCOUNT).IsEmpty() || m_kind != 0));
    Enable(IDC_CHOOSE_PRIORITY, m_kind != 0);
}

// Collects the controls into one input and shows the text built from it. SaveToParams fills the
// same structure, so a new input has to be added in both places. Handlers that change one of these
// controls must call this afterwards.
void CKonvPlatDialog::UpdateConversionText() {
    sConversionInput in;
    in.Amount = TypedMoney(IDC_AMOUNT);
    in.ConvAmount = TypedMoney(IDC_CONV_AMOUNT);
    in.Kind = m_kind;
    in.BankNo = m_bank;
    in.Currency = ComboData(IDC_CURRENCY);
    in.ConvCurrency = ComboData(IDC_CONV_CURRENCY);
    in.Rate = TypedRate();
    in.NBRate = Checked(IDC_NB_RATE);
    in.StockRate = Checked(IDC_STOCK_RATE);
    in.RateDate = TypedDate(IDC_RATE_DATE);
    sConversionText out;
    BuildConversionText(in, out);
    SetText(IDC_CONV_TEXT, out.Text);
}

// The two boxes exclude each other, and either one replaces a typed rate, which is set to zero and
// locked. Clearing the box leaves neither on, so the rate opens and the rate date is emptied and
// locked.
void CKonvPlatDialog::OnRateButton(int id) {
    const int other = id == IDC_NB_RATE ? IDC_STOCK_RATE : IDC_NB_RATE;
    if (Checked(id)) {
        CheckDlgButton(other, 0);
        Enable(IDC_RATE, false);
        SetRate(0);
        // For bank 7 an obligatory sale into the national currency has no rate date;
        // ArrangeRateButtons applies the same exception.
        bool dated = true;
        if (id == IDC_STOCK_RATE && m_bank == 7 && m_convCurrency == GetGlobalData()->NatCurrency &&
            m_kind == 0) {
            SetText(IDC_RATE_DATE, "");
            dated = false;
        }
        Enable(IDC_RATE_DATE, dated);
        Enable(IDC_RATE_DATE_LABEL, dated);
    } else {
        Enable(IDC_RATE, true);
        SetText(IDC_RATE_DATE, "");
        Enable(IDC_RATE_DATE, false);
        Enable(IDC_RATE_DATE_LABEL, false);
    }
    UpdateConversionText();
}

void CKonvPlatDialog::OnAmountKillFocus(int id) {
    // A purchase's amount, or a sale's conversion amount, is whole before the denomination.
    if ((id == IDC_AMOUNT && m_kind == 1) || (id == IDC_CONV_AMOUNT && m_kind == 0)) {
        // Without the denomination flag 150.75 becomes "150.00" when the field is left; with it
        // the amount is kept. A zero or empty amount is not rewritten, so an empty field stays
        // empty.
        const Money m = TypedMoney(id);
        if (!FormIsZero(m) && !m_denomination) {
            CString t;
            t.Format("%.2lf", std::floor(m.ToDouble()));
            SetText(id, t);
        }
    }
    UpdateConversionText();
}

// Runs both on a new selection and on leaving the list. In edition 13 the urgency mark depends on
// the currency: when ApplyOurOurMark refuses the combination, the selection is cleared. The kind
// is then worked out again before the text and the recipient's fields, which read it.
void CKonvPlatDialog::OnConvCurrencyKillFocus() {
    if (m_bank == 13) {
        CString continuation = Text(IDC_PURPOSE_CONT);
        if (!ApplyOurOurMark(Checked(IDC_URGENT), ComboData(IDC_CURRENCY), ComboData(IDC_CONV_CURRENCY),
                             Text(IDC_BANK_CODE), continuation)) {
            SendDlgItemMessage(IDC_CONV_CURRENCY, CB_SETCURSEL, static_cast<WPARAM>(-1));
        } else {
            SetText(IDC_PURPOSE_CONT, continuation);
        }
    }
    m_kind = GetConversionKind();
    UpdateConversionText();
    UpdateRussianRecipientFields();
}

// Follows m_isFiz; values other than 0 and 1 leave the group as it is. The name is read-only for
// the user, but SetText still changes it, which the passport dialog depends on.
void CKonvPlatDialog::UpdateEntrepreneurControls() {
    if (m_layout == IDD_FORM_EDITION13) return;
    if (m_isFiz == 1) {
        SetText(IDC_PAYER_GROUP, "Плательщик ИП (физ.лицо)");
        Enable(IDC_PAYER_ADDRESS_LABEL, true);
        Enable(IDC_PAYER_ADDRESS, true);
        Show(IDC_IP_PASSPORT, true);
    } else if (m_isFiz == 0) {
        SetText(IDC_PAYER_GROUP, "Плательщик");
        Enable(IDC_PAYER_ADDRESS_LABEL, false);
        Enable(IDC_PAYER_ADDRESS, false);
        Show(IDC_IP_PASSPORT, false);
    }
    SendDlgItemMessage(IDC_PAYER_NAME, EM_SETREADONLY, TRUE);
}

// ------------------------------------------------------------------ commands

void CKonvPlatDialog::OnSelectBeneficiaryBank() {
    // With the box on, the bank comes from the bank directory; otherwise it comes from the firm
    // dictionary, which may give a BIC, a SWIFT code or both.
    if (m_layout == IDD_FORM && Checked(IDC_BANK_IN_RB)) {
        CClassLoader loader;
        if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") == 1)
            if (auto* chooser = loader.Get<CIAnalyticSelectVal>()) {
                sAnalytic value{};
                if (chooser->SelectValue(3, &value, this, MainConnection, 0) == 1) {
                    const char* bic = CBankDict::GetBICbyCode(value.AnalyticCode);
                    SetText(IDC_BANK_CODE, bic ? bic : "");
                    CString name = value.Name;
                    sChoiceAnalytic bank;
                    bank.AnalyticType = 3;
                    bank.AnalyticCode = value.AnalyticCode;
                    // The city is added only when the bank's record is found and open, as in
                    // "Name, City". Otherwise the name stands alone.
                    if (bank.Select(0, MainConnection) == 1 && bank.IsOpen) {
                        char city[sChoiceAnalytic::kContentsPartSize] = {};
                        bank.GetContentsPart(2, city);
                        name.Format("%s, %s", value.Name, city);
                    }
                    SetText(IDC_BANK_NAME, name);
                }
            }
    } else {
        CClassLoader loader;
        if (loader.LoadClass("CFirmForms2", "Pardoval.dll") == 1)
            if (auto* forms = loader.Get<CIFirmForms2>()) {
                std::string name, bic, acc, city, swift;
                if (SelectBankFromFirmDictionary(forms, this, name, bic, acc, city, swift) == 1) {
                    CString bankName = name.c_str(), bicText = bic.c_str(), swiftText = swift.c_str();
                    MakeUpperCString(bankName);
                    MakeUpperCString(bicText);
                    MakeUpperCString(swiftText);
                    SetText(IDC_BANK_NAME, bankName);
                    CString code;
                    // Only with both codes present is the user asked, Yes taking the BIC and No
                    // the SWIFT code. Otherwise the one that is filled is used, and the field is
                    // emptied when there is neither.
                    if (!bicText.IsEmpty() && !swiftText.IsEmpty())
                        code = ::MessageBox(GetSafeHwnd(), LoadModuleString(IDS_BIC_OR_SWIFT), "Вопрос",
                                            MB_YESNO | MB_ICONQUESTION) == IDYES
                                   ? bicText
                                   : swiftText;
                    else
                        code = bicText.IsEmpty() ? swiftText : bicText;
                    SetText(IDC_BANK_CODE, code);
                }
            }
    }
    // SetText does not move the focus, so OnBankCodeKillFocus does not run for a code written
    // here. Its three steps are repeated.
    UpdatePurposeLanguage();
    UpdateLatinPurposeAccess();
    ApplyOurOurToBankCode();
    NextDlgCtrl();
}

// The source depends on the kind: the client dictionary for a sale, the firm dictionary for a
// purchase, and the list of regular clients otherwise. OnAddBeneficiaryToClients writes to the
// same three, so the two methods have to agree on the fields.
void CKonvPlatDialog::OnSelectBeneficiary() {
    if (m_kind == 0) {
        CClassLoader loader;
        if (CIClientBYRDict* dict = loader.LoadClass("CClientDict", "Pardoval.dll") == 1
                                        ? FormClientDict(loader.GetObject())
                                        : nullptr) {
            sClientBYR client{};
            client.size = kClientBYRSize;
            if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) {
                SetText(IDC_BENEF_NAME, client.name);
                SetText(IDC_BENEF_UNN, client.unp);
                SetText(IDC_BENEF_ACCOUNT, client.account);
                if (client.bankCode > 0) {
                    CString name;
                    for (const auto& [code, bankName] : m_banks)
                        if (code == client.bankCode) name = bankName;
                    SetText(IDC_BANK_NAME, name);
                    const char* bic = CBankDict::GetBICbyCode(client.bankCode);
                    SetText(IDC_BANK_CODE, bic ? bic : "");
                    // The bank now comes from the client's record, so the box is cleared and the
                    // code field opened for editing. CheckDlgButton would not do the second by
                    // itself.
                    if (m_layout == IDD_FORM) {
                        CheckDlgButton(IDC_BANK_IN_RB, 0);
                        Enable(IDC_BANK_CODE, true);
                    }
                }
                const CString purpose = client.purpose;
                if (m_bank == 13) {
                    // The stored purpose is cut across the three fields. With limits of 100, 60
                    // and 60, a purpose of 170 characters gives 100, 60 and 10.
                    const int l0 = m_limitNazn[0], l1 = m_limitNazn[1], l2 = m_limitNazn[2];
                    if (purpose.GetLength() > 0) SetText(IDC_PURPOSE, purpose.Left(l0));
                    if (purpose.GetLength() > l0) SetText(IDC_PURPOSE_CONT, purpose.Mid(l0, l1));
                    if (purpose.GetLength() > l0 + l1) SetText(IDC_ADD_INFO, purpose.Mid(l0 + l1, l2));
                } else if (!purpose.IsEmpty()) {
                    SetText(IDC_PURPOSE, purpose);
                }
            }
        }
        NextDlgCtrl();
        return;
    }
    if (m_kind == 1) {
        CClassLoader loader;
        if (loader.LoadClass("CFirmForms2", "Pardoval.dll") == 1)
            if (auto* forms = loader.Get<CIFirmForms2>()) {
                std::string name, address, city, acc, mfo, unp;
                if (SelectClientFromFirmDictionary(forms, this, name, address, city, acc, mfo, unp) == 1) {
                    CString n = name.c_str(), a = acc.c_str(), u = unp.c_str();
                    MakeUpperCString(n);
                    MakeUpperCString(a);
                    MakeUpperCString(u);
                    SetText(IDC_BENEF_ACCOUNT, a);
                    SetText(IDC_BENEF_NAME, n);
                    // When the INN field is shown the number belongs there, otherwise in the UNP
                    // field, and the other one is emptied. UpdateRussianRecipientFields decides
                    // which is visible.
                    const CWnd* inn = GetDlgItem(IDC_BENEF_INN);
                    const bool innShown = inn && inn->IsWindowVisible();
                    SetText(IDC_BENEF_UNN, innShown ? CString() : u);
                    SetText(IDC_BENEF_INN, innShown ? u : CString());
                }
            }
        UpdateCommandButtons();
        NextDlgCtrl();
        return;
    }
    // The dialog writes the chosen code through this pointer; -1 still there after OK means
    // nothing was picked.
    long code = -1;
    CRegularClientsDlg list(&code, this, kConversionClients);
    if (list.DoModal() == IDOK && code != -1) {
        sChoiceAnalytic record;
        record.AnalyticType = 801;
        record.AnalyticCode = code;
        const long rc = record.Select(0, MainConnection);
        if (rc == 1) {
            const sForeignClient client = ReadForeignClient(record, eClientLayout::Conversion);
            SetText(IDC_BENEF_ACCOUNT, client.Account);
            SetText(IDC_BENEF_NAME, client.Name);
            SetText(IDC_BENEF_UNN, client.UNP);
            if (m_kind != 0) SetText(IDC_BANK_NAME, client.Bank);
            SetText(IDC_CORR_NAME, client.Correspondent);
        } else {
            ShowError(rc, nullptr, GetSafeHwnd());
        }
    }
    UpdateCommandButtons();
    NextDlgCtrl();
}

// After a confirmation the beneficiary goes to the store of the kind. The purchase branch reports
// its own success and returns; the other two leave their result in rc for the common message at
// the end.
void CKonvPlatDialog::OnAddBeneficiaryToClients() {
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов получателя \"%s\"?",
                    Text(IDC_BENEF_NAME).GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    long rc = 0;
    const char* done = "Новый получатель успешно добавлен в список.";
    if (m_kind == 0) {
        CClassLoader loader;
        CIClientBYRDict* dict = loader.LoadClass("CClientDict", "Pardoval.dll") == 1
                                    ? FormClientDict(loader.GetObject())
                                    : nullptr;
        if (!dict) {
            NextDlgCtrl();
            return;
        }
        sClientBYR client{};
        client.size = kClientBYRSize;
        // The precision caps the characters copied, and snprintf closes the text within the field,
        // so a longer name is cut. The other text fields are filled in the same way.
        std::snprintf(client.name, sizeof client.name, "%.255s", Text(IDC_BENEF_NAME).GetString());
        std::snprintf(client.unp, sizeof client.unp, "%.15s", Text(IDC_BENEF_UNN).GetString());
        std::snprintf(client.cbu, sizeof client.cbu, "%.15s", m_cbu2.GetString());
        const CString code = Text(IDC_BANK_CODE).Trim();
        // With a foreign bank the account is stored as typed and bankCode stays 0. Otherwise the
        // account is stored only if it is a valid IBAN, printed in its own form; an invalid one
        // leaves the field empty, and the client is added without it.
        if (IsForeignCode(code, nullptr)) {
            std::snprintf(client.account, sizeof client.account, "%.63s",
                          Text(IDC_BENEF_ACCOUNT).GetString());
        } else {
            const IBAN acc(Text(IDC_BENEF_ACCOUNT).Trim().GetString());
            if (!acc.IsEmpty() && acc.IsValid(1)) {
                char text[IBAN::PrintSize] = {};
                acc.Get(text, sizeof text, 0);
                std::snprintf(client.account, sizeof client.account, "%s", text);
            }
            client.bankCode = CBankDict::GetCodebyBIC(code.GetString());
        }
        // In edition 13 the purpose is spread over three fields, so they are joined here;
        // OnSelectBeneficiary divides the text again by the limits.
        const CString purpose = m_bank == 13 ? Text(IDC_PURPOSE) + Text(IDC_PURPOSE_CONT) + Text(IDC_ADD_INFO)
                                             : Text(IDC_PURPOSE);
        std::snprintf(client.purpose, sizeof client.purpose, "%.511s", purpose.GetString());
        rc = dict->AddClientBYR(&client, MainConnection, 0);
    } else if (m_kind == 1) {
        CClassLoader loader;
        auto* forms =
            loader.LoadClass("CFirmForms2", "Pardoval.dll") == 1 ? loader.Get<CIFirmForms2>() : nullptr;
        const CString name = Text(IDC_BENEF_NAME), acc = Text(IDC_BENEF_ACCOUNT).Trim(),
                      code = Text(IDC_BANK_CODE).Trim();
        CString unp = Text(IDC_BENEF_UNN).Trim();
        // The number may stand in either field, depending on which one is shown. The UNP goes
        // first; with both empty a null is passed.
        if (unp.IsEmpty()) unp = Text(IDC_BENEF_INN).Trim();
        if (forms && AddClientToFirmDictionary(forms, this, name, acc, code,
                                               unp.IsEmpty() ? nullptr : unp.GetString()) == 1)
            ::MessageBox(GetSafeHwnd(), done, "Сообщение", MB_OK | MB_ICONINFORMATION);
        NextDlgCtrl();
        return;
    } else {
        sForeignClient client;
        client.Account = Text(IDC_BENEF_ACCOUNT).Trim();
        client.Name = Text(IDC_BENEF_NAME);
        client.UNP = Text(IDC_BENEF_UNN).Trim();
        client.Bank = Text(IDC_BANK_NAME);
        client.Correspondent = Text(IDC_CORR_NAME);
        long code = 0;
        std::vector<eForeignClientField> unfit;
        rc = StoreForeignClient(client, eClientLayout::Conversion, true, code, &unfit);
        done = "Новый получатель успешно добавлен в список!";
        if (rc == kForeignClientDoesNotFit) {
            // The fields named by the form's captions; the focus goes to the first.
            static const char* const kLabels[kFcFieldCount] = {
                "Счет", "Наименование", "УНП", "ИНН", "Банк", "Банк-корреспондент", "", "", ""};
            // Indexed by eForeignClientField, so the order must follow that enumeration, as in
            // kLabels. Fields not listed are 0, have no control here, and send the focus to the
            // next one instead.
            static const int kIds[kFcFieldCount] = {IDC_BENEF_ACCOUNT, IDC_BENEF_NAME, IDC_BENEF_UNN,
                                                    IDC_BENEF_INN,     IDC_BANK_NAME,  IDC_CORR_NAME};
            TellUnfitClientFields(GetSafeHwnd(), unfit, kLabels);
            CWnd* first = unfit.empty() || !kIds[unfit.front()] ? nullptr : GetDlgItem(kIds[unfit.front()]);
            if (first)
                first->SetFocus();
            else
                NextDlgCtrl();
            return;
        }
    }
    if (rc == 1)
        ::MessageBox(GetSafeHwnd(), done, "Сообщение", MB_OK | MB_ICONINFORMATION);
    else
        ShowError(rc, nullptr, GetSafeHwnd());
    NextDlgCtrl();
}

void CKonvPlatDialog::OnBankInRBClicked() {
    Enable(IDC_BANK_CODE, !Checked(IDC_BANK_IN_RB));
}

// Swaps the account edit for the list of own accounts and locks the bank and beneficiary fields
// while the box is on. setup is true only when the form opens. Other layouts have no such box and
// return at once.
void CKonvPlatDialog::OnOwnAccountClicked(bool setup) {
    if (m_layout != IDD_FORM_EDITION1) return;
    const bool own = Checked(IDC_OWN_ACCOUNT);
    for (int id : {IDC_CORR_CODE, IDC_CORR_NAME, IDC_CORR_ACCOUNT, IDC_CHOOSE_BANK, IDC_BANK_NAME,
                   IDC_BANK_CODE, IDC_CHOOSE_BENEF, IDC_BENEF_NAME, IDC_BENEF_UNN})
        Enable(id, !own);
    Show(IDC_BENEF_ACCOUNT, !own);
    Show(IDC_OWN_ACCOUNTS, own);
    if (own) {
        const Passport* passport = GetPassport();
        // The organisation's details replace the fields in each case but one: a stored order being
        // opened keeps the texts it was saved with.
        if (m_host->m_nMode != 1 || !setup) {
            for (int id : {IDC_CORR_CODE, IDC_CORR_NAME, IDC_CORR_ACCOUNT})
                SetText(id, "");
            m_cbu2.Empty();
            SetText(IDC_BANK_NAME, passport->BankName);
            SetText(IDC_BENEF_NAME, passport->NameFirma);
            SetText(IDC_BENEF_UNN, CString(passport->UNN).TrimLeft());
        }
        const char* bic = CBankDict::GetBICbyCode(passport->MFO % 1000);
        SetText(IDC_BANK_CODE, bic ? bic : "");
        if (SendDlgItemMessage(IDC_OWN_ACCOUNTS, CB_GETCURSEL) < 0) {
            const CString s2 = Setting(2);
            if (!s2.IsEmpty()) SetText(IDC_BENEF_ACCOUNT, s2);
        }
    }
    UpdateCommandButtons();
}

// The dialog works on its own copies; the members change only on OK. The name is then rebuilt with
// the new details, and m_docBlock goes along here and again to CutDocBlock when the name is saved.
void CKonvPlatDialog::OnEntrepreneurPassport() {
    CModuleResourceManage resources(Instance());
    CPassportIPDlg dlg(m_passT, m_passN, m_passDate, m_passDep, m_passIdent, nullptr);
    if (dlg.DoModal() != IDOK) return;
    m_passT = dlg.m_nType;
    m_passN = dlg.m_strNumber;
    m_passDate = dlg.m_dIssued;
    m_passDep = dlg.m_strDepartment;
    m_passIdent = dlg.m_strIdent;
    SetText(IDC_PAYER_NAME, AppendPassportBlock(Text(IDC_PAYER_NAME), m_docBlock, m_passT, m_passN,
                                                m_passDate, m_passDep, m_passIdent));
}

void CKonvPlatDialog::OnSelectBudgetCode() {
    auto* chooser = m_budgetChooser ? m_budgetChooser->Get<CICustomSelectVal>() : nullptr;
    // Null when the library did not load in the constructor; the reason was kept in m_loadError.
    // The focus stays put, as nothing was chosen.
    if (!chooser) {
        ::MessageBox(GetSafeHwnd(), m_loadError, "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    CString code, name;
    if (chooser->SelectVal(&code, &name, this, nullptr, 0, nullptr) == 1 && !code.IsEmpty())
        SetText(IDC_BUDGET_CODE, code);
    NextDlgCtrl();
}

// One chooser for several coded fields: type is the directory, id the control that is read and
// written, format the way the code is printed.
void CKonvPlatDialog::OnSelectAnalytic(long type, int id, const char* format) {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* chooser = loader.Get<CIAnalyticSelectVal>();
    if (!chooser) return;
    // The older directory is used only if both today and the order's date lie before 1 January
    // 2010. SaveToParams checks the priority by the same rule, so a code chosen here is looked up
    // there in the same directory.
    if (type == 900) {
        Date today(0L);
        GetTodayDate(today);
        const Date border(1, 1, 2010);
        if (today < border && TypedDate(IDC_DATE) < border) type = 567;
    }
    sAnalytic value{};
    // The structure goes in with the code now in the field and comes back with the chosen one.
    value.AnalyticCode = std::atol(Text(id).GetString());
    if (chooser->SelectValue(type, &value, this, MainConnection, 0) == 1) {
        CString t;
        // For the priority the format is "%02ld", so 5 becomes "05"; SaveToParams refuses a
        // priority that is not exactly two characters long.
        t.Format(format, static_cast<long>(value.AnalyticCode));
        SetText(id, t);
    }
    NextDlgCtrl();
}

// The dialog gets the values by const reference and keeps its own; m_dop is replaced only on OK,
// so Cancel drops the edits.
void CKonvPlatDialog::OnAdditional() {
    CDopParamsDlg dlg(this, m_bank, m_dop, m_dopLimits);
    if (dlg.DoModal() == IDOK) m_dop = dlg.Values();
    NextDlgCtrl();
}

void CKonvPlatDialog::OnPurposeTemplate() {
    auto* forms = m_templates ? m_templates->Get<CIStdFirmFormsEx>() : nullptr;
    if (forms) {
        sFirm record;
        long chosen = 0;
        if (forms->SelectFirm(&record, nullptr, 6, &chosen, this, nullptr, nullptr) == 1) {
            for (const sExtParam& p : record.ExtParams) {
                if (p.ParamID == "Text") SetText(IDC_PURPOSE, p.Value);
                const CWnd* latin = GetDlgItem(IDC_PURPOSE_LAT);
                // SetText would also write into a disabled field, so the state is tested: a
                // template's English text is taken only while UpdateLatinPurposeAccess keeps the
                // field open.
                if (p.ParamID == "TextLat" && latin && latin->IsWindowEnabled())
                    SetText(IDC_PURPOSE_LAT, p.Value);
            }
        }
    }
    NextDlgCtrl();
}

// Edition 1: the English purpose is for a non-resident bank that is not a Russian one.
void CKonvPlatDialog::UpdateLatinPurposeAccess() {
    if (m_bank != 1) return;
    bool russian = false;
    const bool foreign = IsForeignCode(Text(IDC_BANK_CODE).Trim(), &russian);
    Enable(IDC_PURPOSE_LAT, foreign && !russian);
}

// Edition 13: a purpose in Russian for a bank of the directory or a Russian
// one, in English for any other.
void CKonvPlatDialog::UpdatePurposeLanguage() {
    if (m_bank != 13) return;
    bool russian = false;
    const bool foreign = IsForeignCode(Text(IDC_BANK_CODE).Trim(), &russian);
    if (!foreign || russian) {
        SetText(IDC_PURPOSE_LABEL, "Назначение платежа на русском");
        SetText(IDC_PURPOSE_CONT_LABEL, "Назначение платежа на русском (продолжение)");
    } else {
        SetText(IDC_PURPOSE_LABEL, "Назначение платежа на английском");
        SetText(IDC_PURPOSE_CONT_LABEL, "Назначение платежа на русском");
    }
    // What the purpose may hold follows the language.
    CString purpose = Text(IDC_PURPOSE);
    const char* set = !foreign || russian ? GetCyrSymbolSet() : GetLatinSymbolSet();
    // FindInvalidSymbol works on a plain buffer, so the text is copied with its closing zero,
    // which the +1 provides. The field is rewritten from the buffer only when something was found,
    // and a valid purpose is not touched.
    std::vector<char> buffer(purpose.GetString(), purpose.GetString() + purpose.GetLength() + 1);
    if (FindInvalidSymbol(buffer.data(), set, true)) SetText(IDC_PURPOSE, buffer.data());
}

// Edition 1: the four purpose texts together must fit the first three's lengths.
void CKonvPlatDialog::OnLatinPurposeChanged() {
    // Putting the old text back raises EN_CHANGE, which enters this method again before SetText
    // returns. m_restoring ends that inner call.
    if (m_bank != 1 || m_restoring) return;
    const CString latin = Text(IDC_PURPOSE_LAT);
    // Only a text that grew is checked. Shortening is always allowed, so a purpose that is already
    // too long can be brought down.
    if (latin.GetLength() > m_latinBefore.GetLength()) {
        sQueryType type;
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
        CString message;
        // In edition 1 the whole purpose stands in one field, so the second and third texts are
        // passed empty. A result of 0 means the texts do not fit.
        if (CheckNaznLength(type, Text(IDC_PURPOSE), "", "", latin, message) == 0) {
            ::MessageBox(GetSafeHwnd(), message, "Внимание!", MB_OK | MB_ICONWARNING);
            m_restoring = true;
            SetText(IDC_PURPOSE_LAT, m_latinBefore);
            m_restoring = false;
            return;
        }
    }
    m_latinBefore = latin;
}

// Edition 13: "Срочно" adds or takes off the urgency mark; refused, the box goes back.
void CKonvPlatDialog::OnUrgentClicked() {
    if (m_bank != 13) {
        m_urgent = Checked(IDC_URGENT);
        return;
    }
    const bool urgent = Checked(IDC_URGENT);
    CString continuation = Text(IDC_PURPOSE_CONT);
    if (ApplyOurOurMark(urgent, ComboData(IDC_CURRENCY), ComboData(IDC_CONV_CURRENCY), Text(IDC_BANK_CODE),
                        continuation)) {
        SetText(IDC_PURPOSE_CONT, continuation);
        m_urgent = urgent;
    } else {
        // m_urgent still holds the last accepted state. Setting the box from code sends no click,
        // so this handler is not entered again.
        CheckDlgButton(IDC_URGENT, m_urgent ? 1 : 0);
    }
}

// Edition 13, a purchase by an entrepreneur: the additional information is the
// organisation's address with settings 10 and 11.
void CKonvPlatDialog::FillEntrepreneurAddInfo() {
    char setting[256] = {};
    // The return code matters here, unlike in Setting: a failed read must not pass for an answer.
    // The field is filled only when setting 9 is 1.
    if (GetBankSetting(9, setting, MainConnection) != 1 || std::atol(setting) != 1) return;
    CString info = GetPassport()->Adress;
    for (long code : {10L, 11L}) {
        const CString t = Setting(code);
        if (!t.IsEmpty()) info += " " + t;
    }
    SetText(IDC_ADD_INFO, info);
    // The text is fixed for such a payer. ApplyKind opens the field again when an account of type
    // 'C' is chosen.
    Enable(IDC_ADD_INFO, false);
}

// When the mark refuses the combination, the bank code is dropped, as it is the field just
// changed. OnConvCurrencyKillFocus drops the currency and OnUrgentClicked the box by the same
// rule.
void CKonvPlatDialog::ApplyOurOurToBankCode() {
    if (m_bank != 13) return;
    CString continuation = Text(IDC_PURPOSE_CONT);
    if (ApplyOurOurMark(Checked(IDC_URGENT), ComboData(IDC_CURRENCY), ComboData(IDC_CONV_CURRENCY),
                        Text(IDC_BANK_CODE), continuation))
        SetText(IDC_PURPOSE_CONT, continuation);
    else
        SetText(IDC_BANK_CODE, "");
}

void CKonvPlatDialog::OnBankCodeKillFocus() {
    UpdateLatinPurposeAccess();
    UpdatePurposeLanguage();
    ApplyOurOurToBankCode();
}

// ------------------------------------------------------------------ saving

int CKonvPlatDialog::SaveToParams() {
    // Reads the controls, checks them, then writes the parameters; 1 means stored, 0 refused after
    // a message. The checks up to the English purpose run before the first write. The check of
    // IDC_BANK_IN_RB and the final test of errors come after writes, so a 0 from those leaves the
    // parameters partly changed.
    std::vector<CParam>& params = *m_host->m_pParams;
    const GlobalData* global = GetGlobalData();
    const long national = global->NatCurrency;
    const sPayerAccount* payer = ChosenAccount();
    // Must precede CheckTypedUnps, which tests the beneficiary's number only for kind 0.
    m_kind = GetConversionKind();
    if (!CheckTypedUnps()) return 0;
    const Money amount = TypedMoney(IDC_AMOUNT), convAmount = TypedMoney(IDC_CONV_AMOUNT);
    const long currency = ComboData(IDC_CURRENCY), convCurrency = ComboData(IDC_CONV_CURRENCY);
    const double rate = TypedRate();
    const bool nb = Checked(IDC_NB_RATE), stock = Checked(IDC_STOCK_RATE);
    m_kind = GetConversionKind();

    // Omissions are gathered and shown in one message, so the user need not save again to learn of
    // the next one.
    CString list;
    if (Text(IDC_NUMBER).Trim().IsEmpty()) list += "- Номер платежного поручения\n";
    if (TypedDate(IDC_DATE).ToLong() == 0) list += "- Дата платежного поручения\n";
    if (!payer || !payer->Iban.IsValid(1)) list += "- Счет плательщика\n";
    // A negative amount is no payment either.
    if ((FormIsZero(amount) && FormIsZero(convAmount)) || (!FormIsZero(amount) && amount.ToDouble() < 0) ||
        (!FormIsZero(convAmount) && convAmount.ToDouble() < 0))
        list += "- Сумма платежа\n";
    if (currency == -1 || convCurrency == -1) list += "- Валюта\n";
    // A rate button sets the rate to zero, so zero counts as missing only when neither is on.
    if (rate == 0 && !stock && !nb) list += "- Курс конверсии (покупки/продажи)\n";
    if (rate < 0) list += "- Курс конверсии (покупки/продажи) не может быть меньше 0\n";
    if (!FormIsZero(amount) && !FormIsZero(convAmount))
        list += "- При конверсии необходимо ввести только одну сумму\n";
    if ((m_kind == 0 || m_kind == 1) && Text(IDC_BANK_NAME).Trim().IsEmpty()) list += "- Банк бенефициара\n";
    if (Text(IDC_BENEF_NAME).Trim().IsEmpty()) list += "- Наименование бенефициара\n";
    if (Text(IDC_BENEF_ACCOUNT).Trim().IsEmpty()) list += "- Счет бенефициара\n";
    const CString budget = Text(IDC_BUDGET_CODE).Trim();
    if (!budget.IsEmpty() && std::atol(budget.GetString()) != 0) {
        const long rc = payreq::CheckBudgetPayCode(std::atol(budget.GetString()));
        // The comma after Refuse gives the method's own result, 0, once the message has been
        // shown. The same form is used for the refusals below.
        if (rc == -10)
            return Refuse("Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!\n\nДля справки выберите пункт меню "
                          "\"Задачи\\Справочники\\Коды "
                          "платежей в бюджет\"",
                          IDC_BUDGET_CODE),
                   0;
        if (rc != 1) return ShowError(rc, nullptr, GetSafeHwnd()), 0;
    }
    if (Text(IDC_PURPOSE).Trim().IsEmpty()) list += "- Назначение платежа\n";
    const CString priority = Text(IDC_PRIORITY).Trim();
    // The priority is optional, and it is checked only for an account of a type other than 'C'. It
    // needs two characters and a code present in the directory: "5" is refused for its length,
    // "05" passes that test.
    if (payer && payer->Type != 'C' && !priority.IsEmpty()) {
        if (priority.GetLength() != 2)
            list += "- Длина значения параметра \"Очередность платежа\" не соответствует ограничению в 2 "
                    "символа.\n";
        Date today(0L);
        GetTodayDate(today);
        const Date border(1, 1, 2010);
        const long type = today < border && TypedDate(IDC_DATE) < border ? 567 : 900;
        std::vector<sAnalytic> codes;
        LoadAnalyticNames(codes, type, MainConnection, 1);
        if (!FindRecordByCode(codes, std::atol(priority.GetString())))
            list.AppendFormat(
                "- \"Очередность платежа\", указанное Вами значение не найдено в справочнике %ld\n", type);
    }
    if (!list.IsEmpty()) return Refuse(CString("Не заполнены поля:\n") + list, 0), 0;
    // A purchase pays in the national currency for another one. For the other kinds the currency
    // paid must not be the national one, and converting into a third currency needs the ini
    // option.
    if (m_kind == 1) {
        if (convCurrency == national) return Refuse("Неверно задана валюта конверсии.", IDC_CONV_CURRENCY), 0;
        if (currency != national) return Refuse("Неверно задана валюта покупки.", IDC_CURRENCY), 0;
    } else {
        if (convCurrency != national && m_enableKonvers == 0)
            return Refuse("Неверно задана валюта конверсии.", IDC_CONV_CURRENCY), 0;
        if (currency == national) {
            CString t;
            t.Format("Неверно задана валюта для продажи. Валюта должна быть отличной от %ld", national);
            return Refuse(t, IDC_CURRENCY), 0;
        }
    }
    if (currency == convCurrency)
        return Refuse("При выбраных валютах оперция не возможна", IDC_CONV_CURRENCY), 0;
    // The English purpose is required under the same condition that opens its field in
    // UpdateLatinPurposeAccess, so the user can always fill in what is asked for here.
    bool russian = false;
    if (m_bank == 1 && IsForeignCode(Text(IDC_BANK_CODE).Trim(), &russian) && !russian &&
        Text(IDC_PURPOSE_LAT).Trim().IsEmpty())
        return Refuse("При платеже на банк-нерезидент должно быть заполнено поле \"Назначение платежа (на "
                      "английском)\"",
                      IDC_PURPOSE_LAT),
               0;

    // Each of the writes below appends its failure here instead of stopping; the text is tested
    // once at the end.
    CString errors;
    auto put = [&](const char* name, const CString& value) {
        SetParamValue(params, name, value.GetString(), errors);
    };
    // With emptyBelowOne both -1 and 0 give an empty value, which is how an unset code is stored.
    // Without it 0 is written as "0", as the yes-or-no parameters need.
    auto putLong = [&](const char* name, long value, bool emptyBelowOne = false) {
        CString t;
        if (!(emptyBelowOne && value < 1)) t.Format("%ld", value);
        put(name, t);
    };
    SetParamInt(params, "Version", static_cast<int>(m_version), errors);
    put("Name", CutDocBlock(Text(IDC_PAYER_NAME), m_docBlock));
    put("N_plt", Text(IDC_NUMBER).Trim());
    SetParamDate(params, "DatePlt", TypedDate(IDC_DATE), errors);
    put("Acc", payer ? payer->Text : CString());
    put("KorName", Text(IDC_BENEF_NAME));
    CString korAcc = Text(IDC_BENEF_ACCOUNT).Trim();
    // While the list of own accounts is visible, the account comes from its selection and not from
    // the hidden edit. No selection gives an empty value.
    if (const CWnd* own = GetDlgItem(IDC_OWN_ACCOUNTS); own && own->IsWindowVisible()) {
        const long i = ComboData(IDC_OWN_ACCOUNTS);
        korAcc = i >= 0 && i < static_cast<long>(m_accounts.size()) ? m_accounts[static_cast<size_t>(i)].Text
                                                                    : CString();
    }
    put("KorAcc", korAcc);
    if (m_layout != IDD_FORM_EDITION13) {
        putLong("IsFiz", m_isFiz);
        put(
            "PassT", m_passT == -1 ? CString() : [&] {
                CString t;
                t.Format("%ld", m_passT);
                return t;
            }());
        put("PassN", m_passN);
        put("PassDate", FormDateText(m_passDate));
        put("PassDep", m_passDep);
        put("PassIdent", m_passIdent);
        put("NameAdr", m_isFiz == 1 ? Text(IDC_PAYER_ADDRESS) : CString());
    }
    sConversionInput in;
    in.Amount = amount;
    in.ConvAmount = convAmount;
    in.Kind = m_kind;
    in.BankNo = m_bank;
    in.Currency = currency;
    in.ConvCurrency = convCurrency;
    in.Rate = rate;
    in.NBRate = nb;
    in.StockRate = stock;
    in.RateDate = TypedDate(IDC_RATE_DATE);
    sConversionText text;
    // The stored text is built from the values just checked, not read from the control, which may
    // not have been refreshed since the last change.
    BuildConversionText(in, text);
    if (m_layout == IDD_FORM) {
        put("CBU", "");
        putLong("K_O", text.KindCode);
    }
    put("AddAcc", "");
    putLong("026", currency);
    sCurrISOCode iso;
    put("ISO", iso.Select(currency) == 1 ? CString(iso.ISO) : CString());
    SetParamDate(params, "KursDate", TypedDate(IDC_RATE_DATE), errors);
    SetParamMoney(params, "004", amount, errors);
    put("ABW", text.Text);
    put("IsNBRate", nb ? "1" : "0");
    put("IsStockRate", stock ? "1" : "0");
    const char* senderBic = CBankDict::GetBICbyCode(m_senderBank);
    put("MFO1", senderBic ? senderBic : "");
    const CString mfo2 = Text(IDC_BANK_CODE).Trim();
    put("MFO2", mfo2);
    if (m_layout == IDD_FORM) {
        // Known means the code is filled and belongs to a bank of the directory. With the box on
        // this is obligatory, because the user has then declared the bank to be one of them.
        const bool known = !mfo2.IsEmpty() && !IsForeignCode(mfo2, nullptr);
        putLong("IsMFO2", known ? 1 : 0);
        if (Checked(IDC_BANK_IN_RB) && !known)
            return Refuse("Код банка получателя не найден в справочнике \"Банки\"", IDC_BANK_IN_RB), 0;
    }
    {
        char name[1024] = {}, city[1024] = {};
        GetBankName(m_senderBank % 1000, name, MainConnection);
        GetCityName(m_senderBank % 1000, city, MainConnection);
        // The sender bank is stored as name and city in capitals, a backslash turned into a slash;
        // without a city the name stands alone.
        CString bank1 = name;
        if (*city) bank1 += CString(" ") + city;
        bank1.Replace("\\", "/");
        MakeUpperCString(bank1);
        put("Bank1", bank1);
    }
    put("Bank2", Text(IDC_BANK_NAME));
    put("CBU2", m_layout == IDD_FORM_EDITION13 ? Text(IDC_CBU) : m_cbu2);
    CString purpose = Text(IDC_PURPOSE);
    if (m_layout != IDD_FORM_EDITION13) {
        // The pair goes first: replacing "\n" alone would leave the "\r" characters in the text.
        // Breaks become spaces before the text is cut, so the limits count the final characters.
        purpose.Replace("\r\n", " ");
        purpose.Replace("\n", " ");
    }
    // With no known limit a part may take the whole text. With limits of 100, 60 and 60, a purpose
    // of 130 characters gives 100, 30 and an empty third part in edition 1; what goes beyond the
    // three is dropped.
    const int l0 = m_limitNazn[0] > 0 ? m_limitNazn[0] : purpose.GetLength();
    const int l1 = m_limitNazn[1] > 0 ? m_limitNazn[1] : purpose.GetLength();
    const int l2 = m_limitNazn[2] > 0 ? m_limitNazn[2] : purpose.GetLength();
    if (m_layout == IDD_FORM) {
        put("NaznText", purpose.Left(l0));
        put("NaznText1", purpose.Mid(l0, l1));
        put("NaznText2", Text(IDC_ADD_INFO));
    } else if (m_layout == IDD_FORM_EDITION1) {
        put("NaznText", purpose.Left(l0));
        put("NaznText1", purpose.Mid(l0, l1));
        put("NaznText2", purpose.Mid(l0 + l1, l2));
    } else {
        // Edition 13 takes line breaks out without putting a space in their place. The parameter
        // is a copy, so the purpose itself stays unchanged.
        auto plain = [](CString t) {
            t.Remove('\r');
            t.Remove('\n');
            return t;
        };
        put("NaznText", plain(purpose));
        put("NaznText1", plain(Text(IDC_PURPOSE_CONT)));
        put("NaznText2", plain(Text(IDC_ADD_INFO)));
    }
    if (m_bank == 1) {
        put("NaznTextLat", Text(IDC_PURPOSE_LAT));
        putLong("IsOwnAcc", Checked(IDC_OWN_ACCOUNT) ? 1 : 0);
    } else {
        put("NaznTextLat", "");
        put("IsOwnAcc", "");
    }
    putLong("NaznCode", ComboData(IDC_BIS_CODE), true);
    SetParamDate(params, "SrokPlt", TypedDate(IDC_EXEC_DATE), errors);
    put("UNN", Text(IDC_PAYER_UNN).Trim());
    CString unnRec = Text(IDC_BENEF_UNN).Trim();
    // "0" is what CheckTypedUnps leaves in place of a rejected number, so it is stored as no
    // number.
    if (unnRec.CompareNoCase("0") == 0) unnRec.Empty();
    put("UNNRec", unnRec);
    CString unn2 = Text(IDC_THIRD_UNN).Trim();
    if (unn2 == "0") unn2.Empty();
    put("UNN2", unn2);
    // Pads a code to five digits: "123" becomes "00123". Empty text stays empty. A zero becomes
    // empty with emptyZero and "00000" without it.
    auto code5 = [](CString t, bool emptyZero) {
        CString out;
        if (!t.Trim().IsEmpty() && !(emptyZero && std::atol(t.GetString()) == 0))
            out.Format("%05ld", std::atol(t.GetString()));
        return out;
    };
    put("Plat1", code5(budget, false));
    putLong("IsQuick", Checked(IDC_URGENT) ? 1 : 0);
    put("CodeR", code5(m_codeR, true));
    putLong("OPORO", m_dop.OPORO);
    putLong("OUROUR", m_dop.OUROUR);
    put("E", m_dop.Charges == 0 ? "OUR" : m_dop.Charges == 1 ? "BEN" : m_dop.Charges == 2 ? "SHA" : "");
    put("FSZN", code5(m_fszn, true));
    SetParamMoney(params, "AmConv", convAmount, errors);
    putLong("CurrConv", convCurrency);
    SetParamDouble(params, "Course", rate, errors);
    put("CorrBankCode", Text(IDC_CORR_CODE).Trim());
    put("CorrAcc", Text(IDC_CORR_ACCOUNT).Trim());
    put("CorrBenBank", Text(IDC_CORR_NAME));
    if (m_layout == IDD_FORM) {
        const CString corr = Text(IDC_CORR_CODE).Trim();
        putLong("IsCorrBank", !corr.IsEmpty() && !IsForeignCode(corr, nullptr) ? 1 : 0);
    }
    put("OchPlat", priority);
    put("OPlt", priority);
    // Written as day, month and two digits of the year, "050924" for 5 September 2024, the only
    // length InitInputParam reads back. No date gives an empty value.
    CString pspDate;
    if (m_dop.PSPDate.ToLong() != 0)
        pspDate.Format("%02d%02d%02ld", m_dop.PSPDate.GetDay(), m_dop.PSPDate.GetMonth(),
                       m_dop.PSPDate.GetYear() % 100);
    put("PSPDate", pspDate);
    put("PN1", m_dop.PN1);
    put("PN2", m_dop.PN2);
    put("PSPNum3", m_dop.PSPNum3);
    putLong("PSPNoReg", m_dop.PSPNoReg);
    // A zero amount is stored as empty, and InitInputParam reads an empty value as zero.
    if (FormIsZero(m_dop.PS_Sum))
        put("PS_Sum", "");
    else
        SetParamMoney(params, "PS_Sum", m_dop.PS_Sum, errors);
    put("CO", m_dop.CO);
    for (const auto& [name, value] : {std::pair<const char*, long>{"PCurr", m_dop.PCurr},
                                      {"PDC", m_dop.PDC},
                                      {"PTC", m_dop.PTC},
                                      {"PCC", m_dop.PCC}})
        putLong(name, value, true);
    put("AccComm", m_dop.AccComm);
    putLong("AccCommCurr", m_dop.AccCommCurr, true);
    put("PSPField2", m_dop.PSPField2);
    put("PltDetail2", m_dop.PltDetail2);
    put("_Table", m_dop.Table);
    put("INNRec", Text(IDC_BENEF_INN).Trim());
    put("VO", Text(IDC_VO).Trim());
    put("KodTNVED", m_dop.KodTNVED);
    // SaveForm hands this 0 on as its own result.
    if (!errors.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), errors, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}

// ------------------------------------------------------------------ messages

BOOL CKonvPlatDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Clicks on the form's buttons are answered here and return TRUE. The notifications of leaving
    // and changing a field are acted on and then still reach CFormView, so the conditions below do
    // not exclude each other.
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        // Focus has to leave the current field first, so its handler can finish the value that
        // will be saved. The command is posted, not sent, so this one returns before the host
        // begins to save.
        if (LeaveForSave(m_host->GetDlgItem(IDOK))) m_host->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_PAYER_ACCOUNT) {
        OnPayerAccountChanged();
        return TRUE;
    }
    if ((code == EN_KILLFOCUS && (id == IDC_AMOUNT || id == IDC_CONV_AMOUNT)))
        OnAmountKillFocus(static_cast<int>(id));
    if ((code == EN_KILLFOCUS && (id == IDC_RATE || id == IDC_RATE_DATE)) ||
        (code == CBN_KILLFOCUS && id == IDC_CURRENCY) || (code == CBN_SELCHANGE && id == IDC_CURRENCY))
        UpdateConversionText();
    // A change of selection is treated at once, and leaving the list repeats it, so a value chosen
    // without leaving already updates the kind and the text.
    if ((code == CBN_KILLFOCUS || code == CBN_SELCHANGE) && id == IDC_CONV_CURRENCY)
        OnConvCurrencyKillFocus();
    if (code == EN_CHANGE && (id == IDC_BENEF_ACCOUNT || id == IDC_BENEF_NAME)) UpdateCommandButtons();
    if (code == EN_KILLFOCUS && id == IDC_BANK_CODE) OnBankCodeKillFocus();
    if (code == EN_CHANGE && id == IDC_PURPOSE_LAT) OnLatinPurposeChanged();
    if (code == CBN_KILLFOCUS && id == IDC_OWN_ACCOUNTS) UpdateCommandButtons();
    if (code == EN_CHANGE && id == IDC_PRIORITY) {
        CString t = Text(IDC_PRIORITY);
        // SetText raises EN_CHANGE and brings the corrected text through this check again; it ends
        // when ValidateSymbols accepts it.
        if (!ValidateSymbols(t, this)) SetText(IDC_PRIORITY, t);
    }
    if (code == BN_CLICKED) switch (id) {
        case IDC_NB_RATE:
        case IDC_STOCK_RATE:
            OnRateButton(static_cast<int>(id));
            return TRUE;
        case IDC_CHOOSE_BANK:
            OnSelectBeneficiaryBank();
            return TRUE;
        case IDC_CHOOSE_BENEF:
            OnSelectBeneficiary();
            return TRUE;
        case IDC_ADD_BENEF:
            OnAddBeneficiaryToClients();
            return TRUE;
        case IDC_BANK_IN_RB:
            OnBankInRBClicked();
            return TRUE;
        case IDC_OWN_ACCOUNT:
            OnOwnAccountClicked(false);
            return TRUE;
        case IDC_IP_PASSPORT:
            OnEntrepreneurPassport();
            return TRUE;
        case IDC_CHOOSE_BUDGET:
            OnSelectBudgetCode();
            return TRUE;
        case IDC_CHOOSE_PRIORITY:
            OnSelectAnalytic(900, IDC_PRIORITY, "%02ld");
            return TRUE;
        case IDC_CHOOSE_VO:
            OnSelectAnalytic(572, IDC_VO, "%ld");
            return TRUE;
        case IDC_ADDITIONAL:
            OnAdditional();
            return TRUE;
        case IDC_PURPOSE_TEMPLATE:
            OnPurposeTemplate();
            return TRUE;
        case IDC_URGENT:
            OnUrgentClicked();
            return TRUE;
        default:
            break;
        }
    return CFormView::OnCommand(wParam, lParam);
}

// Enter moves to the next field, presses the button that has the focus if it is one of those
// listed, or saves when held with the modifier key. Returning FALSE for Escape, plus and minus
// passes over CFormView's own handling and leaves the message to go on.
BOOL CKonvPlatDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    if (msg->wParam == VK_ESCAPE) return FALSE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    if (FormHeld()) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    CWnd* focus = GetFocus();
    // The edit inside a combo box has the combo as its parent, so it gives 0 here and Enter just
    // moves on.
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    for (int button : {IDC_ADDITIONAL, IDC_PURPOSE_TEMPLATE, IDC_CHOOSE_BUDGET, IDC_ADD_BENEF,
                       IDC_CHOOSE_BENEF, IDC_CHOOSE_BANK, IDC_CHOOSE_PRIORITY})
        if (id == button) {
            // Built as a real click would be, with the control's window in lParam, and posted so
            // that the key message is finished before the command opens a dialog.
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    NextDlgCtrl();
    return TRUE;
}

LRESULT CKonvPlatDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        // Help asked for from something other than a window, such as a menu, counts as handled and
        // opens nothing.
        if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
        const CString file = GetProgramFolder() + "\\062ALL.chm";
        HtmlHelp(GetSafeHwnd(), file, HH_DISPLAY_TOPIC, 0);
        return TRUE;
    }
    return CFormView::WindowProc(message, wParam, lParam);
}

// ------------------------------------------------------------------ the host

BEGIN_MESSAGE_MAP(CLindovalHost, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CLindovalHost::CLindovalHost(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                             CWnd* parent)
    : CStdFormDlg(IDD_HOST, mode, params, account, id, status, parent) {
    m_denomination = IsDenomination(MainConnection) == 1;
}

CLindovalHost::~CLindovalHost() = default;

long CLindovalHost::GetQueryType() const {
    return kQueryType;
}

CString CLindovalHost::GetLayoutKey() const {
    return "DialogParameters\\Lindoval\\CStdFormDlg";
}

// The entrepreneur check comes before the base class sets the dialog up, so a refused order never
// gets a form. The title is set afterwards from the name of the query type, and stays as it was if
// that cannot be loaded.
BOOL CLindovalHost::OnInitDialog() {
    // An organisation with an entrepreneur's account must be marked as one before it pays.
    if (GetBankNoByCode(GetPassport()->MFO % 1000) == 1 && (m_nMode == 0 || m_nMode == 2) &&
        !IsAccCheckOn()) {
        ::MessageBox(GetSafeHwnd(), LoadModuleString(IDS_IP_ACCOUNT), "Предупреждение",
                     MB_OK | MB_ICONWARNING);
        // Ending the dialog here keeps it from being shown; DoModal gives IDCANCEL and
        // RunConversionForm answers 2.
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CStdFormDlg::OnInitDialog();
    sQueryType type;
    type.QueryType = kQueryType;
    if (type.Load(MainConnection) == 1) SetWindowText(MakeCaption(type.Name, m_nMode));
    if (m_form) m_form->SetFocus();
    // FALSE tells Windows that the focus was set by hand; with TRUE it would move to the first
    // control of the host.
    return FALSE;
}

void CLindovalHost::CreateForm() {
    CModuleResourceManage resources(Instance());
    m_form = new CKonvPlatDialog(this, CKonvPlatDialog::ChooseFormLayout());
    if (!m_form->CreateIn(this)) {
        delete m_form;
        // SaveForm, FocusControl, OnInitDialog and OnSize test for null, so without a form the
        // host can still be closed but saves nothing.
        m_form = nullptr;
        return;
    }
    CRect window, client;
    GetWindowRect(&window);
    // The frame takes its width from the form first. Only then is the client area read, since it
    // follows the frame, and the form is fitted to it above the buttons.
    const int width = payreq::FrameWidthFor(*m_form);
    SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&client);
    m_form->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - kButtonsHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Set last: resizing the frame above sends WM_SIZE at once, and OnSize needs the final client
    // size as the base it measures changes from.
    m_client = CSize(client.Width(), client.Height());
}

// Only the height is kept between sessions; the width stays as it is and is also the least one
// allowed. Without a stored value the height is 400, the same as the least height.
void CLindovalHost::LoadWindowSize() {
    constexpr int kHeight = 400;
    CRect rect;
    GetWindowRect(&rect);
    m_sizeMin = CSize(rect.Width(), kHeight);
    const int cy = static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "YSize", kHeight));
    SetWindowPos(nullptr, 0, 0, rect.Width(), cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a form there is nothing to store, and 0 refuses the save just as a failed check does.
int CLindovalHost::SaveForm() {
    return m_form ? m_form->SaveToParams() : 0;
}

// The module's own check runs first and sets the control to focus on refusal, which FocusControl
// receives as an identifier. Its result is handed back unchanged unless it is kAccepted. A null
// query is refused.
long CLindovalHost::CheckQueryInternal(sQuery* query, CWnd* parent, int* controlId, int*) {
    if (!query) return kRefused;
    CModuleResourceManage resources(Instance());
    const long rc = CheckConversionOrder(*query, parent, controlId, 0);
    if (rc != kAccepted) return rc;
    // The parameter-check library last: nothing is stored that it has not seen.
    return CheckQueryExternal(*query, parent) == 1 ? kAccepted : kRefused;
}

// An identifier of 0 or less names no control. A disabled or hidden control is passed over, and
// the focus stays where it is.
void CLindovalHost::FocusControl(int controlId, int) {
    if (!m_form || controlId <= 0) return;
    if (CWnd* c = m_form->GetDlgItem(controlId); c && c->IsWindowEnabled() && c->IsWindowVisible())
        c->SetFocus();
}

void CLindovalHost::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // Sizes that arrive before CreateForm has finished are ignored, because there is no form or no
    // base size yet.
    if (!m_form || m_client.cx <= 0) return;
    // The form follows the frame; the buttons stay centred below it.
    payreq::FollowFrameSize(*this, *m_form, m_client, cx, cy, 2);
}

// Gives 1 when the dialog ends with OK and 2 for anything else: a cancel, or the refusal in
// OnInitDialog. NewEditQuery passes this on and uses the same 2 for missing arguments.
int RunConversionForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                      CWnd* parent) {
    CLindovalHost host(mode, params, account, id, status, parent);
    return host.DoModal() == IDOK ? 1 : 2;
}

} // namespace lindoval
