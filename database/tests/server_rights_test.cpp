// An office's database on the suite's server, made as scripts/make-database
// makes it: each user logs on to the server as himself, and what he reaches
// with a client of his own (libpq, as psql does) is what his rights give him;
// through the program he does everything they give him.
#include <algorithm>

#include "office_database.h"

namespace {

using office_test::OfficeDatabase;
using office_test::OfficeDatabaseCount;
using office_test::OfficeMaker;
using orn::db::DbError;
using orn::db::PgConnection;
using orn::db::ServerSettings;

TEST_F(OfficeDatabase, AUserReachesWhatHisRightsGiveHimAndNoMore) {
    // The administrator, through the program: B's login, and the rights that
    // hide the letters (type 201) and the demo account from him.
    MarvoSql a;
    ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
    EXPECT_TRUE(a.LoggedOnToServer());
    ASSERT_EQ(1,
              dbtest::Call(a, "AddUser", {{"login_name", user}, {"passwd", std::string("b-chosen-1")}}).rc);
    ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                              {{"Officer", 2L}, {"LoginName", user}, {"Name", std::string("B")}})
                     .rc);
    ASSERT_EQ(1,
              dbtest::Lang(a, "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee) VALUES (2, 201, 0)"));
    ASSERT_EQ(1,
              dbtest::Lang(a, "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer) VALUES "
                              "(3012, 5555555, 7, 933, -1)"));
    ASSERT_EQ(1, dbtest::Lang(
                     a, "INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) "
                        "VALUES (3012, 5555555, 7, 1, 2, 0)"));
    const std::string hidden = NewQuery(a, 201, 1), signedOrder = NewQuery(a, 9, 1);
    for (const std::string& id : {hidden, signedOrder}) {
        dbtest::Call(a,
                     "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (@ID, 1, "
                     "'Num', '41')",
                     {{"@ID", std::atol(id.c_str())}}, {}, true);
        dbtest::Call(
            a, "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (@ID, 0, '1', 1, 'x')",
            {{"@ID", std::atol(id.c_str())}}, {}, true);
    }
    ASSERT_EQ(2, Count(a, "SELECT count(*) FROM OrnQuerySign"));

    // B with a client of his own: a wrong password is refused by the server.
    EXPECT_THROW(Direct(user, "not-his-pass"), DbError);
    auto b = Direct(user, "b-chosen-1");
    struct Case {
        const char* what;
        std::string sql;
        long expected;
    };
    const Case reads[] = {
        {"the administrator's letter", "SELECT count(*) FROM OrnQuery WHERE ID = " + hidden, 0},
        {"its text", "SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + hidden, 0},
        {"its signature", "SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + hidden, 0},
        {"its history", "SELECT count(*) FROM OrnQueryStateHistory WHERE QueryID = " + hidden, 0},
        {"the account taken from him", "SELECT count(*) FROM OrnAccounts WHERE AccKey = 7", 0},
        {"the order he may see", "SELECT count(*) FROM OrnQuery WHERE ID = " + signedOrder, 1},
    };
    for (const Case& c : reads)
        EXPECT_EQ(c.expected, Count(*b, c.sql)) << c.what;
    // What he may not write is refused or reaches no row.
    const std::string refused[] = {
        "INSERT INTO OfficerRoles(OfficerID, RoleID) VALUES (2, 0)",
        "UPDATE OrnQuery SET AccKey = 99 WHERE ID = " + signedOrder,
        "DELETE FROM OrnQueryStateHistory",
        "TRUNCATE OrnQuery",
        "SELECT orn_make_login('intruder', 'SCRAM-SHA-256$4096:x')",
        "SET ROLE " + name + "_admins",
        "SET ROLE " + name + "_owner",
    };
    for (const std::string& sql : refused)
        EXPECT_THROW(b->Exec(sql), DbError) << sql;
    b->Exec("UPDATE OrnQueryInputParam SET Value = '999' WHERE QueryID = " + signedOrder);
    EXPECT_EQ(0, b->Changes()) << "another officer's signed text";
    b->Exec("DELETE FROM OrnQuery");
    EXPECT_EQ(0, b->Changes()) << "the journal";
    EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnQuerySign"));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OfficerRoles WHERE OfficerID = 2"));
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnQueryInputParam WHERE Value = '41' AND QueryID = " +
                              signedOrder));
    // ...while the state of the order he sees is his to change along the
    // client's steps; its sending is the exchange's (the mail's task).
    EXPECT_THROW(b->Exec("UPDATE OrnQuery SET Status = 13 WHERE ID = " + signedOrder), DbError);
    b->Exec("UPDATE OrnQuery SET Status = 28 WHERE ID = " + signedOrder);
    EXPECT_EQ(1, b->Changes());
    b.reset();

    // Through the program B does what his rights give him: a new query gets
    // a number above the one hidden from him; another's login he cannot add.
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    EXPECT_EQ(1, Count(bs, "SELECT count(*) FROM OrnQuery"));
    const std::string mine = NewQuery(bs, 9, 2);
    EXPECT_GT(std::atol(mine.c_str()), std::max(std::atol(hidden.c_str()), std::atol(signedOrder.c_str())));
    EXPECT_EQ(2, Count(bs, "SELECT count(*) FROM OrnQuery"));
    // His register of the orders comes whole: the one he may see with its
    // text and its answer while his rights let him view its type, with its
    // header alone once they do not; the letter hidden from him is in none.
    ASSERT_EQ(1,
              dbtest::Lang(a, ("UPDATE OrnQuery SET Answer = 'accepted' WHERE ID = " + signedOrder).c_str()));
    const auto reestr = [&] {
        return dbtest::Call(bs, "OrnReestrPlt",
                            {{"@QueryType", 9L}, {"@Officer", 2L}, {"@WithContents", 1L}});
    };
    dbtest::Answer whole = reestr();
    ASSERT_EQ(1, whole.rc);
    ASSERT_EQ(3u, whole.rows.size());
    EXPECT_EQ(signedOrder, whole.rows[0][0]);
    EXPECT_EQ("accepted", whole.rows[0][12]);
    EXPECT_EQ(mine, whole.rows[1][0]);
    EXPECT_EQ((std::vector<std::string>{signedOrder, "1", "Num", "41"}),
              std::vector<std::string>(whole.rows[2].begin(), whole.rows[2].begin() + 4));
    // One parameter of a query with its pieces, read by name: of the one he
    // may view, its rows; of the letter hidden from him, nothing.
    for (const char* row : {"(@ID, 2, 'Num#1', '42')", "(@ID, 3, 'Numb', '43')"}) {
        const std::string insert =
            std::string("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES ") + row;
        ASSERT_EQ(1, dbtest::Call(a, insert.c_str(), {{"@ID", std::atol(signedOrder.c_str())}}, {}, true).rc);
    }
    const auto named = [&](const std::string& id) {
        return dbtest::Call(bs, "OrnQuerySelect",
                            {{"@ID", std::atol(id.c_str())}, {"@LoadHeader", 0L}, {"@NameParam", "Num"}});
    };
    const dbtest::Answer num = named(signedOrder);
    EXPECT_EQ(1, num.rc);
    EXPECT_EQ((dbtest::Rows{{"1", "Num", "41"}, {"2", "Num#1", "42"}}), dbtest::Columns(num.rows, 3));
    EXPECT_EQ(0u, named(hidden).rows.size());
    ASSERT_EQ(1, dbtest::Lang(a, "INSERT INTO OrnQueryRights(Officer, QueryType, CanView) VALUES (2, 9, 0)"));
    EXPECT_EQ(0u, named(signedOrder).rows.size()) << "listed, not viewed";
    whole = reestr();
    ASSERT_EQ(1, whole.rc);
    ASSERT_EQ(2u, whole.rows.size());
    EXPECT_EQ(signedOrder, whole.rows[0][0]);
    EXPECT_EQ("", whole.rows[0][12]);
    EXPECT_EQ(mine, whole.rows[1][0]);
    EXPECT_EQ(
        orn::db::kNotAdministrator,
        dbtest::Call(bs, "AddUser", {{"login_name", name + "_c"}, {"passwd", std::string("c-chosen-1")}}).rc);
    EXPECT_EQ(
        1, dbtest::Call(bs, "ChangePassword", {{"login_name", user}, {"new_pswd", std::string("b-chosen-2")}})
               .rc);
    bs.ShutConnection();
    EXPECT_THROW(Direct(user, "b-chosen-1"), DbError);
    EXPECT_NO_THROW(Direct(user, "b-chosen-2"));

    // The administrators' role makes him one of the server's administrators;
    // deleted, he can no longer log on.
    ASSERT_EQ(1, dbtest::Call(a, "OfficerRolesInsert", {{"Officer", 2L}, {"Role", 0L}}).rc);
    Direct(user, "b-chosen-2")->Exec("INSERT INTO OfficerTasks(OfficerID, Task) VALUES (2, 4.01)");
    ASSERT_EQ(1, dbtest::Call(a, "OfficersDelete", {{"Officer", 2L}}).rc);
    EXPECT_THROW(Direct(user, "b-chosen-2"), DbError);
}

// The exchange of every officer's documents, run through the program by a
// user who holds the mail's task, reaches another officer's signed order of a
// type his rights hide, to send it and store its answer, through the owner's
// functions alone: with a client of his own he reads none of it, before or
// after. The order's text reaches the exchange only while it is to be sent;
// a user without the task reaches nothing of it. A password's validity, the
// signature rules and the statements of an account taken from him stay out of
// his reach.
TEST_F(OfficeDatabase, TheExchangeOfEveryOfficerReachesWhatItSendsAndNoMore) {
    MarvoSql a;
    ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
    const std::string other = name + "_c";
    for (const auto& [login, officer] : {std::pair{user, 2L}, std::pair{other, 3L}}) {
        ASSERT_EQ(
            1,
            dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", std::string("chosen-pass1")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", officer}, {"LoginName", login}, {"Name", login}})
                         .rc);
        // Payment orders are hidden from both; B alone holds the mail.
        ASSERT_EQ(1,
                  dbtest::Call(a, "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee) VALUES (@O, 9, 0)",
                               {{"@O", officer}}, {}, true)
                      .rc);
    }
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    const std::string signedOrder = NewQuery(a, 9, 1), unsigned16 = NewQuery(a, 9, 1);
    const long order = std::atol(signedOrder.c_str());
    for (const std::string& id : {signedOrder, unsigned16})
        dbtest::Call(a,
                     "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (@ID, 1, "
                     "'N_plt', '7')",
                     {{"@ID", std::atol(id.c_str())}}, {}, true);
    dbtest::Call(a,
                 "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, KeyID) VALUES (@ID, 0, '1', "
                 "0, 'x', 'K1')",
                 {{"@ID", order}}, {}, true);
    ASSERT_EQ(1, dbtest::Lang(a, ("UPDATE OrnQuery SET Status = 17 WHERE ID = " + signedOrder).c_str()));
    ASSERT_EQ(1, dbtest::Lang(a, ("INSERT INTO PasswordDays(LoginName, DateChange, Days) VALUES ('" + admin +
                                  "', '2026-01-01', 30), ('" + user + "', '2026-01-01', 30)")
                                     .c_str()));
    // The account is taken from both.
    ASSERT_EQ(1, dbtest::Lang(
                     a, "INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) "
                        "VALUES (3012, 12345678, 9, 1, 2, 0), (3012, 12345678, 9, 1, 3, 0)"));
    ASSERT_EQ(1, dbtest::Lang(
                     a, "INSERT INTO Zu_Branches(DivisionCode, MFO, EMail) VALUES ('01', 0, 'branch@bank')"));
    ASSERT_EQ(1, dbtest::Lang(
                     a, "UPDATE OrnAccounts SET DivisionCode = '01' WHERE AccBalance = 3012 AND AccClient = "
                        "12345678 AND AccKey = 9"));
    ASSERT_EQ(
        1, dbtest::Lang(a, "INSERT INTO Zu_Statement(ID, AccBalance, AccClient, AccKey) VALUES (1000, 3012, "
                           "12345678, 9)"));

    // What B's own client reads of the order: nothing.
    const std::string direct[] = {
        "SELECT count(*) FROM OrnQuery WHERE ID = " + signedOrder,
        "SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + signedOrder,
        "SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + signedOrder,
        "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + signedOrder,
    };
    auto b = Direct(user, "chosen-pass1");
    for (const std::string& sql : direct)
        EXPECT_EQ(0, Count(*b, sql)) << "before the exchange: " << sql;

    // B's mail session, through the program: the list of every officer's
    // orders gives the order with its text, its signature and key go out, the
    // claim sees its state, it is marked sent, answered and given the bank's state.
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "chosen-pass1"));
    auto list = dbtest::Call(bs, "OrnQueryList",
                             {{"@Officer", -1L},
                              {"@QueryType", -1L},
                              {"@AccBalance", 0L},
                              {"@AccClient", 0L},
                              {"@AccKey", 0L},
                              {"@ForMail", 1L},
                              {"@ReestrType", 0L},
                              {"@Offc", 0L},
                              {"@QueryID", 0L}});
    ASSERT_EQ(1, list.rc);
    auto listed = [&](const std::string& id) {
        return std::any_of(list.rows.begin(), list.rows.end(), [&](const auto& r) { return r[0] == id; });
    };
    EXPECT_TRUE(listed(signedOrder));
    EXPECT_FALSE(listed(unsigned16)); // another officer's, being prepared: none of the mail's
    EXPECT_EQ(1,
              std::count_if(list.rows.begin(), list.rows.end(), [](const auto& r) { return r[2] == "7"; }));
    auto select = dbtest::Call(bs, "OrnQuerySelect", {{"@ID", order}});
    EXPECT_EQ(1, select.rc);
    EXPECT_EQ(2u, select.rows.size()) << "the header and the text";
    auto signs = dbtest::Call(bs, "OrnGetCountSign", {{"@QueryID", order}});
    EXPECT_EQ(1, signs.rc);
    ASSERT_EQ(1u, signs.rows.size());
    EXPECT_EQ("K1", signs.rows[0][0]);
    EXPECT_EQ(1, dbtest::Call(bs, "OrnGetKeyName", {{"@QueryID", order}, {"@ByOficer", 0L}}).rc);
    auto claim = TakeClaim(bs, order);
    ASSERT_EQ(1u, claim.outputs.size());
    EXPECT_EQ("17", claim.outputs[0][2]);
    auto state = [&](long id, long status) { return SetState(bs, id, status); };
    EXPECT_EQ(1, state(order, 13));
    // The bank's answer, stored in one transaction as the exchange stores it.
    ASSERT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
    EXPECT_EQ(1, state(order, 7));
    EXPECT_EQ(1, dbtest::Call(bs, "OrnQueryAnswerInsert",
                              {{"@ID", order}, {"@OutputParam", std::string("Result=1")}})
                     .rc);
    EXPECT_EQ(1u, dbtest::Call(bs, "OrnQueryAnswerList", {{"@ID", order}}).rows.size());
    EXPECT_EQ(1, state(order, 4));
    ASSERT_EQ(1, dbtest::Lang(bs, "commit transaction ANSWER_TRNS"));
    // Answered, it is no longer the exchange's: neither its header nor its
    // text and signature (refused as his rights refuse it on every engine);
    // nor is an order never made ready to be sent.
    EXPECT_EQ(0u, dbtest::Call(bs, "OrnQuerySelect", {{"@ID", order}}).rows.size());
    EXPECT_EQ(orn::db::kQueryNotFound, dbtest::Call(bs, "OrnGetCountSign", {{"@QueryID", order}}).rc);
    EXPECT_EQ(0u, dbtest::Call(bs, "OrnQuerySelect", {{"@ID", std::atol(unsigned16.c_str())}}).rows.size());
    // The statements of the bank's answers for the account taken from him
    // wait for a session whose login sees the account: neither a running one
    // nor the final one is stored by his, even in the transaction of its
    // request's answer.
    const std::vector<dbtest::Param> day = {
        {"@Bal", 3012L}, {"@Client", 12345678L}, {"@Key", 9L}, {"@DateRequest", std::string("2026-12-18")}};
    long request = 0;
    auto statement = [&](long total) {
        request = std::atol(NewQuery(a, total ? 81 : 80, 1).c_str());
        dbtest::Lang(a, ("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-18 10:00:00.000' WHERE ID = " +
                         std::to_string(request))
                            .c_str());
        EXPECT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
        EXPECT_EQ(1, state(request, 7));
        std::vector<dbtest::Param> in = day;
        in.insert(in.end(),
                  {{"@IsTotal", total}, {"@FullQueryID", static_cast<double>(request)}, {"@Officer", 1L}});
        const long rc = dbtest::Call(bs, "Zu_StatementIns", in, {"@ID", "@OldOper"}).rc;
        EXPECT_EQ(1, dbtest::Lang(bs, "rollback transaction ANSWER_TRNS"));
        return rc;
    };
    const std::vector<dbtest::Param> account = {{"@Bal", 3012L}, {"@Client", 12345678L}, {"@Key", 9L}};
    auto branch = dbtest::Call(bs, "Zu_GetEmailByAccount", account);
    ASSERT_EQ(1u, branch.rows.size()) << "a statement request goes to the account's branch";
    EXPECT_EQ("branch@bank", branch.rows[0][0]);
    EXPECT_EQ(0, dbtest::Call(bs, "Zu_StatementIsItogExists", day).rc);
    EXPECT_EQ(orn::db::kAccountNotAllowed, statement(0));
    EXPECT_EQ(orn::db::kAccountNotAllowed, statement(1));
    EXPECT_EQ(0, dbtest::Call(bs, "Zu_StatementIsItogExists", day).rc);
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM Zu_Statement WHERE DateRequest = '2026-12-18'"));
    bs.ShutConnection();
    for (const std::string& sql : direct)
        EXPECT_EQ(0, Count(*b, sql)) << "after the exchange: " << sql;
    for (const char* table : {"Zu_Statement", "Zu_Turn", "Zu_StateRec"})
        EXPECT_EQ(0, Count(*b, std::string("SELECT count(*) FROM ") + table)) << table;
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM orn_exchange_parameters(" + unsigned16 + ", '')"));
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM orn_exchange_texts(ARRAY[" + unsigned16 + "]::bigint[])"));
    // Of the order he still changes nothing but through the exchange's steps.
    b->Exec("UPDATE OrnQuery SET AccKey = 99 WHERE ID IN (" + signedOrder + ", " + unsigned16 + ")");
    EXPECT_EQ(0, b->Changes());
    b->Exec("UPDATE OrnQueryInputParam SET Value = '999' WHERE QueryID IN (" + signedOrder + ", " +
            unsigned16 + ")");
    EXPECT_EQ(0, b->Changes());
    b->Exec("DELETE FROM OrnQuery WHERE ID = " + signedOrder);
    EXPECT_EQ(0, b->Changes());
    // Outside the exchange: he reads his own password's validity (another's
    // he neither reads nor adds) and changes it not; the signature rules are
    // the administrators'.
    EXPECT_EQ(1, Count(*b, "SELECT count(*) FROM PasswordDays"));
    EXPECT_THROW(b->Exec("UPDATE PasswordDays SET Days = 0"), DbError);
    EXPECT_THROW(b->Exec("INSERT INTO PasswordDays(LoginName, DateChange, Days) VALUES ('" + other +
                         "', '2026-01-01', 0)"),
                 DbError);
    EXPECT_THROW(b->Exec("DELETE FROM OrnSignRules"), DbError);
    b.reset();

    // C, without the mail's task, reaches nothing of the order, through the
    // program or the exchange's functions.
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, other.c_str(), "chosen-pass1"));
    EXPECT_EQ(orn::db::kQueryNotFound, dbtest::Call(cs, "OrnQuerySelect", {{"@ID", order}}).rc);
    EXPECT_TRUE(dbtest::Call(cs, "Zu_GetEmailByAccount", account).rows.empty());
    EXPECT_EQ(orn::db::kTaskNotGranted,
              dbtest::Call(cs, "Zu_StatementIns",
                           {{"@Bal", 3012L}, {"@Client", 12345678L}, {"@Key", 9L}, {"@IsTotal", 1L}},
                           {"@ID", "@OldOper"})
                  .rc);
    cs.ShutConnection();
    auto c = Direct(other, "chosen-pass1");
    EXPECT_EQ(0, Count(*c, "SELECT count(*) FROM orn_exchange_queries(" + signedOrder + ")"));
    EXPECT_EQ(0, Count(*c, "SELECT orn_exchange_set_state(" + unsigned16 + ", 13, 0, 0)"));
    EXPECT_EQ(0, Count(*c, "SELECT count(*) FROM Zu_Statement"))
        << "the statement of an account taken from him";
    c.reset();

    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + signedOrder));
    EXPECT_EQ(4, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + signedOrder));
    EXPECT_EQ(16, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + unsigned16));
    EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnQueryInputParam WHERE Value = '7'"));
    EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND AccKey = 9"));
    EXPECT_EQ(30, Count(a, "SELECT Days FROM PasswordDays WHERE LoginName = '" + admin + "'"));
    // The statements of the account taken from them wait for another session.
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM Zu_Statement WHERE DateRequest = '2026-12-18'"));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM Zu_Turn"));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM Zu_StateRec"));
}

// The row policies hold a login of the office's users, a member of their
// group itself, to his rights; no other role is held so: not a login that
// is a member only through another role (as the backups' login is, through
// the owner), a group, a superuser, the owner or the groups themselves.
// Asked under the administrator's login, of every kind of role at once.
TEST_F(OfficeDatabase, OnlyAnOfficeUsersOwnLoginIsHeldToTheRights) {
    ServerSettings m = OfficeMaker();
    m.database = name;
    PgConnection maker(m);
    const std::string users = name + "_users", owner = name + "_owner";
    const struct {
        std::string role, made;
        bool held;
    } roles[] = {
        {name + "_Own Case", "LOGIN IN ROLE " + users, true},
        {name + "_through", "LOGIN IN ROLE " + maker.QuoteName(name + "_Own Case"), false},
        {name + "_backups", "LOGIN IN ROLE " + owner, false},
        {name + "_group", "NOLOGIN IN ROLE " + users, false},
        {name + "_super", "LOGIN SUPERUSER IN ROLE " + users, false},
    };
    struct Drop {
        PgConnection& m;
        std::vector<std::string> roles;
        ~Drop() {
            for (auto r = roles.rbegin(); r != roles.rend(); ++r)
                m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(*r));
        }
    } drop{maker, {}};
    for (const auto& r : roles) {
        maker.ExecNative("CREATE ROLE " + maker.QuoteName(r.role) + " " + r.made);
        drop.roles.push_back(r.role);
    }
    auto ad = Direct(admin, "admin-pass1");
    auto held = [&](const std::string& role) {
        PgStatement st(*ad, "SELECT orn_is_login(?)");
        st.Bind(1, orn::db::Value(role));
        return st.Step() && orn::db::AsLong(st.Column(0)) == 1;
    };
    for (const auto& r : roles)
        EXPECT_EQ(r.held, held(r.role)) << r.role;
    EXPECT_TRUE(held(admin));
    for (const std::string& r : {owner, users, name + "_admins", name + "_none", std::string(m.user)})
        EXPECT_FALSE(held(r)) << r;
    EXPECT_EQ(1, Count(*ad, "SELECT CASE WHEN orn_is_login(session_user) AND NOT orn_is_login(NULL) THEN 1 END"));
}

// A login holding the owner role (the office's backup login is one) has the
// office's database and nothing more of the server: it makes no role and
// gives itself none, and the functions that make the users' logins give them
// the office's own groups whatever it writes into the office's tables.
TEST_F(OfficeDatabase, ALoginHoldingTheOwnerRoleGainsNoRightOnTheServer) {
    ServerSettings m = OfficeMaker();
    m.database = name;
    PgConnection maker(m);
    const std::string owner = name + "_owner", logins = name + "_logins", keeper = name + "_keeper",
                      intruder = name + "_intruder";
    struct Drop {
        PgConnection& m;
        std::vector<std::string> roles;
        ~Drop() {
            for (const std::string& r : roles)
                m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(r));
        }
    } drop{maker, {intruder, keeper}};
    maker.ExecNative("CREATE ROLE " + keeper + " LOGIN PASSWORD 'keeper-pass1' IN ROLE " + owner);
    auto o = Direct(keeper, "keeper-pass1");
    const std::string verifier = o->PasswordVerifier(intruder, "intruder-pass1");
    // With the owner's attributes, not only its rights.
    o->ExecNative("SET ROLE " + owner);
    const std::string refused[] = {
        "GRANT pg_execute_server_program TO " + keeper,
        "GRANT pg_execute_server_program TO " + owner,
        "CREATE ROLE " + intruder,
        "ALTER ROLE " + owner + " CREATEROLE",
        "GRANT " + logins + " TO CURRENT_USER",
        "SET ROLE " + logins,
        "GRANT " + name + "_admins TO " + keeper,
        "CREATE OR REPLACE FUNCTION orn_logins.administrator() RETURNS boolean LANGUAGE sql AS 'SELECT true'",
        "DROP SCHEMA orn_logins CASCADE",
        // Only the office's own logins are changed or dropped.
        "SELECT orn_set_login_password('" + keeper + "', '" + verifier + "')",
        "SELECT orn_logins.set_password('" + m.user + "', '" + verifier + "')",
        "SELECT orn_logins.drop_login('" + keeper + "')",
        "SELECT orn_logins.set_administrator('" + m.user + "', true)",
        "SELECT orn_logins.make_login('" + intruder + "', 'intruder-pass1')",
    };
    for (const std::string& sql : refused)
        EXPECT_THROW(o->ExecNative(sql), DbError) << sql;
    // The office's role names where the owner may change them.
    o->ExecNative("UPDATE OrnServerRoles SET Owner = 'pg_execute_server_program', Users = "
                  "'pg_execute_server_program', Admins = 'pg_execute_server_program'");
    o->ExecNative("SELECT orn_make_login('" + intruder + "', '" + verifier + "')");
    o->ExecNative("SELECT orn_logins.set_administrator('" + intruder + "', true)");
    EXPECT_NO_THROW(Direct(intruder, "intruder-pass1"));
    EXPECT_EQ(1, Count(maker, "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = '" + intruder +
                                  "' AND pg_has_role(oid, '" + name + "_users', 'MEMBER') AND pg_has_role(oid, '" +
                                  name + "_admins', 'MEMBER') AND pg_has_role('" + owner + "', oid, 'USAGE')"));
    for (const std::string& r : {intruder, keeper, owner, logins})
        EXPECT_EQ(0, Count(maker, "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = '" + r +
                                      "' AND (pg_has_role(oid, 'pg_execute_server_program', 'MEMBER') OR "
                                      "rolsuper OR (rolcreaterole AND rolname <> '" + logins + "'))"))
            << r;
    // The logins role logs on never and has no member.
    EXPECT_EQ(0, Count(maker, "SELECT count(*) FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON "
                              "r.oid = m.roleid WHERE r.rolname = '" + logins + "'"));
    EXPECT_EQ(1, Count(maker, "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = '" + logins +
                                  "' AND NOT rolcanlogin AND rolcreaterole"));
}

// The users window's work on the server, through the program's procedures:
// a user made, his password changed by himself and by the administrator,
// made an administrator and taken back, and deleted, his login with him.
TEST_F(OfficeDatabase, TheUsersWindowMakesChangesAndDeletesLoginsThroughTheProcedures) {
    MarvoSql a;
    ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
    ASSERT_EQ(1, dbtest::Call(a, "AddUser", {{"login_name", user}, {"passwd", std::string("b-chosen-1")}}).rc);
    ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                              {{"Officer", 2L}, {"LoginName", user}, {"Name", std::string("B")}})
                     .rc);
    {
        MarvoSql b;
        ASSERT_TRUE(b.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
        EXPECT_EQ(1, dbtest::Call(b, "ChangePassword",
                                  {{"login_name", user}, {"new_pswd", std::string("b-chosen-2")}})
                         .rc);
        EXPECT_NE(1, dbtest::Call(b, "ChangePassword",
                                  {{"login_name", admin}, {"new_pswd", std::string("b-chosen-3")}})
                         .rc);
    }
    EXPECT_NO_THROW(Direct(user, "b-chosen-2"));
    EXPECT_NO_THROW(Direct(admin, "admin-pass1"));
    EXPECT_EQ(1, dbtest::Call(a, "ChangePassword", {{"login_name", user}, {"new_pswd", std::string("b-chosen-4")}})
                     .rc);
    EXPECT_NO_THROW(Direct(user, "b-chosen-4"));
    PgConnection maker(OfficeMaker());
    const std::string isAdmin = "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = '" + user +
                                "' AND pg_has_role(oid, '" + name + "_admins', 'MEMBER')";
    EXPECT_EQ(0, Count(maker, isAdmin));
    EXPECT_EQ(1, dbtest::Call(a, "OfficerRolesInsert", {{"Officer", 2L}, {"Role", 0L}}).rc);
    EXPECT_EQ(1, Count(maker, isAdmin));
    EXPECT_EQ(1, dbtest::Call(a, "OfficerRolesDelete", {{"Officer", 2L}, {"Role", 0L}}).rc);
    EXPECT_EQ(0, Count(maker, isAdmin));
    EXPECT_EQ(1, dbtest::Call(a, "OfficersDelete", {{"Officer", 2L}}).rc);
    EXPECT_EQ(0, Count(maker, "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = '" + user + "'"));
    EXPECT_THROW(Direct(user, "b-chosen-4"), DbError);
}

// A program newer than the office's database does not upgrade it under a
// user's login: it says who does; the owner's run of make-database does.
TEST_F(OfficeDatabase, OnlyTheOwnerUpgradesTheSchema) {
    {
        ServerSettings owner = OfficeMaker();
        owner.database = name;
        owner.role = name + "_owner";
        orn::db::Database db(owner);
        db.Exec("UPDATE SchemaVersion SET Version = Version - 1");
    }
    ServerSettings admin = OfficeMaker();
    admin.database = name;
    admin.user = this->admin;
    admin.password = "admin-pass1";
    try {
        orn::db::Database db(admin);
        ADD_FAILURE() << "a user's connection upgraded the schema";
    } catch (const DbError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("scripts/make-database")) << e.what();
    }
    orn::db::MakeOfficeDatabase(OfficeMaker(), name);
    EXPECT_NO_THROW(orn::db::Database{admin});
}

// A database made before the roles (the suite's template, as an office's
// older installation): make-database hands it to the owner, its tables'
// own sequences with them, and its administrator then logs on as himself.
TEST(OfficeTakeOver, ADatabaseMadeBeforeTheRolesPassesToTheOwner) {
    if (!dbtest::OnServer()) GTEST_SKIP() << "the server's rights need a database server";
    // The roles go after the database (declared first, they are dropped last).
    struct Drop {
        std::string name;
        ~Drop() {
            try {
                if (!name.empty()) orn::db::DropOfficeRoles(OfficeMaker(), name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } roles;
    test::ServerDatabase older;
    roles.name = older.name();
    const std::string admin = older.name() + "_adm";
    ASSERT_NO_THROW(orn::db::MakeOfficeDatabase(OfficeMaker(), older.name(), admin, "admin-pass1"));
    ServerSettings s = OfficeMaker();
    s.database = older.name();
    s.user = admin;
    s.password = "admin-pass1";
    PgConnection c(s);
    EXPECT_EQ(
        0, OfficeDatabaseCount(c, "SELECT count(*) FROM pg_catalog.pg_class k JOIN pg_catalog.pg_namespace n "
                                  "ON n.oid = k.relnamespace WHERE n.nspname = 'public' AND k.relkind IN "
                                  "('r', 'S') AND pg_catalog.pg_get_userbyid(k.relowner) <> '" +
                                      older.name() + "_owner'"));
    EXPECT_EQ(1, OfficeDatabaseCount(
                     c, "SELECT count(*) FROM Officers WHERE OfficerID = 1 AND LoginName = '" + admin + "'"));
}

} // namespace

namespace {

// make-database by the login the documents call enough: CREATEROLE and
// CREATEDB, no superuser. Its administrator logs on; a second run keeps his
// login and password; a name taken by another role is refused before
// anything is made; a run that fails half-way (a maker who may not create
// databases) takes back the roles it made.
TEST(OfficeMaking, AMakerWhoIsNoSuperuserMakesItAndAFailedRunLeavesNothing) {
    if (!dbtest::OnServer()) GTEST_SKIP() << "the office's database needs a database server";
    const std::string base = "orn_making_" + std::to_string(getpid());
    const std::string maker = base + "_maker", weak = base + "_weak", name = base + "_a",
                      failed = base + "_b";
    PgConnection super(OfficeMaker());
    struct Clean {
        PgConnection& c;
        std::vector<std::string> sql;
        ~Clean() {
            for (const std::string& s : sql)
                try {
                    c.ExecNative(s);
                } catch (const std::exception&) {
                }
        }
    } clean{super,
            {"DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", "DROP DATABASE IF EXISTS " + failed,
             "DROP ROLE IF EXISTS " + name + "_adm", "DROP ROLE IF EXISTS " + name + "_users",
             "DROP ROLE IF EXISTS " + name + "_c", "DROP ROLE IF EXISTS " + name + "_admins",
             "DROP ROLE IF EXISTS " + name + "_owner", "DROP ROLE IF EXISTS " + name + "_logins",
             "DROP ROLE IF EXISTS " + failed + "_logins",
             "DROP ROLE IF EXISTS " + failed + "_users", "DROP ROLE IF EXISTS " + failed + "_admins",
             "DROP ROLE IF EXISTS " + failed + "_owner", "DROP ROLE IF EXISTS " + maker,
             "DROP ROLE IF EXISTS " + weak}};
    super.ExecNative("CREATE ROLE " + maker + " LOGIN CREATEROLE CREATEDB PASSWORD 'maker-pass1'");
    super.ExecNative("CREATE ROLE " + weak + " LOGIN CREATEROLE PASSWORD 'weak-pass1'");
    // The server's other databases are no one's by PUBLIC's right once a
    // superuser made an office: a maker is given the maintenance database.
    super.ExecNative("GRANT CONNECT ON DATABASE postgres TO " + maker + ", " + weak);
    ServerSettings asMaker = OfficeMaker();
    asMaker.user = maker;
    asMaker.password = "maker-pass1";
    auto roles = [&](const std::string& db) {
        return OfficeDatabaseCount(super, "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname LIKE '" +
                                              db + "\\_%'");
    };

    ASSERT_EQ(orn::db::AdminLogin::Made,
              orn::db::MakeOfficeDatabase(asMaker, name, name + "_adm", "admin-pass1"));
    ServerSettings admin = OfficeMaker();
    admin.database = name;
    admin.user = name + "_adm";
    admin.password = "admin-pass1";
    {
        PgConnection c(admin);
        EXPECT_EQ(
            1, OfficeDatabaseCount(c, "SELECT count(*) FROM Officers WHERE OfficerID = 1 AND LoginName = '" +
                                          name + "_adm'"));
    }
    // The maker was the owner only while the run lasted.
    EXPECT_EQ(
        0, OfficeDatabaseCount(super, "SELECT count(*) FROM pg_catalog.pg_auth_members m JOIN "
                                      "pg_catalog.pg_roles r ON r.oid = m.roleid JOIN pg_catalog.pg_roles u "
                                      "ON u.oid = m.member WHERE r.rolname = '" +
                                          name + "_owner' AND u.rolname = '" + maker + "'"));
    // Again, as after an upgrade, over the older layout (an owner that
    // made the logins itself, a restored dump's schema of the logins'
    // functions that the owner owns): the login is kept with its password,
    // the owner makes no role any longer and the logins role's functions
    // are its own again.
    {
        super.ExecNative("ALTER ROLE " + name + "_owner CREATEROLE");
        super.ExecNative("GRANT " + name + "_users, " + name + "_admins TO " + name + "_owner WITH ADMIN OPTION");
        ServerSettings there = OfficeMaker();
        there.database = name;
        PgConnection c(there);
        c.ExecNative("DROP SCHEMA orn_logins CASCADE");
        c.ExecNative("CREATE SCHEMA orn_logins AUTHORIZATION " + name + "_owner");
        c.ExecNative("SET ROLE " + name + "_owner");
        c.ExecNative("CREATE FUNCTION orn_logins.administrator() RETURNS boolean LANGUAGE sql AS 'SELECT true'");
    }
    EXPECT_EQ(orn::db::AdminLogin::Kept,
              orn::db::MakeOfficeDatabase(asMaker, name, name + "_adm", "other-pass2"));
    EXPECT_NO_THROW(PgConnection{admin});
    EXPECT_EQ(0, OfficeDatabaseCount(super, "SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = '" + name +
                                                "_owner' AND rolcreaterole"));
    EXPECT_EQ(0, OfficeDatabaseCount(super, "SELECT count(*) FROM pg_catalog.pg_auth_members m JOIN "
                                            "pg_catalog.pg_roles u ON u.oid = m.member WHERE m.admin_option AND "
                                            "u.rolname = '" + name + "_owner'"));
    EXPECT_EQ(0, OfficeDatabaseCount(super, "SELECT count(*) FROM pg_catalog.pg_auth_members m JOIN "
                                            "pg_catalog.pg_roles r ON r.oid = m.roleid WHERE r.rolname = '" +
                                                name + "_logins'"));
    {
        PgConnection c(admin);
        EXPECT_EQ(0, OfficeDatabaseCount(c, "SELECT count(*) FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace "
                                            "n ON n.oid = p.pronamespace WHERE n.nspname = 'orn_logins' AND "
                                            "pg_catalog.pg_get_userbyid(p.proowner) <> '" + name + "_logins'"));
        c.ExecNative("SELECT orn_make_login('" + name + "_c', '" + c.PasswordVerifier(name + "_c", "c-chosen-1") +
                     "')");
    }
    ServerSettings made = admin;
    made.user = name + "_c";
    made.password = "c-chosen-1";
    EXPECT_NO_THROW(PgConnection{made});
    // Such a maker cannot take the advisory locks from the users (and says
    // so); a superuser's run does.
    bool guarded = true;
    orn::db::MakeOfficeDatabase(asMaker, name, name + "_adm", "", orn::db::OfficeNames::Demo, &guarded);
    EXPECT_FALSE(guarded);
    EXPECT_FALSE(orn::db::UsersHoldNoAdvisoryLock(admin));
    EXPECT_EQ(orn::db::AdminLogin::Kept, orn::db::MakeOfficeDatabase(OfficeMaker(), name, name + "_adm", "",
                                                                     orn::db::OfficeNames::Demo, &guarded));
    EXPECT_TRUE(guarded);
    EXPECT_TRUE(orn::db::UsersHoldNoAdvisoryLock(admin));
    {
        PgConnection c(admin);
        EXPECT_THROW(c.Exec("SELECT pg_advisory_lock(4242, 1)"), DbError);
    }

    // A role of that name that is none of this office's administrators: refused, nothing made.
    try {
        orn::db::MakeOfficeDatabase(asMaker, failed, weak, "admin-pass1");
        ADD_FAILURE() << "a role of another's name was taken";
    } catch (const DbError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("has a role named \"" + weak + "\""))
            << e.what();
    }
    EXPECT_EQ(0, roles(failed));
    // A maker who may not create databases: the roles it made go again.
    ServerSettings asWeak = OfficeMaker();
    asWeak.user = weak;
    asWeak.password = "weak-pass1";
    EXPECT_THROW(orn::db::MakeOfficeDatabase(asWeak, failed, failed + "_adm", "admin-pass1"), DbError);
    EXPECT_EQ(0, roles(failed));
    EXPECT_EQ(0, OfficeDatabaseCount(super, "SELECT count(*) FROM pg_catalog.pg_database WHERE datname = '" +
                                                failed + "'"));
}

} // namespace
