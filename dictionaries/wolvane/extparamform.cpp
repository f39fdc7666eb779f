#include "extparamform.h"

#include <cstdio>
#include <cstdlib>

#include "analyticchoice.h"
#include "controls/mirandel/pspnum.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/formatedit.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"

IMPLEMENT_DYNAMIC(CIStdExtParamForm, CObject)
IMPLEMENT_DYNCREATE(CExtParamForm, CIStdExtParamForm)

namespace {

int Run(int mode, sExtParam* record, CWnd* parent) {
    if (!record) return IDCANCEL;
    CModuleResourceManage resources(WolvaneInstance());
    CExtParamDlg dlg(mode, record, parent);
    return static_cast<int>(dlg.DoModal());
}

int Box(CWnd* owner, const char* text, const char* caption) {
    return ::MessageBox(owner->GetSafeHwnd(), text, caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

int CExtParamForm::NewParamSetup(sExtParam* record, CWnd* parent) {
    return Run(0, record, parent);
}
int CExtParamForm::EditParamSetup(sExtParam* record, CWnd* parent) {
    return Run(1, record, parent);
}
int CExtParamForm::EditParamValue(sExtParam* record, CWnd* parent) {
    return Run(2, record, parent);
}

BEGIN_MESSAGE_MAP(CExtParamDlg, CDialog)
ON_CBN_SELCHANGE(IDC_EXTPARAM_KIND, OnKindChange)
END_MESSAGE_MAP()

CExtParamDlg::CExtParamDlg(int mode, sExtParam* record, CWnd* parent)
    : CDialog(IDD_EXTPARAM, parent), m_mode(mode), m_record(record) {
    LoadAnalyticNames(m_types, 562, MainConnection, 1);
    LoadAnalyticNames(m_kinds, 563, MainConnection, 1);
}

CExtParamDlg::~CExtParamDlg() = default;

void CExtParamDlg::SetSizeField(long kind) {
    CWnd* label = GetDlgItem(IDC_EXTPARAM_SIZE_LABEL);
    CWnd* edit = GetDlgItem(IDC_EXTPARAM_SIZE);
    const bool size = kind == 1 || kind == 2, analytic = kind == 6;
    if (label) label->SetWindowText(analytic ? "Номер аналитики:" : "Размер данных:");
    if (edit) edit->EnableWindow(m_mode != 2 && (size || analytic));
    if (label) label->EnableWindow(size || analytic);
}

BOOL CExtParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_mode == 0 ? "Создание параметра" : "Редактирование параметра");
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_EXTPARAM_TYPEOBJECT));
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_EXTPARAM_KIND));
    for (const auto& t : m_types) {
        char text[600];
        std::snprintf(text, sizeof(text), "(%d) %s", static_cast<int>(t.AnalyticCode), t.Name);
        types->SetItemData(types->AddString(text), t.AnalyticCode);
    }
    for (const auto& k : m_kinds)
        kinds->SetItemData(kinds->AddString(k.Name), k.AnalyticCode);
    if (m_mode >= 1) {
        m_copy = *m_record;
        types->EnableWindow(FALSE);
        static_cast<CEdit*>(GetDlgItem(IDC_EXTPARAM_ID))->SetReadOnly(TRUE);
    }
    if (m_mode == 2) {
        kinds->EnableWindow(FALSE);
        GetDlgItem(IDC_EXTPARAM_NAME)->EnableWindow(FALSE);
        GetDlgItem(IDC_EXTPARAM_VALUE_LABEL)->ShowWindow(SW_SHOW);
        CreateValueControl();
    }
    SetSizeField(m_record->ParamType);
    UpdateData(FALSE);
    if (m_value) m_value->SetFocus();
    return m_value ? FALSE : TRUE;
}

void CExtParamDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EXTPARAM_NAME, m_record->ParamName);
    DDX_Text(pDX, IDC_EXTPARAM_ID, m_record->ParamID);
    DDX_Text(pDX, IDC_EXTPARAM_SIZE, m_record->ParamTypeExt);
    auto byData = [&](int id, long& value) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
        if (!pDX->m_bSaveAndValidate) {
            combo->SetCurSel(-1);
            for (int i = 0; i < combo->GetCount(); ++i)
                if (static_cast<long>(combo->GetItemData(i)) == value) combo->SetCurSel(i);
        } else {
            const int sel = combo->GetCurSel();
            value = sel >= 0 ? static_cast<long>(combo->GetItemData(sel)) : -1;
        }
    };
    byData(IDC_EXTPARAM_TYPEOBJECT, m_record->TypeObject);
    byData(IDC_EXTPARAM_KIND, m_record->ParamType);
}

void CExtParamDlg::OnKindChange() {
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_EXTPARAM_KIND));
    const int sel = kinds->GetCurSel();
    SetSizeField(sel >= 0 ? static_cast<long>(kinds->GetItemData(sel)) : 0);
}

void CExtParamDlg::CreateValueControl() {
    const long kind = m_record->ParamType;
    const CString& v = m_record->Value;
    auto place = [&](CWnd* control, int id) {
        control->SubclassDlgItem(id, this);
        control->ShowWindow(SW_SHOW);
        m_value.reset(control);
    };
    switch (kind) {
    case 1: {
        auto* e = new StrEdit;
        place(e, IDC_EXTPARAM_VALUE_EDIT);
        e->LimitText(m_record->ParamTypeExt > 0 ? m_record->ParamTypeExt : 0);
        e->SetWindowText(v);
        break;
    }
    case 2: {
        auto* e = new NumEdit;
        place(e, IDC_EXTPARAM_VALUE_EDIT);
        e->LimitText(m_record->ParamTypeExt > 0 ? m_record->ParamTypeExt : 0);
        e->SetValue(std::atoi(v));
        break;
    }
    case 3: {
        auto* e = new DateEdit;
        place(e, IDC_EXTPARAM_VALUE_EDIT);
        CString text = v;
        if (!text.IsEmpty() && text.Find('.') < 0 && text.GetLength() >= 8)
            text.Format("%s.%s.%s", static_cast<const char*>(v.Mid(0, 2)),
                        static_cast<const char*>(v.Mid(2, 2)), static_cast<const char*>(v.Mid(4, 4)));
        try {
            if (!text.IsEmpty()) e->SetValue(Date(text, Date::GetFormat()));
        } catch (const DateError&) {
        }
        break;
    }
    case 4: {
        auto* e = new MoneyEdit;
        place(e, IDC_EXTPARAM_VALUE_EDIT);
        Money m;
        try {
            if (!v.IsEmpty()) m = static_cast<const char*>(v);
        } catch (...) {
        }
        e->SetValue(m);
        break;
    }
    case 5: {
        auto* e = new IbanEdit;
        place(e, IDC_EXTPARAM_VALUE_EDIT);
        e->SetValue(IBAN(v));
        break;
    }
    case 6: {
        auto* c = new AnalyticComboBox;
        place(c, IDC_EXTPARAM_VALUE_LIST);
        c->SetAnalyticType(m_record->ParamTypeExt);
        c->Reload();
        c->SetSelData(v.IsEmpty() ? -1 : std::atol(v));
        break;
    }
    case 7: {
        auto* c = new XComboBox;
        place(c, IDC_EXTPARAM_VALUE_LIST);
        c->SetItemData(c->AddString("да"), 1);
        c->SetItemData(c->AddString("нет"), 0);
        c->SetSelData(v.IsEmpty() ? -1 : std::atol(v));
        break;
    }
    case 9:
    case 10:
    case 11: {
        CWnd* e = kind == 9    ? static_cast<CWnd*>(new PSPNumEdit)
                  : kind == 10 ? static_cast<CWnd*>(new MultiTelEdit)
                               // Seven digits, a letter, three digits, two letters and a digit,
                               // in the template language of the control library.
                               : static_cast<CWnd*>(new CFormatEdit("9999999A999AA9", 1));
        place(e, IDC_EXTPARAM_VALUE_EDIT);
        if (kind == 11) e->ModifyStyle(0, ES_UPPERCASE);
        e->SetWindowText(v);
        break;
    }
    default:
        Box(this, "Не определено поле для редактирования данных!", "Предупреждение");
        break;
    }
}

bool CExtParamDlg::StoreValue() {
    if (!m_value) return true;
    const long kind = m_record->ParamType;
    CString text;
    switch (kind) {
    case 2:
        text.Format("%d", static_cast<NumEdit*>(m_value.get())->GetValue());
        break;
    case 3: {
        Date d = static_cast<DateEdit*>(m_value.get())->GetValue();
        char buffer[64] = {};
        if (d.ToLong() != 0) d.ToStr(buffer, sizeof(buffer), Date::GetFormat());
        text = buffer;
        break;
    }
    case 4: {
        char buffer[64] = {};
        static_cast<MoneyEdit*>(m_value.get())->GetValue().ToStr(buffer);
        text = buffer;
        break;
    }
    case 5: {
        char buffer[256] = {};
        static_cast<IbanEdit*>(m_value.get())->GetValue().Get(buffer, sizeof(buffer), 0);
        text = buffer;
        break;
    }
    case 6:
    case 7: {
        auto* combo = static_cast<CComboBox*>(m_value.get());
        const int sel = combo->GetCurSel();
        if (sel < 0) {
            ::MessageBox(GetSafeHwnd(),
                         kind == 6 ? "Не выбрано значение аналитики." : "Не выбрано логическое значение.",
                         "Сохранение параметра", MB_OK | MB_ICONEXCLAMATION);
            combo->SetFocus();
            return false;
        }
        text.Format("%d", static_cast<int>(combo->GetItemData(sel)));
        break;
    }
    default:
        m_value->GetWindowText(text);
        break;
    }
    m_record->Value = text;
    return true;
}

void CExtParamDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    auto refuse = [&](const char* text, int focus) {
        ::MessageBox(GetSafeHwnd(), text, "Сохранение параметра", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
    };
    if (m_record->TypeObject < 0) return refuse("Не выбран тип объектов.", IDC_EXTPARAM_TYPEOBJECT);
    if (m_record->ParamID.IsEmpty()) return refuse("Не заполнен идентификатор параметра.", IDC_EXTPARAM_ID);
    const long kind = m_record->ParamType;
    if ((kind == 1 || kind == 2) && m_record->ParamTypeExt == 0)
        return refuse(
            "Не заполнено поле \"Размер данных\".\r\nУкажите максимальную длину значений данного параметра.",
            IDC_EXTPARAM_SIZE);
    if (kind == 6 && m_record->ParamTypeExt == 0)
        return refuse(
            "Не заполнено поле \"Тип аналитики\".\r\nУкажите тип аналитики, значения которой, будут "
            "присваиваться данному параметру.",
            IDC_EXTPARAM_SIZE);
    if (m_mode == 1 && kind != m_copy.ParamType &&
        ::MessageBox(
            GetSafeHwnd(),
            "Вы изменили тип параметра.\r\nУстановленные значения для объектов предудыщего типа будут "
            "удалены.\r\n\r\nПродолжить?",
            "Сохранение параметра", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    if (m_mode == 2 && !StoreValue()) return;
    EndDialog(IDOK);
}
