// A mail session's claims on an office's server, asked under the user's own
// login: with the mail's task he claims in one call every officer's orders
// to send, those his rights hide among them; without it his own alone. An
// order another session's transaction is claiming is passed over without a
// wait, and taken once that transaction is gone.
#include <chrono>
#include <future>

#include "office_database.h"

namespace {

using office_test::OfficeDatabase;

class OfficeSendClaims : public OfficeDatabase {
protected:
    void SetUp() override {
        OfficeDatabase::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        ASSERT_EQ(
            1, dbtest::Call(a, "AddUser", {{"login_name", user}, {"passwd", std::string("b-chosen-1")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", 2L}, {"LoginName", user}, {"Name", std::string("B")}})
                         .rc);
        // The letters (type 201) are hidden from B.
        ASSERT_EQ(
            1, dbtest::Lang(a, "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee) VALUES (2, 201, 0)"));
        hidden = NewQuery(a, 201, 1);
        ASSERT_TRUE(b.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
        mine = NewQuery(b, 9, 2);
        for (const std::string& id : {hidden, mine})
            ASSERT_EQ(1, dbtest::Lang(a, ("UPDATE OrnQuery SET Status = 17 WHERE ID = " + id).c_str()));
    }
    dbtest::Answer TakeAll(const std::string& ids) {
        return dbtest::Call(b, "OrnSendClaimTake",
                            {{"@QueryIDs", ids},
                             {"@Owner", std::string("b-session")},
                             {"@StaleSeconds", 600L},
                             {"@TakeOver", std::string()}});
    }
    MarvoSql a, b;
    std::string hidden, mine;
};

TEST_F(OfficeSendClaims, TheExchangeClaimsTheHiddenOrdersToSendInOneCall) {
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    // Three asked: the list is padded, and its padding reaches nothing.
    const dbtest::Answer all = TakeAll(hidden + "," + mine + ",999999");
    ASSERT_EQ(1, all.rc) << b.GetReturnMess();
    const dbtest::Rows expected = {
        {hidden, "1", "b-session", "17"}, {mine, "1", "b-session", "17"}, {"999999", "0", "", "-1"}};
    EXPECT_EQ(expected, dbtest::Columns(all.rows, 4));
    EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnSendClaims WHERE Owner = 'b-session'"));
}

TEST_F(OfficeSendClaims, WithoutTheMailsTaskHisOwnOrderAlone) {
    const dbtest::Answer own = TakeAll(hidden + "," + mine);
    ASSERT_EQ(1, own.rc) << b.GetReturnMess();
    EXPECT_EQ((dbtest::Rows{{mine, "1", "b-session", "17"}}), dbtest::Columns(own.rows, 4));
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnSendClaims"));
}

// An order another session is claiming in a transaction still open (its
// row locked, its claim not yet committed) is answered unclaimed at once,
// neither waited for nor taken, while the rest of the batch is claimed;
// once that transaction is gone without the claim, the next ask takes it,
// and once it committed the claim, the order stays the other session's.
TEST_F(OfficeSendClaims, AnOrderAnotherTransactionClaimsIsPassedOverWithoutWaiting) {
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        ASSERT_EQ(1, dbtest::Lang(a, "DELETE FROM OrnSendClaims"));
        ASSERT_EQ(1, dbtest::Lang(a, "begin transaction MAIL_CLAIMS"));
        const dbtest::Answer held = dbtest::Call(a, "OrnSendClaimTake",
                                                 {{"@QueryIDs", hidden},
                                                  {"@Owner", std::string("a-session")},
                                                  {"@StaleSeconds", 600L},
                                                  {"@TakeOver", std::string()}});
        ASSERT_EQ(1, held.rc) << a.GetReturnMess();
        ASSERT_EQ((dbtest::Rows{{hidden, "1"}}), dbtest::Columns(held.rows, 2));
        // The other transaction stays open on this thread: an ask that waited
        // for it would never end, so it is made beside and waited for.
        auto ask = std::async(std::launch::async, [&] { return TakeAll(hidden + "," + mine); });
        if (ask.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            dbtest::Lang(a, "rollback transaction MAIL_CLAIMS");
            ask.wait();
            FAIL() << "the ask waited for another session's claim";
        }
        const dbtest::Answer passed = ask.get();
        ASSERT_EQ(1, passed.rc) << b.GetReturnMess();
        EXPECT_EQ((dbtest::Rows{{hidden, "0", ""}, {mine, "1", "b-session"}}), dbtest::Columns(passed.rows, 3));
        ASSERT_EQ(1, dbtest::Lang(a, commit ? "commit transaction MAIL_CLAIMS" : "rollback transaction MAIL_CLAIMS"));
        const dbtest::Answer after = TakeAll(hidden);
        ASSERT_EQ(1, after.rc) << b.GetReturnMess();
        EXPECT_EQ((dbtest::Rows{{hidden, commit ? "0" : "1", commit ? "a-session" : "b-session"}}),
                  dbtest::Columns(after.rows, 3));
        EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnSendClaims"));
    }
}

} // namespace
