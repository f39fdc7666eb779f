#include "groupdlg.h"

#include <cstdlib>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "wistromel.h"

namespace {

void Warn(CWnd* owner, const char* text) {
    ::MessageBox(owner->GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
}

} // namespace

CGroupDialog::CGroupDialog(long mode, sUserTreeNode* node, CWnd* parent)
    : CDialog(IDD_GROUP, parent), m_mode(mode), m_node(node) {}

BOOL CGroupDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* name = static_cast<CEdit*>(GetDlgItem(IDC_GROUP_NAME))) name->SetLimitText(250);
    SetWindowText(m_mode == 1 ? "Добавление группы" : "Редактирование группы");
    if (m_node) {
        SetDlgItemInt(IDC_GROUP_CODE, static_cast<UINT>(m_node->id));
        SetDlgItemText(IDC_GROUP_NAME, m_node->name.c_str());
    }
    if (m_mode == 2)
        if (auto* code = static_cast<CEdit*>(GetDlgItem(IDC_GROUP_CODE))) code->SetReadOnly(TRUE);
    return TRUE;
}

void CGroupDialog::OnOK() {
    // Enter walks through the fields unless OK has the focus or Ctrl or Alt is held.
    CWnd* focus = GetFocus();
    if (!(GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000) &&
        (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    CModuleResourceManage resources(WistromelInstance());
    CString codeText, name;
    GetDlgItemText(IDC_GROUP_CODE, codeText);
    GetDlgItemText(IDC_GROUP_NAME, name);
    long code = std::atol(codeText);
    if (code <= 0) {
        Warn(this, "Не задано значение в поле \"Код\".\r\nУкажите уникальное значение больше 0.");
        GetDlgItem(IDC_GROUP_CODE)->SetFocus();
        return;
    }
    if (name.IsEmpty()) {
        Warn(this, "Введите название группы");
        GetDlgItem(IDC_GROUP_NAME)->SetFocus();
        return;
    }
    long id = m_mode == 2 && m_node ? m_node->id : code;
    MainConnection->SetProcCmd(m_mode == 1 ? "GroupsInsert" : "GroupsUpdate");
    MainConnection->SetParam("@Group", &id);
    MainConnection->SetParam("@Name", name.GetString());
    const long rc = MainConnection->ExecProc();
    if (rc != 1) {
        ShowError(rc, MainConnection, GetSafeHwnd());
        return;
    }
    if (m_node) m_node->name = name.GetString(), m_node->id = id;
    EndDialog(IDOK);
}

CRoleDlg::CRoleDlg(long mode, sUserTreeNode* node, CWnd* parent)
    : CDialog(IDD_ROLE, parent), m_mode(mode), m_node(node) {}

BOOL CRoleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* name = static_cast<CEdit*>(GetDlgItem(IDC_ROLE_NAME))) name->SetLimitText(80);
    SetWindowText(m_mode == 1 ? "Добавление роли" : "Редактирование роли");
    if (m_node) SetDlgItemText(IDC_ROLE_NAME, m_node->name.c_str());
    return TRUE;
}

void CRoleDlg::OnOK() {
    CString name;
    GetDlgItemText(IDC_ROLE_NAME, name);
    if (m_mode != 1 && m_mode != 2) {
        EndDialog(IDOK);
        return;
    }
    long role = m_node ? m_node->id : 0;
    MainConnection->SetProcCmd(m_mode == 1 ? "RolesInsert" : "RolesUpdate");
    if (m_mode == 2) MainConnection->SetParam("@Role", &role);
    MainConnection->SetParam("@Name", name.GetString());
    const long rc = MainConnection->ExecProc();
    if (rc != 1) {
        ShowError(rc, MainConnection, GetSafeHwnd());
        return;
    }
    if (m_node) m_node->name = name.GetString();
    EndDialog(IDOK);
}
