// The first logon of a new installation as its user makes it: the name
// "admin" (no password yet), then the new password typed twice.
#pragma once
#include "host/resource.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

namespace test {

inline void ScriptFirstLogon(ScriptedUi& ui) {
    ui.onDialog(IDD_LOGON, [](Dialog& d) {
        d.type(IDC_LOGON_USER, "admin");
        d.click(IDOK);
    });
    ui.onDialog(IDD_NEW_PASSWORD, [](Dialog& d) {
        d.type(IDC_NEW_PASSWORD, "Пароль-2026");
        d.type(IDC_NEW_PASSWORD2, "Пароль-2026");
        d.click(IDOK);
    });
}

// The logon of the installation's user: where the server checks the logins,
// his own login and password there (a plain user's on his workstation);
// otherwise the first logon above.
inline void ScriptLogon(ScriptedUi& ui, const Installation& inst) {
    if (!inst.ownLogins()) {
        ScriptFirstLogon(ui);
        return;
    }
    ui.onDialog(IDD_LOGON, [login = inst.login(), password = inst.password()](Dialog& d) {
        d.type(IDC_LOGON_USER, login.c_str());
        d.type(IDC_LOGON_PASSWORD, password.c_str());
        d.click(IDOK);
    });
}

} // namespace test
