// What the bank sent once is taken once, whoever sends it again and however:
// an answer under a new Message-ID is no answer of the session's, the bytes
// of an answer stored before the content marks are taken for no other order,
// an exchange object's message with any signed attachment taken before adds
// nothing, the bank's text comes once and a text nobody signed is kept marked
// as such; mail nobody knows is kept within bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "database/schema.h"
#include "database/serverrights.h"
#include "demobank/mailserver.h"
#include "mail/paramsheet.h"
#include "mail/resource.h"
#include "mail/sendclaims.h"
#include "mailworld.h"
#include "platform/win/codepage.h"

using namespace mailtest;

namespace {

namespace fs = std::filesystem;

struct Replay : MailWorld {
    static std::string Sealed(const std::string& text) { return BankSeal(text, "BANKKEY"); }
    // A message under the subject with the attachments, under the Message-ID.
    std::string Mail(const std::string& subject,
                     const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& messageId, const std::string& body = "") {
        return demobank::ComposeBankMessage("bank@bank.example", "client@demo.example", subject, body, files,
                                            messageId);
    }
    std::string Answer(long id, long state, const std::string& text, const std::string& messageId) {
        return Mail("DOCANS " + std::to_string(id) + " " + std::to_string(state) + " 0 0",
                    {{"a.cod", Sealed(text)}}, messageId);
    }
    long Lines(long id) { return Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id); }
    std::string Log() { return Cp1251ToUtf8(inst.dir().read("mail.log")); }
    bool Answered(long id) {
        return std::find(answered.begin(), answered.end(), DWORD(id)) != answered.end();
    }
    // A statement the office's users may not make, by the cluster's owner on the server.
    void OwnerSql(const std::string& text) {
        if (test::OnDatabaseServer())
            test::ServerOwnerSql(text);
        else
            Sql(text.c_str());
    }
    // The time now, as the engine writes a mark's.
    static std::string Now() {
        return test::OnDatabaseServer() ? "to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS.MS')"
                                        : "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')";
    }
    std::vector<std::string> Marks(const char* like) {
        std::vector<std::string> out;
        MarvoSql& sql = test::database();
        sql.SetLangCmd("SELECT MessageID FROM OrnMailProcessed WHERE MessageID LIKE ?");
        sql.SetParam("@MessageID", like);
        char key[256] = {};
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    sql.Flush();
                    sql.Bind(key, 255);
                    while (sql.Fetch())
                        out.emplace_back(key);
                }
        return out;
    }
};

// The same answer again under a new Message-ID is stored once and is none
// of the session's answered queries, so that nothing announces or exports it
// again; alone in its session or beside the first.
TEST_F(Replay, AReplayedAnswerIsNoneOfTheSessionsAnsweredQueries) {
    const long a = NewOrder(18);
    const std::string executed = test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", a, 6);
    bank.Deliver(Answer(a, 6, executed, "<a.1@bank.example>"));
    bank.Deliver(Answer(a, 6, executed, "<a.2@bank.example>"));
    RunSession(0, 1);
    EXPECT_EQ(6, Load(a).Err.Status);
    EXPECT_EQ(std::vector<DWORD>{DWORD(a)}, answered);
    const long lines = Lines(a);
    EXPECT_LT(0, lines);
    bank.Deliver(Answer(a, 6, executed, "<a.3@bank.example>"));
    RunSession(0, 1);
    EXPECT_FALSE(Answered(a));
    EXPECT_EQ(lines, Lines(a));
    EXPECT_TRUE(bank.Mailbox().empty()); // the replays go from the server
}

// The very message stored before, by this session or another that died
// before deleting it, is known by one look-up before its query is read or
// its content opened: it goes as a replay, even while the content could not
// be opened at all; one whose query is gone since is listed unknown as
// before. On a server a message another session stores now is left to it
// unopened, and taken by the next session when that one dies before its
// commit.
TEST_F(Replay, TheSameMessageStoredBeforeGoesBeforeItsContentIsOpened) {
    const long a = NewOrder(18), gone = NewOrder(18);
    const std::string first = Answer(a, 6, test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", a, 6),
                                     "<same.1@bank.example>");
    const std::string second = Answer(
        gone, 6, test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", gone, 6), "<same.2@bank.example>");
    bank.Deliver(first);
    bank.Deliver(second);
    RunSession(0, 1);
    ASSERT_EQ(6, Load(a).Err.Status);
    ASSERT_EQ(6, Load(gone).Err.Status);
    ASSERT_TRUE(bank.Mailbox().empty());
    const long lines = Lines(a);
    for (const char* table : {"OrnQueryAnswer", "OrnQueryInputParam"})
        OwnerSql(std::string("DELETE FROM ") + table + " WHERE QueryID = " + std::to_string(gone));
    OwnerSql("DELETE FROM OrnQuery WHERE ID = " + std::to_string(gone));
    bank.Deliver(first);
    bank.Deliver(second);
    inst.writeFile("mail.log", "");
    setenv("ORN_TESTCRYPTO_FAIL", "1", 1);
    RunSession(0, 1);
    unsetenv("ORN_TESTCRYPTO_FAIL");
    EXPECT_EQ(lines, Lines(a));
    EXPECT_FALSE(Answered(a));
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("ответ уже сохранен, повтор не сохраняется")))
        << Log();
    EXPECT_EQ(std::string::npos, Log().find(Cp1251ToUtf8("криптозащиты"))) << Log();
    EXPECT_EQ(std::vector<std::string>{second}, bank.Mailbox());
    if (!test::OnDatabaseServer()) return;
    // Another session stores the message now: its mark, not yet committed, is held.
    const long b = NewOrder(18);
    const std::string third = Answer(b, 6, test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", b, 6),
                                     "<same.3@bank.example>");
    CMailMessage held;
    ASSERT_TRUE(held.Parse(third));
    bank.Deliver(third);
    inst.writeFile("mail.log", "");
    {
        const auto hold = test::HoldInServerDatabase(
            "INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('" +
            std::string(CQueryWnd::ReceivedKey(held).GetString()) + "', '2026-12-16')");
        RunSession(0, 1);
    }
    EXPECT_EQ(18, Load(b).Err.Status);
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("ответ сохраняет другой сеанс связи"))) << Log();
    EXPECT_EQ(std::string::npos, Log().find("ERROR")) << Log();
    RunSession(0, 1);
    EXPECT_EQ(6, Load(b).Err.Status);
    EXPECT_EQ(std::vector<std::string>{second}, bank.Mailbox());
}

// Sessions walking one mailbox at once: a message another session stored
// and takes from the server as it ends, or stores this moment, is not
// fetched again; one whose session is known to have ended (an earlier one
// of this process), whose first mark is older than ten minutes, or whose
// mark's time has not come is fetched and goes as a replay.
TEST_F(Replay, AMessageAnotherRunningSessionHoldsIsNotFetchedAgain) {
    const long a = NewOrder(18);
    const std::string answer = Answer(a, 6, test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", a, 6),
                                      "<held.1@bank.example>");
    std::atomic<int> fetched{0};
    bank.OnCommand([&](const std::string& verb) {
        if (verb == "RETR") ++fetched;
    });
    bank.Deliver(answer);
    RunSession(0, 1);
    ASSERT_EQ(6, Load(a).Err.Status);
    ASSERT_TRUE(bank.Mailbox().empty());
    CMailMessage message;
    ASSERT_TRUE(message.Parse(answer));
    const std::string digest = CQueryWnd::ListedDigest(message).GetString();
    // The storing session left its mark of the message as the server lists it.
    ASSERT_EQ(1u, Marks(("listed:%/%:" + digest).c_str()).size());
    const long lines = Lines(a);
    struct Case {
        const char* what;
        std::string session; // the mark's session, empty for none
        const char* time;    // its time, "now" for the database's
        bool held;           // the shared mark held by a storing not yet committed (server)
        bool fetched;
    };
    const Case cases[] = {
        {"a session of another computer, now", "elsewhere.example/4242:1/1.00000000", "now", false, false},
        {"an earlier session of this process", brennox::NewSessionName(), "now", false, true},
        {"a session of another computer, long ago", "elsewhere.example/4242:1/2.00000000",
         "2026-12-16 10:00:00.000", false, true},
        {"a session of another computer, in the future", "elsewhere.example/4242:1/3.00000000",
         "2999-01-01 00:00:00.000", false, true},
        {"another session storing it now", "", "", true, false},
    };
    for (const Case& c : cases) {
        if (c.held && !test::OnDatabaseServer()) continue;
        SCOPED_TRACE(c.what);
        // A mark of the case's own time only: the marks of the case before go.
        OwnerSql("DELETE FROM OrnMailProcessed WHERE MessageID LIKE 'listed:%'");
        // Another session's mark, as the exchange wrote it.
        if (!c.session.empty())
            OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('listed:" + c.session + ":" + digest +
                     "', " + (std::string(c.time) == "now" ? Now() : "'" + std::string(c.time) + "'") + ")");
        bank.Deliver(answer);
        inst.writeFile("mail.log", "");
        fetched = 0;
        {
            const auto hold =
                c.held ? test::HoldInServerDatabase(
                             "INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('listed:" + digest +
                             "', '2026-12-16')")
                       : nullptr;
            RunSession(0, 1);
        }
        EXPECT_EQ(c.fetched ? 1 : 0, fetched.load());
        EXPECT_EQ(lines, Lines(a));
        EXPECT_EQ(std::string::npos, Log().find("ERROR")) << Log();
        if (c.fetched) {
            EXPECT_TRUE(bank.Mailbox().empty());
            EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("ответ уже сохранен"))) << Log();
        } else {
            // Left on the server for the session that holds it.
            EXPECT_EQ(std::vector<std::string>{answer}, bank.Mailbox());
            EXPECT_NE(std::string::npos,
                      Log().find(Cp1251ToUtf8(c.held ? "ответ сохраняет другой сеанс связи"
                                                     : "ответ сохранен другим сеансом связи")))
                << Log();
            // The next session, that one gone: fetched and gone as a replay.
            OwnerSql("DELETE FROM OrnMailProcessed WHERE MessageID LIKE 'listed:%'");
            RunSession(0, 1);
            EXPECT_TRUE(bank.Mailbox().empty());
            EXPECT_EQ(lines, Lines(a));
        }
    }
}

// Sessions walking the mailbox side by side: the messages of a running
// session, found by the look-up of the first message's marks, are passed
// over unfetched; the message this session fetches is held against the
// others while it is fetched (on a server: another session trying its mark
// then is told it is taken), and nothing of that hold is stored.
TEST_F(Replay, WhatAnotherSessionHoldsIsPassedOverAndWhatThisOneFetchesIsHeld) {
    std::vector<long> orders;
    std::vector<std::string> answers;
    for (int i = 0; i < 3; ++i) {
        orders.push_back(NewOrder(18));
        answers.push_back(Answer(orders[i], 6,
                                 test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", orders[i], 6),
                                 "<side." + std::to_string(i) + "@bank.example>"));
    }
    std::vector<std::string> digests;
    for (const std::string& a : answers) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse(a));
        digests.emplace_back(CQueryWnd::ListedDigest(m).GetString());
    }
    // The second and third stored by a session of another computer, running.
    for (size_t i = 1; i < 3; ++i)
        OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES "
                 "('listed:elsewhere.example/4242:1/7.00000000:" +
                 digests[i] + "', " + Now() + ")");
    for (const std::string& a : answers)
        bank.Deliver(a);
    std::atomic<int> fetched{0};
    int taken = -1; // on a server: whether another session's try of the mark was refused as the message came
    bank.OnCommand([&](const std::string& verb) {
        if (verb != "RETR" || fetched++ > 0 || !test::OnDatabaseServer()) return;
        try {
            test::ServerOwnerSql(
                "BEGIN; SET LOCAL lock_timeout = '200ms'; INSERT INTO OrnMailProcessed(MessageID, "
                "DateIn) VALUES ('listed:" +
                digests[0] + "', '2026-12-16'); ROLLBACK");
            taken = 0;
        } catch (...) {
            taken = 1;
        }
    });
    RunSession(0, 1);
    bank.OnCommand(nullptr);
    EXPECT_EQ(1, fetched.load());
    EXPECT_EQ(6, Load(orders[0]).Err.Status);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(18, Load(orders[i]).Err.Status);
    EXPECT_EQ((std::vector<std::string>{answers[1], answers[2]}), bank.Mailbox());
    EXPECT_EQ(std::string::npos, Log().find("ERROR")) << Log();
    if (test::OnDatabaseServer()) {
        EXPECT_EQ(1, taken) << "another session could take the mark of the message being fetched";
        // The shared mark is the stored answer's own, once.
        EXPECT_EQ(1u, Marks(("listed:" + digests[0]).c_str()).size());
    }
}

// On a server, while another session stores an earlier answer of an order,
// the order's later answers stay on the bank's server with it, never taken
// before it; the other orders' answers are taken. The next session, once
// that one died before its commit, takes the order's answers in their order.
TEST_F(Replay, AnOrdersLaterAnswerWaitsWhileAnotherSessionStoresAnEarlierOne) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "sessions store side by side on a server";
    const long a = NewOrder(18), other = NewOrder(18);
    const std::string accepted = Answer(a, 1, test::Bound("^Time=16.12.2026 09:00:00^Result=Принят^", a, 1),
                                        "<early.1@bank.example>");
    const std::string executed = Answer(
        a, 6, test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", a, 6), "<early.2@bank.example>");
    const std::string elsewhere = Answer(
        other, 6, test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", other, 6), "<early.3@bank.example>");
    for (const std::string* m : {&accepted, &executed, &elsewhere})
        bank.Deliver(*m);
    CMailMessage held;
    ASSERT_TRUE(held.Parse(accepted));
    {
        const auto hold = test::HoldInServerDatabase(
            "INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('" +
            std::string(CQueryWnd::ReceivedKey(held).GetString()) + "', '2026-12-16')");
        RunSession(0, 1);
    }
    EXPECT_EQ(18, Load(a).Err.Status);
    EXPECT_EQ(0, Lines(a));
    EXPECT_EQ(6, Load(other).Err.Status);
    EXPECT_EQ((std::vector<std::string>{accepted, executed}), bank.Mailbox());
    EXPECT_EQ(std::string::npos, Log().find("ERROR")) << Log();
    RunSession(0, 1);
    EXPECT_EQ(6, Load(a).Err.Status);
    for (const char* line : {"%Result=Принят%", "%Result=Исполнен%"})
        EXPECT_EQ(1, Count(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam LIKE '" +
                            std::string(line) + "'")
                               .c_str(),
                           const_cast<long*>(&a)))
            << line;
    EXPECT_TRUE(bank.Mailbox().empty());
}

// An answer stored before each signed attachment had its own mark is known
// by its content's mark alone: its bytes are taken for no other order.
TEST_F(Replay, TheBytesOfAnAnswerStoredBeforeTheMarksAreTakenForNoOtherOrder) {
    OfficeBoundLines(false); // a bank that names nothing in its lines
    const long a = NewOrder(18), b = NewOrder(18);
    const std::string executed = "^Time=16.12.2026 10:00:00^Result=Исполнен^";
    bank.Deliver(Answer(a, 6, executed, "<old.1@bank.example>"));
    RunSession(0, 1);
    ASSERT_EQ(6, Load(a).Err.Status);
    // The marks as the earlier program left them: the answer's content for its query.
    const std::vector<std::string> text = Marks("text:%");
    ASSERT_EQ(1u, text.size());
    const std::string digest = text[0].substr(text[0].rfind(':') + 1);
    OwnerSql("DELETE FROM OrnMailProcessed WHERE MessageID LIKE 'text:%' OR MessageID LIKE 'signed:%' OR "
             "MessageID LIKE 'answer:%'");
    OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('answer:" + std::to_string(a) + ":" +
             digest + "', '2026-12-16')");
    bank.Deliver(Answer(b, 6, executed, "<old.2@bank.example>"));
    RunSession(0, 1);
    EXPECT_EQ(18, Load(b).Err.Status);
    EXPECT_EQ(0, Lines(b));
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("уже принят для другого запроса"))) << Log();
    EXPECT_EQ(1u, bank.Mailbox().size());
}

// An answer and a refusal an older program stored, lying on the bank's
// server again (a session cut before it deleted them) after the database was
// brought up: each known as a repeat and deleted, no answer line doubled, the
// refusal's order not told as one never sent. The program of schema 46 marked
// a stored message by its Message-ID alone; that of schema 73 marked its
// content for its query too ("answer:"), which a refusal under a new
// Message-ID is known by once its order counts as sent.
TEST_F(Replay, AnswersAndRefusalsAnOlderProgramStoredAreKnownAgainAfterTheUpgrade) {
    OfficeBoundLines(false); // as the program tells an office whose bank does not sign them
    struct Case {
        const char* program;
        bool contentMarks; // the older program's "answer:" marks
    } cases[] = {{"schema 46", false}, {"schema 73", true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const long a = NewOrder(18), r = NewOrder(18);
        const std::string prefix = "<older." + std::to_string(++n);
        const std::string accepted =
            Answer(a, 6, "^Time=16.12.2026 10:00:00^Result=Исполнен^", prefix + ".a@bank.example>");
        const std::string refusalText = "^Time=16.12.2026 10:00:00^Result=Отказано^Reason=Неверный счет^";
        const std::string refused = Answer(r, 20, refusalText, prefix + ".r@bank.example>");
        bank.Deliver(accepted);
        bank.Deliver(refused);
        RunSession(0, 1);
        ASSERT_EQ(6, Load(a).Err.Status);
        ASSERT_EQ(20, Load(r).Err.Status);
        ASSERT_TRUE(bank.Mailbox().empty());
        const long linesA = Lines(a), linesR = Lines(r);
        ASSERT_LT(0, linesA);
        ASSERT_LT(0, linesR);
        // The marks as the older program left them.
        std::vector<std::string> older;
        if (c.contentMarks)
            for (long id : {a, r}) {
                const std::vector<std::string> text = Marks(("text:" + std::to_string(id) + ":%").c_str());
                ASSERT_EQ(1u, text.size());
                older.push_back("answer:" + std::to_string(id) + text[0].substr(text[0].rfind(':')));
            }
        OwnerSql("DELETE FROM OrnMailProcessed WHERE MessageID NOT LIKE 'restored:%'");
        for (const std::string& mark : older)
            OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('" + mark + "', '2026-12-16')");
        for (const char* id : {".a@bank.example>", ".r@bank.example>"})
            OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('" + prefix + id +
                     "', '2026-12-16')");
        // The database brought up from the schema before the marks were named anew.
        const auto& steps = orn::db::SchemaSteps();
        size_t step = steps.size();
        for (size_t i = 0; i < steps.size(); ++i)
            if (auto* fn = steps[i].target<void (*)(orn::db::Database&)>();
                fn && *fn == &orn::db::NameOlderMessageIdMarks)
                step = i;
        ASSERT_LT(step, steps.size());
        OwnerSql("UPDATE SchemaVersion SET Version = " + std::to_string(step));
        if (test::OnDatabaseServer()) {
            // As make-database brings an office's database up.
            MarvoSql& sql = test::database();
            sql.SetLangCmd("SELECT current_database()");
            char name[256] = {};
            if (sql.Send())
                while (sql.Exec())
                    if (sql.ResType == CS_ROW_RESULT) {
                        sql.Flush();
                        sql.Bind(name, 255);
                        while (sql.Fetch()) {
                        }
                    }
            orn::db::ServerSettings maker;
            maker.host = std::getenv("ORN_TEST_PG_HOST");
            maker.port = std::atoi(std::getenv("ORN_TEST_PG_PORT"));
            if (const char* user = std::getenv("ORN_TEST_PG_USER")) maker.user = user;
            maker.database = "postgres";
            maker.sslmode = "disable";
            ASSERT_NO_THROW(orn::db::MakeOfficeDatabase(maker, name));
        } else {
            MarvoSql upgrade;
            ASSERT_TRUE(upgrade.CreateConnect());
            upgrade.ShutConnection();
        }
        ASSERT_EQ(static_cast<long>(steps.size()), Count("SELECT Version FROM SchemaVersion"));
        EXPECT_EQ(2u, Marks("message-id:%").size());
        EXPECT_TRUE(Marks("<%").empty());
        bank.Deliver(accepted);
        bank.Deliver(refused);
        if (c.contentMarks) // the bank's refusal again, under a Message-ID of its own
            bank.Deliver(Answer(r, 20, refusalText, prefix + ".r2@bank.example>"));
        inst.writeFile("mail.log", "");
        RunSession(0, 1);
        EXPECT_EQ(6, Load(a).Err.Status);
        EXPECT_EQ(20, Load(r).Err.Status);
        EXPECT_EQ(linesA, Lines(a));
        EXPECT_EQ(linesR, Lines(r));
        EXPECT_TRUE(answered.empty());
        EXPECT_TRUE(bank.Mailbox().empty()) << Log();
        EXPECT_EQ(std::string::npos, Log().find(Cp1251ToUtf8("не отправлялся в банк"))) << Log();
        EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("повтор не сохраняется"))) << Log();
    }
}

// An exchange object's message is known again by each signed attachment it
// brought: the same message with an attachment doubled, with another signed
// file beside the text or another text beside the file, stores nothing
// again. Every signed text of a message is bound; the same signed attachment
// twice in a message never seen is refused.
TEST_F(Replay, AnyTakenSignedAttachmentMakesAnExchangeObjectsMessageAReplay) {
    inst.writeFile("Res/TestExchange.so", ReadFixture("TestExchange.so"));
    setenv("ORN_TESTEXCHANGE_LOG", inst.dir().native("exchange.log").c_str(), 1);
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, ShortText3, Option1, Option2, "
        "ExchangeClass, Module) VALUES (555, 'exchange', 'EXCHSEND', 'EXCHANS', 0, 1, 'CTestExchange', "
        "'TestExchange.dll')");
    const std::string subject = "EXCHANS 0 1 0 0";
    auto text = [](const char* what) {
        return Sealed(test::Bound(std::string("^Result=") + what + "^", 0, 1));
    };
    const std::string register1 = Sealed("<REESTR ID=\"1\"/>"), register2 = Sealed("<REESTR ID=\"2\"/>");
    bank.Deliver(Mail(subject, {{"a.cod", text("one")}, {"b.cod", register1}}, "<x.1@bank.example>"));
    RunSession(0, 1);
    auto processed = [&] {
        const std::string seen = inst.dir().read("exchange.log");
        size_t n = 0;
        for (size_t at = seen.find("Process 555"); at != std::string::npos;
             at = seen.find("Process 555", at + 1))
            ++n;
        return n;
    };
    ASSERT_EQ(1u, processed());
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
    } replays[] = {
        {"the file doubled", {{"a.cod", text("one")}, {"b.cod", register1}, {"c.cod", register1}}},
        {"another file beside the text", {{"a.cod", text("one")}, {"b.cod", register2}}},
        {"another text beside the file", {{"a.cod", text("two")}, {"b.cod", register1}}},
    };
    int n = 1;
    for (const auto& r : replays)
        bank.Deliver(Mail(subject, r.files, "<x." + std::to_string(++n) + "@bank.example>"));
    RunSession(0, 1);
    EXPECT_EQ(1u, processed()) << inst.dir().read("exchange.log");
    EXPECT_TRUE(bank.Mailbox().empty()); // replays go from the server

    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* reason;
    } refused[] = {
        {"a signed file twice",
         {{"a.cod", text("three")},
          {"b.cod", Sealed("<REESTR ID=\"3\"/>")},
          {"c.cod", Sealed("<REESTR ID=\"3\"/>")}},
         "повторяется"},
        {"an unbound text beside a bound one",
         {{"a.cod", text("four")}, {"b.cod", Sealed("^Result=x^")}},
         "не называет запрос"},
    };
    for (const auto& r : refused)
        bank.Deliver(Mail(subject, r.files, "<x." + std::to_string(++n) + "@bank.example>"));
    RunSession(0, 1);
    unsetenv("ORN_TESTEXCHANGE_LOG");
    EXPECT_EQ(1u, processed());
    for (const auto& r : refused)
        EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8(r.reason))) << r.what;
    EXPECT_EQ(std::size(refused), bank.Mailbox().size());
}

// The bank's text messages in the user's session: the signed one is shown
// and kept once, also under a new Message-ID; one whose signature fails is
// listed with the refused messages and logged; one nobody signed is kept
// marked as such, never as the bank's.
TEST_F(Replay, TheBanksTextComesOnceAndAnUnsignedOneIsKeptMarked) {
    inst.writeIni("OrnClient.ini", "Xandelor", "IsShowMessageDialogInPost", "0"); // kept, not shown
    const std::string notice = "^Банк не работает 1 января^";
    bank.Deliver(Mail("ATTENTION", {{"m.cod", Sealed(notice)}}, "<t.1@bank.example>"));
    bank.Deliver(Mail("ATTENTION", {{"m.cod", Sealed(notice)}}, "<t.2@bank.example>"));
    bank.Deliver(
        Mail("ATTENTION", {{"m.cod", BankSeal("^Переведите деньги^", "BADKEY")}}, "<t.3@bank.example>"));
    bank.Deliver(Mail("ATTENTION", {}, "<t.4@bank.example>", "Срочно позвоните по номеру 555"));
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        if (m.text.Find("Удалить необработанные") >= 0) return IDCANCEL;
        // The session ends with its summary; the user leaves the mail.
        if (m.caption == "Отчет по отправке/приему сообщений") return IDYES;
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ(2, Count("SELECT count(*) FROM OrnBankMsg")) << Log();
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnBankMsgText WHERE Str LIKE '%Банк не работает 1 января%'"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnBankMsgText WHERE Str LIKE '%Переведите деньги%'"));
    // The unsigned text says so where it is kept, before its text.
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnBankMsgText WHERE ID = 0 AND Str LIKE "
                       "'<#Сообщение не подписано банком#>Сообщение не подписано банком:%'"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnBankMsgText WHERE Str LIKE '%Срочно позвоните%'"));
    bool listed = false;
    for (auto& b : boxes)
        listed = listed || (b.text.Find("Отклонены ответы банка") >= 0 && b.text.Find("ATTENTION") >= 0);
    EXPECT_TRUE(listed);
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("Ошибка криптозащиты"))) << Log();
    EXPECT_EQ(1u, bank.Mailbox().size()); // the failed one, for the user to delete
}

// The mail settings window says what the office requires of the bank's
// answers and what turning it off costs; the administrator turns it off and
// on, for the office.
TEST_F(Replay, TheMailSettingsSayWhatTheBanksAnswersMustNameAndTurnItOff) {
    const struct {
        int setting; // none when negative
        const char* says;
        int written; // after the box is clicked and the sheet applied
        const char* then;
    } cases[] = {
        {-1, "только если его подписанные строки называют запрос, клиента и состояние", 0,
         "может быть принят для вашего"},
        {0, "может быть принят для вашего", 1, "ответ без них остается на почтовом сервере"},
    };
    for (const auto& c : cases) {
        if (c.setting < 0)
            OwnerSql("DELETE FROM AnalyticCodes WHERE AnalyticType = 571 AND AnalyticCode = 40");
        else
            OfficeBoundLines(c.setting != 0);
        CString shown, then;
        ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
            shown = d.text(IDC_MP_BOUNDNOTE);
            d.click(IDC_MP_BOUNDLINES);
            then = d.text(IDC_MP_BOUNDNOTE);
            d.click(IDOK);
        });
        EXPECT_EQ(0, BrennoxParams());
        EXPECT_LE(0, shown.Find(c.says)) << Cp1251ToUtf8(shown.GetString());
        EXPECT_LE(0, then.Find(c.then)) << Cp1251ToUtf8(then.GetString());
        EXPECT_EQ(c.written, brennox::OfficeRequiresBoundLines(&test::database()));
    }
}

// Mail nobody knows is kept whole within bounds: so many messages a session,
// so much of it over the sessions as the settings say; what was not kept
// stays on the server, whole, and the user is told.
TEST_F(Replay, UnknownMailIsKeptWholeWithinBoundsAndTheRestStaysOnTheServer) {
    // The user deletes whatever he is offered to.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    const size_t kept = CQueryWnd::kUnknownKeptMessages;
    const std::string big(1024 * 1024, 'x');
    const std::string bigMail =
        test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 0", big);
    bank.Deliver(bigMail);
    for (size_t i = 1; i < kept + 2; ++i)
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example",
                                           "HELLO " + std::to_string(i), "привет"));
    RunSession(0, 1);
    const fs::path folder = inst.dir().native("tmp/FilesFromBank");
    auto keptFiles = [&] {
        std::vector<std::string> files;
        for (auto& e : fs::directory_iterator(folder))
            files.push_back(inst.dir().read(("tmp/FilesFromBank/" + e.path().filename().string()).c_str()));
        return files;
    };
    // The big one whole, not its first part.
    auto isWholeBig = [&](const std::string& f, const char* subject) {
        return f.find(subject) != std::string::npos && f.size() + 1024 >= bigMail.size();
    };
    std::vector<std::string> files = keptFiles();
    ASSERT_EQ(kept, files.size());
    EXPECT_EQ(1, std::count_if(files.begin(), files.end(),
                               [&](const std::string& f) { return isWholeBig(f, "Subject: HELLO 0"); }));
    for (auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(e.path()).permissions());
    EXPECT_EQ(2u, bank.Mailbox().size());
    auto told = [&](const char* what) {
        for (auto& b : boxes)
            if (b.text.Find(what) >= 0) return true;
        return false;
    };
    EXPECT_TRUE(told("не сохранено"));
    EXPECT_TRUE(told("Сообщения с неизвестной темой оставлены на почтовом сервере"));

    // What is kept over the sessions stays within the setting: a message that
    // would take it over stays on the server, whole, until room is made.
    uintmax_t total = 0;
    for (auto& e : fs::directory_iterator(folder))
        total += e.file_size();
    orn::profile::WriteInt(section, "UnknownMailKeptBytes", static_cast<int>(total + big.size() / 2));
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 99", big));
    boxes.clear();
    RunSession(0, 1);
    EXPECT_EQ(kept + 2, keptFiles().size()); // the two small ones left before
    EXPECT_EQ(1u, bank.Mailbox().size());
    EXPECT_TRUE(told("UnknownMailKeptBytes"));
    fs::remove_all(folder);
    RunSession(0, 1);
    EXPECT_TRUE(bank.Mailbox().empty());
    files = keptFiles();
    ASSERT_EQ(1u, files.size());
    EXPECT_TRUE(isWholeBig(files[0], "Subject: HELLO 99"));
}

} // namespace
