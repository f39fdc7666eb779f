#include "appdialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classloader.h"
#include "controls/mirandel/stdres.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "dictionaries/pardoval/forms.h"
#include "formstore.h"
#include "paramdouble.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"

namespace orn::appframe {

namespace {

bool KeyHeld(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// The firm dictionaries' forms from "Pardoval.dll" as the interface they
// implement (known by name: each module has its own view of the classes).
CIFirmForms2* FirmForms(CClassLoader& loader, CWnd* owner) {
    if (loader.LoadClass("CFirmForms2", "Pardoval.dll") == 1)
        for (const CRuntimeClass* c = loader.GetObject()->GetRuntimeClass(); c; c = c->m_pBaseClass)
            if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIFirmForms2") == 0)
                return static_cast<CIFirmForms2*>(loader.GetObject());
    // The library, its class or its object cannot be had: the reason is told.
    if (!loader.GetErrorText().IsEmpty())
        ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, loader.GetErrorText(), "Сообщение",
                     MB_OK | MB_ICONINFORMATION);
    return nullptr;
}

// The width and decimals of "C(n)" or "N(n,d)"; false for any other format
// and for "N13".
bool FormatWidth(const CString& format, int& width, int& decimals) {
    if (format.GetLength() < 3 || (format[0] != 'C' && format[0] != 'N') || format == "N13") return false;
    const int open = format.Find('(');
    if (open < 0) return false;
    width = std::atoi(format.Mid(open + 1));
    const int comma = format.Find(',');
    decimals = comma >= 0 ? std::atoi(format.Mid(comma + 1)) : 0;
    return true;
}

} // namespace

// ---- reading and writing the list ----

void ParamReader::Mark(int rc, const char* name) {
    if (rc != 0) m_failed += CString(name) + " ";
}

void ParamReader::Text(const char* name, CString& value) {
    Mark(GetParamValue(m_params, name, value, m_error), name);
}

void ParamReader::Long(const char* name, long& value, const char* label) {
    Mark(GetParamLong(m_params, name, value, m_error), label ? label : name);
}

void ParamReader::Int(const char* name, int& value) {
    long v = value;
    const int rc = GetParamLong(m_params, name, v, m_error);
    Mark(rc, name);
    if (rc == 0) value = static_cast<int>(v);
}

void ParamReader::Amount(const char* name, Money& value, const char* label) {
    try {
        Mark(GetParamMoney(m_params, name, value, m_error), label ? label : name);
    } catch (const MoneyStrError&) {
        Mark(1, label ? label : name);
    }
}

void ParamReader::Double(const char* name, double& value) {
    Mark(GetParamDouble(m_params, name, value, m_error), name);
}

void ParamReader::DateOf(const char* name, Date& value) {
    Mark(GetParamDate(m_params, name, value, m_error), name);
}

void ParamReader::Iban(const char* name, IBAN& value) {
    Mark(GetParamIBAN(m_params, name, value, m_error), name);
}

void ParamWriter::Mark(int rc, const char* name) {
    if (rc == 0) return;
    if (m_variant == Variant::FirstFailure) {
        ::MessageBox(m_form ? m_form->GetSafeHwnd() : nullptr, m_error, "Предупреждение",
                     MB_OK | MB_ICONWARNING);
        m_stopped = true;
    } else {
        m_failed += CString(name) + " ";
    }
}

void ParamWriter::Text(const char* name, const CString& value) {
    if (!m_stopped) Mark(SetParamValue(m_params, name, value, m_error), name);
}

void ParamWriter::String(const char* name, const CString& value) {
    if (!m_stopped) Mark(SetParamString(m_params, name, value, m_error), name);
}

void ParamWriter::Int(const char* name, int value) {
    if (!m_stopped) Mark(SetParamInt(m_params, name, value, m_error), name);
}

void ParamWriter::Amount(const char* name, const Money& value) {
    if (!m_stopped) Mark(SetParamMoney(m_params, name, value, m_error), name);
}

void ParamWriter::DateOf(const char* name, const Date& value) {
    if (!m_stopped) Mark(SetParamDate(m_params, name, value, m_error), name);
}

void ParamWriter::Iban(const char* name, const IBAN& value) {
    if (!m_stopped) Mark(SetParamIBAN(m_params, name, value, m_error), name);
}

void ParamWriter::Double(const char* name, double value) {
    if (!m_stopped) Mark(CheckParamDouble(m_params, name, value, m_error), name);
}

void ParamWriter::Refuse(const CString& text) {
    if (m_stopped) return;
    ::MessageBox(m_form ? m_form->GetSafeHwnd() : nullptr, text, "Предупреждение", MB_OK | MB_ICONWARNING);
    m_stopped = true;
}

bool ParamWriter::Finish() {
    if (m_stopped) return false;
    if (m_failed.IsEmpty()) return true;
    const CString text = m_variant == Variant::CollectedTexts
                             ? "Ошибка при сохранении параметра(ов):\r\n" + m_error
                             : "Ошибка при сохранении параметра(ов):" + m_failed;
    ::MessageBox(m_form ? m_form->GetSafeHwnd() : nullptr, text, "Предупреждение", MB_OK | MB_ICONWARNING);
    return false;
}

IBAN SettlementAccountSetting() {
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = 2;
    bool found = false;
    if (setting.Select(3810, MainConnection, &found) == 1 && found && setting.IsOpen)
        return IBAN(setting.AnalyticName);
    return IBAN();
}

CString PercentText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    const size_t point = s.find('.');
    if (point != std::string::npos) {
        if (s.size() - point == 2)
            s += "0";
        else if (s.size() - point == 1)
            s += "00";
    }
    return s.c_str();
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CAppDialog, CDialog)
END_MESSAGE_MAP()

BOOL CAppDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const CommonIds ids = Ids();
        if (LOWORD(wParam) == ids.select) {
            OnBankFaceSelect();
            return TRUE;
        }
        if (LOWORD(wParam) == ids.save) {
            OnBankFaceSave();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

CAppDialog::CAppDialog(const PluginInfo& plugin, UINT templateId, int mode, std::vector<CParam>* params,
                       Account* account, long* id, long* status, CWnd* parent)
    : CDialog(templateId, parent), m_plugin(plugin), m_mode(mode), m_params(params), m_account(account),
      m_id(id), m_status(status) {
    ReloadType(plugin.queryType);
}

CString CAppDialog::CaptionSuffix(int mode) const {
    switch (mode) {
    case 0:
        return " : Добавление";
    case 1:
        return " : Редактирование";
    case 2:
        return " : Создание копии";
    default:
        return CString();
    }
}

void CAppDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    const CommonIds ids = Ids();
    const bool date = Has(ids.date), account = Has(ids.account),
               client = ShowsClientName() && Has(ids.client), position = Has(ids.position),
               name = Has(ids.name);
    if (date) DDX_Control(pDX, ids.date, m_dateEdit);
    if (account) {
        DDX_Control(pDX, ids.account, m_accountEdit);
        // The account shows as an IBAN or, outside IBAN mode, as its 13 digits.
        m_accountEdit.Flags(0x0030);
    }
    if (client) DDX_Control(pDX, ids.client, m_clientEdit);
    if (position) DDX_Control(pDX, ids.position, m_positionEdit);
    if (name) DDX_Control(pDX, ids.name, m_nameEdit);
    if (date) DDX_Date(pDX, ids.date, m_date);
    if (account) DDX_Iban(pDX, ids.account, m_iban);
    if (client) DDX_Text(pDX, ids.client, m_client);
    if (position) DDX_Text(pDX, ids.position, m_position);
    if (name) DDX_Text(pDX, ids.name, m_name);
}

BOOL CAppDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(CString(TypeRecord().Name) + CaptionSuffix(m_mode));
    const CommonIds ids = Ids();
    if (auto* b = static_cast<CButton*>(GetDlgItem(ids.select)))
        b->SetBitmap(::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_ARROW)));
    if (auto* b = static_cast<CButton*>(GetDlgItem(ids.save)))
        b->SetBitmap(::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_SAVE)));
    SetParamFormats();
    InitInputParam();
    UpdateData(FALSE);
    AfterInit();
    return SetsFocus() ? FALSE : TRUE;
}

void CAppDialog::SetParamFormats() {
    const CommonIds ids = Ids();
    std::vector<std::pair<const char*, int>> fields = {{ids.positionParam, ids.position},
                                                       {ids.nameParam, ids.name}};
    for (const auto& f : TextFields())
        fields.push_back(f);
    for (const CParam& p : *m_params) {
        int width = 0, decimals = 0;
        if (!FormatWidth(p.Format, width, decimals)) continue;
        if (!HasRealField() && p.Format.Find(',') >= 0) continue;
        const CString name = p.ShortName();
        if (FloatEdit* real = RealField(name)) {
            real->SetFormat(width - decimals - 1, decimals);
            continue;
        }
        for (const auto& [field, id] : fields)
            if (name == field)
                if (auto* edit = static_cast<CEdit*>(GetDlgItem(id)))
                    edit->LimitText(static_cast<UINT>(width));
    }
}

void CAppDialog::InitShownValues() {
    if (!m_account || !Has(Ids().account)) return;
    if (GetGlobalData()->IbanMode == 1) {
        long currency = 0;
        IBAN::SelectIBAN(m_account->GetClient(), m_iban, currency, MainConnection, m_account->GetKey());
    } else {
        char text[32] = {};
        m_account->ToStr(text, 0);
        m_iban.Set(text);
    }
}

void CAppDialog::InitInputParam() {
    try {
        InitShownValues();
        m_client = GetPassport()->NameFirma;
        if (m_mode == 0 || m_mode == 2) m_date = Date();
        if (m_mode != 1 && m_mode != 2) return;
        ParamReader reader(*m_params);
        if (m_mode == 1) reader.DateOf(DateParam(), m_date);
        ReadParams(reader);
        if (!ReportReadFailures()) return;
        if (!reader.Failed().IsEmpty())
            MessageBox(ReadFailureHeader() + reader.Failed(), "Предупреждение", MB_OK | MB_ICONWARNING);
    } catch (...) {
        // What could be read stays; the dialog opens all the same.
    }
}

bool CAppDialog::SaveInputParam() {
    try {
        if (!UpdateData(TRUE)) return false;
        ParamWriter writer(*m_params, WriteVariant(), this);
        const bool date = Has(Ids().date);
        if (date && WritesDateFirst()) writer.DateOf(DateParam(), m_date);
        WriteParams(writer);
        if (date && !WritesDateFirst()) writer.DateOf(DateParam(), m_date);
        WriteAfterDate(writer);
        return writer.Finish();
    } catch (...) {
        return false;
    }
}

void CAppDialog::OnOK() {
    if (!KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) {
        CWnd* focus = GetFocus();
        if (!focus || focus->GetDlgCtrlID() != IDOK) {
            NextDlgCtrl();
            return;
        }
    }
    if (!UpdateData(TRUE)) return;
    if (!SaveInputParam()) return;
    CLIENT_SQUERY::sQuery query;
    query.QueryType = m_plugin.queryType;
    query.Officer = GetGlobalData()->CurrOfficer;
    if (m_account) query.Account = *m_account;
    query.SetParams(*m_params);
    int control = -1, page = -1;
    if (CheckFromDialog(&query, &control, &page) != kPassed) {
        CWnd* w = control > 0 ? GetDlgItem(control) : nullptr;
        if (w && w->IsWindowEnabled() && w->IsWindowVisible()) GotoDlgCtrl(w);
        return;
    }
    if (!FormModeStores(m_mode)) {
        EndDialog(IDOK);
        return;
    }
    const long status = m_mode == 1 ? EditStatus(m_status ? *m_status : 0) : 16;
    const long rc = StoreFormQuery(query, m_mode, m_id ? *m_id : 0, status, 16);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    if (m_mode != 1) {
        if (m_id) *m_id = query.ID;
        if (m_status) *m_status = 16;
    }
    EndDialog(IDOK);
}

void CAppDialog::OnBankFaceSelect() {
    UpdateData(TRUE);
    CClassLoader loader;
    if (CIFirmForms2* forms = FirmForms(loader, this)) {
        sFirm firm;
        if (forms->SelectFirm(&firm, 2, nullptr, this) == 1) {
            if (sExtParam* p = firm.GetExtParamByID("FIO")) m_name = p->Value;
            if (sExtParam* p = firm.GetExtParamByID("Post")) m_position = p->Value;
            UpdateData(FALSE);
        }
    }
    NextDlgCtrl();
}

void CAppDialog::OnBankFaceSave() {
    CModuleResourceManage resources(m_plugin.resources());
    UpdateData(TRUE);
    CClassLoader loader;
    if (CIFirmForms2* forms = FirmForms(loader, this)) {
        sFirm firm;
        firm.DictType = 2;
        std::vector<sExtParam> initial(2);
        initial[0].ParamID = "FIO";
        initial[0].Value = m_name;
        initial[1].ParamID = "Post";
        initial[1].Value = m_position;
        long result = 0;
        forms->NewFirmWithParams(&firm, &initial, &result, this);
    }
    NextDlgCtrl();
}

// ---- the entry points ----

int RunDialog(const PluginInfo& plugin, DialogFactory make, int mode, std::vector<CParam>* params,
              Account* account, long* id, long* status, CWnd* parent) {
    try {
        CModuleResourceManage resources(plugin.resources());
        std::unique_ptr<CAppDialog> dialog(make(mode, params, account, id, status, parent));
        return static_cast<int>(dialog->DoModal());
    } catch (...) {
        return -1;
    }
}

long CheckEntry(CheckRoutine check, CLIENT_SQUERY::sQuery* query, CWnd* parent, bool entryFlag) {
    int control = 0, page = -1;
    try {
        return check(query, parent, &control, &page, entryFlag ? 1 : 0);
    } catch (...) {
        return kRefused;
    }
}

} // namespace orn::appframe
