// A query the bank made keeps the message it was made of (its "BankMessage"
// rows): the mail's look-up knows the message as stored by either digest of
// its identity row, or by a signature's row of its own, whichever way the
// rows were written (stored with the query, changed in place, brought back
// from the archive); a digest no row holds any longer is not known.
// (On the server the bank's rows are written by the exchange's own
// transaction alone, which the mail's tests run.)
#include <gtest/gtest.h>

#include <string>

#include "database/serverrights_answers.h"
#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace bank_message {

const std::string kLead(64, 'a'), kContent(64, 'b'), kSealed(64, 'c');

// A query the exchange took in from the bank (its first state 13), with its rows.
long Made(MarvoSql& sql, const std::string& identity) {
    EXPECT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    const dbtest::Answer h = dbtest::Call(sql, "OrnQueryHeaderInsert",
                                          {{"QueryType", 9L}, {"Officer", 1L}, {"Status", 13L}}, {"ID"});
    EXPECT_EQ(1, h.rc) << sql.GetReturnMess();
    const long id = std::atol(h.outputs.at(0).at(0).c_str());
    long num = 0;
    for (const std::string& value : {identity, kSealed})
        EXPECT_EQ(1, dbtest::Call(sql, "OrnQueryInputParamInsert",
                                  {{"@QueryID", id},
                                   {"@NumParam", num++},
                                   {"@NameParam", std::string(orn::db::kBankMessageParam)},
                                   {"@Value", value}})
                         .rc)
            << sql.GetReturnMess();
    EXPECT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
    return id;
}

bool Known(MarvoSql& sql, const std::string& digest) {
    const std::string text = "SELECT CASE WHEN " + orn::db::BankMessageMadeSql("@Digest") + " THEN 1 ELSE 0 END";
    return dbtest::Scalar(sql, text.c_str(), {{"@Digest", digest}}) == "1";
}

// The embedded database's digests stand in a table of their own, written beside the rows.
TEST(BankMessage, AMessageIsKnownByEachDigestItsQueryKeeps) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the server looks them up through its indexes of the rows";
    test::Installation inst;
    MarvoSql& sql = test::database();
    const long id = Made(sql, kLead + " " + kContent);
    for (const std::string& d : {kLead, kContent, kSealed})
        EXPECT_TRUE(Known(sql, d)) << d;
    EXPECT_FALSE(Known(sql, std::string(64, 'd')));
    // Changed in place: the new digests are known, the old ones no longer.
    const std::string other = std::string(64, 'e') + " " + std::string(64, 'f');
    ASSERT_EQ(1, dbtest::Call(sql, "OrnQueryInputParamSet",
                              {{"@QueryID", id},
                               {"@NameParam", std::string(orn::db::kBankMessageParam)},
                               {"@Value", other}})
                     .rc)
        << sql.GetReturnMess();
    EXPECT_FALSE(Known(sql, kLead));
    EXPECT_TRUE(Known(sql, std::string(64, 'f')));
    // Deleted with its query: nothing of it is known.
    ASSERT_EQ(1, dbtest::Call(sql, "OrnQueryDelete", {{"@ID", id}}).rc) << sql.GetReturnMess();
    EXPECT_FALSE(Known(sql, std::string(64, 'e')));
}

} // namespace bank_message
