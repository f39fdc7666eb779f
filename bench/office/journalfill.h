// The journal filled with 100,000 orders at once, for the office's benchmarks
// that measure a store against a journal that years of use have filled.
#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "database/database.h"
#include "platform/win/codepage.h"

namespace orn::bench {

constexpr int kJournal = 100000;

// The journal filled with orders that are not the round's: numbered, with a
// few parameters each, written at once by the engine's own statements.
inline const char* const kFillOrders =
    "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status, "
    "DateTimeIn) SELECT 1000000 + i, 9, 3012, 12345678, 9, 1, 1, '2026-01-05 10:00:00.000' "
    "FROM fill";
inline const char* const kFillParams =
    "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) SELECT "
    "1000000 + i, k, CASE k WHEN 0 THEN 'N_plt' WHEN 1 THEN 'Summa' ELSE 'Naznach' END, "
    "CASE k WHEN 0 THEN CAST(5000000 + i AS TEXT) WHEN 1 THEN '100.00' "
    "ELSE 'оплата по счету' END FROM fill, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL "
    "SELECT 2) ks";

inline bool FillSqlite(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
    // Programs that share the file may be writing: the fill waits its turn.
    sqlite3_busy_timeout(db, orn::db::kBusyTimeoutMs);
    const std::string fill =
        "WITH RECURSIVE fill(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM fill WHERE i < " +
        std::to_string(kJournal) + ") ";
    const std::string sql =
        "BEGIN; " + fill + kFillOrders + "; " + fill + Cp1251ToUtf8(kFillParams) + "; COMMIT";
    char* err = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "sqlite: %s\n", err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return ok;
}

inline bool FillServer(const orn::db::ServerSettings& s, const std::string& name) {
    const std::string port = std::to_string(s.port);
    const char* keys[] = {"host", "port", "user", "dbname", "client_encoding", nullptr};
    const char* values[] = {s.host.c_str(), port.c_str(), s.user.c_str(), name.c_str(), "UTF8", nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    const std::string fill = "WITH fill(i) AS (SELECT generate_series(1, " + std::to_string(kJournal) + ")) ";
    const std::string sql =
        "BEGIN; " + fill + kFillOrders + "; " + fill + Cp1251ToUtf8(kFillParams) + "; COMMIT; ANALYZE";
    PGresult* res = PQstatus(c) == CONNECTION_OK ? PQexec(c, sql.c_str()) : nullptr;
    const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok) std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(c));
    if (res) PQclear(res);
    PQfinish(c);
    return ok;
}

} // namespace orn::bench
