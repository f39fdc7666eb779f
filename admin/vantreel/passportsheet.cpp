// The organisation passport sheet, its main page and what the pages share.
#include "passportsheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/contentsfield.h"
#include "inisection.h"
#include "passportres.h"
#include "platform/win/codepage.h"
#include "pluginlib/passport.h"

namespace {

// Reading and saving must use the same task and type, or a saved setting would not be found again.
constexpr double kSettingsTask = 3810;
constexpr long kSettingsType = 810;
constexpr UINT kPassportSaved = 7900;
// The same length that the other pages cut to in Setting; SaveBankSetting applies it to texts that
// arrive uncut, such as those of the main page.
constexpr int kSettingLength = 249;

// The description each setting carries in its first contents field.
const char* SettingDescription(long code) {
    // The cases are the setting numbers the pages pass to ReadBankSetting and SaveBankSetting. A
    // new setting needs its case here, otherwise it is saved with an empty description.
    switch (code) {
    case 1:
        return "Должность 1 лица";
    case 2:
        return "Расчетный счет";
    case 3:
        return "Код ЦБУ";
    case 4:
        return "Местонахождение ЦБУ (наименование)";
    case 5:
        return "Адрес ЦБУ";
    case 7:
        return "Населенный пункт";
    case 8:
        return "Наименование исполкома";
    case 9:
        return "Индивидуальный предприниматель (1 - да, 0 или пусту - нет)";
    case 10:
        return "Индивидуальный предприниматель, документ удостоверяющий личность";
    case 11:
        return "Индивидуальный предприниматель, кто выдал документ удостоверяющий личность";
    case 12:
        return "Резидент/нерезидент";
    case 15:
        return "Режим мультиподписи ЭЦП (811 аналитика)";
    case 16:
        return "Тип документа, удостоверяющего личность, 175 справочник";
    case 17:
        return "Серия и номер документа, удостоверяющего личность";
    case 18:
        return "Дата выдачи документа";
    case 19:
        return "Идентификационный (личный) номер";
    case 21:
        return "Наименование и адрес латиницей";
    case 22:
        return "Наименование головной организации";
    case 23:
        return "УНП головной организации";
    case 24:
        return "УНП по доверительному управлению";
    case 25:
        return "Должность 2 лица";
    case 26:
        return "Организационно-правовая форма клиента";
    case 28:
        return "УНП дочерних организаций";
    }
    return "";
}

// Copies a text into a fixed field, cut to fit.
template <size_t N> void Put(char (&field)[N], const CString& text) {
    // N is deduced from the field's array, and snprintf ends the text with a zero within it: a
    // field of 10 keeps at most 9 characters.
    std::snprintf(field, N, "%s", static_cast<const char*>(text));
}

// Trims a copy, so the caller's text keeps its spaces. Text made of white space alone counts as
// blank.
bool IsBlank(const CString& text) {
    CString t = text;
    t.Trim();
    return t.IsEmpty();
}

} // namespace

// ---------------------------------------------------------------- settings

bool ReadBankSetting(long code, CString& value) {
    // On failure value is not touched. The pages rely on this: they test the result and keep the
    // member they already have.
    sChoiceAnalytic a;
    a.AnalyticType = kSettingsType;
    a.AnalyticCode = code;
    bool found = false;
    // Three things must hold: the call succeeded, an entry was found and the entry is open. An
    // open entry with an empty name still returns true, with an empty value.
    if (a.Select(kSettingsTask, MainConnection, &found) != 1 || !found || a.IsOpen != 1) return false;
    value = a.AnalyticName;
    return true;
}

long SaveBankSetting(long code, const char* value) {
    // Changes the entry if it exists and adds it otherwise. The entry is selected first so that a
    // change sends back its other fields as they were read.
    sChoiceAnalytic a;
    a.AnalyticType = kSettingsType;
    a.AnalyticCode = code;
    const bool exists = a.Select(kSettingsTask, MainConnection) == 1;
    if (!exists) {
        // Starts again from a fresh object, so nothing the unsuccessful Select may have left goes
        // into the new entry.
        a = sChoiceAnalytic();
        a.AnalyticType = kSettingsType;
        a.AnalyticCode = code;
    }
    // ReadBankSetting ignores entries that are not open, so a saved one has to be marked open to
    // be read back.
    a.IsOpen = 1;
    // A null value is stored as an empty text. The precision limits the copy to 249 characters
    // before the size of the field does.
    std::snprintf(a.AnalyticName, sizeof a.AnalyticName, "%.*s", kSettingLength, value ? value : "");
    SetContentsField(a, 1, SettingDescription(code));
    const long rc = exists ? a.Change(kSettingsTask, MainConnection) : a.Add(kSettingsTask, MainConnection);
    // The code -503 is passed over silently when adding, but shown when changing. The caller gets
    // the code in both cases.
    if (rc != 1 && (exists || rc != -503)) ShowError(rc);
    return rc;
}

// ---------------------------------------------------------------- query ID

BEGIN_MESSAGE_MAP(CChangeQueryIDDlg, CDialog)
ON_EN_CHANGE(IDC_QID_NEW, OnNewIdChange)
ON_BN_CLICKED(IDC_QID_OK, OnConfirm)
ON_BN_CLICKED(IDC_QID_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

CChangeQueryIDDlg::CChangeQueryIDDlg(CWnd* parent) : CDialog(IDD_CHANGE_QUERY_ID, parent) {}

namespace {

long CurrentQueryCounter() {
    // Stays 0 if the call fails or returns no row. If several rows come, the last one counts,
    // because each fetch writes into the same variable.
    LONG id = 0;
    MainConnection->SetProcCmd("PassportGetQueryID");
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&id);
            while (MainConnection->Fetch()) {
            }
        }
    MainConnection->GetReturnValue();
    return id;
}

// Asks the database, so the answer holds for the moment of the call; OnConfirm therefore asks
// again for the number the user settles on.
bool IsUniqueQueryId(long id) {
    MainConnection->SetProcCmd("IsUniqueID");
    MainConnection->SetParam("@id", &id);
    return MainConnection->ExecProc() == 1;
}

} // namespace

// Proposes the first free number above the counter: with a counter of 41 it tries 42, and if that
// is taken, 43. The proposal is formatted before the exchange that shows it.
BOOL CChangeQueryIDDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_previous = CurrentQueryCounter();
    m_id = m_previous + 1;
    while (!IsUniqueQueryId(m_id))
        ++m_id;
    m_newText.Format("%ld", m_id);
    UpdateData(FALSE);
    // At most seven digits can be typed, which keeps the number well inside the range of a long.
    static_cast<CEdit*>(GetDlgItem(IDC_QID_NEW))->SetLimitText(7);
    return TRUE;
}

void CChangeQueryIDDlg::DoDataExchange(CDataExchange* dx) {
    // A local string, because the previous number is for display: whatever an exchange reads back
    // from that field is dropped.
    CString previous;
    previous.Format("%ld", m_previous);
    DDX_Text(dx, IDC_QID_PREVIOUS, previous);
    DDX_Text(dx, IDC_QID_NEW, m_newText);
}

// Keeps m_id in step with each change of the field, so the number does not wait for an UpdateData.
// An empty or non-numeric text gives 0, which OnConfirm refuses.
void CChangeQueryIDDlg::OnNewIdChange() {
    CString text;
    GetDlgItemText(IDC_QID_NEW, text);
    m_id = std::atol(text);
}

// Closes the dialog only when the number is unique and above zero. After a refusal the dialog
// stays open with the text as typed.
void CChangeQueryIDDlg::OnConfirm() {
    const char* caption = "Ошибка ввода ID запроса!";
    if (!IsUniqueQueryId(m_id)) {
        ::MessageBox(GetSafeHwnd(),
                     "Введенный ID запроса уже существует, пожалуйста, введите другой ID запроса!", caption,
                     MB_OK | MB_ICONWARNING);
        OnNewIdChange();
        return;
    }
    OnNewIdChange();
    if (m_id == 0) {
        ::MessageBox(
            GetSafeHwnd(),
            "ID запроса не может иметь значение 0, пожалуйста, введите другой (больше 0) ID запроса!",
            caption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_id < 0) {
        ::MessageBox(GetSafeHwnd(),
                     "ID запроса не может быть отрицательным числом, пожалуйста, введите другой "
                     "(положительный) ID запроса!",
                     caption, MB_OK | MB_ICONWARNING);
        return;
    }
    // The main page looks at this flag and not at the result of DoModal, so it must be set before
    // the dialog ends.
    m_confirmed = 1;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- page services

bool PassportPageMayApply(CPropertyPage& page, BOOL& answer) {
    // Decides whether a page goes on with its OnApply. On false, answer holds what OnApply must
    // return. A negative key state means the key is down, so holding Ctrl or Alt lets the apply
    // through.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return true;
    CWnd* focus = CWnd::GetFocus();
    // A click on OK moves the focus to the button. With Enter pressed in a field the focus stays
    // in the field, and the code below treats the key as a move to the next one.
    if (focus && focus->GetDlgCtrlID() == IDOK) return true;
    auto* sheet = dynamic_cast<CPropertySheet*>(page.GetParent());
    // A page that is not in front answers TRUE and stores nothing; it must not hold the sheet, as
    // the user cannot see it.
    if (sheet && sheet->GetActivePage() != &page) {
        answer = TRUE;
        return false;
    }
    // Moves to the next control, like Tab. It is posted, so the move happens after the present
    // message has been handled, and the FALSE answer keeps the sheet open.
    page.PostMessage(WM_NEXTDLGCTL, 0, 0);
    answer = FALSE;
    return false;
}

// The result is false in every case, so a check or an OnApply can return the call itself. The
// focus is set after the message box closes, since the box takes the focus while it is open.
bool RefusePassportField(CWnd& page, const char* text, UINT field, const char* caption) {
    ::MessageBox(page.GetSafeHwnd(), text, caption, MB_OK | MB_ICONWARNING);
    if (CWnd* w = page.GetDlgItem(field)) w->SetFocus();
    return false;
}

// Lets the ini file enable or disable fields at bank 17. All count entries have their defaults
// written, but just the first applied ones act on controls, which lets a page hold back the rest.
void ApplyFieldLocks(CWnd& page, const char* section, const FieldLock* locks, size_t count, size_t applied) {
    if (GetBankNoByName(GetGlobalData()->BankName) != 17) return;
    CIniSection ini(AdminProgramFolder(), "OrnClient.ini");
    ini.SetSection(section);
    // Done before IsUse is read, so the keys are offered to the file even while the locks are
    // switched off.
    for (size_t i = 0; i < count; ++i)
        ini.WriteDefault(locks[i].key, locks[i].written);
    // The fallback "0" means that without a readable IsUse no control is touched.
    if (std::atoi(ini.Read("IsUse", "0")) == 0) return;
    for (size_t i = 0; i < count && i < applied; ++i) {
        // The general switch sits in the same table so that its default is written with the
        // others, but it has no control of its own.
        if (std::strcmp(locks[i].key, "IsUse") == 0) continue;
        const BOOL enable = std::atoi(ini.Read(locks[i].key, locks[i].read)) != 0;
        // Unused places in the pair hold 0 and are skipped. A lock sets the state outright, so it
        // can also enable a control that the page had disabled; that is why pages apply their
        // locks last.
        for (UINT id : locks[i].controls)
            if (id)
                if (CWnd* w = page.GetDlgItem(id)) w->EnableWindow(enable);
    }
}

namespace {
// Replaces one byte by one byte, so positions in the result match those in the original.
// RemovePhrase depends on that.
CString UpperCyr(const CString& text) {
    CString upper = text;
    for (int i = 0; i < upper.GetLength(); ++i)
        upper.SetAt(i, Cp1251ToUpper(upper[i]));
    return upper;
}
} // namespace

// Removes the first occurrence, whatever its case, and returns the text unchanged if there is
// none. The search runs on capitals, the cutting on the original, so the rest keeps its spelling.
CString RemovePhrase(const CString& text, const char* phrase) {
    const int at = UpperCyr(text).Find(UpperCyr(phrase));
    if (at < 0) return text;
    CString before = text.Left(at);
    CString after = text.Mid(at + static_cast<int>(std::strlen(phrase)));
    // One space goes with the phrase. With the phrase X, "X Ivanov" gives "Ivanov", "Ivanov X"
    // gives "Ivanov" and "A X B" gives "A B", not a double space.
    if (before.IsEmpty() && !after.IsEmpty() && after[0] == ' ')
        after = after.Mid(1);
    else if (!before.IsEmpty() && before.Right(1) == " " && (after.IsEmpty() || after[0] == ' '))
        before = before.Left(before.GetLength() - 1);
    return before + after;
}

// ---------------------------------------------------------------- main page

namespace {

// Here the whole table is applied, unlike on the entrepreneur page. Name, residency and number
// fall back to locked, the other fields to enabled.
const FieldLock kMainPageLocks[] = {
    {"IsUse", "1", "0", {0, 0}},
    {"IsEnableClientName", "0", "0", {IDC_PP_NAME, 0}},
    {"IsEnableClientResident", "0", "0", {IDC_PP_RESIDENT, IDC_PP_NONRESIDENT}},
    {"IsEnableClientUNP", "0", "0", {IDC_PP_UNN, 0}},
    {"IsEnableCryptoMode", "1", "1", {IDC_PP_SIGN_MODE, 0}},
    {"IsEnableRegisteredAddress", "1", "1", {IDC_PP_ADDRESS, 0}},
    {"IsEnableFace1Name", "1", "1", {IDC_PP_FACE1, 0}},
    {"IsEnableFace1Position", "1", "1", {IDC_PP_POSITION1, 0}},
    {"IsEnableFace2Name", "1", "1", {IDC_PP_FACE2, 0}},
    {"IsEnableFace2Position", "1", "1", {IDC_PP_POSITION2, 0}},
};

// The choices of the list at bank 8. The exchange finds the record's module among them by the
// beginning of the text, ignoring case.
const char* const kCryptoModules[] = {"Quillmore.dll", "Vespiran.dll", "Mirvoskan.dll"};

// Whether the signature mode may be chosen for the bank and crypto module.
bool SignModeAllowed(int bank, CString crypto) {
    // The argument is a copy, so lowering its case does not alter the caller's module name. Bank 2
    // with "Mirvoskan.DLL" is allowed, bank 2 with "Pevrandis.dll" is not.
    crypto.MakeLower();
    if (bank == 2) return crypto == "vespiran.dll" || crypto == "mirvoskan.dll";
    if (bank == 17) return crypto == "pevrandis.dll" || crypto == "mirvoskan.dll";
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CPassportSheetMainPage, CPropertyPage)
ON_BN_CLICKED(IDC_PP_CHANGE_ID, OnChangeQueryId)
ON_EN_SETFOCUS(IDC_PP_NAME, OnNameFocus)
ON_EN_CHANGE(IDC_PP_ADDRESS, OnAddressChange)
ON_EN_KILLFOCUS(IDC_PP_CRYPTO, OnCryptoLeave)
END_MESSAGE_MAP()

CPassportSheetMainPage::CPassportSheetMainPage()
    : CPropertyPage(IDD_PASSPORT_MAIN), m_passport(GetPassport()) {}

UINT CPassportSheetMainPage::CryptoControl() const {
    return m_bankNo == 8 ? IDC_PP_CRYPTO_LIST : IDC_PP_CRYPTO;
}

// The record's fields are copied into members before the base call, because that call runs the
// first exchange and would otherwise show empty fields. Settings and the signature modes are read
// later and shown by a second exchange.
BOOL CPassportSheetMainPage::OnInitDialog() {
    Passport& p = *m_passport;
    m_name = p.NameFirma;
    m_address = p.Adress;
    m_unn = p.UNN;
    m_face1 = p.FirstFace;
    m_face2 = p.SecondFace;
    char date[Date::StrSize] = {};
    m_date = p.CurrDate.ToStr(date, sizeof date, DATE_DDMMYYYY);
    m_systemName = p.ID;
    m_crypto = p.CryptDLL;
    const long v = p.UpgradeVersion;
    // Numbers up to 100 hold the first part alone: 7 becomes "07.00.00". Larger ones hold two
    // digits per part from the right: 31205 gives 3, 12 and 5, shown as "03.12.05".
    if (v <= 100)
        m_version.Format("%02ld.%02d.%02d", v, 0, 0);
    else
        m_version.Format("%02ld.%02ld.%02ld", v / 10000, v / 100 % 100, v % 100);
    m_limit.Format("%.2f", p.ExtrBISLimit);
    m_rights = p.IsUseRightsQuery ? 1 : 0;
    // Must be known before the first exchange, which uses it to choose between the module list and
    // the plain field. It stays the bank of the record while the bank page may show another.
    m_bankNo = GetBankNoByName(p.BankName);

    // The crypto module: a list of the three modules for one bank's edition.
    auto* modules = static_cast<CComboBox*>(GetDlgItem(IDC_PP_CRYPTO_LIST));
    // The list is filled ahead of the base call, since the exchange in it already looks for the
    // record's module among the items.
    if (m_bankNo == 8) {
        for (const char* m : kCryptoModules)
            modules->AddString(m);
        GetDlgItem(IDC_PP_CRYPTO)->ShowWindow(SW_HIDE);
        modules->ShowWindow(SW_SHOW);
    } else {
        modules->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PP_CRYPTO)->ShowWindow(SW_SHOW);
    }

    CPropertyPage::OnInitDialog();
    const struct {
        UINT id;
        int limit;
    } limits[] = {{IDC_PP_NAME, 105},      {IDC_PP_ADDRESS, 249},   {IDC_PP_LATIN, 105},
                  {IDC_PP_LOCALITY, 100},  {IDC_PP_COMMITTEE, 150}, {IDC_PP_FACE1, 249},
                  {IDC_PP_POSITION1, 64},  {IDC_PP_FACE2, 249},     {IDC_PP_POSITION2, 64},
                  {IDC_PP_SYSTEM_NAME, 8}, {IDC_PP_CRYPTO, 127}};
    for (const auto& l : limits)
        static_cast<CEdit*>(GetDlgItem(l.id))->SetLimitText(l.limit);
    // Needs the attached m_latinEdit, so it cannot move above the base call.
    m_latinEdit.SetValidSymbols(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}");

    // One bank's edition keeps its identity fields unless the workplace allows editing them.
    if (m_bankNo == 15) {
        CIniSection ini(AdminProgramFolder(), "ornclient.ini");
        // Without the key the fallback "1" leaves the fields editable; a value that reads as 0
        // makes the three read-only, so they can still be selected and copied.
        if (std::atoi(ini.Read("PASSPORT", "EDIT", "1")) == 0)
            for (UINT id : {IDC_PP_NAME, IDC_PP_ADDRESS, IDC_PP_UNN})
                static_cast<CEdit*>(GetDlgItem(id))->SetReadOnly(TRUE);
    }
    if (m_bankNo != 7) {
        GetDlgItem(IDC_PP_TRUST_UNN)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PP_TRUST_LABEL)->ShowWindow(SW_HIDE);
    }

    CString value;
    if (ReadBankSetting(21, value)) m_latin = value;
    if (ReadBankSetting(7, value)) m_locality = value;
    // Stored as 1 or 2, held as 0 or 1 for the radio buttons. An empty text reads as 0 and becomes
    // -1, which selects neither button.
    if (ReadBankSetting(12, value)) m_residency = std::atoi(value) - 1;
    // Anything else stored, for example 7, which becomes 6, is treated as not chosen, so the
    // member stays a valid index for the array in OnApply.
    if (m_residency < -1 || m_residency > 1) m_residency = -1;
    if (ReadBankSetting(8, value)) m_committee = value;
    if (ReadBankSetting(1, value)) m_position1 = value;
    if (ReadBankSetting(25, value)) m_position2 = value;
    // A missing, empty or non-positive setting falls back to mode 1.
    m_signMode = ReadBankSetting(15, value) && std::atol(value) > 0 ? std::atol(value) : 1;

    // The signature mode list: the modes of analytic type 811.
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_PP_SIGN_MODE));
    std::vector<sAnalytic> names;
    LoadAnalyticNames(names, 811, MainConnection, 1);
    for (const sAnalytic& a : names) {
        CString item;
        item.Format("%ld %s", static_cast<long>(a.AnalyticCode), a.Name);
        const int i = modes->AddString(item);
        // The mode's code travels as item data; the exchange selects and reads by it, not by
        // position or text.
        modes->SetItemData(i, static_cast<DWORD_PTR>(a.AnalyticCode));
    }
    const bool enabled = SignModeAllowed(m_bankNo, m_crypto);
    if (!enabled && m_bankNo != 2) m_signMode = 1;
    modes->EnableWindow(enabled);

    if (ReadBankSetting(24, value)) m_trustUnn = value;
    // Wrong numbers are reported when the page opens but do not stop it, so the user can correct
    // them here. The organisation's own number is tested for residency 0 alone.
    if (!CheckUNN(m_unn, MainConnection) && m_residency == 0)
        ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП!", "Ошибка",
                     MB_OK | MB_ICONERROR);
    if (std::atol(m_trustUnn) > 0 && !CheckUNN(m_trustUnn, MainConnection))
        ::MessageBox(GetSafeHwnd(),
                     "В паспорте организации неверное значение УНП по доверительному управлению!", "Ошибка",
                     MB_OK | MB_ICONERROR);
    // The second exchange: it shows the settings and can select the signature mode, whose list was
    // still empty during the first.
    UpdateData(FALSE);

    // The legal address's length counter, for one bank's edition.
    CWnd* counter = GetDlgItem(IDC_PP_ADDRESS_COUNT);
    if (m_bankNo == 9) {
        CWnd* address = GetDlgItem(IDC_PP_ADDRESS);
        CRect r;
        // GetWindowRect gives screen coordinates while MoveWindow expects those of the page, hence
        // the conversion. The field loses 55 pixels of width to make room for the counter.
        address->GetWindowRect(&r);
        ScreenToClient(&r);
        address->MoveWindow(r.left, r.top, r.Width() - 55, r.Height());
        counter->ShowWindow(SW_SHOW);
        ShowAddressLength();
    } else {
        counter->ShowWindow(SW_HIDE);
    }
    // Last, so that the locks override the enabled state given to the signature mode above.
    ApplyFieldLocks(*this, "OrnAdminPage1", kMainPageLocks, std::size(kMainPageLocks),
                    std::size(kMainPageLocks));
    return TRUE;
}

void CPassportSheetMainPage::ShowAddressLength() {
    CString address, text;
    // Reads the control and not m_address, which changes only with an exchange and would lag
    // behind the typing.
    GetDlgItemText(IDC_PP_ADDRESS, address);
    text.Format("%d симв.", address.GetLength());
    SetDlgItemText(IDC_PP_ADDRESS_COUNT, text);
}

void CPassportSheetMainPage::OnAddressChange() {
    if (m_bankNo == 9) ShowAddressLength();
}

// Places the caret at the start without a selection, so typing does not wipe the name.
void CPassportSheetMainPage::OnNameFocus() {
    auto* name = static_cast<CEdit*>(GetDlgItem(IDC_PP_NAME));
    name->SetSel(0, 0, FALSE);
}

// The module decides whether a signature mode may be chosen, so the list is brought up to date
// when the field is left. This concerns banks 2 and 17; for others the state set at opening stays.
void CPassportSheetMainPage::OnCryptoLeave() {
    if (!UpdateData(TRUE)) return;
    // Takes the bank the user has now picked, which can differ from m_bankNo.
    const int bank = m_sheet ? m_sheet->m_bank.ShownBankNo() : m_bankNo;
    if (bank != 2 && bank != 17) return;
    auto* modes = GetDlgItem(IDC_PP_SIGN_MODE);
    if (!SignModeAllowed(bank, m_crypto)) {
        modes->EnableWindow(FALSE);
        m_signMode = 1;
    } else {
        modes->EnableWindow(TRUE);
        CString value;
        if (ReadBankSetting(20, value) && std::atol(value) > 0) m_signMode = std::atol(value);
    }
    UpdateData(FALSE);
}

void CPassportSheetMainPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PP_LATIN, m_latinEdit);
    DDX_Text(dx, IDC_PP_NAME, m_name);
    DDX_Text(dx, IDC_PP_ADDRESS, m_address);
    DDX_Text(dx, IDC_PP_UNN, m_unn);
    DDX_Text(dx, IDC_PP_TRUST_UNN, m_trustUnn);
    DDX_Text(dx, IDC_PP_LATIN, m_latin);
    DDX_Text(dx, IDC_PP_LOCALITY, m_locality);
    DDX_Radio(dx, IDC_PP_RESIDENT, m_residency);
    DDX_Text(dx, IDC_PP_COMMITTEE, m_committee);
    DDX_Text(dx, IDC_PP_FACE1, m_face1);
    DDX_Text(dx, IDC_PP_POSITION1, m_position1);
    DDX_Text(dx, IDC_PP_FACE2, m_face2);
    DDX_Text(dx, IDC_PP_POSITION2, m_position2);
    DDX_Text(dx, IDC_PP_DATE, m_date);
    DDX_Text(dx, IDC_PP_SYSTEM_NAME, m_systemName);
    // At bank 8 the module comes from the list, elsewhere from the edit. Both feed m_crypto, so
    // the checks and the saving need not know which was shown.
    if (m_bankNo == 8) {
        auto* modules = static_cast<CComboBox*>(GetDlgItem(IDC_PP_CRYPTO_LIST));
        if (dx->m_bSaveAndValidate) {
            const int i = modules->GetCurSel();
            // Emptied first, so that no selection gives a blank module, which Check refuses.
            m_crypto.Empty();
            if (i >= 0) modules->GetLBText(i, m_crypto);
        } else {
            // The item that begins with the record's module name.
            modules->SetCurSel(-1);
            // An empty module name skips the search; otherwise an empty text might match the first
            // item and select a module the record does not have.
            for (int i = 0; i < modules->GetCount() && !m_crypto.IsEmpty(); ++i) {
                CString item;
                modules->GetLBText(i, item);
                if (UpperCyr(item).Find(UpperCyr(m_crypto)) == 0) {
                    modules->SetCurSel(i);
                    break;
                }
            }
        }
    } else {
        DDX_Text(dx, IDC_PP_CRYPTO, m_crypto);
    }
    DDX_Text(dx, IDC_PP_VERSION, m_version);
    DDX_Text(dx, IDC_PP_LIMIT, m_limit);
    DDX_Check(dx, IDC_PP_RIGHTS, m_rights);
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_PP_SIGN_MODE));
    if (dx->m_bSaveAndValidate) {
        const int i = modes->GetCurSel();
        // With nothing selected the member keeps its value, so a mode missing from the list is not
        // lost by an exchange.
        if (i >= 0) m_signMode = static_cast<long>(modes->GetItemData(i));
        // The date in the layout the page shows it; a date that does not read stays the field's.
        try {
            // The date is built just to see whether it reads; the result is thrown away. OnApply
            // can therefore convert the same text later without catching anything.
            if (!IsBlank(m_date)) Date(static_cast<const char*>(m_date), DATE_DDMMYYYY);
        } catch (...) {
            ::MessageBox(GetSafeHwnd(), "Неверная дата.", "Проверка", MB_OK | MB_ICONWARNING);
            GetDlgItem(IDC_PP_DATE)->SetFocus();
            // Fail leaves the exchange by an exception, which UpdateData turns into FALSE, so the
            // callers stop there.
            dx->Fail();
        }
    } else {
        // Cleared first, so a mode that is not in the list leaves the box empty instead of showing
        // the previous choice.
        modes->SetCurSel(-1);
        for (int i = 0; i < modes->GetCount(); ++i)
            if (static_cast<long>(modes->GetItemData(i)) == m_signMode) modes->SetCurSel(i);
    }
}

// The new number is just remembered here; it reaches the database in Check, when the sheet is
// applied.
void CPassportSheetMainPage::OnChangeQueryId() {
    CChangeQueryIDDlg dlg(nullptr);
    dlg.DoModal();
    m_newQueryId = dlg.m_id;
    // Zero unless the dialog was confirmed, so a number taken over from a cancelled dialog has no
    // effect.
    m_queryIdChanged = dlg.m_confirmed;
    PostMessage(WM_NEXTDLGCTL, 0, 0);
}

bool CPassportSheetMainPage::Check() {
    if (m_queryIdChanged) {
        // The counter holds the number before the next one, as in the dialog, which proposes the
        // counter plus one. To make 42 the next number, 41 is stored.
        long last = m_newQueryId - 1;
        MainConnection->SetProcCmd("PassportSetQueryID");
        MainConnection->SetParam("@ID", &last);
        MainConnection->ExecProc();
    }
    // The bank is the one the bank page shows now.
    const int bank = m_sheet ? m_sheet->m_bank.ShownBankNo() : GetBankNoByName(m_passport->BankName);
    if (!m_name.IsEmpty() && bank == 5) {
        m_name = RemovePhrase(m_name, "индивидуальный предприниматель");
        const CString composite = m_sheet ? m_sheet->m_ip.m_composite : CString();
        // The same sum as in the entrepreneur page's CheckBank5: 50 + 9 + 37 is 96 and passes, 50
        // + 9 + 38 is 97 and is refused.
        if (m_name.GetLength() + 1 + 7 + 1 + composite.GetLength() > 96)
            return Refuse(
                "Отредактируйте, пожалуйста, информацию, превышающую  96 символов, либо в поле "
                "\"Наименование\", либо в поле \"вид/серия/№/дата\" выдачи документа.В поле "
                "\"Наименование\" не требуется указывать статус индивидуального предпринимателя,только "
                "ФИО.",
                IDC_PP_NAME);
        m_name = RemovePhrase(m_name, "(рб)");
    }
    if (IsBlank(m_name)) return Refuse("Необходимо заполнить поле \"Наименование\".", IDC_PP_NAME);
    if (IsBlank(m_address)) return Refuse("Необходимо заполнить поле \"Адрес\".", IDC_PP_ADDRESS);
    if (bank == 8) {
        // The separating space is the 105th character: 60 and 44 make 104 and pass, 60 and 45 are
        // refused.
        if (m_name.GetLength() + m_address.GetLength() > 104)
            return Refuse("Поля \"Наименование\" и \"Юридический адрес\" в сумме (включая символ-разделитель "
                          "пробел) превышают 105 символов",
                          IDC_PP_NAME);
        if (IsBlank(m_latin))
            return Refuse("Необходимо заполнить поле \"Наименование и адрес латиницей\"", IDC_PP_LATIN);
    }
    // A zero becomes a space, which the next test counts as blank. With residency 0 that is
    // refused; otherwise the space is what gets stored.
    if (m_unn == "0") m_unn = " ";
    if ((m_unn == " " || IsBlank(m_unn)) && m_residency == 0)
        return Refuse("Необходимо заполнить поле \"УНП\".", IDC_PP_UNN);
    if (IsBlank(m_face1)) return Refuse("Необходимо заполнить поле \"Директор\".", IDC_PP_FACE1);
    // Name and position of the second person go together: both filled or both blank. The next
    // check covers the opposite case.
    if (IsBlank(m_face2) && !IsBlank(m_position2))
        return Refuse("Необходимо заполнить поле \"ФИО\" 2-го лица при заполненном поле \"Должность\"",
                      IDC_PP_FACE2);
    if (IsBlank(m_position2) && !IsBlank(m_face2))
        return Refuse("Необходимо заполнить поле \"Должность\" 2-го лица при заполненном поле \"ФИО\"",
                      IDC_PP_POSITION2);
    if (IsBlank(m_systemName))
        return Refuse("Необходимо заполнить поле \"Имя в системе\".", IDC_PP_SYSTEM_NAME);
    if (IsBlank(m_crypto))
        return Refuse("Необходимо заполнить поле \"Модуль криптозащиты\".",
                      bank == 8 && m_bankNo == 8 ? IDC_PP_CRYPTO_LIST : IDC_PP_CRYPTO);
    if (m_trustUnn == "0") m_trustUnn = " ";
    // The module name is compared without regard to case. Mode 1 is the fallback used when none is
    // stored, so this also stops a user who has not chosen a mode.
    if (bank == 17 && m_crypto.CompareNoCase("Pevrandis.dll") == 0 && m_signMode == 1)
        return Refuse(
            "При работе с модулем криптозащиты \"Pevrandis.dll\" поле \"Режим ЭЦП\" может принимать "
            "следующие значения:\r\n   2 - Единственная подпись;\r\n   3 - Мультиподпись 2 "
            "сертификатами.",
            IDC_PP_CRYPTO);
    return true;
}

// The first page to be applied, and the one that decides about the rest: they store their settings
// only after m_saved is set here. The exchange must precede Check, which works on the members.
BOOL CPassportSheetMainPage::OnApply() {
    if (BOOL answer = TRUE; !PassportPageMayApply(*this, answer)) return answer;
    if (!UpdateData(TRUE)) return FALSE;
    if (!Check()) return FALSE;

    Passport& p = *m_passport;
    Put(p.NameFirma, m_name);
    Put(p.Adress, m_address);
    Put(p.UNN, m_unn);
    Put(p.FirstFace, m_face1);
    Put(p.SecondFace, m_face2);
    // A blank date becomes Date(0L). The other texts have already been tried in DoDataExchange.
    p.CurrDate = IsBlank(m_date) ? Date(0L) : Date(static_cast<const char*>(m_date), DATE_DDMMYYYY);
    m_systemName.MakeUpper();
    // Put is given the text after MakeUpper, so the name in the system is stored in capitals
    // however it was typed.
    Put(p.ID, m_systemName);
    Put(p.CryptDLL, m_crypto);
    p.ExtrBISLimit = std::atof(m_limit);
    p.IsUseRightsQuery = m_rights;
    // A record the database refused is not the organisation's: the sheet
    // stays open with the edits, and neither this page's settings nor the
    // other pages (which come after it) store anything.
    if (UpdatePassport(p) != 1) {
        // The record is shared and has just been overwritten with the edits, so it is read again;
        // the page's members keep the edits for another try.
        LoadPassport(p, MainConnection);
        return FALSE;
    }
    // Set before the settings are written, so it vouches for the record and not for them: a
    // setting that fails is reported by SaveBankSetting and the apply goes on.
    m_saved = 1;
    CString mode;
    // A mode below 1 is stored as 1, the same fallback as when reading.
    mode.Format("%ld", m_signMode < 1 ? 1L : m_signMode);
    const char* const residency[] = {"1", "2"};
    SaveBankSetting(21, m_latin);
    SaveBankSetting(7, m_locality);
    // The reverse of the reading in OnInitDialog: 0 is stored as "1" and 1 as "2". The test guards
    // the index, and no choice is stored as an empty text.
    SaveBankSetting(12, m_residency == 0 || m_residency == 1 ? residency[m_residency] : "");
    SaveBankSetting(8, m_committee);
    SaveBankSetting(1, m_position1);
    SaveBankSetting(25, m_position2);
    SaveBankSetting(15, mode);
    SaveBankSetting(24, m_trustUnn);
    // Read back so that the global data take over what the database holds. If the reading fails
    // the globals stay as they were, while the page still counts as applied.
    if (LoadPassport(p, MainConnection) == 1) {
        GlobalData* g = GetGlobalData();
        g->OperDate = p.CurrDate;
        p.CurrDate.ToStr(g->OperDateStr, sizeof g->OperDateStr, Date::GetFormat());
        std::snprintf(g->BankName, sizeof g->BankName, "%s", p.BankName);
        // There may be no main window. The message is sent, not posted, so it has been handled
        // before the code goes on; its text pointer refers to the global date string.
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(kPassportSaved, 5, reinterpret_cast<LPARAM>(g->OperDateStr));
    }
    return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------- the sheet

CPassportSheet::CPassportSheet(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
    // Removes the Apply button, so the pages are applied when the user presses OK. The help button
    // is taken away on the sheet here and on the pages below.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_main, &m_bank, &m_ip, &m_porg})
        page->m_psp.dwFlags &= ~PSP_HASHELP;
    // The pages reach one another through this pointer. It must be set before they are shown; the
    // bank page's OnApply uses it without a test.
    m_main.m_sheet = this;
    m_bank.m_sheet = this;
    m_ip.m_sheet = this;
    m_porg.m_sheet = this;
    // Loaded before the bank page takes its code and name from the record, and before the main
    // page copies the fields in its OnInitDialog.
    LoadPassport(GetPassport(), MainConnection);
    m_bank.TakePassport(*GetPassport());
    // The sheet applies its pages in this order, so the main page must be first: the others depend
    // on its m_saved.
    AddPage(&m_main);
    AddPage(&m_bank);
    AddPage(&m_ip);
    AddPage(&m_porg);
}

CPassportSheet::~CPassportSheet() = default;

BOOL CPassportSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    m_icon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_PASSPORT));
    SetIcon(m_icon, FALSE);
    return result;
}

void RunPassportSheet() {
    // Declared before the sheet, so it is destroyed after it and covers its whole life, from the
    // construction of the pages to the end of the modal loop.
    CModuleResourceManage resources(VantreelInstance());
    CPassportSheet sheet("Паспорт организации", nullptr, 0);
    sheet.DoModal();
}
