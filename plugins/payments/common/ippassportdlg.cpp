#include "ippassportdlg.h"

#include "dialogparts.h"
#include "passport.h"
#include "paycommon.h"
#include "controls/plovent/xcontrols.h"
#include "platform/win/resources/resources.h"

namespace {

const char kIpPassportSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

const orn::res::Table g_ipPassportResources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d = paydlg::ModalTemplate(IDD_IP_PASSPORT, "Паспортные данные ИП", 260, 120);
    d.items = {
        {0xFFFF, "Static", "Тип", 0, 5, 7, 95, 8},
        {IDC_IPP_TYPE, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 105, 5, 150, 80},
        {0xFFFF, "Static", "Серия и номер", 0, 5, 23, 95, 8},
        {IDC_IPP_NUMBER, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 105, 21, 80, 12},
        {0xFFFF, "Static", "Дата выдачи", 0, 5, 39, 95, 8},
        {IDC_IPP_DATE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 105, 37, 60, 12},
        {0xFFFF, "Static", "Орган, выдавший документ", 0, 5, 55, 95, 8},
        {IDC_IPP_DEPARTMENT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 105, 53, 150,
         12},
        {0xFFFF, "Static", "Идентификационный (личный) номер", 0, 5, 71, 95, 16},
        {IDC_IPP_IDENT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 105, 71, 100, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 100, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 100, 100, 55, 14},
        {IDC_IPP_CLEAR, "Button", "Очистить", WS_TABSTOP | BS_PUSHBUTTON, 160, 100, 55, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();
const orn::res::Registrar g_ipPassportRegistrar(g_ipPassportResources);

} // namespace

BEGIN_MESSAGE_MAP(CIPPassportDlg, CDialog)
ON_EN_CHANGE(IDC_IPP_DEPARTMENT, OnDepartmentChange)
ON_BN_CLICKED(IDC_IPP_CLEAR, OnClear)
END_MESSAGE_MAP()

CIPPassportDlg::CIPPassportDlg(long type, const CString& number, const Date& issued,
                               const CString& department, const CString& ident, CWnd* parent)
    : CDialog(IDD_IP_PASSPORT, parent), m_nType(type), m_strNumber(number), m_dIssued(issued),
      m_strDepartment(department), m_strIdent(ident) {}

BOOL CIPPassportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_numberEdit.SetValidSymbols(kIpPassportSymbols);
    m_identEdit.SetValidSymbols(kIpPassportSymbols);
    m_numberEdit.LimitText(10);
    m_departmentEdit.LimitText(28);
    m_identEdit.LimitText(15);
    SetWindowText("Паспортные данные ИП");
    return TRUE;
}

void CIPPassportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IPP_TYPE, m_typeCombo);
    DDX_Control(pDX, IDC_IPP_NUMBER, m_numberEdit);
    DDX_Control(pDX, IDC_IPP_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_IPP_DEPARTMENT, m_departmentEdit);
    DDX_Control(pDX, IDC_IPP_IDENT, m_identEdit);
    DDX_AnalyticCode(pDX, IDC_IPP_TYPE, m_nType);
    DDX_Text(pDX, IDC_IPP_NUMBER, m_strNumber);
    DDX_Date(pDX, IDC_IPP_DATE, m_dIssued);
    DDX_Text(pDX, IDC_IPP_DEPARTMENT, m_strDepartment);
    DDX_Text(pDX, IDC_IPP_IDENT, m_strIdent);
}

void CIPPassportDlg::OnDepartmentChange() {
    if (m_correcting || !m_departmentEdit.GetSafeHwnd()) return;
    CString text;
    m_departmentEdit.GetWindowText(text);
    if (ValidateSymbols(text, this)) return;
    // The corrected text goes back with the caret where it was.
    int start = 0, end = 0;
    m_departmentEdit.GetSel(start, end);
    m_correcting = true;
    m_departmentEdit.SetWindowText(text);
    m_departmentEdit.SetSel(start, end);
    m_correcting = false;
}

void CIPPassportDlg::OnClear() {
    // Only the controls are cleared: the values change on OK alone, so that
    // Cancel leaves the caller's as they were.
    const long type = m_nType;
    const CString number = m_strNumber, department = m_strDepartment, ident = m_strIdent;
    const Date issued = m_dIssued;
    m_nType = -1;
    m_strNumber.Empty();
    m_dIssued.ResetZero();
    m_strDepartment.Empty();
    m_strIdent.Empty();
    UpdateData(FALSE);
    m_nType = type;
    m_strNumber = number;
    m_dIssued = issued;
    m_strDepartment = department;
    m_strIdent = ident;
}

int CIPPassportDlg::Refuse(const char* text, int focusId) {
    ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONWARNING);
    if (CWnd* c = GetDlgItem(focusId)) c->SetFocus();
    return 0;
}

void CIPPassportDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    if (!UpdateData(TRUE)) return;
    if (GetBankNoByCode(GetPassport()->MFO % 1000) == 1) {
        if (m_nType <= -1) {
            Refuse("Не выбран тип документа!", IDC_IPP_TYPE);
            return;
        }
        if (m_strNumber.IsEmpty()) {
            Refuse("Введите серию и номер документа!", IDC_IPP_NUMBER);
            return;
        }
        if (m_dIssued.ToLong() == 0) {
            Refuse("Введите дату выдачи документа!", IDC_IPP_DATE);
            return;
        }
        if (m_strDepartment.IsEmpty()) {
            Refuse("Введите орган, выдавший документ!", IDC_IPP_DEPARTMENT);
            return;
        }
        if (m_nType == 3 && m_strIdent.IsEmpty()) {
            Refuse("Введите идентификационный (личный) номер документа!", IDC_IPP_IDENT);
            return;
        }
    }
    EndDialog(IDOK);
}
