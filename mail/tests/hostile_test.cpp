// The mail engine against a bank server that lies, another client of the
// bank and a man in the middle: answers nobody signed, replayed, rewrapped
// for another query, client or state, of another type or putting a query
// back among the client's own states; bank-made queries of another type or
// account; POP3 messages longer than announced, too
// large or trickled; a file name too long for the disk; an archive item short
// of its claim; a server stripped of STARTTLS; mail of a kind nobody knows.
// Each session ends, says what happened, changes nothing it should not, and
// the next session against the honest bank sends and receives everything.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demobank/answers.h"
#include "hostile_pop3.h"
#include "mailworld.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

using namespace mailtest;

namespace {

namespace fs = std::filesystem;

struct HostileBank : MailWorld {
    // The answer the honest bank gives, sealed and signed.
    static std::string Sealed(const std::string& text) { return BankSeal(text, "BANKKEY"); }
    // The bank's answer to the query in the state, its lines naming them as the bank signs them.
    std::string Answer(long id, long state, const std::string& text, const char* code = "DOCANS") {
        return Mail(code, id, state, test::Bound(text, id, state));
    }
    // A message under the subject "<code> <id> <state> 0 0[ <more>]" whose attachment is the text, sealed.
    static std::string Mail(const char* code, long id, long state, const std::string& text,
                            const char* more = "", const std::string& body = "") {
        char subject[96];
        std::snprintf(subject, sizeof subject, "%s %ld %ld 0 0%s", code, id, state, more);
        return test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, body,
                                     {{"a.cod", Sealed(text)}});
    }
    long Lines(long id) { return Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id); }
    std::string Log() { return Cp1251ToUtf8(inst.dir().read("mail.log")); }
    bool Boxed(const char* text) {
        for (auto& b : boxes)
            if (b.text.Find(text) >= 0) return true;
        return false;
    }
    // The POP3 server the client reads from, with the log-on in the clear that a setting allows.
    void ReadFrom(int port, int plainLogon) {
        orn::profile::WriteInt(section, "POP3Port", port);
        orn::profile::WriteInt(section, "PlainLogon", plainLogon);
    }
    // The honest bank again: an order goes and its answer comes.
    void HonestSessionSendsAndReceives() {
        test::PointClientAt(bank);
        orn::profile::WriteInt(section, "PlainLogon", 0);
        const long order = NewOrder(17);
        const size_t sent = bank.ReceivedCount();
        RunSession(); // sent, and answered into the mailbox
        EXPECT_EQ(sent + 1, bank.ReceivedCount());
        EXPECT_EQ(18, Load(order).Err.Status);
        RunSession(); // the answer stored
        EXPECT_EQ(1, Load(order).Err.Status);
        EXPECT_LT(0, Lines(order));
    }
};

// Answers that may not be taken: nothing of them is stored, the log and the
// user are told, and an order never goes a second time because an answer said so.
TEST_F(HostileBank, AnswersThatMayNotBeTakenAreRefusedLoggedAndChangeNothing) {
    Sql("INSERT INTO OrnQueryTypes(QueryType, Name, MailCode, ShortText3, Option1, Option2) VALUES (987, "
        "'other', 'OTHERSEND', 'OTHERANS', 1, 1)");
    const std::string text = "^Time=16.12.2026 10:00:00^Result=Исполнен^";
    struct Case {
        const char* what;
        long state;
        const char* code;
        bool sealed;
        const char* reason;
        const char* more; // further subject words
    } cases[] = {
        {"unsigned, in the body", 6, "DOCANS", false, "ответ не подписан банком", ""},
        {"state 0", 0, "DOCANS", true, "состояние 0", ""},
        {"state 8", 8, "DOCANS", true, "состояние 8", ""},
        {"state 9", 9, "DOCANS", true, "состояние 9", ""},
        {"state 14", 14, "DOCANS", true, "состояние 14", ""},
        {"state 16", 16, "DOCANS", true, "состояние 16", ""},
        {"state 17", 17, "DOCANS", true, "состояние 17", ""},
        {"state 18", 18, "DOCANS", true, "состояние 18", ""},
        {"state 28", 28, "DOCANS", true, "состояние 28", ""},
        {"state 99", 99, "DOCANS", true, "состояние 99", ""},
        {"of another type", 1, "OTHERANS", true, "другого типа", ""},
        // An officer's number after the error code changes none of the checks.
        {"of another type, with an officer", 1, "OTHERANS", true, "другого типа", " 7"},
        {"state 0, with an officer", 0, "DOCANS", true, "состояние 0", " 7"},
    };
    std::vector<long> orders;
    for (const Case& c : cases) {
        // On the client's account, which no answer changes.
        const long id = NewOrder(18, "100.00", Account(3012, 12345678, 9));
        orders.push_back(id);
        char subject[64];
        std::snprintf(subject, sizeof subject, "%s %ld %ld 0 0%s", c.code, id, c.state, c.more);
        bank.Deliver(c.sealed ? Mail(c.code, id, c.state, test::Bound(text, id, c.state), c.more)
                              : test::MakeBankMessage("someone@else.example", "client@demo.example", subject,
                                                      test::Bound(text, id, c.state)));
    }
    RunSession();
    const std::string log = Log();
    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(18, Load(orders[i]).Err.Status);
        EXPECT_EQ(0, Lines(orders[i]));
        EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8(cases[i].reason))) << log;
    }
    EXPECT_EQ(0u, bank.ReceivedCount()); // no order went again
    EXPECT_TRUE(Boxed("Отклонены ответы банка"));
    EXPECT_EQ(std::string::npos, log.find("Исполнен"));

    // The bank's own answers to the same orders are stored, with an officer's number too.
    for (size_t i = 0; i < orders.size(); ++i)
        bank.Deliver(Mail("DOCANS", orders[i], 1,
                          test::Bound("^Time=16.12.2026 11:00:00^Result=Принято^", orders[i], 1),
                          i % 2 ? " 7" : ""));
    RunSession();
    for (long id : orders) {
        EXPECT_EQ(1, Load(id).Err.Status) << id;
        EXPECT_EQ(3012, Load(id).Account.GetBalance()) << id; // the order's account stays
    }
    HonestSessionSendsAndReceives();
}

// The same signed answer under a new Message-ID, in the same session or a
// later one, adds nothing; its message goes as handled.
TEST_F(HostileBank, AReplayedAnswerIsStoredOnce) {
    const long id = NewOrder(18);
    const std::string text = "^Time=16.12.2026 10:00:00^Result=Принято^";
    bank.Deliver(Answer(id, 1, text));
    bank.Deliver(Answer(id, 1, text));
    RunSession(0, 1);
    const long stored = Lines(id);
    EXPECT_EQ(8, stored); // Time, Result, the query, client and state, and the signer's three lines
    EXPECT_TRUE(bank.Mailbox().empty());
    bank.Deliver(Answer(id, 1, text));
    RunSession(0, 1);
    EXPECT_EQ(stored, Lines(id));
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("повтор не сохраняется")));
    HonestSessionSendsAndReceives();
}

// A message longer than the server announced, longer than the setting allows,
// or trickled, is cut off and reported once; the answer behind it is stored
// and the waiting order goes.
TEST_F(HostileBank, APop3MessageBeyondItsBoundsIsCutOffAndTheSessionGoesOn) {
    using Send = mailtest::HostilePop3::Send;
    const std::string filler(3 * 1024 * 1024, 'x');
    struct Case {
        const char* what;
        Send send;
        size_t size, announced;
    } cases[] = {
        {"longer than announced", Send::Longer, 3 * 1024 * 1024, 300},
        {"longer than the setting allows", Send::Honest, 200 * 1024, 0},
        {"trickled", Send::Trickle, 1000, 0},
    };
    orn::profile::WriteInt(section, "MaxMessageSize", 100 * 1024);
    orn::profile::WriteInt(section, "MessageSeconds", 2);
    size_t cut = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        mailtest::HostilePop3 pop3;
        const long answered = NewOrder(18), waiting = NewOrder(17);
        pop3.Add({test::MakeBankMessage("bank@bank.example", "client@demo.example", "ATTENTION",
                                        filler.substr(0, c.size)),
                  c.send, c.announced});
        pop3.Add({Answer(answered, 1, "^Time=16.12.2026 10:00:00^Result=Принято^"), Send::Honest, 0});
        ReadFrom(pop3.Port(), 1);
        const size_t sent = bank.ReceivedCount();
        RunSession();
        EXPECT_EQ(sent + 1, bank.ReceivedCount());
        EXPECT_EQ(18, Load(waiting).Err.Status);
        EXPECT_EQ(1, Load(answered).Err.Status);
        EXPECT_EQ(1u, pop3.Count()); // the cut message stays for the user to delete
        const std::string log = Log();
        size_t cuts = 0;
        for (size_t at = log.find("cut off"); at != std::string::npos; at = log.find("cut off", at + 1))
            ++cuts;
        EXPECT_EQ(++cut, cuts) << log;
        int reported = 0;
        for (auto& b : boxes)
            if (b.text.Find("Удалить необработанные") >= 0 && b.text.Find("ATTENTION") >= 0) ++reported;
        EXPECT_EQ(1, reported);
    }
    HonestSessionSendsAndReceives();
}

// A size the server gives falsely makes the receive log's share stop at 100 %.
TEST_F(HostileBank, TheReceiveLogNeverCountsOverAHundredPercent) {
    mailtest::HostilePop3 pop3;
    const std::string raw = test::MakeBankMessage("bank@bank.example", "client@demo.example", "ATTENTION",
                                                  std::string(300 * 1024, 'x'));
    pop3.Add({raw, mailtest::HostilePop3::Send::Longer, raw.size() / 2 + 100});
    ReadFrom(pop3.Port(), 1);
    RunSession(0, 1);
    const std::string log = Log();
    size_t shares = 0;
    for (size_t at = log.find("%"); at != std::string::npos; at = log.find("%", at + 1)) {
        size_t from = at;
        while (from > 0 && std::isdigit(static_cast<unsigned char>(log[from - 1])))
            --from;
        if (from == at) continue;
        ++shares;
        EXPECT_LE(std::stol(log.substr(from, at - from)), 100) << log;
    }
    EXPECT_LT(0u, shares) << log;
    HonestSessionSendsAndReceives();
}

// A file whose name the disk cannot take is kept under its shortened name;
// the session ends and the waiting order goes.
TEST_F(HostileBank, AFileWithANameTooLongForTheDiskIsKeptUnderAShorterOne) {
    const long waiting = NewOrder(17);
    const std::string name = std::string(300, 'a') + ".txt";
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "FILE_FROM_BANK", "",
                                       {{name, "statement"}}));
    RunSession();
    EXPECT_EQ(18, Load(waiting).Err.Status);
    EXPECT_TRUE(bank.Mailbox().empty() || bank.Mailbox().size() == 1); // the order's answer may wait
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(inst.dir().native("tmp/FilesFromBank")))
        kept.push_back(e.path().filename().string());
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(120u, kept[0].size());
    EXPECT_EQ(".txt", kept[0].substr(kept[0].size() - 4));
    EXPECT_EQ("statement", inst.dir().read(("tmp/FilesFromBank/" + kept[0]).c_str()));
    HonestSessionSendsAndReceives();
}

// An archive item holding less than its claimed size is damaged: nothing of it
// is saved; an honest archive beside it is.
TEST_F(HostileBank, AnArchiveItemShortOfItsClaimIsNotSaved) {
    std::string lying = Zip({{"st.txt", "eleven byte"}});
    // The item claims 8 MB, in its local header and in the central directory.
    auto claim = [&](const char* signature, size_t offset) {
        for (size_t at = lying.find(signature, 0, 4); at != std::string::npos;
             at = lying.find(signature, at + 4, 4)) {
            const std::string size = Le32(8u * 1024 * 1024);
            lying.replace(at + offset, 4, size);
        }
    };
    claim("PK\x03\x04", 22);
    claim("PK\x01\x02", 24);
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "FILE_FROM_BANK_CRYPT", "",
                                       {{"st.txt.zip", Sealed(lying)}}));
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "FILE_FROM_BANK_CRYPT", "",
                                       {{"ok.txt.zip", Sealed(Zip({{"ok.txt", "honest"}}))}}));
    RunSession(0, 1);
    EXPECT_FALSE(fs::exists(inst.dir().native("tmp/FilesFromBank/st.txt")));
    EXPECT_EQ("honest", inst.dir().read("tmp/FilesFromBank/ok.txt"));
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("Архив st.txt.zip поврежден"))) << Log();
    HonestSessionSendsAndReceives();
}

// A server (or a man in the middle) that offers no STARTTLS gets no password
// and no order, unless the setting says the log-on may go in the clear.
TEST_F(HostileBank, NoPasswordGoesInTheClearUnlessTheSettingSaysSo) {
    test::TempDir dir("orn-stripped");
    auto options = test::LoopbackBank::TestOptions();
    options.offerStartTls = false;
    options.implicitTls = false;
    test::LoopbackBank stripped(dir.native(), options);
    test::PointClientAt(stripped);
    const long order = NewOrder(17);
    RunSession();
    EXPECT_FALSE(stripped.sawAuthInClear);
    EXPECT_EQ(0u, stripped.ReceivedCount());
    EXPECT_NE(18, Load(order).Err.Status);
    EXPECT_NE(std::string::npos, Log().find("STARTTLS")) << Log();
    EXPECT_NE(std::string::npos, Log().find("POP3")) << Log();

    orn::profile::WriteInt(section, "PlainLogon", 1);
    Sql("UPDATE OrnQuery SET Status = 17, ErrorType = 0, ErrorCode = 0");
    RunSession(1, 0);
    EXPECT_TRUE(stripped.sawAuthInClear); // asked for
    EXPECT_EQ(1u, stripped.ReceivedCount());
    HonestSessionSendsAndReceives();
}

// Receiving that fails does not keep the orders back.
TEST_F(HostileBank, OrdersGoWhenReceivingFails) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a));
    ASSERT_EQ(0, ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len));
    ::close(fd); // nobody listens there
    ReadFrom(ntohs(a.sin_port), 0);
    const long order = NewOrder(17);
    RunSession();
    EXPECT_EQ(18, Load(order).Err.Status);
    EXPECT_EQ(1u, bank.ReceivedCount());
    HonestSessionSendsAndReceives();
}

// Mail of a kind nobody handles is kept once beside the files from the bank
// and goes from the server.
TEST_F(HostileBank, UnknownMailIsKeptOnceAndDeleted) {
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 1 2", "привет"));
    RunSession(0, 1);
    EXPECT_TRUE(bank.Mailbox().empty());
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(inst.dir().native("tmp/FilesFromBank")))
        kept.push_back(inst.dir().read(("tmp/FilesFromBank/" + e.path().filename().string()).c_str()));
    ASSERT_EQ(1u, kept.size());
    EXPECT_NE(std::string::npos, kept[0].find("Subject: HELLO 1 2"));
    RunSession(0, 1);
    EXPECT_EQ(1, std::distance(fs::directory_iterator(inst.dir().native("tmp/FilesFromBank")),
                               fs::directory_iterator()));
    HonestSessionSendsAndReceives();
}

// The bank's signature binds the answer to the query, the client and the
// state its lines name: the subject, which nobody signs, cannot move it.
// Another client rewraps the bank's answer to him, a man in the middle sends
// the bank's refusal of one order again naming another as executed.
TEST_F(HostileBank, ASignedAnswerCountsOnlyForTheQueryClientAndStateItNames) {
    OfficeBoundLines(true);
    const std::string refusal = "^Time=16.12.2026 10:00:00^Result=Отказано^Reason=нет денег^";
    const long a = NewOrder(18), b = NewOrder(18), next = NewOrder(18);
    const struct {
        const char* what;
        long id, state;
        std::string text;
        const char* reason;
    } cases[] = {
        {"the refusal of A naming B", b, 6, test::Bound(refusal, a, 20), "относится к запросу ID"},
        {"another client's answer", a, 6, refusal + demobank::BindingItems(a, "OTHER", 6), "другому клиенту"},
        {"the refusal of A as executed", a, 6, test::Bound(refusal, a, 20), "называет состояние 20"},
        {"no lines where the bank signs them", b, 6, refusal, "не называет запрос"},
        {"some of the lines", b, 6, refusal + "AnswerQueryID=" + std::to_string(b) + "^",
         "не называет запрос"},
    };
    for (const auto& c : cases)
        bank.Deliver(Mail("DOCANS", c.id, c.state, c.text));
    bank.Deliver(Answer(next, 6, "^Time=16.12.2026 10:00:00^Result=Исполнен^"));
    RunSession(0, 1);
    const std::string log = Log();
    for (const auto& c : cases)
        EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8(c.reason))) << c.what << "\n" << log;
    for (long id : {a, b}) {
        EXPECT_EQ(18, Load(id).Err.Status) << id;
        EXPECT_EQ(0, Lines(id)) << id;
    }
    EXPECT_EQ(6, Load(next).Err.Status);                // the session went on to the next message
    EXPECT_EQ(std::size(cases), bank.Mailbox().size()); // kept for the user to delete
    EXPECT_TRUE(Boxed("Отклонены ответы банка"));

    // The bank's own answers to the same orders are taken.
    bank.Deliver(Answer(a, 20, refusal));
    bank.Deliver(Answer(b, 6, "^Time=16.12.2026 11:00:00^Result=Исполнен^"));
    RunSession(0, 1);
    EXPECT_EQ(20, Load(a).Err.Status);
    EXPECT_EQ(6, Load(b).Err.Status);
    HonestSessionSendsAndReceives();
}

// Where the bank names nothing in its signed lines, the signed bytes taken
// for one query are never taken for another.
TEST_F(HostileBank, SignedBytesTakenForOneQueryAreNeverTakenForAnother) {
    OfficeBoundLines(false); // a bank that names nothing in its lines
    const long a = NewOrder(18), b = NewOrder(18);
    const std::string executed = "^Time=16.12.2026 10:00:00^Result=Исполнен^";
    bank.Deliver(Mail("DOCANS", a, 6, executed));
    RunSession(0, 1);
    EXPECT_EQ(6, Load(a).Err.Status);
    bank.Deliver(Mail("DOCANS", b, 6, executed));
    RunSession(0, 1);
    EXPECT_EQ(18, Load(b).Err.Status);
    EXPECT_EQ(0, Lines(b));
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("уже принят для другого запроса"))) << Log();
    EXPECT_EQ(1u, bank.Mailbox().size());
    HonestSessionSendsAndReceives();
}

// A block the bank makes that is not well formed goes from the server with
// its log line and no message box, whatever the binding lines: the format
// check comes first. A well-formed one is still bound.
TEST_F(HostileBank, AMalformedBankMadeBlockIsDeletedWithItsFormatsReason) {
    OfficeBoundLines(true);
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no closing block", "^PER_SEND=1^QueryType=25^Acc=3012123456789^INPARAM=Summa=5.00^Result=Новый^",
         "не найден обязательный блок PER_SEND=0"},
        {"no parameters' mark", "^PER_SEND=1^QueryType=25^Acc=3012123456789^INPARAM^PER_SEND=0^Result=Новый^",
         "не найдена метка INPARAM="},
        {"the header cut", "^PER_SEND=1^QueryType^", "нарушен формат блока PER_SEND=1"},
    };
    for (const auto& c : cases)
        bank.Deliver(Mail("DOCANS", 0, 13, test::Bound(c.text, 0, 13)));
    // Well formed, and naming another client: the binding check refuses it.
    bank.Deliver(
        Mail("DOCANS", 0, 13,
             "^PER_SEND=1^QueryType=25^Acc=3012123456789^INPARAM=Summa=5.00^PER_SEND=0^Result=Новый^" +
                 demobank::BindingItems(0, "OTHER", 13)));
    const long before = Count("SELECT count(*) FROM OrnQuery");
    RunSession(0, 1);
    const std::string log = Log();
    for (const auto& c : cases)
        EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8(c.reason))) << c.what << "\n" << log;
    EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8("другому клиенту"))) << log;
    EXPECT_EQ(before, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(1u, bank.Mailbox().size()); // the bound one refused, for the user
    for (auto& b : boxes)
        for (const auto& c : cases)
            EXPECT_LT(b.text.Find(c.reason), 0) << c.what;
}

// A query the bank makes is of the type whose answer code it came under, on
// an account of the client's named whole; the same document again is stored once.
TEST_F(HostileBank, ABankMadeQueryIsOfItsCodesTypeOnTheClientsAccountAndStoredOnce) {
    auto block = [](long type, const char* account) {
        return test::Bound("^PER_SEND=1^QueryType=" + std::to_string(type) + "^Acc=" + account +
                               "^INPARAM=Summa=5.00^PER_SEND=0^Result=Новый^",
                           0, 13);
    };
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a payment order under the code of type 25", block(9, "3012123456789"), "называет тип 9"},
        {"an account the client does not hold", block(25, "3012000000001"), "которого нет у клиента"},
        {"the client's account going on", block(25, "30121234567890000"), "которого нет у клиента"},
        {"the client's account and a digit", block(25, "30121234567891"), "которого нет у клиента"},
        {"27 digits", block(25, "301212345678900000000000000"), "которого нет у клиента"},
        {"spaced, a digit after", block(25, "3012 12345678 9 5"), "которого нет у клиента"},
    };
    for (const auto& c : cases)
        bank.Deliver(Mail("DOCANS", 0, 13, c.text));
    const std::string genuine = block(25, "3012123456789");
    bank.Deliver(Mail("DOCANS", 0, 13, genuine));
    bank.Deliver(Mail("DOCANS", 0, 13, genuine)); // again, under a new Message-ID
    const long before = Count("SELECT count(*) FROM OrnQuery");
    RunSession(0, 1);
    const std::string log = Log();
    for (const auto& c : cases)
        EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8(c.reason))) << c.what << "\n" << log;
    EXPECT_EQ(before + 1, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 25 AND AccBalance = 3012 AND "
                       "AccClient = 12345678 AND ID = (SELECT max(ID) FROM OrnQuery)"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 9"));
    bank.Deliver(Mail("DOCANS", 0, 13, genuine));
    RunSession(0, 1);
    EXPECT_EQ(before + 1, Count("SELECT count(*) FROM OrnQuery"));
    HonestSessionSendsAndReceives();
}

} // namespace
