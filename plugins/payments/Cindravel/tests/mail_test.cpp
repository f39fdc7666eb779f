// A SWIFT transfer on its road through the bank: the mail engine sends the
// stored transfer to the bank's servers on loopback, the bank answers, and
// the next session takes the answer into the transfer's state.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "testing/mailsession.h"

namespace {

// Fixture for one transfer's round trip. The loopback bank answers from inside its receive
// handler, so the answer is put in the mailbox while the client's first session is still sending;
// the test needs a second session to collect it. The subjects of the letters the bank recognised
// are kept in sent.
struct TransferRoad : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    test::CryptoUser officer{inst, "officer"};
    test::LoopbackBank server{inst.dir().native()};
    std::vector<std::string> sent;

    TransferRoad() {
        MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        // A box under any other caption fails the test with its text. Questions with Yes and No
        // get No, other boxes OK, so a session doesn't wait for a user.
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        test::UseOfficer(inst, officer);
        test::SetClientPassport(test::database(), "Vespiran.dll");
        test::PointClientAt(server);
        // The transfers travel as plain text in this set-up.
        Sql("UPDATE OrnQueryTypes SET MailCode = 'SWIFT', ShortText3 = 'SWIFTANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 48");
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // Letters that don't parse, or whose subject isn't the word SWIFT and a number, get no
        // answer and aren't counted. A subject starting "SWIFT 15" is answered with "SWIFTANS 15 1
        // 0 0".
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 || std::strcmp(code, "SWIFT"))
                return;
            sent.push_back(std::string(m.m_sSubject.GetString()));
            char subject[64];
            std::snprintf(subject, sizeof subject, "SWIFTANS %ld 1 0 0", id);
            server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "", {}));
        });
    }

    // ASSERT_EQ leaves only this function. After a failed statement the constructor goes on, with
    // the failure already recorded.
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
};

TEST_F(TransferRoad, ATransferReadyToSendGoesToTheBankAndItsAnswerComesBack) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 48;
    q.Account = Account(3012, 12345678, 9);
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = 16;
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"Number", "7"}, {"005", "250.50"}, {"026", "933"}, {"OUR", "[X]"}, {"E", "OUR"},
             {"BIC57", "COBADEFF"}, {"Receiver", "ACME LTD"}, {"OrderOfPayment", "PAYMENT FOR SERVICES"}})
        q.InputParams.emplace_back(0, 0, name, CString(value));
    ASSERT_EQ(1, q.Insert(&test::database(), 1));
    test::SignAsTheJournal(q, test::database()); // its officer signs it, ready to send

    test::RunMailSession(); // sends the transfer; the answer waits in the bank's mailbox
    ASSERT_EQ(1u, sent.size());
    // The blank after the number belongs to the comparison: without it, transfer 1 would also
    // match a letter of transfer 12.
    EXPECT_EQ(0u, sent[0].find("SWIFT " + std::to_string(q.ID) + " ")) << sent[0];
    // Sending alone must not leave status 17. The final status 1 is expected only once the answer
    // has been taken in.
    EXPECT_NE(17, Status(q.ID));
    test::RunMailSession(); // collects the answer
    EXPECT_EQ(1, Status(q.ID));
    // The collected answer must also be gone from the bank's mailbox, not just read.
    EXPECT_TRUE(server.Mailbox().empty());
}

} // namespace
