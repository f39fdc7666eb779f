// The financing registers' procedures through the access class: a register
// and its documents as the bank's exchange class stores them, sent again
// without losing the client's links, listed by each of the callers'
// conditions, and a query's answers of one name replaced.
#include <gtest/gtest.h>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Answer;
using dbtest::Call;

// Every helper returns the access class's result code, where 1 means the call succeeded; the tests
// compare against 1 and read rows only after that.
class FinancingProcedures : public ::testing::Test {
protected:
    // The final true makes Call run the text as a plain SQL statement instead of taking it as a
    // procedure's name.
    long Lang(const char* text) { return Call(sql, text, {}, {}, true).rc; }
    // An empty validTo leaves @ValidTo out of the call altogether. Calling this again with a known
    // ID is how a test sends the register a second time.
    long Register(long id, long status, long queryId, const std::string& validTo = "") {
        std::vector<dbtest::Param> in{
            {"@ID", id}, {"@Status", status}, {"@QueryID", queryId}, {"@ReestrCategory", 2L}};
        if (!validTo.empty()) in.emplace_back("@ValidTo", validTo);
        return Call(sql, "OrnCR_ReestrInsert", in).rc;
    }
    // Only the result code comes back, so a test that needs the stored row's ID has to read it
    // from column 0 of Select.
    long Doc(long reestr, long num, long type, const std::string& memo) {
        return Call(sql, "OrnCR_ReestrDocInsert",
                    {{"@ReestrID", reestr},
                     {"@DocType", type},
                     {"@Num", num},
                     {"@Memo", memo},
                     {"@DocSubType", 1L}})
            .rc;
    }
    // Zero leaves a condition out, and conditions that are given all apply together. queryId is
    // the register's own query, while document is the query linked to one of its documents. In the
    // rows, column 4 holds the linked query, 5 the memo and 7 the linked query's state.
    dbtest::Rows Select(long queryId, long reestr, long status, long type, long document) {
        Answer a = Call(sql, "OrnCR_ReestrDocSelect",
                        {{"@QueryID", queryId},
                         {"@ReestrID", reestr},
                         {"@ReestrStatus", status},
                         {"@ReestrDocType", type},
                         {"@DocumentID", document}});
        // gtest's ASSERT macros return without a value, so they cannot be used in a function
        // returning rows; a failed call is reported here and the test goes on with whatever rows
        // came back.
        EXPECT_EQ(1, a.rc);
        return a.rows;
    }

    // Members are built in the order declared, so the installation is set up before
    // test::database() is asked for the connection.
    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(FinancingProcedures, ARegisterListsItsDocumentsWithTheLinkedQueriesState) {
    // 7001 will be the register's own query and 7002 the one linked to its document. 7003, used
    // later, has no row here.
    ASSERT_EQ(1,
              Lang("INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (7001, 500, 30), (7002, 505, 16)"));
    ASSERT_EQ(1, Register(41, 30, 7001, "2026-12-31"));
    ASSERT_EQ(1, Doc(41, 1, 505, "Анкета"));
    ASSERT_EQ(1, Doc(41, 2, 506, ""));
    ASSERT_EQ(1, Register(42, 12, 7003));
    ASSERT_EQ(1, Doc(42, 1, 505, ""));

    // Three documents are stored, but only the two of register 41 belong to query 7001.
    dbtest::Rows rows = Select(7001, 0, 0, 0, 0);
    ASSERT_EQ(2u, rows.size());
    // Not linked yet: state -1, the due date of the register.
    EXPECT_EQ("41", rows[0][1]);
    EXPECT_EQ("1", rows[0][2]);
    EXPECT_EQ("505", rows[0][3]);
    EXPECT_EQ("0", rows[0][4]);
    EXPECT_EQ("Анкета", rows[0][5]);
    // The -1 stands for the absent linked query; the register's own status, 30, does not appear in
    // this column.
    EXPECT_EQ("-1", rows[0][7]);
    EXPECT_EQ("1", rows[0][9]);

    Answer link =
        Call(sql, "OrnCR_ReestrDocUpdate",
             {{"@ID", std::stol(rows[0][0])}, {"@ReestrID", 41L}, {"@Num", 1L}, {"@QueryID", 7002L}});
    EXPECT_EQ(1, link.rc);
    // rows still holds the values read before the link, so the list is fetched again; 16 is the
    // status 7002 was inserted with.
    rows = Select(7001, 0, 0, 0, 0);
    EXPECT_EQ("7002", rows[0][4]);
    EXPECT_EQ("16", rows[0][7]);
    // A row that is not there is not linked.
    EXPECT_NE(1, Call(sql, "OrnCR_ReestrDocUpdate",
                      {{"@ID", 999L}, {"@ReestrID", 41L}, {"@Num", 1L}, {"@QueryID", 7002L}})
                     .rc);
    // Without its ID the row is the register's document of that number; a
    // number the register has not ("bind nothing": -999) links nothing.
    EXPECT_EQ(1, Call(sql, "OrnCR_ReestrDocUpdate",
                      {{"@ID", 0L}, {"@ReestrID", 41L}, {"@Num", 1L}, {"@QueryID", 7003L}})
                     .rc);
    EXPECT_EQ("7003", Select(7001, 0, 0, 0, 0)[0][4]);
    EXPECT_NE(1, Call(sql, "OrnCR_ReestrDocUpdate",
                      {{"@ID", 0L}, {"@ReestrID", -999L}, {"@Num", -999L}, {"@QueryID", 7003L}})
                     .rc);
    // Puts the link back to 7002, which the search by linked query and the resending below both
    // rely on.
    ASSERT_EQ(1, Call(sql, "OrnCR_ReestrDocUpdate",
                      {{"@ID", 0L}, {"@ReestrID", 41L}, {"@Num", 1L}, {"@QueryID", 7002L}})
                     .rc);

    // The picker's conditions: registers of a status, a document type, a linked query.
    EXPECT_EQ(1u, Select(0, 0, 30, 505, 0).size());
    // Both registers have a document of type 505; adding status 30, as above, leaves only that of
    // register 41.
    EXPECT_EQ(2u, Select(0, 0, 0, 505, 0).size());
    EXPECT_EQ(1u, Select(0, 42, 0, 0, 0).size());
    EXPECT_EQ(1u, Select(0, 0, 0, 0, 7002).size());

    // Sent again, the register keeps the query made for its document.
    ASSERT_EQ(1, Register(41, 30, 7009));
    // Only document 1 is sent again. The list must still have two rows: number 1 is replaced in
    // place, and number 2 stays from the first sending.
    ASSERT_EQ(1, Doc(41, 1, 505, "Анкета, вторая редакция"));
    rows = Select(7009, 0, 0, 0, 0);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("7002", rows[0][4]);
    EXPECT_EQ("Анкета, вторая редакция", rows[0][5]);
}

TEST_F(FinancingProcedures, AStatusChangeGivesBackTheRegistersQuery) {
    ASSERT_EQ(1, Register(41, 30, 7001));
    // @QueryID is passed as an output, so the caller learns which query the register belongs to
    // from the same call that changes the status.
    Answer a = Call(sql, "OrnCR_ReestrUpdate", {{"@ID", 41L}, {"@Status", 12L}}, {"@QueryID"});
    ASSERT_EQ(1, a.rc);
    ASSERT_EQ(1u, a.outputs.size());
    EXPECT_EQ("7001", a.outputs[0][0]);
    EXPECT_EQ(0u, Select(0, 0, 30, 0, 0).size());
    // Register 43 was never stored, so there is nothing to update and the call must not report
    // success.
    EXPECT_NE(1, Call(sql, "OrnCR_ReestrUpdate", {{"@ID", 43L}, {"@Status", 12L}}, {"@QueryID"}).rc);
}

TEST_F(FinancingProcedures, ParametersComeBackInTheOrderStoredAndAreRemovedPerRegister) {
    // All three share @OrderID 1, so that value cannot decide the order in which they are listed.
    for (const char* name : {"DocDosieName", "DocDosieName#1", "Other"})
        ASSERT_EQ(1, Call(sql, "OrnCR_ReestrDocParamsInsert",
                          {{"@ReestrID", 41L},
                           {"@Num", 1L},
                           {"@IDParam", std::string(name)},
                           {"@Value", std::string("v_") + name},
                           {"@OrderID", 1L}})
                         .rc);
    // Same document number under another register, so only the register's ID can keep this row
    // from the removal below.
    ASSERT_EQ(1, Call(sql, "OrnCR_ReestrDocParamsInsert",
                      {{"@ReestrID", 42L},
                       {"@Num", 1L},
                       {"@IDParam", std::string("Kept")},
                       {"@Value", std::string("1")},
                       {"@OrderID", 1L}})
                     .rc);
    Answer a = Call(sql, "OrnCR_ReestrDocParamsList", {{"@ReestrID", 41L}, {"@Num", 1L}});
    ASSERT_EQ(3u, a.rows.size());
    EXPECT_EQ("DocDosieName", a.rows[0][0]);
    EXPECT_EQ("v_DocDosieName#1", a.rows[1][1]);
    EXPECT_EQ("Other", a.rows[2][0]);
    EXPECT_EQ(1, Call(sql, "OrnCR_ReestrDocParamsRemoveAll", {{"@ReestrID", 41L}}).rc);
    EXPECT_TRUE(Call(sql, "OrnCR_ReestrDocParamsList", {{"@ReestrID", 41L}, {"@Num", 1L}}).rows.empty());
    EXPECT_EQ(1u, Call(sql, "OrnCR_ReestrDocParamsList", {{"@ReestrID", 42L}, {"@Num", 1L}}).rows.size());
}

TEST_F(FinancingProcedures, AnswersOfOneNameAreRemovedAndNoOther) {
    // An answer is one "name=value" line. StatusText=x shares its beginning with Status, and Ab=2
    // would fit "A%=" if the percent sign were a wildcard, so each would be lost to a looser
    // match.
    for (const char* line : {"Status=1", "Status=2", "StatusText=x", "A%=1", "Ab=2"})
        ASSERT_EQ(1,
                  Call(sql, "OrnQueryAnswerInsert", {{"ID", 7001L}, {"@OutputParam", std::string(line)}}).rc);
    // The same name under another query, which the deletion for 7001 must leave alone.
    ASSERT_EQ(
        1, Call(sql, "OrnQueryAnswerInsert", {{"ID", 7002L}, {"@OutputParam", std::string("Status=9")}}).rc);
    EXPECT_EQ(
        1, Call(sql, "OrnQueryAnswerDeleteByParam", {{"ID", 7001L}, {"@OutputParam", std::string("Status=")}})
               .rc);
    // "%" is a character of the name, never a pattern.
    EXPECT_EQ(
        1,
        Call(sql, "OrnQueryAnswerDeleteByParam", {{"ID", 7001L}, {"@OutputParam", std::string("A%=")}}).rc);
    Answer left = Call(sql, "OrnQueryAnswerList", {{"ID", 7001L}});
    // Of five lines, "Status=" takes two and "A%=" takes one, leaving two.
    ASSERT_EQ(2u, left.rows.size());
    EXPECT_EQ("StatusText=x", left.rows[0][0]);
    EXPECT_EQ("Ab=2", left.rows[1][0]);
    EXPECT_EQ(1u, Call(sql, "OrnQueryAnswerList", {{"ID", 7002L}}).rows.size());
}

} // namespace
