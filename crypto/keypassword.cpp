// "Пароль ключа": the key's password asked of the user where the provider
// refuses the one it has.
#include "keypassword.h"

#include <openssl/crypto.h>

#include <cstring>

#include "platform/win/afx.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/dialog.h"
#include "resources.h"

namespace {

class CKeyPasswordDialog : public CDialog {
public:
    CKeyPasswordDialog(CWnd* parent, CString prompt, std::string& password)
        : CDialog(kKeyPasswordDialog, parent), m_prompt(std::move(prompt)), m_password(password) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kKeyPasswordText, m_prompt);
        if (CWnd* edit = GetDlgItem(kKeyPasswordEdit)) GotoDlgCtrl(edit);
        return FALSE;
    }
    void OnOK() override {
        char typed[256] = {};
        ::GetDlgItemText(GetSafeHwnd(), kKeyPasswordEdit, typed, sizeof typed);
        m_password = typed;
        OPENSSL_cleanse(typed, sizeof typed);
        // The field forgets it too.
        SetDlgItemText(kKeyPasswordEdit, "");
        CDialog::OnOK();
    }

private:
    CString m_prompt;
    std::string& m_password;
};

} // namespace

bool AskKeyPassword(HWND owner, const std::string& keyId, KeyPasswordAsk ask, std::string& password) {
    CModuleResourceSwitch resources;
    const CString key = keyId.empty() ? CString("пользователя") : CString("с ID ") + keyId.c_str();
    CString prompt;
    switch (ask) {
    case KeyPasswordAsk::Unreadable:
        prompt.Format("Сохраненный пароль ключа %s на этом рабочем месте прочитать нельзя (он защищен для "
                      "другого профиля). Введите пароль ключа:",
                      key.GetString());
        break;
    case KeyPasswordAsk::Wrong:
        prompt.Format("Неверный пароль ключа %s. Введите пароль еще раз:", key.GetString());
        break;
    default:
        prompt.Format("Введите пароль ключа %s:", key.GetString());
    }
    password.clear();
    CKeyPasswordDialog dialog(owner ? CWnd::FromHandle(owner) : nullptr, prompt, password);
    if (dialog.DoModal() == IDOK && !password.empty()) return true;
    OPENSSL_cleanse(password.data(), password.size());
    password.clear();
    return false;
}
