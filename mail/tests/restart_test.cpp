// A session's stores with the database server stopped as a crash stops it
// between their writes and their commit, started again, and other sessions
// writing before the commit comes: on a cluster of the test's own, the
// session reaching it through a hop that holds that commit. The restarted
// server may have given the transaction's ID to another's: a sent mark is
// never taken as stored while the order is not marked, nor an answer while
// its lines are not there (its message stays at the bank for the next session).
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "database/pgsql.h"
#include "mail/sendclaims.h"
#include "mailworld.h"
#include "testing/commithold.h"
#include "testing/pgcluster.h"
#include "testing/process.h"

namespace {

// A cluster of the test's own, made before the installation (which is then
// on it); none on the embedded database or where no server can be run here.
struct OwnCluster {
    std::unique_ptr<test::PgCluster> cluster;
    std::string missing;
    OwnCluster() {
        if (!test::OnDatabaseServer()) return;
        missing = test::PgCluster::Missing();
        if (missing.empty()) cluster = std::make_unique<test::PgCluster>();
    }
};

struct MailAcrossARestart : OwnCluster, mailtest::MailWorld {
    std::unique_ptr<test::CommitHold> hold;
    orn::db::ServerSettings direct;
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a database server's restart";
        if (!cluster) GTEST_SKIP() << missing;
        char name[256] = {};
        GetPrivateProfileString("Database", "Name", "", name, sizeof name, inst.path("Setup.ini"));
        direct.host = "127.0.0.1";
        direct.port = cluster->port();
        direct.user = "orn";
        direct.database = name;
        direct.sslmode = "disable";
        // The sessions' connections go through the hop; the test's own, made already, straight.
        hold = std::make_unique<test::CommitHold>(cluster->port());
        inst.writeIni("Setup.ini", "Database", "Host", "127.0.0.1");
        inst.writeIni("Setup.ini", "Database", "Port", std::to_string(hold->port()).c_str());
    }
    // Held at the commit of the store whose statement holds that text.
    void CrashAt(const char* statement) {
        hold->arm(
            [this] {
                cluster->Crash();
                cluster->Start();
                // Other sessions write meanwhile: each takes a transaction ID.
                orn::db::PgConnection others(direct);
                for (int i = 0; i < 20; ++i)
                    others.ExecNative("SELECT pg_catalog.pg_current_xact_id()");
            },
            statement);
    }
};

TEST_F(MailAcrossARestart, ASentMarkIsStoredOrToldNotStored) {
    const long id = NewOrder(17);
    CrashAt("Status = 8 OR Status = 9 OR Status = 14 OR Status = 17");
    RunSession(1, 0);
    ASSERT_TRUE(hold->held()) << "no mark was committed";
    EXPECT_EQ(1u, bank.ReceivedCount());
    // Not taken as stored, the mark is stored again by itself.
    EXPECT_EQ(18, Load(id).Err.Status) << inst.dir().read("mail.log");
    RunSession(1, 0);
    EXPECT_EQ(1u, bank.ReceivedCount()) << "the order went again";
}

TEST_F(MailAcrossARestart, AnAnswerLeavesTheBankOnlyWhenItIsStored) {
    long id = NewOrder(18);
    DeliverAnswer(id);
    CrashAt("INSERT INTO OrnQueryAnswer");
    RunSession(0, 1);
    ASSERT_TRUE(hold->held()) << "no answer was committed";
    long lines = Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id);
    if (Load(id).Err.Status == 1) {
        EXPECT_LT(0, lines);
    } else {
        EXPECT_EQ(1u, bank.Mailbox().size()) << "the answer was taken off the bank's server unstored";
    }
    RunSession(0, 1);
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_TRUE(bank.Mailbox().empty());
    const long again = Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id);
    EXPECT_LT(0, again);
    if (lines > 0) {
        EXPECT_EQ(lines, again) << "the answer was stored twice";
    }
}

// Sessions in processes of their own, as the agent runs them, on a cluster
// of the test's own that is stopped at once (as a crash of any one of its
// processes stops it) while an order's content reaches the bank's server,
// which takes each message in one write.
struct MailAcrossAServerCrash : OwnCluster, mailtest::MailWorld {
    MailAcrossAServerCrash() : MailWorld(test::Installation::Logins::Own, true) {}
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a database server's immediate stop";
        if (!cluster) GTEST_SKIP() << missing;
    }
    const std::string helper = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    int Session(const char* mode) {
        return test::WaitProgram(test::StartProgram({helper, mode}, inst.dir().native("sessions.out"), true), 120000);
    }
    // How many times the bank's server received each order's message.
    std::map<long, int> AtTheBank() {
        std::map<long, int> had;
        for (const std::string& raw : bank.Received()) {
            CMailMessage m;
            long id = 0;
            char code[32] = {};
            if (m.Parse(raw) && std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) == 2) ++had[id];
        }
        return had;
    }
};

// The server stopped at once as the bank's server meets the first order's
// content (its BDAT), and 100 ms after; the sending program ends before the
// server is back. An order's mark as one that may have gone is on the
// server's disk before its content goes, whatever the server's own setting
// of commits: the sessions after it send no order twice. Those that never
// went are sent (or wait for a person, marked ahead with the group of the
// one that went).
TEST_F(MailAcrossAServerCrash, AnOrderWhoseContentWentIsNotSentAgain) {
    // The office's server does not wait for its log at a commit unless asked.
    Sql("SELECT 1");
    {
        char name[256] = {};
        GetPrivateProfileString("Database", "Name", "", name, sizeof name, inst.path("Setup.ini"));
        orn::db::ServerSettings direct;
        direct.host = "127.0.0.1";
        direct.port = cluster->port();
        direct.user = "orn";
        direct.database = name;
        direct.sslmode = "disable";
        orn::db::PgConnection admin(direct);
        admin.ExecNative(std::string("ALTER DATABASE ") + admin.QuoteName(name) + " SET synchronous_commit = off");
    }
    for (const int afterMs : {0, 100}) {
        SCOPED_TRACE(afterMs);
        // The round before may leave orders held as ones that may have gone,
        // which no login of the office deletes.
        ASSERT_EQ(1, test::OwnerSql("DELETE FROM OrnQuery"));
        bank.ClearReceived();
        std::vector<long> orders;
        for (int i = 0; i < 4; ++i)
            orders.push_back(NewOrder(17));
        std::mutex lock;
        std::condition_variable seen;
        bool content = false;
        bank.OnCommand([&](const std::string& verb) {
            if (verb != "BDAT") return;
            std::lock_guard<std::mutex> hold(lock);
            content = true;
            seen.notify_all();
        });
        const pid_t pid = test::StartProgram({helper, "--send-only"}, inst.dir().native("sessions.out"), true);
        ASSERT_NE(0, pid);
        {
            std::unique_lock<std::mutex> hold(lock);
            ASSERT_TRUE(seen.wait_for(hold, std::chrono::minutes(2), [&] { return content; }))
                << inst.dir().read("sessions.out");
        }
        if (afterMs) {
            // So long after, or at the session's end if that comes first.
            const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
            pollfd ended{fd, POLLIN, 0};
            poll(&ended, 1, afterMs);
            close(fd);
        }
        cluster->Crash();
        kill(pid, SIGKILL);
        test::WaitProgram(pid);
        bank.OnCommand(nullptr);
        cluster->Start();
        ASSERT_FALSE(AtTheBank().empty()) << "no order's content reached the bank";
        for (int i = 0; i < 3; ++i)
            Session("--send-only");
        const std::map<long, int> had = AtTheBank();
        size_t held = 0;
        for (long id : orders) {
            const int times = had.count(id) ? had.at(id) : 0;
            EXPECT_GE(1, times) << "order " << id << " reached the bank's server " << times << " times";
            if (times == 0) {
                ++held;
                EXPECT_EQ(8, Load(id).Err.Status) << "order " << id;
            }
        }
        EXPECT_LE(held, brennox::SendClaims::kGoingGroup);
        std::printf("stopped %d ms after the content's first command: %zu orders at the bank, %zu wait for a person\n",
                    afterMs, had.size(), held);
    }
}

} // namespace
