// The program's shared further connection on a server of the test's own
// (stopped and refused to it alone, not to the suite's shared one): a command
// of another window waiting behind a transaction open there waits on that
// connection, logging on to nothing apart, and goes on at its end; where the
// transaction died with the server it is told at once that the server is out
// of reach, never that another window holds the connection, and goes on a
// connection in the dead one's place once the server takes it.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "database/errors.h"
#include "database/pgsql.h"
#include "marvosql.h"
#include "testing/installation.h"
#include "testing/pgcluster.h"

namespace {

class SharedConnectionRestart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a database server's restart";
        if (const std::string missing = test::PgCluster::Missing(); !missing.empty()) GTEST_SKIP() << missing;
        cluster = std::make_unique<test::PgCluster>();
        inst = std::make_unique<test::Installation>();
        ASSERT_TRUE(main.CreateConnect());
        MainConnection = &main;
        ASSERT_TRUE(journal.CreateConnect());
        ASSERT_TRUE(lists.CreateConnect());
        // The journal's transaction, open on the connection the lists share.
        journal.SetLangCmd("begin transaction HOLD");
        ASSERT_EQ(1, journal.ExecProc());
        ASSERT_EQ(1, Insert(journal, 7000));
    }
    void TearDown() override {
        MainConnection = nullptr;
        journal.ShutConnection();
        lists.ShutConnection();
        main.ShutConnection();
        inst.reset();
        cluster.reset();
    }
    static long Insert(MarvoSql& on, int code) {
        on.SetLangCmd(("INSERT INTO Clients(ClientCode) VALUES (" + std::to_string(code) + ")").c_str());
        return on.ExecProc();
    }
    // The same insert of another window, from its own thread; its message.
    static long InsertElsewhere(MarvoSql& on, int code, std::string& message) {
        long rc = 0;
        std::thread([&] {
            rc = Insert(on, code);
            message = on.GetReturnMess();
        }).join();
        return rc;
    }
    // Read on the program's main connection, apart from the shared one.
    long Count(int code) {
        long n = -1;
        main.SetLangCmd(("SELECT count(*) FROM Clients WHERE ClientCode = " + std::to_string(code)).c_str());
        EXPECT_TRUE(main.Send());
        while (main.Exec())
            if (main.ResType == CS_ROW_RESULT) {
                main.Flush();
                main.Bind(&n);
                while (main.Fetch()) {
                }
            }
        return n;
    }
    // Whether the server lets anyone new onto the installation's database.
    void Admit(bool yes) {
        orn::db::ServerSettings s;
        s.host = "127.0.0.1";
        s.port = cluster->port();
        s.user = "orn";
        s.database = "postgres";
        s.sslmode = "disable";
        orn::db::PgConnection c(s);
        char name[128] = {};
        main.SetLangCmd("SELECT current_database()");
        EXPECT_TRUE(main.Send());
        while (main.Exec())
            if (main.ResType == CS_ROW_RESULT) {
                main.Flush();
                main.Bind(name, sizeof name - 1);
                while (main.Fetch()) {
                }
            }
        c.ExecNative("ALTER DATABASE " + c.QuoteName(name) + " WITH ALLOW_CONNECTIONS " +
                     (yes ? "true" : "false"));
    }
    std::unique_ptr<test::PgCluster> cluster;
    std::unique_ptr<test::Installation> inst;
    MarvoSql main, journal, lists;
};

TEST_F(SharedConnectionRestart, ACommandBehindATransactionDeadWithTheServerIsToldTheServerIsOutOfReach) {
    cluster->Crash();
    std::string message;
    EXPECT_EQ(orn::db::kNotConnected, InsertElsewhere(lists, 7001, message));
    EXPECT_NE(std::string::npos, message.find("cannot connect to the database server")) << message;
    cluster->Start();
    // Once the server is back the window's command runs, apart from the dead transaction.
    EXPECT_EQ(1, InsertElsewhere(lists, 7002, message)) << message;
    EXPECT_EQ(1, Count(7002));
    // The journal learns its transaction is gone; nothing of it is stored.
    EXPECT_NE(1, Insert(journal, 7003));
    journal.SetLangCmd("rollback transaction HOLD");
    journal.ExecProc();
    EXPECT_EQ(0, Count(7000));
    EXPECT_EQ(0, Count(7003));
}

// Behind a live transaction a command of another window waits on the shared
// connection: whole turns pass with no log-on tried (the server refuses
// every one and logs it), and at the transaction's end it goes on there.
TEST_F(SharedConnectionRestart, ACommandWaitingForAnOpenTransactionLogsOnToNothingApart) {
    Admit(false);
    const std::string refusal = "is not currently accepting connections";
    auto refusals = [&] {
        size_t n = 0;
        const std::string log = cluster->log();
        for (size_t at = log.find(refusal); at != std::string::npos; at = log.find(refusal, at + 1))
            ++n;
        return n;
    };
    const size_t before = refusals();
    const long turns = MarvoSql::WholeTurnWaits();
    std::atomic<long> rc{0};
    std::string message;
    std::thread waiting([&] {
        rc = Insert(lists, 7001);
        message = lists.GetReturnMess();
    });
    // Two whole turns: it used to log on apart after the first.
    while (MarvoSql::WholeTurnWaits() < turns + 2 && rc == 0)
        poll(nullptr, 0, 20);
    EXPECT_EQ(before, refusals());
    EXPECT_EQ(0, rc.load());
    journal.SetLangCmd("commit transaction HOLD");
    EXPECT_EQ(1, journal.ExecProc());
    waiting.join();
    EXPECT_EQ(1, rc.load()) << message;
    EXPECT_EQ(before, refusals());
    Admit(true);
    EXPECT_EQ(1, Count(7000));
    EXPECT_EQ(1, Count(7001));
}

} // namespace
