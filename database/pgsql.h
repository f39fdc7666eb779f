// The database server engine behind Database and Statement: a PostgreSQL
// connection over libpq, statements prepared once a connection by their text,
// and the translation of the statements the procedures write (the SQL both
// engines read, with SQLite's spellings where the two differ) into the
// server's dialect.
//
// Only database.cpp and the tests include this header: the procedures and
// the modules above them see Database and Statement alone.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database.h"

struct pg_conn;
struct pg_result;

namespace orn::db {

// What the translation needs to know of a table: its key columns and all its
// columns, as the server names them.
struct PgTable {
    std::vector<std::string> key;
    std::vector<std::string> columns;
};

// One statement of the procedures' dialect in the server's dialect.
struct PgSql {
    std::string text;
    // The placeholder each $n stands for, as written ("?", "?3", ":name").
    std::vector<std::string> params;
};

// Translates SQL text that may hold several statements (";" between them).
// tables answers a table's key and columns (for "INSERT OR REPLACE"); it may
// be empty when the text holds no such statement. Throws DbError on what the
// server cannot be given.
std::vector<PgSql> TranslateForPostgres(std::string_view sql,
                                        const std::function<PgTable(const std::string&)>& tables = {});

// The statements of a text, as written, without the ";" between them.
std::vector<std::string_view> SplitStatements(std::string_view sql);

// The SQLSTATE of a failure mapped to the result codes of the embedded
// engine, so that DbError answers the same result code on both.
int PgErrorCode(const char* sqlstate);
// True for the losers of a serialization or deadlock race: the whole
// transaction is gone and may be run again.
bool IsPgConflict(int code);
constexpr int kPgConflict = DbError::kServerConflict;

struct PgPrepared {
    std::string name;
    std::string text;                 // in the server's dialect
    bool ready = false;               // prepared on the server
    std::vector<std::string> columns; // the result's column names
    std::vector<std::string> params;  // placeholders as written, by $n - 1
    std::vector<bool> binary;         // a parameter the server takes as bytes (bytea)
};

// The connection broke as a transaction committed, and whether it did could
// not be read afterwards (an I/O code of its own).
constexpr int kPgCommitUnknown = 0x410a;

class PgConnection {
public:
    explicit PgConnection(const ServerSettings& settings);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // The prepared form of a text, made on first use.
    PgPrepared& Prepare(std::string_view sql);
    // Runs text without values (schema steps, transaction control).
    void Exec(std::string_view sql);
    // Commits the open transaction. When the connection breaks on the way
    // (the commit may or may not have reached the server), the outcome is
    // read on a new session by the transaction's ID: it returns when the
    // server committed, and throws kConnectionGone when it did not, or
    // kPgCommitUnknown (naming why) when the new session cannot tell. The
    // server's answer counts only while it runs as it ran when the
    // transaction's session began: one started again since (or recovered
    // from a crash) may have given the same ID to another's transaction.
    void Commit();
    // Whether the server ended the session under the open transaction (the
    // transaction is lost then, as Lost() says from now on), read from what
    // it sent without waiting. For a caller holding the connection while its
    // transaction's owner waits between statements.
    bool SessionGone();
    // A savepoint's begin or release inside the open transaction, sent with
    // the next statement in one round trip (a text run after it, a prepared
    // statement in one pipeline with it): neither can fail while the
    // transaction is sound, so that neither need wait for its answer. Run at
    // once where the transaction failed or none is open.
    void Later(std::string_view sql);
    // Begins a transaction with the next statement: sql (a BEGIN) goes
    // first of the statements put off. The transaction is open from here on
    // (Idle() is false); a commit or rollback before anything was sent ends
    // it by sending nothing, and a session made again before it was sent
    // keeps it for the new session.
    void BeginLater(std::string_view sql);
    // Takes back the last statement put off when it is sql: a savepoint
    // begun with nothing sent inside it is released or rolled back by
    // sending nothing. True when it did.
    bool TakeBack(std::string_view sql);
    // Runs text written in the server's own dialect as it is (the rights of
    // its roles, its policies and functions).
    void ExecNative(const std::string& sql);
    // A name quoted as an identifier of the server (a role, a table).
    std::string QuoteName(const std::string& name);
    // The server's verifier (SCRAM) of a login's password, made here so that
    // the password itself never travels nor lands in the server's log.
    std::string PasswordVerifier(const std::string& login, const std::string& password);
    // The login the connection authenticated as.
    std::string Login() const;
    // Runs a prepared statement; the result is the caller's (PQclear).
    pg_result* Run(PgPrepared& p, const std::vector<Value>& values);
    bool Idle() const;
    // A statement of the open transaction failed: it can only be rolled back.
    bool InError() const;
    int64_t LastInsertId();
    int Changes() const { return m_changes; }
    void SetChanges(int n) { m_changes = n; }
    // Set when a serialization or deadlock race was lost inside a
    // transaction: its commit must fail.
    bool Doomed() const { return m_doomed || m_lost; }
    // At the start of a transaction of the program's own: one lost before
    // it is over (the connection is made again at the next statement).
    void ClearDoomed() { m_doomed = m_lost = false; }
    // The session broke inside a transaction begun on it, however that is
    // noticed (a statement's failure, the session found broken before the
    // next one, a prepare's): the transaction is gone, and every statement
    // is refused until it is rolled back (the connection is then made again
    // at the next one); none runs on a new session. A session found broken
    // outside a transaction is made again before a statement, and a
    // statement that finds it broken runs again on the new one; one that
    // began the transaction and breaks again there loses it so.
    bool Lost() const;
    // For the tests: called at "prepare" (a statement's prepare about to go,
    // so that the server cannot have answered it), "session" (a session made
    // again, set up), "answered" (a send's answer in hand, before anything
    // is made of it: what the server sent after it is read then), "sent" (a
    // send answered) and "begun" (right after the "sent" of a send that
    // opened a transaction on the session: its begin went).
    void SetTestHook(std::function<void(const char* point)> hook) { m_testHook = std::move(hook); }
    int BackendPid() const;
    // Throws the DbError of a failed result (and frees it).
    [[noreturn]] void Fail(pg_result* res);
    const PgTable& Table(const std::string& name);

    // How many times the connection sent anything to the server: a look-up
    // kept from one call to the next is good only while nothing else ran.
    uint64_t Sends() const { return m_sends; }
    // The officer of a login's rights, kept by a run of calls of one
    // procedure inside one transaction (see ParamInsert).
    struct KeptOfficer {
        std::string login;
        int64_t officer = 0;
        uint64_t sends = 0; // Sends() when the call that kept it ended
        bool kept = false;
        int64_t query = 0; // the query whose text the run was found to write (0: none yet)
    };
    KeptOfficer& Kept() { return m_kept; }
    // Whether the database's users log on as themselves (an office's
    // database), read once a session: only the owner's script makes a
    // database an office's, not while programs work on it. -1: not read yet.
    int& OfficeLogins() { return m_officeLogins; }

    // Prepares on the server, typing what it cannot type from the text by the
    // values given (a statement's columns are known from then on).
    void Ready(PgPrepared& p, const std::vector<Value>& values);

private:
    // The session's settings, at the start and on a session made again.
    void SetUpSession();
    void Reconnect();
    // Sends through send(), making the session again as Lost() says; the
    // statements put off go first, unless send() takes them itself
    // (ahead: TakeAhead).
    template <typename SendIt> pg_result* Sent(SendIt send, bool ahead = false);
    // Sends the statements put off by Later, on their own.
    void SendPending();
    // The statements put off, taken to be sent with the next.
    std::vector<std::string> TakeAhead();
    // The statements ahead, then the prepared statement, in one pipeline:
    // the first failed result, else the prepared statement's.
    // poll: the look-up of the transaction's ID after it (m_xid, m_xidPolled).
    pg_result* Pipelined(const std::vector<std::string>& ahead, PgPrepared& p, int n,
                         const char* const* values, const int* lengths, const int* formats, bool poll);
    // Ends a pipeline (sent: its sync was sent) and leaves pipeline mode.
    void EndPipeline(bool sent);
    // Prepares and describes p in one round trip (see Ready): the
    // description, or null when that failed and the transaction is as it was
    // (then prepared one step at a time, as a failure there is told).
    pg_result* PreparedAtOnce(PgPrepared& p, const std::vector<unsigned>& types, bool typed);
    // Takes the description of p (and frees it): its columns, its binary values.
    void Described(PgPrepared& p, pg_result* res);

    pg_conn* m_conn = nullptr;
    std::string m_role;
    int m_changes = 0;
    bool m_doomed = false;
    bool m_lost = false;
    // A transaction is open on the session, as the server last told; and the
    // statements being sent begin one (their BEGIN was put off to them).
    bool m_txOpen = false, m_sendingBegin = false;
    // Notes what the server tells of the transaction after a send.
    void NoteTransaction();
    // A session found broken with a transaction open on it: lost.
    void NoteBreak();
    // Reads what the server has sent, without waiting.
    void ReadWaiting();
    // Calls the test hook after a send (idle: no transaction was open before it).
    void NoteSent(bool idle);
    std::function<void(const char*)> m_testHook;
    size_t m_next = 0;
    uint64_t m_sends = 0;
    KeptOfficer m_kept;
    int m_officeLogins = -1;
    // The open transaction's ID, found by the look-up that follows its
    // statements until it has one; m_xidPolled: Sends() when the last
    // look-up found none (0: none since the transaction began).
    std::string m_xid;
    uint64_t m_xidPolled = 0;
    bool m_xidReady = false; // the look-up is prepared on the session
    // Which run of the server the session is on (its start, its crash
    // recovery), read as the session is set up.
    std::string m_started;
    std::vector<std::string> m_pending; // statements put off by Later, in order
    bool m_beginLater = false;          // m_pending begins the transaction
    // The server's form of the texts run without values, where it depends
    // on no table.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> m_texts;
    std::unordered_map<std::string, PgPrepared, TextHash, std::equal_to<>> m_prepared;
    std::unordered_map<std::string, PgTable> m_tables;
};

class PgStatement {
public:
    PgStatement(PgConnection& c, std::string_view sql);
    ~PgStatement();
    void Bind(int index, const Value& v);
    int ParameterCount() const { return static_cast<int>(m_p->params.size()); }
    int ParameterIndex(const char* name) const;
    const std::string& ParameterName(int index) const { return m_p->params[static_cast<size_t>(index) - 1]; }
    bool Step();
    int ColumnCount() const;
    std::string ColumnName(int col) const;
    Value Column(int col) const;
    void Reset();
    int Changes() const { return m_changes; }

private:
    PgConnection& m_c;
    PgPrepared* m_p;
    std::vector<Value> m_values;
    pg_result* m_res = nullptr;
    int m_row = -1;
    int m_rows = 0;
    int m_changes = 0;
};

} // namespace orn::db
