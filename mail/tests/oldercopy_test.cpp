// A database that is an older copy of itself (the embedded file put back
// from a copy, a cluster started from a copy of the server's files) is known
// at the next session that sends: every order the copy holds in a state from
// which it may have gone since waits for the bank's answer, and none goes to
// the bank again before that answer or a person's word.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mail/mailmodule.h"
#include "mail/sendinggeneration.h"
#include "mailworld.h"

using namespace mailtest;

namespace {

// How many times the bank's server received each order.
std::map<long, int> Received(const test::LoopbackBank& bank) {
    std::map<long, int> sent;
    for (const std::string& raw : bank.Received()) {
        CMailMessage m;
        long id = 0;
        char code[32] = {};
        if (m.Parse(raw) && std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) == 2) ++sent[id];
    }
    return sent;
}

// What a copy of the database taken now holds, put back later: the orders'
// states and sent dates, the claims, the mail's marks and the sending
// generation as they stand now (the rows of what went after are gone).
struct Copy {
    std::map<long, long> states;
    long generation = 0;
};

struct OlderCopy : MailWorld {
    explicit OlderCopy(test::Installation::Logins logins = test::Installation::Logins::Own) : MailWorld(logins) {}
    void HoldsWhatMayHaveGone();
    // A copy put back, and another folder's sessions, are played with the
    // server's own powers (the generation and the marks are the exchange's).
    void Own(const std::string& sql) {
        if (test::OnDatabaseServer())
            test::ServerOwnerSql(sql);
        else
            Sql(sql.c_str());
    }
    void Generation(const std::string& set) { Own("UPDATE OrnSendGeneration SET Generation = " + set); }
    Copy Take(std::initializer_list<long> ids) {
        Copy c;
        for (long id : ids)
            c.states[id] = Load(id).Err.Status;
        c.generation = Count("SELECT Generation FROM OrnSendGeneration");
        Own("CREATE TABLE copy_marks AS SELECT MessageID FROM OrnMailProcessed");
        Own("CREATE TABLE copy_claims AS SELECT QueryID FROM OrnSendClaims");
        return c;
    }
    void PutBack(const Copy& c) {
        Own("DELETE FROM OrnSendClaims WHERE QueryID NOT IN (SELECT QueryID FROM copy_claims)");
        Own("DELETE FROM OrnMailProcessed WHERE MessageID NOT IN (SELECT MessageID FROM copy_marks)");
        Own("DROP TABLE copy_marks");
        Own("DROP TABLE copy_claims");
        for (const auto& [id, status] : c.states)
            Own("UPDATE OrnQuery SET Status = " + std::to_string(status) +
                ", DateTimeSent = NULL, ErrorType = 0, ErrorCode = 0, Answer = NULL WHERE ID = " + std::to_string(id));
        Generation(std::to_string(c.generation));
    }
};

// A plain user's own login on the office's server: his exchange holds the
// office's orders through the owner's function, the others' among them.
struct PlainUsersOlderCopy : OlderCopy {
    PlainUsersOlderCopy() : OlderCopy(test::Installation::Logins::Plain) {}
};

TEST_F(OlderCopy, ItsOrdersThatMayHaveGoneWaitForTheBanksAnswer) {
    HoldsWhatMayHaveGone();
}

TEST_F(PlainUsersOlderCopy, ItsOrdersThatMayHaveGoneWaitForTheBanksAnswer) {
    HoldsWhatMayHaveGone();
}

void OlderCopy::HoldsWhatMayHaveGone() {
    RunSession(1, 0); // the folder has seen the database
    const long ready = NewOrder(17), also = NewOrder(17), prepared = NewOrder(16), waiting = NewOrder(28);
    const Copy copy = Take({ready, also, prepared, waiting});
    RunSession(1, 0);
    ASSERT_EQ(18, Load(ready).Err.Status);
    ASSERT_EQ(18, Load(also).Err.Status);
    PutBack(copy);
    RunSession(1, 0);
    // A plain user's session on the server may put no order lacking its
    // signatures among the sending states: those keep theirs under the claim.
    const bool unsignedKeep = test::OnDatabaseServer() && inst.plainUser();
    for (long id : {ready, also, prepared, waiting}) {
        const sQuery q = Load(id);
        EXPECT_EQ(unsignedKeep && (id == prepared || id == waiting) ? copy.states.at(id) : 8, q.Err.Status) << id;
        EXPECT_STREQ(brennox::kHeldAsCopy, q.AnswerText) << id;
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnSendClaims WHERE QueryID = @QueryID AND Owner LIKE '%/sent'",
                           const_cast<long*>(&id)))
            << id;
    }
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("более старая копия"));
    // Held until the bank's answer is stored: the two the bank took leave
    // the wait with its answers, the others wait for a person's word, and
    // nothing went again.
    RunSession(1, 1);
    EXPECT_EQ(1, Load(ready).Err.Status);
    EXPECT_EQ(1, Load(also).Err.Status);
    EXPECT_EQ(unsignedKeep ? 16 : 8, Load(prepared).Err.Status);
    EXPECT_EQ(unsignedKeep ? 28 : 8, Load(waiting).Err.Status);
    // Once known, the copy is the database: an order made now goes at once.
    const long later = NewOrder(17);
    RunSession(1, 0);
    EXPECT_EQ(18, Load(later).Err.Status);
    const std::map<long, int> sent = Received(bank);
    EXPECT_EQ((std::map<long, int>{{ready, 1}, {also, 1}, {later, 1}}), sent);
}

// A person's freeing of a held order steps it by its signatures: one with
// every signature its rules ask is ready for the exchange (14) and goes to
// the bank once; one short of some goes back to its user to be signed, as
// his signing leaves it (28 with some of them, 16 with none), and goes no
// further by the freeing.
void FreesByItsSignatures(OlderCopy& w, bool unsignedHeld) {
    w.RunSession(1, 0);
    const long full = w.NewOrder(17), part = w.NewOrder(17), none = w.NewOrder(16);
    const Copy copy = w.Take({full, part, none});
    // Neither ready one goes before the copy is put back.
    w.Sql(("UPDATE OrnQuery SET Status = 16 WHERE ID IN (" + std::to_string(full) + ", " + std::to_string(part) +
           ")")
              .c_str());
    w.RunSession(1, 0);
    w.PutBack(copy);
    w.RunSession(1, 0);
    ASSERT_EQ(8, w.Load(full).Err.Status);
    ASSERT_EQ(8, w.Load(part).Err.Status);
    ASSERT_EQ(unsignedHeld ? 8 : 16, w.Load(none).Err.Status);
    // The person says yes to the warning that the bank may have the order.
    int warned = 0;
    w.ui.onMessage([&](const test::MessageRecord& m) {
        if (m.text.Find("Банк может уже иметь его") < 0) return m.buttons() == MB_YESNO ? IDNO : IDOK;
        ++warned;
        return IDYES;
    });
    EXPECT_EQ(1, BrennoxFreeAwaiting(full));
    EXPECT_EQ(14, w.Load(full).Err.Status);
    w.RunSession(1, 0);
    EXPECT_EQ(18, w.Load(full).Err.Status);
    // The signature of an officer the rules now require is missing from the other.
    w.Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (57, 'Контролер', '')");
    w.Sql(("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (57, 0, " +
           std::to_string(kType) + ", 2)")
              .c_str());
    if (test::OnDatabaseServer() && w.inst.plainUser()) {
        // His own SQL takes no such order out of the wait into a sending
        // state: the signing rule asks it at the commit.
        MarvoSql& own = test::database();
        own.SetLangCmd("UPDATE OrnQuery SET Status = 14, ErrorType = 0 WHERE ID = ?");
        long id = part;
        own.SetParam("@QueryID", &id);
        EXPECT_NE(1, own.ExecProc());
        EXPECT_NE(-1, CString(own.GetReturnMess()).Find("не подписан всеми подписями")) << own.GetReturnMess();
        EXPECT_EQ(8, w.Load(part).Err.Status);
    }
    const struct {
        long id;
        long freed;
    } cases[] = {{part, 28}, {none, 16}};
    for (const auto& c : cases) {
        if (c.id == none && !unsignedHeld) continue;
        SCOPED_TRACE(c.freed);
        EXPECT_EQ(1, BrennoxFreeAwaiting(c.id)) << test::database().GetReturnMess();
        const sQuery q = w.Load(c.id);
        EXPECT_EQ(c.freed, q.Err.Status);
        EXPECT_EQ(0, q.Err.ErrorType);
        EXPECT_EQ(0, w.Count("SELECT count(*) FROM OrnSendClaims WHERE QueryID = @QueryID", const_cast<long*>(&c.id)));
    }
    EXPECT_EQ(unsignedHeld ? 3 : 2, warned);
    w.RunSession(1, 0);
    EXPECT_EQ((std::map<long, int>{{full, 1}}), Received(w.bank));
    EXPECT_EQ(28, w.Load(part).Err.Status);
}

TEST_F(OlderCopy, AFreedOrderShortOfSignaturesGoesBackToBeSigned) {
    FreesByItsSignatures(*this, true);
}

TEST_F(PlainUsersOlderCopy, AFreedOrderShortOfSignaturesGoesBackToBeSigned) {
    // A plain user's session on the server holds no order short of its
    // signatures in 8 (they keep their states under the claim): the one
    // that comes short of them in the wait is freed all the same.
    FreesByItsSignatures(*this, !test::OnDatabaseServer());
}

// Sessions of a database that is no copy hold nothing, and two program
// folders on one database move its generation on without holding each
// other's orders.
TEST_F(OlderCopy, AnotherFoldersSessionsHoldNothing) {
    RunSession(1, 0);
    const long first = NewOrder(17);
    // The other folder's sessions moved the generation on (the database
    // ahead of what this folder saw).
    Generation("Generation + 5");
    RunSession(1, 0);
    EXPECT_EQ(18, Load(first).Err.Status);
    const long second = NewOrder(17);
    RunSession(1, 0);
    EXPECT_EQ(18, Load(second).Err.Status);
    EXPECT_EQ(std::string::npos, inst.dir().read("mail.log").find("более старая копия"));
}

} // namespace
