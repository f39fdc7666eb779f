// A recall made through the plug-in's entry point goes, once ready to send,
// through the mail engine to the loopback bank; the bank's answer comes back
// in the next session and sets the recall's status.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "sessionstart.h"
#include "testing/bank/loopback_bank.h"
#include "testing/mailsession.h"
#include "testing/bank/bank_crypto.h"

namespace jt {
namespace pyrrelin_mail {

// Follows one recall through three mail sessions and checks after each what the bank has received
// or what status the recall has. SetUp connects the loopback bank with the test keys and registers
// its sealed answer, which also records the arriving mail in sent and subject. The test stores an
// order, recalls it through the scripted form and runs a session before the signature and two
// after it. The order matters: nothing leaves before the signature, and the answer takes effect
// one session after the recall went out.
constexpr const char* kAccount = "BY71DEMO30120012345678900933";

class RecallMail : public JournalTest {
protected:
    // Declared before bank, whose initializer already uses it.
    test::Installation& inst = session.installation();
    test::LoopbackBank bank{inst.dir().native()};
    // Filled when the bank gets a mail, so it and subject are worth reading only after a session
    // that delivered one.
    std::string sent;
    std::string subject;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        // Questions with Yes and No are answered No; other messages get OK.
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        test::UseTestCrypto(inst, *MainConnection, bank);
        ASSERT_EQ(1, Exec("UPDATE Officers SET KeyName = 'DEMO'")); // the officers sign with the client's key
        // The bank's mail codes of the recall and of its answer, which comes sealed.
        ASSERT_EQ(1,
                  Exec("UPDATE OrnQueryTypes SET MailCode = 'OTZ134', ShortText3 = 'OTZ134ANS', Option2 = 1 "
                       "WHERE QueryType = 134"));
        // The bank takes the recall and says so.
        test::AnswerSealed(bank, "OTZ134ANS", "^Result=ОТОЗВАНО^", sent, &subject);
    }
};

TEST_F(RecallMail, ARecallReadyToSendReachesTheBankAndItsAnswerComesBack) {
    // The order is stored in status 18, not 17, so it doesn't go to the bank itself and the counts
    // below concern the recall alone.
    const long order = Store(9,
                             {{"N_plt", "7"},
                              {"DatePlt", "02.03.2024"},
                              {"Acc", kAccount},
                              {"004", "300.00"},
                              {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
                              {"KorAcc", "BY50DEMO30120012345679100840"},
                              {"MFO2", "DEMOBY2X"},
                              {"Bank2", "ОАО \"Демобанк\""}},
                             18, 1, "2024-03-02 10:00:00.000");
    sQueryType type;
    type.QueryType = 134;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    // Registered ahead of the form's script, because the form's button 1013 opens this picker
    // while the form is still running.
    ui.onDialog(135, [](test::Dialog& d) {
        // The period is moved back to 1 January 2024 to take in the order entered on 2 March 2024,
        // and the click that follows lists it.
        d.retype(1026, "01012024");
        d.click(1018);
        // Row 2 is the first order in the picker's grid, and here the only one stored.
        gx::input::Click(*dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004))), 2, 2);
        d.click(IDOK);
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        char printable[IBAN::PrintSize] = {};
        IBAN(kAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
        // The combo's line is the account in printed groups followed by the currency's ISO code in
        // brackets, so it is composed the same way here.
        d.choose(1014, (std::string(printable) + " (" + CCurrencyDictionary::GetISO(933) + ")").c_str());
        d.click(1013);
        // The number 7 was not typed in this script: it shows that the picked order has filled the
        // form.
        EXPECT_EQ(CString("7"), d.text(1015));
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    CPluginModule module(inst.path("Res/Pyrrelin.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    ASSERT_EQ(IDOK, add(0, &params, nullptr, 0, 0, nullptr));
    // The newest query is the recall, stored after the order; its type and PP_ID are checked
    // before the mail is judged.
    const test::StoredQuery recall = test::lastQuery();
    ASSERT_EQ(134, recall.type());
    ASSERT_EQ(std::to_string(order), recall.param("PP_ID"));
    // Ready to send: only a query in 17 goes to the bank.
    test::RunMailSession();
    // The recall is stored but unsigned, so this session must leave it where it is.
    EXPECT_EQ(0u, bank.ReceivedCount());
    test::SignAsTheJournal(recall.id(), *MainConnection); // its officer signs it, ready to send

    test::RunMailSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    // The subject begins with the mail code set in SetUp, a space and the recall's id: "OTZ134 2"
    // for id 2.
    EXPECT_EQ(0u, subject.find("OTZ134 " + std::to_string(recall.id()))) << subject;
    EXPECT_NE(std::string::npos, sent.find("PP_ID=" + std::to_string(order))) << Cp1251ToUtf8(sent);
    EXPECT_NE(std::string::npos, sent.find("N_plt=7")) << Cp1251ToUtf8(sent);
    EXPECT_NE(std::string::npos, sent.find("M04=300.00")) << Cp1251ToUtf8(sent);
    // Still 18 after the session that sent it; the next session brings the answer in and moves it
    // to 12.
    EXPECT_EQ(18, test::StoredQuery(recall.id()).status());
    test::RunMailSession();
    EXPECT_EQ(12, test::StoredQuery(recall.id()).status());
    // The answer is kept as one row, without the carets that enclosed it in the mail.
    EXPECT_EQ(1, test::CountRows(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " +
                                  std::to_string(recall.id()) + " AND OutputParam = 'Result=ОТОЗВАНО'")
                                     .c_str()));
}

} // namespace pyrrelin_mail
} // namespace jt
