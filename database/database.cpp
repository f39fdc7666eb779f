#include "database.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "errors.h"
#include "schema.h"

namespace orn::db {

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
    m_stmt = db.Acquire(sql, m_spare);
}

Statement::~Statement() {
    m_db.Release(m_spare, m_stmt);
}

Statement& Statement::Bind(int index, const Value& v) {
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
    int rc = sqlite3_bind_text(m_stmt, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(m_db.Handle(), rc);
    return *this;
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(m_stmt);
}

int Statement::ParameterIndex(const char* name) const {
    return sqlite3_bind_parameter_index(m_stmt, name);
}

bool Statement::Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(m_stmt);
    Fail(m_db.Handle(), rc);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(m_stmt);
}

std::string Statement::ColumnName(int col) const {
    const char* n = sqlite3_column_name(m_stmt, col);
    return n ? n : "";
}

Value Statement::Column(int col) const {
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return Value(static_cast<int64_t>(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, col));
    case SQLITE_NULL:
        return Value();
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(m_stmt, col))));
    }
    }
}

void Statement::Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::Run() {
    while (Step()) {
    }
    return sqlite3_changes(m_db.Handle());
}

// ---------------------------------------------------------------- Database

Database::Database(const std::string& nativePath) : m_path(nativePath) {
    int rc = sqlite3_open_v2(nativePath.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(rc, msg + ": " + nativePath);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    try {
        Exec("PRAGMA journal_mode=WAL");
        // A committed state (a query marked sent, a bank answer whose message is then
        // deleted from the server) must survive a power cut, not only a crash.
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
        Upgrade();
    } catch (...) {
        FinalizeCache();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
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

void Database::Release(std::vector<sqlite3_stmt*>* spares, sqlite3_stmt* stmt) {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (spares && spares->size() < 4)
        spares->push_back(stmt);
    else
        sqlite3_finalize(stmt);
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
    m_cache.clear();
}

Database::~Database() {
    FinalizeCache();
    if (!m_db) return;
    // A transaction left open by a caller is not committed behind its back.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void Database::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(sqlite3_extended_errcode(m_db), msg);
    }
}

int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Database::Changes() const {
    return sqlite3_changes(m_db);
}

int Database::CurrentSchemaVersion() {
    return static_cast<int>(SchemaSteps().size());
}

int Database::SchemaVersion() {
    Statement has(*this, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='SchemaVersion'");
    has.Step();
    if (has.Long(0) == 0) return 0;
    Statement v(*this, "SELECT Version FROM SchemaVersion");
    return v.Step() ? static_cast<int>(v.Long(0)) : 0;
}

void Database::Upgrade() {
    // Cheap check first, so that an up-to-date database is opened without
    // taking the write lock.
    if (SchemaVersion() == CurrentSchemaVersion()) return;
    Exec("BEGIN IMMEDIATE");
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
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

namespace {
int FindName(const std::vector<std::string>& names, const std::string& name) {
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i)
        if (strcasecmp(names[i].c_str(), name.c_str()) == 0) return i;
    return -1;
}
} // namespace

const Database::SavepointSql& Database::Savepoint(size_t depth) {
    while (m_savepointSql.size() < depth) {
        // The SQL name is ours: the caller's name never enters SQL text.
        const std::string sp = "orn_sp_" + std::to_string(m_savepointSql.size() + 1);
        m_savepointSql.push_back({"SAVEPOINT " + sp, "RELEASE SAVEPOINT " + sp, "ROLLBACK TO SAVEPOINT " + sp});
    }
    return m_savepointSql[depth - 1];
}

long Database::BeginTransaction(const std::string& name) {
    try {
        if (m_transactions.empty()) {
            if (int rc = Control("BEGIN IMMEDIATE"); rc != SQLITE_OK) Fail(m_db, rc);
        } else {
            if (int rc = Control(Savepoint(m_transactions.size()).begin.c_str()); rc != SQLITE_OK)
                Fail(m_db, rc);
        }
    } catch (const DbError& e) {
        return e.ResultCode();
    }
    m_transactions.push_back(name);
    return kOk;
}

long Database::CommitTransaction(const std::string& name) {
    int i = FindName(m_transactions, name);
    if (i < 0) return kTransactionNotOpen;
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
            m_transactions.clear();
            return kCommitFailed;
        }
        m_transactions.clear();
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
    if (i == 0) {
        if (!sqlite3_get_autocommit(m_db) &&
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            result = kDatabaseError;
        m_transactions.clear();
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
    : m_db(db), m_nested(!sqlite3_get_autocommit(db.Handle())) {
    if (m_nested)
        Statement(m_db, "SAVEPOINT orn_atomic").Run();
    else
        Statement(m_db, writes ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

AtomicScope::~AtomicScope() {
    if (m_done) return;
    if (m_nested) {
        sqlite3_exec(m_db.Handle(), "ROLLBACK TO SAVEPOINT orn_atomic", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db.Handle(), "RELEASE SAVEPOINT orn_atomic", nullptr, nullptr, nullptr);
    } else if (!sqlite3_get_autocommit(m_db.Handle())) {
        sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void AtomicScope::Commit() {
    m_done = true;
    if (m_nested) {
        Statement(m_db, "RELEASE SAVEPOINT orn_atomic").Run();
        return;
    }
    try {
        Statement(m_db, "COMMIT").Run();
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db.Handle()))
            sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace orn::db
