#include "forms.h"

#include <algorithm>
#include <cstring>

#include "analyticchoice.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "extparamdb.h"
#include "platform/marvosql/marvosql.h"
#include "pardovalres.h"
#include "passport.h"
#include "userdictselect.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"

IMPLEMENT_DYNAMIC(CIStdFirmForms, CObject)
IMPLEMENT_DYNCREATE(CStdFirmForms, CIStdFirmForms)
IMPLEMENT_DYNAMIC(CIFirmForms2, CStdFirmForms)
IMPLEMENT_DYNCREATE(CFirmForms2, CIFirmForms2)
IMPLEMENT_DYNAMIC(CIStdFirmFormsEx, CObject)
IMPLEMENT_DYNCREATE(CStdFirmFormsEx, CIStdFirmFormsEx)

namespace {

enum : UINT { IDC_FIRM_GRID = 1004, IDC_FIRM_NAME = 1006, IDC_FIRM_CODE = 1007 };

// The edition of one bank of the built-in list whose captions ending with
// "*" mark required parameters.
constexpr long kRequiredStarsBank = 1;

// The dictionary type of an operation: 0 lets the user choose (false when cancelled).
bool ChooseDictionary(long& type, CWnd* parent) {
    if (type != 0) return true;
    CUserDictChoiceDlg dlg(0, parent);
    if (dlg.DoModal() != IDOK) return false;
    type = dlg.m_code;
    return true;
}

CString Title(UINT titleId, long dictType, const char* caption) {
    CString name;
    if (caption) {
        name = caption;
    } else {
        sChoiceAnalytic dict;
        dict.AnalyticType = kDictTypesAnalytic;
        dict.AnalyticCode = dictType;
        dict.Select(0, MainConnection);
        name = dict.AnalyticName;
    }
    CString title;
    title.Format(LoadPardovalString(titleId), static_cast<const char*>(name));
    return title;
}

long RunSheet(UINT titleId, sFirm* record, std::vector<sExtParam>* initial, long* result, CWnd* parent) {
    if (!record) return IDCANCEL;
    CConstFirmSheet sheet(Title(titleId, record->DictType, nullptr), parent);
    sheet.SetFirmData(record, initial);
    const INT_PTR end = sheet.DoModal();
    if (end != IDOK) return IDCANCEL;
    long last = 1;
    sheet.GetFirmData(record, &last);
    if (result) *result = 1;
    return IDOK;
}

long NewRecord(sFirm* record, std::vector<sExtParam>* initial, long* result, CWnd* parent) {
    CModuleResourceManage resources(PardovalInstance());
    if (!record) return IDCANCEL;
    long type = record->DictType;
    if (!ChooseDictionary(type, parent)) return IDCANCEL;
    record->DictType = type;
    return RunSheet(IDS_TITLE_NEW, record, initial, result, parent);
}

long Select(sFirm* record, const char* caption, long dictType, CWnd* parent, const char* settings,
            const char* filter, std::vector<sFirm>* selected) {
    CModuleResourceManage resources(PardovalInstance());
    if (!record) return IDCANCEL;
    if (!ChooseDictionary(dictType, parent)) return IDCANCEL;
    sFirm local;
    CClientSelectDialog dlg(&local, dictType, Title(IDS_TITLE_SELECT, dictType, caption), parent, settings,
                            filter, selected);
    if (dlg.DoModal() != IDOK) return IDCANCEL;
    *record = local;
    return IDOK;
}

} // namespace

long CStdFirmForms::NewFirm(sFirm* record, long* result, CWnd* parent) {
    return NewRecord(record, nullptr, result, parent);
}
long CStdFirmForms::EditFirm(sFirm* record, long* result, CWnd* parent) {
    CModuleResourceManage resources(PardovalInstance());
    return RunSheet(IDS_TITLE_EDIT, record, nullptr, result, parent);
}
long CStdFirmForms::SelectFirm(sFirm* record, long dictType, void*, CWnd* parent) {
    return Select(record, nullptr, dictType, parent, nullptr, nullptr, nullptr);
}
long CFirmForms2::NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, long* result,
                                    CWnd* parent) {
    return NewRecord(record, initial, result, parent);
}
long CStdFirmFormsEx::NewFirm(sFirm* record, void*, long* result, CWnd* parent, void*) {
    return NewRecord(record, nullptr, result, parent);
}
long CStdFirmFormsEx::EditFirm(sFirm* record, void*, long* result, CWnd* parent, void*) {
    CModuleResourceManage resources(PardovalInstance());
    return RunSheet(IDS_TITLE_EDIT, record, nullptr, result, parent);
}
long CStdFirmFormsEx::SelectFirm(sFirm* record, const char* caption, long dictType, void*, CWnd* parent,
                                 const char* settings, const char* filter) {
    return Select(record, caption, dictType, parent, settings, filter, nullptr);
}
long CStdFirmFormsEx::NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, void*, long* result,
                                        CWnd* parent, void*) {
    return NewRecord(record, initial, result, parent);
}
long CStdFirmFormsEx::SelectFirms(sFirm* record, const char* caption, long dictType, void*, CWnd* parent,
                                  const char* settings, const char* filter, std::vector<sFirm>* selected) {
    return Select(record, caption, dictType, parent, settings, filter, selected);
}

// ---------------------------------------------------------------- CUserDictChoiceDlg

BEGIN_MESSAGE_MAP(CUserDictChoiceDlg, CDialog)
ON_CBN_SELCHANGE(IDC_USERDICT_COMBO, OnSelChange)
END_MESSAGE_MAP()

CUserDictChoiceDlg::CUserDictChoiceDlg(int code, CWnd* parent)
    : CDialog(IDD_USERDICT_CHOICE, parent), m_code(code) {}

BOOL CUserDictChoiceDlg::OnInitDialog() {
    CModuleResourceManage resources(PardovalInstance());
    CDialog::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_USERDICT_COMBO));
    std::vector<sAnalytic> dicts;
    LoadAnalyticNames(dicts, kDictTypesAnalytic, MainConnection, 1);
    for (const auto& d : dicts) {
        CString text;
        text.Format(" %ld - %s", static_cast<long>(d.AnalyticCode), d.Name);
        const int i = combo->AddString(text);
        combo->SetItemData(i, d.AnalyticCode);
        if (d.AnalyticCode == m_code) combo->SetCurSel(i);
    }
    OnSelChange();
    return TRUE;
}

void CUserDictChoiceDlg::OnSelChange() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_USERDICT_COMBO));
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(combo->GetCurSel() >= 0);
}

void CUserDictChoiceDlg::OnOK() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_USERDICT_COMBO));
    const int sel = combo->GetCurSel();
    if (sel < 0) return;
    m_code = static_cast<int>(combo->GetItemData(sel));
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the record sheet

void CConstFirmExtParamGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Enter belongs to the page: an OK request reaches its OnApply.
    if (key == VK_RETURN) return CBaseGridWnd::OnKeyDown(key, repeat, flags);
    CExtParamGrid::OnKeyDown(key, repeat, flags);
}

BEGIN_MESSAGE_MAP(CConstFirmMainPage, CPropertyPage)
ON_WM_SIZE()
END_MESSAGE_MAP()

CConstFirmMainPage::CConstFirmMainPage()
    : CPropertyPage(IDD_CONSTFIRM_PAGE), m_sql(std::make_unique<MarvoSql>()) {
    m_sql->CreateConnect(nullptr, nullptr, nullptr, nullptr);
    if (m_firmLoader.LoadClass("CDtConstFirm", "Pardoval.dll") == 1)
        if (auto* firms = m_firmLoader.Get<CIDtFirm>()) firms->SetConnect(m_sql.get());
}

CConstFirmMainPage::~CConstFirmMainPage() {
    m_grid.reset();
    m_sql->ShutConnection();
}

void CConstFirmMainPage::SetFirmData(sFirm* record, std::vector<sExtParam>* initial, CWnd* parent) {
    m_record = *record;
    m_dictType = record->DictType;
    m_parent = parent;
    m_mode = record->ID > 0 ? 1 : 0;
    CClassLoader loader;
    CIDtStdExtParam* params = nullptr;
    if (loader.LoadClass("CDtExtParam", "Wolvane.dll") == 1) params = loader.Get<CIDtStdExtParam>();
    if (params) params->SetConnect(nullptr, m_sql.get());
    if (m_mode == 1) {
        if (auto* firms = m_firmLoader.Get<CIDtFirm>()) firms->GetFirm(record->ID, &m_record, 1);
        return;
    }
    if (params) params->GetSetupList1(m_record.ExtParams, m_dictType);
    if (!initial) return;
    for (sExtParam& value : *initial) {
        value.TypeObject = m_dictType;
        sExtParam* target = m_record.GetExtParamByID(value.ParamID);
        if (!target) continue;
        CString taken = value.Value;
        if (target->ParamType == 1 || target->ParamType == 2) {
            if (target->ParamTypeExt > 0 && taken.GetLength() > target->ParamTypeExt) {
                CString text;
                text.Format(LoadPardovalString(IDS_VALUE_TOO_LONG),
                            static_cast<const char*>(target->ParamName));
                ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупреждение",
                             MB_OK | MB_ICONWARNING);
                taken = taken.Left(target->ParamTypeExt);
            }
        } else if (target->ParamType == 5) {
            char buffer[IBAN::PrintSize] = {};
            IBAN(taken).Get(buffer, sizeof(buffer), 0);
            taken = buffer;
        }
        target->Value = taken;
        value.ParamType = target->ParamType;
        value.ParamTypeExt = target->ParamTypeExt;
        if (params) params->LoadExtra(&value);
        target->Extra = value.Extra;
    }
}

void CConstFirmMainPage::GetFirmData(sFirm* record, long* result) {
    if (record) *record = m_record;
    if (result) *result = m_lastResult;
}

BOOL CConstFirmMainPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_grid = std::make_unique<CConstFirmExtParamGrid>(&m_record);
    m_grid->Create(IDC_FIRM_GRID, this);
    m_grid->SetSqlConnect(m_sql.get());
    GetDlgItem(IDC_FIRM_CODE)->EnableWindow(FALSE);
    static_cast<CEdit*>(GetDlgItem(IDC_FIRM_NAME))->LimitText(250);
    if (m_mode == 1) {
        CString code;
        code.Format("%ld", m_record.ID);
        SetDlgItemText(IDC_FIRM_CODE, code);
    }
    SetDlgItemText(IDC_FIRM_NAME, m_record.Name);
    m_opening = m_record;
    return TRUE;
}

void CConstFirmMainPage::TakeControls() {
    CString name;
    GetDlgItemText(IDC_FIRM_NAME, name);
    m_record.Name = name;
}

bool CConstFirmMainPage::Store() {
    const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    CWnd* focus = CWnd::GetFocus();
    if (!held && !(focus && focus->GetDlgCtrlID() == IDOK)) {
        if (focus && m_grid && focus->GetSafeHwnd() == m_grid->GetSafeHwnd()) m_grid->OnEditParam();
        return false;
    }
    if (m_grid && m_grid->IsActiveCurrentCell()) m_grid->TransferCurrentCell();
    TakeControls();
    if (GetBankNoByName(GetPassport()->NameFirma) == kRequiredStarsBank)
        for (const auto& p : m_record.ExtParams) {
            CString value = p.Value;
            value.TrimLeft();
            if (p.ParamName.Right(1) == "*" && value.IsEmpty()) {
                CString text;
                text.Format("Не заполнен обязательный параметр \"%s\"",
                            static_cast<const char*>(p.ParamName));
                ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONWARNING);
                return false;
            }
        }
    auto* firms = m_firmLoader.Get<CIDtFirm>();
    if (!firms) return true;
    const long rc = m_mode == 1 ? firms->Update(&m_record) : firms->Insert(&m_record);
    if (rc != 1) {
        ShowError(rc);
        m_lastResult = rc;
        return false;
    }
    m_lastResult = 1;
    return true;
}

BOOL CConstFirmMainPage::OnApply() {
    return Store() ? TRUE : FALSE;
}

BOOL CConstFirmMainPage::OnQueryCancel() {
    TakeControls();
    if (m_record == m_opening) return TRUE;
    return ::MessageBox(GetSafeHwnd(), "Данные были изменены. Выйти без сохранения?", "Сохранение параметров",
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CConstFirmMainPage::OnSize(UINT type, int cx, int cy) {
    CPropertyPage::OnSize(type, cx, cy);
    if (m_width != 0 && m_grid && m_grid->GetSafeHwnd()) {
        CRect r;
        m_grid->GetWindowRect(&r);
        m_grid->SetWindowPos(nullptr, 0, 0, r.Width() + cx - m_width, r.Height() + cy - m_height,
                             SWP_NOMOVE | SWP_NOZORDER);
        m_grid->Redraw();
    }
    m_width = cx;
    m_height = cy;
}

BEGIN_MESSAGE_MAP(CConstFirmSheet, CPropertySheet)
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
END_MESSAGE_MAP()

CConstFirmSheet::CConstFirmSheet(const char* title, CWnd* parent)
    : CPropertySheet(title, parent, 0), m_parent(parent) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_page);
}

INT_PTR CConstFirmSheet::DoModal() {
    return CPropertySheet::DoModal();
}

namespace {
const char* const kSheetSection = "DialogParameters\\Pardoval\\CConstFirmSheet";
}

BOOL CConstFirmSheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    ModifyStyle(0, WS_THICKFRAME);
    CRect page;
    m_page.GetWindowRect(&page);
    m_minimal = CSize(page.Width() + 30, page.Height() + 100);
    CRect rect;
    GetWindowRect(&rect);
    m_last = rect.Size();
    GetClientRect(&m_client);
    m_initialising = false;
    // The first time as wide as the parameters' columns need (an account whole), within the screen.
    const int fitted =
        std::max<int>(m_minimal.cx, quintarel::FittingWindowWidth(*this, m_page.Grid(), 0, 200));
    if (GetGlobalData()->DefaultWindow == 0) {
        const int width = static_cast<int>(orn::profile::GetInt(kSheetSection, "XSize", fitted));
        const int height = static_cast<int>(orn::profile::GetInt(kSheetSection, "YSize", m_minimal.cy));
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        m_last = CSize(width, height);
        CenterWindow();
    } else if (fitted > rect.Width()) {
        SetWindowPos(nullptr, 0, 0, fitted, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
        m_last = CSize(fitted, rect.Height());
        CenterWindow();
    }
    return TRUE;
}

BOOL CConstFirmSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CConstFirmSheet::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = m_minimal.cx;
    info->ptMinTrackSize.y = m_minimal.cy;
}

void CConstFirmSheet::OnSize(UINT type, int cx, int cy) {
    CPropertySheet::OnSize(type, cx, cy);
    if (m_initialising || type == SIZE_MINIMIZED) return;
    const int dx = cx - m_client.Width(), dy = cy - m_client.Height();
    // Every new place is worked out first and then set in one pass, so that
    // no child is laid out against a sibling that has not moved yet.
    std::vector<std::pair<HWND, CRect>> places;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        char kind[32] = {};
        ::GetClassName(child, kind, sizeof(kind));
        if (std::strcmp(kind, "Button") == 0)
            r.OffsetRect(dx, dy);
        else
            r = CRect(r.left, r.top, r.right + dx, r.bottom + dy);
        places.emplace_back(child, r);
    }
    for (const auto& [child, r] : places)
        ::SetWindowPos(child, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&m_client);
    CRect window;
    GetWindowRect(&window);
    m_last = window.Size();
}

void CConstFirmSheet::OnDestroy() {
    orn::profile::WriteInt(kSheetSection, "XSize", m_last.cx);
    orn::profile::WriteInt(kSheetSection, "YSize", m_last.cy);
    CPropertySheet::OnDestroy();
}

void AppendFormResources(orn::res::Table& t) {
    orn::res::DialogTemplate page{
        IDD_CONSTFIRM_PAGE, "Общие", WS_CHILD | WS_CAPTION, "MS Sans Serif", 8, 0, 0, 300, 200};
    page.items = {
        {0xFFFF, "Static", "Ко&д объекта:", 0, 5, 7, 90, 8},
        {IDC_FIRM_CODE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 97, 5, 60, 12},
        {0xFFFF, "Static", "Наименование &объекта:", 0, 5, 24, 90, 8},
        {IDC_FIRM_NAME, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 97, 22, 198, 12},
        {IDC_FIRM_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 40, 290, 155},
    };
    t.dialogs.push_back(page);
    AppendUserDictResources(t);
}
