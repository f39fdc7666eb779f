// The start-up after logon as OrnClient runs it: the demo organisation's own
// account passes the IBAN check and its payment order passes the payment
// order module's check; a start-up that cannot read the installation stops
// the session with a message.
#include <gtest/gtest.h>

#include <string>

#include "../demo_order.h"
#include "core/ostrevan/globaldata.h"
#include "logins.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"

namespace {

void FirstLogon(test::ScriptedUi& ui) {
    test::ScriptFirstLogon(ui);
}

TEST(HostStartup, AfterLogonTheDemoAccountAndItsPaymentOrderPassTheChecks) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    demo_order::ForgetIbanFormats();
    ASSERT_FALSE(IBAN(demo_order::kPayerAcc).IsValid(1));

    Session session;
    ASSERT_TRUE(session.Open());
    FirstLogon(ui);
    ASSERT_TRUE(session.LogOn());
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(1, GetGlobalData()->CurrOfficer);
    EXPECT_EQ(1, GetGlobalData()->IbanMode);

    IBAN payer(demo_order::kPayerAcc);
    EXPECT_TRUE(payer.IsValid(1)) << payer.ErrorCode();
    EXPECT_TRUE(payer.IsValid(1, "DEMOBY2X"));
    // The look-up installed with the formats finds the account behind the IBAN.
    long currency = 0, client = 0, key = 0;
    EXPECT_EQ(1, payer.SelectIBAN(demo_order::kPayerAcc, currency, client, key, MainConnection));
    EXPECT_EQ(12345678, client);
    EXPECT_EQ(933, currency);

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    std::string error;
    EXPECT_EQ(1, demo_order::CheckOrder(error)) << error;
    for (const auto& m : ui.messages())
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
}

// A password of Russian letters set by the administration's procedure opens
// the logon, as one chosen at the logon itself does.
TEST(HostStartup, APasswordChangedByTheProcedureOpensTheLogon) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    FirstLogon(ui);
    ASSERT_TRUE(session.LogOn());
    long officer = 0;
    EXPECT_EQ(logins::Result::Ok,
              logins::Check(*MainConnection, "admin", "Пароль-2026", officer));

    const std::string changed = "Новый-пароль-1";
    MainConnection->SetProcCmd("ChangePassword");
    MainConnection->SetParam("@new_pswd", changed.c_str());
    MainConnection->SetParam("@login_name", "admin");
    ASSERT_EQ(1, MainConnection->ExecProc());
    EXPECT_EQ(logins::Result::Ok, logins::Check(*MainConnection, "admin", changed, officer));
    EXPECT_EQ(logins::Result::Wrong,
              logins::Check(*MainConnection, "admin", "Пароль-2026", officer));
}

TEST(HostStartup, AnInstallationWithoutItsProgramSettingsIsNotStartedHalfWay) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    demo_order::ForgetIbanFormats();
    Session session;
    ASSERT_TRUE(session.Open());
    session.Connection()->SetLangCmd("DELETE FROM ProgramSettings");
    ASSERT_EQ(1, session.Connection()->ExecProc());
    FirstLogon(ui);
    ASSERT_TRUE(session.LogOn());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_FALSE(session.Start());
    // The database's error, then the start-up's own message; no IBAN formats.
    ASSERT_FALSE(ui.messages().empty());
    const CString last = ui.messages().back().text;
    EXPECT_GE(last.Find("Не удалось прочитать паспорт организации и настройки программы"), 0)
        << Cp1251ToUtf8(last.GetString());
    EXPECT_FALSE(IBAN(demo_order::kPayerAcc).IsValid(1));
}

// A workstation whose "Setup.ini" names a server login or a password (the
// one login for every user that the users' own logins replaced) does not
// start: the program says which key to remove, and nothing is opened.
TEST(HostStartup, ASetupIniWithALoginOrAPasswordStopsTheStartAndNamesTheKey) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    for (const char* line : {"User=orn", "Password=secret"}) {
        SCOPED_TRACE(line);
        inst.writeFile("Setup.ini",
                       std::string("[Database]\nKind=PostgreSQL\nHost=127.0.0.1\nName=orn\n") + line + "\n");
        std::vector<CString> shown;
        ui.onMessage([&](const test::MessageRecord& m) {
            shown.push_back(m.text);
            return IDOK;
        });
        Session session;
        EXPECT_FALSE(session.Open());
        ASSERT_EQ(1u, shown.size());
        const std::string key = "ключ " + std::string(line).substr(0, std::string(line).find('='));
        EXPECT_NE(-1, shown[0].Find(key.c_str())) << Cp1251ToUtf8(shown[0].GetString());
        // One language: the refusal is the program's own text.
        EXPECT_EQ(-1, shown[0].Find("remove")) << Cp1251ToUtf8(shown[0].GetString());
        EXPECT_EQ(nullptr, MainConnection);
    }
}

} // namespace
