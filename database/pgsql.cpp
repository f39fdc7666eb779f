#include "pgsql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <poll.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>

namespace orn::db {

namespace {
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The server's notices (a table that already exists and the like) are not
// the program's output.
void Quiet(void*, const char*) {}
} // namespace

int PgErrorCode(const char* state) {
    std::string s = state ? state : "";
    if (s == "40001" || s == "40P01") return kPgConflict;
    if (s == "55P03" || s == "57014") return SQLITE_BUSY;
    if (s == "23505") return SQLITE_CONSTRAINT_UNIQUE;
    if (s.rfind("23", 0) == 0) return SQLITE_CONSTRAINT;
    if (s.rfind("08", 0) == 0) return SQLITE_IOERR;
    return SQLITE_ERROR;
}

bool IsPgConflict(int code) {
    return code == kPgConflict;
}

// ---------------------------------------------------------------- PgConnection

PgConnection::PgConnection(const ServerSettings& s) {
    const std::string port = s.port ? std::to_string(s.port) : std::string();
    const char* keys[] = {"host",
                          "port",
                          "dbname",
                          "user",
                          "password",
                          "sslmode",
                          "sslrootcert",
                          "application_name",
                          "client_encoding",
                          "connect_timeout",
                          nullptr};
    const char* values[] = {s.host.c_str(),
                            port.c_str(),
                            s.database.c_str(),
                            s.user.c_str(),
                            s.password.c_str(),
                            s.sslmode.empty() ? "prefer" : s.sslmode.c_str(),
                            s.sslrootcert.c_str(),
                            "OrnClient",
                            "UTF8",
                            "15",
                            nullptr};
    // Empty values leave libpq's defaults (the environment, the local socket).
    m_conn = PQconnectdbParams(keys, values, 0);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        std::string msg = m_conn ? Trimmed(PQerrorMessage(m_conn)) : "out of memory";
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DbError(SQLITE_CANTOPEN, "cannot connect to the database server: " + msg);
    }
    PQsetNoticeProcessor(m_conn, Quiet, nullptr);
    m_role = s.role;
    SetUpSession();
}

namespace {
// A failure that says the connection itself is gone (the server went away,
// its connections were cut, it is shutting down or starting up), not that a
// statement was refused.
bool ConnectionGone(pg_conn* conn, PGresult* res) {
    if (PQstatus(conn) == CONNECTION_BAD) return true;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    if (!state) return false;
    const std::string s = state;
    return s.rfind("08", 0) == 0 || s == "57P01" || s == "57P02" || s == "57P03";
}

bool Succeeded(PGresult* res) {
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}
} // namespace

namespace {
// What changes when the server starts again, after a crash too (its crash
// recovery keeps the postmaster but resets the shared statistics): a
// transaction ID the server gives out may be given out again only after one.
constexpr const char* kStartedSql =
    "SELECT pg_catalog.pg_postmaster_start_time()::text || ' ' || "
    "coalesce((SELECT stats_reset FROM pg_catalog.pg_stat_bgwriter)::text, '')";
} // namespace

void PgConnection::SetUpSession() {
    // The dates the database writes are this workstation's local time, as
    // the embedded database writes them.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long off = local.tm_gmtoff / 60;
    char zone[96];
    std::snprintf(zone, sizeof zone, "SET TIME ZONE INTERVAL '%c%02ld:%02ld' HOUR TO MINUTE;\n",
                  off < 0 ? '-' : '+', (off < 0 ? -off : off) / 60, (off < 0 ? -off : off) % 60);
    std::string text = zone;
    // A writer waits for the write lock as long as the embedded engine waits
    // for its file, then is told the database is busy.
    text += "SET lock_timeout = " + std::to_string(kBusyTimeoutMs) + ";\n";
    // Every statement takes the plan made at its first run on the session:
    // the row policies make a plan cost tens of milliseconds, and the server
    // would make a new one for each of a statement's first five runs, every
    // store, check and read of a workstation's first ones.
    text += "SET plan_cache_mode = force_generic_plan;\n";
    // The server compiles a statement whose estimated cost passes its
    // threshold to machine code at every run, not once with its plan: a
    // signing rule's statement through the row policies took hundreds of
    // milliseconds to compile (seconds once the tables grew) where it runs in
    // one. No statement of the program gains from it.
    text += "SET jit = off;\n";
    // A session that takes a role makes and calls that role's own objects:
    // it finds them in public, after the server's own (searched first when
    // the path does not list them), whatever path its login's options pinned.
    if (!m_role.empty()) text += "SET ROLE " + QuoteName(m_role) + ";\nSET search_path = public, pg_temp;\n";
    text += kStartedSql;
    // In one round trip, and never inside a transaction put off (a rollback
    // of it would take the settings back): that begins with the next statement.
    PGresult* res = Sent([&] { return PQexec(m_conn, text.c_str()); }, true);
    if (!Succeeded(res)) Fail(res);
    m_started = PQntuples(res) == 1 && !PQgetisnull(res, 0, 0) ? PQgetvalue(res, 0, 0) : "";
    PQclear(res);
}

void PgConnection::Reconnect() {
    PQreset(m_conn);
    if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF) PQexitPipelineMode(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw DbError(DbError::kConnectionGone,
                      "cannot connect to the database server: " + Trimmed(PQerrorMessage(m_conn)));
    // The new session knows none of the old one's prepared statements.
    for (auto& [text, p] : m_prepared) {
        p.ready = false;
        p.columns.clear();
    }
    // A transaction not begun on the old session yet begins on the new one.
    if (!m_beginLater) m_pending.clear();
    m_kept.kept = false;
    m_officeLogins = -1;
    m_xidReady = false;
    m_xid.clear();
    m_xidPolled = 0;
    m_doomed = false;
    m_lost = false;
    m_txOpen = false;
    // The set-up is a send of its own, outside any transaction: the begin
    // that the send which found the session broken carries goes after it.
    struct Carried {
        bool& flag;
        bool was;
        ~Carried() { flag = was; }
    } carried{m_sendingBegin, std::exchange(m_sendingBegin, false)};
    SetUpSession();
    if (m_testHook) m_testHook("session");
}

void PgConnection::NoteTransaction() {
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // Broken as the begin of a transaction went, its answer read or not:
        // the transaction began there, and is gone with the session.
        if (m_sendingBegin) m_txOpen = true;
        return;
    }
    const PGTransactionStatusType state = PQtransactionStatus(m_conn);
    if (state == PQTRANS_IDLE) m_txOpen = false;
    if (state == PQTRANS_INTRANS || state == PQTRANS_INERROR) m_txOpen = true;
}

void PgConnection::NoteSent(bool idle) {
    if (!m_testHook) return;
    m_testHook("sent");
    if (idle && m_txOpen) m_testHook("begun");
}

void PgConnection::NoteBreak() {
    if (!m_lost && m_txOpen && m_conn && PQstatus(m_conn) == CONNECTION_BAD) m_lost = true;
}

int PgConnection::BackendPid() const {
    return PQbackendPID(m_conn);
}

template <typename SendIt> PGresult* PgConnection::Sent(SendIt send, bool ahead) {
    // Broken with a transaction open on it since the last statement: nothing
    // of the transaction runs on a new session.
    NoteBreak();
    if (m_lost)
        throw DbError(DbError::kConnectionGone,
                      "the connection to the database server was lost inside a transaction: "
                      "nothing of the transaction was stored");
    // Broken since the last statement (outside a transaction, or the
    // transaction was rolled back since): made again first.
    if (PQstatus(m_conn) == CONNECTION_BAD) Reconnect();
    if (!ahead) SendPending();
    ++m_sends;
    const bool idle = PQtransactionStatus(m_conn) == PQTRANS_IDLE && !m_txOpen;
    auto answered = [this] {
        if (!m_testHook) return;
        // The session cut as its answer came: what followed the answer is
        // read, as libpq reads the session's end when it comes with it.
        m_testHook("answered");
        ReadWaiting();
    };
    PGresult* res = send();
    answered();
    NoteTransaction();
    NoteSent(idle);
    // A transaction's ID found is its own alone.
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE) m_xid.clear(), m_xidPolled = 0;
    if (Succeeded(res) || !ConnectionGone(m_conn, res)) {
        m_sendingBegin = false;
        return res;
    }
    if (!idle) {
        // What the transaction did is gone with the session: every statement
        // until its rollback is refused, so that none runs on a new session
        // as though the transaction went on.
        m_lost = true;
        m_sendingBegin = false;
        return res;
    }
    // Outside a transaction nothing of the statement was kept: it runs again
    // on a new session, with the begin of the transaction it began.
    if (res) PQclear(res);
    Reconnect();
    res = send();
    answered();
    NoteTransaction();
    NoteSent(idle);
    // Broken again: a transaction it began is gone as well.
    if (!Succeeded(res) && ConnectionGone(m_conn, res) && (m_sendingBegin || m_txOpen)) m_lost = true;
    m_sendingBegin = false;
    return res;
}

namespace {
// The open transaction's ID, none when it wrote nothing yet: prepared once a
// session, it follows a transaction's statements until it finds one.
constexpr const char* kXidPoll = "orn_xid";
constexpr const char* kXidSql = "SELECT pg_catalog.pg_current_xact_id_if_assigned()";
} // namespace

void PgConnection::Commit() {
    NoteBreak();
    // Lost before its commit could be sent: nothing of it was stored.
    if (m_lost) {
        m_pending.clear();
        throw DbError(DbError::kConnectionGone, "the connection to the database server was lost inside a "
                                                "transaction: nothing of the transaction was stored");
    }
    // The transaction's ID, by which a commit whose answer was lost is looked
    // up; none when it wrote nothing (nothing to lose then). Known already
    // when the look-up that followed the statements found it, or found none
    // after the last statement sent.
    std::string xid = m_xid;
    const bool known = !xid.empty() || (m_xidPolled != 0 && m_xidPolled == m_sends);
    if (!known && PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_INTRANS) {
        // The statements put off go with it: its answer is the last one's.
        std::string text;
        for (const std::string& one : TakeAhead())
            text += one + ";\n";
        text += kXidSql;
        PGresult* res = Sent([&] { return PQexec(m_conn, text.c_str()); }, true);
        if (!Succeeded(res)) Fail(res);
        if (PQntuples(res) == 1 && !PQgetisnull(res, 0, 0)) xid = PQgetvalue(res, 0, 0);
        PQclear(res);
    }
    m_xid.clear(), m_xidPolled = 0;
    // The server the transaction's session was on: its ID is this
    // transaction's only while that server runs.
    const std::string began = m_started;
    try {
        // With the statements still put off, in one round trip.
        Exec("COMMIT");
        return;
    } catch (const DbError& e) {
        if (e.SqliteCode() != DbError::kConnectionGone || xid.empty()) throw;
    }
    // The session broke after the commit was sent: what the server did with
    // it is read on a new session. A transaction still in progress there is
    // waited for (the server ends it once it sees its session gone).
    m_lost = false;
    m_doomed = false;
    m_txOpen = false;
    std::string why;
    for (int tries = 0; tries < 200; ++tries) {
        try {
            if (tries == 0 || PQstatus(m_conn) == CONNECTION_BAD) Reconnect();
        } catch (const DbError& e) {
            why = e.what();
            break;
        }
        // Started again since (or not known to have run on): the ID may have
        // been given to another's transaction, whatever the server says of it
        // but "aborted", which a commit of this one would have left no room for.
        const bool again = began.empty() || m_started != began;
        const char* values[] = {xid.c_str()};
        PGresult* res = PQexecParams(m_conn, "SELECT pg_catalog.pg_xact_status($1::xid8)", 1, nullptr, values,
                                     nullptr, nullptr, 0);
        if (!Succeeded(res)) {
            why = Trimmed(res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn));
            if (res) PQclear(res);
            if (PQstatus(m_conn) == CONNECTION_BAD) continue;
            break;
        }
        const std::string status =
            PQntuples(res) == 1 && !PQgetisnull(res, 0, 0) ? PQgetvalue(res, 0, 0) : "";
        PQclear(res);
        if (status == "aborted")
            throw DbError(DbError::kConnectionGone,
                          "the connection to the database server broke as the transaction committed: the "
                          "server rolled it back, nothing of it was stored");
        if (again) {
            why = "the database server started again since the transaction began, and the transaction ID " +
                  xid + " it knows may be another's";
            break;
        }
        if (status == "committed") return;
        if (status != "in progress") {
            why = "the server does not know the transaction " + xid;
            break;
        }
        struct timespec pause {
            0, 50 * 1000 * 1000
        };
        nanosleep(&pause, nullptr);
        why = "the server has not ended the transaction yet";
    }
    throw DbError(kPgCommitUnknown,
                  "the connection to the database server broke as the transaction committed, and whether it "
                  "was stored could not be read (" +
                      why + ")");
}

void PgConnection::ReadWaiting() {
    // What the server sent since (its last words, then the end of the
    // session), read without waiting.
    for (int reads = 0; reads < 8 && PQstatus(m_conn) == CONNECTION_OK; ++reads) {
        pollfd one{PQsocket(m_conn), POLLIN, 0};
        if (one.fd < 0 || poll(&one, 1, 0) <= 0) break;
        if (!PQconsumeInput(m_conn)) break;
    }
}

bool PgConnection::SessionGone() {
    NoteBreak();
    if (m_lost) return true;
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) return false;
    const PGTransactionStatusType was = PQtransactionStatus(m_conn);
    if (was != PQTRANS_INTRANS && was != PQTRANS_INERROR) return false;
    ReadWaiting();
    if (PQstatus(m_conn) != CONNECTION_BAD) return false;
    // As a statement that found it so would: nothing runs on a new session
    // as though the transaction went on.
    m_lost = true;
    return true;
}

bool PgConnection::Lost() const {
    return m_lost || (m_txOpen && PQstatus(m_conn) == CONNECTION_BAD);
}

void PgConnection::ExecNative(const std::string& sql) {
    PGresult* res = Sent([&] { return PQexec(m_conn, sql.c_str()); });
    ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) Fail(res);
    PQclear(res);
}

std::string PgConnection::QuoteName(const std::string& name) {
    char* q = PQescapeIdentifier(m_conn, name.c_str(), name.size());
    if (!q) throw DbError(SQLITE_ERROR, "a name the server cannot take: " + Trimmed(PQerrorMessage(m_conn)));
    std::string out = q;
    PQfreemem(q);
    return out;
}

std::string PgConnection::PasswordVerifier(const std::string& login, const std::string& password) {
    char* v = PQencryptPasswordConn(m_conn, password.c_str(), login.c_str(), "scram-sha-256");
    if (!v)
        throw DbError(SQLITE_ERROR, "the password cannot be prepared: " + Trimmed(PQerrorMessage(m_conn)));
    std::string out = v;
    PQfreemem(v);
    return out;
}

std::string PgConnection::Login() const {
    const char* u = PQuser(m_conn);
    return u ? u : "";
}

PgConnection::~PgConnection() {
    if (m_conn) PQfinish(m_conn);
}

bool PgConnection::Idle() const {
    // A broken connection holds no transaction, unless it broke inside one,
    // which waits for its rollback.
    if (m_lost || m_beginLater) return false;
    if (PQstatus(m_conn) == CONNECTION_BAD) return !m_txOpen;
    return PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

bool PgConnection::InError() const {
    return Lost() || PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

void PgConnection::Fail(PGresult* res) {
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    // The user is told that the connection broke and that he may do it again.
    NoteBreak();
    const int code = m_lost || ConnectionGone(m_conn, res) ? DbError::kConnectionGone : PgErrorCode(state);
    std::string msg = Trimmed(res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn));
    if (msg.empty()) msg = Trimmed(PQerrorMessage(m_conn));
    if (res) PQclear(res);
    if (IsPgConflict(code) && !Idle()) m_doomed = true;
    throw DbError(code, msg);
}

std::vector<std::string> PgConnection::TakeAhead() {
    std::vector<std::string> ahead = std::move(m_pending);
    m_pending.clear();
    if (m_beginLater) m_sendingBegin = true;
    m_beginLater = false;
    return ahead;
}

void PgConnection::SendPending() {
    if (m_pending.empty()) return;
    std::string text;
    for (const std::string& one : TakeAhead())
        text += one + ";\n";
    PGresult* res = Sent([&] { return PQexec(m_conn, text.c_str()); }, true);
    if (!Succeeded(res)) Fail(res);
    PQclear(res);
}

void PgConnection::Later(std::string_view sql) {
    if (!m_beginLater &&
        (m_lost || PQstatus(m_conn) != CONNECTION_OK || PQtransactionStatus(m_conn) != PQTRANS_INTRANS))
        return Exec(sql);
    m_pending.emplace_back(sql);
}

void PgConnection::BeginLater(std::string_view sql) {
    if (m_lost || !Idle()) return Exec(sql); // refused as the server refuses it
    SendPending();
    m_pending.emplace_back(sql);
    m_beginLater = true;
    m_xid.clear(), m_xidPolled = 0;
}

bool PgConnection::TakeBack(std::string_view sql) {
    if (m_pending.empty() || m_pending.back() != sql) return false;
    m_pending.pop_back();
    return true;
}

void PgConnection::EndPipeline(bool sent) {
    // A pipeline cut short (a send refused) is ended all the same, so that
    // the connection leaves pipeline mode.
    if (!sent && PQstatus(m_conn) == CONNECTION_OK) PQpipelineSync(m_conn);
    for (int nulls = 0; PQstatus(m_conn) == CONNECTION_OK && nulls < 2;) {
        PGresult* res = PQgetResult(m_conn);
        if (!res) {
            ++nulls;
            continue;
        }
        nulls = 0;
        const bool end = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
        PQclear(res);
        if (end) break;
    }
    PQexitPipelineMode(m_conn);
}

PGresult* PgConnection::Pipelined(const std::vector<std::string>& ahead, PgPrepared& p, int n,
                                  const char* const* values, const int* lengths, const int* formats,
                                  bool poll) {
    if (!PQenterPipelineMode(m_conn)) return nullptr;
    bool sent = true;
    for (const std::string& one : ahead)
        sent = sent && PQsendQueryParams(m_conn, one.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    sent = sent && PQsendQueryPrepared(m_conn, p.name.c_str(), n, values, lengths, formats, 0);
    const bool prepare = poll && !m_xidReady;
    if (prepare) sent = sent && PQsendPrepare(m_conn, kXidPoll, kXidSql, 0, nullptr);
    if (poll) sent = sent && PQsendQueryPrepared(m_conn, kXidPoll, 0, nullptr, nullptr, nullptr, 0);
    sent = sent && PQpipelineSync(m_conn);
    // Each statement's result, then the end of its results (null); the
    // pipeline's end last. A statement after a failed one is not run.
    const size_t main = ahead.size(), count = main + 1 + (prepare ? 1 : 0) + (poll ? 1 : 0);
    PGresult* answer = nullptr;
    PGresult* failed = nullptr;
    for (size_t i = 0; sent && i < count; ++i) {
        PGresult* res = PQgetResult(m_conn);
        if (!res) break; // the connection broke
        while (PGresult* more = PQgetResult(m_conn))
            PQclear(more);
        if (i == main && !failed) {
            answer = res;
            continue;
        }
        if (i > main) {
            // The look-up of the transaction's ID, after the statement.
            const bool ok = !failed && Succeeded(answer) && Succeeded(res);
            if (ok && prepare && i == main + 1) {
                m_xidReady = true;
            } else if (ok) {
                if (PQntuples(res) == 1 && !PQgetisnull(res, 0, 0)) m_xid = PQgetvalue(res, 0, 0);
                m_xidPolled = m_sends;
            }
            PQclear(res);
            continue;
        }
        if (!failed && !Succeeded(res))
            failed = res;
        else
            PQclear(res);
    }
    EndPipeline(sent);
    if (failed) {
        if (answer) PQclear(answer);
        return failed;
    }
    return answer;
}

void PgConnection::Exec(std::string_view sql) {
    NoteBreak();
    // A transaction that sent nothing yet ends by sending nothing.
    if (m_beginLater && (sql == "COMMIT" || sql == "ROLLBACK")) {
        m_pending.clear();
        m_beginLater = false;
        return;
    }
    std::string text;
    if (auto known = m_texts.find(sql); known != m_texts.end()) {
        text = known->second;
    } else {
        bool tables = false;
        for (const auto& one : TranslateForPostgres(sql, [this, &tables](const std::string& t) {
                 tables = true;
                 return Table(t);
             })) {
            if (!one.params.empty())
                throw DbError(SQLITE_RANGE, "a statement run without values has placeholders");
            text += one.text + ";\n";
        }
        // Transaction control and the like, run again and again.
        if (!tables && sql.size() < 128) m_texts.emplace(std::string(sql), text);
    }
    if (text.empty()) return;
    if (!m_pending.empty() && !m_lost) {
        std::string ahead;
        for (const std::string& one : TakeAhead())
            ahead += one + ";\n";
        text.insert(0, ahead);
    }
    if (m_lost) {
        m_pending.clear();
        // The rollback of a transaction whose session is gone: nothing is
        // left to undo; the connection is made again at the next statement.
        if (strncasecmp(text.c_str(), "ROLLBACK", 8) == 0 && text.find("SAVEPOINT") == std::string::npos &&
            text.find("savepoint") == std::string::npos) {
            m_lost = false;
            m_doomed = false;
            m_txOpen = false;
            return;
        }
    }
    PGresult* res = Sent([&] { return PQexec(m_conn, text.c_str()); });
    ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) Fail(res);
    const char* n = PQcmdTuples(res);
    m_changes = n && *n ? std::atoi(n) : 0;
    PQclear(res);
}

PgPrepared& PgConnection::Prepare(std::string_view sql) {
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) return it->second;
    auto parts = TranslateForPostgres(sql, [this](const std::string& t) { return Table(t); });
    if (parts.size() != 1) throw DbError(SQLITE_ERROR, "a prepared statement holds one statement");
    PgPrepared p;
    p.name = "orn_" + std::to_string(++m_next);
    p.params = std::move(parts[0].params);
    p.text = std::move(parts[0].text);
    p.binary.resize(p.params.size());
    return m_prepared.emplace(std::string(sql), std::move(p)).first->second;
}

void PgConnection::Ready(PgPrepared& p, const std::vector<Value>& values) {
    // The placeholders are typed by the values of this first run where they
    // are numbers (the server would type "round(? * 100)" as an integer and
    // refuse 30.5), texts and nulls left to the server; where a number's type
    // does not fit the text ("TextColumn = ?" given 5), the server types them all.
    std::vector<Oid> types(p.params.size(), 0);
    bool typed = false;
    for (size_t i = 0; i < types.size() && i < values.size(); ++i) {
        if (std::holds_alternative<int64_t>(values[i])) types[i] = kInt8;
        if (std::holds_alternative<double>(values[i])) types[i] = kFloat8;
        typed = typed || types[i] != 0;
    }
    if (PGresult* described = PreparedAtOnce(p, types, typed)) return Described(p, described);
    // A failed prepare spoils an open transaction: it is tried in a savepoint.
    const bool inside = !Idle();
    if (inside) Exec("SAVEPOINT orn_prepare");
    PGresult* res = Sent([&] {
        return PQprepare(m_conn, p.name.c_str(), p.text.c_str(), typed ? static_cast<int>(types.size()) : 0,
                         typed ? types.data() : nullptr);
    });
    if (typed && res && PQresultStatus(res) != PGRES_COMMAND_OK && !m_lost) {
        PQclear(res);
        if (inside) Exec("ROLLBACK TO SAVEPOINT orn_prepare");
        res = Sent([&] { return PQprepare(m_conn, p.name.c_str(), p.text.c_str(), 0, nullptr); });
    }
    if (!res || PQresultStatus(res) != PGRES_COMMAND_OK) {
        if (inside && !m_lost) {
            PGresult* back =
                PQexec(m_conn, "ROLLBACK TO SAVEPOINT orn_prepare; RELEASE SAVEPOINT orn_prepare");
            if (back) PQclear(back);
        }
        Fail(res);
    }
    PQclear(res);
    if (inside) Exec("RELEASE SAVEPOINT orn_prepare");
    res = PQdescribePrepared(m_conn, p.name.c_str());
    if (!res || PQresultStatus(res) != PGRES_COMMAND_OK) {
        if (inside && ConnectionGone(m_conn, res)) m_lost = true;
        Fail(res);
    }
    Described(p, res);
}

void PgConnection::Described(PgPrepared& p, PGresult* res) {
    for (size_t i = 0; i < p.params.size() && static_cast<int>(i) < PQnparams(res); ++i)
        p.binary[i] = PQparamtype(res, static_cast<int>(i)) == kBytea;
    p.columns.clear();
    for (int i = 0; i < PQnfields(res); ++i)
        p.columns.emplace_back(PQfname(res, i));
    PQclear(res);
    p.ready = true;
}

PGresult* PgConnection::PreparedAtOnce(PgPrepared& p, const std::vector<Oid>& types, bool typed) {
    if (m_lost || PQstatus(m_conn) != CONNECTION_OK || PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
        return nullptr;
    // A transaction whose begin is still put off has sent nothing: the
    // statement is prepared before it, where a failure spoils nothing (a
    // prepared statement is the session's, whatever becomes of a
    // transaction). Inside one already sent it is prepared in a savepoint of
    // its own, after the statements put off.
    const PGTransactionStatusType state = PQtransactionStatus(m_conn);
    if (state != PQTRANS_IDLE && state != PQTRANS_INTRANS) return nullptr;
    const bool inside = state == PQTRANS_INTRANS;
    if (!PQenterPipelineMode(m_conn)) return nullptr;
    // Before anything goes: the server cannot have answered it yet.
    if (m_testHook) m_testHook("prepare");
    ++m_sends;
    const std::vector<std::string> ahead = inside ? TakeAhead() : std::vector<std::string>{};
    auto text = [this](const char* sql) {
        return PQsendQueryParams(m_conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
    };
    bool sent = true;
    for (const std::string& one : ahead)
        sent = sent && text(one.c_str());
    if (inside) sent = sent && text("SAVEPOINT orn_prepare");
    sent = sent && PQsendPrepare(m_conn, p.name.c_str(), p.text.c_str(),
                                 typed ? static_cast<int>(types.size()) : 0, typed ? types.data() : nullptr);
    if (inside) sent = sent && text("RELEASE SAVEPOINT orn_prepare");
    sent = sent && PQsendDescribePrepared(m_conn, p.name.c_str());
    sent = sent && PQpipelineSync(m_conn);
    // Each one's result, then the end of its results (null); the description last.
    const size_t count = ahead.size() + (inside ? 4 : 2);
    PGresult* described = nullptr;
    bool ok = sent, aheadFailed = false;
    for (size_t i = 0; sent && i < count; ++i) {
        PGresult* res = PQgetResult(m_conn);
        if (!res) { // the connection broke
            ok = false;
            break;
        }
        while (PGresult* more = PQgetResult(m_conn))
            PQclear(more);
        if (ok && !Succeeded(res)) {
            ok = false;
            aheadFailed = i < ahead.size();
        }
        if (ok && i + 1 == count)
            described = res;
        else
            PQclear(res);
    }
    EndPipeline(sent);
    if (ok) return described;
    // Broken inside the transaction: what it did is gone with the session.
    if ((inside || m_txOpen) && PQstatus(m_conn) == CONNECTION_BAD) m_lost = true;
    // Otherwise the transaction is as it was before, and the prepare is
    // tried again on its own (typed, then as the server types it); one of
    // the statements put off that failed fails the transaction as it would
    // have with the next statement.
    if (inside && !m_lost && !aheadFailed && PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        PGresult* back = PQexec(m_conn, "ROLLBACK TO SAVEPOINT orn_prepare; RELEASE SAVEPOINT orn_prepare");
        if (back) PQclear(back);
    }
    return nullptr;
}

PGresult* PgConnection::Run(PgPrepared& p, const std::vector<Value>& values) {
    if (!p.ready) Ready(p, values);
    const size_t n = p.params.size();
    std::vector<std::string> texts(n);
    std::vector<const char*> ptrs(n, nullptr);
    std::vector<int> lengths(n, 0), formats(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Value& v = i < values.size() ? values[i] : Value();
        if (IsNull(v)) continue;
        if (auto d = std::get_if<double>(&v)) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", *d);
            texts[i] = buf;
        } else {
            texts[i] = AsText(v);
        }
        ptrs[i] = texts[i].c_str();
        lengths[i] = static_cast<int>(texts[i].size());
        formats[i] = p.binary[i] ? 1 : 0;
    }
    // Taken once: a statement run again on a session made again (outside a
    // transaction of the old one) takes with it the begin of its own.
    std::vector<std::string> ahead;
    bool taken = false;
    PGresult* res = Sent(
        [&] {
            // Prepared again on a session made again.
            if (!p.ready) Ready(p, values);
            if (!taken) ahead = TakeAhead(), taken = true;
            // Inside a transaction whose ID is not known yet, the statement is
            // followed by the look-up of it: the commit need not ask it.
            const bool poll = m_xid.empty() &&
                              (!ahead.empty() || PQtransactionStatus(m_conn) == PQTRANS_INTRANS) &&
                              PQtransactionStatus(m_conn) != PQTRANS_INERROR;
            if (!ahead.empty() || poll)
                return Pipelined(ahead, p, static_cast<int>(n), ptrs.data(), lengths.data(), formats.data(),
                                 poll);
            return PQexecPrepared(m_conn, p.name.c_str(), static_cast<int>(n), ptrs.data(), lengths.data(),
                                  formats.data(), 0);
        },
        true);
    ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) Fail(res);
    const char* c = PQcmdTuples(res);
    m_changes = c && *c ? std::atoi(c) : 0;
    return res;
}

int64_t PgConnection::LastInsertId() {
    SendPending();
    ++m_sends;
    // lastval() fails when no key was given out on this connection yet.
    PGresult* res = PQexec(m_conn, Idle() ? "SELECT lastval()" : "SAVEPOINT orn_lastval; SELECT lastval()");
    int64_t id = 0;
    bool ok = res && PQresultStatus(res) == PGRES_TUPLES_OK;
    if (ok) id = std::strtoll(PQgetvalue(res, 0, 0), nullptr, 10);
    if (res) PQclear(res);
    if (!Idle()) {
        res = PQexec(m_conn, ok ? "RELEASE SAVEPOINT orn_lastval"
                                : "ROLLBACK TO SAVEPOINT orn_lastval; RELEASE SAVEPOINT orn_lastval");
        if (res) PQclear(res);
    }
    return id;
}

const PgTable& PgConnection::Table(const std::string& name) {
    auto it = m_tables.find(name);
    if (it != m_tables.end()) return it->second;
    PgTable t;
    const char* params[] = {name.c_str()};
    PGresult* res = Sent([&] {
        return PQexecParams(m_conn,
                            "SELECT a.attname, coalesce(a.attnum = ANY (i.indkey), false) "
                            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                            "LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
                            "WHERE c.oid = to_regclass(quote_ident($1)) AND a.attnum > 0 "
                            "AND NOT a.attisdropped ORDER BY a.attnum",
                            1, nullptr, params, nullptr, nullptr, 0);
    });
    if (!res || PQresultStatus(res) != PGRES_TUPLES_OK) Fail(res);
    for (int r = 0; r < PQntuples(res); ++r) {
        t.columns.emplace_back(PQgetvalue(res, r, 0));
        if (PQgetvalue(res, r, 1)[0] == 't') t.key.emplace_back(PQgetvalue(res, r, 0));
    }
    PQclear(res);
    if (t.columns.empty()) throw DbError(SQLITE_ERROR, "no such table: " + name);
    return m_tables.emplace(name, std::move(t)).first->second;
}

namespace {
// A connection to the server's maintenance database, with a statement run on it.
struct Maintenance {
    explicit Maintenance(const ServerSettings& s) : c(s) {}
    PgConnection c;
    std::string Name(const std::string& name) {
        std::string q = "\"";
        for (char ch : name) {
            if (ch == '"') q += '"';
            q += ch;
        }
        return q + "\"";
    }
    bool Exists(const std::string& name) {
        PgStatement st(c, "SELECT 1 FROM pg_catalog.pg_database WHERE datname = ?");
        st.Bind(1, Value(name));
        bool found = st.Step();
        return found;
    }
};
} // namespace

void CreateServerDatabase(const ServerSettings& server, const std::string& name, const std::string& from) {
    Maintenance m(server);
    // A copy of a small database is made faster by copying its files (one
    // checkpoint) than by writing every page to the log, where the server
    // can be told (from version 15).
    PgStatement version(m.c, "SELECT current_setting('server_version_num')");
    const bool strategy = version.Step() && AsLong(version.Column(0)) >= 150000;
    m.c.Exec("CREATE DATABASE " + m.Name(name) + (from.empty() ? "" : " TEMPLATE " + m.Name(from)) +
             " ENCODING 'UTF8'" + (strategy && !from.empty() ? " STRATEGY FILE_COPY" : ""));
}

void EnsureServerDatabase(const ServerSettings& server, const std::string& name) {
    Maintenance m(server);
    m.c.Exec("SELECT pg_advisory_lock(738502)");
    try {
        if (!m.Exists(name)) {
            m.c.Exec("CREATE DATABASE " + m.Name(name) + " ENCODING 'UTF8' TEMPLATE template0");
            ServerSettings made = server;
            made.database = name;
            Database schema(made);
        }
    } catch (...) {
        // A database whose schema could not be made is not left to be taken as made.
        try {
            m.c.Exec("DROP DATABASE IF EXISTS " + m.Name(name) + " WITH (FORCE)");
            m.c.Exec("SELECT pg_advisory_unlock(738502)");
        } catch (const DbError&) {
        }
        throw;
    }
    m.c.Exec("SELECT pg_advisory_unlock(738502)");
}

void DropServerDatabase(const ServerSettings& server, const std::string& name) {
    Maintenance m(server);
    m.c.Exec("DROP DATABASE IF EXISTS " + m.Name(name) + " WITH (FORCE)");
}

// ---------------------------------------------------------------- PgStatement

PgStatement::PgStatement(PgConnection& c, std::string_view sql) : m_c(c), m_p(&c.Prepare(sql)) {
    m_values.resize(m_p->params.size());
}

PgStatement::~PgStatement() {
    if (m_res) PQclear(m_res);
}

void PgStatement::Bind(int index, const Value& v) {
    if (index < 1 || static_cast<size_t>(index) > m_values.size())
        throw DbError(SQLITE_RANGE, "column index out of range");
    m_values[static_cast<size_t>(index) - 1] = v;
}

int PgStatement::ParameterIndex(const char* name) const {
    for (size_t i = 0; i < m_p->params.size(); ++i)
        if (m_p->params[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

bool PgStatement::Step() {
    if (m_row < 0) {
        if (m_res) PQclear(m_res);
        m_res = nullptr;
        m_res = m_c.Run(*m_p, m_values);
        m_changes = m_c.Changes();
        m_rows = PQresultStatus(m_res) == PGRES_TUPLES_OK ? PQntuples(m_res) : 0;
    }
    if (++m_row < m_rows) return true;
    // As the embedded engine does, the next step after the last runs the
    // statement again with the values it holds.
    m_row = -1;
    return false;
}

int PgStatement::ColumnCount() const {
    if (!m_p->ready) m_c.Ready(*m_p, m_values);
    return static_cast<int>(m_p->columns.size());
}

std::string PgStatement::ColumnName(int col) const {
    if (!m_p->ready) m_c.Ready(*m_p, m_values);
    return col >= 0 && static_cast<size_t>(col) < m_p->columns.size() ? m_p->columns[static_cast<size_t>(col)]
                                                                      : "";
}

Value PgStatement::Column(int col) const {
    if (!m_res || m_row < 0 || m_row >= m_rows || PQgetisnull(m_res, m_row, col)) return Value();
    const char* v = PQgetvalue(m_res, m_row, col);
    switch (PQftype(m_res, col)) {
    case kBool:
        return Value(static_cast<int64_t>(v[0] == 't'));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return Value(static_cast<int64_t>(std::strtoll(v, nullptr, 10)));
    case kNumeric:
        // An integer sum stays an integer, as the embedded engine answers it.
        if (!std::strchr(v, '.')) return Value(static_cast<int64_t>(std::strtoll(v, nullptr, 10)));
        [[fallthrough]];
    case kFloat4:
    case kFloat8:
        return Value(std::strtod(v, nullptr));
    case kBytea: {
        size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        std::string bytes(reinterpret_cast<const char*>(raw), raw ? n : 0);
        PQfreemem(raw);
        return Value(std::move(bytes));
    }
    default:
        return Value(std::string(v, static_cast<size_t>(PQgetlength(m_res, m_row, col))));
    }
}

void PgStatement::Reset() {
    if (m_res) PQclear(m_res);
    m_res = nullptr;
    m_row = -1;
    m_rows = 0;
    for (auto& v : m_values)
        v = Value();
}

} // namespace orn::db
