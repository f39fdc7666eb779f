// What went to the bank and what the bank said of it stays one record that
// nobody rewrites: an order the bank accepted keeps its text, signatures and
// signed block whoever tries (its own user by his own client, as psql
// connects, and through the program's procedures on every engine); its ID
// never comes back as a new query's, nor an archived copy in a state it left.
// The road of the refused order stays: corrected by its user and let go
// again; and a query that has not gone is archived and restored as it was.
#include "database/states.h"
#include "office_database.h"

namespace {

namespace st = orn::db::states;
using office_test::OfficeDatabase;
using orn::db::DbError;
using orn::db::PgConnection;
using orn::db::PgStatement;

TEST(FixedRecord, TheStatesWhereTheUserHasNoStepAreFixed) {
    const struct {
        int64_t state;
        bool sent, fixed;
    } cases[] = {
        {16, true, false}, {17, true, false}, {20, true, false}, {28, false, false}, {8, false, true},
        {8, true, true},   {13, true, true},  {18, true, true},  {50, true, true},   {4, true, true},
        {6, true, true},   {1, true, true},   {7, true, true},   {47, true, true},   {12, true, false},
        {13, false, false}, // the bank's own, being taken in
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.fixed, st::Fixed(k.state, k.sent)) << k.state << (k.sent ? " sent" : "");
}

// The office's server: C, a plain user, stores his order himself (his own
// client, the session that drew its ID), with its text and a signature; the
// administrator walks it to the bank and back.
class FixedRecordOnTheServer : public OfficeDatabase {
protected:
    void SetUp() override {
        OfficeDatabase::SetUp();
        if (IsSkipped()) return;
        c = name + "_c";
        ad = Direct(admin, "admin-pass1");
        MarvoSql a;
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        ASSERT_EQ(1, dbtest::Call(a, "AddUser", {{"login_name", c}, {"passwd", std::string("pass-of-1")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert", {{"Officer", 3L}, {"LoginName", c}, {"Name", c}}).rc);
        a.ShutConnection();
        ad->Exec("DELETE FROM OrnSignRules");
        cc = Direct(c, "pass-of-1");
        cc->Exec("INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status) VALUES "
                 "(orn_take_query_id(), 9, 3012, 12345678, 9, 3, 16)");
        id = std::to_string(Count(*ad, "SELECT max(ID) FROM OrnQuery"));
        cc->Exec("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + id +
                 ", 0, 'Summa', '15.00'), (" + id + ", 1, 'Nazn', 'own')");
        ad->Exec("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, KeyID, "
                 "DateSign) VALUES (" +
                 id + ", 0, '', '1', 0, '\\x01'::bytea, '', '', 'DEMO', '2026-12-01 09:00:00.000')");
        ASSERT_TRUE(program.CreateConnect(nullptr, nullptr, c.c_str(), "pass-of-1"));
    }
    void To(int status) {
        ad->Exec("UPDATE OrnQuery SET Status = " + std::to_string(status) +
                 (status == 13 ? ", DateTimeSent = '2026-12-01 10:00:00.000'" : "") + " WHERE ID = " + id);
    }
    // Whether a statement of his went through and changed something.
    static bool Goes(PgConnection& p, const std::string& sql, bool commit = false) {
        p.Exec("BEGIN");
        bool went = false;
        try {
            p.Exec(sql);
            went = p.Changes() > 0;
            if (commit) {
                p.Exec("COMMIT");
                return went;
            }
        } catch (const DbError&) {
            went = false;
        }
        p.Exec("ROLLBACK");
        return went;
    }
    std::string Record() {
        PgStatement st(*ad, "SELECT string_agg(NameParam || '=' || Value, ';' ORDER BY NumParam) || '|' || "
                            "(SELECT count(*) FROM OrnQuerySign WHERE QueryID = " +
                                id + ") FROM OrnQueryInputParam WHERE QueryID = " + id);
        return st.Step() ? orn::db::AsText(st.Column(0)) : std::string();
    }
    std::unique_ptr<PgConnection> ad, cc;
    MarvoSql program;
    std::string c, id;
};

TEST_F(FixedRecordOnTheServer, AnAcceptedOrdersTextAndSignaturesAreNobodysToRewrite) {
    To(17), To(13), To(4);
    const std::string record = Record();
    ASSERT_EQ("Summa=15.00;Nazn=own|1", record);
    // His own client, as psql connects.
    for (const std::string& sql :
         {"UPDATE OrnQueryInputParam SET Value = '15000.00' WHERE QueryID = " + id + " AND NameParam = 'Summa'",
          "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + id +
              ", 2, 'Nazn#1', ', to a friend')",
          "DELETE FROM OrnQueryInputParam WHERE QueryID = " + id, "DELETE FROM OrnQuerySign WHERE QueryID = " + id,
          "INSERT INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (" + id + ", 0, 1, '\\x01'::bytea)",
          "SELECT 1 WHERE orn_save_sign(" + id + ", 0, '', '1', 0, '\\x02'::bytea, '', '', 'DEMO') = 1"})
        EXPECT_FALSE(Goes(*cc, sql)) << sql;
    // The program's procedures under his login.
    const long q = std::atol(id.c_str());
    EXPECT_NE(1, dbtest::Call(program, "OrnQueryInputParamSet",
                              {{"@QueryID", q}, {"@NameParam", std::string("Summa")}, {"@Value", std::string("1")}})
                     .rc);
    EXPECT_NE(1, dbtest::Call(program, "OrnQueryInputParamDelete", {{"@QueryID", q}}).rc);
    EXPECT_NE(1, dbtest::Call(program, "OrnDeleteSign", {{"@ID", q}, {"@SignRight", std::string()}}).rc);
    EXPECT_EQ(record, Record());
}

// The same ID never comes back as new: neither his order deleted and stored
// again from the session that drew its ID, nor a copy archived while it was
// ready brought back once it went; what the deleted order had goes with it.
TEST_F(FixedRecordOnTheServer, AnOrderThatWentIsNeverStoredAgainUnderItsId) {
    const std::string copy = "INSERT INTO OrnQueryArc(ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, "
                             "ErrorCode, Status, DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, Answer, SignState) "
                             "SELECT ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, ErrorCode, Status, "
                             "DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, (SELECT a.Answer FROM OrnBankAnswers a WHERE "
                             "a.ID = OrnQuery.ID), SignState FROM OrnQuery WHERE ID = " +
                             id;
    To(17);
    // A copy of the ready order stays out of the archive while the order is there.
    EXPECT_FALSE(Goes(*cc, copy, true));
    EXPECT_EQ(0, Count(*ad, "SELECT count(*) FROM OrnQueryArc WHERE ID = " + id));
    ad->Exec(copy); // as an administrator may, or as one from before
    To(13), To(4);
    const std::string again = "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status) "
                              "VALUES (" +
                              id + ", 9, 3012, 12345678, 9, 3, 17)";
    const std::string restore = "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, "
                                "ErrorCode, Status, DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, SignState) "
                                "SELECT ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, ErrorCode, Status, "
                                "DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, SignState FROM OrnQueryArc WHERE "
                                "ID = " +
                                id;
    cc->Exec("BEGIN");
    cc->Exec("DELETE FROM OrnQuery WHERE ID = " + id);
    for (const std::string& sql : {again, restore}) {
        cc->Exec("SAVEPOINT s");
        EXPECT_THROW(cc->Exec(sql), DbError) << sql;
        cc->Exec("ROLLBACK TO SAVEPOINT s");
    }
    cc->Exec("ROLLBACK");
    // Deleted through the program: its text and signature go along, and the
    // ID stays out of use.
    const long q = std::atol(id.c_str());
    ad->Exec("DELETE FROM OrnQueryArc WHERE ID = " + id);
    ASSERT_EQ(1, dbtest::Call(program, "OrnQueryDelete", {{"@ID", q}}).rc);
    EXPECT_EQ(0, Count(*ad, "SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + id));
    EXPECT_EQ(0, Count(*ad, "SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + id));
    EXPECT_FALSE(Goes(*cc, again));
}

// The Parts' roads: the bank's refusal corrected and let go again; a query
// that has not gone archived and restored whole.
TEST_F(FixedRecordOnTheServer, ARefusedOrderIsCorrectedAndAPreparedOneArchivedAndRestored) {
    const long q = std::atol(id.c_str());
    ASSERT_EQ(1, dbtest::Call(program, "OrnDeleteQuerys",
                              {{"@Type", 9L}, {"@State", 16L}, {"@bFlagDel", 1L}, {"@bDelToArch", 1L}})
                     .rc);
    EXPECT_EQ(0, Count(*ad, "SELECT count(*) FROM OrnQuery WHERE ID = " + id));
    EXPECT_EQ(1, Count(*ad, "SELECT count(*) FROM OrnQueryArc WHERE ID = " + id));
    ASSERT_EQ(1, dbtest::Call(program, "OrnRestoreQuery", {{"@QueryType", 9L}, {"@FlagCount", 0L}}).rc);
    EXPECT_EQ(16, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
    EXPECT_EQ("Summa=15.00;Nazn=own|1", Record());
    To(17), To(13), To(20);
    EXPECT_EQ(1, dbtest::Call(program, "OrnQueryInputParamSet",
                              {{"@QueryID", q}, {"@NameParam", std::string("Summa")}, {"@Value", std::string("14.00")}})
                     .rc);
    EXPECT_EQ(1, SetState(program, q, 16));
    EXPECT_EQ(1, SetState(program, q, 17));
    EXPECT_EQ(17, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
}

// The bank's statement comes with the answer of a statement request, and
// takes its turnovers and lines in that transaction alone: C, holding the
// mail's task, stores the final one as his mail session does; then neither
// his own client nor the exchange's functions nor the program add a line to
// it later, nor make a final statement of nothing or of a running request.
TEST_F(FixedRecordOnTheServer, AStatementIsStoredWithItsRequestsAnswerAndStaysAsItCame) {
    MarvoSql a;
    ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 3L}, {"Task", 6.0}}).rc);
    a.ShutConnection();
    const auto request = [&](int type) {
        cc->Exec("INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status) VALUES "
                 "(orn_take_query_id(), " +
                 std::to_string(type) + ", 3012, 12345678, 9, 3, 16)");
        const std::string r = std::to_string(Count(*ad, "SELECT max(ID) FROM OrnQuery"));
        ad->Exec("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + r);
        return r;
    };
    const std::string final = request(81), running = request(80);
    const auto answering = [&](const std::string& r) { return "UPDATE OrnQuery SET Status = 7 WHERE ID = " + r; };
    const auto header = [](const std::string& query, int total) {
        return "INSERT INTO Zu_Statement(AccBalance, AccClient, AccKey, FullQueryID, DateRequest, IsTotal, Officer) "
               "VALUES (3012, 12345678, 9, " +
               query + ", '2026-12-01', " + std::to_string(total) + ", 3)";
    };
    const auto line = [](const std::string& stat) {
        return "INSERT INTO Zu_StateRec(StatID, DocNum, Cr) VALUES (" + stat + ", '1', 777777)";
    };
    // His mail session's store: the request takes the answer, the statement
    // its turnover and line, the request its answered state, in one transaction.
    cc->Exec("BEGIN");
    cc->Exec(answering(final));
    cc->Exec(header(final, 1));
    const std::string stat = std::to_string(Count(*cc, "SELECT max(ID) FROM Zu_Statement"));
    cc->Exec("INSERT INTO Zu_Turn(StatID, CurrCode) VALUES (" + stat + ", '933')");
    cc->Exec("SAVEPOINT lines");
    cc->Exec("INSERT INTO Zu_StateRec(StatID, DocNum, Cr) VALUES (" + stat + ", '1', 15)");
    cc->Exec("RELEASE SAVEPOINT lines");
    cc->Exec("UPDATE OrnQuery SET Status = 1 WHERE ID = " + final);
    cc->Exec("COMMIT");
    const std::string fn = "SELECT 1 WHERE orn_exchange_add_record(" + stat + ", " + final +
                           ", 0, '1', '2026-12-01', 1, '933', 0, 0, 777777, 777777, 'x', 'y', '', 0, 3012, "
                           "12345678, 9) > 0";
    const std::string fromNothing = "SELECT 1 WHERE orn_exchange_add_statement(3012, 12345678, 9, '2026-12-01', " +
                                    id + ", '', '', 1, 3, '', '', '', '', 1) > 0";
    const struct {
        const char* what;
        std::string before, sql;
    } cases[] = {
        {"a line into the stored statement", "", line(stat)},
        {"a turnover into it", "", "INSERT INTO Zu_Turn(StatID, CurrCode) VALUES (" + stat + ", '840')"},
        {"a line by the exchange's function", "", fn},
        {"a line with a later answer of its request", answering(final), line(stat)},
        {"a final statement of nothing", "", header(id, 1)},
        {"one by the exchange's function", "", fromNothing},
        {"a final statement of a running request", answering(running), header(running, 1)},
        {"of its request not taking an answer now", "", header(final, 1)},
    };
    for (const auto& k : cases) {
        cc->Exec("BEGIN");
        bool went = false;
        try {
            if (!k.before.empty()) cc->Exec(k.before);
            cc->Exec(k.sql);
            went = cc->Changes() > 0;
        } catch (const DbError&) {
        }
        cc->Exec("ROLLBACK");
        EXPECT_FALSE(went) << k.what;
    }
    // The program's procedure under his login, and the running request's own statement.
    EXPECT_NE(1, dbtest::Call(program, "Zu_StateRecIns", {{"@StatID", std::atof(stat.c_str())}}, {"@ID"}).rc);
    cc->Exec("BEGIN");
    cc->Exec(answering(running));
    cc->Exec(header(running, 0));
    cc->Exec(line(std::to_string(Count(*cc, "SELECT max(ID) FROM Zu_Statement"))));
    cc->Exec("COMMIT");
    EXPECT_EQ(2, Count(*ad, "SELECT count(*) FROM Zu_Statement"));
    EXPECT_EQ(1, Count(*ad, "SELECT count(*) FROM Zu_StateRec WHERE StatID = " + stat));
    EXPECT_EQ(1, Count(*ad, "SELECT count(*) FROM Zu_Turn WHERE StatID = " + stat));
}

// The program's procedures on the embedded database (and, in the suite's
// server pass, on a server under the program's logins): B's own order.
class FixedRecordInTheProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
        login = inst.login() + "_b";
        ASSERT_EQ(1,
                  dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", std::string("Parol-B-2026")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", 2L}, {"LoginName", login}, {"Name", std::string("B")}})
                         .rc);
        ASSERT_TRUE(b.CreateConnect(nullptr, nullptr, login.c_str(), "Parol-B-2026"));
        auto r = dbtest::Call(b, "OrnQueryHeaderInsert",
                              {{"QueryType", 9L}, {"Officer", 2L}, {"Status", 16L}, {"AccBalance", 3012L},
                               {"AccClient", 12345678L}, {"AccKey", 9L}},
                              {"ID"});
        ASSERT_EQ(1, r.rc);
        id = std::atol(r.outputs[0][0].c_str());
        ASSERT_EQ(1, Text("OrnQueryInputParamInsert", "15.00", 0));
        Sql("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, KeyID, "
            "DateSign) VALUES (" +
            std::to_string(id) + ", 0, '', '1', 0, 'x', '', '', 'DEMO', '2026-12-01 09:00:00.000')");
    }
    void Sql(const std::string& text) { ASSERT_EQ(1, dbtest::Lang(a, text.c_str())) << text; }
    void To(int status, bool sent = true) {
        Sql("UPDATE OrnQuery SET Status = " + std::to_string(status) + ", DateTimeSent = " +
            (sent ? "'2026-12-01 10:00:00.000'" : "NULL") + " WHERE ID = " + std::to_string(id));
    }
    long Text(const char* proc, const char* value, long num = 5) {
        return dbtest::Call(b, proc,
                            {{"@QueryID", id}, {"@NumParam", num}, {"@NameParam", std::string("Summa")},
                             {"@Value", std::string(value)}})
            .rc;
    }
    long Count(const std::string& sql) {
        auto r = dbtest::Call(a, sql.c_str(), {}, {}, true);
        return r.rows.empty() ? -1 : std::atol(r.rows[0][0].c_str());
    }
    test::Installation inst{test::Installation::Logins::Program};
    MarvoSql a, b;
    std::string login;
    long id = 0;
};

TEST_F(FixedRecordInTheProcedures, AnAcceptedOrdersRecordIsRefusedAndARefusedOneIsCorrected) {
    const std::string q = std::to_string(id);
    const auto writes = [&] {
        return std::vector<std::pair<const char*, long>>{
            {"set", Text("OrnQueryInputParamSet", "15000.00")},
            {"insert", Text("OrnQueryInputParamInsert", "15000.00")},
            {"sign", dbtest::Call(b, "OrnSaveSign",
                                  {{"@QueryID", id}, {"@Num", 0L}, {"@Kind", 0L}, {"@Sign", std::string("y")},
                                   {"@SignRight", std::string("2")}, {"@KeyID", std::string("DEMO")}})
                         .rc},
            {"block", dbtest::Call(b, "OrnEPIOutInsert",
                                   {{"@QueryID", id}, {"@Lenght", 1L}, {"@Block", std::string("z")}})
                          .rc},
            {"unsign", dbtest::Call(b, "OrnDeleteSign", {{"@ID", id}, {"@SignRight", std::string()}}).rc},
            {"delete", dbtest::Call(b, "OrnQueryInputParamDelete", {{"@QueryID", id}}).rc},
        };
    };
    for (int state : {4, 13, 1, 6}) {
        To(state);
        for (const auto& [what, rc] : writes())
            EXPECT_NE(1, rc) << what << " in " << state;
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + q + " AND Value = '15.00'"))
            << state;
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + q)) << state;
        EXPECT_EQ(0, Count("SELECT count(*) FROM OrnEPIOut WHERE QueryID = " + q)) << state;
    }
    // Refused by the bank, it is its user's to correct.
    To(20);
    EXPECT_EQ(1, Text("OrnQueryInputParamSet", "14.00"));
    EXPECT_EQ(1, dbtest::Call(b, "OrnDeleteSign", {{"@ID", id}, {"@SignRight", std::string()}}).rc);
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + q + " AND Value = '14.00'"));
}

// A copy that waited in the archive while its order went to the bank is not
// brought back in the state the order left; the order deleted takes its text
// and signature along.
TEST_F(FixedRecordInTheProcedures, AnArchivedCopyComesBackOnlyInItsLastState) {
    const std::string q = std::to_string(id);
    To(17, false);
    Sql("INSERT INTO OrnQueryArc(ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, ErrorCode, Status, "
        "DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, Answer, SignState) SELECT ID, QueryType, AccBalance, "
        "AccClient, AccKey, ErrorType, ErrorCode, Status, DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, '', "
        "SignState FROM OrnQuery WHERE ID = " +
        q);
    To(13), To(4);
    ASSERT_EQ(1, dbtest::Call(b, "OrnQueryDelete", {{"@ID", id}}).rc);
    EXPECT_NE(1, dbtest::Call(b, "OrnRestoreQuery", {{"@QueryType", 9L}, {"@FlagCount", 0L}}).rc);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE ID = " + q));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + q));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + q));
}

// An order that may be at the bank (waiting for its answer in 8, or ready
// again under the claim its sending kept) keeps its record and signatures:
// neither its user nor an administrator deletes them, through the program's
// procedures on every engine; answered, its user deletes it again.
TEST_F(FixedRecordInTheProcedures, AnOrderThatMayBeAtTheBankIsDeletedByNobody) {
    const std::string q = std::to_string(id);
    const struct {
        const char* what;
        int state;
        bool claim;
    } cases[] = {{"waiting for the bank's answer", 8, false}, {"ready under its sending's claim", 17, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        To(c.state, false);
        if (c.claim)
            Sql("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (" + q + ", 'elsewhere/1/a/sent', '2026')");
        for (MarvoSql* who : {&b, &a}) {
            EXPECT_NE(1, dbtest::Call(*who, "OrnDeleteSign", {{"@ID", id}, {"@SignRight", std::string()}}).rc);
            EXPECT_NE(1, dbtest::Call(*who, "OrnQueryDelete", {{"@ID", id}}).rc);
        }
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery WHERE ID = " + q));
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + q));
        Sql("DELETE FROM OrnSendClaims WHERE QueryID = " + q);
    }
    To(20);
    EXPECT_EQ(1, dbtest::Call(b, "OrnQueryDelete", {{"@ID", id}}).rc);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE ID = " + q));
}

// The same on the office's server for his own client, as psql connects, and
// for the administrator's.
TEST_F(FixedRecordOnTheServer, AnOrderThatMayBeAtTheBankIsDeletedByNobody) {
    To(17), To(13), To(8);
    for (PgConnection* who : {cc.get(), ad.get()})
        for (const std::string& sql :
             {"DELETE FROM OrnQuerySign WHERE QueryID = " + id, "DELETE FROM OrnQuery WHERE ID = " + id})
            EXPECT_FALSE(Goes(*who, sql)) << sql;
    EXPECT_EQ("Summa=15.00;Nazn=own|1", Record());
    EXPECT_EQ(1, Count(*ad, "SELECT count(*) FROM OrnQuery WHERE ID = " + id));
}

} // namespace
