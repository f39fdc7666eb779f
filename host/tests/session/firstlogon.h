// The first logon of a new installation, as every session test makes it: the
// administrator's name, then the password he chooses, twice.
#pragma once

#include "resource.h"
#include "testing/scripted_ui.h"

namespace hosttest {

inline constexpr const char* kAdminPassword = "Пароль-2026";

inline void AnswerFirstLogon(test::ScriptedUi& ui) {
    ui.onDialog(IDD_LOGON, [](test::Dialog& d) {
        d.type(IDC_LOGON_USER, "admin");
        d.click(IDOK);
    });
    ui.onDialog(IDD_NEW_PASSWORD, [](test::Dialog& d) {
        d.type(IDC_NEW_PASSWORD, kAdminPassword);
        d.type(IDC_NEW_PASSWORD2, kAdminPassword);
        d.click(IDOK);
    });
}

} // namespace hosttest
