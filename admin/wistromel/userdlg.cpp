#include "userdlg.h"

#include <cstdlib>
#include <cstring>

#include "core/carbonel/date.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "logindlg.h"
#include "platform/marvosql/marvosql.h"
#include "wistromel.h"

namespace {

constexpr long kNoLogin = -1119;

void Warn(CWnd* dlg, int id, const char* text) {
    ::MessageBox(dlg->GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
    if (CWnd* field = dlg->GetDlgItem(id)) field->SetFocus();
}

} // namespace

bool IsValidLogin(const char* login) {
    static const char kAllowed[] = "1234567890qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";
    if (!login || !*login || std::strchr("1234567890", login[0])) return false;
    return std::strspn(login, kAllowed) == std::strlen(login);
}

CUserDialog::CUserDialog(long mode, sUserTreeNode* node, CWnd* parent)
    : CDialog(IDD_USER, parent), m_mode(mode), m_node(node) {}

BOOL CUserDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const struct {
        int id;
        UINT limit;
    } limits[] = {{IDC_USER_NAME, 80},
                  {IDC_USER_CODE, 3},
                  {IDC_USER_DAYS, 3},
                  {IDC_USER_LOGIN, 30},
                  {IDC_USER_KEY, 10}};
    for (const auto& l : limits)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(l.id))) edit->SetLimitText(l.limit);
    if (m_mode == 2 && m_node) {
        SetWindowText("Редактирование пользователя");
        SetDlgItemInt(IDC_USER_CODE, static_cast<UINT>(m_node->id));
        SetDlgItemText(IDC_USER_NAME, m_node->name.c_str());
        SetDlgItemText(IDC_USER_LOGIN, m_node->login.c_str());
        SetDlgItemText(IDC_USER_KEY, m_node->keyName.c_str());
        GetDlgItem(IDC_USER_CODE)->EnableWindow(FALSE);
        GetDlgItem(IDC_USER_LOGIN)->EnableWindow(FALSE);
    } else {
        SetWindowText("Добавление пользователя");
    }
    return TRUE;
}

long CUserDialog::Store(const CString& name, long code, const CString& login, const CString& key) {
    long officer = code, ext = 0, suok = 0;
    MainConnection->SetProcCmd(m_mode == 1 ? "OfficersInsert" : "OfficersUpdate");
    MainConnection->SetParam("@Officer", &officer);
    MainConnection->SetParam("@Name", name.GetString());
    if (m_mode == 1) MainConnection->SetParam("@LoginName", login.GetString());
    MainConnection->SetParam("@KeyName", key.GetString());
    MainConnection->SetParam("@IsExtCertificate", &ext);
    MainConnection->SetParam("@ISGOSSUOK", &suok);
    return MainConnection->ExecProc();
}

long CUserDialog::StoreDays(const CString& login, long days) {
    Date today;
    MainConnection->SetProcCmd("PasswordDaysUpdate");
    MainConnection->SetParam("@LoginName", login.GetString());
    MainConnection->SetParam("@DateChange", &today);
    MainConnection->SetParam("@Days", &days);
    const long rc = MainConnection->ExecProc();
    if (rc != 1) ShowError(rc, MainConnection, GetSafeHwnd());
    return rc;
}

void CUserDialog::OnOK() {
    CModuleResourceManage resources(WistromelInstance());
    CString name, codeText, daysText, login, key;
    GetDlgItemText(IDC_USER_NAME, name);
    GetDlgItemText(IDC_USER_CODE, codeText);
    GetDlgItemText(IDC_USER_DAYS, daysText);
    GetDlgItemText(IDC_USER_LOGIN, login);
    GetDlgItemText(IDC_USER_KEY, key);
    key = key.Left(10);
    const long code = std::atol(codeText), days = std::atol(daysText);
    if (name.IsEmpty()) return Warn(this, IDC_USER_NAME, "Не заполнено поле \"Имя\"");
    if (code <= 0)
        return Warn(this, IDC_USER_CODE,
                    "Не задано значение в поле \"Код\".\r\nУкажите уникальное значение больше 0.");
    if (login.IsEmpty()) return Warn(this, IDC_USER_LOGIN, "Не заполнено поле \"Sybase Login\"");
    if (key.IsEmpty()) return Warn(this, IDC_USER_KEY, "Не заполнено поле \"Имя ключа криптозащиты\"");
    if (m_mode == 1) {
        if (!IsValidLogin(login)) {
            ::MessageBox(GetSafeHwnd(), "В 'Sybase Login' имеются запрещенные символы!", "Ошибка",
                         MB_OK | MB_ICONERROR);
            return;
        }
        long rc = Store(name, code, login, key);
        if (rc == kNoLogin) {
            const CString ask =
                "В базе данных отсутствует пользователь SYBASE \"" + login + "\"\n\nСоздать его?";
            if (::MessageBox(GetSafeHwnd(), ask, "Добавление пользователя", MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
                return;
            CLoginPasswordDlg loginDlg(CLoginPasswordDlg::kAdd, login, 0, this);
            if (loginDlg.DoModal() != IDOK) return;
            rc = Store(name, code, login, key);
            if (rc != 1) return ShowError(rc, MainConnection, GetSafeHwnd());
            if (StoreDays(login, days) != 1) return;
        } else if (rc != 1) {
            return ShowError(rc, MainConnection, GetSafeHwnd());
        }
    } else {
        const long rc = Store(name, code, login, key);
        if (rc != 1) return ShowError(rc, MainConnection, GetSafeHwnd());
        if (StoreDays(login, days) != 1) return;
        if (m_node) m_node->name = name.GetString(), m_node->keyName = key.GetString();
    }
    EndDialog(IDOK);
}
