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

// The answer shown of an order goes when the order leaves the states it is
// sent from for the bank (sent, delivered, online): a refused order
// corrected and sent again shows no old refusal. Every other step keeps the
// answer, also one that takes an answered order to the bank's states.
TEST_F(MailProcedures, TheAnswerShownGoesOnlyWhenAnOrderGoesToTheBankAgain) {
    const struct {
        long from, to, sentMark;
        bool cleared;
    } cases[] = {
        {17, 18, 1, true}, {14, 13, 0, true},  {9, 18, 0, true},   {8, 13, 0, true},
        {17, 50, 0, true}, {20, 16, 0, false}, {16, 17, 0, false}, {17, 14, 0, false},
        {4, 13, 0, false}, {13, 18, 0, false}, {7, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        ASSERT_EQ(
            1,
            Call(sql,
                 "INSERT INTO OrnQuery(QueryType, Status, Officer, Answer, DateTimeSent) VALUES (25, ?, 1, "
                 "'Отказано: нет денег', '2026-12-16 10:00:00.000')",
                 {{"", c.from}}, {}, true)
                .rc);
        const long id = std::stol(dbtest::Scalar(sql, "SELECT max(ID) FROM OrnQuery"));
        ASSERT_EQ(1, Call(sql, "OrnQueryUpdate",
                          {{"@ID", id},
                           {"@Status", c.to},
                           {"@AccBalance", 0L},
                           {"@AccClient", 0L},
                           {"@AccKey", 0L},
                           {"@ErrorType", 0L},
                           {"@Error", 0L},
                           {"@UpdateHeader", 1L},
                           {"@SentMark", c.sentMark}})
                         .rc);
        EXPECT_EQ(std::to_string(c.to),
                  dbtest::Scalar(sql, "SELECT Status FROM OrnQuery WHERE ID = ?", {{"", id}}));
        EXPECT_EQ(c.cleared ? "" : "Отказано: нет денег",
                  dbtest::Scalar(sql, "SELECT coalesce(Answer, '') FROM OrnQuery WHERE ID = ?", {{"", id}}));
    }
}

// The sent mark a late answer proves leaves the order in the state it stands
// in when the mark is written, also where its sending session held it in 8
// since the answer's session read it in 17, and dates it: the answer then
// steps from there.
TEST_F(MailProcedures, ALateAnswersSentMarkKeepsTheStateTheOrderStandsInAtTheMark) {
    const struct {
        long stands, read;
    } cases[] = {{8, 17}, {17, 17}, {8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.read) + " read, " + std::to_string(c.stands) + " at the mark");
        ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery(QueryType, Status, Officer) VALUES (25, ?, 1)", {{"", c.stands}},
                          {}, true)
                         .rc);
        const long id = std::stol(dbtest::Scalar(sql, "SELECT max(ID) FROM OrnQuery"));
        ASSERT_EQ(1, Call(sql,
                          "INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (?, 'ws/1/a/sent', "
                          "'2026-12-31 23:58:57')",
                          {{"", id}}, {}, true)
                         .rc)
            << sql.GetReturnMess();
        const auto update = [&](long status, long mark) {
            return Call(sql, "OrnQueryUpdate",
                        {{"@ID", id},
                         {"@Status", status},
                         {"@AccBalance", 0L},
                         {"@AccClient", 0L},
                         {"@AccKey", 0L},
                         {"@ErrorType", 0L},
                         {"@Error", 0L},
                         {"@UpdateHeader", 1L},
                         {"@SentMark", mark}})
                .rc;
        };
        ASSERT_EQ(1, update(c.read, 1));
        EXPECT_EQ(std::to_string(c.stands),
                  dbtest::Scalar(sql, "SELECT Status FROM OrnQuery WHERE ID = ?", {{"", id}}));
        EXPECT_EQ("1", dbtest::Scalar(sql, "SELECT DateTimeSent IS NOT NULL FROM OrnQuery WHERE ID = ?", {{"", id}}));
        ASSERT_EQ(1, update(7, 0)) << sql.GetReturnMess();
        EXPECT_EQ("7", dbtest::Scalar(sql, "SELECT Status FROM OrnQuery WHERE ID = ?", {{"", id}}));
    }
}

} // namespace
