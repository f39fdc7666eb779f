// The exchange of every officer's documents on an office's database server:
// the mail engine in its all-officers mode and the agent send the whole
// office's signed orders and store the bank's answers to them, also those of
// types the sending user's rights hide. Row-level security keeps those rows
// from the user's own reads; where it hides the query, the procedures of the
// exchange ask the owner's functions of schema_serverrights.cpp, which serve
// a user who holds the mail's task and only what each step needs. On the
// embedded database the procedures read the tables as ever.
#pragma once
#include <cstdint>

#include "../pgsql.h"
#include "../serverrights.h"
#include "../visibility.h"
#include "common.h"

namespace orn::db {

// Whether the database is an office's server whose users log on as
// themselves: read once a session.
inline bool ExchangeOnServer(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return false;
    if (pg->OfficeLogins() < 0) pg->OfficeLogins() = HasServerLogins(db) ? 1 : 0;
    return pg->OfficeLogins() == 1;
}

// Whether the user's own rights let him read the live query (its text,
// signatures and answers), asked on a server: a query whose header his
// lists give him and whose type he may not view is the exchange's too.
inline bool QueryShown(Database& db, int64_t id) {
    static const std::string read =
        "SELECT 1 FROM OrnQuery q WHERE q.ID = ? AND " + QueryReadBy("q", "orn_rights_officer()");
    Statement st(db, ExchangeOnServer(db) ? read : std::string("SELECT 1 FROM OrnQuery WHERE ID = ?"));
    st.Bind(1, id);
    return st.Step();
}

// Whether the exchange's functions serve the query his rights hide.
inline bool ExchangeReaches(Database& db, int64_t id) {
    if (!ExchangeOnServer(db)) return false;
    Statement st(db, "SELECT 1 FROM orn_exchange_queries(?)");
    st.Bind(1, id);
    return st.Step();
}

} // namespace orn::db
