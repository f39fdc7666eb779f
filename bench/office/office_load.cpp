// The office under load, as a company works: W workstations at once (W = 1,
// 5, 20, 40 unless named), each a process of its own in a program folder of
// its own, logged on as a user of its own (on the server his own login),
// store payment orders as the journal stores them (the next number read in
// the storing transaction), sign each through the payment-instruction module
// with the organisation's key and run their own mail sessions (after every
// fifth order and at their end), with the program open beside them as a
// person has it (its journal's window on the main thread, reading its first
// screen, following the database and reading its list again on a change; a
// register and a dictionary's list read as they open),
// while two unattended agents (Kaldrin, started again each
// time its timer ends it, a session a second) send and receive at the same
// moments; all against the demo bank, set up and served by its own program as
// scripts/run does; on a server ten workstations again while the first holds
// his newest ready order changed in an open transaction, with a store of his
// left uncommitted, for the hold (a session of his own run halfway, the others
// storing a second apart the while), then lets go: no mail session waits on his row, the others' orders
// are decided while he holds, and his goes once after; then five workstations again once the journal holds
// 100,000 orders more (another officer's, as years of use leave them). After
// each round, once every order has its answer or the wait gives up, it checks
// the workstations' orders from the database and from the bank's record:
//
//   - every order stored once, under an ID and a document number of its own;
//   - every order signed (its signature stored);
//   - every order sent once and decided once by the bank (its record holds
//     one verdict per order, and the bank saw no message twice);
//   - every order answered once (one "Result=" line) and in a final state:
//     none left "sent" (18) after its answer came;
//   - no "database is locked", deadlock or serialization failure reached a
//     user: not in a store or a signing, not in a session's log, not in an
//     agent's error log;
//   - no agent's run failed (a failed one is started again, as its service
//     manager would).
//
// It prints for each W the orders stored a second (from the start of the
// workstations to the end of the last), the p50 and p99 of a store's wait
// (the transaction's begin to its commit), the peak memory of a workstation
// and of an agent, on a server the most connections it held at once for the
// office's database (the workstations', the agents' and every session's), and
// every fault found.
//
//   office_load [orders a workstation] [workstations "1,5,20,40"] [lose every n-th reply (33), 0 none]
//               [the hold's seconds: 75 from ten orders a workstation, 5 below; 0 no such round]
//
// It runs on the embedded database and on a PostgreSQL server when one is
// named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT, ORN_TEST_PG_USER, a superuser
// trusted on loopback, as scripts/pg-cluster start prints them): there the
// office's database is made with its roles as scripts/make-database makes it.
// Results: "office_load_<engine>_w<W>" (the round's storing time, its count
// the orders; "_w5_journal_100k" over the filled journal) and "office_load_<engine>_faults" (its ratio the
// number of faults found; the exit code is 1 when there is one);
// "office_load_pg_connections" (its count the most workstations, its ratio
// the connections at once a workstation, the agents' among them);
// "office_load_pg_station_connections" (its ratio the most connections one
// workstation held at once there);
// "office_load_pg_held_order_sessions" (the workstations' sessions of the
// round with a held order, the p99 of a session's start to its end, the hold,
// and its ratio that p99 over the hold);
// "office_load_<engine>_stores_w<most>" (its ratio the orders stored a second
// at the most workstations over those at one) and, past twenty,
// "office_load_<engine>_stores_w<most>_w20" (over those at twenty).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/office/connections.h"
#include "bench/office/journalfill.h"
#include "bench/office/officesql.h"
#include "bench/server.h"
#include "bench/stopwatch.h"
#include "bench/tempfolder.h"
#include "core/carbonel/date.h"
#include "database/database.h"
#include "database/serverrights.h"
#include "host/logins.h"
#include "jorrinth_fixture.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/frame.h"
#include "pluginlib/querytype.h"
#include "testing/mailrun.h"
#include "platform/win/path.h"
#include "pluginlib/mailmodules.h"
#include "pluginlib/passport.h"
#include "pluginlib/sessionstart.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;
using namespace orn::bench;

constexpr int kSessionEvery = 5;    // a workstation's own session after so many orders
constexpr int kAgentSeconds = 6;    // an agent's run, ended by its timer, then started again
constexpr double kAnswerWait = 120; // seconds the answers of a round are waited for at most
constexpr double kStall = 20;       // seconds without an order answered that end the wait
constexpr double kRoundLimit = 600; // a workstation that has not ended by then has hung
constexpr long kFirstOfficer = 100; // the workstations' officers: 101, 102, ...
const char* const kAdminPassword = "office-admin-1";
// The bank's server takes every n-th message whole and closes before its
// reply (3% of replies lost, as a relay cut off after the content); the
// third argument names another n, 0 none.
int g_loseReplyEvery = 33;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

std::string ProgramFolder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    const std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

// --- A workstation, in the process the load starts for it ----------------

// One mail session (send and receive) as the journal starts it, run until it
// reports its end.
bool OwnSession() {
    long arrived = 0;
    bool ended = false;
    return test::RunOneMailSession(&arrived, &ended) && ended;
}

// The windows a person opens beside his journal, on a thread of their own:
// the register of orders and a dictionary's list (the accounts) are read as
// they open, as the register's worker and the dictionary read them (neither
// window follows the database: each reads again when its user asks). Each
// goes on a further connection of the program as those modules open it.
class OpenProgram {
public:
    explicit OpenProgram(long officer) : m_officer(officer), m_thread([this] { OpenWindows(); }) {}
    ~OpenProgram() { m_thread.join(); }
    OpenProgram(const OpenProgram&) = delete;
    OpenProgram& operator=(const OpenProgram&) = delete;

private:
    static long ReadAll(MarvoSql& sql) {
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT)
                    while (sql.Fetch()) {
                    }
        return sql.GetReturnValue();
    }
    // The register and the dictionary as they open.
    void OpenWindows() {
        Date today;
        today.SetCurrent();
        Date from(today.ToLong() - 30);
        long officer = m_officer, type = 9, none = 0;
        {
            MarvoSql reg;
            if (!reg.CreateConnect()) return;
            double task = 10.0;
            long whole = 1;
            reg.SetProcCmd("OrnReestrPlt");
            reg.SetParam("@Date1", &from);
            reg.SetParam("@Date2", &today);
            reg.SetParam("@Status", "-1");
            reg.SetParam("@QueryType", &type);
            reg.SetParam("@Officer", &officer);
            reg.SetParam("@Task", &task);
            reg.SetParam("@AccBalance", &none);
            reg.SetParam("@AccClient", &none);
            reg.SetParam("@AccKey", &none);
            reg.SetParam("@WithContents", &whole);
            ReadAll(reg);
        }
        {
            MarvoSql dictionary;
            if (!dictionary.CreateConnect()) return;
            dictionary.SetLangCmd("SELECT * FROM OrnAccounts");
            ReadAll(dictionary);
        }
    }

    long m_officer;
    std::thread m_thread; // last: it runs on the members above
};

// The journal of payment orders open on the workstation's main thread, as
// the host's task opens it (the journal module loaded by name): it reads its
// first screen and then the rest on its loader's thread, follows the
// database on its timer (the change mark read on the main connection) and
// reads again on a change, as the program's messages are handled between
// the user's steps and all through his mail sessions.
class OpenJournal {
public:
    OpenJournal() {
        m_main = new CMDIFrameWnd;
        if (!m_main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700))) return;
        m_app.m_pMainWnd = m_main;
        m_module = LoadLibrary("Raventhal.dll");
        using PFN_RUNQUERY = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);
        auto run = m_module ? reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(m_module, "RunQuery")) : nullptr;
        sQueryType type;
        type.QueryType = 9;
        if (run && type.Load(MainConnection) == 1) m_frame = run(type, m_main, FALSE, FALSE);
        Pump();
    }
    ~OpenJournal() {
        Pump();
        m_app.m_pMainWnd = nullptr;
        if (m_main) m_main->DestroyWindow();
        if (m_module) FreeLibrary(m_module);
    }
    OpenJournal(const OpenJournal&) = delete;
    OpenJournal& operator=(const OpenJournal&) = delete;
    bool Open() const { return m_frame != nullptr; }
    // The messages come so far, as the program's loop handles them.
    static void Pump() {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

private:
    CWinApp m_app{"Клиент-банк"};
    CMDIFrameWnd* m_main = nullptr;
    HMODULE m_module = nullptr;
    CFrameWnd* m_frame = nullptr;
};

// A workstation's part in the round where one user holds his ready order:
// none, the holder's (his first order stored and signed, he holds it changed
// in an open transaction with a store of his left uncommitted for `seconds`,
// running a mail session of his own halfway, then lets go and goes on), or the others' (they go on storing at a
// person's pace, a second between orders, for `seconds` at least).
struct HoldPart {
    enum { None, Holds, Goes } what = None;
    double seconds = 0;
};

// What a workstation tells the load, a line each on descriptor 3: "R" once it
// has logged on (or "X why"), then after the start (its standard input
// closed) "S <wait s> <ID> <number>" for an order stored, "F why" for a store
// refused, "G why" for a signing refused, "M <0|1> <s>" for its own session,
// the holder "H <ID>" once he holds that order and "L" once he let it go,
// and "P <MB>" its peak memory.
int Workstation(int orders, const std::string& login, const std::string& password, long officer,
                bool server, HoldPart hold = {}) {
    FILE* out = fdopen(3, "w");
    if (!out) return 2;
    auto say = [&](const std::string& line) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
    };
    auto oneLine = [](std::string text) {
        text = Cp1251ToUtf8(text);
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        return text;
    };
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, login.c_str(), password.c_str())) {
        say("X " + oneLine(MarvoSql::ConnectRefusal()));
        return 3;
    }
    // The logon's check of the user, where the program keeps the logins.
    long checked = 0;
    if (!server && logins::Check(own, login, password, checked) != logins::Result::Ok) {
        say("X the logon of " + login + " was refused");
        return 3;
    }
    // The program's start-up after the logon, as the host runs it: the
    // passport, the operational date the journal's period starts from (a
    // journal opened without it lists every year the database holds), the
    // user's officer, the dictionaries.
    CString refused;
    if (!StartSession(own, officer, refused)) {
        say("X the program's start-up: " + oneLine(static_cast<const char*>(refused)));
        return 3;
    }
    HMODULE jorrinth = LoadLibrary(orn::path::InProgramFolder("Jorrinth.dll"));
    auto createSign = jorrinth
                          ? reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(jorrinth, "CreateSignQuery"))
                          : nullptr;
    if (!createSign) {
        say("X the payment-instruction module cannot be loaded");
        return 3;
    }
    say("R");
    char go;
    while (read(0, &go, 1) > 0) {
    }
    // The person's program is open while he stores and his sessions run.
    std::optional<OpenJournal> journal;
    journal.emplace();
    if (!journal->Open()) {
        say("X the journal of payment orders did not open");
        return 3;
    }
    std::optional<OpenProgram> program;
    program.emplace(officer);
    const auto begun = Clock::now();
    for (int i = 0; i < orders || (hold.what == HoldPart::Goes && Seconds(begun) < hold.seconds); ++i) {
        if (hold.what == HoldPart::Goes && i > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
        OpenJournal::Pump();
        const auto start = Clock::now();
        CLIENT_SQUERY::sQuery q;
        std::string number;
        bool stored = Lang(own, "begin transaction ORDER_NUMBER") == 1;
        if (stored) {
            number = NextNumber(own);
            stored = !number.empty();
            q.QueryType = 9;
            q.Officer = officer;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            for (auto& p : q.InputParams) {
                if (!std::strcmp(p.Name, "N_plt")) p.Value = number.c_str();
                if (!std::strcmp(p.Name, "KorAcc")) p.Value = "BY95MARV30120000000000000001";
                if (!std::strcmp(p.Name, "Acc")) p.Value = "BY71DEMO30120012345678900933"; // the demo's own
            }
            stored = stored && q.Insert(&own, 1) == 1;
            stored = stored && Lang(own, "commit transaction ORDER_NUMBER") == 1;
        }
        const double wait = Seconds(start);
        if (!stored) {
            say("F " + oneLine(own.GetReturnMess()));
            Lang(own, "rollback transaction ORDER_NUMBER");
            continue;
        }
        char line[96];
        std::snprintf(line, sizeof line, "S %.9f %ld %s", wait, q.ID, number.c_str());
        say(line);
        // Signed as the journal signs: the signature stored, the order ready to send.
        BYTE* signature = nullptr;
        LONG length = 0;
        char message[1024] = {}, right[3] = {};
        const long rc = createSign(&q, &signature, &length, message, right, sizeof right);
        std::free(signature);
        if (rc != 1 || length <= 0) {
            say("G " + std::to_string(q.ID) + " " + oneLine(message));
        } else {
            if (q.Err.Status != 28) q.Err.Status = 17;
            if (q.Update(0, &own, 0) != 1)
                say("G " + std::to_string(q.ID) + " " + oneLine(own.GetReturnMess()));
        }
        if (hold.what == HoldPart::Holds && i == 0) {
            // His newest ready order changed in an open transaction, and
            // another order of his stored there, while the others work.
            bool held = Lang(own, "begin transaction HOLD") == 1 && q.Update(0, &own, 0) == 1;
            CLIENT_SQUERY::sQuery more;
            more.QueryType = 9;
            more.Officer = officer;
            more.Err.Status = 16;
            more.InputParams = jtest::OrderParams(4);
            const std::string next = held ? NextNumber(own) : std::string();
            for (auto& p : more.InputParams)
                if (!std::strcmp(p.Name, "N_plt")) p.Value = next.c_str();
            held = held && !next.empty() && more.Insert(&own, 1) == 1;
            if (!held) say("F the holder's transaction: " + oneLine(own.GetReturnMess()));
            const auto held0 = Clock::now();
            say("H " + std::to_string(q.ID));
            // Halfway he starts a mail session of his own beside his open window.
            std::this_thread::sleep_for(std::chrono::duration<double>(hold.seconds / 2));
            const auto at = Clock::now();
            const bool ok = OwnSession();
            std::snprintf(line, sizeof line, "M %d %.3f", ok ? 1 : 0, Seconds(at));
            say(line);
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, hold.seconds - Seconds(held0))));
            // He lets go: neither his change nor his store is kept.
            Lang(own, "rollback transaction HOLD");
            say("L");
        }
        // His last order: the count done and, for the others of a hold, its time.
        const bool last =
            i + 1 >= orders && !(hold.what == HoldPart::Goes && Seconds(begun) < hold.seconds);
        if ((i + 1) % kSessionEvery == 0 || last) {
            const auto at = Clock::now();
            const bool ok = OwnSession();
            std::snprintf(line, sizeof line, "M %d %.3f", ok ? 1 : 0, Seconds(at));
            say(line);
        }
        if (last) break;
    }
    program.reset();
    journal.reset();
    MainConnection = nullptr;
    own.ShutConnection();
    char peak[32];
    std::snprintf(peak, sizeof peak, "P %.1f", PeakMb());
    say(peak);
    std::fclose(out);
    return 0;
}

// --- The load ------------------------------------------------------------

// The environment of a program of the office: its program folder and its
// user's profile; no display, so that the agent runs headless.
std::vector<std::string> ProgramEnvironment(const fs::path& folder, const fs::path& profile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string name = kv.substr(0, kv.find('='));
        if (name == "ORN_PROGRAM_DIR" || name == "ORN_PROFILE" || name == "DISPLAY" ||
            name == "WAYLAND_DISPLAY")
            continue;
        env.push_back(kv);
    }
    env.push_back("ORN_PROGRAM_DIR=" + folder.string());
    env.push_back("ORN_PROFILE=" + profile.string());
    return env;
}

// Starts a program with its output appended to `output`; `in` and `report`
// (when not -1) become its standard input and its descriptor 3. 0 when it
// cannot start.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& output,
            int in = -1, int report = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (report >= 0) posix_spawn_file_actions_adddup2(&actions, report, 3);
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

int Run(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& output) {
    const pid_t pid = Start(args, env, output);
    int status = 0;
    if (!pid || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The texts of the faults that must never reach a user: locks, and another
// session's mark of the same answer told as a failure of the database.
bool IsLockFault(std::string line) {
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* what :
         {"database is locked", "database table is locked", "deadlock", "could not serialize",
          "serialization failure", "sqlstate 40001", "sqlstate 40p01", "duplicate key", " -232)"})
        if (line.find(what) != std::string::npos) return true;
    return false;
}

struct Faults {
    std::vector<std::string> found;
    void Add(const std::string& what) { found.push_back(what); }
};

class Office {
public:
    Office(std::string engine, const fs::path& root)
        : m_engine(std::move(engine)), m_root(fs::absolute(root).lexically_normal()) {}
    ~Office() { Close(); }

    const std::string& Engine() const { return m_engine; }
    bool SetUpEmbedded();
    bool SetUpServer(const orn::db::ServerSettings& server);
    bool Open(int workstations);
    // One round; false when it could not run. Its result is named with the tag after its W.
    // With a hold, the first workstation holds his ready order that many seconds.
    bool Round(int workstations, int orders, Faults& faults, const std::string& tag = {}, double hold = 0);
    // 100,000 orders more in the journal, another officer's, as years of use leave them.
    bool FillJournal();
    void Close();
    size_t Stored() const { return m_stored.size(); }
    // The agents' runs that failed since the last look, as faults.
    void AgentFailures(Faults& faults) {
        std::lock_guard<std::mutex> hold(m_agentLock);
        for (const auto& f : m_agentFailures)
            faults.Add("an agent failed: " + f);
        m_agentFailures.clear();
    }
    const std::vector<std::string>& Results() const { return m_results; }
    // What a round of W workstations (without a tag) measured.
    struct Figures {
        int stored = 0;
        double storing = 0, waited = 0, p99 = 0; // seconds: the round, its stores' waits summed, their p99
        long connections = 0;                    // on a server, the most at once for the office's database
        long oneStation = 0;                     // and the most of one workstation's login
    };
    const std::map<int, Figures>& Rounds() const { return m_rounds; }

private:
    bool MakeUsers(MarvoSql& sql, int workstations);
    bool MakeFolder(const std::string& name, bool agent);
    fs::path Folder(const std::string& name) const { return m_root / name; }
    fs::path Profile(const std::string& name) const { return m_client / (name + "-profile.ini"); }
    std::string User(int w) const { return m_userPrefix + std::to_string(w); }
    static std::string Password(int w) { return "station-pass-" + std::to_string(w); }
    bool Connect(MarvoSql& sql) const {
        return sql.CreateConnect(nullptr, nullptr, m_adminLogin.c_str(), kAdminPassword);
    }
    void Check(Faults& faults, double& answeredIn);
    void Agent(int n);

    std::string m_engine;
    fs::path m_root, m_client, m_bank;
    std::string m_bin = ProgramFolder();
    std::string m_adminLogin = "admin", m_userPrefix = "ws";
    bool m_server = false;
    orn::db::ServerSettings m_maker;
    std::string m_database, m_template;
    pid_t m_bankPid = 0;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_agents;
    std::atomic<long> m_agentPeakKb{0};
    std::mutex m_agentLock;
    std::vector<std::string> m_agentFailures; // since the last check
    std::vector<double> m_agentRuns;          // the seconds of each agent's run this round
    // What the rounds so far stored: ID to document number.
    std::map<long, std::string> m_stored;
    std::vector<std::string> m_results;
    std::map<int, Figures> m_rounds;
};

bool Office::SetUpEmbedded() {
    const fs::path demo = m_root / "demo";
    if (Run({m_bin + "/demobank", "--setup", demo.string()}, ProgramEnvironment(m_root, m_root / "setup.ini"),
            m_root / "setup.out") != 0) {
        std::fprintf(stderr, "%s: the demo set-up failed:\n%s", m_engine.c_str(),
                     ReadFile(m_root / "setup.out").c_str());
        return false;
    }
    m_client = demo / "client";
    m_bank = demo / "bank";
    return true;
}

bool Office::SetUpServer(const orn::db::ServerSettings& server) {
    m_server = true;
    m_maker = server;
    const std::string tag = std::to_string(getpid());
    m_database = "orn_office_load_" + tag;
    m_template = "orn_office_load_template_" + tag;
    m_adminLogin = m_database + "_adm";
    m_userPrefix = m_database + "_ws";
    try {
        orn::db::EnsureServerDatabase(server, m_template);
        orn::db::CreateServerDatabase(server, m_database, m_template);
        orn::db::MakeOfficeDatabase(server, m_database, m_adminLogin, kAdminPassword);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pg: the office's database cannot be made: %s\n", e.what());
        return false;
    }
    // The demo's content is written by the server's maker, as the documents
    // say; then every program logs on as its own user.
    const std::string entry = "[office]\nhost=" + server.host + "\nport=" + std::to_string(server.port) +
                              "\ndbname=" + m_database + "\nsslmode=disable\n";
    fs::create_directories(m_root / "lists");
    if (!WriteFile(m_root / "lists/pg_service.conf", entry + "user=" + server.user + "\n")) return false;
    const fs::path demo = m_root / "demo";
    if (Run({m_bin + "/demobank", "--setup", demo.string(), "--service", "office", "--service-file",
             (m_root / "lists/pg_service.conf").string()},
            ProgramEnvironment(m_root, m_root / "setup.ini"), m_root / "setup.out") != 0) {
        std::fprintf(stderr, "%s: the demo set-up failed:\n%s", m_engine.c_str(),
                     ReadFile(m_root / "setup.out").c_str());
        return false;
    }
    m_client = demo / "client";
    m_bank = demo / "bank";
    return WriteFile(m_client / "pg_service.conf", entry);
}

bool Office::MakeUsers(MarvoSql& sql, int workstations) {
    auto call = [&](const char* proc, const std::function<void()>& params) {
        sql.SetProcCmd(proc);
        params();
        if (sql.ExecProc() == 1) return true;
        std::fprintf(stderr, "%s: %s: %s\n", m_engine.c_str(), proc,
                     Cp1251ToUtf8(std::string(sql.GetReturnMess())).c_str());
        return false;
    };
    for (int w = 1; w <= workstations; ++w) {
        std::string login = User(w), password = Password(w), name = "Рабочее место " + std::to_string(w);
        long officer = kFirstOfficer + w;
        double mail = 6; // the task "Почта": his own sessions send and store every officer's
        if (!call("AddUser",
                  [&] {
                      sql.SetParam("@login_name", login.data());
                      sql.SetParam("@passwd", password.data());
                  }) ||
            !call("OfficersInsert",
                  [&] {
                      sql.SetParam("@Officer", &officer);
                      sql.SetParam("@LoginName", login.data());
                      sql.SetParam("@Name", name.data());
                  }) ||
            !call("OfficerTasksInsert", [&] {
                sql.SetParam("@Officer", &officer);
                sql.SetParam("@Task", &mail);
            }))
            return false;
    }
    // Every officer signs with the organisation's key, registered by the
    // administrator with the right its certificate gives.
    return Lang(sql, "UPDATE Officers SET KeyName = 'DEMO'") == 1 &&
           Lang(sql,
                "INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank, State) VALUES ('DEMO', 1, 0, 0)") == 1;
}

// A program folder of the office's own for a workstation or an agent: the
// demo installation's programs (linked) and data files (copied), its own
// working folders and mail log, the office's database.
bool Office::MakeFolder(const std::string& name, bool agent) {
    const fs::path to = Folder(name);
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const auto& e : fs::directory_iterator(m_client)) {
        const std::string file = e.path().filename().string();
        if (file == "data" || file == "profile.ini" || file == "Kaldrin.ini" || file == "secret.key" ||
            e.path().extension() == ".log" || file.find("-profile.ini") != std::string::npos)
            continue;
        if (file == "tmp" || file == "MailBox") {
            fs::create_directories(to / file, ec);
            continue;
        }
        fs::copy(e.path(), to / file, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (ec) {
            std::fprintf(stderr, "%s: %s: %s\n", m_engine.c_str(), (to / file).c_str(), ec.message().c_str());
            return false;
        }
    }
    if (!m_server && !WriteFile(to / "Setup.ini", "[Database]\nKind=SQLite\nFile=" +
                                                      (m_client / "data/client.db").string() + "\n"))
        return false;
    if (!WriteFile(to / "kvmain.ini", "[options]\ntmp_dir=" + (to / "tmp").string() + "/\n")) return false;
    // The user's profile beside the office's secret key, its mail log his own.
    std::string profile = ReadFile(m_client / "profile.ini");
    const std::string log = "\"LogFile\"=\"" + (m_client / "mail.log").string() + "\"";
    const size_t at = profile.find(log);
    if (at == std::string::npos) return false;
    profile.replace(at, log.size(), "\"LogFile\"=\"" + (to / "mail.log").string() + "\"");
    if (!WriteFile(Profile(name), profile)) return false;
    fs::permissions(Profile(name), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
    if (agent && !WriteFile(to / "Kaldrin.ini",
                            "[Common]\r\nInterval=1\r\nAccept=1\r\nSend=1\r\n[Connect]\r\nFromKey=0\r\n"
                            "Login=" +
                                m_adminLogin + "\r\nPassword=" + kAdminPassword +
                                "\r\n[Timer]\r\nEnable=1\r\nType=1\r\nValue=" +
                                std::to_string(kAgentSeconds) + "\r\n[Log]\r\nErrorsOnly=0\r\n"))
        return false;
    return true;
}

// The agent n, started again each time its timer ends it, until the load stops.
void Office::Agent(int n) {
    const std::string name = "agent" + std::to_string(n);
    const std::vector<std::string> env = ProgramEnvironment(Folder(name), Profile(name));
    while (!m_stop) {
        const pid_t pid = Start({(Folder(name) / "Kaldrin").string()}, env, Folder(name) / "agent.out");
        if (!pid) return;
        int status = 0;
        rusage usage{};
        const auto began = Clock::now();
        if (wait4(pid, &status, 0, &usage) != pid) return;
        {
            std::lock_guard<std::mutex> hold(m_agentLock);
            m_agentRuns.push_back(Seconds(began));
        }
        long peak = m_agentPeakKb;
        while (usage.ru_maxrss > peak && !m_agentPeakKb.compare_exchange_weak(peak, usage.ru_maxrss)) {
        }
        // One that fails is started again, as its service manager would,
        // and the failure is a fault of the round.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            const std::string why = WIFSIGNALED(status)
                                        ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                        : "ended with " + std::to_string(WEXITSTATUS(status));
            std::lock_guard<std::mutex> hold(m_agentLock);
            m_agentFailures.push_back(name + " " + why + " (" + (Folder(name) / "agent.out").string() + ")");
        }
    }
}

bool Office::Open(int workstations) {
    m_client = fs::absolute(m_client);
    const std::vector<std::string> own = ProgramEnvironment(m_client, m_client / "profile.ini");
    for (const auto& e : own)
        putenv(const_cast<char*>(strdup(e.c_str())));
    orn::path::SetProgramFolder(orn::path::FromNative(m_client.string()));
    {
        MarvoSql sql;
        bool ok = false;
        // Where the program keeps the logins, the administrator chooses his password first.
        if (Connect(sql))
            ok = m_server || logins::SetPassword(sql, m_adminLogin, kAdminPassword) == logins::Result::Ok;
        if (!ok) {
            std::fprintf(stderr, "%s: the administrator cannot log on: %s\n", m_engine.c_str(),
                         MarvoSql::ConnectRefusal().c_str());
            return false;
        }
        MainConnection = &sql;
        ok = MakeUsers(sql, workstations);
        MainConnection = nullptr;
        sql.ShutConnection();
        if (!ok) return false;
    }
    for (int w = 1; w <= workstations; ++w)
        if (!MakeFolder("ws" + std::to_string(w), false)) return false;
    for (int n = 1; n <= 2; ++n)
        if (!MakeFolder("agent" + std::to_string(n), true)) return false;
    // The bank, served by its own program as scripts/run starts it.
    std::vector<std::string> bankArgs{m_bin + "/demobank", m_bank.string()};
    if (g_loseReplyEvery > 0) {
        bankArgs.push_back("--lose-reply-every");
        bankArgs.push_back(std::to_string(g_loseReplyEvery));
    }
    m_bankPid = Start(bankArgs, ProgramEnvironment(m_root, m_root / "bank.ini"),
                      m_root / "bank.out");
    const auto started = Clock::now();
    while (m_bankPid && ReadFile(m_root / "bank.out").find("\nlog: ") == std::string::npos) {
        if (Seconds(started) > 30 || waitpid(m_bankPid, nullptr, WNOHANG) != 0) {
            std::fprintf(stderr, "%s: the demo bank did not start:\n%s", m_engine.c_str(),
                         ReadFile(m_root / "bank.out").c_str());
            m_bankPid = 0;
            return false;
        }
        usleep(20000);
    }
    for (int n = 1; n <= 2; ++n)
        m_agents.emplace_back([this, n] { Agent(n); });
    return true;
}

bool Office::FillJournal() {
    return m_server ? FillServer(m_maker, m_database) : FillSqlite((m_client / "data/client.db").string());
}

void Office::Close() {
    m_stop = true;
    for (auto& t : m_agents)
        t.join();
    m_agents.clear();
    if (m_bankPid) {
        kill(m_bankPid, SIGTERM);
        waitpid(m_bankPid, nullptr, 0);
        m_bankPid = 0;
    }
    if (m_server && !m_database.empty()) {
        try {
            orn::db::DropServerDatabase(m_maker, m_database);
            orn::db::DropOfficeRoles(m_maker, m_database);
            orn::db::DropServerDatabase(m_maker, m_template);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pg: %s\n", e.what());
        }
        m_database.clear();
    }
}

struct Station {
    pid_t pid = 0;
    int report = -1;
    std::string text;
};

// The bank's verdicts so far, by the subject the client gave the order.
std::map<long, int> Decided(const fs::path& bank) {
    std::map<long, int> decided;
    std::istringstream record(ReadFile(bank / "received.txt"));
    std::string line;
    while (std::getline(record, line)) {
        const size_t tab = line.find('\t');
        long id = 0;
        char code[32] = {};
        if (tab != std::string::npos && std::sscanf(line.c_str() + tab + 1, "%31s %ld", code, &id) == 2 &&
            !std::strcmp(code, "PLATSEND"))
            ++decided[id];
    }
    return decided;
}

long Verdicts(const std::map<long, int>& decided) {
    long n = 0;
    for (const auto& [id, count] : decided)
        n += count;
    return n;
}

bool Office::Round(int workstations, int orders, Faults& faults, const std::string& tag, double hold) {
    const size_t faultsBefore = faults.found.size();
    int gate[2];
    if (pipe2(gate, O_CLOEXEC) != 0) return false;
    std::vector<Station> stations(static_cast<size_t>(workstations));
    const std::string self = m_bin + "/office_load";
    for (int w = 1; w <= workstations; ++w) {
        Station& s = stations[static_cast<size_t>(w - 1)];
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) return false;
        const std::string name = "ws" + std::to_string(w);
        std::vector<std::string> args{self, "--workstation", std::to_string(orders), User(w), Password(w),
                                      std::to_string(kFirstOfficer + w), m_server ? "server" : "embedded"};
        // The others go on a little past his hold.
        if (hold > 0) args.push_back((w == 1 ? "holds:" : "goes:") + std::to_string(w == 1 ? hold : hold + 5));
        s.pid = Start(args,
                      ProgramEnvironment(Folder(name), Profile(name)), Folder(name) / "workstation.out",
                      gate[0], report[1]);
        close(report[1]);
        s.report = report[0];
        if (!s.pid) return false;
    }
    close(gate[0]);
    // Once every workstation has logged on, they start together.
    for (Station& s : stations) {
        char c = 0;
        while (read(s.report, &c, 1) == 1 && c != '\n')
            s.text += c;
        if (s.text != "R") faults.Add("a workstation could not start: " + s.text);
        s.text.clear();
    }
    // On a server, the connections to the office's database while the round runs.
    std::optional<ServerConnections> counter;
    if (m_server) counter.emplace([this](MarvoSql& sql) { return Connect(sql); }, m_userPrefix);
    const auto start = Clock::now();
    {
        std::lock_guard<std::mutex> hold(m_agentLock);
        m_agentRuns.clear();
    }
    close(gate[1]);
    // The holder's order, the verdicts when he took it and when he let go, and those times.
    long heldId = 0, decidedAtHold = 0, decidedAtLetGo = 0;
    int heldVerdicts = -1;
    double heldAt = 0, letGoAt = 0;
    // Their reports until each ends.
    std::vector<pollfd> fds;
    for (Station& s : stations)
        fds.push_back({s.report, POLLIN, 0});
    for (size_t open = fds.size(); open > 0 && Seconds(start) < kRoundLimit;) {
        if (poll(fds.data(), fds.size(), 1000) < 0) break;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                stations[i].text.append(buf, static_cast<size_t>(n));
                if (hold > 0 && i == 0) {
                    const std::string& t = stations[0].text;
                    const size_t h = t.find("\nH ");
                    if (h != std::string::npos && heldAt == 0) {
                        heldId = std::atol(t.c_str() + h + 3);
                        heldAt = Seconds(start);
                        decidedAtHold = Verdicts(Decided(m_bank));
                    }
                    if (t.find("\nL\n") != std::string::npos && letGoAt == 0) {
                        letGoAt = Seconds(start);
                        const std::map<long, int> decided = Decided(m_bank);
                        decidedAtLetGo = Verdicts(decided);
                        const auto it = decided.find(heldId);
                        heldVerdicts = it == decided.end() ? 0 : it->second;
                    }
                }
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    const double storing = Seconds(start);
    const ServerConnections::Peak held = counter ? counter->Stop() : ServerConnections::Peak();
    const long connections = held.atOnce;
    double peakWorkstation = 0;
    std::vector<double> waits, sessions;
    int stored = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        Station& s = stations[i];
        if (fds[i].fd >= 0) {
            faults.Add("workstation " + std::to_string(i + 1) + " has not ended: stopped");
            kill(s.pid, SIGKILL);
            close(fds[i].fd);
        }
        int status = 0;
        waitpid(s.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            faults.Add("workstation " + std::to_string(i + 1) + " ended with " + std::to_string(status));
        std::istringstream lines(s.text);
        std::string line;
        while (std::getline(lines, line)) {
            const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
            switch (line.empty() ? ' ' : line[0]) {
            case 'S': {
                double wait = 0;
                long id = 0;
                char number[32] = {};
                if (std::sscanf(rest.c_str(), "%lf %ld %31s", &wait, &id, number) != 3) break;
                waits.push_back(wait);
                ++stored;
                if (!m_stored.emplace(id, number).second)
                    faults.Add("the ID " + std::to_string(id) + " was given to two orders");
                break;
            }
            case 'F':
                faults.Add("a store was refused: " + rest);
                break;
            case 'G':
                faults.Add("a signing was refused: " + rest);
                break;
            case 'M':
                sessions.push_back(std::atof(rest.c_str() + 1));
                if (rest[0] != '1') faults.Add("a workstation's own session did not run: " + rest);
                break;
            case 'P':
                peakWorkstation = std::max(peakWorkstation, std::atof(rest.c_str()));
                break;
            default:
                break;
            }
        }
    }
    double answeredIn = 0;
    Check(faults, answeredIn);
    // Who sent them, from the sessions' logs (every round so far).
    long byStations = 0, byAgents = 0;
    for (const auto& e : fs::directory_iterator(m_root)) {
        const std::string name = e.path().filename().string();
        const std::string log = ReadFile(e.path() / "mail.log"); // the program's code page, as the text below
        long& sent = name.rfind("agent", 0) == 0 ? byAgents : byStations;
        for (size_t at = log.find("Отправка - ...OK"); at != std::string::npos;
             at = log.find("Отправка - ...OK", at + 1))
            ++sent;
    }
    const double perSecond = storing > 0 ? stored / storing : 0;
    std::printf("%6d %7d %9.1f %9.1f %9.1f %9zu %9.2f %10.1f %8.1f %8.1f %11ld %11ld %7s %7zu\n",
                workstations, stored, perSecond, Quantile(waits, 0.50) * 1000, Quantile(waits, 0.99) * 1000,
                sessions.size(), Quantile(sessions, 0.50), answeredIn, peakWorkstation,
                static_cast<double>(m_agentPeakKb) / 1024, byStations, byAgents,
                m_server ? std::to_string(connections).c_str() : "-", faults.found.size() - faultsBefore);
    if (m_server)
        std::printf("       connections: %ld at once, a workstation %ld at most, %.2f log-ons a workstation\n",
                    held.atOnce, held.oneStation,
                    held.stations > 0 ? static_cast<double>(held.stationLogons) / held.stations : 0.0);
    if (m_server) {
        std::printf("       at the most: the workstations' %ld, the agents' and the administrator's %ld\n",
                    held.stationsAtOnce, held.othersAtOnce);
        // Each connection then, where asked (ORN_OFFICE_LOAD_CONNECTIONS set).
        if (std::getenv("ORN_OFFICE_LOAD_CONNECTIONS"))
            for (const std::string& row : held.atOnceRows)
                std::printf("         %s\n", row.c_str());
    }
    if (hold > 0) {
        // The sessions while one user held his ready order: none waits on it.
        std::vector<double> agentRuns;
        {
            std::lock_guard<std::mutex> hold(m_agentLock);
            agentRuns = m_agentRuns;
        }
        long passedOver = 0;
        for (const auto& e : fs::directory_iterator(m_root)) {
            const std::string log = ReadFile(e.path() / "mail.log");
            const char* const told = "остается следующему сеансу"; // at the claim and at the outcome
            for (size_t at = log.find(told); at != std::string::npos; at = log.find(told, at + 1))
                ++passedOver;
        }
        const double p99 = Quantile(sessions, 0.99);
        std::printf("       held: order %ld, %.1f s (from %.1f s to %.1f s of the round); decided %ld -> %ld "
                    "while he held\n",
                    heldId, letGoAt - heldAt, heldAt, letGoAt, decidedAtHold, decidedAtLetGo);
        std::printf("       the workstations' %zu sessions: p50 %.2f s, p99 %.2f s, most %.2f s; the agents' %zu "
                    "runs most %.2f s; %ld times a session passed over a held order and said so\n",
                    sessions.size(), Quantile(sessions, 0.50), p99,
                    sessions.empty() ? 0.0 : *std::max_element(sessions.begin(), sessions.end()),
                    agentRuns.size(), agentRuns.empty() ? 0.0 : *std::max_element(agentRuns.begin(), agentRuns.end()),
                    passedOver);
        if (heldId == 0 || letGoAt == 0) faults.Add("the holder did not hold his order");
        if (heldVerdicts > 0)
            faults.Add("the held order " + std::to_string(heldId) + " went while its user held it");
        if (decidedAtLetGo <= decidedAtHold) faults.Add("no other order was decided while he held his");
        char result[128];
        std::snprintf(result, sizeof result, "RESULT office_load_%s_held_order_sessions %zu %.6f %.6f %.3f",
                      m_engine.c_str(), sessions.size(), p99, hold, hold > 0 ? p99 / hold : 0.0);
        m_results.push_back(result);
    }
    std::fflush(stdout);
    char result[128];
    std::snprintf(result, sizeof result, "RESULT office_load_%s_w%d%s %d %.6f - -", m_engine.c_str(),
                  workstations, tag.c_str(), stored, storing);
    m_results.push_back(result);
    if (tag.empty()) {
        Figures& f = m_rounds[workstations];
        f.stored = stored, f.storing = storing, f.p99 = Quantile(waits, 0.99), f.connections = connections;
        f.oneStation = held.oneStation;
        for (double w : waits)
            f.waited += w;
    }
    return true;
}

// What the faults break, from the database and the bank's record, over every
// order stored so far, once each has its answer or the wait gave up.
void Office::Check(Faults& faults, double& answeredIn) {
    MarvoSql sql;
    if (!Connect(sql)) {
        faults.Add("the check cannot log on: " + MarvoSql::ConnectRefusal());
        return;
    }
    // The workstations' orders, not the journal's fill.
    const std::string orders =
        "FROM OrnQuery q WHERE q.QueryType = 9 AND q.Officer > " + std::to_string(kFirstOfficer);
    const std::string answers =
        "(SELECT count(*) FROM OrnQueryAnswer a WHERE a.QueryID = q.ID AND a.OutputParam "
        "LIKE 'Result=%')";
    // The agents' sessions bring the answers; an order that has not moved
    // while they ran kStall seconds will not move any more.
    const auto waitFrom = Clock::now();
    auto moved = waitFrom;
    long open = 0, before = -1;
    const std::string openCount = "SELECT count(*) " + orders + " AND (q.Status <> 4 OR " + answers + " = 0)";
    while ((open = Count(sql, openCount)) > 0 && Seconds(waitFrom) < kAnswerWait && Seconds(moved) < kStall &&
           !m_stop) {
        if (open != before) moved = Clock::now();
        before = open;
        usleep(200000);
    }
    answeredIn = Seconds(waitFrom);
    const long expected = static_cast<long>(m_stored.size());
    auto expect = [&](const std::string& what, long got, long want) {
        if (got != want)
            faults.Add(what + ": " + std::to_string(got) + " where " + std::to_string(want) +
                       " were expected");
    };
    expect("orders stored", Count(sql, "SELECT count(*) " + orders), expected);
    expect("document numbers of their own",
           Count(sql, "SELECT count(DISTINCT p.Value) FROM OrnQueryInputParam p JOIN OrnQuery q ON q.ID = "
                      "p.QueryID WHERE q.QueryType = 9 AND p.NameParam = 'N_plt' AND q.Officer > " +
                          std::to_string(kFirstOfficer)),
           expected);
    std::set<std::string> numbers;
    for (const auto& [id, number] : m_stored)
        numbers.insert(number);
    expect("document numbers told to the workstations", static_cast<long>(numbers.size()), expected);
    expect("orders without their signature",
           Count(sql, "SELECT count(*) " + orders +
                          " AND NOT EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID "
                          "= q.ID AND s.Kind = 0)"),
           0);
    expect("orders without an answer", Count(sql, "SELECT count(*) " + orders + " AND " + answers + " = 0"),
           0);
    expect("orders answered more than once",
           Count(sql, "SELECT count(*) " + orders + " AND " + answers + " > 1"), 0);
    expect("orders left \"sent\" (18) after their answer came",
           Count(sql, "SELECT count(*) " + orders + " AND q.Status = 18 AND " + answers + " > 0"), 0);
    expect("orders not in the state of their answer (accepted, 4)",
           Count(sql, "SELECT count(*) " + orders + " AND q.Status <> 4"), 0);
    if (open > 0) {
        std::ostringstream states;
        sql.SetLangCmd(("SELECT q.Status, count(*) " + orders + " AND (q.Status <> 4 OR " + answers +
                        " = 0) GROUP BY q.Status ORDER BY q.Status")
                           .c_str());
        long status = 0, n = 0;
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    sql.Flush();
                    sql.Bind(&status);
                    sql.Bind(&n);
                    while (sql.Fetch())
                        states << " " << n << " in state " << status << ";";
                }
        faults.Add("still open after " + std::to_string(static_cast<int>(answeredIn)) + " s:" + states.str());
    }
    sql.ShutConnection();

    // The bank's record: a verdict a line, by the subject the client gave the order.
    const std::map<long, int> decided = Decided(m_bank);
    long never = 0, twice = 0;
    for (const auto& [id, number] : m_stored) {
        const auto it = decided.find(id);
        if (it == decided.end())
            ++never;
        else if (it->second > 1)
            ++twice;
    }
    expect("orders the bank never received", never, 0);
    expect("orders the bank decided more than once", twice, 0);
    long again = 0;
    {
        std::istringstream log(ReadFile(m_bank / "demobank.log"));
        std::string line;
        while (std::getline(log, line))
            if (line.find("again: handled already") != std::string::npos) ++again;
    }
    expect("messages the bank received again", again, 0);

    AgentFailures(faults);

    // What the users were told: stores and signings (above), the sessions'
    // logs, the agents' error logs and their output.
    std::set<std::string> told;
    for (const auto& e : fs::recursive_directory_iterator(m_root)) {
        const std::string file = e.path().filename().string();
        if (!e.is_regular_file() || (file != "mail.log" && file != "kaldrin_err.log" && file != "agent.out" &&
                                     file != "workstation.out"))
            continue;
        std::istringstream lines(Cp1251ToUtf8(ReadFile(e.path())));
        std::string line;
        while (std::getline(lines, line))
            if (IsLockFault(line)) told.insert(e.path().lexically_relative(m_root).string() + ": " + line);
    }
    for (const auto& f : faults.found)
        if (IsLockFault(f)) told.insert(f);
    expect("lock, deadlock and serialization failures a user was told of", static_cast<long>(told.size()), 0);
    int shown = 0;
    for (const auto& t : told)
        if (++shown <= 5) faults.Add("  " + t);
}

int RunEngine(Office& office, int orders, const std::vector<int>& ws, double hold, double& seconds) {
    Faults faults;
    const auto start = Clock::now();
    std::printf("%6s %7s %9s %9s %9s %9s %9s %10s %8s %8s %11s %11s %7s %7s\n", "W", "orders", "stored/s",
                "p50 ms", "p99 ms", "sessions", "p50 s", "answers s", "ws MB", "agent MB", "sent by ws",
                "by agents", "conns", "faults");
    std::fflush(stdout);
    for (int w : ws) {
        const size_t before = faults.found.size();
        if (!office.Round(w, orders, faults)) {
            faults.Add("the round of " + std::to_string(w) + " workstations could not run");
            break;
        }
        for (size_t i = before; i < faults.found.size(); ++i)
            std::printf("    %s\n", faults.found[i].c_str());
    }
    // On the server, ten of them (or the most, where fewer ran) while one
    // user holds his ready order changed in an open transaction.
    if (hold > 0 && office.Engine() == "pg") {
        const int held = std::min(10, *std::max_element(ws.begin(), ws.end()));
        const size_t before = faults.found.size();
        std::printf("while one user holds his ready order %.0f s:\n", hold);
        std::fflush(stdout);
        if (!office.Round(held, orders, faults, "_held_order", hold))
            faults.Add("the round with a held order could not run");
        for (size_t i = before; i < faults.found.size(); ++i)
            std::printf("    %s\n", faults.found[i].c_str());
    }
    // Five of them again once the journal holds what years of use leave.
    const int w = std::min(5, *std::max_element(ws.begin(), ws.end()));
    const size_t before = faults.found.size();
    const auto filling = Clock::now();
    const bool filled = office.FillJournal();
    std::printf("with %d orders more in the journal (written in %.1f s):\n", kJournal, Seconds(filling));
    std::fflush(stdout);
    if (!filled || !office.Round(w, orders, faults, "_journal_100k"))
        faults.Add("the round with " + std::to_string(kJournal) + " orders in the journal could not run");
    for (size_t i = before; i < faults.found.size(); ++i)
        std::printf("    %s\n", faults.found[i].c_str());
    office.Close();
    const size_t last = faults.found.size();
    office.AgentFailures(faults);
    for (size_t i = last; i < faults.found.size(); ++i)
        std::printf("    %s\n", faults.found[i].c_str());
    seconds = Seconds(start);
    for (const auto& r : office.Results())
        std::printf("%s\n", r.c_str());
    // Twenty workstations (the most, where fewer ran) against one, in the same run: the seconds of
    // store time an order takes when they store side by side (their waits
    // summed over the orders and the workstations), the p99 wait, and the
    // office's seconds an order from the start of the workstations to the
    // end of the last, signing and their sessions included.
    const auto& rounds = office.Rounds();
    const int most = *std::max_element(ws.begin(), ws.end());
    const auto one = rounds.find(1), all = rounds.find(rounds.count(20) ? 20 : most);
    if (one != rounds.end() && all != rounds.end() && all != one && one->second.stored > 0 &&
        all->second.stored > 0) {
        const double w = all->first;
        const Office::Figures &a = all->second, &b = one->second;
        const double storeA = a.waited / a.stored / w, storeB = b.waited / b.stored;
        const double officeA = a.storing / a.stored, officeB = b.storing / b.stored;
        std::printf("RESULT office_load_%s_store_scaling %d %.6f %.6f %.2f\n", office.Engine().c_str(),
                    a.stored, storeA, storeB, storeB > 0 ? storeA / storeB : 0.0);
        std::printf("RESULT office_load_%s_p99_w%d %d %.6f - -\n", office.Engine().c_str(), all->first,
                    a.stored, a.p99);
        std::printf("RESULT office_load_%s_scaling %d %.6f %.6f %.2f\n", office.Engine().c_str(), a.stored,
                    officeA, officeB, officeB > 0 ? officeA / officeB : 0.0);
    }
    // The server's connections at once at the most workstations, a workstation.
    if (const auto at = rounds.find(most); at != rounds.end() && at->second.connections > 0)
        std::printf("RESULT office_load_%s_connections %d - - %.2f\n"
                    "RESULT office_load_%s_station_connections %d - - %ld\n",
                    office.Engine().c_str(), most, static_cast<double>(at->second.connections) / most,
                    office.Engine().c_str(), most, at->second.oneStation);
    // The orders stored a second at the most workstations over those of one,
    // from the start of the workstations to the end of the last: its times
    // the seconds an order of the office at the most and at one.
    if (const auto at = rounds.find(most); at != rounds.end() && one != rounds.end() && at != one &&
                                           at->second.stored > 0 && one->second.stored > 0 &&
                                           at->second.storing > 0 && one->second.storing > 0) {
        const double many = at->second.stored / at->second.storing, single = one->second.stored / one->second.storing;
        std::printf("RESULT office_load_%s_stores_w%d %d %.6f %.6f %.2f\n", office.Engine().c_str(), most,
                    at->second.stored, 1 / many, 1 / single, many / single);
    }
    // The same at the most workstations over twenty: past twenty the office
    // stores no fewer a second.
    if (const auto at = rounds.find(most), twenty = rounds.find(20);
        most > 20 && at != rounds.end() && twenty != rounds.end() && at->second.stored > 0 &&
        twenty->second.stored > 0 && at->second.storing > 0 && twenty->second.storing > 0) {
        const double many = at->second.stored / at->second.storing,
                     fewer = twenty->second.stored / twenty->second.storing;
        std::printf("RESULT office_load_%s_stores_w%d_w20 %d %.6f %.6f %.2f\n", office.Engine().c_str(), most,
                    at->second.stored, 1 / many, 1 / fewer, many / fewer);
    }
    return static_cast<int>(faults.found.size());
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 7 || argc == 8) && !std::strcmp(argv[1], "--workstation")) {
        // A part in the round of a held order: "holds:<s>" or "goes:<s>".
        HoldPart part;
        if (argc == 8) {
            part.what = !std::strncmp(argv[7], "holds:", 6) ? HoldPart::Holds : HoldPart::Goes;
            part.seconds = std::max(0.0, std::atof(std::strchr(argv[7], ':') ? std::strchr(argv[7], ':') + 1 : ""));
        }
        return Workstation(std::max(1, std::atoi(argv[2])), argv[3], argv[4], std::atol(argv[5]),
                           !std::strcmp(argv[6], "server"), part);
    }
    const int orders = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::vector<int> ws = Workstations(argc > 2 ? argv[2] : "1,5,20,40");
    if (argc > 3) g_loseReplyEvery = std::max(0, std::atoi(argv[3]));
    // The hold of the round with a held order: 75 s at the measured counts, a
    // few seconds at the small ones; the fourth argument names it, 0 none.
    const double hold = argc > 4 ? std::max(0.0, std::atof(argv[4])) : orders >= 10 ? 75 : 5;
    const int most = *std::max_element(ws.begin(), ws.end());
    std::printf("%d orders a workstation, two agents, every %d-th reply of the bank's server lost; %u cores, "
                "load average %s\n",
                orders, g_loseReplyEvery, std::thread::hardware_concurrency(),
                ReadFile("/proc/loadavg").substr(0, 14).c_str());
    bool ok = true;
    auto engine = [&](const char* name, const std::function<bool(Office&)>& setUp) {
        const std::string dir = MakeTempFolder();
        if (dir.empty()) return false;
        int faults = 0;
        double seconds = 0;
        size_t total = 0;
        {
            Office office(name, dir);
            std::printf("\n%s:\n", name);
            if (!setUp(office) || !office.Open(most)) {
                std::printf("RESULT office_load_%s_faults 0 - - 1\n", name);
                return false;
            }
            faults = RunEngine(office, orders, ws, hold, seconds);
            total = office.Stored();
        }
        std::printf("RESULT office_load_%s_faults %zu %.6f - %d\n", name, total, seconds, faults);
        std::fflush(stdout);
        if (faults == 0)
            fs::remove_all(dir);
        else
            std::printf("(its folders are kept in %s)\n", dir.c_str());
        return faults == 0;
    };
    // ORN_OFFICE_LOAD_ENGINE names one engine alone ("sqlite" or "pg").
    const char* only = std::getenv("ORN_OFFICE_LOAD_ENGINE");
    const std::string engineOnly = only ? only : "";
    if (engineOnly.empty() || engineOnly == "sqlite")
        ok = engine("sqlite", [](Office& o) { return o.SetUpEmbedded(); }) && ok;
    if (engineOnly == "sqlite") return ok ? 0 : 1;
    orn::db::ServerSettings server;
    if (!ServerFromEnvironment(server)) {
        std::printf("PostgreSQL: no server named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT, ORN_TEST_PG_USER; "
                    "scripts/pg-cluster start makes one)\n");
        return ok ? 0 : 1;
    }
    ok = engine("pg", [&](Office& o) { return o.SetUpServer(server); }) && ok;
    return ok ? 0 : 1;
}
