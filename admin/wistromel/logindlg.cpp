/*
 * Takes a password typed twice, checks the pair and sends it to the database over the shared
 * MainConnection. An edit in either password field re-runs the test that enables OK; OnOK then
 * compares the fields, refuses the reuse of one's own password and runs the stored procedure for
 * the mode. A procedure result of 1 means success. OnOK ends the dialog only after a successful
 * add or change, so a refused or failed attempt leaves the window open for another try.
 */
#include "logindlg.h"

#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "host/logins.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "wistromel.h"

namespace {

// The pointers in the list must stay valid until ExecProc returns. The callers here pass literals
// and CString members, which outlive the call.
long RunText(const char* proc, std::initializer_list<std::pair<const char*, const char*>> params) {
    MainConnection->SetProcCmd(proc);
    for (auto& p : params)
        MainConnection->SetParam(p.first, p.second);
    return MainConnection->ExecProc();
}

void Error(CWnd* owner, const char* text) {
    ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

} // namespace

BEGIN_MESSAGE_MAP(CLoginPasswordDlg, CDialog)
ON_EN_CHANGE(IDC_PASSWORD, OnChangePassword)
ON_EN_CHANGE(IDC_CONFIRM, OnChangePassword)
END_MESSAGE_MAP()

CLoginPasswordDlg::CLoginPasswordDlg(long mode, const CString& login, long officer, CWnd* parent)
    : CDialog(IDD_LOGIN_PASSWORD, parent), m_mode(mode), m_officer(officer), m_login(login) {}

CLoginPasswordDlg::CLoginPasswordDlg(long mode, const CString& login, const CString& keyMedium,
                                     long saveOnKey, long officer, CWnd* parent)
    : CDialog(IDD_LOGIN_PASSWORD, parent), m_mode(mode), m_saveOnKey(saveOnKey), m_keyMedium(keyMedium),
      m_officer(officer), m_login(login) {}

CLoginPasswordDlg::~CLoginPasswordDlg() {
    // Cancel does not pass through OnOK, so this wipes whatever a refused or failed attempt left
    // in the members.
    Forget();
}

// The typed passwords live no longer than the dialog.
void CLoginPasswordDlg::Forget() {
    // The characters are overwritten before the string is emptied, as Empty by itself need not
    // clear the memory it gives up.
    for (CString* s : {&m_password, &m_confirm}) {
        if (!s->IsEmpty()) {
            char* p = s->GetBuffer(s->GetLength());
            for (int i = 0; i < s->GetLength(); ++i)
                p[i] = 0;
            s->ReleaseBuffer(0);
        }
        s->Empty();
    }
}

BOOL CLoginPasswordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_mode == kAdd ? "Добавление пользователя базы данных" : "Смена пароля пользователя базы данных");
    SetDlgItemText(IDC_LOGIN, m_login);
    SetDlgItemText(IDC_PASSWORD, "");
    SetDlgItemText(IDC_CONFIRM, "");
    // Both fields are blank at this point, so the call leaves OK disabled until the user has typed
    // in both.
    OnChangePassword();
    return TRUE;
}

void CLoginPasswordDlg::OnChangePassword() {
    CString password, confirm;
    GetDlgItemText(IDC_PASSWORD, password);
    GetDlgItemText(IDC_CONFIRM, confirm);
    // Equality is not tested here: "abc" and "abd" enable OK and are then turned down by OnOK.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!password.IsEmpty() && !confirm.IsEmpty());
}

void CLoginPasswordDlg::OnOK() {
    GetDlgItemText(IDC_LOGIN, m_login);
    GetDlgItemText(IDC_PASSWORD, m_password);
    GetDlgItemText(IDC_CONFIRM, m_confirm);
    if (m_password != m_confirm) {
        Error(this, "Несоответствие пароля и подтверждения пароля!");
        GetDlgItem(IDC_PASSWORD)->SetFocus();
        return;
    }
    // One's own new password must differ from the stored one: the hash of the
    // login is checked, as no password is kept by the connection.
    if (m_officer != 0 && m_officer == GetGlobalData()->CurrOfficer) {
        // Ok from the check means that the typed password already opens this login, so it is the
        // current one. An m_officer of 0, or another officer's number, skips the check.
        long officer = 0;
        if (logins::Check(*MainConnection, m_login.GetString(), m_password.GetString(), officer) ==
            logins::Result::Ok) {
            Error(this, "Новый пароль не должен совпадать со старым паролем!");
            GetDlgItem(IDC_PASSWORD)->SetFocus();
            return;
        }
    }
    if (m_mode == kAdd) {
        const long rc =
            RunText("AddUser", {{"@login_name", m_login}, {"@grpname", "Creators"}, {"@passwd", m_password}});
        if (rc != 1) {
            ShowError(rc, MainConnection, GetSafeHwnd());
            return;
        }
        Forget();
        EndDialog(IDOK);
        return;
    }
    // A mode other than kAdd ends up here.
    const long rc = RunText("ChangePassword", {{"@new_pswd", m_password}, {"@login_name", m_login}});
    if (rc != 1) {
        ShowError(rc, MainConnection, GetSafeHwnd());
        return;
    }
    {
        // The password has already been changed, so a failing result of PasswordDaysUpdate is
        // shown but does not stop the steps after it.
        Date today;
        long days = 0;
        MainConnection->SetProcCmd("PasswordDaysUpdate");
        MainConnection->SetParam("@LoginName", m_login.GetString());
        MainConnection->SetParam("@DateChange", &today);
        MainConnection->SetParam("@Days", &days);
        if (const long d = MainConnection->ExecProc(); d != 1) ShowError(d, MainConnection, GetSafeHwnd());
    }
    bool keyFailed = false;
    // This has to come before Forget, which blanks m_password. A failure here alters only the
    // closing message, because the database already holds the new password.
    if (m_saveOnKey) keyFailed = SaveOnKeyMedium(m_password) != 1;
    Forget();
    ::MessageBox(GetSafeHwnd(),
                 keyFailed ? "При изменении пароля пользователя на ключе возникли ошибки!\nВ базе пароль "
                             "пользователя изменен успешно!"
                           : "Пароль пользователя изменен успешно!",
                 "Сообщение", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}

long CLoginPasswordDlg::SaveOnKeyMedium(const CString& password) {
    HMODULE module = LoadLibrary("Cathmorel.dll");
    if (!module) {
        ::MessageBox(nullptr, "Не могу загрузить Cathmorel.dll", "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    using SavePasswordFn = int (*)(CString&, CString&, CString&);
    // The cast is unchecked: the exported function must really take three CString references and
    // return int.
    auto save = reinterpret_cast<SavePasswordFn>(GetProcAddress(module, "SavePassword"));
    if (!save) {
        ::MessageBox(nullptr, "Не найдена функция SavePassword в модуле Cathmorel.dll", "Ошибка",
                     MB_OK | MB_ICONERROR);
        FreeLibrary(module);
        return 0;
    }
    // The function takes non-const references, so it gets copies and cannot alter the dialog's own
    // strings.
    CString server = m_keyMedium, login = m_login, pwd = password;
    const long answer = save(server, login, pwd);
    if (!FreeLibrary(module)) {
        ::MessageBox(nullptr, "Не могу выгрузить Cathmorel.dll", "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    return answer;
}
