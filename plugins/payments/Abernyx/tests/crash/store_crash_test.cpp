// The payment order's store killed at any moment: an order saved from the
// form is kept whole (its parameters with the attached list, its text message
// told which order it goes with, its payee in the regular clients) or not at
// all, and never twice. A user saving orders one after another (orn_paysave,
// a process of its own on a test installation) is killed with SIGKILL after a
// random delay or at a random pass of a stage point of the save, again and
// again; after every kill the database is read from outside, on its own
// connection (of the embedded engine or the database server the installation
// names).
// Half the kills fall with the payee joining the firm dictionary's regular
// clients, half in an installation without it, where the plug-in keeps them.
//
//   ORN_STORE_KILLS  kills to make (50)
//   ORN_STORE_SEED   the seed (a fixed one unless given; printed, so a failure replays)
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "platform/marvosql/dbsettings.h"
#include "testing/installation.h"
#include "testing/process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The stage points of a save in their order: the text message stored, the
// form open, the payee about to join the regular clients, then inside the
// order's transaction: begun, order stored, the bank's check done, the message
// told; committed; the form closed.
const char* const kStages[] = {"message", "opened", "client",    "storing", "stored",
                               "checked", "linked", "committed", "saved"};
// Saves a user makes in one run; a stage point is killed at one of its passes.
constexpr int kSavesARun = 3;

long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : fallback;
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

// What the checks found; every count but the kills must stay 0.
struct Figures {
    int kills = 0, timedKills = 0, pointKills = 0, rounds = 0, cleanRounds = 0;
    int duplicates = 0, lost = 0, halfClients = 0, other = 0;
    std::map<std::string, int> landed; // the stage each kill fell in
    std::vector<std::string> faults;   // the first few, said in full
    std::set<std::string> seen;

    // Each fault counts once, in the round that first shows it, and is told at once.
    void Fault(int& counter, const std::string& what) {
        if (!seen.insert(what).second) return;
        ++counter;
        if (faults.size() < 20) {
            faults.push_back("round " + std::to_string(rounds) + ": " + what);
            std::printf("FAULT %s\n", faults.back().c_str());
            std::fflush(stdout);
        }
    }
    int Found() const { return duplicates + lost + halfClients + other; }
};

// An order as the database holds it.
struct Order {
    long id = 0;
    std::string number, list, message, payee;
    long params = 0;
};

class StoreSoak {
public:
    // The payee joins the regular clients through the firm dictionary, or,
    // in an installation without it, through the plug-in's own store.
    explicit StoreSoak(bool firmDictionary) {
        fs::create_directories(work);
        if (!firmDictionary) fs::remove(std::string(inst.path("Pardoval.so").GetString())); // the link only
    }

    // One user's run of saves, killed after the delay (ms) when given, else at
    // the pass of the stage point when given, else left to its end. The delay
    // counts from the start, or from the first pass of the stage point `from`.
    void Run(long delayMs, const std::string& stagePoint, int saves, Figures& f, const char* from = nullptr) {
        fs::remove(stageFile);
        setenv("ORN_STAGE_FILE", stageFile.c_str(), 1);
        if (stagePoint.empty())
            unsetenv("ORN_STAGE_KILL");
        else
            setenv("ORN_STAGE_KILL", stagePoint.c_str(), 1);
        const auto started = Clock::now();
        const pid_t pid =
            test::StartProgram({ORN_PAYSAVE_PROGRAM, std::to_string(saves), resultsFile}, outputFile);
        unsetenv("ORN_STAGE_FILE");
        unsetenv("ORN_STAGE_KILL");
        ++f.rounds;
        if (!pid) {
            f.Fault(f.other, "the user's program does not start");
            return;
        }
        // The stage file's changes tell when the point is passed (a run that ends
        // before is seen at once below).
        if (from && delayMs >= 0)
            test::WaitForText(stageFile, std::string(from) + "\n",
                              static_cast<int>(std::max(5000L, 10 * cleanMs)));
        // The end is seen through the process's own descriptor; a run hangs no longer than a minute.
        const int code = test::WaitProgram(pid, delayMs >= 0 ? static_cast<int>(delayMs) : 60000);
        const long took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        const std::vector<std::string> passed = Lines(Read(stageFile));
        const std::string last = passed.empty() ? "starting" : passed.back();
        if (code == -1 && delayMs >= 0) {
            ++f.kills, ++f.timedKills, ++f.landed[last];
        } else if (code == 128 + SIGKILL && !stagePoint.empty()) {
            ++f.kills, ++f.pointKills, ++f.landed[last];
        } else if (code == 0) {
            ++f.cleanRounds;
            cleanMs = cleanMs ? (cleanMs * 3 + took) / 4 : took;
        } else {
            f.Fault(f.other, (code == -1 ? std::string("a run hung for a minute")
                                         : "a run ended with " + std::to_string(code)) +
                                 " after " + last + ": " + Read(outputFile).substr(0, 2000));
        }
    }

    // The checks from outside, on a connection of their own.
    void Check(Figures& f) {
        std::unique_ptr<orn::db::Database> opened;
        try {
            opened = orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings());
        } catch (const orn::db::DbError& e) {
            f.Fault(f.other, std::string("the database does not open: ") + e.what());
            return;
        }
        orn::db::Database& db = *opened;
        if (!db.IsServer()) {
            const std::string integrity = Text(db, "PRAGMA integrity_check");
            if (integrity != "ok") f.Fault(f.other, "integrity_check: " + integrity);
        }
        auto param = [](const char* name) {
            return std::string("coalesce((SELECT Value FROM OrnQueryInputParam WHERE QueryID = q.ID AND "
                               "NameParam = '") +
                   name + "'), '')";
        };
        std::map<long, Order> orders;
        Rows(db,
             ("SELECT q.ID, " + param("N_plt") + ", " + param("_Table1") + ", " + param("RefJolvaneID") +
              ", " + param("KorName") +
              ", (SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = q.ID) FROM OrnQuery q "
              "WHERE q.QueryType = 9")
                 .c_str(),
             [&](orn::db::Statement& s) {
                 Order o;
                 o.id = s.Long(0);
                 o.number = Column(s, 1), o.list = Column(s, 2), o.message = Column(s, 3),
                 o.payee = Column(s, 4);
                 o.params = s.Long(5);
                 orders[o.id] = o;
             });
        struct Message {
            std::string order, number;
        };
        std::map<long, Message> messages;
        Rows(db,
             ("SELECT q.ID, " + param("PPID") + ", " + param("PPNum") +
              " FROM OrnQuery q WHERE q.QueryType = 190")
                 .c_str(),
             [&](orn::db::Statement& s) {
                 messages[s.Long(0)] = {Column(s, 1), Column(s, 2)};
             });
        std::map<long, std::string> clients, purposes; // code -> name
        Rows(db,
             "SELECT AnalyticType, AnalyticCode, AnalyticName FROM AnalyticCodes WHERE AnalyticType IN (800, "
             "803)",
             [&](orn::db::Statement& s) {
                 (s.Long(0) == 800 ? clients : purposes)[s.Long(1)] = Column(s, 2);
             });
        opened.reset();

        std::map<std::string, int> byNumber;
        std::set<std::string> clientNames;
        for (const auto& [code, name] : clients)
            clientNames.insert(name);
        for (const auto& [id, o] : orders) {
            const std::string name = "order " + std::to_string(id) + " (No " + o.number + ")";
            if (++byNumber[o.number] == 2)
                f.Fault(f.duplicates, "the number " + o.number + " is stored twice");
            // Every save stores the same parameters: fewer are a save cut short.
            if (!wholeParams) wholeParams = o.params;
            if (o.params != wholeParams)
                f.Fault(f.lost, name + " holds " + std::to_string(o.params) + " parameters, a whole one " +
                                    std::to_string(wholeParams));
            if (o.list.empty()) f.Fault(f.lost, name + " is stored without its list");
            const long messageId = std::atol(o.message.c_str());
            if (!messages.count(messageId))
                f.Fault(f.lost, name + " names a message that is not stored: '" + o.message + "'");
            else if (messages[messageId].order != std::to_string(id) ||
                     messages[messageId].number != o.number)
                f.Fault(f.lost, name + ": its message " + o.message + " names order '" +
                                    messages[messageId].order + "', No '" + messages[messageId].number + "'");
            if (!clientNames.count(o.payee))
                f.Fault(f.lost, name + ": its payee is not among the regular clients");
        }
        for (const auto& [id, m] : messages)
            if (!m.order.empty() && !orders.count(std::atol(m.order.c_str())))
                f.Fault(f.other, "message " + std::to_string(id) + " names order " + m.order +
                                     ", which is not stored");
        for (const auto& [code, name] : clients)
            if (!purposes.count(code))
                f.Fault(f.halfClients, "regular client " + std::to_string(code) + " has no purpose");
        for (const auto& [code, name] : purposes)
            if (!clients.count(code))
                f.Fault(f.halfClients, "the purpose " + std::to_string(code) + " has no client");
        // A save the user saw end is there.
        for (const std::string& line : Lines(Read(resultsFile))) {
            std::istringstream in(line);
            std::string word, number;
            long id = 0;
            in >> word >> id >> number;
            if (!orders.count(id) || orders[id].number != number)
                f.Fault(f.lost, "order " + std::to_string(id) + " (No " + number + ") was saved and is gone");
        }
        stored = orders.size();
        saves = Lines(Read(resultsFile)).size();
    }

    long CleanMs() const { return cleanMs; }
    size_t Stored() const { return stored; }
    size_t Saves() const { return saves; }

private:
    static std::string Column(orn::db::Statement& s, int i) { return s.Text(i); }
    static std::string Text(orn::db::Database& db, const char* sql) {
        std::string out;
        Rows(db, sql, [&](orn::db::Statement& s) {
            if (out.empty()) out = Column(s, 0);
        });
        return out;
    }
    template <class F> static void Rows(orn::db::Database& db, const char* sql, F each) {
        orn::db::Statement s(db, sql);
        while (s.Step())
            each(s);
    }

    test::Installation inst; // the program folder and profile the user's program is started in
    const std::string work = std::string(inst.path("crash").GetString());
    const std::string stageFile = work + "/stages", resultsFile = work + "/saved",
                      outputFile = work + "/run.out";
    long cleanMs = 0, wholeParams = 0;
    size_t stored = 0, saves = 0;
};

// One store of the regular clients killed so many times: the figures.
Figures Soak(bool firmDictionary, long kills, unsigned long seed) {
    std::mt19937_64 rng(seed);
    StoreSoak soak(firmDictionary);
    Figures f;
    size_t next = rng() % std::size(kStages);
    int told = 0;
    // Progress about ten times a run (every 10 to 100 kills): a run stopped
    // from outside still shows how far it came.
    const long every = std::clamp(kills / 10, 10L, 100L);

    // A first run unharmed: the saves work, and its length aims the delays.
    soak.Run(-1, "", kSavesARun, f);
    soak.Check(f);
    EXPECT_EQ(0, f.Found()) << "the saves do not work unharmed";
    if (f.Found()) return f;
    while (f.kills < kills && f.rounds < kills * 4) {
        if (rng() % 2) {
            // After a random delay: from the start (the database opened, the session
            // set up), or from the first payee added, so that more fall in the stores.
            const long span = std::max(20L, soak.CleanMs());
            if (rng() % 2)
                soak.Run(static_cast<long>(rng() % static_cast<unsigned long>(span)), "", kSavesARun, f);
            else
                soak.Run(static_cast<long>(rng() % static_cast<unsigned long>(span / kSavesARun)), "",
                         kSavesARun, f, "client");
        } else {
            // The stages in turn, each at a random one of the saves of the run.
            const char* stage = kStages[next++ % std::size(kStages)];
            soak.Run(-1, std::string(stage) + ":" + std::to_string(1 + rng() % kSavesARun), kSavesARun, f);
        }
        soak.Check(f);
        if (f.faults.size() >= 20) break;
        if (f.kills % every == 0 && f.kills != told) {
            told = f.kills;
            std::printf("... %d kills, %zu orders stored, %d faults\n", f.kills, soak.Stored(), f.Found());
            std::fflush(stdout);
        }
    }
    // After it all the user saves as before.
    const size_t before = soak.Stored();
    soak.Run(-1, "", 2, f);
    soak.Check(f);
    EXPECT_EQ(before + 2, soak.Stored()) << "the saves after the kills";

    std::printf(
        "kills %d (after a random delay %d, at a stage point %d), saves seen to end %zu, orders stored "
        "%zu, duplicates found %d, lost found %d, half clients found %d, other faults %d, rounds %d, a "
        "whole run of %d saves %ld ms, seed %lu\n",
        f.kills, f.timedKills, f.pointKills, soak.Saves(), soak.Stored(), f.duplicates, f.lost, f.halfClients,
        f.other, f.rounds, kSavesARun, soak.CleanMs(), seed);
    std::printf("kills by stage:");
    for (const auto& [stage, n] : f.landed)
        std::printf(" %s %d", stage.c_str(), n);
    std::printf("\n");
    std::fflush(stdout);
    return f;
}

TEST(StoreUnderKills, AnOrderIsStoredWholeOrNotAtAllAndNeverTwice) {
    const long kills = EnvLong("ORN_STORE_KILLS", 50);
    const unsigned long seed = static_cast<unsigned long>(EnvLong("ORN_STORE_SEED", 20261217));
    std::printf("seed %lu (replay: ORN_STORE_SEED=%lu), %ld kills\n", seed, seed, kills);
    std::fflush(stdout);
    // The kills are shared between the two stores of the regular clients.
    const struct {
        const char* what;
        bool firmDictionary;
        long kills;
    } cases[] = {{"the firm dictionary's regular clients", true, kills - kills / 2},
                 {"the plug-in's own regular clients", false, kills / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::printf("%s:\n", c.what);
        Figures f = Soak(c.firmDictionary, c.kills, seed);
        EXPECT_EQ(0, f.duplicates);
        EXPECT_EQ(0, f.lost);
        EXPECT_EQ(0, f.halfClients);
        EXPECT_EQ(0, f.other);
        EXPECT_GE(f.kills, c.kills);
        for (const char* stage : kStages)
            EXPECT_GT(f.landed[stage], 0) << "no kill fell in " << stage << " (seed " << seed << ")";
    }
}

} // namespace
