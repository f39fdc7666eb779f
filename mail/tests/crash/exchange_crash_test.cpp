// The unattended exchange killed at any moment: nothing is lost and nothing is
// sent twice. A demo installation holds payment orders ready to send; its demo
// bank runs in a process of its own and keeps the record of what it decided.
// Mail sessions, each a process as the agent runs it, are killed with SIGKILL
// at random moments (after a random delay, or at a random pass of a stage
// point of the send and receive road), again and again, new orders joining on
// the way, until every order has its answer. After every round the database
// (through its engine: the installation's file, or its database on the
// server in the suite's second pass) and the bank's record are checked from
// outside.
//
//   ORN_CRASH_KILLS   kills to make (50; 20 on the database server, whose pass
//                     repeats the road on the other engine)
//   ORN_CRASH_SEED    the seed (a fixed one unless given; printed, so a failure replays)
//   ORN_CRASH_ORDERS  orders waiting at any time (3)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "database/database.h"
#include "jorrinth_fixture.h"
#include "mail/sendclaims.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
#include "testing/mailsession.h"
#include "testing/process.h"
#include "testing/tempdir.h"

extern "C" char** environ;

using CLIENT_SQUERY::sQuery;
using Clock = std::chrono::steady_clock;

namespace {

namespace fs = std::filesystem;

// The stage points of the road, in its order (see pluginlib/stagepoint.h).
const char* const kStages[] = {"selecting", "claiming", "signing",   "writing",
                               "transfer",  "marking",  "receiving", "storing"};

long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : fallback;
}

pid_t Start(const std::vector<std::string>& args, const std::string& output) {
    return test::StartProgram(args, output, true);
}

// The exit: the code, or 128 + the signal.
int Wait(pid_t pid) {
    return test::WaitProgram(pid);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// One order of the test: what the bank must decide on it.
struct Order {
    long id = 0;
    bool accept = false;
};

// What the checks found; every count but the kills must stay 0.
struct Figures {
    int kills = 0, timedKills = 0, pointKills = 0, rounds = 0, cleanRounds = 0;
    int duplicates = 0, lost = 0, stuck = 0, stray = 0, other = 0;
    // The orders left waiting for a person that the bank never had, at the
    // end: those whose claims a killed session had marked as going, ahead of
    // their contents (a group of marks stored together); by that session.
    std::map<std::string, int> heldNeverWent;
    std::map<std::string, int> landed; // the stage each kill fell in
    std::vector<std::string> faults;   // the first few, said in full
    std::set<std::string> seen;
};

class CrashSoak {
public:
    CrashSoak() {
        const std::string program = ORN_DEMOBANK_PROGRAM;
        std::vector<std::string> setupArgs{program, "--setup", root.native("demo"), "--limit", "5000"};
        if (test::OnDatabaseServer()) {
            // The installation's database is one of its own on the server, named in its list.
            server = std::make_unique<test::ServerDatabase>();
            root.write("pg_service.conf", server->serviceEntry("crash"));
            for (const char* arg : {"--service", "crash", "--service-file"})
                setupArgs.push_back(arg);
            setupArgs.push_back(root.native("pg_service.conf"));
        }
        const int setup = RunTo(setupArgs, "setup.out");
        if (setup != 0) throw std::runtime_error("the set-up failed: " + root.read("setup.out"));
        for (const char* name : {"ORN_PROGRAM_DIR", "ORN_PROFILE"})
            if (const char* value = std::getenv(name)) m_outer[name] = value;
        setenv("ORN_PROGRAM_DIR", client.c_str(), 1);
        setenv("ORN_PROFILE", (client + "/profile.ini").c_str(), 1);
        setenv("ORN_STAGE_FILE", stageFile.c_str(), 1);
        orn::path::SetProgramFolder(orn::path::FromNative(client));
        StartBank();
    }
    ~CrashSoak() {
        unsetenv("ORN_STAGE_FILE");
        unsetenv("ORN_STAGE_KILL");
        if (bank) {
            kill(bank, SIGTERM);
            Wait(bank);
        }
        // The crypto service the orders were signed through logs off: the
        // officer of a world made after this one logs on with his own key.
        if (HMODULE crypto = LoadLibrary(orn::path::InProgramFolder("Vespiran.dll"))) {
            if (auto logOff = reinterpret_cast<int (*)()>(GetProcAddress(crypto, "LogOff"))) logOff();
            FreeLibrary(crypto);
        }
        orn::path::SetProgramFolder(CString());
        // The program's own settings come back (each test program has its own).
        for (const char* name : {"ORN_PROGRAM_DIR", "ORN_PROFILE"})
            if (m_outer.count(name))
                setenv(name, m_outer[name].c_str(), 1);
            else
                unsetenv(name);
    }

    // The bank stops and starts again now and then, as banks do: what it
    // handled and what waits for the client must outlive it.
    void RestartBank() {
        kill(bank, SIGTERM);
        Wait(bank);
        bank = 0;
        StartBank();
    }

    // Orders ready to send until so many wait; a quarter above the bank's
    // limit. Each is signed by its officer as the journal signs it (the
    // installation's payment-instruction module and crypto service, under its
    // passport) before it is made ready.
    void TopUp(size_t waiting) {
        // Those held as may have gone (8) wait for the bank's answer or a
        // person, not to be sent: a kill may leave a group of them.
        size_t open = 0;
        for (const Order& o : orders)
            open += !Final(StateOf(o.id)) && StateOf(o.id) != 8;
        if (open >= waiting) return;
        MarvoSql db;
        if (!db.CreateConnect()) throw std::runtime_error("the client database does not open");
        if (LoadPassport(*GetPassport(), &db) != 1) throw std::runtime_error("the passport cannot be read");
        for (; open < waiting; ++open) {
            const long n = static_cast<long>(orders.size()) + 1;
            const bool accept = n % 4 != 0;
            char amount[32];
            std::snprintf(amount, sizeof amount, "%ld.%02ld", accept ? 100 + n : 6000 + n, n % 100);
            sQuery q;
            q.QueryType = 9;
            q.Officer = 1;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            for (auto& p : q.InputParams) {
                if (!std::strcmp(p.Name, "KorAcc")) p.Value = "BY95MARV30120000000000000001";
                if (!std::strcmp(p.Name, "004")) p.Value = amount;
                // The demo organisation's own account: the bank takes orders from no other.
                if (!std::strcmp(p.Name, "Acc")) p.Value = "BY71DEMO30120012345678900933";
            }
            if (q.Insert(&db, 1) != 1) throw std::runtime_error("an order cannot be stored");
            test::SignAsTheJournal(q, db);
            if (q.Err.Status != 17) throw std::runtime_error("an order cannot be signed");
            orders.push_back({q.ID, accept});
        }
        db.ShutConnection();
        Snapshot();
    }

    // One session, killed after the delay (ms) when given, else at the pass of
    // the stage point when given, else left to its end. True when it was killed.
    bool Session(long delayMs, const std::string& stagePoint, Figures& f, const char* mode = nullptr) {
        fs::remove(stageFile);
        if (stagePoint.empty())
            unsetenv("ORN_STAGE_KILL");
        else
            setenv("ORN_STAGE_KILL", stagePoint.c_str(), 1);
        const auto started = Clock::now();
        std::vector<std::string> args{session};
        if (mode) args.push_back(mode);
        // The sessions' output goes on one after another; this one's starts here.
        std::error_code ec;
        const auto outputFrom = fs::file_size(root.native("sessions.out"), ec);
        const pid_t pid = Start(args, root.native("sessions.out"));
        if (!pid) throw std::runtime_error("the session does not start");
        // The end is seen through the process's own descriptor, never by polling: a
        // session is killed when the delay is up, and hangs no longer than a minute.
        const int code = test::WaitProgram(pid, delayMs >= 0 ? static_cast<int>(delayMs) : 60000);
        const bool killedHere = code == -1;
        if (killedHere && delayMs < 0) Fault(f, f.other, "a session hung for a minute");
        const long took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        const std::vector<std::string> passed = Lines(Read(stageFile));
        std::map<std::string, int> counts;
        for (const auto& s : passed)
            ++counts[s];
        for (const auto& [stage, n] : counts)
            lastCounts[stage] = n; // the passes of the last session that met the stage
        const bool killed = killedHere || code == 128 + SIGKILL;
        if (killed) {
            ++f.kills;
            ++(killedHere ? f.timedKills : f.pointKills);
            ++f.landed[passed.empty() ? "starting" : passed.back()];
        } else {
            ++f.cleanRounds;
            cleanMs = cleanMs ? (cleanMs * 3 + took) / 4 : took;
            if (code != 0) {
                // What the session said goes with the fault, whatever came before it.
                std::string said = Read(root.native("sessions.out"));
                said = said.substr(std::min(said.size(), static_cast<size_t>(ec ? 0 : outputFrom)));
                Fault(f, f.other,
                      "a session ended with " + std::to_string(code) + ": " + said.substr(0, 2000));
            }
        }
        ++f.rounds;
        return killed;
    }

    // The checks from outside: the client's database through its engine, as a
    // program of its own opens it, the bank's record and the folders. `end`:
    // every order must be answered by now.
    void Check(Figures& f, bool end) {
        std::map<long, long> states;
        std::map<long, int> results, answerLines;
        std::map<long, std::string> mayHaveGone; // claims marked as those of orders whose content was going
        try {
            const auto settings = orn::db::ReadInstallationSettings();
            const auto db = orn::db::OpenInstallationDatabase(settings);
            if (!settings.server) {
                orn::db::Statement integrity(*db, "PRAGMA integrity_check");
                const std::string verdict = integrity.Step() ? integrity.Text(0) : std::string();
                if (verdict != "ok") Fault(f, f.other, "integrity_check: " + verdict);
            }
            states = States(*db);
            orn::db::Statement marked(*db, "SELECT QueryID, Owner FROM OrnSendClaims WHERE Owner LIKE '%/sent'");
            while (marked.Step())
                mayHaveGone[static_cast<long>(marked.Long(0))] = marked.Text(1);
            orn::db::Statement answers(*db, "SELECT QueryID, OutputParam FROM OrnQueryAnswer");
            while (answers.Step()) {
                const long id = static_cast<long>(answers.Long(0));
                ++answerLines[id];
                if (answers.Text(1).rfind("Result=", 0) == 0) ++results[id];
            }
        } catch (const std::exception& e) {
            Fault(f, f.other, std::string("the database cannot be read: ") + e.what());
            return;
        }

        // The bank's record: each document once by its identity and once by its content.
        std::map<long, std::vector<std::string>> decided; // query ID -> verdicts
        std::map<std::string, int> byMessage, byContent;
        for (const std::string& line : Lines(Read(bankFolder + "/received.txt"))) {
            std::vector<std::string> field;
            std::istringstream in(line);
            for (std::string part; std::getline(in, part, '\t');)
                field.push_back(part);
            if (field.size() != 4 || field[1].rfind("PLATSEND ", 0) != 0) {
                Fault(f, f.other, "the bank's record has a line it should not: " + line);
                continue;
            }
            const long id = std::atol(field[1].c_str() + 9);
            decided[id].push_back(field[3]);
            if (++byMessage[field[0]] == 2) Fault(f, f.duplicates, "the bank handled " + field[0] + " twice");
            if (++byContent[field[2]] == 2)
                Fault(f, f.duplicates,
                      "the bank handled the instruction of order " + std::to_string(id) + " twice");
            const std::string expected = "<orn.DEMO.9." + std::to_string(id) + ".";
            if (field[0].rfind(expected, 0) != 0)
                Fault(f, f.other, "order " + std::to_string(id) + " came as " + field[0]);
        }

        for (const Order& o : orders) {
            const std::string name = "order " + std::to_string(o.id);
            const long state = states.count(o.id) ? states[o.id] : -1;
            const auto& verdicts = decided[o.id];
            if (verdicts.size() > 1)
                Fault(f, f.duplicates,
                      name + " decided by the bank " + std::to_string(verdicts.size()) + " times");
            if (results[o.id] > 1) Fault(f, f.duplicates, name + ": its answer is stored twice");
            if (state == 4 || state == 20) {
                const std::string want = o.accept ? "accepted" : "refused";
                if (verdicts.empty())
                    Fault(f, f.lost, name + " is answered but the bank never had it");
                else if (verdicts[0] != want || (state == 4) != o.accept)
                    Fault(f, f.other,
                          name + " ends in state " + std::to_string(state) + ", the bank " + verdicts[0]);
                if (results[o.id] == 0) Fault(f, f.lost, name + ": answered, but no answer is stored");
            } else if (state == 18 || state == 13) {
                if (verdicts.empty()) Fault(f, f.lost, name + " is marked sent but the bank never had it");
                if (answerLines[o.id]) Fault(f, f.other, name + " has answer lines but waits for its answer");
            } else if (state == 17 || state == 8 || state == 9 || state == 14) {
                // Sent again by the next session; the bank may have it already.
                if (answerLines[o.id]) Fault(f, f.other, name + " has answer lines but waits to be sent");
            } else {
                Fault(f, f.stuck,
                      name + " is in state " + std::to_string(state) + ", which no session moves on");
            }
            // A session killed between its claim's mark and the content's end
            // leaves an order that may be at the bank, for all the client can
            // know: it waits for its answer or a person, never sent again. Told,
            // not a fault; one whose claim is not so marked must have moved on.
            if (end && state == 8 && verdicts.empty() && mayHaveGone.count(o.id)) {
                std::printf("order %ld waits for a person: killed as its content went, the bank never had it\n",
                            o.id);
                std::fflush(stdout);
                ++f.heldNeverWent[mayHaveGone[o.id]];
            } else if (end && state != 4 && state != 20)
                Fault(f, state == 18 || state == 13 || state == 17 ? f.lost : f.stuck,
                      name + " is still in state " + std::to_string(state) + " at the end");
        }

        // Working files: a send file may wait only for an order still to be sent.
        for (const std::string& folder : {client + "/tmp", client + "/MailBox"}) {
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
                 it.increment(ec)) {
                // The transport's history of messages is kept on purpose, for so many days.
                if (it->is_directory() && it->path().filename() == "History") it.disable_recursion_pending();
                if (!it->is_regular_file() || it->path().filename() == ".keep") continue;
                const std::string file = it->path().filename().string();
                const long id = std::atol(file.c_str());
                const long state = states.count(id) ? states[id] : -1;
                const bool waits = state == 17 || state == 8 || state == 9 || state == 14;
                if (end || !waits) Fault(f, f.stray, "a working file is left: " + it->path().string());
            }
        }
        if (end && !MailboxEmpty()) {
            std::string left;
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(bankFolder + "/mailbox", ec)) {
                std::string subject = "?";
                for (const std::string& line : Lines(Read(e.path().string())))
                    if (line.rfind("Subject:", 0) == 0) {
                        subject = line.substr(8);
                        break;
                    }
                left += " [" + e.path().filename().string() + ":" + subject + "]";
            }
            Fault(f, f.lost, "answers are left in the bank's mailbox:" + left);
        }
    }

    bool MailboxEmpty() const {
        std::error_code ec;
        return fs::is_empty(bankFolder + "/mailbox", ec) || ec;
    }

    bool AllAnswered() {
        for (const Order& o : orders)
            if (!Final(StateOf(o.id))) return false;
        return true;
    }

    // The repeats the bank recognised by their identity and did not handle again.
    int RepeatsDropped() {
        int n = 0;
        for (const std::string& line : Lines(Read(bankFolder + "/demobank.log")))
            n += line.find("again: handled already") != std::string::npos;
        return n;
    }

    // The orders the bank has that the client's database, as last read, holds
    // ready to send still: they went, and their sent marks were not stored.
    int WentUnmarked() {
        std::set<long> had;
        for (const std::string& line : Lines(Read(bankFolder + "/received.txt"))) {
            const size_t what = line.find("\tPLATSEND ");
            if (what != std::string::npos) had.insert(std::atol(line.c_str() + what + 10));
        }
        int n = 0;
        for (const Order& o : orders)
            n += StateOf(o.id) == 17 && had.count(o.id);
        return n;
    }

    // The claims left, each renamed as rename makes it (and taken long ago
    // where old), as another computer's or another program folder's
    // session would have left them.
    void RenameClaims(const std::function<std::string(const std::string&)>& rename, bool old) {
        const auto db = orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings());
        std::vector<std::pair<int64_t, std::string>> claims;
        {
            orn::db::Statement st(*db, "SELECT QueryID, Owner FROM OrnSendClaims");
            while (st.Step())
                claims.emplace_back(st.Long(0), st.Text(1));
        }
        for (const auto& [id, owner] : claims) {
            orn::db::Statement st(*db, old ? "UPDATE OrnSendClaims SET Owner = ?, Taken = '2000-01-01 00:00:00' "
                                             "WHERE QueryID = ?"
                                           : "UPDATE OrnSendClaims SET Owner = ? WHERE QueryID = ?");
            st.Bind(1, rename(owner)).Bind(2, id);
            st.Step();
        }
    }
    // The orders the bank's record holds, by their IDs, with how often it decided each.
    std::map<long, int> AtTheBank() {
        std::map<long, int> had;
        for (const std::string& line : Lines(Read(bankFolder + "/received.txt"))) {
            const size_t what = line.find("\tPLATSEND ");
            if (what != std::string::npos) ++had[std::atol(line.c_str() + what + 10)];
        }
        return had;
    }
    std::vector<long> OrderIds() const {
        std::vector<long> ids;
        for (const Order& o : orders)
            ids.push_back(o.id);
        return ids;
    }
    long State(long id) { return StateOf(id); }

    size_t Orders() const { return orders.size(); }
    long CleanMs() const { return cleanMs; }
    int Passes(const std::string& stage) const {
        auto it = lastCounts.find(stage);
        return it == lastCounts.end() ? 0 : it->second;
    }
    // The end of what the sessions said: the latest sessions, which a fault follows.
    std::string SessionOutput() {
        const std::string all = root.read("sessions.out");
        return all.substr(all.size() > 4000 ? all.size() - 4000 : 0);
    }

    // Each fault counts once, in the round that first shows it.
    static void Fault(Figures& f, int& counter, const std::string& what) {
        if (!f.seen.insert(what).second) return;
        ++counter;
        if (f.faults.size() < 20) {
            f.faults.push_back("round " + std::to_string(f.rounds) + ": " + what);
            // Told at once: a run stopped from outside still leaves what it found.
            std::printf("FAULT %s\n", f.faults.back().c_str());
            std::fflush(stdout);
        }
    }

private:
    static bool Final(long state) { return state == 4 || state == 20; }

    void StartBank() {
        std::filesystem::remove(root.native("bank.out"));
        bank = Start({ORN_DEMOBANK_PROGRAM, bankFolder}, root.native("bank.out"));
        // A loaded machine may take its time to start the bank; the line is awaited, not a span.
        test::WaitForText(root.native("bank.out"), "\nlog: ", 60000);
        if (root.read("bank.out").find("\nlog: ") == std::string::npos)
            throw std::runtime_error("the bank did not start: " + root.read("bank.out"));
    }

    int RunTo(const std::vector<std::string>& args, const char* output) {
        const pid_t pid = Start(args, root.native(output));
        return pid ? Wait(pid) : -1;
    }

    // The payment orders' states as the database holds them.
    static std::map<long, long> States(orn::db::Database& db) {
        std::map<long, long> states;
        orn::db::Statement st(db, "SELECT ID, Status FROM OrnQuery WHERE QueryType = 9");
        while (st.Step())
            states[static_cast<long>(st.Long(0))] = static_cast<long>(st.Long(1));
        return states;
    }

    // The order states as they stand, read between sessions.
    long StateOf(long id) { return snapshot.count(id) ? snapshot[id] : -1; }

public:
    void Snapshot() {
        snapshot.clear();
        try {
            snapshot = States(*orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings()));
        } catch (const std::exception&) {
            // Read again after the next session; Check tells a database that cannot be read.
        }
    }

private:
    std::unique_ptr<test::ServerDatabase> server; // outlives the folder's installation
    test::TempDir root{"orn-crash"};
    const std::string client = root.native("demo/client"), bankFolder = root.native("demo/bank");
    const std::string session = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    const std::string stageFile = root.native("stages");
    pid_t bank = 0;
    std::vector<Order> orders;
    std::map<long, long> snapshot;
    std::map<std::string, int> lastCounts;
    long cleanMs = 0;
    std::map<std::string, std::string> m_outer; // the settings the test found
};

// What the kills left waiting for a person that never went: told, and of
// each killed session no more than one group of marks stored ahead.
void ExpectHeldWithinAGroup(const Figures& f) {
    int total = 0, most = 0;
    for (const auto& [session, n] : f.heldNeverWent) {
        total += n;
        most = std::max(most, n);
    }
    std::printf("held as may have gone, never sent: %d orders of %zu killed sessions, at most %d of one\n",
                total, f.heldNeverWent.size(), most);
    EXPECT_LE(most, static_cast<int>(brennox::SendClaims::kGoingGroup));
}

TEST(ExchangeUnderKills, NothingIsLostAndNothingIsSentTwice) {
    const long kills = EnvLong("ORN_CRASH_KILLS", test::OnDatabaseServer() ? 20 : 50);
    const unsigned long seed = static_cast<unsigned long>(EnvLong("ORN_CRASH_SEED", 20261217));
    const size_t waiting = static_cast<size_t>(EnvLong("ORN_CRASH_ORDERS", 3));
    std::printf("seed %lu (replay: ORN_CRASH_SEED=%lu), %ld kills\n", seed, seed, kills);
    std::fflush(stdout);
    std::mt19937_64 rng(seed);
    CrashSoak soak;
    // The demo installation keeps its database where the pass says.
    ASSERT_EQ(test::OnDatabaseServer(), orn::db::ReadInstallationSettings().server);
    Figures f;
    size_t next = rng() % std::size(kStages);
    int told = 0;
    // Progress about ten times a run (every 10 to 100 kills): a run stopped
    // from outside still shows how far it came.
    const long every = std::clamp(kills / 10, 10L, 100L);

    // A first session unharmed gives the length of a session to aim the delays at.
    soak.TopUp(waiting);
    soak.Session(-1, "", f);
    soak.Check(f, false);
    // A stage of the road that no kill fell in yet (null when each took some).
    auto unkilled = [&]() -> const char* {
        for (const char* stage : kStages)
            if (f.landed[stage] == 0) return stage;
        return nullptr;
    };
    while ((f.kills < kills || unkilled()) && f.rounds < kills * 4) {
        soak.TopUp(waiting);
        if (f.rounds % 10 == 9) soak.RestartBank();
        // A third of the sessions only send, as the agent's schedule may have it: an order
        // whose mark was lost is then sent again before its answer comes, and the bank
        // must know the repeat by its identity.
        const char* mode = rng() % 3 == 0 ? "--send-only" : nullptr;
        const bool made = f.kills >= kills;
        if (!made && rng() % 2) {
            const long span = std::max(50L, soak.CleanMs());
            soak.Session(static_cast<long>(rng() % static_cast<unsigned long>(span)), "", f, mode);
        } else {
            // The stages in turn, each at a random pass of the many a session makes. A
            // session that never reached the stage (nothing left to sign, a session that
            // only sends, fewer passes than the last one made) leaves it the next one's
            // aim; once the kills are made, only the stages still without one are aimed at.
            const char* stage = made ? unkilled() : kStages[next % std::size(kStages)];
            const int passes = std::max(1, soak.Passes(stage));
            if (soak.Session(-1, std::string(stage) + ":" + std::to_string(1 + rng() % passes), f, mode) &&
                !made)
                ++next;
        }
        soak.Snapshot();
        soak.Check(f, false);
        if (f.faults.size() >= 20) break;
        if (f.kills % every == 0 && f.kills != told) {
            told = f.kills;
            std::printf("... %d kills, %zu orders, %d faults\n", f.kills, soak.Orders(),
                        f.duplicates + f.lost + f.stuck + f.stray + f.other);
            std::fflush(stdout);
        }
    }
    // Left alone, the sessions bring every order to its answer and take every
    // message the bank left: a session killed as it received may have stored an
    // answer whose message the bank still holds, which the next one takes.
    for (int i = 0; i < 10 && (!soak.AllAnswered() || !soak.MailboxEmpty()); ++i) {
        if (soak.AllAnswered()) {
            std::printf("every order answered; the bank's mailbox still holds messages\n");
            std::fflush(stdout);
        }
        soak.Session(-1, "", f);
        soak.Snapshot();
    }
    soak.Check(f, true);

    std::printf("kills %d (after a random delay %d, at a stage point %d), orders %zu, duplicates found %d, "
                "lost found %d, stuck found %d, stray files %d, other faults %d, rounds %d, repeats the bank "
                "dropped %d, a whole session %ld ms, seed %lu\n",
                f.kills, f.timedKills, f.pointKills, soak.Orders(), f.duplicates, f.lost, f.stuck, f.stray,
                f.other, f.rounds, soak.RepeatsDropped(), soak.CleanMs(), seed);
    std::printf("kills by stage:");
    for (const auto& [stage, n] : f.landed)
        std::printf(" %s %d", stage.c_str(), n);
    std::printf("\n");
    ExpectHeldWithinAGroup(f);
    std::fflush(stdout);

    // What the bank's server received, not only what the bank handled once
    // per identity: no order's message reached it twice.
    EXPECT_EQ(0, soak.RepeatsDropped()) << "messages the bank's server received again (seed " << seed << ")";
    // What the latest sessions said of the orders goes with any fault.
    const bool faulty = f.duplicates || f.lost || f.stuck || f.stray || f.other;
    EXPECT_EQ(0, f.duplicates);
    EXPECT_EQ(0, f.lost);
    EXPECT_EQ(0, f.stuck);
    EXPECT_EQ(0, f.stray);
    EXPECT_EQ(0, f.other);
    if (faulty) ADD_FAILURE() << "the latest sessions said:\n" << soak.SessionOutput();
    EXPECT_GE(f.kills, kills);
    // Every stage of the road took kills.
    for (const char* stage : kStages)
        EXPECT_GT(f.landed[stage], 0) << "no kill fell in " << stage << " (seed " << seed << ")";
}

// A session killed while a pipelined order's replies are still to come (as
// the next order is made and signed, or as the first is marked sent), and a
// session that only sends after it: each order reaches the bank's server
// once and gets its answer; one that may have gone waits for it.
TEST(ExchangeUnderKills, ASessionKilledWhileRepliesAreToComeSendsNothingAgain) {
    for (const char* point : {"transfer:2", "transfer:3", "marking:1"}) {
        SCOPED_TRACE(point);
        CrashSoak soak;
        Figures f;
        soak.TopUp(4);
        EXPECT_TRUE(soak.Session(-1, point, f, "--send-only")) << "the session was not killed there";
        soak.Session(-1, "", f, "--send-only");
        soak.Snapshot();
        soak.Check(f, false);
        // One the bank has is shown waiting for its answer, no longer ready for its user to edit.
        EXPECT_EQ(0, soak.WentUnmarked());
        for (int i = 0; i < 10 && (!soak.AllAnswered() || !soak.MailboxEmpty()); ++i) {
            soak.Session(-1, "", f);
            soak.Snapshot();
        }
        soak.Check(f, true);
        ExpectHeldWithinAGroup(f);
        for (const std::string& fault : f.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(0, soak.RepeatsDropped()) << "an order reached the bank's server twice";
    }
}

// A session killed as it sends, its claims then read by a session of
// another computer (its computer's name in them another), or by one of
// another program folder of this computer (the folder in them another):
// an order that may be at the bank (its content went, its claim marked so)
// is held waiting for the bank's answer and never sent again; one that
// never went (claimed, its claim unmarked) is taken over (the other
// computer's once the claim is older than "SendClaimMinutes", the other
// folder's at once, its process gone) and sent once; no order that the bank
// never had is left waiting for it. Each order gets its answer.
TEST(ExchangeUnderKills, AnotherComputerOrFolderReadsADeadSessionsClaims) {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    const std::string here = name;
    const struct {
        const char* what;
        const char* point; // where the session is killed
        bool computer;     // read as another computer's (else another folder's)
        bool someWent;     // an order of it is at the bank when it is killed
    } cases[] = {
        {"another computer, killed as the third order goes", "transfer:3", true, true},
        {"another computer, killed once its claims are taken", "claiming:1", true, false},
        {"another folder, killed as the third order goes", "transfer:3", false, true},
        {"another folder, killed once its claims are taken", "claiming:1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CrashSoak soak;
        Figures f;
        soak.TopUp(4);
        EXPECT_TRUE(soak.Session(-1, c.point, f, "--send-only")) << "the session was not killed there";
        const std::map<long, int> before = soak.AtTheBank();
        EXPECT_EQ(c.someWent, !before.empty());
        soak.RenameClaims(
            [&](const std::string& owner) {
                if (c.computer) return owner.rfind(here + "/", 0) == 0 ? "elsewhere" + owner.substr(here.size()) : owner;
                const size_t folder = owner.find("/f");
                return folder == std::string::npos ? owner : owner.substr(0, folder) + "/fz" + owner.substr(folder + 3);
            },
            c.computer);
        soak.Session(-1, "", f, "--send-only");
        soak.Snapshot();
        soak.Check(f, false);
        // What the bank has is not sent again; what it has not went once,
        // but for those whose claims the killed session had marked as going
        // ahead of their contents (one group of marks at most), which wait
        // for a person; a session killed before it marked any leaves none.
        const std::map<long, int> after = soak.AtTheBank();
        size_t held = 0;
        for (long id : soak.OrderIds()) {
            if (!after.count(id) && soak.State(id) == 8) {
                ++held;
                continue;
            }
            EXPECT_EQ(1, after.count(id) ? after.at(id) : 0) << "order " << id;
        }
        EXPECT_LE(held, c.someWent ? brennox::SendClaims::kGoingGroup : 0) << "orders wait for the bank, which never had them";
        for (int i = 0; i < 10 && (!soak.AllAnswered() || !soak.MailboxEmpty()); ++i) {
            soak.Session(-1, "", f);
            soak.Snapshot();
        }
        soak.Check(f, true);
        ExpectHeldWithinAGroup(f);
        for (const std::string& fault : f.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(0, soak.RepeatsDropped()) << "an order reached the bank's server twice";
    }
}

// The disk the installation's file lies on fills as a session marks what
// it sent: at the first, second or third order's mark in turn, round after
// round, the session may write nothing more (its sent marks, and the marks
// of its claims as those of orders that went, are refused), and its process
// ends. The next session, one that only sends, takes none of those claims
// for a crashed session's: the orders wait for their answers, which settle
// them, and the orders that did not go are sent. Nothing reaches the bank
// twice.
TEST(ExchangeOnAFullDisk, ASentMarkTheDiskRefusedNeverLetsTheOrderGoTwice) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the disk that fills is the installation file's";
    CrashSoak soak;
    Figures f, full;
    int wentUnmarked = 0;
    for (int round = 0; round < 6; ++round) {
        soak.TopUp(3);
        setenv("ORN_STAGE_FULL", ("marking:" + std::to_string(1 + round % 3)).c_str(), 1);
        soak.Session(-1, "", full, "--send-only"); // it may end with the error it met
        unsetenv("ORN_STAGE_FULL");
        soak.Snapshot();
        wentUnmarked += soak.WentUnmarked();
        soak.Check(f, false);
        // One that only sends first, as the agent's schedule may have it: the
        // bank's answers, waiting already, do not settle the orders before it.
        for (const char* mode : {"--send-only", static_cast<const char*>(nullptr)}) {
            soak.Session(-1, "", f, mode);
            soak.Snapshot();
            soak.Check(f, false);
        }
    }
    for (int i = 0; i < 10 && (!soak.AllAnswered() || !soak.MailboxEmpty()); ++i) {
        soak.Session(-1, "", f);
        soak.Snapshot();
    }
    soak.Check(f, true);
    for (const std::string& fault : full.faults)
        EXPECT_EQ(std::string::npos, fault.find("hung")) << fault;
    for (const std::string& fault : f.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(wentUnmarked, 0) << "no order went with its mark refused";
    EXPECT_EQ(0, soak.RepeatsDropped()) << "an order reached the bank twice";
}

} // namespace
