// The demo bank's work on an instruction, as a client's message brings it:
// opened with the bank's key, the officer's signature checked over the exact
// text, the plain rules, and an answer the officer can open and verify.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>

#include "demobank/answers.h"
#include "demobank/bank.h"
#include "demobank/families.h"
#include "demobank/demand.h"
#include "demobank/mailserver.h"
#include "mail/container.h"
#include "outside/tollivane/mailmessage.h"
#include "testing/tempdir.h"
#include "testing/testpki.h"

namespace {

constexpr const char* kGoodPayee = "BY95MARV30120000000000000001";

std::string Order(const std::string& payee, const std::string& amount, int version = 4) {
    if (version == 1) return "^Version=1^N_plt=15^KorAcc=" + payee + "^004=" + amount + "^NaznText=оплата^";
    return "PLT103\r\n[Sum]\r\n^004=" + amount +
           "^ISO=933^\r\n[Payee]\r\n^KorName=ОАО \"ЛЮТИК\"^KorAcc=" + payee +
           "^MFO2=MARVBY2X^\r\n[Nazn]\r\n^NaznText=оплата^\r\n^Version=" + std::to_string(version) + "^\r\n";
}

TEST(DemoBankRules, ThePayeeAccountAndTheLimitDecide) {
    demobank::Rules rules;
    rules.limitMinor = 1000000; // 10000.00
    struct Case {
        std::string text;
        bool accepted;
        const char* reason; // a part of the reason
    } cases[] = {
        {Order(kGoodPayee, "1234.50"), true, ""},
        {Order(kGoodPayee, "10000,00", 2), true, ""}, // the limit itself passes
        {Order(kGoodPayee, "1000000", 1), true, ""},  // version 1: minor units
        {Order(kGoodPayee, "10000.01"), false, "превышает предел банка 10000.00"},
        {Order(kGoodPayee, "1000001", 1), false, "10000.01 превышает"},
        {Order("BY20MARV30120000000000000001", "1.00"), false, "BY20MARV30120000000000000001 не прошел"},
        {Order("BY95MARV3012000000000000001", "1.00"), false, "не прошел"},  // one character short
        {Order("RU95MARV30120000000000000001", "1.00"), false, "не прошел"}, // not a Belarusian account
        {Order("by95marv30120000000000000001", "1.00"), false, "не прошел"},
        {Order(kGoodPayee, "12,3,4"), false, "задана неверно"},
        {Order(kGoodPayee, "0.00"), false, "задана неверно"},
        {"^Version=4^004=1.00^", false, "не прошел"}, // no payee at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        demobank::Verdict v = demobank::Judge(c.text, rules);
        EXPECT_EQ(c.accepted, v.accepted);
        EXPECT_NE(std::string::npos, v.reason.find(c.reason)) << v.reason;
    }
    rules.limitMinor = 0; // no limit
    EXPECT_TRUE(demobank::Judge(Order(kGoodPayee, "99999999.99"), rules).accepted);
}

// A client's message as the mail engine sends it, and the bank's answer read
// back as the engine reads it.
struct DemoBankAnswers : ::testing::Test {
    test::TestAuthority& ca = test::TestAuthority::instance();
    demobank::Bank bank{Settings(), Keys(), [this](const std::string& l) { log.push_back(l); }};
    std::vector<std::string> log;

    static demobank::Settings Settings() {
        demobank::Settings s;
        s.rules.limitMinor = 1000000;
        s.codes["PLATSEND"] = "PLATANS";
        return s;
    }
    demobank::Keys Keys() {
        demobank::Keys k;
        k.bank = ca.bank();
        k.authorityPem = ca.certPem();
        k.clientCertPems = {ca.officer(2).certPem, ca.officer(1).certPem};
        return k;
    }

    std::string Sent(const std::string& subject, const std::string& text, const test::TestKey& signer,
                     const std::string& messageId = std::string()) {
        const std::string envelope = test::peer::MakeEnvelope(text, ca.bank().certPem, "DEMO", "DEMOBANK");
        const std::string container = brennox::WriteContainer(envelope, static_cast<uint32_t>(text.size()),
                                                              test::peer::SignDetached(text, signer));
        return demobank::ComposeBankMessage("client@demo.example", "bank@demobank.example", subject, "",
                                            {{"15.cod", container}}, messageId);
    }

    // The answer's subject and its content, opened with officer 1's key and
    // checked against the bank's signature.
    void Read(const std::string& raw, std::string& subject, std::string& content) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse(raw));
        subject = m.m_sSubject.GetString();
        EXPECT_EQ(CString("client@demo.example"),
                  CString(m.m_Recipients.empty() ? "" : m.m_Recipients[0].GetString()));
        ASSERT_EQ(1u, m.m_Attachments.size());
        const auto& d = m.m_Attachments[0].Data;
        brennox::Container c;
        ASSERT_TRUE(brennox::ReadContainer(std::string(d.begin(), d.end()), c));
        content = test::peer::OpenEnvelope(c.encrypted, ca.officer(1));
        EXPECT_EQ(content.size(), c.plainLength);
        EXPECT_TRUE(test::peer::VerifyDetached(content, c.signature, ca.bank().certPem, ca.certPem()));
    }
};

TEST_F(DemoBankAnswers, AnOrderIsAnsweredSignedAndEncryptedForItsOfficer) {
    struct Case {
        std::string amount, payee;
        const char* subject;
        const char* content; // after "^Time=dd.mm.yyyy hh:mm:ss"
    } cases[] = {
        {"1234.50", kGoodPayee, "PLATANS 15 4 0 0",
         "^Result=Принято^AnswerQueryID=15^AnswerClient=DEMO^AnswerState=4^"},
        {"20000.00", kGoodPayee, "PLATANS 15 20 0 0",
         "^Result=Отказано^Reason=Сумма платежа 20000.00 превышает предел банка 10000.00^AnswerQueryID=15^"
         "AnswerClient=DEMO^AnswerState=20^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        std::string subject, content;
        Read(bank.Answer(Sent("PLATSEND 15", Order(c.payee, c.amount), ca.officer(1))), subject, content);
        EXPECT_EQ(c.subject, subject);
        ASSERT_GT(content.size(), 25u);
        EXPECT_EQ("^Time=", content.substr(0, 6));
        EXPECT_EQ(c.content, content.substr(25));
    }
}

// An accepted currency order (18) and SWIFT transfer (48) are debits of the
// next statement with their number, payee's account and name and purpose, as
// the client filled them under their own names.
TEST(DemoBankStatements, ACurrencyDebitCarriesItsNumberPayeeAndPurpose) {
    test::TempDir dir("orn-bank-currency");
    test::TestAuthority& ca = test::TestAuthority::instance();
    const std::string multi = "BY26DEMO30120000876543210001";
    const struct {
        long type;
        std::string text;
    } cases[] = {
        {18,
         "^Number=4711^Date=31.12.2026^005=100.25^026=840^Acc=" + multi +
             "^AccRec=DE89370400440532013000^Receiver=ACME GmbH^OrderOfPayment=за станки по контракту 5^"},
        {48, "^Number=4712^Date=31.12.2026^005=200.50^026=840^Acc=" + multi +
                 "^AccRec=GB29NWBK60161331926819^Receiver=Smith Ltd^OrderOfPayment=за услуги по счету 9^"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        demobank::Settings s;
        s.folder = dir.native() + "/" + std::to_string(c.type);
        std::filesystem::create_directories(s.folder);
        s.codes["VALPSEND" + std::to_string(c.type)] = "VALPANS";
        s.codes["VPSKSEND5"] = "VPSKANS";
        s.accounts = {{multi, 840, 500000}};
        s.opened = demobank::Today() - 5;
        demobank::Keys k;
        k.bank = ca.bank();
        k.authorityPem = ca.certPem();
        k.clientCertPems = {ca.officer(1).certPem};
        demobank::Bank bank(s, k, nullptr);
        auto send = [&](const std::string& subject, const std::string& text) {
            const std::string envelope =
                test::peer::MakeEnvelope(text, ca.bank().certPem, "DEMO", "DEMOBANK");
            const std::string container = brennox::WriteContainer(
                envelope, static_cast<uint32_t>(text.size()), test::peer::SignDetached(text, ca.officer(1)));
            CMailMessage m;
            EXPECT_TRUE(m.Parse(bank.Answer(demobank::ComposeBankMessage(
                "client@demo.example", "bank@demobank.example", subject, "", {{"15.cod", container}}))));
            if (m.m_Attachments.empty()) return std::string();
            const auto& d = m.m_Attachments[0].Data;
            brennox::Container opened;
            EXPECT_TRUE(brennox::ReadContainer(std::string(d.begin(), d.end()), opened));
            return test::peer::OpenEnvelope(opened.encrypted, ca.officer(1));
        };
        const std::string order = send("VALPSEND" + std::to_string(c.type) + " 15", c.text);
        EXPECT_NE(std::string::npos, order.find("Result=Принято")) << order;
        const std::string statement =
            send("VPSKSEND5 16", "^Acc=" + multi + "^Date=" + demobank::DayText(demobank::Today()) + "^");
        const std::string number = c.type == 18 ? "4711" : "4712";
        const std::string account = c.type == 18 ? "DE89370400440532013000" : "GB29NWBK60161331926819";
        EXPECT_NE(std::string::npos, statement.find("^Num=" + number + "^Acc=" + account + "^DebQ="))
            << statement;
        EXPECT_NE(std::string::npos,
                  statement.find(c.type == 18 ? "^KorName=ACME GmbH^Nazn=за станки по контракту 5^"
                                              : "^KorName=Smith Ltd^Nazn=за услуги по счету 9^"))
            << statement;
    }
}

// The register of documents for financing goes to the client unasked, once
// in the bank's life: sealed and signed as an answer, both parts (the text
// and the register) opened with the officer's key, under the register type's
// answer code in the state of a new register; a restart sends it no more.
TEST_F(DemoBankAnswers, TheRegisterOfDocumentsGoesUnaskedOnce) {
    test::TempDir folder("demobank-register");
    demobank::Settings settings = Settings();
    settings.folder = folder.native();
    settings.codes[demobank::SendCode(500)] = demobank::AnswerCode(500);
    demobank::Keys keys = Keys();
    keys.clientCertPems = {ca.officer(1).certPem};
    demobank::Bank first{settings, keys, nullptr};
    CMailMessage m;
    ASSERT_TRUE(m.Parse(first.UnsentRegister()));
    EXPECT_EQ(demobank::AnswerCode(500) + " 0 30 0 0", std::string(m.m_sSubject.GetString()));
    ASSERT_EQ(2u, m.m_Attachments.size());
    std::vector<std::string> parts;
    for (const auto& a : m.m_Attachments) {
        brennox::Container c;
        ASSERT_TRUE(brennox::ReadContainer(std::string(a.Data.begin(), a.Data.end()), c));
        parts.push_back(test::peer::OpenEnvelope(c.encrypted, ca.officer(1)));
        EXPECT_TRUE(test::peer::VerifyDetached(parts.back(), c.signature, ca.bank().certPem, ca.certPem()));
    }
    EXPECT_EQ("^Time=", parts[0].substr(0, 6));
    EXPECT_NE(std::string::npos, parts[0].find("^Result=Реестр документов для финансирования^"));
    EXPECT_EQ(0u, parts[1].find("<REESTR ID=\"1\" Category=\"1\" ValidTo=\"")) << parts[1];
    EXPECT_NE(
        std::string::npos,
        parts[1].find(
            "<DOC NUM=\"1\" TYPE=\"505\" SUBTYPE=\"1\"><Примечание>анкета-заявка организации"
            "</Примечание></DOC><DOC NUM=\"2\" TYPE=\"502\" SUBTYPE=\"1\"><Примечание>"
            "сведения о предприятии</Примечание></DOC><DOC NUM=\"3\" TYPE=\"508\" SUBTYPE=\"1\"><Примечание>"
            "заявка на овердрафт</Примечание><Parameters>ValidTill="))
        << parts[1];
    EXPECT_NE(std::string::npos,
              parts[1].find(
                  "^MinAmount=1000^AmountDivisor=100^</Parameters></DOC><DOC NUM=\"4\" TYPE=\"506\" "
                  "SUBTYPE=\"2\"><Примечание>анкета поручителя - индивидуального предпринимателя</Примечание>"
                  "</DOC><DOC NUM=\"5\" TYPE=\"506\" SUBTYPE=\"1\"><Примечание>анкета поручителя - "
                  "юридического лица</Примечание></DOC></REESTR>"))
        << parts[1];
    ASSERT_TRUE(first.NoteRegisterSent());
    demobank::Bank restarted{settings, keys, nullptr};
    EXPECT_EQ("", restarted.UnsentRegister());
    // A bank whose register type has no codes sends none.
    settings.folder.clear();
    settings.codes.erase(demobank::SendCode(500));
    EXPECT_EQ("", demobank::Bank(settings, keys, nullptr).UnsentRegister());
}

// The client drops an answer whose identity it stored already. Answers made by
// a bank before and after a restart, within one second, must never share one:
// each answer's identity follows the message it answers.
TEST_F(DemoBankAnswers, EachAnswerHasAnIdentityOfItsOwnAcrossRestarts) {
    demobank::Bank restarted{Settings(), Keys(), [this](const std::string& l) { log.push_back(l); }};
    struct Case {
        demobank::Bank* by;
        const char* subject;
        const char* messageId;
        const char* answerId; // null: one the composer makes
    } cases[] = {
        {&bank, "PLATSEND 15", "<orn.DEMO.9.15@demo.example>", "<answer.orn.DEMO.9.15@demo.example>"},
        {&restarted, "PLATSEND 16", "<orn.DEMO.9.16@demo.example>", "<answer.orn.DEMO.9.16@demo.example>"},
        {&bank, "PLATSEND 17", "", nullptr},
        {&restarted, "PLATSEND 18", "", nullptr},
    };
    std::set<std::string> seen;
    int order = 0; // four orders, each of its own amount
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        CMailMessage answer;
        const std::string amount = std::to_string(++order) + ".00";
        ASSERT_TRUE(answer.Parse(
            c.by->Answer(Sent(c.subject, Order(kGoodPayee, amount), ca.officer(1), c.messageId))));
        const std::string id = answer.m_sMessageId.str();
        if (c.answerId) {
            EXPECT_EQ(c.answerId, id);
        }
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(seen.insert(id).second) << id << " given twice";
    }
}

TEST_F(DemoBankAnswers, WhatTheBankCannotTrustGetsNoAnswerAndALogLine) {
    const std::string text = Order(kGoodPayee, "1.00");
    std::string tampered = Sent("PLATSEND 15", text, ca.officer(1));
    test::TestAuthority stranger;
    test::TestKey foreign = stranger.issue(test::IssueOptions{});
    struct Case {
        const char* what;
        std::string raw;
        const char* logged;
    } cases[] = {
        {"a stranger's signature", Sent("PLATSEND 15", text, foreign), "signature"},
        {"an officer the bank does not know", Sent("PLATSEND 15", text, ca.officer(3)), "signature"},
        {"a kind the bank does not take", Sent("DOCSEND 15", text, ca.officer(1)),
         "no documents of this kind"},
        {"no query ID", Sent("PLATSEND", text, ca.officer(1)), "not a document"},
        {"no attachment",
         demobank::ComposeBankMessage("client@demo.example", "bank@demobank.example", "PLATSEND 15", "text"),
         "no attachment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_EQ("", bank.Answer(c.raw));
        ASSERT_EQ(1u, log.size());
        EXPECT_NE(std::string::npos, log[0].find(c.logged)) << log[0];
    }
}

} // namespace

namespace {

// Plain SMTP by hand: each exchange's bytes go in one write, and the lines the
// server answered with are read (the closing of the connection ends them).
std::vector<std::string> Exchange(int port, const std::vector<std::pair<std::string, int>>& steps) {
    std::vector<std::string> replies;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return {"no connection"};
    }
    auto reply = [&] {
        std::string line;
        char c;
        while (::read(fd, &c, 1) == 1 && c != '\n')
            line += c;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    };
    reply(); // the greeting
    for (const auto& [bytes, lines] : steps) {
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) break;
        for (int i = 0; i < lines; ++i)
            replies.push_back(reply());
    }
    ::close(fd);
    return replies;
}

// A server spoken to in plain SMTP without a log-on.
demobank::MailServer::Options PlainSmtp() {
    demobank::MailServer::Options o;
    o.requireAuth = false;
    o.offerStartTls = false;
    o.implicitTls = false;
    return o;
}

// One message through plain SMTP; the server's reply to its end of data.
std::string SendPlain(int port, const std::string& messageId) {
    const auto replies =
        Exchange(port, {{"HELO client\r\n", 1},
                        {"MAIL FROM:<client@demo.example>\r\n", 1},
                        {"RCPT TO:<bank@bank.example>\r\n", 1},
                        {"DATA\r\n", 1},
                        {"Message-ID: " + messageId + "\r\nSubject: PLATSEND 7 0\r\n\r\nbody\r\n.\r\n", 1},
                        {"QUIT\r\n", 1}});
    return replies.size() > 4 ? replies[4] : replies.front();
}

// A whole message through plain SMTP (its lines dot-stuffed); the reply to its end of data.
std::string SendRaw(int port, const std::string& raw) {
    std::string data;
    size_t at = 0;
    while (at < raw.size()) {
        size_t nl = raw.find("\r\n", at);
        const std::string line = raw.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        data += (line.rfind(".", 0) == 0 ? "." : "") + line + "\r\n";
        at = nl == std::string::npos ? raw.size() : nl + 2;
    }
    const auto replies = Exchange(port, {{"HELO client\r\n", 1},
                                         {"MAIL FROM:<client@demo.example>\r\n", 1},
                                         {"RCPT TO:<bank@bank.example>\r\n", 1},
                                         {"DATA\r\n", 1},
                                         {data + ".\r\n", 1},
                                         {"QUIT\r\n", 1}});
    return replies.size() > 4 ? replies[4] : replies.front();
}

// Strangers mail the bank under the identity of the client's next order: an
// empty message, and one a key the bank does not know signed. The bank
// knows a repeat only among the messages it opened and verified as its
// client's: the order that follows under that identity is answered, and
// only its own repeat is dropped.
TEST_F(DemoBankAnswers, AStrangersMessageUnderTheNextIdentityMakesNoRepeat) {
    test::TempDir dir("orn-bankstrangers");
    dir.write("tls/.keep", "");
    demobank::MailServer::Options o = PlainSmtp();
    o.handledIdsFile = dir.native("handled-ids");
    std::vector<std::string> repeats;
    o.onRepeat = [&](const std::string& id) { repeats.push_back(id); };
    o.clientsOwn = [this](const std::string& raw) { return bank.IsClients(raw); };
    demobank::MailServer server(dir.native("tls"), o);
    server.OnReceive([&](const std::string& raw) {
        if (const std::string answer = bank.Answer(raw); !answer.empty()) server.Deliver(answer);
    });
    const std::string id = "<orn.DEMO.9.15@demo.example>", text = Order(kGoodPayee, "1.00");
    EXPECT_EQ(0u, SendPlain(server.SmtpPort(), id).rfind("250", 0));
    EXPECT_EQ(0u, SendRaw(server.SmtpPort(), Sent("PLATSEND 15", text, ca.officer(3), id)).rfind("250", 0));
    EXPECT_TRUE(server.Mailbox().empty());
    EXPECT_EQ("", dir.read("handled-ids"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(0u, SendRaw(server.SmtpPort(), Sent("PLATSEND 15", text, ca.officer(1), id)).rfind("250", 0));
    ASSERT_EQ(1u, server.Mailbox().size()) << "the client's order is not answered once";
    std::string subject, content;
    Read(server.Mailbox()[0], subject, content);
    EXPECT_EQ("PLATANS 15 4 0 0", subject);
    EXPECT_EQ(std::vector<std::string>{id}, repeats);
    EXPECT_EQ(id + "\n", dir.read("handled-ids"));
    EXPECT_EQ(4u, server.ReceivedCount());
}

// Whoever carries the client's mail may send a signed order again with new
// headers: under a new Message-ID, under another order's subject, after the
// bank restarted. The bank knows the document by what the client signed and
// decides it once: one record, one answer. A corrected text is a new
// document; a statement asked twice in the same words is answered twice, and
// only a replay of one of those requests is known as one.
TEST_F(DemoBankAnswers, ASignedDocumentIsDecidedOnceWhateverHeadersItComesUnder) {
    test::TempDir dir("orn-bankreplay");
    dir.write("tls/.keep", "");
    demobank::Settings settings = Settings();
    settings.folder = dir.native();
    settings.codes["VPSKSEND3"] = "VPSKANS3";
    settings.codes["PLATSEND62"] = "PLATANS62";
    for (const char* type : {"705", "708"})
        settings.codes[std::string("ANKTSEND") + type] = std::string("ANKTANS") + type;
    auto current = std::make_unique<demobank::Bank>(settings, Keys(), [this](const std::string& l) {
        log.push_back(l);
    });
    demobank::MailServer::Options o = PlainSmtp();
    o.handledIdsFile = dir.native("handled-ids");
    std::vector<std::string> repeats;
    o.onRepeat = [&](const std::string& id) { repeats.push_back(id); };
    o.clientsOwn = [&](const std::string& raw) { return current->IsClients(raw); };
    demobank::MailServer server(dir.native("tls"), o);
    server.OnReceive([&](const std::string& raw) {
        if (const std::string answer = current->Answer(raw); !answer.empty()) server.Deliver(answer);
    });
    auto sealed = [&](const std::string& text) {
        return brennox::WriteContainer(test::peer::MakeEnvelope(text, ca.bank().certPem, "DEMO", "DEMOBANK"),
                                       static_cast<uint32_t>(text.size()),
                                       test::peer::SignDetached(text, ca.officer(1)));
    };
    auto mail = [&](const std::string& subject, const std::string& container, const std::string& id) {
        SCOPED_TRACE(subject + " " + id);
        const std::string raw = demobank::ComposeBankMessage("client@demo.example", "bank@demobank.example",
                                                             subject, "", {{"15.cod", container}}, id);
        EXPECT_EQ(0u, SendRaw(server.SmtpPort(), raw).rfind("250", 0));
    };
    const std::string order = sealed(Order(kGoodPayee, "700.00"));
    const std::string day = "^Date=" + demobank::DayText(demobank::Today()) + "^";
    const std::string statement = sealed(day), askedAgain = sealed(day);
    mail("PLATSEND 15 BY00DEMO30120000000000000001_933", order, "<orn.DEMO.9.15.k1@demo.example>");
    mail("PLATSEND 15 BY00DEMO30120000000000000001_933", order, "<orn.DEMO.9.15.k1@demo.example>");
    mail("PLATSEND 15 BY00DEMO30120000000000000001_933", order, "<relay.1@elsewhere.example>");
    mail("PLATSEND 16 BY00DEMO30120000000000000001_933", order, "<relay.2@elsewhere.example>");
    mail("VPSKSEND3 20", statement, "<orn.DEMO.3.20.k1@demo.example>");
    mail("VPSKSEND3 21", askedAgain, "<orn.DEMO.3.21.k1@demo.example>");
    current = std::make_unique<demobank::Bank>(settings, Keys(), [this](const std::string& l) {
        log.push_back(l);
    });
    mail("PLATSEND 17", order, "<relay.3@elsewhere.example>");
    mail("VPSKSEND3 22", statement, "<relay.4@elsewhere.example>");
    mail("PLATSEND 15", sealed(Order(kGoodPayee, "700.01")), "<orn.DEMO.9.15.k2@demo.example>");
    // The payment as a payment of another kind is the same payment; two
    // questionnaires of no fields say the same, each its own document.
    mail("PLATSEND62 18", order, "<relay.5@elsewhere.example>");
    const std::string empty = sealed("^");
    mail("ANKTSEND705 30", empty, "<orn.DEMO.705.30.k1@demo.example>");
    mail("ANKTSEND708 31", empty, "<orn.DEMO.708.31.k1@demo.example>");

    std::vector<std::string> answers;
    for (const std::string& raw : server.Mailbox()) {
        std::string subject, content;
        Read(raw, subject, content);
        answers.push_back(subject);
    }
    EXPECT_EQ((std::vector<std::string>{"PLATANS 15 4 0 0", "VPSKANS3 20 12 0 0", "VPSKANS3 21 12 0 0",
                                        "PLATANS 15 4 0 0", "ANKTANS705 30 4 0 0", "ANKTANS708 31 4 0 0"}),
              answers);
    EXPECT_EQ(std::vector<std::string>{"<orn.DEMO.9.15.k1@demo.example>"}, repeats);
    const std::string record = dir.read("received.txt");
    EXPECT_EQ(6, std::count(record.begin(), record.end(), '\n')) << record;
    auto lines = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = 0; (at = record.find("\t" + what + "\t", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    EXPECT_EQ(2u, lines("PLATSEND 15")) << record; // the order and its correction
    EXPECT_EQ(0u, lines("PLATSEND 16") + lines("PLATSEND 17") + lines("VPSKSEND3 22") + lines("PLATSEND62 18"))
        << record;
    const std::string identities = dir.read("identities.txt");
    EXPECT_EQ(4, std::count(identities.begin(), identities.end(), '\n')) << identities;
    const auto decidedAlready = std::count_if(log.begin(), log.end(), [](const std::string& l) {
        return l.find("the same signed document as") != std::string::npos;
    });
    EXPECT_EQ(5, decidedAlready);
}

} // namespace

// A client that lost the mark of a sent order sends it again, perhaps after the
// bank restarted: the bank knows the repeat by its Message-ID and handles it
// once; an identity it cannot keep, it does not take.
TEST(DemoBankServer, ARepeatIsHandledOnceAcrossRestarts) {
    test::TempDir dir("orn-bankids");
    dir.write("tls/.keep", "");
    demobank::MailServer::Options o = PlainSmtp();
    o.handledIdsFile = dir.native("handled-ids");
    int handled = 0;
    std::vector<std::string> repeats;
    o.onRepeat = [&](const std::string& id) { repeats.push_back(id); };
    {
        demobank::MailServer server(dir.native("tls"), o);
        server.OnReceive([&](const std::string&) { ++handled; });
        EXPECT_EQ(0u, SendPlain(server.SmtpPort(), "<orn.DEMO.9.7@demo.example>").rfind("250", 0));
        EXPECT_EQ(0u, SendPlain(server.SmtpPort(), "<orn.DEMO.9.7@demo.example>").rfind("250", 0));
        EXPECT_EQ(1, handled);
    }
    demobank::MailServer restarted(dir.native("tls"), o);
    restarted.OnReceive([&](const std::string&) { ++handled; });
    EXPECT_EQ(0u, SendPlain(restarted.SmtpPort(), "<orn.DEMO.9.7@demo.example>").rfind("250", 0));
    EXPECT_EQ(1, handled);
    EXPECT_EQ(0u, SendPlain(restarted.SmtpPort(), "<orn.DEMO.9.8@demo.example>").rfind("250", 0));
    EXPECT_EQ(2, handled);
    EXPECT_EQ((std::vector<std::string>{"<orn.DEMO.9.7@demo.example>", "<orn.DEMO.9.7@demo.example>"}),
              repeats);
    EXPECT_EQ("<orn.DEMO.9.7@demo.example>\n<orn.DEMO.9.8@demo.example>\n", dir.read("handled-ids"));

    o.handledIdsFile = dir.native("no-such-folder/handled-ids");
    demobank::MailServer unkept(dir.native("tls"), o);
    unkept.OnReceive([&](const std::string&) { ++handled; });
    EXPECT_EQ(0u, SendPlain(unkept.SmtpPort(), "<orn.DEMO.9.9@demo.example>").rfind("451", 0));
    EXPECT_EQ(2, handled);
    EXPECT_EQ(0u, unkept.ReceivedCount());
}

// A server that offers CHUNKING takes a message in counted chunks, pipelined
// with its envelope: the bytes as they came (no dots undone, a command in
// them not obeyed), one reply each; a chunk out of a transaction is read and
// refused, the connection staying in step; a BDAT it cannot read ends the
// connection.
TEST(DemoBankServer, ChunksAreCountedBytesInStepWithTheirReplies) {
    test::TempDir dir("orn-bankchunks");
    dir.write("tls/.keep", "");
    demobank::MailServer::Options o = PlainSmtp();
    o.offerChunking = true;
    demobank::MailServer server(dir.native("tls"), o);
    const std::string head = "Message-ID: <orn.DEMO.9.1@demo.example>\r\nSubject: PLATSEND 1 0\r\n\r\n";
    const std::string body = ".starts with a dot\r\nBDAT 9 LAST\r\n";
    const auto replies = Exchange(
        server.SmtpPort(), {{"EHLO client\r\n", 5},
                            {"BDAT 6 LAST\r\nNOOP\r\nNOOP\r\n", 2},
                            {"MAIL FROM:<client@demo.example>\r\nRCPT TO:<bank@bank.example>\r\nBDAT " +
                                 std::to_string(head.size()) + "\r\n" + head + "BDAT " +
                                 std::to_string(body.size()) + " LAST\r\n" + body + "NOOP\r\n",
                             5},
                            {"BDAT x LAST\r\n", 2}});
    ASSERT_EQ(14u, replies.size());
    EXPECT_EQ("250-CHUNKING", replies[3]);
    EXPECT_EQ((std::vector<std::string>{"503 need RCPT", "250 ok", "250 ok", "250 ok", "250 chunk taken",
                                        "250 delivered", "250 ok", "501 syntax: BDAT size [LAST]", ""}),
              std::vector<std::string>(replies.begin() + 5, replies.end()));
    EXPECT_EQ(std::vector<std::string>{head + body}, server.Received());
}

namespace {

// The bank's rules for the documents of every family, read as the mail
// engine writes a query's parameters.
TEST(DemoBankRules, EachFamilyIsJudgedByItsRules) {
    demobank::Rules rules;
    rules.limitMinor = 1000000; // 10000.00
    const std::string own = "BY71DEMO30120012345678900933", other = "BY13MARV30120000000000000000";
    demobank::Ledger ledger("", {{own, 933, 100000}}, demobank::Today() - 3);
    struct Case {
        long type;
        std::string text;
        bool accepted;
        const char* reason;
    } cases[] = {
        {130, "^Acc=" + own + "^KorAcc=" + kGoodPayee + "^004=100.00^", true, ""},
        {130, "^Acc=" + other + "^KorAcc=" + kGoodPayee + "^004=100.00^", false,
         "не является счетом клиента"},
        {130, "^Acc=" + own + "^KorAcc=BY20MARV30120000000000000001^004=1.00^", false, "не прошел проверку"},
        {130, "^Acc=" + own + "^004=20000.00^", false, "превышает предел банка 10000.00"},
        {130, "^Acc=" + own + "^", false, "Не задана сумма"},
        {18, "^Acc=" + own + "^KorAcc=DE89370400440532013000^005=50.00^026=840^", true,
         ""}, // a foreign payee
        {3, "^Date=01.03.2026^", true, ""},
        {3, "^Acc=" + own + "^", false, "не задана дата"},
        {201, "", true, ""},                                           // a letter needs no requisites
        {312, "", false, "ни одного реквизита"},                       // a currency purchase does
        {9, Order(kGoodPayee, "20000.00"), false, "превышает предел"}, // the instruction's own rules
        // A request in currency: its amount, or with a conversion the converted one.
        {229, std::string("PLT103\r\n^Version=4^KorAcc=") + kGoodPayee + "^A04=100.00^ISO=840^", true, ""},
        {229, std::string("PLT103\r\n^Version=4^KorAcc=") + kGoodPayee + "^Conv=1^A04=^AmConv=95.00^", true,
         ""},
        {229, std::string("PLT103\r\n^Version=4^KorAcc=") + kGoodPayee + "^Conv=1^A04=^AmConv=20000.00^",
         false, "превышает предел"},
        // An order of a type the client's signing rules limit is booked
        // with the amount they read: its type's own field, none other.
        {18, "^Acc=" + own + "^KorAcc=DE89370400440532013000^005=10.00^026=840^004=50000.00^", true, ""},
        {18, "^Acc=" + own + "^KorAcc=DE89370400440532013000^005=^M05=10.00^A04=50000.00^Summa=5.00^", false,
         "Не задана сумма"},
        {48, "^Acc=" + own + "^KorAcc=DE89370400440532013000^005=10.00^Conv=1^AmConv=50000.00^", false,
         "задана неверно"},
        {48, "^Acc=" + own + "^KorAcc=DE89370400440532013000^005=0.00^Conv=1^AmConv=50000.00^", false,
         "превышает предел"},
        {9, std::string("PLT103\r\n^Version=4^KorAcc=") + kGoodPayee + "^004=^A04=1.00^Conv=1^AmConv=20000.00^",
         false, "превышает предел"},
        {9, std::string("PLT103\r\n^Version=4^KorAcc=") + kGoodPayee + "^004=1.00^Conv=1^AmConv=20000.00^",
         false, "только одна сумма"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
        demobank::Document doc;
        doc.type = c.type;
        doc.family = demobank::FamilyOfType(c.type);
        doc.text = c.text;
        doc.fields = demobank::InstructionFields(c.text);
        const demobank::Verdict v = demobank::JudgeDocument(doc, rules, ledger);
        EXPECT_EQ(c.accepted, v.accepted) << v.reason;
        EXPECT_NE(std::string::npos, v.reason.find(c.reason)) << v.reason;
    }
}

TEST(DemoBankFamilies, EveryCodeNamesItsTypeAndFamily) {
    EXPECT_EQ("PLATSEND", demobank::SendCode(9));
    EXPECT_EQ("PLATANS", demobank::AnswerCode(9));
    EXPECT_EQ("VPSKSEND3", demobank::SendCode(3));
    EXPECT_EQ("VPSKANS3", demobank::AnswerCode(3));
    EXPECT_EQ("", demobank::SendCode(28)); // a new key travels as its own mail
    EXPECT_EQ(demobank::Family::Statement, demobank::FamilyOfCode("VPSKSEND3"));
    EXPECT_EQ(demobank::Family::Payment, demobank::FamilyOfCode("PLATSEND"));
    EXPECT_EQ(demobank::Family::None, demobank::FamilyOfCode("VPSKSEND9")); // 9 is no statement
    EXPECT_EQ(demobank::Family::None, demobank::FamilyOfCode("VPSKSEND"));
    EXPECT_EQ(demobank::Family::None, demobank::FamilyOfCode("VPSKSEND3x"));
    for (long type = 1; type < 1000; ++type) {
        const std::string code = demobank::SendCode(type);
        if (code.empty()) continue;
        EXPECT_LE(code.size(), 19u) << type; // the type's mail code field holds 20 with its end
        EXPECT_EQ(demobank::FamilyOfType(type), demobank::FamilyOfCode(code)) << code;
    }
}

// The statement's balances and turnovers add up, the booked orders are its
// debits on their day, and what was booked is there after a restart.
TEST(DemoBankLedger, StatementsAddUpAndTheBooksOutliveTheBank) {
    test::TempDir dir("orn-ledger");
    const std::string iban = "BY71DEMO30120012345678900933", multi = "BY26DEMO30120000876543210001";
    const long today = demobank::Today();
    const std::vector<demobank::AccountLine> accounts = {
        {iban, 933, 2500000}, {multi, 840, 500000}, {multi, 978, 300000}};
    {
        demobank::Ledger ledger(dir.native(), accounts, today - 5);
        demobank::Entry e;
        e.day = today;
        e.iban = iban;
        e.amountMinor = -150000;
        e.number = "12";
        e.korName = "ООО ПОЛУЧАТЕЛЬ";
        e.queryId = 77;
        ASSERT_TRUE(ledger.Book(e));
    }
    demobank::Ledger ledger(dir.native(), accounts, today - 5); // the bank started again
    const auto day = ledger.Statement(iban, today, today);
    ASSERT_EQ(1u, day.size());
    EXPECT_EQ(150000, day[0].debitsMinor);
    EXPECT_EQ(day[0].openingMinor - day[0].debitsMinor + day[0].creditsMinor, day[0].closingMinor);
    ASSERT_EQ(2u, day[0].entries.size()); // the order and the day's made-up credit
    EXPECT_EQ(77, day[0].entries[0].queryId);
    // The period's opening is the balance the days before it left.
    const auto before = ledger.Statement(iban, today - 5, today - 1);
    EXPECT_EQ(2500000, before[0].openingMinor);
    EXPECT_EQ(before[0].closingMinor, day[0].openingMinor);
    // A multi-currency account gives one block a currency.
    const std::string items = demobank::StatementItems(ledger.Statement(multi, today, today), true, today, today);
    EXPECT_NE(std::string::npos, items.find("I1=840^InDebQ=0.00^InCreQ="));
    EXPECT_NE(std::string::npos, items.find("I1=978^"));
    const std::string rouble = demobank::StatementItems(day, false, today, today);
    EXPECT_NE(std::string::npos, rouble.find("^Num=12^Acc=^Db=1500.00^Credit=0.00^KorName=ООО ПОЛУЧАТЕЛЬ^"));
    EXPECT_NE(std::string::npos, rouble.find("DocID=77^"));
    EXPECT_NE(std::string::npos, rouble.find("^Db=0.00^Credit=")); // the made-up credit names both sides too
}

} // namespace

namespace {

// A query the bank creates: the client takes a parameter block of 250
// characters at most, its last caret included; a longer one is not made.
TEST(DemoBankQueries, TheParametersOfABankQueryFitWhatTheClientTakes) {
    const struct {
        size_t value; // the length of the one value
        bool made;
    } cases[] = {{243, true}, {244, false}}; // "A=" + value + "^" + "Z=1^": 250 and 251
    for (const auto& c : cases) {
        const std::string text = demobank::BankQueryText(
            29, "3012123456789", {{"A", std::string(c.value, 'x')}, {"Z", "1"}}, "^Time=1^");
        EXPECT_EQ(c.made, !text.empty()) << c.value;
        if (c.made) {
            EXPECT_EQ("^PER_SEND=1^QueryType=29^Acc=3012123456789^INPARAM=A=" + std::string(c.value, 'x') +
                          "^Z=1^PER_SEND=0^Time=1^",
                      text);
        }
    }
}

// One demand a day, numbered on from 501, and a bank started again knows what it sent.
TEST(DemoBankQueries, TheBankSendsOneDemandADayAndKeepsCountAcrossRestarts) {
    test::TempDir dir("orn-demands");
    const long today = demobank::Today();
    {
        demobank::DemandBook book(dir.native());
        EXPECT_EQ("501", book.TakeDay(today - 1));
        EXPECT_EQ("502", book.TakeDay(today));
        EXPECT_EQ("", book.TakeDay(today));
    }
    demobank::DemandBook again(dir.native());
    EXPECT_EQ("", again.TakeDay(today));
    EXPECT_EQ("503", again.TakeDay(today + 1));
    EXPECT_EQ((std::map<long, std::string>{{today - 1, "501"}, {today, "502"}, {today + 1, "503"}}),
              again.Sent());
}

} // namespace
