// The organisation passport sheet and its main page.
#include "passportsheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/contentsfield.h"
#include "pluginlib/passport.h"
#include "vantreelres.h"

namespace {

constexpr double kSettingsTask = 3810;
constexpr long kSettingsType = 810;
constexpr UINT kPassportSaved = 7900;
constexpr int kSettingLength = 249;

// The description each setting carries in its first contents field.
const char* SettingDescription(long code) {
    switch (code) {
    case 1: return "Должность 1 лица";
    case 7: return "Населенный пункт";
    case 8: return "Наименование исполкома";
    case 12: return "Резидент/нерезидент";
    case 15: return "Режим мультиподписи ЭЦП (811 аналитика)";
    case 21: return "Наименование и адрес латиницей";
    case 24: return "УНП по доверительному управлению";
    case 25: return "Должность 2 лица";
    }
    return "";
}

// Copies a text into a fixed field, cut to fit.
template <size_t N>
void Put(char (&field)[N], const CString& text) {
    std::snprintf(field, N, "%s", static_cast<const char*>(text));
}

bool IsBlank(const CString& text) {
    CString t = text;
    t.Trim();
    return t.IsEmpty();
}

} // namespace

// ---------------------------------------------------------------- settings

bool ReadBankSetting(long code, CString& value) {
    sChoiceAnalytic a;
    a.AnalyticType = kSettingsType;
    a.AnalyticCode = code;
    if (a.Select(kSettingsTask, MainConnection) != 1 || a.IsOpen != 1) return false;
    value = a.AnalyticName;
    return true;
}

long SaveBankSetting(long code, const char* value) {
    sChoiceAnalytic a;
    a.AnalyticType = kSettingsType;
    a.AnalyticCode = code;
    const bool exists = a.Select(kSettingsTask, MainConnection) == 1;
    if (!exists) {
        a = sChoiceAnalytic();
        a.AnalyticType = kSettingsType;
        a.AnalyticCode = code;
    }
    a.IsOpen = 1;
    std::snprintf(a.AnalyticName, sizeof a.AnalyticName, "%.*s", kSettingLength, value ? value : "");
    SetContentsField(a, 1, SettingDescription(code));
    const long rc = exists ? a.Change(kSettingsTask, MainConnection) : a.Add(kSettingsTask, MainConnection);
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

bool IsUniqueQueryId(long id) {
    MainConnection->SetProcCmd("IsUniqueID");
    MainConnection->SetParam("@id", &id);
    return MainConnection->ExecProc() == 1;
}

} // namespace

BOOL CChangeQueryIDDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_previous = CurrentQueryCounter();
    m_id = m_previous + 1;
    while (!IsUniqueQueryId(m_id))
        ++m_id;
    m_newText.Format("%ld", m_id);
    UpdateData(FALSE);
    static_cast<CEdit*>(GetDlgItem(IDC_QID_NEW))->SetLimitText(7);
    return TRUE;
}

void CChangeQueryIDDlg::DoDataExchange(CDataExchange* dx) {
    CString previous;
    previous.Format("%ld", m_previous);
    DDX_Text(dx, IDC_QID_PREVIOUS, previous);
    DDX_Text(dx, IDC_QID_NEW, m_newText);
}

void CChangeQueryIDDlg::OnNewIdChange() {
    CString text;
    GetDlgItemText(IDC_QID_NEW, text);
    m_id = std::atol(text);
}

void CChangeQueryIDDlg::OnConfirm() {
    const char* caption = "Ошибка ввода ID запроса!";
    if (!IsUniqueQueryId(m_id)) {
        ::MessageBox(GetSafeHwnd(), "Введенный ID запроса уже существует, пожалуйста, введите другой ID запроса!",
                     caption, MB_OK | MB_ICONWARNING);
        OnNewIdChange();
        return;
    }
    OnNewIdChange();
    if (m_id == 0) {
        ::MessageBox(GetSafeHwnd(),
                     "ID запроса не может иметь значение 0, пожалуйста, введите другой (больше 0) ID запроса!",
                     caption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_id < 0) {
        ::MessageBox(
            GetSafeHwnd(),
            "ID запроса не может быть отрицательным числом, пожалуйста, введите другой (положительный) ID запроса!",
            caption, MB_OK | MB_ICONWARNING);
        return;
    }
    m_confirmed = 1;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- main page

BEGIN_MESSAGE_MAP(CPassportSheetMainPage, CPropertyPage)
ON_BN_CLICKED(IDC_PP_CHANGE_ID, OnChangeQueryId)
END_MESSAGE_MAP()

CPassportSheetMainPage::CPassportSheetMainPage() : CPropertyPage(IDD_PASSPORT_MAIN), m_passport(GetPassport()) {}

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
    if (v <= 100)
        m_version.Format("%02ld.%02d.%02d", v, 0, 0);
    else
        m_version.Format("%02ld.%02ld.%02ld", v / 10000, v / 100 % 100, v % 100);
    m_limit.Format("%.2f", p.ExtrBISLimit);
    m_rights = p.IsUseRightsQuery ? 1 : 0;

    CPropertyPage::OnInitDialog();
    const struct {
        UINT id;
        int limit;
    } limits[] = {{IDC_PP_NAME, 105},     {IDC_PP_ADDRESS, 249},  {IDC_PP_LATIN, 105},   {IDC_PP_LOCALITY, 100},
                  {IDC_PP_COMMITTEE, 150}, {IDC_PP_FACE1, 249},   {IDC_PP_POSITION1, 64}, {IDC_PP_FACE2, 249},
                  {IDC_PP_POSITION2, 64},  {IDC_PP_SYSTEM_NAME, 8}, {IDC_PP_CRYPTO, 127}};
    for (const auto& l : limits)
        static_cast<CEdit*>(GetDlgItem(l.id))->SetLimitText(l.limit);

    m_bankNo = GetBankNoByName(p.BankName);
    if (m_bankNo != 7) {
        GetDlgItem(IDC_PP_TRUST_UNN)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PP_TRUST_LABEL)->ShowWindow(SW_HIDE);
    }

    CString value;
    if (ReadBankSetting(21, value)) m_latin = value;
    if (ReadBankSetting(7, value)) m_locality = value;
    if (ReadBankSetting(12, value)) m_residency = std::atoi(value) - 1;
    if (m_residency < -1 || m_residency > 1) m_residency = -1;
    if (ReadBankSetting(8, value)) m_committee = value;
    if (ReadBankSetting(1, value)) m_position1 = value;
    if (ReadBankSetting(25, value)) m_position2 = value;
    m_signMode = ReadBankSetting(15, value) && std::atol(value) > 0 ? std::atol(value) : 1;

    // The signature mode list: the modes of analytic type 811.
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_PP_SIGN_MODE));
    std::vector<sAnalytic> names;
    LoadAnalyticNames(names, 811, MainConnection, 1);
    for (const sAnalytic& a : names) {
        CString item;
        item.Format("%ld %s", static_cast<long>(a.AnalyticCode), a.Name);
        const int i = modes->AddString(item);
        modes->SetItemData(i, static_cast<DWORD_PTR>(a.AnalyticCode));
    }
    CString crypto = m_crypto;
    crypto.MakeLower();
    bool enabled = false;
    if (m_bankNo == 2) enabled = crypto == "vespiran.dll" || crypto == "mirvoskan.dll";
    else if (m_bankNo == 17) enabled = crypto == "pevrandis.dll" || crypto == "mirvoskan.dll";
    if (!enabled && m_bankNo != 2) m_signMode = 1;
    modes->EnableWindow(enabled);
    for (int i = 0; i < modes->GetCount(); ++i)
        if (static_cast<long>(modes->GetItemData(i)) == m_signMode) modes->SetCurSel(i);

    if (ReadBankSetting(24, value)) m_trustUnn = value;
    if (!CheckUNN(m_unn, MainConnection) && m_residency == 0)
        ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП!", "Ошибка", MB_OK | MB_ICONERROR);
    if (std::atol(m_trustUnn) > 0 && !CheckUNN(m_trustUnn, MainConnection))
        ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП по доверительному управлению!",
                     "Ошибка", MB_OK | MB_ICONERROR);
    UpdateData(FALSE);
    return TRUE;
}

void CPassportSheetMainPage::DoDataExchange(CDataExchange* dx) {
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
    DDX_Text(dx, IDC_PP_CRYPTO, m_crypto);
    DDX_Text(dx, IDC_PP_VERSION, m_version);
    DDX_Text(dx, IDC_PP_LIMIT, m_limit);
    DDX_Check(dx, IDC_PP_RIGHTS, m_rights);
    if (dx->m_bSaveAndValidate) {
        auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_PP_SIGN_MODE));
        const int i = modes->GetCurSel();
        if (i >= 0) m_signMode = static_cast<long>(modes->GetItemData(i));
        // The date in the layout the page shows it; a date that does not read stays the field's.
        try {
            if (!IsBlank(m_date)) Date(static_cast<const char*>(m_date), DATE_DDMMYYYY);
        } catch (const std::exception&) {
            ::MessageBox(GetSafeHwnd(), "Неверная дата.", "Проверка", MB_OK | MB_ICONWARNING);
            GetDlgItem(IDC_PP_DATE)->SetFocus();
            dx->Fail();
        }
    }
}

void CPassportSheetMainPage::OnChangeQueryId() {
    CChangeQueryIDDlg dlg(nullptr);
    dlg.DoModal();
    m_newQueryId = dlg.m_id;
    m_queryIdChanged = dlg.m_confirmed;
    PostMessage(WM_NEXTDLGCTL, 0, 0);
}

bool CPassportSheetMainPage::Refuse(const char* text, UINT field) {
    ::MessageBox(GetSafeHwnd(), text, "Проверка", MB_OK | MB_ICONWARNING);
    if (CWnd* w = GetDlgItem(field)) w->SetFocus();
    return false;
}

bool CPassportSheetMainPage::Check() {
    if (m_queryIdChanged) {
        long last = m_newQueryId - 1;
        MainConnection->SetProcCmd("PassportSetQueryID");
        MainConnection->SetParam("@ID", &last);
        MainConnection->ExecProc();
    }
    const int bank = GetBankNoByName(m_passport->BankName);
    if (IsBlank(m_name)) return Refuse("Необходимо заполнить поле \"Наименование\".", IDC_PP_NAME);
    if (IsBlank(m_address)) return Refuse("Необходимо заполнить поле \"Адрес\".", IDC_PP_ADDRESS);
    if (bank == 8) {
        if (m_name.GetLength() + m_address.GetLength() > 104)
            return Refuse("Поля \"Наименование\" и \"Юридический адрес\" в сумме (включая символ-разделитель "
                          "пробел) превышают 105 символов",
                          IDC_PP_NAME);
        if (IsBlank(m_latin)) return Refuse("Необходимо заполнить поле \"Наименование и адрес латиницей\"", IDC_PP_LATIN);
    }
    if (m_unn == "0") m_unn = " ";
    if ((m_unn == " " || IsBlank(m_unn)) && m_residency == 0)
        return Refuse("Необходимо заполнить поле \"УНП\".", IDC_PP_UNN);
    if (IsBlank(m_face1)) return Refuse("Необходимо заполнить поле \"Директор\".", IDC_PP_FACE1);
    if (IsBlank(m_face2) && !IsBlank(m_position2))
        return Refuse("Необходимо заполнить поле \"ФИО\" 2-го лица при заполненном поле \"Должность\"", IDC_PP_FACE2);
    if (IsBlank(m_position2) && !IsBlank(m_face2))
        return Refuse("Необходимо заполнить поле \"Должность\" 2-го лица при заполненном поле \"ФИО\"",
                      IDC_PP_POSITION2);
    if (IsBlank(m_systemName)) return Refuse("Необходимо заполнить поле \"Имя в системе\".", IDC_PP_SYSTEM_NAME);
    if (IsBlank(m_crypto)) return Refuse("Необходимо заполнить поле \"Модуль криптозащиты\".", IDC_PP_CRYPTO);
    if (m_trustUnn == "0") m_trustUnn = " ";
    if (bank == 17 && m_crypto.CompareNoCase("Pevrandis.dll") == 0 && m_signMode == 1)
        return Refuse("При работе с модулем криптозащиты \"Pevrandis.dll\" поле \"Режим ЭЦП\" может принимать "
                      "следующие значения:\r\n   2 - Единственная подпись;\r\n   3 - Мультиподпись 2 "
                      "сертификатами.",
                      IDC_PP_CRYPTO);
    return true;
}

BOOL CPassportSheetMainPage::OnApply() {
    // Enter moves on; only OK itself, or Ctrl or Alt with Enter, saves.
    if (GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        CWnd* focus = CWnd::GetFocus();
        if (!focus || focus->GetDlgCtrlID() != IDOK) {
            PostMessage(WM_NEXTDLGCTL, 0, 0);
            return FALSE;
        }
    }
    if (!UpdateData(TRUE)) return FALSE;
    if (!Check()) return FALSE;

    Passport& p = *m_passport;
    Put(p.NameFirma, m_name);
    Put(p.Adress, m_address);
    Put(p.UNN, m_unn);
    Put(p.FirstFace, m_face1);
    Put(p.SecondFace, m_face2);
    p.CurrDate = IsBlank(m_date) ? Date(0L) : Date(static_cast<const char*>(m_date), DATE_DDMMYYYY);
    m_systemName.MakeUpper();
    Put(p.ID, m_systemName);
    Put(p.CryptDLL, m_crypto);
    p.ExtrBISLimit = std::atof(m_limit);
    p.IsUseRightsQuery = m_rights;
    // A record the database refused is not the organisation's: the sheet
    // stays open with the edits and nothing else is stored.
    if (UpdatePassport(p) != 1) {
        LoadPassport(p, MainConnection);
        return FALSE;
    }
    m_saved = 1;
    CString mode;
    mode.Format("%ld", m_signMode < 1 ? 1L : m_signMode);
    const char* const residency[] = {"1", "2"};
    SaveBankSetting(21, m_latin);
    SaveBankSetting(7, m_locality);
    SaveBankSetting(12, m_residency == 0 || m_residency == 1 ? residency[m_residency] : "");
    SaveBankSetting(8, m_committee);
    SaveBankSetting(1, m_position1);
    SaveBankSetting(25, m_position2);
    SaveBankSetting(15, mode);
    SaveBankSetting(24, m_trustUnn);
    if (LoadPassport(p, MainConnection) == 1) {
        GlobalData* g = GetGlobalData();
        g->OperDate = p.CurrDate;
        p.CurrDate.ToStr(g->OperDateStr, sizeof g->OperDateStr, Date::GetFormat());
        std::snprintf(g->BankName, sizeof g->BankName, "%s", p.BankName);
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(kPassportSaved, 5, reinterpret_cast<LPARAM>(g->OperDateStr));
    }
    return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------- the sheet

CPassportSheet::CPassportSheet(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    LoadPassport(GetPassport(), MainConnection);
    AddPage(&m_main);
}

void RunPassportSheet() {
    CModuleResourceManage resources(VantreelInstance());
    CPassportSheet sheet("Паспорт организации", nullptr, 0);
    sheet.DoModal();
}
