// Statements a server session meets for the first time, in each state of its
// transaction: a statement the server refuses, or one typed again by the
// server after the types its values gave failed, leaves what the
// transaction wrote as it was, and the transaction goes on to its commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "database/database.h"
#include "database/errors.h"
#include "testing/installation.h"

namespace {

using orn::db::AsLong;
using orn::db::AtomicScope;
using orn::db::Database;
using orn::db::DbError;
using orn::db::Statement;

class ServerStatements : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a database server's sessions";
        made = std::make_unique<test::ServerDatabase>();
        settings.host = std::getenv("ORN_TEST_PG_HOST");
        settings.port = std::atoi(std::getenv("ORN_TEST_PG_PORT"));
        const char* user = std::getenv("ORN_TEST_PG_USER");
        settings.user = user ? user : "";
        settings.database = made->name();
        settings.sslmode = "disable";
    }
    static void Insert(Database& db, int code) {
        Statement st(db, "INSERT INTO Clients(ClientCode, Name) VALUES (?, 'x')");
        st.Bind(1, code);
        st.Step();
    }
    long Count(const std::string& where) {
        Database db(settings);
        Statement st(db, "SELECT count(*) FROM Clients WHERE " + where);
        st.Step();
        return static_cast<long>(AsLong(st.Column(0)));
    }
    std::unique_ptr<test::ServerDatabase> made;
    orn::db::ServerSettings settings;
};

TEST_F(ServerStatements, AStatementNewToTheSessionLeavesTheTransactionAsItWas) {
    enum class Where { NoneOpen, BegunNothingSent, OpenAfterAWrite, SavepointPutOff };
    struct Case {
        const char* name;
        Where where;
        bool refused; // else typed again: its value's type does not fit the text
    } cases[] = {
        {"no transaction, refused", Where::NoneOpen, true},
        {"no transaction, typed again", Where::NoneOpen, false},
        {"a transaction begun, nothing sent yet, refused", Where::BegunNothingSent, true},
        {"a transaction begun, nothing sent yet, typed again", Where::BegunNothingSent, false},
        {"a transaction that wrote, refused", Where::OpenAfterAWrite, true},
        {"a transaction that wrote, typed again", Where::OpenAfterAWrite, false},
        {"a savepoint put off inside a transaction that wrote, refused", Where::SavepointPutOff, true},
        {"a savepoint put off inside a transaction that wrote, typed again", Where::SavepointPutOff, false},
    };
    int code = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = code;
        code += 10;
        Database db(settings);
        std::optional<AtomicScope> scope, inner;
        if (c.where != Where::NoneOpen) scope.emplace(db, true);
        if (c.where == Where::OpenAfterAWrite || c.where == Where::SavepointPutOff) Insert(db, first);
        if (c.where == Where::SavepointPutOff) inner.emplace(db, true);
        // A text of this case's own: new to the session.
        const std::string tag = std::to_string(first);
        if (c.refused) {
            Statement st(db, "SELECT NoSuchColumn" + tag + " FROM Clients");
            EXPECT_THROW(st.Step(), DbError);
        } else {
            Statement st(db, "SELECT count(*) + " + tag + " FROM Clients WHERE Name = ?");
            st.Bind(1, 5);
            ASSERT_TRUE(st.Step());
            EXPECT_EQ(first, AsLong(st.Column(0)));
        }
        Insert(db, first + 1);
        // The savepoint's work goes back, the transaction's stays.
        if (inner) inner.reset();
        if (scope) scope->Commit();
        const std::string range = "ClientCode BETWEEN " + tag + " AND " + std::to_string(first + 9);
        const long expected = c.where == Where::OpenAfterAWrite ? 2 : 1;
        EXPECT_EQ(expected, Count(range));
        if (c.where == Where::SavepointPutOff) {
            EXPECT_EQ(1, Count("ClientCode = " + tag));
        }
    }
}

} // namespace
