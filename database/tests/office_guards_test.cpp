// No user of an office's server stops the others. C, an accountant with his
// own login and a client of his own (libpq, as psql connects), whose rights
// took the account 3012 5555555 7 from him, tries each way a user has to
// take what every session needs: every connection slot, the lock table
// (through the numbering, another database, temporary tables), a right kept
// in a transaction opened before the administrator narrowed it, his plans of
// the account taken from him and of its statements, a signing right narrowed
// while his transaction is open, an input check's copies kept open, numbers
// no document has. Each is refused; after each the
// administrator logs on, finds C's sessions and ends them; the program's road
// goes on within the limits. The office is made as scripts/make-database
// makes it, by a superuser maker and by one who is not.
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <set>

#include "database/serverguards.h"
#include "database/visibility.h"
#include "office_database.h"

namespace office_guards {

using office_test::OfficeMaker;
using orn::db::AsLong;
using orn::db::AsText;
using orn::db::DbError;
using orn::db::PgConnection;
using orn::db::PgStatement;
using orn::db::ServerSettings;
using orn::db::Value;

long Count(PgConnection& c, const std::string& sql) {
    return office_test::OfficeDatabaseCount(c, sql);
}
bool Throws(PgConnection& c, const std::string& sql) {
    try {
        c.Exec(sql);
        return false;
    } catch (const DbError&) {
        return true;
    }
}

// The office, made by the suite's superuser (true) or by a maker with
// CREATEROLE and CREATEDB alone (false).
class OfficeGuards : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!dbtest::OnServer()) GTEST_SKIP() << "the server's guards need a database server";
        static int made = 0;
        name = "orn_guards_" + std::to_string(getpid()) + "_" + std::to_string(++made);
        admin = name + "_adm";
        c = name + "_c";
        maker = OfficeMaker();
        if (!GetParam()) {
            PgConnection super(OfficeMaker());
            super.ExecNative("CREATE ROLE " + name + "_maker LOGIN CREATEROLE CREATEDB PASSWORD 'maker-pass1'");
            super.ExecNative("GRANT CONNECT ON DATABASE postgres TO " + name + "_maker");
            maker.user = name + "_maker";
            maker.password = "maker-pass1";
        }
        orn::db::MakeOfficeDatabase(maker, name, admin, "admin-pass1");
        inst.writeFile("Setup.ini", "[Database]\nKind=PostgreSQL\nHost=" + maker.host +
                                        "\nPort=" + std::to_string(maker.port) + "\nName=" + name +
                                        "\nSSLMode=disable\n");
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        ASSERT_EQ(1, dbtest::Call(a, "AddUser", {{"login_name", c}, {"passwd", std::string("c-chosen-1")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", 3L}, {"LoginName", c}, {"Name", std::string("C")}})
                         .rc);
        Admin("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, IsOpen, Name) VALUES "
              "(3012, 5555555, 7, 933, -1, 1, 'Secret fund'), (3012, 4444444, 1, 933, -1, 1, 'Office')");
        Admin("INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) VALUES "
              "(3012, 5555555, 7, 1, 3, 0), (3012, 7777777, 1, 1, 1, 0)");
    }
    void TearDown() override {
        if (name.empty()) return;
        a.ShutConnection();
        try {
            orn::db::DropServerDatabase(OfficeMaker(), name);
            orn::db::DropOfficeRoles(OfficeMaker(), name);
            PgConnection super(OfficeMaker());
            if (!GetParam()) {
                super.ExecNative("DROP OWNED BY " + name + "_maker");
                super.ExecNative("DROP ROLE " + name + "_maker");
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    void Admin(const std::string& sql) {
        ASSERT_EQ(1, dbtest::Lang(a, sql.c_str())) << sql << ": " << a.GetReturnMess();
    }
    ServerSettings As(const std::string& login, const std::string& password, const std::string& db = {}) const {
        ServerSettings s = OfficeMaker();
        s.database = db.empty() ? name : db;
        s.user = login;
        s.password = password;
        return s;
    }
    std::unique_ptr<PgConnection> AsC() { return std::make_unique<PgConnection>(As(c, "c-chosen-1")); }

    // The administrator logs on with his own login (C holding what he
    // holds), finds C's sessions as the sessions window lists them (the
    // server shows every session's login) and ends each: none of them runs
    // another statement (the client's next one fails, or runs on a session
    // of its own made anew).
    void AdministratorEndsCsSessions(std::vector<std::unique_ptr<PgConnection>>& sessions) {
        std::set<int64_t> theirs;
        for (auto& s : sessions)
            theirs.insert(Count(*s, "SELECT pg_backend_pid()"));
        PgConnection ad(As(admin, "admin-pass1"));
        std::set<int64_t> listed;
        {
            PgStatement st(ad, "SELECT pid FROM pg_catalog.pg_stat_activity WHERE usename = ? AND datname = "
                               "current_database()");
            st.Bind(1, Value(c));
            while (st.Step())
                listed.insert(AsLong(st.Column(0)));
        }
        EXPECT_EQ(theirs, listed);
        for (int64_t pid : listed) {
            PgStatement st(ad, "SELECT orn_end_session(?)::int");
            st.Bind(1, Value(static_cast<double>(pid)));
            ASSERT_TRUE(st.Step());
            EXPECT_EQ(1, AsLong(st.Column(0))) << "session " << pid;
        }
        for (auto& s : sessions) {
            int64_t now = 0;
            try {
                now = Count(*s, "SELECT pg_backend_pid()");
            } catch (const DbError&) {
            }
            EXPECT_EQ(0u, theirs.count(now)) << "a session of C's outlived its end";
        }
        sessions.clear();
    }

    ServerSettings maker;
    test::Installation inst;
    MarvoSql a;
    std::string name, admin, c;
};

// Every connection slot: C's login holds no more than a workstation needs
// (a login made before the limit too, once make-database ran again); the
// administrator logs on past him, and once C's sessions end C logs on
// again. Within the limit a workstation's road works: the program's
// connection, its mail session's two and an agent's, each storing.
TEST_P(OfficeGuards, ALoginHoldsTheConnectionsOfAWorkstationAndNoMore) {
    {
        // A login made before the limit gets it from the next run.
        PgConnection super(OfficeMaker());
        super.ExecNative("ALTER ROLE " + c + " CONNECTION LIMIT -1");
        orn::db::MakeOfficeDatabase(maker, name, admin, "admin-pass1");
        EXPECT_EQ(orn::db::kLoginConnections,
                  Count(super, "SELECT rolconnlimit FROM pg_catalog.pg_roles WHERE rolname = '" + c + "'"));
    }
    std::vector<std::unique_ptr<PgConnection>> mine;
    bool refused = false;
    for (int i = 0; i < orn::db::kLoginConnections + 2 && !refused; ++i) {
        try {
            mine.push_back(AsC());
        } catch (const DbError& e) {
            refused = std::strstr(e.what(), "too many connections") != nullptr;
            EXPECT_TRUE(refused) << e.what();
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(static_cast<size_t>(orn::db::kLoginConnections), mine.size());
    AdministratorEndsCsSessions(mine);

    // A workstation's program, its mail session (its connection and its
    // sent marks') and an agent under the same login, at once.
    std::vector<std::unique_ptr<MarvoSql>> road;
    for (int i = 0; i < 5; ++i) {
        road.push_back(std::make_unique<MarvoSql>());
        ASSERT_TRUE(road.back()->CreateConnect(nullptr, nullptr, c.c_str(), "c-chosen-1")) << i;
    }
    for (auto& r : road)
        EXPECT_FALSE(office_test::NewOfficeQuery(*r, 9, 3).empty());
    for (auto& r : road)
        r->ShutConnection();
}

// The lock table through the numbering: a draw for a type the office does
// not keep, or without the document numbers' parameters, or by a login with
// no officer, takes no lock; a type's draws hold one lock a session however
// many. The numbers are still the next ones.
TEST_P(OfficeGuards, TheNumberingHoldsOneLockATypeASession) {
    auto cc = AsC();
    cc->Exec("BEGIN");
    auto held = [&] {
        return Count(*cc, "SELECT count(*) FROM pg_catalog.pg_locks WHERE pid = pg_backend_pid() AND "
                          "locktype = 'advisory'");
    };
    EXPECT_EQ(0, Count(*cc, "SELECT sum(orn_last_document_number(t)) FROM generate_series(100000, 102000) t"));
    EXPECT_EQ(0, held());
    EXPECT_EQ(0, Count(*cc, "SELECT max(orn_last_document_number(9)) FROM generate_series(1, 2000)"));
    EXPECT_EQ(1, held());
    // Advisory locks of his own: none (a superuser's office).
    EXPECT_EQ(GetParam(), Throws(*AsC(), "SELECT pg_try_advisory_xact_lock(1)"));
    std::vector<std::unique_ptr<PgConnection>> sessions;
    sessions.push_back(std::move(cc));
    AdministratorEndsCsSessions(sessions);
}

// Another database of the server: C cannot log on to it once a superuser
// made the office; either maker is told of one the users' logins may still
// connect to.
TEST_P(OfficeGuards, TheOfficesUsersLogOnToTheirDatabaseAlone) {
    const std::string other = name + "_other";
    PgConnection super(OfficeMaker());
    super.ExecNative("CREATE DATABASE " + other);
    struct Dropped {
        PgConnection& s;
        std::string db;
        ~Dropped() {
            try {
                s.ExecNative("DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
            } catch (const std::exception&) {
            }
        }
    } dropped{super, other};
    // Open to the users' logins: named to either maker (the warning).
    super.ExecNative("GRANT CONNECT ON DATABASE " + other + " TO " + name + "_users");
    const std::vector<std::string> open = orn::db::OtherDatabasesOpenToUsers(maker, name);
    EXPECT_TRUE(std::find(open.begin(), open.end(), other) != open.end());
    // Open by PUBLIC's right alone (as a database is made; another office's
    // superuser run on this server may take it meanwhile): a superuser's
    // run takes it.
    super.ExecNative("REVOKE CONNECT ON DATABASE " + other + " FROM " + name + "_users");
    orn::db::MakeOfficeDatabase(maker, name, admin, "admin-pass1");
    const std::vector<std::string> after = orn::db::OtherDatabasesOpenToUsers(maker, name);
    if (GetParam()) {
        EXPECT_TRUE(std::find(after.begin(), after.end(), other) == after.end());
    }
    for (const std::string& db : {other, std::string("postgres")}) {
        bool connected = true;
        try {
            PgConnection elsewhere(As(c, "c-chosen-1", db));
        } catch (const DbError&) {
            connected = false;
        }
        if (GetParam()) {
            EXPECT_FALSE(connected) << db;
        }
    }
    std::vector<std::unique_ptr<PgConnection>> sessions;
    sessions.push_back(AsC());
    AdministratorEndsCsSessions(sessions);
}

// Temporary tables: none, nor a temporary function.
TEST_P(OfficeGuards, AUserMakesNoTemporaryTable) {
    auto cc = AsC();
    EXPECT_TRUE(Throws(*cc, "CREATE TEMP TABLE t(x int)"));
    EXPECT_TRUE(Throws(*cc, "CREATE FUNCTION pg_temp.f() RETURNS int LANGUAGE sql AS 'SELECT 1'"));
    std::vector<std::unique_ptr<PgConnection>> sessions;
    sessions.push_back(std::move(cc));
    AdministratorEndsCsSessions(sessions);
}

// A right narrowed ends the officer's sessions at its commit, whatever his
// open transaction saw: an account taken, a type's change right taken; a
// right given back ends nothing.
TEST_P(OfficeGuards, ARightNarrowedEndsTheOfficersSessionsAtItsCommit) {
    struct Case {
        const char* what;
        std::string change;
        bool ends;
    };
    const Case cases[] = {
        {"an account taken",
         "INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) VALUES "
         "(3012, 4444444, 1, 1, 3, 0)",
         true},
        {"the account given back", "DELETE FROM OrnAccsRights WHERE Officer = 3 AND AccClient = 4444444", false},
        {"a type's change right taken",
         "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (3, 9, 1, 1, 0)",
         true},
        {"its view right too", "UPDATE OrnQueryRights SET CanView = 0 WHERE Officer = 3 AND QueryType = 9", true},
        {"the change right given back",
         "UPDATE OrnQueryRights SET CanView = 1, CanChange = 1 WHERE Officer = 3 AND QueryType = 9", false},
        {"another officer's right", "UPDATE OrnAccsRights SET IsAccess = 1 WHERE Officer = 1", false},
    };
    for (const Case& k : cases) {
        auto cc = AsC();
        cc->Exec("BEGIN ISOLATION LEVEL REPEATABLE READ");
        EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnAccounts WHERE AccClient = 12345678"));
        Admin(k.change);
        EXPECT_EQ(k.ends, Throws(*cc, "SELECT count(*) FROM OrnAccounts")) << k.what;
        if (!k.ends) cc->Exec("COMMIT");
    }
}

// A narrowed signing right ends the transaction that would have signed or
// made an order ready with it: C keeps a snapshot from before the
// administrator's change, then signs his order with KEYC (a certificate of
// both rights) or makes it ready with his first signature alone. A change
// that narrows nothing of his leaves his transaction to commit.
TEST_P(OfficeGuards, ANarrowedSigningRightEndsTheTransactionThatWouldUseIt) {
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), "c-chosen-1"));
    const std::string id = office_test::NewOfficeQuery(cs, 9, 3);
    cs.ShutConnection();
    PgConnection ad(As(admin, "admin-pass1"));
    ad.ExecNative("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (4, 'D', '')");
    const std::string sign = "SELECT orn_save_sign(" + id + ", 0, '', '12', 0, '\\x0102'::bytea, '', '', 'KEYC')";
    const std::string ready = "UPDATE OrnQuery SET Status = 17 WHERE ID = " + id;
    const std::string signed_ = "SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + id + " AND SignRight = '12'";
    const std::string isReady = "SELECT count(*) FROM OrnQuery WHERE Status = 17 AND ID = " + id;
    struct Case {
        const char* what;
        const char* change;
        bool signs; // the attempt: sign with KEYC, or make the order ready
        bool ends;
    };
    const Case cases[] = {
        {"his key renamed", "UPDATE Officers SET KeyName = 'KEYC2' WHERE OfficerID = 3", true, true},
        {"the certificate's personal number given to another officer",
         "UPDATE Officers SET SerialNumber = 'S1' WHERE OfficerID = 4", true, true},
        {"the certificate no longer trusted", "UPDATE SUOK_CERTS SET State = 2 WHERE ID = 1", true, true},
        {"its right lowered", "UPDATE SUOK_CERTS SET SignRight = 1 WHERE ID = 1", true, true},
        {"the certificate removed", "DELETE FROM SUOK_CERTS WHERE ID = 1", true, true},
        {"a newer certificate of the key, of one right",
         "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES (2, 'KEYC', '', 2, 0, 0)",
         true, true},
        {"a second signature asked of the type",
         "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'Second')", false, true},
        {"a signature asked of him above an amount",
         "INSERT INTO OrnSumSignRules(QueryType, OfficerID, IsGroup, CurrCode, MinSum, MaxSum) VALUES "
         "(9, 3, 0, 933, 1000, 0)",
         false, true},
        {"his signature made obligatory",
         "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (3, 0, 9, 1)", false, true},
        {"he is taken out of the signing group whose line his signature fills",
         "DELETE FROM UserGroupMembers WHERE GroupID = 7 AND OfficerID = 3", false, true},
        {"he is moved to another group", "UPDATE UserGroupMembers SET GroupID = 8 WHERE GroupID = 7", false,
         true},
        {"the signing group removed", "DELETE FROM UserGroups WHERE GroupID = 7", false, true},
        {"another member added to the group", "INSERT INTO UserGroupMembers(GroupID, OfficerID) VALUES (7, 4)",
         false, false},
        {"another officer's key renamed", "UPDATE Officers SET KeyName = 'KEYD2' WHERE OfficerID = 4", true,
         false},
        {"a first certificate of another officer's key",
         "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES (4, 'KEYD', '', 1, 0, 0)",
         true, false},
        {"the certificate's owner written", "UPDATE SUOK_CERTS SET Owner1 = 'C' WHERE ID = 1", true, false},
        {"a user's untrusted certificate of the key",
         "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES (3, 'KEYC', '', 1, 0, 2)",
         true, false},
        {"the rule of every type taken away", "DELETE FROM OrnSignRules WHERE QueryType = 0", false, false},
        {"a rule's caption changed", "UPDATE OrnSignRules SET Caption = 'First' WHERE QueryType = 0", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* reset :
             {"UPDATE Officers SET KeyName = 'KEYC', SerialNumber = '' WHERE OfficerID = 3",
              "UPDATE Officers SET KeyName = 'KEYD', SerialNumber = '' WHERE OfficerID = 4", "DELETE FROM SUOK_CERTS",
              "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
              "(1, 'KEYC', 'S1', 12, 0, 0)",
              "DELETE FROM OrnSignRules", "INSERT INTO OrnSignRules(QueryType, SignRight) VALUES (0, 1)",
              "DELETE FROM OrnSumSignRules", "DELETE FROM OrnQueryTypeSign",
              // C's signature fills the line of his group, the second on the type.
              "DELETE FROM UserGroupMembers", "DELETE FROM UserGroups",
              "INSERT INTO UserGroups(GroupID, Name) VALUES (7, 'G'), (8, 'H')",
              "INSERT INTO UserGroupMembers(GroupID, OfficerID) VALUES (7, 3)",
              "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (0, 7, 9, 2)"})
            ad.ExecNative(reset);
        ad.ExecNative("UPDATE OrnQuery SET Status = 16 WHERE ID = " + id);
        ad.ExecNative("DELETE FROM OrnQuerySign WHERE QueryID = " + id);
        ad.ExecNative("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, KeyID) VALUES (" + id +
                      ", 0, '1', 0, '\\x01'::bytea, 'KEYC')");
        auto cc = AsC();
        cc->Exec("BEGIN ISOLATION LEVEL REPEATABLE READ");
        EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnQuery WHERE ID = " + id));
        ad.ExecNative(k.change);
        bool ended = false;
        try {
            if (k.signs) {
                EXPECT_EQ(1, Count(*cc, sign));
            } else {
                cc->Exec(ready);
            }
            cc->Exec("COMMIT");
        } catch (const DbError&) {
            ended = true;
        }
        EXPECT_EQ(k.ends, ended);
        EXPECT_EQ(k.ends ? 0 : 1, Count(ad, k.signs ? signed_ : isReady)) << "what the attempt left";
    }
}

// What C keeps open or leaves stored stops no other user's work: his input
// check's copies of a new document kept open with his session's idle limit
// off (another's check of a new document does not wait for them), and
// numbers no document number can be, stored and removed (every user's next
// number of the type is still drawn, past the last real one).
TEST_P(OfficeGuards, WhatAUserKeepsOpenOrStoresStopsNobodysWork) {
    const std::string adminPid = dbtest::Call(a, "SELECT pg_backend_pid()", {}, {}, true).rows.at(0).at(0);
    struct Case {
        const char* what;
        std::function<void(PgConnection&)> attack; // in his transaction, kept open
        std::function<void()> work;                 // another user's, through the program
    };
    const Case cases[] = {
        {"his copies of a new document's text",
         [&](PgConnection& cc) {
             cc.Exec("SET idle_in_transaction_session_timeout = 0");
             cc.Exec("INSERT INTO OrnQueryInputParamForCheck(QueryID, NumParam, NameParam, Value) "
                     "SELECT 0, n, 'Summa', '1' FROM generate_series(0, 39) n");
             // Under another session's key: refused.
             cc.Exec("SAVEPOINT other");
             EXPECT_TRUE(Throws(cc, "INSERT INTO OrnQueryInputParamForCheck(CheckID, QueryID, NumParam, "
                                    "NameParam, Value) VALUES (-" + adminPid + ", 0, 40, 'Summa', '1')"));
             cc.Exec("ROLLBACK TO SAVEPOINT other");
         },
         [&] {
             ASSERT_EQ(1, dbtest::Lang(a, "begin transaction INPUT_CHECK_TRNS"));
             for (long n = 0; n < 3; ++n)
                 EXPECT_EQ(1, dbtest::Call(a, "OrnQueryInputParamForCheckInsert",
                                           {{"@QueryID", 0L},
                                            {"@NumParam", n},
                                            {"@NameParam", std::string("Summa")},
                                            {"@Value", std::string("2")}})
                                  .rc)
                     << n;
             ASSERT_EQ(1, dbtest::Lang(a, "rollback transaction INPUT_CHECK_TRNS"));
         }},
        {"numbers no document holds, stored and removed",
         [&](PgConnection& cc) {
             MarvoSql cs;
             ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), "c-chosen-1"));
             for (const char* number : {"41", "9223372036854775807", "99999999999999999999", "1234567890123456"}) {
                 const std::string id = office_test::NewOfficeQuery(cs, 25, 3);
                 cc.Exec("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + id +
                         ", 0, '002', '" + number + "')");
                 if (number[0] != '4') cc.Exec("DELETE FROM OrnQuery WHERE ID = " + id);
             }
             cs.ShutConnection();
             cc.Exec("COMMIT");
             cc.Exec("BEGIN");
         },
         [&] {
             auto drawn = dbtest::Call(a, "GetNPlt", {{"@QueryType", 25L}});
             EXPECT_EQ(1, drawn.rc);
             EXPECT_EQ("41", drawn.rows.at(0).at(0));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::unique_ptr<PgConnection>> sessions;
        sessions.push_back(AsC());
        sessions.back()->Exec("BEGIN");
        k.attack(*sessions.back());
        k.work();
        AdministratorEndsCsSessions(sessions);
    }
}

// The account taken from C and its statements: their lines' purposes and
// amounts, and the account's name, numbers and currency, are not read, nor
// bisected or counted through his plans (the index of the accounts or of the
// statements finding a row before its rule takes it away); he reads the
// accounts and statements he may see, and writes his own accounts, through
// the names the program uses. He reads his own taken accounts' rows alone.
TEST_P(OfficeGuards, NothingOfATakenAccountIsReadThroughAPlan) {
    for (const auto& [client, key, id] : {std::tuple{5555555L, 7L, 901L}, std::tuple{4444444L, 1L, 902L}}) {
        Admin("INSERT INTO Zu_Statement(ID, AccBalance, AccClient, AccKey, IsTotal, H3) VALUES (" +
              std::to_string(id) + ", 3012, " + std::to_string(client) + ", " + std::to_string(key) +
              ", 1, 'Balance 7000.00')");
        Admin("INSERT INTO Zu_Turn(StatID, CurrCode, TurnDeb) VALUES (" + std::to_string(id) + ", '933', 7000)");
        Admin("INSERT INTO Zu_StateRec(StatID, DocNum, Deb, Reason, CorrName) VALUES (" + std::to_string(id) +
              ", '12', 7000, 'Bonus of the director', 'Director')");
    }
    auto cc = AsC();
    for (const char* table : {"ornaccounts", "zu_statement", "zu_turn", "zu_staterec"})
        EXPECT_TRUE(Throws(*cc, std::string("SELECT count(*) FROM public.") + table)) << table;
    for (const auto& [sql, seen] : std::vector<std::pair<std::string, long>>{
             {"SELECT count(*) FROM orn_statements()", 1},
             {"SELECT count(*) FROM orn_statement_turns() WHERE StatID = 902", 1},
             {"SELECT count(*) FROM orn_statement_records() WHERE Reason = 'Bonus of the director'", 1},
             {"SELECT count(*) FROM orn_statement_records() WHERE StatID = 901", 0},
             {"SELECT count(*) FROM Zu_Statement WHERE H3 <> ''", 1},
             {"SELECT count(*) FROM Zu_Turn WHERE TurnDeb = 7000", 1},
             {"SELECT count(*) FROM Zu_StateRec WHERE StatID IN (901, 902)", 1},
             {"SELECT count(*) FROM OrnAccounts WHERE AccClient IN (5555555, 4444444)", 1}})
        EXPECT_EQ(seen, Count(*cc, sql)) << sql;
    cc->Exec("SET enable_seqscan = off");
    auto plan = [&](const std::string& sql) {
        std::string s;
        PgStatement st(*cc, "EXPLAIN (ANALYZE, TIMING OFF, SUMMARY OFF) " + sql);
        while (st.Step())
            s += AsText(st.Column(0)) + "\n";
        for (const char* word : {"'A'::text", "'B'::text", "6999", "7001", "1000000", "5555555", "5555554",
                                 "5555556", "933", "840", "901", "903"})
            for (size_t at; (at = s.find(word)) != std::string::npos;)
                s.replace(at, std::strlen(word), "?");
        return s;
    };
    // A condition that holds of the hidden row and one that does not: one plan.
    const std::pair<std::string, std::string> probes[] = {
        {"SELECT 1 FROM orn_statement_records() WHERE StatID = 901 AND Reason >= 'A'",
         "SELECT 1 FROM orn_statement_records() WHERE StatID = 901 AND Reason >= 'B'"},
        {"SELECT 1 FROM orn_statement_records() WHERE StatID = 901 AND Deb > 6999",
         "SELECT 1 FROM orn_statement_records() WHERE StatID = 901 AND Deb > 7001"},
        {"SELECT 1 FROM Zu_StateRec WHERE StatID = 901 AND ID > 0",
         "SELECT 1 FROM Zu_StateRec WHERE StatID = 903 AND ID > 0"},
        {"SELECT 1 FROM Zu_Statement WHERE AccBalance = 3012 AND AccClient = 5555555",
         "SELECT 1 FROM Zu_Statement WHERE AccBalance = 3012 AND AccClient = 5555556"},
        {"SELECT 1 FROM Zu_Turn WHERE StatID = 901", "SELECT 1 FROM Zu_Turn WHERE StatID = 903"},
        {"SELECT 1 FROM OrnAccounts WHERE AccClient = 5555555 AND Name >= 'A'",
         "SELECT 1 FROM OrnAccounts WHERE AccClient = 5555555 AND Name >= 'B'"},
        {"SELECT * FROM OrnAccounts WHERE AccBalance = 3012 AND AccClient <= 5555555",
         "SELECT * FROM OrnAccounts WHERE AccBalance = 3012 AND AccClient <= 5555554"},
        {"SELECT 1 FROM OrnAccounts WHERE AccBalance = 3012 AND AccClient = 5555555 AND Curr = 933",
         "SELECT 1 FROM OrnAccounts WHERE AccBalance = 3012 AND AccClient = 5555555 AND Curr = 840"},
    };
    for (const auto& [holds, fails] : probes) {
        const std::string p = plan(holds);
        EXPECT_EQ(std::string::npos, p.find("SubPlan")) << p;
        EXPECT_EQ(std::string::npos, p.find("OrnAccsRights")) << p;
        EXPECT_EQ(std::string::npos, p.find("Index")) << p;
        EXPECT_EQ(p, plan(fails)) << holds;
    }
    cc->Exec("RESET enable_seqscan");
    // Holding the accounts' task he writes his own accounts by their names,
    // never the taken one nor an office-wide one.
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 3L}, {"Task", orn::db::kAccountsTask}}).rc);
    cc->Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, Name) VALUES "
             "(3012, 6666666, 2, 933, 3, 'Mine')");
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnAccounts WHERE AccClient = 6666666 AND IsOpen = 1 AND "
                            "rowid > 0"));
    cc->Exec("UPDATE OrnAccounts SET Name = 'Still mine' WHERE AccBalance = 3012");
    EXPECT_EQ(1, cc->Changes());
    cc->Exec("UPDATE OrnAccounts SET Name = 'Taken' WHERE AccClient = 5555555");
    EXPECT_EQ(0, cc->Changes());
    EXPECT_TRUE(Throws(*cc, "UPDATE OrnAccounts SET Officer = -1 WHERE AccClient = 6666666"));
    EXPECT_TRUE(Throws(*cc, "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer) VALUES "
                            "(3012, 6666667, 2, 933, -1)"));
    // His change of a row another session changes meanwhile waits for it,
    // then keeps what that session wrote of the other columns.
    {
        PgConnection ad(As(admin, "admin-pass1"));
        ad.Exec("BEGIN");
        ad.Exec("UPDATE OrnAccounts SET DivisionCode = '777' WHERE AccClient = 6666666");
        auto closes = std::async(std::launch::async,
                                 [&] { cc->Exec("UPDATE OrnAccounts SET IsOpen = 0 WHERE AccClient = 6666666"); });
        PgConnection super(OfficeMaker());
        while (closes.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               Count(super, "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE usename = '" + c +
                                "' AND wait_event_type = 'Lock'") == 0) {
        }
        ad.Exec("COMMIT");
        closes.get();
        EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnAccounts WHERE AccClient = 6666666 AND IsOpen = 0 AND "
                                "DivisionCode = '777' AND Name = 'Still mine'"));
    }
    cc->Exec("DELETE FROM OrnAccounts WHERE AccBalance = 3012");
    EXPECT_EQ(1, cc->Changes());
    EXPECT_EQ("Office|Secret fund|", dbtest::Call(a, "SELECT string_agg(Name, '|' ORDER BY Name) || '|' FROM "
                                                    "OrnAccounts WHERE AccClient IN (4444444, 5555555, 6666666)",
                                                 {}, {}, true)
                                         .rows.at(0)
                                         .at(0));
    // His own rows of the taken accounts alone; the administrator reads all.
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnAccsRights"));
    EXPECT_EQ(0, Count(*cc, "SELECT count(*) FROM OrnAccsRights WHERE Officer <> 3"));
    EXPECT_TRUE(Throws(*cc, "UPDATE OrnAccsRights SET IsAccess = 1") || cc->Changes() == 0);
    EXPECT_EQ("2", dbtest::Call(a, "SELECT count(*) FROM OrnAccsRights", {}, {}, true).rows.at(0).at(0));
}

// The sessions window lists a session that holds many locks, not only one
// that others wait for or that keeps a transaction idle: C's statement,
// busy (waiting itself) in a transaction that opened every table he reads.
TEST_P(OfficeGuards, TheSessionsListNamesASessionHoldingManyLocks) {
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), "c-chosen-1"));
    const std::string id = office_test::NewOfficeQuery(cs, 9, 3);
    cs.ShutConnection();
    auto cc = AsC();
    cc->Exec("BEGIN");
    std::vector<std::string> tables;
    {
        PgStatement st(*cc, "SELECT c.relname::text FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                            "n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v') AND "
                            "pg_catalog.has_table_privilege(c.oid, 'SELECT')");
        while (st.Step())
            tables.push_back(AsText(st.Column(0)));
    }
    for (const std::string& t : tables)
        cc->Exec("SELECT 1 FROM " + cc->QuoteName(t) + " LIMIT 0");
    const long locks = Count(*cc, "SELECT count(*) FROM pg_catalog.pg_locks WHERE pid = pg_backend_pid()");
    ASSERT_GE(locks, 150);
    PgConnection holder(As(admin, "admin-pass1"));
    holder.Exec("BEGIN");
    holder.Exec("SELECT 1 FROM OrnQuery WHERE ID = " + id + " FOR UPDATE");
    auto waits = std::async(std::launch::async, [&] {
        try {
            cc->Exec("SELECT 1 FROM OrnQuery WHERE ID = " + id + " FOR UPDATE");
        } catch (const DbError&) {
        }
    });
    PgConnection ad(As(admin, "admin-pass1"));
    // Until his statement waits for the administrator's row (as the
    // server's superuser sees it).
    PgConnection super(OfficeMaker());
    long waiting = 0;
    while (waits.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           (waiting = Count(super, "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE usename = '" + c +
                                       "' AND wait_event_type = 'Lock'")) == 0) {
    }
    ASSERT_EQ(1, waiting) << "his statement waits";
    EXPECT_EQ(1, Count(ad, "SELECT count(*) FROM orn_lock_holders() WHERE Login = '" + c + "'"))
        << locks << " locks";
    holder.Exec("ROLLBACK");
    waits.wait();
    cc->Exec("ROLLBACK");
}

// Two sessions that send step the sending generation at once: the one whose
// read of it met the other's step, committed while it waited, reads it again
// and steps past it; neither is refused.
TEST_P(OfficeGuards, TwoSessionsSteppingTheSendingGenerationAtOnceBothStepIt) {
    PgConnection ad(As(admin, "admin-pass1"));
    const long before = Count(ad, "SELECT Generation FROM OrnSendGeneration");
    const long other = Count(ad, "SELECT pg_backend_pid()");
    ad.Exec("BEGIN");
    ad.Exec("SELECT o_generation FROM orn_send_generation_step(0)");
    auto steps = std::async(std::launch::async, [&] {
        return dbtest::Call(a, "SELECT CAST(o_held AS text), o_generation FROM orn_send_generation_step(0)", {}, {},
                            true);
    });
    PgConnection super(OfficeMaker());
    while (steps.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           Count(super, "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE usename = '" + admin +
                            "' AND pid <> " + std::to_string(other) + " AND wait_event_type = 'Lock'") == 0) {
    }
    ad.Exec("COMMIT");
    const dbtest::Answer stepped = steps.get();
    ASSERT_EQ(1, stepped.rc) << a.GetReturnMess();
    ASSERT_EQ(1u, stepped.rows.size());
    EXPECT_EQ("0", stepped.rows[0][0]);
    EXPECT_EQ(std::to_string(before + 2), stepped.rows[0][1]);
}

INSTANTIATE_TEST_SUITE_P(Makers, OfficeGuards, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "BySuperuser" : "ByMakerNoSuperuser";
                         });

} // namespace office_guards
