// Officers who sign in the users module's tests: each added in the users
// window's dialog with his key registered, signing through the payment
// library with the tests' crypto module.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "host/logins.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "userdlg.h"
#include "wistromel.h"
#include "wistromelres.h"

namespace signers {

// The tests' crypto module in the installation, named by the process's
// passport until the object goes.
struct TestCrypto {
    char before[sizeof GetPassport()->CryptDLL];
    explicit TestCrypto(test::Installation& inst) {
        std::ifstream module(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
        inst.writeFile("TestCrypto.so", std::string(std::istreambuf_iterator<char>(module), {}));
        std::memcpy(before, GetPassport()->CryptDLL, sizeof before);
        std::snprintf(GetPassport()->CryptDLL, sizeof before, "%s", "TestCrypto.dll");
    }
    ~TestCrypto() { std::memcpy(GetPassport()->CryptDLL, before, sizeof before); }
    TestCrypto(const TestCrypto&) = delete;
    TestCrypto& operator=(const TestCrypto&) = delete;
};

// The administrator logs on to the installation's database (on the server
// with his own login's password) and becomes the process's officer.
inline void LogOnAdministrator(test::Installation& inst, MarvoSql& admin) {
    MainConnection = &admin;
    const std::string password = inst.ownLogins() ? inst.password() : "admin-secret";
    if (!inst.ownLogins()) {
        ASSERT_EQ(logins::Result::Ok, logins::SetPassword(admin, "admin", password.c_str()));
    }
    long officer = 0;
    ASSERT_EQ(logins::Result::Ok, logins::Check(admin, inst.login().c_str(), password.c_str(), officer));
    GetGlobalData()->CurrOfficer = officer;
}

struct Signer {
    std::string login;
    long code;
    const char *key, *registration;
};

// Added as the administrator adds him in "Новый пользователь", with his
// login's password "Parol-2026" and his key registered as `registration`
// says; every question answered yes.
inline void Add(test::ScriptedUi& ui, const Signer& s) {
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ui.onDialog(IDD_LOGIN_PASSWORD, [](test::Dialog& d) {
        d.type(IDC_PASSWORD, "Parol-2026");
        d.type(IDC_CONFIRM, "Parol-2026");
        d.click(IDOK);
    });
    ui.onDialog(IDD_USER, [&](test::Dialog& d) {
        d.type(IDC_USER_NAME, s.login.c_str());
        d.type(IDC_USER_CODE, std::to_string(s.code).c_str());
        d.type(IDC_USER_DAYS, "30");
        d.retype(IDC_USER_KEY, s.key);
        d.type(IDC_USER_LOGIN, s.login.c_str());
        d.choose(IDC_USER_SIGNRIGHT, s.registration);
        d.click(IDOK);
    });
    CUserDialog dlg(1, nullptr, nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal()) << s.login;
}

} // namespace signers
