/*
 * Asks for a name and password, through dialogs or from an input stream, and passes them to the
 * checks in logins. Both ways first ask for the login's state: a login without a password has a
 * new one stored before the check, any other goes straight to it. The check also runs after a new
 * password was stored, because it alone fills in the officer. Each password copy held in a
 * variable here is overwritten once it has been used.
 */
#include "logon.h"

#include <openssl/crypto.h>

#include <istream>

#include "logins.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"

namespace {

// The characters are overwritten in place before the length drops to 0, since emptying a string
// does not by itself erase its memory.
void Wipe(CString& text) {
    if (text.IsEmpty()) return;
    OPENSSL_cleanse(text.GetBuffer(), static_cast<size_t>(text.GetLength()));
    text.ReleaseBuffer(0);
    text.Empty();
}

void Wipe(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

} // namespace

LogonDialog::LogonDialog(CWnd* parent) : CDialog(IDD_LOGON, parent) {}

BOOL LogonDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // No password longer than the rule lets a user choose.
    SendDlgItemMessage(IDC_LOGON_PASSWORD, EM_LIMITTEXT, logins::kMaxPassword, 0);
    return TRUE;
}

void LogonDialog::OnOK() {
    GetDlgItemText(IDC_LOGON_USER, m_user);
    GetDlgItemText(IDC_LOGON_PASSWORD, m_password);
    m_user.Trim();
    // Returning without EndDialog keeps the dialog open for another try; a name of blanks only
    // counts as empty after the trim.
    if (m_user.IsEmpty()) {
        MessageBox("Укажите пользователя.", "Вход в систему", MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}

NewPasswordDialog::NewPasswordDialog(CWnd* parent) : CDialog(IDD_NEW_PASSWORD, parent) {}

BOOL NewPasswordDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (UINT id : {IDC_NEW_PASSWORD, IDC_NEW_PASSWORD2})
        SendDlgItemMessage(id, EM_LIMITTEXT, logins::kMaxPassword, 0);
    return TRUE;
}

void NewPasswordDialog::OnOK() {
    CString again;
    GetDlgItemText(IDC_NEW_PASSWORD, m_password);
    GetDlgItemText(IDC_NEW_PASSWORD2, again);
    // Compared first, so that the repeat can be wiped before any of the returns below.
    const bool same = m_password == again;
    Wipe(again);
    if (orn::db::logins::PasswordRule(static_cast<size_t>(m_password.GetLength())) !=
        orn::db::logins::Store::Ok) {
        Wipe(m_password);
        MessageBox(ORN_PASSWORD_RULE_TEXT, "Новый пароль", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!same) {
        Wipe(m_password);
        MessageBox("Пароли не совпадают.", "Новый пароль", MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}

bool LogOn(MarvoSql& sql, long& officer, CString& user) {
    // Cancelling or failing to store a new password ends the logon at once; only a refused check
    // moves on to the next of the three tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        LogonDialog dialog;
        if (dialog.DoModal() != IDOK) return false;
        user = dialog.m_user;
        const std::string name = dialog.m_user.GetString();
        std::string password = dialog.m_password.GetString();
        Wipe(dialog.m_password);
        // An unknown user is not turned away here: the check below gives that answer, so it ends
        // in the common message.
        logins::Result r = logins::State(sql, name);
        if (r == logins::Result::NoPassword) {
            Wipe(password);
            NewPasswordDialog choose;
            if (choose.DoModal() != IDOK) return false;
            password = choose.m_password.GetString();
            Wipe(choose.m_password);
            r = logins::SetPassword(sql, name, password);
            if (r != logins::Result::Ok) {
                Wipe(password);
                AfxMessageBox("Не удалось сохранить пароль.", MB_OK | MB_ICONSTOP);
                return false;
            }
        }
        r = logins::Check(sql, name, password, officer);
        Wipe(password);
        if (r == logins::Result::Ok) return true;
        if (r == logins::Result::Error) {
            AfxMessageBox("Не удалось проверить пароль.", MB_OK | MB_ICONSTOP);
            return false;
        }
        // The same words for an unknown user and a wrong password.
        AfxMessageBox("Неверное имя пользователя или пароль.", MB_OK | MB_ICONWARNING);
    }
    return false;
}

bool LogOnFromStream(MarvoSql& sql, const std::string& user, std::istream& in, long& officer) {
    std::string password;
    logins::Result r = logins::State(sql, user);
    // The state decides how many lines are read: two for a first logon, otherwise one. If the
    // second line is missing, the repeat stays empty and a non-empty password is refused.
    if (r == logins::Result::NoPassword) {
        std::string again;
        std::getline(in, password);
        std::getline(in, again);
        const bool ok =
            password == again && orn::db::logins::PasswordRule(password.size()) == orn::db::logins::Store::Ok;
        Wipe(again);
        if (!ok || logins::SetPassword(sql, user, password) != logins::Result::Ok) {
            Wipe(password);
            return false;
        }
    } else {
        std::getline(in, password);
    }
    r = logins::Check(sql, user, password, officer);
    Wipe(password);
    return r == logins::Result::Ok;
}
