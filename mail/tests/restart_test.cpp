// A session's stores with the database server stopped as a crash stops it
// between their writes and their commit, started again, and other sessions
// writing before the commit comes: on a cluster of the test's own, the
// session reaching it through a hop that holds that commit. The restarted
// server may have given the transaction's ID to another's: a sent mark is
// never taken as stored while the order is not marked, nor an answer while
// its lines are not there (its message stays at the bank for the next session).
#include <memory>
#include <string>

#include "database/pgsql.h"
#include "mailworld.h"
#include "testing/commithold.h"
#include "testing/pgcluster.h"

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
    CrashAt("Status IN (8, 9, 14, 17)");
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

} // namespace
