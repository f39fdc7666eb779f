// The mail module as the bank and a user meet it: orders ready to send go to
// the loopback bank signed and encrypted, the bank answers, the next session
// stores the answers; bad bank mail is refused without harm.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <set>
#include <thread>
#include <mutex>
#include <cstdio>

#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/checkmsgbox.h"
#include "mail/container.h"
#include "platform/win/codepage.h"
#include "mail/maildialog.h"
#include "mail/mailreport.h"
#include "mail/paramsheet.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "mail/reserveservers.h"
#include "pluginlib/classloader.h"
#include "outside/wimborant/mailparampage.h"
#include "mail/reservedlg.h"
#include "mail/resource.h"
#include "mail/calllist.h"
#include "mail/delayras.h"
#include "mail/tuneras.h"
#include "database/tests/db_helpers.h"
#include "mail/filemanager.h"
#include "platform/win/clock.h"
#include "mail/mailmodule.h"
#include "mail/querywnd.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "pluginlib/smallcontrols.h"
#include "platform/grid/gridinput.h"
#include "jorrinth_fixture.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "mailworld.h"
#include "realcrypto.h"
#include "testing/heldstep.h"
#include "testing/envvar.h"
#include "testing/installation.h"
#include "testing/tempdir.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/menu.h"
#include "crypto/vespiran.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

#include <filesystem>
#include <set>
#include <fstream>
#include <iterator>

using CLIENT_SQUERY::sQuery;
using namespace mailtest;

namespace {

// The session's own key signs only what no rule asks an officer's signature
// of, and a stored signature goes only as the signature of the key its row
// names: of three orders of one text, the one its officer signed goes; the
// one with no signature and the one holding his signature's bytes under
// another key ("CKEY") stay ready with the error, each named in the log and
// the report. Once no rule asks for a signature, the unsigned one goes signed
// by the session; the borrowed signature still does not.
TEST_F(MailWorld, AnOrderGoesOnlyWithItsOfficersOwnSignatures) {
    const long genuine = NewOrder(17);
    sQuery q;
    q.QueryType = kType;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = 17;
    q.AddParam(sInputParam(0, 0, "Summa", "100.00"));
    q.AddParam(sInputParam(0, 0, "Purpose", "оплата"));
    sQuery other = q;
    ASSERT_EQ(1, q.Insert(&test::database(), 1));
    ASSERT_EQ(1, other.Insert(&test::database(), 1));
    const long unsignedOrder = q.ID, borrowed = other.ID;
    Sql(("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, KeyID, "
         "DateSign) SELECT " +
         std::to_string(borrowed) +
         ", Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, 'CKEY', DateSign FROM OrnQuerySign WHERE "
         "QueryID = " +
         std::to_string(genuine))
            .c_str());
    RunSession(1, 0);
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(18, Load(genuine).Err.Status);
    const std::string log = inst.dir().read("mail.log");
    const struct {
        long id;
        const char* why;
    } refused[] = {{unsignedOrder, "он не подписан подписями, которых требуют правила подписей его типа"},
                   {borrowed, "подпись, записанная под ключом CKEY, сделана другим ключом (DEMO)"}};
    for (const auto& r : refused) {
        // Held in the step it had, never handed to the bank, with the signature's error.
        const sQuery after = Load(r.id);
        EXPECT_TRUE(after.Err.Status == 17 || after.Err.Status == 9) << r.id << ": " << after.Err.Status;
        EXPECT_EQ(6, after.Err.ErrorType) << r.id;
        const std::string named = "(ID = " + std::to_string(r.id) + ") не отправлен: ";
        const size_t at = log.find(named);
        ASSERT_NE(std::string::npos, at) << Cp1251ToUtf8(log);
        EXPECT_EQ(at + named.size(), log.find(r.why, at)) << Cp1251ToUtf8(log);
    }
    bank.ClearReceived();
    Sql("DELETE FROM OrnSignRules");
    RunSession(1, 0);
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_NE(std::string::npos, bank.Received()[0].find("DOCSEND " + std::to_string(unsignedOrder)));
    EXPECT_EQ(18, Load(unsignedOrder).Err.Status);
    EXPECT_NE(18, Load(borrowed).Err.Status);
}

// A signed order made ready past the signing rules (the signature of a user
// they ask came after, or the state was written around the step) is held
// before it goes: it stays with the error, and the log names the signature it
// lacks. Once the rule asks it no more, it goes. An order an administrator
// signed (whom the steps do not hold to the rules, and whose key carries no
// right the rules of rights ask) goes without them; the users the rules
// require it still needs.
TEST_F(MailWorld, ASignedOrderShortOfASignatureTheRulesAskStaysWithItsReason) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (57, 'Контролер', '')");
    const std::string type = std::to_string(kType);
    const struct {
        const char* what;
        std::vector<std::string> rules; // the administrator's, after the order went ready
        bool byUser;                    // its signature written as a user's (57), around the step
        const char* missing;            // the signature the log names; null: it goes at once
        const char* lifted;             // what lets it go
    } cases[] = {
        {"a user the rules require", {"INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) "
                                      "VALUES (57, 0, " + type + ", 2)"},
         false, "Контролер", "DELETE FROM OrnQueryTypeSign"},
        // The right of the office's own rule, "Первая подпись", which the
        // administrator's key does not carry.
        {"a right the rules ask, the order an administrator's", {}, false, nullptr, "SELECT 1"},
        {"a right the rules ask, the order a user's", {}, true, "Первая подпись", "DELETE FROM OrnSignRules"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        bank.ClearReceived();
        const long order = NewOrder(17);
        for (const std::string& rule : k.rules)
            Sql(rule.c_str());
        if (k.byUser) Sql(("UPDATE OrnQuerySign SET Officer = 57 WHERE QueryID = " + std::to_string(order)).c_str());
        RunSession(1, 0);
        if (k.missing) {
            EXPECT_EQ(0u, bank.ReceivedCount());
            const sQuery held = Load(order);
            EXPECT_TRUE(held.Err.Status == 17 || held.Err.Status == 9) << held.Err.Status;
            EXPECT_EQ(6, held.Err.ErrorType);
            const std::string log = inst.dir().read("mail.log");
            EXPECT_NE(std::string::npos, log.find("(ID = " + std::to_string(order) +
                                                  ") не отправлен: не хватает подписей, которых требуют правила "
                                                  "подписей его типа: " + k.missing))
                << Cp1251ToUtf8(log);
            Sql(k.lifted);
            RunSession(1, 0);
        } else {
            Sql(k.lifted);
        }
        EXPECT_EQ(1u, bank.ReceivedCount());
        EXPECT_EQ(18, Load(order).Err.Status);
    }
}

TEST_F(MailWorld, OrdersReadyToSendReachTheBankAndTheNextSessionStoresItsAnswers) {
    long ready1 = NewOrder(17), ready2 = NewOrder(17, "2500.50"), prepared = NewOrder(16);
    GetGlobalData()->ModeReport = 0;
    RunSession();
    ASSERT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(18, Load(ready1).Err.Status);
    EXPECT_EQ(18, Load(ready2).Err.Status);
    EXPECT_EQ(16, Load(prepared).Err.Status); // listed, never sent
    EXPECT_TRUE(bank.sawStartTls);
    EXPECT_FALSE(bank.sawAuthInClear);
    // The run is over: the automatic mode and the officer selection are back.
    EXPECT_EQ(0, IsAutoMode());
    EXPECT_EQ(0, GetGlobalData()->ModeReport);

    RunSession();
    EXPECT_EQ(1, Load(ready1).Err.Status);
    EXPECT_EQ(1, Load(ready2).Err.Status);
    EXPECT_EQ(2u, bank.ReceivedCount()); // nothing sent twice
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(2u, answered.size());
    // Time, Result, the query, client and state the bank's lines name, and the signer's three lines,
    // for each order.
    EXPECT_EQ(16, Count("SELECT count(*) FROM OrnQueryAnswer"));
    EXPECT_EQ(2, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'KeySign=BANKKEY'"));
}

// A session whose database cannot be reached as it starts, or whose query
// types could not be read, receives and sends nothing: the bank's answer stays
// on the bank's server (it is not filed as a message of no known type), the
// orders stay as they were, and the user and the log are told why. The next
// session, with the database back, takes the answer and sends the orders.
TEST_F(MailWorld, ASessionWithoutItsDatabaseTakesNothingFromTheBankAndSendsNothing) {
    const std::string setup = inst.dir().read("Setup.ini");
    // On the server the table is renamed by the cluster's owner: the office's
    // users may not alter its tables.
    auto owner = [&](const char* sql) {
        if (test::OnDatabaseServer())
            test::ServerOwnerSql(sql);
        else
            Sql(sql);
    };
    struct Case {
        const char* what;
        std::function<void()> takeAway, giveBack;
    } cases[] = {
        {"the database cannot be reached",
         [&] {
             // A server that is not there; a database file where no folder can be made.
             if (test::OnDatabaseServer())
                 inst.writeIni("Setup.ini", "Database", "Port", "1");
             else
                 inst.writeIni("Setup.ini", "Database", "File", "Setup.ini/client.db");
         },
         [&] { inst.writeFile("Setup.ini", setup); }},
        {"the query types cannot be read",
         [&] { owner("ALTER TABLE OrnQueryTypes RENAME TO OrnQueryTypesAway"); },
         [&] { owner("ALTER TABLE OrnQueryTypesAway RENAME TO OrnQueryTypes"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long sent = NewOrder(18), ready = NewOrder(17);
        char subject[64], content[96];
        std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", sent);
        // Each answer the bank's own: a signed text is taken once.
        std::snprintf(content, sizeof content, "^Time=16.12.2026 09:%02ld:00^Result=Принято^", sent % 60);
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", BankSeal(test::Bound(content, sent, 1), "BANKKEY")}}));
        const size_t received = bank.ReceivedCount(), waiting = bank.Mailbox().size();
        boxes.clear();
        c.takeAway();
        RunSession();
        c.giveBack();
        EXPECT_EQ(waiting, bank.Mailbox().size());
        EXPECT_EQ(received, bank.ReceivedCount());
        EXPECT_EQ(18, Load(sent).Err.Status);
        EXPECT_EQ(17, Load(ready).Err.Status);
        EXPECT_FALSE(inst.dir().exists("tmp/FilesFromBank"));
        bool told = false;
        for (const auto& b : boxes)
            told = told || b.text.Find("Сеанс почты не проведен") >= 0;
        EXPECT_TRUE(told);
        EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("Сеанс почты не проведен"));

        RunSession();
        // Only the answer to the order this session sent waits now.
        EXPECT_EQ(1u, bank.Mailbox().size());
        EXPECT_EQ(1, Load(sent).Err.Status);
        EXPECT_EQ(18, Load(ready).Err.Status);
        EXPECT_EQ(received + 1, bank.ReceivedCount());
    }
}

// A workstation with no mail password it can read (the passport's kept for
// another workstation, none of its own): the session connects to nothing and
// says, in the window and the log, where the password is set; the order waits
// and goes once it is set.
TEST_F(MailWorld, ASessionWithoutAMailPasswordConnectsToNothing) {
    const long ready = NewOrder(17);
    // The passport's log-on as the office's administrator stores it, from
    // this profile or another workstation's.
    auto storeLogon = [&](const char* logon, const std::string& profile) {
        const auto was = test::Env("ORN_PROFILE");
        if (!profile.empty()) test::PutEnv("ORN_PROFILE", profile);
        Passport p = *GetPassport();
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "%s", logon);
        MarvoSql* user = MainConnection;
        MainConnection = &test::adminDatabase(inst);
        EXPECT_EQ(1, UpdatePassport(p));
        MainConnection = user;
        test::PutEnv("ORN_PROFILE", was);
    };
    std::atomic<int> commands{0};
    bank.OnCommand([&](const std::string&) { ++commands; });
    test::TempDir other("orn-ws1");
    const struct {
        const char* what;
        const char* logon;
        std::string profile;
    } cases[] = {{"kept for another workstation", "client^secret", other.native("profile.ini")},
                 {"no password", "client^", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeLogon("", "");
        storeLogon(c.logon, c.profile);
        WriteProfileMailPassword("DEMO", "");
        boxes.clear();
        RunSession();
        EXPECT_EQ(0, commands.load()) << "something went to the bank's servers";
        std::vector<CString> said;
        for (const auto& b : boxes)
            if (b.caption == "Ошибка") said.push_back(b.text);
        ASSERT_EQ(1u, said.size());
        for (const char* part : {"нет пароля почты", "\"Параметры почты\""})
            EXPECT_GE(said[0].Find(part), 0) << Cp1251ToUtf8(said[0].GetString());
        EXPECT_EQ(17, Load(ready).Err.Status);
    }
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("нет пароля почты"));
    bank.OnCommand(nullptr);
    // Set at this workstation, it serves the next session.
    storeLogon("client^secret", "");
    RunSession();
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_NE(17, Load(ready).Err.Status);
}

// The database goes from under the session as it takes the bank's answers
// (its table of queries gone, as a server that stops fails every read): a
// failed look-up is no answer that the query was deleted. The session stops
// receiving there, offers nothing to delete and takes nothing off the bank's
// server, sends nothing, says the database was lost and tells its caller it
// did not run; the next session stores the answers and sends the order.
TEST_F(MailWorld, ADatabaseLostAsTheAnswersComeLeavesThemAtTheBank) {
    auto owner = [&](const char* sql) {
        if (test::OnDatabaseServer())
            test::ServerOwnerSql(sql);
        else
            Sql(sql);
    };
    const long first = NewOrder(18), second = NewOrder(18), ready = NewOrder(17);
    for (long id : {first, second})
        DeliverAnswer(id);
    // The user takes every box's default: OK would delete what is offered.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    std::atomic<bool> away{false};
    bank.OnCommand([&](const std::string& verb) {
        if (verb == "RETR" && !away.exchange(true)) owner("ALTER TABLE OrnQuery RENAME TO OrnQueryAway");
    });
    long arrived = 0;
    RunSession(1, 1, &arrived);
    bank.OnCommand(nullptr);
    ASSERT_TRUE(away);
    owner("ALTER TABLE OrnQueryAway RENAME TO OrnQuery");
    EXPECT_EQ(2u, bank.Mailbox().size()) << "an answer was taken off the bank's server";
    EXPECT_EQ(0u, bank.ReceivedCount());
    EXPECT_NE(0, arrived & brennox::kArrivedDatabaseLost);
    bool told = false;
    for (const auto& b : boxes) {
        EXPECT_LT(b.text.Find("удалены из базы"), 0) << b.text.GetString();
        EXPECT_LT(b.text.Find("Удалить"), 0) << b.text.GetString();
        told = told || b.text.Find("потеряно соединение с базой данных") >= 0;
    }
    EXPECT_TRUE(told);
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("потеряно соединение с базой данных"));
    EXPECT_EQ(18, Load(first).Err.Status);
    EXPECT_EQ(17, Load(ready).Err.Status);

    arrived = 0;
    RunSession(1, 1, &arrived);
    EXPECT_EQ(0, arrived & brennox::kArrivedDatabaseLost);
    EXPECT_EQ(1, Load(first).Err.Status);
    EXPECT_EQ(1, Load(second).Err.Status);
    EXPECT_EQ(18, Load(ready).Err.Status);
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(1u, bank.Mailbox().size()); // the answer to the order just sent
}

// An order that went and whose sent mark was not stored keeps its session's
// claim, marked so: the bank's answer to it is taken, and the claim goes with it.
TEST_F(MailWorld, TheAnswerToAnOrderThatWentUnmarkedIsTakenAndSettlesItsClaim) {
    const long id = NewOrder(17);
    Sql(("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (" + std::to_string(id) +
         ", 'elsewhere/1/a/sent', strftime('%Y-%m-%d %H:%M:%S', 'now'))")
            .c_str());
    DeliverAnswer(id);
    RunSession(0, 1);
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnSendClaims"));
}

// The bank's answer to an order is stored (by another session, as an agent
// receiving at the same moment would) after the order went and before the
// sending session stores its sent mark: the answer's state stays, and only
// the order that had no answer yet is marked sent.
TEST_F(MailWorld, AnAnswerStoredBeforeItsSentMarkKeepsItsState) {
    const long answered = NewOrder(17), other = NewOrder(17);
    bank.OnReceive([&](const std::string& raw) {
        CMailMessage m;
        long id = 0;
        char code[32] = {};
        if (!m.Parse(raw) || std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
            id != answered)
            return;
        MarvoSql session;
        ASSERT_TRUE(session.CreateConnect());
        long status = 7, header = 1;
        session.SetProcCmd("OrnQueryUpdate");
        session.SetParam("@ID", &id);
        session.SetParam("@Status", &status);
        session.SetParam("@UpdateHeader", &header);
        EXPECT_EQ(1, session.ExecProc());
    });
    RunSession(1, 0);
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(7, Load(answered).Err.Status);
    EXPECT_EQ(18, Load(other).Err.Status);
}

// On the server a user holds his orders' rows in an open transaction (he
// stores them and has not committed), in another program or in a window of
// the session's own program (whose claims and marks are then not his to roll
// back), or another session holds the marks of
// the answers it stores: the session waits for neither longer than the
// exchange's own short wait, and takes every other answer and marks every
// other order sent. A held order's answer stays on the bank's server, the
// log naming who holds it, and a held ready order is passed over at its
// claim, unsent and told, for a later session; an
// answer whose mark another session holds is left to it without an ERROR
// line. Once they let go, the next session takes what was left, and no
// order reaches the bank twice.
TEST_F(MailWorld, ARowOrAMarkHeldElsewhereHoldsUpNoOtherAnswerOrOrder) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "rows are held on the server";
    // Whether the bank's server holds an answer to the order.
    auto waiting = [&](long id) {
        for (const std::string& raw : bank.Mailbox()) {
            CMailMessage m;
            long answered = 0;
            char code[32] = {};
            if (m.Parse(raw) && std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &answered) == 2 &&
                answered == id)
                return true;
        }
        return false;
    };
    auto idsOf = [](const std::vector<long>& ids) {
        std::string text;
        for (long id : ids)
            text += (text.empty() ? "" : ", ") + std::to_string(id);
        return text;
    };
    struct Case {
        const char* what;
        bool rows; // the user holds the rows of the held orders; else the owner holds every mark
        bool here; // in a window of the session's own program, on its thread (its program connection)
    } cases[] = {{"a user holds his orders' rows", true, false},
                 {"a window of this program holds them", true, true},
                 {"another session holds the marks", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long heldAnswered = NewOrder(18), heldReady = NewOrder(17);
        const long freeAnswered = NewOrder(18), freeReady = NewOrder(17);
        DeliverAnswer(heldAnswered);
        if (c.rows) DeliverAnswer(freeAnswered);
        const size_t received = bank.ReceivedCount();
        inst.writeFile("mail.log", "");
        MarvoSql other;
        MarvoSql& user = c.here ? *MainConnection : other;
        std::unique_ptr<test::ServerHold> marks;
        if (c.rows) {
            if (!c.here) {
                ASSERT_TRUE(test::ConnectAsAnotherProgram(user));
            }
            user.SetLangCmd("begin transaction HOLD");
            ASSERT_EQ(1, user.ExecProc());
            user.SetLangCmd(
                ("UPDATE OrnQuery SET Status = Status WHERE ID IN (" + idsOf({heldAnswered, heldReady}) + ")")
                    .c_str());
            ASSERT_EQ(1, user.ExecProc());
        } else {
            marks = test::HoldInServerDatabase("LOCK TABLE OrnMailProcessed IN EXCLUSIVE MODE");
        }
        RunSession(c.rows ? 1 : 0, 1);
        const std::string log = inst.dir().read("mail.log");
        // Every ERROR line says why, in the user's words.
        EXPECT_EQ(std::vector<std::string>{}, ErrorsWithoutReason(log)) << Cp1251ToUtf8(log);
        EXPECT_EQ(18, Load(heldAnswered).Err.Status);
        EXPECT_TRUE(waiting(heldAnswered)) << "the held order's answer stays at the bank";
        if (c.rows) {
            EXPECT_EQ(1, Load(freeAnswered).Err.Status);
            EXPECT_EQ(18, Load(freeReady).Err.Status);
            EXPECT_EQ(17, Load(heldReady).Err.Status);
            // The held order is passed over at its claim, told, and left for
            // a later session: it never went while he holds it, so no mark
            // of it waited for his row.
            EXPECT_EQ(received + 1, bank.ReceivedCount());
            EXPECT_EQ(0, Count(("SELECT count(*) FROM OrnSendClaims WHERE QueryID = " + std::to_string(heldReady))
                                   .c_str()));
            const std::string passed = "Запрос ID=" + std::to_string(heldReady) + " не отправлен: его изменяет";
            EXPECT_NE(std::string::npos, log.find(passed)) << Cp1251ToUtf8(log);
            EXPECT_EQ(std::string::npos,
                      log.find("\"Отправлен\" ID=" + std::to_string(heldReady) + " - ERROR"))
                << Cp1251ToUtf8(log);
            EXPECT_FALSE(waiting(freeAnswered));
            EXPECT_NE(std::string::npos, log.find("Ее держит сеанс пользователя")) << Cp1251ToUtf8(log);
            // A session that meets the held row again, as the agents' and the
            // other workstations' do while the user keeps it, says why too.
            DeliverAnswer(heldAnswered);
            RunSession(0, 1);
            const std::string again = inst.dir().read("mail.log");
            EXPECT_EQ(std::vector<std::string>{}, ErrorsWithoutReason(again)) << Cp1251ToUtf8(again);
            EXPECT_EQ(18, Load(heldAnswered).Err.Status);
            user.SetLangCmd("rollback transaction HOLD");
            EXPECT_EQ(1, user.ExecProc());
        } else {
            EXPECT_EQ(std::string::npos, log.find("ERROR")) << Cp1251ToUtf8(log);
            EXPECT_NE(std::string::npos, log.find("ответ сохраняет другой сеанс связи")) << Cp1251ToUtf8(log);
            marks.reset();
        }
        RunSession();
        EXPECT_EQ(std::vector<std::string>{}, ErrorsWithoutReason(inst.dir().read("mail.log")));
        EXPECT_EQ(1, Load(heldAnswered).Err.Status);
        if (c.rows) {
            EXPECT_EQ(18, Load(heldReady).Err.Status) << "the order left goes once he lets it go";
        }
        EXPECT_FALSE(waiting(heldAnswered));
        // Every order reached the bank once.
        std::multiset<long> sent;
        for (const std::string& raw : bank.Received()) {
            CMailMessage m;
            long id = 0;
            char code[32] = {};
            if (m.Parse(raw) && std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) == 2)
                sent.insert(id);
        }
        for (long id : {heldReady, freeReady})
            EXPECT_EQ(1u, sent.count(id)) << id;
    }
}

// After a restore the bank's answers to orders made after the backup find
// no query in the database: they stay on the bank's server, the office's
// record of those orders, and are listed as answers to queries not in this
// database, whatever the user answers; an answer to a query deleted before
// the backup is offered for deletion as before.
TEST_F(MailWorld, AfterARestoreAnswersToOrdersMadeAfterTheBackupStayAtTheBank) {
    const long deleted = NewOrder(18);
    NewOrder(16); // the backup's last
    Sql(("DELETE FROM OrnQuery WHERE ID = " + std::to_string(deleted)).c_str());
    const long last = Count("SELECT max(ID) FROM OrnQuery");
    // As scripts/restore-database marks the restored database.
    ASSERT_EQ(1, test::OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('restored:" +
                                std::to_string(last) + ":" + std::to_string(last + 100) +
                                "', '2026-12-31 10:00:00')"));
    const long afterBackup = last + 7;
    DeliverAnswer(deleted);
    DeliverAnswer(afterBackup);
    std::vector<CString> told;
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text);
        return IDOK; // delete what may be deleted
    });
    RunSession(0, 1);
    bool listed = false;
    for (const CString& text : told)
        listed = listed || (text.Find("нет в этой базе данных") >= 0 &&
                            text.Find(("ID запроса " + std::to_string(afterBackup)).c_str()) >= 0);
    EXPECT_TRUE(listed);
    ASSERT_EQ(1u, bank.Mailbox().size()) << "only the answer to the deleted query goes";
    CMailMessage kept;
    ASSERT_TRUE(kept.Parse(bank.Mailbox()[0]));
    EXPECT_NE(-1, kept.m_sSubject.Find(std::to_string(afterBackup).c_str())) << kept.m_sSubject.GetString();
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("нет в этой базе данных"));
    // The next session lists it again, and asks to delete nothing.
    told.clear();
    RunSession(0, 1);
    listed = false;
    for (const CString& text : told) {
        listed = listed || text.Find(("ID запроса " + std::to_string(afterBackup)).c_str()) >= 0;
        EXPECT_EQ(-1, text.Find("Удалить")) << Cp1251ToUtf8(text);
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(1u, bank.Mailbox().size());
}

// The database server cuts every connection of the workstation and of the
// running exchange (its restart, a network's cut): the workstation stores
// its next order, and the exchange's next session sends it and takes the
// bank's answers, each on connections made again, without a restart.
TEST_F(MailWorld, AfterTheServerCutItsConnectionsTheWorkstationStoresAndTheExchangeSends) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "a connection to cut is the server's";
    const long first = NewOrder(17);
    RunSession(1, 0);
    ASSERT_EQ(18, Load(first).Err.Status);
    test::CutDatabaseConnections();
    const long second = NewOrder(17);
    ASSERT_NE(0, second);
    RunSession();
    EXPECT_EQ(18, Load(second).Err.Status);
    EXPECT_EQ(1, Load(first).Err.Status);
    test::CutDatabaseConnections();
    RunSession();
    EXPECT_EQ(1, Load(second).Err.Status);
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_TRUE(bank.Mailbox().empty());
}

// The bank's server drops the connection as an order's envelope comes: that
// order is not marked sent and goes in the next session, the others go over
// a new connection, and the bank has each once.
TEST_F(MailWorld, AConnectionDroppedMidSessionLeavesOnlyItsOrderForTheNextSession) {
    std::vector<long> orders;
    for (int i = 0; i < 5; ++i)
        orders.push_back(NewOrder(17));
    bank.dropAtMail = 3;
    RunSession(1, 0);
    std::vector<long> left;
    for (long id : orders) {
        const long status = Load(id).Err.Status;
        if (status != 18) left.push_back(id);
        EXPECT_TRUE(status == 18 || status == 14) << id << " in " << status;
    }
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(4u, bank.ReceivedCount());
    EXPECT_EQ(2, bank.smtpConnections.load());
    RunSession(1, 0);
    std::set<std::string> subjects;
    for (const std::string& raw : bank.Received()) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse(raw));
        subjects.insert(m.m_sSubject.str());
    }
    EXPECT_EQ(5u, bank.ReceivedCount());
    EXPECT_EQ(5u, subjects.size()); // none twice
    for (long id : orders)
        EXPECT_EQ(18, Load(id).Err.Status) << id;
}

// The transport's notices of a message reach the log in their order, each
// order's sending on one line that ends with its mark, whatever way they
// cross to the engine window.
TEST_F(MailWorld, TheLogTellsEachOrdersSendingOnItsOwnLine) {
    const long first = NewOrder(17), second = NewOrder(17, "2500.50");
    RunSession(1, 0);
    const std::string log = inst.dir().read("mail.log");
    std::vector<std::string> sends;
    for (size_t at = log.find(" : Отправка - "); at != std::string::npos;
         at = log.find(" : Отправка - ", at + 1))
        sends.push_back(log.substr(at, log.find("\r\n", at) + 2 - at));
    ASSERT_EQ(2u, sends.size()) << Cp1251ToUtf8(log);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(" : Отправка - ...Подготовка...Заголовок...Сообщение...100%...OK!!...Установка состояния "
                  "\"Отправлен\" ID=" +
                      std::to_string(i == 0 ? first : second) + " - OK.\r\n",
                  sends[i]);
}

// A sent mark the database refuses is told so on the order's own line,
// never "OK": the line is written once the mark's store is done.
TEST_F(MailWorld, TheLogSaysASentMarkIsStoredOnlyOnceItIs) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the refusal is the embedded database's trigger";
    const long first = NewOrder(17), second = NewOrder(17, "2500.50");
    test::AdminSql("CREATE TRIGGER refuse_sent BEFORE UPDATE OF Status ON OrnQuery WHEN NEW.Status = 18 "
                   "BEGIN SELECT RAISE(ABORT, 'the disk refuses the mark'); END");
    RunSession(1, 0);
    test::AdminSql("DROP TRIGGER refuse_sent");
    const std::string log = inst.dir().read("mail.log");
    for (long id : {first, second}) {
        const std::string line = "...Установка состояния \"Отправлен\" ID=" + std::to_string(id) + " - ";
        const size_t at = log.find(line);
        ASSERT_NE(std::string::npos, at) << Cp1251ToUtf8(log);
        EXPECT_EQ(0u, log.compare(at + line.size(), 5, "ERROR")) << Cp1251ToUtf8(log);
        EXPECT_EQ(std::string::npos, log.find(line + "OK")) << Cp1251ToUtf8(log);
        EXPECT_NE(18, Load(id).Err.Status);
    }
}

// The log goes to the file its settings name at each write, and makes its
// folder again when it went.
TEST_F(MailWorld, TheLogFollowsItsNameAndItsFolder) {
    CMailDialog dlg;
    dlg.LogType = 1;
    dlg.LogFile = inst.path("logs/a.log");
    dlg.WriteLog("one\r\n", 0);
    dlg.LogFile = inst.path("logs/b.log");
    dlg.WriteLog("two\r\n", 0);
    EXPECT_EQ("one\r\n", inst.dir().read("logs/a.log"));
    EXPECT_EQ("two\r\n", inst.dir().read("logs/b.log"));
    std::filesystem::remove_all(orn::path::NativeString(inst.path("logs")));
    dlg.WriteLog("three\r\n", 0);
    EXPECT_EQ("three\r\n", inst.dir().read("logs/b.log"));
}

// A log that cannot be opened is told at once with its name, and the write
// answers its failure.
TEST_F(MailWorld, ALogThatCannotBeWrittenIsToldWithItsName) {
    inst.writeFile("logs/taken.log/inside", "a folder where the log would be");
    CMailDialog dlg;
    dlg.LogType = 1;
    dlg.LogFile = inst.path("logs/taken.log");
    ui.answer(IDOK);
    EXPECT_EQ(-1, dlg.WriteLog("one\r\n", 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("Не могу открыть для записи файл :\r\n" + inst.path("logs/taken.log"), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
    dlg.LogFile = inst.path("logs/free.log");
    EXPECT_EQ(1, dlg.WriteLog("two\r\n", 0));
    EXPECT_EQ(1u, ui.messages().size());
    // A link planted under the log's name is never followed.
    inst.writeFile("kept.txt", "somebody's file");
    std::filesystem::create_symlink(orn::path::NativeString(inst.path("kept.txt")),
                                    orn::path::NativeString(inst.path("logs/linked.log")));
    dlg.LogFile = inst.path("logs/linked.log");
    ui.answer(IDOK);
    EXPECT_EQ(-1, dlg.WriteLog("three\r\n", 0));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ("Не могу открыть для записи файл :\r\n" + inst.path("logs/linked.log"), ui.messages()[1].text);
    EXPECT_EQ("somebody's file", inst.dir().read("kept.txt"));
}

TEST_F(MailWorld, ReceiveOnlyAndSendOnlyRunsDoOnlyTheirHalf) {
    long id = NewOrder(17);
    RunSession(0, 1);
    EXPECT_EQ(0u, bank.ReceivedCount());
    EXPECT_EQ(17, Load(id).Err.Status);
    RunSession(1, 0);
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(1u, bank.Mailbox().size()); // the answer waits for a receiving run
}

// Nobody is there to ask in the unattended session: a message whose
// signature fails stays on the server for the user, the log and the list of
// refused answers say why, and the session goes on with the next message and
// the orders.
TEST_F(MailWorld, BadBankAnswersAreRefusedWithoutHarm) {
    long id = NewOrder(13);
    const long answered = NewOrder(18), waiting = NewOrder(17);
    auto deliver = [&](const char* subject, const std::string& container) {
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", container}}));
    };
    // A container whose length points past its end, a forged signature, an answer to an unknown query.
    std::string truncated = BankSeal("^Result=1^", "BANKKEY");
    truncated[0] = '\x7f';
    char subject[64];
    std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
    deliver(subject, truncated);
    deliver(subject, BankSeal("^Result=forged^", "BADKEY"));
    deliver(subject, BankSeal("^Result=forged again^", "BADKEY"));
    deliver("DOCANS 999999 1 0 0", BankSeal("^Result=1^", "BANKKEY"));
    std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", answered);
    deliver(subject,
            BankSeal(test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", answered, 1), "BANKKEY"));
    RunSession(); // a question no script answers would fail the test
    EXPECT_EQ(13, Load(id).Err.Status);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id));
    EXPECT_EQ(1, Load(answered).Err.Status);
    EXPECT_EQ(18, Load(waiting).Err.Status);
    EXPECT_EQ(5u, bank.Mailbox().size()); // the four kept, and the answer to the order sent
    const std::string log = Cp1251ToUtf8(inst.dir().read("mail.log"));
    EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8("ошибка ЭЦП"))) << log;
    EXPECT_EQ(std::string::npos, log.find(Cp1251ToUtf8("Удалить сообщение из почты"))) << log;
    bool reported = false, listed = false;
    for (auto& b : boxes) {
        reported = reported || b.text.Find("-ID запроса: 999999") >= 0;
        listed = listed || b.text.Find("Отклонены ответы банка") >= 0;
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(listed);
}

// The user's own session asks about a message whose signature fails; "No"
// for all keeps the next one without asking.
TEST_F(MailWorld, TheUserDecidesAboutAnAnswerWhoseSignatureFails) {
    long id = NewOrder(13);
    char subject[64];
    std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
    for (const char* text : {"^Result=forged^", "^Result=forged again^"})
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", BankSeal(text, "BADKEY")}}));
    int asked = 0;
    ui.onDialog("Предупреждение", [&](test::Dialog& d) {
        ++asked;
        d.pump(); // the question waits for its user, however long the user takes
        ASSERT_FALSE(d.ended());
        d.check(IDC_CHECKMESSAGEBOX_CHECK);
        d.click(IDNO);
    });
    // The session ends with its summary; the user leaves the mail.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.caption == "Отчет по отправке/приему сообщений" ? IDYES : IDNO;
    });
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ(1, asked);
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("...Нет для всех"));
    EXPECT_EQ(13, Load(id).Err.Status);
    EXPECT_EQ(2u, bank.Mailbox().size());
}

// An answer met while the key device is out: the user's session asks to
// connect it and opens the answer again once he says it is in; Cancel leaves
// the answer on the bank's server; the agent's session asks nobody, and the
// answer stays with the reason in the log.
TEST_F(MailWorld, AnAnswerMetWithTheKeyDeviceOutIsOpenedOnceTheUserConnectsIt) {
    HMODULE crypto = LoadLibrary("TestCrypto.dll");
    ASSERT_NE(nullptr, crypto) << orn::module::LastLoadError();
    auto device = reinterpret_cast<void (*)(int)>(GetProcAddress(crypto, "TestCryptoSetDeCodingResult"));
    ASSERT_NE(nullptr, device);
    const CString device17 = "Устройство не подключено!\nПодключите и нажмите OK!";
    const struct {
        const char* name;
        bool agent;
        int rc;              // the decryption's answer while the device is out
        const char* caption; // of the question
        const char* text;
        int answer;
        long status;
    } cases[] = {
        {"connected, OK", false, -17, "iButton", device17, IDOK, 1},
        {"Cancel", false, -17, "iButton", device17, IDCANCEL, 18},
        {"the agent's session", true, -17, "iButton", device17, 0, 18},
        // Edition 9 asks for the key itself.
        {"edition 9, the key inserted", false, 27, "Криптозащита", "Вставьте ключ криптозащиты.", IDOK, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        if (c.rc == 27) {
            Passport p = *GetPassport();
            std::snprintf(p.BankName, sizeof p.BankName, "%s", "ОАО \"ИНВЕСТОР\"");
            MarvoSql* user = MainConnection;
            MainConnection = &test::adminDatabase(inst);
            UpdatePassport(p);
            MainConnection = user;
            *GetPassport() = p;
        }
        const long id = NewOrder(18);
        const size_t kept = bank.Mailbox().size();
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
        bank.Deliver(test::MakeBankMessage(
            "bank@bank.example", "client@demo.example", subject, "",
            {{"a.cod", BankSeal(test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", id, 1), "BANKKEY")}}));
        device(c.rc);
        int asked = 0;
        ui.onMessage([&](const test::MessageRecord& m) {
            boxes.push_back(m);
            if (m.caption == c.caption) {
                ++asked;
                EXPECT_EQ(CString(c.text), m.text);
                EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), m.buttons());
                // Asked again while the device stays out; the second time it is in.
                if (c.answer == IDOK && asked == 2) device(0);
                return c.answer;
            }
            if (m.text.Find("Удалить необработанные") >= 0) return IDCANCEL;
            if (m.caption == "Отчет по отправке/приему сообщений") return IDYES;
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        // What the user decides of a message that could not be opened: it stays.
        ui.onDialog("Предупреждение", [&](test::Dialog& d) { d.click(IDNO); });
        if (c.agent) {
            RunSession(0, 1);
        } else {
            ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
                d.click(IDOK);
                d.pumpUntil([&] { return d.ended(); });
            });
            EXPECT_EQ(0, Brennox());
        }
        device(0);
        EXPECT_EQ(c.agent ? 0 : c.answer == IDOK ? 2 : 1, asked);
        EXPECT_EQ(c.status, Load(id).Err.Status);
        // Opened, it goes, and those kept before with it; else it stays with them.
        EXPECT_EQ(c.status == 1 ? 0u : kept + 1, bank.Mailbox().size());
        if (c.agent) {
            const std::string log = inst.dir().read("mail.log");
            EXPECT_NE(std::string::npos, log.find("Устройство не подключено!")) << Cp1251ToUtf8(log);
        }
    }
    FreeLibrary(crypto);
}

TEST_F(MailWorld, QueryCreatedByTheBankIsStoredWithItsAnswersInOneStep) {
    std::string good = test::Bound(
        "^PER_SEND=1^QueryType=25^Acc=3012123456789^INPARAM=Summa=5.00^PER_SEND=0^Result=Новый^", 0, 13);
    std::string bad =
        test::Bound("^PER_SEND=1^QueryType=25^Acc=3012000000001^INPARAM=Summa=5.00^Result=Новый^", 0, 13);
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "DOCANS 0 13 0 0", "",
                                       {{"a.cod", BankSeal(good, "BANKKEY")}}));
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "DOCANS 0 13 0 0", "",
                                       {{"a.cod", BankSeal(bad, "BANKKEY")}}));
    long before = Count("SELECT count(*) FROM OrnQuery");
    RunSession(0, 1);
    EXPECT_EQ(before + 1, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(1,
              Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = (SELECT max(ID) FROM OrnQuery) AND "
                    "OutputParam LIKE 'Result=%'"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = 0"));
    // The malformed one ends no block: the block's own checks refuse it, and it goes with its log line.
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("ERROR: DOCANS 0 13 0 0"));
}

// An account of the bank's IBAN table: no balance part, the account's number and key, its currency.
constexpr const char* kIbanAccount = "BY20ALFA30120000000000000840";

TEST_F(MailWorld, TheSubjectCarriesTheAccountIdentifierUnlessTheBankSaysOtherwise) {
    Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN) VALUES (0, 42, 3, 840, "
        "'BY20ALFA30120000000000000840')");
    struct Case {
        const char* setting; // the bank's subject setting, none when null
        const char* tail;
    } cases[] = {{nullptr, " BY20ALFA30120000000000000840_840"},
                 {"2", " BY20ALFA30120000000000000840_840"},
                 {"1", " BY20ALFA30120000000000000840"}};
    for (const Case& c : cases) {
        Sql("DELETE FROM AnalyticCodes WHERE AnalyticType = 810 AND AnalyticCode = 31");
        if (c.setting) {
            MarvoSql& sql = test::database();
            sql.SetLangCmd(
                "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 810, 31, 1, @Name)");
            sql.SetParam("@Name", c.setting);
            ASSERT_EQ(1, sql.ExecProc());
        }
        const sQuery q = Load(NewOrder(17, "100.00", Account(0L, 42L, 3L)));
        bank.ClearReceived();
        RunSession(1, 0);
        ASSERT_EQ(1u, bank.ReceivedCount()) << c.tail;
        CMailMessage sent;
        ASSERT_TRUE(sent.Parse(bank.Received()[0]));
        CString tail;
        tail.Format("DOCSEND %ld%s", q.ID, c.tail);
        EXPECT_EQ(tail, sent.m_sSubject);
    }
}

// The host's look-up of the national account behind an IBAN, counting its calls.
std::atomic<int> g_ibanLookups{0};
int TestIbanLookup(const char* iban, const char*, long currency, sIBANNative& out, MarvoSql*) {
    ++g_ibanLookups;
    if (std::strcmp(iban, kIbanAccount) != 0) return 0;
    out.lCurrency = currency ? currency : 840;
    out.lAccClient = 42;
    out.lAccKey = 3;
    return 1;
}

TEST_F(MailWorld, AQueryTheBankCreatesForAnIbanGetsTheAccountOfTheLookUp) {
    Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN) VALUES (0, 42, 3, 840, "
        "'BY20ALFA30120000000000000840')");
    const auto formats = SETUP_IBANS::GetFormats();
    const auto native = SETUP_IBANS::GetNativeFormat();
    const sIBANOptions options(SETUP_IBANS::GetDefaultFlags(), SETUP_IBANS::GetDefaultCountry(),
                               SETUP_IBANS::GetDefaultBank());
    SETUP_IBANS setup(formats, options, native, TestIbanLookup, nullptr);
    long mode = GetGlobalData()->IbanMode;
    GetGlobalData()->IbanMode = 1;
    auto deliver = [&](const std::string& acc, const char* summa = "5.00") {
        std::string content =
            "^PER_SEND=1^QueryType=25^Acc=" + acc + "^INPARAM=Summa=" + summa + "^PER_SEND=0^Result=1^";
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "DOCANS 0 13 0 0", "",
                                           {{"a.cod", BankSeal(test::Bound(content, 0, 13), "BANKKEY")}}));
    };
    // The same IBAN with another identifier is looked up again; an unknown IBAN is dropped.
    deliver(std::string(kIbanAccount) + "_840");
    deliver(std::string(kIbanAccount) + "_840",
            "6.00"); // another document: the same document again is stored once
    deliver(std::string(kIbanAccount) + "_978");
    deliver("BY99ALFA30120000000000000000_840");
    g_ibanLookups = 0;
    long before = Count("SELECT count(*) FROM OrnQuery");
    RunSession(0, 1);
    GetGlobalData()->IbanMode = mode;
    SETUP_IBANS restore(formats, options, native, nullptr, nullptr);
    EXPECT_EQ(3, g_ibanLookups.load());
    EXPECT_EQ(before + 3, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(3,
              Count("SELECT count(*) FROM OrnQuery WHERE AccBalance = 0 AND AccClient = 42 AND AccKey = 3"));
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("Не найден идентификатор счета BY99"));
    EXPECT_TRUE(bank.Mailbox().empty());
}

extern "C" char** environ;

// Sessions in processes of their own, one of them killed where the bank sees
// a chosen command: afterwards every order has reached the bank once and its
// answer is stored once.
TEST_F(MailWorld, ASessionKilledAnywhereLosesNothingAndRepeatsNothing) {
    struct Point {
        const char* verb;
        int occurrence;
    } points[] = {{"MAIL", 1}, {"DATA", 2}, {"DELIVERED", 1}, {"DELIVERED", 3},
                  {"RETR", 2}, {"DELE", 1}, {"DELE", 3},      {"QUIT", 2}};
    const std::string helper = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    int round = 0;
    for (const auto& point : points) {
        SCOPED_TRACE(std::string(point.verb) + " " + std::to_string(point.occurrence));
        Sql("DELETE FROM OrnQuery");
        bank.ClearReceived();
        while (!bank.Mailbox().empty())
            RunSession(0, 1); // leftovers of the previous round
        std::vector<long> orders;
        for (int i = 0; i < 3; ++i)
            orders.push_back(NewOrder(17));
        std::atomic<pid_t> child{0};
        std::atomic<int> seen{0};
        std::atomic<bool> killed{false};
        auto strike = [&](const std::string& verb) {
            if (verb == point.verb && ++seen == point.occurrence && child) {
                killed = true;
                kill(child, SIGKILL);
            }
        };
        bank.OnCommand(strike);
        auto answer = bank.HandledCount();
        bank.OnReceive([&, answer](const std::string& raw) {
            CMailMessage m;
            m.Parse(raw);
            long id = 0;
            char code[32] = {};
            std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id);
            char subject[64];
            std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage(
                "bank@bank.example", "client@demo.example", subject, "",
                {{"a.cod", BankSeal(test::Bound("^Time=16.12.2026 10:00:00^Result=1^", id, 1), "BANKKEY")}}));
            strike("DELIVERED"); // delivered, not yet acknowledged to the client
        });
        for (int session = 0; session < 4; ++session) {
            char* argv[] = {const_cast<char*>(helper.c_str()), nullptr};
            pid_t pid = 0;
            ASSERT_EQ(0, posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ));
            child = pid;
            int status = 0;
            waitpid(pid, &status, 0);
            child = 0;
        }
        bank.OnCommand(nullptr);
        EXPECT_TRUE(killed);
        EXPECT_EQ(answer + 3, bank.HandledCount()); // each order once, whatever was repeated on the wire
        for (long id : orders) {
            EXPECT_EQ(1, Load(id).Err.Status) << id;
            EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam "
                               "= 'Result=1'",
                               &id))
                << id;
        }
        EXPECT_TRUE(bank.Mailbox().empty());
        ++round;
    }
}

// The engine of a dialog without a window, as the handlers of bank mail see it.
struct Engine {
    CMailDialog dialog{nullptr};
    CQueryWnd& wnd = dialog.m_wndQuery;
    Engine() { wnd.InitExchange(&dialog); }
};

// The status line names the count of messages to send where the transport
// told it (a local folder's round), and no count where it did not (the
// server's road, one message at a time).
TEST_F(MailWorld, TheSendingStatusNamesOnlyACountItKnows) {
    Engine e;
    e.wnd.TransportNotice(101, 0, nullptr);
    EXPECT_EQ(CString("Отправляется сообщение 1..."), e.dialog.m_sStatus);
    e.wnd.TransportNotice(108, 3, nullptr);
    e.wnd.TransportNotice(101, 0, nullptr);
    EXPECT_EQ(CString("Отправляется сообщение 1 из 3..."), e.dialog.m_sStatus);
}

TEST_F(MailWorld, UpdatesAreUnpackedOnlyWhenSignedWithTheBanksKey) {
    std::string zip = Zip({{"Ornbase.txt", "new build"}});
    struct Case {
        const char* name;
        const char* signer; // null: a bare archive
        long result;
        bool unpacked;
    } cases[] = {
        {"upd.SGN", "BANKKEY", 0, true},
        {"upd.rar", nullptr, -1, false},    // not signed at all
        {"upd.SGN", "OTHERKEY", -1, false}, // a valid signature, not the bank's
        {"upd.SGN", "BANKKEY2", -1, false}, // a key whose name holds the bank's
        {"upd.SGN", "XBANKKEY", -1, false},
        {"upd.SGN", "BADKEY", -1, false},        // a signature that does not verify
        {"..\\..\\upd.SGN", "BANKKEY", 0, true}, // the name's last part, inside the upgrade folder
        {"..", "BANKKEY", -1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(inst.dir().native("Upgrades"), ec);
        Engine e;
        std::string package = c.signer
                                  ? Le32(static_cast<uint32_t>(Signed(zip, c.signer).size())) +
                                        Signed(zip, c.signer) + Le32(static_cast<uint32_t>(zip.size())) + zip
                                  : zip;
        CMailMessage m = BankFile("UPGRADE", c.name, package);
        EXPECT_EQ(c.result, e.wnd.HandleUpdateMessage(m));
        EXPECT_EQ(c.unpacked, inst.dir().exists("Upgrades/Ornbase.txt")) << inst.dir().read("mail.log");
        EXPECT_FALSE(inst.dir().exists("upd.SGN"));
        boxes.clear();
    }
}

// Whatever is refused never reaches the upgrade folder: what a signed package
// unpacked there stays as it was, and a package sent in parts waits elsewhere.
TEST_F(MailWorld, ARefusedUpdateLeavesTheUpgradeFolderAsTheSignedPackageLeftIt) {
    auto signedPackage = [](const std::string& zip, const char* key) {
        std::string sig = Signed(zip, key);
        return Le32(static_cast<uint32_t>(sig.size())) + sig + Le32(static_cast<uint32_t>(zip.size())) + zip;
    };
    auto upgrades = [&] {
        std::set<std::string> names;
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(inst.dir().native("Upgrades"), ec))
            names.insert(std::filesystem::relative(e.path(), inst.dir().native("Upgrades")).string());
        return names;
    };
    const std::set<std::string> installed = {"Ornbase.txt", "pkg", "pkg/Ornbase.dll"};
    auto handle = [&](const char* name, const std::string& data) {
        Engine e;
        CMailMessage m = BankFile("UPGRADE", name, data);
        return e.wnd.HandleUpdateMessage(m);
    };
    ASSERT_EQ(
        0, handle("upd.SGN",
                  signedPackage(Zip({{"Ornbase.txt", "new build"}, {"pkg/Ornbase.dll", "lib"}}), "BANKKEY")));
    ASSERT_EQ(installed, upgrades()) << inst.dir().read("mail.log");

    std::string evil = Zip({{"Ornbase.txt", "planted"}});
    struct Case {
        const char* what;
        const char* name;
        std::string data;
    } cases[] = {
        {"a file named like an unpacked one", "Ornbase.txt", "planted"},
        {"an unsigned archive", "upd.rar", evil},
        {"a package signed by another key", "upd.SGN", signedPackage(evil, "OTHERKEY")},
        {"a package whose signature does not verify", "upd.SGN", signedPackage(evil, "BADKEY")},
        {"a first part of two", "pkg.h00", "OrnUP_PART_1_OF_2\nparts.SGN\n" + evil},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handle(c.name, c.data);
        EXPECT_EQ(installed, upgrades());
        EXPECT_EQ("new build", inst.dir().read("Upgrades/Ornbase.txt"));
        boxes.clear();
    }
    // The parts waiting elsewhere still make a package with the last one.
    std::string next = Zip({{"Ornbase.txt", "next build"}});
    std::string whole = signedPackage(next, "BANKKEY");
    size_t half = whole.size() / 2;
    ASSERT_EQ(0, handle("pkg.h00", "OrnUP_PART_1_OF_2\nparts.SGN\n" + whole.substr(0, half)));
    ASSERT_EQ(0, handle("pkg.h01", "OrnUP_PART_2_OF_2\nparts.SGN\n" + whole.substr(half)))
        << inst.dir().read("mail.log");
    EXPECT_EQ("next build", inst.dir().read("Upgrades/Ornbase.txt"));
    EXPECT_EQ(installed, upgrades());
}

// Parts that do not make one package are refused at the join, naming the
// header field that does not fit, what it should be and what it is.
TEST_F(MailWorld, AJoinOfPartsThatDoNotFitNamesTheWrongField) {
    struct Case {
        const char* base;
        const char* first; // the header of the part waiting
        const char* told;
    } cases[] = {
        {"a", "OrnUP_PART_1_OF_2\nother.SGN\n",
         "указано не то имя исходного файла (должно быть parts.SGN, а указано other.SGN)"},
        {"b", "OrnUP_PART_2_OF_3\nparts.SGN\n",
         "указан не тот номер части обновления (должен быть 1 ,а указан 2)"},
        {"c", "OrnUP_PART_1_OF_3\nparts.SGN\n",
         "указано не то количество частей обновления (должно быть 2 ,а указано 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        boxes.clear();
        {
            Engine e;
            CMailMessage m =
                BankFile("UPGRADE", (std::string(c.base) + ".h00").c_str(), c.first + std::string("x"));
            ASSERT_EQ(0, e.wnd.HandleUpdateMessage(m)) << inst.dir().read("mail.log");
        }
        Engine e;
        CMailMessage m = BankFile("UPGRADE", (std::string(c.base) + ".h01").c_str(),
                                  std::string("OrnUP_PART_2_OF_2\nparts.SGN\ny"));
        e.wnd.HandleUpdateMessage(m);
        const auto told = std::find_if(boxes.begin(), boxes.end(), [](const test::MessageRecord& b) {
            return b.text.Find("Ошибочный заголовок") >= 0;
        });
        ASSERT_NE(boxes.end(), told);
        EXPECT_NE(-1, told->text.Find(c.told)) << Cp1251ToUtf8(told->text.GetString());
        EXPECT_NE(-1, told->text.Find((std::string(c.base) + ".h00").c_str()));
        EXPECT_EQ(CString("Ошибка"), told->caption);
    }
}

TEST_F(MailWorld, ANewBankKeyIsTakenOnlyFromTheBank) {
    std::string keyFile = inst.dir().native("saved.key");
    setenv("ORN_TESTCRYPTO_KEYFILE", keyFile.c_str(), 1);
    std::string record(332, 'K');
    struct Case {
        std::string data;
        bool saved;
    } cases[] = {
        {record + Signed(record, "BANKKEY"), true},   {record + Signed(record, "OTHERKEY"), false},
        {record + Signed(record, "BANKKEY2"), false}, {record.substr(0, 100), false},
        {record + std::string(5000, 'S'), false},
    };
    for (auto& c : cases) {
        std::filesystem::remove(keyFile);
        Engine e;
        CMailMessage m = BankFile("FILE_FROM_BANK", " bankkey.KEY ", c.data);
        EXPECT_EQ(0, e.wnd.HandleFileFromBank(m));
        EXPECT_EQ(c.saved, std::filesystem::exists(keyFile)) << c.data.size();
        EXPECT_FALSE(inst.dir().exists("Tmp/FilesFromBank/bankkey.KEY"));
    }
    unsetenv("ORN_TESTCRYPTO_KEYFILE");
    std::string log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos, log.find("подпись не принадлежит банку"));
    EXPECT_NE(std::string::npos, log.find("короче 332"));
}

TEST_F(MailWorld, FilesFromTheBankKeepOnlyTheirLastNamePart) {
    orn::profile::WriteString(section, "PathOrnFiles", inst.path("FromBank"));
    Engine e;
    CMailMessage climbing = BankFile("FILE_FROM_BANK", "..\\..\\statement.txt", "data");
    EXPECT_EQ(0, e.wnd.HandleFileFromBank(climbing));
    EXPECT_EQ("data", inst.dir().read("FromBank/statement.txt"));
    CMailMessage empty = BankFile("FILE_FROM_BANK", "..", "data");
    EXPECT_EQ(-1, e.wnd.HandleFileFromBank(empty));
}

TEST_F(MailWorld, ALinkPlantedWhereTheSendFileGoesIsNeverFollowed) {
    inst.writeFile("victim.txt", "keep me");
    long id = NewOrder(17);
    // The send file's name is predictable: a link waiting there must not be written through.
    std::filesystem::create_symlink(inst.dir().native("victim.txt"),
                                    inst.dir().native(("tmp/" + std::to_string(id) + ".cod").c_str()));
    RunSession(1, 0);
    EXPECT_EQ("keep me", inst.dir().read("victim.txt"));
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(18, Load(id).Err.Status);
}

TEST_F(MailWorld, AFileNamedByAQueryIsSentOnlyFromTheTextFolder) {
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (26, 'file', "
        "'FILESEND', 1)");
    inst.writeFile("secret.txt", "not for the bank");
    inst.writeFile("TXT/doc.txt", "for the bank");
    Engine e;
    e.wnd.m_sEMailClient = "client@demo.example";
    e.wnd.m_sEMailBank = "bank@bank.example";
    sQuery q;
    q.ID = 77;
    q.QueryType = 26;
    q.Err.Status = 17;
    q.AddParam(sInputParam(0, 0, "NameFile", "..\\secret.txt"));
    e.wnd.SendQuery(q);
    EXPECT_EQ(14, q.Err.Status);
    EXPECT_EQ(2, q.Err.ErrorType);
    EXPECT_EQ(0u, bank.ReceivedCount());
}

TEST_F(MailWorld, FilesOfAQueryGoEncryptedAndTheirWorkingCopiesGoOnceAllAreAttached) {
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (26, 'file', "
        "'FILESEND', 1)");
    auto table = [](std::vector<const char*> names) {
        std::string t;
        for (const char* n : names)
            t += std::string("FTFileName=") + n + "~FTFilePath=C:\\docs\\" + n + "~FTUser=u~FTEndAttach=1~";
        return t;
    };
    auto order = [&](const std::string& files) {
        sQuery q;
        q.QueryType = 26;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 17;
        q.AddParam(sInputParam(0, 0, "Summa", "1.00"));
        q.AddParam(sInputParam(0, 0, "_FTable", files.c_str()));
        return Store(q);
    };
    inst.writeFile("TXT/a.txt", "first file");
    inst.writeFile("TXT/b.txt", "second file");
    long both = order(table({"a.txt", "b.txt"}));
    RunSession(1, 0);
    ASSERT_EQ(1u, bank.ReceivedCount());
    CMailMessage sent;
    ASSERT_TRUE(sent.Parse(bank.Received()[0]));
    ASSERT_EQ(3u, sent.m_Attachments.size()); // the body, then each file
    std::string plain;
    ASSERT_TRUE(
        BankOpen(std::string(sent.m_Attachments[2].Data.begin(), sent.m_Attachments[2].Data.end()), plain));
    EXPECT_EQ("second file", plain);
    EXPECT_FALSE(inst.dir().exists("TXT/a.txt"));
    EXPECT_FALSE(inst.dir().exists("TXT/b.txt"));
    EXPECT_EQ(18, Load(both).Err.Status);

    // Two letters name one copy (the second a copy of the first): the first
    // sent leaves it for the second, which takes it to the bank too. The
    // copy stays while a stored letter names it (one sent may go again).
    bank.ClearReceived();
    inst.writeFile("TXT/shared.txt", "shared file");
    const long first = order(table({"shared.txt"})), second = order(table({"shared.txt"}));
    RunSession(1, 0);
    ASSERT_EQ(2u, bank.ReceivedCount());
    for (size_t i = 0; i < 2; ++i) {
        CMailMessage letter;
        ASSERT_TRUE(letter.Parse(bank.Received()[i]));
        ASSERT_EQ(2u, letter.m_Attachments.size());
        ASSERT_TRUE(BankOpen(
            std::string(letter.m_Attachments[1].Data.begin(), letter.m_Attachments[1].Data.end()), plain));
        EXPECT_EQ("shared file", plain) << i;
    }
    EXPECT_EQ(18, Load(first).Err.Status);
    EXPECT_EQ(18, Load(second).Err.Status);
    EXPECT_EQ("shared file", inst.dir().read("TXT/shared.txt"));

    // The second file is missing (gone since the signing): nothing is sent,
    // the first one's copy stays.
    bank.ClearReceived();
    inst.writeFile("TXT/c.txt", "third file");
    inst.writeFile("TXT/gone.txt", "fourth file");
    long broken = order(table({"c.txt", "gone.txt"}));
    std::filesystem::remove(inst.dir().native("TXT/gone.txt"));
    RunSession(1, 0);
    EXPECT_EQ(0u, bank.ReceivedCount());
    sQuery q = Load(broken);
    EXPECT_EQ(9, q.Err.Status);
    EXPECT_EQ(2, q.Err.ErrorType);
    EXPECT_TRUE(inst.dir().exists("TXT/c.txt"));
    bool told = false;
    for (auto& b : boxes)
        told = told || b.text.Find("Файла по указанному пути не существует") >= 0;
    EXPECT_TRUE(told);
    for (auto& entry : std::filesystem::directory_iterator(GetTmpDir()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("].cod")) << entry.path();
}

TEST_F(MailWorld, AFailedSendKeepsTheFilesOfAQueryForTheNextTry) {
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (26, 'file', "
        "'FILESEND', 1)");
    inst.writeFile("TXT/a.txt", "first file");
    sQuery q;
    q.QueryType = 26;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = 17;
    q.AddParam(sInputParam(0, 0, "Summa", "1.00"));
    q.AddParam(
        sInputParam(0, 0, "_FTable", "FTFileName=a.txt~FTFilePath=C:\\docs\\a.txt~FTUser=u~FTEndAttach=1~"));
    q.ID = Store(q);
    // The bank's server refuses the message: the query waits with its file.
    bank.rejectData = true;
    RunSession(1, 0);
    EXPECT_EQ(14, Load(q.ID).Err.Status);
    EXPECT_EQ("first file", inst.dir().read("TXT/a.txt"));
    // The next session sends it whole; only then the working copy goes.
    bank.rejectData = false;
    bank.ClearReceived();
    RunSession(1, 0);
    ASSERT_EQ(1u, bank.ReceivedCount());
    CMailMessage sent;
    ASSERT_TRUE(sent.Parse(bank.Received()[0]));
    ASSERT_EQ(2u, sent.m_Attachments.size());
    std::string plain;
    ASSERT_TRUE(
        BankOpen(std::string(sent.m_Attachments[1].Data.begin(), sent.m_Attachments[1].Data.end()), plain));
    EXPECT_EQ("first file", plain);
    EXPECT_EQ(18, Load(q.ID).Err.Status);
    EXPECT_FALSE(inst.dir().exists("TXT/a.txt"));
}

// Queries whose message carries a file: the file goes with it, or the query
// stays unsent and says which file is missing.
TEST_F(MailWorld, QueriesThatCarryAFileGoWithItOrNotAtAll) {
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (28, 'key', "
        "'KEYSEND', "
        "1), (128, 'certificate', 'CERTSEND', 0), (195, 'statistics', 'STATSEND', 0), (154, 'file', "
        "'FILESEND', 1)");
    // The edition names the passport's bank for the second group of file types.
    orn::profile::WriteInt("Mail", "NameFileBankCode2", GetPassport()->MFO % 1000);
    auto at = [&](const char* name) { return std::string(inst.path(name).GetString()); };
    const std::string request = at("req/key.p10");
    struct Case {
        const char* name;
        long type;
        std::vector<std::pair<const char*, std::string>> params;
        std::vector<std::pair<const char*, const char*>> files; // written before the session
        long status;                                            // after the session
        std::vector<std::string> sent;                          // the attachments, opened; none: not sent
    } cases[] = {
        {"a request file the query names, then the body",
         28,
         {{"FileName", request}},
         {{"req/key.p10", "REQUEST"}},
         18,
         {"REQUEST", std::string("^FileName=") + request + "^" + '\0'}},
        {"the request file missing", 28, {{"FileName", at("req/none.p10")}}, {}, 14, {}},
        {"the key's own file in TXT", 28, {{"KeyName", ".key"}}, {{"TXT/@.key", "OWN KEY"}}, 18, {"OWN KEY"}},
        {"a certificate", 128, {{"CertFileName", at("cert.cer")}}, {{"cert.cer", "CERT"}}, 18, {"CERT"}},
        {"the certificate missing", 128, {{"CertFileName", at("none.cer")}}, {}, 14, {}},
        {"statistics not there yet", 195, {{"Period", "1"}}, {}, 17, {}},
        {"statistics", 195, {{"Period", "1"}}, {{"StatLogNew.smt", "STAT"}}, 18, {"STAT"}},
        {"a file of the bank's own type",
         154,
         {{"NameFile", "doc.txt"}},
         {{"TXT/doc.txt", "DOC"}},
         18,
         {"^NameFile=doc.txt^", "DOC"}},
        {"a file of the bank's own type missing", 154, {{"NameFile", "gone.txt"}}, {}, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bank.ClearReceived();
        Sql("UPDATE OrnQuery SET Status = 13");
        std::error_code ec;
        std::filesystem::remove(inst.dir().native("StatLogNew.smt"), ec);
        sQuery q;
        q.QueryType = c.type;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        for (auto& [name, value] : c.params)
            q.AddParam(sInputParam(0, 0, name, value.c_str()));
        ASSERT_EQ(1, q.Insert(&test::database(), 1));
        for (auto& [path, data] : c.files) {
            std::string file = path;
            if (size_t at = file.find('@'); at != std::string::npos)
                file.replace(at, 1, std::to_string(q.ID));
            inst.writeFile(file.c_str(), data);
        }
        test::SignAsTheJournal(q, test::database());
        RunSession(1, 0);
        sQuery after = Load(q.ID);
        EXPECT_EQ(c.status, after.Err.Status) << after.Err.ErrorText.GetString();
        if (c.sent.empty()) {
            EXPECT_EQ(0u, bank.ReceivedCount());
            // The log names the missing file; statistics not there yet leave the query as it was.
            const std::string& missing = c.params[0].second;
            if (c.status != 17) {
                EXPECT_EQ(2, after.Err.ErrorType);
                EXPECT_NE(std::string::npos,
                          inst.dir().read("mail.log").find("ERROR: " + std::string(std::strerror(ENOENT))))
                    << missing;
                EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find(missing)) << missing;
            }
            continue;
        }
        ASSERT_EQ(1u, bank.ReceivedCount());
        CMailMessage sent;
        ASSERT_TRUE(sent.Parse(bank.Received()[0]));
        EXPECT_EQ(c.sent.size(), sent.m_Attachments.size());
        for (size_t i = 0; i < c.sent.size() && i < sent.m_Attachments.size(); ++i) {
            std::string data(sent.m_Attachments[i].Data.begin(), sent.m_Attachments[i].Data.end()), plain;
            EXPECT_EQ(c.sent[i], BankOpen(data, plain) ? plain : data) << i;
        }
    }
}

// A payment order that travels with a salary list waits while its list is not sent.
TEST_F(MailWorld, AnAccompanyingOrderIsNotSentWithoutItsList) {
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (9, 'order', "
        "'PAYSEND', "
        "1)");
    Engine e;
    e.wnd.m_nBankNo = 7;
    e.wnd.m_sEMailClient = "client@demo.example";
    e.wnd.m_sEMailBank = "bank@bank.example";
    sQuery list;
    list.ID = 500;
    list.QueryType = 60;
    list.Err.Status = 14;
    e.wnd.m_Queries.push_back(list);
    sQuery order;
    order.ID = 501;
    order.QueryType = 9;
    order.Err.Status = 17;
    order.AddParam(sInputParam(0, 0, "RefSalaryID", "500"));
    e.wnd.SendQuery(order);
    EXPECT_EQ(14, order.Err.Status);
    EXPECT_EQ(4, order.Err.ErrorType);
    EXPECT_EQ(-1, order.Err.Error);
    EXPECT_NE(-1, order.Err.ErrorText.Find("(ID = 500)"));
    EXPECT_EQ(1u, e.wnd.m_Queries.size());
}

// The client's account an order's text names is what the bank pays from:
// it goes only as the header's account (by its IBAN in any of its forms, or
// by its number), whatever the header's rights and journals let through; an
// order whose text names another is held with the reason and never reaches
// the transport.
TEST_F(MailWorld, AnOrderGoesOnlyFromItsHeadersAccount) {
    struct Case {
        const char* acc;
        bool goes;
    };
    const Case cases[] = {
        {"BY71DEMO30120012345678900933", true},
        {"BY71 DEMO 3012 0012 3456 7890 0933", true},
        {"by71demo30120012345678900933", true},
        {"3012123456789", true},
        {"3012 12345678 9", true},
        {"", true},
        {"BY20DEMO30120055555557000933", false},
        {"3012555555577", false},
        {"3012 12345678 8", false},
    };
    for (const Case& k : cases) {
        sQuery order;
        order.QueryType = 9;
        order.Account = ::Account(3012, 12345678, 9);
        order.IBAN.Set("BY71DEMO30120012345678900933");
        if (*k.acc) order.AddParam(sInputParam(0, 0, "Acc", k.acc));
        EXPECT_EQ(k.goes, CQueryWnd::TextAccountIsHeaders(order)) << k.acc;
        // A query without an account has nothing to hold the text to.
        order.Account = ::Account(0, 0, 0);
        order.IBAN.Set("");
        EXPECT_TRUE(CQueryWnd::TextAccountIsHeaders(order)) << k.acc;
    }
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (9, 'order', "
        "'PAYSEND', 1)");
    Engine e;
    e.wnd.m_sEMailClient = "client@demo.example";
    e.wnd.m_sEMailBank = "bank@bank.example";
    sQuery order;
    order.ID = 502;
    order.QueryType = 9;
    order.Err.Status = 17;
    order.Account = ::Account(3012, 12345678, 9);
    order.AddParam(sInputParam(0, 0, "Acc", "3012555555577"));
    e.wnd.SendQuery(order);
    EXPECT_EQ(14, order.Err.Status);
    EXPECT_EQ(1, order.Err.ErrorType);
    EXPECT_NE(-1, order.Err.ErrorText.Find("Счет клиента в тексте документа"));
    EXPECT_EQ(0u, bank.ReceivedCount());
}

// The tests' exchange class in the installation, writing what it gets to
// "exchange.log": type 555 receives and sends encrypted; type 556 sends its
// attachment as it stands.
void UseTestExchange(MailWorld& w) {
    // Its answers name nothing in their lines, as from a bank that does not sign them.
    w.OfficeBoundLines(false);
    w.inst.writeFile("Res/TestExchange.so", ReadFixture("TestExchange.so"));
    setenv("ORN_TESTEXCHANGE_LOG", w.inst.dir().native("exchange.log").c_str(), 1);
    w.Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, ShortText3, Option1, Option2, "
          "ExchangeClass, Module) VALUES (555, 'exchange', 'EXCHSEND', 'EXCHANS', 0, 1, 'CTestExchange', "
          "'TestExchange.dll'), (556, 'plain exchange', 'PLAINSEND', 'PLAINANS', 0, 0, 'CTestExchange', "
          "'TestExchange.dll')");
}

// A query type whose plug-in offers an exchange object: the bank's answer
// reaches the object decrypted, and what the object composes at the end of a
// session goes to the bank as it stands.
TEST_F(MailWorld, AnExchangeObjectGetsItsAnswersAndSendsWhatItComposes) {
    UseTestExchange(*this);
    bank.Deliver(test::MakeBankMessage(
        "bank@bank.example", "client@demo.example", "EXCHANS 0 1 0 0", "note",
        {{"a.cod", BankSeal("one^", "BANKKEY")}, {"b.cod", BankSeal("two^", "BANKKEY")}}));
    RunSession();
    unsetenv("ORN_TESTEXCHANGE_LOG");
    std::string seen = inst.dir().read("exchange.log");
    EXPECT_NE(std::string::npos, seen.find("_AttachFile1=4{one^}")) << seen;
    EXPECT_NE(std::string::npos, seen.find("_AttachFile2=4{two^}")) << seen;
    // The answers of type 555 are signed: the body, which nobody signed, is not handed over.
    EXPECT_EQ(std::string::npos, seen.find("_BodyMsg")) << seen;
    EXPECT_NE(std::string::npos, seen.find("NotifyQuery=1")) << seen;
    EXPECT_NE(std::string::npos, seen.find("Commit 0")) << seen;
    EXPECT_TRUE(bank.Mailbox().empty());
    ASSERT_EQ(2u, bank.ReceivedCount());
    std::vector<std::string> files;
    for (const std::string& raw : bank.Received()) {
        CMailMessage sent;
        ASSERT_TRUE(sent.Parse(raw));
        EXPECT_EQ(CString("EXCHSEND 7"), sent.m_sSubject);
        ASSERT_EQ(1u, sent.m_Attachments.size());
        files.emplace_back(sent.m_Attachments[0].Data.begin(), sent.m_Attachments[0].Data.end());
    }
    std::string opened;
    EXPECT_TRUE(BankOpen(files[0], opened));
    EXPECT_EQ("exchange-file", opened);
    EXPECT_EQ("exchange-file", files[1]);
}

// What an exchange object stored leaves its marks: the same document again,
// under its Message-ID or a new one or with a word of body added (which the
// object of a signed type never reads), is stored once.
TEST_F(MailWorld, AnExchangeObjectsDocumentThatComesAgainIsStoredOnce) {
    UseTestExchange(*this);
    auto deliver = [&](const char* body, const char* messageId) {
        bank.Deliver(demobank::ComposeBankMessage("bank@bank.example", "client@demo.example",
                                                  "EXCHANS 0 1 0 0", body,
                                                  {{"a.cod", BankSeal("one^", "BANKKEY")}}, messageId));
    };
    deliver("", "<doc.1@bank.example>");
    RunSession(0, 1);
    deliver("", "<doc.1@bank.example>");
    deliver("", "<doc.2@bank.example>");
    deliver("word", "<doc.3@bank.example>");
    RunSession(0, 1);
    unsetenv("ORN_TESTEXCHANGE_LOG");
    const std::string seen = inst.dir().read("exchange.log");
    size_t stored = 0;
    for (size_t at = seen.find("_AttachFile1="); at != std::string::npos;
         at = seen.find("_AttachFile1=", at + 1))
        ++stored;
    EXPECT_EQ(1u, stored) << seen;
    EXPECT_TRUE(bank.Mailbox().empty());
}

// A document nobody signed for the plain exchange type, under the Message-ID
// the bank then gives its signed document, leaves no mark the bank's is
// judged by: both reach their objects, in the agent's session.
TEST_F(MailWorld, AnExchangeObjectsSignedDocumentIsTakenAfterAnUnsignedOneUnderItsMessageId) {
    UseTestExchange(*this);
    bank.Deliver(demobank::ComposeBankMessage("bank@bank.example", "client@demo.example", "PLAINANS 0 1 0 0",
                                              "", {{"a.txt", "plain^"}}, "<doc.1@bank.example>"));
    RunSession(0, 1);
    bank.Deliver(demobank::ComposeBankMessage("bank@bank.example", "client@demo.example", "EXCHANS 0 1 0 0",
                                              "", {{"a.cod", BankSeal("one^", "BANKKEY")}},
                                              "<doc.1@bank.example>"));
    RunSession(0, 1);
    unsetenv("ORN_TESTEXCHANGE_LOG");
    const std::string seen = inst.dir().read("exchange.log");
    EXPECT_NE(std::string::npos, seen.find("_AttachFile1=6{plain^}")) << seen;
    EXPECT_NE(std::string::npos, seen.find("_AttachFile1=4{one^}")) << seen;
    EXPECT_TRUE(bank.Mailbox().empty());
}

class FakeDialler : public IDialler {
public:
    FakeDialler(std::vector<std::string>& calls, int connectAt) : m_calls(calls), m_connectAt(connectAt) {}
    BOOL IsConnected() override { return m_connected; }
    int Dial(const CString& entry, const CString&, const CString&, CString& error) override {
        m_calls.push_back(entry.str());
        if (static_cast<int>(m_calls.size()) == m_connectAt) return m_connected = true, 1;
        error = "busy";
        return 0;
    }
    BOOL HangUp() override { return m_connected = false, TRUE; }
    std::vector<CString> Entries() override { return {}; }

private:
    std::vector<std::string>& m_calls;
    int m_connectAt;
    bool m_connected = false;
};

TEST_F(MailWorld, DialUpFollowsTheCallListAndGivesUpWhenUnattended) {
    auto entry = [](const char* name, long calls, long barred) {
        sPhoneEntry e;
        e.Name = name;
        e.Calls = calls;
        e.NoCall = barred;
        return e;
    };
    struct Case {
        const char* name;
        const char* defaultRas;
        std::vector<sPhoneEntry> list;
        int connectAt;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {"nothing to dial", "", {}, 0, 0, {}},
        {"every entry barred", "   --- Нет ---   ", {entry("A", 2, 1), entry("B", 1, 1)}, 0, 0, {}},
        {"default redialled, bounded",
         "Bank",
         {},
         0,
         0,
         std::vector<std::string>(CMailDialog::kMaxAutoDialTurns, "Bank")},
        {"default, then the list, then the list again",
         "D",
         {entry("A", 2, 0), entry("B", 1, 0)},
         8,
         1,
         {"D", "A", "A", "B", "A", "A", "A", "B"}},
    };
    brennox::State().autoMode = 1;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        brennox::Transport().SetDialler(std::make_unique<FakeDialler>(calls, c.connectAt));
        CMailDialog dialog(nullptr);
        dialog.DefaultRAS = c.defaultRas;
        dialog.m_CallList = c.list;
        EXPECT_EQ(c.result, dialog.DialUp());
        EXPECT_EQ(c.calls, calls);
    }
    brennox::Transport().SetDialler(nullptr);
    brennox::EndAutoRun();
}

// A phone book of the test's own: its connections, and the calls made.
class PhoneBookDialler : public IDialler {
public:
    explicit PhoneBookDialler(std::vector<CString> entries) : m_entries(std::move(entries)) {}
    BOOL IsConnected() override { return m_connected; }
    int Dial(const CString& entry, const CString&, const CString&, CString&) override {
        calls.push_back(entry);
        return m_connected = true, 1;
    }
    BOOL HangUp() override { return m_connected = false, TRUE; }
    std::vector<CString> Entries() override { return m_entries; }
    std::vector<CString> calls;

private:
    std::vector<CString> m_entries;
    bool m_connected = false;
};

void SelectListRow(HWND list, int row) {
    LVITEM item;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

TEST_F(MailWorld, TheCallListIsKeptInTheDictionaryInItsOrder) {
    brennox::Transport().SetDialler(
        std::make_unique<PhoneBookDialler>(std::vector<CString>{"Bank1", "Bank2"}));
    CMailDialog dialog(nullptr);
    dialog.ReadPhoneBookEntries(dialog.m_RasEntries);
    struct Typed {
        const char* connection;
        const char* description;
        const char* calls;
        const char* rank;
        bool barred;
    } added[] = {{"Bank2", "основной/резерв", "3", "5", false}, {"Bank1", "ночной", "2", "1", true}};
    size_t next = 0;
    ui.onDialog(IDD_ADDEDITPHONE, [&](test::Dialog& d) {
        const Typed& t = added[next++];
        EXPECT_EQ(CString("Удаленное соединение - добавление"), d.caption());
        d.choose(IDC_AP_CONNECTION, t.connection);
        d.retype(IDC_AP_DESCRIPTION, t.description);
        d.retype(IDC_AP_CALLS, t.calls);
        d.retype(IDC_AP_RANK, t.rank);
        if (t.barred) {
            d.check(IDC_AP_NOCALL);
            EXPECT_FALSE(d.isEnabled(IDC_AP_RANK));
        }
        d.click(IDOK);
    });
    CSelectPhoneDialog list(&dialog, nullptr);
    ui.onDialog(IDD_SELECTPHONE, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(IDOK)) << "an empty list has nothing to choose";
        d.click(IDC_SP_ADD);
        d.click(IDC_SP_ADD);
        HWND rows = d.item(IDC_SP_LIST);
        ASSERT_EQ(2, ::SendMessage(rows, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_TRUE(d.isEnabled(IDOK));
        // Allowed entries first: the barred one comes last with its "X".
        EXPECT_EQ(CString("Bank2"), list.m_List.GetItemText(0, 0));
        EXPECT_EQ(CString("X"), list.m_List.GetItemText(1, 4));
        EXPECT_EQ(CString("2"), list.m_List.GetItemText(1, 2));
        SelectListRow(rows, 1);
        d.click(IDC_SP_DELETE);
        ASSERT_EQ(1, ::SendMessage(rows, LVM_GETITEMCOUNT, 0, 0));
        SelectListRow(rows, 0);
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, list.DoModal());
    EXPECT_EQ(CString("Bank2"), list.m_sName);
    dialog.LoadCallList();
    ASSERT_EQ(1u, dialog.m_CallList.size());
    EXPECT_EQ(CString("основной/резерв"), dialog.m_CallList[0].Description);
    EXPECT_EQ(3, dialog.m_CallList[0].Calls);
    EXPECT_EQ(5, dialog.m_CallList[0].Rank);
    EXPECT_EQ(1, Count("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 802 AND IsOpen = 0"));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_GE(boxes[0].text.Find("удалить из списка удаленное соединение Bank1"), 0);
    brennox::Transport().SetDialler(nullptr);
}

// The send dialog offers the phone book's connections; a stored name that is not among them gives "none".
TEST_F(MailWorld, TheSendDialogOffersThePhoneBooksConnections) {
    brennox::Transport().SetDialler(
        std::make_unique<PhoneBookDialler>(std::vector<CString>{"Bank1", "Bank2"}));
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {{"bank2", "Bank2"}, {"Gone", "   --- Нет ---   "}};
    for (const Case& c : cases) {
        orn::profile::WriteString(section, "DefaultRAS", c.stored);
        ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
            EXPECT_EQ(3, ::SendMessage(d.item(IDC_MAIL_RASLIST), CB_GETCOUNT, 0, 0));
            EXPECT_EQ(CString(c.shown), d.text(IDC_MAIL_RASLIST)) << c.stored;
            d.press(VK_ESCAPE);
        });
        EXPECT_EQ(0, Brennox());
    }
    brennox::Transport().SetDialler(nullptr);
}

TEST_F(MailWorld, TheDialUpSettingsKeepThePauseAndTheUserNameChoice) {
    auto dialler = std::make_unique<PhoneBookDialler>(std::vector<CString>{"Bank1"});
    PhoneBookDialler* phone = dialler.get();
    brennox::Transport().SetDialler(std::move(dialler));
    CMailDialog dialog(nullptr);
    dialog.ReadPhoneBookEntries(dialog.m_RasEntries);
    dialog.DefaultRAS = "bank1"; // names compare without case
    {
        CDialogTuneRAS tune(&dialog, nullptr);
        ui.onDialog(IDD_TUNERAS, [&](test::Dialog& d) {
            EXPECT_EQ(BST_CHECKED, d.checked(IDC_TR_CLIENTID));
            d.click(IDC_TR_CREATE); // no phone book to change here
            d.click(IDC_TR_CONNECT);
            d.click(IDC_TR_CONNECT);
            d.click(IDC_TR_DISCONNECT);
            d.click(IDC_TR_DISCONNECT);
            d.check(IDC_TR_MAILID);
            d.retype(IDC_TR_DELAY, "15");
            d.click(IDOK);
        });
        EXPECT_EQ(IDOK, tune.DoModal());
    }
    EXPECT_EQ((std::vector<CString>{"Bank1"}), phone->calls);
    const char* expected[] = {"Ошибка создания удаленного соединения!", "Удаленное соединение уже открыто!",
                              "Удаленное соединение не открыто. Нечего закрывать!"};
    ASSERT_EQ(3u, boxes.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CString(expected[i]), boxes[i].text);
    EXPECT_EQ(15, orn::profile::GetInt(section, "DelayRAS", 0));
    EXPECT_EQ(1, Count("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 571 AND AnalyticCode = 14 "
                       "AND IsOpen = 1"));
    // Opened again: the mail identifier is chosen; the client identifier closes the code.
    {
        CDialogTuneRAS tune(&dialog, nullptr);
        ui.onDialog(IDD_TUNERAS, [&](test::Dialog& d) {
            EXPECT_EQ(BST_CHECKED, d.checked(IDC_TR_MAILID));
            EXPECT_EQ(CString("15"), d.text(IDC_TR_DELAY));
            d.check(IDC_TR_CLIENTID);
            d.click(IDOK);
        });
        EXPECT_EQ(IDOK, tune.DoModal());
    }
    EXPECT_EQ(0, Count("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 571 AND IsOpen = 1"));
    brennox::Transport().SetDialler(nullptr);
}

// The two settings of the office the mail module stores for whoever uses it:
// a plain user's import of his personal certificate stores the
// multi-signature mode its attribute names, his dial-up dialog's OK the
// user-name choice. On an office's server (his own login there; on the
// embedded database the workstation's user) his own statement on the bank's
// settings is refused still.
struct PlainUsersMail : MailWorld {
    PlainUsersMail() : MailWorld(test::Installation::Logins::Plain) {}
    std::string Setting(long type, long code) {
        return dbtest::Scalar(test::adminDatabase(inst),
                              ("SELECT IsOpen || '|' || AnalyticName FROM AnalyticCodes WHERE Task = 0 AND "
                               "AnalyticType = " +
                               std::to_string(type) + " AND AnalyticCode = " + std::to_string(code))
                                  .c_str());
    }
};

TEST_F(PlainUsersMail, HisCertificatesImportAndHisDialUpChoiceStoreTheOfficesSettings) {
    inst.writeIni("QNAvest.ini", "PROCESS", "CERT", inst.path("Cert"));
    inst.writeFile("Cert/a.p7b", "a");
    static std::string right;
    const struct {
        const char* attribute; // the certificate's "Right1_2"
        const char* mode;
    } cases[] = {{"1", "2"}, {"0", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        Engine e;
        e.wnd.LoadCertFolder();
        WritePrivateProfileString("WAIT", "CERT_1", "a.p7b", e.wnd.CertQueueFile());
        e.wnd.LoadCertQueue();
        right = c.attribute;
        e.wnd.m_pImportPKC7Cert = [](const char*, int) { return 0; };
        e.wnd.m_pImportPKC7CertAuto = [](const char*, int) { return 0; };
        e.wnd.m_pCheckExistCertAttribut = [](const char*, const char* attribute, char* value, int size) {
            std::snprintf(value, static_cast<size_t>(size), "%s",
                          std::string(attribute) == "Right1_2" ? right.c_str() : "");
            return 0;
        };
        boxes.clear();
        e.wnd.ImportWaitingCertificates();
        for (const auto& b : boxes)
            EXPECT_NE(static_cast<UINT>(MB_ICONERROR), b.icon()) << Cp1251ToUtf8(b.text.GetString());
        EXPECT_EQ(std::string("1|") + c.mode, Setting(810, 20));
    }

    CMailDialog dialog(nullptr);
    for (const int choice : {IDC_TR_EMAIL, IDC_TR_MAILID}) {
        CDialogTuneRAS tune(&dialog, nullptr);
        ui.onDialog(IDD_TUNERAS, [&](test::Dialog& d) {
            d.check(choice);
            d.click(IDOK);
            EXPECT_TRUE(d.ended());
        });
        EXPECT_EQ(IDOK, tune.DoModal());
        EXPECT_EQ(choice == IDC_TR_EMAIL ? "1" : "0", Setting(571, 13).substr(0, 1));
        EXPECT_EQ(choice == IDC_TR_MAILID ? "1" : "<no row>",
                  Setting(571, 14).substr(0, choice == IDC_TR_MAILID ? 1 : 8));
    }
    if (inst.plainUser() && inst.ownLogins()) {
        // His own statement on the bank's settings: the server refuses it.
        MarvoSql& own = test::database();
        own.SetLangCmd("UPDATE AnalyticCodes SET AnalyticName = '3' WHERE AnalyticType = 810");
        own.ExecProc();
        EXPECT_EQ("1|1", Setting(810, 20));
    }
}

TEST_F(MailWorld, TheParameterSheetEndsWithThePageOfTheMailFileModule) {
    bool shown = false;
    ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
        auto* sheet = dynamic_cast<CMailParamSheet*>(CWnd::FromHandlePermanent(d.hwnd()));
        ASSERT_NE(nullptr, sheet);
        ASSERT_EQ(3, sheet->GetPageCount());
        ASSERT_EQ(1u, sheet->m_OuterPages.size());
        auto* page = static_cast<CMailParamPage*>(sheet->m_OuterPages[0]->GetObject());
        EXPECT_EQ(page, sheet->GetPage(2));
        sheet->SetActivePage(2);
        shown = page->GetSafeHwnd() != nullptr;
        // "Справка" on each own page opens the mail parameters' topic.
        for (int own : {0, 1}) {
            sheet->SetActivePage(own);
            d.click(IDHELP);
        }
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, BrennoxParams());
    EXPECT_TRUE(shown);
    ASSERT_EQ(2u, ui.helpCalls().size());
    for (const auto& call : ui.helpCalls()) {
        EXPECT_EQ(UINT(HH_HELP_CONTEXT), call.command);
        EXPECT_EQ(DWORD_PTR(2010), call.data);
    }
}

// The history pop-up over the signatures column: shown after the mouse rested two seconds on a query whose
// signatures are complete or required; never on other columns or queries without a mark.
TEST_F(MailWorld, TheSignaturesCellShowsItsHistoryAfterTheMouseRests) {
    NewOrder(17);
    NewOrder(17);
    CPoint corner;
    orn::clock::UseTestClock(1767225600);
    std::vector<POINT> menuAt;
    auto previous = orn::menu::SetPopupChooser([&](HMENU, HWND, POINT p, UINT) -> UINT {
        menuAt.push_back(p);
        return 0;
    });
    ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        auto* grid = static_cast<CQueryWnd*>(CWnd::FromHandle(d.item(IDC_MAIL_GRID)));
        ASSERT_EQ(2u, grid->m_Queries.size());
        d.click(IDC_MAIL_DETAILS);
        grid->m_Queries[0].SignState = 1;
        grid->m_Queries[1].SignState = 0;
        auto rest = [&](ROWCOL row, ROWCOL col, ULONGLONG ms) {
            orn::wnd::MouseMove(grid->GetSafeHwnd(), gx::input::CellCenter(*grid, row, col));
            orn::wnd::PumpPending();
            orn::clock::Advance(ms);
            orn::wnd::PumpPending();
        };
        rest(1, 4, 1999);
        EXPECT_FALSE(grid->m_Popup.IsShown());
        rest(1, 4, 1);
        EXPECT_TRUE(grid->m_Popup.IsShown());
        EXPECT_EQ(0, grid->m_Popup.GetRow());
        rest(2, 4, 2000); // no mark: hidden at once, nothing later
        EXPECT_FALSE(grid->m_Popup.IsShown());
        rest(1, 3, 2000); // the status column never
        EXPECT_FALSE(grid->m_Popup.IsShown());
        // The menu from the keyboard opens at the grid's top-left corner.
        CRect window;
        grid->GetWindowRect(&window);
        corner = window.TopLeft();
        grid->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid->m_hWnd), MAKELPARAM(-1, -1));
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
    orn::menu::SetPopupChooser(previous);
    orn::clock::UseRealClock();
    ASSERT_EQ(1u, menuAt.size());
    EXPECT_EQ(corner.x, menuAt[0].x);
    EXPECT_EQ(corner.y, menuAt[0].y);
}

// The counts of the general page take digits only.
TEST_F(MailWorld, TheParameterSheetsCountsTakeDigitsOnly) {
    ui.onDialog("Настройка параметров почты", [](test::Dialog& d) {
        d.retype(IDC_MP_ATTEMPTS, "x3");
        d.retype(IDC_MP_LOGTIME, "1a5");
        EXPECT_EQ(CString("3"), d.text(IDC_MP_ATTEMPTS));
        d.click(IDOK);
    });
    EXPECT_EQ(0, BrennoxParams());
    EXPECT_EQ(3, orn::profile::GetInt(section, "CountAttempts", 0));
    EXPECT_EQ(15, orn::profile::GetInt(section, "LogTime", 0));
}

// "Explorer" shows the typed folder through the desktop's opener, the folder as
// its one argument; a text that names a program, or no folder at all, starts nothing.
TEST_F(MailWorld, TheExplorerButtonOpensAnExistingFolderAndNeverStartsAProgram) {
    inst.writeFile("Почта банка/.keep", "");
    const std::string ran = inst.dir().native("ran.txt");
    inst.writeFile("program.sh", "#!/bin/sh\necho ran > '" + ran + "'\n");
    ASSERT_EQ(0, chmod(inst.dir().native("program.sh").c_str(), 0700));
    const std::string record = inst.dir().native("opened");
    const std::string opener = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper args \"" + record + "\"";
    setenv("ORN_OPENER", opener.c_str(), 1);
    orn::profile::WriteInt(section, "IsLocalMailFolder", 1);
    ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
        auto* sheet = dynamic_cast<CMailParamSheet*>(CWnd::FromHandlePermanent(d.hwnd()));
        ASSERT_NE(nullptr, sheet);
        sheet->SetActivePage(1);
        for (const CString& typed : {inst.path("program.sh"), CString("sh"), inst.path("Нет такой папки"),
                                     inst.path("Почта банка")}) {
            d.retype(IDC_PP_LOCALPATH, typed);
            d.click(IDC_PP_EXPLORER);
        }
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, BrennoxParams());
    unsetenv("ORN_OPENER");
    // The opener runs on its own; its record is whole once it ends with the argument's zero.
    std::string given;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((given.empty() || given.back() != '\0') && std::chrono::steady_clock::now() < deadline)
        given = inst.dir().exists("opened") ? inst.dir().read("opened") : std::string();
    EXPECT_EQ(Cp1251ToUtf8(std::string(inst.path("Почта банка"))) + '\0', given);
    EXPECT_FALSE(std::filesystem::exists(ran)) << "the typed program was started";
}

// In the editions that read the extended report, a file saved from the bank becomes its entry.
TEST_F(MailWorld, AFileFromTheBankIsListedInTheExtendedReport) {
    orn::profile::WriteString(section, "PathOrnFiles", inst.path("FromBank"));
    Engine e;
    e.wnd.m_nBankNo = 5;
    CMailMessage m = BankFile("FILE_FROM_BANK", "report.txt", "данные");
    EXPECT_EQ(0, e.wnd.HandleFileFromBank(m));
    ASSERT_EQ(1u, e.wnd.m_ReportEntries.size());
    const sExpReport& entry = *e.wnd.m_ReportEntries[0];
    EXPECT_EQ(sExpReport::BankFiles, entry.Kind);
    EXPECT_EQ(CString("report.txt"), entry.FileName);
    EXPECT_EQ("данные", inst.dir().read("FromBank/report.txt"));
}

// "Криптозащита" asks the crypto module for its settings dialog; a module without one is named.
TEST_F(MailWorld, TheCryptoButtonTellsAModuleWithoutSettings) {
    ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        d.click(IDC_MAIL_CRYPTO);
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
    bool told = false;
    for (auto& b : boxes)
        told = told || b.text == "Не найдена функция SetParam";
    EXPECT_TRUE(told);
}

TEST_F(MailWorld, TheMailIdentifierGetsTheDomainOnce) {
    for (int round = 0; round < 2; ++round) {
        inst.writeFile("update.ini", "[Mail]\r\nExecUpdatePostID=1\r\nEMailBank=newbank@bank.example\r\n");
        utimbuf times{1700000000 + round * 100, 1700000000 + round * 100};
        utime(inst.dir().native("update.ini").c_str(), &times);
        CMailDialog dialog(nullptr);
        dialog.ApplyUpdateIni();
    }
    EXPECT_STREQ("client@demo.example^secret", GetPassport()->MailPassword);
    EXPECT_EQ(CString("newbank@bank.example"), orn::profile::GetString(section, "EMailBank", ""));
    int told = 0;
    for (auto& b : boxes)
        told += b.text.Find("почтового идентификатора") >= 0;
    EXPECT_EQ(2, told);
}

// The bank's reserve servers in "update.ini": every level saved, an empty
// pair clearing its level; "ExecSynchDialUp" copies the mail log-on into the
// dial-up connection, which this system's transport tells it cannot do.
TEST_F(MailWorld, UpdateIniSavesTheReserveServersAndSynchronisesTheDialUp) {
    const CString local = "SMTP_POP3\\Local\\DEMO";
    orn::profile::WriteString(local, "ReservePOP3_2", "old-pop.example");
    orn::profile::WriteString(local, "ReserveSMTP_2", "old-smtp.example");
    orn::profile::WriteString(section, "DefaultRAS", "Банк по модему");
    inst.writeFile("update.ini", "[Mail]\r\nReservePOP3_1=pop1.example\r\nReserveSMTP_1=smtp1.example\r\n"
                                 "ReservePOP3_2=\r\nReserveSMTP_2=\r\n"
                                 "ReservePOP3_3=pop3.example\r\nReserveSMTP_3=smtp3.example\r\n"
                                 "ReservePOP3_5=pop5.example\r\nReserveSMTP_5=smtp5.example\r\n"
                                 "ExecSynchDialUp=1\r\n");
    {
        CMailDialog dialog(nullptr);
        dialog.ApplyUpdateIni();
        EXPECT_EQ(CString("Банк по модему"), dialog.DefaultRAS);
    }
    std::vector<sReserveServer> pairs;
    LoadReserveServers(pairs, "", 0);
    ASSERT_EQ(5u, pairs.size());
    const char* const expected[5][2] = {
        {"pop1.example", "smtp1.example"}, {"", ""}, {"pop3.example", "smtp3.example"}, {"", ""},
        {"pop5.example", "smtp5.example"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(CString(expected[i][0]), pairs[i].POP3);
        EXPECT_EQ(CString(expected[i][1]), pairs[i].SMTP);
    }
    EXPECT_EQ(CString(""), orn::profile::GetString(local, "ReservePOP3_2", "x"));
    std::vector<std::string> told;
    for (auto& b : boxes)
        told.push_back(std::string(b.caption.GetString()) + ": " + b.text.GetString());
    EXPECT_EQ((std::vector<std::string>{
                  "Обновление параметров Почты: Был обновлен список резервных серверов из файла update.ini",
                  "Ошибка: Нет удаленного соединения (no dial-up connection)"}),
              told);

    // No connection chosen: nothing to synchronise; no reserve key: the list stays.
    boxes.clear();
    orn::profile::WriteString(section, "DefaultRAS", "   --- Нет ---   ");
    inst.writeFile("update.ini", "[Mail]\r\nExecSynchDialUp=1\r\n");
    utimbuf times{1700000000, 1700000000};
    utime(inst.dir().native("update.ini").c_str(), &times);
    CMailDialog dialog(nullptr);
    dialog.ApplyUpdateIni();
    EXPECT_TRUE(boxes.empty()) << Cp1251ToUtf8(boxes.front().text.GetString());
    EXPECT_EQ(CString("pop5.example"), orn::profile::GetString(local, "ReservePOP3_5", ""));
}

TEST_F(RealCryptoWorld, APaymentOrderReachesTheBankSignedAndEncryptedAndItsAnswerIsStored) {
    long id = NewPayment(17);
    RunSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(1, opened.load());
    EXPECT_EQ(1, verified.load());
    {
        std::lock_guard<std::mutex> lock(plainLock);
        EXPECT_EQ(jtest::OrderText(4), lastPlain);
    }
    EXPECT_EQ(18, Load(id).Err.Status);
    // Nothing of the send file is left behind, in the module's folder or the temporary one.
    for (auto& entry : std::filesystem::recursive_directory_iterator(inst.dir().native("tmp")))
        EXPECT_NE(".cod", entry.path().extension().string()) << entry.path();

    RunSession();
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam LIKE 'Result=%'"));
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_TRUE(bank.Mailbox().empty());
}

// The payment-instruction module reads the order through the session's own
// connection, never through one another thread uses or one that broke: here
// the process's main connection is another database's, where the order is
// not, and the order still goes as the session reads it.
TEST_F(RealCryptoWorld, ThePaymentInstructionIsMadeFromWhatTheSessionsConnectionReads) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "another database file is the embedded one's";
    const long id = NewPayment(17);
    MarvoSql elsewhere;
    ASSERT_TRUE(elsewhere.CreateConnect(nullptr, "elsewhere.db"));
    MarvoSql* const main = MainConnection;
    MainConnection = &elsewhere;
    boxes.clear();
    RunSession(1, 0);
    MainConnection = main;
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(18, Load(id).Err.Status);
    for (const auto& b : boxes)
        EXPECT_LT(b.text.Find("Формирование платежной инструкции"), 0) << b.text.GetString();
}

// A session holds two of the server's connections at most: the program's
// own, which its dialog works on, and one its sent marks commit on apart,
// which the threads making the next orders' payment files ahead read
// through as well, as do the modules' look-ups on each thread. A program
// that keeps to its main connection (the agent) holds that one alone: its
// session marks each order sent, its claim let go with the mark, and makes
// each payment file in its send loop; the bank's answers it takes are
// stored once. The server counts them as each order reaches the bank, in a
// session of enough orders to make them ahead on several threads, and once
// the sessions have ended (the program keeps a further connection it opened
// while its main one is open).
TEST_F(RealCryptoWorld, ASessionHoldsTwoOfTheServersConnectionsAtMostAndOneWhereItsProgramKeepsToIt) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the server counts its connections";
    const char* const connections = test::kCountConnections.c_str();
    struct Back {
        ~Back() { MarvoSql::KeepToMainConnection(false); }
    } back;
    // Keeping to the main connection first: nothing opened a further one before.
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "the program keeps to its main connection" : "a further connection");
        MarvoSql::KeepToMainConnection(keeps);
        std::vector<long> ids;
        for (int i = 0; i < 34; ++i)
            ids.push_back(NewPayment(17));
        // A connection an earlier session closed is counted until its server
        // process has ended: the session starts once the program's own is alone.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             keeps && Count(connections) > 1 && std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();
        std::mutex countLock;
        long most = 0, counts = 0;
        bank.OnReceive([&](const std::string& raw) {
            // Counted on the program's connection, which the session works on:
            // the test's process holds no other.
            const long now = Count(connections);
            {
                std::lock_guard<std::mutex> hold(countLock);
                most = std::max(most, now);
                ++counts;
            }
            Answer(raw);
        });
        RunSession(1, 0);
        bank.OnReceive([this](const std::string& raw) { Answer(raw); });
        EXPECT_EQ(static_cast<long>(ids.size()), counts);
        EXPECT_EQ(static_cast<long>(ids.size()), static_cast<long>(bank.ReceivedCount()));
        EXPECT_GE(most, 1);
        EXPECT_LE(most, keeps ? 1 : 2);
        for (long id : ids)
            EXPECT_EQ(18, Load(id).Err.Status) << id;
        EXPECT_EQ(0, Count("SELECT count(*) FROM OrnSendClaims"));
        RunSession(0, 1);
        EXPECT_TRUE(bank.Mailbox().empty());
        for (long id : ids)
            EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam "
                               "LIKE 'Result=%'",
                               &id))
                << id;
        if (keeps) {
            EXPECT_EQ(1, Count(connections));
        }
        bank.ClearReceived();
    }
}

// The journal's loader, held once its first rows are shown until let go.
test::HeldStep g_journalLoad;
void HoldJournalLoad() {
    g_journalLoad.Hold();
}

// A workstation's program and its mail session hold two of the server's
// connections between them whatever the program has open: its journal of
// payment orders reading its list on a thread of its own (held midway, its
// next piece still to read) and the journals it reloads as the session
// ends, while the session sends enough orders to make them ahead on several
// threads and marks each one sent.
TEST_F(RealCryptoWorld, TheProgramWithItsJournalOpenAndItsSessionHoldTwoConnectionsAtMost) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the server counts its connections";
    // More drafts than the journal reads first, so that it reads on after its first screen.
    const long officer = GetGlobalData()->CurrOfficer;
    Sql(("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 260) INSERT INTO "
         "OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) SELECT 900000 + i, 9, 16, " +
         std::to_string(officer) + ", '2026-01-01 10:00:00.000' FROM n")
            .c_str());
    std::vector<long> ids;
    for (int i = 0; i < 34; ++i)
        ids.push_back(NewPayment(17));
    const char* const connections = test::kCountConnections.c_str();
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         Count(connections) > 1 && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    CWinApp app("Клиент-банк");
    auto* host = new CMDIFrameWnd;
    ASSERT_TRUE(
        host->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    app.m_pMainWnd = host;
    HMODULE journal = LoadLibrary("Raventhal.dll");
    ASSERT_NE(nullptr, journal);
    using PFN_RUNQUERY = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);
    auto run = reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(journal, "RunQuery"));
    auto hook = reinterpret_cast<void (*)(void (*)())>(GetProcAddress(journal, "SetJournalFirstRowsHook"));
    ASSERT_TRUE(run && hook);
    g_journalLoad.Arm(host->GetSafeHwnd());
    hook(HoldJournalLoad);
    struct LetGo {
        void (*hook)(void (*)());
        ~LetGo() {
            g_journalLoad.LetGo();
            hook(nullptr);
        }
    } letGo{hook};
    sQueryType type;
    type.QueryType = 9;
    ASSERT_EQ(1, type.Load(&test::database()));
    // The journal lists from the operational date back: the drafts are older than its usual period.
    GetGlobalData()->OperDate = Date();
    GetGlobalData()->OperDate.ResetZeroTime();
    GetGlobalData()->IntervalDay = 20000;
    ASSERT_NE(nullptr, run(type, host, FALSE, FALSE));
    test::Dialog(host->GetSafeHwnd()).pumpUntil([] { return g_journalLoad.held.load(); });
    ASSERT_TRUE(g_journalLoad.held);
    std::mutex countLock;
    long most = 0, counts = 0;
    bank.OnReceive([&](const std::string&) {
        const long now = Count(connections);
        std::lock_guard<std::mutex> hold(countLock);
        most = std::max(most, now);
        ++counts;
    });
    RunSession(1, 0);
    bank.OnReceive(nullptr);
    // The journals the session's end reloads read on the same connection.
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    most = std::max(most, Count(connections));
    EXPECT_EQ(static_cast<long>(ids.size()), counts);
    EXPECT_LE(most, 2);
    for (long id : ids)
        EXPECT_EQ(18, Load(id).Err.Status) << id;
    g_journalLoad.LetGo();
    hook(nullptr);
    app.m_pMainWnd = nullptr;
    host->DestroyWindow(); // the journal waits for its loader as it closes
}

// A currency order is signed at "+" over its payment instruction, which its
// version lays out (the block identifier of "Kestlewin.ini" on the first line,
// no CodeR): the text that goes is the one signed, so the bank finds the
// officer's signature over what it opens.
// Against a server that takes a message in one write, each payment order
// goes while the one before waits for the server's replies, and counts as
// sent only on its own: one the server refuses after the next one went stays
// to be sent with the server's reason, the others are sent once, each
// sending told on a line of its own; the next session sends the refused one.
struct PipelinedPayments : RealCryptoWorld {
    PipelinedPayments() : RealCryptoWorld(true) {}
};
TEST_F(PipelinedPayments, AnOrderRefusedAfterTheNextWentStaysWithItsReasonTheOthersGoOnce) {
    std::vector<long> orders;
    for (int i = 0; i < 4; ++i) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        q.InputParams = jtest::OrderParams(4);
        ASSERT_EQ(1, q.Insert(&test::database(), 1));
        SignAsTheJournal(q);
        orders.push_back(q.ID);
    }
    std::atomic<int> contents{0};
    std::set<std::string> verbs;
    std::mutex verbsLock;
    bank.OnCommand([&](const std::string& verb) {
        {
            std::lock_guard<std::mutex> hold(verbsLock);
            verbs.insert(verb);
        }
        if (verb == "BDAT") bank.rejectData = ++contents == 2;
    });
    RunSession(1, 0);
    EXPECT_EQ(1u, verbs.count("BDAT"));
    EXPECT_EQ(1u, verbs.count("RSET")); // a group behind another's begins afresh
    EXPECT_EQ(14, Load(orders[1]).Err.Status);
    for (long id : {orders[0], orders[2], orders[3]})
        EXPECT_EQ(18, Load(id).Err.Status) << id;
    EXPECT_EQ(3u, bank.ReceivedCount());
    EXPECT_EQ(3, verified.load());
    const std::string log = inst.dir().read("mail.log");
    for (long id : {orders[0], orders[2], orders[3]})
        EXPECT_NE(std::string::npos,
                  log.find(" : Отправка - ...Подготовка...Заголовок...Сообщение...100%...OK!!...Установка "
                           "состояния \"Отправлен\" ID=" +
                           std::to_string(id) + " - OK.\r\n"))
            << id << ": " << Cp1251ToUtf8(log);
    EXPECT_NE(std::string::npos, log.find("...ERROR: SMTP 127.0.0.1: the message refused: 554 rejected"))
        << Cp1251ToUtf8(log);
    RunSession(1, 0);
    EXPECT_EQ(18, Load(orders[1]).Err.Status);
    std::set<std::string> subjects;
    for (const std::string& raw : bank.Received()) {
        CMailMessage m;
        ASSERT_TRUE(m.Parse(raw));
        subjects.insert(m.m_sSubject.str());
    }
    EXPECT_EQ(4u, bank.ReceivedCount());
    EXPECT_EQ(4u, subjects.size()); // none twice
}

TEST_F(RealCryptoWorld, ACurrencyOrderGoesAsTheInstructionItsOfficerSigned) {
    Sql("UPDATE OrnQueryTypes SET MailCode = 'VALPSEND18', ShortText3 = 'VALPANS18', "
        "Option1 = 1, Option2 = 1 WHERE QueryType = 18");
    sQuery q;
    q.QueryType = 18;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = 16;
    q.InputParams = jtest::Make({{"Version", "4"},
                                 {"Number", "7"},
                                 {"005", "250.00"},
                                 {"026", "840"},
                                 {"Receiver", "MUSTER GMBH"},
                                 {"OrderOfPayment", ""},
                                 {"CodeR", "12345"}});
    ASSERT_EQ(1, q.Insert(&test::database(), 1));
    SignAsTheJournal(q);

    RunSession(1, 0);
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(1, opened.load());
    EXPECT_EQ(1, verified.load());
    {
        std::lock_guard<std::mutex> lock(plainLock);
        EXPECT_EQ("PLT103\r\n^Version=4^Number=7^005=250.00^026=840^Receiver=MUSTER GMBH^", lastPlain);
    }
    EXPECT_EQ(18, Load(q.ID).Err.Status);
}

// The two roads of a signed order: the payment order, whose instruction its
// module makes, and the currency order, whose text the mail engine seals
// itself (its type made one the mail sends sealed and signed).
struct SigningRoad {
    long type;
    std::vector<sInputParam> params;
};
std::vector<SigningRoad> SigningRoads(RealCryptoWorld& w) {
    w.Sql("UPDATE OrnQueryTypes SET MailCode = 'VALPSEND18', ShortText3 = 'VALPANS18', "
          "Option1 = 1, Option2 = 1 WHERE QueryType = 18");
    return {{9, jtest::OrderParams(4)},
            {18, jtest::Make({{"Version", "4"},
                              {"Number", "7"},
                              {"005", "250.00"},
                              {"026", "840"},
                              {"Receiver", "MUSTER GMBH"},
                              {"OrderOfPayment", ""}})}};
}

// An order whose stored signature does not verify against its text (bytes
// stored that sign nothing) is not sent: it stays in its step with the
// signature's error, and the session's log names the order and why. Both roads:
// the payment order's instruction made by its module, and the currency
// order's text the mail engine seals itself.
TEST_F(RealCryptoWorld, AnOrderWhoseStoredSignatureDoesNotVerifyIsHeldAndNamed) {
    const std::vector<SigningRoad> cases = SigningRoads(*this);
    for (const auto& c : cases) {
        sQuery q;
        q.QueryType = c.type;
        q.Officer = 1; // the administrator's, whose signature rows he may change
        q.Err.Status = 16;
        q.InputParams = c.params;
        ASSERT_EQ(1, q.Insert(&test::database(), 1));
        SignAsTheJournal(q);
        Sql(("UPDATE OrnQuerySign SET Sign = CAST('signs nothing' AS BLOB) WHERE QueryID = " +
             std::to_string(q.ID))
                .c_str());
        boxes.clear();
        RunSession(1, 0);
        EXPECT_EQ(0u, bank.ReceivedCount()) << c.type;
        // Held in the step it had, never handed to the bank, with the signature's error.
        const sQuery after = Load(q.ID);
        EXPECT_TRUE(after.Err.Status == 17 || after.Err.Status == 9) << c.type << ": " << after.Err.Status;
        EXPECT_EQ(6, after.Err.ErrorType) << c.type;
        const std::string log = inst.dir().read("mail.log");
        const std::string named = "ID = " + std::to_string(q.ID), namedToo = "ID " + std::to_string(q.ID);
        EXPECT_TRUE(log.find(named) != std::string::npos || log.find(namedToo) != std::string::npos)
            << c.type << ": " << Cp1251ToUtf8(log);
        EXPECT_NE(std::string::npos, log.find("не соответствует тексту"))
            << c.type << ": " << Cp1251ToUtf8(log);
        // Signed again as it stands, it goes.
        SignAsTheJournal(q);
        RunSession(1, 0);
        EXPECT_EQ(1u, bank.ReceivedCount()) << c.type;
        EXPECT_EQ(1, verified.load()) << c.type;
        EXPECT_EQ(18, Load(q.ID).Err.Status) << c.type;
        verified = 0;
        bank.ClearReceived();
    }
}

// An order goes only with the signatures its officers stored, each made by
// the key its row names: one ready to send with none, whose type's rule asks
// for them, is never signed with the session's own key, and one carrying
// another order's signature bytes (the same text, signed by the officer)
// under a key of another's is not sent; both stay in their step with the
// error, named in the log, while the genuine order goes. Both roads: the
// payment order's instruction made by its module, and the currency order's
// text the mail engine seals itself.
TEST_F(RealCryptoWorld, AnOrderGoesOnlyWithItsOfficersOwnSignatures) {
    const std::vector<SigningRoad> cases = SigningRoads(*this);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto order = [&] {
            sQuery q;
            q.QueryType = c.type;
            q.Officer = 1;
            q.Err.Status = 16;
            q.InputParams = c.params;
            EXPECT_EQ(1, q.Insert(&test::database(), 1));
            return q;
        };
        sQuery genuine = order(), unsigned_ = order(), borrowed = order();
        SignAsTheJournal(genuine);
        const std::string ids = std::to_string(unsigned_.ID) + ", " + std::to_string(borrowed.ID);
        Sql(("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, "
             "KeyID, "
             "DateSign) SELECT " +
             std::to_string(borrowed.ID) +
             ", Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, 'OTHER', DateSign FROM OrnQuerySign "
             "WHERE QueryID = " +
             std::to_string(genuine.ID))
                .c_str());
        Sql(("UPDATE OrnQuery SET Status = 17 WHERE ID IN (" + ids + ")").c_str());
        inst.writeFile("mail.log", "");
        RunSession(1, 0);
        EXPECT_EQ(1u, bank.ReceivedCount());
        EXPECT_EQ(1, verified.load());
        EXPECT_EQ(18, Load(genuine.ID).Err.Status);
        const std::string log = inst.dir().read("mail.log");
        const struct {
            long id;
            const char* why;
        } refused[] = {{unsigned_.ID, "не подписан подписями, которых требуют правила подписей его типа"},
                       {borrowed.ID, "сделана другим ключом"}};
        for (const auto& r : refused) {
            const sQuery after = Load(r.id);
            EXPECT_TRUE(after.Err.Status == 17 || after.Err.Status == 9) << r.id << ": " << after.Err.Status;
            EXPECT_EQ(6, after.Err.ErrorType) << r.id;
            EXPECT_NE(std::string::npos, log.find(r.why)) << r.id << ": " << Cp1251ToUtf8(log);
            const std::string named = "ID = " + std::to_string(r.id), namedToo = "ID " + std::to_string(r.id);
            EXPECT_TRUE(log.find(named) != std::string::npos || log.find(namedToo) != std::string::npos)
                << r.id << ": " << Cp1251ToUtf8(log);
        }
        Sql(("UPDATE OrnQuery SET Status = 13 WHERE ID IN (" + ids + ")").c_str());
        verified = 0;
        bank.ClearReceived();
    }
}

// An order made ready past the signing rules is held before it goes on both
// roads, its instruction made by its module or its text sealed by the mail
// engine: one short of a user the rules require, and one short of a right
// the rules ask whose signature is a user's (written so around the step),
// each named in the log. With the signature its administrator's again, whom
// the rules of rights do not hold, and with the user no more required, it
// goes.
TEST_F(RealCryptoWorld, AnOrderShortOfASignatureTheRulesAskIsHeldOnBothRoads) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (57, 'Контролер', '')");
    for (const auto& c : SigningRoads(*this)) {
        const std::string type = std::to_string(c.type);
        const struct {
            const char* what;
            std::string rule;    // the administrator's, after the order went ready
            bool byUser;         // its signature written as a user's (57)
            const char* missing; // the signature the log names
            std::string lifted;
        } held[] = {
            {"a user the rules require",
             "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (57, 0, " + type + ", 2)",
             false, "Контролер", "DELETE FROM OrnQueryTypeSign"},
            {"a right the rules ask, the order a user's",
             "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (" + type + ", 3, 'Третья подпись')",
             true, "Третья подпись", ""},
        };
        for (const auto& k : held) {
            SCOPED_TRACE(type + ", " + k.what);
            sQuery q;
            q.QueryType = c.type;
            q.Officer = 1;
            q.Err.Status = 16;
            q.InputParams = c.params;
            ASSERT_EQ(1, q.Insert(&test::database(), 1));
            SignAsTheJournal(q);
            long id = q.ID;
            const long signer = Count("SELECT max(Officer) FROM OrnQuerySign WHERE QueryID = @QueryID", &id);
            Sql(k.rule.c_str());
            if (k.byUser) Sql(("UPDATE OrnQuerySign SET Officer = 57 WHERE QueryID = " + std::to_string(id)).c_str());
            boxes.clear();
            RunSession(1, 0);
            EXPECT_EQ(0u, bank.ReceivedCount());
            const sQuery after = Load(id);
            EXPECT_TRUE(after.Err.Status == 17 || after.Err.Status == 9) << after.Err.Status;
            EXPECT_EQ(6, after.Err.ErrorType);
            const std::string log = inst.dir().read("mail.log");
            const size_t at = log.find("(ID = " + std::to_string(id) +
                                       ") не отправлен: не хватает подписей, которых требуют правила подписей его "
                                       "типа: ");
            ASSERT_NE(std::string::npos, at) << Cp1251ToUtf8(log);
            EXPECT_NE(std::string::npos, log.find(k.missing, at)) << Cp1251ToUtf8(log);
            if (k.byUser)
                Sql(("UPDATE OrnQuerySign SET Officer = " + std::to_string(signer) + " WHERE QueryID = " +
                     std::to_string(id))
                        .c_str());
            if (!k.lifted.empty()) Sql(k.lifted.c_str());
            RunSession(1, 0);
            EXPECT_EQ(1u, bank.ReceivedCount());
            EXPECT_EQ(18, Load(id).Err.Status);
            Sql("DELETE FROM OrnSignRules WHERE SignRight = 3");
            verified = 0;
            bank.ClearReceived();
        }
    }
}

// A session killed after it made an order's send file leaves the file in its
// own folder; when the order's answer then comes (the killed session's sent
// mark was lost, and the bank had the order already), the next session removes
// the file, though it sends nothing. The folders of live processes and of
// another computer's stay.
TEST_F(RealCryptoWorld, ASessionRemovesTheSendFilesOfAKilledSession) {
    const long id = NewPayment(17);
    RunSession(1, 0);
    ASSERT_EQ(18, Load(id).Err.Status);
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0); // gone, its number free
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string user = inst.dir().native(("tmp/jorrinth-" + std::to_string(geteuid())).c_str());
    struct Case {
        std::string process;
        bool stays;
    } cases[] = {{std::to_string(child) + "@" + host, false},
                 {"1@" + std::string(host), true},
                 {std::to_string(child) + "@elsewhere.example", true}};
    const std::string file = "/" + std::to_string(id) + ".cod";
    // The user's folder as the module makes it (a session that writes no file makes none).
    std::filesystem::create_directories(user);
    std::filesystem::permissions(user, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    for (const Case& c : cases) {
        std::filesystem::create_directory(user + "/" + c.process);
        std::ofstream(user + "/" + c.process + file) << "made, never sent";
    }
    RunSession(0, 1);
    EXPECT_EQ(1, Load(id).Err.Status);
    for (const Case& c : cases) {
        EXPECT_EQ(c.stays, std::filesystem::exists(user + "/" + c.process + file)) << c.process;
        EXPECT_EQ(c.stays, std::filesystem::exists(user + "/" + c.process)) << c.process;
    }
    EXPECT_EQ(1u, bank.ReceivedCount());
}

// The next order's send file is made while an order is on the wire. The bank's
// server drops the first order's connection, and the bank that asks whether
// to go on gets its answer: a "no" leaves the orders after it, the next one
// already made, unsent and unmarked, with nothing of their files left, and the
// next session sends them; a "yes" sends them now. The bank has each order once.
TEST_F(RealCryptoWorld, AFailureWhileTheNextOrderIsMadeStopsOrGoesOnAsAsked) {
    Passport p = *GetPassport();
    std::snprintf(p.BankName, sizeof p.BankName, "%s", "ИНВЕСТОР"); // the bank that asks
    UpdatePassport(p);
    *GetPassport() = p;
    struct Case {
        int answer;
        long others; // the state of the orders after the failed one
    } cases[] = {{IDNO, 17}, {IDYES, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == IDNO ? "no" : "yes");
        const size_t before = bank.ReceivedCount();
        const std::vector<long> orders = {NewPayment(17), NewPayment(17), NewPayment(17)};
        int asked = 0;
        ui.onMessage([&](const test::MessageRecord& m) {
            if (m.text.Find("Продолжить?") < 0) return IDOK;
            ++asked;
            return c.answer;
        });
        bank.dropAtMail = 1;
        RunSession(1, 0);
        EXPECT_EQ(1, asked);
        EXPECT_EQ(14, Load(orders[0]).Err.Status);
        for (size_t i = 1; i < orders.size(); ++i)
            EXPECT_EQ(c.others, Load(orders[i]).Err.Status) << orders[i];
        EXPECT_EQ(before + (c.others == 18 ? 2 : 0), bank.ReceivedCount());
        for (auto& entry : std::filesystem::recursive_directory_iterator(inst.dir().native("tmp")))
            EXPECT_NE(".cod", entry.path().extension().string()) << entry.path();

        RunSession(1, 0);
        EXPECT_EQ(1, asked); // nothing failed
        for (long id : orders)
            EXPECT_EQ(18, Load(id).Err.Status) << id;
        std::multiset<std::string> subjects;
        const std::vector<std::string> received = bank.Received();
        for (size_t i = before; i < received.size(); ++i) {
            CMailMessage m;
            ASSERT_TRUE(m.Parse(received[i]));
            subjects.insert(m.m_sSubject.str());
        }
        ASSERT_EQ(3u, subjects.size());
        for (const std::string& s : subjects)
            EXPECT_EQ(1u, subjects.count(s)) << s;
    }
}

TEST_F(MailWorld, AReceivedFileGoesToItsHandlerOnlyFromTheProgramFolder) {
    inst.writeFile("TestExchange.so", ReadFixture("TestExchange.so"));
    const std::string log = inst.dir().native("exchange.log");
    setenv("ORN_TESTEXCHANGE_LOG", log.c_str(), 1);
    orn::profile::WriteString(section, "PathOrnFiles", inst.path("FromBank"));
    auto code = [](long type, long number, const char* name, const char* contents, long related,
                   double task) {
        sChoiceAnalytic a;
        a.AnalyticType = type, a.AnalyticCode = number, a.RelationAnCode1 = related;
        std::snprintf(a.AnalyticName, sizeof a.AnalyticName, "%s", name);
        std::snprintf(a.Contents1, sizeof a.Contents1, "%s", contents);
        EXPECT_EQ(1, a.Add(task, &test::database()));
    };
    code(599, 1, "*.TXT", "", 0, 0); // matches, but names no handler: the search goes on
    code(599, 2, "*.DBF", "", 5, 0);
    code(599, 3, "*.TXT", "", 6, 0);
    code(597, 5, "Выписка", "TestExchange.so/HandleBankFile", 0, 3810);
    code(597, 6, "Чужой", "..\\..\\tmp\\evil.so/HandleBankFile", 0, 3810);
    struct Case {
        const char* file;
        bool saved;
        const char* box;
    } cases[] = {
        {"day.dbf", false, nullptr}, // handled: a document, not saved
        {"note.txt", true,
         "Не могу загрузить динамическую библиотеку"}, // a path in the dictionary loads nothing
        {"other.xml", true, nullptr},                  // no handler: saved as it came
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        Engine e;
        CMailMessage m = BankFile("FILE_FROM_BANK", c.file, "content");
        EXPECT_EQ(0, e.wnd.HandleFileFromBank(m));
        EXPECT_EQ(c.saved, inst.dir().exists((std::string("FromBank/") + c.file).c_str()));
        bool shown = false;
        for (auto& b : boxes)
            shown = shown || (c.box && b.text.Find(c.box) >= 0);
        EXPECT_EQ(c.box != nullptr, shown);
    }
    unsetenv("ORN_TESTEXCHANGE_LOG");
    EXPECT_NE(std::string::npos, inst.dir().read("exchange.log").find("HandleBankFile 5 with message"));
}

TEST_F(MailWorld, CertificatesWaitInTheQueueUntilImported) {
    inst.writeIni("QNAvest.ini", "PROCESS", "CERT", inst.path("Cert"));
    Engine e;
    ASSERT_EQ(1, e.wnd.LoadCertFolder());
    const CString queue = e.wnd.CertQueueFile();
    inst.writeFile("Cert/a.p7b", "a");
    inst.writeFile("Cert/e.p7b", "e");
    WritePrivateProfileString("WAIT", "CERT_1", "a.p7b", queue);
    WritePrivateProfileString("WAIT", "CERT_2", "", queue);
    WritePrivateProfileString("WAIT", "CERT_5", "e.p7b", queue);
    EXPECT_EQ(1, e.wnd.QueueCertificate(inst.path("Cert/new.p7b")));
    EXPECT_EQ(1, e.wnd.QueueCertificate(inst.path("Cert/A.P7B"))); // waiting already, in any case
    char value[64] = {};
    GetPrivateProfileString("WAIT", "CERT_2", "", value, sizeof value, queue);
    EXPECT_STREQ("new.p7b", value);
    EXPECT_EQ(1, e.wnd.QueueCertificate(inst.path("Cert/next.p7b")));
    GetPrivateProfileString("WAIT", "CERT_6", "", value, sizeof value, queue);
    EXPECT_STREQ("next.p7b", value);
    // Entries whose files are gone are emptied; the rest wait in their order.
    e.wnd.LoadCertQueue();
    ASSERT_EQ(2u, e.wnd.m_CertQueue.size());
    EXPECT_EQ(CString("CERT_1"), e.wnd.m_CertQueue[0].first);
    EXPECT_EQ(CString("CERT_5"), e.wnd.m_CertQueue[1].first);
    GetPrivateProfileString("WAIT", "CERT_2", "", value, sizeof value, queue);
    EXPECT_STREQ("", value);
    // A bank message's certificate is saved under a name of its own and queued; climbing names stay inside.
    CMailMessage m = BankFile("CERT_REQ_ANSWER", "..\\officer.p7b", "certs");
    // No mailbox is open here, so the message itself stays for the next exchange.
    EXPECT_EQ(-1, e.wnd.HandleCertificateMessage(m));
    EXPECT_EQ(1, e.wnd.m_nOfficerCerts);
    e.wnd.LoadCertQueue();
    EXPECT_EQ(3u, e.wnd.m_CertQueue.size());
    EXPECT_FALSE(inst.dir().exists("officer.p7b"));
}

TEST_F(MailWorld, TheImportStopsWaitingWhenTheEngineWindowIsGone) {
    inst.writeIni("QNAvest.ini", "PROCESS", "CERT", inst.path("Cert"));
    inst.writeFile("Cert/a.p7b", "a");
    CWnd window;
    window.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    Engine e;
    e.wnd.LoadCertFolder();
    WritePrivateProfileString("WAIT", "CERT_1", "a.p7b", e.wnd.CertQueueFile());
    e.wnd.m_hWnd = window.m_hWnd;
    // The window goes while the worker waits for its import.
    std::thread worker([&] { e.wnd.RequestCertificateImport(); });
    while (!e.wnd.m_bCertImport)
        std::this_thread::yield();
    window.DestroyWindow();
    worker.join();
    EXPECT_EQ(0, e.wnd.m_bCertImport.load());
    e.wnd.m_hWnd = nullptr;
}

TEST_F(MailWorld, TheSummaryCountsWhatWentAndCame) {
    Engine e;
    EXPECT_EQ(CString("Отправленные сообщения:\n        Нет\n\nПолученные сообщения:\n        Нет\n"),
              e.wnd.SummaryText());
    sQuery sent;
    sent.QueryType = kType;
    e.wnd.m_ReportSent = {sent, sent};
    e.wnd.m_ReportSent[1].ID = 5;
    // The bank's mailing is an answer in a state of the bank's (1 to 7, 12,
    // 15) to what was never sent: its copy has no sent date and this exchange
    // did not send it (its copy was made before the sending was marked). Any
    // other answer is one to a request.
    const struct {
        long id, status;
        bool sentDate, mailing;
    } received[] = {
        {0, 1, false, true},   {0, 12, false, true},  {0, 15, false, true},
        {0, 7, true, false},   {5, 1, false, false},  {0, 20, false, false},
        {0, 30, false, false}, {0, 71, false, false}, {6, 4, false, true},
    };
    for (const auto& r : received) {
        sQuery q;
        q.ID = r.id;
        q.QueryType = kType;
        q.Err.Status = r.status;
        if (r.sentDate) q.DateSend = Date();
        e.wnd.m_ReportReceived.push_back({q, r.id != 0});
    }
    e.wnd.m_nFilesFromBank = 2;
    e.wnd.m_SentByModule["Wimborant"] = 3;
    CString text = e.wnd.SummaryText();
    EXPECT_GE(text.Find("        25. "), 0) << Cp1251ToUtf8(text.GetString());
    EXPECT_GE(text.Find("  -  2\n"), 0);
    EXPECT_GE(text.Find("  -  5 ( по запросу )\n"), 0) << Cp1251ToUtf8(text.GetString());
    EXPECT_GE(text.Find("  -  4 ( период. рассылка )\n"), 0) << Cp1251ToUtf8(text.GetString());
    EXPECT_GE(text.Find("        ФАЙЛЫ ИЗ БАНКА ( 2 )\n"), 0);
    EXPECT_GE(text.Find("        Wimborant - 3\r\n"), 0);
}

// The user's session ends with its report: the bank's answer to the order
// sent from here came for a request, the query the bank made itself and sent
// as executed is its mailing.
TEST_F(MailWorld, TheReportTellsTheAnswerToAnOrderSentFromHereFromTheBanksOwnQuery) {
    const long id = NewOrder(18);
    DeliverAnswer(id);
    bank.Deliver(test::MakeBankMessage(
        "bank@bank.example", "client@demo.example", "DOCANS 0 1 0 0", "",
        {{"a.cod", BankSeal(test::Bound("^PER_SEND=1^QueryType=25^Acc=3012123456789^INPARAM=Summa=5.00^"
                                        "PER_SEND=0^Result=Исполнен^",
                                        0, 1),
                            "BANKKEY")}}));
    CString report;
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption != "Отчет по отправке/приему сообщений") return m.buttons() == MB_YESNO ? IDNO : IDOK;
        report = m.text;
        return IDYES;
    });
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_GE(report.Find("  -  1 ( по запросу )\n"), 0) << Cp1251ToUtf8(report.GetString());
    EXPECT_GE(report.Find("  -  1 ( период. рассылка )\n"), 0) << Cp1251ToUtf8(report.GetString());
}

// An order held short of a signature (28) is not sent: the log and the
// user's report name it and the signature it waits for.
TEST_F(MailWorld, TheReportAndTheLogNameAnOrderHeldShortOfASignatureAndWhatItWaitsFor) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (57, 'Контролер', '')");
    Sql(("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (57, 0, " +
         std::to_string(kType) + ", 2)")
            .c_str());
    const long held = NewOrder(28);
    CString report;
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption != "Отчет по отправке/приему сообщений") return m.buttons() == MB_YESNO ? IDNO : IDOK;
        report = m.text;
        return IDYES;
    });
    // The window opens with its list shown, as wide as the list's texts need.
    orn::profile::WriteInt("DialogParameters\\CMailDialog", "IsDetail", 1);
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        auto* grid = dynamic_cast<CQueryWnd*>(CWnd::FromHandlePermanent(d.item(IDC_MAIL_GRID)));
        EXPECT_NE(nullptr, grid);
        if (grid) {
            EXPECT_LE(quintarel::FittingWidth(*grid, 0, 200), grid->GetGridRect().Width());
            EXPECT_EQ(CString("требуются"), grid->GetCellText(1, 4));
        }
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ(0u, bank.ReceivedCount());
    EXPECT_EQ(28, Load(held).Err.Status);
    CString line;
    line.Format("Запрос ID=%ld (", held);
    const int at = report.Find("Не отправлены, ждут подписей:\n");
    EXPECT_GE(at, 0) << Cp1251ToUtf8(report.GetString());
    EXPECT_GT(report.Find(line), at) << Cp1251ToUtf8(report.GetString());
    EXPECT_GE(report.Find("Контролер\n"), 0) << Cp1251ToUtf8(report.GetString());
    const std::string log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos,
              log.find("...Запрос ID=" + std::to_string(held) + " не отправлен: ждет подписей: Первая подпись, Контролер"))
        << Cp1251ToUtf8(log);
}

// The mail window kept open after its first exchange: the order it sent then
// and whose answer comes in the next one was sent from here, and its answer
// is counted as one to a request.
TEST_F(MailWorld, AnAnswerInTheWindowsNextExchangeIsCountedForItsRequest) {
    const long id = NewOrder(17);
    std::vector<CString> reports;
    // The bank's servers' connections once the first exchange showed its report.
    std::atomic<int> firstConnections{-1};
    auto connections = [&] { return bank.pop3Connections.load() + bank.smtpConnections.load(); };
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption != "Отчет по отправке/приему сообщений") return m.buttons() == MB_YESNO ? IDNO : IDOK;
        reports.push_back(m.text);
        if (reports.size() == 1) {
            DeliverAnswer(id); // while the window stays for the next exchange
            firstConnections = connections();
        }
        return reports.size() == 1 ? IDNO : IDYES;
    });
    bool renamed = false;
    ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("OK"), d.text(IDOK));
        d.click(IDOK);
        // OK starts the next exchange once the first has ended, and then says
        // so (before, it is not taken); it is pressed until the next exchange
        // reaches the bank, and never after, so that no third one starts.
        d.pumpUntil([&] { return reports.size() == 1 && d.text(IDOK) == CString("Новый сеанс"); });
        renamed = d.text(IDOK) == CString("Новый сеанс");
        d.pumpUntil([&] {
            if (reports.size() == 1 && connections() == firstConnections) d.click(IDOK);
            return reports.size() == 2;
        });
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_TRUE(renamed);
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_GE(reports[1].Find("  -  1 ( по запросу )\n"), 0) << Cp1251ToUtf8(reports[1].GetString());
    EXPECT_LT(reports[1].Find("период. рассылка"), 0) << Cp1251ToUtf8(reports[1].GetString());
}

TEST_F(MailWorld, ListsHoldBackRequestsWithoutTheirRegister) {
    auto make = [](long id, long type, long status, std::vector<std::pair<const char*, CString>> params) {
        sQuery q;
        q.ID = id, q.QueryType = type, q.Err.Status = status;
        for (auto& [n, v] : params)
            q.AddParam(sInputParam(id, 0, n, v));
        return q;
    };
    Engine e;
    CQueryWnd::QueryList selected = {
        make(1, 30, 17, {{"ListReq", "~2~1~01.01.2026~10.00~~~"}}), // a register with its selected request
        make(2, 29, 17, {{"IDReestr", "1"}}),
        make(3, 29, 17, {{"IDReestr", "99"}}), // a request whose register is nowhere
        make(4, 30, 17, {}),                   // a register listing nothing
    };
    std::vector<long> passOver, afterLoop;
    e.wnd.CheckReestrs(selected, passOver, afterLoop);
    EXPECT_EQ((std::vector<long>{4, 3}), passOver);
    EXPECT_TRUE(afterLoop.empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_GE(boxes.back().text.Find("ID: 4 - Реестр платежных требований - запрос не содержит"), 0);
    EXPECT_GE(boxes.back().text.Find("ID: 3 - Платежное требование - не найден реестр"), 0);
}

TEST_F(MailWorld, TheParameterSheetKeepsServersOfTheLocalNetworkApartAndTheLogOnWhole) {
    orn::profile::WriteString(section, "SMTP", "dialup-smtp.example");
    ui.onDialog("Настройка параметров почты", [](test::Dialog& d) {
        d.retype(IDC_MP_SMTP, "lan-smtp.example");
        d.retype(IDC_MP_MAILID, "newuser");
        d.retype(IDC_MP_PASSWORD, "pw");
        d.check(IDC_MP_SSLSMTP);
        d.click(IDOK);
    });
    EXPECT_EQ(0, BrennoxParams());
    // The dial-up switch is off here: the servers go to the local network's branch only.
    EXPECT_EQ(CString("lan-smtp.example"), orn::profile::GetString("SMTP_POP3\\Local\\DEMO", "SMTP", ""));
    EXPECT_EQ(1, orn::profile::GetInt("SMTP_POP3\\Local\\DEMO", "IsSSLSMTP", 0));
    EXPECT_EQ(CString("dialup-smtp.example"), orn::profile::GetString(section, "SMTP", ""));
    EXPECT_STREQ("newuser^pw", GetPassport()->MailPassword);
    Passport stored;
    LoadPassport(stored, &test::database());
    EXPECT_STREQ("newuser^pw", stored.MailPassword);

    // A log-on too long for the passport's field is not cut into a wrong password.
    ui.onDialog("Настройка параметров почты", [](test::Dialog& d) {
        d.retype(IDC_MP_MAILID, std::string(40, 'u').c_str());
        d.retype(IDC_MP_PASSWORD, std::string(40, 'p').c_str());
        d.click(IDOK);
    });
    boxes.clear();
    EXPECT_EQ(0, BrennoxParams());
    EXPECT_STREQ("newuser^pw", GetPassport()->MailPassword);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_GE(boxes[0].text.Find("не сохранены"), 0);
}

// A second workstation of the office (its user's own profile, its own key):
// the passport's password, kept for the first, is not shown there; the one
// typed is kept for this profile, and the first workstation keeps its own.
TEST_F(MailWorld, TheParameterSheetOfASecondWorkstationKeepsItsOwnPassword) {
    test::TempDir second("orn-ws2");
    second.write("profile.ini", inst.dir().read("profile.ini"));
    const auto was = test::Env("ORN_PROFILE");
    test::PutEnv("ORN_PROFILE", second.native("profile.ini"));
    ASSERT_EQ(1, LoadPassport(GetPassport(), MainConnection));
    EXPECT_FALSE(HasMailPassword(*GetPassport()));
    CString shown = "?";
    ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
        shown = d.text(IDC_MP_PASSWORD);
        d.retype(IDC_MP_MAILID, "client");
        d.retype(IDC_MP_PASSWORD, "second-pw");
        d.click(IDOK);
    });
    EXPECT_EQ(0, BrennoxParams());
    EXPECT_EQ(CString(""), shown);
    EXPECT_EQ(std::string::npos, second.read("profile.ini").find("second-pw"));
    Passport back;
    ASSERT_EQ(1, LoadPassport(back, MainConnection));
    EXPECT_STREQ("client^second-pw", back.MailPassword);
    test::PutEnv("ORN_PROFILE", was);

    // The first workstation's own copy, and the passport's that it stored.
    ASSERT_EQ(1, LoadPassport(back, MainConnection));
    EXPECT_STREQ("client^secret", back.MailPassword);
    WriteProfileMailPassword("DEMO", "");
    ASSERT_EQ(1, LoadPassport(back, MainConnection));
    EXPECT_STREQ("client^secret", back.MailPassword);
}

TEST_F(MailWorld, TheCountdownBeforeHangingUpEndsByItselfUnlessStopped) {
    orn::clock::UseTestClock(1700000000);
    CString shown;
    ui.onDialog(IDD_DELAYRAS, [&](test::Dialog& d) {
        shown = orn::wnd::RawText(d.item(IDCANCEL));
        orn::clock::Advance(3100);
        d.pump();
    });
    CDialogDelayRAS ends(3, nullptr);
    EXPECT_EQ(IDCANCEL, ends.DoModal()); // nobody pressed anything: the time ran out
    EXPECT_EQ(CString("Завершить соединение - 3 сек"), shown);

    ui.onDialog(IDD_DELAYRAS, [&](test::Dialog& d) {
        d.click(IDC_DELAYRAS_STOP);
        orn::clock::Advance(10000);
        d.pump();
        shown = orn::wnd::RawText(d.item(IDCANCEL));
        d.click(IDCANCEL);
    });
    CDialogDelayRAS stopped(3, nullptr);
    EXPECT_EQ(IDCANCEL, stopped.DoModal());
    EXPECT_EQ(CString("Завершить соединение"), shown);
    orn::clock::UseRealClock();
}

TEST_F(MailWorld, AFileFromTheBankThatExistsMayTakeAnotherName) {
    orn::profile::WriteString(section, "PathOrnFiles", inst.path("FromBank"));
    inst.writeFile("FromBank/report", "old");
    inst.writeFile("FromBank/taken.non", "taken");
    Engine e;
    e.wnd.m_nBankNo = 9; // the edition that offers another name
    struct Case {
        std::vector<const char*> names; // typed into the rename dialog, in turn
        const char* saved;              // where the new file lands; null: not saved
    } cases[] = {
        {{}, "FromBank/report.non"},                        // replaced, under the name with ".non"
        {{"taken.non", "fresh.txt"}, "FromBank/fresh.txt"}, // a taken name keeps the dialog open
        {{"../../escape.txt"}, nullptr},                    // a name with a folder is no name
    };
    for (const Case& c : cases) {
        size_t next = 0;
        ui.onDialog(IDD_FILEMANNEWNAME, [&](test::Dialog& d) {
            d.retype(IDC_FM_NEWNAME, c.names[next++]);
            d.click(IDOK);
        });
        ui.onDialog(IDD_FILEMANAGER, [&](test::Dialog& d) {
            for (size_t i = 0; i < c.names.size() && !d.ended(); ++i)
                d.click(IDC_FM_RENAME);
            if (!d.ended()) d.click(c.names.empty() ? IDOK : IDCANCEL);
        });
        CMailMessage m = BankFile("FILE_FROM_BANK", "report", "new");
        EXPECT_EQ(0, e.wnd.HandleFileFromBank(m));
        if (c.saved) {
            EXPECT_EQ("new", inst.dir().read(c.saved));
        }
    }
    EXPECT_EQ("old", inst.dir().read("FromBank/report"));
    EXPECT_EQ("taken", inst.dir().read("FromBank/taken.non"));
    EXPECT_FALSE(inst.dir().exists("escape.txt"));
}

TEST_F(MailWorld, UnattendedAFileFromTheBankThatExistsIsKeptUnderAnotherName) {
    orn::profile::WriteString(section, "PathOrnFiles", inst.path("FromBank"));
    inst.writeFile("FromBank/report.txt", "first");
    inst.writeFile("FromBank/report(2).txt", "taken");
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "FILE_FROM_BANK", "",
                                       {{"report.txt", "second"}}));
    // Nobody is there: no question is taken as yes.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.buttons() == MB_OK ? IDOK : m.buttons() == MB_YESNO ? IDNO : IDCANCEL;
    });
    RunSession(0, 1);
    EXPECT_EQ("first", inst.dir().read("FromBank/report.txt"));
    EXPECT_EQ("taken", inst.dir().read("FromBank/report(2).txt"));
    EXPECT_EQ("second", inst.dir().read("FromBank/report(3).txt"));
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find("report(3).txt"));
    for (auto& b : boxes)
        EXPECT_EQ(-1, b.text.Find("существует")) << b.text.GetString();
}

TEST_F(MailWorld, TheDialogKeepsItsControlsInStepWithTheSettings) {
    orn::profile::WriteInt(section, "IsLocalMailFolder", 0);
    orn::profile::WriteInt(section, "AutoDzink", 0);
    bool shown = false;
    ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        shown = true;
        // Without a local mail folder every exchange talks to the bank: the box stays ticked and greyed.
        EXPECT_EQ(BST_CHECKED, ::SendMessage(d.item(IDC_MAIL_AUTODZINK), BM_GETCHECK, 0, 0));
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDC_MAIL_AUTODZINK)));
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDC_MAIL_DIAL)));
        d.check(IDC_MAIL_USERAS, true);
        EXPECT_TRUE(::IsWindowEnabled(d.item(IDC_MAIL_RASLIST)));
        d.check(IDC_MAIL_USERAS, false);
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDC_MAIL_RASLIST)));
        d.check(IDC_MAIL_REPORT, false);
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDC_MAIL_EXTREPORT)));
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_TRUE(shown);
}

// A log line takes the date in its first "%s" only: the rest may be the bank's words.
TEST_F(MailWorld, TheLogWritesTheBanksWordsAsTheyCame) {
    CMailDialog dlg;
    dlg.LogFile = inst.path("words.log");
    dlg.LogType = 1;
    dlg.WriteLog("%s : ERROR: DOCANS %s%n%d 100% - нет\r\n", 1);
    std::string log = inst.dir().read("words.log");
    EXPECT_NE(std::string::npos, log.find(" : ERROR: DOCANS %s%n%d 100% - ")) << log;
    EXPECT_EQ(std::string::npos, log.find("%s :"));
}

// A log over its limit keeps its newest part, never more than it holds: a
// percentage over 100 keeps the whole log.
TEST_F(MailWorld, TheCutLogKeepsItsNewestPartWhateverThePercentage) {
    struct Case {
        long percent;
        size_t kept;
    } cases[] = {{50, 524288}, {100, 1048576}, {150, 1048586}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        std::string old(1048586, 'a');
        for (size_t i = 0; i < old.size(); i += 1000)
            old[i] = 'z';
        inst.writeFile("cut.log", old);
        CMailDialog dlg;
        dlg.LogFile = inst.path("cut.log");
        dlg.LogType = 1;
        dlg.LogMaxSize = 1;
        dlg.LogPercent = c.percent;
        dlg.WriteLog("new\r\n", 0);
        std::string log = inst.dir().read("cut.log");
        const std::string dots(49, '.');
        EXPECT_EQ(dots + "\n" + old.substr(old.size() - c.kept) + "new\r\n", log);
        EXPECT_EQ(std::string::npos, log.find('\0'));
    }
}

// Daily logs older than "LogTime" days go at the dialog's first write; other
// files beside them stay.
TEST_F(MailWorld, DailyLogsOlderThanTheirDaysGo) {
    auto dayFile = [](long daysAgo) {
        std::time_t t = std::time(nullptr) - daysAgo * 86400;
        std::tm tm{};
        localtime_r(&t, &tm);
        char name[64];
        std::strftime(name, sizeof name, "logs/Orn_SMTP_%Y%m%d.log", &tm);
        return std::string(name);
    };
    const std::vector<std::string> gone = {dayFile(30), dayFile(31), dayFile(400)};
    const std::vector<std::string> kept = {dayFile(29), dayFile(1), "logs/Orn_SMTP_notes.log",
                                           "logs/Other_20000101.log", "logs/Orn_SMTP_20000101.txt"};
    for (const auto& f : gone)
        inst.writeFile(f.c_str(), "old");
    for (const auto& f : kept)
        inst.writeFile(f.c_str(), "keep");
    CMailDialog dlg;
    dlg.LogFile = inst.path("logs/Orn_SMTP.log");
    dlg.LogType = 0;
    dlg.LogTime = 30;
    dlg.WriteLog("today\r\n", 0);
    for (const auto& f : gone)
        EXPECT_FALSE(inst.dir().exists(f.c_str())) << f;
    for (const auto& f : kept)
        EXPECT_TRUE(inst.dir().exists(f.c_str())) << f;
    EXPECT_EQ("today\r\n", inst.dir().read(dayFile(0).c_str()));
    // "LogTime" 0 gives no age: the logs stay, as the copies of the messages do.
    inst.writeFile(dayFile(400).c_str(), "old");
    CMailDialog keeping;
    keeping.LogFile = dlg.LogFile;
    keeping.LogType = 0;
    keeping.LogTime = 0;
    keeping.WriteLog("again\r\n", 0);
    EXPECT_TRUE(inst.dir().exists(dayFile(400).c_str()));
}

// The copies of the messages received (the mail folder's "History") older
// than "LogTime" days go as a session starts; newer ones stay. "LogTime" 0
// gives no age: every copy stays, as the daily logs do.
TEST_F(MailWorld, CopiesOfReceivedMessagesOlderThanTheLogDaysGoAsASessionStarts) {
    struct Case {
        int logTime; // -1: not set (30 days)
        bool oldKept;
    } cases[] = {{-1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logTime);
        if (c.logTime >= 0) orn::profile::WriteInt(section, "LogTime", c.logTime);
        const std::vector<std::pair<std::string, long>> copies = {
            {"MailBox/History/old.eml", 31}, {"MailBox/History/older.eml", 400}, {"MailBox/History/new.eml", 29}};
        for (const auto& [name, daysAgo] : copies) {
            inst.writeFile(name.c_str(), "From: bank@bank.example\r\n\r\nкопия\r\n");
            std::filesystem::last_write_time(inst.dir().native(name.c_str()),
                                             std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(24) * daysAgo);
        }
        RunSession(0, 1);
        EXPECT_EQ(c.oldKept, inst.dir().exists("MailBox/History/old.eml"));
        EXPECT_EQ(c.oldKept, inst.dir().exists("MailBox/History/older.eml"));
        EXPECT_TRUE(inst.dir().exists("MailBox/History/new.eml"));
    }
}

TEST_F(MailWorld, TheExtendedReportOpensAndClosesItsGroupsAndItsFiles) {
    inst.writeFile("FromBank/a.txt", "выписка");
    Engine e;
    e.dialog.IsExtendedReport = 1;
    sQuery mailing, order;
    mailing.QueryType = order.QueryType = kType;
    order.ID = 7;
    order.Account = Account(3012L, 1L, 5L);
    e.wnd.m_ReportSent = {mailing, order};
    e.wnd.m_ReportEntries.push_back(ReportEntryFromFile(inst.path("FromBank/a.txt"), sExpReport::BankFiles));
    e.wnd.m_ReportEntries.push_back(
        ReportEntryFromFile(inst.path("FromBank/gone.txt"), sExpReport::BankFiles));
    bool shown = false;
    ui.onDialog(IDD_MAILREPORT, [&](test::Dialog& d) {
        shown = true;
        auto* grid = dynamic_cast<CMailReport2GridCtrl*>(CWnd::FromHandlePermanent(d.item(IDC_REPORT_GRID)));
        ASSERT_NE(nullptr, grid);
        const char* titles[] = {"  Запросов отправлено (2)", "        Запросов принято (0)",
                                "  Файлы из банка (2)", "        Документы из банка (0)"};
        ROWCOL titleRows[] = {1, 5, 6, 10};
        ASSERT_EQ(10u, grid->GetRowCount());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(CString(titles[i]), grid->GetValueRowCol(titleRows[i], 1));
        // The queries' group starts closed, the files' open; empty groups have no button.
        for (ROWCOL row : {2, 3, 4})
            EXPECT_TRUE(grid->IsRowHidden(row));
        EXPECT_FALSE(grid->IsRowHidden(5));
        EXPECT_FALSE(grid->IsRowHidden(8));
        EXPECT_EQ(grid->GetRegisteredControl(IDC_REPORT_CLOSED), grid->GetControl(1, 1));
        EXPECT_NE(grid->GetRegisteredControl(IDC_REPORT_CLOSED), grid->GetControl(5, 1));
        // The button of the title opens the group.
        CRect cell = grid->CalcRectFromRowCol(1, 1);
        orn::wnd::Click(grid->m_hWnd, POINT{cell.left + 8, cell.top + cell.Height() / 2});
        d.pump();
        for (ROWCOL row : {2, 3, 4})
            EXPECT_FALSE(grid->IsRowHidden(row));
        EXPECT_EQ(grid->GetRegisteredControl(IDC_REPORT_OPENED), grid->GetControl(1, 1));
        EXPECT_EQ(CString("ID запроса"), grid->GetValueRowCol(2, 1));
        EXPECT_EQ(CString("Рассылка"), grid->GetValueRowCol(3, 1));
        EXPECT_EQ(CString("7"), grid->GetValueRowCol(4, 1));
        EXPECT_EQ(CString("Без счета"), grid->GetValueRowCol(3, 3));
        EXPECT_EQ(CString("3012 00000001 5"), grid->GetValueRowCol(4, 3));
        EXPECT_EQ(CString("a.txt"), grid->GetValueRowCol(8, 3));
        // A file that is there is offered for opening; one that is gone is reported.
        CRect open = grid->CalcRectFromRowCol(8, 1);
        orn::wnd::Click(grid->m_hWnd, open.CenterPoint());
        d.pump();
        CRect gone = grid->CalcRectFromRowCol(9, 2);
        orn::wnd::DoubleClick(grid->m_hWnd, gone.CenterPoint());
        d.pump();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, e.wnd.ShowExchangeSummary(0));
    EXPECT_TRUE(shown);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(CString("Открыть файл \"") + inst.path("FromBank/a.txt") + "\"?", boxes[0].text);
    EXPECT_EQ(CString("Файл \"") + inst.path("FromBank/gone.txt") + "\" не найден!", boxes[1].text);
    EXPECT_GT(orn::profile::GetInt(CMailReportDlg::kSection, "XSize", 0), 0);
}

// The group button sits 3 pixels into its cell, centred when the row is high enough, and is cut to the cell.
TEST(ReportCell, TheButtonKeepsInsideItsCell) {
    CMailReport2GridCtrl grid;
    CBitmapBtnEdit cell(&grid, IDC_REPORT_CLOSED, IDB_REPORT_PLUS);
    struct Case {
        CRect cell, button;
    } cases[] = {
        {CRect(10, 100, 200, 120), CRect(13, 103, 27, 117)}, // centred
        {CRect(10, 100, 200, 110), CRect(13, 100, 27, 110)}, // at the top, cut at the bottom
        {CRect(10, 100, 20, 120), CRect(13, 103, 20, 117)},  // cut at the right
        {CRect(10, 100, 12, 120), CRect()},                  // nothing of it inside
    };
    for (const Case& c : cases) {
        cell.OnInitChildren(1, 1, c.cell);
        EXPECT_EQ(c.button.IsRectEmpty() ? CRect() : c.button,
                  cell.Button()->GetRect().IsRectEmpty() ? CRect() : cell.Button()->GetRect());
    }
    EXPECT_EQ(17, cell.GetCellRect(1, 1, CRect(0, 0, 100, 20)).left);
}

// Records the help pop-ups the dialog asks for.
struct MailHelpUi : test::ScriptedUi {
    void Help(const CString& file, UINT command, DWORD_PTR data) override {
        if (command == HH_DISPLAY_TEXT_POPUP && data)
            texts.push_back(reinterpret_cast<HH_POPUP*>(data)->idString);
    }
    std::vector<UINT> texts;
};

TEST_F(MailWorld, TheDetailsShowTheGridAndTheDialogOpensAsItWasLeft) {
    MailHelpUi help;
    long shownHeight = 0;
    help.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Сведения >>"), d.text(IDC_MAIL_DETAILS));
        CRect closed, open, grid;
        ::GetWindowRect(d.hwnd(), &closed);
        d.click(IDC_MAIL_DETAILS);
        EXPECT_EQ(CString("Сведения <<"), d.text(IDC_MAIL_DETAILS));
        ::GetWindowRect(d.hwnd(), &open);
        EXPECT_EQ(closed.Height() + 250, open.Height());
        // The grid reaches down to 10 pixels above the dialog's bottom.
        CRect client;
        ::GetClientRect(d.hwnd(), &client);
        ::GetWindowRect(d.item(IDC_MAIL_GRID), &grid);
        POINT bottom{0, grid.bottom};
        ::ScreenToClient(d.hwnd(), &bottom);
        EXPECT_EQ(client.bottom - 10, bottom.y);
        shownHeight = open.Height();
        // Help on a control: its text number, or 0 outside the table.
        for (int id : {IDC_MAIL_PROGRESS, IDC_MAIL_STATUS}) {
            HELPINFO info;
            info.iContextType = HELPINFO_WINDOW;
            info.iCtrlId = id;
            info.hItemHandle = d.item(id);
            ::SendMessage(d.hwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        }
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ((std::vector<UINT>{2001, 0}), help.texts);
    EXPECT_EQ(1, orn::profile::GetInt("DialogParameters\\CMailDialog", "IsDetail", 0));
    help.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Сведения <<"), d.text(IDC_MAIL_DETAILS));
        CRect r;
        ::GetWindowRect(d.hwnd(), &r);
        EXPECT_EQ(shownHeight, r.Height());
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
}

// Only the banks that read the extended report offer it; bank 19 ticks it unless told otherwise.
TEST_F(MailWorld, TheExtendedReportBoxIsOfferedByItsBanksOnly) {
    struct Case {
        const char* bank;
        bool shown;
        int ticked;
    } cases[] = {{"УНИВЕРСАЛ", true, BST_CHECKED},
                 {"ДЕМОБАНК", true, BST_UNCHECKED},
                 {"АЛЬФАРОС", false, BST_UNCHECKED}};
    for (const Case& c : cases) {
        Passport p = *GetPassport();
        std::snprintf(p.BankName, sizeof p.BankName, "%s", c.bank);
        *GetPassport() = p;
        ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
            EXPECT_EQ(c.shown, d.isVisible(IDC_MAIL_EXTREPORT)) << c.bank;
            EXPECT_EQ(c.ticked, d.checked(IDC_MAIL_EXTREPORT)) << c.bank;
            d.press(VK_ESCAPE);
        });
        EXPECT_EQ(0, Brennox());
    }
}

TEST_F(MailWorld, ReserveServersAreCheckedAndWrittenByLevel) {
    const CString local = "SMTP_POP3\\Local\\DEMO";
    orn::profile::WriteString(local, "ReservePOP3_3", "pop3.reserve.example");
    orn::profile::WriteString(local, "ReserveSMTP_3", "smtp.reserve.example");
    orn::profile::WriteString(local, "ReservePOP3_4", "half.example"); // no SMTP: loads empty
    auto pair = [](long level, const char* smtp, const char* pop3) {
        sReserveServer p;
        p.Level = level;
        p.LevelText.Format("Уровень %d", static_cast<int>(level));
        p.SMTP = smtp, p.POP3 = pop3;
        return p;
    };
    struct Case {
        std::vector<sReserveServer> list;
        const char* refusal; // null: accepted
    } cases[] = {
        {{pair(1, "s", "p"), pair(2, "s2", "p2")}, nullptr},
        {{pair(0, "s", "p")}, "не выбран уровень приоритета"},
        {{pair(1, "", "p")}, "не заполнен резервный SMTP сервер"},
        {{pair(1, "s", "")}, "не заполнен резервный POP3 сервер"},
        {{pair(2, "s", "p"), pair(2, "s2", "p2")}, "пересекающимися уровнями приоритета (Уровень 2)"},
        {{pair(0, "  ", "")}, nullptr}, // nothing named: no level needed
    };
    for (auto& c : cases) {
        CString error;
        EXPECT_EQ(c.refusal == nullptr, CheckReserveServers(c.list, error));
        if (c.refusal) {
            EXPECT_GE(error.Find(c.refusal), 0) << Cp1251ToUtf8(error.GetString());
        }
    }
    // The dialog: a row breaking a rule keeps it open; OK writes every level, empty ones too.
    CReserveServersDlg dialog("", 0, nullptr);
    int attempts = 0;
    ui.onDialog(IDD_RESERVESERVERS, [&](test::Dialog& d) {
        ASSERT_EQ(5u, dialog.m_List.size());
        EXPECT_EQ(3, dialog.m_List[0].Level); // the stored pair first, the half one dropped
        EXPECT_EQ(0, dialog.m_List[1].Level);
        dialog.m_List[1].SMTP = "only-smtp.example";
        d.click(IDOK);
        ++attempts;
        dialog.m_List[1] = pair(1, "smtp1.example", "pop1.example");
        dialog.m_List[0].SMTP = dialog.m_List[0].POP3 = ""; // the level-3 pair deleted
        d.click(IDOK);
        ++attempts;
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(2, attempts);
    EXPECT_EQ(CString("smtp1.example"), orn::profile::GetString(local, "ReserveSMTP_1", ""));
    EXPECT_EQ(CString(""), orn::profile::GetString(local, "ReserveSMTP_3", "x"));
    EXPECT_EQ(CString(""), orn::profile::GetString(local, "ReservePOP3_4", "x"));
    bool told = false;
    for (auto& b : boxes)
        told = told || b.text.Find("не заполнен резервный POP3 сервер") >= 0;
    EXPECT_TRUE(told);
}

// "Удалить строку" empties a filled pair only; Tab leaves the grid for the buttons.
TEST_F(MailWorld, AReservePairIsDeletedFromItsMenu) {
    const CString local = "SMTP_POP3\\Local\\DEMO";
    for (int level : {1, 2}) {
        CString n;
        n.Format("%d", level);
        orn::profile::WriteString(local, "ReservePOP3_" + n, "pop" + n + ".example");
        orn::profile::WriteString(local, "ReserveSMTP_" + n, "smtp" + n + ".example");
    }
    std::vector<UINT> offered; // the command offered each time: 0 when greyed
    auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        const bool enabled = !(::GetMenuState(menu, ID_RESERVE_DELETEROW, MF_BYCOMMAND) & MF_GRAYED);
        offered.push_back(enabled ? ID_RESERVE_DELETEROW : 0);
        return ID_RESERVE_DELETEROW;
    });
    CReserveServersDlg dialog("", 0, nullptr);
    ui.onDialog(IDD_RESERVESERVERS, [&](test::Dialog& d) {
        auto* grid = &dialog.m_Grid;
        auto rightClick = [&](ROWCOL row) {
            CRect cell = grid->CalcRectFromRowCol(row, 1);
            grid->OnRButtonClickedRowCol(row, 1, 0, cell.CenterPoint());
        };
        rightClick(1);
        rightClick(5); // an empty row: nothing to delete
        EXPECT_EQ(CString("smtp2.example"), dialog.m_List[0].SMTP);
        EXPECT_EQ(0, dialog.m_List[4].Level);
        // The menu key opens the menu of the current row.
        grid->SetCurrentCell(1, 2);
        d.focus(IDC_RESERVE_GRID);
        d.press(VK_APPS);
        d.focus(IDC_RESERVE_GRID);
        d.press(VK_TAB);
        EXPECT_EQ(IDOK, d.focusId());
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    orn::menu::SetPopupChooser(previous);
    EXPECT_EQ((std::vector<UINT>{ID_RESERVE_DELETEROW, 0, ID_RESERVE_DELETEROW}), offered);
    // Both pairs are gone; their levels are written empty.
    for (const char* key : {"ReserveSMTP_1", "ReserveSMTP_2", "ReservePOP3_1"})
        EXPECT_EQ(CString(""), orn::profile::GetString(local, key, "x")) << key;
}

TEST_F(MailWorld, AReadyQueryIsTakenBackWithMinusInTheGrid) {
    long prepared = NewOrder(16), ready = NewOrder(17);
    ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        auto* grid = static_cast<CQueryWnd*>(CWnd::FromHandle(d.item(IDC_MAIL_GRID)));
        ASSERT_EQ(2u, grid->m_Queries.size());
        // "-" on the prepared one: nothing to take back.
        grid->SetCurrentCell(1, 1);
        grid->SendMessage(WM_CHAR, '-', 0);
        // "-" on the ready one takes it back; the current cell walks on.
        grid->SetCurrentCell(2, 1);
        grid->SendMessage(WM_CHAR, '-', 0);
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ(16, Load(ready).Err.Status);
    EXPECT_EQ(16, Load(prepared).Err.Status);
    bool told = false;
    for (auto& b : boxes)
        told = told || b.text.Find("Не выделен ни один запрос с состоянием \"Готов к отправке\"!") >= 0;
    EXPECT_TRUE(told);
}

// The grid's "+" and "-" go through the journal's query manager: the type's
// plug-in may refuse a change, and is told of one that was made.
TEST_F(MailWorld, TheGridAsksTheQueryTypesPlugInAndTellsItOfTheChange) {
    inst.writeFile("Res/TestExchange.so", ReadFixture("TestExchange.so"));
    const std::string log = inst.dir().native("exchange.log");
    setenv("ORN_TESTEXCHANGE_LOG", log.c_str(), 1);
    Sql("UPDATE OrnQueryTypes SET Module = 'TestExchange.dll' WHERE QueryType = 25");
    long refused = NewOrder(17), taken = NewOrder(17);
    setenv("ORN_TESTEXCHANGE_REFUSE", std::to_string(refused).c_str(), 1);
    ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
        auto* grid = static_cast<CQueryWnd*>(CWnd::FromHandle(d.item(IDC_MAIL_GRID)));
        ASSERT_EQ(2u, grid->m_Queries.size());
        grid->SetCurrentCell(1, 1);
        grid->SendMessage(WM_CHAR, '-', 0);
        grid->SetCurrentCell(2, 1);
        grid->SendMessage(WM_CHAR, '-', 0);
        d.press(VK_ESCAPE);
    });
    EXPECT_EQ(0, Brennox());
    unsetenv("ORN_TESTEXCHANGE_REFUSE");
    unsetenv("ORN_TESTEXCHANGE_LOG");
    EXPECT_EQ(17, Load(refused).Err.Status);
    EXPECT_EQ(16, Load(taken).Err.Status);
    bool told = false;
    for (auto& b : boxes)
        told = told || (b.text == "Документ не может быть отозван" && b.caption == "Сообщение");
    EXPECT_TRUE(told);
    const std::string seen = inst.dir().read("exchange.log");
    const std::string id = std::to_string(taken);
    EXPECT_NE(std::string::npos, seen.find("PrefStateQuery " + id + " 16")) << seen;
    EXPECT_NE(std::string::npos, seen.find("PostStateQuery " + id + " 17 -> 16")) << seen;
    EXPECT_EQ(std::string::npos, seen.find("PostStateQuery " + std::to_string(refused))) << seen;
}

// Queries the bank's answers left waiting for the user (states 30 and 71) are
// offered when the dialog closes and opened in their plug-in's form.
TEST_F(MailWorld, QueriesThatNeedTheUserAreOpenedAfterTheExchange) {
    inst.writeFile("Res/TestExchange.so", ReadFixture("TestExchange.so"));
    const std::string log = inst.dir().native("exchange.log");
    setenv("ORN_TESTEXCHANGE_LOG", log.c_str(), 1);
    Sql("UPDATE OrnQueryTypes SET Module = 'TestExchange.dll' WHERE QueryType = 25");
    long waiting = NewOrder(30), other = NewOrder(71);
    for (int answer : {IDNO, IDYES}) {
        ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
            auto* grid = static_cast<CQueryWnd*>(CWnd::FromHandle(d.item(IDC_MAIL_GRID)));
            grid->m_NeedProcessing = {Load(waiting), Load(other)};
            d.press(VK_ESCAPE);
        });
        boxes.clear();
        ui.onMessage([&](const test::MessageRecord& m) {
            boxes.push_back(m);
            return m.buttons() == MB_YESNO ? answer : IDOK;
        });
        EXPECT_EQ(0, Brennox());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(CString("Новые сообщения"), boxes[0].caption);
        EXPECT_NE(-1, boxes[0].text.Find("Внимание! Были получены запросы требующие обработки."));
        EXPECT_NE(-1, boxes[0].text.Find("Запрос №25 - "));
        EXPECT_NE(-1, boxes[0].text.Find("Обработать запросы?"));
    }
    unsetenv("ORN_TESTEXCHANGE_LOG");
    // Opened once, after the yes, each in the form for editing (mode 1).
    const std::string seen = inst.dir().read("exchange.log");
    EXPECT_NE(std::string::npos, seen.find("NewEditQuery 1 " + std::to_string(waiting) + " 30")) << seen;
    EXPECT_NE(std::string::npos, seen.find("NewEditQuery 1 " + std::to_string(other) + " 71")) << seen;
    EXPECT_EQ(seen.find("NewEditQuery 1 " + std::to_string(waiting)),
              seen.rfind("NewEditQuery 1 " + std::to_string(waiting)));
}

TEST(ReceivedMail, TimesOfMessages) {
    struct Case {
        const char* header;
        long result;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    } cases[] = {
        {"Received: from x; Tue, 15 Nov 2016 10:20:30 +0300\r\n", 1, 2016, 11, 15, 10, 20, 30},
        {"Date: Mon, 1 Feb 16 00:00:00\r\nFrom: a", 1, 2016, 2, 1, 0, 0, 0},
        {"Date: Mon, 1 Feb 16 00:00:00", -1},
        {"Date: Mon, x Feb 16 00:00:00\r\n", -1},
        {"Date: 1 Feb 99 01:02:03\r\n", 1, 1999, 2, 1, 1, 2, 3},
        {"Subject: x Date: 1 Feb 99 01:02:03\r\n", -1},
        {"Received: from x without a date\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        time_t t = 0;
        ASSERT_EQ(c.result, CQueryWnd::GetMessageTime(c.header, t));
        if (c.result != 1) continue;
        std::tm local{};
        localtime_r(&t, &local);
        EXPECT_EQ(c.year, local.tm_year + 1900);
        EXPECT_EQ(c.month, local.tm_mon + 1);
        EXPECT_EQ(c.day, local.tm_mday);
        EXPECT_EQ(c.hour, local.tm_hour);
        EXPECT_EQ(c.minute, local.tm_min);
        EXPECT_EQ(c.second, local.tm_sec);
    }
}

TEST(ReceivedMail, FileMasks) {
    struct Case {
        const char* name;
        const char* mask;
        int match;
    } cases[] = {
        {"statement.dbf", "*.dbf", 1}, {"statement.dbf1", "*.dbf", 0}, {"anything", "*", 1},
        {"a.txt", "a.txt", 1},         {"b.txt", "a.txt", 0},          {"ab", ".x", 0}, // ends, never loops
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, MatchFileMask(c.name, c.mask)) << c.name << " " << c.mask;
}

TEST(ReceivedMail, AnArchiveGivesItsLastFile) {
    std::string zip = Zip({{"first.txt", "one"}, {"second.txt", "two"}});
    std::vector<unsigned char> data(zip.begin(), zip.end());
    ASSERT_EQ(1, CQueryWnd::UnzipSingleFile(data));
    EXPECT_EQ("two", std::string(data.begin(), data.end()));
    std::vector<unsigned char> junk = {'n', 'o', 't'};
    EXPECT_EQ(0, CQueryWnd::UnzipSingleFile(junk));
    EXPECT_EQ(3u, junk.size());
}

TEST(Container, ReadsOnlyWhatItHolds) {
    std::string c = brennox::WriteContainer("abc", 3, "sig");
    brennox::Container out;
    ASSERT_TRUE(brennox::ReadContainer(c, out));
    EXPECT_EQ("abc", out.encrypted);
    EXPECT_EQ("sig", out.signature);
    for (size_t cut = 0; cut < c.size(); ++cut)
        EXPECT_FALSE(brennox::ReadContainer(c.substr(0, cut), out)) << cut;
    std::string huge = c;
    huge[3] = '\x7f';
    EXPECT_FALSE(brennox::ReadContainer(huge, out));
}

TEST(Body, EmptyValuesFollowTheRunSetting) {
    sQuery q;
    q.AddParam(sInputParam(0, 0, "A", "1"));
    q.AddParam(sInputParam(0, 0, "E", ""));
    q.AddParam(sInputParam(0, 0, "B", "2"));
    EXPECT_EQ(CString("^A=1^B=2^"), CQueryWnd::MakeBodyText(q, 1));
    EXPECT_EQ(CString("^A=1^E=^B=2^"), CQueryWnd::MakeBodyText(q, 0));
    EXPECT_EQ(CString(""), CQueryWnd::MakeBodyText(sQuery(), 1));
}

// The log of sessions through a local mail folder: what is sent and taken,
// counted, each message's steps and share on its line, each file taken from
// the folder deleted with its outcome.
TEST_F(MailWorld, TheLogCountsWhatASessionSendsAndReceivesAndTellsItsSteps) {
    orn::profile::WriteString(section, "MailLocalPath", inst.path("MailBox"));
    orn::profile::WriteInt(section, "IsLocalMailFolder", 1);
    orn::profile::WriteInt(section, "AutoDzink", 1);
    const long orders[] = {NewOrder(17), NewOrder(17, "200.00"), NewOrder(17, "300.00")};
    // The bank answers two of the three.
    bank.OnReceive([&](const std::string& raw) {
        CMailMessage m;
        long id = 0;
        char code[32] = {};
        if (m.Parse(raw) && std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) == 2 && id != orders[2])
            DeliverAnswer(id);
    });
    RunSession();
    ASSERT_EQ(3u, bank.ReceivedCount());
    std::string log = inst.dir().read("mail.log");
    // The folder's three go to the bank in one round, counted before and after.
    EXPECT_NE(std::string::npos, log.find(" : Отправляется 3 сообщений ...\r\n")) << Cp1251ToUtf8(log);
    EXPECT_NE(std::string::npos, log.find(" : Отправлено 3 сообщений!\r\n")) << Cp1251ToUtf8(log);
    std::filesystem::remove(inst.dir().native("mail.log"));
    RunSession();
    EXPECT_EQ(1, Load(orders[0]).Err.Status);
    EXPECT_EQ(1, Load(orders[1]).Err.Status);
    log = inst.dir().read("mail.log");
    SCOPED_TRACE(Cp1251ToUtf8(log));
    auto lines = [&](const std::string& piece) {
        std::vector<std::string> found;
        for (size_t at = log.find(piece); at != std::string::npos; at = log.find(piece, at + 1)) {
            const size_t begin = log.rfind("\r\n", at), end = log.find("\r\n", at);
            found.push_back(log.substr(begin == std::string::npos ? 0 : begin + 2,
                                       end == std::string::npos ? std::string::npos : end - (begin == std::string::npos ? 0 : begin + 2)));
        }
        return found;
    };
    // Two taken from the bank's server into the folder, then the two read from it.
    EXPECT_EQ(2u, lines(" : Принимается 2 сообщений ...").size());
    EXPECT_EQ(1u, lines(" : Принято 2 сообщений!").size());
    EXPECT_EQ(1u, lines(" : Нет сообщений для отправки.").size());
    // Each message read from the folder goes from it, told with its outcome.
    const auto deleted = lines(" : Удаление из локального каталога - ");
    ASSERT_EQ(2u, deleted.size());
    for (const std::string& line : deleted)
        EXPECT_EQ("...OK!", line.substr(line.size() - 6)) << line;
}

// Through the bank's servers (SMTP and POP3) the messages go one by one and
// their count is known at the round's end: the log tells it then, as a local
// folder's round tells it, and each round counts afresh.
TEST_F(MailWorld, TheLogCountsTheServersRoundsAtTheirEnd) {
    const long order = NewOrder(17);
    RunSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    std::string log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos, log.find(" : Отправляется 1 сообщений ...\r\n")) << Cp1251ToUtf8(log);
    EXPECT_NE(std::string::npos, log.find(" : Отправлено 1 сообщений!\r\n")) << Cp1251ToUtf8(log);
    EXPECT_NE(std::string::npos, log.find(" : Нет сообщений для приема.\r\n")) << Cp1251ToUtf8(log);
    std::filesystem::remove(inst.dir().native("mail.log"));
    RunSession(); // the bank's answer to it
    EXPECT_EQ(1, Load(order).Err.Status);
    log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos, log.find(" : Принимается 1 сообщений ...\r\n")) << Cp1251ToUtf8(log);
    EXPECT_NE(std::string::npos, log.find(" : Принято 1 сообщений!\r\n")) << Cp1251ToUtf8(log);
    EXPECT_EQ(std::string::npos, log.find("Отправлено")) << Cp1251ToUtf8(log);
}

// Mail kept in a local folder reaches the bank's servers on the ports the
// settings give them, whether the session or the user's "Позвонить..." moves it.
TEST_F(MailWorld, TheLocalMailFolderGoesToTheBankOnTheSettingsPorts) {
    orn::profile::WriteString(section, "MailLocalPath", inst.path("MailBox"));
    orn::profile::WriteInt(section, "IsLocalMailFolder", 1);
    orn::profile::WriteInt(section, "AutoDzink", 1);
    auto count = [&](const char* folder) {
        std::error_code ec;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(inst.dir().native(folder), ec);
             !ec && it != std::filesystem::directory_iterator(); ++it)
            ++n;
        return n;
    };
    // The session: the order goes through the folder to the bank, the answer back the same way.
    const long id = NewOrder(17);
    RunSession();
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(0u, count("MailBox/OUT"));
    RunSession();
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_TRUE(bank.Mailbox().empty());
    for (const auto& b : boxes)
        EXPECT_NE(static_cast<UINT>(MB_ICONERROR), b.icon()) << Cp1251ToUtf8(b.text.GetString());
    boxes.clear();

    // "Позвонить...": what waits in the folder goes, what waits at the bank comes.
    Engine e;
    e.dialog.IsUseRAS = 0;
    e.dialog.ShowReport = 0;
    inst.writeFile("MailBox/OUT/waiting.eml",
                   test::MakeBankMessage("client@demo.example", "bank@bank.example", "NOTE 1", "text", {}));
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "NOTE 2", "text", {}));
    const size_t in = count("MailBox/IN");
    CMailDialog::CallThread(&e.dialog);
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(0u, count("MailBox/OUT"));
    EXPECT_EQ(in + 1, count("MailBox/IN"));
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(0, e.wnd.m_bSession.load());
    for (const auto& b : boxes)
        ADD_FAILURE() << Cp1251ToUtf8(b.text.GetString());
    boxes.clear();

    // While an exchange runs the call is refused and nothing moves.
    e.wnd.m_bSession = 1;
    inst.writeFile("MailBox/OUT/later.eml",
                   test::MakeBankMessage("client@demo.example", "bank@bank.example", "NOTE 3", "text", {}));
    CMailDialog::CallThread(&e.dialog);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("Не могу запустить программу автодозвона - обрабатываются почтовые сообщения !"),
              boxes[0].text);
    EXPECT_EQ(CString("Сообщение"), boxes[0].caption);
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(1u, count("MailBox/OUT"));
    e.wnd.m_bSession = 0;
}

// The end of an exchange asks every window of the host's MDI client, and only those, to reload.
TEST(HostJournals, EveryWindowOfTheMdiClientIsAskedToReload) {
    static std::vector<HWND> asked;
    asked.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_MAIL_REFRESH && w == 0 && l == 0) asked.push_back(hwnd);
        return DefWindowProc(hwnd, msg, w, l);
    };
    wc.lpszClassName = "MailTestJournal";
    RegisterClass(&wc);
    // Without a main window nothing is asked.
    RefreshHostJournalWindows();
    CWinApp app("Клиент-банк");
    auto* host = new CMDIFrameWnd;
    ASSERT_TRUE(host->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = host;
    auto make = [](HWND parent) {
        return CreateWindowEx(0, "MailTestJournal", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr,
                              nullptr);
    };
    HWND first = make(host->m_hWndMDIClient), second = make(host->m_hWndMDIClient);
    make(host->m_hWnd); // a tool bar of the host, beside the client
    RefreshHostJournalWindows();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    std::sort(asked.begin(), asked.end());
    std::vector<HWND> expected{first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, asked);
    app.m_pMainWnd = nullptr;
    host->DestroyWindow();
}

// The engine's grid shows a query's state in the colour of its row: an error
// outweighs the state, the automatic import lights the background, and the
// signatures column marks both of its words.
TEST_F(MailWorld, TheGridColoursItsRowsByStateErrorAndOrigin) {
    Engine e;
    sAnalytic failed;
    failed.AnalyticCode = 2;
    std::snprintf(failed.Name, sizeof failed.Name, "Ошибка формата");
    e.wnd.m_ErrorTypes = {failed};
    const COLORREF none = RGB(1, 2, 3); // the grid's own colour, kept
    const struct {
        long status, error;
        const char* autoImport;
        COLORREF text;
        bool yellow;
    } cases[] = {
        {12, 0, nullptr, RGB(0, 128, 64), false},
        {13, 0, nullptr, RGB(90, 90, 90), false},
        {18, 0, "0", RGB(90, 90, 90), false},
        {16, 0, nullptr, RGB(0, 0, 0), false},
        {17, 0, "1", RGB(0, 0, 127), true},
        {14, 0, nullptr, none, false},
        {15, 0, "1", none, true},
        {17, -3, nullptr, RGB(175, 0, 0), false},
        {14, 5, nullptr, RGB(175, 0, 0), false},
    };
    for (const auto& c : cases) {
        sQuery q;
        q.ID = 7;
        q.QueryType = 9999; // a type the exchange does not know
        q.Err.Status = c.status;
        q.Err.Error = c.error;
        if (c.autoImport) q.AddParam(sInputParam(0, 0, "_IsAutoImport", c.autoImport));
        e.wnd.m_Queries = {q};
        for (ROWCOL col = 1; col <= 6; ++col) {
            CGXStyle style;
            style.SetTextColor(none);
            char buffer[1024] = {};
            e.wnd.GetString(1, col, buffer, style);
            EXPECT_EQ(c.text, style.GetTextColor()) << c.status << " " << c.error << " col " << col;
            EXPECT_EQ(c.yellow,
                      style.GetIncludeInterior() && style.GetInterior().GetColor() == RGB(255, 255, 125))
                << c.status;
        }
    }
    // The texts: an unknown type, the error type's name with the bank's words, the numbers on the right.
    sQuery q;
    q.ID = 42;
    q.QueryType = 9999;
    q.Err.ErrorType = 2;
    q.Err.Error = 5;
    q.Err.ErrorText = "нет счёта";
    // An order held short of a signature (28) lacks one, as the journal says,
    // whatever its rights' count gives.
    const struct {
        long signState, status;
        const char* text;
        bool bold, italic;
    } marks[] = {{1, 0, "все", true, false},
                 {-1, 0, "требуются", true, true},
                 {0, 0, "", false, false},
                 {1, 28, "требуются", true, true}};
    for (const auto& m : marks) {
        q.SignState = m.signState;
        q.Err.Status = m.status;
        e.wnd.m_Queries = {q};
        CGXStyle style;
        char buffer[1024] = {};
        EXPECT_STREQ(m.text, e.wnd.GetString(1, 4, buffer, style));
        EXPECT_EQ(m.bold, style.GetIncludeFont() && style.GetFont().GetBold()) << m.signState;
        EXPECT_EQ(m.italic, style.GetIncludeFont() && style.GetFont().GetItalic()) << m.signState;
    }
    char buffer[1024] = {};
    CGXStyle id, type, error, code;
    EXPECT_STREQ("42", e.wnd.GetString(1, 1, buffer, id));
    EXPECT_EQ(static_cast<DWORD>(DT_RIGHT), id.GetHorizontalAlignment());
    EXPECT_STREQ("не определено", e.wnd.GetString(1, 2, buffer, type));
    EXPECT_STREQ("Ошибка формата. нет счёта", e.wnd.GetString(1, 5, buffer, error));
    EXPECT_STREQ("5", e.wnd.GetString(1, 6, buffer, code));
    EXPECT_EQ(static_cast<DWORD>(DT_RIGHT), code.GetHorizontalAlignment());
}

// A list that cannot be read is made by dropping its table, which on an
// office's server only the owner may: these run where the program keeps the logins.
struct OwnedMailWorld : MailWorld {
    OwnedMailWorld() : MailWorld(test::Installation::Logins::Program) {}
};

// The branch addresses as the incoming bank messages module keeps them:
// looked up by a query's account, and tested against the list of branches.
TEST_F(OwnedMailWorld, TheBranchAddressesComeFromTheDatabase) {
    Sql("INSERT INTO Zu_Branches(DivisionCode, MFO, EMail) VALUES ('795', 795, 'Филиал "
        "<Branch795@Bank.example>'), "
        "('796', 796, 'b796@bank.example')");
    Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
        "DivisionCode) VALUES (3012, 22222222, 1, 933, '', 1, 1, 'Без филиала', '999')");
    HMODULE module = LoadLibrary("Danthorne.dll");
    ASSERT_NE(nullptr, module);
    auto byAccount = reinterpret_cast<PFN_GETEMAILBYACCOUNT>(GetProcAddress(module, "GetEmailByAccount"));
    auto isRight = reinterpret_cast<PFN_ISRIGHTEMAIL>(GetProcAddress(module, "IsRightEmail"));
    ASSERT_TRUE(byAccount && isRight);
    MarvoSql* sql = &test::database();
    sQuery q;
    q.ID = 5;
    q.QueryType = 82;
    CString address = "old";
    q.Account = Account(3012, 12345678, 9);
    EXPECT_EQ(1, byAccount(q, sql, &address));
    EXPECT_EQ(CString("Филиал <Branch795@Bank.example>"), address);
    q.Account = Account(3012, 22222222, 1); // an account no branch keeps: found, and empty
    EXPECT_EQ(1, byAccount(q, sql, &address));
    EXPECT_EQ(CString(""), address);

    const struct {
        const char* address;
        int right;
    } cases[] = {
        {"b796@bank.example", 1},      // as the list holds it
        {"branch795@bank.example", 1}, // without the name and the brackets, in any case
        {"  B796@BANK.EXAMPLE ", 1},   // surrounding blanks do not count
        {"<b796@bank.example>", 1},    {"b797@bank.example", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        CString a = c.address;
        EXPECT_EQ(c.right, isRight(sql, &a)) << c.address;
        EXPECT_EQ(CString(c.address), a);
    }
    // An address the last reading gave as it stands needs no database; a list
    // that cannot be read is a failure in the module's log.
    Sql("DROP TABLE Zu_Branches");
    CString exact = "b796@bank.example", other = "b797@bank.example";
    EXPECT_EQ(1, isRight(sql, &exact));
    EXPECT_EQ(0, isRight(sql, &other));
    q.Account = Account(3012, 12345678, 9);
    EXPECT_EQ(0, byAccount(q, sql, &address));
    EXPECT_EQ(CString(""), address);
    const std::string log = inst.dir().read("tmp/zulog.txt");
    EXPECT_NE(std::string::npos, log.find("SQL-ошибка при выкачке списка e-mail-ов филиалов:"));
    EXPECT_NE(std::string::npos, log.find("SQL-ошибка при получении e-mail'а филиала по номеру счета:"));
    EXPECT_NE(std::string::npos, log.find("ID запроса: 5, тип запроса: 82"));
    FreeLibrary(module);
}

// With "VIPProc" on, a statement request goes to the branch that keeps its
// account; one whose branch has no address is not sent at all.
TEST_F(OwnedMailWorld, StatementRequestsGoToTheBranchOfTheirAccount) {
    inst.writeIni("ornclient.ini", "VIPProc", "Enable", "1");
    // The seeded branch statement travels as the payment order does, under its own mail code.
    Sql("UPDATE OrnQueryTypes SET (Module, MailCode, ShortText3, Option1, Option2) = (SELECT Module, 'VPSK', "
        "ShortText3, Option1, Option2 FROM OrnQueryTypes WHERE QueryType = 25) WHERE QueryType = 82");
    Sql("INSERT INTO Zu_Branches(DivisionCode, MFO, EMail) VALUES ('795', 795, 'branch795@bank.example')");
    Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
        "DivisionCode) VALUES (3012, 22222222, 1, 933, '', 1, 1, 'Без филиала', '999')");
    auto store = [&](const Account& account) {
        sQuery q;
        q.QueryType = 82;
        q.Account = account;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 17;
        q.AddParam(sInputParam(0, 0, "DateFrom", "01.03.2026"));
        return Store(q);
    };
    const long toBranch = store(Account(3012, 12345678, 9)), nowhere = store(Account(3012, 22222222, 1));
    const long order = NewOrder(17);
    RunSession(1, 0);
    std::string branchMail, bankMail;
    for (const std::string& raw : bank.Received()) {
        if (raw.find("VPSK " + std::to_string(toBranch)) != std::string::npos) branchMail = raw;
        if (raw.find("DOCSEND " + std::to_string(order)) != std::string::npos) bankMail = raw;
    }
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_NE(std::string::npos, branchMail.find("To: branch795@bank.example")) << branchMail.substr(0, 400);
    EXPECT_NE(std::string::npos, bankMail.find("To: bank@bank.example")) << bankMail.substr(0, 400);
    const sQuery refused = Load(nowhere);
    EXPECT_EQ(14, refused.Err.Status);
    EXPECT_EQ(1, refused.Err.ErrorType);
    EXPECT_EQ(1, refused.Err.Error);
    // A branch list that cannot be read is written in the mail log.
    Sql("DROP TABLE Zu_Branches");
    Sql(("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(toBranch)).c_str());
    RunSession(1, 0);
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(14, Load(toBranch).Err.Status);
    EXPECT_NE(std::string::npos,
              inst.dir().read("mail.log").find(".....ERROR: Не могу получить e-mail филиала"));
}

// The owner data as a crypto module fills the request record: three entries
// of 284 bytes, each with its attribute's name.
std::string g_ownerKey;
int FillOwner(const char* keyName, void* entries, int count) {
    g_ownerKey = keyName ? keyName : "";
    if (count != 3) return 0;
    auto* at = static_cast<char*>(entries);
    for (int i = 0; i < count; ++i, at += 284) {
        int32_t size = 0;
        std::memcpy(&size, at, 4);
        if (size != 284) return 0;
        const std::string attribute(at + 4);
        const char* value = attribute == "2.5.4.4"    ? "Иванов"
                            : attribute == "2.5.4.41" ? "Иван"
                                                      : "3120574A001PB1";
        std::snprintf(at + 25, 259, "%s", value);
    }
    return 1;
}
int RefuseOwner(const char*, void*, int) {
    return -7;
}

// The state-PKI services: a key's sign right, the bank's certificate keys the
// encryption needs, and the owner of the current key.
TEST_F(MailWorld, TheStatePkiServicesReadTheDatabaseAndTheCryptoModule) {
    Engine e;
    MarvoSql* sql = &test::database();
    Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank) VALUES ('K1', 1, 0), ('K1', 2, 0), "
        "('K12', 12, 0), ('K3', 3, 0), ('BANKKEY', 0, 1), ('', 0, 1)");
    const struct {
        const char* key;
        const char* right;
    } rights[] = {{"K1", "2"}, {"K12", "12"}, {"K3", ""}, {"NONE", ""}, {"BANKKEY", ""}};
    for (const auto& r : rights) {
        char right[3] = {'x', 'x', 0};
        EXPECT_EQ(1, e.wnd.GetSignRightByKey(r.key, right, sql));
        EXPECT_STREQ(r.right, right) << r.key;
    }
    // Outside the state PKI there is nothing to insist on.
    EXPECT_EQ(1, e.wnd.CheckBankCertificates(nullptr));
    EXPECT_EQ(CString(""), e.wnd.m_sBankCertKeys);
    Passport& passport = *GetPassport();
    const Passport kept = passport;
    std::snprintf(passport.CryptDLL, sizeof passport.CryptDLL, "MIRVOSKAN.dll");
    EXPECT_EQ(1, e.wnd.CheckBankCertificates(sql));
    EXPECT_EQ(CString("BANKKEY^"), e.wnd.m_sBankCertKeys);
    EXPECT_TRUE(boxes.empty());
    Sql("DELETE FROM SUOK_CERTS WHERE IsBank = 1");
    EXPECT_EQ(-1, e.wnd.CheckBankCertificates(sql));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("Криптозащита ГосСУОК"), boxes[0].caption);
    EXPECT_EQ(0, boxes[0].text.Find(
                     "Ошибка при загрузке сертификата банка!\r\n\r\nВ Менеджере сертификатов ГосСУОК"));
    EXPECT_GE(boxes[0].text.Find("или используйте 128 тип запроса для получения сертификата из банка"), 0);
    passport = kept;

    // The owner of a key, by its attribute names; a module that refuses says so.
    CString name, surname, ident, error;
    e.wnd.m_pGetStringInfoByStruct = &FillOwner;
    EXPECT_EQ(1, e.wnd.GetKeyOwnerInfo("ключ 1", name, surname, ident, error));
    EXPECT_EQ("ключ 1", g_ownerKey);
    EXPECT_EQ(CString("Иван"), name);
    EXPECT_EQ(CString("Иванов"), surname);
    EXPECT_EQ(CString("3120574A001PB1"), ident);
    e.wnd.m_pGetStringInfoByStruct = &RefuseOwner;
    EXPECT_EQ(-7, e.wnd.GetKeyOwnerInfo("ключ 1", name, surname, ident, error));
    EXPECT_EQ(CString("Ошибка при получении информации о владельце ключа GetStringInfoByStruct"), error);
    e.wnd.m_pGetStringInfoByStruct = nullptr;
}

extern "C" int GetAvestCryptoParam(const char* section, const char* key, const char* defaultValue,
                                   CString* value, const char* iniFile, int* local);

// A crypto setting: the registry's value first, unless it is the marker of a
// missing one; then the settings file, then the default.
TEST_F(MailWorld, ACryptoSettingComesFromTheRegistryBeforeTheSettingsFile) {
    const CString ini = inst.path("QNAvest.ini");
    inst.writeIni("QNAvest.ini", "PROCESS", "CERT", "certs");
    inst.writeIni("QNAvest.ini", "PROCESS", "KEYS", "fromfile");
    orn::profile::WriteString("AvestSettings\\PROCESS", "KEYS", "(no define)");
    orn::profile::WriteString("AvestSettings\\PROCESS", "LONG", std::string(1500, 'a').c_str());
    orn::profile::WriteString("AvestSettings\\PROCESS", "CERT", "reg-certs");
    const struct {
        const char* key;
        std::string value;
        int answer, local;
    } cases[] = {
        {"CERT", "reg-certs", 1, 1},
        {"KEYS", "fromfile", 8, 0},             // the marker counts as missing
        {"LONG", std::string(1023, 'a'), 1, 1}, // cut to what the buffer holds
        {"NONE", "dflt", 4, 0},
    };
    for (const auto& c : cases) {
        CString value;
        int local = -1;
        EXPECT_EQ(c.answer, GetAvestCryptoParam("PROCESS", c.key, "dflt", &value, ini, &local)) << c.key;
        EXPECT_EQ(c.value, std::string(value.GetString())) << c.key;
        EXPECT_EQ(c.local, local) << c.key;
    }
}

// The key check before an exchange: a key the crypto module cannot load, a
// key without dates, and the warnings of a key that ends soon or has ended.
TEST_F(MailWorld, TheKeyCheckTellsWhatIsWrongWithTheKeyAndRefusesAnEndedOne) {
    struct TestClock {
        TestClock() { orn::clock::UseTestClock(1797422400); } // 16.12.2026 12:00:00
        ~TestClock() { orn::clock::UseRealClock(); }
    } clock;
    Engine e;
    ASSERT_NE(nullptr, e.wnd.m_hCrypto);
    using PFN_SETKEY = void (*)(int, const sKeyInfo*);
    auto setKey = reinterpret_cast<PFN_SETKEY>(GetProcAddress(e.wnd.m_hCrypto, "TestCryptoSetKey"));
    ASSERT_NE(nullptr, setKey);
    struct Case {
        int loaded;          // LoadKey's answer
        const char* validTo; // "dd.mm.yyyy hh:mm:ss"; null: a key without dates
        const char* shown;   // a part of the one box shown; null: none
        long refused, code;
    } cases[] = {
        {4, nullptr, "Неверный PIN-код!", 1, 4},
        {-2013, nullptr, "Устройство не подключено!", 1, -2013},
        {-2001, nullptr, "Неверный пароль!", 1, -2001},
        {77, nullptr, "Не могу найти ключ DEMO.sec ошибка 77!\nВозможна только отсылка запроса на сертификат",
         1, 77},
        {1, nullptr, nullptr, 1, 1},
        {1, "25.01.2027 12:00:00", nullptr, 0, 0},
        {1, "26.12.2026 12:00:00", "ОСТАЛОСЬ 9 дней !!!", 0, 0},
        {1, "17.12.2026 12:00:00", "ЗАВТРА истекает срок действия ключа криптозащиты.", 0, 0},
        {1, "16.12.2026 13:00:00", "СЕГОДНЯ истекает срок действия ключа криптозащиты.", 0, 0},
        {1, "16.12.2026 11:00:00", "Срок действия ключа криптозащиты истек", 1, 27},
        {1, "13.12.2026 12:00:00", "Срок действия ключа криптозащиты истек", 1, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.validTo ? c.validTo : std::to_string(c.loaded));
        boxes.clear();
        e.wnd.m_bKeyRefused = 0;
        e.wnd.m_nLogonCode = 0;
        sKeyInfo key;
        if (c.validTo) {
            int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0;
            std::sscanf(c.validTo, "%d.%d.%d %d:%d:%d", &d, &m, &y, &hh, &mm, &ss);
            key.reserved = 1;
            key.firstDate.Reset(1, 1, 2026, 0, 0, 0);
            key.validTo.Reset(static_cast<unsigned char>(d), static_cast<unsigned char>(m), y, hh, mm, ss);
        }
        setKey(c.loaded, &key);
        EXPECT_EQ(1, e.wnd.CheckKeyLogon());
        if (c.shown) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_GE(boxes[0].text.Find(c.shown), 0) << Cp1251ToUtf8(boxes[0].text.GetString());
        } else {
            EXPECT_TRUE(boxes.empty()) << Cp1251ToUtf8(boxes[0].text.GetString());
        }
        EXPECT_EQ(c.refused, e.wnd.m_bKeyRefused);
        EXPECT_EQ(c.code, e.wnd.m_nLogonCode);
    }
    setKey(1, nullptr);
    // One key to a signature: the key in use must be the officer's; none chosen passes.
    static std::string current;
    e.wnd.m_pGetCurrentKeyName = [](char* name) {
        std::snprintf(name, 256, "%s", current.c_str());
        return 0;
    };
    e.wnd.m_nNumberSetting = 1;
    for (const char* name : {"", "DEMO", "ЧУЖОЙ"}) {
        current = name;
        boxes.clear();
        e.wnd.m_bKeyRefused = 0;
        EXPECT_EQ(1, e.wnd.CheckKeyLogon());
        const bool wrong = current == "ЧУЖОЙ";
        EXPECT_EQ(wrong ? 1 : 0, e.wnd.m_bKeyRefused) << name;
        ASSERT_EQ(wrong ? 2u : 0u, boxes.size()) << name;
        if (wrong) {
            EXPECT_GE(
                boxes[0].text.Find("Выбран неверный ключ для подключения к системе криптозащиты: \"ЧУЖОЙ\""),
                0);
            EXPECT_EQ(
                CString("Выполнен вход без авторизации - возможна только отсылка запроса на сертификат"),
                boxes[1].text);
        }
    }
    e.wnd.m_pGetCurrentKeyName = nullptr;
}

// The paths page: what a new installation shows, folders kept with one
// trailing backslash, a log in one file with its size, and the bank-code
// mode that copies the settings once into the section of the bank's code.
TEST_F(MailWorld, ThePathsPageShowsItsDefaultsAndStoresWhatTheUserChose) {
    for (const char* key : {"LogFile", "LogType", "LogMaxSize", "LogPercent", "PathOrnFiles", "MailLocalPath",
                            "IsLocalMailFolder"})
        orn::profile::WriteString(section, key, nullptr);
    CString tmp = GetTmpDir();
    if (tmp.Right(1) != "\\" && tmp.Right(1) != "/") tmp += "\\";
    const CString bankFiles = inst.path("bank"), mailBox = inst.path("box") + "\\";
    ui.answerFile(bankFiles);
    ui.answerFile(mailBox);
    auto toPaths = [](test::Dialog& d) {
        auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(d.hwnd()));
        ASSERT_NE(nullptr, sheet);
        sheet->SetActivePage(1);
    };
    ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
        toPaths(d);
        EXPECT_EQ(BST_CHECKED, ::SendMessage(d.item(IDC_PP_LOCAL), BM_GETCHECK, 0, 0));
        EXPECT_EQ(orn::path::ProgramFolder() + "\\MailBox\\", d.text(IDC_PP_LOCALPATH));
        EXPECT_EQ(tmp + "FilesFromBank\\", d.text(IDC_PP_BANKFILES));
        EXPECT_EQ(tmp + "Orn_SMTP.log", d.text(IDC_PP_LOGFILE));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(d.item(IDC_PP_BYDAYS), BM_GETCHECK, 0, 0));
        EXPECT_EQ(CString("0"), d.text(IDC_PP_MAXSIZE));
        EXPECT_FALSE(d.isEnabled(IDC_PP_MAXSIZE));
        d.click(IDC_PP_ONEFILE);
        EXPECT_TRUE(d.isEnabled(IDC_PP_PERCENT));
        EXPECT_EQ(CString("0"), d.text(IDC_PP_PERCENT));
        d.retype(IDC_PP_MAXSIZE, "5");
        d.retype(IDC_PP_PERCENT, "30");
        d.click(IDC_PP_BANKBROWSE);
        d.click(IDC_PP_LOCALBROWSE);
        EXPECT_EQ(bankFiles + "\\", d.text(IDC_PP_BANKFILES));
        EXPECT_EQ(mailBox, d.text(IDC_PP_LOCALPATH));
        d.click(IDOK);
    });
    EXPECT_EQ(0, BrennoxParams());
    ASSERT_EQ(2u, ui.fileRequests().size());
    EXPECT_EQ(CString("Укажите путь к файлам из банка"), ui.fileRequests()[0].title);
    EXPECT_EQ(CString("Укажите путь к базе данных SMTP_POP3"), ui.fileRequests()[1].title);
    EXPECT_EQ(bankFiles + "\\", orn::profile::GetString(section, "PathOrnFiles", ""));
    EXPECT_EQ(mailBox, orn::profile::GetString(section, "MailLocalPath", ""));
    EXPECT_EQ(1, static_cast<int>(orn::profile::GetInt(section, "LogType", -1)));
    EXPECT_EQ(5, static_cast<int>(orn::profile::GetInt(section, "LogMaxSize", -1)));
    EXPECT_EQ(30, static_cast<int>(orn::profile::GetInt(section, "LogPercent", -1)));
    EXPECT_EQ(0, static_cast<int>(orn::profile::GetInt(section, "SendStat", -1)));

    // The bank-code mode: refused, nothing changes; taken, the settings go under the bank's code once.
    CString code;
    code.Format("%d", static_cast<int>(GetPassport()->MFO));
    const CString coded = section + "\\" + code;
    orn::profile::WriteInt(section, "AutoDzink", 0);
    orn::profile::WriteString(section, "DefaultRAS", "Модем");
    int question = IDNO;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.caption == "Пересохранение параметров почты" ? question : IDOK;
    });
    for (int answer : {IDNO, IDYES}) {
        question = answer;
        ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
            toPaths(d);
            d.click(IDC_PP_ADVMAIL);
            EXPECT_EQ(answer == IDYES ? BST_CHECKED : BST_UNCHECKED,
                      ::SendMessage(d.item(IDC_PP_ADVMAIL), BM_GETCHECK, 0, 0));
            d.click(IDOK);
        });
        EXPECT_EQ(0, BrennoxParams());
        if (answer == IDNO) {
            EXPECT_EQ(-1, static_cast<int>(orn::profile::GetInt(section, "IsAdvMailSet_" + code, -1)));
        }
    }
    EXPECT_EQ(1, static_cast<int>(orn::profile::GetInt(section, "IsAdvMailSet_" + code, -1)));
    EXPECT_EQ(0, static_cast<int>(orn::profile::GetInt(coded, "AutoDzink", -1)));
    EXPECT_EQ(CString("Модем"), orn::profile::GetString(coded, "DefaultRAS", ""));
    EXPECT_EQ(mailBox, orn::profile::GetString(coded, "MailLocalPath", ""));
    // Once on, the mode stays on and copies nothing again.
    orn::profile::WriteInt(coded, "AutoDzink", 1);
    ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
        toPaths(d);
        EXPECT_EQ(BST_CHECKED, ::SendMessage(d.item(IDC_PP_ADVMAIL), BM_GETCHECK, 0, 0));
        EXPECT_FALSE(d.isEnabled(IDC_PP_ADVMAIL));
        d.click(IDOK);
    });
    EXPECT_EQ(0, BrennoxParams());
    EXPECT_EQ(1, static_cast<int>(orn::profile::GetInt(coded, "AutoDzink", -1)));
}

// The mail settings the bank pushes as extended parameters: taken over once
// the bank raises the marker, then the marker is lowered.
TEST_F(MailWorld, TheSettingsTheBankPushesAreTakenOnceWhenItRaisesTheMarker) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"RelationAnType#1\", "
        "\"RelationAnCode#1\", AnalyticName) VALUES (0, 564, 6, 1, 562, 21, 'другой'), "
        "(0, 564, 7, 1, 562, 22, 'почта')");
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CDtExtParam", "Wolvane.dll")) << loader.GetErrorText().GetString();
    auto* ext = reinterpret_cast<CIDtStdExtParam*>(loader.GetObject());
    ext->SetConnect(nullptr, &test::database());
    auto put = [&](const char* name, const std::string& value) {
        sExtParam p;
        p.TypeObject = 22;
        p.ObjID = 7;
        p.ParamID = name;
        p.ParamName = name;
        static std::set<std::string> defined;
        if (defined.insert(name).second) {
            ASSERT_EQ(1, ext->AddSetup(&p)) << name;
        }
        p.Value = value.c_str();
        ASSERT_EQ(1, ext->ModifyValue(&p)) << name;
    };
    auto marker = [&] {
        sExtParam p;
        ext->GetParamByCode(22, 7, "clSrvServiceChange", &p);
        return std::string(p.Value.GetString());
    };
    // The password comes combined with the login's length.
    std::string scrambled = "secret";
    for (char& c : scrambled)
        c = static_cast<char>(c ^ 5);
    put("MainSMTPServer", "smtp.bank.example");
    put("ReserveSMTP_3", "reserve3.bank.example");
    put("ReservePOP3_3", "pop3.reserve3.bank.example");
    put("clSrvEmail", "new@client.example");
    put("clSrvEmailBank", "new@bank.example");
    put("clSrvLogin", "login");
    put("clSrvPassword", scrambled);
    // A bank that does not sign the lines binding its answers says so.
    put("SignedAnswerLines", "0");
    put("clSrvServiceChange", "1");

    Engine e;
    e.dialog.IsUseRAS = 0;
    // A reserve pair of the client's own: the bank's list replaces the whole list.
    sReserveServer own;
    own.Level = 1;
    own.SMTP = "own-smtp.example", own.POP3 = "own-pop3.example";
    own.Save(e.dialog.BankSuffix(), 0);
    boxes.clear();
    EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
    EXPECT_EQ("0", marker());
    const CString local = e.dialog.LocalSection();
    EXPECT_EQ(CString("smtp.bank.example"), orn::profile::GetString(local, "SMTP", ""));
    EXPECT_EQ(CString("127.0.0.1"), orn::profile::GetString(section, "SMTP", ""));
    std::vector<sReserveServer> reserve;
    LoadReserveServers(reserve, e.dialog.BankSuffix(), 0);
    ASSERT_EQ(5u, reserve.size());
    EXPECT_EQ(CString("reserve3.bank.example"), reserve[2].SMTP);
    EXPECT_EQ(CString("pop3.reserve3.bank.example"), reserve[2].POP3);
    EXPECT_EQ(0, reserve[0].Level);
    EXPECT_EQ(CString("new@bank.example"), orn::profile::GetString(section, "EMailBank", ""));
    EXPECT_EQ(CString("new@client.example"), orn::profile::GetString(section, "EMailClient", ""));
    EXPECT_EQ(0, brennox::OfficeRequiresBoundLines(&test::database()));
    EXPECT_STREQ("login^secret", GetPassport()->MailPassword);
    Passport stored;
    LoadPassport(stored, &test::database());
    EXPECT_STREQ("login^secret", stored.MailPassword);
    std::vector<std::string> told;
    for (const auto& b : boxes) {
        EXPECT_EQ(CString("Обновление параметров Почты"), b.caption);
        told.push_back(Cp1251ToUtf8(b.text.GetString()));
    }
    EXPECT_EQ((std::vector<std::string>{Cp1251ToUtf8("Было произведено обновление основных серверов"),
                                        Cp1251ToUtf8("Был обновлен список резервных серверов"),
                                        Cp1251ToUtf8("Было произведено обновление e-mail адреса банка"),
                                        Cp1251ToUtf8("Было произведено обновление почтового идентификатора и "
                                                     "e-mail адреса клиента")}),
              told);

    // The marker is down: nothing is taken again.
    orn::profile::WriteString(section, "EMailBank", "bank@bank.example");
    boxes.clear();
    EXPECT_EQ(0, e.dialog.ApplyBankMailParams());
    EXPECT_EQ(CString("bank@bank.example"), orn::profile::GetString(section, "EMailBank", ""));
    EXPECT_TRUE(boxes.empty());
    // Each other workstation (and the agent) keeps its own mail log-on and
    // servers in its own profile: its session takes what the bank pushed,
    // though another lowered the marker, and then only a new push again.
    {
        test::TempDir other("orn-ws2");
        const auto was = test::Env("ORN_PROFILE");
        test::PutEnv("ORN_PROFILE", other.native("profile.ini"));
        std::string kept;
        EXPECT_EQ(ProfileMailPassword::None, ReadProfileMailPassword(GetPassport()->ID, kept));
        EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
        EXPECT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword(GetPassport()->ID, kept));
        EXPECT_EQ("login^secret", kept);
        EXPECT_EQ(CString("new@bank.example"), orn::profile::GetString(section, "EMailBank", ""));
        EXPECT_EQ(0, e.dialog.ApplyBankMailParams());
        // The bank changes the password: the first workstation's session
        // lowers the marker, and the second takes the new one still.
        std::string changed = "second";
        for (char& c : changed)
            c = static_cast<char>(c ^ 5);
        put("clSrvPassword", changed);
        put("clSrvServiceChange", "1");
        test::PutEnv("ORN_PROFILE", was);
        EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
        EXPECT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword(GetPassport()->ID, kept));
        EXPECT_EQ("login^second", kept);
        EXPECT_EQ("0", marker());
        test::PutEnv("ORN_PROFILE", other.native("profile.ini"));
        EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
        EXPECT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword(GetPassport()->ID, kept));
        EXPECT_EQ("login^second", kept);
        test::PutEnv("ORN_PROFILE", was);
        put("clSrvPassword", scrambled);
        put("clSrvServiceChange", "1");
        EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
        orn::profile::WriteString(section, "EMailBank", "bank@bank.example");
        boxes.clear();
    }
    // Raised with nothing else that changes: taken, and told of nothing.
    put("MainSMTPServer", "");
    put("ReserveSMTP_3", "");
    put("ReservePOP3_3", "");
    put("clSrvEmail", "");
    put("clSrvEmailBank", "");
    put("clSrvPassword", "");
    put("clSrvServiceChange", "1");
    EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
    EXPECT_EQ("0", marker());
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ("login^secret", GetPassport()->MailPassword);
    // A bank that says it binds its answers does so for good: its mark stays
    // when a later word of it, or the office, turns the setting off.
    CString client = GetPassport()->ID;
    client.Trim();
    const std::string bound = "bound:" + std::string(client.GetString());
    for (const char* says : {"1", "0"}) {
        put("SignedAnswerLines", says);
        put("clSrvServiceChange", "1");
        EXPECT_EQ(1, e.dialog.ApplyBankMailParams());
        EXPECT_EQ(1,
                  Count(("SELECT count(*) FROM OrnMailProcessed WHERE MessageID = '" + bound + "'").c_str()))
            << says;
    }
    EXPECT_TRUE(boxes.empty());
}

// When the dialog opens it checks the key; the line below the buttons tells
// when the exchange will send every officer's queries. A key the module
// cannot load is told and leaves the dialog open for a request of a new one.
TEST_F(MailWorld, TheDialogChecksTheKeyWhenItOpensAndTellsWhoseQueriesGo) {
    HMODULE crypto = LoadLibrary("TestCrypto.dll");
    ASSERT_NE(nullptr, crypto);
    using PFN_SETKEY = void (*)(int, const sKeyInfo*);
    auto setKey = reinterpret_cast<PFN_SETKEY>(GetProcAddress(crypto, "TestCryptoSetKey"));
    ASSERT_NE(nullptr, setKey);
    GlobalData& g = *GetGlobalData();
    const long keptMode = g.ModeReport;
    const struct {
        long modeReport;
        int loaded;
        const char* status;
        const char* box;
    } cases[] = {
        {0, 1, "", nullptr},
        {1, 1, "ВНИМАНИЕ: произойдет отправка всех подготовленных запросов в системе.", nullptr},
        {0, 77, "", "Не могу найти ключ DEMO.sec ошибка 77!"},
    };
    for (const auto& c : cases) {
        g.ModeReport = c.modeReport;
        setKey(c.loaded, nullptr);
        boxes.clear();
        CString status;
        bool shown = false;
        ui.onDialog(IDD_MAILDIALOG, [&](test::Dialog& d) {
            shown = true;
            // Until the check that the dialog's start posts to itself has run.
            auto* dialog = dynamic_cast<CMailDialog*>(CWnd::FromHandle(d.hwnd()));
            ASSERT_NE(nullptr, dialog);
            EXPECT_TRUE(d.pumpUntil([&] { return !dialog->m_bStartup; }));
            status = d.text(IDC_MAIL_STATUS);
            d.press(VK_ESCAPE);
        });
        EXPECT_EQ(0, Brennox());
        EXPECT_TRUE(shown);
        EXPECT_EQ(CString(c.status), status) << c.modeReport << " " << c.loaded;
        if (c.box) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_GE(boxes[0].text.Find(c.box), 0);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    setKey(1, nullptr);
    g.ModeReport = keptMode;
    FreeLibrary(crypto);
}

// Two signatures to a document: the key in use must carry the signing right
// the edition asks for; the state PKI keeps that right in its register.
TEST_F(MailWorld, TheKeyCheckAsksForTheSigningRightOfTheEdition) {
    Engine e;
    Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank) VALUES ('K1', 1, 0), ('K12', 12, 0), "
        "('BANKKEY', 0, 1)");
    static std::string right, keyId;
    e.wnd.m_pGetCurrentKeyName = [](char* name) {
        std::snprintf(name, 256, "DEMO");
        return 0;
    };
    e.wnd.m_pGetCurrPubKeyID = [](char* id, int size) {
        std::snprintf(id, static_cast<size_t>(size), "%s", keyId.c_str());
        return 0;
    };
    e.wnd.m_pGetStringInfo = [](const char*, const char* attribute, char* value) {
        std::snprintf(value, 256, "%s", std::string(attribute) == "Right1_2" ? right.c_str() : "");
        return 1;
    };
    e.wnd.m_nNumberSetting = 2;
    Passport& passport = *GetPassport();
    const Passport kept = passport;
    const struct {
        bool statePki;
        long bank;
        const char* right; // the module's attribute, or the register's key
        const char* told;  // a part of the refusal; null: the key serves
    } cases[] = {
        {false, 0, "12", nullptr}, {false, 0, "1", "1.3.6.1.4.1.12656.101.1.1.2=Вторая подпись из двух"},
        {false, 17, "1", nullptr}, {false, 17, "12", "(или единственная)"},
        {true, 0, "K12", nullptr}, {true, 0, "K1", "с очередностью подписи \"1-ая и 2-ая подпись\""},
        {true, 17, "K1", nullptr}, {true, 17, "K12", "с очередностью подписи \"1-ая подпись\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.right) + " " + std::to_string(c.bank));
        std::snprintf(passport.CryptDLL, sizeof passport.CryptDLL, "%s",
                      c.statePki ? "Mirvoskan.dll" : kept.CryptDLL);
        right = keyId = c.right;
        e.wnd.m_nBankNo = c.bank;
        e.wnd.m_bKeyRefused = 0;
        boxes.clear();
        EXPECT_EQ(1, e.wnd.CheckKeyLogon());
        if (c.told) {
            ASSERT_EQ(2u, boxes.size());
            EXPECT_EQ(0, boxes[0].text.Find("Выбранный сертификат не может быть использован для подписи"));
            EXPECT_GE(boxes[0].text.Find(c.told), 0) << Cp1251ToUtf8(boxes[0].text.GetString());
            EXPECT_EQ(CString(c.statePki ? "Криптозащита ГосСУОК" : "Криптозащита"), boxes[0].caption);
            EXPECT_EQ(1, e.wnd.m_bKeyRefused);
            EXPECT_EQ(1, e.wnd.m_nLogonCode);
        } else {
            EXPECT_TRUE(boxes.empty()) << Cp1251ToUtf8(boxes[0].text.GetString());
            EXPECT_EQ(0, e.wnd.m_bKeyRefused);
        }
    }
    // The owner of a state-PKI key must be known before anything else.
    std::snprintf(passport.CryptDLL, sizeof passport.CryptDLL, "Mirvoskan.dll");
    e.wnd.m_pGetStringInfoByStruct = &RefuseOwner;
    boxes.clear();
    EXPECT_EQ(-1, e.wnd.CheckKeyLogon());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("Ошибка при получении информации о владельце ключа GetStringInfoByStruct"),
              boxes[0].text);
    e.wnd.m_pGetStringInfoByStruct = nullptr;
    passport = kept;
    e.wnd.m_pGetCurrentKeyName = nullptr;
    e.wnd.m_pGetCurrPubKeyID = nullptr;
}

// "VIPProc" on without the module: the user is told once, statement requests
// have no branch to go to, and the engine works without the query manager.
TEST_F(MailWorld, WithoutTheIncomingMessagesModuleStatementRequestsAreNotSent) {
    inst.writeIni("ornclient.ini", "VIPProc", "Enable", "1");
    std::error_code ec;
    std::filesystem::remove(inst.dir().native("Danthorne.so"), ec); // the link only
    boxes.clear();
    Engine e;
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("Не могу загрузить Danthorne.dll"), boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes[0].icon());
    EXPECT_EQ(nullptr, e.wnd.QueryMng());
    sQuery statement, order;
    statement.QueryType = 82;
    statement.Account = Account(3012, 12345678, 9);
    order.QueryType = 25;
    e.dialog.LogFile = inst.path("vip.log");
    e.dialog.LogType = 1;
    e.wnd.m_sEMailBank = "bank@bank.example";
    EXPECT_EQ(CString(""), e.wnd.GetRecipientAddress(statement));
    EXPECT_EQ(CString("bank@bank.example"), e.wnd.GetRecipientAddress(order));
    EXPECT_NE(std::string::npos,
              inst.dir().read("vip.log").find(".....ERROR: Не могу получить e-mail филиала"));
}

} // namespace
