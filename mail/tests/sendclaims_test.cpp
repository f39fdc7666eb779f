// A mail session and the send claims of other sessions: it sends only the
// orders no live session holds, takes over the claims of a session that is
// gone (its process ended, or its claim is old), and leaves no claim of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "mail/sendclaims.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/mailsession.h"
#include "testing/scripted_ui.h"

namespace {

std::atomic<int> g_ends{0};

LRESULT CALLBACK EndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_ends;
    return DefWindowProc(hwnd, msg, w, l);
}

struct ClaimWorld : ::testing::Test {
    test::Installation inst{test::Installation::Logins::Own}; // on the server: the administrator's own login
    test::ScriptedUi ui;
    // The bank's server takes a message in one write: the sessions post their orders pipelined.
    static test::LoopbackBank::Options Chunking() {
        auto options = test::LoopbackBank::TestOptions();
        options.offerChunking = true;
        return options;
    }
    test::LoopbackBank bank{inst.dir().native(), Chunking()};
    std::vector<test::MessageRecord> warnings;

    ClaimWorld() {
        if (!MainConnection) MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        ui.onMessage([this](const test::MessageRecord& m) {
            if (m.icon() == MB_ICONWARNING || m.icon() == MB_ICONERROR) warnings.push_back(m);
            return IDOK;
        });
        std::ifstream crypto(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
        inst.writeFile("TestCrypto.so",
                       std::string(std::istreambuf_iterator<char>(crypto), std::istreambuf_iterator<char>()));
        Passport p;
        LoadPassport(p, &test::database());
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "TestCrypto.dll");
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
        std::snprintf(p.ID, sizeof p.ID, "DEMO");
        UpdatePassport(p);
        *GetPassport() = p;
        test::PointClientAt(bank);
        orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
        Sql("UPDATE OrnQueryTypes SET MailCode = 'DOCSEND', ShortText3 = 'DOCANS', Option1 = 1, Option2 = 1 "
            "WHERE QueryType = 25");
        // The officers sign with the client's key.
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
    }

    void Sql(const std::string& text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text.c_str());
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // An order stored and signed by its officer as the journal signs it, ready to send.
    long NewOrder() {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 25;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        q.AddParam(sInputParam(0, 0, "Summa", "100.00"));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        test::SignAsTheJournal(q, test::database());
        return q.ID;
    }

    // Another session's claim of the order, taken at the time given (now when empty).
    void ClaimFor(long id, const std::string& owner, const std::string& taken = "") {
        Sql("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (" + std::to_string(id) + ", '" +
            owner + "', " + (taken.empty() ? "strftime('%Y-%m-%d %H:%M:%S', 'now')" : "'" + taken + "'") +
            ")");
    }

    long Status(long id) {
        CLIENT_SQUERY::sQuery q;
        q.ID = id;
        q.Load(&test::database());
        return q.Err.Status;
    }

    void SendingSession(long send = 1, long receive = 0) {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = EndProc;
            wc.lpszClassName = "ClaimTestParent";
            RegisterClass(&wc);
            registered = true;
        }
        HWND parent = CreateWindowEx(0, "ClaimTestParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        CDWordArray ids;
        const int before = g_ends;
        CMailDialog* dlg = KaldrinFunc2(send, receive, &ids, CWnd::FromHandle(parent), nullptr);
        ASSERT_NE(nullptr, dlg);
        MSG msg;
        while (g_ends == before && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        dlg->DestroyWindow();
        delete dlg;
        DestroyWindow(parent);
    }
};

std::string ThisComputer() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// The number of a process that has ended.
pid_t EndedProcess() {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    if (posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, nullptr) != 0) return 0;
    waitpid(pid, nullptr, 0);
    return pid;
}

// A claim kept for an order that went, or may have gone (marked so as its
// content went, its sent mark refused or lost), holds whoever reads it and
// whatever became of its session's process: the order waits for its answer.
// So does the claim of an ended older session of this computer whose order's
// file of an order not sent yet is gone (it went, and neither mark could be
// stored), and an older session's of another computer left long (nothing
// tells whether it went); one whose file is there is a crashed session's,
// taken over, and its file goes with it. The unmarked claim of a session
// that marks its orders as they go is that of an order that never went:
// taken over at once where its process is gone, and on another computer once
// left long.
TEST_F(ClaimWorld, ASessionSendsOnlyWhatNoLiveSessionHolds) {
    const long free = NewOrder(), held = NewOrder(), orphaned = NewOrder(), stale = NewOrder(),
               went = NewOrder(), wentUnmarked = NewOrder(), reused = NewOrder();
    // Of sessions that mark their orders as they go, on another computer:
    // left long unmarked, one held now, and one marked and shown waiting for the bank.
    const long elsewhereStale = NewOrder(), elsewhereHeld = NewOrder(), elsewhereWent = NewOrder();
    const std::string marking = "elsewhere/7:99/f00000000000000aa/1.0a";
    ClaimFor(elsewhereStale, marking, "2000-01-01 00:00:00");
    ClaimFor(elsewhereHeld, "elsewhere/8:99/f00000000000000aa/1.0b");
    ClaimFor(elsewhereWent, marking + "/sent", "2000-01-01 00:00:00");
    Sql("UPDATE OrnQuery SET Status = 8 WHERE ID = " + std::to_string(elsewhereWent));
    const pid_t ended = EndedProcess();
    ASSERT_NE(0, ended);
    const std::string crashed = ThisComputer() + "/" + std::to_string(ended) + "/b";
    // A crashed session whose process number a live process has since: it
    // started at another time than the session's process did.
    int input[2];
    ASSERT_EQ(0, pipe2(input, O_CLOEXEC));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    pid_t live = 0;
    char* cat[] = {const_cast<char*>("/bin/cat"), nullptr};
    ASSERT_EQ(0, posix_spawn(&live, "/bin/cat", &actions, nullptr, cat, nullptr));
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    struct Ends {
        int input;
        pid_t pid;
        ~Ends() {
            ::close(input);
            waitpid(pid, nullptr, 0);
        }
    } ends{input[1], live};
    const std::string reusedHolder = ThisComputer() + "/" + std::to_string(live) + ":1/e";
    ClaimFor(held, "elsewhere/1/a");
    ClaimFor(orphaned, crashed);
    ClaimFor(wentUnmarked, crashed);
    ClaimFor(reused, reusedHolder);
    auto fileOf = [](std::string holder, long id) {
        std::replace(holder.begin(), holder.end(), '/', '_');
        return "SendClaims/" + holder + "." + std::to_string(id);
    };
    const std::string pending = fileOf(crashed, orphaned);
    inst.writeFile(pending.c_str(), "");
    inst.writeFile(fileOf(reusedHolder, reused).c_str(), "");
    ClaimFor(stale, "elsewhere/2/c", "2000-01-01 00:00:00");
    ClaimFor(went, ThisComputer() + "/" + std::to_string(ended) + "/d/sent");

    SendingSession();
    EXPECT_EQ(4u, bank.ReceivedCount());
    EXPECT_EQ(18, Status(free));
    EXPECT_EQ(18, Status(orphaned));
    EXPECT_EQ(18, Status(elsewhereStale));
    EXPECT_EQ(18, Status(reused)) << "a crashed session's order waits while its process number lives on";
    EXPECT_EQ(17, Status(held)) << "an order another session holds was sent";
    EXPECT_EQ(17, Status(elsewhereHeld)) << "an order another session holds was sent";
    // Not sent again, and shown waiting for the bank's answer, no longer the user's to edit.
    EXPECT_EQ(8, Status(went)) << "an order that went was sent again";
    EXPECT_EQ(8, Status(wentUnmarked)) << "an order that went was sent again";
    EXPECT_EQ(8, Status(elsewhereWent)) << "an order that went was sent again";
    EXPECT_EQ(8, Status(stale)) << "an older session's order that may have gone was taken over by age";
    EXPECT_FALSE(std::filesystem::exists(inst.dir().native(pending.c_str())));
    EXPECT_TRUE(std::filesystem::is_empty(inst.dir().native("SendClaims"))) << "a file of an order is left";
    EXPECT_TRUE(warnings.empty()) << warnings.front().text.GetString();
    // Only the other sessions' claims are left, those of orders that may have gone kept as such.
    EXPECT_EQ(6, test::CountRows("SELECT count(*) FROM OrnSendClaims"));
    EXPECT_EQ(4, test::CountRows("SELECT count(*) FROM OrnSendClaims WHERE Owner LIKE '%/sent'"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnSendClaims WHERE Owner = 'elsewhere/1/a'"));

    // Once they are let go, the next session sends them, once.
    Sql("DELETE FROM OrnSendClaims");
    SendingSession();
    EXPECT_EQ(10u, bank.ReceivedCount());
    for (long id : {held, went, wentUnmarked, stale, elsewhereHeld, elsewhereWent})
        EXPECT_EQ(18, Status(id)) << id;
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnSendClaims"));
}

// The orders' files count only in a folder no other user may write into: one
// planted there would make a session take over an order that went. Made by
// the session, the folder is the user's alone whatever the umask.
TEST_F(ClaimWorld, OrdersFilesCountOnlyInAFolderOfTheUsersOwn) {
    const long free = NewOrder(), planted = NewOrder();
    const pid_t ended = EndedProcess();
    ASSERT_NE(0, ended);
    const std::string crashed = ThisComputer() + "/" + std::to_string(ended) + "/b";
    ClaimFor(planted, crashed);
    std::string pending = crashed;
    std::replace(pending.begin(), pending.end(), '/', '_');
    pending = "SendClaims/" + pending + "." + std::to_string(planted);
    inst.writeFile(pending.c_str(), "");
    const std::string folder = inst.dir().native("SendClaims");
    ASSERT_EQ(0, ::chmod(folder.c_str(), 0777));
    orn::profile::WriteString("SMTP_POP3\\DEMO", "LogFile", inst.path("mail.log"));
    orn::profile::WriteInt("SMTP_POP3\\DEMO", "LogType", 1);

    SendingSession();
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(18, Status(free));
    EXPECT_EQ(8, Status(planted)) << "a file another user may plant made an order go";
    const std::string log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos, log.find("файлы отправляемых запросов не ведутся")) << Cp1251ToUtf8(log);

    // Made anew under a umask that would leave the user no write.
    std::filesystem::remove_all(folder);
    Sql("DELETE FROM OrnSendClaims");
    const mode_t before = ::umask(0277);
    SendingSession();
    ::umask(before);
    EXPECT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(18, Status(planted));
    struct stat st {};
    ASSERT_EQ(0, ::stat(folder.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777u);
}

// A session claims ahead only the orders it makes ready next. Walking over
// the orders another session holds, it claims none further down the list:
// as its first order reaches the bank, the rest are still free for a session
// running beside it. Every free order goes, once.
TEST_F(ClaimWorld, ASessionHoldsNoMoreOrdersAheadThanItMakesReadyNext) {
    const std::string elsewhere = "elsewhere/1/a";
    std::vector<long> held, free;
    for (int i = 0; i < 20; ++i)
        held.push_back(NewOrder());
    for (int i = 0; i < 40; ++i)
        free.push_back(NewOrder());
    for (long id : held)
        ClaimFor(id, elsewhere);
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    const std::string own = "SELECT count(*) FROM OrnSendClaims WHERE Owner <> '" + elsewhere + "'";
    long atFirst = -1;
    bank.OnCommand([&](const std::string& verb) {
        if (verb == "MAIL" && atFirst < 0) atFirst = test::CountRows(other, own.c_str());
    });
    SendingSession();
    bank.OnCommand(nullptr);
    other.ShutConnection();
    EXPECT_GT(atFirst, 0);
    EXPECT_LE(atFirst, 10)
        << "the session claimed the list ahead as it walked over the orders held elsewhere";
    EXPECT_EQ(free.size(), bank.ReceivedCount());
    for (long id : free)
        EXPECT_EQ(18, Status(id));
    for (long id : held)
        EXPECT_EQ(17, Status(id)) << "an order another session holds was sent";
    EXPECT_EQ(0, test::CountRows(own.c_str()));
}

// A claim held for long is asked of the database again before its order goes:
// a session elsewhere may have taken it over as stale meanwhile (the loop
// claims orders in batches, and a question to the user can hold it for long).
TEST_F(ClaimWorld, AClaimHeldLongIsCheckedAgainBeforeItsOrderGoes) {
    const long order = NewOrder();
    brennox::SendClaims claims(test::database(), nullptr);
    struct TestClock {
        TestClock() { orn::clock::UseTestClock(orn::clock::WallSeconds()); }
        ~TestClock() { orn::clock::UseRealClock(); }
    } clock;
    ASSERT_TRUE(claims.Take(order));
    Sql("UPDATE OrnSendClaims SET Owner = 'elsewhere/1/a' WHERE QueryID = " + std::to_string(order));
    orn::clock::Advance(60 * 1000);
    EXPECT_TRUE(claims.Take(order)); // taken a minute ago: not asked again
    orn::clock::Advance(5 * 60 * 1000);
    EXPECT_FALSE(claims.Take(order)) << "an order another session took over would go twice";
    EXPECT_FALSE(claims.Holds(order));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnSendClaims WHERE Owner = 'elsewhere/1/a'"));
}

// On a server a claim whose row another session's open transaction holds
// (its sent mark under way) is passed over at once, told as another
// session's, and the rest of the orders go, each once, in batches of claims.
TEST_F(ClaimWorld, AClaimHeldInAnOpenTransactionIsPassedOverWithoutWaiting) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database has one writer at a time";
    const long held = NewOrder();
    std::vector<long> rest;
    for (int i = 0; i < 6; ++i)
        rest.push_back(NewOrder());
    ClaimFor(held, "elsewhere/1/a");
    MarvoSql other; // the other session's program
    ASSERT_TRUE(test::ConnectAsAnotherProgram(other));
    auto lang = [&](const std::string& text) {
        other.SetLangCmd(text.c_str());
        return other.ExecProc();
    };
    ASSERT_EQ(1, lang("begin transaction MAIL_MARKS"));
    ASSERT_EQ(1, lang("DELETE FROM OrnSendClaims WHERE QueryID = " + std::to_string(held)));
    orn::profile::WriteString("SMTP_POP3\\DEMO", "LogFile", inst.path("mail.log"));
    orn::profile::WriteInt("SMTP_POP3\\DEMO", "LogType", 1);

    SendingSession();
    ASSERT_EQ(1, lang("rollback transaction MAIL_MARKS"));
    other.ShutConnection();
    const std::string log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos, log.find("ID=" + std::to_string(held) + " отправляет другой сеанс связи"))
        << Cp1251ToUtf8(log);
    EXPECT_EQ(std::string::npos, log.find("не удалось отметить")) << Cp1251ToUtf8(log);
    EXPECT_EQ(rest.size(), bank.ReceivedCount());
    EXPECT_EQ(17, Status(held)) << "an order another session holds was sent";
    for (long id : rest)
        EXPECT_EQ(18, Status(id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnSendClaims"));
    EXPECT_TRUE(std::filesystem::is_empty(inst.dir().native("SendClaims"))) << "a file of an order is left";
}

// The bank answers an order as the session that sent it stores its sent mark
// (the state and the claim's release, in one transaction), while another
// session receives: whether the mark lands as the answer is fetched (the
// receiving session listed the order as waiting to be sent), after the
// answer is stored, or after the session, the answer is taken, once, the
// order stays answered and is not sent again.
TEST_F(ClaimWorld, TheBanksAnswerIsTakenWhereverTheSentMarkLands) {
    struct Case {
        const char* what;
        const char* verb; // the bank's command at which the mark lands; none: after the session
    } cases[] = {
        {"as the answer is fetched", "RETR"},
        {"after the answer is stored", "DELE"},
        {"after the session", nullptr},
    };
    const std::string sender = "elsewhere/7/mark";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long order = NewOrder();
        ClaimFor(order, sender);
        auto mark = [&] {
            MarvoSql& sql = test::database();
            sql.SetLangCmd("begin transaction TEST_MARK");
            EXPECT_EQ(1, sql.ExecProc());
            CLIENT_SQUERY::sQuery q;
            q.ID = order;
            EXPECT_EQ(1, q.Load(&sql));
            q.Err.Status = 18;
            EXPECT_EQ(1, q.StoreSentMark(&sql));
            EXPECT_TRUE(brennox::SendClaims::Release(sql, sender, order));
            sql.SetLangCmd("commit transaction TEST_MARK");
            EXPECT_EQ(1, sql.ExecProc());
        };
        bank.Deliver(test::MakeBankMessage(
            "bank@bank.example", "client@demo.example", "DOCANS " + std::to_string(order) + " 1 0 0", "",
            {{"a.cod", test::BankSeal(test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", order, 1),
                                      "BANKKEY")}}));
        std::atomic<bool> marked{false};
        if (c.verb)
            bank.OnCommand([&](const std::string& verb) {
                if (verb == c.verb && !marked.exchange(true)) mark();
            });
        SendingSession(1, 1);
        bank.OnCommand(nullptr);
        if (!c.verb) mark();
        EXPECT_TRUE(!c.verb || marked) << "the bank saw no " << c.verb;
        EXPECT_EQ(1, Status(order));
        long id = order;
        EXPECT_EQ(1,
                  test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam = "
                                  "'Result=Принято'",
                                  &id));
        EXPECT_TRUE(bank.Mailbox().empty());
        EXPECT_EQ(0u, bank.ReceivedCount()) << "an order another session sent was sent again";
        EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnSendClaims"));
        EXPECT_TRUE(warnings.empty()) << warnings.front().text.GetString();
    }
}

} // namespace
