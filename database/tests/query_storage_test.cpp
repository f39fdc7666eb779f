// Queries stored and loaded the way the shared plug-in library does it:
// header and parameter pieces in the transaction "QUERY_TRNS", loaded with
// the header row first and the pieces joined again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "database/errors.h"
#include "database/procedure.h"
#include "platform/marvosql/dbsettings.h"
#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "platform/win/cstring.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>; // CP1251

constexpr size_t kPiece = 248;

long InsertPiece(MarvoSql& sql, long id, long& num, const std::string& name, const std::string& piece) {
    sql.SetProcCmd("OrnQueryInputParamInsert");
    long n = num++;
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@NumParam", &n);
    sql.SetParam("@NameParam", name.c_str());
    sql.SetParam("@Value", piece.c_str());
    return sql.ExecProc();
}

// Header and parameters; the caller's transaction decides what stays.
long InsertQuery(MarvoSql& sql, long type, const Params& params, long& id) {
    long status = 16, officer = 1, zero = 0, bal = 3012, cli = 12345678, key = 9;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@AccBalance", &bal);
    sql.SetParam("@AccClient", &cli);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ErrorType", &zero);
    sql.SetParam("@Error", &zero);
    sql.SetParam("@Status", &status);
    sql.SetParam("@ID", &id, CS_RETURN);
    if (!sql.Send()) return sql.GetReturnValue();
    while (sql.Exec())
        if (sql.ResType == CS_PARAM_RESULT) {
            sql.Flush();
            sql.Bind(&id);
            while (sql.Fetch()) {
            }
        }
    long rc = sql.GetReturnValue();
    long num = 0;
    for (const auto& [name, value] : params) {
        size_t at = 0;
        int i = 0;
        do {
            std::string row = i == 0 ? name : name + "#" + std::to_string(i);
            rc = InsertPiece(sql, id, num, row, value.substr(at, kPiece));
            at += kPiece;
            ++i;
        } while (rc == 1 && at < value.size());
        if (rc != 1) return rc;
    }
    return rc;
}

long StoreQuery(MarvoSql& sql, long type, const Params& params, long& id) {
    dbtest::Lang(sql, "begin transaction QUERY_TRNS");
    long rc = InsertQuery(sql, type, params, id);
    if (rc == 1) return dbtest::Lang(sql, "commit transaction QUERY_TRNS");
    dbtest::Lang(sql, "rollback transaction QUERY_TRNS");
    return rc;
}

struct Loaded {
    long rc = 0;
    long id = 0, type = 0, bal = 0, status = 0, curr = 0;
    char iban[51] = {};
    std::string answer;
    Params params;
};

// As the loader does it: the header columns for the first result, the
// parameter columns for the others; a piece "X#n" joins the parameter before.
Loaded LoadQuery(MarvoSql& sql, long id, const char* proc = "OrnQuerySelect") {
    Loaded q;
    long header = 1;
    sql.SetProcCmd(proc);
    sql.SetParam("@ID", &id);
    sql.SetParam("@LoadHeader", &header);
    sql.SetParam("@NameParam", "");
    if (!sql.Send()) return q;
    bool awaitHeader = true;
    long cli = 0, key = 0, errType = 0, err = 0, officer = 0, sign = 0, num = 0;
    char answer[256], name[31], value[256];
    struct DateFields {
        int32_t d, t;
    } sent{}, in{}, answered{};
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        bool headerHere = awaitHeader;
        if (headerHere) {
            sql.Bind(&q.id), sql.Bind(&q.type), sql.Bind(&q.bal), sql.Bind(&cli), sql.Bind(&key);
            sql.Bind(&errType), sql.Bind(&err), sql.Bind(&q.status);
            sql.Bind(reinterpret_cast<Date*>(&sent)), sql.Bind(reinterpret_cast<Date*>(&in));
            sql.Bind(reinterpret_cast<Date*>(&answered));
            sql.Bind(&officer), sql.Bind(answer, 255), sql.Bind(&sign), sql.Bind(q.iban, 50),
                sql.Bind(&q.curr);
        } else {
            sql.Bind(&num), sql.Bind(name, 30), sql.Bind(value, 255);
        }
        while (sql.Fetch()) {
            if (awaitHeader) {
                awaitHeader = false;
                EXPECT_NE(0, in.d); // the entry date is set on insert
                q.answer = answer;
                continue;
            }
            std::string n = name, v = value;
            if (!q.params.empty() && n.size() > q.params.back().first.size() &&
                n.compare(0, q.params.back().first.size(), q.params.back().first) == 0 &&
                n[q.params.back().first.size()] == '#')
                q.params.back().second += v;
            else
                q.params.emplace_back(n, v);
        }
    }
    q.rc = sql.GetReturnValue();
    return q;
}

std::string Cyrillic(size_t n) {
    const char* letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += letters[i % std::strlen(letters)];
    return s;
}

long Count(MarvoSql& sql, const char* text) {
    return std::stol(dbtest::Scalar(sql, text));
}

TEST(QueryStorage, AQueryComesBackWholeWithALongCyrillicValue) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    const Params params = {
        {"Summa", "1500.50"}, {"Text", Cyrillic(2000)}, {"Empty", ""}, {"Nazn", Cyrillic(248)}};
    long id = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, params, id));
    ASSERT_GT(id, 0);
    // 2000 characters are nine rows: eight of 248 and one of 16.
    EXPECT_EQ(9, Count(sql, "SELECT count(*) FROM OrnQueryInputParam WHERE NameParam LIKE 'Text%'"));

    Loaded q = LoadQuery(sql, id);
    ASSERT_EQ(1, q.rc);
    EXPECT_EQ(id, q.id);
    EXPECT_EQ(9, q.type);
    EXPECT_EQ(3012, q.bal);
    EXPECT_EQ(16, q.status);
    EXPECT_STREQ("BY71DEMO30120012345678900933", q.iban);
    EXPECT_EQ(params, q.params);
}

// The header names the account's IBAN and currency whether the query keeps
// the 13-digit account or, as the forms do in IBAN mode, its IBAN form
// (balance 0, the account's identifier and currency). Of a 13-digit account
// kept in several currencies the smallest currency's row is named; of a
// client's several accounts in one currency the first stored.
TEST(QueryStorage, TheHeaderNamesTheIbanOfEitherFormOfTheAccount) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    ASSERT_EQ(1, dbtest::Lang(sql,
                              "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID) "
                              "VALUES (3012, 12345678, 9, 978, 'BY71DEMO30120012345678900978', 1), "
                              "(3012, 12345678, 9, 999, 'BY71DEMO30120012345678900999', 1), "
                              "(3012, 55555555, 5, 933, 'BY02DEMO30120055555555500933', 1), "
                              "(3012, 66666666, 6, 840, 'BY03DEMO30120066666666600840', 2)"));
    const struct {
        long bal, cli, key;
        const char* iban;
        long curr;
    } cases[] = {
        {3012, 12345678, 9, "BY71DEMO30120012345678900933", 933},
        {0, 1, 933, "BY71DEMO30120012345678900933", 933},
        {0, 1, 978, "BY71DEMO30120012345678900978", 978},
        {0, 2, 840, "BY03DEMO30120066666666600840", 840},
        {3012, 55555555, 5, "BY02DEMO30120055555555500933", 933},
        {0, 1, 840, "", 0},  // no account in that currency
        {0, 3, 933, "", 0},  // nor of that identifier
        {0, 0, 0, "", 0},    // a type without an account
        {3012, 1, 1, "", 0}, // a 13-digit account not there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bal) + "/" + std::to_string(c.cli) + "/" + std::to_string(c.key));
        long id = 0;
        ASSERT_EQ(1, StoreQuery(sql, 400, {{"Date1", "01.03.2024"}}, id));
        const std::string set = "UPDATE OrnQuery SET AccBalance = " + std::to_string(c.bal) +
                                ", AccClient = " + std::to_string(c.cli) +
                                ", AccKey = " + std::to_string(c.key) + " WHERE ID = " + std::to_string(id);
        ASSERT_EQ(1, dbtest::Lang(sql, set.c_str()));
        const Loaded q = LoadQuery(sql, id);
        ASSERT_EQ(1, q.rc);
        EXPECT_STREQ(c.iban, q.iban);
        EXPECT_EQ(c.curr, q.curr);
    }
}

// The header gives the bank's answer text as it is stored, and an empty text
// where the bank has given none.
TEST(QueryStorage, TheHeaderGivesTheBanksAnswerAsStored) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    for (const char* answer :
         std::initializer_list<const char*>{"Документ принят банком. Ошибок нет", "", nullptr}) {
        SCOPED_TRACE(answer ? answer : "none");
        long id = 0;
        ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "1"}}, id));
        sql.SetLangCmd(answer ? "UPDATE OrnQuery SET Answer = @Answer WHERE ID = @ID"
                              : "UPDATE OrnQuery SET Answer = NULL WHERE ID = @ID");
        sql.SetParam("@ID", &id);
        if (answer) sql.SetParam("@Answer", answer);
        ASSERT_EQ(1, sql.ExecProc());
        const Loaded q = LoadQuery(sql, id);
        ASSERT_EQ(1, q.rc);
        EXPECT_EQ(answer ? answer : "", q.answer);
    }
}

TEST(QueryStorage, OneParameterLoadsWithItsPieces) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    long id = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "1"}, {"Text", Cyrillic(600)}, {"Text2", "x"}}, id));
    long header = 0;
    sql.SetProcCmd("OrnQuerySelect");
    sql.SetParam("@ID", &id);
    sql.SetParam("@LoadHeader", &header);
    sql.SetParam("@NameParam", "Text");
    ASSERT_TRUE(sql.Send());
    std::vector<std::string> names;
    char name[31];
    long num;
    char value[256];
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            sql.Flush();
            sql.Bind(&num), sql.Bind(name, 30), sql.Bind(value, 255);
            while (sql.Fetch())
                names.push_back(name);
        }
    EXPECT_EQ((std::vector<std::string>{"Text", "Text#1", "Text#2"}), names);
}

TEST(QueryStorage, AProcedureFailingPartWayLeavesNothingAfterRollback) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    std::string lastId = dbtest::Scalar(sql, "SELECT LastQueryID FROM Passport");
    long id = 0;
    // The third parameter's name is longer than the database keeps: its insert fails.
    long rc = StoreQuery(sql, 9, {{"A", "1"}, {"B", Cyrillic(300)}, {std::string(31, 'N'), "x"}}, id);
    EXPECT_NE(1, rc);
    EXPECT_GT(id, 0); // the record keeps the number the header insert gave
    EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQueryInputParam"));
    EXPECT_EQ(lastId, dbtest::Scalar(sql, "SELECT LastQueryID FROM Passport"));
    EXPECT_EQ(-220, LoadQuery(sql, id).rc);
}

// A transaction asked to commit without waiting for the disk keeps its rows,
// and only that one: every commit after it, and one of an inner name asked
// for inside another, waits as before; so does a write outside a transaction,
// and one in a scope of its own. A procedure's own transaction that writes
// may be the one asked for.
TEST(QueryStorage, AnUnsyncedCommitKeepsItsRowsAndTheNextCommitsWaitForTheDisk) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    const bool server = dbtest::OnServer();
    const char* const setting = server ? "SELECT current_setting('synchronous_commit')"
                                       : "SELECT synchronous FROM pragma_synchronous";
    auto level = [&] { return dbtest::Scalar(sql, setting); };
    // The level a write outside a transaction commits with: two statements
    // run in a transaction of their own.
    auto writeLevel = [&] {
        return dbtest::Scalar(
            sql, (std::string("UPDATE OrnQuery SET Status = Status WHERE ID = -1; ") + setting).c_str());
    };
    // The level commits have on their own (the tests' server may run without waiting).
    const std::string waits = level(), unsynced = server ? "off" : "1";
    if (!server) {
        ASSERT_EQ("2", waits);
    }

    sql.NextCommitUnsynced();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction SIGN_TRNS"));
    EXPECT_EQ(unsynced, level());
    long id = 0;
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"A", "1"}}, id));
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction SIGN_TRNS"));
    EXPECT_EQ(waits, writeLevel());
    EXPECT_EQ((Params{{"A", "1"}}), LoadQuery(sql, id).params);
    // A write of one statement on its own, after one more asked for.
    sql.NextCommitUnsynced();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction SIGN_TRNS"));
    EXPECT_EQ(unsynced, level());
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction SIGN_TRNS"));
    ASSERT_EQ(1, dbtest::Lang(sql, "UPDATE OrnQuery SET Status = Status WHERE ID = -1"));
    EXPECT_EQ(waits, level());

    const struct {
        const char* what;
        bool ask;
        const char* end;
    } cases[] = {
        {"the next transaction", false, "commit"},
        {"one asked for and rolled back", true, "rollback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ask) sql.NextCommitUnsynced();
        ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
        EXPECT_EQ(c.ask ? unsynced : waits, level());
        ASSERT_EQ(1, dbtest::Lang(sql, (std::string(c.end) + " transaction QUERY_TRNS").c_str()));
        EXPECT_EQ(waits, writeLevel());
    }

    // A procedure's own transaction that writes is the one asked for as well
    // (the signing's one call), and the commits after it wait again.
    static const bool registered =
        (orn::db::Catalogue::Instance().Register(
             "dbtest_WriteLevel",
             [](orn::db::Call& c) -> long {
                 orn::db::Statement st(c.Db(), dbtest::OnServer()
                                                   ? "SELECT current_setting('synchronous_commit')"
                                                   : "SELECT synchronous FROM pragma_synchronous");
                 c.AddRows(st);
                 return 1;
             },
             orn::db::Access::Write, orn::db::rights::Everyone()),
         true);
    ASSERT_TRUE(registered);
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask ? "asked for" : "not asked for");
        if (ask) sql.NextCommitUnsynced();
        const dbtest::Answer own = dbtest::Call(sql, "dbtest_WriteLevel", {});
        ASSERT_EQ(1, own.rc);
        ASSERT_EQ(1u, own.rows.size());
        EXPECT_EQ(ask ? unsynced : waits, own.rows[0][0]);
        EXPECT_EQ(waits, writeLevel());
    }
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    sql.NextCommitUnsynced();
    EXPECT_EQ(1, dbtest::Call(sql, "dbtest_WriteLevel", {}).rc);
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    EXPECT_EQ(waits, level()) << "asked inside another transaction, the request is not left for a later one";
    ASSERT_EQ(1, dbtest::Lang(sql, "rollback transaction QUERY_TRNS"));

    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    sql.NextCommitUnsynced();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction SIGN_TRNS"));
    EXPECT_EQ(waits, level()) << "an inner name is part of the outer transaction";
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction SIGN_TRNS"));
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    EXPECT_EQ(waits, level()) << "nor is it left for a later one";
    ASSERT_EQ(1, dbtest::Lang(sql, "rollback transaction QUERY_TRNS"));

    // A call that fails before any transaction begins leaves the request; the
    // caller takes it back, and the next transaction waits.
    sql.NextCommitUnsynced();
    EXPECT_NE(1, dbtest::Call(sql, "dbtest_NoSuchProcedure", {}).rc);
    sql.NextCommitUnsynced(false);
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    EXPECT_EQ(waits, level()) << "a request taken back";
    ASSERT_EQ(1, dbtest::Lang(sql, "rollback transaction QUERY_TRNS"));
}

// A procedure that says it only reads and writes all the same is refused its
// write while commits do not wait for the disk (after a transaction asked not
// to wait): no setting could make its commit wait. Once a write has made them
// wait again it runs as before.
TEST(QueryStorage, AWriteInsideAReadIsRefusedWhileCommitsDoNotWait) {
    if (dbtest::OnServer()) GTEST_SKIP() << "the embedded engine's level of waiting";
    test::Installation inst;
    MarvoSql& sql = test::database();
    // Registered once a process, however often the test runs.
    static const bool registered = (orn::db::Catalogue::Instance().Register(
                                        "dbtest_ReadThatWrites",
                                        [](orn::db::Call& c) -> long {
                                            orn::db::Statement(c.Db(), "UPDATE OrnQuery SET Status = Status "
                                                                       "WHERE ID = -1")
                                                .Run();
                                            return 1;
                                        },
                                        orn::db::Access::Read, orn::db::rights::Everyone()),
                                    true);
    ASSERT_TRUE(registered);
    sql.NextCommitUnsynced();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction SIGN_TRNS"));
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction SIGN_TRNS"));
    EXPECT_NE(1, dbtest::Call(sql, "dbtest_ReadThatWrites", {}).rc);
    ASSERT_EQ(1, dbtest::Lang(sql, "UPDATE OrnQuery SET Status = Status WHERE ID = -1"));
    EXPECT_EQ(1, dbtest::Call(sql, "dbtest_ReadThatWrites", {}).rc);
}

// A parameter row is written by one statement, without a savepoint of its own:
// a refused row must leave the transaction open with the rows before it, and
// the statement cache must serve the next call.
TEST(QueryStorage, ARefusedParameterRowLeavesTheOpenTransactionWhole) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    long id = 0;
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"A", "1"}}, id)); // A takes number 0
    const std::string longName(31, 'N');
    const struct {
        long queryId, num;
        const char* name;
        long rc;
    } cases[] = {
        {id, 0, "B", orn::db::kAlreadyExists},         // the number is taken
        {id + 1000, 1, "C", orn::db::kQueryNotFound},  // no such query
        {id, 1, longName.c_str(), orn::db::kBadValue}, // too long a name
        {id, 1, "D", 1},                               // the next row still goes in
    };
    for (const auto& c : cases) {
        long num = c.num;
        EXPECT_EQ(c.rc, InsertPiece(sql, c.queryId, num, c.name, "x")) << c.name;
    }
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
    Loaded q = LoadQuery(sql, id);
    ASSERT_EQ(1, q.rc);
    EXPECT_EQ((Params{{"A", "1"}, {"D", "x"}}), q.params);
    EXPECT_EQ(2, Count(sql, "SELECT count(*) FROM OrnQueryInputParam"));
}

// Rows of one query come one call each inside its transaction: a row after
// its query went (deleted, or rolled back with an inner transaction) is
// refused, however many rows went in before it.
TEST(QueryStorage, ARowForAQueryThatWentSinceTheLastRowIsRefused) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    const struct {
        const char* what;
        bool inner; // stored in an inner transaction that is rolled back; else deleted
    } cases[] = {{"deleted", false}, {"rolled back", true}};
    for (const auto& c : cases) {
        ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS")) << c.what;
        if (c.inner) {
            ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction INNER")) << c.what;
        }
        long id = 0, num = 2;
        ASSERT_EQ(1, InsertQuery(sql, 9, {{"A", "1"}, {"B", "2"}}, id)) << c.what;
        const long gone = c.inner ? dbtest::Lang(sql, "rollback transaction INNER")
                                  : dbtest::Call(sql, "OrnQueryDeletePerm", {{"@ID", id}}).rc;
        ASSERT_EQ(1, gone) << c.what;
        EXPECT_EQ(orn::db::kQueryNotFound, InsertPiece(sql, id, num, "C", "3")) << c.what;
        ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS")) << c.what;
        EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQueryInputParam")) << c.what;
        EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQuery")) << c.what;
    }
}

// PassportGetQueryID answers the ID this connection stored last, whatever
// another stores meanwhile; a store rolled back (whole, or with an inner
// transaction) gives the one before it back; with none stored, the counter.
TEST(QueryStorage, TheLastStoredIdIsTheConnectionsOwnAndARolledBackStoreGivesItBack) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    auto mine = [](MarvoSql& on) {
        dbtest::Answer a = dbtest::Call(on, "PassportGetQueryID", {});
        return a.rc == 1 && a.rows.size() == 1 ? std::stol(a.rows[0][0]) : -1;
    };
    const long counter = Count(sql, "SELECT LastQueryID FROM Passport");
    EXPECT_EQ(counter, mine(sql));
    long kept = 0, lost = 0, other = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "1"}}, kept));
    EXPECT_EQ(kept, mine(sql));

    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"A", "1"}}, lost));
    EXPECT_EQ(lost, mine(sql));
    ASSERT_EQ(1, dbtest::Lang(sql, "rollback transaction QUERY_TRNS"));
    EXPECT_EQ(kept, mine(sql));

    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction INNER"));
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"A", "1"}}, lost));
    ASSERT_EQ(1, dbtest::Lang(sql, "rollback transaction INNER"));
    EXPECT_EQ(kept, mine(sql));
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));

    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect());
    EXPECT_EQ(kept, mine(own)); // it stored none: the counter
    ASSERT_EQ(1, StoreQuery(own, 9, {{"A", "1"}}, other));
    EXPECT_EQ(other, mine(own));
    EXPECT_EQ(kept, mine(sql));
}

// The ID of a query that went, the newest stored or archived, is not given
// out again, and the last ID given out stays the one it had.
TEST(QueryStorage, AnIdGivenOutIsNotGivenAgainWhenItsQueryGoes) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    auto last = [&] {
        dbtest::Answer a = dbtest::Call(sql, "PassportGetQueryID", {});
        return a.rc == 1 && a.rows.size() == 1 ? std::stol(a.rows[0][0]) : -1;
    };
    long first = 0, gone = 0, next = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "1"}}, first));
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "2"}}, gone));
    ASSERT_EQ(first + 1, gone);
    const std::string del = "DELETE FROM OrnQuery WHERE ID = " + std::to_string(gone);
    ASSERT_EQ(1, dbtest::Lang(sql, del.c_str()));
    MarvoSql fresh;
    ASSERT_TRUE(fresh.CreateConnect());
    dbtest::Answer a = dbtest::Call(fresh, "PassportGetQueryID", {});
    ASSERT_EQ(1u, a.rows.size());
    EXPECT_EQ(std::to_string(gone), a.rows[0][0]);
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "3"}}, next));
    EXPECT_EQ(gone + 1, next);
    EXPECT_EQ(next, last());
    // Archived, then cleared from the archive: its ID is not given again either.
    const std::string id = std::to_string(next);
    ASSERT_EQ(1,
              dbtest::Lang(sql, ("INSERT INTO OrnQueryArc(ID, QueryType) SELECT ID, QueryType FROM OrnQuery "
                                 "WHERE ID = " +
                                 id)
                                    .c_str()));
    ASSERT_EQ(1, dbtest::Lang(sql, ("DELETE FROM OrnQuery WHERE ID = " + id).c_str()));
    ASSERT_EQ(1, dbtest::Lang(sql, ("DELETE FROM OrnQueryArc WHERE ID = " + id).c_str()));
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "4"}}, next));
    EXPECT_EQ(std::stol(id) + 1, next);
}

TEST(QueryStorage, AKilledWriterLosesNothingCommittedAndKeepsNothingElse) {
    test::Installation inst;
    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        MarvoSql own;
        long id = 0;
        bool ok = own.CreateConnect() && StoreQuery(own, 9, {{"Kept", Cyrillic(500)}}, id) == 1;
        ok = ok && dbtest::Lang(own, "begin transaction QUERY_TRNS") == 1;
        ok = ok && InsertQuery(own, 18, {{"Lost", Cyrillic(500)}}, id) == 1;
        char c = ok ? '1' : '0';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        pause(); // killed here, in the middle of the transaction
        _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(1, read(ready[0], &c, 1));
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ('1', c);

    MarvoSql& sql = test::database();
    EXPECT_EQ(1, Count(sql, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQuery WHERE QueryType = 18"));
    EXPECT_EQ(3, Count(sql, "SELECT count(*) FROM OrnQueryInputParam"));
    EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQueryInputParam WHERE NameParam LIKE 'Lost%'"));
    // The lock went with the process: the database takes writes again.
    long id = 0;
    EXPECT_EQ(1, StoreQuery(sql, 9, {{"After", "1"}}, id));
}

TEST(QueryStorage, TwoProcessesInsertAtTheSameTimeWithoutLoss) {
    test::Installation inst;
    MarvoSql& sql = test::database(); // schema made before the writers start
    constexpr int kWriters = 2, kQueries = 40;
    int gate[2];
    ASSERT_EQ(0, pipe(gate));
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(gate[1]);
            char c;
            if (read(gate[0], &c, 1) < 0) _exit(3); // released together when the gate closes
            MarvoSql own;
            if (!own.CreateConnect()) _exit(2);
            for (int i = 0; i < kQueries; ++i) {
                long id = 0;
                if (StoreQuery(own, 9, {{"Writer", std::to_string(w)}, {"Text", Cyrillic(300)}}, id) != 1)
                    _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer failed with " << status;
    }
    EXPECT_EQ(kWriters * kQueries, Count(sql, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(kWriters * kQueries, Count(sql, "SELECT count(DISTINCT ID) FROM OrnQuery"));
    EXPECT_EQ(kWriters * kQueries * 3, Count(sql, "SELECT count(*) FROM OrnQueryInputParam"));
}

// Two workstations type orders of one organisation at once: each takes the
// next document number (GetNPlt) and stores the order under it in one
// transaction, and asks for the ID it just stored (PassportGetQueryID, this
// connection's last insert). Every order is stored once, under a number of
// its own, and each connection is answered its own ID.
TEST(QueryStorage, TwoWorkstationsNumberTheSameOrganisationsOrdersOnce) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    constexpr int kWriters = 2, kOrders = 25;
    int gate[2];
    ASSERT_EQ(0, pipe(gate));
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(gate[1]);
            char c;
            if (read(gate[0], &c, 1) < 0) _exit(3);
            MarvoSql own;
            if (!own.CreateConnect()) _exit(2);
            for (int i = 0; i < kOrders; ++i) {
                if (dbtest::Lang(own, "begin transaction QUERY_TRNS") != 1) _exit(4);
                dbtest::Answer last = dbtest::Call(own, "GetNPlt", {{"@QueryType", 9L}});
                if (last.rc != 1 || last.rows.empty()) _exit(5);
                long id = 0;
                const std::string number = std::to_string(std::stol(last.rows[0][0]) + 1);
                if (InsertQuery(own, 9, {{"N_plt", number}, {"Writer", std::to_string(w)}}, id) != 1)
                    _exit(6);
                dbtest::Answer mine = dbtest::Call(own, "PassportGetQueryID", {});
                if (mine.rc != 1 || mine.rows.empty() || mine.rows[0][0] != std::to_string(id)) _exit(7);
                if (dbtest::Lang(own, "commit transaction QUERY_TRNS") != 1) _exit(8);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "workstation failed with " << status;
    }
    constexpr long kAll = kWriters * kOrders;
    EXPECT_EQ(kAll, Count(sql, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(kAll,
              Count(sql, "SELECT count(DISTINCT Value) FROM OrnQueryInputParam WHERE NameParam = 'N_plt'"));
    EXPECT_EQ(std::to_string(kAll), dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}}).rows.at(0).at(0));
}

// On a server a number drawn is the drawer's session's at once, in a storing
// transaction or not: a second workstation drawing meanwhile takes the next
// one without waiting for the first one's commit, each draws the same number
// again, forms opened one after another each propose the next number (also
// after a commit, while the last form stays open), and a rollback keeps the
// session's number: it is given back when the session draws again or ends.
TEST(QueryStorage, AServersDrawnNumberWaitsForNoOtherWorkstationsCommit) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database has one writer at a time";
    test::Installation inst;
    MarvoSql& sql = test::database();
    MarvoSql a, b;
    ASSERT_TRUE(a.CreateConnect());
    ASSERT_TRUE(b.CreateConnect());
    auto last = [](MarvoSql& on) {
        return dbtest::Call(on, "GetNPlt", {{"@QueryType", 9L}}).rows.at(0).at(0);
    };
    long id = 0;
    ASSERT_EQ(1, dbtest::Lang(a, "begin transaction QUERY_TRNS"));
    ASSERT_EQ("0", last(a));
    ASSERT_EQ(1, dbtest::Lang(b, "begin transaction QUERY_TRNS"));
    // The first one's transaction stays open on this thread: a draw that
    // waited for it would never end, so it is made beside and waited for.
    auto second = std::async(std::launch::async, [&] { return last(b); });
    if (second.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        dbtest::Lang(a, "rollback transaction QUERY_TRNS");
        FAIL() << "the second draw waited for the first one's transaction";
    }
    EXPECT_EQ("1", second.get());
    EXPECT_EQ("1", last(b));
    EXPECT_EQ("0", last(a));
    ASSERT_EQ(1, InsertQuery(b, 9, {{"N_plt", "2"}}, id));
    ASSERT_EQ(1, dbtest::Lang(b, "commit transaction QUERY_TRNS"));
    ASSERT_EQ(1, InsertQuery(a, 9, {{"N_plt", "1"}}, id));
    ASSERT_EQ(1, dbtest::Lang(a, "commit transaction QUERY_TRNS"));
    EXPECT_EQ("2", last(sql)); // its form proposes 3

    ASSERT_EQ(1, dbtest::Lang(a, "begin transaction QUERY_TRNS"));
    EXPECT_EQ("3", last(a));
    ASSERT_EQ(1, dbtest::Lang(a, "rollback transaction QUERY_TRNS"));
    EXPECT_EQ("3", last(a)) << "a rollback keeps the session's number";
    EXPECT_EQ("4", last(b));
    EXPECT_EQ("4", last(b));
    EXPECT_EQ("2", last(sql)) << "a session's number again";
    EXPECT_EQ(2,
              Count(sql, "SELECT count(DISTINCT Value) FROM OrnQueryInputParam WHERE NameParam = 'N_plt'"));
    a.ShutConnection();
    b.ShutConnection();
}

TEST(QueryStorage, TheArchiveAndTheOtherKindsLayout) {
    test::Installation inst;
    inst.writeIni("Setup.ini", "Database", "Kind", "ADO");
    MarvoSql& sql = test::database();
    ASSERT_EQ(1, sql.IsADO());
    long id = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"A", "1"}, {"B", Cyrillic(300)}}, id));
    // On the ADO kind one result carries the header columns in every row.
    long header = 1;
    sql.SetProcCmd("OrnQuerySelect");
    sql.SetParam("@ID", &id);
    sql.SetParam("@LoadHeader", &header);
    sql.SetParam("@NameParam", "");
    ASSERT_TRUE(sql.Send());
    int results = 0, rows = 0;
    long rowId = 0, num = 0;
    char skip[256], name[31];
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            ++results;
            sql.Flush();
            sql.Bind(&rowId);
            for (int i = 1; i < 16; ++i)
                sql.Bind(skip, 255);
            sql.Bind(&num), sql.Bind(name, 30);
            while (sql.Fetch()) {
                EXPECT_EQ(id, rowId);
                ++rows;
            }
        }
    EXPECT_EQ(1, results);
    EXPECT_EQ(4, rows); // the header row and three pieces
    EXPECT_STREQ("B#1", name);
}

TEST(QueryStorage, ArchiveLoad) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    long id = 0;
    ASSERT_EQ(1, StoreQuery(sql, 18, {{"A", "1"}, {"B", Cyrillic(300)}}, id));
    ASSERT_EQ(-220, LoadQuery(sql, id, "OrnQueryArcSelect").rc);
    ASSERT_EQ(1,
              dbtest::Call(
                  sql,
                  "INSERT INTO OrnQueryArc SELECT * FROM OrnQuery WHERE ID = @ID; "
                  "INSERT INTO OrnQueryArcInputParam SELECT * FROM OrnQueryInputParam WHERE QueryID = @ID; "
                  "DELETE FROM OrnQueryInputParam WHERE QueryID = @ID; DELETE FROM OrnQuery WHERE ID = @ID",
                  {{"@ID", id}}, {}, true)
                  .rc);
    Loaded q = LoadQuery(sql, id, "OrnQueryArcSelect");
    EXPECT_EQ(1, q.rc);
    EXPECT_EQ(18, q.type);
    EXPECT_EQ((Params{{"A", "1"}, {"B", Cyrillic(300)}}), q.params);
    // A new query never takes the number of an archived one.
    long next = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {}, next));
    EXPECT_EQ(id + 1, next);
}

} // namespace

namespace {

// The agent names its server from the installation's list (pg_service.conf
// in the program folder); the name chooses the server whatever Setup.ini's
// own host says, and a name the list lacks leaves Setup.ini's.
TEST(ServerList, AConnectionChoosesItsServerFromTheListByName) {
    if (!dbtest::OnServer()) GTEST_SKIP() << "a database server's list";
    test::Installation inst;
    const auto made = orn::db::ReadInstallationSettings().serverSettings;
    inst.writeFile("pg_service.conf", "[office]\nhost=" + made.host + "\nport=" + std::to_string(made.port) +
                                          "\ndbname=" + made.database + "\nuser=" + made.user +
                                          "\nsslmode=disable\n");
    inst.writeFile("Setup.ini",
                   "[Database]\nKind=PostgreSQL\nHost=nowhere.invalid\nName=" + made.database + "\n");
    MarvoSql sql;
    EXPECT_FALSE(sql.CreateConnect());
    EXPECT_FALSE(sql.CreateConnect("branch", nullptr, nullptr, nullptr));
    ASSERT_TRUE(sql.CreateConnect("office", nullptr, nullptr, nullptr));
    EXPECT_EQ(1, dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}}).rc);
}

} // namespace

namespace {
constexpr orn::db::FixedSql kIdsFrom{"SELECT ID FROM OrnQuery WHERE ID >= ? ORDER BY ID"};

// Two statements of one fixed text open at once, each with its own value,
// then the text again once both are done, and the same text by its words.
long FixedTextTwice(orn::db::Call& c) {
    using orn::db::Statement;
    using orn::db::Value;
    auto first = [](Statement& st) { return st.Step() ? st.Column(0) : Value(); };
    auto& rows = c.NewResult().rows;
    {
        Statement a(c.Db(), kIdsFrom), b(c.Db(), kIdsFrom);
        a.Bind(1, c.Long("First"));
        b.Bind(1, c.Long("Second"));
        rows.push_back({first(a), first(b)});
        rows.push_back({first(a), first(b)});
    }
    Statement again(c.Db(), kIdsFrom);
    again.Bind(1, c.Long("Second"));
    Statement words(c.Db(), std::string(kIdsFrom.text));
    words.Bind(1, c.Long("First"));
    rows.push_back({first(again), first(words)});
    return 1;
}
} // namespace

// The statement cache finds a fixed text's statement by where the text lies:
// each statement open at once is its own, and one put back serves the next.
TEST(QueryStorage, EachOpenStatementOfAFixedTextReadsItsOwnRows) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    static const bool registered =
        (orn::db::Catalogue::Instance().Register("dbtest_FixedTextTwice", FixedTextTwice,
                                                 orn::db::Access::Read, orn::db::rights::Everyone()),
         true);
    ASSERT_TRUE(registered);
    std::vector<long> ids;
    for (int i = 0; i < 3; ++i) {
        dbtest::Answer a = dbtest::Call(sql, "OrnQueryHeaderInsert", {{"QueryType", 9L}}, {"ID"});
        ASSERT_EQ(1, a.rc);
        ids.push_back(std::stol(a.outputs.at(0).at(0)));
    }
    for (int round = 0; round < 2; ++round) {
        dbtest::Answer a =
            dbtest::Call(sql, "dbtest_FixedTextTwice", {{"First", ids[0]}, {"Second", ids[1]}});
        ASSERT_EQ(1, a.rc);
        const auto id = [&](int i) { return std::to_string(ids[static_cast<size_t>(i)]); };
        dbtest::Rows got; // the two columns of each row
        for (const auto& row : a.rows)
            got.push_back({row.at(0), row.at(1)});
        EXPECT_EQ((dbtest::Rows{{id(0), id(1)}, {id(1), id(2)}, {id(1), id(0)}}), got) << "round " << round;
    }
}

// Procedures are found by name however they are spelt, each its own, also
// when more names come in turn than the catalogue keeps at hand, and a name
// it does not know stays unknown.
TEST(Catalogue, EachNameFindsItsOwnProcedureAmongManyCalledInTurn) {
    struct Case {
        const char* name;
        bool exists, reads;
    };
    const Case cases[] = {{"OrnQuerySelect", true, true},
                          {"@ornqueryheaderinsert", true, false},
                          {"OrnQueryArcSelect", true, true},
                          {" ORNQUERYUPDATE ", true, false},
                          {"OrnQuerySelect_copy", true, true},
                          {"OrnQueryInputParamInsert", true, false},
                          {"CheckPlt", true, true},
                          {"ErrorsInsert", true, false},
                          {"OrnAccountsList", true, true},
                          {"OrnNoSuchProcedure", false, false},
                          {"TasksSelect", true, true},
                          {"TasksInsert", true, false},
                          {"ErrorsSelectAll", true, true},
                          {"OrnQuerySelectButLongerThanAnyNameTheCatalogueKeepsAtHand", false, false},
                          {"ErrorsDelete", true, false},
                          {"ornqueryselect", true, true}};
    const auto& catalogue = orn::db::Catalogue::Instance();
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[round == 1 ? std::size(cases) - 1 - i : i];
            EXPECT_EQ(c.exists, catalogue.Exists(c.name)) << c.name;
            EXPECT_EQ(c.reads, catalogue.Reads(c.name)) << c.name;
        }
}

// The server cuts the workstation's connection (a restart, a network's cut).
// Between stores the next store makes it again and is kept; inside a store
// the store fails whole, its rollback is answered, and the same store, made
// again, is kept once.
TEST(QueryStorage, AStoreAfterTheServerCutTheConnectionIsKeptAndOneCutInsideItFailsWhole) {
    test::Installation inst;
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "a connection to cut is the server's";
    MarvoSql& sql = test::database();
    long id = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"N_plt", "1"}}, id));
    test::CutDatabaseConnections();
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"N_plt", "2"}}, id));
    EXPECT_EQ(2, Count(sql, "SELECT count(*) FROM OrnQuery"));

    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    long cut = 0;
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"N_plt", "3"}}, cut));
    test::CutDatabaseConnections();
    long num = 5;
    EXPECT_NE(1, InsertPiece(sql, cut, num, "Summa", "10.00"));
    // Nothing after the cut runs on a new connection as part of the lost store.
    EXPECT_NE(1, InsertPiece(sql, cut, num, "Purpose", "x"));
    EXPECT_NE(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
    dbtest::Lang(sql, "rollback transaction QUERY_TRNS");
    EXPECT_EQ(2, Count(sql, "SELECT count(*) FROM OrnQuery"));
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"N_plt", "3"}, {"Summa", "10.00"}}, id));
    EXPECT_EQ(3, Count(sql, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(1, Count(sql, "SELECT count(*) FROM OrnQueryInputParam WHERE NameParam = 'Summa'"));
    EXPECT_EQ("3", dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}}).rows.at(0).at(0));

    // A store begun after a cut, before anything of it reached the server,
    // is a transaction of the new connection: its rollback leaves nothing.
    test::CutDatabaseConnections();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"N_plt", "4"}}, cut));
    ASSERT_EQ(1, dbtest::Lang(sql, "rollback transaction QUERY_TRNS"));
    EXPECT_EQ(3, Count(sql, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ("3", dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}}).rows.at(0).at(0));
}

// A call refused inside a store takes back its own statement alone: the
// rows stored before and after it, and the header, are committed with the
// store, and the refused row is not.
TEST(QueryStorage, ARowRefusedInsideAStoreLeavesTheRestOfTheStore) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    long id = 0;
    ASSERT_EQ(1, InsertQuery(sql, 9, {{"N_plt", "12"}}, id));
    long num = 1;
    ASSERT_EQ(1, InsertPiece(sql, id, num, "Summa", "10.00"));
    // The same row number again: the table's key refuses it.
    num = 1;
    EXPECT_NE(1, InsertPiece(sql, id, num, "Purpose", "twice"));
    ASSERT_EQ(1, InsertPiece(sql, id, num, "Purpose", "once"));
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
    const std::string rows = "SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + std::to_string(id);
    EXPECT_EQ(3, Count(sql, rows.c_str()));
    EXPECT_EQ(0, Count(sql, "SELECT count(*) FROM OrnQueryInputParam WHERE Value = 'twice'"));
    EXPECT_EQ(1, Count(sql, "SELECT count(*) FROM OrnQueryInputParam WHERE Value = 'once'"));
}

// The next document number is the type's counter, which the store moves:
// a number stored by any way (a form, an edit of the row, an import's plain
// insert) counts, a number of another type or another parameter does not,
// and a number once given is not given again when its query goes.
TEST(QueryStorage, TheNextDocumentNumberFollowsEveryStoredNumberAndIsNotGivenTwice) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    auto last = [&](long type) {
        return dbtest::Call(sql, "GetNPlt", {{"@QueryType", type}}).rows.at(0).at(0);
    };
    long a = 0, b = 0, c = 0;
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"N_plt", "41"}}, a));
    ASSERT_EQ(1, StoreQuery(sql, 9, {{"N_plt", "7"}, {"Num", "x12"}}, b));
    ASSERT_EQ(1, StoreQuery(sql, 29, {{"Summa", "900"}, {"Num", "5"}}, c));
    EXPECT_EQ("41", last(9));
    EXPECT_EQ("5", last(29));
    EXPECT_EQ("0", last(18));
    dbtest::Call(sql, "UPDATE OrnQueryInputParam SET Value = '60' WHERE QueryID = ? AND NameParam = 'N_plt'",
                 {{"", b}}, {}, true);
    EXPECT_EQ("60", last(9));
    dbtest::Call(sql, "DELETE FROM OrnQueryInputParam WHERE QueryID = ?", {{"", b}}, {}, true);
    dbtest::Call(sql, "DELETE FROM OrnQuery WHERE ID = ?", {{"", b}}, {}, true);
    EXPECT_EQ("60", last(9));
}

// A value is a document number when, after its spaces, it begins with a
// digit: spaces alone, a tab, a sign or a letter before the digits make it
// none. Each value counted is greater than those before it, each one that is
// not counted greater still, so the next number tells which counted.
TEST(QueryStorage, ADocumentNumberIsAValueThatBeginsWithADigitAfterItsSpaces) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    const struct {
        std::string value;
        const char* last;
    } cases[] = {
        {"10", "10"},
        {" 20", "20"},
        {"\t900", "20"},
        {"  +910", "20"},
        {" -920", "20"},
        {"   ", "20"},
        {" x930", "20"},
        {"  40  ", "40"},
        {"50abc", "50"},
        {std::string(" \xE1") + "960", "50"}, // CP1251: a letter
        {std::string(244, ' ') + "7000", "7000"},
        {std::string(243, ' ') + "\t8000", "7000"},
    };
    for (const auto& c : cases) {
        long id = 0;
        ASSERT_EQ(1, StoreQuery(sql, 9, {{"N_plt", c.value}}, id)) << c.value;
        EXPECT_EQ(c.last, dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}}).rows.at(0).at(0)) << c.value;
    }
}
