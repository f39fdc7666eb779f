// A stranger's message under the subject of an answer changes nothing of
// the order it names, whatever state the order is in: one another session
// holds claimed, one that waits for the bank's answer (8), a draft, a ready
// order and one the bank refused. It is refused and offered for deletion
// like any other message nobody signed; the order still goes once and its
// answer from the bank is taken.
#include <gtest/gtest.h>

#include <string>

#include "mailworld.h"

using namespace mailtest;

namespace {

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
