// An office's database on the suite's server, made as scripts/make-database
// makes it, with a first administrator; the program's installation points at
// it without a login of its own, and each user's own client (libpq, as psql
// connects) logs on as himself.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "database/errors.h"
#include "database/pgsql.h"
#include "database/serverrights.h"
#include "db_helpers.h"
#include "testing/installation.h"

namespace office_test {

using orn::db::DbError;
using orn::db::PgConnection;
using orn::db::PgStatement;
using orn::db::ServerSettings;

inline ServerSettings OfficeMaker() {
    ServerSettings s;
    s.host = std::getenv("ORN_TEST_PG_HOST");
    s.port = std::atoi(std::getenv("ORN_TEST_PG_PORT"));
    const char* user = std::getenv("ORN_TEST_PG_USER");
    s.user = user ? user : "";
    s.database = "postgres";
    s.sslmode = "disable";
    return s;
}

inline long OfficeDatabaseCount(PgConnection& c, const std::string& sql) {
    PgStatement st(c, sql);
    return st.Step() ? static_cast<long>(orn::db::AsLong(st.Column(0))) : -1;
}

// A new query of the officer's, stored through the program (prepared, on
// the account 3012 12345678 9): its ID.
inline std::string NewOfficeQuery(MarvoSql& sql, long type, long officer) {
    auto a = dbtest::Call(sql, "OrnQueryHeaderInsert",
                          {{"QueryType", type},
                           {"Officer", officer},
                           {"Status", 16L},
                           {"AccBalance", 3012L},
                           {"AccClient", 12345678L},
                           {"AccKey", 9L}},
                          {"ID"});
    EXPECT_EQ(1, a.rc);
    return a.outputs.empty() ? std::string() : a.outputs[0][0];
}

// A database of an office with its roles and a first administrator, and the
// program's installation pointing at it without a login of its own.
class OfficeDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        if (!dbtest::OnServer()) GTEST_SKIP() << "the server's rights need a database server";
        static int made = 0;
        name = "orn_office_" + std::to_string(getpid()) + "_" + std::to_string(++made);
        admin = name + "_adm";
        user = name + "_b";
        orn::db::MakeOfficeDatabase(OfficeMaker(), name, admin, "admin-pass1");
        inst.writeFile("Setup.ini", "[Database]\nKind=PostgreSQL\nHost=" + OfficeMaker().host +
                                        "\nPort=" + std::to_string(OfficeMaker().port) + "\nName=" + name +
                                        "\nSSLMode=disable\n");
    }
    void TearDown() override {
        if (name.empty()) return;
        try {
            orn::db::DropServerDatabase(OfficeMaker(), name);
            orn::db::DropOfficeRoles(OfficeMaker(), name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // The user's own client, as psql connects: his login and password.
    std::unique_ptr<PgConnection> Direct(const std::string& login, const std::string& password) {
        ServerSettings s = OfficeMaker();
        s.database = name;
        s.user = login;
        s.password = password;
        return std::make_unique<PgConnection>(s);
    }
    static long Count(PgConnection& c, const std::string& sql) { return OfficeDatabaseCount(c, sql); }
    static long Count(MarvoSql& sql, const std::string& text) {
        auto a = dbtest::Call(sql, text.c_str(), {}, {}, true);
        return a.rows.empty() ? -1 : std::atol(a.rows[0][0].c_str());
    }
    static std::string NewQuery(MarvoSql& sql, long type, long officer) {
        return NewOfficeQuery(sql, type, officer);
    }

    // A query's new state through the program, its account as NewQuery gave it
    // (with sentMark 1, a sending session's sent mark).
    static long SetState(MarvoSql& sql, long id, long status, long sentMark = 0) {
        return dbtest::Call(sql, "OrnQueryUpdate",
                            {{"@ID", id},
                             {"@Status", status},
                             {"@AccBalance", 3012L},
                             {"@AccClient", 12345678L},
                             {"@AccKey", 9L},
                             {"@ErrorType", 0L},
                             {"@Error", 0L},
                             {"@SentMark", sentMark}})
            .rc;
    }

    // The send claim of a mail session ("b-session") on a query: its outputs
    // taken, holder and state.
    static dbtest::Answer TakeClaim(MarvoSql& sql, long id) {
        return dbtest::Call(sql, "OrnSendClaimTake",
                            {{"@QueryID", id},
                             {"@Owner", std::string("b-session")},
                             {"@StaleSeconds", 600L},
                             {"@TakeOver", std::string()}},
                            {"@Taken", "@Holder", "@Status"});
    }

    test::Installation inst;
    std::string name, admin, user;
};

} // namespace office_test
