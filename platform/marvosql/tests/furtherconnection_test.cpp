// The program's further connection on a server: every read beside the main
// connection and the mail session (a journal's list, the register's worker,
// a look-up of another thread as a signing's, a session's marks) works on one
// connection, opened once and kept while the main connection is open, so
// that none of them logs on to the server anew.
#include "marvosql.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "database/errors.h"
#include "testing/installation.h"

namespace {

class FurtherConnection : public ::testing::Test {
protected:
    test::Installation inst;
    MarvoSql main;
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "the server's connections";
        ASSERT_TRUE(main.CreateConnect());
        MainConnection = &main;
    }
    void TearDown() override {
        if (MainConnection == &main) MainConnection = nullptr;
    }
    static std::string Text(MarvoSql& on, const char* text) {
        char buf[1024] = {};
        on.SetLangCmd(text);
        if (on.Send())
            while (on.Exec())
                if (on.ResType == CS_ROW_RESULT) {
                    on.Flush();
                    on.Bind(buf, sizeof buf - 1);
                    while (on.Fetch()) {
                    }
                }
        return buf;
    }
    // The server processes of this database, by their IDs.
    std::string Backends() {
        return Text(main, ("SELECT string_agg(pid::text, ',' ORDER BY pid) FROM pg_stat_activity WHERE " +
                           test::kClientBackends)
                              .c_str());
    }
    // Waits until the server counts `n` processes for the database (one an
    // earlier test or connection closed is counted until it has ended).
    bool Settles(size_t n) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             std::chrono::steady_clock::now() < until; std::this_thread::yield()) {
            const std::string all = Backends();
            if (static_cast<size_t>(std::count(all.begin(), all.end(), ',')) + 1 == n) return true;
        }
        return false;
    }
};

std::string Backend(MarvoSql& on) {
    char buf[32] = {};
    on.SetLangCmd("SELECT pg_backend_pid()");
    if (on.Send())
        while (on.Exec())
            if (on.ResType == CS_ROW_RESULT) {
                on.Flush();
                on.Bind(buf, sizeof buf - 1);
                while (on.Fetch()) {
                }
            }
    return buf;
}

long Insert(MarvoSql& on, int code) {
    on.SetLangCmd(("INSERT INTO Clients(ClientCode) VALUES (" + std::to_string(code) + ")").c_str());
    return on.ExecProc();
}

TEST_F(FurtherConnection, EveryPathBesideTheMainOneWorksOnOneConnectionKeptWhileTheMainOneIsOpen) {
    ASSERT_TRUE(Settles(1));
    // The first read beside the main connection logs on once.
    std::string further;
    {
        MarvoSql journal;
        ASSERT_TRUE(journal.CreateConnect());
        further = Backend(journal);
    }
    ASSERT_FALSE(further.empty());
    ASSERT_NE(Backend(main), further);
    const std::string both = Backends();
    // Each path runs alone, its objects gone at its end: none of them logs on again.
    const struct {
        const char* path;
        std::function<std::string()> run; // the server process it worked on
    } paths[] = {
        {"a journal's list on the main thread",
         [] {
             MarvoSql own;
             return own.CreateConnect() ? Backend(own) : std::string();
         }},
        {"the register's worker on a thread of its own",
         [] {
             std::string on;
             std::thread([&] {
                 MarvoSql own;
                 if (own.CreateConnect()) on = Backend(own);
             }).join();
             return on;
         }},
        {"a look-up on a thread without a connection, as a signing's on a session's thread",
         [] {
             std::string on;
             std::thread([&] {
                 LookupConnection lookup;
                 if (lookup.get()) on = Backend(*lookup.get());
             }).join();
             return on;
         }},
        {"a session's marks in a transaction of their own",
         [] {
             MarvoSql side, marks;
             if (!side.CreateConnect() || !marks.ShareConnection(side)) return std::string();
             marks.SetLangCmd("begin transaction MAIL_MARKS");
             if (marks.ExecProc() != 1 || Insert(marks, 3100) != 1) return std::string();
             marks.SetLangCmd("commit transaction MAIL_MARKS");
             return marks.ExecProc() == 1 ? Backend(side) : std::string();
         }},
        {"a transaction its object leaves open, rolled back as it goes",
         [] {
             MarvoSql left;
             if (!left.CreateConnect()) return std::string();
             left.SetLangCmd("begin transaction LEFT");
             if (left.ExecProc() != 1 || Insert(left, 3101) != 1) return std::string();
             return Backend(left); // shut with it open
         }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(further, p.run());
        EXPECT_EQ(both, Backends());
    }
    EXPECT_EQ("1", Text(main, "SELECT count(*) FROM Clients WHERE ClientCode = 3100"));
    EXPECT_EQ("0", Text(main, "SELECT count(*) FROM Clients WHERE ClientCode = 3101"));
    {
        MarvoSql after;
        ASSERT_TRUE(after.CreateConnect());
        EXPECT_EQ(1, Insert(after, 3102)); // not inside what was left open
    }
    EXPECT_EQ("1", Text(main, "SELECT count(*) FROM Clients WHERE ClientCode = 3102"));

    // It goes with the main connection: a new main one has a further one of its own.
    MainConnection = nullptr;
    main.ShutConnection();
    ASSERT_TRUE(main.CreateConnect());
    MainConnection = &main;
    ASSERT_TRUE(Settles(1)) << "the further connection outlived the main one";
    MarvoSql journal;
    ASSERT_TRUE(journal.CreateConnect());
    EXPECT_NE(further, Backend(journal));
}

// A program that keeps to its main connection (the agent) logs on to the
// server once: a further connection without arguments works on the main
// one, as a look-up does, on any thread. Asked no more, a further
// connection is one of its own again.
TEST_F(FurtherConnection, AProgramThatKeepsToItsMainConnectionLogsOnOnce) {
    ASSERT_TRUE(Settles(1));
    struct Back {
        ~Back() { MarvoSql::KeepToMainConnection(false); }
    } back;
    MarvoSql::KeepToMainConnection(true);
    const std::string own = Backend(main);
    {
        MarvoSql journal;
        ASSERT_TRUE(journal.CreateConnect());
        EXPECT_TRUE(journal.SharesConnectionWith(main));
        EXPECT_EQ(own, Backend(journal));
        std::string worker;
        std::thread([&] {
            MarvoSql on;
            if (on.CreateConnect()) worker = Backend(on);
        }).join();
        EXPECT_EQ(own, worker);
        EXPECT_EQ(own, Backends());
    }
    MarvoSql::KeepToMainConnection(false);
    MarvoSql journal;
    ASSERT_TRUE(journal.CreateConnect());
    EXPECT_FALSE(journal.SharesConnectionWith(main));
    EXPECT_NE(own, Backend(journal));
}

// A transaction on the further connection that waits on the server for a row
// the main connection's open transaction holds, while the main thread's
// next command needs the further connection: neither would go on. The main
// thread's command goes on a connection apart after a turn of its wait, and
// lets it go at its end; once the main transaction ends, the other goes on.
TEST_F(FurtherConnection, TheMainThreadNeverWaitsForATransactionThatWaitsForItsOwn) {
    ASSERT_TRUE(Settles(1));
    ASSERT_EQ(1, Insert(main, 3200));
    MarvoSql dictionary, lists;
    ASSERT_TRUE(dictionary.CreateConnect());
    ASSERT_TRUE(lists.CreateConnect());
    ASSERT_EQ(1, Insert(lists, 3201));
    const std::string both = Backends();
    auto run = [](MarvoSql& on, const char* text) {
        on.SetLangCmd(text);
        return on.ExecProc();
    };
    ASSERT_EQ(1, run(main, "begin transaction MAIN"));
    ASSERT_EQ(1, run(main, "UPDATE Clients SET ClientCode = 3202 WHERE ClientCode = 3200"));
    std::atomic<long> updated{0};
    std::thread other([&] {
        if (run(dictionary, "begin transaction EDIT") != 1) return;
        updated = run(dictionary, "UPDATE Clients SET ClientCode = 3203 WHERE ClientCode IN (3200, 3202)");
        run(dictionary, updated == 1 ? "commit transaction EDIT" : "rollback transaction EDIT");
    });
    // The other waits for the main transaction's row.
    while (Text(main, ("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND " +
                       test::kClientBackends)
                          .c_str()) != "1")
        std::this_thread::yield();
    const long turns = MarvoSql::WholeTurnWaits();
    EXPECT_EQ(1, Insert(lists, 3204));
    EXPECT_LT(turns, MarvoSql::WholeTurnWaits());
    EXPECT_TRUE(lists.SharesConnectionWith(dictionary));
    EXPECT_TRUE(Settles(2));
    ASSERT_EQ(1, run(main, "rollback transaction MAIN"));
    other.join();
    EXPECT_EQ(1, updated.load());
    EXPECT_EQ("2", Text(main, "SELECT count(*) FROM Clients WHERE ClientCode IN (3203, 3204)"));
    EXPECT_EQ("0", Text(main, "SELECT count(*) FROM Clients WHERE ClientCode IN (3200, 3202)"));
    EXPECT_EQ(1, Insert(lists, 3205));
    EXPECT_EQ(both, Backends());
}

// Two windows of one thread, each storing in a transaction of its own on the
// program's further connection, a plain user logged on as himself: the
// second, begun while the first is open, is not refused. It works on a
// connection of its own for that transaction, let go at its end (a write
// of that window's after it, the first still open, goes apart for itself
// alone), and each transaction is stored or rolled back whole.
class TwoWindows : public ::testing::TestWithParam<test::Installation::Logins> {};

TEST_P(TwoWindows, TransactionsOfOneThreadAreEachStoredOrRolledBackWhole) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the server's connections";
    test::Installation inst(GetParam());
    MarvoSql main;
    ASSERT_TRUE(main.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
    MainConnection = &main;
    struct Main {
        ~Main() { MainConnection = nullptr; }
    } unset;
    auto run = [](MarvoSql& on, const std::string& text) {
        on.SetLangCmd(text.c_str());
        return on.ExecProc();
    };
    // A row of a table every user writes (the mail's marks are the exchange's
    // alone), told apart by its name.
    long code = 770000;
    auto mark = [&](MarvoSql& on, const std::string& key) {
        on.SetLangCmd("INSERT INTO Clients(ClientCode, Name) VALUES (?, ?)");
        LONG c = static_cast<LONG>(++code);
        on.SetParam("@Code", &c);
        on.SetParam("@Name", key.c_str());
        return on.ExecProc();
    };
    auto count = [&](const std::string& prefix) {
        char n[32] = {};
        main.SetLangCmd(("SELECT count(*) FROM Clients WHERE Name LIKE '" + prefix + "%'").c_str());
        if (main.Send())
            while (main.Exec())
                if (main.ResType == CS_ROW_RESULT) {
                    main.Flush();
                    main.Bind(n, sizeof n - 1);
                    while (main.Fetch()) {
                    }
                }
        return std::atol(n);
    };
    auto connections = [&] {
        char n[32] = {};
        main.SetLangCmd(test::kCountConnections.c_str());
        if (main.Send())
            while (main.Exec())
                if (main.ResType == CS_ROW_RESULT) {
                    main.Flush();
                    main.Bind(n, sizeof n - 1);
                    while (main.Fetch()) {
                    }
                }
        return std::atol(n);
    };
    // Those closed before are counted until they have ended.
    auto settles = [&](long n) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             std::chrono::steady_clock::now() < until; std::this_thread::yield())
            if (connections() == n) return true;
        return false;
    };
    struct Case {
        const char* name;
        bool firstStored, secondStored, secondEndsFirst;
    } cases[] = {
        {"both stored, the second ending first", true, true, true},
        {"the first rolled back after the second stored", false, true, true},
        {"the second rolled back after the first stored", true, false, false},
        {"both rolled back, the first ending first", false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = "two:" + std::to_string(n) + ":a:", second = "two:" + std::to_string(n) + ":b:";
        ++n;
        MarvoSql journal, form;
        ASSERT_TRUE(journal.CreateConnect());
        ASSERT_TRUE(form.CreateConnect());
        ASSERT_TRUE(journal.SharesConnectionWith(form));
        ASSERT_TRUE(settles(2));
        ASSERT_EQ(1, run(journal, "begin transaction FIRST"));
        ASSERT_EQ(1, mark(journal, first + "1"));
        ASSERT_EQ(1, run(form, "begin transaction SECOND")) << form.GetReturnMess();
        ASSERT_EQ(1, mark(form, second + "1")) << form.GetReturnMess();
        EXPECT_FALSE(form.SharesConnectionWith(journal));
        ASSERT_EQ(1, mark(journal, first + "2"));
        ASSERT_EQ(1, mark(form, second + "2"));
        EXPECT_EQ(3, connections());
        auto end = [&](MarvoSql& on, const char* name, bool stored) {
            return run(on, std::string(stored ? "commit" : "rollback") + " transaction " + name);
        };
        if (c.secondEndsFirst) {
            EXPECT_EQ(1, end(form, "SECOND", c.secondStored));
            EXPECT_TRUE(form.SharesConnectionWith(journal));
            EXPECT_EQ(1, mark(form, second + "after")) << form.GetReturnMess();
            EXPECT_TRUE(form.SharesConnectionWith(journal));
            EXPECT_EQ(1, end(journal, "FIRST", c.firstStored));
        } else {
            EXPECT_EQ(1, end(journal, "FIRST", c.firstStored));
            EXPECT_EQ(1, end(form, "SECOND", c.secondStored));
            EXPECT_TRUE(form.SharesConnectionWith(journal));
            EXPECT_EQ(1, mark(form, second + "after"));
        }
        EXPECT_TRUE(settles(2)) << "the connection apart is let go";
        EXPECT_EQ(c.firstStored ? 2 : 0, count(first));
        EXPECT_EQ((c.secondStored ? 2 : 0) + 1, count(second));
    }
}

INSTANTIATE_TEST_SUITE_P(Logins, TwoWindows,
                         ::testing::Values(test::Installation::Logins::Program, test::Installation::Logins::Plain));

} // namespace
