// The database server stopped as a crash stops it and started again while a
// transaction of the workstation's is open, on a cluster of the test's own
// (the suite's shared one serves the tests run beside it). A transaction ID
// the crash left unwritten is given out again by the restarted server, so
// that its answer for the ID may be another session's: the commit is never
// told stored while its rows are not there. One begun but not yet sent goes
// on whole on the new session, with the session's settings outside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/errors.h"
#include "database/pgsql.h"
#include "testing/installation.h"
#include "testing/pgcluster.h"

namespace {

using orn::db::AsLong;
using orn::db::AsText;
using orn::db::Database;
using orn::db::Statement;

class ServerRestart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a database server's restart";
        if (const std::string missing = test::PgCluster::Missing(); !missing.empty()) GTEST_SKIP() << missing;
        cluster = std::make_unique<test::PgCluster>();
        made = std::make_unique<test::ServerDatabase>();
        settings.host = "127.0.0.1";
        settings.port = cluster->port();
        settings.user = "orn";
        settings.database = made->name();
        settings.sslmode = "disable";
    }
    void TearDown() override {
        made.reset();
        cluster.reset();
    }
    static void Insert(Database& db, int code) {
        Statement st(db, "INSERT INTO Clients(ClientCode) VALUES (?)");
        st.Bind(1, code);
        st.Step();
    }
    long Count(int from, int to) {
        Database db(settings);
        Statement st(db, "SELECT count(*) FROM Clients WHERE ClientCode BETWEEN ? AND ?");
        st.Bind(1, from).Bind(2, to);
        st.Step();
        return static_cast<long>(AsLong(st.Column(0)));
    }
    std::unique_ptr<test::PgCluster> cluster;
    std::unique_ptr<test::ServerDatabase> made;
    orn::db::ServerSettings settings;
};

TEST_F(ServerRestart, ACommitIsToldStoredOnlyWhenItsRowsAreThere) {
    struct Case {
        const char* name;
        bool writtenBefore; // its rows written before the crash (else after, on the new session)
        bool downAtCommit;  // committed while the server is down, started after
        int othersAfter;    // commits of another session between the restart and its commit
        bool oneProcess;    // another session's server process crashed, not the server: it recovers
    } cases[] = {
        {"written, others wrote after the restart", true, false, 20, false},
        {"written, others wrote after a server process's crash", true, false, 20, true},
        {"written, nobody wrote after the restart", true, false, 0, false},
        {"written, committed while the server is down", true, true, 0, false},
        {"begun before the crash, written after", false, false, 20, false},
    };
    int code = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = code;
        code += 100;
        Database db(settings);
        auto lockWait = [&] {
            Statement st(db, "SELECT current_setting('lock_timeout')");
            st.Step();
            return AsText(st.Column(0));
        };
        const std::string wait = lockWait();
        ASSERT_EQ(orn::db::kOk, db.BeginTransaction("STORE"));
        if (c.writtenBefore) Insert(db, first), Insert(db, first + 1);
        long rc = 0;
        if (c.oneProcess) {
            cluster->CrashOneProcess();
        } else {
            cluster->Crash();
            if (c.downAtCommit) rc = db.CommitTransaction("STORE");
            cluster->Start();
        }
        {
            Database others(settings);
            for (int i = 0; i < c.othersAfter; ++i)
                Insert(others, first + 50 + i);
        }
        if (!c.writtenBefore) Insert(db, first), Insert(db, first + 1);
        if (!c.downAtCommit) rc = db.CommitTransaction("STORE");
        const long rows = Count(first, first + 1);
        if (c.writtenBefore) {
            // Its commit reached no server that had its rows.
            EXPECT_EQ(0, rows);
            if (c.downAtCommit)
                EXPECT_EQ(orn::db::kCommitUnknown, rc);
            else
                EXPECT_TRUE(rc == orn::db::kCommitUnknown || rc == orn::db::kConnectionLost) << rc;
        } else {
            EXPECT_EQ(orn::db::kOk, rc);
            EXPECT_EQ(2, rows);
        }
        // The next transaction on the session made again: rolled back whole,
        // the session's settings kept.
        ASSERT_EQ(orn::db::kOk, db.BeginTransaction("NEXT"));
        Insert(db, first + 10);
        EXPECT_EQ(orn::db::kOk, db.RollbackTransaction("NEXT"));
        EXPECT_EQ(0, Count(first + 10, first + 10));
        EXPECT_EQ(wait, lockWait());
    }
}

// A transaction's session cut as a statement of it is prepared, and again
// right after the session is made anew: a transaction begun on a session
// that broke is refused whole (its statements, until its rollback, told the
// connection broke), and nothing of it runs on a new session by itself; one
// whose begin had not gone yet goes on whole on the next session.
TEST_F(ServerRestart, ATransactionCutInItsPrepareIsRefusedWholeOrGoesOnWhole) {
    struct Cut {
        const char* point; // see PgConnection::SetTestHook
        int pass;          // its pass since the cut before
    };
    struct Case {
        const char* name;
        bool runFirst; // a statement of the transaction ran before the one cut
        std::vector<Cut> cuts;
        bool goesOn;
        bool lookUp = false; // the key the first statement gave is looked up (the break noticed there)
    } cases[] = {
        {"in a later statement's prepare", true, {{"prepare", 2}}, false},
        {"in a later statement's prepare, and as the session is made anew", true, {{"prepare", 2}, {"session", 1}},
         false},
        {"in the first statement's prepare, and after the begin went on the new session",
         false,
         {{"prepare", 1}, {"begun", 1}},
         false},
        {"in the first statement's prepare, and as the session is made anew", false, {{"prepare", 1}, {"session", 1}},
         true},
        {"after the first statement, noticed as its key is looked up", true, {{"sent", 1}}, false, true},
    };
    int code = 7000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = code;
        code += 100;
        Database db(settings), cutter(settings);
        size_t next = 0;
        int passes = 0;
        db.Server()->SetTestHook([&](const char* point) {
            if (next >= c.cuts.size() || std::string(point) != c.cuts[next].point || ++passes < c.cuts[next].pass)
                return;
            ++next;
            passes = 0;
            // Waited for until the session's process is gone.
            cutter.Server()->ExecNative("SELECT pg_terminate_backend(" + std::to_string(db.Server()->BackendPid()) +
                                        ", 10000)");
        });
        std::string said; // what the refusals told
        auto run = [&](const char* text, int value) -> int {
            try {
                Statement st(db, text);
                st.Bind(1, value);
                st.Step();
                return 0;
            } catch (const orn::db::DbError& e) {
                said += std::string(e.what()) + "\n";
                return e.SqliteCode();
            }
        };
        ASSERT_EQ(orn::db::kOk, db.BeginTransaction("STORE"));
        if (c.runFirst) {
            ASSERT_EQ(0, run("INSERT INTO Clients(ClientCode) VALUES (?)", first));
        }
        if (c.lookUp) db.LastInsertId();
        const int cut = run("INSERT INTO Clients(ClientCode) SELECT ?", first + 1);
        const int after = run("INSERT INTO Clients(ClientCode) VALUES (?)", first + 2);
        if (c.goesOn) {
            EXPECT_EQ(0, cut);
            EXPECT_EQ(0, after);
            EXPECT_EQ(orn::db::kOk, db.CommitTransaction("STORE"));
            EXPECT_EQ(2, Count(first, first + 99));
        } else {
            EXPECT_EQ(orn::db::DbError::kConnectionGone, cut) << said;
            EXPECT_EQ(orn::db::DbError::kConnectionGone, after) << "a statement ran outside its transaction";
            EXPECT_NE(orn::db::kOk, db.CommitTransaction("STORE"));
            db.RollbackTransaction("STORE");
            EXPECT_EQ(0, Count(first, first + 99)) << "a part of a transaction cut is stored";
        }
        // The next one on the session made again goes whole.
        ASSERT_EQ(orn::db::kOk, db.BeginTransaction("NEXT"));
        EXPECT_EQ(0, run("INSERT INTO Clients(ClientCode) SELECT ?", first + 50));
        EXPECT_EQ(orn::db::kOk, db.CommitTransaction("NEXT"));
        EXPECT_EQ(1, Count(first + 50, first + 50));
        EXPECT_EQ(c.cuts.size(), next) << "not cut where planned";
    }
}

} // namespace
