// The requests the program stores ready to send unsigned, for the exchange
// to sign as its message, go ready for a user who is no administrator, as
// the program stores them and as he steps them; an order stored or stepped
// ready unsigned stays refused, on every engine (on the office's server with
// his own login too).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ostrevan/globaldata.h"
#include "database/tests/db_helpers.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"
#include "signers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

class UnsignedRequests : public ::testing::TestWithParam<test::Installation::Logins> {};

TEST_P(UnsignedRequests, GoReadyForAPlainUserAndAnOrderStaysRefused) {
    const bool own = GetParam() == test::Installation::Logins::Own;
    if (own && !dbtest::OnServer()) GTEST_SKIP() << "on the embedded engine the logins are the program's";
    test::Installation inst(GetParam());
    test::ScriptedUi ui;
    MarvoSql& admin = test::database(inst);
    ASSERT_NO_FATAL_FAILURE(signers::LogOnAdministrator(inst, admin));
    const signers::Signer b{"reqb" + std::to_string(getpid()), 26, "KEY-B26", "Первая подпись"};
    ASSERT_NO_FATAL_FAILURE(signers::Add(ui, b));
    // The office's usual rule: every type needs the first signature.
    ASSERT_EQ(1, dbtest::Lang(admin, "DELETE FROM OrnSignRules"));
    ASSERT_EQ(1, dbtest::Lang(admin, "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (0, 1, "
                                     "'Первая подпись')"));
    const auto status = [&](long id) {
        return std::atol(
            dbtest::Scalar(admin, ("SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(id)).c_str())
                .c_str());
    };
    std::string said;
    // Stored as the program stores a query: its header and text in one transaction.
    const auto store = [&](long type, long state) -> long {
        MarvoSql conn;
        EXPECT_TRUE(conn.CreateConnect(nullptr, nullptr, b.login.c_str(), own ? "Parol-2026" : nullptr));
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Officer = b.code;
        q.Err.Status = state;
        q.AddParam(sInputParam(0, 0, "Date", "04.01.2027"));
        const long rc = q.Insert(&conn, 1);
        said = rc == 1 ? "" : conn.GetReturnMess();
        conn.ShutConnection();
        return rc == 1 ? q.ID : 0;
    };
    const auto step = [&](long id, long to) {
        MarvoSql conn;
        EXPECT_TRUE(conn.CreateConnect(nullptr, nullptr, b.login.c_str(), own ? "Parol-2026" : nullptr));
        const long rc =
            dbtest::Call(conn, "OrnQueryUpdate",
                         {{"ID", id}, {"Status", to}, {"AccBalance", 0L}, {"AccClient", 0L}, {"AccKey", 0L}})
                .rc;
        said = rc == 1 ? "" : conn.GetReturnMess();
        conn.ShutConnection();
        return rc;
    };
    // The version request and the upgrade's report, the new key's and the
    // certificate's requests, the accounts', the card and RBS numbers', the
    // statements', the card index's.
    for (long type : {21L, 24L, 28L, 128L, 193L, 196L, 200L, 400L, 401L, 600L, 601L, 900L}) {
        SCOPED_TRACE(type);
        const long ready = store(type, 17);
        ASSERT_NE(0, ready) << said;
        EXPECT_EQ(17, status(ready));
        const long prepared = store(type, 16);
        ASSERT_NE(0, prepared) << said;
        EXPECT_EQ(1, step(prepared, 17)) << said;
        EXPECT_EQ(17, status(prepared));
    }
    // A payment order, and a letter: stored ready unsigned or stepped ready, refused.
    for (long type : {9L, 201L}) {
        SCOPED_TRACE(type);
        const long ready = store(type, 17);
        EXPECT_TRUE(ready == 0 || status(ready) != 17) << "stored ready";
        EXPECT_NE(std::string::npos, said.find("Первая подпись")) << said;
        const long prepared = store(type, 16);
        ASSERT_NE(0, prepared) << said;
        EXPECT_NE(1, step(prepared, 17));
        EXPECT_NE(std::string::npos, said.find("Первая подпись")) << said;
        EXPECT_EQ(16, status(prepared));
    }
    MainConnection = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Logins, UnsignedRequests,
                         ::testing::Values(test::Installation::Logins::Program,
                                           test::Installation::Logins::Own),
                         [](const auto& info) {
                             return info.param == test::Installation::Logins::Own ? "UsersOwn" : "Programs";
                         });

} // namespace
