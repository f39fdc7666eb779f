#include "marvosql.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "database/errors.h"
#include "marvosqlex.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "platform/win/codepage.h"
#include "platform/win/cstring.h"

namespace {

struct DateFields {
    int32_t day;
    int32_t time;
};
Date* AsDate(DateFields& f) {
    return reinterpret_cast<Date*>(&f);
}

class MarvoSqlTest : public ::testing::Test {
protected:
    test::Installation inst;
    MarvoSql sql;
    void SetUp() override { ASSERT_TRUE(sql.CreateConnect()); }

    // Runs a language command and answers the first column of its first row as text.
    std::string Scalar(const char* text) {
        char buf[256] = {};
        sql.SetLangCmd(text);
        EXPECT_TRUE(sql.Send());
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(buf, 255);
                while (sql.Fetch()) {
                }
            }
        return buf;
    }
    std::vector<long> Kinds() {
        std::vector<long> kinds;
        while (sql.Exec())
            kinds.push_back(sql.ResType);
        return kinds;
    }
};

TEST_F(MarvoSqlTest, FirstConnectCreatesTheDatabaseWithSchemaAndSeedInWalMode) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database file's own settings";
    EXPECT_TRUE(std::filesystem::exists(inst.path("data/client.db").GetString()));
    EXPECT_EQ("wal", Scalar("PRAGMA journal_mode"));
    EXPECT_EQ("2", Scalar("PRAGMA synchronous")); // FULL: a commit outlives a power cut
    EXPECT_EQ("1", Scalar("SELECT count(*) FROM Passport"));
    EXPECT_EQ(0, sql.IsADO());
}

TEST_F(MarvoSqlTest, ResultsComeAsRowsOutputsStatusThenEnd) {
    long id = 0, type = 9, status = 16;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type, CS_INPUTVALUE);
    sql.SetParam("@Status", &status, CS_INPUTVALUE);
    sql.SetParam("@ID", &id, CS_RETURN);
    ASSERT_TRUE(sql.Send());
    EXPECT_EQ(0, sql.RowCount()); // no result yet
    ASSERT_TRUE(sql.Exec());
    EXPECT_EQ(CS_PARAM_RESULT, sql.ResType);
    EXPECT_EQ(1, sql.RowCount());
    long bound = 0;
    sql.Flush();
    sql.Bind(&bound);
    EXPECT_EQ(0, id); // written when the row is fetched, not before
    ASSERT_TRUE(sql.Fetch());
    EXPECT_GT(bound, 0);
    EXPECT_EQ(bound, id);
    EXPECT_FALSE(sql.Fetch());
    ASSERT_TRUE(sql.Exec());
    EXPECT_EQ(CS_STATUS_RESULT, sql.ResType);
    EXPECT_EQ(1, sql.RowCount());
    EXPECT_FALSE(sql.Exec());
    EXPECT_EQ(0, sql.RowCount());
    EXPECT_EQ(1, sql.GetReturnValue());

    // A row result counts its rows, read or not.
    sql.SetLangCmd("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3");
    ASSERT_TRUE(sql.Send());
    ASSERT_TRUE(sql.Exec());
    ASSERT_EQ(CS_ROW_RESULT, sql.ResType);
    EXPECT_EQ(3, sql.RowCount());
    sql.Flush();
    sql.Bind(&bound);
    ASSERT_TRUE(sql.Fetch());
    EXPECT_EQ(3, sql.RowCount());

    // ExecProc writes the output back as well.
    long second = 0;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ID", &second, CS_RETURN);
    EXPECT_EQ(1, sql.ExecProc());
    EXPECT_EQ(id + 1, second);
}

TEST_F(MarvoSqlTest, NamesMatchWithOrWithoutAtInAnyCaseAndTrailingBlank) {
    long id = 0, type = 9;
    sql.SetProcCmd("ornqueryheaderinsert ");
    sql.SetParam("QUERYTYPE", &type);
    sql.SetParam("id", &id, CS_RETURN);
    EXPECT_EQ(1, sql.ExecProc());
    EXPECT_GT(id, 0);
}

// Calls one after another give their inputs the slots of the last call's:
// each call still takes every name's last value, however the names are spelt
// and whatever the call before named.
TEST_F(MarvoSqlTest, EachCallOfARunTakesEveryNamesLastValue) {
    struct Case {
        std::vector<std::pair<const char*, long>> params;
        const char* stored; // QueryType Status AccBalance
    };
    const Case cases[] = {
        {{{"@Status", 16}, {"@QueryType", 9}}, "9 16 0"},
        {{{"@QueryType", 11}}, "11 0 0"},
        {{{"@QueryType", 12}, {"@QueryType", 13}}, "13 0 0"},
        {{{"@querytype", 14}, {"@STATUS", 17}, {" QueryType ", 15}}, "15 17 0"},
        {{{"@Status", 18}, {"@QueryType", 19}}, "19 18 0"},
        {{{"@Status", 20}, {"@QueryType", 21}}, "21 20 0"},
        {{{"@Status", 22}, {"@Status", 23}, {"@QueryType", 9}}, "9 23 0"},
        {{{"@ACCBALANCE", 3012}, {"@QueryType", 9}, {"@accBalance", 3013}}, "9 0 3013"},
        {{{"@AccBalance", 3014}, {"@QueryType", 9}, {"@AccBalance", 3015}}, "9 0 3015"},
    };
    for (const Case& c : cases) {
        std::vector<long> values;
        for (const auto& p : c.params)
            values.push_back(p.second);
        sql.SetProcCmd("OrnQueryHeaderInsert");
        for (size_t i = 0; i < values.size(); ++i)
            sql.SetParam(c.params[i].first, &values[i]);
        ASSERT_EQ(1, sql.ExecProc()) << c.stored;
        EXPECT_EQ(c.stored, Scalar("SELECT QueryType || ' ' || Status || ' ' || AccBalance FROM OrnQuery "
                                   "ORDER BY ID DESC LIMIT 1"));
    }
}

TEST_F(MarvoSqlTest, UnknownProcedureAndMissingInputAreResultCodesWithTexts) {
    struct Case {
        const char* procedure;
        bool giveType;
    } cases[] = {{"OrnNoSuchProcedure", true}, {"OrnQueryHeaderInsert", false}};
    for (const auto& c : cases) {
        long type = 9, id = 0;
        sql.SetProcCmd(c.procedure);
        if (c.giveType) sql.SetParam("@QueryType", &type);
        sql.SetParam("@ID", &id, CS_RETURN);
        long rc = sql.ExecProc();
        EXPECT_NE(1, rc) << c.procedure;
        EXPECT_EQ(std::string("E#") + std::to_string(rc),
                  std::string(sql.GetReturnMess()).substr(0, 2 + std::to_string(rc).size()));

        // ErrorsSelect has a text for the code.
        long code = rc;
        char text[256] = {};
        sql.SetProcCmd("ErrorsSelect");
        sql.SetParam("@ErrNo", &code);
        ASSERT_TRUE(sql.Send());
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(text, 255);
                while (sql.Fetch()) {
                }
            }
        EXPECT_EQ(1, sql.GetReturnValue());
        EXPECT_NE('\0', text[0]) << rc;
    }
    // An error text is CP1251 in memory.
    long code = -201;
    char text[256] = {};
    sql.SetProcCmd("ErrorsSelect");
    sql.SetParam("@ErrNo", &code);
    sql.Send();
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            sql.Flush();
            sql.Bind(text, 255);
            sql.Fetch();
        }
    EXPECT_EQ(CString("Процедура не найдена в базе данных"), CString(text));
}

// The access class keeps one command's storage for the next: nothing of the
// last command may show through the new one before it is sent.
TEST_F(MarvoSqlTest, ANewCommandForgetsTheLastOnesResultsAndMessage) {
    long type = 9, id = 0;
    sql.SetProcCmd("OrnNoSuchProcedure");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ID", &id, CS_RETURN);
    ASSERT_TRUE(sql.Send());
    ASSERT_TRUE(sql.Exec());
    ASSERT_NE('\0', sql.GetReturnMess()[0]);

    sql.SetProcCmd("OrnQueryHeaderInsert");
    EXPECT_STREQ("", sql.GetReturnMess());
    EXPECT_EQ(0, sql.GetReturnValue());
    EXPECT_EQ(0, sql.Exec());
    EXPECT_EQ(0, sql.Fetch());
    // The parameters of the last command are not carried over: without a
    // @QueryType of its own the new command misses it.
    EXPECT_NE(1, sql.ExecProc());
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ID", &id, CS_RETURN);
    EXPECT_EQ(1, sql.ExecProc());
    EXPECT_GT(id, 0);
}

TEST_F(MarvoSqlTest, BoundTextIsCutToItsSizeAndTerminated) {
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    sql.SetLangCmd("SELECT 'Сумма платежа', 12345, '42abc', 7.5");
    ASSERT_TRUE(sql.Send());
    ASSERT_TRUE(sql.Exec());
    ASSERT_EQ(CS_ROW_RESULT, sql.ResType);
    char number[8] = {};
    long parsed = 0;
    double real = 0;
    sql.Flush();
    sql.Bind(buf, 5);
    sql.Bind(number, 7);
    sql.Bind(&parsed);
    sql.Bind(&real);
    ASSERT_TRUE(sql.Fetch());
    EXPECT_EQ(CString("Сумма"), CString(buf));
    EXPECT_EQ('x', buf[6]); // nothing written past the terminator
    EXPECT_STREQ("12345", number);
    EXPECT_EQ(42, parsed);
    EXPECT_DOUBLE_EQ(7.5, real);
}

TEST_F(MarvoSqlTest, TextIsUtf8InTheDatabaseAndCp1251InMemory) {
    const char* name = "ООО \"Ёлка\"";
    long code = 77;
    sql.SetLangCmd("INSERT INTO Clients(ClientCode, Name) VALUES (@Code, @Name)");
    sql.SetParam("@Code", &code);
    sql.SetParam("@Name", name);
    EXPECT_EQ(1, sql.ExecProc());
    EXPECT_EQ("D09ED09ED09E2022D081D0BBD0BAD0B022",
              Scalar("SELECT hex(Name) FROM Clients WHERE ClientCode = 77"));
    EXPECT_EQ(std::string(name), Scalar("SELECT Name FROM Clients WHERE ClientCode = 77"));
}

TEST_F(MarvoSqlTest, LanguageCommandValuesAreBoundNeverPasted) {
    const char* hostile = "x'); DROP TABLE Clients; --";
    long code = 78;
    sql.SetLangCmd("INSERT INTO Clients(ClientCode, Name) VALUES (?, ?)");
    sql.SetParam("", &code);
    sql.SetParam("", hostile);
    EXPECT_EQ(1, sql.ExecProc());
    EXPECT_EQ(std::string(hostile), Scalar("SELECT Name FROM Clients WHERE ClientCode = 78"));
}

TEST_F(MarvoSqlTest, DatesGoInAndOutWithTheirTimeOfDay) {
    // 16.12.2026 is day 46370 from 01.01.1900; 13:45:10 and 100 ticks.
    DateFields in{46370, (13 * 3600 + 45 * 60 + 10) * 300 + 100}, empty{0, 0};
    DateFields out{1, 1}, outEmpty{5, 5};
    sql.SetLangCmd("SELECT ?, ?, typeof(?)");
    sql.SetParam("", AsDate(in));
    sql.SetParam("", AsDate(empty));
    sql.SetParam("", AsDate(empty));
    ASSERT_TRUE(sql.Send());
    ASSERT_TRUE(sql.Exec());
    char kind[16] = {};
    sql.Flush();
    sql.Bind(AsDate(out));
    sql.Bind(AsDate(outEmpty));
    sql.Bind(kind, 15);
    ASSERT_TRUE(sql.Fetch());
    EXPECT_EQ(in.day, out.day);
    EXPECT_EQ(in.time, out.time);
    EXPECT_EQ(0, outEmpty.day);
    EXPECT_EQ(0, outEmpty.time);
    EXPECT_STREQ("null", kind);
    // Stored in one sortable text layout.
    char text[32] = {};
    sql.SetLangCmd("SELECT ?");
    sql.SetParam("", AsDate(in));
    sql.Send();
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            sql.Flush();
            sql.Bind(text, 31);
            sql.Fetch();
        }
    EXPECT_STREQ("2026-12-16 13:45:10.333", text);
}

TEST_F(MarvoSqlTest, DateTextsOfEveryLayoutAreReadAsFarAsTheyAreWritten) {
    // 16.12.2026 is day 46370; 300 ticks a second.
    const struct {
        const char* text;
        DateFields want;
    } cases[] = {
        {"2026-12-16 13:45:10.333", {46370, (13 * 3600 + 45 * 60 + 10) * 300 + 100}},
        {"2026-12-16T08:05:00", {46370, (8 * 3600 + 5 * 60) * 300}},
        {"2026-12-16 08", {46370, 8 * 3600 * 300}}, // the time as far as it goes
        {"2026.12.16", {46370, 0}},
        {"16.12.2026", {46370, 0}},
        {" 2026--12/16", {46370, 0}}, // blanks before, runs of separators
        {"2026-13-16", {0, 0}},
        {"2026-12", {0, 0}},
        {"16 12 2026", {0, 0}},
        {"", {0, 0}},
    };
    for (const auto& c : cases) {
        DateFields out{7, 7};
        sql.SetLangCmd("SELECT ?");
        sql.SetParam("", c.text);
        ASSERT_TRUE(sql.Send());
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(AsDate(out));
                while (sql.Fetch()) {
                }
            }
        EXPECT_EQ(c.want.day, out.day) << c.text;
        EXPECT_EQ(c.want.time, out.time) << c.text;
    }
}

TEST_F(MarvoSqlTest, NamedTransactionsNestAsSavepoints) {
    auto lang = [&](const char* text) {
        sql.SetLangCmd(text);
        return sql.ExecProc();
    };
    ASSERT_EQ(1, lang("begin transaction OUTER"));
    ASSERT_EQ(1, lang("INSERT INTO Clients(ClientCode) VALUES (1001)"));
    ASSERT_EQ(1, lang("begin transaction INNER"));
    ASSERT_EQ(1, lang("INSERT INTO Clients(ClientCode) VALUES (1002)"));
    EXPECT_EQ(1, lang("rollback transaction inner")); // names without case
    EXPECT_EQ(1, lang("commit transaction OUTER"));
    EXPECT_EQ("1", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 1001"));
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 1002"));

    // Rolling back a middle name drops the names inside it; a name begun
    // afterwards at the same depth is a savepoint of its own.
    ASSERT_EQ(1, lang("begin tran A"));
    ASSERT_EQ(1, lang("begin transaction B"));
    ASSERT_EQ(1, lang("INSERT INTO Clients(ClientCode) VALUES (1004)"));
    ASSERT_EQ(1, lang("  begin transaction C;"));
    ASSERT_EQ(1, lang("INSERT INTO Clients(ClientCode) VALUES (1005)"));
    EXPECT_EQ(1, lang("ROLLBACK TRANSACTION b"));
    EXPECT_NE(1, lang("commit transaction C"));
    ASSERT_EQ(1, lang("begin transaction D"));
    ASSERT_EQ(1, lang("INSERT INTO Clients(ClientCode) VALUES (1006)"));
    EXPECT_EQ(1, lang("commit transaction D"));
    EXPECT_EQ(1, lang("commit transaction A"));
    EXPECT_EQ("1", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 1006"));
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM Clients WHERE ClientCode IN (1004, 1005)"));

    // A name that is not open is an error; plain transaction statements are refused.
    EXPECT_NE(1, lang("commit transaction QUERY_TRNS"));
    EXPECT_NE(std::string::npos, std::string(sql.GetReturnMess()).find("#commit transaction QUERY_TRNS"));
    EXPECT_NE(1, lang("rollback transaction QUERY_TRNS"));
    EXPECT_NE(1, lang("BEGIN"));
}

TEST_F(MarvoSqlTest, AFailedCommitIsReportedAndKeepsNothing) {
    auto lang = [&](const char* text) {
        sql.SetLangCmd(text);
        return sql.ExecProc();
    };
    ASSERT_EQ(1, lang("CREATE TABLE Parent(ID INTEGER PRIMARY KEY); CREATE TABLE Child(ParentID INTEGER "
                      "REFERENCES Parent(ID) DEFERRABLE INITIALLY DEFERRED)"));
    ASSERT_EQ(1, lang("begin transaction T"));
    ASSERT_EQ(1, lang("INSERT INTO Child VALUES (5)")); // checked only at commit
    EXPECT_NE(1, lang("commit transaction T"));
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM Child"));
    EXPECT_NE(1, lang("commit transaction T")); // no longer open
}

TEST_F(MarvoSqlTest, ShutConnectionRollsBackWhatWasLeftOpen) {
    sql.SetLangCmd("begin transaction QUERY_TRNS");
    ASSERT_EQ(1, sql.ExecProc());
    sql.SetLangCmd("INSERT INTO Clients(ClientCode) VALUES (1003)");
    ASSERT_EQ(1, sql.ExecProc());
    sql.ShutConnection();
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 1003"));
}

// A try of a row another transaction holds fails busy at once and names
// nobody; the transaction goes on, its next statements wait as long as the
// try said and name the holder, as an office's server names him, and what it
// wrote besides is committed. A row the other committed meanwhile is there
// already. The office's administrator and a plain user alike.
class MarvoSqlTry : public ::testing::TestWithParam<test::Installation::Logins> {};

TEST_P(MarvoSqlTry, ATryFailsAtOnceOnAHeldRowAndTheTransactionGoesOn) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database's transaction holds it whole";
    test::Installation inst(GetParam());
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
    // A dictionary every user writes: the codes of the clients.
    auto insert = [&](long code, bool tryOnly) {
        sql.SetLangCmd("INSERT INTO Clients(ClientCode) VALUES (?)");
        sql.SetParam("@ClientCode", &code);
        return tryOnly ? sql.ExecTry(20) : sql.ExecProc();
    };
    auto lang = [&](const char* text) {
        sql.SetLangCmd(text);
        return sql.ExecProc();
    };
    auto named = [&] { return std::string(sql.GetReturnMess()).find("Ее держит") != std::string::npos; };
    {
        // Another session of the office's user, which the server can name.
        MarvoSql holder;
        ASSERT_TRUE(holder.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
        for (const char* text : {"begin transaction HOLD",
                                 "INSERT INTO Clients(ClientCode) VALUES (9001)"}) {
            holder.SetLangCmd(text);
            ASSERT_EQ(1, holder.ExecProc());
        }
        ASSERT_EQ(1, lang("begin transaction T"));
        EXPECT_EQ(orn::db::kBusy, insert(9001, true));
        EXPECT_FALSE(named()) << Cp1251ToUtf8(sql.GetReturnMess());
        EXPECT_EQ(1, insert(9002, true));
        EXPECT_EQ(orn::db::kBusy, insert(9001, false));
        EXPECT_TRUE(named()) << Cp1251ToUtf8(sql.GetReturnMess());
        EXPECT_EQ(1, lang("commit transaction T"));
        holder.SetLangCmd("rollback transaction HOLD");
        EXPECT_EQ(1, holder.ExecProc());
    }
    EXPECT_EQ(1, test::CountRows(sql, "SELECT count(*) FROM Clients WHERE ClientCode = 9002"));
    EXPECT_EQ(0, test::CountRows(sql, "SELECT count(*) FROM Clients WHERE ClientCode = 9001"));
    ASSERT_EQ(1, lang("INSERT INTO Clients(ClientCode) VALUES (9001)"));
    ASSERT_EQ(1, lang("begin transaction T"));
    EXPECT_EQ(orn::db::kAlreadyExists, insert(9001, true));
    EXPECT_EQ(1, lang("rollback transaction T"));
}

INSTANTIATE_TEST_SUITE_P(Logins, MarvoSqlTry,
                         ::testing::Values(test::Installation::Logins::Own, test::Installation::Logins::Plain));

// On a server the program's further connections share one: however many its
// modules open, the server counts the main connection and one more, while a
// transaction holds it too. A transaction begun on one of them is that
// object's alone: a command of another object never runs inside it, so that
// what the other commits stays when the transaction is rolled back (one of
// the owner's thread, which would wait for itself, runs on a connection apart
// for that command alone; one of another thread waits for the transaction's
// end, on the same connection); an object that ends with its transaction
// open rolls it back, and the others work on.
TEST_F(MarvoSqlTest, FurtherConnectionsShareOneAndKeepTheirTransactionsApart) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the server's connections";
    MainConnection = &sql;
    struct Main {
        ~Main() { MainConnection = nullptr; }
    } main;
    auto connections = [&] {
        return std::atol(Scalar(test::kCountConnections.c_str()).c_str());
    };
    // Those of an earlier test end first.
    while (connections() > 1)
        std::this_thread::yield();
    auto insert = [](MarvoSql& on, int code) {
        on.SetLangCmd(("INSERT INTO Clients(ClientCode) VALUES (" + std::to_string(code) + ")").c_str());
        return on.ExecProc();
    };
    {
        MarvoSql journal, reg, lists;
        ASSERT_TRUE(journal.CreateConnect());
        ASSERT_TRUE(reg.CreateConnect());
        ASSERT_TRUE(lists.CreateConnect());
        EXPECT_EQ(1, insert(journal, 2000));
        EXPECT_EQ(1, insert(reg, 2001));
        EXPECT_EQ(2, connections());
        journal.SetLangCmd("begin transaction HOLD");
        ASSERT_EQ(1, journal.ExecProc());
        EXPECT_EQ(1, insert(journal, 2002));
        EXPECT_EQ(1, insert(reg, 2003)); // the same thread: apart, and that connection let go
        EXPECT_TRUE(reg.SharesConnectionWith(journal));
        while (connections() > 2)
            std::this_thread::yield();
        // Another thread waits through whole turns (where it once logged on
        // apart) with no third connection, and goes on at the end.
        const long turns = MarvoSql::WholeTurnWaits();
        std::atomic<long> other{0};
        std::thread waiting([&] { other = insert(lists, 2004); });
        while (MarvoSql::WholeTurnWaits() < turns + 2 && other == 0)
            std::this_thread::yield();
        EXPECT_EQ(2, connections());
        EXPECT_EQ(0, other);
        journal.SetLangCmd("rollback transaction HOLD");
        ASSERT_EQ(1, journal.ExecProc());
        waiting.join();
        EXPECT_EQ(1, other);
        EXPECT_EQ(2, connections());
        EXPECT_EQ("0", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 2002"));
        EXPECT_EQ("4", Scalar("SELECT count(*) FROM Clients WHERE ClientCode IN (2000, 2001, 2003, 2004)"));
    }
    MarvoSql left, after;
    ASSERT_TRUE(left.CreateConnect());
    ASSERT_TRUE(after.CreateConnect());
    left.SetLangCmd("begin transaction LEFT");
    ASSERT_EQ(1, left.ExecProc());
    EXPECT_EQ(1, insert(left, 2005));
    left.ShutConnection();
    EXPECT_EQ(1, insert(after, 2006));
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 2005"));
    EXPECT_EQ("1", Scalar("SELECT count(*) FROM Clients WHERE ClientCode = 2006"));
}

// Reads shared by a scope see one state of the database; a write on the
// same connection, a box waiting for the user and the scope's end each let it
// go, and what the connection writes inside is committed at once.
// A query header stored on the connection; its ID.
long InsertHeader(MarvoSql& on) {
    long id = 0, type = 9;
    on.SetProcCmd("OrnQueryHeaderInsert");
    on.SetParam("@QueryType", &type);
    on.SetParam("@ID", &id, CS_RETURN);
    EXPECT_EQ(1, on.ExecProc());
    return id;
}
// Whether no query has the ID, read on the connection.
bool UniqueID(MarvoSql& on, long id) {
    on.SetProcCmd("IsUniqueID");
    on.SetParam("@id", &id);
    return on.ExecProc() == 1;
}

TEST_F(MarvoSqlTest, SharedReadsHoldNothingBackAndNeverWaitForTheUser) {
    test::ScriptedUi ui;
    int boxes = 0;
    ui.onMessage([&](const test::MessageRecord&) {
        ++boxes;
        return IDOK;
    });
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    const bool embedded = !test::OnDatabaseServer(); // a server's reads keep a transaction each
    long next = InsertHeader(other) + 1;
    {
        MarvoSql::SharedReads reads(&sql);
        EXPECT_TRUE(UniqueID(sql, next));
        ASSERT_EQ(next, InsertHeader(other));
        EXPECT_EQ(embedded, UniqueID(sql, next)); // the state the first read saw

        // A write ends the shared read and is committed by its own call.
        const long mine = InsertHeader(sql);
        EXPECT_FALSE(UniqueID(other, mine));
        EXPECT_FALSE(UniqueID(sql, next));

        // A box lets the next shared read go before it waits.
        next = mine + 1;
        EXPECT_TRUE(UniqueID(sql, next));
        ASSERT_EQ(next, InsertHeader(other));
        ::MessageBox(nullptr, "?", "!", MB_OK);
        EXPECT_EQ(1, boxes);
        EXPECT_FALSE(UniqueID(sql, next));

        ++next;
        EXPECT_TRUE(UniqueID(sql, next));
        ASSERT_EQ(next, InsertHeader(other));
    }
    EXPECT_FALSE(UniqueID(sql, next)); // the scope's end let it go
}

// A mark of what was committed holds while nothing is committed after it,
// by this connection or another; inside shared reads it is that of what they
// read, so that a commit after their first read leaves none unchanged; a
// transaction of the connection's own takes none.
TEST_F(MarvoSqlTest, ADataMarkHoldsUntilTheNextCommitOfAnyConnection) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database's own index; a server's takes none";
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    auto write = [](MarvoSql& on) { InsertHeader(on); };
    auto read = [](MarvoSql& on) { UniqueID(on, 1); };
    read(sql);
    MarvoSql::DataMark mark = sql.MarkData();
    ASSERT_TRUE(mark);
    read(sql);
    EXPECT_TRUE(sql.Unchanged(mark));
    write(other);
    EXPECT_FALSE(sql.Unchanged(mark));
    mark = sql.MarkData();
    write(sql);
    EXPECT_FALSE(sql.Unchanged(mark));

    {
        MarvoSql::SharedReads reads(&sql);
        read(sql); // what the shared reads see from now on
        write(other);
        const MarvoSql::DataMark inside = sql.MarkData();
        EXPECT_FALSE(inside && sql.Unchanged(inside));
    }

    sql.SetLangCmd("begin transaction MARK");
    ASSERT_EQ(1, sql.ExecProc());
    EXPECT_FALSE(sql.MarkData());
    sql.SetLangCmd("rollback transaction MARK");
    ASSERT_EQ(1, sql.ExecProc());
    mark = sql.MarkData();
    EXPECT_TRUE(mark && sql.Unchanged(mark));
}

// The mark passes the connection's own commit that began where it stood and
// was the last: one of another connection before it, after it, or a second
// own commit leaves it where it was.
TEST_F(MarvoSqlTest, ADataMarkPassesOnlyTheConnectionsOwnLastCommit) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database's own index; a server's takes none";
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    UniqueID(sql, 1);
    MarvoSql::DataMark mark = sql.MarkData();
    ASSERT_TRUE(mark);
    EXPECT_FALSE(sql.PassOwnCommit(mark)); // nothing of its own since
    InsertHeader(sql);
    ASSERT_TRUE(sql.PassOwnCommit(mark));
    EXPECT_TRUE(sql.Unchanged(mark));

    InsertHeader(other); // before the own commit
    InsertHeader(sql);
    EXPECT_FALSE(sql.PassOwnCommit(mark));
    EXPECT_FALSE(sql.Unchanged(mark));

    mark = sql.MarkData();
    InsertHeader(sql);
    InsertHeader(other); // after it
    EXPECT_FALSE(sql.PassOwnCommit(mark));

    mark = sql.MarkData();
    InsertHeader(sql);
    InsertHeader(sql); // the first is no longer the last
    EXPECT_FALSE(sql.PassOwnCommit(mark));
}

// A write noted by its writer passes a mark kept elsewhere that stood where
// it began, while it is the last commit; a note whose mark was taken before
// an earlier write of the connection notes nothing.
TEST_F(MarvoSqlTest, ANotedOwnCommitPassesAMarkWhileItIsTheLast) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database's own index; a server's takes none";
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    UniqueID(sql, 1);
    struct Case {
        const char* what;
        int ownBefore; // the connection's writes after the mark, before the noted one
        bool otherAfter;
        bool passes;
    } cases[] = {
        {"the noted write alone", 0, false, true},
        {"another connection's commit after it", 0, true, false},
        {"a write of its own before it", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarvoSql::DataMark kept = sql.MarkData();
        ASSERT_TRUE(kept);
        for (int i = 0; i < c.ownBefore; ++i)
            InsertHeader(sql);
        const MarvoSql::DataMark from = c.ownBefore ? kept : sql.MarkData();
        InsertHeader(sql);
        sql.NoteOwnCommit(from);
        if (c.otherAfter) InsertHeader(other);
        EXPECT_EQ(c.passes, sql.PassNotedCommit(kept));
        EXPECT_EQ(c.passes, sql.Unchanged(kept));
    }
}

TEST_F(MarvoSqlTest, NoConnectionOrNoCommandIsAFailedSend) {
    MarvoSql none;
    none.SetProcCmd("ErrorsSelect");
    EXPECT_EQ(0, none.Send());
    EXPECT_NE(1, none.GetReturnValue());
    EXPECT_EQ(0, none.Exec());
    MarvoSql fresh;
    EXPECT_EQ(0, fresh.Send());
}

TEST_F(MarvoSqlTest, MainConnectionGivesItsUserName) {
    MarvoSqlSwitch other; // the second library's class over the same code
    ASSERT_TRUE(other.CreateConnect(nullptr, nullptr, "ivanov", "secret"));
    EXPECT_STREQ("", MarvoSql::GetMainUserName());
    MainConnection = &other;
    EXPECT_STREQ("ivanov", MarvoSql::GetMainUserName());
    MainConnection = nullptr;
}

TEST(MarvoSqlSetup, SetupIniNamesTheKindAndTheFile) {
    test::Installation inst;
    inst.writeIni("Setup.ini", "Database", "Kind", "ADO");
    inst.writeIni("Setup.ini", "Database", "Provider", "4");
    inst.writeIni("Setup.ini", "Database", "File", "base\\other.db");
    MarvoSql sql;
    ASSERT_TRUE(sql.CreateConnect());
    EXPECT_EQ(1, sql.IsADO());
    EXPECT_EQ(4, sql.GetADO());
    EXPECT_TRUE(std::filesystem::exists(inst.path("base/other.db").GetString()));
}

} // namespace
