// The mail transport against the loopback bank: log-on, STARTTLS, implicit
// TLS, delivery, listing, download and deletion, reserve servers, the local
// mail folder, and messages that cannot be read as mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "core/tevrand/textexchange.h"
#include "testing/bank/loopback_bank.h"
#include "testing/tempdir.h"
#include "outside/tollivane/smtpclient.h"
#include "outside/tollivane/tollivane.h"

namespace {

struct TransportFixture : ::testing::Test {
    test::TempDir dir;
    test::LoopbackBank bank{dir.native()};
    TollivaneV2 mail;
    std::vector<int> codes;
    TransportFixture() {
        mail.SetCAFile(bank.CertificateFile().c_str());
        mail.SetNotifyCallback([this](int code, LPARAM) { codes.push_back(code); });
    }
    static CMailMessage Message(const char* subject) {
        CMailMessage m;
        m.m_sFrom = "client@example.org";
        m.AddMultipleRecipients("bank@example.org");
        m.m_sSubject = subject;
        m.CreateTextMessage("^Summa=100.00^");
        return m;
    }
};

TEST_F(TransportFixture, SendsThroughStartTlsWhenSslIsOffAndTheServerOffersIt) {
    struct Case {
        int security;
        bool implicitPort;
    } cases[] = {{0, false}, {2, true}};
    for (auto& c : cases) {
        bank.sawAuthInClear = false;
        int port = c.implicitPort ? bank.SmtpsPort() : bank.SmtpPort();
        ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, port, c.security, 0, ""))
            << mail.GetLastError(0);
        CMailMessage m = Message("PAY 15 0000000000000");
        std::ofstream(dir.native() + "/15.cod", std::ios::binary) << std::string("\x01\x02\0\xFF", 4);
        ASSERT_TRUE(m.CreateFileMessage((dir.native() + "/15.cod").c_str(), 1));
        ASSERT_EQ(1, mail.SendMailMessage(m)) << mail.GetLastError(0);
        EXPECT_EQ(1, mail.DisconnectOUT());
        EXPECT_FALSE(bank.sawAuthInClear) << "the password went in the clear";
    }
    EXPECT_TRUE(bank.sawStartTls);
    auto got = bank.Received();
    ASSERT_EQ(2u, got.size());
    CMailMessage parsed;
    ASSERT_TRUE(parsed.Parse(got[0]));
    EXPECT_EQ(CString("PAY 15 0000000000000"), parsed.m_sSubject);
    EXPECT_EQ(CString("^Summa=100.00^"), parsed.m_sBody);
    ASSERT_EQ(1u, parsed.m_Attachments.size());
    EXPECT_EQ(CString("15.cod"), parsed.m_Attachments[0].FileName);
    EXPECT_EQ(4, parsed.m_Attachments[0].GetLength());
    EXPECT_NE(std::find(codes.begin(), codes.end(), 113), codes.end());
}

TEST_F(TransportFixture, RefusedLogonUntrustedPeerAndRejectedDataFail) {
    bank.refuseAuth = true;
    EXPECT_EQ(0, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""));
    EXPECT_EQ(0, mail.ConnectIN("127.0.0.1", "client", "secret", bank.Pop3Port(), 0, 0, ""));
    EXPECT_FALSE(mail.GetLastError(1).IsEmpty());
    bank.refuseAuth = false;

    TollivaneV2 untrusting; // no authority file: the test certificate is not trusted
    EXPECT_EQ(0, untrusting.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpsPort(), 2, 0, ""));

    bank.rejectData = true;
    ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""));
    CMailMessage m = Message("PAY 1 0");
    EXPECT_EQ(0, mail.SendMailMessage(m));
    EXPECT_EQ(0u, bank.ReceivedCount());
}

// One connection serves the session, in chunks, pipelined or not: a refused
// message leaves it for the next, and a connection the server drops at a
// message's envelope fails only that message, told not sent in every mode
// (its content waits for the envelope's replies), the next going over a new one.
TEST(Transport, OneConnectionServesTheSessionAndADropFailsOnlyItsMessage) {
    const struct {
        const char* mode;
        bool pipelining, chunking;
    } modes[] = {
        {"chunks", true, true}, {"pipelining", true, false}, {"one command at a time", false, false}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        const bool pipelining = mode.pipelining;
        test::TempDir dir;
        auto options = test::LoopbackBank::TestOptions();
        options.offerPipelining = pipelining;
        options.offerChunking = mode.chunking;
        test::LoopbackBank bank(dir.native(), options);
        std::set<std::string> verbs;
        std::mutex verbsLock;
        bank.OnCommand([&](const std::string& verb) {
            std::lock_guard<std::mutex> hold(verbsLock);
            verbs.insert(verb);
        });
        TollivaneV2 mail;
        mail.SetCAFile(bank.CertificateFile().c_str());
        std::vector<CString> delivered;
        mail.SetNotifyCallback([&](int code, LPARAM value) {
            if (code == 113) delivered.emplace_back(reinterpret_cast<const char*>(value));
        });
        auto send = [&](const char* subject) {
            CMailMessage m;
            m.m_sFrom = "Client <client@example.org>";
            m.AddMultipleRecipients("bank@example.org");
            m.m_sSubject = subject;
            m.CreateTextMessage("^Summa=100.00^");
            return mail.SendMailMessage(m);
        };
        ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""))
            << mail.GetLastError(0);
        EXPECT_EQ(1, send("PAY 1 0"));
        EXPECT_EQ(1, send("PAY 2 0"));
        bank.rejectData = true;
        EXPECT_EQ(0, send("PAY 3 0"));
        bank.rejectData = false;
        EXPECT_EQ(1, send("PAY 4 0"));
        EXPECT_EQ(1, bank.smtpConnections.load());
        bank.dropAtMail = 1;
        // Cut at its envelope: its content never went.
        EXPECT_EQ(0, send("PAY 5 0"));
        EXPECT_FALSE(mail.GetLastError(1).IsEmpty());
        EXPECT_EQ(1, send("PAY 6 0"));
        EXPECT_EQ(2, bank.smtpConnections.load());
        EXPECT_EQ(1, mail.DisconnectOUT());
        EXPECT_EQ(0, send("PAY 7 0")); // not connected: nothing goes
        EXPECT_EQ((std::vector<CString>{"PAY 1 0", "PAY 2 0", "PAY 4 0", "PAY 6 0"}), delivered);
        auto got = bank.Received();
        ASSERT_EQ(4u, got.size());
        CMailMessage parsed;
        ASSERT_TRUE(parsed.Parse(got[3]));
        EXPECT_EQ(CString("PAY 6 0"), parsed.m_sSubject);
        EXPECT_EQ(CString("^Summa=100.00^"), parsed.m_sBody);
        EXPECT_FALSE(bank.sawAuthInClear);
        EXPECT_EQ(mode.chunking, verbs.count("BDAT") == 1);
        EXPECT_EQ(!mode.chunking, verbs.count("DATA") == 1);
    }
}

// Against a server that takes a message's content in one write, a message
// posted waits for its content's reply while the caller makes the next, and
// that reply is read before the next message's content is written: each
// message is taken or not on its own replies; one refused fails with the
// server's reason and the next is delivered once; a connection the server
// drops at a message's envelope fails that message as not sent (its content
// never written) and nothing before it, the next message going over a new
// connection, none of them twice.
TEST(Transport, PostedMessagesAreTakenOnTheirOwnReplies) {
    struct Case {
        const char* what;
        int refusedContent; // the message whose content the server refuses (0: none)
        int dropAtMail;     // the message at whose envelope the server drops the connection
        std::vector<CString> delivered, received;
        int connections;
        int firstPosted, secondPosted; // what posting the first and the second answers
    };
    const Case cases[] = {
        {"the first refused", 1, 0, {"PAY 2 0", "PAY 3 0"}, {"PAY 2 0", "PAY 3 0"}, 1, 2, 2},
        {"the connection dropped as the first's envelope came",
         0,
         1,
         {"PAY 2 0", "PAY 3 0"},
         {"PAY 2 0", "PAY 3 0"},
         2,
         0,
         2},
        {"the connection dropped as the second's envelope came",
         0,
         2,
         {"PAY 1 0", "PAY 3 0"},
         {"PAY 1 0", "PAY 3 0"},
         2,
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        auto options = test::LoopbackBank::TestOptions();
        options.offerChunking = true;
        test::LoopbackBank bank(dir.native(), options);
        int contents = 0;
        bank.dropAtMail = c.dropAtMail;
        bank.OnCommand([&](const std::string& verb) {
            if (verb == "BDAT") bank.rejectData = ++contents == c.refusedContent;
        });
        TollivaneV2 mail;
        mail.SetCAFile(bank.CertificateFile().c_str());
        std::vector<CString> delivered;
        std::vector<int> codes;
        mail.SetNotifyCallback([&](int code, LPARAM value) {
            codes.push_back(code);
            if (code == 113) delivered.emplace_back(reinterpret_cast<const char*>(value));
        });
        auto message = &TransportFixture::Message;
        ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""))
            << mail.GetLastError(0);
        codes.clear();
        CMailMessage first = message("PAY 1 0"), second = message("PAY 2 0"), third = message("PAY 3 0");
        ASSERT_EQ(c.firstPosted, mail.PostMailMessage(first));
        if (c.firstPosted == 2) {
            EXPECT_TRUE(codes.empty()); // its notices come with its replies
        }
        // The first's replies are read before the second's content is written.
        ASSERT_EQ(c.secondPosted, mail.PostMailMessage(second)) << mail.GetLastError(0);
        if (c.secondPosted == 0) {
            EXPECT_FALSE(mail.GetLastError(1).IsEmpty());
        }
        if (c.firstPosted == 2) {
            EXPECT_EQ(c.refusedContent == 1 ? 0 : 1, mail.EndMailMessage());
        }
        if (c.refusedContent == 1) {
            EXPECT_NE(-1, mail.GetLastError(1).Find("554")) << mail.GetLastError(1);
        }
        if (c.secondPosted == 2) {
            EXPECT_EQ(1, mail.EndMailMessage());
        }
        EXPECT_EQ(-1, mail.EndMailMessage()); // none waits
        // Each message's notices stand together: on its way, then taken or not.
        ASSERT_GE(codes.size(), 5u);
        EXPECT_EQ((std::vector<int>{101, 110, 105, 106, 107}), std::vector<int>(codes.begin(), codes.begin() + 5));
        // The next goes, over a new connection where the old one went.
        EXPECT_EQ(2, mail.PostMailMessage(third)) << mail.GetLastError(0);
        EXPECT_EQ(1, mail.EndMailMessage()) << mail.GetLastError(0);
        EXPECT_EQ(1, mail.DisconnectOUT());
        EXPECT_EQ(c.delivered, delivered);
        std::vector<CString> received;
        for (const std::string& raw : bank.Received()) {
            CMailMessage m;
            ASSERT_TRUE(m.Parse(raw));
            received.push_back(m.m_sSubject);
        }
        EXPECT_EQ(c.received, received);
        EXPECT_EQ(c.connections, bank.smtpConnections.load());
    }
}

// A connection the server ends while pipelined messages wait for their
// replies: the replies that came first are counted, and only a message whose
// content went whole with no reply after it may have gone; one the server
// refused ("421") or whose content did not go whole did not.
TEST(Transport, RepliesThatCameBeforeTheConnectionWentAreCounted) {
    struct Case {
        const char* what;
        int dropBeforeReplyAt; // the relay takes this message and closes before its reply
        bool oneAConnection;   // the server replies "250", then "421" and closes
        size_t secondSize;     // the second message's body (a large one's write fails)
        std::vector<int> outcomes; // of the four: each the outcomes it may have (kNo, kYes, kMay)
    };
    constexpr int kNo = 1 << 0, kYes = 1 << 1, kMay = 1 << TOLLIVANE_UNANSWERED;
    const Case cases[] = {
        // Only the cut one may have gone: none behind it was written before its reply.
        {"the relay closes before the first's reply", 1, false, 0, {kMay, kYes, kYes, kYes}},
        {"the relay closes before the second's reply", 2, false, 0, {kYes, kMay, kYes, kYes}},
        {"the relay closes before the last's reply", 4, false, 0, {kYes, kYes, kYes, kMay}},
        // The next message's write went before the server closed, or failed and it went over a new one.
        {"250 then 421", 0, true, 0, {kYes, kNo | kYes, kNo | kYes, kNo | kYes}},
        {"250 then 421, the next one's write failing",
         0,
         true,
         8 << 20,
         {kYes, kNo | kYes, kNo | kYes, kNo | kYes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        auto options = test::LoopbackBank::TestOptions();
        options.offerChunking = true;
        test::LoopbackBank bank(dir.native(), options);
        bank.dropBeforeReplyAt = c.dropBeforeReplyAt;
        bank.oneMessageAConnection = c.oneAConnection;
        TollivaneV2 mail;
        mail.SetCAFile(bank.CertificateFile().c_str());
        ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""))
            << mail.GetLastError(0);
        std::vector<int> outcomes(4, -1);
        std::deque<size_t> waiting;
        for (size_t i = 0; i < 4; ++i) {
            CMailMessage m = TransportFixture::Message(("PAY " + std::to_string(i + 1) + " 0").c_str());
            if (i == 1 && c.secondSize) m.CreateTextMessage(CString(std::string(c.secondSize, 'x').c_str()));
            // One waits while the next goes, as the session posts them.
            if (const int posted = mail.PostMailMessage(m); posted == 2)
                waiting.push_back(i);
            else
                outcomes[i] = posted;
            while (waiting.size() > (i == 3 ? 0u : 1u)) {
                outcomes[waiting.front()] = mail.EndMailMessage();
                waiting.pop_front();
            }
        }
        EXPECT_EQ(-1, mail.EndMailMessage());
        EXPECT_EQ(1, mail.DisconnectOUT());
        ASSERT_EQ(4u, outcomes.size());
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(outcomes[i] >= 0 && (c.outcomes[i] & (1 << outcomes[i])))
                << i << " " << ::testing::PrintToString(outcomes);
        // The server got each at most once, and every one said to be taken.
        std::map<CString, int> got;
        for (const std::string& raw : bank.Received()) {
            CMailMessage m;
            ASSERT_TRUE(m.Parse(raw.substr(0, raw.find("\r\n\r\n") + 4)));
            ++got[m.m_sSubject];
        }
        for (size_t i = 0; i < 4; ++i) {
            const CString subject(("PAY " + std::to_string(i + 1) + " 0").c_str());
            EXPECT_LE(got[subject], 1) << i;
            if (outcomes[i] == 1 || outcomes[i] == 0) {
                EXPECT_EQ(outcomes[i], got[subject]) << i;
            }
        }
    }
}

// A server that does not take a message in one write gets a posted message
// whole, as SendMailMessage sends it; the connection's end reads what waits.
TEST(Transport, PostingToAServerWithoutChunkingSendsWholeAndTheEndReadsWhatWaits) {
    for (bool chunking : {false, true}) {
        SCOPED_TRACE(chunking ? "chunking" : "without chunking");
        test::TempDir dir;
        auto options = test::LoopbackBank::TestOptions();
        options.offerChunking = chunking;
        test::LoopbackBank bank(dir.native(), options);
        TollivaneV2 mail;
        mail.SetCAFile(bank.CertificateFile().c_str());
        std::vector<CString> delivered;
        mail.SetNotifyCallback([&](int code, LPARAM value) {
            if (code == 113) delivered.emplace_back(reinterpret_cast<const char*>(value));
        });
        ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""));
        CMailMessage m;
        m.m_sFrom = "client@example.org";
        m.AddMultipleRecipients("bank@example.org");
        m.m_sSubject = "PAY 1 0";
        m.CreateTextMessage("^Summa=100.00^");
        EXPECT_EQ(chunking ? 2 : 1, mail.PostMailMessage(m));
        EXPECT_EQ(chunking ? 0u : 1u, delivered.size());
        EXPECT_EQ(1, mail.DisconnectOUT());
        EXPECT_EQ(std::vector<CString>{"PAY 1 0"}, delivered);
        EXPECT_EQ(1u, bank.Received().size());
    }
}

TEST_F(TransportFixture, ReceivesListsDownloadsAndDeletesOnlyAtDisconnect) {
    bank.Deliver(test::MakeBankMessage("bank@example.org", "client@example.org", "PAYANSWER 15 1 0 0",
                                       "^Time=01.01.2026 10:00:00^", {{"a.cod", std::string("x\0y", 3)}}));
    bank.Deliver(test::MakeBankMessage("bank@example.org", "client@example.org", "ATTENTION", "Текст"));
    bank.Deliver("no header end, not mail");
    for (int security : {0, 2}) {
        int port = security ? bank.Pop3sPort() : bank.Pop3Port();
        ASSERT_EQ(1, mail.ConnectIN("127.0.0.1", "client", "secret", port, security, 0, ""))
            << mail.GetLastError(0);
        ASSERT_EQ(1, mail.GetListOfMessagesIN(0));
        ASSERT_EQ(3u, mail.m_Messages.size());
        EXPECT_EQ(CString("PAYANSWER 15 1 0 0"), mail.m_Messages[0].m_sSubject);
        ASSERT_EQ(1, mail.GetMessageA(mail.m_Messages[1]));
        EXPECT_EQ(CString("Текст"), mail.m_Messages[1].m_sBody);
        EXPECT_EQ(0, mail.GetMessageA(mail.m_Messages[2]));
        std::vector<CMailMessage> bad;
        EXPECT_EQ(1, mail.GetLastErrorInfo(bad, 1));
        ASSERT_EQ(1, mail.GetMessageA(mail.m_Messages[0]));
        ASSERT_EQ(1u, mail.m_Messages[0].m_Attachments.size());
        EXPECT_EQ(std::string("x\0y", 3), std::string(mail.m_Messages[0].m_Attachments[0].Data.begin(),
                                                      mail.m_Messages[0].m_Attachments[0].Data.end()));
        if (security == 0) {
            // A connection lost before QUIT deletes nothing.
            ASSERT_EQ(1, mail.DeleteMessage(mail.m_Messages[1]));
            bank.hangUpAfterCommands = 0;
            mail.DisconnectIN();
            bank.hangUpAfterCommands = -1;
            EXPECT_EQ(3u, bank.Mailbox().size());
        } else {
            ASSERT_EQ(1, mail.DeleteMessage(mail.m_Messages[1]));
            EXPECT_EQ(3u, bank.Mailbox().size());
            EXPECT_EQ(1, mail.DisconnectIN());
            EXPECT_EQ(2u, bank.Mailbox().size());
        }
    }
}

TEST_F(TransportFixture, ReserveServersAreTriedInTheirPlacesAfterTheMainOne) {
    CTextExchange params;
    params.AddField("CounConnectAttempts", "2");
    params.AddField("SMTPReserve0", "127.0.0.2"); // nobody listens there
    params.AddField("POP3Reserve0", "127.0.0.2");
    params.AddField("SMTPReserve2", "127.0.0.1");
    params.AddField("POP3Reserve2", "127.0.0.1");
    params.AddField("ReserveServerCount", "2");
    codes.clear();
    ASSERT_EQ(1, mail.ConnectIN("127.0.0.3", "client", "secret", bank.Pop3Port(), 0, 0, params))
        << mail.GetLastError(0);
    EXPECT_EQ(5, std::count(codes.begin(), codes.end(), 6)); // main twice, reserve 0 twice, reserve 2 once
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), 7));
    mail.DisconnectIN();
}

TEST_F(TransportFixture, LocalFolderTakesTheServersPlaceAndWholeTransfersMoveIt) {
    mail.SetLocalPath(dir.native().c_str());
    mail.SetIsLocal(1);
    CMailMessage m = Message("PAY 7 0");
    ASSERT_EQ(1, mail.ConnectOUT("", "", "", 1, 0, 0, 0, ""));
    ASSERT_EQ(1, mail.SendMailMessage(m));
    EXPECT_EQ(0u, bank.ReceivedCount());
    // A message of another mailer goes as it stands, its lines of a dot too.
    const std::string raw = "From: <client@example.org>\r\nTo: <bank@example.org>\r\nSubject: RAW\r\n\r\n"
                            ".a line that begins with a dot\r\n.\r\nthe line after a dot alone\r\n";
    std::ofstream(dir.native() + "/OUT/0_raw.eml", std::ios::binary) << raw;
    ASSERT_EQ(1, mail.SendAll(1, "127.0.0.1", "client", "secret", 1, bank.SmtpPort(), 0, 0, ""));
    ASSERT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(raw, bank.Received()[0]);
    EXPECT_TRUE(std::filesystem::is_empty(dir.native() + "/OUT"));

    bank.Deliver(test::MakeBankMessage("bank@example.org", "client@example.org", "ATTENTION", "one"));
    ASSERT_EQ(1, mail.ReceiveAll(1, "127.0.0.1", "client", "secret", bank.Pop3Port(), 0, 0, 0, ""));
    EXPECT_TRUE(bank.Mailbox().empty());
    ASSERT_EQ(1, mail.GetListOfMessagesIN(0));
    ASSERT_EQ(1u, mail.m_Messages.size());
    ASSERT_EQ(1, mail.GetMessageA(mail.m_Messages[0]));
    EXPECT_EQ(CString("one"), mail.m_Messages[0].m_sBody);
    ASSERT_EQ(1, mail.DeleteMessage(mail.m_Messages[0]));
    ASSERT_EQ(1, mail.GetListOfMessagesIN(0));
    EXPECT_TRUE(mail.m_Messages.empty());
}

TEST(MailMessage, HeadersAndNamesFromOtherMailers) {
    CMailMessage m;
    std::string raw =
        "Subject: =?utf-8?B?0J/RgNC40LLQtdGC?= =?koi8-r?Q?=F0?=\r\n"
        "Content-Type: multipart/mixed; boundary=XX\r\n\r\n"
        "--XX\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: "
        "quoted-printable\r\n\r\n=D0=94=\r\na\r\n"
        "--XX\r\nContent-Disposition: attachment; filename=\"..\\..\\evil.exe\"\r\n\r\nbody\r\n--XX--\r\n";
    ASSERT_TRUE(m.Parse(raw));
    EXPECT_EQ(CString("ПриветП"), m.m_sSubject);
    EXPECT_EQ(CString("Дa"), m.m_sBody);
    ASSERT_EQ(1u, m.m_Attachments.size());
    EXPECT_EQ(CString("evil.exe"), orn::mail::SafeFileName(m.m_Attachments[0].FileName));
    for (const char* bad : {"", "..", "a/..", "c:\\x\\", "."})
        EXPECT_TRUE(orn::mail::SafeFileName(bad).IsEmpty()) << bad;
    EXPECT_FALSE(
        m.Parse("Subject: x\r\nContent-Type: multipart/mixed; boundary=Q\r\n\r\n--Q\r\n\r\nunfinished"));
}

// A name with control characters, as an encoded word or as it stands, is
// read with each of them replaced: no forged log line, no terminal escape.
TEST(MailMessage, ControlCharactersOfAFileNameAreReplaced) {
    const auto B64 = [](const std::string& s) { return orn::mail::Base64Encode(s.data(), s.size()); };
    const struct {
        std::string raw; // the name as the bank's mail writes it
        const char* read;
    } cases[] = {
        {"=?utf-8?B?" + B64("a\r\n12.00 OK b.txt") + "?=", "a__12.00 OK b.txt"},
        {"=?utf-8?B?" + B64("\x1b]0;x\x07\x1b[2Jc.zip") + "?=", "_]0;x__[2Jc.zip"},
        {"=?utf-8?Q?d=7F=01=1F.dbf?=", "d___.dbf"},
        {"e\tf.txt", "e_f.txt"},
        {"plain.txt", "plain.txt"},
    };
    for (const auto& c : cases) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse("Subject: x\r\nContent-Type: multipart/mixed; boundary=XX\r\n\r\n--XX\r\n"
                            "Content-Disposition: attachment; filename=\"" +
                            c.raw + "\"\r\n\r\nbody\r\n--XX--\r\n"))
            << c.raw;
        ASSERT_EQ(1u, m.m_Attachments.size());
        EXPECT_EQ(CString(c.read), m.m_Attachments[0].FileName) << c.raw;
        EXPECT_EQ(CString(c.read), orn::mail::SafeFileName(m.m_Attachments[0].FileName));
    }
    // A name from elsewhere (an update's header) goes through the same gate.
    EXPECT_EQ(CString("x_y_z"), orn::mail::SafeFileName("dir/x\ry\x1bz"));
    EXPECT_EQ(CString("__"), orn::mail::SafeFileName("\r\n"));
}

// Base64 of a byte at a time, as the standard writes it: the reference the
// message's parts are held to.
std::string PlainBase64Lines(const std::string& bytes) {
    const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k)
            b64 += k <= n ? abc[(v >> (18 - 6 * k)) & 63] : '=';
    }
    std::string lines;
    for (size_t i = 0; i < b64.size(); i += 76)
        lines += b64.substr(i, 76) + "\r\n";
    return lines;
}

TEST(MailMessage, BodyAndAttachmentsGoInBase64LinesOf76) {
    // Sizes around the padding (1, 2 bytes left) and the line's 57 bytes.
    for (size_t size : {0, 1, 2, 3, 4, 56, 57, 58, 59, 113, 114, 115, 116, 171, 1000}) {
        SCOPED_TRACE(size);
        std::string bytes;
        for (size_t i = 0; i < size; ++i)
            bytes += static_cast<char>((i * 131 + 7) & 0xFF);
        CMailMessage m;
        m.m_sFrom = "client@example.org";
        m.AddMultipleRecipients("bank@example.org");
        m.m_sSubject = "PAY 1 0";
        m.CreateTextMessage(std::string(size, 'a').c_str());
        m.m_Attachments.push_back({"1.cod", std::vector<BYTE>(bytes.begin(), bytes.end())});
        const std::string raw = m.Compose();

        const std::string body = PlainBase64Lines(std::string(size, 'a'));
        const std::string file = PlainBase64Lines(bytes);
        const size_t bodyAt = raw.find("Content-Transfer-Encoding: base64\r\n\r\n");
        ASSERT_NE(std::string::npos, bodyAt);
        const size_t fileAt = raw.find("filename=\"1.cod\"\r\n\r\n");
        ASSERT_NE(std::string::npos, fileAt);
        const size_t bodyStart = bodyAt + 37, fileStart = fileAt + 20;
        EXPECT_EQ(body, raw.substr(bodyStart, raw.find("--", bodyStart) - bodyStart));
        EXPECT_EQ(file, raw.substr(fileStart, raw.find("--", fileStart) - fileStart));
        std::string unbroken = file;
        unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\r'), unbroken.end());
        unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
        EXPECT_EQ(unbroken, orn::mail::Base64Encode(bytes.data(), bytes.size()));

        CMailMessage back;
        ASSERT_TRUE(back.Parse(raw));
        EXPECT_EQ(CString(std::string(size, 'a')), back.m_sBody);
        ASSERT_EQ(1u, back.m_Attachments.size());
        EXPECT_EQ(bytes, std::string(back.m_Attachments[0].Data.begin(), back.m_Attachments[0].Data.end()));
    }
}

TEST(SmtpData, LinesThatBeginWithADotAreDoubledAndTheEndFollows) {
    struct Case {
        const char* content;
        const char* sent;
    } cases[] = {
        {"", ".\r\n"},
        {"a\r\n", "a\r\n.\r\n"},
        {"a", "a\r\n.\r\n"},
        {".", "..\r\n.\r\n"},
        {".a\r\nb.\r\n..c\r\n", "..a\r\nb.\r\n...c\r\n.\r\n"},
        {"a\r\n.\r\nb", "a\r\n..\r\nb\r\n.\r\n"},
        {"a\n.b\n", "a\n..b\n.\r\n"},
        {"\r\n\r\n.", "\r\n\r\n..\r\n.\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sent, tollivane::Stuffed(c.content)) << c.content;
}

TEST(Dialup, WithoutADiallerThereIsNoConnection) {
    TollivaneV2 mail;
    EXPECT_EQ(0, mail.ConnectRAS("Bank", 0));
    EXPECT_EQ(CString(TOLLIVANE_NO_DIALUP), mail.GetLastError(1));
    EXPECT_EQ(0, mail.IsExistRAS());
    EXPECT_EQ(1, mail.DisconnectRAS());
}

} // namespace
