// The embedded database of an installation: one SQLite file shared by the
// programs of the installation (WAL mode, a long busy time-out), its versioned
// schema and seed data, named transactions as savepoints, and prepared
// statements with bound values.
//
// Texts inside this library are UTF-8, as the database holds them; the access
// class converts to and from CP1251 at its boundary.
//
// A Database object is used by one thread at a time; a second thread opens its
// own.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "walfile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orn::db {

// One value as it crosses between procedures and the access class.
using Value = std::variant<std::monostate, int64_t, double, std::string>;

bool IsNull(const Value& v);
int64_t AsLong(const Value& v); // text is read as a leading number, 0 when none
double AsDouble(const Value& v);
std::string AsText(const Value& v); // numbers are written in decimal

// A failure of the database itself (not a procedure's result code).
class DbError : public std::runtime_error {
public:
    DbError(int sqliteCode, const std::string& message) : std::runtime_error(message), m_code(sqliteCode) {}
    int SqliteCode() const { return m_code; }
    // The database server rolled the transaction back: it lost a
    // serialization or deadlock race and may be run again.
    bool Conflict() const { return m_code == kServerConflict; }
    static constexpr int kServerConflict = 0x4005; // a busy code of its own
    // The connection to the database server broke: what the statement or its
    // transaction did is not kept, and it may be done again (an I/O code of
    // its own, answered kConnectionLost).
    static constexpr int kConnectionGone = 0x400a;
    // The procedure result code this failure is answered with.
    long ResultCode() const;

private:
    int m_code;
};

class Database;
class PgConnection;
class PgStatement;

// A database server's connection settings. Empty texts and a zero port leave
// libpq's defaults.
struct ServerSettings {
    std::string host;
    int port = 0;
    std::string database;
    std::string user;
    std::string password;
    std::string sslmode = "prefer"; // TLS when the server offers it
    // The authority the server's certificate must chain to (verify-ca,
    // verify-full): a file; empty leaves libpq's (~/.postgresql/root.crt).
    std::string sslrootcert;
    // A role the connection takes at once (SET ROLE): the owner's, for the
    // script that makes and upgrades the database; empty: the login's own.
    std::string role;
};

// A hash of texts that looks std::string keys up by string_view.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// The statement cache's hash of SQL texts: of a long text only its length
// and its ends, which tell most texts apart at a fraction of the work (texts
// that share them are told apart by comparing them whole).
struct SqlTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const {
        constexpr size_t kEnd = 48;
        const std::hash<std::string_view> hash;
        if (s.size() <= 2 * kEnd) return hash(s);
        return (hash(s.substr(0, kEnd)) * 31 + hash(s.substr(s.size() - kEnd))) ^ s.size();
    }
};

// A statement text of the program's own, a literal that stays where it lies
// for the program's life: the statement cache finds its statement by that
// place, its length and a hash worked out when the program is compiled,
// without reading the text again (a long text read at every call is a run
// of cache lines the calls around it lose).
struct FixedSql {
    consteval explicit FixedSql(const char* sql) : text(sql), hash(HashOf(text)) {}
    // A text made once at run time that stays where it lies for the
    // program's life (a function's static string), its hash worked out then.
    static FixedSql Kept(const std::string& sql) { return FixedSql(std::string_view(sql), 0); }
    std::string_view text;
    uint64_t hash;

private:
    FixedSql(std::string_view sql, int) : text(sql), hash(HashOf(sql)) {}
    static constexpr uint64_t HashOf(std::string_view s) {
        uint64_t h = 14695981039346656037ull; // FNV-1a
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
};

// A prepared statement. Parameters are bound by position (from 1) or by the
// name written in the statement (":name", "@name", "?NNN").
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    Statement(Database& db, const FixedSql& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const Value& v);
    Statement& Bind(int index, int64_t v) { return Bind(index, Value(v)); }
    Statement& Bind(int index, int v) { return Bind(index, Value(static_cast<int64_t>(v))); }
    Statement& Bind(int index, double v) { return Bind(index, Value(v)); }
    Statement& Bind(int index, const std::string& v) { return BindText(index, v); }
    Statement& Bind(int index, const char* v) { return BindText(index, v ? v : ""); }
    Statement& BindText(int index, std::string_view v);
    // The same without a copy: the text must stay as it is until the
    // statement is reset, bound anew or destroyed.
    Statement& BindTextInPlace(int index, std::string_view v);
    int ParameterCount() const;
    // Index of a named placeholder, 0 when the statement has none of that name.
    int ParameterIndex(const char* name) const;

    // Next row: true while a row is there. A statement without rows runs once.
    bool Step();
    int ColumnCount() const;
    std::string ColumnName(int col) const;
    Value Column(int col) const; // col from 0
    // Every column of the row, after what row holds.
    void AppendRow(std::vector<Value>& row) const;
    // The current row's columns into row, whatever it held: its values'
    // room serves again.
    void FillRow(std::vector<Value>& row) const;
    int64_t Long(int col) const { return AsLong(Column(col)); }
    std::string Text(int col) const { return AsText(Column(col)); }
    void Reset();
    // Runs a statement without rows; answers the number of changed rows.
    int Run();

    // The name a placeholder was written with ("?", "?2", ":name"), by index
    // from 1; empty for a bare "?".
    std::string ParameterName(int index) const;

private:
    Database& m_db;
    std::vector<sqlite3_stmt*>* m_spare = nullptr; // the cache's spares of this text
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<PgStatement> m_pg; // on a database server
};

class Database {
public:
    // Opens (and creates) the file, switches to WAL, sets the busy time-out and
    // brings the schema up to date in one transaction. Throws DbError.
    explicit Database(const std::string& nativePath);
    // Connects to a database server and brings its schema up to date the same way.
    explicit Database(const ServerSettings& server);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The embedded engine's handle; null on a database server.
    sqlite3* Handle() const { return m_db; }
    // The database server's connection; null on the embedded engine.
    PgConnection* Server() const { return m_pg.get(); }
    bool IsServer() const { return m_pg != nullptr; }
    // True when no transaction is open on the connection.
    bool Autocommit() const;
    // On a database server: whether the server ended the session under the
    // open transaction (lost with it), looked at without waiting. False on
    // the embedded engine.
    bool SessionGone();
    // Whether a table (or view, index) of that name exists: of the database,
    // or a temporary one of this connection.
    bool HasTable(const std::string& name, bool temporary = false);
    const std::string& Path() const { return m_path; }

    // Runs SQL text without values (schema, pragmas, savepoints).
    void Exec(const char* sql);
    int64_t LastInsertId() const;
    int Changes() const;

    // Named transactions. The outermost name begins a real transaction (taking
    // the write lock at once, so that two programs never deadlock when a reader
    // turns writer); inner names are savepoints. Names are compared without case.
    // Commit and Rollback of a name that is not open answer kTransactionNotOpen;
    // a commit that fails rolls the transaction back and answers kCommitFailed.
    long BeginTransaction(const std::string& name);
    long CommitTransaction(const std::string& name);
    long RollbackTransaction(const std::string& name);
    bool InTransaction() const { return !m_transactions.empty(); }
    size_t TransactionDepth() const { return m_transactions.size(); }
    // The next transaction begun outermost (by name, or a procedure's own that
    // writes, AtomicScope) commits without waiting for its rows to reach the
    // disk: they reach it with the next commit that waits
    // (every other one does), so a crash of the program loses nothing, a power
    // cut before that commit loses the transaction whole. For rows that count
    // only once a later commit of the caller stores what they are for.
    // false takes back a request no transaction took (its call failed before
    // it began one), so that no later transaction commits unsynced by it.
    void NextCommitUnsynced(bool unsynced = true) { m_unsyncedNext = unsynced; }
    // The next transaction begun outermost by name commits once its rows are
    // on the disk, whatever the database server's own setting of its commits
    // says (one that does not wait for its log is made to for it; a stronger
    // one is kept): for a row that must outlive a crash of the server the
    // moment the commit answers. The embedded engine's commits wait for the
    // disk unless asked not to.
    void NextCommitDurable() {
        m_durableNext = true;
        m_unsyncedNext = false;
    }
    // On the embedded engine commits wait for the disk again before the next
    // write that is not the transaction asked for begins (a transaction, a
    // scope that writes, a statement that writes on its own): the setting is
    // changed back only then, so that a run of transactions asked not to wait
    // (one signature after another) sets it once, and the reads between them
    // leave it. Throws DbError when it cannot be set, and for a write inside
    // a transaction begun to read, which no setting could make wait.
    void BeforeWrite() {
        if (m_unsynced) WriteAfterUnsynced();
    }
    bool CommitsUnsynced() const { return m_unsynced; }

    // The ID of the query this connection stored last, 0 when none: the
    // connection's own, whatever other programs store meanwhile. A store that
    // is rolled back (its transaction or savepoint) takes it back.
    int64_t LastStoredQuery() const { return m_lastStored; }
    void SetLastStoredQuery(int64_t id) { m_lastStored = id; }
    // Why the last commit of the server's transaction failed (the server's or
    // the connection's reason, and the query it stored when its outcome is
    // unknown), taken once.
    std::string TakeCommitNote() { return std::exchange(m_commitNote, std::string()); }

    // A query found to be there by a write inside an open transaction of the
    // embedded engine, which keeps every other writer out until it ends: rows
    // added to it next need not look it up again. Forgotten as soon as the
    // connection writes anything else, rolls anything back or ends the
    // transaction.
    void NoteQueryThere(int64_t id);
    bool QueryKnownThere(int64_t id) const;
    void ForgetQueryThere() { m_queryThere = 0; }

    // The officer whose rights a login's calls are kept by (see RightsOfficer
    // in procedures/rights.h; 0 where none is), known on the embedded engine
    // from its last look-up while what he is found by stays as it was then:
    // nothing committed since by any other connection of the computer (its
    // log's shared index says), and no login nor officer's role written by
    // this one. A look-up is kept only where it read the state committed when
    // it began, outside any transaction, and nothing was committed or written
    // while it ran: MarkRightsLookUp before it, KnowRightsOfficer with its
    // answer after.
    std::optional<int64_t> KnownRightsOfficer(std::string_view login);
    struct RightsLookUp {
        LogState state;
        int64_t changes = -1; // -1: not to be kept
    };
    RightsLookUp MarkRightsLookUp() const;
    void KnowRightsOfficer(const RightsLookUp& before, std::string_view login, int64_t officer);

    // Prepared statements are kept for reuse, by their text, for the life of
    // the connection. Acquire answers a statement of that text and the list its
    // spares are kept in; Release resets the statement, drops its values and
    // gives it back to that list.
    sqlite3_stmt* Acquire(std::string_view sql, std::vector<sqlite3_stmt*>*& spares);
    sqlite3_stmt* Acquire(const FixedSql& sql, std::vector<sqlite3_stmt*>*& spares);
    void Release(std::vector<sqlite3_stmt*>* spares, sqlite3_stmt* stmt);
    // The embedded engine's language commands of one statement, kept the
    // same way once run, for the first kKeptCommands texts met that no
    // Statement keeps already (texts that hold their values, an IN list's say,
    // are met once each). TakeKeptCommand answers a statement of a text
    // met before (null when none is spare) and where to keep it again;
    // KeepCommand keeps one of the text after its run.
    sqlite3_stmt* TakeKeptCommand(std::string_view sql, std::vector<sqlite3_stmt*>*& spares);
    void KeepCommand(std::string_view sql, std::vector<sqlite3_stmt*>* spares, sqlite3_stmt* stmt);
    static constexpr size_t kKeptCommands = 256;

    // Schema version this code writes; the database holds it in SchemaVersion.
    static int CurrentSchemaVersion();
    int SchemaVersion();

private:
    void Upgrade();
    // Runs a fixed transaction statement ("BEGIN IMMEDIATE", "COMMIT") from
    // the cache; answers the SQLite result code.
    int Control(const char* sql);
    void FinalizeCache();
    std::string m_path;
    sqlite3* m_db = nullptr;
    std::unique_ptr<PgConnection> m_pg;
    // The statements of the savepoint at a depth (1 and deeper): its own SQL
    // name is the depth, so that these few texts are made once and stay
    // prepared in the cache.
    struct SavepointSql {
        std::string begin, release, rollback;
    };
    const SavepointSql& Savepoint(size_t depth);
    struct OpenTransaction {
        std::string name;
        int64_t lastStored; // LastStoredQuery when it began
    };
    std::vector<OpenTransaction> m_transactions; // outermost first
    int64_t m_lastStored = 0;
    std::string m_commitNote;
    int64_t m_queryThere = 0;                 // 0: none known
    int64_t m_queryThereChanges = 0;          // the connection's count of changed rows when it was noted
    struct KnownRights {
        std::string login;
        int64_t officer = 0;
        RightsLookUp at;      // what the database was when it was looked up (its state moved past
                              // this connection's own commits since)
        bool written = false; // a login or an officer's role written by this connection since
    } m_knownRights;
    std::vector<SavepointSql> m_savepointSql; // by depth - 1
    // Commits wait for the disk again (the embedded engine); false when that
    // could not be set, and the next transaction is refused.
    bool SyncAgain();
    void WriteAfterUnsynced();
    // Sets how the outermost write transaction about to begin commits: without
    // waiting for the disk when it is the one asked for (NextCommitUnsynced),
    // else waiting again. False when commits could not be made to wait again.
    bool SyncForTransaction(bool unsynced);
    friend class AtomicScope;
    bool m_unsyncedOpen = false; // the transaction asked for is open
    bool m_unsyncedNext = false; // asked for the next transaction
    bool m_durableNext = false;  // see NextCommitDurable
    bool m_unsynced = false;     // the embedded engine's commits do not wait now
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, SqlTextHash, std::equal_to<>> m_cache;
    // The fixed texts met, by where they lie: their spares in m_cache.
    struct FixedEntry {
        size_t size;
        uint64_t hash;
        std::vector<sqlite3_stmt*>* spares;
    };
    std::unordered_map<const char*, FixedEntry> m_fixed;
    size_t m_keptCommands = 0; // texts of m_cache that KeepCommand added
};

// A scope that makes a group of statements atomic: a savepoint inside an open
// transaction, else a transaction of its own (immediate when it will write).
// Rolled back unless Commit is called.
class AtomicScope {
public:
    AtomicScope(Database& db, bool writes);
    ~AtomicScope();
    AtomicScope(const AtomicScope&) = delete;
    AtomicScope& operator=(const AtomicScope&) = delete;
    void Commit();

private:
    Database& m_db;
    bool m_nested;
    bool m_done = false;
    int64_t m_lastStored; // the connection's LastStoredQuery when the scope began
};

// Server databases by name, for the script that makes an installation's
// database and for the tests: made as a copy of another (empty from = the
// server's own template), made once with the schema and seed (under a lock,
// so that programs started together make it once), dropped (closing the
// connections still open to it). server names the database to connect to
// for this. Names are quoted as names, never pasted as SQL. Throw DbError.
void CreateServerDatabase(const ServerSettings& server, const std::string& name, const std::string& from);
void EnsureServerDatabase(const ServerSettings& server, const std::string& name);
void DropServerDatabase(const ServerSettings& server, const std::string& name);

// Busy time-out of a connection, in milliseconds.
constexpr int kBusyTimeoutMs = 60000;

} // namespace orn::db
