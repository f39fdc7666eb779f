// Stores 10,000 queries of 30 parameters each through the stored procedures
// (one "QUERY_TRNS" transaction per query, as the forms store them) and loads
// them back through OrnQuerySelect; then writes and reads the same rows with
// plain SQLite statements in a database of its own, with the database's
// durability (WAL, synchronous FULL: a commit is on the disk when it returns)
// and with synchronous NORMAL (a commit may be lost on a power cut). Prints
// the time per query of each, their ratio, and what one commit of a status
// mark alone costs under each setting: the price of FULL.
//
// The folder decides what a sync costs: give one on the disk the
// installation would use (the default, $TMPDIR or /tmp, may be in memory).
//
//   database_bench [queries] [folder]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kParams = 30;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

std::string Value(int q, int p) {
    return "Значение параметра " + std::to_string(p) + " запроса " + std::to_string(q); // CP1251
}

long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

bool StoreThroughProcedures(MarvoSql& sql, int q) {
    Lang(sql, "begin transaction QUERY_TRNS");
    long type = 9, status = 16, bal = 3012, cli = 12345678, key = 9, id = 0;
    sql.SetProcCmd("OrnQueryHeaderInsert");
    sql.SetParam("@QueryType", &type);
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
    return Lang(sql, "commit transaction QUERY_TRNS") == 1;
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

struct Plain {
    double store = 0, load = 0;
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
    auto start = Clock::now();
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
    t.store = Seconds(start);
    start = Clock::now();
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
    t.load = Seconds(start);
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

} // namespace

int main(int argc, char** argv) {
    int queries = argc > 1 ? std::atoi(argv[1]) : 10000;
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(argc > 2 ? argv[2] : tmp && *tmp ? tmp : "/tmp") + "/orn-bench-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "cannot make a folder in %s\n", tmpl.c_str());
        return 1;
    }
    std::string dir = tmpl;
    orn::path::SetProgramFolder(CString(dir.c_str()));

    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "cannot open the database in %s\n", dir.c_str());
        return 1;
    }
    auto start = Clock::now();
    for (int i = 0; i < queries; ++i)
        if (!StoreThroughProcedures(sql, i)) {
            std::fprintf(stderr, "storing query %d failed: %s\n", i,
                         Cp1251ToUtf8(std::string_view(sql.GetReturnMess())).c_str());
            return 1;
        }
    double store = Seconds(start);
    start = Clock::now();
    for (long id = 1; id <= queries; ++id)
        if (LoadThroughProcedures(sql, id) != kParams) {
            std::fprintf(stderr, "loading query %ld failed\n", id);
            return 1;
        }
    double load = Seconds(start);
    sql.ShutConnection();

    Plain full = PlainSqlite(dir + "/full.db", queries, "FULL");
    Plain normal = PlainSqlite(dir + "/normal.db", queries, "NORMAL");
    const int marks = std::max(100, std::min(queries, 2000));
    const double markFull = MarkCommits(dir + "/mark-full.db", marks, "FULL");
    const double markNormal = MarkCommits(dir + "/mark-normal.db", marks, "NORMAL");
    std::filesystem::remove_all(dir);

    auto per = [&](double s) { return s * 1e6 / queries; };
    std::printf("%d queries of %d parameters\n", queries, kParams);
    std::printf("%-36s %12s %12s\n", "", "store us/q", "load us/q");
    std::printf("%-36s %12.1f %12.1f\n", "procedures through MarvoSql (FULL)", per(store), per(load));
    std::printf("%-36s %12.1f %12.1f\n", "plain SQLite statements, FULL", per(full.store), per(full.load));
    std::printf("%-36s %12.2f %12.2f\n", "ratio", store / full.store, load / full.load);
    std::printf("%-36s %12.1f %12.1f\n", "plain SQLite statements, NORMAL", per(normal.store),
                per(normal.load));
    std::printf(
        "%d commits of one status mark: FULL %.1f us, NORMAL %.1f us each (FULL costs %.1f us more)\n", marks,
        markFull * 1e6, markNormal * 1e6, (markFull - markNormal) * 1e6);
    std::printf("RESULT database_store %d %.6f %.6f %.2f\n", queries, store, full.store, store / full.store);
    std::printf("RESULT database_load %d %.6f %.6f %.2f\n", queries, load, full.load, load / full.load);
    return 0;
}
