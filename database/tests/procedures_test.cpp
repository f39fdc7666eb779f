// The procedures as their callers use them, through the access class.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "database/errors.h"
#include "database/schema.h"
#include "database/signlines.h"
#include "db_helpers.h"
#include "procedure.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "platform/win/cstring.h"

namespace {

using dbtest::Answer;
using dbtest::Call;

class Procedures : public ::testing::Test {
protected:
    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(Procedures, QueryTypesCarryTheirPluginModules) {
    Answer one = Call(sql, "OrnQueryTypesList", {{"@QueryType", 9L}, {"@ForMail", 0L}});
    ASSERT_EQ(1, one.rc);
    ASSERT_EQ(1u, one.rows.size());
    EXPECT_EQ("9", one.rows[0][0]);
    EXPECT_FALSE(one.rows[0][1].empty());
    EXPECT_EQ("Abernyx.dll", one.rows[0][16]); // Module, then AccountKind and Option0
    EXPECT_EQ("", one.rows[0][19]);            // nineteen columns

    Answer all = Call(sql, "OrnQueryTypesList", {{"@QueryType", 0L}});
    EXPECT_GT(all.rows.size(), 100u);
    // A plug-in module, or the form template of a type entered without one.
    for (const auto& row : all.rows)
        EXPECT_TRUE(row[16].back() == 'l' || row[16].ends_with(".rc")) << row[0];

    Answer none = Call(sql, "OrnQueryTypesList", {{"@QueryType", 12345L}, {"@ForMail", 0L}});
    EXPECT_EQ(1, none.rc);
    EXPECT_TRUE(none.rows.empty());
}

TEST_F(Procedures, ParameterDefinitionsAreInsertedUpdatedAndDeleted) {
    // A type the seed defines no parameters for.
    constexpr long kType = 64189;
    auto def = [](long direction, const char* caption, long order) {
        return std::vector<dbtest::Param>{{"@QueryType", kType},
                                          {"@Direction", direction},
                                          {"@NameParam", caption},
                                          {"@Type", std::string("C(256)")},
                                          {"@IdParam", std::string("Main.Text")},
                                          {"@OrderID", order}};
    };
    EXPECT_EQ(1, Call(sql, "OrnQueryTypesParamInsert", def(0, "Текст", 2)).rc);
    EXPECT_EQ(1, Call(sql, "OrnQueryTypesParamInsert", def(1, "Ответ", 1)).rc);
    EXPECT_NE(1, Call(sql, "OrnQueryTypesParamInsert", def(0, "Ещё", 3)).rc); // same key
    EXPECT_EQ(1, Call(sql, "OrnQueryTypesParamUpdate", def(0, "Текст платежа", 5)).rc);

    Answer in = Call(sql, "OrnQueryTypesParamSelect", {{"@QueryType", kType}, {"@Direction", 0L}});
    ASSERT_EQ(1u, in.rows.size());
    EXPECT_EQ((std::vector<std::string>{"64189", "0", "Текст платежа", "C(256)", "Main.Text", "5"}),
              std::vector<std::string>(in.rows[0].begin(), in.rows[0].begin() + 6));

    EXPECT_EQ(1, Call(sql, "OrnQueryTypesParamDelete",
                      {{"@QueryType", kType}, {"@Direction", 0L}, {"@IdParam", std::string("Main.Text")}})
                     .rc);
    EXPECT_TRUE(
        Call(sql, "OrnQueryTypesParamSelect", {{"@QueryType", kType}, {"@Direction", 0L}}).rows.empty());
    EXPECT_EQ(1u,
              Call(sql, "OrnQueryTypesParamSelect", {{"@QueryType", kType}, {"@Direction", 1L}}).rows.size());
}

TEST_F(Procedures, HeaderUpdateAndTheStepsAfterCreateAndEdit) {
    long id = 0;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    long type = 148, status = 16;
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@Status", &status);
    sql.SetParam("@ID", &id, CS_RETURN);
    ASSERT_EQ(1, sql.ExecProc());
    EXPECT_EQ(1, Call(sql, "OrnAfterQueryCreate", {{"@ID", id}}).rc);
    EXPECT_EQ(1, Call(sql, "OrnQueryUpdate",
                      {{"@ID", id},
                       {"@AccBalance", 3012L},
                       {"@AccClient", 12345678L},
                       {"@AccKey", 9L},
                       {"@ErrorType", 2L},
                       {"@Error", 5L},
                       {"@Status", 17L},
                       {"@UpdateHeader", 1L}})
                     .rc);
    EXPECT_EQ("17 3012 5",
              dbtest::Scalar(sql,
                             "SELECT Status || ' ' || AccBalance || ' ' || ErrorCode FROM OrnQuery "
                             "WHERE ID = ?",
                             {{"", id}}));
    EXPECT_EQ(1, Call(sql, "OrnAfterQueryEdit", {{"@ID", id}}).rc);
    EXPECT_EQ(1, Call(sql, "CheckPlt", {{"@ID", id}}).rc);

    // Unknown numbers are refused, never answered as success.
    for (const char* proc : {"OrnAfterQueryCreate", "OrnAfterQueryEdit", "CheckPlt"})
        EXPECT_EQ(-220, Call(sql, proc, {{"@ID", id + 100}}).rc) << proc;
    EXPECT_EQ(-220, Call(sql, "OrnQueryUpdate", {{"@ID", id + 100}, {"@Status", 16L}}).rc);
    EXPECT_EQ(-220, Call(sql, "OrnQueryInputParamInsert",
                         {{"@QueryID", id + 100},
                          {"@NumParam", 0L},
                          {"@NameParam", std::string("A")},
                          {"@Value", std::string("1")}})
                        .rc);
}

// A query's rows stored one after another inside one transaction are each
// checked against the rights of the user as he is at that row: another login,
// or his login given to another officer meanwhile, is refused at once.
TEST_F(Procedures, EachRowOfAQueryIsCheckedAgainstTheWritersRightsOfTheMoment) {
    for (const char* text : {"INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (2, 'B', 'userb')",
                             "INSERT INTO OrnLogins(LoginName, Officer) VALUES ('boss', 1), ('userb', 2)",
                             "INSERT INTO OrnQuery(QueryType, Status, Officer) VALUES (25, 16, 1)"})
        ASSERT_EQ(1, Call(sql, text, {}, {}, true).rc) << text;
    const long id = std::stol(dbtest::Scalar(sql, "SELECT max(ID) FROM OrnQuery", {}));
    // Signed: nobody but its officer and an administrator changes it.
    ASSERT_EQ(1,
              Call(sql,
                   "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (?, 0, '1', 1, 'x')",
                   {{"", id}}, {}, true)
                  .rc);
    long num = 0;
    auto row = [&] {
        return Call(sql, "OrnQueryInputParamInsert",
                    {{"@QueryID", id},
                     {"@NumParam", num++},
                     {"@NameParam", std::string("A")},
                     {"@Value", std::string("1")}})
            .rc;
    };
    sql.SetUser("boss");
    ASSERT_EQ(1, Call(sql, "begin transaction ROWS", {}, {}, true).rc);
    EXPECT_EQ(1, row());
    EXPECT_EQ(1, row());
    // The embedded engine keeps every other writer out of the open
    // transaction: the query its connection just wrote to is its own, whoever
    // writes next.
    sql.SetUser("userb");
    EXPECT_EQ(dbtest::OnServer() ? -232 : 1, row());
    sql.SetUser("boss");
    EXPECT_EQ(1, row());
    ASSERT_EQ(1, Call(sql, "UPDATE OrnLogins SET Officer = 2 WHERE LoginName = 'boss'", {}, {}, true).rc);
    EXPECT_EQ(-232, row());
    EXPECT_EQ(-232, row());
    ASSERT_EQ(1, Call(sql, "rollback transaction ROWS", {}, {}, true).rc);
}

// The mail exchange's list: the states it sends or watches, among others; the
// parameters come only with the queries it sends, in their order. The wide
// lists of the journal and a list of one query give every parameter.
TEST_F(Procedures, TheMailListTakesItsStatesAndTheParametersOfWhatItSends) {
    for (long status : {3L, 17L, 16L, 18L, 28L, 8L, 14L, 5L}) {
        ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery(QueryType, Status, Officer) VALUES (25, ?, 1)",
                          {{"", status}}, {}, true)
                         .rc);
        for (long num : {2L, 1L})
            ASSERT_EQ(1, Call(sql,
                              "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                              "SELECT max(ID), ?, 'P' || ?, 'v' FROM OrnQuery",
                              {{"", num}, {"", num}}, {}, true)
                             .rc);
    }
    // Each query as "status:names of its parameters", in the order they came.
    auto list = [&](long forMail, long queryId) {
        Answer a = Call(sql, "OrnQueryList",
                        {{"@Officer", -1L},
                         {"@QueryType", -1L},
                         {"@ForMail", forMail},
                         {"@ReestrType", 0L},
                         {"@Offc", 0L},
                         {"@QueryID", queryId}});
        EXPECT_EQ(1, a.rc);
        std::string text;
        for (const auto& row : a.rows) {
            if (row[0] == "-1") continue; // the closing row
            if (row[1].starts_with("P"))
                text += row[1];
            else
                text += (text.empty() ? "" : " ") + row[7] + ":";
        }
        return text;
    };
    EXPECT_EQ("17:P1P2 16: 28: 8:P1P2 14:P1P2", list(1, 0));
    EXPECT_EQ("3:P1P2 17:P1P2 16:P1P2 18:P1P2 28:P1P2 8:P1P2 14:P1P2 5:P1P2", list(0, 0));
    const long draft = std::stol(dbtest::Scalar(sql, "SELECT ID FROM OrnQuery WHERE Status = 16", {}));
    EXPECT_EQ("16:P1P2", list(0, draft));
}

// The list of one type in one state (the answered lists of pledge contracts
// a credit message reads): each query's header of fifteen columns, without
// the signature state, then its parameters and the closing row.
TEST_F(Procedures, TheListOfOneStatusGivesTheQueriesOfThatTypeAndStateWithTheirParameters) {
    const struct { long type, status; } queries[] = {{113, 12}, {113, 16}, {25, 12}, {113, 12}};
    for (const auto& q : queries) {
        ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery(QueryType, Status, Officer) VALUES (?, ?, 1)",
                          {{"", q.type}, {"", q.status}}, {}, true)
                         .rc);
        ASSERT_EQ(1, Call(sql,
                          "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                          "SELECT max(ID), 1, 'Date01', '01.03.2026' FROM OrnQuery",
                          {}, {}, true)
                         .rc);
    }
    Answer a = Call(sql, "OrnQueryListStatus",
                    {{"@Officer", -1L},
                     {"@QueryType", 113L},
                     {"@Status", 12L},
                     {"@DateAnswer1", ""},
                     {"@DateAnswer2", ""}});
    ASSERT_EQ(1, a.rc);
    ASSERT_EQ(6u, a.rows.size()); // two queries: header, parameter, closing row
    for (size_t head : {0u, 3u}) {
        EXPECT_EQ("113", a.rows[head][1]);
        EXPECT_EQ("12", a.rows[head][7]);
        EXPECT_EQ("", a.rows[head][15]) << "fifteen columns";
        EXPECT_EQ("Date01", a.rows[head + 1][1]);
        EXPECT_EQ("01.03.2026", a.rows[head + 1][2]);
        EXPECT_EQ("-1", a.rows[head + 2][0]);
    }
    EXPECT_LT(std::stol(a.rows[0][0]), std::stol(a.rows[3][0])) << "in the order of their IDs";
}

// The journal's list of a type among others: each query with its own
// parameters whether they stand close together (walked by their key) or far
// apart (looked up one by one), and a list read in pieces after the last ID
// read gives the whole list.
TEST_F(Procedures, TheJournalListGivesEachQueryItsOwnParametersWholeOrInPieces) {
    // Types by ID 1..12: 25 close together, 27 at both ends, 26 between.
    const long types[] = {27, 25, 25, 25, 26, 26, 26, 26, 26, 26, 25, 27};
    for (long type : types) {
        ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery(QueryType, Status, Officer) VALUES (?, 16, 1)",
                          {{"", type}}, {}, true)
                         .rc);
        for (long num : {2L, 1L})
            ASSERT_EQ(1, Call(sql,
                              "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                              "SELECT max(ID), ?, 'P' || ?, max(ID) FROM OrnQuery",
                              {{"", num}, {"", num}}, {}, true)
                             .rc);
    }
    // Each query as "ID:name=value...", and the last ID listed.
    auto list = [&](long type, long after, long rows, long* last) {
        Answer a = Call(sql, "OrnQueryList",
                        {{"@Officer", -1L},
                         {"@QueryType", type},
                         {"@ForMail", 0L},
                         {"@ReestrType", 0L},
                         {"@Offc", 0L},
                         {"@QueryID", 0L},
                         {"@AfterID", after},
                         {"@Rows", rows}});
        EXPECT_EQ(1, a.rc);
        std::string text;
        for (const auto& row : a.rows) {
            if (row[0] == "-1") continue; // the closing row
            if (row[1].starts_with("P")) {
                text += row[1] + "=" + row[2];
            } else {
                text += (text.empty() ? "" : " ") + row[0] + ":";
                *last = std::stol(row[0]);
            }
        }
        return text;
    };
    const struct {
        long type;
        const char* whole;
    } cases[] = {
        {25, "2:P1=2P2=2 3:P1=3P2=3 4:P1=4P2=4 11:P1=11P2=11"},
        {27, "1:P1=1P2=1 12:P1=12P2=12"},
        {26, "5:P1=5P2=5 6:P1=6P2=6 7:P1=7P2=7 8:P1=8P2=8 9:P1=9P2=9 10:P1=10P2=10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        long last = 0;
        EXPECT_EQ(c.whole, list(c.type, 0, 0, &last));
        for (long rows : {1L, 3L}) {
            std::string pieces, piece;
            long after = 0;
            while (!(piece = list(c.type, after, rows, &after)).empty())
                pieces += (pieces.empty() ? "" : " ") + piece;
            EXPECT_EQ(c.whole, pieces) << rows;
        }
    }
}

// The journal's change mark of its type from its period's start moves with
// every change it would list (a query stored, changed or deleted there) and
// with none it would not (an older query, another type's). On the embedded
// file the mark is the file's count of other connections' commits.
TEST_F(Procedures, TheChangesMarkOfAPeriodMovesWithWhatItsJournalLists) {
    if (!dbtest::OnServer()) GTEST_SKIP() << "the mark of the rows is the server's";
    auto mark = [&] {
        Answer a =
            Call(sql, "OrnQueriesMark", {{"@QueryType", 25L}, {"@DateIn1", std::string("2027-01-01")}});
        EXPECT_EQ(1, a.rc);
        return a.rows.empty() ? std::string() : a.rows[0][0];
    };
    auto insert = [&](long type, const char* in) {
        ASSERT_EQ(1, Call(sql,
                          "INSERT INTO OrnQuery(QueryType, Status, Officer, DateTimeIn) VALUES (?, 16, 1, ?)",
                          {{"", type}, {"", std::string(in)}}, {}, true)
                         .rc);
    };
    insert(25, "2027-01-04 09:00:00.000");
    const struct {
        const char* what;
        std::function<void()> change;
        bool moves;
    } changes[] = {
        {"an older query of the type", [&] { insert(25, "2026-01-05 10:00:00.000"); }, false},
        {"another type's in the period", [&] { insert(26, "2027-01-04 09:00:00.000"); }, false},
        {"a query of the type in the period", [&] { insert(25, "2027-01-04 10:00:00.000"); }, true},
        {"its state changed",
         [&] {
             ASSERT_EQ(1, Call(sql,
                               "UPDATE OrnQuery SET Status = 17 WHERE ID = (SELECT max(ID) FROM OrnQuery "
                               "WHERE QueryType = 25)",
                               {}, {}, true)
                              .rc);
         },
         true},
        {"it deleted",
         [&] {
             ASSERT_EQ(1, Call(sql,
                               "DELETE FROM OrnQuery WHERE ID = (SELECT max(ID) FROM OrnQuery WHERE "
                               "QueryType = 25)",
                               {}, {}, true)
                              .rc);
         },
         true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const std::string before = mark();
        ASSERT_FALSE(before.empty());
        c.change();
        EXPECT_EQ(c.moves, mark() != before);
    }
}

TEST_F(Procedures, ParameterRowsAreDeletedAndCheckedInTheScratchTable) {
    long id = 0, type = 9;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ID", &id, CS_RETURN);
    ASSERT_EQ(1, sql.ExecProc());
    for (long n = 0; n < 3; ++n)
        ASSERT_EQ(1, Call(sql, "OrnQueryInputParamInsert",
                          {{"@QueryID", id},
                           {"@NumParam", n},
                           {"@NameParam", "P" + std::to_string(n)},
                           {"@Value", std::string("v")}})
                         .rc);
    // A piece longer than a loader can read back is refused rather than cut.
    EXPECT_EQ(-206, Call(sql, "OrnQueryInputParamInsert",
                         {{"@QueryID", id},
                          {"@NumParam", 9L},
                          {"@NameParam", std::string("Long")},
                          {"@Value", std::string(256, 'x')}})
                        .rc);
    EXPECT_EQ(1, Call(sql, "OrnQueryInputParamDelete", {{"@QueryID", id}}).rc);
    EXPECT_EQ("0", dbtest::Scalar(sql, "SELECT count(*) FROM OrnQueryInputParam"));

    EXPECT_EQ(1, Call(sql, "OrnQueryInputParamForCheckInsert",
                      {{"@QueryID", 0L},
                       {"@NumParam", 0L},
                       {"@NameParam", std::string("A")},
                       {"@Value", std::string("1")}})
                     .rc);
    EXPECT_EQ(1, Call(sql, "CheckInputParam",
                      {{"@DebetAccBalance", 3012L},
                       {"@DebetAccClient", 12345678L},
                       {"@DebetAccKey", 9L},
                       {"@QueryType", 9L}})
                     .rc);
    EXPECT_NE(
        1,
        Call(sql, "CheckInputParam",
             {{"@DebetAccBalance", 3012L}, {"@DebetAccClient", 1L}, {"@DebetAccKey", 9L}, {"@QueryType", 9L}})
            .rc);
    EXPECT_EQ(1, Call(sql, "OrnQueryInputParamForCheckDelete", {}).rc);
    EXPECT_EQ("0", dbtest::Scalar(sql, "SELECT count(*) FROM OrnQueryInputParamForCheck"));
}

TEST_F(Procedures, EveryResultCodeOfTheProceduresHasAText) {
    for (long code : {-90L, -201L, -202L, -203L, -204L, -205L, -206L, -207L, -208L, -209L, -210L, -211L,
                      -220L, -230L, -231L}) {
        Answer a = Call(sql, "ErrorsSelect", {{"@ErrNo", code}});
        EXPECT_EQ(1, a.rc) << code;
        EXPECT_FALSE(a.rows.empty() || a.rows[0][0].empty()) << code;
    }
}

TEST_F(Procedures, ErrorTextsInBothForms) {
    Answer known = Call(sql, "ErrorsSelect", {{"@ErrNo", -90L}});
    EXPECT_EQ(1, known.rc);
    ASSERT_EQ(1u, known.rows.size());
    EXPECT_EQ(std::string("Соединение было прервано, повторите запрос"), known.rows[0][0]);
    EXPECT_NE(1, Call(sql, "ErrorsSelect", {{"@ErrNo", 424242L}}).rc);

    Answer pkg = Call(sql, "OrnP_ERRORS.ErrorsSelect", {{"p_Error", -204L}}, {"p_NameError"});
    EXPECT_EQ(1, pkg.rc);
    ASSERT_EQ(1u, pkg.outputs.size());
    EXPECT_EQ(std::string("Запись не найдена"), pkg.outputs[0][0]);

    // ErrorsClear forgets the message of the last failure.
    Call(sql, "OrnNoSuchProcedure", {});
    EXPECT_STRNE("", sql.GetReturnMess());
    EXPECT_EQ(1, Call(sql, "ErrorsClear", {}).rc);
    EXPECT_STREQ("", sql.GetReturnMess());
}

TEST_F(Procedures, AnalyticCodesOfTheClientAndOfTasks) {
    Answer currencies = Call(sql, "S_GetListAnalytic1",
                             {{"@AnalyticType", 4L}, {"@IsOpen", 1L}, {"@Task", 0.0}, {"@IsCheck", 0L}});
    EXPECT_EQ(1, currencies.rc);
    bool byn = false;
    for (const auto& r : currencies.rows)
        byn = byn || (r[1] == "933" && r[2] == "BYN" && r[5] == "1");
    EXPECT_TRUE(byn);

    Answer one = Call(sql, "AnCodeClientSelect", {{"@AnalyticType", 4L}, {"@AnalyticCode", 643L}});
    ASSERT_EQ(1u, one.rows.size());
    EXPECT_EQ("RUB", one.rows[0][2]);
    EXPECT_EQ("100", one.rows[0][4]); // quantity
    EXPECT_EQ(std::string("Российский рубль"), one.rows[0][19]);

    // Several codes in one read: each stored one a row of type, code, open mark and name.
    Answer codes = Call(sql, "AnCodesClientSelect",
                        {{"@AnalyticType", 810L},
                         {"@AnalyticCode", 27L},
                         {"@SecondType", 571L},
                         {"@SecondCode", 99999L},
                         {"@ThirdType", 4L},
                         {"@ThirdCode", 643L}});
    EXPECT_EQ(1, codes.rc);
    dbtest::Rows read; // the helper binds more columns than the rows have
    for (const auto& r : codes.rows)
        read.emplace_back(r.begin(), r.begin() + std::min<size_t>(4, r.size()));
    EXPECT_EQ((dbtest::Rows{{"810", "27", "1", "01.07.2016"}, {"4", "643", "1", "Российский рубль"}}), read);
    EXPECT_TRUE(Call(sql, "AnCodesClientSelect", {{"@SecondType", 810L}, {"@SecondCode", 28L}}).rows.empty());

    auto code = [](long type, long c, const char* name, long open) {
        std::vector<dbtest::Param> p{
            {"@AnalyticType", type}, {"@AnalyticCode", c}, {"@Measure", std::string("шт")},
            {"@Price", 1.5},         {"@Quantity", 2.0},   {"@IsOpen", open}};
        static const char* const types[] = {"@RelationAnType#1", "@RelationAnType#2", "@RelationAnType#3",
                                            "@RelationAnType#4", "@RelationAnType#5"};
        static const char* const codes[] = {"@RelationAnCode#1", "@RelationAnCode#2", "@RelationAnCode#3",
                                            "@RelationAnCode#4", "@RelationAnCode#5"};
        for (long i = 0; i < 5; ++i) {
            p.emplace_back(types[i], i + 1);
            p.emplace_back(codes[i], 10 * (i + 1));
        }
        p.push_back({"@Contents#1", std::string("/a/b/")});
        p.push_back({"@Contents#2", std::string("")});
        p.push_back({"@Contents#3", std::string("")});
        p.push_back({"@AnalyticName", std::string(name)});
        return p;
    };
    EXPECT_EQ(1, Call(sql, "AnalyticsClAdd", code(810, 7, "Да", 1)).rc);
    EXPECT_NE(1, Call(sql, "AnalyticsClAdd", code(810, 7, "Да", 1)).rc);
    EXPECT_EQ(1, Call(sql, "AnalyticsClChange", code(810, 7, "Нет", 0)).rc);
    Answer changed = Call(sql, "AnCodeClientSelect", {{"@AnalyticType", 810L}, {"@AnalyticCode", 7L}});
    ASSERT_EQ(1u, changed.rows.size());
    EXPECT_EQ((std::vector<std::string>{"810", "7", "шт", "1.5", "2", "0", "1", "10", "2", "20"}),
              std::vector<std::string>(changed.rows[0].begin(), changed.rows[0].begin() + 10));
    EXPECT_EQ(std::string("Нет"), changed.rows[0][19]);
    // A closed code is not listed.
    Answer open = Call(sql, "S_GetListAnalytic1",
                       {{"@AnalyticType", 810L}, {"@IsOpen", 1L}, {"@Task", 0.0}, {"@IsCheck", 0L}});
    for (const auto& r : open.rows)
        EXPECT_NE("7", r[1]);

    // A code written on behalf of a task is the one the client's procedures read.
    auto task = code(810, 25, "Значение", 1);
    task.push_back({"@Task", 3810.0});
    EXPECT_EQ(1, Call(sql, "S_AnalyticsAdd", task).rc);
    EXPECT_EQ(1u, Call(sql, "S_SelectAnalytic",
                       {{"@AnalyticType", 810L}, {"@AnalyticCode", 25L}, {"@Task", 3810.0}})
                      .rows.size());
    EXPECT_EQ(1, Call(sql, "AnCodeClientSelect", {{"@AnalyticType", 810L}, {"@AnalyticCode", 25L}}).rc);
    task.back() = {"@Task", 3810.0};
    task[task.size() - 2] = {"@AnalyticName", std::string("Другое")};
    EXPECT_EQ(1, Call(sql, "S_AnalyticsChange", task).rc);

    long next = 0, type = 810;
    sql.SetProcCmd("AnCodeRet");
    sql.SetParam("@AnalyticType", &type);
    sql.SetParam("@AnalyticCode", &next, CS_RETURN);
    EXPECT_EQ(1, sql.ExecProc());
    EXPECT_EQ(28, next); // after setting 27 of the seed data

    Answer names = Call(sql, "GetAnalyticName", {{"@AnalyticType", 4L}});
    EXPECT_GE(names.rows.size(), 2u);
    Answer types = Call(sql, "GetAnalyticName", {{"@AnalyticType", 0L}});
    EXPECT_FALSE(types.rows.empty());
    Answer typeRow = Call(sql, "ListAnalyticType", {{"@AnalyticType", 4L}});
    ASSERT_EQ(1u, typeRow.rows.size());
    EXPECT_EQ(std::string("Валюты"), typeRow.rows[0][7]);
}

TEST_F(Procedures, PassportIsWrittenAndReadBack) {
    EXPECT_EQ(1, Call(sql, "PassportUpdate",
                      {{"@Adress", std::string("г. Гомель")},
                       {"@BankName", std::string("Банк")},
                       {"@CurrDate", std::string("2026-12-16 00:00:00.000")},
                       {"@FirstFace", std::string("А")},
                       {"@ID", std::string("ORG1")},
                       {"@MFO", 795L},
                       {"@NameFirma", std::string("ЗАО \"Пример\"")},
                       {"@SecondFace", std::string("Б")},
                       {"@UNN", std::string("191234563")},
                       {"@CryptDLL", std::string("Vespiran.dll")},
                       {"@UpgradeVersion", 12L},
                       {"@MailPath", std::string("Mail")},
                       {"@MailPassword", std::string("pw")},
                       {"@ExtrBISLimit", 1000.5},
                       {"IsUseRightsQuery", 1L}})
                     .rc);
    Answer p = Call(sql, "PassportSelect", {});
    ASSERT_EQ(1, p.rc);
    ASSERT_EQ(1u, p.rows.size());
    EXPECT_EQ((std::vector<std::string>{"г. Гомель", "Банк", "2026-12-16 00:00:00.000", "А", "ORG1", "795",
                                        "ЗАО \"Пример\"", "Б", "190000020", "Vespiran.dll", "12", "Mail",
                                        "pw", "1000.5", "1", "191234563"}),
              std::vector<std::string>(p.rows[0].begin(), p.rows[0].begin() + 16));
}

// Every procedure has one definition: a second registration would silently
// replace the first, whichever the link order happened to run last.
// The triggers the tests fail a write with are written once, in the embedded
// engine's form, and do the same on the server: a refusal fails only the
// rows it names, a trigger may write, and it is dropped by its name.
TEST_F(Procedures, TriggersOfTheEmbeddedFormRefuseAndWriteOnEitherEngine) {
    ASSERT_EQ(1, dbtest::Lang(sql, "CREATE TABLE Seen (V TEXT, B BLOB)"));
    ASSERT_EQ(1, dbtest::Lang(sql, "CREATE TEMP TRIGGER RefuseBad BEFORE INSERT ON Seen WHEN NEW.V = 'bad' "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_EQ(1, dbtest::Lang(sql, "CREATE TRIGGER CopyGood AFTER INSERT ON Seen FOR EACH ROW "
                                   "WHEN NEW.V LIKE 'good%' AND NEW.B IS NULL "
                                   "BEGIN INSERT INTO Seen (V, B) VALUES (NEW.V || '!', x'00ff'); END"));
    EXPECT_EQ(orn::db::kDatabaseError, dbtest::Lang(sql, "INSERT INTO Seen (V) VALUES ('bad')"));
    EXPECT_EQ(1, dbtest::Lang(sql, "INSERT INTO Seen (V) VALUES ('good')"));
    EXPECT_EQ("2", dbtest::Scalar(sql, "SELECT count(*) FROM Seen"));
    EXPECT_EQ("00FF|676F6F6421",
              dbtest::Scalar(sql, "SELECT hex(B) || '|' || hex(V) FROM Seen WHERE B IS NOT NULL"));
    EXPECT_EQ(1, dbtest::Lang(sql, "DROP TRIGGER RefuseBad"));
    EXPECT_EQ(1, dbtest::Lang(sql, "INSERT INTO Seen (V) VALUES ('bad')"));
    EXPECT_NE(1, dbtest::Lang(sql, "DROP TRIGGER RefuseBad"));
    EXPECT_EQ(1, dbtest::Lang(sql, "DROP TRIGGER IF EXISTS RefuseBad"));
}

TEST(Catalogue, EachProcedureIsRegisteredOnce) {
    EXPECT_TRUE(orn::db::Catalogue::Instance().Exists("ProcProgSelect"));
    EXPECT_EQ(std::vector<std::string>{}, orn::db::Catalogue::Instance().Duplicates());
}

TEST_F(Procedures, ProgramSettingsForStartUp) {
    Answer a = Call(sql, "ProcProgSelect", {});
    ASSERT_EQ(1, a.rc);
    ASSERT_EQ(1u, a.rows.size());
    EXPECT_EQ((std::vector<std::string>{"1", "OrnClient", "1"}),
              std::vector<std::string>(a.rows[0].begin(), a.rows[0].begin() + 3));
}

TEST_F(Procedures, ExtraParametersComeInPiecesClosedByARow) {
    std::string value(600, 'z');
    ASSERT_EQ(1, Call(sql,
                      "INSERT INTO AddParams(TypeObject, ObjID, ParamID, Kind, Value, DisplayText) "
                      "VALUES (3, 1, 'UseX', 7, ?, 'Да')",
                      {{"", value}}, {}, true)
                     .rc);
    Answer a =
        Call(sql, "OrnAddParamsList",
             {{"@ObjID", 1L}, {"@TypeObject", 3L}, {"@LoadExtra", 1L}, {"@ParamID", std::string("UseX")}});
    ASSERT_EQ(4u, a.rows.size()); // three pieces and the closing row
    std::string joined;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE("0", a.rows[i][0]);
        EXPECT_EQ("7", a.rows[i][5]);
        joined += a.rows[i][7];
    }
    EXPECT_EQ(value, joined);
    EXPECT_EQ("0", a.rows[3][0]);
    EXPECT_TRUE(
        Call(sql, "OrnAddParamsList",
             {{"@ObjID", 1L}, {"@TypeObject", 3L}, {"@LoadExtra", 1L}, {"@ParamID", std::string("None")}})
            .rows.empty());
}

TEST_F(Procedures, AccountsAndTheirIbans) {
    Answer list = Call(sql, "OrnAccountsList", {{"@Officer", 1L}, {"@ClientCode", 0L}, {"@IsOpen", 1L}});
    ASSERT_EQ(1u, list.rows.size());
    EXPECT_EQ((std::vector<std::string>{"3012", "12345678", "9", "1"}),
              std::vector<std::string>(list.rows[0].begin(), list.rows[0].begin() + 4));
    EXPECT_EQ("BY71DEMO30120012345678900933", list.rows[0][12]);
    EXPECT_EQ("933", list.rows[0][13]);

    Answer ibans = Call(sql, "OrnAccIBANSelectByAcc13",
                        {{"@AccBalance", 3012L}, {"@AccClient", 12345678L}, {"@AccKey", 9L}});
    ASSERT_EQ(1u, ibans.rows.size());
    EXPECT_EQ("BY71DEMO30120012345678900933", ibans.rows[0][0]);
    EXPECT_EQ("933", ibans.rows[0][7]);

    Answer byId = Call(sql, "OrnAccountSelect",
                       {{"@AccBalance", 0L}, {"@AccClient", 1L}, {"@AccKey", 0L}, {"@IsBYB", -1L}});
    ASSERT_EQ(1u, byId.rows.size());
    EXPECT_EQ("BY71DEMO30120012345678900933", byId.rows[0][9]);
    EXPECT_EQ("", byId.rows[0][12]); // twelve columns
    Answer own = Call(sql, "OrnAccountSelect",
                      {{"@AccBalance", 3012L}, {"@AccClient", 12345678L}, {"@AccKey", 9L}, {"@IsBYB", 1L}});
    ASSERT_EQ(1u, own.rows.size());
    EXPECT_EQ("1", own.rows[0][0]);
    EXPECT_EQ("1", own.rows[0][3]); // client code
    EXPECT_EQ("795", own.rows[0][6]);

    EXPECT_EQ(1u, Call(sql, "GetBYBCashAccounts", {}).rows.size());
    EXPECT_TRUE(Call(sql, "GetCURCashAccounts", {}).rows.empty());
    EXPECT_TRUE(Call(sql, "GetBYBCashAccounts", {{"@AllowedType", 87L}}).rows.empty());
}

TEST_F(Procedures, CurrencyAndBankDictionaries) {
    Answer all = Call(sql, "CurrensiSelect", {});
    EXPECT_GE(all.rows.size(), 10u);
    Answer ofAccount =
        Call(sql, "CurrensiSelect", {{"@AccBalance", 3012L}, {"@AccClient", 12345678L}, {"@AccKey", 9L}});
    ASSERT_EQ(1u, ofAccount.rows.size());
    EXPECT_EQ("BYN", ofAccount.rows[0][1]);

    Answer iso = Call(sql, "CurrISOCode", {{"@CodeISO", 840L}});
    ASSERT_EQ(1u, iso.rows.size());
    EXPECT_EQ("USD", iso.rows[0][1]);

    Answer words =
        Call(sql, "GetNameQuantity", {{"@Code", 0L}, {"@ISO", std::string("usd")}, {"@DocType", 3L}});
    ASSERT_EQ(1, words.rc);
    EXPECT_EQ(std::string("долларов США"), words.rows.back()[4]);

    Answer bank = Call(sql, "GetBankName", {{"@BankCode", 795L}, {"@WithCity", 0L}}, {"@BankName"});
    EXPECT_EQ(1, bank.rc);
    EXPECT_EQ(std::string("ОАО \"Демобанк\""), bank.outputs.at(0)[0]);
    Answer city = Call(sql, "GetCityName", {{"@BankCode", 795L}}, {"@CityName"});
    EXPECT_EQ(std::string("Минск"), city.outputs.at(0)[0]);
    EXPECT_NE(1, Call(sql, "GetCityName", {{"@BankCode", 1L}}, {"@CityName"}).rc);

    Answer ref = Call(sql, "OrnSelBankRefCombo", {{"@is_open", 1L}, {"@code", 0L}});
    ASSERT_EQ(1u, ref.rows.size());
    EXPECT_EQ("795", ref.rows[0][0]);
    Answer division = Call(sql, "BankDivisionSelectOne", {{"@Code", std::string("%795")}});
    EXPECT_EQ(1u, division.rows.size());
    EXPECT_EQ(1u, Call(sql, "OrnClientSelect", {{"@ClientCode", 1L}}).rows.size());
}

TEST_F(Procedures, SmallerDictionariesAndChecks) {
    EXPECT_EQ(1u, Call(sql, "OfficersList", {{"@Prizn", 3L}}).rows.size());
    Answer funcs = Call(sql, "DLLFuncSelect32", {});
    ASSERT_FALSE(funcs.rows.empty());
    // The mail module is the last row with function code 6.
    const std::vector<std::string>* mail = nullptr;
    for (const auto& row : funcs.rows)
        if (row[6] == "6") mail = &row;
    ASSERT_NE(nullptr, mail);
    EXPECT_EQ("BRENNOX.DLL", (*mail)[0]);
    EXPECT_EQ(1, Call(sql, "DocTypesSelectForTrans", {}).rc);
    EXPECT_NE(1, Call(sql, "IsCheckRightsTask", {{"@Task", 3.0}}).rc);
    Answer abs = Call(sql, "ABSSetupCheck", {{"@Identifier", 107L}});
    EXPECT_EQ(1, abs.rc);
    EXPECT_TRUE(abs.rows.empty());

    struct {
        const char* unn;
        bool ok;
    } unns[] = {{"190000005", true}, {"AB1234563", true},   {"000000000", false}, {"190000001", false},
                {"12345678", false}, {"1234567890", false}, {"12345678X", false}};
    for (const auto& u : unns)
        EXPECT_EQ(u.ok, Call(sql, "CheckUNNClass", {{"@UNN", std::string(u.unn)}}).rc == 1) << u.unn;
}

// Runs SQL text on a database file itself, as another program would.
void RawExec(const std::string& file, const char* text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, text, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The file of the installation's database, made by a first connection.
std::string MadeDatabaseFile(test::Installation& inst) {
    {
        MarvoSql sql;
        EXPECT_TRUE(sql.CreateConnect());
        sql.ShutConnection();
    }
    return inst.path("data/client.db").GetString();
}

TEST(Schema, AnOlderDatabaseIsUpgradedInPlaceAndANewerOneRefused) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    std::filesystem::create_directories(inst.path("data").GetString());
    const std::string file = inst.path("data/client.db").GetString();
    auto raw = [&](const char* text) { RawExec(file, text); };
    // A database from before the schema was versioned: its data stays.
    raw("CREATE TABLE Notes(Text TEXT); INSERT INTO Notes VALUES ('kept')");
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        EXPECT_EQ("kept", dbtest::Scalar(sql, "SELECT Text FROM Notes"));
        EXPECT_EQ("1", dbtest::Scalar(sql, "SELECT count(*) FROM Passport"));
        std::string errors = dbtest::Scalar(sql, "SELECT count(*) FROM Errors");
        sql.ShutConnection();
        ASSERT_TRUE(sql.CreateConnect()); // an up-to-date database is opened as it is
        EXPECT_EQ(errors, dbtest::Scalar(sql, "SELECT count(*) FROM Errors"));
    }
    // A database of a newer program is not touched.
    raw("UPDATE SchemaVersion SET Version = 999");
    MarvoSql sql;
    EXPECT_FALSE(sql.CreateConnect());
}

// Sets the database's schema version back to just before the named step, so
// that the next connection runs that step and those after it again.
bool BackBeforeStep(MarvoSql& sql, void (*step)(orn::db::Database&)) {
    const auto& steps = orn::db::SchemaSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        auto* fn = steps[i].target<void (*)(orn::db::Database&)>();
        if (fn && *fn == step) {
            const std::string back = "UPDATE SchemaVersion SET Version = " + std::to_string(i);
            return dbtest::Lang(sql, back.c_str()) == 1;
        }
    }
    return false;
}

// Rewrites a new database to an earlier layout with the commands given and
// sets its version back to before the named step, so that the next
// connection upgrades it from there.
void MakeEarlier(std::initializer_list<const char*> earlier, void (*step)(orn::db::Database&)) {
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    for (const char* text : earlier)
        ASSERT_EQ(1, dbtest::Lang(sql, text)) << text;
    ASSERT_TRUE(BackBeforeStep(sql, step));
}

// The query states' names of a database made before its seed named them
// right: the seeded wrong names are corrected on upgrade, a user's name kept.
TEST(Schema, TheStateNamesOfAnEarlierSeedAreCorrectedAndAUsersNameKept) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    auto names = [](MarvoSql& sql) {
        return dbtest::Scalar(sql,
                              "SELECT group_concat(AnalyticCode || '=' || AnalyticName, ';') FROM "
                              "(SELECT * FROM AnalyticCodes WHERE AnalyticType = 550 AND AnalyticCode IN "
                              "(4, 16, 17, 20, 21) ORDER BY AnalyticCode)");
    };
    const std::string right =
        "4=Принят банком;16=Подготовлен;17=Готов к отправке;20=Отвергнут банком;21=Отклонен";
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        EXPECT_EQ(right, names(sql));
    }
    // As the earlier seed left it, with a name of the user's own for 17, and
    // back to the version before the step that names them.
    MakeEarlier(
        {"UPDATE AnalyticCodes SET AnalyticName = 'Отвергнут банком' WHERE AnalyticType = 550 AND "
         "AnalyticCode = 4",
         "UPDATE AnalyticCodes SET AnalyticName = 'Принят банком' WHERE AnalyticType = 550 AND "
         "AnalyticCode = 21",
         "UPDATE AnalyticCodes SET AnalyticName = 'Мой' WHERE AnalyticType = 550 AND AnalyticCode = 17",
         "DELETE FROM AnalyticCodes WHERE AnalyticType = 550 AND AnalyticCode IN (16, 20)"},
        &orn::db::NameSendStates);
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ("4=Принят банком;16=Подготовлен;17=Мой;20=Отвергнут банком;21=Отклонен", names(sql));
}

// A database whose state history was one table of numbered rows with an
// index by query keeps every state on upgrade, each query's in the order
// taken, and the states taken after it follow them.
TEST(Schema, AnEarlierStateHistoryKeepsItsStatesInOrderAndTheNextFollowThem) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    const std::string file = MadeDatabaseFile(inst);
    // The earlier layout, two queries' states interleaved as they were taken.
    RawExec(file, "DROP TRIGGER OrnQueryStateNew; DROP TRIGGER OrnQueryStateChange; "
                  "DROP TRIGGER OrnQueryStateGone; DROP TABLE OrnQueryStateHistory; "
                  "CREATE TABLE OrnQueryStateHistory (Num INTEGER PRIMARY KEY, QueryID INTEGER NOT NULL, "
                  "ChangeTime TEXT NOT NULL, Status INTEGER NOT NULL, ErrorType INTEGER NOT NULL DEFAULT 0, "
                  "ErrorCode INTEGER NOT NULL DEFAULT 0); "
                  "CREATE INDEX OrnQueryStateHistoryQuery ON OrnQueryStateHistory (QueryID, Num); "
                  "INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (7, 9, 13), (8, 9, 17); "
                  "INSERT INTO OrnQueryStateHistory(Num, QueryID, ChangeTime, Status) VALUES "
                  "(1, 7, '2024-03-01 10:00:00.000', 16), (2, 8, '2024-03-01 10:01:00.000', 16), "
                  "(3, 7, '2024-03-01 10:02:00.000', 17), (4, 8, '2024-03-01 10:03:00.000', 17), "
                  "(5, 7, '2024-03-01 10:04:00.000', 13)");
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        ASSERT_TRUE(BackBeforeStep(sql, &orn::db::KeyStateHistoryByQuery));
    }
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    ASSERT_EQ(1, dbtest::Lang(sql, "UPDATE OrnQuery SET Status = 18 WHERE ID = 7"));
    ASSERT_EQ(1, dbtest::Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (9, 9, 16)"));
    auto states = [&](int id) {
        const std::string text =
            "SELECT group_concat(Status, ',') FROM (SELECT Status FROM OrnQueryStateHistory "
            "WHERE QueryID = " +
            std::to_string(id) + " ORDER BY Num)";
        return dbtest::Scalar(sql, text.c_str());
    };
    EXPECT_EQ("16,17,13,18", states(7));
    EXPECT_EQ("16,17", states(8));
    EXPECT_EQ("16", states(9));
    // A query deleted takes its history along; one archived keeps it.
    ASSERT_EQ(1, dbtest::Lang(sql, "DELETE FROM OrnQuery WHERE ID = 8"));
    EXPECT_EQ("", states(8));
}

// A database whose parameter rows had a row number of their own and an index
// of their key keeps every row on upgrade, in its query's order; the key
// still refuses a second row of a number, the duplicate check's index and
// the document number's triggers are there again and note a number stored.
TEST(Schema, EarlierParameterRowsAreKeptByTheirKeyAndTheirIndexAndTriggersStay) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    const std::string file = MadeDatabaseFile(inst);
    // The earlier layout, with its triggers as they were made then; two
    // queries' rows stored out of their order.
    RawExec(file, "DROP TABLE OrnQueryInputParam; "
                  "CREATE TABLE OrnQueryInputParam (QueryID INTEGER NOT NULL, NumParam INTEGER NOT NULL, "
                  "NameParam TEXT NOT NULL, Value TEXT, PRIMARY KEY (QueryID, NumParam)); "
                  "CREATE TRIGGER OrnDocumentNumberStored AFTER INSERT ON OrnQueryInputParam WHEN "
                  "NEW.NameParam IN ('N_plt', 'Num', '002', 'Number') BEGIN SELECT 1; END; "
                  "INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (7, 9, 16), (8, 9, 16); "
                  "INSERT INTO OrnQueryInputParam VALUES (8, 1, 'N_plt', '12'), (7, 1, 'Summa', '5.00'), "
                  "(7, 0, 'N_plt', '30'), (8, 0, 'DatePlt', NULL)");
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        ASSERT_TRUE(BackBeforeStep(sql, &orn::db::KeyInputParamsByQuery));
    }
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ("7/0/N_plt/30;7/1/Summa/5.00;8/0/DatePlt/-;8/1/N_plt/12",
              dbtest::Scalar(sql,
                             "SELECT group_concat(QueryID || '/' || NumParam || '/' || NameParam || '/' || "
                             "coalesce(Value, '-'), ';') FROM OrnQueryInputParam"));
    EXPECT_EQ("1", dbtest::Scalar(sql, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                       "'OrnQueryInputParamLead'"));
    EXPECT_NE(1, dbtest::Lang(sql, "INSERT INTO OrnQueryInputParam VALUES (7, 1, 'Other', 'x')"));
    ASSERT_EQ(1, dbtest::Lang(sql, "INSERT INTO OrnQueryInputParam VALUES (8, 2, 'Num', '77')"));
    ASSERT_EQ(1, dbtest::Lang(sql, "UPDATE OrnQueryInputParam SET Value = '90' WHERE QueryID = 7 AND "
                                   "NumParam = 0"));
    EXPECT_EQ("77,90", dbtest::Scalar(sql, "SELECT group_concat(Number, ',') FROM (SELECT Number FROM "
                                           "OrnDocumentNumbers WHERE QueryType = 9 AND Number > 60 "
                                           "ORDER BY Number)"));
}

// An installation made before the older financing questionnaire had its trade
// units and total sales shares gets them on upgrade, after its other
// parameters, as a new installation has them.
TEST(Schema, TheOlderQuestionnairesUnitsAndSharesComeToAnEarlierDatabase) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    const char* const six = "('AllTradeUnit', 'AllOptUnit', 'AllRozUnit', 'AllKomUnit', 'AllSaleWeight1', "
                            "'AllSaleWeight2')";
    auto listed = [&](MarvoSql& sql) {
        return dbtest::Scalar(
            sql, (std::string("SELECT group_concat(IdParam || '=' || OrderID || '=' || Type, ';') "
                              "FROM (SELECT * FROM OrnQueryTypesParam WHERE QueryType = 502 AND "
                              "IdParam IN ") +
                  six + " ORDER BY OrderID)")
                     .c_str());
    };
    std::string fresh;
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        fresh = listed(sql);
        EXPECT_EQ(
            "1", dbtest::Scalar(sql, "SELECT count(*) FROM OrnQueryTypesParam WHERE QueryType = 502 AND "
                                     "IdParam = 'AllTradeUnit' AND OrderID > (SELECT max(OrderID) FROM "
                                     "OrnQueryTypesParam WHERE QueryType = 502 AND IdParam LIKE '_Table%')"));
        ASSERT_EQ(1,
                  dbtest::Lang(sql, (std::string("DELETE FROM OrnQueryTypesParam WHERE QueryType = 502 AND "
                                                 "IdParam IN ") +
                                     six)
                                        .c_str()));
        ASSERT_TRUE(BackBeforeStep(sql, &orn::db::DefineTressalUnitsAndWeights));
    }
    EXPECT_NE(std::string::npos, fresh.find("AllTradeUnit=")) << fresh;
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ(fresh, listed(sql));
}

// An installation made before the financing questionnaire and the overdraft
// application had all their parameters gets those it lacks on upgrade, as a
// new installation has them; a definition a user changed is kept.
TEST(Schema, TheQuestionnairesLaterParametersComeToAnEarlierDatabase) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    const char* const query =
        "SELECT group_concat(QueryType || '=' || IdParam || '=' || NameParam || '=' || Type, ';') "
        "FROM (SELECT * FROM OrnQueryTypesParam WHERE (QueryType = 505 AND IdParam IN "
        "('CurEarnings', '_Table3')) OR (QueryType = 508 AND IdParam = 'OwnOffice') "
        "ORDER BY QueryType, IdParam)";
    std::string fresh;
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        fresh = dbtest::Scalar(sql, query);
        ASSERT_EQ(1, dbtest::Lang(sql, "DELETE FROM OrnQueryTypesParam WHERE (QueryType = 505 AND IdParam = "
                                       "'CurEarnings') OR (QueryType = 508 AND IdParam = 'OwnOffice')"));
        ASSERT_EQ(1, dbtest::Lang(sql,
                                  "UPDATE OrnQueryTypesParam SET NameParam = 'Мой' WHERE QueryType = 505 AND "
                                  "IdParam = '_Table3'"));
        ASSERT_TRUE(BackBeforeStep(sql, &orn::db::DefineQuestionnaireAdditions));
    }
    EXPECT_NE(std::string::npos, fresh.find("508=OwnOffice=")) << fresh;
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    const std::string upgraded = dbtest::Scalar(sql, query);
    EXPECT_NE(std::string::npos, upgraded.find("505=CurEarnings=")) << upgraded;
    EXPECT_NE(std::string::npos, upgraded.find("505=_Table3=Мой=")) << upgraded;
    EXPECT_NE(std::string::npos, upgraded.find("508=OwnOffice=")) << upgraded;
    std::string expected = fresh;
    const size_t at = expected.find("505=_Table3=");
    expected.replace(at, expected.find('=', at + 12) - at, "505=_Table3=Мой");
    EXPECT_EQ(expected, upgraded);
}

// A task table that named the plug-in folder in front of a module's file name
// keeps its tasks after the upgrade: the shell takes plain names only.
TEST(Schema, TaskModulesNamedWithThePluginFolderLoseItOnUpgrade) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    {
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        ASSERT_EQ(1,
                  dbtest::Lang(sql, "UPDATE DLLFunc SET ModuleName = 'Res\\IRVANTLE.DLL' WHERE ModuleName = "
                                    "'IRVANTLE.DLL'"));
        ASSERT_EQ(1, dbtest::Lang(
                         sql, "UPDATE DLLFunc SET ModuleName = 'res/Castrelle.so' WHERE FuncCode = "
                              "(SELECT min(FuncCode) FROM DLLFunc WHERE ModuleName <> 'Res\\IRVANTLE.DLL')"));
        ASSERT_TRUE(BackBeforeStep(sql, &orn::db::PlainTaskModuleNames));
    }
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ("0", dbtest::Scalar(sql, "SELECT count(*) FROM DLLFunc WHERE ModuleName LIKE 'Res%'"));
    EXPECT_EQ("3", dbtest::Scalar(sql, "SELECT count(*) FROM DLLFunc WHERE ModuleName = 'IRVANTLE.DLL'"));
    EXPECT_EQ("1", dbtest::Scalar(sql, "SELECT count(*) FROM DLLFunc WHERE ModuleName = 'Castrelle.so'"));
}

// Field 72 of the transfers and the names of the types that were seeded as
// "Запрос типа N", as a new database has them, on either engine.
constexpr const char* kField72 = "SELECT count(*) FROM OrnQueryTypesParam WHERE IdParam = 'SenderInfo72' AND "
                                 "Type = 'C(210)' AND QueryType IN "
                                 "(48, 49, 63, 148, 149)";
constexpr const char* kNewTypeNames =
    "SELECT count(*) FROM OrnQueryTypes WHERE QueryType IN (56, 63, 148, 149, 155, 360, 508) AND "
    "Name NOT LIKE 'Запрос типа %'";

TEST(Seed, TheTransfersField72HasItsLengthAndEveryTypeOfTheNewQueryListItsName) {
    test::Installation inst;
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ("5", dbtest::Scalar(sql, kField72));
    EXPECT_EQ("7", dbtest::Scalar(sql, kNewTypeNames));
    EXPECT_EQ("Платежное поручение с покупкой",
              dbtest::Scalar(sql, "SELECT Name FROM OrnQueryTypes WHERE QueryType = 63"));
}

// A database made when field 72 had no length and the types were "Запрос
// типа N" gets both on upgrade; a length or a name of the user's own stays.
TEST(Schema, AnEarlierDatabaseGetsField72sLengthAndTheTypesNames) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    test::Installation inst;
    MakeEarlier(
        {"UPDATE OrnQueryTypesParam SET Type = 'C' WHERE IdParam = 'SenderInfo72' AND QueryType IN (48, 49, "
         "63, 148)",
         "UPDATE OrnQueryTypesParam SET Type = 'C(140)' WHERE IdParam = 'SenderInfo72' AND QueryType = 149",
         "UPDATE OrnQueryTypes SET Name = 'Запрос типа ' || QueryType WHERE QueryType IN (56, 63, 148, 149, "
         "155, 360)",
         "UPDATE OrnQueryTypes SET Name = 'Мой овердрафт' WHERE QueryType = 508"},
        &orn::db::LengthenSwiftField72);
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ("4", dbtest::Scalar(sql, kField72));
    EXPECT_EQ("C(140)",
              dbtest::Scalar(sql, "SELECT Type FROM OrnQueryTypesParam WHERE IdParam = 'SenderInfo72' AND "
                                  "QueryType = 149"));
    EXPECT_EQ("7", dbtest::Scalar(sql, kNewTypeNames));
    EXPECT_EQ("Мой овердрафт", dbtest::Scalar(sql, "SELECT Name FROM OrnQueryTypes WHERE QueryType = 508"));
    EXPECT_EQ("Отзыв заявки на покупку или продажу валюты",
              dbtest::Scalar(sql, "SELECT Name FROM OrnQueryTypes WHERE QueryType = 360"));
}

// Type 241, whose form makes the older card contract application, loses the
// limits' name it was seeded with; a name of the user's own stays.
TEST(Schema, AnEarlierDatabaseNamesType241ByWhatItsFormMakes) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own upgrade";
    const char* const kName = "SELECT Name FROM OrnQueryTypes WHERE QueryType = 241";
    struct Case {
        const char* earlier; // the layout of the earlier database
        const char* after;
    } cases[] = {
        {"UPDATE OrnQueryTypes SET Name = 'Заявление на установление лимитов по корпоративной карточке' "
         "WHERE QueryType = 241",
         "Заявление на заключение договора о корпоративных карточках (прежняя форма)"},
        {"UPDATE OrnQueryTypes SET Name = 'Мои карточки' WHERE QueryType = 241", "Мои карточки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        test::Installation inst;
        MakeEarlier({c.earlier}, &orn::db::NameCardContractQueryType);
        MarvoSql sql;
        ASSERT_TRUE(sql.CreateConnect());
        EXPECT_EQ(c.after, dbtest::Scalar(sql, kName));
    }
}

// An older program's signatures carry no right. Brought up, each takes the
// right its key carried for its officer (his certificate's, or his key's
// where he has none): its ready order lacks nothing and stays ready; one
// whose key nothing trusts goes back to be signed again, and one that went
// keeps its state.
TEST(Schema, AnOlderSignatureTakesItsKeysRightAndAnOrderNothingSignsGoesBack) {
    test::Installation inst;
    MakeEarlier(
        {"INSERT INTO Officers(OfficerID, Name, KeyName, SerialNumber) VALUES (12, 'clerk', 'CLERK-K', ''), "
         "(13, 'certified', 'CERT-K', 'PN-13'), (14, 'untrusted', 'LOST-K', '')",
         "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
         "(9101, 'CLERK-K', '', 1, 0, 0), (9102, 'CERT-K', 'PN-13', 1, 0, 0), (9103, 'LOST-K', '', 1, 0, 1)",
         "INSERT INTO OrnQuery(ID, QueryType, Status, Officer) VALUES (601, 9, 17, 12), (602, 9, 17, 13), "
         "(603, 9, 17, 14), (604, 9, 13, 12), (605, 9, 17, 12)",
         // The key's officer stands for a signature that names none; 605 was
         // signed by the clerk's session in the older program.
         "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, KeyID, Officer) VALUES "
         "(601, 0, '', 0, x'01', 'CLERK-K', 0), (602, 0, '', 0, x'02', 'CERT-K', 0), "
         "(603, 0, '', 0, x'03', 'LOST-K', 0), (604, 0, '', 0, x'04', 'CLERK-K', 0), "
         "(605, 0, '0', 0, x'05', '', 12)"},
        &orn::db::GiveOlderSignaturesTheirRights);
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    const auto of = [&](long id, const char* what) {
        return dbtest::Scalar(sql, (std::string("SELECT ") + what + " FROM OrnQuery q WHERE q.ID = " +
                                    std::to_string(id))
                                       .c_str());
    };
    struct Case {
        long id;
        const char* right;
        const char* status;
    } cases[] = {{601, "1", "17"}, {602, "1", "17"}, {603, "", "28"}, {604, "1", "13"}, {605, "1", "17"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.right, of(c.id, "(SELECT SignRight FROM OrnQuerySign s WHERE s.QueryID = q.ID)"));
        EXPECT_EQ(c.status, of(c.id, "Status"));
    }
    EXPECT_EQ("0", dbtest::Scalar(sql, "SELECT count(*) FROM OrnQuery q WHERE q.ID IN (601, 602, 605) AND EXISTS "
                                       "(" ORN_SIGNATURES_LACKING("q.ID", "q.QueryType") ")"));
}

// The header's send and answer dates follow the states the mail engine writes:
// the journal's "Дата отправки запроса" and "Дата ответа на запрос".
TEST_F(Procedures, StateChangesDateTheSendingAndTheAnswer) {
    struct Case {
        const char* what;
        std::vector<long> states; // written one after another from 17
        bool sent, answered;
    };
    const Case cases[] = {
        {"signed only", {16, 17}, false, false},
        {"failed to send", {9, 8, 14}, false, false},
        {"accepted by the transport", {9, 8, 13}, true, false},
        {"delivered", {9, 8, 13, 18}, true, false},
        {"answered as accepted", {13, 18, 7, 1, 4}, true, true},
        {"answered as refused", {13, 7, 1, 20}, true, true},
        {"answered without lines", {18, 1, 4}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long id = 0, type = 9, status = 17;
        sql.SetProcCmd("OrnQueryHeaderInsert");
        sql.SetParam("@QueryType", &type);
        sql.SetParam("@Status", &status);
        sql.SetParam("@ID", &id, CS_RETURN);
        ASSERT_EQ(1, sql.ExecProc());
        for (long s : c.states)
            ASSERT_EQ(1,
                      Call(sql, "OrnQueryUpdate", {{"@ID", id}, {"@Status", s}, {"@UpdateHeader", 1L}}).rc);
        const std::string dates = dbtest::Scalar(
            sql,
            "SELECT CASE WHEN DateTimeSent IS NOT NULL AND DateTimeSent >= DateTimeIn THEN '1' ELSE '0' END "
            "|| ' ' || "
            "CASE WHEN DateTimeAnswer IS NOT NULL AND DateTimeAnswer >= coalesce(DateTimeSent, DateTimeIn) "
            "THEN '1' ELSE '0' END "
            "FROM OrnQuery WHERE ID = ?",
            {{"", id}});
        EXPECT_EQ(std::string(c.sent ? "1" : "0") + " " + (c.answered ? "1" : "0"), dates);
    }

    // Each new sending and each new answer is dated anew; the move from 13 to
    // 18 and from 7 to 1 keeps the date of the step that began it.
    long id = 0, type = 9, status = 17;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@Status", &status);
    sql.SetParam("@ID", &id, CS_RETURN);
    ASSERT_EQ(1, sql.ExecProc());
    auto to = [&](long s) {
        Call(sql, "OrnQueryUpdate", {{"@ID", id}, {"@Status", s}, {"@UpdateHeader", 1L}});
    };
    auto stamp = [&](const char* column, const char* value) {
        dbtest::Call(sql, (std::string("UPDATE OrnQuery SET ") + column + " = ? WHERE ID = ?").c_str(),
                     {{"", std::string(value)}, {"", id}}, {}, true);
    };
    auto dates = [&] {
        return dbtest::Scalar(
            sql, "SELECT DateTimeSent || ' / ' || DateTimeAnswer FROM OrnQuery WHERE ID = ?", {{"", id}});
    };
    to(13);
    stamp("DateTimeSent", "2020-01-01 00:00:00.000");
    to(18);
    to(7);
    stamp("DateTimeAnswer", "2020-01-02 00:00:00.000");
    to(1);
    to(4);
    EXPECT_EQ("2020-01-01 00:00:00.000 / 2020-01-02 00:00:00.000", dates());
    to(7); // a later answer
    EXPECT_NE(std::string::npos, dates().find("2020-01-01 00:00:00.000 / 20"));
    EXPECT_EQ(std::string::npos, dates().find("2020-01-02"));
    to(14);
    to(17);
    to(13); // sent again
    EXPECT_EQ(std::string::npos, dates().find("2020-01-01"));
}

// The last document number of a type, whichever number parameter its forms
// keep: "N_plt" for payment orders, "Num" for the other forms; other types'
// numbers and other parameters do not count.
TEST_F(Procedures, TheLastNumberOfATypeCountsTheNumbersItsFormsKeep) {
    struct Stored {
        long type;
        const char* name;
        const char* value;
    } stored[] = {
        {9, "N_plt", "41"},  {9, "N_plt", "7"},  {314, "Num", "12"},  {314, "Num", "3"},
        {314, "Sum", "900"}, {229, "Num", "50"}, {312, "Num", "абв"},
    };
    for (const Stored& s : stored) {
        ASSERT_EQ(1, Call(sql, "INSERT INTO OrnQuery(QueryType, Status, Officer) VALUES (?, 16, 1)",
                          {{"", s.type}}, {}, true)
                         .rc);
        ASSERT_EQ(1, Call(sql,
                          "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                          "SELECT max(ID), 1, ?, ? FROM OrnQuery",
                          {{"", std::string(s.name)}, {"", std::string(s.value)}}, {}, true)
                         .rc);
    }
    const struct {
        long type;
        const char* last;
    } cases[] = {{9, "41"}, {314, "12"}, {229, "50"}, {312, "0"}, {18, "0"}};
    for (const auto& c : cases) {
        Answer a = Call(sql, "GetNPlt", {{"@QueryType", c.type}});
        EXPECT_EQ(1, a.rc) << c.type;
        ASSERT_EQ(1u, a.rows.size()) << c.type;
        EXPECT_EQ(c.last, a.rows[0][0]) << c.type;
    }
}

// The task table names modules the program loads by name: a path, or a way
// out of the program's folders, is refused by the procedures themselves.
TEST_F(Procedures, TheTaskTableTakesOnlyPlainModuleNames) {
    sql.SetUser("admin");
    const struct {
        const char* module;
        long expected;
    } cases[] = {
        {"Own.dll", 1},         {"", 1},
        {"..\\Own.dll", -1123}, {"Res/Own.dll", -1123},
        {"/tmp/Own.so", -1123}, {"C:Own.dll", -1123},
        {"Own..dll", -1123},
    };
    double task = 70;
    for (const auto& c : cases) {
        task += 1;
        EXPECT_EQ(c.expected, Call(sql, "DLLName32Insert",
                                   {{"@TaskCode", task},
                                    {"@DLLName", std::string(c.module)},
                                    {"@FuncName", std::string("Run")}})
                                  .rc)
            << c.module;
        EXPECT_EQ(c.expected, Call(sql, "DLLName32Update",
                                   {{"@TaskCode", 24.0},
                                    {"@DLLName", std::string(c.module)},
                                    {"@FuncName", std::string("Vantreel")}})
                                  .rc)
            << c.module;
    }
    const Answer stored = Call(sql,
                               "SELECT ModuleName FROM DLLFunc WHERE FuncCode > 70 AND FuncCode < 80 "
                               "ORDER BY FuncCode",
                               {}, {}, true);
    ASSERT_EQ(2u, stored.rows.size());
    EXPECT_EQ("Own.dll", stored.rows[0][0]);
}

// Whether the logged-on user holds a task: the administrator every one; another
// user his roles' and his own tasks less the blocked; the workplace's denial
// holds for everyone; a login that is none of the users' has the workplace's rights.
TEST_F(Procedures, ATaskIsHeldThroughRolesAndOwnTasksLessTheBlockedOnes) {
    for (const char* text :
         {"INSERT INTO OrnLogins(LoginName, Officer) VALUES ('userb', 2)",
          "INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (2, 'B', 'userb')",
          "INSERT INTO Roles(RoleID, Name) VALUES (5, 'R')",
          "INSERT INTO OfficerRoles(OfficerID, RoleID) VALUES (2, 5)",
          "INSERT INTO RoleTasks(RoleID, Task) VALUES (5, 6), (5, 6.01), (5, 117.1)",
          "INSERT INTO OfficerTasks(OfficerID, Task, IsBlocked) VALUES (2, 10.02, 0), (2, 6.01, 1)",
          "INSERT INTO TaskRights(Task, IsCheck) VALUES (25.01, 1)",
          "INSERT INTO TaskRightsDenied(Task) VALUES (117.1)"})
        ASSERT_EQ(1, Call(sql, text, {}, {}, true).rc) << text;
    const struct {
        const char* user;
        double task;
        long expected;
    } cases[] = {
        {"userb", 6, 1},         {"userb", 10.02, 1}, {"userb", 6.01, -1600}, {"userb", 25.01, -1600},
        {"userb", 117.1, -1600}, {"admin", 25.01, 1}, {"admin", 6.01, 1},     {"admin", 117.1, -1600},
        {"nobody", 25.01, 1},    {"nobody", 6, -230},
    };
    for (const auto& c : cases) {
        sql.SetUser(c.user);
        EXPECT_EQ(c.expected, Call(sql, "IsCheckRightsTask", {{"@Task", c.task}}).rc)
            << c.user << " " << c.task;
    }
}

// An account the administrator took from a user is left out of his account
// list; no row still means access; the report mode (-1) lists every account.
TEST_F(Procedures, AnAccountTakenFromAnOfficerIsLeftOutOfHisAccountList) {
    sql.SetUser("admin");
    ASSERT_EQ(1, Call(sql, "INSERT INTO Officers(OfficerID, Name) VALUES (2, 'B')", {}, {}, true).rc);
    ASSERT_EQ(1, Call(sql, "OrnAccsRightsUpd",
                      {{"@AccBalance", 3012L},
                       {"@AccClient", 12345678L},
                       {"@AccKey", 9L},
                       {"@IsBYB", 1L},
                       {"@Officer", 2L},
                       {"@isAccess", 0L}})
                     .rc);
    auto listed = [&](long officer) {
        return Call(sql, "OrnAccountsList", {{"@Officer", officer}, {"@ClientCode", 0L}, {"@IsOpen", 1L}})
            .rows.size();
    };
    EXPECT_EQ(0u, listed(2));
    EXPECT_EQ(1u, listed(1));
    EXPECT_EQ(1u, listed(-1));
    const Answer rights = Call(sql, "OrnAccsList", {{"@Officer", 2L}});
    ASSERT_EQ(1u, rights.rows.size());
    EXPECT_EQ("0", rights.rows[0][5]);
}

// A procedure of kept and listed results, as a register makes them: a kept
// result, a listed one made by its fill, an empty listed one and a kept one
// last; then its output. @Fail breaks it once everything was made, @Race
// loses a race of the server's on its first run.
int g_races = 0;
long KeptAndListed(orn::db::Call& c) {
    using orn::db::Statement;
    using orn::db::Value;
    Statement kept(c.Db(), "SELECT 1, 'one' UNION ALL SELECT 2, 'two'");
    c.AddRows(kept);
    Statement listed(c.Db(), "SELECT 3, 'three' UNION ALL SELECT 4, 'four'");
    c.ListRows(listed, [](std::vector<Value>& row) { row[1] = Value(orn::db::AsText(row[1]) + "!"); });
    Statement none(c.Db(), "SELECT 5, 'five' WHERE 1 = 0");
    c.ListRows(none);
    Statement last(c.Db(), "SELECT 6, 'six'");
    c.AddRows(last);
    c.SetOutput("Out", Value(std::string("done")));
    if (c.Long("Fail", 0)) throw orn::db::DbError(SQLITE_ERROR, "broken half way");
    if (c.Long("Race", 0) && g_races++ == 0)
        throw orn::db::DbError(orn::db::DbError::kServerConflict, "lost a race");
    return 1;
}

// What a reader of the rows as they come is handed, in order.
struct Heard : MarvoSql::RowReader {
    MarvoSql& sql;
    char a[256] = {}, b[256] = {};
    std::vector<std::string> events;
    explicit Heard(MarvoSql& s) : sql(s) {}
    void Begin(int result) override {
        events.push_back("begin " + std::to_string(result));
        sql.Bind(a, 255);
        sql.Bind(b, 255);
    }
    void Row(int result) override { events.push_back(std::to_string(result) + ": " + a + " " + b); }
    void Again() override { events.push_back("again"); }
};

class RowsAsRead : public Procedures {
protected:
    void SetUp() override {
        static const bool registered =
            (orn::db::Catalogue::Instance().Register("dbtest_KeptAndListed", KeptAndListed,
                                                     orn::db::Access::Read, orn::db::rights::Everyone()),
             true);
        ASSERT_TRUE(registered);
        g_races = 0;
    }
    // Sends the procedure to a reader; the results left after it, by kind.
    std::vector<long> Read(Heard& heard, long fail, long race, char* out) {
        sql.SetProcCmd("dbtest_KeptAndListed");
        sql.SetParam("@Fail", &fail);
        sql.SetParam("@Race", &race);
        sql.SetParam("@Out", out, CS_RETURN, 256);
        std::vector<long> kinds;
        if (sql.SendReading(heard))
            while (sql.Exec()) {
                kinds.push_back(sql.ResType);
                while (sql.Fetch()) {
                }
            }
        return kinds;
    }
};

const std::vector<std::string> kAllHeard = {"begin 0",    "0: 1 one", "0: 2 two", "begin 1", "1: 3 three!",
                                            "1: 4 four!", "begin 2",  "begin 3",  "3: 6 six"};

TEST_F(RowsAsRead, AReaderIsHandedEveryResultInOrderAndTheCallerOfTheWholeListTheSameRows) {
    Heard heard(sql);
    char out[256] = {};
    EXPECT_EQ((std::vector<long>{CS_PARAM_RESULT, CS_STATUS_RESULT}), Read(heard, 0, 0, out));
    EXPECT_EQ(1, sql.GetReturnValue());
    EXPECT_EQ("done", std::string(out));
    EXPECT_EQ(kAllHeard, heard.events);

    const Answer whole = Call(sql, "dbtest_KeptAndListed", {}, {"@Out"});
    ASSERT_EQ(1, whole.rc);
    ASSERT_EQ(5u, whole.rows.size());
    const char* const rows[][2] = {{"1", "one"}, {"2", "two"}, {"3", "three!"}, {"4", "four!"}, {"6", "six"}};
    for (size_t i = 0; i < whole.rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], whole.rows[i][0]);
        EXPECT_EQ(rows[i][1], whole.rows[i][1]);
    }
    ASSERT_EQ(1u, whole.outputs.size());
    EXPECT_EQ("done", whole.outputs[0][0]);

    // A language command's rows go to the reader the same way.
    Heard lang(sql);
    sql.SetLangCmd("SELECT 7, 'seven'");
    ASSERT_TRUE(sql.SendReading(lang));
    EXPECT_EQ((std::vector<std::string>{"begin 0", "0: 7 seven"}), lang.events);
    EXPECT_EQ(1, sql.GetReturnValue());
    ASSERT_TRUE(sql.Exec());
    EXPECT_EQ(CS_STATUS_RESULT, sql.ResType);
}

TEST_F(RowsAsRead, ACallThatFailsHalfWaySaysSoAfterWhatItHandedAndGivesTheWholeListNothing) {
    Heard heard(sql);
    char out[256] = {};
    Read(heard, 1, 0, out);
    EXPECT_NE(1, sql.GetReturnValue());
    EXPECT_NE(std::string::npos, std::string(sql.GetReturnMess()).find("broken half way"));
    // The kept result last is never handed: it was to go at the call's end.
    EXPECT_EQ(std::vector<std::string>(kAllHeard.begin(), kAllHeard.begin() + 7), heard.events);

    const Answer whole = Call(sql, "dbtest_KeptAndListed", {{"@Fail", 1L}});
    EXPECT_NE(1, whole.rc);
    EXPECT_TRUE(whole.rows.empty());
}

// A reader that gives up half way with an exception of its own leaves the
// connection as it was: the next command is sent and read whole.
TEST_F(RowsAsRead, AReaderThatThrowsLeavesTheConnectionToTheNextCommand) {
    struct Throwing : Heard {
        using Heard::Heard;
        void Row(int) override { throw 42; }
    } throwing(sql);
    sql.SetProcCmd("dbtest_KeptAndListed");
    EXPECT_THROW(sql.SendReading(throwing), int);
    const Answer whole = Call(sql, "dbtest_KeptAndListed", {}, {"@Out"});
    EXPECT_EQ(1, whole.rc);
    EXPECT_EQ(5u, whole.rows.size());
}

TEST_F(RowsAsRead, ACallRunAgainAfterALostRaceTellsItsReaderBeforeItsRowsComeAgain) {
    if (!dbtest::OnServer()) GTEST_SKIP() << "a database server's races";
    Heard heard(sql);
    char out[256] = {};
    Read(heard, 0, 1, out);
    EXPECT_EQ(1, sql.GetReturnValue());
    std::vector<std::string> expected(kAllHeard.begin(), kAllHeard.begin() + 7);
    expected.push_back("again");
    expected.insert(expected.end(), kAllHeard.begin(), kAllHeard.end());
    EXPECT_EQ(expected, heard.events);
}

} // namespace

namespace {

// A language command's rows as text, "|" between columns and rows; the return value first.
std::string LangRows(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    std::string rows;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                char a[64] = {}, b[64] = {};
                sql.Flush();
                sql.Bind(a, 63);
                sql.Bind(b, 63);
                while (sql.Fetch())
                    rows += std::string("|") + a + "," + b;
            }
    return std::to_string(sql.GetReturnValue()) + rows;
}

// On the embedded engine a command of one statement run again takes the statement kept of its text:
// it sees the table as it is now (a column added, rows written), a failed
// run leaves nothing behind for the next, and the same statement inside a
// longer text runs as that text's.
TEST_F(Procedures, ALanguageCommandRunAgainSeesTheDatabaseAsItIsNow) {
    if (sql.OnDatabaseServer()) GTEST_SKIP() << "the server plans a session's statements itself";
    ASSERT_EQ(1, (sql.SetLangCmd("CREATE TABLE dbtest_kept (a TEXT PRIMARY KEY)"), sql.ExecProc()));
    const char* all = "SELECT * FROM dbtest_kept ORDER BY a";
    const char* add = "INSERT INTO dbtest_kept (a) VALUES ('x')";
    EXPECT_EQ("1", LangRows(sql, all));
    EXPECT_EQ("1", LangRows(sql, add));
    EXPECT_EQ("1|x,", LangRows(sql, all));
    // The same insert again breaks the key: refused, twice alike.
    EXPECT_NE("1", LangRows(sql, add));
    EXPECT_NE("1", LangRows(sql, add));
    ASSERT_EQ(1, (sql.SetLangCmd("ALTER TABLE dbtest_kept ADD COLUMN b TEXT NOT NULL DEFAULT 'y'"), sql.ExecProc()));
    EXPECT_EQ("1|x,y", LangRows(sql, all));
    ASSERT_EQ(1, (sql.SetLangCmd("DELETE FROM dbtest_kept"), sql.ExecProc()));
    EXPECT_EQ("1", LangRows(sql, add));
    EXPECT_EQ("1|x,y", LangRows(sql, all));
    EXPECT_EQ("1|x,y|x,y", LangRows(sql, "SELECT * FROM dbtest_kept ORDER BY a; SELECT * FROM dbtest_kept ORDER BY a"));
    ASSERT_EQ(1, (sql.SetLangCmd("DROP TABLE dbtest_kept"), sql.ExecProc()));
    EXPECT_NE("1", LangRows(sql, all));
}

} // namespace
