// Procedures and seed of the statements through the access class.
#include <gtest/gtest.h>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Answer;
using dbtest::Call;

// These tests run stored procedures and plain SQL through one access object and check the rows
// that come back as text. The fixture holds the installation and a reference to its database; its
// two helpers write a statement query with its date and look one up by account, date and currency
// flag. Other tests insert their own rows or read the seeded tables, so they depend on what the
// installation puts there.
class StatementProcedures : public ::testing::Test {
protected:
    // A day statement of account 3012/345/6 with its "Date".
    void Statement(long id, long type, const char* date, long client = 345) {
        std::string sql = "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey) VALUES (" +
                          std::to_string(id) + ", " + std::to_string(type) + ", 3012, " +
                          std::to_string(client) + ", 6)";
        // The last argument, true, goes with SQL text; calls by procedure name leave it out. A
        // failed ASSERT here ends only this helper, and the calling test goes on.
        ASSERT_EQ(1, Call(this->sql, sql.c_str(), {}, {}, true).rc);
        sql = "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" +
              std::to_string(id) + ", 1, 'Date', '" + date + "')";
        ASSERT_EQ(1, Call(this->sql, sql.c_str(), {}, {}, true).rc);
    }
    Answer Find(const char* date, long rouble, long client = 345) {
        return Call(sql, "GetIDVpsk",
                    {{"@AccBalance", 3012L},
                     {"@AccClient", client},
                     {"@AccKey", 6L},
                     {"@Date", std::string(date)},
                     {"@IsBYR", rouble}});
    }
    // Must stay above sql: members are initialised in declaration order, so the installation
    // exists before test::database() is called.
    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(StatementProcedures, TheDayStatementOfAnAccountIsTheLastRow) {
    Statement(10, 3, "01.03.2024");
    Statement(11, 3, "01.03.2024");
    Statement(12, 5, "01.03.2024");
    Statement(13, 3, "02.03.2024");
    Statement(14, 3, "01.03.2024", 999);
    Answer rouble = Find("01.03.2024", 1);
    ASSERT_EQ(1, rouble.rc);
    // Rows 10 and 11 only: 12 differs in type, 13 in date and 14 in client.
    ASSERT_EQ(2u, rouble.rows.size());
    EXPECT_EQ("11", rouble.rows.back()[0]);
    // With the flag 0 the type 5 row is found instead, and a date written with slashes matches the
    // one stored with dots.
    EXPECT_EQ("12", Find("01/03/2024", 0).rows.back()[0]);
    EXPECT_TRUE(Find("03.03.2024", 1).rows.empty());
}

TEST_F(StatementProcedures, CurrencyByItsLetters) {
    Answer usd = Call(sql, "GetCurrencyParamByISO", {{"@CurrISO", std::string("usd")}});
    ASSERT_EQ(1, usd.rc);
    ASSERT_EQ(1u, usd.rows.size());
    EXPECT_EQ("840", usd.rows[0][0]);
    EXPECT_TRUE(Call(sql, "GetCurrencyParamByISO", {{"@CurrISO", std::string("XXX")}}).rows.empty());
}

TEST_F(StatementProcedures, AnswerLinesAreStoredWhole) {
    ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery(ID, QueryType) VALUES (7, 400)", {}, {}, true).rc);
    // 5 + 400 = 405 characters; the length is measured in the database, so a line cut short on
    // storing would show.
    std::string line = "Nazn=" + std::string(400, 'n');
    ASSERT_EQ(1, Call(sql, "OrnQueryAnswerInsert", {{"ID", 7L}, {"@OutputParam", line}}).rc);
    Answer stored =
        Call(sql, "SELECT length(OutputParam) FROM OrnQueryAnswer WHERE QueryID = 7", {}, {}, true);
    ASSERT_EQ(1u, stored.rows.size());
    EXPECT_EQ(std::to_string(line.size()), stored.rows[0][0]);
}

TEST_F(StatementProcedures, StatementTypesComeWithTheirForms) {
    // The LEFT JOIN keeps a type without parameters as a row with count 0, so it fails by its
    // number below instead of dropping out.
    Answer types = Call(sql,
                        "SELECT t.QueryType, t.Module, count(p.IdParam) FROM OrnQueryTypes t LEFT JOIN "
                        "OrnQueryTypesParam p ON p.QueryType = t.QueryType WHERE t.QueryType IN (3, 4, 5, 6, "
                        "80, 81, 82, 83, 800, 400, 600, 601, 900) GROUP BY t.QueryType ORDER BY t.QueryType",
                        {}, {}, true);
    ASSERT_EQ(13u, types.rows.size());
    for (auto& row : types.rows) {
        SCOPED_TRACE(row[0]);
        EXPECT_NE("0", row[2]) << "every type has its parameter definitions";
        long type = std::stol(row[0]);
        const bool plugin = type == 400 || type == 600 || type == 601 || type == 900;
        // Checked both ways: the four plugin types must name a .dll, and the other nine must not.
        EXPECT_EQ(plugin, row[1].ends_with(".dll")) << row[1];
    }
    Answer exchange =
        Call(sql, "SELECT count(*) FROM OrnQueryTypes WHERE ExchangeClass = 'CApplExchange' AND QueryType IN (400, "
                  "600, 601)",
             {}, {}, true);
    EXPECT_EQ("3", exchange.rows[0][0]);
    Answer tasks = Call(sql,
                        "SELECT ModulePath FROM DLLFunc WHERE ModulePath IN ('Dovrane', 'DovranePelvor', "
                        "'OrnExportVpsk') ORDER BY FuncCode",
                        {}, {}, true);
    EXPECT_EQ(3u, tasks.rows.size());
}

} // namespace
