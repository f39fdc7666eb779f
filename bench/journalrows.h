// What the journal benchmarks store and read: an SQL command on the
// benchmark's connection, four parameters for every stored query, and the
// columns of the raw select that reads the rows as the journal does.
#pragma once

#include <cstdio>

#include "platform/marvosql/marvosql.h"

namespace orn::bench {

inline long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

// A letter's four parameters (subject, text, date, sum) for every query stored.
inline void StoreFourParams(MarvoSql& sql) {
    const char* names[] = {"Subject", "Text", "Date", "Summa"};
    for (int p = 0; p < 4; ++p) {
        char text[512];
        std::snprintf(
            text, sizeof text,
            "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) SELECT ID, %d, '%s', "
            "CASE %d WHEN 0 THEN 'Письмо ' || ID WHEN 1 THEN 'Текст письма ' || ID WHEN 2 THEN "
            "'01.02.2026' ELSE (ID %% 1000) || '.50' END FROM OrnQuery",
            p + 1, names[p], p);
        Lang(sql, text);
    }
}

// The headers and parameters of the queries as the journal reads them; a
// condition and "ORDER BY q.ID, p.NumParam" follow.
#define ORN_BENCH_JOURNAL_ROWS                                                                               \
    "SELECT q.ID, q.QueryType, q.AccBalance, q.AccClient, q.AccKey, q.ErrorType, q.ErrorCode, "              \
    "q.Status, q.DateTimeSent, q.DateTimeIn, q.DateTimeAnswer, q.Officer, q.Answer, q.SignState, "           \
    "p.NumParam, p.NameParam, p.Value FROM OrnQuery q JOIN OrnQueryInputParam p ON p.QueryID = q.ID "

} // namespace orn::bench
