// A mail session's claims on an office's server, asked under the user's own
// login: with the mail's task he claims in one call every officer's orders
// to send, those his rights hide among them; without it his own alone.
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

} // namespace
