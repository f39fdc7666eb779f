// The payment by a resident's check through the journal's CheckQuery: an
// account must be given and be one of the client's.
#include <gtest/gtest.h>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// Runs four queries through the exported function and compares the result, the message shown and
// the untouched sum.
TEST(ResidentPaymentCheck, TheAccountMustBeOneOfTheClients) {
    test::Installation inst;
    test::ScriptedUi ui;
    MainConnection = &test::database();
    std::vector<CString> told;
    // Answers each message box at once, so the check does not wait for a user, and keeps the text
    // for comparison.
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text);
        return IDOK;
    });
    MarvoSql& sql = test::database();
    // The one account of the fourth case; the third case uses a number that is not inserted here.
    sql.SetLangCmd("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
                   "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x')");
    ASSERT_EQ(1, sql.ExecProc());
    HMODULE module = LoadLibrary(inst.path("Res/Mervantis.so"));
    ASSERT_NE(nullptr, module);
    auto check = reinterpret_cast<long (*)(sQuery*, CWnd*)>(GetProcAddress(module, "CheckQuery"));
    ASSERT_NE(nullptr, check);
    struct Case {
        const char* acc;
        long result;
        const char* text;
    };
    // A null account means the parameter is not added at all, while an empty one is added without
    // a value. Both must give the same refusal.
    const Case cases[] = {
        {nullptr, -11, "(Acc) не задан"},
        {"", -11, "(Acc) не задан"},
        {"BY20DEMO30120000000100000643", -11, "у клиента не заведен данный счет (BY20 DEMO"},
        {"BY20DEMO30120012345678900840", 1, nullptr},
    };
    for (const Case& c : cases) {
        sQuery q;
        q.QueryType = 56;
        if (c.acc) q.AddParam(sInputParam(0, 0, "Acc", c.acc));
        q.AddParam(sInputParam(0, 0, "Summ1", "10.00"));
        told.clear();
        EXPECT_EQ(c.result, check(&q, nullptr));
        if (c.text) {
            // Exactly one message per refusal; the assertion also guards the access to told[0].
            ASSERT_EQ(1u, told.size());
            EXPECT_NE(-1, told[0].Find(c.text)) << Cp1251ToUtf8(told[0].GetString());
        } else {
            EXPECT_TRUE(told.empty());
        }
        CString summ;
        q.GetParam("Summ1", summ);
        EXPECT_EQ(CString("10.00"), summ); // nothing changed
    }
    // Unloaded after the loop, when the last call through the check pointer has returned.
    FreeLibrary(module);
}

} // namespace
