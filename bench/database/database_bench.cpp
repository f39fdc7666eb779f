// Stores 10,000 queries of 30 parameters each through the stored procedures
// (one "QUERY_TRNS" transaction per query, as the forms store them) and loads
// them back through OrnQuerySelect; then writes and reads the same rows with
// plain SQLite statements in a database of its own, with the database's
// durability (WAL, synchronous FULL: a commit is on the disk when it returns)
// and with synchronous NORMAL (a commit may be lost on a power cut). Prints
// the time per query of each, their ratio, and what one commit of a status
// mark alone costs under each setting: the price of FULL.
//
// Each time is shown with the processor time it took in brackets: on a busy
// machine it tells the work done from the waiting. Each round runs in a new
// folder, and the best time of each phase over the rounds is shown, so that a
// busy machine does not decide the ratio.
//
// The folder decides what a sync costs: give one on the disk the
// installation would use (the default, $TMPDIR or /tmp, may be in memory).
//
//   database_bench [queries] [folder] [rounds]      (10,000 queries, 3 rounds)
//
// When a PostgreSQL server is named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT,
// ORN_TEST_PG_USER, as scripts/pg-cluster start prints them), the same is
// measured there, on an office's database (its roles, row policies and owner's
// functions) with a plain user logged on as himself: the procedures through
// MarvoSql, and plain libpq statements of the same kind of login writing and
// reading the same rows of the same tables under the same policies, in a
// second office's database made the same way.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/server.h"
#include "bench/stopwatch.h"
#include "bench/tempfolder.h"
#include "database/database.h"
#include "database/serverrights.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

using namespace orn::bench;
constexpr int kParams = 30;

// The better of two measures of one phase, wall and processor time each.
Span Best(Span a, Span b) {
    return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

std::string Value(int q, int p) {
    return "Значение параметра " + std::to_string(p) + " запроса " + std::to_string(q); // CP1251
}

long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

// The officer who stores: none on the embedded database (the program's own
// login), the user's own on an office's server. With `commit` false the
// store's transaction is left open for the caller.
bool StoreThroughProcedures(MarvoSql& sql, int q, long officer = 0, long* stored = nullptr,
                            bool commit = true) {
    Lang(sql, "begin transaction QUERY_TRNS");
    long type = 9, status = 16, bal = 3012, cli = 12345678, key = 9, id = 0;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
    if (officer != 0) sql.SetParam("@Officer", &officer);
    sql.SetParam("@AccBalance", &bal);
    sql.SetParam("@AccClient", &cli);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@Status", &status);
    sql.SetParam("@ID", &id, CS_RETURN);
    if (sql.ExecProc() != 1) return false;
    for (long p = 0; p < kParams; ++p) {
        std::string name = "Param" + std::to_string(p), value = Value(q, p);
        sql.SetProcCmd("OrnQueryInputParamInsert");
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@NumParam", &p);
        sql.SetParam("@NameParam", name.c_str());
        sql.SetParam("@Value", value.c_str());
        if (sql.ExecProc() != 1) {
            Lang(sql, "rollback transaction QUERY_TRNS");
            return false;
        }
    }
    if (stored) *stored = id;
    return !commit || Lang(sql, "commit transaction QUERY_TRNS") == 1;
}

int LoadThroughProcedures(MarvoSql& sql, long id) {
    long header = 1;
    sql.SetProcCmd("OrnQuerySelect");
    sql.SetParam("@ID", &id);
    sql.SetParam("@LoadHeader", &header);
    sql.SetParam("@NameParam", "");
    if (!sql.Send()) return -1;
    bool awaitHeader = true;
    int params = 0;
    long cols[16];
    char answer[256], iban[51], name[31], value[256];
    long num = 0;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        if (awaitHeader) {
            for (int i = 0; i < 16; ++i) {
                if (i == 12)
                    sql.Bind(answer, 255);
                else if (i == 14)
                    sql.Bind(iban, 50);
                else
                    sql.Bind(&cols[i]);
            }
        } else {
            sql.Bind(&num), sql.Bind(name, 30), sql.Bind(value, 255);
        }
        while (sql.Fetch()) {
            if (awaitHeader)
                awaitHeader = false;
            else
                ++params;
        }
    }
    return sql.GetReturnValue() == 1 ? params : -1;
}

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The plain statements' store and load, each a function of its own so that a
// profiler (valgrind --tool=callgrind) tells them apart.
[[gnu::noinline]] void PlainStore(sqlite3* db, sqlite3_stmt* q, sqlite3_stmt* p, int queries) {
    for (int i = 1; i <= queries; ++i) {
        Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        sqlite3_bind_int(q, 1, i);
        Check(sqlite3_step(q), db);
        sqlite3_reset(q);
        for (int n = 0; n < kParams; ++n) {
            std::string name = "Param" + std::to_string(n), value = Cp1251ToUtf8(Value(i, n));
            sqlite3_bind_int(p, 1, i);
            sqlite3_bind_int(p, 2, n);
            sqlite3_bind_text(p, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(p, 4, value.c_str(), -1, SQLITE_TRANSIENT);
            Check(sqlite3_step(p), db);
            sqlite3_reset(p);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
}

// The rows read back, the parameters' count.
[[gnu::noinline]] long PlainLoad(sqlite3_stmt* h, sqlite3_stmt* s, int queries) {
    long rows = 0;
    for (int i = 1; i <= queries; ++i) {
        sqlite3_bind_int(h, 1, i);
        while (sqlite3_step(h) == SQLITE_ROW) {
        }
        sqlite3_reset(h);
        sqlite3_bind_int(s, 1, i);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string v = Utf8ToCp1251(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            rows += !v.empty();
        }
        sqlite3_reset(s);
    }
    return rows;
}

struct Plain {
    Span store, load;
};

Plain PlainSqlite(const std::string& file, int queries, const char* synchronous) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db), db);
    Check(sqlite3_exec(db,
                       ("PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::string(synchronous)).c_str(),
                       nullptr, nullptr, nullptr),
          db);
    Check(sqlite3_exec(
              db,
              "CREATE TABLE Q(ID INTEGER PRIMARY KEY, QueryType, AccBalance, AccClient, AccKey, Status, "
              "DateTimeIn); CREATE TABLE P(QueryID, NumParam, NameParam, Value, PRIMARY KEY(QueryID, "
              "NumParam))",
              nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt *q = nullptr, *p = nullptr, *h = nullptr, *s = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Q VALUES (?, 9, 3012, 12345678, 9, 16, "
                             "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))",
                             -1, &q, nullptr),
          db);
    Check(sqlite3_prepare_v2(db, "INSERT INTO P VALUES (?, ?, ?, ?)", -1, &p, nullptr), db);
    Check(sqlite3_prepare_v2(db, "SELECT * FROM Q WHERE ID = ?", -1, &h, nullptr), db);
    Check(sqlite3_prepare_v2(db,
                             "SELECT NumParam, NameParam, Value FROM P WHERE QueryID = ? ORDER BY NumParam",
                             -1, &s, nullptr),
          db);
    Plain t;
    Stopwatch watch;
    PlainStore(db, q, p, queries);
    t.store = watch.Stop();
    watch = Stopwatch();
    const long rows = PlainLoad(h, s, queries);
    t.load = watch.Stop();
    if (rows != static_cast<long>(queries) * kParams) std::fprintf(stderr, "plain load lost rows\n");
    sqlite3_finalize(q);
    sqlite3_finalize(p);
    sqlite3_finalize(h);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return t;
}

// Seconds per commit of one status change, as the mail session marks a query sent.
double MarkCommits(const std::string& file, int commits, const char* synchronous) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db), db);
    Check(sqlite3_exec(db,
                       ("PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::string(synchronous) +
                        "; CREATE TABLE Q(ID INTEGER PRIMARY KEY, Status); INSERT INTO Q VALUES (1, 17)")
                           .c_str(),
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* u = nullptr;
    Check(sqlite3_prepare_v2(db, "UPDATE Q SET Status = ? WHERE ID = 1", -1, &u, nullptr), db);
    const auto start = Clock::now();
    for (int i = 0; i < commits; ++i) {
        sqlite3_bind_int(u, 1, i % 2 ? 18 : 17);
        Check(sqlite3_step(u), db); // autocommit: one transaction each
        sqlite3_reset(u);
    }
    const double s = Seconds(start) / commits;
    sqlite3_finalize(u);
    sqlite3_close(db);
    return s;
}

// One round in a folder of its own under base: the procedures' store and
// load, the plain statements' under FULL and under NORMAL, and the status
// marks. False when something failed.
struct Round {
    Span store, load;
    Plain full, normal;
    double markFull = 0, markNormal = 0;
};

bool RunRound(int queries, const std::string& base, Round& r) {
    const std::string dir = MakeTempFolder(base);
    if (dir.empty()) {
        std::fprintf(stderr, "cannot make a folder in %s\n",
                     base.empty() ? "the temporary folder" : base.c_str());
        return false;
    }
    orn::path::SetProgramFolder(CString(dir.c_str()));
    bool ok = true;
    {
        MarvoSql sql;
        if (!sql.CreateConnect()) {
            std::fprintf(stderr, "cannot open the database in %s\n", dir.c_str());
            ok = false;
        }
        Stopwatch watch;
        for (int i = 0; ok && i < queries; ++i)
            if (!StoreThroughProcedures(sql, i)) {
                std::fprintf(stderr, "storing query %d failed: %s\n", i,
                             Cp1251ToUtf8(std::string_view(sql.GetReturnMess())).c_str());
                ok = false;
            }
        r.store = watch.Stop();
        watch = Stopwatch();
        for (long id = 1; ok && id <= queries; ++id)
            if (LoadThroughProcedures(sql, id) != kParams) {
                std::fprintf(stderr, "loading query %ld failed\n", id);
                ok = false;
            }
        r.load = watch.Stop();
    }
    if (ok) {
        r.full = PlainSqlite(dir + "/full.db", queries, "FULL");
        r.normal = PlainSqlite(dir + "/normal.db", queries, "NORMAL");
        const int marks = std::max(100, std::min(queries, 2000));
        r.markFull = MarkCommits(dir + "/mark-full.db", marks, "FULL");
        r.markNormal = MarkCommits(dir + "/mark-normal.db", marks, "NORMAL");
    }
    std::filesystem::remove_all(dir);
    return ok;
}

void CheckPg(PGresult* res, PGconn* c) {
    ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(c));
        std::exit(1);
    }
}

// An office's database on the server, made as scripts/make-database makes
// it, with one user besides its administrator, who logs on as himself.
struct Office {
    std::string name, user, password = "bench-user-1";
    long officer = 2;
};

const char* const kAdminPassword = "bench-admin-1";

// The installation in dir on the office's database, without a login of its
// own: each connection logs on as a user of the office.
bool UseOffice(const orn::db::ServerSettings& server, const std::string& dir, const Office& office) {
    FILE* ini = std::fopen((dir + "/Setup.ini").c_str(), "w");
    if (!ini) return false;
    std::fprintf(ini, "[Database]\nKind=PostgreSQL\nHost=%s\nPort=%d\nName=%s\nSSLMode=disable\n",
                 server.host.c_str(), server.port, office.name.c_str());
    std::fclose(ini);
    orn::path::SetProgramFolder(CString(dir.c_str()));
    return true;
}

// The office's database (a copy of the template) with its roles, its
// administrator and the user. False when it cannot be made.
bool MakeOffice(const orn::db::ServerSettings& server, const std::string& from, const std::string& dir,
                Office& office) {
    const std::string admin = office.name + "_adm";
    office.user = office.name + "_u";
    try {
        orn::db::CreateServerDatabase(server, office.name, from);
        orn::db::MakeOfficeDatabase(server, office.name, admin, kAdminPassword);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "postgresql: %s\n", e.what());
        return false;
    }
    if (!UseOffice(server, dir, office)) return false;
    MarvoSql sql;
    if (!sql.CreateConnect(nullptr, nullptr, admin.c_str(), kAdminPassword)) {
        std::fprintf(stderr, "the office's administrator cannot log on: %s\n",
                     MarvoSql::ConnectRefusal().c_str());
        return false;
    }
    sql.SetProcCmd("AddUser");
    sql.SetParam("@login_name", office.user.c_str());
    sql.SetParam("@passwd", office.password.c_str());
    bool ok = sql.ExecProc() == 1;
    if (ok) {
        sql.SetProcCmd("OfficersInsert");
        sql.SetParam("@Officer", &office.officer);
        sql.SetParam("@LoginName", office.user.c_str());
        sql.SetParam("@Name", "Bench");
        ok = sql.ExecProc() == 1;
    }
    if (!ok)
        std::fprintf(stderr, "the office's user cannot be made: %s\n",
                     Cp1251ToUtf8(std::string_view(sql.GetReturnMess())).c_str());
    sql.ShutConnection();
    return ok;
}

void DropOffice(const orn::db::ServerSettings& server, const Office& office) {
    try {
        orn::db::DropServerDatabase(server, office.name);
        orn::db::DropOfficeRoles(server, office.name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "postgresql: %s\n", e.what());
    }
}

// The plain statements' store and load on the server: the user's own login
// writes the same rows into the same tables, under the same row policies,
// as one client by hand would (the ID drawn by the office's function in the
// insert itself), and reads them back.
Plain PlainPostgres(const orn::db::ServerSettings& server, const Office& office, int queries) {
    const std::string port = std::to_string(server.port);
    const char* keys[] = {"host",    "port", "user", "password", "dbname", "client_encoding",
                          "sslmode", nullptr};
    const char* values[] = {server.host.c_str(), port.c_str(), office.user.c_str(), office.password.c_str(),
                            office.name.c_str(), "UTF8",       "disable",           nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(c));
        std::exit(1);
    }
    auto exec = [&](const char* sql) {
        PGresult* r = PQexec(c, sql);
        CheckPg(r, c);
        PQclear(r);
    };
    auto prepare = [&](const char* n, const char* sql) {
        PGresult* r = PQprepare(c, n, sql, 0, nullptr);
        CheckPg(r, c);
        PQclear(r);
    };
    prepare("q",
            "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, ErrorType, "
            "ErrorCode, Status, DateTimeIn) VALUES (orn_take_query_id(), 9, 3012, 12345678, 9, $1, 0, 0, "
            "16, to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS.MS')) RETURNING ID");
    prepare("p",
            "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES ($1, $2, $3, $4)");
    prepare("h", "SELECT ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, ErrorCode, Status, "
                 "DateTimeSent, DateTimeIn, DateTimeAnswer, Officer FROM OrnQuery WHERE ID = $1");
    prepare("s", "SELECT NumParam, NameParam, Value FROM OrnQueryInputParam WHERE QueryID = $1 ORDER BY "
                 "NumParam");
    auto run = [&](const char* n, std::vector<std::string> args) {
        std::vector<const char*> v;
        for (auto& a : args)
            v.push_back(a.c_str());
        PGresult* r = PQexecPrepared(c, n, static_cast<int>(v.size()), v.data(), nullptr, nullptr, 0);
        CheckPg(r, c);
        return r;
    };
    std::vector<std::string> ids;
    Plain t;
    Stopwatch watch;
    for (int i = 1; i <= queries; ++i) {
        exec("BEGIN");
        PGresult* r = run("q", {std::to_string(office.officer)});
        ids.emplace_back(PQgetvalue(r, 0, 0));
        PQclear(r);
        for (int n = 0; n < kParams; ++n)
            PQclear(run("p", {ids.back(), std::to_string(n), "Param" + std::to_string(n),
                              Cp1251ToUtf8(Value(i, n))}));
        exec("COMMIT");
    }
    t.store = watch.Stop();
    watch = Stopwatch();
    long rows = 0;
    for (const std::string& id : ids) {
        PQclear(run("h", {id}));
        PGresult* r = run("s", {id});
        for (int k = 0; k < PQntuples(r); ++k)
            rows += !Utf8ToCp1251(PQgetvalue(r, k, 2)).empty();
        PQclear(r);
    }
    t.load = watch.Stop();
    if (rows != static_cast<long>(queries) * kParams) std::fprintf(stderr, "plain load lost rows\n");
    PQfinish(c);
    return t;
}

struct ServerRound {
    Span store, load;
    Plain plain;
    long fastLocks = -1, sharedLocks = -1; // a store's, before its commit
};

// The locks one store's transaction holds on the server before its commit:
// those on the session's own fast path and those in the shared lock table,
// whose partitions every session locks at each lock and release. Given by
// the server's pg_locks, as the same connection sees it (but the count's own
// lock of pg_locks).
bool CountStoreLocks(MarvoSql& sql, long officer, long& fast, long& shared) {
    if (!StoreThroughProcedures(sql, 0, officer, nullptr, false)) return false;
    sql.SetLangCmd("SELECT count(*) FILTER (WHERE fastpath), count(*) FILTER (WHERE NOT fastpath) FROM "
                   "pg_catalog.pg_locks WHERE pid = pg_catalog.pg_backend_pid() AND granted AND relation IS "
                   "DISTINCT FROM 'pg_catalog.pg_locks'::pg_catalog.regclass");
    bool ok = sql.Send();
    while (ok && sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        sql.Bind(&fast), sql.Bind(&shared);
        while (sql.Fetch()) {
        }
    }
    return Lang(sql, "rollback transaction QUERY_TRNS") == 1 && ok && fast >= 0;
}

// One round on the server: an office's database for the procedures, another
// for the plain statements, both dropped after.
bool RunServerRound(const orn::db::ServerSettings& server, int queries, const std::string& base, int n,
                    ServerRound& r) {
    const std::string dir = MakeTempFolder(base);
    if (dir.empty()) return false;
    const std::string tag = std::to_string(getpid()) + "_" + std::to_string(n);
    const std::string from = "orn_bench_template_" + std::to_string(getpid());
    Office mine, plain;
    mine.name = "orn_bench_" + tag;
    plain.name = "orn_bench_plain_" + tag;
    bool ok = true;
    try {
        orn::db::EnsureServerDatabase(server, from);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "postgresql: %s\n", e.what());
        ok = false;
    }
    ok = ok && MakeOffice(server, from, dir, mine) && MakeOffice(server, from, dir, plain) &&
         UseOffice(server, dir, mine);
    {
        MarvoSql sql;
        if (ok && !sql.CreateConnect(nullptr, nullptr, mine.user.c_str(), mine.password.c_str())) {
            std::fprintf(stderr, "the office's user cannot log on: %s\n", MarvoSql::ConnectRefusal().c_str());
            ok = false;
        }
        std::vector<long> ids;
        Stopwatch watch;
        for (int i = 0; ok && i < queries; ++i) {
            long id = 0;
            if (!StoreThroughProcedures(sql, i, mine.officer, &id)) {
                std::fprintf(stderr, "storing query %d failed: %s\n", i,
                             Cp1251ToUtf8(std::string_view(sql.GetReturnMess())).c_str());
                ok = false;
            }
            ids.push_back(id);
        }
        r.store = watch.Stop();
        watch = Stopwatch();
        for (size_t i = 0; ok && i < ids.size(); ++i)
            if (LoadThroughProcedures(sql, ids[i]) != kParams) {
                std::fprintf(stderr, "loading query %ld failed\n", ids[i]);
                ok = false;
            }
        r.load = watch.Stop();
        if (ok && !CountStoreLocks(sql, mine.officer, r.fastLocks, r.sharedLocks)) {
            std::fprintf(stderr, "the store's locks could not be counted: %s\n",
                         Cp1251ToUtf8(std::string_view(sql.GetReturnMess())).c_str());
            ok = false;
        }
    }
    if (ok) r.plain = PlainPostgres(server, plain, queries);
    DropOffice(server, mine);
    DropOffice(server, plain);
    std::filesystem::remove_all(dir);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const int queries = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string base = argc > 2 ? argv[2] : "";
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    Round best;
    for (int n = 0; n < rounds; ++n) {
        Round r;
        if (!RunRound(queries, base, r)) return 1;
        if (n == 0) {
            best = r;
            continue;
        }
        best.store = Best(best.store, r.store);
        best.load = Best(best.load, r.load);
        best.full.store = Best(best.full.store, r.full.store);
        best.full.load = Best(best.full.load, r.full.load);
        best.normal.store = Best(best.normal.store, r.normal.store);
        best.normal.load = Best(best.normal.load, r.normal.load);
        best.markFull = std::min(best.markFull, r.markFull);
        best.markNormal = std::min(best.markNormal, r.markNormal);
    }

    auto per = [&](double s) { return s * 1e6 / queries; };
    auto row = [&](const char* what, Span st, Span ld) {
        std::printf("%-36s %9.1f (%7.1f) %9.1f (%7.1f)\n", what, per(st.wall), per(st.cpu), per(ld.wall),
                    per(ld.cpu));
    };
    std::printf("%d queries of %d parameters, best of %d rounds (processor time in brackets)\n", queries,
                kParams, rounds);
    std::printf("%-36s %19s %19s\n", "", "store us/q", "load us/q");
    row("procedures through MarvoSql (FULL)", best.store, best.load);
    row("plain SQLite statements, FULL", best.full.store, best.full.load);
    std::printf("%-36s %9.2f (%7.2f) %9.2f (%7.2f)\n", "ratio", best.store.wall / best.full.store.wall,
                best.store.cpu / best.full.store.cpu, best.load.wall / best.full.load.wall,
                best.load.cpu / best.full.load.cpu);
    row("plain SQLite statements, NORMAL", best.normal.store, best.normal.load);
    std::printf("commits of one status mark: FULL %.1f us, NORMAL %.1f us each (FULL costs %.1f us more)\n",
                best.markFull * 1e6, best.markNormal * 1e6, (best.markFull - best.markNormal) * 1e6);
    std::printf("RESULT database_store %d %.6f %.6f %.2f\n", queries, best.store.wall, best.full.store.wall,
                best.store.wall / best.full.store.wall);
    std::printf("RESULT database_load %d %.6f %.6f %.2f\n", queries, best.load.wall, best.full.load.wall,
                best.load.wall / best.full.load.wall);

    orn::db::ServerSettings server;
    if (!ServerFromEnvironment(server)) {
        std::printf("PostgreSQL: no server named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT, ORN_TEST_PG_USER; "
                    "scripts/pg-cluster start makes one)\n");
        return 0;
    }
    ServerRound pg;
    for (int n = 0; n < rounds; ++n) {
        ServerRound r;
        if (!RunServerRound(server, queries, base, n, r)) return 1;
        if (n == 0) {
            pg = r;
            continue;
        }
        pg.store = Best(pg.store, r.store);
        pg.load = Best(pg.load, r.load);
        pg.plain.store = Best(pg.plain.store, r.plain.store);
        pg.plain.load = Best(pg.plain.load, r.plain.load);
    }
    try {
        orn::db::DropServerDatabase(server, "orn_bench_template_" + std::to_string(getpid()));
    } catch (const std::exception&) {
    }
    std::printf("PostgreSQL on %s:%d\n", server.host.c_str(), server.port);
    row("procedures through MarvoSql", pg.store, pg.load);
    row("plain libpq statements", pg.plain.store, pg.plain.load);
    std::printf("%-36s %9.2f (%7.2f) %9.2f (%7.2f)\n", "ratio", pg.store.wall / pg.plain.store.wall,
                pg.store.cpu / pg.plain.store.cpu, pg.load.wall / pg.plain.load.wall,
                pg.load.cpu / pg.plain.load.cpu);
    std::printf("locks a store's transaction holds before its commit: %ld (%ld on the session's fast path, "
                "%ld in the shared lock table)\n",
                pg.fastLocks + pg.sharedLocks, pg.fastLocks, pg.sharedLocks);
    std::printf("RESULT database_pg_store %d %.6f %.6f %.2f\n", queries, pg.store.wall, pg.plain.store.wall,
                pg.store.wall / pg.plain.store.wall);
    std::printf("RESULT database_pg_load %d %.6f %.6f %.2f\n", queries, pg.load.wall, pg.plain.load.wall,
                pg.load.wall / pg.plain.load.wall);
    return 0;
}
