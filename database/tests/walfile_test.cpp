// The database file's log with its appends gathered: what a commit returns
// for is on the disk (a copy of the files taken then holds it), every other
// connection and the plain file layer see the same rows, a transaction rolled
// back leaves nothing behind for the next writer to trip on, and a write that
// fails fails the commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "database/walfile.h"
#include "db_helpers.h"
#include "testing/tempdir.h"

namespace {

struct Connection {
    sqlite3* db = nullptr;
    Connection(const std::string& file, const char* vfs, const char* synchronous) {
        EXPECT_EQ(SQLITE_OK,
                  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs));
        sqlite3_busy_timeout(db, 5000);
        // A small page cache: a long transaction spills its pages into the log
        // before its commit, and a page changed again after that is written
        // again in its place.
        Exec(std::string("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA cache_size=8; "
                         "PRAGMA synchronous=") +
             synchronous);
    }
    ~Connection() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Text(const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    // What the rows are, in one text.
    std::string Rows() {
        return Text("SELECT count(*) || '/' || total(a) || '/' || total(length(b)) FROM t");
    }
};

// Rows a..a+n-1 with blobs of several pages each.
std::string Insert(int a, int n) {
    return "WITH RECURSIVE s(i) AS (SELECT " + std::to_string(a) +
           " UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(a + n - 1) +
           ") INSERT INTO t SELECT i, randomblob(3000 + i % 5000) FROM s";
}

class GatheredLog : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (dbtest::OnServer()) GTEST_SKIP() << "the database file's own log";
    }
    test::TempDir dir;
};

TEST_P(GatheredLog, CommitsAreOnTheDiskAndSeenByAllRollbacksLeaveNothing) {
    const std::string file = dir.native("q.db");
    Connection a(file, orn::db::GatheringVfsName(), GetParam());
    Connection b(file, orn::db::GatheringVfsName(), GetParam());
    Connection plain(file, nullptr, GetParam());
    ASSERT_EQ(SQLITE_OK, a.Exec("CREATE TABLE t(a INTEGER PRIMARY KEY, b BLOB)"));

    struct Step {
        Connection* by;
        std::string sql;
        bool commit;
        Connection* nextBy = nullptr; // then at once, before the first writer looks again
        std::string next = {};
        bool fromEmptyLog = false; // the log checkpointed and emptied first
    } steps[] = {
        {&a, Insert(1, 40), true},
        // Spilled, then changed again before the commit.
        {&a, Insert(100, 200) + "; UPDATE t SET b = randomblob(7000) WHERE a BETWEEN 100 AND 140", true},
        // Spilled and rolled back; the next writer's frames take its place.
        {&a, Insert(1000, 150), false, &b, Insert(2000, 120), true},
        {&a, "DELETE FROM t WHERE a % 3 = 0", true},
        {&b, Insert(3000, 300) + "; DELETE FROM t WHERE a < 50", false, &a,
         "UPDATE t SET b = zeroblob(10) WHERE a > 2100"},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        if (s.fromEmptyLog) {
            ASSERT_EQ(SQLITE_OK, plain.Exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        const std::string before = plain.Rows();
        ASSERT_EQ(SQLITE_OK, s.by->Exec("BEGIN IMMEDIATE; " + s.sql));
        // A transaction rolled back is not read again: what it spilled is
        // still only the log's.
        const std::string inside = s.commit ? s.by->Rows() : "";
        ASSERT_EQ(SQLITE_OK, s.by->Exec(s.commit ? "COMMIT" : "ROLLBACK"));
        std::string expected = s.commit ? inside : before;
        if (s.nextBy) {
            ASSERT_EQ(SQLITE_OK, s.nextBy->Exec(s.next));
            expected = s.nextBy->Rows();
            EXPECT_NE(before, expected);
        }
        EXPECT_EQ(expected, a.Rows());
        EXPECT_EQ(expected, b.Rows());
        EXPECT_EQ(expected, plain.Rows());
        EXPECT_EQ("ok", plain.Text("PRAGMA integrity_check"));

        // The files as a power cut would leave them now, opened afresh.
        const std::string copy = dir.native(("copy" + std::to_string(n) + ".db").c_str());
        std::filesystem::copy_file(file, copy);
        std::filesystem::copy_file(file + "-wal", copy + "-wal");
        Connection after(copy, nullptr, GetParam());
        EXPECT_EQ(expected, after.Rows());
        EXPECT_EQ("ok", after.Text("PRAGMA integrity_check"));
    }
}

// A log that cannot grow (a full disk): the commit says so, and what was
// committed before is all there is.
TEST_P(GatheredLog, AWriteThatFailsFailsTheCommit) {
    const std::string file = dir.native("q.db");
    std::string committed;
    {
        Connection a(file, orn::db::GatheringVfsName(), GetParam());
        ASSERT_EQ(SQLITE_OK, a.Exec("CREATE TABLE t(a INTEGER PRIMARY KEY, b BLOB); " + Insert(1, 10)));
        committed = a.Rows();
    }
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        Connection a(file, orn::db::GatheringVfsName(), GetParam());
        signal(SIGXFSZ, SIG_IGN);
        const auto size = std::filesystem::file_size(file + "-wal");
        const rlimit limit{size + 20000, size + 20000};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Small enough to be kept in memory to its commit.
        int rc = a.Exec("BEGIN IMMEDIATE; " + Insert(100, 12) + "; COMMIT");
        _exit(rc == SQLITE_OK ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the commit reported success";
    Connection after(file, nullptr, GetParam());
    EXPECT_EQ(committed, after.Rows());
    EXPECT_EQ("ok", after.Text("PRAGMA integrity_check"));
}

// The committed state another connection reads from the shared index moves
// with every commit, whoever makes it, and with nothing else: not with reads,
// not with a transaction's pages spilled into the log before its commit, not
// with one rolled back.
TEST_P(GatheredLog, TheCommittedStateMovesWithCommitsAlone) {
    const std::string file = dir.native("q.db");
    Connection a(file, orn::db::GatheringVfsName(), GetParam());
    Connection b(file, orn::db::GatheringVfsName(), GetParam());
    Connection plain(file, nullptr, GetParam());
    EXPECT_FALSE(orn::db::CommittedState(plain.db).valid); // not opened through the gathering layer
    ASSERT_EQ(SQLITE_OK, b.Exec("CREATE TABLE t(a INTEGER PRIMARY KEY, b BLOB)"));
    a.Rows(); // its first read maps the index
    orn::db::LogState seen = orn::db::CommittedState(a.db);
    ASSERT_TRUE(seen.valid);

    struct Step {
        const char* what;
        Connection* by;
        std::string sql;
        bool moves;
    } steps[] = {
        {"reads", &b, "SELECT count(*) FROM t", false},
        {"a transaction rolled back after spilling", &b, "BEGIN IMMEDIATE; " + Insert(1, 200) + "; ROLLBACK",
         false},
        {"a commit of another connection", &b, Insert(1, 10), true},
        {"a commit through the plain file layer", &plain, "DELETE FROM t WHERE a < 3", true},
        {"a commit after the log was emptied", &plain,
         "PRAGMA wal_checkpoint(TRUNCATE); UPDATE t SET b = zeroblob(10) WHERE a = 5", true},
        {"a commit of its own", &a, "DELETE FROM t WHERE a = 6", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_EQ(SQLITE_OK, s.by->Exec(s.sql));
        const orn::db::LogState now = orn::db::CommittedState(a.db);
        ASSERT_TRUE(now.valid);
        EXPECT_EQ(!s.moves, now == seen);
        seen = now;
    }

    // Pages spilled into the log by a transaction still open are not
    // committed: the state stays until its commit.
    ASSERT_EQ(SQLITE_OK, b.Exec("BEGIN IMMEDIATE; " + Insert(1000, 600)));
    EXPECT_GT(std::filesystem::file_size(file + "-wal"), 2u << 20); // past what is kept in memory
    EXPECT_TRUE(orn::db::CommittedState(a.db) == seen);
    ASSERT_EQ(SQLITE_OK, b.Exec("COMMIT"));
    EXPECT_FALSE(orn::db::CommittedState(a.db) == seen);
}

INSTANTIATE_TEST_SUITE_P(Synchronous, GatheredLog, ::testing::Values("FULL", "NORMAL"));

} // namespace
