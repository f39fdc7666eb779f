// A query's state moves only by the steps of the states' table, whoever
// writes it and however: every pair of states is walked for each kind of
// writer (a plain user, a holder of the mail's task, an administrator), by
// UPDATE and by INSERT, on the office's server with each user's own login
// (libpq, as psql connects) and through the program's procedures.
#include <functional>
#include <optional>

#include <sqlite3.h>

#include "database/states.h"
#include "office_database.h"

namespace {

namespace st = orn::db::states;
using office_test::OfficeDatabase;
using orn::db::DbError;
using orn::db::PgConnection;

// What the table says no writer but an administrator does: nothing leaves an
// answered state for a client's or a sending one (but the bank's refusal as
// the answer stored to what was sent), and a user puts a query into no
// sending state but his own online step.
TEST(StatesTable, NoWriterButAnAdministratorTakesAnAnsweredQueryBack) {
    for (const st::State& from : st::Known())
        for (const st::State& to : st::Known())
            for (st::Writer w : {st::Writer::User, st::Writer::Exchange})
                for (int facts = 0; facts < 32; ++facts) {
                    const st::Facts f{(facts & 1) != 0, (facts & 2) != 0, (facts & 4) != 0, (facts & 8) != 0,
                                      (facts & 16) != 0};
                    // But the answer being stored to what was sent, or to what
                    // the bank had accepted (marked so): it may be the refusal.
                    const bool answering = (f.follows || f.afterAnswer) && st::AsksFollows(from.code) &&
                                           to.code == 20 && w == st::Writer::Exchange;
                    if (from.kind == st::Kind::Answered && to.kind != st::Kind::Answered && !answering) {
                        EXPECT_FALSE(st::StepAllowed(w, from.code, to.code, f))
                            << static_cast<int>(w) << ": " << from.code << " -> " << to.code;
                    }
                    if (w == st::Writer::User && to.kind == st::Kind::Sending && from.code != to.code) {
                        EXPECT_EQ(to.code == 50 && from.code == 17 && f.own,
                                  st::StepAllowed(w, from.code, to.code, f))
                            << from.code << " -> " << to.code;
                    }
                }
    // A state the table does not name is one of the bank's answers.
    EXPECT_FALSE(st::StepAllowed(st::Writer::Exchange, 99, 20, {true, false, false, true}));
    EXPECT_TRUE(st::StepAllowed(st::Writer::Exchange, 13, 99, {true, false, false, false}));
}

// The table's SQL conditions, as the embedded engine runs them, read every
// state as the table does, one it does not name among them, and an unknown
// state (NULL) as unknown.
TEST(StatesTable, TheSqlConditionsReadEveryStateAsTheTableDoes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
    // The condition over ?1 and ?2 (NULL where not given): true, false or NULL.
    auto eval = [&](const std::string& condition, std::optional<int64_t> a,
                    std::optional<int64_t> b = 0) -> std::optional<bool> {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, ("SELECT " + condition).c_str(), -1, &st, nullptr))
            << condition;
        int n = 1;
        for (const std::optional<int64_t>& v : {a, b}) {
            if (v)
                sqlite3_bind_int64(st, n, *v);
            else
                sqlite3_bind_null(st, n);
            ++n;
        }
        std::optional<bool> out;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = sqlite3_column_int64(st, 0) != 0;
        sqlite3_finalize(st);
        return out;
    };
    std::vector<int64_t> codes;
    for (const st::State& s : st::Known())
        codes.push_back(s.code);
    codes.push_back(99);
    for (st::Kind kind : {st::Kind::Client, st::Kind::Sending, st::Kind::Answered}) {
        const std::string sql = st::KindSql(kind, "?1");
        for (int64_t code : codes)
            EXPECT_EQ(std::optional<bool>(st::KindOf(code) == kind), eval(sql, code))
                << static_cast<int>(kind) << ": " << code;
        EXPECT_EQ(std::nullopt, eval(sql, std::nullopt)) << static_cast<int>(kind);
    }
    const std::string gone = st::MayHaveGoneSql("?1", "?2 = 1"), step = st::MayHaveGoneStepSql("?1", "?2"),
                      resets = st::ResetsErrorsSql("?1", "?2");
    for (int64_t from : codes) {
        for (int64_t claimed : {0, 1})
            EXPECT_EQ(std::optional<bool>(from == 8 || ((from == 9 || from == 14 || from == 17) && claimed)),
                      eval(gone, from, claimed))
                << from << ", claimed " << claimed;
        for (int64_t to : codes) {
            EXPECT_EQ(std::optional<bool>(st::MayHaveGoneStep(from, to)), eval(step, from, to))
                << from << " -> " << to;
            EXPECT_EQ(std::optional<bool>(st::ResetsErrors(from, to)), eval(resets, from, to))
                << from << " -> " << to;
        }
    }
    EXPECT_EQ(std::nullopt, eval(gone, std::nullopt, 1));
    EXPECT_EQ(std::nullopt, eval(step, 8, std::nullopt));
    sqlite3_close(db);
}

// The facts of a walk's query in its state: sent or not; an answer being
// stored (1, 7) follows the sending when it was sent, an earlier answer
// when not.
st::Facts FactsOf(bool sent, bool own, bool banks = false) {
    return {sent, banks, own, sent};
}

// Every writer's expected steps: the table's for his kinds of writing.
bool Expected(const std::vector<st::Writer>& as, int64_t from, int64_t to, const st::Facts& f) {
    // An order that may be at the bank takes only those steps, whoever writes.
    if (from == 8 && !st::MayHaveGoneStep(from, to)) return false;
    for (st::Writer w : as)
        if (st::StepAllowed(w, from, to, f)) return true;
    return false;
}

// The walk of every pair from a query put into each state with each fact:
// `put` puts it there, `take` tries the step and answers whether it was taken.
struct Walk {
    std::function<void(int64_t from, bool sent)> put;
    std::function<bool(int64_t to)> take;
    std::vector<st::Writer> as;
    bool own;
    std::string who;
    void Run() const {
        for (bool sent : {false, true})
            for (const st::State& from : st::Known()) {
                put(from.code, sent);
                for (const st::State& to : st::Known()) {
                    if (from.code == to.code) continue;
                    EXPECT_EQ(Expected(as, from.code, to.code, FactsOf(sent, own)), take(to.code))
                        << who << (sent ? ", sent: " : ", never sent: ") << from.code << " -> " << to.code;
                }
            }
    }
};

// The office's server: C a plain user on his own query, B a holder of the
// mail's task on C's (which he reads: his own steps of a reader and the
// exchange's), the administrator; each with his own client.
class QueryStepsOnTheServer : public OfficeDatabase {
protected:
    void SetUp() override {
        OfficeDatabase::SetUp();
        if (IsSkipped()) return;
        c = name + "_c";
        ad = Direct(admin, "admin-pass1");
        MarvoSql a;
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        for (const auto& [login, officer] : {std::pair{user, 2L}, std::pair{c, 3L}}) {
            ASSERT_EQ(
                1,
                dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", std::string("pass-of-1")}}).rc);
            ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                      {{"Officer", officer}, {"LoginName", login}, {"Name", login}})
                             .rc);
        }
        ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
        // The moves into the sending states ask for no signature here.
        ad->Exec("DELETE FROM OrnSignRules");
        a.ShutConnection();
    }
    std::unique_ptr<PgConnection> As(const std::string& login) { return Direct(login, "pass-of-1"); }
    std::string Insert(long officer, int64_t status) {
        return "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status) VALUES "
               "(orn_take_query_id(), 9, 3012, 12345678, 9, " +
               std::to_string(officer) + ", " + std::to_string(status) + ")";
    }
    // Whether a statement of his goes through, taken back after.
    static bool Goes(PgConnection& p, const std::string& sql) {
        p.Exec("BEGIN");
        bool went = false;
        try {
            p.Exec(sql);
            went = p.Changes() > 0;
        } catch (const DbError&) {
        }
        p.Exec("ROLLBACK");
        return went;
    }
    std::unique_ptr<PgConnection> ad;
    std::string c;
};

TEST_F(QueryStepsOnTheServer, EveryWriterTakesOnlyTheTablesStepsByUpdateAndByInsert) {
    auto cc = As(c), bb = As(user);
    cc->Exec(Insert(3, 16));
    const std::string id = std::to_string(Count(*ad, "SELECT max(ID) FROM OrnQuery"));
    const auto put = [&](int64_t from, bool sent) {
        // An order that may be at the bank leaves its wait by the freeing (14) alone.
        ad->Exec("UPDATE OrnQuery SET Status = 14 WHERE Status = 8 AND ID = " + id);
        // An answer being stored follows the sending (13), or an earlier answer (4).
        if (from == 1 || from == 7)
            ad->Exec("UPDATE OrnQuery SET Status = " + std::string(sent ? "13" : "4") + " WHERE ID = " + id);
        ad->Exec("UPDATE OrnQuery SET Status = " + std::to_string(from) +
                 ", DateTimeSent = " + (sent ? "'2026-12-01 10:00:00.000'" : "NULL") + " WHERE ID = " + id);
    };
    const auto update = [&](PgConnection& p) {
        return [&p, &id](int64_t to) {
            return Goes(p, "UPDATE OrnQuery SET Status = " + std::to_string(to) + " WHERE ID = " + id);
        };
    };
    Walk{put, update(*cc), {st::Writer::User}, true, "C, his own"}.Run();
    Walk{put, update(*bb), {st::Writer::User, st::Writer::Exchange}, false, "B, C's"}.Run();
    Walk{put, update(*ad), {st::Writer::Administrator}, false, "the administrator"}.Run();
    // Stored: C his own query, B the bank's (officer 0), the administrator his.
    for (const st::State& s : st::Known()) {
        EXPECT_EQ(Expected({st::Writer::User}, st::kStored, s.code, FactsOf(false, true)),
                  Goes(*cc, Insert(3, s.code)))
            << "C stores in " << s.code;
        EXPECT_EQ(Expected({st::Writer::User, st::Writer::Exchange}, st::kStored, s.code,
                           FactsOf(false, false, true)),
                  Goes(*bb, Insert(0, s.code)))
            << "B stores the bank's in " << s.code;
        EXPECT_TRUE(Goes(*ad, Insert(1, s.code))) << s.code;
    }
}

// The attack of the answered order: B took an order the bank accepted back
// through the answer states to the bank's refusal, for the next session to
// send again. The bank's own later refusal of it is taken, marked as one
// after acceptance (error type 8), by the exchange alone: the order waits
// for its user, who checks it with the bank before he corrects it. The
// exchange's answer road goes on: sent, the answer stored (7, 1), refused
// (20), corrected and sent again.
TEST_F(QueryStepsOnTheServer, AnAcceptedOrderIsNeverTakenBackToBeSentAgain) {
    auto bb = As(user), cc = As(c);
    cc->Exec(Insert(3, 16));
    const std::string id = std::to_string(Count(*ad, "SELECT max(ID) FROM OrnQuery"));
    const auto to = [&](long s) {
        ad->Exec("UPDATE OrnQuery SET Status = " + std::to_string(s) + " WHERE ID = " + id);
    };
    to(17);
    to(13);
    ad->Exec("UPDATE OrnQuery SET DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + id);
    to(4);
    for (const char* s : {"7", "1"})
        bb->Exec(std::string("UPDATE OrnQuery SET Status = ") + s + " WHERE ID = " + id);
    const std::string marked = "UPDATE OrnQuery SET Status = 20, ErrorType = 8, ErrorCode = 1 WHERE ID = " + id;
    for (const auto& [who, sql] :
         {std::pair{bb.get(), "UPDATE OrnQuery SET Status = 20 WHERE ID = " + id},
          std::pair{bb.get(), "SELECT orn_exchange_set_state(" + id + ", 20, 0, 0)"},
          std::pair{bb.get(), "UPDATE OrnQuery SET Status = 17 WHERE ID = " + id},
          std::pair{bb.get(), "SELECT orn_exchange_set_state(" + id + ", 17, 0, 0)"},
          std::pair{bb.get(), "UPDATE OrnQuery SET Status = 17, ErrorType = 8 WHERE ID = " + id},
          std::pair{cc.get(), marked}, std::pair{cc.get(), "SELECT orn_exchange_set_state(" + id + ", 20, 8, 1)"}})
        EXPECT_FALSE(Goes(*who, sql) && Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id) != 1)
            << sql;
    EXPECT_EQ(1, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
    // The bank's refusal after acceptance, as the exchange's own write and
    // through its function.
    for (const std::string& sql : {marked, "SELECT orn_exchange_set_state(" + id + ", 20, 8, 1)"}) {
        bb->Exec("BEGIN");
        bb->Exec(sql);
        EXPECT_EQ(20, Count(*bb, "SELECT Status FROM OrnQuery WHERE ID = " + id)) << sql;
        EXPECT_EQ(8, Count(*bb, "SELECT ErrorType FROM OrnQuery WHERE ID = " + id)) << sql;
        bb->Exec("ROLLBACK");
    }
    bb->Exec(marked);
    // His correction takes the bank's errors away.
    cc->Exec("UPDATE OrnQuery SET Status = 16, ErrorType = 0, ErrorCode = 0 WHERE ID = " + id);
    EXPECT_EQ(16, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
    // The road of a refusal: sent, its answer stored, refused, corrected.
    to(17);
    for (const char* s : {"13", "7", "1", "20"})
        bb->Exec(std::string("UPDATE OrnQuery SET Status = ") + s + " WHERE ID = " + id);
    EXPECT_EQ(20, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
    cc->Exec("UPDATE OrnQuery SET Status = 16 WHERE ID = " + id);
    EXPECT_EQ(16, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
}

// The online step (17 -> 50) is its own user's, through his program: C
// stores his ready order at 50; B, who reads it and holds the mail's task,
// does not.
TEST_F(QueryStepsOnTheServer, TheOnlineStepIsTheQuerysOwnUsers) {
    MarvoSql cs, bs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), "pass-of-1"));
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "pass-of-1"));
    const long mine = std::atol(NewQuery(cs, 9, 3).c_str()), other = std::atol(NewQuery(cs, 9, 3).c_str());
    ASSERT_EQ(1, SetState(cs, mine, 17));
    ASSERT_EQ(1, SetState(cs, other, 17));
    EXPECT_EQ(1, SetState(cs, mine, 50)) << cs.GetReturnMess();
    EXPECT_NE(1, SetState(bs, other, 50));
    EXPECT_EQ(50, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(mine)));
    EXPECT_EQ(17, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(other)));
}

// The bank's late answer to an order a session's claim held unmarked (its
// reply lost, 8): B's exchange marks it sent in the state it stands in,
// dated when its claim was taken, and stores the answer's steps from there,
// never a step of sending at the answer's time. Only a holder of the mail's
// task dates it so, only an order a claim holds, and never anew.
TEST_F(QueryStepsOnTheServer, ALateAnswersSentMarkDatesAClaimedOrderInTheStateItStands) {
    MarvoSql cs, bs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), "pass-of-1"));
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "pass-of-1"));
    auto cc = As(c), bb = As(user);
    const std::string id = NewQuery(cs, 9, 3);
    ad->Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + id);
    ad->Exec("UPDATE OrnQuery SET Status = 8 WHERE ID = " + id);
    const std::string dated = "UPDATE OrnQuery SET DateTimeSent = '2026-12-31 23:58:57.000' WHERE ID = " + id;
    EXPECT_FALSE(Goes(*bb, dated)) << "dated with no claim holding it";
    ad->Exec("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (" + id +
             ", 'ws/1/a/sent', '2026-12-31 23:58:57')");
    EXPECT_FALSE(Goes(*cc, dated)) << "dated by a user without the mail's task";
    EXPECT_TRUE(Goes(*bb, dated));
    // Through the program: the mark, then the answer being stored, then stored.
    const long n = std::atol(id.c_str());
    const long before = Count(*ad, "SELECT max(Num) FROM OrnQueryStateHistory WHERE QueryID = " + id);
    EXPECT_EQ(1, SetState(bs, n, 8, 1)) << bs.GetReturnMess();
    EXPECT_EQ(
        1,
        Count(*ad,
              "SELECT count(*) FROM OrnQuery WHERE DateTimeSent LIKE '2026-12-31 23:58:57%' AND ID = " + id));
    EXPECT_FALSE(Goes(*bb, "UPDATE OrnQuery SET DateTimeSent = '2027-01-01 00:08:02.000' WHERE ID = " + id))
        << "its sending time written anew";
    for (long status : {7L, 1L})
        EXPECT_EQ(1, SetState(bs, n, status)) << bs.GetReturnMess();
    EXPECT_EQ(1, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + id));
    EXPECT_EQ(
        1,
        Count(*ad,
              "SELECT count(*) FROM OrnQuery WHERE DateTimeSent LIKE '2026-12-31 23:58:57%' AND ID = " + id));
    EXPECT_EQ(0,
              Count(*ad, "SELECT count(*) FROM OrnQueryStateHistory WHERE Status IN (13, 18) AND QueryID = " +
                             id + " AND Num > " + std::to_string(before)));
    EXPECT_EQ(2, Count(*ad, "SELECT count(*) FROM OrnQueryStateHistory WHERE QueryID = " + id +
                                " AND Num > " + std::to_string(before)));
    // An order its crashed session's claim held ready (17) as it went: marked
    // so, it takes the bank's refusal as an answer to its sending.
    const std::string ready = NewQuery(cs, 9, 3);
    ad->Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + ready);
    ad->Exec("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (" + ready +
             ", 'ws/1/a', '2026-12-31 23:58:57')");
    EXPECT_EQ(1, SetState(bs, std::atol(ready.c_str()), 17, 1)) << bs.GetReturnMess();
    for (long status : {7L, 20L})
        EXPECT_EQ(1, SetState(bs, std::atol(ready.c_str()), status)) << status << ": " << bs.GetReturnMess();
    EXPECT_EQ(20, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + ready));
    // Another officer's order his rights hide is marked through the exchange's function, so too.
    const std::string hidden = NewQuery(cs, 9, 3);
    ad->Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + hidden);
    ad->Exec("UPDATE OrnQuery SET Status = 8 WHERE ID = " + hidden);
    ad->Exec("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (" + hidden +
             ", 'ws/1/a/sent', '2026-12-31 23:58:57')");
    const std::string sentAt =
        "SELECT count(*) FROM OrnQuery WHERE DateTimeSent LIKE '2026-12-31 23:58:57%' AND ID = ";
    EXPECT_EQ(1, Count(*bb, "SELECT orn_exchange_set_state(" + hidden + ", 8, 0, 0)"));
    EXPECT_EQ(0, Count(*ad, sentAt + hidden)) << "dated by a write that is no mark";
    EXPECT_EQ(1, Count(*bb, "SELECT orn_exchange_set_state(" + hidden + ", 8, 0, 0, 1)"));
    EXPECT_EQ(1, Count(*ad, sentAt + hidden));
    EXPECT_EQ(8, Count(*ad, "SELECT Status FROM OrnQuery WHERE ID = " + hidden));
}

// The program's procedures, on the embedded database (and on a server
// without the office's logins, as the suite's second pass runs them): B
// changes the administrator's query he reads (a co-signer's steps), then as a
// holder of the mail's task; the administrator everything. A store is a step
// from nothing.
class QueryStepsInTheProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
        login = inst.login() + "_b";
        ASSERT_EQ(
            1,
            dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", std::string("Parol-B-2026")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", 2L}, {"LoginName", login}, {"Name", std::string("B")}})
                         .rc);
        ASSERT_TRUE(b.CreateConnect(nullptr, nullptr, login.c_str(), "Parol-B-2026"));
        // The moves into the sending states ask for no signature here.
        ASSERT_EQ(1, dbtest::Lang(a, "DELETE FROM OrnSignRules"));
    }
    void Sql(const std::string& text) { ASSERT_EQ(1, dbtest::Lang(a, text.c_str())) << text; }
    static bool Update(MarvoSql& sql, long id, int64_t to, long errorType = 0) {
        return dbtest::Call(sql, "OrnQueryUpdate",
                            {{"@ID", id},
                             {"@Status", static_cast<long>(to)},
                             {"@AccBalance", 3012L},
                             {"@AccClient", 12345678L},
                             {"@AccKey", 9L},
                             {"@ErrorType", errorType},
                             {"@Error", errorType ? 1L : 0L}})
                   .rc == 1;
    }
    static long Store(MarvoSql& sql, long officer, int64_t status) {
        auto r = dbtest::Call(sql, "OrnQueryHeaderInsert",
                              {{"QueryType", 9L},
                               {"Officer", officer},
                               {"Status", static_cast<long>(status)},
                               {"AccBalance", 3012L},
                               {"AccClient", 12345678L},
                               {"AccKey", 9L}},
                              {"ID"});
        return r.rc == 1 && !r.outputs.empty() ? std::atol(r.outputs[0][0].c_str()) : 0;
    }
    void Walks(MarvoSql& writer, const std::vector<st::Writer>& as, const std::string& who) {
        const long id = Store(a, 1, 16);
        ASSERT_NE(0, id);
        const auto put = [&](int64_t from, bool sent) {
            if (from == 1 || from == 7)
                Sql("UPDATE OrnQuery SET Status = " + std::string(sent ? "13" : "4") +
                    " WHERE ID = " + std::to_string(id));
            Sql("UPDATE OrnQuery SET Status = " + std::to_string(from) + ", DateTimeSent = " +
                (sent ? "'2026-12-01 10:00:00.000'" : "NULL") + " WHERE ID = " + std::to_string(id));
        };
        // Each step from the state put, which a step taken leaves.
        int64_t current = 0;
        bool sentNow = false;
        const auto putKept = [&](int64_t from, bool sent) {
            current = from, sentNow = sent;
            put(from, sent);
        };
        const auto take = [&](int64_t to) {
            const bool went = Update(writer, id, to);
            if (went) put(current, sentNow);
            return went;
        };
        Walk{putKept, take, as, false, who}.Run();
    }
    test::Installation inst{test::Installation::Logins::Program};
    MarvoSql a, b;
    std::string login;
};

TEST_F(QueryStepsInTheProcedures, EveryWriterTakesOnlyTheTablesSteps) {
    Walks(b, {st::Writer::User}, "B, a reader");
    Walks(a, {st::Writer::Administrator}, "the administrator");
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    Walks(b, {st::Writer::User, st::Writer::Exchange}, "B, the mail's");
    // Stored: his own, and the bank's as the mail's holder.
    for (const st::State& s : st::Known()) {
        EXPECT_EQ(
            Expected({st::Writer::User, st::Writer::Exchange}, st::kStored, s.code, FactsOf(false, true)),
            Store(b, 2, s.code) != 0)
            << "his own in " << s.code;
        EXPECT_EQ(Expected({st::Writer::User, st::Writer::Exchange}, st::kStored, s.code,
                           FactsOf(false, false, true)),
                  Store(b, 0, s.code) != 0)
            << "the bank's in " << s.code;
        EXPECT_NE(0, Store(a, 1, s.code)) << s.code;
    }
}

// The bank's refusal after any earlier answer of its (an acceptance, an
// answer received, one to handle, a refusal of its own...) is taken by the
// mail's holder as the answer stored to the order, when the write marks it
// refused after that answer; unmarked, only after the sending.
TEST_F(QueryStepsInTheProcedures, TheBanksRefusalAfterAnyEarlierAnswerIsTakenMarked) {
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    for (const long first : {4L, 12L, 30L, 71L, 21L, 3L, 5L, 15L, 19L}) {
        SCOPED_TRACE(first);
        const long id = Store(a, 1, 16);
        ASSERT_NE(0, id);
        const std::string where = " WHERE ID = " + std::to_string(id);
        Sql("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-01 10:00:00.000'" + where);
        Sql("UPDATE OrnQuery SET Status = " + std::to_string(first) + where);
        ASSERT_TRUE(Update(b, id, 7));
        ASSERT_TRUE(Update(b, id, 1));
        EXPECT_FALSE(Update(b, id, 20)) << "unmarked";
        EXPECT_TRUE(Update(b, id, 20, st::kRefusedAfterAnswer));
    }
}

} // namespace
