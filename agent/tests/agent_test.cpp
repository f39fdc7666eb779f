// The agent as its user meets it: unattended sessions against the loopback
// bank on the test clock, statements exported to DBF, logs and notification
// lines, module boxes logged and answered 0, a run killed in a session and
// started again; its settings file and logs on their own.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "agent/agentdlg.h"
#include "agent/agentlog.h"
#include "agent/application.h"
#include "agent/session.h"
#include "agent/settings.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "host/logins.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "platform/secret/secret.h"
#include "testing/bank/loopback_bank.h"
#include "outside/tollivane/tollivane.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "platform/win/afx.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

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

// The test crypto module's scheme, the bank's half.
std::string BankSeal(const std::string& plain, const std::string& key) {
    std::string enc = "ENC:";
    for (char c : plain)
        enc += static_cast<char>(c ^ 0x5A);
    uint32_t h = 2166136261u;
    for (unsigned char c : plain)
        h = (h ^ c) * 16777619u;
    char sig[128];
    std::snprintf(sig, sizeof sig, "SIG:%s:%08x", key.c_str(), h);
    // The container of the mail module: the encrypted part, the plain length and the signature.
    auto le32 = [](uint32_t v) {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    return le32(static_cast<uint32_t>(enc.size())) + le32(static_cast<uint32_t>(plain.size())) + enc +
           le32(static_cast<uint32_t>(std::strlen(sig))) + sig;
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
    test::LoopbackBank bank{inst.dir().native()};
    std::string statementPurpose = "оплата по счету 5";

    AgentWorld() {
        MarvoSql& db = test::database();
        Passport p;
        LoadPassport(p, &db);
        std::ifstream module(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
        inst.writeFile("TestCrypto.so",
                       std::string(std::istreambuf_iterator<char>(module), std::istreambuf_iterator<char>()));
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "TestCrypto.dll");
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
        std::snprintf(p.ID, sizeof p.ID, "DEMO");
        MainConnection = &db;
        UpdatePassport(p);
        // The agent opens its own main connection.
        MainConnection = nullptr;
        *GetPassport() = p;
        // The client's profile, whatever an earlier agent in this process switched to.
        orn::profile::SetApplicationKey("Software\\Veltrani\\OrnClient");
        test::PointClientAt(bank);
        orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
        Sql("UPDATE OrnQueryTypes SET Name = 'Запрос выписки', MailCode = 'DOCSEND', ShortText3 = 'DOCANS', "
            "Option1 = 1, Option2 = 1 WHERE QueryType = 25");
        EXPECT_EQ(logins::Result::Ok, logins::SetPassword(db, "admin", kPassword));
        // The bank answers every statement request with one statement line.
        bank.OnReceive([this](const std::string& raw) { Answer(raw); });
        fs::create_directories(inst.dir().native("oper"));
        fs::create_directories(inst.dir().native("itog"));
        Ini("Common", "Interval", "3");
        Ini("Connect", "Login", "admin");
        Ini("Connect", "Password", kPassword); // typed in the clear: taken once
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

    void Answer(const std::string& raw) {
        CMailMessage m;
        if (!m.Parse(raw)) return;
        long id = 0;
        char code[32] = {};
        if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
        std::string line = "^Time=16.12.2026 10:00:00^Result=1^Stmt=3012000000011;" + std::to_string(id) +
                           ";150,25;" + statementPurpose + "^";
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", BankSeal(line, "BANKKEY")}}));
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // queryId, when given, is bound to the text's "@QueryID".
    long Count(const char* text, long* queryId = nullptr) {
        return test::CountRows(text, queryId);
    }

    long NewRequest() {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = kType;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 17;
        q.AddParam(sInputParam(0, 0, "Summa", "1.00"));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        return q.ID;
    }

    fs::path LogFolder() {
        Date today;
        today.SetCurrent();
        char buf[Date::StrSize] = {};
        std::string day = today.ToStr(buf, sizeof buf, Date::GetFormat());
        for (char& c : day)
            if (c == '/') c = '.';
        return fs::path(inst.dir().native()) / day;
    }
};

} // namespace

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
    fs::path logs = LogFolder();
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
    std::string report = ReadFile(logs / "kaldrin_rep.log");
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
    EXPECT_FALSE(fs::exists(logs / "kaldrin_err.log")) << ReadFile(logs / "kaldrin_err.log");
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

// Two workstations of one organisation store orders and sign them while the
// agent, started again and again as its timer ends it, sends what is signed:
// each workstation numbers an order from the last number stored (GetNPlt) and
// stores it in the same transaction, then signs it (the state it is sent
// from). Each stores a first half of its orders, waits until the agent has
// sent one, and stores the second half while the agent goes on sending, so
// that storing, signing and sending overlap. Every order is stored once
// under a number of its own, sent once and answered once.
TEST_F(AgentWorld, TwoWorkstationsStoreAndSignWhileTheAgentSends) {
    Ini("Common", "Interval", "1");
    Ini("Timer", "Enable", "1");
    Ini("Timer", "Type", "1");
    Ini("Timer", "Value", "2");
    constexpr int kWriters = 2, kHalf = 8;
    int gate[2], sent[2];
    ASSERT_EQ(0, pipe(gate));
    ASSERT_EQ(0, pipe(sent));
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child != 0) {
            writers.push_back(child);
            continue;
        }
        close(gate[1]);
        close(sent[1]);
        char c;
        if (read(gate[0], &c, 1) < 0) _exit(3);
        MarvoSql own;
        if (!own.CreateConnect()) _exit(2);
        auto lang = [&](const char* text) {
            own.SetLangCmd(text);
            return own.ExecProc();
        };
        for (int i = 0; i < 2 * kHalf; ++i) {
            // The second half waits until the test has seen the agent send.
            if (i == kHalf && read(sent[0], &c, 1) < 0) _exit(3);
            if (lang("begin transaction ORDER_NUMBER") != 1) _exit(4);
            long type = kType;
            char last[32] = {};
            own.SetProcCmd("GetNPlt");
            own.SetParam("@QueryType", &type);
            if (!own.Send()) _exit(5);
            while (own.Exec())
                if (own.ResType == CS_ROW_RESULT) {
                    own.Flush();
                    own.Bind(last, sizeof last - 1);
                    while (own.Fetch()) {
                    }
                }
            CLIENT_SQUERY::sQuery q;
            q.QueryType = kType;
            q.Officer = 1;
            q.Err.Status = 16;
            q.AddParam(sInputParam(0, 0, "N_plt", std::to_string(std::atol(last) + 1).c_str()));
            q.AddParam(sInputParam(0, 0, "Writer", std::to_string(w).c_str()));
            if (q.Insert(&own, 1) != 1) _exit(6);
            if (lang("commit transaction ORDER_NUMBER") != 1) _exit(7);
            // Signed: the state the agent sends from.
            q.Err.Status = 17;
            if (q.Update(0, &own, 1) != 1) _exit(8);
        }
        own.ShutConnection();
        _exit(0);
    }
    close(gate[0]);
    close(gate[1]); // the workstations start together, with the agent
    close(sent[0]);
    bool released = false;
    const std::string program = inst.dir().native("Kaldrin");
    auto unsent = [&]() {
        return Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 25 AND Status IN (16, 17)");
    };
    auto unanswered = [&]() {
        return Count("SELECT count(*) FROM OrnQuery q WHERE q.QueryType = 25 AND NOT EXISTS (SELECT 1 FROM "
                     "OrnQueryAnswer a WHERE a.QueryID = q.ID)");
    };
    bool writing = true;
    for (int run = 0; run < 20 && (writing || unanswered() > 0); ++run) {
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!released && Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 25 AND Status NOT IN (16, 17)") > 0) {
            // The agent has sent: the workstations store their second halves.
            const char go[kWriters] = {};
            ASSERT_EQ(kWriters, write(sent[1], go, kWriters));
            released = true;
        }
        if (writing) {
            writing = false;
            for (pid_t& w : writers) {
                if (w == 0) continue;
                int ws = 0;
                pid_t done = waitpid(w, &ws, WNOHANG);
                if (done == 0) {
                    writing = true;
                    continue;
                }
                EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "a workstation failed with " << ws;
                w = 0;
            }
        }
    }
    close(sent[1]);
    ASSERT_TRUE(released) << "the agent sent nothing";
    ASSERT_FALSE(writing) << "the workstations did not finish";
    const long stored = Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 25");
    EXPECT_EQ(kWriters * 2 * kHalf, stored);
    EXPECT_EQ(stored, Count("SELECT count(DISTINCT p.Value) FROM OrnQueryInputParam p JOIN OrnQuery q "
                            "ON q.ID = p.QueryID WHERE q.QueryType = 25 AND p.NameParam = 'N_plt'"));
    EXPECT_EQ(stored, Count("SELECT max(CAST(p.Value AS INTEGER)) FROM OrnQueryInputParam p JOIN OrnQuery q "
                            "ON q.ID = p.QueryID WHERE q.QueryType = 25 AND p.NameParam = 'N_plt'"));
    EXPECT_EQ(0, unsent());
    EXPECT_EQ(static_cast<size_t>(stored), bank.HandledCount()) << "an order was sent twice or not at all";
    EXPECT_EQ(stored, Count("SELECT count(DISTINCT QueryID) FROM OrnQueryAnswer WHERE OutputParam LIKE 'Stmt=%'"));
    EXPECT_EQ(stored, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam LIKE 'Stmt=%'"));
}
