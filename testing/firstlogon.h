// The first logon of a new installation as its user makes it: the name
// "admin" (no password yet), then the new password typed twice.
#pragma once
#include "host/resource.h"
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

} // namespace test
