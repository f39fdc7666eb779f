// Procedures of the mail module through the access class.
#include <gtest/gtest.h>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Answer;
using dbtest::Call;

class MailProcedures : public ::testing::Test {
protected:
    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(MailProcedures, OfficersCarryTheirKeyNames) {
    ASSERT_EQ(1, Call(sql, "UPDATE Officers SET KeyName = 'KEY-1' WHERE OfficerID = 1", {}, {}, true).rc);
    Answer one = Call(sql, "OfficersSelect", {{"@Officer", 1L}});
    ASSERT_EQ(1, one.rc);
    ASSERT_EQ(1u, one.rows.size());
    EXPECT_EQ("1", one.rows[0][0]);
    EXPECT_EQ("KEY-1", one.rows[0][4]);
    EXPECT_EQ(one.rows.size(), Call(sql, "OfficersSelect", {{"@Officer", -1L}}).rows.size());
    EXPECT_TRUE(Call(sql, "OfficersSelect", {{"@Officer", 999L}}).rows.empty());
}

TEST_F(MailProcedures, ReceivedFilesAreRegisteredWithTheirPaths) {
    EXPECT_EQ(1, Call(sql, "OrnFileInsert",
                      {{"@DateIn", std::string("2026-12-16 10:00:00.000")},
                       {"@Path", std::string("C:\\Bank\\FromBank\\a.txt")}})
                     .rc);
    EXPECT_NE(1, Call(sql, "OrnFileInsert", {{"@Path", std::string("")}}).rc);
    EXPECT_NE(1, Call(sql, "OrnFileInsert", {{"@Path", std::string(300, 'x')}}).rc);
    Answer files = Call(sql, "SELECT DateIn, Path FROM OrnFiles", {}, {}, true);
    ASSERT_EQ(1u, files.rows.size());
    EXPECT_EQ("C:\\Bank\\FromBank\\a.txt", files.rows[0][1]);
}

} // namespace
