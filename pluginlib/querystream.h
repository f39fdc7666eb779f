// The row stream of the query list procedures (OrnQueryList and its kin): a
// header row of each query, then its parameter rows closed by a row numbered
// -1. The first kind of connection gives the header and the parameters in
// results of their own; the other kind gives both in one result.
#pragma once
#include <cstdio>

#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "squery.h"

// One header row of the list procedures.
struct sQueryHeaderRow {
    long id = 0, type = 0, bal = 0, cli = 0, key = 0, errType = 0, err = 0, state = 0;
    Date send{0L}, create{0L}, answer{0L};
    long officer = 0;
    char answerText[256] = {};
    long sign = 0;
    char iban[51] = {};
    long curr = 0;
    // Whether the row carries the signature state (the lists of one status,
    // OrnQueryListStatus, leave it out).
    bool signColumn = true;

    void Bind(MarvoSql& sql) {
        sql.Bind(&id), sql.Bind(&type), sql.Bind(&bal), sql.Bind(&cli), sql.Bind(&key), sql.Bind(&errType);
        sql.Bind(&err), sql.Bind(&state), sql.Bind(&send), sql.Bind(&create), sql.Bind(&answer);
        sql.Bind(&officer), sql.Bind(answerText, 255);
        if (signColumn) sql.Bind(&sign);
        sql.Bind(iban, 50), sql.Bind(&curr);
    }
    // The header fields of a query record (its type name is the caller's).
    void Fill(CLIENT_SQUERY::sQuery& q) const {
        q.ID = id, q.QueryType = type;
        q.Account = Account(bal, cli, key);
        q.Err.ErrorType = errType, q.Err.Error = err, q.Err.Status = state;
        q.DateSend = send, q.DateCreate = create, q.DateAnswer = answer;
        q.Officer = officer;
        std::snprintf(q.AnswerText, sizeof q.AnswerText, "%s", answerText);
        q.SignState = sign;
        q.IBAN.Set(iban);
        q.Curr = curr;
    }
};

struct sQueryParamRow {
    long num = 0;
    char name[32] = {};
    char value[257] = {};
    void Bind(MarvoSql& sql) { sql.Bind(&num), sql.Bind(name, 31), sql.Bind(value, 256); }
};

// Reads the rows of a list procedure: onHeader for each query's header,
// onParam for its parameter rows, onEnd at its closing row.
template <class H, class P, class E>
void ReadQueryRows(MarvoSql& sql, bool ado, H onHeader, P onParam, E onEnd, bool signColumn = true) {
    sQueryHeaderRow h;
    h.signColumn = signColumn;
    sQueryParamRow p;
    bool headerNext = true;
    if (!sql.Send()) return;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        const bool header = headerNext || ado;
        if (header) h.Bind(sql);
        if (!headerNext || ado) p.Bind(sql);
        while (sql.Fetch()) {
            if (headerNext) {
                onHeader(h);
                headerNext = false;
                // The first kind gives the header alone in its result.
                if (!ado) break;
                continue;
            }
            if (p.num == -1) {
                onEnd();
                headerNext = true;
                if (!ado) break;
            } else {
                onParam(p);
            }
        }
        // A header result is over: the parameters come in the next one.
    }
}
