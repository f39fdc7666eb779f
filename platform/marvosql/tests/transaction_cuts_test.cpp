// A server session cut again and again while a connection stores
// transactions of two rows, each statement new to the session, through the
// commands the access class sends ("begin transaction", language commands,
// a named transaction inside the outer one, "commit transaction"): each
// transaction is stored whole or not at all, and one told not stored is told
// the connection broke. The cuts come at the session's own points (a
// prepare, a statement's answer, the begin sent, a session made anew), at
// every one in turn; half of them wait for the server process's end, half
// let the client run on while it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/errors.h"
#include "database/pgsql.h"
#include "database/procedure.h"
#include "dbsettings.h"
#include "testing/installation.h"

namespace {

namespace db = orn::db;

class TransactionCuts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a server's sessions cut";
        const db::InstallationSettings settings = db::ReadInstallationSettings();
        store = db::OpenInstallationDatabase(settings);
        cutter = db::OpenInstallationDatabase(settings);
        looker = db::OpenInstallationDatabase(settings);
    }
    long Count(int from, int to) {
        db::Statement st(*looker, "SELECT count(*) FROM Clients WHERE ClientCode BETWEEN ? AND ?");
        st.Bind(1, from).Bind(2, to);
        st.Step();
        return static_cast<long>(db::AsLong(st.Column(0)));
    }
    test::Installation inst;
    std::unique_ptr<db::Database> store, cutter, looker;
};

TEST_F(TransactionCuts, ATransactionCutAnywhereIsStoredWholeOrNotAtAll) {
    db::Call call(*store);
    auto lang = [&](const std::string& text, const std::vector<std::pair<std::string, db::Value>>& values = {}) {
        call.Clear();
        for (const auto& [name, value] : values)
            call.SetInput(name, value);
        return db::RunLanguageCommand(call, text, values);
    };
    // The round's hook event at which its session is cut (0: none yet).
    int cutAt = 0, events = 0;
    bool waits = false;
    store->Server()->SetTestHook([&](const char*) {
        if (++events != cutAt) return;
        const std::string pid = std::to_string(store->Server()->BackendPid());
        cutter->Server()->ExecNative("SELECT pg_terminate_backend(" + pid + (waits ? ", 10000)" : ")"));
    });
    int torn = 0, cuts = 0, stored = 0, code = 8000;
    std::string told; // what the refusals said, when one was not the broken connection's
    // Cut at each point in turn, until a round passes them all uncut.
    for (const bool nested : {false, true}) // the first row stored in a named transaction of its own
        for (const bool wait : {true, false})
            for (cutAt = 1;; ++cutAt) {
                code += 10;
                const std::string r = std::to_string(code);
                SCOPED_TRACE("round " + r);
                events = 0;
                waits = wait;
                std::vector<long> said;
                auto step = [&](long rc) {
                    said.push_back(rc);
                    if (rc != db::kOk && rc != db::kConnectionLost && rc != db::kCommitUnknown)
                        told += "round " + r + ": " + std::to_string(rc) + " " + call.Message() + "\n";
                    return rc == db::kOk;
                };
                const db::Value value(static_cast<int64_t>(code));
                bool ok = step(lang("begin transaction STORE"));
                if (ok && nested) ok = step(lang("begin transaction ROW"));
                ok = ok && step(lang("INSERT INTO Clients(ClientCode) SELECT ? WHERE " + r + " >= 0", {{"code", value}}));
                if (ok && nested) ok = step(lang("commit transaction ROW"));
                ok = ok && step(lang("INSERT INTO Clients(ClientCode) SELECT ? + 1 WHERE " + r + " < " + r + " + 1",
                                     {{"code", value}}));
                ok = ok && step(lang("commit transaction STORE"));
                const bool unknown = said.back() == db::kCommitUnknown;
                if (!ok) lang("rollback transaction STORE");
                const bool cut = events >= cutAt;
                cuts += cut;
                const long rows = Count(code, code + 9);
                stored += rows == 2;
                if (ok ? rows != 2 : rows != 0 && !(unknown && rows == 2)) {
                    ++torn;
                    ADD_FAILURE() << "told " << (ok ? "stored" : "not stored") << ", " << rows << " rows stored";
                }
                if (!cut) break;
            }
    // The session made again stores the next one.
    cutAt = 0;
    const db::Value next(static_cast<int64_t>(code + 5));
    ASSERT_EQ(db::kOk, lang("begin transaction NEXT"));
    ASSERT_EQ(db::kOk, lang("INSERT INTO Clients(ClientCode) VALUES (?)", {{"code", next}}));
    ASSERT_EQ(db::kOk, lang("commit transaction NEXT"));
    EXPECT_EQ(1, Count(code + 5, code + 5));
    EXPECT_EQ(0, torn);
    EXPECT_EQ("", told) << "a refusal told another reason than the broken connection";
    EXPECT_LT(40, cuts);
    EXPECT_LT(0, stored);
}

} // namespace
