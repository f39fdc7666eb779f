// The claims a mail session holds as it ends with its database out of reach
// (its server stopped, the connection gone): the orders that did not go are
// let go by the program's next session, and the order that went keeps its
// claim until its sent mark or its answer, so that it does not go twice:
// marked as the claim of an order that went, which no session takes over for
// a crashed one's once this process is gone.
#include <gtest/gtest.h>

#include <string>

#include "mail/sendclaims.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

long ReadyOrder() {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 25;
    q.Officer = 1;
    q.Err.Status = 17;
    q.AddParam(sInputParam(0, 0, "Summa", "1.00"));
    EXPECT_EQ(1, q.Insert(&test::database(), 1));
    return q.ID;
}

long Claims(const std::string& owner, long id) {
    const std::string sql =
        "SELECT count(*) FROM OrnSendClaims WHERE Owner = '" + owner + "' AND QueryID = @QueryID";
    return test::CountRows(sql.c_str(), &id);
}

TEST(ClaimsLeft, TheNextSessionLetsGoOfTheOrdersThatDidNotGoAndTheOneThatWentStaysClaimed) {
    test::Installation inst{test::Installation::Logins::Own};
    const long went = ReadyOrder(), stayed = ReadyOrder();
    std::string owner;
    {
        MarvoSql own; // the session's own connection
        ASSERT_TRUE(inst.ownLogins()
                        ? own.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str())
                        : own.CreateConnect());
        brennox::SendClaims ended(own, nullptr);
        owner = ended.Owner();
        ASSERT_TRUE(ended.Take(went));
        ASSERT_TRUE(ended.Take(stayed));
        ended.Sent(went); // its sent mark could not be stored
        own.ShutConnection();
        ended.ReleaseAll();
    }
    EXPECT_EQ(1, Claims(owner, went));
    EXPECT_EQ(1, Claims(owner, stayed));

    brennox::SendClaims next(test::database(), nullptr);
    EXPECT_EQ(1, Claims(owner + "/sent", went));
    EXPECT_EQ(0, Claims(owner, went));
    EXPECT_EQ(0, Claims(owner, stayed));
    EXPECT_TRUE(next.Take(stayed));
    EXPECT_FALSE(next.Take(went)) << "an order that went was claimed to go again";
    // This one went too, and its mark was not stored either: with the
    // database there, its claim is marked as the session ends.
    next.Sent(stayed);
    next.ReleaseAll();
    EXPECT_EQ(0, Claims(next.Owner(), stayed));
    EXPECT_EQ(1, Claims(next.Owner() + "/sent", stayed));
}

} // namespace
