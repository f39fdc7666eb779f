// The passport sheet's bank page, individual-entrepreneur page and
// additional-information page. Their settings are stored only when the main
// page has saved the record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <vector>

#include "controls/plovent/xcontrols_text.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "passportres.h"
#include "passportsheet.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/passport.h"

namespace {

// A setting's text cut to what the store keeps.
CString Setting(const CString& text) {
    // The cut is the same 249 characters that SaveBankSetting applies through kSettingLength, so a
    // text of 300 characters keeps its first 249 and a shorter one passes whole.
    return text.Left(249);
}

// Works on a copy because TrimLeft changes the string in place. A text of spaces comes back empty,
// which is how the checks below detect a blank field; spaces at the end stay, so " AB " becomes
// "AB ".
CString TrimmedLeft(const CString& text) {
    CString t = text;
    t.TrimLeft();
    return t;
}

// Part n (from 1) of a "/"-separated text; one "/" at the start is skipped.
CString Part(const char* text, int n) {
    // A null text counts as empty, so the searches below have a string to walk. "/A/B/C" starts at
    // "A", and part 3 is reached after two steps and gives "C".
    const char* p = text && *text == '/' ? text + 1 : (text ? text : "");
    for (int i = 1; i < n; ++i) {
        p = std::strchr(p, '/');
        // Fewer parts than asked for gives an empty string: "A/B" has no part 3. An empty part in
        // the middle still counts, so part 2 of "A//C" is empty and part 3 is "C".
        if (!p) return CString();
        ++p;
    }
    const char* end = std::strchr(p, '/');
    return end ? CString(p, static_cast<int>(end - p)) : CString(p);
}

// Two Latin capitals and seven digits.
bool IsDocumentNumber(const CString& text) {
    // The length is settled first, so the loop can index nine characters without running past the
    // end. "AB1234567" passes; "ab1234567" and "AB123456" do not.
    if (text.GetLength() != 9) return false;
    for (int i = 0; i < 9; ++i) {
        const char c = text[i];
        // The comparison is by character code, so a Cyrillic capital that looks like a Latin one
        // is refused.
        if (i < 2 ? !(c >= 'A' && c <= 'Z') : !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// An id with no control on the page is skipped. The show argument is one of the SW_ values, not a
// yes or no.
void ShowControls(CWnd& page, std::initializer_list<UINT> ids, int show) {
    for (UINT id : ids)
        if (CWnd* w = page.GetDlgItem(id)) w->ShowWindow(show);
}

void EnableControls(CWnd& page, std::initializer_list<UINT> ids, BOOL enable) {
    for (UINT id : ids)
        if (CWnd* w = page.GetDlgItem(id)) w->EnableWindow(enable);
}

} // namespace

// ---------------------------------------------------------------- bank page

BEGIN_MESSAGE_MAP(CPassportSheetBankPage, CPropertyPage)
ON_EN_KILLFOCUS(IDC_PB_CODE, OnCodeLeave)
ON_EN_SETFOCUS(IDC_PB_CODE, OnCodeFocus)
END_MESSAGE_MAP()

CPassportSheetBankPage::CPassportSheetBankPage() : CPropertyPage(IDD_PASSPORT_BANK) {}

// The sheet's constructor calls this before the pages have windows. Without it ShownBankNo would
// have no bank name to work from until the user opened this page, yet the other pages ask it in
// their own checks.
void CPassportSheetBankPage::TakePassport(const Passport& p) {
    m_code = p.MFO;
    m_bankName = p.BankName;
}

// Derived from the name now held by the page, not from the stored record, so the answer changes as
// soon as LookUpCode accepts another code. The other pages choose their bank-specific rules by it.
int CPassportSheetBankPage::ShownBankNo() const {
    return GetBankNoByName(m_bankName);
}

// Refills the list that FindBank searches, so it must run before LookUpCode and the check in
// OnApply. Pointers returned earlier by FindBank do not survive the clearing.
void CPassportSheetBankPage::LoadBanks() {
    m_banks.clear();
    LONG code = 0, extra = 0;
    char name[256] = {}, parts[256] = {};
    MainConnection->SetProcCmd("OrnBanksSelect");
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            // The procedure may answer with results that carry no rows; those are passed over
            // before anything is bound.
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            // The binds must stay in this order, as no column is named: code, name, parts, extra.
            // The last one is bound but not used afterwards.
            MainConnection->Bind(&code);
            MainConnection->Bind(name, 255);
            MainConnection->Bind(parts, 255);
            MainConnection->Bind(&extra);
            while (MainConnection->Fetch()) {
                // The third part goes in front of the bank's name: parts "a/b/Minsk" with the name
                // "Bank" is listed as "Minsk, Bank". If that part is blank the name stands alone,
                // without a stray comma.
                CString place = Part(parts, 3);
                place.Trim();
                CString text;
                if (place.IsEmpty())
                    text = name;
                else
                    text.Format("%s, %s", Part(parts, 3).GetString(), name);
                m_banks.push_back({code, text});
            }
        }
    // Read after the result loop. A value other than 1 is reported, but the entries already
    // fetched stay in the list.
    const long rc = MainConnection->GetReturnValue();
    if (rc != 1) ShowError(rc);
}

// Returns the first entry with the code, or null if there is none. The pointer refers into m_banks
// and is good until LoadBanks runs again.
const CPassportSheetBankPage::BankEntry* CPassportSheetBankPage::FindBank(long code) const {
    for (const BankEntry& b : m_banks)
        if (b.code == code) return &b;
    return nullptr;
}

// Turns the code into everything that depends on it: the BIC, the bank's name, the state of the
// entrepreneur page's composite field and the visibility of the CBU fields. Runs when the page
// opens and whenever the code field loses the focus.
void CPassportSheetBankPage::LookUpCode() {
    // Once the edit exists, its text wins over the held code. Before that, the code given by
    // TakePassport is used as it is.
    if (::IsWindow(m_codeEdit.GetSafeHwnd())) {
        CString text;
        m_codeEdit.GetWindowText(text);
        // An empty or non-numeric text gives 0.
        m_code = std::atol(text);
    }
    sChoiceAnalytic bank;
    bank.AnalyticType = 3;
    bank.AnalyticCode = m_code;
    bool found = false;
    // Zeroed first, so a failed or empty lookup leaves an empty string and the BIC of the previous
    // code is cleared from the page.
    char bic[sChoiceAnalytic::kContentsPartSize] = {};
    if (bank.Select(0, MainConnection, &found) == 1 && found) bank.GetContentsPart(7, bic);
    m_bic = bic;
    SetDlgItemText(IDC_PB_BIC, m_bic);
    const BankEntry* entry = FindBank(m_code);
    if (!entry) {
        m_bankName.Empty();
        SetDlgItemText(IDC_PB_NAME, m_bankName);
        return;
    }
    char upper[256] = {};
    // MakeUpperCyr changes its buffer in place, so it gets a local copy and the list entry keeps
    // its own spelling. Text beyond 255 characters is cut.
    std::snprintf(upper, sizeof upper, "%s", entry->text.GetString());
    MakeUpperCyr(upper);
    m_bankName = upper;
    SetDlgItemText(IDC_PB_NAME, m_bankName);
    // Must follow the assignment of m_bankName, because UpdateComposite asks this page for
    // ShownBankNo. The window test is needed since a property page has no window until it is first
    // shown.
    if (m_sheet && ::IsWindow(m_sheet->m_ip.GetSafeHwnd())) m_sheet->m_ip.UpdateComposite();
    // Bank 8 has its CBU fields hidden here, labels included, and OnApply empties their values for
    // the same bank.
    const int show = GetBankNoByName(m_bankName) == 8 ? SW_HIDE : SW_SHOW;
    ShowControls(*this,
                 {IDC_PB_CBU_CODE, IDC_PB_CBU_PLACE, IDC_PB_CBU_ADDRESS, IDC_PB_CBU_CODE_LABEL,
                  IDC_PB_CBU_PLACE_LABEL, IDC_PB_CBU_ADDRESS_LABEL},
                 show);
}

void CPassportSheetBankPage::OnCodeLeave() {
    LookUpCode();
}

// Puts the caret at the start with nothing selected, so the first key typed does not replace the
// whole code.
void CPassportSheetBankPage::OnCodeFocus() {
    m_codeEdit.SetSel(0, 0, FALSE);
}

// The base call comes first: it runs DoDataExchange, which attaches the edit members that the
// limits below are set on.
BOOL CPassportSheetBankPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (GetGlobalData()->IbanMode == 1) m_accountEdit.Flags(16);
    // Three characters allow codes up to 999.
    m_codeEdit.SetLimitText(3);
    static_cast<CEdit*>(GetDlgItem(IDC_PB_NAME))->SetLimitText(105);
    m_cbuCodeEdit.SetLimitText(3);
    static_cast<CEdit*>(GetDlgItem(IDC_PB_CBU_PLACE))->SetLimitText(249);
    static_cast<CEdit*>(GetDlgItem(IDC_PB_CBU_ADDRESS))->SetLimitText(249);

    // The order matters: LookUpCode finds the bank's name in the list that LoadBanks fills.
    LoadBanks();
    LookUpCode();

    // Starts empty, and ReadBankSetting leaves it alone when the setting is absent, so an
    // organisation without a stored account gets a cleared one.
    CString value;
    ReadBankSetting(2, value);
    // A stored account that cannot be converted must not keep the page from opening: it is logged,
    // shown to the user and replaced by an empty account that can be typed anew.
    try {
        if (value.IsEmpty())
            m_account.Clear();
        else
            m_account.Set(value);
    } catch (const AccountError&) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CPassportSheetBankPage::OnInitDialog",
                            "Ошибка при преобразовании параметра в тип Account");
        CString text;
        // The two numbers are the analytic type of the settings and the code of the account
        // setting read above, so the user can find the entry.
        text.Format(
            "Неверно задан расчетный счет в аналитике № %d код %d.\r\nПроверьте данные в справочнике для "
            "данного кода.",
            810, 2);
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        m_account.Clear();
    }
    // A stored "0" stands for no code and is shown as an empty field.
    if (ReadBankSetting(3, value)) m_cbuCode = value == "0" ? CString() : value;
    if (ReadBankSetting(4, value)) m_cbuPlace = value;
    if (ReadBankSetting(5, value)) m_cbuAddress = value;
    // The base call has already filled the controls once; this second exchange shows the settings
    // read since then.
    UpdateData(FALSE);
    return TRUE;
}

void CPassportSheetBankPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PB_CODE, m_codeEdit);
    DDX_Control(dx, IDC_PB_ACCOUNT, m_accountEdit);
    DDX_Control(dx, IDC_PB_CBU_CODE, m_cbuCodeEdit);
    // The number passes through a string so that code 0 appears as an empty field. On the way back
    // an emptied field gives 0, which OnApply refuses with its own message.
    CString code;
    if (!dx->m_bSaveAndValidate && m_code) code.Format("%ld", m_code);
    DDX_Text(dx, IDC_PB_CODE, code);
    if (dx->m_bSaveAndValidate) m_code = std::atol(code);
    DDX_Iban(dx, IDC_PB_ACCOUNT, m_account);
    DDX_Text(dx, IDC_PB_BIC, m_bic);
    DDX_Text(dx, IDC_PB_NAME, m_bankName);
    DDX_Text(dx, IDC_PB_CBU_CODE, m_cbuCode);
    DDX_Text(dx, IDC_PB_CBU_PLACE, m_cbuPlace);
    DDX_Text(dx, IDC_PB_CBU_ADDRESS, m_cbuAddress);
}

// Checks first, then the record, then the settings. A refusal returns FALSE and leaves the shared
// record untouched.
BOOL CPassportSheetBankPage::OnApply() {
    if (BOOL answer = TRUE; !PassportPageMayApply(*this, answer)) return answer;
    if (!UpdateData(TRUE)) return FALSE;
    if (m_code <= 0)
        return RefusePassportField(*this, "Необходимо заполнить поле \"Код банка\".", IDC_PB_CODE);
    // A positive number is not enough: the code must be one that LoadBanks listed.
    if (!FindBank(m_code))
        return RefusePassportField(*this, "Нет банка с таким кодом!", IDC_PB_CODE, "Предупреждение");
    // An empty account is allowed; a filled one is tested only when IbanMode is 1.
    if (GetGlobalData()->IbanMode == 1 && !m_account.IsValid(1) && !m_account.IsEmpty())
        return RefusePassportField(*this, "Неверно задан счет", IDC_PB_ACCOUNT, "Внимание");

    // Relies on m_sheet, which the sheet's constructor sets. The main page's m_passport is the one
    // record both pages edit, so changes to p are seen there too.
    CPassportSheetMainPage& main = m_sheet->m_main;
    Passport& p = *main.m_passport;
    p.MFO = m_code;
    std::snprintf(p.BankName, sizeof p.BankName, "%s", m_bankName.GetString());
    // The main page sets m_saved when its own update succeeds, and it is applied earlier because
    // it was added to the sheet first. Both conditions must hold before the global bank code and
    // the settings change.
    if (UpdatePassport(p) == 1 && main.m_saved) {
        GetGlobalData()->MFO = p.MFO;
        // Clears what may have been typed or loaded before the bank was switched to 8, since those
        // fields are then hidden from the user.
        if (GetBankNoByName(m_bankName) == 8) {
            m_cbuCode.Empty();
            m_cbuPlace.Empty();
            m_cbuAddress.Empty();
        }
        char account[IBAN::PrintSize + 1] = {};
        // The account is saved in its IBAN_STORED form, which OnInitDialog hands back to
        // m_account.Set the next time the page opens.
        m_account.Get(account, sizeof account, IBAN_STORED);
        SaveBankSetting(2, account);
        SaveBankSetting(3, Setting(m_cbuCode));
        SaveBankSetting(4, Setting(m_cbuPlace));
        SaveBankSetting(5, Setting(m_cbuAddress));
    }
    return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------- individual entrepreneur

namespace {

// The first two entries must stay first: ApplyLocks cuts the table to them when the entrepreneur
// box is off. The two strings are the value offered to the ini file as a default and the fallback
// used when reading.
const FieldLock kIpPageLocks[] = {
    {"IsUse", "1", "0", {0, 0}},
    {"IsEnableIndividualEntrepreneur", "0", "1", {IDC_PI_ENTREPRENEUR, 0}},
    {"IsEnableDocumentType", "0", "1", {IDC_PI_TYPE, 0}},
    {"IsEnableDocumentSeriaAndNumber", "0", "1", {IDC_PI_NUMBER, 0}},
    {"IsEnableDocumentIssueDate", "0", "1", {IDC_PI_DATE, 0}},
    {"IsEnableDocumentOrganizationIssued", "0", "1", {IDC_PI_ISSUER, 0}},
    {"IsEnableDocumentIdNumber", "0", "1", {IDC_PI_PERSONAL, 0}},
    {"IsEnableDocumentCompositeParam", "0", "1", {IDC_PI_COMPOSITE, 0}},
};

// Capitals and digits only; the template gives the two edits that use it ES_UPPERCASE, so letters
// typed in lower case still fit.
constexpr const char* kDocumentCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const char* kTypeMissing =
    "Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность (тип документа)\".";
constexpr const char* kNumberMissing =
    "Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность (серия и номер)\".";
constexpr const char* kPersonalMissing =
    "Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность "
    "(идентификационный (личный) номер)\".";
constexpr const char* kDateMissing =
    "Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность (дата выдачи)\".";
constexpr const char* kDateWrong =
    "Некорректное значение поля \"Реквизиты документа, удостоверяющего личность (дата выдачи)\".";
// Describes to the user the rule that IsDocumentNumber tests; the two must change together.
constexpr const char* kNumberFormat =
    "Значение поля \"Реквизиты документа, удостоверяющего личность (серия и "
    "номер)\"\r\nдолжно быть следующего формата:\r\n\r\nCCNNNNNNN, где CC - "
    "латинские буквы в верхнем регистре, NNNNNNN - 7 цифр.";

} // namespace

BEGIN_MESSAGE_MAP(CPassportSheetIpPage, CPropertyPage)
ON_BN_CLICKED(IDC_PI_ENTREPRENEUR, OnEntrepreneur)
ON_CBN_SELCHANGE(IDC_PI_TYPE, OnTypeChange)
END_MESSAGE_MAP()

CPassportSheetIpPage::CPassportSheetIpPage() : CPropertyPage(IDD_PASSPORT_IP) {}

// Besides moving values, this attaches the edit and list members to their controls, so they can be
// used once the first exchange has run.
void CPassportSheetIpPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PI_TYPE, m_typeList);
    DDX_Control(dx, IDC_PI_NUMBER, m_numberEdit);
    DDX_Control(dx, IDC_PI_DATE, m_dateEdit);
    DDX_Control(dx, IDC_PI_ISSUER, m_issuerEdit);
    DDX_Control(dx, IDC_PI_PERSONAL, m_personalEdit);
    DDX_Control(dx, IDC_PI_COMPOSITE, m_compositeEdit);
    DDX_Check(dx, IDC_PI_ENTREPRENEUR, m_entrepreneur);
    DDX_XCode(dx, IDC_PI_TYPE, m_type);
    DDX_Text(dx, IDC_PI_NUMBER, m_number);
    // An emptied date field is no date.
    CString date;
    // The raw text is looked at before DDX_Date, so a field with nothing but spaces skips the
    // conversion. Date(0L) is the value that Check and OnApply take for no date.
    if (dx->m_bSaveAndValidate) GetDlgItemText(IDC_PI_DATE, date);
    if (dx->m_bSaveAndValidate && TrimmedLeft(date).IsEmpty())
        m_date = Date(0L);
    else
        DDX_Date(dx, IDC_PI_DATE, m_date);
    DDX_Text(dx, IDC_PI_ISSUER, m_issuer);
    DDX_Text(dx, IDC_PI_PERSONAL, m_personal);
    DDX_Text(dx, IDC_PI_COMPOSITE, m_composite);
}

// The order runs from controls to values to locks: limits, the entrepreneur flag, the list of
// types, the fields that depend on the flag, one exchange to show them, and last the locks.
BOOL CPassportSheetIpPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_numberEdit.SetValidSymbols(kDocumentCharacters);
    m_personalEdit.SetValidSymbols(kDocumentCharacters);
    m_issuerEdit.SetValidSymbols(nullptr);
    m_compositeEdit.SetValidSymbols(nullptr);
    m_numberEdit.SetLimitText(10);
    m_personalEdit.SetLimitText(15);
    m_compositeEdit.SetLimitText(40);

    // This is the bank in the global data, while ApplyCheckBox and Check ask the bank page, whose
    // bank the user may have changed.
    const int g = GetBankNoByName(GetGlobalData()->BankName);
    if (g == 8) {
        m_issuerEdit.SetLimitText(63);
        m_composite.Empty();
        m_compositeEdit.EnableWindow(FALSE);
    } else {
        // The issuer's length depends on the bank: 28 characters for bank 5, 63 for bank 8 above
        // and 50 for the others.
        m_issuerEdit.SetLimitText(g == 5 ? 28 : 50);
    }
    CString value;
    // Just "1" turns the box on; another stored text turns it off, and a missing setting leaves
    // the member as it was.
    if (ReadBankSetting(9, value)) m_entrepreneur = value == "1" ? 1 : 0;
    // For bank 2 an entry that exists and has IsOpen 0 switches the box off and disables it. A
    // missing entry changes nothing. This must precede ApplyCheckBox, which acts on the flag.
    if (g == 2) {
        sChoiceAnalytic code;
        code.AnalyticType = 571;
        code.AnalyticCode = 16;
        bool found = false;
        if (code.Select(3571, MainConnection, &found) == 1 && found && code.IsOpen == 0) {
            m_entrepreneur = 0;
            GetDlgItem(IDC_PI_ENTREPRENEUR)->EnableWindow(FALSE);
        }
    }
    m_typeList.ResetContent();
    std::vector<sAnalytic> types;
    LoadAnalyticNames(types, 480, MainConnection, 1);
    for (const sAnalytic& t : types) {
        CString item;
        // Codes are shown with at least two digits, so 3 appears as "03 - " and the name.
        item.Format("%02ld - %s", static_cast<long>(t.AnalyticCode), t.Name);
        const int i = m_typeList.AddString(item);
        // The code is kept as item data, because a position in the list says nothing about the
        // code.
        m_typeList.SetItemData(i, static_cast<DWORD_PTR>(t.AnalyticCode));
    }
    m_typeList.m_bLoaded = 1;
    // Both calls change members as well as controls, so they stand before the exchange that writes
    // the members out. ApplyLocks comes last because ApplyCheckBox enables fields that a lock may
    // have to disable again.
    ApplyCheckBox();
    UpdateComposite();
    UpdateData(FALSE);
    ApplyLocks();
    return TRUE;
}

// With the box off the count is 2, which covers the IsUse entry and the box itself. The full table
// size is still passed, so the defaults of the remaining keys are offered to the ini file too.
void CPassportSheetIpPage::ApplyLocks() {
    // The document's fields take their switches only while the box is on.
    const size_t applied = m_entrepreneur ? std::size(kIpPageLocks) : 2;
    ApplyFieldLocks(*this, "OrnAdminPage3", kIpPageLocks, std::size(kIpPageLocks), applied);
}

// Brings the document fields in line with the box. Turning it on loads the stored values, so
// switching off and on again brings back what was saved, not what was typed. The caller must run
// UpdateData(FALSE) afterwards to show the result.
void CPassportSheetIpPage::ApplyCheckBox() {
    const int bank = m_sheet ? m_sheet->m_bank.ShownBankNo() : 0;
    if (m_entrepreneur) {
        EnableControls(*this, {IDC_PI_ISSUER, IDC_PI_TYPE, IDC_PI_NUMBER, IDC_PI_DATE, IDC_PI_PERSONAL},
                       TRUE);
        if (bank != 5) EnableControls(*this, {IDC_PI_COMPOSITE}, TRUE);
        char value[256] = {};
        // A setting that cannot be read leaves its member unchanged, here and in the reads below.
        if (GetBankSetting(16, value, MainConnection) == 1) m_type = std::atol(value);
        if (GetBankSetting(17, value, MainConnection) == 1) m_number = value;
        if (GetBankSetting(18, value, MainConnection) == 1) {
            try {
                // An empty stored text means no date and is not given to the parser, whose failure
                // is caught below.
                m_date = value[0] ? Date(value, DATE_DDMMYYYY) : Date(0L);
            } catch (...) {
                // A date that does not read leaves the field as it was.
            }
        }
        if (GetBankSetting(19, value, MainConnection) == 1) m_personal = value;
        if (GetBankSetting(10, value, MainConnection) == 1) m_composite = value;
        if (GetBankSetting(11, value, MainConnection) == 1) m_issuer = value;
    } else {
        EnableControls(*this, {IDC_PI_TYPE, IDC_PI_NUMBER, IDC_PI_DATE, IDC_PI_PERSONAL, IDC_PI_ISSUER},
                       FALSE);
        if (bank != 8) EnableControls(*this, {IDC_PI_COMPOSITE}, FALSE);
        // No type is chosen; Check refuses a type of 0 or less once the box is on.
        m_type = -1;
        m_date = Date(0L);
        m_number.Empty();
        m_personal.Empty();
        m_composite.Empty();
        m_issuer.Empty();
    }
}

// The bank page calls this when its code changes, so the field follows the bank without this page
// being reopened. With the box off there is nothing to do, as ApplyCheckBox has dealt with the
// field.
void CPassportSheetIpPage::UpdateComposite() {
    if (!m_entrepreneur) return;
    const int bank = m_sheet ? m_sheet->m_bank.ShownBankNo() : 0;
    if (bank == 5) {
        m_composite.Empty();
        // The control is emptied directly because the call can come from another page, with no
        // UpdateData(FALSE) of this page to follow.
        if (::IsWindow(m_compositeEdit.GetSafeHwnd())) {
            m_compositeEdit.SetWindowText("");
            m_compositeEdit.EnableWindow(FALSE);
        }
    } else if (::IsWindow(m_compositeEdit.GetSafeHwnd())) {
        m_compositeEdit.EnableWindow(TRUE);
    }
}

// The first exchange brings in the new state of the box, the second shows what ApplyCheckBox
// loaded or cleared. The locks go last so that they override the enabling done before.
void CPassportSheetIpPage::OnEntrepreneur() {
    if (!UpdateData(TRUE)) return;
    ApplyCheckBox();
    UpdateData(FALSE);
    ApplyLocks();
}

void CPassportSheetIpPage::OnTypeChange() {
    if (UpdateData(TRUE)) UpdateData(FALSE);
}

// Returns true when the page may be stored. The rules depend on the bank now shown on the bank
// page; bank 5 has its own set. With the box off the document is not checked.
bool CPassportSheetIpPage::Check() {
    const int bank = m_sheet ? m_sheet->m_bank.ShownBankNo() : 0;
    if (bank == 5) {
        try {
            return CheckBank5();
        } catch (...) {
            ::MessageBox(GetSafeHwnd(), "Не обработанное исключение при попытке проверки паспортных данных.",
                         "Ошибка", MB_OK | MB_ICONERROR);
            return false;
        }
    }
    if (!m_entrepreneur) return true;
    if (m_type <= 0) return Refuse(kTypeMissing, IDC_PI_TYPE);
    // The trimmed number is kept, so it is also what OnApply stores.
    m_number = TrimmedLeft(m_number);
    if (m_number.IsEmpty()) return Refuse(kNumberMissing, IDC_PI_NUMBER);
    // Type 3 needs the two-letter, seven-digit form at every bank on this path, and type 6 needs
    // it at bank 17 only. Type 6 at bank 9, say, accepts another form.
    if ((bank == 17 && (m_type == 3 || m_type == 6)) || (bank != 17 && m_type == 3)) {
        if (!IsDocumentNumber(m_number)) return Refuse(kNumberFormat, IDC_PI_NUMBER);
        if (bank == 17 && TrimmedLeft(m_personal).IsEmpty()) return Refuse(kPersonalMissing, IDC_PI_PERSONAL);
    }
    if (m_date == Date(0L)) return Refuse(kDateMissing, IDC_PI_DATE);
    // A document issued on the operating day itself passes; one dated a day later does not.
    if (m_date > GetGlobalData()->OperDate) return Refuse(kDateWrong, IDC_PI_DATE);
    if (TrimmedLeft(m_issuer).IsEmpty())
        return Refuse(
            "Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность (орган, выдавший "
            "документ)\".",
            IDC_PI_ISSUER);
    // Banks 13 and 1 ask for the personal number with type 3 only, whereas bank 9 below asks for
    // it whatever the type, and for the composite field as well.
    if ((bank == 13 || bank == 1) && m_type == 3 && TrimmedLeft(m_personal).IsEmpty())
        return Refuse(kPersonalMissing, IDC_PI_PERSONAL);
    if (bank == 9) {
        if (TrimmedLeft(m_personal).IsEmpty()) return Refuse(kPersonalMissing, IDC_PI_PERSONAL);
        if (TrimmedLeft(m_composite).IsEmpty())
            return Refuse("Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность "
                          "(вид/серия/№/дата выдачи документа)\".",
                          IDC_PI_COMPOSITE);
    }
    return true;
}

// The checks of one bank's edition: the field takes the focus before its message.
bool CPassportSheetIpPage::CheckBank5() {
    auto refuse = [this](const char* text, UINT field) {
        if (CWnd* w = GetDlgItem(field)) w->SetFocus();
        ::MessageBox(GetSafeHwnd(), text, "Проверка", MB_OK | MB_ICONWARNING);
        return false;
    };
    if (!m_entrepreneur) return true;
    if (m_type <= 0) return refuse(kTypeMissing, IDC_PI_TYPE);
    if (TrimmedLeft(m_number).IsEmpty()) return refuse(kNumberMissing, IDC_PI_NUMBER);
    // The number is tested without its leading spaces, for types 3 and 6 alike.
    if ((m_type == 3 || m_type == 6) && !IsDocumentNumber(TrimmedLeft(m_number))) {
        CString text;
        text.Format("Значение поля \"%s\"\r\nдолжно быть следующего формата:\r\n\r\n%s.",
                    "Реквизиты документа, удостоверяющего личность (серия и номер)",
                    "CCNNNNNNN, где CC - латинские буквы в верхнем регистре, NNNNNNN - 7 цифр");
        return refuse(text, IDC_PI_NUMBER);
    }
    if (m_date == Date(0L)) return refuse(kDateMissing, IDC_PI_DATE);
    if (m_date > GetGlobalData()->OperDate) return refuse(kDateWrong, IDC_PI_DATE);
    if (TrimmedLeft(m_issuer).IsEmpty())
        return refuse(
            "Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность (орган, выдаший "
            "документ)\".",
            IDC_PI_ISSUER);
    if ((m_type == 3 || m_type == 6) && TrimmedLeft(m_personal).IsEmpty())
        return refuse(kPersonalMissing, IDC_PI_PERSONAL);
    if (m_sheet) {
        // A reference, so removing the phrase changes the main page's own name and not a copy.
        CString& name = m_sheet->m_main.m_name;
        name = RemovePhrase(name, "индивидуальный предприниматель");
        // Nine characters are added to the two lengths. A name of 50 with a composite field of 37
        // gives 96 and passes; one more character in either is refused. The main page's Check
        // applies the same sum and must stay in step.
        if (name.GetLength() + 1 + 7 + 1 + m_composite.GetLength() > 96)
            return refuse(
                "Отредактируйте, пожалуйста, информацию, превышающую  96 символов, либо в поле "
                "\"Наименование\", либо в поле \"вид/серия/№/дата\" выдачи документа. В поле "
                "\"Наименование\" не требуется указывать статус индивидуального предпринимателя, только "
                "ФИО.",
                IDC_PI_COMPOSITE);
    }
    return true;
}

// Stores nothing in the passport record itself; the page's values live in the settings, and these
// wait for the main page's m_saved.
BOOL CPassportSheetIpPage::OnApply() {
    if (BOOL answer = TRUE; !PassportPageMayApply(*this, answer)) return answer;
    if (!UpdateData(TRUE)) return FALSE;
    if (!Check()) return FALSE;
    if (m_sheet && m_sheet->m_main.m_saved) {
        CString type, date;
        // Type 3 is stored as "03", which ApplyCheckBox reads back as 3. With the box off the
        // member is -1 and is stored as "-1".
        type.Format("%02ld", m_type);
        // No date leaves the string empty, and ApplyCheckBox turns an empty setting back into
        // Date(0L).
        if (!(m_date == Date(0L))) {
            char text[Date::StrSize] = {};
            date = m_date.ToStr(text, sizeof text, DATE_DDMMYYYY);
        }
        // The settings are written with the box off too, so the cleared fields replace the details
        // of an earlier entrepreneur.
        SaveBankSetting(9, m_entrepreneur ? "1" : "0");
        SaveBankSetting(16, type);
        SaveBankSetting(17, Setting(m_number));
        SaveBankSetting(18, date);
        SaveBankSetting(11, Setting(m_issuer));
        SaveBankSetting(19, Setting(m_personal));
        SaveBankSetting(10, Setting(m_composite));
    }
    return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------- additional information

BEGIN_MESSAGE_MAP(CPassportSheetPOrgPage, CPropertyPage)
ON_EN_SETFOCUS(IDC_PO_HEAD_NAME, OnNameFocus)
END_MESSAGE_MAP()

CPassportSheetPOrgPage::CPassportSheetPOrgPage() : CPropertyPage(IDD_PASSPORT_ORG) {}

// A setting that is missing leaves its member as it was; the closing exchange shows what has been
// read since the base call.
BOOL CPassportSheetPOrgPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_PO_HEAD_NAME))->SetLimitText(105);
    static_cast<CEdit*>(GetDlgItem(IDC_PO_SUBSIDIARIES))->SetLimitText(200);
    CString value;
    if (ReadBankSetting(22, value)) m_headName = value;
    if (ReadBankSetting(23, value)) m_headUnn = value;
    if (ReadBankSetting(26, value)) m_legalForm = std::atol(value);
    if (ReadBankSetting(28, value)) m_subsidiaries = value;
    UpdateData(FALSE);
    return TRUE;
}

// The list is attached first, before DDX_AnalyticCode works with the same control.
void CPassportSheetPOrgPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PO_LEGAL_FORM, m_legalForms);
    DDX_Text(dx, IDC_PO_HEAD_NAME, m_headName);
    DDX_Text(dx, IDC_PO_HEAD_UNN, m_headUnn);
    DDX_Text(dx, IDC_PO_SUBSIDIARIES, m_subsidiaries);
    DDX_AnalyticCode(dx, IDC_PO_LEGAL_FORM, m_legalForm);
}

void CPassportSheetPOrgPage::OnNameFocus() {
    static_cast<CEdit*>(GetDlgItem(IDC_PO_HEAD_NAME))->SetSel(0, 0, FALSE);
}

// Has no field checks of its own: past the shared gate and the exchange, the values are stored as
// typed, cut to the setting length.
BOOL CPassportSheetPOrgPage::OnApply() {
    if (BOOL answer = TRUE; !PassportPageMayApply(*this, answer)) return answer;
    if (!UpdateData(TRUE)) return FALSE;
    // A lone zero is stored as a space, the same replacement the main page makes for its own
    // numbers.
    if (m_headUnn == "0") m_headUnn = " ";
    if (m_sheet && m_sheet->m_main.m_saved) {
        CString form;
        form.Format("%ld", m_legalForm);
        SaveBankSetting(22, Setting(m_headName));
        SaveBankSetting(23, Setting(m_headUnn));
        SaveBankSetting(26, form);
        SaveBankSetting(28, Setting(m_subsidiaries));
    }
    return CPropertyPage::OnApply();
}
