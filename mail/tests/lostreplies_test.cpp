// Orders whose server reply was lost after their content went whole: they
// wait for the bank's answer and are never sent again unasked; the bank's
// answer is taken for them; only a person frees one to go again, and a text
// corrected after that is another document to the bank.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include <sqlite3.h>

#include "realcrypto.h"

namespace mailtest {
namespace {

// The payment orders against a server that takes a message in one write.
struct LostReplies : RealCryptoWorld {
    LostReplies() : RealCryptoWorld(true) {}

    std::vector<long> SignedOrders(int n, const char* amount = "5.00") {
        std::vector<long> orders;
        for (int i = 0; i < n; ++i) {
            sQuery q;
            q.QueryType = 9;
            q.Officer = GetGlobalData()->CurrOfficer;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            for (auto& p : q.InputParams)
                if (!std::strcmp(p.Name, "004")) p.Value = amount;
            EXPECT_EQ(1, q.Insert(&test::database(), 1));
            SignAsTheJournal(q);
            orders.push_back(q.ID);
        }
        return orders;
    }
    // What the bank's server received of each order (by its subject's ID), and under which identities.
    std::map<long, std::vector<std::string>> ReceivedIds() {
        std::map<long, std::vector<std::string>> got;
        for (const std::string& raw : bank.Received()) {
            CMailMessage m;
            EXPECT_TRUE(m.Parse(raw));
            long id = 0;
            char code[32] = {};
            std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id);
            got[id].push_back(m.m_sMessageId.str());
        }
        return got;
    }
    // A person frees the order, told that the bank may have it.
    long Free(long id, int answer = IDYES) {
        int warned = 0;
        ui.onMessage([&](const test::MessageRecord& m) {
            if (m.text.Find("Банк может уже иметь его") >= 0) ++warned;
            return answer;
        });
        CMailDialog dialog{nullptr};
        dialog.m_wndQuery.InitExchange(&dialog);
        sQuery q = Load(id);
        const long rc = dialog.m_wndQuery.FreeForSending(q);
        EXPECT_EQ(1, warned);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        return rc;
    }
    std::string Log() { return inst.dir().read("mail.log"); }
};

// A relay that takes an order's content whole and closes before its "250",
// at the first, the second or the last of four pipelined orders, and a server
// that replies "250" and then "421" and closes: whatever the cut, each order
// is taken by the bank's server once and answered. The one whose reply was
// lost waits, the journal and the log saying so, and its answer is taken for
// it; none behind it was written before that reply, so none waits for a
// person. A connection cut at an order's envelope (its MAIL FROM), whose
// content is written only after the envelope's replies, leaves that order
// not sent (14, with the reason), and it goes once in the next session.
TEST_F(LostReplies, EachOrderReachesTheBankOnceAndGetsItsAnswerWhateverTheCut) {
    const struct {
        const char* what;
        int cutAt; // the order whose "250" never comes (0: none)
        bool oneAConnection;
        int envelopeCutAt = 0; // the order at whose envelope the connection is cut (0: none)
    } cases[] = {
        {"the first's reply lost", 1, false},
        {"the second's reply lost", 2, false},
        {"the last's reply lost", 4, false},
        {"250 then 421", 0, true},
        {"the first's envelope cut", 0, false, 1},
        {"the second's envelope cut", 0, false, 2},
        {"the last's envelope cut", 0, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (!bank.Mailbox().empty())
            RunSession(0, 1);
        bank.ClearReceived();
        const std::vector<long> orders = SignedOrders(4);
        bank.dropBeforeReplyAt = c.cutAt;
        bank.dropAtMail = c.envelopeCutAt;
        bank.oneMessageAConnection = c.oneAConnection;
        RunSession(1, 0);
        bank.oneMessageAConnection = false;
        if (c.envelopeCutAt) {
            const long cut = orders[c.envelopeCutAt - 1];
            const sQuery q = Load(cut);
            EXPECT_EQ(14, q.Err.Status) << "an order cut at its envelope waits as though it went";
            EXPECT_EQ(4, q.Err.ErrorType);
            // Told with the transport's reason.
            EXPECT_NE(std::string::npos, Log().find("...ERROR: SMTP ")) << Cp1251ToUtf8(Log());
            EXPECT_EQ(0u, ReceivedIds().count(cut));
            EXPECT_EQ(3u, ReceivedIds().size());
        }
        if (c.cutAt) {
            const long cut = orders[c.cutAt - 1];
            const sQuery q = Load(cut);
            EXPECT_EQ(8, q.Err.Status);
            EXPECT_EQ(4, q.Err.ErrorType); // shown as a failure of the transport, not as sent
            EXPECT_NE(std::string::npos,
                      Log().find("...Запрос ID=" + std::to_string(cut) + " " + CQueryWnd::kAwaitsBank))
                << Cp1251ToUtf8(Log());
        }
        // The agent's sessions go on, receiving and sending; none sends the
        // waiting one again, and none waits for a person.
        for (int i = 0; i < 3; ++i)
            RunSession(1, 1);
        const auto got = ReceivedIds();
        for (long id : orders) {
            EXPECT_EQ(1, Load(id).Err.Status) << id << " has no answer";
            EXPECT_EQ(1u, got.count(id) ? got.at(id).size() : 0u) << id << " reached the bank's server so often";
        }
        EXPECT_TRUE(bank.Mailbox().empty());
    }
}

// An order whose reply was lost is not the user's to change while it may be
// at the bank; once a person frees it, sent again as it stands it keeps the
// identity it went under (the bank knows it as a repeat), and a text
// corrected goes under a new one, a new document to the bank.
TEST_F(LostReplies, AFreedOrderCorrectedGoesUnderANewIdentity) {
    // A freeing is known by the order's history, not by marks anybody may
    // leave: ones planted before the first freeing change no identity.
    const struct {
        const char* what;
        bool corrected, planted;
    } cases[] = {{"as it stands", false, false}, {"corrected", true, false}, {"marks planted", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool corrected = c.corrected;
        bank.ClearReceived();
        const long id = SignedOrders(1).front();
        bank.dropBeforeReplyAt = 1;
        RunSession(1, 0);
        ASSERT_EQ(8, Load(id).Err.Status);
        if (c.planted)
            for (const std::string& key : {"freed:" + std::to_string(id), "freed:" + std::to_string(id) + ":" +
                                                                            std::string(64, '0')})
                PlantMark(key);
        RunSession(1, 0);
        EXPECT_EQ(1u, bank.ReceivedCount()) << "sent again unasked";
        EXPECT_EQ(0, Free(id, IDNO)) << "freed without the person's yes";
        EXPECT_EQ(8, Load(id).Err.Status);
        const size_t handled = bank.HandledCount();
        ASSERT_EQ(1, Free(id));
        EXPECT_EQ(14, Load(id).Err.Status);
        if (corrected) {
            sQuery q = Load(id);
            for (auto& p : q.InputParams)
                if (!std::strcmp(p.Name, "004")) p.Value = "7.00";
            q.Err.Status = 16;
            // The journal's correction: the old signatures go before the text changes.
            Sql(("DELETE FROM OrnQuerySign WHERE QueryID = " + std::to_string(id)).c_str());
            ASSERT_EQ(1, q.Update(1, &test::database(), 1)) << test::database().GetReturnMess();
            SignAsTheJournal(q);
        }
        // Its reply lost once more, it is freed again as it stands: the bank
        // knows the text it has under the identity it went under.
        bank.dropBeforeReplyAt = 1;
        RunSession(1, 0);
        ASSERT_EQ(8, Load(id).Err.Status);
        ASSERT_EQ(1, Free(id));
        RunSession(1, 0);
        const auto ids = ReceivedIds()[id];
        ASSERT_EQ(3u, ids.size());
        EXPECT_EQ(corrected, ids[0] != ids[1]) << ids[0] << " " << ids[1];
        EXPECT_EQ(ids[1], ids[2]);
        EXPECT_EQ(handled + (corrected ? 1 : 0), bank.HandledCount());
        while (!bank.Mailbox().empty())
            RunSession(0, 1);
    }
}

// What the transport made of an order (it failed, or may be at the bank) is
// kept only while no session stored the bank's answer meanwhile: an agent's
// session writes under no state rule, and would write over the bank's word.
TEST_F(LostReplies, ASendingsOutcomeNeverWritesOverAnAnswerStoredMeanwhile) {
    CMailDialog dialog{nullptr};
    dialog.m_wndQuery.InitExchange(&dialog);
    CQueryWnd& wnd = dialog.m_wndQuery;
    const struct {
        const char* what;
        int sent;
        long kept; // the stored state after the sending's outcome, the answer stored meanwhile
    } cases[] = {{"failed", 0, 4}, {"may be at the bank", TOLLIVANE_UNANSWERED, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long fresh = SignedOrders(1)[0], answered = SignedOrders(1)[0];
        // Both being sent, as the sending loop leaves them.
        for (long id : {fresh, answered})
            test::OwnerSql("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(id));
        sQuery one = Load(fresh), other = Load(answered);
        // Another session stores the bank's acceptance of the second as this one's sending ends.
        test::OwnerSql("UPDATE OrnQuery SET Status = 4 WHERE ID = " + std::to_string(answered));
        for (sQuery* q : {&one, &other}) {
            wnd.Delivered(*q, c.sent);
            wnd.Handled(*q);
        }
        EXPECT_EQ(c.sent == 0 ? 14 : 8, Load(fresh).Err.Status);
        EXPECT_EQ(c.kept, Load(answered).Err.Status);
    }
}

// A user holds his order changed in an open transaction as the session that
// sent it writes what the sending made of it: the session takes the row at
// once or not at all, never waiting out his transaction. The outcome stays
// unwritten, the log says so, and the order stays as it stood for the next
// session (its claim kept as one that went where it may be at the bank).
TEST_F(LostReplies, ASendingsOutcomeWaitsForNoUsersOpenTransaction) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "rows are held on the server";
    CMailDialog dialog{nullptr};
    dialog.m_wndQuery.InitExchange(&dialog);
    CQueryWnd& wnd = dialog.m_wndQuery;
    MarvoSql user;
    ASSERT_TRUE(test::ConnectAsAnotherProgram(user));
    for (int sent : {0, static_cast<int>(TOLLIVANE_UNANSWERED)}) {
        SCOPED_TRACE(sent == 0 ? "failed" : "may be at the bank");
        const long id = SignedOrders(1)[0];
        test::OwnerSql("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(id));
        sQuery q = Load(id);
        inst.writeFile("mail.log", "");
        user.SetLangCmd("begin transaction HOLD");
        ASSERT_EQ(1, user.ExecProc());
        user.SetLangCmd(("UPDATE OrnQuery SET Status = Status WHERE ID = " + std::to_string(id)).c_str());
        ASSERT_EQ(1, user.ExecProc());
        // Returns while he holds it: a wait would never end, his transaction going on after it.
        wnd.Delivered(q, sent);
        wnd.Handled(q);
        const std::string log = Log();
        user.SetLangCmd("rollback transaction HOLD");
        EXPECT_EQ(1, user.ExecProc());
        EXPECT_EQ(17, Load(id).Err.Status);
        EXPECT_NE(std::string::npos,
                  log.find("Запрос ID=" + std::to_string(id) + ": его изменяет пользователь в незавершенной"))
            << Cp1251ToUtf8(log);
        // Once he lets it go, the outcome is written as ever.
        q = Load(id);
        wnd.Delivered(q, sent);
        wnd.Handled(q);
        EXPECT_EQ(sent == 0 ? 14 : 8, Load(id).Err.Status);
    }
}

// A receiving session stores the order's sent mark and the bank's acceptance
// (its states 18, 7, 4) just as the sending session has found the order
// unsent and is about to write its outcome: the answer's store waits for that
// write, and stays after it; the outcome is kept where nothing was stored. On
// an office's server so too for a plain user's session, holding the mail's
// task, that sends another officer's order his rights hide from him.
TEST_F(LostReplies, AnAnswerStoredBetweenTheOutcomesCheckAndItsWriteStays) {
    CMailDialog dialog{nullptr};
    dialog.m_wndQuery.InitExchange(&dialog);
    CQueryWnd& wnd = dialog.m_wndQuery;
    // His session on his own login: the administrator makes him a user with
    // the mail's task alone, who may not see the payment orders of others.
    const bool plainUsers = test::OnDatabaseServer() && inst.ownLogins();
    MarvoSql plain;
    std::unique_ptr<CMailDialog> hisDialog;
    if (plainUsers) {
        const std::string login = inst.login() + "_mail";
        ASSERT_NO_FATAL_FAILURE(MakeMailUser(test::adminDatabase(), login, "Mail-user-2026", 2, "Кассир"));
        Sql("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES "
            "(2, 9, 0, 0, 0)");
        ASSERT_TRUE(plain.CreateConnect(nullptr, nullptr, login.c_str(), "Mail-user-2026"));
        MarvoSql::ThreadConnectionScope his(&plain);
        hisDialog = std::make_unique<CMailDialog>(nullptr);
        hisDialog->m_wndQuery.InitExchange(hisDialog.get());
    }
    MarvoSql receiving; // the other session's connection
    ASSERT_TRUE(test::ConnectAsAnotherProgram(receiving));
    // The receiving session's store, in its transaction, through the procedures it stores with;
    // on a server it waits no longer than a moment for a row another holds.
    auto storeAnswer = [&](long id) {
        receiving.SetLangCmd("begin transaction ANSWER_TRNS");
        if (receiving.ExecProc() != 1) return false;
        receiving.ShortLockWait(1);
        sQuery q;
        q.ID = id;
        bool kept = q.Load(&receiving) == 1;
        q.DateSend.SetCurrent();
        q.Err = COrnError();
        q.Err.Status = 18;
        kept = kept && q.StoreSentMark(&receiving) == 1;
        for (long status : {7L, 4L}) {
            q.Err.Status = status;
            kept = kept && q.Update(0, &receiving, 0) == 1;
        }
        receiving.SetLangCmd(kept ? "commit transaction ANSWER_TRNS" : "rollback transaction ANSWER_TRNS");
        return receiving.ExecProc() == 1 && kept;
    };
    // Whether a write of another connection waits for the outcome's now.
    auto outcomeHeld = [&](long id) {
        if (!test::OnDatabaseServer()) {
            sqlite3* db = nullptr;
            const std::string file = std::string(inst.folder().GetString()) + "/data/client.db";
            EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
            sqlite3_busy_timeout(db, 0);
            const bool held = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            return held;
        }
        return !storeAnswer(id); // refused at once: the row is held
    };
    const struct {
        const char* what;
        int sent;
        long unanswered; // the stored state of an order nobody answered meanwhile
        bool hidden;     // sent by his session, whose rights hide it
    } cases[] = {{"failed", 0, 14, false},
                 {"may be at the bank", TOLLIVANE_UNANSWERED, 8, false},
                 {"another officer's, failed", 0, 14, true},
                 {"another officer's, may be at the bank", TOLLIVANE_UNANSWERED, 8, true}};
    for (const auto& c : cases) {
        if (c.hidden && !plainUsers) continue;
        SCOPED_TRACE(c.what);
        CQueryWnd& sending = c.hidden ? hisDialog->m_wndQuery : wnd;
        for (bool answered : {true, false}) {
            SCOPED_TRACE(answered ? "answered meanwhile" : "nothing stored meanwhile");
            long id = SignedOrders(1)[0];
            test::OwnerSql("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(id));
            if (c.hidden) {
                ASSERT_EQ(0, test::CountRows(hisDialog->m_Sql,
                                             "SELECT count(*) FROM OrnQuery WHERE ID = @QueryID", &id))
                    << "his rights show him the order";
            }
            sQuery q = Load(id);
            bool hookRan = false, later = false;
            CQueryWnd::s_BeforeOutcomeWrite = [&](long queryId) {
                hookRan = true;
                if (!answered) return;
                EXPECT_EQ(id, queryId);
                // The answer's store goes now where nothing holds it, else as the outcome is written.
                if (outcomeHeld(queryId)) {
                    later = true;
                } else {
                    EXPECT_TRUE(storeAnswer(queryId));
                }
            };
            sending.Delivered(q, c.sent);
            sending.Handled(q);
            CQueryWnd::s_BeforeOutcomeWrite = nullptr;
            EXPECT_TRUE(hookRan);
            if (answered) {
                EXPECT_TRUE(later) << "the answer's store did not wait for the outcome's write";
                if (later) {
                    EXPECT_TRUE(storeAnswer(id));
                }
            }
            EXPECT_EQ(answered ? 4 : c.unanswered, Load(id).Err.Status);
        }
    }
}

// A person's exchange whose order's reply was lost tells him in its report
// that the order may be at the bank, never that nothing was sent.
TEST_F(LostReplies, APersonsReportTellsTheOrderWhoseReplyWasLostMayBeAtTheBank) {
    const long id = SignedOrders(1).front();
    bank.dropBeforeReplyAt = 1;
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
    EXPECT_EQ(8, Load(id).Err.Status);
    const CString line = "Отправленные сообщения:\n        Запрос ID=" + CString(std::to_string(id).c_str()) + " " +
                         CQueryWnd::kAwaitsBank + "\n";
    EXPECT_EQ(0, report.Find(line)) << Cp1251ToUtf8(report.GetString());
}

} // namespace
} // namespace mailtest

namespace mailtest {
namespace {

// An order that went and was never marked sent went when its claim was
// taken (kept as one that went where its reply was lost): the bank's late
// answer, taken ten minutes after, leaves that as its sending time and writes
// only the answer and its own time, its history stepping from the state it
// stood in to the answer's, with no step of sending at the answer's time.
TEST_F(LostReplies, ALateAnswerKeepsTheTimeTheOrderWent) {
    const struct {
        const char* what;
        long held; // the state the order stands in when the answer comes
        bool wentClaim;
    } cases[] = {{"its reply lost", 8, true}, {"its session gone as it went", 17, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (!bank.Mailbox().empty())
            RunSession(0, 1);
        const long id = SignedOrders(1)[0];
        const std::string ofIt = " WHERE QueryID = " + std::to_string(id);
        bank.dropBeforeReplyAt = 1;
        RunSession(1, 0);
        bank.dropBeforeReplyAt = 0;
        ASSERT_EQ(8, Load(id).Err.Status);
        EXPECT_EQ(0, Load(id).DateSend.ToLong()) << "no sending time while it awaits the bank";
        // It went ten minutes before the answer comes.
        test::OwnerSql("UPDATE OrnSendClaims SET Taken = '2026-12-31 23:58:57'" +
                       (c.wentClaim ? std::string() : ", Owner = 'elsewhere/1/a'") + ofIt);
        if (c.held != 8)
            test::OwnerSql("UPDATE OrnQuery SET Status = " + std::to_string(c.held) +
                           " WHERE ID = " + std::to_string(id));
        const long before = Count(("SELECT max(Num) FROM OrnQueryStateHistory" + ofIt).c_str());
        for (int i = 0; i < 2 && Load(id).Err.Status != 1; ++i)
            RunSession(0, 1);
        const sQuery answered = Load(id);
        ASSERT_EQ(1, answered.Err.Status);
        char sent[64] = {}, expected[64] = {};
        answered.DateSend.ToStr(sent, sizeof sent, DATE_DDMMYYYY_HHMMSS);
        // The claim's time is the database's own (on the embedded one UTC, shown in local time).
        Date went(31, 12, 2026);
        went.SetHour(23), went.SetMinute(58), went.SetSecond(57);
        if (!test::OnDatabaseServer()) {
            const std::time_t utc = 1798761537; // 31.12.2026 23:58:57 UTC
            std::tm local{};
            localtime_r(&utc, &local);
            went = Date(static_cast<unsigned char>(local.tm_mday),
                        static_cast<unsigned char>(local.tm_mon + 1), local.tm_year + 1900);
            went.SetHour(local.tm_hour), went.SetMinute(local.tm_min), went.SetSecond(local.tm_sec);
        }
        went.ToStr(expected, sizeof expected, DATE_DDMMYYYY_HHMMSS);
        EXPECT_STREQ(expected, sent);
        EXPECT_NE(0, answered.DateAnswer.ToLong());
        // The steps the answer wrote: the answer being stored, then stored,
        // and never a step of sending.
        const std::string after = ofIt + " AND Num > " + std::to_string(before);
        EXPECT_EQ(2, Count(("SELECT count(*) FROM OrnQueryStateHistory" + after).c_str()));
        EXPECT_EQ(
            7, Count(("SELECT Status FROM OrnQueryStateHistory" + after + " ORDER BY Num LIMIT 1").c_str()));
        EXPECT_EQ(
            0,
            Count(("SELECT count(*) FROM OrnQueryStateHistory" + ofIt + " AND Status IN (13, 18)").c_str()));
        EXPECT_EQ(1u, ReceivedIds().count(id) ? ReceivedIds().at(id).size() : 0u);
    }
}

} // namespace
} // namespace mailtest
