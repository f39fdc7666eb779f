#include "database.h"

// The engine's hook before each row a connection writes (Debian builds it in).
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include "database/walfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "errors.h"
#include "openconnections.h"
#include "pgsql.h"
#include "schema.h"

namespace orn::db {

namespace {
// The embedded engine keeps no count of the memory it takes: nothing here
// reads one, and counting locks a mutex at each of its allocations, several
// a statement run. Set before the engine is first used in the process (a
// later call is refused and changes nothing).
[[maybe_unused]] const int kNoMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
} // namespace

bool IsNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

int64_t AsLong(const Value& v) {
    if (auto p = std::get_if<int64_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(*p);
    if (auto p = std::get_if<std::string>(&v)) return std::strtoll(p->c_str(), nullptr, 10);
    return 0;
}

double AsDouble(const Value& v) {
    if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<std::string>(&v)) return std::strtod(p->c_str(), nullptr);
    return 0;
}

std::string AsText(const Value& v) {
    if (auto p = std::get_if<int64_t>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", *p);
        return buf;
    }
    if (auto p = std::get_if<std::string>(&v)) return *p;
    return {};
}

long DbError::ResultCode() const {
    if (m_code == kConnectionGone) return kConnectionLost;
    switch (m_code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kBusy;
    case SQLITE_CONSTRAINT:
        if (m_code == SQLITE_CONSTRAINT_PRIMARYKEY || m_code == SQLITE_CONSTRAINT_UNIQUE)
            return kAlreadyExists;
        return kDatabaseError;
    default:
        return kDatabaseError;
    }
}

namespace {
[[noreturn]] void Fail(sqlite3* db, int rc) {
    throw DbError(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}
} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, std::string_view sql) : m_db(db) {
    if (db.IsServer())
        m_pg = std::make_unique<PgStatement>(*db.Server(), sql);
    else
        m_stmt = db.Acquire(sql, m_spare);
}

Statement::Statement(Database& db, const FixedSql& sql) : m_db(db) {
    if (db.IsServer())
        m_pg = std::make_unique<PgStatement>(*db.Server(), sql.text);
    else
        m_stmt = db.Acquire(sql, m_spare);
}

Statement::~Statement() {
    m_db.Release(m_spare, m_stmt);
}

Statement& Statement::Bind(int index, const Value& v) {
    if (m_pg) {
        m_pg->Bind(index, v);
        return *this;
    }
    int rc = SQLITE_OK;
    if (auto p = std::get_if<int64_t>(&v))
        rc = sqlite3_bind_int64(m_stmt, index, *p);
    else if (auto p = std::get_if<double>(&v))
        rc = sqlite3_bind_double(m_stmt, index, *p);
    else if (auto p = std::get_if<std::string>(&v))
        return BindText(index, *p);
    else
        rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK) Fail(m_db.Handle(), rc);
    return *this;
}

Statement& Statement::BindText(int index, std::string_view v) {
    if (m_pg) {
        m_pg->Bind(index, Value(std::string(v)));
        return *this;
    }
    int rc = sqlite3_bind_text(m_stmt, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(m_db.Handle(), rc);
    return *this;
}

Statement& Statement::BindTextInPlace(int index, std::string_view v) {
    if (m_pg) return BindText(index, v);
    int rc = sqlite3_bind_text(m_stmt, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) Fail(m_db.Handle(), rc);
    return *this;
}

int Statement::ParameterCount() const {
    if (m_pg) return m_pg->ParameterCount();
    return sqlite3_bind_parameter_count(m_stmt);
}

int Statement::ParameterIndex(const char* name) const {
    if (m_pg) return m_pg->ParameterIndex(name);
    return sqlite3_bind_parameter_index(m_stmt, name);
}

std::string Statement::ParameterName(int index) const {
    if (m_pg) return m_pg->ParameterName(index) == "?" ? std::string() : m_pg->ParameterName(index);
    const char* n = sqlite3_bind_parameter_name(m_stmt, index);
    return n ? n : "";
}

bool Statement::Step() {
    if (m_pg) return m_pg->Step();
    // A statement that writes on its own commits as every other one does.
    if (m_db.CommitsUnsynced() && !sqlite3_stmt_readonly(m_stmt)) m_db.BeforeWrite();
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(m_stmt);
    Fail(m_db.Handle(), rc);
}

int Statement::ColumnCount() const {
    if (m_pg) return m_pg->ColumnCount();
    return sqlite3_column_count(m_stmt);
}

std::string Statement::ColumnName(int col) const {
    if (m_pg) return m_pg->ColumnName(col);
    const char* n = sqlite3_column_name(m_stmt, col);
    return n ? n : "";
}

Value Statement::Column(int col) const {
    if (m_pg) return m_pg->Column(col);
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return Value(static_cast<int64_t>(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, col));
    case SQLITE_NULL:
        return Value();
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return Value(std::in_place_type<std::string>, p ? p : "",
                     static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)));
    }
    }
}

namespace {
// A column's value into a slot of a row, in the room a text there had.
void Assign(Value& slot, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        slot.emplace<int64_t>(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        slot.emplace<double>(sqlite3_value_double(v));
        break;
    case SQLITE_NULL:
        slot.emplace<std::monostate>();
        break;
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const size_t len = static_cast<size_t>(sqlite3_value_bytes(v));
        if (auto* text = std::get_if<std::string>(&slot))
            text->assign(p ? p : "", len);
        else
            slot.emplace<std::string>(p ? p : "", len);
    }
    }
}
} // namespace

void Statement::FillRow(std::vector<Value>& row) const {
    const int n = ColumnCount();
    if (m_pg) {
        row.clear();
        AppendRow(row);
        return;
    }
    row.resize(static_cast<size_t>(n));
    // Each value read from the column's value once (a statement is used by
    // one thread, as its database is).
    for (int i = 0; i < n; ++i)
        Assign(row[static_cast<size_t>(i)], sqlite3_column_value(m_stmt, i));
}

void Statement::AppendRow(std::vector<Value>& row) const {
    const int n = ColumnCount();
    if (m_pg) {
        row.reserve(row.size() + static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(m_pg->Column(i));
        return;
    }
    const size_t at = row.size();
    row.resize(at + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Assign(row[at + static_cast<size_t>(i)], sqlite3_column_value(m_stmt, i));
}

void Statement::Reset() {
    if (m_pg) return m_pg->Reset();
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::Run() {
    while (Step()) {
    }
    if (m_pg) return m_pg->Changes();
    return sqlite3_changes(m_db.Handle());
}

// ---------------------------------------------------------------- Database

Database::Database(const std::string& nativePath) : m_path(nativePath) {
    int rc = sqlite3_open_v2(nativePath.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             orn::db::GatheringVfsName());
    if (rc != SQLITE_OK) {
        std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(rc, msg + ": " + nativePath);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // However a transaction ends, the query known to be there is forgotten.
    sqlite3_commit_hook(
        m_db,
        [](void* self) {
            static_cast<Database*>(self)->ForgetQueryThere();
            return 0;
        },
        this);
    sqlite3_rollback_hook(
        m_db, [](void* self) { static_cast<Database*>(self)->ForgetQueryThere(); }, this);
    // A row of the logins or the officers' roles written by this connection
    // (a trigger's too, and every row of a table emptied whole) may change
    // the officer a login's calls are kept by.
    sqlite3_preupdate_hook(
        m_db,
        [](void* self, sqlite3*, int, const char*, const char* table, sqlite3_int64, sqlite3_int64) {
            if (sqlite3_stricmp(table, "OrnLogins") == 0 || sqlite3_stricmp(table, "OfficerRoles") == 0)
                static_cast<Database*>(self)->m_knownRights.written = true;
        },
        this);
    try {
        Exec("PRAGMA journal_mode=WAL");
        // A checkpoint waits for the disk twice and writes out the pages the
        // log holds; an office's signings and stores commit a few pages an
        // order. One every 8000 pages of log (32 MB), not the engine's 1000,
        // writes a page changed again and again once and makes a batch of
        // orders wait for the disk that much less; the log is read through
        // its index at any length.
        Exec("PRAGMA wal_autocheckpoint=8000");
        // A committed state (a query marked sent, a bank answer whose message is then
        // deleted from the server) must survive a power cut, not only a crash.
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
        // A transaction's statement journals (a savepoint each, and a store
        // of many rows) stay in memory instead of a temporary file written
        // for every row once they pass its first pages.
        Exec("PRAGMA temp_store=MEMORY");
        Upgrade();
    } catch (...) {
        FinalizeCache();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::Database(const ServerSettings& server)
    : m_path("postgresql://" + server.host + (server.port ? ":" + std::to_string(server.port) : "") + "/" +
             server.database) {
    m_pg = std::make_unique<PgConnection>(server);
    Upgrade();
}

bool Database::Autocommit() const {
    return m_pg ? m_pg->Idle() : sqlite3_get_autocommit(m_db) != 0;
}

bool Database::SessionGone() {
    return m_pg && m_pg->SessionGone();
}

bool Database::HasTable(const std::string& name, bool temporary) {
    const char* sql = nullptr;
    if (m_pg)
        sql = temporary ? "SELECT 1 FROM pg_catalog.pg_class c WHERE c.relname = lower(?) "
                          "AND c.relnamespace = pg_catalog.pg_my_temp_schema()"
                        : "SELECT 1 FROM pg_catalog.pg_class c WHERE c.relname = lower(?) "
                          "AND pg_catalog.pg_table_is_visible(c.oid)";
    else
        sql = temporary ? "SELECT 1 FROM sqlite_temp_master WHERE name = ?"
                        : "SELECT 1 FROM sqlite_master WHERE name = ?";
    Statement st(*this, sql);
    st.Bind(1, name);
    return st.Step();
}

sqlite3_stmt* Database::Acquire(std::string_view sql, std::vector<sqlite3_stmt*>*& spares) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) it = m_cache.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
    spares = &it->second; // the map's elements stay where they are while it grows
    if (!spares->empty()) {
        sqlite3_stmt* st = spares->back();
        spares->pop_back();
        return st;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &st, nullptr);
    if (rc != SQLITE_OK) Fail(m_db, rc);
    return st;
}

sqlite3_stmt* Database::Acquire(const FixedSql& sql, std::vector<sqlite3_stmt*>*& spares) {
    auto it = m_fixed.find(sql.text.data());
    // A text found at the place of another that is gone (a module unloaded)
    // differs in its length or its hash: it is looked up by its words.
    if (it == m_fixed.end() || it->second.size != sql.text.size() || it->second.hash != sql.hash) {
        sqlite3_stmt* st = Acquire(sql.text, spares);
        m_fixed[sql.text.data()] = FixedEntry{sql.text.size(), sql.hash, spares};
        return st;
    }
    spares = it->second.spares;
    if (!spares->empty()) {
        sqlite3_stmt* st = spares->back();
        spares->pop_back();
        return st;
    }
    return Acquire(sql.text, spares);
}

void Database::Release(std::vector<sqlite3_stmt*>* spares, sqlite3_stmt* stmt) {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (spares && spares->size() < 4)
        spares->push_back(stmt);
    else
        sqlite3_finalize(stmt);
}

sqlite3_stmt* Database::TakeKeptCommand(std::string_view sql, std::vector<sqlite3_stmt*>*& spares) {
    spares = nullptr;
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) return nullptr;
    spares = &it->second;
    if (spares->empty()) return nullptr;
    sqlite3_stmt* st = spares->back();
    spares->pop_back();
    // A text Statement kept holds one statement only where it was all of it.
    const char* kept = sqlite3_sql(st);
    if (kept && std::string_view(kept) == sql) return st;
    spares->push_back(st);
    return nullptr;
}

void Database::KeepCommand(std::string_view sql, std::vector<sqlite3_stmt*>* spares, sqlite3_stmt* stmt) {
    if (!stmt) return;
    if (!spares && m_keptCommands < kKeptCommands) {
        spares = &m_cache.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first->second;
        ++m_keptCommands;
    }
    Release(spares, stmt);
}

int Database::Control(const char* sql) {
    std::vector<sqlite3_stmt*>* spares = nullptr;
    sqlite3_stmt* st = Acquire(sql, spares);
    int rc = sqlite3_step(st);
    Release(spares, st); // a failed step's code and text stay with the connection
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Database::FinalizeCache() {
    for (auto& [sql, list] : m_cache)
        for (auto* st : list)
            sqlite3_finalize(st);
    m_fixed.clear();
    m_cache.clear();
    m_keptCommands = 0;
}

Database::~Database() {
    FinalizeCache();
    if (m_pg) {
        // A transaction left open by a caller is not committed behind its back.
        try {
            if (!m_pg->Idle()) m_pg->Exec("ROLLBACK");
        } catch (const DbError&) {
        }
        return;
    }
    if (!m_db) return;
    // A transaction left open by a caller is not committed behind its back.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void Database::Exec(const char* sql) {
    if (m_pg) return m_pg->Exec(sql);
    if (m_unsynced && sqlite3_get_autocommit(m_db)) BeforeWrite();
    char* err = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(sqlite3_extended_errcode(m_db), msg);
    }
}

int64_t Database::LastInsertId() const {
    if (m_pg) return m_pg->LastInsertId();
    return sqlite3_last_insert_rowid(m_db);
}

void Database::NoteQueryThere(int64_t id) {
    // Outside a transaction another program may delete it at once.
    if (m_pg || sqlite3_get_autocommit(m_db)) {
        m_queryThere = 0;
        return;
    }
    m_queryThere = id;
    m_queryThereChanges = sqlite3_total_changes64(m_db);
}

bool Database::QueryKnownThere(int64_t id) const {
    // Any row the connection changed since (a trigger's too) may have been that query.
    return id != 0 && id == m_queryThere && !m_pg && !sqlite3_get_autocommit(m_db) &&
           sqlite3_total_changes64(m_db) == m_queryThereChanges;
}

std::optional<int64_t> Database::KnownRightsOfficer(std::string_view login) {
    KnownRights& known = m_knownRights;
    // A login or a role written by this connection since, committed or not,
    // may have changed him.
    if (m_pg || known.at.changes < 0 || known.written || known.login != login) return std::nullopt;
    const LogState now = CommittedState(m_db);
    if (now == known.at.state) return known.officer;
    // What was committed since is this connection's own write alone, which
    // wrote neither: he is the same in the state it left.
    const OwnWrite own = LastOwnWrite(m_db);
    if (!(own.from == known.at.state) || !(own.to == now)) return std::nullopt;
    known.at.state = now;
    return known.officer;
}

Database::RightsLookUp Database::MarkRightsLookUp() const {
    RightsLookUp mark;
    // Inside a transaction, or beside a statement still reading, a look-up
    // reads what was committed when that began, which may be older than the
    // state the log's index shows now.
    if (m_pg || sqlite3_txn_state(m_db, nullptr) != SQLITE_TXN_NONE) return mark;
    mark.state = CommittedState(m_db);
    if (mark.state.valid) mark.changes = sqlite3_total_changes64(m_db);
    return mark;
}

void Database::KnowRightsOfficer(const RightsLookUp& before, std::string_view login, int64_t officer) {
    if (before.changes < 0 || sqlite3_total_changes64(m_db) != before.changes ||
        !(CommittedState(m_db) == before.state)) {
        m_knownRights.at.changes = -1;
        return;
    }
    m_knownRights.login.assign(login);
    m_knownRights.officer = officer;
    m_knownRights.at = before;
    m_knownRights.written = false;
}

int Database::Changes() const {
    if (m_pg) return m_pg->Changes();
    return sqlite3_changes(m_db);
}

int Database::CurrentSchemaVersion() {
    return static_cast<int>(SchemaSteps().size());
}

int Database::SchemaVersion() {
    if (m_pg && !HasTable("SchemaVersion")) return 0;
    if (!m_pg) {
        Statement has(*this,
                      "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='SchemaVersion'");
        has.Step();
        if (has.Long(0) == 0) return 0;
    }
    Statement v(*this, "SELECT Version FROM SchemaVersion");
    return v.Step() ? static_cast<int>(v.Long(0)) : 0;
}

void Database::Upgrade() {
    // Cheap check first, so that an up-to-date database is opened without
    // taking the write lock.
    if (SchemaVersion() == CurrentSchemaVersion()) return;
    // An office's database is made and upgraded by its owner alone
    // (scripts/make-database): a user's connection says so instead of failing
    // halfway on rights it does not have.
    if (m_pg && HasTable("OrnServerRoles")) {
        Statement owner(*this, "SELECT 1 FROM OrnServerRoles WHERE Owner = current_user");
        if (!owner.Step())
            throw DbError(SQLITE_PERM, "the database's schema is older than the program's: the office's "
                                       "administrator brings it up to date with scripts/make-database");
    }
    if (m_pg) {
        // One program makes or upgrades the schema; the others wait for it.
        Exec("BEGIN");
        Exec("SELECT pg_advisory_xact_lock(738501)");
    } else {
        Exec("BEGIN IMMEDIATE");
    }
    try {
        int version = SchemaVersion(); // again: another program may have upgraded meanwhile
        if (version > CurrentSchemaVersion())
            throw DbError(SQLITE_MISMATCH, "the database was written by a newer version of the program");
        const auto& steps = SchemaSteps();
        for (int i = version; i < static_cast<int>(steps.size()); ++i)
            steps[i](*this);
        if (version == 0) Exec("INSERT INTO SchemaVersion(Version) VALUES (0)");
        Statement set(*this, "UPDATE SchemaVersion SET Version = ?");
        set.Bind(1, CurrentSchemaVersion()).Run();
        Exec("COMMIT");
    } catch (...) {
        if (m_pg) {
            try {
                m_pg->Exec("ROLLBACK");
            } catch (const DbError&) {
            }
        } else {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

namespace {
template <typename Open> int FindName(const std::vector<Open>& open, const std::string& name) {
    for (int i = static_cast<int>(open.size()) - 1; i >= 0; --i)
        if (strcasecmp(open[i].name.c_str(), name.c_str()) == 0) return i;
    return -1;
}
} // namespace

const Database::SavepointSql& Database::Savepoint(size_t depth) {
    while (m_savepointSql.size() < depth) {
        // The SQL name is ours: the caller's name never enters SQL text.
        const std::string sp = "orn_sp_" + std::to_string(m_savepointSql.size() + 1);
        m_savepointSql.push_back(
            {"SAVEPOINT " + sp, "RELEASE SAVEPOINT " + sp, "ROLLBACK TO SAVEPOINT " + sp});
    }
    return m_savepointSql[depth - 1];
}

// On a database server writers of different rows do not wait for one
// another: each statement sees what others committed before it, the rows a
// transaction writes are locked until it ends, and what must be given out
// one at a time takes a lock of its own only there (a type's document number
// under its counter's row, a query's ID from a sequence). A race the server
// decides against a transaction (a deadlock) fails it whole.
constexpr const char* kServerBegin = "BEGIN ISOLATION LEVEL READ COMMITTED";

// A transaction begins with its first statement, in one round trip: a writer
// (see kServerBegin) or a reader, who sees one snapshot; unsynced, its commit
// does not wait for the server's disk.
namespace {
void BeginOnServer(PgConnection& pg, bool writes, bool unsynced) {
    pg.ClearDoomed();
    pg.BeginLater(writes ? kServerBegin : "BEGIN ISOLATION LEVEL REPEATABLE READ");
    if (unsynced) pg.Later("SET LOCAL synchronous_commit TO OFF");
}
} // namespace

bool Database::SyncAgain() {
    if (m_unsynced && sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK)
        m_unsynced = false;
    return !m_unsynced;
}

bool Database::SyncForTransaction(bool unsynced) {
    if (!unsynced) return SyncAgain();
    // One asked for after another keeps the setting that one left.
    if (!m_unsynced &&
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK)
        m_unsynced = true;
    return true;
}

void Database::WriteAfterUnsynced() {
    if (m_unsyncedOpen) return;
    if (!sqlite3_get_autocommit(m_db))
        throw DbError(SQLITE_MISUSE, "a write inside a transaction begun to read");
    if (!SyncAgain()) throw DbError(SQLITE_ERROR, "commits cannot be made to wait for the disk again");
}

namespace {
// Rolls back a server transaction that failed as it began; a connection cut
// inside it is then made again at the next statement.
void EndServerTransaction(PgConnection& pg) {
    try {
        if (!pg.Idle()) pg.Exec("ROLLBACK");
    } catch (const DbError&) {
    }
}
} // namespace

long Database::BeginTransaction(const std::string& name) {
    // Asked for the next transaction: an inner name is part of the outer one.
    const bool unsynced = std::exchange(m_unsyncedNext, false) && m_transactions.empty();
    const bool durable = std::exchange(m_durableNext, false) && m_transactions.empty();
    if (m_pg) {
        try {
            if (m_transactions.empty()) {
                BeginOnServer(*m_pg, true, unsynced);
                // Its commit waits for the server's log where the server's setting would not.
                if (durable)
                    m_pg->Later("SELECT set_config('synchronous_commit', 'local', true) "
                                "WHERE current_setting('synchronous_commit') = 'off'");
            } else {
                m_pg->Exec(Savepoint(m_transactions.size()).begin);
            }
        } catch (const DbError& e) {
            // A begin that failed half way (the connection cut after it) opened
            // nothing the caller will end: it is ended here.
            if (m_transactions.empty()) EndServerTransaction(*m_pg);
            return e.ResultCode();
        }
        m_transactions.push_back({name, m_lastStored});
        return kOk;
    }
    ForgetQueryThere();
    try {
        if (m_transactions.empty()) {
            // Set before the transaction: the engine takes it only outside one (a
            // statement kept prepared would not set it again, so none is kept).
            if (!SyncForTransaction(unsynced)) return kDatabaseError;
            if (int rc = Control("BEGIN IMMEDIATE"); rc != SQLITE_OK) Fail(m_db, rc);
            m_unsyncedOpen = unsynced && m_unsynced;
        } else {
            if (int rc = Control(Savepoint(m_transactions.size()).begin.c_str()); rc != SQLITE_OK)
                Fail(m_db, rc);
        }
    } catch (const DbError& e) {
        return e.ResultCode();
    }
    m_transactions.push_back({name, m_lastStored});
    return kOk;
}

long Database::CommitTransaction(const std::string& name) {
    int i = FindName(m_transactions, name);
    if (i < 0) return kTransactionNotOpen;
    if (m_pg && i == 0) {
        long result = kOk;
        try {
            // A transaction that lost a race or failed is not committed in part.
            if (m_pg->Doomed() || m_pg->InError()) throw DbError(kPgConflict, "the transaction was lost");
            m_pg->Commit();
        } catch (const DbError& e) {
            // A cut the commit did not outlive is told as a cut: the store may be
            // made again; one whose outcome is unknown is no plain failure either.
            result = e.SqliteCode() == DbError::kConnectionGone ? kConnectionLost
                     : e.SqliteCode() == kPgCommitUnknown       ? kCommitUnknown
                                                                : kCommitFailed;
            // What the user needs to look for: the query the transaction stored, if any.
            m_commitNote = e.what();
            if (result == kCommitUnknown && m_lastStored != m_transactions[0].lastStored)
                m_commitNote = "запрос ID " + std::to_string(m_lastStored) + ": " + m_commitNote;
            m_lastStored = m_transactions[0].lastStored;
            try {
                if (!m_pg->Idle()) m_pg->Exec("ROLLBACK");
            } catch (const DbError&) {
            }
        }
        m_transactions.clear();
        return result;
    }
    if (m_pg) {
        try {
            m_pg->Exec(Savepoint(i).release);
        } catch (const DbError& e) {
            return e.ResultCode();
        }
        m_transactions.resize(i);
        return kOk;
    }
    if (i == 0) {
        int rc;
        try {
            rc = Control("COMMIT");
        } catch (const DbError& e) {
            rc = e.SqliteCode();
        }
        if (rc != SQLITE_OK) {
            // Nothing half kept: the caller learns that the whole transaction is gone.
            if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            m_lastStored = m_transactions[0].lastStored;
            m_transactions.clear();
            m_unsyncedOpen = false;
            return kCommitFailed;
        }
        m_transactions.clear();
        m_unsyncedOpen = false;
        return kOk;
    }
    try {
        if (int rc = Control(Savepoint(i).release.c_str()); rc != SQLITE_OK) Fail(m_db, rc);
    } catch (const DbError& e) {
        return e.ResultCode();
    }
    m_transactions.resize(i);
    return kOk;
}

long Database::RollbackTransaction(const std::string& name) {
    int i = FindName(m_transactions, name);
    if (i < 0) return kTransactionNotOpen;
    long result = kOk;
    m_lastStored = m_transactions[i].lastStored;
    ForgetQueryThere();
    if (m_pg) {
        try {
            if (i == 0) {
                if (!m_pg->Idle()) m_pg->Exec("ROLLBACK");
            } else {
                m_pg->Exec(Savepoint(i).rollback + ";" + Savepoint(i).release);
            }
        } catch (const DbError& e) {
            result = i == 0 ? kDatabaseError : e.ResultCode();
        }
        m_transactions.resize(static_cast<size_t>(i));
        return result;
    }
    if (i == 0) {
        if (!sqlite3_get_autocommit(m_db) &&
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            result = kDatabaseError;
        m_transactions.clear();
        m_unsyncedOpen = false;
        return result;
    }
    try {
        const SavepointSql& sp = Savepoint(i);
        if (int rc = Control(sp.rollback.c_str()); rc != SQLITE_OK) Fail(m_db, rc);
        if (int rc = Control(sp.release.c_str()); rc != SQLITE_OK) Fail(m_db, rc);
    } catch (const DbError& e) {
        result = e.ResultCode();
    }
    m_transactions.resize(i);
    return result;
}

// ---------------------------------------------------------------- AtomicScope

AtomicScope::AtomicScope(Database& db, bool writes)
    : m_db(db), m_nested(!db.Autocommit()), m_lastStored(db.LastStoredQuery()) {
    // A writer's own transaction is the one asked not to wait for the disk,
    // when it is the next; one inside another is part of that one, and the
    // request is not left for a later one.
    const bool unsynced = writes && std::exchange(db.m_unsyncedNext, false) && !m_nested;
    if (PgConnection* pg = db.Server()) {
        if (m_nested) {
            pg->Later("SAVEPOINT orn_atomic");
        } else {
            try {
                BeginOnServer(*pg, writes, unsynced);
            } catch (...) {
                // No scope is left to end what the begin opened.
                EndServerTransaction(*pg);
                throw;
            }
        }
        return;
    }
    if (m_nested) {
        Statement(m_db, "SAVEPOINT orn_atomic").Run();
    } else if (unsynced) {
        // Begun as a named transaction is, past the check of a write that
        // would make commits wait again.
        m_db.SyncForTransaction(true);
        if (int rc = m_db.Control("BEGIN IMMEDIATE"); rc != SQLITE_OK) Fail(m_db.Handle(), rc);
        m_db.m_unsyncedOpen = m_db.m_unsynced;
    } else {
        if (writes) m_db.BeforeWrite();
        Statement(m_db, writes ? "BEGIN IMMEDIATE" : "BEGIN").Run();
    }
}

AtomicScope::~AtomicScope() {
    if (m_done) return;
    m_db.SetLastStoredQuery(m_lastStored);
    m_db.ForgetQueryThere();
    if (PgConnection* pg = m_db.Server()) {
        try {
            if (m_nested) {
                // Nothing was sent inside a savepoint still put off.
                if (!pg->TakeBack("SAVEPOINT orn_atomic"))
                    pg->Exec("ROLLBACK TO SAVEPOINT orn_atomic; RELEASE SAVEPOINT orn_atomic");
            } else if (!pg->Idle())
                pg->Exec("ROLLBACK");
        } catch (const DbError&) {
        }
        return;
    }
    if (m_nested) {
        sqlite3_exec(m_db.Handle(), "ROLLBACK TO SAVEPOINT orn_atomic", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db.Handle(), "RELEASE SAVEPOINT orn_atomic", nullptr, nullptr, nullptr);
        return;
    }
    m_db.m_unsyncedOpen = false;
    if (!sqlite3_get_autocommit(m_db.Handle()))
        sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void AtomicScope::Commit() {
    m_done = true;
    if (PgConnection* pg = m_db.Server()) {
        if (m_nested) {
            if (!pg->TakeBack("SAVEPOINT orn_atomic")) pg->Later("RELEASE SAVEPOINT orn_atomic");
            return;
        }
        try {
            if (pg->InError()) throw DbError(kPgConflict, "the transaction was lost");
            pg->Commit();
        } catch (...) {
            m_db.SetLastStoredQuery(m_lastStored);
            try {
                if (!pg->Idle()) pg->Exec("ROLLBACK");
            } catch (const DbError&) {
            }
            throw;
        }
        return;
    }
    if (m_nested) {
        Statement(m_db, "RELEASE SAVEPOINT orn_atomic").Run();
        return;
    }
    m_db.m_unsyncedOpen = false;
    try {
        Statement(m_db, "COMMIT").Run();
    } catch (...) {
        m_db.SetLastStoredQuery(m_lastStored);
        if (!sqlite3_get_autocommit(m_db.Handle()))
            sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace orn::db

namespace orn::db {

// The record of open connections (openconnections.h).
namespace connection_record {

namespace fs = std::filesystem;

std::string RecordFolder(const std::string& databasePath) {
    return databasePath + ".connections";
}

// A lock of the open file (not of the process): another connection of this
// process sees it too.
bool RecordLock(int fd, short type, int command) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return fcntl(fd, command, &l) == 0;
}

std::string RecordProgramName() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).filename().string();
}

void RecordWrite(int fd, const std::string& user) {
    const std::string text = user + "\n" + RecordProgramName() + "\n";
    if (ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] ssize_t n = pwrite(fd, text.data(), text.size(), 0);
}

} // namespace connection_record

namespace cr = connection_record;

ConnectionRecord::ConnectionRecord(const std::string& databasePath, const std::string& user) {
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    const std::string folder = cr::RecordFolder(databasePath);
    std::filesystem::create_directories(folder, ec);
    m_file = folder + "/" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    // Locked and written under a name the list passes over, then named: the
    // list never finds a file of a live connection unlocked.
    const std::string scratch = m_file + ".new";
    m_fd = open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    if (!cr::RecordLock(m_fd, F_WRLCK, F_OFD_SETLK) ||
        (cr::RecordWrite(m_fd, user), rename(scratch.c_str(), m_file.c_str()) != 0)) {
        unlink(scratch.c_str());
        close(m_fd);
        m_fd = -1;
    }
}

ConnectionRecord::~ConnectionRecord() {
    if (m_fd < 0) return;
    unlink(m_file.c_str());
    close(m_fd);
}

void ConnectionRecord::SetUser(const std::string& user) {
    if (m_fd >= 0) cr::RecordWrite(m_fd, user);
}

std::vector<OpenConnection> ListOpenConnections(const std::string& databasePath) {
    std::vector<OpenConnection> list;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(cr::RecordFolder(databasePath), ec)) {
        const std::string path = e.path().string();
        if (e.path().extension() == ".new") continue;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        const bool held = fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
        close(fd);
        if (!held) {
            // Its connection ended without taking the file away.
            std::error_code gone;
            std::filesystem::remove(path, gone);
            continue;
        }
        OpenConnection c;
        c.processId = std::atol(e.path().filename().c_str());
        std::ifstream in(path);
        std::getline(in, c.user);
        std::getline(in, c.program);
        list.push_back(std::move(c));
    }
    return list;
}

} // namespace orn::db
