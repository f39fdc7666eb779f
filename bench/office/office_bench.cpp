// The office under load: W workstations at once (W = 1, 2, 5, 10, 20), each a
// process of its own with its own connection, store payment orders as the
// journal stores them: the next document number read as the form opens
// (GetNPlt), then in one "QUERY_TRNS" transaction the header and the order's
// parameters, its number among them. Prints for each W the orders stored a
// second and the p50 and p99 of a store's wait (from the transaction's begin
// to its commit), and checks from the database that every order is stored
// once and whole, under an ID of its own, each shown a number no order stored
// before its form opened had (two forms opened at one moment may show the
// same number, as the journal's may: how many share one so is printed). Then
// the journal is filled with 100,000 orders and one workstation's store is
// measured again against the empty journal's.
//
//   office_bench [orders a workstation at W = 1] [workstations "1,2,5,10,20"]
//
// Each W stores the same number of orders in all (the count at W = 1, shared
// out), so that a round's time shows what the office gains by its
// workstations. The embedded database is measured always; a PostgreSQL
// server when one is named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT,
// ORN_TEST_PG_USER, as scripts/pg-cluster start prints them; scripts/bench
// starts one when none is named).
//
// Its results: "office_<engine>_w<W>" (the time of the round, its count the
// orders; no ratio), "office_<engine>_scaling" (seconds an order at W = 20
// and at W = 1: their ratio is below 1 when twenty store more a second than
// one), "office_<engine>_p99_w20" (the p99 wait in seconds) and
// "office_<engine>_journal_100k" (the p50 store with 100,000 orders against
// the empty journal's).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/office/journalfill.h"
#include "bench/office/officesql.h"
#include "bench/server.h"
#include "bench/stopwatch.h"
#include "bench/tempfolder.h"
#include "database/database.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

using namespace orn::bench;
constexpr int kParams = 30;

// One order stored as the journal stores it, under the number its form
// showed; false when the store failed.
bool StoreOrder(MarvoSql& sql, const std::string& number, int writer, int n) {
    if (number.empty() || Lang(sql, "begin transaction QUERY_TRNS") != 1) return false;
    auto fail = [&] {
        Lang(sql, "rollback transaction QUERY_TRNS");
        return false;
    };
    long type = 9;
    long status = 16, bal = 3012, cli = 12345678, key = 9, officer = 1, id = 0;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@AccBalance", &bal);
    sql.SetParam("@AccClient", &cli);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@Status", &status);
    sql.SetParam("@ID", &id, CS_RETURN);
    if (sql.ExecProc() != 1 || id == 0) return fail();
    for (long p = 0; p < kParams; ++p) {
        const std::string name = p == 0 ? "N_plt" : "Param" + std::to_string(p);
        const std::string value = p == 0 ? number
                                         : "Значение " + std::to_string(p) + " рабочего места " +
                                               std::to_string(writer) + ", платеж " + std::to_string(n);
        sql.SetProcCmd("OrnQueryInputParamInsert");
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@NumParam", &p);
        sql.SetParam("@NameParam", name.c_str());
        sql.SetParam("@Value", value.c_str());
        if (sql.ExecProc() != 1) return fail();
    }
    return Lang(sql, "commit transaction QUERY_TRNS") == 1;
}

// An order as its workstation stored it: the number its form showed, when
// the form read it and when the store committed (the one clock of the
// machine, in seconds).
struct Numbered {
    long number = 0;
    double shown = 0, stored = 0;
};

struct Round {
    int workstations = 0, stored = 0, failed = 0;
    double seconds = 0, p50 = 0, p99 = 0;
    std::vector<Numbered> orders;
};

double Now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// W processes storing `each` orders apiece, started at one moment.
Round RunRound(int workstations, int each) {
    Round r;
    r.workstations = workstations;
    int gate[2], back[2], ready[2];
    if (pipe(gate) != 0 || pipe(back) != 0 || pipe(ready) != 0) return r;
    std::vector<pid_t> children;
    for (int w = 0; w < workstations; ++w) {
        const pid_t child = fork();
        if (child < 0) break;
        if (child == 0) {
            close(gate[1]);
            close(back[0]);
            close(ready[0]);
            MarvoSql sql;
            const bool connected = sql.CreateConnect();
            if (write(ready[1], "R", 1) != 1) _exit(3);
            close(ready[1]);
            char c;
            if (read(gate[0], &c, 1) < 0) _exit(3);
            std::string out;
            for (int i = 0; i < each; ++i) {
                const double shown = Now();
                const std::string number = connected ? NextNumber(sql) : std::string();
                const auto start = Clock::now();
                const bool ok = connected && StoreOrder(sql, number, w, i);
                char line[128];
                std::snprintf(line, sizeof line, "%c %.9f %ld %.9f %.9f\n", ok ? 'S' : 'F', Seconds(start),
                              std::atol(number.c_str()), shown, Now());
                out += line;
                if (!ok && connected)
                    std::fprintf(stderr, "workstation %d: store %d failed: %s\n", w, i,
                                 Cp1251ToUtf8(std::string_view(sql.GetReturnMess())).c_str());
            }
            sql.ShutConnection();
            size_t at = 0;
            while (at < out.size()) {
                const ssize_t n = write(back[1], out.data() + at, out.size() - at);
                if (n <= 0) _exit(4);
                at += static_cast<size_t>(n);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(back[1]);
    close(ready[1]);
    // Once every workstation has connected, they start together.
    char c;
    for (size_t n = 0; n < children.size() && read(ready[0], &c, 1) == 1; ++n) {
    }
    close(ready[0]);
    const auto start = Clock::now();
    close(gate[1]);
    std::string all;
    char buf[65536];
    for (ssize_t n; (n = read(back[0], buf, sizeof buf)) > 0;)
        all.append(buf, static_cast<size_t>(n));
    for (pid_t child : children)
        waitpid(child, nullptr, 0);
    r.seconds = Seconds(start);
    close(back[0]);
    std::vector<double> waits;
    std::istringstream in(all);
    char kind;
    double wait;
    Numbered o;
    while (in >> kind >> wait >> o.number >> o.shown >> o.stored) {
        if (kind == 'S') {
            ++r.stored;
            waits.push_back(wait);
            r.orders.push_back(o);
        } else {
            ++r.failed;
        }
    }
    r.p50 = Quantile(waits, 0.50);
    r.p99 = Quantile(waits, 0.99);
    return r;
}

// Of the orders stored, those that share their number with another: shown
// while that other's form was open too (its store not yet committed), as two
// forms opened at one moment may show one number; or shown after that other
// was stored, which the numbering never gives.
struct SharedNumbers {
    long atOneMoment = 0, afterAStore = 0;
};
SharedNumbers Shared(std::vector<Numbered> orders) {
    std::sort(orders.begin(), orders.end(), [](const Numbered& a, const Numbered& b) {
        return a.number != b.number ? a.number < b.number : a.shown < b.shown;
    });
    SharedNumbers s;
    for (size_t first = 0, i = 1; i < orders.size(); ++i) {
        if (orders[i].number != orders[first].number) {
            first = i;
            continue;
        }
        bool after = false;
        for (size_t j = first; j < i; ++j)
            after = after || orders[j].stored < orders[i].shown;
        ++(after ? s.afterAStore : s.atOneMoment);
    }
    return s;
}

// Every order once, whole, under an ID of its own, each shown a number that
// no order stored before its form opened had.
bool CheckStored(long expected, const std::vector<Numbered>& numbered, long filled = 0) {
    MarvoSql sql;
    if (!sql.CreateConnect()) return false;
    const long orders = Count(sql, "SELECT count(*) FROM OrnQuery WHERE QueryType = 9");
    const long ids = Count(sql, "SELECT count(DISTINCT ID) FROM OrnQuery WHERE QueryType = 9");
    // Every order of the rounds whole: its last parameter is there once.
    const long whole = Count(sql, ("SELECT count(*) FROM OrnQueryInputParam WHERE NameParam = 'Param" +
                                   std::to_string(kParams - 1) + "'")
                                      .c_str());
    sql.ShutConnection();
    const SharedNumbers shared = Shared(numbered);
    const bool ok = orders == expected && ids == expected && whole == expected - filled && shared.afterAStore == 0;
    if (shared.atOneMoment != 0)
        std::printf("(%ld of the orders so far share their document number with a form opened at the same "
                    "moment)\n",
                    shared.atOneMoment);
    if (shared.afterAStore != 0)
        std::fprintf(stderr, "%ld orders were shown the number of an order stored before their form opened\n",
                     shared.afterAStore);
    if (orders != expected || ids != expected || whole != expected - filled)
        std::fprintf(stderr, "the database holds %ld orders, %ld IDs, %ld whole of %ld stored\n", orders, ids,
                     whole, expected);
    return ok;
}

// The rounds of one engine in the installation folder set up for it; false
// when a store failed or the database does not hold what was stored.
bool RunEngine(const char* engine, int orders, const std::vector<int>& ws,
               const std::function<bool()>& fill) {
    bool ok = true;
    long stored = 0;
    std::vector<Numbered> numbered;
    Round first, last;
    std::printf("%s: %d orders a round\n", engine, orders);
    std::printf("%14s %10s %12s %12s\n", "workstations", "stored/s", "p50 wait ms", "p99 wait ms");
    for (int w : ws) {
        const int each = std::max(1, orders / w);
        Round r = RunRound(w, each);
        stored += r.stored;
        numbered.insert(numbered.end(), r.orders.begin(), r.orders.end());
        if (r.failed) {
            std::fprintf(stderr, "%s, W = %d: %d stores failed\n", engine, w, r.failed);
            ok = false;
        }
        if (!CheckStored(stored, numbered)) ok = false;
        std::printf("%14d %10.1f %12.1f %12.1f\n", w, r.seconds > 0 ? r.stored / r.seconds : 0.0,
                    r.p50 * 1000, r.p99 * 1000);
        std::printf("RESULT office_%s_w%d %d %.6f - -\n", engine, w, r.stored, r.seconds);
        if (w == ws.front()) first = r;
        last = r;
    }
    if (first.stored > 0 && last.stored > 0 && ws.size() > 1) {
        const double a = last.seconds / last.stored, b = first.seconds / first.stored;
        std::printf("RESULT office_%s_scaling %d %.6f %.6f %.2f\n", engine, last.stored, a, b,
                    b > 0 ? a / b : 0.0);
        std::printf("RESULT office_%s_p99_w%d %d %.6f - -\n", engine, last.workstations, last.stored,
                    last.p99);
    }
    // One workstation again on the journal as the rounds left it, then with
    // 100,000 orders more in it.
    const Round empty = RunRound(1, std::max(1, orders));
    stored += empty.stored;
    numbered.insert(numbered.end(), empty.orders.begin(), empty.orders.end());
    if (empty.failed || !CheckStored(stored, numbered)) ok = false;
    if (!fill()) return false;
    const Round full = RunRound(1, std::max(1, orders));
    stored += full.stored;
    numbered.insert(numbered.end(), full.orders.begin(), full.orders.end());
    if (full.failed || !CheckStored(stored + kJournal, numbered, kJournal)) ok = false;
    for (const Round* r : {&empty, &full})
        std::printf("%14d %10.1f %12.1f %12.1f   (%d orders more in the journal)\n", 1,
                    r->seconds > 0 ? r->stored / r->seconds : 0.0, r->p50 * 1000, r->p99 * 1000,
                    r == &full ? kJournal : 0);
    if (empty.p50 > 0)
        std::printf("RESULT office_%s_journal_100k %d %.6f %.6f %.2f\n", engine, full.stored, full.p50,
                    empty.p50, full.p50 / empty.p50);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const int orders = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::vector<int> ws = Workstations(argc > 2 ? argv[2] : "1,2,5,10,20");
    bool ok = true;
    {
        const std::string dir = MakeTempFolder();
        if (dir.empty()) return 1;
        orn::path::SetProgramFolder(CString(dir.c_str()));
        {
            MarvoSql made; // the database made with its schema before the workstations come
            if (!made.CreateConnect()) {
                std::fprintf(stderr, "cannot open the database in %s\n", dir.c_str());
                return 1;
            }
        }
        ok = RunEngine("sqlite", orders, ws, [&] { return FillSqlite(dir + "/data/client.db"); }) && ok;
        std::filesystem::remove_all(dir);
    }
    orn::db::ServerSettings server;
    if (!ServerFromEnvironment(server)) {
        std::printf("PostgreSQL: no server named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT, ORN_TEST_PG_USER; "
                    "scripts/pg-cluster start makes one)\n");
        return ok ? 0 : 1;
    }
    const std::string tag = std::to_string(getpid());
    const std::string name = "orn_office_bench_" + tag, from = "orn_office_bench_template_" + tag;
    const std::string dir = MakeTempFolder();
    try {
        orn::db::EnsureServerDatabase(server, from);
        orn::db::CreateServerDatabase(server, name, from);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "postgresql: %s\n", e.what());
        return 1;
    }
    if (!WriteServerInstallation(dir, server, name)) {
        std::fprintf(stderr, "cannot write the installation in %s\n", dir.c_str());
        return 1;
    }
    orn::path::SetProgramFolder(CString(dir.c_str()));
    ok = RunEngine("pg", orders, ws, [&] { return FillServer(server, name); }) && ok;
    try {
        orn::db::DropServerDatabase(server, name);
        orn::db::DropServerDatabase(server, from);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "postgresql: %s\n", e.what());
    }
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
