// What an office's user tries with a client of his own (libpq under his own
// login, as psql connects) against what the administrator set: code of his
// run at every workstation, the menu, a send without the signatures, the
// exchange's functions for steps the exchange never takes, another officer's
// payment instruction, the bank's voice, his password's validity. The server
// refuses each; the administrator's program still does all of it, and the
// user's own work through the program goes on.
#include <algorithm>
#include <cstring>

#include "office_database.h"

namespace {

using office_test::OfficeDatabase;
using orn::db::DbError;
using orn::db::PgStatement;

// A refused write: the server throws, or the write reaches no row.
struct Attempt {
    const char* what;
    std::string sql;
};

class OfficeUserLimits : public OfficeDatabase {
protected:
    void SetUp() override {
        OfficeDatabase::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        ASSERT_EQ(
            1, dbtest::Call(a, "AddUser", {{"login_name", user}, {"passwd", std::string("b-chosen-1")}}).rc);
        // B signs with his key K1, whose certificate the administrator trusts
        // with the first right.
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", 2L},
                                   {"LoginName", user},
                                   {"Name", std::string("B")},
                                   {"KeyName", std::string("K1")}})
                         .rc);
        // The letters (type 201) are hidden from B.
        ASSERT_EQ(
            1, dbtest::Lang(a, "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee) VALUES (2, 201, 0)"));
        hidden = NewQuery(a, 201, 1);
        ASSERT_EQ(1,
                  Lang(a, "INSERT INTO OrnEPI(QueryID, Num, Source) VALUES (" + hidden + ", 1, 'payee 1')"));
        ASSERT_EQ(1, Lang(a, "INSERT INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (" + hidden +
                                 ", 1, 5, 'block')"));
        ASSERT_EQ(1, Lang(a, "INSERT INTO PasswordDays(LoginName, DateChange, Days) VALUES ('" + user +
                                 "', '2026-01-01', 30)"));
        ASSERT_EQ(1, dbtest::Call(a, "OrnMailMark", {{"@MessageID", std::string("message-id:<m1@bank>")}}).rc)
            << a.GetReturnMess();
        ASSERT_EQ(1, Lang(a, "INSERT INTO Zu_Branches(DivisionCode, MFO, EMail) VALUES ('01', 0, 'b@bank')"));
        ASSERT_EQ(1,
                  Lang(a, "INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
                          "('K1', '1', 1, 0, 0)"));
    }
    static long Lang(MarvoSql& sql, const std::string& text) { return dbtest::Lang(sql, text.c_str()); }
    // An order stored and signed through the program: its text, the
    // signature right its type's rules ask for.
    static void Sign(MarvoSql& sql, const std::string& id) {
        ASSERT_EQ(1, dbtest::Call(sql, "OrnSaveSign",
                                  {{"QueryID", std::atol(id.c_str())},
                                   {"Num", 0L},
                                   {"Sign", std::string("signature")},
                                   {"SignRight", std::string("1")},
                                   {"KeyID", std::string("K1")}})
                         .rc);
    }
    static long SetState(MarvoSql& sql, const std::string& id, long status) {
        return OfficeDatabase::SetState(sql, std::atol(id.c_str()), status);
    }
    // Each attempt is refused by the server: a throw, or no row reached.
    static void ExpectRefused(orn::db::PgConnection& c, const std::vector<Attempt>& attempts) {
        for (const Attempt& t : attempts) {
            bool refused = false;
            try {
                c.Exec(t.sql);
                refused = c.Changes() == 0;
            } catch (const DbError&) {
                refused = true;
            }
            EXPECT_TRUE(refused) << t.what << ": " << t.sql;
        }
    }

    MarvoSql a;
    std::string hidden;
};

// Items of every kind B may not write, tried directly; then the
// administrator's program writes each of them.
TEST_F(OfficeUserLimits, AUserWritesNothingTheAdministratorKeeps) {
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    const std::string mine = NewQuery(bs, 9, 2), visible = NewQuery(a, 9, 1);
    bs.ShutConnection();
    auto b = Direct(user, "b-chosen-1");
    const std::string evil = "'/tmp/evil/libevil.so'";
    ExpectRefused(
        *b,
        {
            {"the crypto library of every workstation", "UPDATE Passport SET CryptDLL = " + evil},
            {"the query counter", "UPDATE Passport SET LastQueryID = 1"},
            {"a type's module", "UPDATE OrnQueryTypes SET Module = " + evil + " WHERE QueryType = 9"},
            {"a type's exchange class",
             "UPDATE OrnQueryTypes SET ExchangeClass = 'CEvil' WHERE QueryType = 9"},
            {"a type's parameters", "DELETE FROM OrnQueryTypesParam"},
            {"the menu", "UPDATE DLLFunc SET ModuleName = " + evil + ", Caption = 'x'"},
            {"a menu entry", "INSERT INTO DLLFunc(FuncNo, ModuleName, Caption, FuncCode) VALUES (999, " +
                                 evil + ", 'x', 77)"},
            {"the tasks", "INSERT INTO Tasks(Task, Name) VALUES (77, 'x')"},
            {"the program's settings", "UPDATE ProgramSettings SET BICMode = 1"},
            {"the print forms", "DELETE FROM OrnPrintForms"},
            {"another's payment instruction",
             "UPDATE OrnEPI SET Source = 'payee 2' WHERE QueryID = " + hidden},
            {"its signed block", "DELETE FROM OrnEPIOut WHERE QueryID = " + hidden},
            {"a new instruction for it",
             "INSERT INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (" + hidden +
                 ", 2, 1, 'x') ON CONFLICT (QueryID) DO UPDATE SET Block = excluded.Block"},
            {"a bank's document",
             "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (900001, 9, 0, 1)"},
            {"his query made the bank's", "UPDATE OrnQuery SET Officer = 0 WHERE ID = " + mine},
            {"the bank's answer to another's order",
             "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + visible +
                 ", 1, 'Result=1')"},
            {"a bank's document in the archive",
             "INSERT INTO OrnQueryArc(ID, QueryType, Officer, Status) VALUES (900004, 9, 0, 1)"},
            {"a bank's message", "INSERT INTO OrnBankMsg(MsgID, DateMsg) VALUES (900001, '2026')"},
            {"a bank message's text", "INSERT INTO OrnBankMsgText(MsgID, ID, Str) VALUES (1, 0, 'x')"},
            {"the replay marks", "DELETE FROM OrnMailProcessed"},
            {"a claim on another's query",
             "INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (" + hidden + ", 'b', '2026')"},
            {"a bank's certificate",
             "INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, IsBank, State) VALUES ('K2', '2', 1, 0)"},
            {"a certificate's trust", "UPDATE SUOK_CERTS SET IsBank = 1, State = 1"},
            {"a branch's address", "UPDATE Zu_Branches SET EMail = 'me@evil'"},
            {"his password's validity", "UPDATE PasswordDays SET DateChange = '2099-01-01', Days = 99999"},
            {"a new validity", "DELETE FROM PasswordDays"},
        });
    // What he reads of the hidden query's instruction: nothing.
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM OrnEPI WHERE QueryID = " + hidden));
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM OrnEPIOut WHERE QueryID = " + hidden));
    // The owner's functions do their one thing, nothing he chooses.
    const long counter = Count(a, "SELECT LastQueryID FROM Passport");
    // The passport's counter is the owner's: his call would hold the
    // passport's row, which the mail's log-on writes, while he keeps his
    // transaction open.
    EXPECT_THROW(b->Exec("SELECT orn_note_query_id(99999999)"), DbError);
    EXPECT_EQ(counter, Count(a, "SELECT LastQueryID FROM Passport"));
    EXPECT_EQ(0, Count(*b, "SELECT orn_passport_mail('x', 'y')")) << "without the mail's task";
    // He registers his own key's certificate, as the certificates' dialog
    // does: it waits for an administrator to trust it.
    EXPECT_THROW(b->Exec("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, IsBank, State) VALUES ('K3', "
                         "'3', 0, 0)"),
                 DbError);
    EXPECT_NO_THROW(b->Exec("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, IsBank, State) VALUES ('K3', "
                            "'3', 0, 2)"));
    b.reset();

    const std::string kept[] = {
        "SELECT count(*) FROM Passport WHERE CryptDLL NOT LIKE '%evil%'",
        "SELECT count(*) FROM OrnEPI WHERE Source = 'payee 1'",
        "SELECT count(*) FROM OrnEPIOut",
        "SELECT count(*) FROM OrnMailProcessed",
        "SELECT count(*) FROM Zu_Branches WHERE EMail = 'b@bank'",
        "SELECT count(*) FROM PasswordDays WHERE Days = 30 AND DateChange = '2026-01-01'",
    };
    for (const std::string& sql : kept)
        EXPECT_EQ(1, Count(a, sql)) << sql;
    // What his own mail session writes of the exchange's records: a replay
    // mark of what it stored, through the owner's function alone (which he
    // cannot take back, above), and a claim on his own query, which he lets go.
    {
        auto own = Direct(user, "b-chosen-1");
        EXPECT_THROW(own->Exec("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('<b1@bank>', '2026')"),
                     DbError);
        EXPECT_NO_THROW(own->Exec("SELECT orn_mail_mark('message-id:<b1@bank>', false, NULL)"));
        EXPECT_NO_THROW(
            own->Exec("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (" + mine + ", 'b', '2026')"));
        EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnSendClaims WHERE QueryID = " + mine));
        EXPECT_NO_THROW(own->Exec("DELETE FROM OrnSendClaims WHERE QueryID = " + mine));
        EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnSendClaims"));
        EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnMailProcessed WHERE MessageID = 'message-id:<b1@bank>'"));
    }
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnQuery WHERE Officer = 0"));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnBankMsg"));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM SUOK_CERTS WHERE IsBank <> 0 OR State NOT IN (0, 2)"));

    // The administrator's program writes each of them.
    const std::string admins[] = {
        "UPDATE Passport SET CryptDLL = 'Vespiran.dll'",
        "UPDATE OrnQuery SET Status = 17 WHERE ID = " + mine,
        "UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType = 9",
        "UPDATE DLLFunc SET Caption = Caption",
        "INSERT INTO Tasks(Task, Name) VALUES (77, 'x')",
        "UPDATE ProgramSettings SET BICMode = BICMode",
        "UPDATE Zu_Branches SET EMail = 'c@bank'",
        "UPDATE SUOK_CERTS SET State = 1 WHERE OpenKeyID = 'K3'",
        "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (900001, 9, 0, 1)",
        "INSERT INTO OrnBankMsg(MsgID, DateMsg) VALUES (900001, '2026')",
    };
    for (const std::string& sql : admins)
        EXPECT_EQ(1, Lang(a, sql)) << sql << ": " << a.GetReturnMess();
    // The mail's marks are the exchange's: nobody's statement writes or clears them.
    EXPECT_NE(1, Lang(a, "DELETE FROM OrnMailProcessed"));
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnMailProcessed WHERE MessageID = 'message-id:<m1@bank>'"));
    EXPECT_EQ(1,
              dbtest::Call(a, "PasswordDaysUpdate",
                           {{"@LoginName", user}, {"@DateChange", std::string("2026-02-01")}, {"@Days", 60L}})
                  .rc);
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM PasswordDays WHERE Days = 60 AND DateChange = '2026-02-01'"));
}

// B's own work through the program: a stored query takes the next ID; his
// unsigned order is refused the state it would be sent from, directly and
// through the program, with the server's message; signed, it goes; his
// password's change dates its validity, the days stay the administrator's.
TEST_F(OfficeUserLimits, AUserSendsOnlyWhatIsSignedAndHisPasswordKeepsItsDays) {
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    const std::string order = NewQuery(bs, 9, 2);
    EXPECT_EQ(std::atol(order.c_str()), Count(a, "SELECT max(ID) FROM OrnQuery"));
    {
        auto b = Direct(user, "b-chosen-1");
        for (long status : {17L, 8L, 9L, 14L})
            EXPECT_THROW(
                b->Exec("UPDATE OrnQuery SET Status = " + std::to_string(status) + " WHERE ID = " + order),
                DbError)
                << status;
        EXPECT_THROW(b->Exec("INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES "
                             "(orn_take_query_id(), 9, 2, 17)"),
                     DbError);
        // The statements' window and the card index store their requests
        // ready to send, unsigned, as their forms do for every user.
        EXPECT_NO_THROW(b->Exec("INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES "
                                "(orn_take_query_id(), 601, 2, 17)"));
        EXPECT_NO_THROW(b->Exec("INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES "
                                "(orn_take_query_id(), 401, 2, 17)"));
    }
    EXPECT_NE(1, SetState(bs, order, 17));
    const std::string refusal = bs.GetReturnMess();
    EXPECT_NE(std::string::npos, refusal.find("ID " + order + " не подписан")) << refusal;
    // Signed with the right its type's rules ask for, it is ready to send;
    // the sending is the exchange's: his own mail session, once he holds the
    // mail's task, claims it, sends it, stores the bank's answer with its
    // replay mark and lets the claim go, as the exchange does.
    Sign(bs, order);
    EXPECT_EQ(1, SetState(bs, order, 17));
    EXPECT_NE(1, SetState(bs, order, 13)) << "sent without the mail's task";
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    const long id = std::atol(order.c_str());
    auto claim = TakeClaim(bs, id);
    ASSERT_EQ(1u, claim.outputs.size());
    EXPECT_EQ("1", claim.outputs[0][0]);
    EXPECT_EQ(1, SetState(bs, order, 13));
    ASSERT_EQ(1, Lang(bs, "begin transaction ANSWER_TRNS"));
    EXPECT_EQ(1, SetState(bs, order, 7));
    EXPECT_EQ(
        1, dbtest::Call(bs, "OrnQueryAnswerInsert", {{"@ID", id}, {"@OutputParam", std::string("Result=1")}})
               .rc);
    EXPECT_EQ(1, dbtest::Call(bs, "OrnMailMark",
                              {{"@MessageID", "answer:" + order + ":" + std::string(64, 'a')}, {"@QueryID", id}})
                     .rc);
    EXPECT_EQ(1, SetState(bs, order, 4));
    ASSERT_EQ(1, Lang(bs, "commit transaction ANSWER_TRNS"));
    EXPECT_EQ(
        1,
        dbtest::Call(bs, "OrnSendClaimRelease", {{"@QueryID", id}, {"@Owner", std::string("b-session")}}).rc);
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnSendClaims"));
    // A type that asks a second right is not ready with the first alone.
    ASSERT_EQ(1, Lang(a, "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'second')"));
    const std::string second = NewQuery(bs, 9, 2);
    Sign(bs, second);
    EXPECT_NE(1, SetState(bs, second, 17));
    EXPECT_EQ(1, SetState(bs, second, 28)) << "waiting for the second signature";

    // His password's change writes its date; the days stay 30.
    EXPECT_EQ(
        1, dbtest::Call(bs, "ChangePassword", {{"login_name", user}, {"new_pswd", std::string("b-chosen-2")}})
               .rc);
    EXPECT_EQ(1,
              dbtest::Call(bs, "PasswordDaysUpdate",
                           {{"@LoginName", user}, {"@DateChange", std::string("2099-01-01")}, {"@Days", 0L}})
                  .rc);
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM PasswordDays WHERE Days = 30 AND DateChange = "
                          "to_char(localtimestamp, 'YYYY-MM-DD')"));
    // The passport is the administrators': a change of it through the program is refused.
    EXPECT_EQ(orn::db::kNotAdministrator,
              dbtest::Call(bs, "PassportUpdate", {{"@CryptDLL", std::string("/tmp/evil.so")}}).rc);
    bs.ShutConnection();
}

// A user who holds the mail's task: the exchange's functions take only the
// exchange's steps on the administrator's hidden orders; the bank's documents
// and messages, the claims and the mail's log-on are his to write as the
// exchange writes them; the replay marks, the certificates' trust and the
// rest of the passport are not.
TEST_F(OfficeUserLimits, TheExchangeTakesOnlyItsOwnSteps) {
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    // Hidden from B: the administrator's letters, one signed, one not.
    const std::string ready = NewQuery(a, 201, 1), unsignedOne = NewQuery(a, 201, 1);
    Sign(a, ready);
    ASSERT_EQ(1, SetState(a, ready, 17));
    auto b = Direct(user, "b-chosen-1");
    auto step = [&](const std::string& id, long status) {
        return Count(*b, "SELECT orn_exchange_set_state(" + id + ", " + std::to_string(status) + ", 0, 0)");
    };
    auto answer = [&](const std::string& id) {
        return Count(*b, "SELECT orn_exchange_add_answer(" + id + ", 'Result=1')");
    };
    struct Step {
        const char* what;
        const std::string& id;
        long status;
        long changed; // 1: taken, 0: refused
    };
    const Step steps[] = {
        {"an unsigned order made ready", unsignedOne, 17, 0},
        {"an unsigned order sent", unsignedOne, 13, 0},
        {"an order never sent accepted", unsignedOne, 4, 0},
        {"a ready order accepted before it went", ready, 4, 0},
        {"a ready order handed to the bank", ready, 13, 1},
        {"a sent order's answer", ready, 4, 1},
        {"an answered order sent again", ready, 17, 0},
        {"an answered order put back to be sent", ready, 13, 0},
        {"an answered order held back", ready, 16, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.changed, step(s.id, s.status)) << s.what;
        if (&s == &steps[4]) {
            EXPECT_EQ(0, answer(ready)) << "a line of a sent order outside the storing of its answer";
            // The bank's answer is stored in one transaction: 7, its lines, its state.
            b->Exec("BEGIN");
            EXPECT_EQ(1, step(ready, 7));
            EXPECT_EQ(1, answer(ready)) << "the answer of a sent order";
            b->Exec("COMMIT");
        }
    }
    EXPECT_EQ(0, answer(ready)) << "the answer of an answered order";
    EXPECT_EQ(0, answer(unsignedOne)) << "the answer of an order never sent";
    EXPECT_EQ(4, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + ready));
    EXPECT_EQ(16, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + unsignedOne));
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + ready));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + unsignedOne));

    // What the exchange writes, he writes.
    EXPECT_NO_THROW(
        b->Exec("INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (orn_take_query_id(), "
                "9, 0, 1)"));
    EXPECT_NO_THROW(b->Exec("INSERT INTO OrnBankMsg(MsgID, DateMsg) VALUES (900003, '2026')"));
    EXPECT_NO_THROW(
        b->Exec("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (" + ready + ", 'b', '2026')"));
    EXPECT_NO_THROW(b->Exec("SELECT orn_mail_mark('message-id:<m2@bank>', false, NULL)"));
    // What it never does, he does not.
    ExpectRefused(*b, {
                          {"the replay marks", "DELETE FROM OrnMailProcessed"},
                          {"a certificate's trust", "UPDATE SUOK_CERTS SET IsBank = 1"},
                          {"the crypto library", "UPDATE Passport SET CryptDLL = 'x'"},
                          {"a branch's address", "UPDATE Zu_Branches SET EMail = 'me@evil'"},
                      });
    b.reset();
    // Through the program: the mail's log-on goes into the passport, the
    // passport's crypto library does not.
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    auto passport = dbtest::Call(bs, "PassportSelect", {});
    ASSERT_EQ(1u, passport.rows.size());
    const auto& p = passport.rows[0];
    auto update = [&](const std::string& cryptDll, const std::string& mailPassword) {
        return dbtest::Call(bs, "PassportUpdate",
                            {{"@Adress", p[0]},
                             {"@BankName", p[1]},
                             {"@FirstFace", p[3]},
                             {"@ID", p[4]},
                             {"@MFO", std::atol(p[5].c_str())},
                             {"@NameFirma", p[6]},
                             {"@SecondFace", p[7]},
                             {"@CryptDLL", cryptDll},
                             {"@UpgradeVersion", std::atol(p[10].c_str())},
                             {"@MailPath", std::string("???")},
                             {"@MailPassword", mailPassword},
                             {"@IsUseRightsQuery", std::atol(p[14].c_str())},
                             {"@UNN", p[15]}})
            .rc;
    };
    EXPECT_EQ(1, update(p[9], "box^secret"));
    EXPECT_EQ(orn::db::kNotAdministrator, update("/tmp/evil.so", "box^secret"));
    bs.ShutConnection();
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM Passport WHERE MailPassword = 'box^secret' AND CryptDLL = '" +
                              p[9] + "'"));
}

// A signature is the signing's: B writes no row himself, signs only with his
// own key whose certificate an administrator trusts, gets the right that
// certificate gives whatever he asks for, and his own certificate row gives
// him nothing until an administrator trusts it. A signature taken away takes
// the query out of the sending states, and a type that asks two rights still
// needs its second officer.
TEST_F(OfficeUserLimits, ASignatureIsTheSigningsOwn) {
    ASSERT_EQ(
        1,
        dbtest::Call(a, "AddUser", {{"login_name", user + "c"}, {"passwd", std::string("c-chosen-1")}}).rc);
    ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                              {{"Officer", 3L},
                               {"LoginName", user + "c"},
                               {"Name", std::string("C")},
                               {"KeyName", std::string("KC")}})
                     .rc);
    ASSERT_EQ(1, Lang(a, "INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
                         "('KC', '3', 2, 0, 0), ('KA', '9', 12, 0, 0)"));
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    const std::string mine = NewQuery(bs, 9, 2), draft = NewQuery(a, 9, 1);
    auto b = Direct(user, "b-chosen-1");
    ExpectRefused(*b, {
                          {"a signature typed on his order",
                           "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, KeyID) VALUES (" +
                               mine + ", 0, '12', 0, 'x', 'K1')"},
                          {"a signature typed on another's draft",
                           "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, KeyID) VALUES (" +
                               draft + ", 0, '1', 0, 'x', 'KA')"},
                          {"a right of his own", "UPDATE OrnQuerySign SET SignRight = '12'"},
                          {"a certificate row that counts",
                           "INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
                           "('K1', '1', 12, 0, 0)"},
                      });
    // The signing's function: another's key, or a key of no trusted
    // certificate, is refused; his own gives its certificate's right.
    auto sign = [&](const std::string& id, const std::string& key, const std::string& right) {
        return dbtest::Call(bs, "OrnSaveSign",
                            {{"QueryID", std::atol(id.c_str())},
                             {"Num", 0L},
                             {"Sign", std::string("signature")},
                             {"SignRight", right},
                             {"KeyID", key}})
            .rc;
    };
    EXPECT_EQ(orn::db::kKeyNotTrusted, sign(mine, "KA", "12")) << "the administrator's key";
    EXPECT_EQ(orn::db::kKeyNotTrusted, sign(mine, "KC", "2")) << "another officer's key";
    // His registration of a key of his personal number with the right 12
    // waits for the administrator and registers nothing.
    ASSERT_EQ(1, Lang(a, "UPDATE Officers SET SerialNumber = '2' WHERE OfficerID = 2"));
    auto registerKey = [](MarvoSql& sql, long right) {
        return dbtest::Call(sql, "OrnSUOK_CERTS_INSERT",
                            {{"@OPENKEYID", std::string("KB")},
                             {"@OWNER1", std::string("B")},
                             {"@OWNER2", std::string("B")},
                             {"@SERIALNUMBER", std::string("2")},
                             {"@SIGNRIGHT", right}})
            .rc;
    };
    EXPECT_EQ(1, registerKey(bs, 12));
    EXPECT_EQ(
        1,
        Count(a, "SELECT count(*) FROM SUOK_CERTS WHERE OpenKeyID = 'KB' AND SignRight = 12 AND State = 2"));
    EXPECT_TRUE(
        dbtest::Call(bs, "OrnSUOK_CERTS_SELECTBYKEY", {{"@OPENKEYID", std::string("KB")}}).rows.empty());
    EXPECT_EQ(orn::db::kKeyNotTrusted, sign(mine, "KB", "12")) << "his certificate not yet trusted";
    EXPECT_EQ(orn::db::kAlreadyExists, registerKey(bs, 12)) << "registered twice";
    auto byKey = dbtest::Call(bs, "OrnSUOK_CERTS_SELECTBYKEY", {{"@OPENKEYID", std::string("K1")}});
    ASSERT_EQ(1u, byKey.rows.size());
    EXPECT_EQ("1", byKey.rows[0][5]);
    EXPECT_EQ(1, sign(mine, "K1", "12"));
    EXPECT_EQ(1, sign(draft, "K1", "12")) << "a co-signer of the draft he sees";
    EXPECT_EQ(2, Count(a, "SELECT count(*) FROM OrnQuerySign WHERE SignRight = '1' AND KeyID = 'K1'"));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnQuerySign WHERE SignRight <> '1'"));

    // Ready to send with it; the signature taken away takes the order back,
    // short of a signature (28).
    EXPECT_EQ(1, SetState(bs, mine, 17));
    b->Exec("DELETE FROM OrnQuerySign WHERE QueryID = " + mine);
    EXPECT_EQ(28, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + mine));

    // Two rights: B's first leaves it waiting, C's second makes it ready.
    ASSERT_EQ(1, Lang(a, "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'second')"));
    EXPECT_EQ(1, sign(mine, "K1", "12"));
    EXPECT_NE(1, SetState(bs, mine, 17));
    bs.ShutConnection();
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, (user + "c").c_str(), "c-chosen-1"));
    EXPECT_EQ(1, dbtest::Call(cs, "OrnSaveSign",
                              {{"QueryID", std::atol(mine.c_str())},
                               {"Num", 0L},
                               {"Sign", std::string("second")},
                               {"SignRight", std::string("1")},
                               {"KeyID", std::string("KC")}})
                     .rc);
    EXPECT_EQ(1, SetState(cs, mine, 17));
    cs.ShutConnection();
    EXPECT_EQ(17, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + mine));

    // The administrator's registration of the key B registered trusts it,
    // with the right he gives; then it signs for B.
    EXPECT_EQ(1, registerKey(a, 1));
    EXPECT_EQ(
        1,
        Count(a, "SELECT count(*) FROM SUOK_CERTS WHERE OpenKeyID = 'KB' AND State = 0 AND SignRight = 1"));
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    const std::string another = NewQuery(bs, 9, 2);
    EXPECT_EQ(1, sign(another, "KB", "12"));
    bs.ShutConnection();
    EXPECT_EQ(
        1,
        Count(a, "SELECT count(*) FROM OrnQuerySign WHERE KeyID = 'KB' AND SignRight = '1' AND QueryID = " +
                     another));
}

// The states, the IDs and the counters are the server's: B moves queries
// only along the client's steps, stores his queries under the counter's next
// ID as his own officer's, and sets no sequence; the administrator removes
// any query.
TEST_F(OfficeUserLimits, QueriesMoveAlongTheClientsStepsUnderTheServersIDs) {
    // The administrator's order, answered by the bank, and his letter
    // (hidden from B) answered and moved to the archive.
    const std::string answered = NewQuery(a, 9, 1), draft = NewQuery(a, 9, 1), letter = NewQuery(a, 201, 1);
    for (const std::string& id : {answered, letter}) {
        Sign(a, id);
        ASSERT_EQ(1, SetState(a, id, 17));
        ASSERT_EQ(1, SetState(a, id, 13));
        ASSERT_EQ(1, dbtest::Call(a, "OrnQueryAnswerInsert",
                                  {{"@ID", std::atol(id.c_str())}, {"@OutputParam", std::string("Result=1")}})
                         .rc);
        ASSERT_EQ(1, SetState(a, id, 4));
    }
    ASSERT_EQ(1, dbtest::Call(a, "OrnDeleteQuerys",
                              {{"bFlagDel", 1L}, {"bDelToArch", 1L}, {"Type", 201L}, {"State", 4L}})
                     .rc);
    ASSERT_EQ(1, Count(a, "SELECT count(*) FROM OrnQueryArc WHERE ID = " + letter));
    const std::string live = NewQuery(a, 201, 1); // a live letter hidden from B
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), "b-chosen-1"));
    const std::string mine = NewQuery(bs, 9, 2);
    bs.ShutConnection();
    auto b = Direct(user, "b-chosen-1");
    const std::string next = "(SELECT orn_take_query_id())";
    ExpectRefused(
        *b,
        {
            {"an answered order made ready again", "UPDATE OrnQuery SET Status = 17 WHERE ID = " + answered},
            {"an answered order made prepared", "UPDATE OrnQuery SET Status = 16 WHERE ID = " + answered},
            {"his order never sent accepted", "UPDATE OrnQuery SET Status = 4 WHERE ID = " + mine},
            {"another's draft accepted", "UPDATE OrnQuery SET Status = 4 WHERE ID = " + draft},
            {"his order handed to the bank", "UPDATE OrnQuery SET Status = 13 WHERE ID = " + mine},
            {"a query stored accepted",
             "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (" + next + ", 9, 2, 4)"},
            {"the ID of an archived order",
             "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (" + letter + ", 9, 2, 16)"},
            {"the greatest ID", "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES "
                                "(9223372036854775807, 9, 2, 16)"},
            {"a query of every officer",
             "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (" + next + ", 9, -1, 16)"},
            {"his query given another's ID", "UPDATE OrnQuery SET ID = " + letter + " WHERE ID = " + mine},
            {"his query given to another officer", "UPDATE OrnQuery SET Officer = 1 WHERE ID = " + mine},
            {"an archive row of a live hidden letter",
             "INSERT INTO OrnQueryArc(ID, QueryType, Officer, Status) VALUES (" + live + ", 9, 2, 16)"},
        });
    // A sequence he draws from, never sets: every sequence of the database.
    std::vector<std::string> sequences;
    {
        PgStatement st(*b, "SELECT sequencename FROM pg_catalog.pg_sequences WHERE schemaname = 'public'");
        while (st.Step())
            sequences.push_back(orn::db::AsText(st.Column(0)));
    }
    EXPECT_NE(sequences.end(), std::find(sequences.begin(), sequences.end(), "ornquerystatehistory_num_seq"));
    for (const std::string& seq : sequences)
        EXPECT_THROW(b->Exec("SELECT setval('" + seq + "', 1)"), DbError) << seq;
    EXPECT_NO_THROW(b->Exec("SELECT nextval('ornquerystatehistory_num_seq')"));
    // The archived order's answer, signature and history stay with it, hidden.
    for (const char* table : {"OrnQueryAnswer", "OrnQuerySign", "OrnQueryStateHistory"})
        EXPECT_EQ(0, Count(*b, std::string("SELECT count(*) FROM ") + table + " WHERE QueryID = " + letter))
            << table;
    // His group's role is still he.
    b->Exec("SET ROLE " + name + "_users");
    EXPECT_THROW(b->Exec("UPDATE OrnQuery SET Status = 4 WHERE ID = " + mine), DbError) << "as his group";
    b->Exec("RESET ROLE");
    // His own steps, directly as through the program.
    for (long status : {20L, 16L, 28L, 16L})
        EXPECT_NO_THROW(
            b->Exec("UPDATE OrnQuery SET Status = " + std::to_string(status) + " WHERE ID = " + mine))
            << status;
    EXPECT_NO_THROW(
        b->Exec("INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES (" + next + ", 9, 2, 16)"));
    b.reset();
    EXPECT_EQ(4, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + answered));
    EXPECT_EQ(16, Count(a, "SELECT Status FROM OrnQuery WHERE ID = " + draft));
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnQuery WHERE Officer = -1 OR ID > 100000000"));
    // The administrator restores the archive and removes any query.
    EXPECT_EQ(1, dbtest::Call(a, "OrnRestoreQuery", {{"QueryType", 201L}}).rc);
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnQuery WHERE ID = " + letter));
    EXPECT_EQ(1, Lang(a, "DELETE FROM OrnQuery WHERE ID = " + mine));
}

// Accounts are the administrators' and the exchange's: B adds none, changes
// no shared account, and the statements of an account taken from him stay
// hidden whatever row of its numbers there is.
TEST_F(OfficeUserLimits, AccountsAndTheirStatementsFollowTheRights) {
    ASSERT_EQ(1,
              Lang(a, "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, IsOpen) VALUES "
                      "(3012, 11111111, 1, 933, -1, 1), (3012, 22222222, 2, 933, -1, 1), "
                      "(3012, 22222222, 2, 840, -1, 1)"));
    ASSERT_EQ(1, Lang(a, "INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, Officer, IsBYB, IsAccess) "
                         "VALUES (3012, 22222222, 2, 2, 1, 0)"));
    ASSERT_EQ(1, Lang(a, "INSERT INTO Zu_Statement(AccBalance, AccClient, AccKey, IsTotal, Officer) VALUES "
                         "(3012, 22222222, 2, 1, 1)"));
    auto b = Direct(user, "b-chosen-1");
    ExpectRefused(
        *b, {
                {"the taken account in another currency",
                 "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, IsOpen) VALUES "
                 "(3012, 22222222, 2, 978, 2, 1)"},
                {"a shared account changed", "UPDATE OrnAccounts SET IsOpen = 0 WHERE AccClient = 11111111"},
                {"a shared account removed", "DELETE FROM OrnAccounts WHERE AccClient = 11111111"},
            });
    EXPECT_EQ(1, Count(*b, "SELECT count(*) FROM OrnAccounts WHERE AccClient = 22222222"))
        << "the currency one";
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM Zu_Statement WHERE AccClient = 22222222"));
    b.reset();
    EXPECT_EQ(3, Count(a, "SELECT count(*) FROM OrnAccounts WHERE IsOpen = 1 AND AccClient IN (11111111, "
                          "22222222)"));
    // The administrator's program adds accounts.
    EXPECT_EQ(
        1, dbtest::Call(a, "OrnAccountsInsert",
                        {{"@Account", std::string("3012333333333")}, {"@Currency", 933L}, {"@Officer", -1L}})
               .rc);
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnAccounts WHERE AccClient = 33333333"));
}

// The tables every workstation reads, B does not write; and what the
// exchange no longer works on (an answered order), its reading functions do
// not read for a holder of the mail's task.
TEST_F(OfficeUserLimits, TheExchangeReadsOnlyWhatItWorksOnAndNoTableIsLeftOpen) {
    {
        auto b = Direct(user, "b-chosen-1");
        ExpectRefused(
            *b,
            {
                {"an upgrade marked applied",
                 "INSERT INTO OrnUpgradeApplied(Name, Applied) VALUES ('u1', '2026')"},
                {"a received file", "INSERT INTO OrnFiles(DateIn, Path) VALUES ('2026', '/tmp/x')"},
                {"a register document's parameter",
                 "INSERT INTO OrnCR_ReestrDocParams(ReestrID, Num, IDParam, Value) VALUES (1, 1, 'x', 'y')"},
                {"an account's IBAN",
                 "INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr, IsBYB) "
                 "VALUES ('BY00', 3012, 1, 1, 933, 1)"},
                {"the bank's accounts", "INSERT INTO BankAccounts(ClientID, AccBalance, AccClient, AccKey) "
                                        "VALUES (1, 3012, 1, 1)"},
                {"the account requests", "INSERT INTO BankAccountRequests(ID, ClientID) VALUES (1, 1)"},
                {"an error text", "UPDATE Errors SET Text = 'x'"},
                {"the document kinds", "INSERT INTO DocTypes(ID, Name) VALUES (99999, 'x')"},
                {"the additional parameters' setup",
                 "INSERT INTO AddParamsSetup(TypeObject, ParamID) VALUES (1, 'evil')"},
                {"the bank directory", "INSERT INTO OrnRusBanks(BIC) VALUES ('x')"},
                {"the currencies", "UPDATE CurrencyNames SET Main1 = 'x'"},
                {"the calendar", "INSERT INTO Calendar(Day, IsWork) VALUES ('2099-01-01', 1)"},
                {"the budget codes", "INSERT INTO BudgetPayCodes(Chapter, Article) VALUES (999, 999)"},
            });
    }
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
    const std::string letter = NewQuery(a, 201, 1);
    Sign(a, letter);
    ASSERT_EQ(1, SetState(a, letter, 17));
    ASSERT_EQ(1, SetState(a, letter, 13));
    ASSERT_EQ(1, dbtest::Call(a, "OrnQueryAnswerInsert",
                              {{"@ID", std::atol(letter.c_str())}, {"@OutputParam", std::string("Result=1")}})
                     .rc);
    auto b = Direct(user, "b-chosen-1");
    EXPECT_EQ(1, Count(*b, "SELECT count(*) FROM orn_exchange_answers(" + letter + ")")) << "waiting";
    b.reset();
    ASSERT_EQ(1, SetState(a, letter, 4));
    b = Direct(user, "b-chosen-1");
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM orn_exchange_answers(" + letter + ")"));
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM orn_exchange_queries(" + letter + ")"));
    // With the mail's task he notes the files the exchange took, as it does.
    EXPECT_NO_THROW(b->Exec("INSERT INTO OrnFiles(DateIn, Path) VALUES ('2026', '/tmp/y')"));
    b.reset();
    EXPECT_EQ(1, Lang(a, "INSERT INTO OrnUpgradeApplied(Name, Applied) VALUES ('u1', '2026')"));
    EXPECT_EQ(1, Lang(a, "INSERT INTO OrnFiles(DateIn, Path) VALUES ('2026', '/tmp/x')"));
}

} // namespace
