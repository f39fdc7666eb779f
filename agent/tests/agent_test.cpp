// The agent as its user meets it: unattended sessions against the loopback
// bank on the test clock, statements exported to DBF, logs and notification
// lines, module boxes logged and answered 0, a run killed in a session and
// started again; its settings file and logs on their own.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "agent/agentdlg.h"
#include "agent/agentlog.h"
#include "agent/application.h"
#include "agent/session.h"
#include "agent/settings.h"
#include "agent/tests/headless.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "demobank/bank.h"
#include "demobank/pki.h"
#include "jorrinth_fixture.h"
#include "host/logins.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "platform/secret/secret.h"
#include "testing/bank/loopback_bank.h"
#include "outside/tollivane/tollivane.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/pgcluster.h"
#include "testing/process.h"
#include "testing/testpki.h"
#include "platform/win/afx.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "testing/mailsession.h"
#include "testing/bank/bank_crypto.h"

namespace fs = std::filesystem;

namespace {

constexpr long kType = 25;
const char* kPassword = "agent-pass-1";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct DbfRecord {
    long queryId;
    std::string account, docNum, purpose;
    double summa;
};

std::vector<DbfRecord> ReadDbf(const fs::path& p) {
    std::vector<DbfRecord> out;
    DBFHandle h = DBFOpen(p.c_str(), "rb");
    if (!h) return out;
    for (int i = 0; i < DBFGetRecordCount(h); ++i)
        out.push_back({DBFReadIntegerAttribute(h, i, DBFGetFieldIndex(h, "QUERYID")),
                       DBFReadStringAttribute(h, i, DBFGetFieldIndex(h, "ACCOUNT")),
                       DBFReadStringAttribute(h, i, DBFGetFieldIndex(h, "DOCNUM")),
                       DBFReadStringAttribute(h, i, DBFGetFieldIndex(h, "PURPOSE")),
                       DBFReadDoubleAttribute(h, i, DBFGetFieldIndex(h, "SUMMA"))});
    DBFClose(h);
    return out;
}

// An installation with the loopback bank, the crypto module, a statement
// query type, a login for the agent and its settings file.
struct AgentWorld : ::testing::Test {
    test::Installation inst;
    explicit AgentWorld(test::Installation::Logins logins) : inst(logins) { Prepare(); }
    // On the database server the agent logs on as the administrator's own login.
    AgentWorld() : AgentWorld(test::Installation::Logins::Own) {}
    test::LoopbackBank bank{inst.dir().native()};
    std::string statementPurpose = "оплата по счету 5";

    void Prepare() {
        MarvoSql& db = test::database();
        // The client's profile, whatever an earlier agent in this process switched to.
        orn::profile::SetApplicationKey("Software\\Veltrani\\OrnClient");
        MainConnection = &db;
        test::UseTestCrypto(inst, db, bank);
        // The officers sign with the client's key.
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // The agent opens its own main connection.
        MainConnection = nullptr;
        Sql("UPDATE OrnQueryTypes SET Name = 'Запрос выписки', MailCode = 'DOCSEND', ShortText3 = 'DOCANS', "
            "Option1 = 1, Option2 = 1 WHERE QueryType = 25");
        // Where the server checks the logins, the administrator's password is the installation's.
        if (!inst.ownLogins()) {
            EXPECT_EQ(logins::Result::Ok, logins::SetPassword(db, "admin", kPassword));
        }
        // The bank answers every statement request with one statement line.
        bank.OnReceive([this](const std::string& raw) { Answer(raw); });
        fs::create_directories(inst.dir().native("oper"));
        fs::create_directories(inst.dir().native("itog"));
        Ini("Common", "Interval", "3");
        Ini("Connect", "Login", inst.login().c_str());
        // typed in the clear: taken once
        Ini("Connect", "Password", inst.ownLogins() ? inst.password().c_str() : kPassword);
        Ini("Dbf", "Enable", "1");
        Ini("Dbf", "Hour", "0");
        Ini("Dbf", "Minute", "0");
        Ini("Dbf", "Path_Oper", "oper\\");
        Ini("Dbf", "Path_Itog", "itog\\");
        Ini("Log", "ErrorsOnly", "0");
        Ini("Message Recipients", "Enable", "1");
        Ini("Message Recipients", "NewDocs", "buh1,  buh2");
    }

    void Ini(const char* section, const char* key, const char* value) {
        inst.writeIni("Kaldrin.ini", section, key, value);
    }
    // Sessions on the agent's clock, a minute apart.
    void OnTheTimer(const char* sessions) {
        Ini("Common", "Interval", "1");
        Ini("Timer", "Enable", "1");
        Ini("Timer", "Type", "1");
        Ini("Timer", "Value", sessions);
    }

    void Answer(const std::string& raw) {
        CMailMessage m;
        if (!m.Parse(raw)) return;
        long id = 0;
        char code[32] = {};
        if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
        DeliverStatement(id);
    }

    // The bank's answer to the statement request of that ID: one statement line.
    void DeliverStatement(long id) {
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
        std::string line = "^Time=16.12.2026 10:00:00^Result=1^Stmt=3012000000011;" + std::to_string(id) +
                           ";150,25;" + statementPurpose + "^";
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", test::BankSeal(test::Bound(line, id, 1), "BANKKEY")}}));
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // queryId, when given, is bound to the text's "@QueryID".
    long Count(const char* text, long* queryId = nullptr) { return test::CountRows(text, queryId); }

    // A request stored and signed by its officer as the journal signs it, ready to send.
    long NewRequest() {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = kType;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        q.AddParam(sInputParam(0, 0, "Summa", "1.00"));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        test::SignAsTheJournal(q, test::database());
        return q.ID;
    }

    // The named log of every day's folder the agent wrote in, joined: a run
    // over midnight writes in two. `found` tells whether any day has it.
    std::string DaysLog(const char* name, bool* found = nullptr) {
        std::vector<fs::path> days;
        for (const auto& entry : fs::directory_iterator(inst.dir().native()))
            if (entry.is_directory() && fs::exists(entry.path() / name)) days.push_back(entry.path() / name);
        std::sort(days.begin(), days.end());
        if (found) *found = !days.empty();
        std::string text;
        for (const fs::path& log : days)
            text += ReadFile(log);
        return text;
    }
};

TEST_F(AgentWorld, ThreeSessionsOnTheClockExportStatementsAndLogEverything) {
    orn::clock::UseTestClock(orn::clock::WallSeconds());
    CAgentApp app;
    ASSERT_EQ(1, app.Prepare());
    CAgentDlg dlg;
    ASSERT_TRUE(dlg.Create(102));
    std::vector<long> requests;
    int sessions = 0, withAnswers = 0;
    for (int tick = 0; sessions < 3 && tick < 100; ++tick) {
        // A request before each of the first two sessions; the third collects what is left.
        if (dlg.Countdown() == 1 && sessions < 2) {
            requests.push_back(NewRequest());
            // Before the second session the bank also sends an update (left for a manual
            // session) and a file message without its file: the mail module's box must
            // not stop the run.
            if (sessions == 1) {
                bank.Deliver(
                    test::MakeBankMessage("bank@bank.example", "client@demo.example", "UPGRADE", ""));
                bank.Deliver(
                    test::MakeBankMessage("bank@bank.example", "client@demo.example", "FILE_FROM_BANK", ""));
            }
        }
        orn::clock::Advance(1000);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!dlg.Session().IsRunning()) continue;
        while (dlg.Session().IsRunning() && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        ++sessions;
        if (dlg.Session().Answered().GetSize() > 0) ++withAnswers;
        EXPECT_EQ(3, dlg.Countdown()); // counted again from the end of the session
    }
    ASSERT_EQ(3, sessions);
    dlg.DestroyWindow();
    orn::clock::UseRealClock();

    // Every request answered once, each statement in its DBF file.
    for (long id : requests) {
        EXPECT_EQ(
            1,
            Count(
                "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam LIKE 'Stmt=%'",
                &id))
            << id;
        for (const char* folder : {"oper"}) {
            char name[32];
            std::snprintf(name, sizeof name, "S%07ld.dbf", id);
            auto records = ReadDbf(fs::path(inst.dir().native(folder)) / name);
            ASSERT_EQ(1u, records.size()) << folder << " " << id;
            EXPECT_EQ(id, records[0].queryId);
            EXPECT_EQ("3012000000011", records[0].account);
            EXPECT_EQ(std::to_string(id), records[0].docNum);
            EXPECT_DOUBLE_EQ(150.25, records[0].summa);
            EXPECT_EQ(statementPurpose, records[0].purpose);
        }
    }
    // The logs sit in the program folder (the log folder is empty), in the day's folder.
    std::string report = DaysLog("kaldrin_rep.log");
    EXPECT_EQ(3, Occurrences(report, "Kaldrin - Дополнительная обработка: запуск"));
    EXPECT_EQ(3, Occurrences(report, "Kaldrin - Дополнительная обработка: окончена"));
    EXPECT_EQ(3, Occurrences(report, " - Выкачка оперативных выписок в *dbf.файл"));
    EXPECT_GE(withAnswers, 1);
    EXPECT_EQ(
        withAnswers,
        Occurrences(report, "Оповещение buh1 - Сообщение от системы \"Ортана\":  Получены новые ответы"));
    EXPECT_EQ(withAnswers, Occurrences(report, "Оповещение buh2 - "));
    EXPECT_EQ(2 * withAnswers,
              Occurrences(report, "Получены новые ответы на запросы.  Выполните запуск почты "
                                  "вручную, т.к. получены новые обновления"));
    EXPECT_GE(Occurrences(report, "]:  - В сообщении нет приаттаченного файла из банка!"), 1);
    bool errors = false;
    const std::string errorLog = DaysLog("kaldrin_err.log", &errors);
    EXPECT_FALSE(errors) << errorLog;
}

TEST_F(AgentWorld, KilledInASessionAndStartedAgainItLosesAndRepeatsNothing) {
    // The program itself, on the real clock: a session a second after start,
    // ending itself two seconds after start (later when a session still runs).
    Ini("Common", "Interval", "1");
    Ini("Timer", "Enable", "1");
    Ini("Timer", "Type", "1");
    Ini("Timer", "Value", "2");
    std::vector<long> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(NewRequest());
    std::atomic<pid_t> child{0};
    std::atomic<int> data{0};
    std::atomic<bool> killed{false};
    bank.OnCommand([&](const std::string& verb) {
        if (verb == "DATA" && ++data == 2 && child) {
            killed = true;
            kill(child, SIGKILL);
        }
    });
    const std::string program = inst.dir().native("Kaldrin");
    for (int run = 0; run < 3; ++run) {
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ));
        child = pid;
        int status = 0;
        waitpid(pid, &status, 0);
        child = 0;
    }
    bank.OnCommand(nullptr);
    EXPECT_TRUE(killed);
    EXPECT_EQ(3u, bank.HandledCount());
    for (long id : requests) {
        EXPECT_EQ(
            1,
            Count(
                "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam LIKE 'Stmt=%'",
                &id))
            << id;
        char name[32];
        std::snprintf(name, sizeof name, "S%07ld.dbf", id);
        EXPECT_EQ(1u, ReadDbf(fs::path(inst.dir().native("oper")) / name).size()) << id;
    }
    for (auto& e : fs::directory_iterator(inst.dir().native("oper")))
        EXPECT_EQ(std::string::npos, e.path().string().find(".part")) << e.path();
}

// After a restore the bank's answers to orders made after the backup stay at
// the bank, the office's only record of them: the agent run as a service
// names each on its standard error (what a unit's journal keeps), as its
// report log and the mail log do, with the other warnings that ask the
// office to act.
TEST_F(AgentWorld, RunAsAServiceItNamesTheAnswersKeptAfterARestore) {
    const long last = NewRequest(); // the backup's last
    // As scripts/restore-database marks the restored database, as its owner.
    ASSERT_EQ(1, test::OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('restored:" +
                                std::to_string(last) + ":" + std::to_string(last + 100) +
                                "', '2026-12-31 10:00:00')"));
    const long afterBackup = last + 7;
    DeliverStatement(afterBackup);
    Ini("Common", "Interval", "1");
    Ini("Timer", "Enable", "1");
    Ini("Timer", "Type", "1");
    Ini("Timer", "Value", "2");
    std::string err;
    EXPECT_EQ(0, agenttest::RunKaldrinHeadless(inst, err)) << Cp1251ToUtf8(err);
    const std::string named = "DOCANS " + std::to_string(afterBackup) + " 1 0 0";
    const std::string which = "ID запроса " + std::to_string(afterBackup);
    auto listed = [&](const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.find("нет в этой базе данных") != std::string::npos &&
                line.find(named) != std::string::npos && line.find(which) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(listed(err)) << Cp1251ToUtf8(err);
    EXPECT_TRUE(listed(DaysLog("kaldrin_rep.log")));
    const std::vector<std::string> waiting = bank.Mailbox();
    EXPECT_EQ(1, std::count_if(waiting.begin(), waiting.end(),
                               [&](const std::string& raw) { return raw.find(named) != std::string::npos; }))
        << "the answer stays at the bank";
}

// Messages nobody signed under an answer's subject go from the bank's server
// in the agent's first session, each told in the mail's log: no later
// session fetches and checks them again, and nothing of them is stored.
TEST_F(AgentWorld, MessagesNobodySignedGoInItsFirstSession) {
    const long request = NewRequest();
    for (int i = 0; i < 3; ++i)
        bank.Deliver(test::MakeBankMessage("stranger@elsewhere.example", "client@demo.example",
                                           "DOCANS " + std::to_string(request) + " 1 0 0",
                                           "^Result=1^Stmt=3012000000011;" + std::to_string(i) + ";9,99;x^", {}));
    ASSERT_EQ(3u, bank.Mailbox().size());
    OnTheTimer("2");
    std::string err;
    EXPECT_EQ(0, agenttest::RunKaldrinHeadless(inst, err)) << Cp1251ToUtf8(err);
    const std::vector<std::string> waiting = bank.Mailbox();
    EXPECT_EQ(0, std::count_if(waiting.begin(), waiting.end(), [](const std::string& raw) {
                  return raw.find("stranger@elsewhere.example") != std::string::npos;
              })) << "a message nobody signed stays at the bank";
    long id = request;
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam LIKE '%9,99%'", &id));
    // The mail's log, beside the agent's.
    std::string log;
    for (const auto& entry : fs::directory_iterator(inst.dir().native()))
        if (entry.path().filename().string().rfind("Orn_SMTP", 0) == 0) log += ReadFile(entry.path());
    size_t told = 0;
    for (size_t at = 0; (at = log.find("не подписано: удалено с почтового сервера", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(3u, told) << Cp1251ToUtf8(log);
}

// An office on one database: the organisation's officer key on the key medium
// that every workstation and the agent use (its password kept protected, so
// that nobody types it), payment orders signed through the payment-instruction
// module, and the demo bank, which opens each order with its own key and
// answers it only when the officer's signature covers the instruction text.
struct OfficeWorld : AgentWorld {
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    std::mutex bankLogLock;
    std::vector<std::string> bankLog;
    demobank::Bank payments{PaymentSettings(), PaymentKeys(), [this](const std::string& line) {
                                std::lock_guard<std::mutex> hold(bankLogLock);
                                bankLog.push_back(line);
                            }};

    static demobank::Settings PaymentSettings() {
        demobank::Settings s;
        s.codes["PLATSEND"] = "PLATANS";
        return s;
    }
    demobank::Keys PaymentKeys() {
        demobank::Keys k;
        k.bank = ca.bank();
        k.authorityPem = ca.certPem();
        k.clientCertPems = {ca.officer(1).certPem};
        return k;
    }

    // Where the server checks the logins, the second workstation's user is
    // an officer of his own, added by the administrator as the users window adds him.
    std::string secondLogin = "admin", secondPassword;
    long secondOfficer = 1;

    OfficeWorld() : AgentWorld(test::Installation::Logins::Own) {
        officer.trust(ca);
        officer.addKey(ca.officer(1));
        officer.addCertificate(ca.bank().certPem);
        std::string kept;
        EXPECT_TRUE(orn::secret::ProtectSecret(ca.officer(1).password, kept));
        demobank::WriteCryptoSettings(inst.folder().GetString(), inst.dir().native("crypto.log"), "Avest",
                                      ca.officer(1).keyId, kept);
        officer.use();
        test::KnowBankKey(ca.bank());
        MarvoSql& db = test::database();
        Passport p = *GetPassport();
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Vespiran.dll");
        MainConnection = &db;
        UpdatePassport(p);
        MainConnection = nullptr;
        *GetPassport() = p;
        Sql("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', Option1 = 1, Option2 = "
            "1 "
            "WHERE QueryType = 9");
        if (inst.ownLogins()) {
            secondLogin = inst.login() + "_b";
            secondPassword = "second-user-1";
            secondOfficer = 2;
            MarvoSql& db = test::database();
            for (const char* proc : {"AddUser", "OfficersInsert"}) {
                std::string login = secondLogin, password = secondPassword, name = "B";
                long officer = secondOfficer;
                db.SetProcCmd(proc);
                if (!std::strcmp(proc, "AddUser")) {
                    db.SetParam("@login_name", login.data());
                    db.SetParam("@passwd", password.data());
                } else {
                    db.SetParam("@Officer", &officer);
                    db.SetParam("@LoginName", login.data());
                    db.SetParam("@Name", name.data());
                }
                EXPECT_EQ(1, db.ExecProc()) << proc;
            }
        }
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // The office's administrator registers the officers' key with the
        // right its certificate gives: a user signs only with such a key.
        Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank, State) VALUES ('DEMO', 1, 0, 0)");
        orn::profile::WriteString("SMTP_POP3\\DEMO", "LogFile", inst.path("mail.log"));
        orn::profile::WriteInt("SMTP_POP3\\DEMO", "LogType", 1);
        bank.OnReceive([this](const std::string& raw) {
            const std::string answer = payments.Answer(raw);
            if (!answer.empty()) bank.Deliver(answer);
        });
    }

    // A profile of a workstation's own user: the office's, with the mail log
    // in a file of its own.
    std::string OwnProfile(const char* name, const char* mailLog) {
        orn::profile::WriteString("SMTP_POP3\\DEMO", "LogFile", inst.path(mailLog));
        const std::string copy = inst.dir().native(name);
        fs::copy_file(inst.dir().native("profile.ini"), copy);
        orn::profile::WriteString("SMTP_POP3\\DEMO", "LogFile", inst.path("mail.log"));
        return copy;
    }
};

// One workstation of the office, in a process of its own: it stores payment
// orders, each numbered from the last number stored (GetNPlt) in the
// transaction that stores it, and signs each through the payment-instruction
// module loaded by name, with the officer's key, as the journal signs. The
// second half waits for a byte on `go`. One that sends by itself (`sends`)
// runs its own mail session (the mail engine in a process of its own, under
// its user's profile) after the second order of its second half and at the
// end, each when the test gives it its turn. Answers the process's exit code:
// 0 when all went well.
struct SendTurns {
    int ask = -1;  // the workstation asks for its turn, then tells its session's end
    int turn = -1; // the test gives it
    std::string ownProfile;
};

// Its user logs on with his login and password (the server checks them where
// it keeps the logins) and stores his orders as his officer's.
struct WorkstationUser {
    std::string login, password;
    long officer = 1;
};

// A workstation's connection and the payment-instruction module's signing
// entry, as the host program opens them after its user's logon.
struct Workstation {
    MarvoSql own;
    PFN_CREATESIGNQUERY createSign = nullptr;
    const WorkstationUser& user;

    explicit Workstation(const WorkstationUser& u) : user(u) {}
    // 0 when open, else the workstation's exit code.
    int Open() {
        const bool opened = user.password.empty() ? own.CreateConnect()
                                                  : own.CreateConnect(nullptr, nullptr, user.login.c_str(),
                                                                      user.password.c_str());
        if (!opened) return 2;
        MainConnection = &own;
        HMODULE jorrinth = LoadLibrary(orn::path::InProgramFolder("Jorrinth.dll"));
        createSign = jorrinth
                         ? reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(jorrinth, "CreateSignQuery"))
                         : nullptr;
        return createSign ? 0 : 3;
    }
    void Close() {
        MainConnection = nullptr;
        own.ShutConnection();
    }
    long Lang(const char* text) {
        own.SetLangCmd(text);
        return own.ExecProc();
    }
    // Stores a new order as the journal does, numbered from the last number
    // stored (GetNPlt) in the transaction that stores it; inside() runs once
    // its transaction is open and its number read. 1, or the code of the step
    // that failed (the transaction then rolled back whole).
    long Store(CLIENT_SQUERY::sQuery& q, const std::function<void()>& inside = nullptr) {
        long rc = Lang("begin transaction ORDER_NUMBER");
        if (rc != 1) return rc;
        long type = 9;
        char last[32] = {};
        own.SetProcCmd("GetNPlt");
        own.SetParam("@QueryType", &type);
        rc = 0;
        if (own.Send()) {
            while (own.Exec())
                if (own.ResType == CS_ROW_RESULT) {
                    own.Flush();
                    own.Bind(last, sizeof last - 1);
                    while (own.Fetch()) {
                    }
                }
            rc = own.GetReturnValue();
        }
        if (rc == 1 && inside) inside();
        q = CLIENT_SQUERY::sQuery();
        q.QueryType = 9;
        q.Officer = user.officer;
        q.Err.Status = 16;
        q.InputParams = jtest::OrderParams(4);
        for (auto& p : q.InputParams) {
            if (!std::strcmp(p.Name, "N_plt")) p.Value = std::to_string(std::atol(last) + 1).c_str();
            if (!std::strcmp(p.Name, "KorAcc"))
                p.Value = "BY95MARV30120000000000000001"; // a payee the bank takes
        }
        if (rc == 1 && !*last) rc = 0;
        if (rc == 1) rc = q.Insert(&own, 1);
        if (rc == 1) return Lang("commit transaction ORDER_NUMBER");
        Lang("rollback transaction ORDER_NUMBER");
        return rc;
    }
    // Signs the stored order with the officer's key through the module, as
    // the journal signs, and marks it ready to send: 1, or what failed.
    long Sign(CLIENT_SQUERY::sQuery& q, std::string& refusal) {
        BYTE* signature = nullptr;
        LONG length = 0;
        char message[1024] = {}, right[3] = {};
        const long rc = createSign(&q, &signature, &length, message, right, sizeof right);
        std::free(signature);
        if (rc != 1 || length <= 0) {
            refusal = Cp1251ToUtf8(std::string(message));
            return rc == 1 ? 0 : rc;
        }
        if (q.Err.Status != 28) q.Err.Status = 17;
        return q.Update(0, &own, 0);
    }
};

int RunWorkstation(int half, int go, const SendTurns* sends, const WorkstationUser& user) {
    Workstation ws(user);
    if (const int failed = ws.Open()) return failed;
    auto send = [&]() {
        if (!sends) return true;
        char c = 0;
        if (write(sends->ask, &c, 1) != 1 || read(sends->turn, &c, 1) != 1) return false;
        const std::string helper = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
        setenv("ORN_PROFILE", sends->ownProfile.c_str(), 1);
        char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>("--send-only"), nullptr};
        pid_t pid = 0;
        int status = 0;
        const bool ok = posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ) == 0 &&
                        waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return write(sends->ask, &c, 1) == 1 && ok;
    };
    for (int i = 0; i < 2 * half; ++i) {
        char c;
        if (i == half && read(go, &c, 1) != 1) return 4;
        if (i == half + 2 && !send()) return 4;
        CLIENT_SQUERY::sQuery q;
        if (ws.Store(q) != 1) return 7;
        std::string refusal;
        if (const long rc = ws.Sign(q, refusal); rc != 1) {
            std::fprintf(stderr, "a workstation's signing was refused (%ld): %s\n", rc, refusal.c_str());
            return 9;
        }
    }
    if (!send()) return 11;
    ws.Close();
    return 0;
}

// The query IDs of the subjects of what the bank received, in order.
// Ends this process's crypto session of the officer's key (the module's LogOff).
void LogOffTestKey() {
    HMODULE vespiran = LoadLibrary(orn::path::InProgramFolder("Vespiran.dll"));
    ASSERT_NE(nullptr, vespiran);
    auto logOff = reinterpret_cast<int (*)()>(GetProcAddress(vespiran, "LogOff"));
    ASSERT_NE(nullptr, logOff);
    logOff();
    FreeLibrary(vespiran);
}

std::vector<long> SentIds(const std::vector<std::string>& received) {
    std::vector<long> ids;
    for (const auto& raw : received) {
        CMailMessage m;
        long id = 0;
        char code[32] = {};
        if (m.Parse(raw) && std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) == 2)
            ids.push_back(id);
    }
    return ids;
}

// Two workstations of one organisation store payment orders and sign them
// while the agent, started again and again as its timer ends it, sends what
// is signed and collects the answers. Each workstation stores a first half of
// its orders, which only the agent sends, and the second half once the test
// has seen the agent send; one workstation then sends by itself, twice, while
// the other stores and signs, its sessions taking turns with the agent's runs
// (two sessions at once are the test below). Every
// order is stored once under a number of its own, signed (the signature
// stored, and the bank's check of it over the text passed), sent once and
// answered once. On the server, each user logged on as himself, the office
// holds two connections at most a workstation and one for the agent.
TEST_F(OfficeWorld, TwoWorkstationsStoreSignAndSendWhileTheAgentSends) {
    Ini("Common", "Interval", "1");
    Ini("Timer", "Enable", "1");
    Ini("Timer", "Type", "1");
    Ini("Timer", "Value", "2");
    constexpr int kWriters = 2, kHalf = 6, kOwnSessions = 2;
    const std::string ownProfile = OwnProfile("ws0-profile.ini", "ws0-mail.log");
    // On the server, the connections to the office's database at once, as each
    // order reaches the bank: the test's own, then two at most for each
    // workstation and one for the agent, whatever their sessions do.
    const char* const connections = test::kCountConnections.c_str();
    const long own = test::OnDatabaseServer() ? Count(connections) + 1 : 0; // and the counter's
    std::mutex mostLock;
    long most = 0, counted = 0;
    int go[2], ask[2], turn[2];
    ASSERT_EQ(0, pipe(go));
    ASSERT_EQ(0, pipe(ask));
    ASSERT_EQ(0, pipe(turn));
    const SendTurns sends{ask[1], turn[0], ownProfile};
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            close(ask[0]);
            close(turn[1]);
            if (w != 0) close(ask[1]), close(turn[0]);
            const WorkstationUser user = w == 0 ? WorkstationUser{inst.login(), inst.password(), 1}
                                                : WorkstationUser{secondLogin, secondPassword, secondOfficer};
            _exit(RunWorkstation(kHalf, go[0], w == 0 ? &sends : nullptr, user));
        }
        writers.push_back(child);
    }
    close(go[0]);
    close(ask[1]);
    close(turn[0]);
    // Opened after the workstations were made: a child shares no connection of it.
    MarvoSql counter;
    if (test::OnDatabaseServer()) {
        ASSERT_TRUE(counter.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
        bank.OnReceive([&](const std::string& raw) {
            const long now = test::CountRows(counter, connections);
            {
                std::lock_guard<std::mutex> hold(mostLock);
                most = std::max(most, now);
                ++counted;
            }
            const std::string answer = payments.Answer(raw);
            if (!answer.empty()) bank.Deliver(answer);
        });
    }
    int ownSessions = 0;
    auto count = [&](const char* sql) { return Count(sql); };
    const char* const unanswered = "SELECT count(*) FROM OrnQuery q WHERE q.QueryType = 9 AND NOT EXISTS "
                                   "(SELECT 1 FROM OrnQueryAnswer a WHERE a.QueryID = q.ID)";
    bool released = false, writing = true;
    const std::string program = inst.dir().native("Kaldrin");
    for (int run = 0; run < 20 && (writing || count(unanswered) > 0); ++run) {
        if (released && ownSessions < kOwnSessions) {
            // The workstation's sessions take turns with the agent's runs: the
            // next run waits until it has asked for its turn and had it.
            char c = 0;
            ASSERT_EQ(1, read(ask[0], &c, 1)) << "the workstation that sends stopped";
            ASSERT_EQ(1, write(turn[1], &c, 1));
            ASSERT_EQ(1, read(ask[0], &c, 1)); // its session has ended
            ++ownSessions;
        }
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!released &&
            count("SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND Status NOT IN (16, 17, 28)") > 0) {
            const char word[kWriters] = {};
            ASSERT_EQ(kWriters, write(go[1], word, kWriters));
            released = true;
        }
        if (!writing) continue;
        writing = false;
        for (pid_t& w : writers) {
            if (w == 0) continue;
            int ws = 0;
            if (waitpid(w, &ws, WNOHANG) == 0) {
                writing = true;
                continue;
            }
            EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "a workstation failed with " << ws;
            w = 0;
        }
    }
    close(go[1]);
    close(ask[0]);
    close(turn[1]);
    ASSERT_TRUE(released) << "nothing was sent";
    ASSERT_FALSE(writing) << "the workstations did not finish";

    const long stored = count("SELECT count(*) FROM OrnQuery WHERE QueryType = 9");
    EXPECT_EQ(kWriters * 2 * kHalf, stored);
    EXPECT_EQ(stored, count("SELECT count(DISTINCT p.Value) FROM OrnQueryInputParam p JOIN OrnQuery q "
                            "ON q.ID = p.QueryID WHERE q.QueryType = 9 AND p.NameParam = 'N_plt'"));
    EXPECT_EQ(stored, count("SELECT max(CAST(p.Value AS INTEGER)) FROM OrnQueryInputParam p JOIN OrnQuery q "
                            "ON q.ID = p.QueryID WHERE q.QueryType = 9 AND p.NameParam = 'N_plt'"));
    // Each signed by the officer's key, its signature stored.
    EXPECT_EQ(stored, count("SELECT count(DISTINCT s.QueryID) FROM OrnQuerySign s JOIN OrnQuery q ON q.ID = "
                            "s.QueryID WHERE q.QueryType = 9 AND s.Kind = 0 AND s.KeyID = 'DEMO'"));
    // Each sent once: the bank received it once and found the signature over its text.
    std::vector<long> sent = SentIds(bank.Received());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(static_cast<size_t>(stored), sent.size()) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent.end(), std::adjacent_find(sent.begin(), sent.end())) << "an order was sent twice";
    {
        std::lock_guard<std::mutex> hold(bankLogLock);
        EXPECT_EQ(stored, std::count_if(bankLog.begin(), bankLog.end(),
                                        [](const std::string& l) {
                                            return l.size() > 10 &&
                                                   l.compare(l.size() - 10, 10, ": accepted") == 0;
                                        }))
            << ::testing::PrintToString(bankLog);
    }
    // Each answered once, the answer stored with the bank's state.
    EXPECT_EQ(0, count(unanswered));
    EXPECT_EQ(stored, count("SELECT count(*) FROM OrnQueryAnswer a JOIN OrnQuery q ON q.ID = a.QueryID "
                            "WHERE q.QueryType = 9 AND a.OutputParam = 'Result=Принято'"));
    EXPECT_EQ(stored, count("SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND Status = 4"));
    // The workstation that sends by itself sent some of them.
    EXPECT_EQ(kOwnSessions, ownSessions);
    EXPECT_GE(Occurrences(ReadFile(inst.dir().native("ws0-mail.log")), " : Отправка - ...Подготовка...Заголовок...Сообщение...100%...OK!!"), 1);
    if (test::OnDatabaseServer()) {
        bank.OnReceive(nullptr);
        counter.ShutConnection();
        std::lock_guard<std::mutex> hold(mostLock);
        EXPECT_GE(counted, stored);
        EXPECT_GT(most, own);
        EXPECT_LE(most, own + 2 * kWriters + 1) << "the test's own connections: " << own;
    }
}

// The agent logged on as a user who is no administrator, who holds the mail
// and whose rights hide payment orders from him, sends every officer's
// signed orders and stores the bank's answers to them: the exchange of every
// officer reaches past his rights through the owner's functions, while his
// own reads of those orders, under his login, find nothing of them.
TEST_F(OfficeWorld, AUsersAgentSendsEveryOfficersOrdersHisRightsHide) {
    if (!inst.ownLogins()) GTEST_SKIP() << "the users' own logins need the database server";
    MarvoSql& db = test::database();
    long officer = secondOfficer;
    double mail = 6;
    db.SetProcCmd("OfficerTasksInsert");
    db.SetParam("@Officer", &officer);
    db.SetParam("@Task", &mail);
    ASSERT_EQ(1, db.ExecProc());
    Sql("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee) VALUES (2, 9, 0)");
    constexpr int kOrders = 3;
    HMODULE jorrinth = LoadLibrary(orn::path::InProgramFolder("Jorrinth.dll"));
    auto createSign = jorrinth
                          ? reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(jorrinth, "CreateSignQuery"))
                          : nullptr;
    ASSERT_NE(nullptr, createSign);
    for (int i = 0; i < kOrders; ++i) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 9;
        q.Officer = 1;
        q.Err.Status = 16;
        q.InputParams = jtest::OrderParams(4);
        for (auto& p : q.InputParams) {
            if (!std::strcmp(p.Name, "KorAcc")) p.Value = "BY95MARV30120000000000000001";
            if (!std::strcmp(p.Name, "N_plt")) p.Value = std::to_string(i + 1).c_str();
        }
        ASSERT_EQ(1, q.Insert(&db, 1));
        // Signed by the administrator as the journal signs, the signature stored.
        MainConnection = &db;
        BYTE* signature = nullptr;
        LONG length = 0;
        char message[1024] = {}, right[3] = {};
        const long rc = createSign(&q, &signature, &length, message, right, sizeof right);
        std::free(signature);
        MainConnection = nullptr;
        ASSERT_EQ(1, rc) << Cp1251ToUtf8(std::string(message));
        if (q.Err.Status != 28) q.Err.Status = 17;
        ASSERT_EQ(1, q.Update(0, &db, 0));
    }
    // The crypto session of this test's key logs off: the processes a later
    // test forks sign with that test's own.
    LogOffTestKey();
    ASSERT_EQ(kOrders, Count("SELECT count(DISTINCT s.QueryID) FROM OrnQuerySign s JOIN OrnQuery q ON q.ID = "
                             "s.QueryID WHERE q.Officer = 1 AND q.Status = 17"));
    Ini("Connect", "Login", secondLogin.c_str());
    Ini("Connect", "Password", secondPassword.c_str());
    Ini("Common", "Interval", "1");
    Ini("Timer", "Enable", "1");
    Ini("Timer", "Type", "1");
    Ini("Timer", "Value", "2");
    const char* const answered =
        "SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND Officer = 1 AND Status = 4";
    const std::string program = inst.dir().native("Kaldrin");
    for (int run = 0; run < 5 && Count(answered) < kOrders; ++run) {
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::vector<long> sent = SentIds(bank.Received());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(static_cast<size_t>(kOrders), sent.size()) << ::testing::PrintToString(sent);
    EXPECT_EQ(kOrders, Count(answered));
    EXPECT_EQ(kOrders, Count("SELECT count(*) FROM OrnQueryAnswer a JOIN OrnQuery q ON q.ID = a.QueryID "
                             "WHERE q.Officer = 1 AND a.OutputParam = 'Result=Принято'"));
    // The rest of his session ran under his login too: the statements'
    // export, and no error.
    EXPECT_GE(Occurrences(DaysLog("kaldrin_rep.log"), " - Выкачка оперативных выписок в *dbf.файл"), 1);
    bool errors = false;
    const std::string errorLog = DaysLog("kaldrin_err.log", &errors);
    EXPECT_FALSE(errors) << errorLog;
    // The user's own reads under his login: none of the orders he sent.
    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, secondLogin.c_str(), secondPassword.c_str()));
    for (const char* sql : {"SELECT count(*) FROM OrnQuery WHERE QueryType = 9",
                            "SELECT count(*) FROM OrnQueryInputParam p WHERE p.NameParam = 'N_plt'",
                            "SELECT count(*) FROM OrnQuerySign", "SELECT count(*) FROM OrnQueryAnswer"}) {
        own.SetLangCmd(sql);
        long n = -1;
        ASSERT_TRUE(own.Send());
        while (own.Exec())
            if (own.ResType == CS_ROW_RESULT) {
                own.Flush();
                own.Bind(&n);
                while (own.Fetch()) {
                }
            }
        EXPECT_EQ(0, n) << sql;
    }
    own.ShutConnection();
}

// Two mail sessions at once, the agent's and a workstation's or two
// workstations', each send an order ready to send only if the other has not:
// every order reaches the bank once.
TEST_F(OfficeWorld, TwoSessionsAtOnceSendEachOrderOnce) {
    constexpr int kRounds = 3, kOrders = 6;
    // The sessions' working files go into the installation's own folder.
    inst.writeFile("tmp/.keep", "");
    inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kOrders; ++i) {
            CLIENT_SQUERY::sQuery q;
            q.QueryType = 9;
            q.Officer = 1;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            for (auto& p : q.InputParams) {
                if (!std::strcmp(p.Name, "KorAcc")) p.Value = "BY95MARV30120000000000000001";
                if (!std::strcmp(p.Name, "N_plt")) p.Value = std::to_string(round * kOrders + i + 1).c_str();
            }
            ASSERT_EQ(1, q.Insert(&test::database(), 1));
            test::SignAsTheJournal(q, test::database());
        }
        // The crypto session of this test's key logs off: the sessions sign with keys of their own.
        LogOffTestKey();
        const std::string helper = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
        pid_t sessions[2] = {};
        for (pid_t& pid : sessions) {
            char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>("--send-only"), nullptr};
            ASSERT_EQ(0, posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ));
        }
        for (pid_t pid : sessions) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
    }
    std::vector<long> sent = SentIds(bank.Received());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(static_cast<size_t>(kRounds * kOrders), sent.size()) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent.end(), std::adjacent_find(sent.begin(), sent.end())) << "an order was sent twice";
}

// A workstation's user who holds no task "Почта" runs a mail session of his
// own. Where the database would refuse that session the orders' sent marks
// (an office's server: the exchange's steps are for the mail's task) it sends
// none and says why, rather than send orders that stay to be sent; then the
// agent's session sends them. The bank has each order once.
TEST_F(OfficeWorld, AUserWhoMayNotMarkOrdersSentSendsNoneAndTheAgentSendsEachOnce) {
    constexpr int kOrders = 3;
    inst.writeFile("tmp/.keep", "");
    inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
    // His own orders, stored and signed at his workstation.
    std::vector<long> orders;
    {
        const WorkstationUser user{secondLogin, secondPassword, secondOfficer};
        Workstation ws(user);
        ASSERT_EQ(0, ws.Open());
        for (int i = 0; i < kOrders; ++i) {
            CLIENT_SQUERY::sQuery q;
            ASSERT_EQ(1, ws.Store(q)) << Cp1251ToUtf8(std::string(ws.own.GetReturnMess()));
            std::string refusal;
            ASSERT_EQ(1, ws.Sign(q, refusal)) << refusal;
            orders.push_back(q.ID);
        }
        ws.Close();
    }
    // The crypto session of this test's key logs off, as the workstation's
    // program ends: the sessions sign with keys of their own.
    LogOffTestKey();
    const std::string helper = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    // One session as the login's own (none: the installation's logon, the agent's).
    auto session = [&](const std::string& login, const std::string& password) {
        if (!login.empty()) setenv("ORN_TEST_LOGIN", login.c_str(), 1);
        if (!password.empty()) setenv("ORN_TEST_PASSWORD", password.c_str(), 1);
        char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>("--send-only"), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ);
        unsetenv("ORN_TEST_LOGIN");
        unsetenv("ORN_TEST_PASSWORD");
        ASSERT_EQ(0, spawned);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    };
    session(secondLogin, secondPassword);
    if (inst.ownLogins()) {
        EXPECT_EQ(0u, bank.ReceivedCount()) << "orders went that their session could not mark sent";
        const std::string log = Cp1251ToUtf8(ReadFile(inst.dir().native("mail.log")));
        EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8("не может отметить их отправку"))) << log;
    }
    // The agent's: the administrator's own login where the server checks the logins.
    session(inst.ownLogins() ? inst.login() : "", inst.ownLogins() ? inst.password() : "");
    std::vector<long> sent = SentIds(bank.Received());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(orders, sent);
    for (long id : orders)
        EXPECT_EQ(18, Count("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id)) << id;
}

// A workstation that goes on through its database's absence, in a process of
// its own: at each byte on `go` it stores and signs `perPhase` payment orders
// as the journal does, and says so with a byte on `said` when they are ready
// to send. With `holdFirst`, each phase's first store after the first phase,
// once its transaction is open and its number read, says so on `said` and
// waits for a byte on `hold` (the test takes the database away meanwhile). A
// store or signature that fails is told to its user (a line in `told`: what
// failed, its code and the database's message) and done again after a
// moment, as he repeats it. Exit code 0 when all went well.
struct WorkstationPipes {
    // back: written once the database is back after an absence.
    int go, said, hold, back;
};

// A store or signing that failed is repeated once the test says the
// database is back (it stays said until the next phase).
bool AwaitBack(int back) {
    pollfd p{back, POLLIN, 0};
    return poll(&p, 1, 300000) == 1; // as the test's deadlines: a loaded machine's
}

int RunSteadfastWorkstation(int phases, int perPhase, bool holdFirst, const WorkstationPipes& pipes,
                            const WorkstationUser& user, const std::string& told) {
    Workstation ws(user);
    if (const int failed = ws.Open()) return failed;
    std::FILE* log = std::fopen(told.c_str(), "w");
    if (!log) return 13;
    auto tell = [&](const char* what, long rc, const std::string& text) {
        std::fprintf(log, "%s %ld %s\n", what, rc, text.c_str());
        std::fflush(log);
    };
    char c = 0;
    for (int phase = 0; phase < phases; ++phase) {
        if (read(pipes.go, &c, 1) != 1) return 4;
        // The last absence's word that the database is back is read.
        for (pollfd p{pipes.back, POLLIN, 0}; poll(&p, 1, 0) == 1; p.revents = 0)
            if (read(pipes.back, &c, 1) != 1) return 4;
        for (int i = 0; i < perPhase; ++i) {
            bool held = i != 0 || phase == 0 || !holdFirst;
            auto inside = [&] {
                if (held) return;
                held = true;
                if (write(pipes.said, &c, 1) != 1 || read(pipes.hold, &c, 1) != 1) _exit(4);
            };
            CLIENT_SQUERY::sQuery q;
            // Some 30 s of repeats at most.
            for (int attempt = 0;; ++attempt) {
                const long rc = ws.Store(q, inside);
                if (rc == 1) break;
                tell("store", rc, Cp1251ToUtf8(std::string(ws.own.GetReturnMess())));
                if (attempt == 150) return 7;
                if (!AwaitBack(pipes.back)) return 4;
            }
            for (int attempt = 0;; ++attempt) {
                std::string refusal;
                const long rc = ws.Sign(q, refusal);
                if (rc == 1) break;
                tell("sign", rc, refusal + " " + Cp1251ToUtf8(std::string(ws.own.GetReturnMess())));
                if (attempt == 150) return 9;
                if (!AwaitBack(pipes.back)) return 4;
            }
        }
        if (write(pipes.said, &c, 1) != 1) return 4;
    }
    std::fclose(log);
    ws.Close();
    return 0;
}

// A database server of the test's own, to cut and to stop (the suite's shared
// one serves the tests run beside it), made before the office's installation
// and gone after it; none on the embedded database or where no server can be
// run here (`missing` says why).
struct OwnServer {
    std::unique_ptr<test::PgCluster> server;
    std::string missing;
    OwnServer() {
        if (!test::OnDatabaseServer()) return;
        missing = test::PgCluster::Missing();
        if (missing.empty()) server = std::make_unique<test::PgCluster>();
    }
};

struct OfficeOnItsOwnServer : OwnServer, OfficeWorld {};

// The office's database goes away under a workstation storing and signing
// payment orders and the agent running its sessions every second: on the
// server its connections are cut, then the server is stopped for 3 s (as its
// administrator stops it, and as a crash does) and started again, each while
// the workstation is inside a store's transaction or as an order goes;
// on the embedded database its file is out of reach as sessions start. The
// bank's answers to the orders sent before wait in its mailbox meanwhile.
// Through each: a session that cannot reach the database takes nothing from
// the mailbox; the workstation's store under way is told as not done and,
// repeated, is kept once; and without a restart of either program the
// workstation stores and signs again, and the agent's next sessions store the
// waiting answers and send the new orders. Every order is stored once under a
// number of its own, signed once, sent once and answered once.
TEST_F(OfficeOnItsOwnServer, TheWorkstationAndTheRunningAgentGoOnThroughTheDatabasesAbsence) {
    if (test::OnDatabaseServer() && !server) GTEST_SKIP() << missing;
    constexpr int kPerPhase = 3;
    // Every wait is for an event that comes: its deadline is one that a
    // loaded machine held to two cores meets, seconds.
    constexpr int kDeadline = 300;
    auto waitUntil = [&](const std::function<bool()>& done, int seconds) {
        // By the clock: a signal (a child's end) cuts a nap short, so counting
        // naps would end the wait early on a busy machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // True as soon as it is done: a state seen is not asked again, as
        // the programs go on meanwhile.
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            usleep(100 * 1000);
        }
    };
    const std::string setup = inst.dir().read("Setup.ini");
    struct Absence {
        const char* what;
        bool onServer;
        // Takes the database away, runs `away` meanwhile, gives it back.
        std::function<void(const std::function<void()>& away)> run;
        // What the agent's sessions say while it is away; none for a cut,
        // made again at once.
        const char* agentSays;
        // The workstation's store under way is lost with it.
        bool storeLost = true;
        // The orders that went as the server stopped are not marked sent:
        // the one the bank took then, and those the session had sent after
        // it before it found the database away (it sends on before each
        // reply comes). Each keeps its session's claim as that of an order
        // that went, so that it does not go again, and its answer settles it.
        bool marksLost = false;
    };
    // Set, the bank stops the server for 3 s as it takes the next order,
    // before it answers the sending session.
    std::atomic<bool> stopAtOrder{false};
    // Told once the server is back after such a stop.
    std::mutex backLock;
    std::condition_variable serverBack;
    std::thread restart;
    struct Join {
        std::thread& t;
        ~Join() {
            if (t.joinable()) t.join();
        }
    } joinRestart{restart};
    // The server's stop: as its administrator's fast stop, or as a crash (nothing rolled back or written
    // out).
    std::atomic<bool> crashAtOrder{false};
    auto stop = [&](bool crash) { crash ? server->Crash() : server->Stop(); };
    auto stopFor3s = [&](bool crash) {
        return [&, crash](const std::function<void()>& away) {
            const auto back = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            stop(crash);
            away();
            std::this_thread::sleep_until(back);
            server->Start();
        };
    };
    auto stopAtAnOrder = [&](bool crash) {
        return [&, crash](const std::function<void()>& away) {
            crashAtOrder = crash;
            stopAtOrder = true;
            away();
            std::unique_lock<std::mutex> lock(backLock);
            EXPECT_TRUE(serverBack.wait_for(lock, std::chrono::seconds(kDeadline), [&] {
                return !stopAtOrder;
            })) << "no order reached the bank";
            lock.unlock();
            if (restart.joinable()) restart.join();
        };
    };
    const Absence absences[] = {
        {"its connections cut", true,
         [&](const std::function<void()>& away) {
             test::CutDatabaseConnections();
             away();
         },
         nullptr},
        {"the server stopped for 3 s and started again", true, stopFor3s(false),
         "Невозможно установить соединение с базой"},
        {"the server stopped as a crash stops it for 3 s and started again", true, stopFor3s(true),
         "Невозможно установить соединение с базой"},
        {"its file out of reach as sessions start", false,
         [&](const std::function<void()>& away) {
             inst.writeIni("Setup.ini", "Database", "File", "Setup.ini/client.db");
             away();
             inst.writeFile("Setup.ini", setup);
         },
         "Сеанс почты не проведен", false},
        {"the server stopped for 3 s as the bank takes an order", true, stopAtAnOrder(false), nullptr, false,
         true},
        {"the server stopped as a crash stops it for 3 s as the bank takes an order", true,
         stopAtAnOrder(true), nullptr, false, true},
    };
    std::vector<const Absence*> cases;
    for (const Absence& a : absences)
        if (a.onServer == test::OnDatabaseServer()) cases.push_back(&a);

    // The bank keeps its answers back while the test holds them, and
    // delivers them when the test says.
    std::mutex heldLock;
    bool holding = true;
    std::vector<std::string> held;
    bank.OnReceive([&](const std::string& raw) {
        if (stopAtOrder && !restart.joinable()) {
            // Down as the session marks the order sent; back 3 s later.
            stop(crashAtOrder);
            restart = std::thread([&] {
                // The server's absence lasts its 3 s whatever the programs do meanwhile.
                std::this_thread::sleep_for(std::chrono::seconds(3));
                server->Start();
                std::lock_guard<std::mutex> told(backLock);
                stopAtOrder = false;
                serverBack.notify_all();
            });
        }
        const std::string answer = payments.Answer(raw);
        if (answer.empty()) return;
        std::lock_guard<std::mutex> hold(heldLock);
        if (holding)
            held.push_back(answer);
        else
            bank.Deliver(answer);
    });
    auto deliver = [&](bool holdLater) {
        std::lock_guard<std::mutex> hold(heldLock);
        for (const std::string& a : held)
            bank.Deliver(a);
        held.clear();
        holding = holdLater;
    };
    auto heldCount = [&] {
        std::lock_guard<std::mutex> hold(heldLock);
        return held.size();
    };
    auto count = [&](const char* sql) { return Count(sql); };
    const char* const stored = "SELECT count(*) FROM OrnQuery WHERE QueryType = 9";
    const char* const ready = "SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND Status IN (16, 17, 28)";
    const char* const sentState = "SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND Status = 18";
    const char* const answered = "SELECT count(*) FROM OrnQuery WHERE QueryType = 9 AND Status = 4";
    // Sent and not marked so: still to be sent, or shown as awaiting the bank (8), its claim kept as
    // one that went.
    const std::string wentUnmarked =
        "SELECT count(*) FROM OrnQuery q JOIN OrnSendClaims c ON c.QueryID = q.ID WHERE q.QueryType = 9 "
        "AND q.Status IN (8, 16, 17, 28) AND c.Owner LIKE '%/sent'";
    // Marked sent or gone unmarked, read at one moment: an order's mark and
    // its claim's release commit together between two reads.
    const std::string sentOrWent =
        std::string("SELECT (") + sentState + ") + (" + wentUnmarked + ")";

    int go[2], said[2], hold[2], back[2];
    ASSERT_EQ(0, pipe(go));
    ASSERT_EQ(0, pipe(said));
    ASSERT_EQ(0, pipe(hold));
    ASSERT_EQ(0, pipe(back));
    const std::string toldFile = inst.dir().native("told.txt");
    const int phases = 1 + static_cast<int>(cases.size());
    const pid_t workstation = fork();
    ASSERT_GE(workstation, 0);
    if (workstation == 0) {
        close(go[1]);
        close(said[0]);
        close(hold[1]);
        close(back[1]);
        _exit(RunSteadfastWorkstation(phases, kPerPhase, test::OnDatabaseServer(),
                                      {go[0], said[1], hold[0], back[0]},
                                      WorkstationUser{inst.login(), inst.password(), 1}, toldFile));
    }
    close(go[0]);
    close(said[1]);
    close(hold[0]);
    close(back[0]);
    struct Pipes {
        int fds[4];
        ~Pipes() {
            for (int fd : fds)
                close(fd);
        }
    } pipes{{go[1], said[0], hold[1], back[1]}};
    // Whatever the test's end, neither program outlives it.
    struct Reap {
        pid_t pid;
        ~Reap() {
            if (pid > 0) {
                kill(pid, SIGKILL);
                test::WaitProgram(pid);
            }
        }
    };
    Reap reapWorkstation{workstation};
    char c = 0;
    ASSERT_EQ(1, write(go[1], &c, 1));
    ASSERT_EQ(1, read(said[0], &c, 1))
        << "the workstation ended with " << test::WaitProgram(workstation) << ": " << ReadFile(toldFile);
    ASSERT_EQ(kPerPhase, count(ready));

    // The agent, headless: a session every second until the test ends it.
    Ini("Common", "Interval", "1");
    Ini("Timer", "Enable", "0");
    const std::string agentOutput = inst.dir().native("kaldrin.txt");
    const pid_t agent = test::StartProgram({inst.dir().native("Kaldrin")}, agentOutput);
    ASSERT_GT(agent, 0);
    Reap reapAgent{agent};
    // What the agent has written: its standard error, its logs and the mail log.
    auto agentText = [&] {
        return ReadFile(agentOutput) + DaysLog("kaldrin_err.log") + DaysLog("kaldrin_rep.log") +
               ReadFile(inst.dir().native("mail.log"));
    };
    ASSERT_TRUE(
        waitUntil([&] { return count(sentState) == kPerPhase && heldCount() == kPerPhase; }, kDeadline))
        << agentText();

    for (const Absence* a : cases) {
        SCOPED_TRACE(a->what);
        const long before = count(stored);
        const size_t toldBefore = ReadFile(toldFile).size();
        ASSERT_EQ(1, write(go[1], &c, 1));
        if (test::OnDatabaseServer()) {
            ASSERT_EQ(1, read(said[0], &c, 1)); // inside its store
        }
        bool waited = true;
        size_t waiting = 0, received = 0;
        a->run([&] {
            // The answers reach the bank's mailbox while the database is away.
            received = bank.ReceivedCount();
            deliver(true);
            if (a->agentSays) {
                const int saidBefore = Occurrences(agentText(), a->agentSays);
                waited =
                    waitUntil([&] { return Occurrences(agentText(), a->agentSays) > saidBefore; }, kDeadline);
                waiting = bank.Mailbox().size();
            }
            // The workstation goes on with its store.
            if (test::OnDatabaseServer()) {
                ASSERT_EQ(1, write(hold[1], &c, 1));
            }
        });
        // The database is back: the workstation repeats what failed (one
        // that has ended its last phase already needs no word).
        if (write(back[1], &c, 1) != 1) {
            EXPECT_EQ(EPIPE, errno);
        }
        EXPECT_TRUE(waited) << "the agent did not say that the database was away: " << agentText();
        if (a->agentSays) {
            EXPECT_EQ(static_cast<size_t>(kPerPhase), waiting) << "the mailbox lost an answer";
            EXPECT_EQ(received, bank.ReceivedCount()) << "a session sent with the database away";
        }
        ASSERT_EQ(1, read(said[0], &c, 1))
            << "the workstation ended with " << test::WaitProgram(workstation) << ": " << ReadFile(toldFile);
        EXPECT_EQ(before + kPerPhase, count(stored));
        if (a->storeLost) {
            // The store under way failed, its user was told that the
            // connection broke and to do it again ("Соединение было прервано,
            // повторите запрос"), and he did.
            const std::string told = ReadFile(toldFile).substr(toldBefore);
            EXPECT_EQ(0u, told.find("store -90 ")) << told;
        }
        // The waiting answers are stored, the new orders sent, their answers held.
        EXPECT_TRUE(waitUntil(
            [&] {
                const long went = count(wentUnmarked.c_str());
                return count(answered) == before && count(sentOrWent.c_str()) == kPerPhase &&
                       (a->marksLost ? went >= 1 : went == 0);
            },
            kDeadline))
            << agentText();
        EXPECT_TRUE(waitUntil([&] { return heldCount() == kPerPhase; }, kDeadline));
    }
    deliver(false);
    // Every answer stored and taken off the bank's server (at the end of its session).
    EXPECT_TRUE(
        waitUntil([&] { return count(answered) == phases * kPerPhase && bank.Mailbox().empty(); }, kDeadline))
        << agentText();
    kill(agent, SIGTERM);
    test::WaitProgram(agent, kDeadline * 1000);
    reapAgent.pid = 0;
    EXPECT_EQ(0, test::WaitProgram(workstation, kDeadline * 1000)) << ReadFile(toldFile);
    reapWorkstation.pid = 0;

    const long all = count(stored);
    EXPECT_EQ(phases * kPerPhase, all);
    EXPECT_EQ(all, count("SELECT count(DISTINCT p.Value) FROM OrnQueryInputParam p JOIN OrnQuery q "
                         "ON q.ID = p.QueryID WHERE q.QueryType = 9 AND p.NameParam = 'N_plt'"));
    EXPECT_EQ(all, count("SELECT max(CAST(p.Value AS INTEGER)) FROM OrnQueryInputParam p JOIN OrnQuery q "
                         "ON q.ID = p.QueryID WHERE q.QueryType = 9 AND p.NameParam = 'N_plt'"));
    // Each signed once with the officer's key (a signature's pieces are rows of their own).
    EXPECT_EQ(all,
              count("SELECT count(*) FROM (SELECT DISTINCT s.QueryID, s.SignRight FROM OrnQuerySign s JOIN "
                    "OrnQuery q ON q.ID = s.QueryID WHERE q.QueryType = 9 AND s.Kind = 0 AND s.KeyID = "
                    "'DEMO') x"));
    std::vector<long> sent = SentIds(bank.Received());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(static_cast<size_t>(all), sent.size()) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent.end(), std::adjacent_find(sent.begin(), sent.end())) << "an order was sent twice";
    EXPECT_EQ(all, count("SELECT count(*) FROM OrnQueryAnswer a JOIN OrnQuery q ON q.ID = a.QueryID "
                         "WHERE q.QueryType = 9 AND a.OutputParam = 'Result=Принято'"));
}

} // namespace
