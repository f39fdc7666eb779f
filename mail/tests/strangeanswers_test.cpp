// What strangers' mail cannot do to the office's orders: messages mailed
// to the bank under the identities of the office's next orders make the
// bank take none of them for a repeat, and a message under the subject of an
// answer changes nothing of the order it names, whatever state the order is
// in (one another session holds claimed, one that waits for the bank's
// answer (8), a draft, a ready order and one the bank refused): it is refused
// and offered for deletion like any other message nobody signed; the order
// still goes once and its answer from the bank is taken.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/serverrights_answers.h"
#include "mail/sendingkey.h"
#include "mailworld.h"

using namespace mailtest;

namespace {

// A stranger's message to the bank's server, under the Message-ID given,
// its commands in one write; false when the server did not take it.
bool MailTheBank(int port, const std::string& messageId, long id) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    const std::string data = "EHLO stranger\r\nAUTH PLAIN AGNsaWVudABzZWNyZXQ=\r\nMAIL "
                             "FROM:<stranger@elsewhere.example>\r\nRCPT TO:<bank@bank.example>\r\nDATA\r\n"
                             "Message-ID: " +
                             messageId + "\r\nSubject: DOCSEND " + std::to_string(id) +
                             "\r\n\r\nnothing\r\n.\r\nQUIT\r\n";
    const bool sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    std::string replies;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        replies.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return sent && replies.find("250 delivered") != std::string::npos;
}

struct StrangeAnswers : MailWorld {
    StrangeAnswers() {
        // OK to "Удалить необработанные сообщения?".
        ui.onMessage([this](const test::MessageRecord& m) {
            boxes.push_back(m);
            if (m.text.Find("Удалить необработанные") >= 0) return IDOK;
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
    }
    // "Принято" for the order under its answer's subject, sealed and signed
    // with the key given: "BANKKEY" is the bank's, a "BAD" key signs amiss.
    void Answer(long id, const char* key) {
        bank.Deliver(test::MakeBankMessage(
            "bank@bank.example", "client@demo.example", "DOCANS " + std::to_string(id) + " 1 0 0", "",
            {{"a.cod", BankSeal(test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", id, 1), key)}}));
    }
    void ClaimFor(long id, const char* owner) {
        MarvoSql& sql = test::adminDatabase();
        sql.SetLangCmd("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (?, ?, strftime('%Y-%m-%d "
                       "%H:%M:%S', 'now'))");
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@Owner", owner);
        ASSERT_EQ(1, sql.ExecProc());
    }
    long Sent(long id) {
        return Count("SELECT count(*) FROM OrnQuery WHERE ID = ? AND DateTimeSent IS NOT NULL", &id);
    }
};

// What a program of before, which made no key, left of an order's sending:
// the state it took before the database had its secret.
void WentBeforeTheSecret(long id) {
    ASSERT_EQ(1, test::OwnerSql("INSERT INTO OrnQueryStateHistory (QueryID, Num, ChangeTime, Status) VALUES (" +
                                std::to_string(id) + ", 99, '2026-12-17 10:00:00.000', 18)"));
    ASSERT_EQ(1, test::OwnerSql("UPDATE OrnOfficeSecret SET HistoryNum = 99"));
}

// An order that went, or may have gone, from a program of before, which made
// no key, goes again under the identity it went with: the bank knows the
// repeat. An order new to the bank gets its key.
TEST_F(StrangeAnswers, AnOrderThatWentBeforeItsKeyKeepsItsIdentity) {
    const long before = NewOrder(17), fresh = NewOrder(17);
    WentBeforeTheSecret(before);
    RunSession(1, 0);
    ASSERT_EQ(2u, bank.ReceivedCount());
    std::map<long, std::string> ids;
    for (const std::string& raw : bank.Received()) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse(raw));
        long id = 0;
        char code[32] = {};
        ASSERT_EQ(2, std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id));
        ids[id] = m.m_sMessageId.str();
    }
    EXPECT_EQ("<orn.DEMO." + std::to_string(kType) + "." + std::to_string(before) + "@demo.example>",
              ids[before]);
    const std::string head = "<orn.DEMO." + std::to_string(kType) + "." + std::to_string(fresh) + ".";
    EXPECT_EQ(0u, ids[fresh].rfind(head, 0)) << ids[fresh];
}

// A database put back from a copy made before an order's sending (a backup
// restored, the embedded file copied back) holds nothing of that sending: the
// order, ready again, goes under the Message-ID it first went with, and the
// bank knows the repeat; another order keeps its own.
TEST_F(StrangeAnswers, AnOrderSentAgainFromACopyOfBeforeItsSendingKeepsItsIdentity) {
    const long order = NewOrder(17), other = NewOrder(17);
    RunSession(1, 0);
    ASSERT_EQ(2u, bank.ReceivedCount());
    const auto ids = [&] {
        std::map<long, std::vector<std::string>> by;
        for (const std::string& raw : bank.Received()) {
            CMailMessage m;
            EXPECT_TRUE(m.Parse(raw));
            long id = 0;
            char code[32] = {};
            EXPECT_EQ(2, std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id));
            by[id].push_back(m.m_sMessageId.str());
        }
        return by;
    };
    // What the copy holds: the order ready, no mark, claim or state of its sending.
    const std::string id = std::to_string(order);
    for (const std::string& sql :
         {std::string("DELETE FROM OrnMailProcessed"), std::string("DELETE FROM OrnSendClaims"),
          "DELETE FROM OrnQueryStateHistory WHERE QueryID = " + id + " AND Status NOT IN (16, 17)",
          "UPDATE OrnQuery SET Status = 17, DateTimeSent = NULL WHERE ID = " + id})
        ASSERT_EQ(1, test::OwnerSql(sql)) << sql;
    RunSession(1, 0);
    const auto sent = ids();
    ASSERT_EQ(2u, sent.at(order).size());
    EXPECT_EQ(sent.at(order)[0], sent.at(order)[1]);
    ASSERT_EQ(1u, sent.at(other).size());
    EXPECT_NE(sent.at(order)[0], sent.at(other)[0]);
}

// An order's key is one, however it was read: by its own sending or by a
// batch, again by a later batch, and by a copy of the database that holds
// nothing of its sending (a backup made before it): the HMAC of the office's
// secret over its name, on every engine, kept nowhere; another secret gives
// other keys. One that went before the database had the secret gets none
// either way.
TEST_F(StrangeAnswers, AnOrdersKeyIsOneWhicheverWayItWasMadeOrRead) {
    const long alone = NewOrder(17), batched = NewOrder(17), before = NewOrder(17);
    WentBeforeTheSecret(before);
    const std::string secret(64, 'a');
    ASSERT_EQ(1, test::OwnerSql("UPDATE OrnOfficeSecret SET Secret = '" + secret + "'"));
    MarvoSql& sql = test::database();
    CString first;
    ASSERT_TRUE(brennox::SendingPart(sql, "DEMO", alone, "", first));
    ASSERT_FALSE(first.IsEmpty());
    std::map<long, brennox::SendingKey> keys;
    brennox::PrepareSendingKeys(sql, "DEMO", {alone, batched, before, alone}, keys);
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ(first, brennox::SendingPartOf(keys[alone], ""));
    EXPECT_TRUE(keys[before].none);
    EXPECT_TRUE(brennox::SendingPartOf(keys[before], "").IsEmpty());
    struct Case {
        long id;
        const char* sending;
    } cases[] = {{batched, ""}, {batched, ".2"}, {alone, ".1"}, {before, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.sending);
        CString own;
        ASSERT_TRUE(brennox::SendingPart(sql, "DEMO", c.id, c.sending, own));
        EXPECT_EQ(own, brennox::SendingPartOf(keys[c.id], c.sending));
    }
    // Another sending, another order: another part.
    EXPECT_NE(brennox::SendingPartOf(keys[batched], ""), brennox::SendingPartOf(keys[batched], ".2"));
    EXPECT_NE(brennox::SendingPartOf(keys[batched], ""), brennox::SendingPartOf(keys[alone], ""));
    std::map<long, brennox::SendingKey> again;
    brennox::PrepareSendingKeys(sql, "DEMO", {batched, alone}, again);
    EXPECT_EQ(keys[batched].key, again[batched].key);
    EXPECT_EQ(keys[alone].key, again[alone].key);
    EXPECT_EQ(orn::db::SendingKeyOf(secret, "DEMO", batched), again[batched].key.str());
    EXPECT_EQ(orn::db::SendingKeyOf(secret, "DEMO", alone), again[alone].key.str());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnMailProcessed WHERE MessageID LIKE 'sending:%'"));
    // A copy of the database without the marks and claims of any sending.
    test::OwnerSql("DELETE FROM OrnMailProcessed");
    test::OwnerSql("DELETE FROM OrnSendClaims");
    std::map<long, brennox::SendingKey> copy;
    brennox::PrepareSendingKeys(sql, "DEMO", {batched, alone}, copy);
    EXPECT_EQ(keys[batched].key, copy[batched].key);
    ASSERT_EQ(1, test::OwnerSql("UPDATE OrnOfficeSecret SET Secret = '" + std::string(64, 'b') + "'"));
    std::map<long, brennox::SendingKey> other;
    brennox::PrepareSendingKeys(sql, "DEMO", {batched}, other);
    EXPECT_NE(keys[batched].key, other[batched].key);
    EXPECT_FALSE(other[batched].key.IsEmpty());
}

// One order's Message-ID seen, a stranger mails the bank under the next
// orders' identities as they would be made of the client's code, the type
// and the query ID, with and without the part he saw: a bank that knows a
// repeat by its Message-ID still takes each of the next orders, and answers
// it.
TEST_F(StrangeAnswers, MessagesUnderTheNextOrdersIdentitiesMakeNoneOfThemARepeat) {
    const long seen = NewOrder(17);
    RunSession(1, 0);
    ASSERT_EQ(1u, bank.ReceivedCount());
    CMailMessage first;
    ASSERT_TRUE(first.Parse(bank.Received()[0]));
    const std::string shown = first.m_sMessageId.str();
    const std::string head = "<orn.DEMO." + std::to_string(kType) + "." + std::to_string(seen) + ".";
    ASSERT_EQ(0u, shown.rfind(head, 0)) << shown;
    const std::string part = shown.substr(head.size(), shown.find('@') - head.size());
    EXPECT_LE(24u, part.size()) << shown;
    int mailed = 0;
    for (long next = seen + 1; next <= seen + 3; ++next) {
        const std::string name = "<orn.DEMO." + std::to_string(kType) + "." + std::to_string(next);
        for (const std::string& guess : {name + "@demo.example>", name + "." + part + "@demo.example>"}) {
            ASSERT_TRUE(MailTheBank(bank.SmtpPort(), guess, next)) << guess;
            ++mailed;
        }
    }
    std::vector<long> orders;
    for (int i = 0; i < 3; ++i)
        orders.push_back(NewOrder(17));
    ASSERT_EQ(seen + 1, orders[0]) << "the orders are not the next IDs";
    RunSession(1, 1);
    RunSession(0, 1);
    EXPECT_EQ(static_cast<size_t>(mailed) + 4, bank.ReceivedCount());
    EXPECT_EQ(static_cast<size_t>(mailed) + 4, bank.HandledCount()) << "the bank took an order for a repeat";
    for (long id : orders) {
        SCOPED_TRACE(id);
        EXPECT_EQ(1, Load(id).Err.Status);
    }
    std::set<std::string> ids;
    for (const std::string& raw : bank.Received()) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse(raw));
        ids.insert(m.m_sMessageId.str());
    }
    EXPECT_EQ(static_cast<size_t>(mailed) + 4, ids.size());
}

TEST_F(StrangeAnswers, AStrangersAnswerChangesNothingOfTheOrderAndIsOfferedForDeletion) {
    struct Case {
        const char* what;
        long status;
        const char* claim; // another session's claim on the order (none: nullptr)
        long order = 0;
    } cases[] = {
        {"claimed by another session", 17, "elsewhere/1/a"},
        {"waiting for the bank's answer", 8, "elsewhere/2/b/sent"},
        {"a draft", 16, nullptr},
        {"ready", 17, nullptr},
        {"refused by the bank", 20, nullptr},
    };
    for (Case& c : cases) {
        c.order = NewOrder(c.status);
        if (c.claim) ClaimFor(c.order, c.claim);
        // A text nobody signed, one signed by a key not the bank's, one signed amiss.
        Answer(c.order, "STRANGER");
        Answer(c.order, "BADKEY");
    }
    RunSession(0, 1);
    EXPECT_TRUE(bank.Mailbox().empty()) << "a stranger's message is kept on the bank's server";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status, Load(c.order).Err.Status);
        EXPECT_EQ(0, Sent(c.order)) << "a stranger's message stored the order's sent mark";
        long id = c.order;
        EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id));
    }
    EXPECT_EQ(0u, bank.ReceivedCount());

    // The claims let go, the orders ready go once each and are answered; the
    // one waiting for the bank's answer takes it when it comes.
    Sql("DELETE FROM OrnSendClaims WHERE Owner NOT LIKE '%/sent'");
    RunSession(1, 0);
    EXPECT_EQ(2u, bank.ReceivedCount());
    Answer(cases[1].order, "BANKKEY");
    RunSession(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.status == 17 || c.status == 8) {
            EXPECT_EQ(1, Load(c.order).Err.Status);
            EXPECT_EQ(1, Sent(c.order));
        } else {
            EXPECT_EQ(c.status, Load(c.order).Err.Status);
        }
    }
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_TRUE(bank.Mailbox().empty());
}

} // namespace
