// The mail engine against the demo bank: payment orders signed through the
// crypto service and the payment-instruction module go to the bank's servers,
// the bank decides, and the next session stores its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "demobank/bank.h"
#include "demobank/mailserver.h"
#include "jorrinth_fixture.h"
#include "mail/querywnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "testing/mailsession.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Wires a client installation to an in-process bank, so a test only has to store orders and run
// mail sessions. Members are built in declaration order and destroyed in reverse: the bank's
// initialisers need ca and bankLog already there, and the server, whose callback uses the bank,
// goes before it.
struct DemoBankExchange : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    std::vector<std::string> bankLog;
    demobank::Bank bank{BankSettings(), BankKeys(), [this](const std::string& l) { bankLog.push_back(l); }};
    test::LoopbackBank server{inst.dir().native()};

    demobank::Settings BankSettings() {
        demobank::Settings s;
        s.rules.limitMinor = 500000; // 5000.00
        // The same pair of codes is written to query type 9 in the constructor; the two sides must
        // agree for an order to be recognised and its answer matched.
        s.codes["PLATSEND"] = "PLATANS";
        return s;
    }
    demobank::Keys BankKeys() {
        demobank::Keys k;
        k.bank = ca.bank();
        k.authorityPem = ca.certPem();
        k.clientCertPems = {ca.officer(1).certPem};
        return k;
    }

    DemoBankExchange() {
        MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        // The unattended run tells its start and end; anything else is a fault.
        ui.onMessage([](const test::MessageRecord& m) {
            // ADD_FAILURE does not stop the run: an unexpected message fails the test but still
            // gets a button, No for a yes/no question and OK otherwise.
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        test::UseOfficer(inst, officer);
        test::SetClientPassport(test::database(), "Vespiran.dll");
        demobank::ClientMailSettings mail;
        // The ports and the certificate come from the running loopback server, so the client's
        // sessions reach it and not a fixed address.
        mail.smtpPort = server.SmtpPort();
        mail.pop3Port = server.Pop3Port();
        mail.certificateFile = server.CertificateFile();
        demobank::WriteClientMailSettings("SMTP_POP3\\DEMO", mail);
        Sql("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', Option1 = 1, Option2 = "
            "1 "
            "WHERE QueryType = 9");
        // The same name ends the settings section written above, SMTP_POP3\DEMO; there is no
        // WHERE, so every officer gets it.
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // Runs for a message the client sends: the bank decides at once, and its answer is put in
        // the mailbox for a later session. An empty answer delivers nothing.
        server.OnReceive([this](const std::string& raw) {
            const std::string answer = bank.Answer(raw);
            if (!answer.empty()) server.Deliver(answer);
        });
    }

    // ASSERT macros need a function returning void, so the constructor cannot hold them itself. A
    // failure leaves only this helper, and the constructor goes on with its next step.
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // An order signed by its officer as the journal signs it, ready to send.
    long NewOrder(const char* payee, const char* amount) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        q.InputParams = jtest::OrderParams(4);
        // Only the payee account and the amount are replaced; the other parameters keep the values
        // OrderParams gave them.
        for (auto& p : q.InputParams) {
            if (!std::strcmp(p.Name, "KorAcc")) p.Value = payee;
            if (!std::strcmp(p.Name, "004")) p.Value = amount;
        }
        // EXPECT and not ASSERT, because this function returns a value.
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        test::SignAsTheJournal(q, test::database());
        return q.ID;
    }

    // Reads the order afresh from the database, so the checks see what a session stored there.
    sQuery Load(long id) {
        sQuery q;
        q.ID = id;
        q.Load(&test::database());
        return q;
    }

    std::vector<std::string> Answers(long id) {
        MarvoSql& c = test::database();
        c.SetLangCmd("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = @QueryID ORDER BY NumLine");
        c.SetParam("@QueryID", &id);
        std::vector<std::string> out;
        char line[300] = {};
        if (c.Send())
            while (c.Exec())
                if (c.ResType == CS_ROW_RESULT) {
                    // One byte less than the zeroed buffer is bound, so a line of 299 bytes still
                    // ends in a zero.
                    c.Bind(line, sizeof line - 1);
                    while (c.Fetch())
                        out.push_back(line);
                }
        return out;
    }
};

// With the limit at 500000 minor units, 1234.50 (123450) passes and 6000.00 (600000) does not. The
// orders differ in nothing else, so the amount alone decides.
TEST_F(DemoBankExchange, TheBankAcceptsOneOrderAndRefusesTheOtherWithItsReason) {
    const long accepted = NewOrder("BY95MARV30120000000000000001", "1234.50");
    const long refused = NewOrder("BY95MARV30120000000000000001", "6000.00");
    test::RunMailSession(); // sends both; the answers wait in the bank's mailbox
    EXPECT_EQ(18, Load(accepted).Err.Status);
    EXPECT_EQ(18, Load(refused).Err.Status);
    // Stops here if an answer is lacking, since the second session would then have too little to
    // collect.
    ASSERT_EQ(2u, server.Mailbox().size());
    test::RunMailSession(); // collects them

    const sQuery a = Load(accepted), r = Load(refused);
    EXPECT_EQ(demobank::kStateAccepted, a.Err.Status);
    EXPECT_EQ(0, a.Err.ErrorType);
    EXPECT_EQ(demobank::kStateRefused, r.Err.Status);
    // A refusal is a proper answer of the bank, so it leaves no error type on the order.
    EXPECT_EQ(0, r.Err.ErrorType);
    // Compares whole lines, so a longer line that merely contains the text does not count.
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const auto acceptedLines = Answers(accepted), refusedLines = Answers(refused);
    EXPECT_TRUE(has(acceptedLines, "Result=Принято")) << ::testing::PrintToString(acceptedLines);
    EXPECT_TRUE(has(refusedLines, "Result=Отказано"));
    EXPECT_TRUE(has(refusedLines, "Reason=Сумма платежа 6000.00 превышает предел банка 5000.00"))
        << ::testing::PrintToString(refusedLines);
    EXPECT_TRUE(server.Mailbox().empty());
    // One log line for each order; the collecting session adds none.
    EXPECT_EQ(2u, bankLog.size());
}

} // namespace
