// A currency payment order made through the plug-in's entry point goes, once
// ready to send, through the mail engine to the loopback bank; the bank's
// answer comes back in the next session and sets the order's status.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "entrypoints.h"
#include "orderfixture.h"
#include "passport.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation_db.h"
#include "testing/mailsession.h"
#include "testing/bank/bank_crypto.h"

using namespace mordavine_test;

namespace {

class CurrencyOrderMail : public OrderFixture {
protected:
    test::Installation& inst = session.installation();
    test::LoopbackBank bank{inst.dir().native()};
    std::string sent;

    CurrencyOrderMail() {
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        test::UseTestCrypto(inst, *MainConnection, bank);
        EXPECT_EQ(1, Sql("UPDATE Officers SET KeyName = 'DEMO'")); // the officers sign with the client's key
        SetEdition(0);
        Sql("UPDATE OrnQueryTypes SET MailCode = 'PLT18', ShortText3 = 'PLT18ANS', Option1 = 1, Option2 = 1 "
            "WHERE QueryType = 18");
        // The bank accepts the order and says so.
        test::AnswerSealed(bank, "PLT18ANS", "^Result=ИСПОЛНЕНО^", sent);
    }
};

TEST_F(CurrencyOrderMail, AnOrderReadyToSendReachesTheBankAndItsAnswerComesBack) {
    sQueryType type;
    type.QueryType = 18;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    ui.onDialog(140, [](test::Dialog& d) {
        d.type(1009, "250");
        d.choose(21049, "SW  (международный)");
        d.type(21028, "DEUTDEFFXXX");
        d.type(21004, "DEUTSCHE BANK AG");
        d.type(21005, kForeignAcc);
        d.type(21024, "MUSTER GMBH");
        d.type(21009, "PAYMENT FOR CONTRACT 7");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    CPluginModule module(inst.path("Res/Mordavine.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account acc = account;
    ASSERT_EQ(IDOK, add(0, &params, &acc, 0, 0, nullptr));
    const long id = test::lastQuery().id();
    test::SignAsTheJournal(id, *MainConnection); // its officer signs it, ready to send

    test::RunMailSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_NE(std::string::npos, sent.find("Receiver=MUSTER GMBH")) << Cp1251ToUtf8(sent);
    EXPECT_NE(std::string::npos, sent.find("005=250.00")) << Cp1251ToUtf8(sent);
    test::RunMailSession();
    EXPECT_EQ(12, test::StoredQuery(id).status());
    EXPECT_EQ(1,
              test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'Result=ИСПОЛНЕНО'"));
}

} // namespace
