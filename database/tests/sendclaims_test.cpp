// The send claims of the mail sessions through the access class: one session
// holds an order's claim at a time, a stale or orphaned claim is taken over,
// and a release goes with the transaction it is made in.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Answer;
using dbtest::Call;

class SendClaims : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            1,
            Call(sql, "INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (9001, 9, 17)", {}, {}, true).rc);
    }
    // Taken, holder and the query's state as the procedure answers them.
    struct Claim {
        long rc;
        std::string taken, holder, status;
    };
    Claim Take(const std::string& owner, const std::string& takeOver = "", long id = 9001) {
        return TakeOn(sql, owner, takeOver, id);
    }
    static Claim TakeOn(MarvoSql& on, const std::string& owner, const std::string& takeOver = "",
                        long id = 9001) {
        Answer a =
            Call(on, "OrnSendClaimTake",
                 {{"@QueryID", id}, {"@Owner", owner}, {"@StaleSeconds", 600L}, {"@TakeOver", takeOver}},
                 {"@Taken", "@Holder", "@Status"});
        if (a.outputs.empty()) return {a.rc, "", "", ""};
        return {a.rc, a.outputs[0][0], a.outputs[0][1], a.outputs[0][2]};
    }
    long Release(const std::string& owner, long id = 9001) {
        return Call(sql, "OrnSendClaimRelease", {{"@QueryID", id}, {"@Owner", owner}}).rc;
    }
    size_t Claims() { return Call(sql, "SELECT QueryID FROM OrnSendClaims", {}, {}, true).rows.size(); }

    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(SendClaims, OneSessionHoldsAnOrderUntilItReleasesIt) {
    Claim a = Take("host/1/a");
    ASSERT_EQ(1, a.rc);
    EXPECT_EQ("1", a.taken);
    EXPECT_EQ("host/1/a", a.holder);
    EXPECT_EQ("17", a.status);
    Claim b = Take("host/2/b");
    EXPECT_EQ("0", b.taken) << "a second session took a claimed order";
    EXPECT_EQ("host/1/a", b.holder);
    EXPECT_EQ("1", Take("host/1/a").taken) << "the holder takes its own claim again";
    // Only the holder's release counts.
    EXPECT_EQ(1, Release("host/2/b"));
    EXPECT_EQ("0", Take("host/2/b").taken);
    EXPECT_EQ(1, Release("host/1/a"));
    EXPECT_EQ("1", Take("host/2/b").taken);
    // A query that is gone answers state -1; the end of a session releases all it holds.
    EXPECT_EQ("-1", Take("host/2/b", "", 9002).status);
    EXPECT_EQ(2u, Claims());
    EXPECT_EQ(1, Release("host/2/b", 0));
    EXPECT_EQ(0u, Claims());
    EXPECT_NE(1, Take("").rc);
}

TEST_F(SendClaims, AStaleOrOrphanedClaimIsTakenOver) {
    ASSERT_EQ("1", Take("host/1/a").taken);
    // A holder the caller knows to be gone.
    EXPECT_EQ("1", Take("host/2/b", "host/1/a").taken);
    EXPECT_EQ("0", Take("host/3/c", "host/1/a").taken) << "a take-over names the holder it replaces";
    // An older program's claim is never taken over by age: whether its order
    // went nothing here tells (its computer reads the order's file, and names
    // a crashed holder to take over).
    ASSERT_EQ(1, Call(sql, "UPDATE OrnSendClaims SET Taken = '2000-01-01 00:00:00'", {}, {}, true).rc);
    for (const char* owner : {"host/3/c", "other/3/c", "other/3:1/f2/1.c"})
        EXPECT_EQ("0", Take(owner).taken) << owner;
    // One older than its time of a session that marks its claims as their
    // orders go: unmarked, its order never went, and any session takes it over.
    ASSERT_EQ(1, Call(sql, "UPDATE OrnSendClaims SET Owner = 'host/2:5/f1/1.b'", {}, {}, true).rc);
    Claim c = Take("other/3:1/f2/1.c");
    EXPECT_EQ("1", c.taken);
    EXPECT_EQ("other/3:1/f2/1.c", c.holder);
    // The claim of an order that went, or may have gone, waits for the bank's
    // answer or a person however old it is.
    ASSERT_EQ(1, Call(sql,
                      "UPDATE OrnSendClaims SET Owner = 'other/3:1/f2/1.c/sent', Taken = '2000-01-01 00:00:00'",
                      {}, {}, true)
                     .rc);
    for (const char* owner : {"host/4/d", "third/4/d", "third/4:1/f3/1.d"})
        EXPECT_EQ("0", Take(owner).taken) << owner;
}

// A claim marked as that of an order that may have gone, as its content is
// about to go, is marked so only while it is its session's, and is let go by
// that session's name only with the order's sent mark; marked back, it is
// the session's again.
TEST_F(SendClaims, AClaimMarkedAsGoingIsLetGoOnlyWithItsSentMark) {
    const std::string owner = "host/1:1/f1/1.a", going = owner + "/sent";
    auto keep = [&](const std::string& from, const std::string& as) {
        Answer a = Call(sql, "OrnSendClaimRelease", {{"@QueryID", 9001L}, {"@Owner", from}, {"@KeepAs", as}},
                        {"@Kept"});
        return a.rc == 1 && !a.outputs.empty() ? a.outputs[0][0] : "rc " + std::to_string(a.rc);
    };
    ASSERT_EQ("1", Take(owner).taken);
    EXPECT_EQ("0", keep("other/1:1/f1/1.b", "other/1:1/f1/1.b/sent")) << "another's claim was marked";
    EXPECT_EQ("1", keep(owner, going));
    EXPECT_EQ("0", keep(owner, going)) << "marked twice";
    EXPECT_EQ(1, Release(owner));
    EXPECT_EQ(1u, Claims()) << "the claim of an order that may have gone went without its sent mark";
    EXPECT_EQ("1", keep(going, owner));
    EXPECT_EQ("1", keep(owner, going));
    ASSERT_EQ(1, Call(sql, "UPDATE OrnQuery SET Status = 18, DateTimeSent = '2027-01-03 10:00:00' WHERE ID = 9001",
                      {}, {}, true)
                     .rc);
    EXPECT_EQ(1, Release("other/1:1/f1/1.b"));
    EXPECT_EQ(1u, Claims());
    EXPECT_EQ(1, Release(owner));
    EXPECT_EQ(0u, Claims());
}

// A session's claims of a batch in one call: the orders to send that no
// other session holds (or holds stale) are its own; an order another holds
// and one no longer to send are only read, and nothing is written for them.
TEST_F(SendClaims, ABatchClaimsInOneCallOnlyTheFreeOrdersToSend) {
    ASSERT_EQ(1, Call(sql,
                      "INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (9002, 9, 17), (9003, 9, 18), "
                      "(9004, 9, 8), (9005, 9, 17)",
                      {}, {}, true)
                     .rc);
    ASSERT_EQ("1", Take("host/2/b", "", 9002).taken);
    ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (9007, 9, 17)", {}, {}, true).rc);
    ASSERT_EQ("1", Take("other/3:1/f2/1.c", "", 9005).taken);
    ASSERT_EQ("1", Take("old/9/z", "", 9007).taken);
    ASSERT_EQ(1, Call(sql,
                      "UPDATE OrnSendClaims SET Taken = '2000-01-01 00:00:00' WHERE QueryID = 9005 OR QueryID = 9007",
                      {}, {}, true)
                     .rc);
    // Seven asked (the call pads its list to eight), out of order, one twice.
    Answer a = Call(sql, "OrnSendClaimTake",
                    {{"@QueryIDs", std::string("9005,9001,9002,9003,9004,9006,9001,9007")},
                     {"@Owner", std::string("host/1/a")},
                     {"@StaleSeconds", 600L},
                     {"@TakeOver", std::string()}});
    ASSERT_EQ(1, a.rc) << sql.GetReturnMess();
    // The last column: the claim another holds is older than its time.
    const dbtest::Rows expected = {{"9001", "1", "host/1/a", "17", "0"}, {"9002", "0", "host/2/b", "17", "0"},
                                   {"9003", "0", "", "18", "0"},         {"9004", "1", "host/1/a", "8", "0"},
                                   {"9005", "1", "host/1/a", "17", "0"}, {"9006", "0", "", "-1", "0"},
                                   {"9007", "0", "old/9/z", "17", "1"}};
    EXPECT_EQ(expected, dbtest::Columns(a.rows, 5));
    EXPECT_EQ(5u, Claims()) << "a claim was written for an order no longer to send";
    for (const char* bad : {"", "9001,x", "0", "9001,,9002", "-5"})
        EXPECT_NE(1, Call(sql, "OrnSendClaimTake",
                          {{"@QueryIDs", std::string(bad)}, {"@Owner", std::string("h/1/a")}})
                         .rc)
            << bad;
}

// The sent mark and the release are one transaction: a session that takes the
// claim after it finds the order sent, and one rolled back keeps both.
TEST_F(SendClaims, TheReleaseGoesWithTheMarksTransaction) {
    ASSERT_EQ("1", Take("host/1/a").taken);
    for (bool commit : {false, true}) {
        ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction MAIL_MARKS"));
        ASSERT_EQ(1, Call(sql, "UPDATE OrnQuery SET Status = 18 WHERE ID = 9001", {}, {}, true).rc);
        ASSERT_EQ(1, Release("host/1/a"));
        ASSERT_EQ(1, dbtest::Lang(sql, commit ? "commit transaction MAIL_MARKS"
                                              : "rollback transaction MAIL_MARKS"));
        Claim b = Take("host/2/b");
        EXPECT_EQ(commit ? "1" : "0", b.taken) << commit;
        if (commit) {
            EXPECT_EQ("18", b.status);
        }
    }
}

// On a server a session that asks for a claim another holds, in its open
// claims' transaction, locks nothing of it: the holder's sent mark, which
// lets the claim go, does not wait for that transaction's end.
TEST_F(SendClaims, AnAskedClaimHoldsNoOtherSessionsSentMark) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database has one writer at a time";
    ASSERT_EQ("1", Take("host/1/a").taken);
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    ASSERT_EQ(1, dbtest::Lang(other, "begin transaction MAIL_CLAIMS"));
    EXPECT_EQ("0", TakeOn(other, "host/2/b").taken);
    // The asker's transaction stays open on this thread: a mark that waited
    // for it would never end, so it is made beside and waited for.
    auto mark = std::async(std::launch::async, [&] {
        if (dbtest::Lang(sql, "begin transaction MAIL_MARKS") != 1) return false;
        const bool released = Release("host/1/a") == 1;
        return dbtest::Lang(sql, "commit transaction MAIL_MARKS") == 1 && released;
    });
    if (mark.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        dbtest::Lang(other, "rollback transaction MAIL_CLAIMS");
        mark.wait();
        FAIL() << "the holder's sent mark waited for the asker's transaction";
    }
    EXPECT_TRUE(mark.get());
    // Let go, the claim is the asker's on its next ask.
    EXPECT_EQ("1", TakeOn(other, "host/2/b").taken);
    ASSERT_EQ(1, dbtest::Lang(other, "commit transaction MAIL_CLAIMS"));
    EXPECT_EQ("host/2/b", Take("host/3/c").holder);
    other.ShutConnection();
}

// On a server a batch asks past an order whose claim another session's
// transaction is writing (its row locked, the claim not committed): at once,
// without taking it, while the rest of the batch is claimed. Once that
// transaction is gone without the claim the order is the asker's; once it
// committed the claim, it stays the other session's.
TEST_F(SendClaims, ABatchPassesOverAnOrderAnotherTransactionIsClaiming) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database has one writer at a time";
    ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (9002, 9, 17)", {}, {}, true).rc);
    auto batch = [](MarvoSql& on, const std::string& ids, const std::string& owner) {
        return Call(on, "OrnSendClaimTake",
                    {{"@QueryIDs", ids}, {"@Owner", owner}, {"@StaleSeconds", 600L}, {"@TakeOver", std::string()}});
    };
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        ASSERT_EQ(1, Call(sql, "DELETE FROM OrnSendClaims", {}, {}, true).rc);
        ASSERT_EQ(1, dbtest::Lang(other, "begin transaction MAIL_CLAIMS"));
        ASSERT_EQ((dbtest::Rows{{"9001", "1"}}), dbtest::Columns(batch(other, "9001", "host/2/b").rows, 2));
        // The other transaction stays open on this thread: an ask that waited
        // for it would never end, so it is made beside and waited for.
        auto ask = std::async(std::launch::async, [&] { return batch(sql, "9001,9002", "host/1/a"); });
        if (ask.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            dbtest::Lang(other, "rollback transaction MAIL_CLAIMS");
            ask.wait();
            FAIL() << "the ask waited for the other session's claim";
        }
        EXPECT_EQ((dbtest::Rows{{"9001", "0", ""}, {"9002", "1", "host/1/a"}}), dbtest::Columns(ask.get().rows, 3));
        ASSERT_EQ(1, dbtest::Lang(other, commit ? "commit transaction MAIL_CLAIMS" : "rollback transaction MAIL_CLAIMS"));
        EXPECT_EQ((dbtest::Rows{{"9001", commit ? "0" : "1", commit ? "host/2/b" : "host/1/a"}}),
                  dbtest::Columns(batch(sql, "9001", "host/1/a").rows, 3));
        EXPECT_EQ(2u, Claims());
    }
    other.ShutConnection();
}

} // namespace
