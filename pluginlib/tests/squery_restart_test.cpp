// A form's store with the database server stopped as a crash stops it
// between its writes and its commit, started again, and other sessions
// writing before the commit comes: on a cluster of the test's own, the
// workstation reaching it through a hop that holds the commit for that. The
// restarted server may have given the store's transaction ID to another's
// transaction: the store is never told stored while its query is not there,
// and stored again it is there once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/database.h"
#include "database/errors.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "squery.h"
#include "testing/commithold.h"
#include "testing/pgcluster.h"

using CLIENT_SQUERY::sQuery;

namespace {

struct FormStoreRestart : ::testing::Test {
    std::unique_ptr<test::PgCluster> cluster;
    std::unique_ptr<test::Installation> inst;
    std::unique_ptr<test::CommitHold> hold;
    orn::db::ServerSettings direct;
    MarvoSql sql;
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a database server's restart";
        if (const std::string missing = test::PgCluster::Missing(); !missing.empty()) GTEST_SKIP() << missing;
        cluster = std::make_unique<test::PgCluster>();
        inst = std::make_unique<test::Installation>();
        test::database(*inst); // the test's own look-ups, straight to the server
        char name[256] = {};
        GetPrivateProfileString("Database", "Name", "", name, sizeof name, inst->path("Setup.ini"));
        direct.host = "127.0.0.1";
        direct.port = cluster->port();
        direct.user = "orn";
        direct.database = name;
        direct.sslmode = "disable";
        hold = std::make_unique<test::CommitHold>(cluster->port());
        inst->writeIni("Setup.ini", "Database", "Host", "127.0.0.1");
        inst->writeIni("Setup.ini", "Database", "Port", std::to_string(hold->port()).c_str());
        ASSERT_TRUE(sql.CreateConnect());
    }
    void TearDown() override {
        sql.ShutConnection();
        hold.reset();
        inst.reset();
        cluster.reset();
    }
};

TEST_F(FormStoreRestart, AFormIsNeverToldStoredWhileItsQueryIsNotThere) {
    const char* count = "SELECT count(*) FROM OrnQuery";
    const long before = test::CountRows(count);
    auto form = [] {
        sQuery q;
        q.QueryType = 9;
        q.SetParams({{"Номер", "N_plt", "C(10)", "731"}});
        return q;
    };
    hold->arm([&] {
        cluster->Crash();
        cluster->Start();
        orn::db::Database others(direct);
        for (int i = 0; i < 20; ++i) {
            orn::db::Statement st(others, "INSERT INTO Clients(ClientCode) VALUES (?)");
            st.Bind(1, 7300 + i);
            st.Step();
        }
    });
    sQuery q = form();
    const long rc = q.Insert(&sql, 1);
    ASSERT_TRUE(hold->held()) << "the store sent no commit";
    EXPECT_TRUE(rc == orn::db::kCommitUnknown || rc == orn::db::kConnectionLost) << rc;
    EXPECT_EQ(before, test::CountRows(count));
    // Stored again, it is there once.
    sQuery again = form();
    EXPECT_EQ(1, again.Insert(&sql, 1));
    EXPECT_EQ(before + 1, test::CountRows(count));
}

} // namespace
