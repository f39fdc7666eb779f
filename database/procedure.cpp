#include "procedure.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>
#include <thread>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <strings.h>

#include "errors.h"
#include "pgsql.h"
#include "procedures/exchange.h"
#include "procedures/rights.h"
#include "serverrights.h"
#include "visibility.h"

namespace orn::db {

namespace {
constexpr int kServerAttempts = 12;

// A short pause of varying length, so that two losers do not meet again at once.
void ConflictPause(int attempt) {
    thread_local std::minstd_rand random(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ reinterpret_cast<uintptr_t>(&attempt)));
    const int most = std::min(64, 2 << attempt);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(1 + static_cast<int>(random() % static_cast<unsigned>(most))));
}

// Whether a call outside a caller's transaction (`retry`) that lost a
// serialization or deadlock race runs again: its transaction was rolled back
// whole; what it made is forgotten and a short pause goes first.
bool AgainAfterConflict(Call& call, const DbError& e, bool retry, int attempt) {
    if (!retry || !e.Conflict() || attempt >= kServerAttempts || !call.Db().Autocommit()) return false;
    call.RunAgain();
    ConflictPause(attempt);
    return true;
}
} // namespace

namespace {
// The C library's classes, with the ASCII letters and blanks answered here:
// names are looked up at every call of every procedure.
[[gnu::always_inline]] inline bool Blank(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) return u == ' ' || (u >= '\t' && u <= '\r');
    return std::isspace(u) != 0;
}

[[gnu::always_inline]] inline char Lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) return u >= 'A' && u <= 'Z' ? static_cast<char>(u + ('a' - 'A')) : c;
    return static_cast<char>(std::tolower(u));
}

// The name without surrounding blanks and without its "@", case as given.
[[gnu::always_inline]] inline std::string_view Bare(std::string_view name) {
    size_t b = 0, e = name.size();
    while (b < e && Blank(name[b]))
        ++b;
    while (e > b && Blank(name[e - 1]))
        --e;
    if (b < e && name[b] == '@') ++b;
    return name.substr(b, e - b);
}

// Eight bytes of ASCII at once, capitals made small: every byte below 0x80,
// so adding to one never carries into the next.
[[gnu::always_inline]] inline uint64_t LowerAscii(uint64_t w) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t fromA = w + 0x3f3f3f3f3f3f3f3full; // high bit: at least 'A'
    const uint64_t pastZ = w + 0x2525252525252525ull; // high bit: past 'Z'
    return w | ((fromA & ~pastZ & kHigh) >> 2);
}

// The n bytes (1 to 8) at p as one word, each at its place.
[[gnu::always_inline]] inline uint64_t Word(const char* p, size_t n) {
    if (n >= 4) {
        uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | static_cast<uint64_t>(hi) << (8 * (n - 4));
    }
    const auto at = [p](size_t i) {
        return static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    };
    return at(0) | at(n / 2) | at(n - 1);
}

// Whether the bytes a and b (n each) are one name, a in any case and b in
// small letters, a word at a time: 1 or 0, or -1 when a is not ASCII.
[[gnu::always_inline]] inline int SameAscii(const char* a, const char* b, size_t n) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x & kHigh) return -1;
        if (LowerAscii(x) != y) return 0;
    }
    if (i == n) return 1;
    const uint64_t x = Word(a + i, n - i);
    if (x & kHigh) return -1;
    return LowerAscii(x) == Word(b + i, n - i) ? 1 : 0;
}

// Whether a bare name (see Bare) is the given normal name. Inline: a
// lookup compares the name with every input's, most of a length of their
// own.
[[gnu::always_inline]] inline bool IsBareNamed(std::string_view normal, std::string_view bare) {
    const size_t n = bare.size();
    if (n != normal.size()) return false;
    if (const int same = SameAscii(bare.data(), normal.data(), n); same >= 0) return same == 1;
    for (size_t i = 0; i < n; ++i)
        if (Lower(bare[i]) != normal[i]) return false;
    return true;
}

bool IsNamed(std::string_view normal, std::string_view name) {
    return IsBareNamed(normal, Bare(name));
}
} // namespace

std::string NormalName(std::string_view name) {
    std::string out(Bare(name));
    for (auto& c : out)
        c = Lower(c);
    return out;
}

// ---------------------------------------------------------------- Call

Value* Call::Lookup(Named& list, std::string_view name) {
    // A procedure asks for its inputs as it did at its last call: the slots
    // in use hold names that differ, so a slot asked for in that spelling is
    // the one.
    if (!name.empty())
        for (size_t i = 0; i < list.used; ++i)
            if (const std::string& asked = list.slots[i].asked;
                asked.size() == name.size() && std::memcmp(asked.data(), name.data(), name.size()) == 0)
                return &list.slots[i].value;
    const std::string_view bare = Bare(name);
    for (size_t i = 0; i < list.used; ++i)
        if (IsBareNamed(list.slots[i].name, bare)) {
            list.slots[i].asked.assign(name);
            return &list.slots[i].value;
        }
    return nullptr;
}

const Value* Call::Lookup(const Named& list, std::string_view name) {
    return Lookup(const_cast<Named&>(list), name);
}

Value& Call::Place(Named& list, std::string_view name) {
    // A run of calls of one procedure names its inputs in the same slots, in
    // the same order and spelling: the next slot is the name's when it was
    // spelt so, and then no slot before it holds the name.
    if (list.used < list.distinct) {
        Slot& next = list.slots[list.used];
        if (next.spelt.size() == name.size() &&
            std::memcmp(next.spelt.data(), name.data(), name.size()) == 0) {
            ++list.used;
            return next.value;
        }
    }
    const std::string_view bare = Bare(name);
    for (size_t i = 0; i < list.used; ++i)
        if (IsBareNamed(list.slots[i].name, bare)) return list.slots[i].value;
    if (list.used == list.slots.size()) list.slots.emplace_back();
    const size_t at = list.used++;
    auto& slot = list.slots[at];
    // The slots in use hold names that differ; the ones after a slot renamed
    // may now hold its new name.
    if (!IsBareNamed(slot.name, bare)) {
        slot.name.assign(bare);
        for (auto& c : slot.name)
            c = Lower(c);
        slot.asked.clear();
        list.distinct = at + 1;
    } else {
        list.distinct = std::max(list.distinct, at + 1);
    }
    slot.spelt.assign(name);
    return slot.value;
}

void Call::Put(Named& list, std::string_view name, Value v) {
    Place(list, name) = std::move(v);
}

Value& Call::Input(std::string_view name) {
    return Place(m_inputs, name);
}

void Call::SetInput(std::string_view name, Value v) {
    Put(m_inputs, name, std::move(v));
}

bool Call::Has(std::string_view name) const {
    return Lookup(m_inputs, name) != nullptr;
}

bool Call::Asked(std::string_view name) const {
    const std::string_view bare = Bare(name);
    for (size_t i = 0; i < m_inputs.used; ++i)
        if (IsBareNamed(m_inputs.slots[i].name, bare)) return !m_inputs.slots[i].asked.empty();
    return false;
}

const Value* Call::Find(std::string_view name) const {
    return Lookup(m_inputs, name);
}

const Value& Call::Get(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) throw MissingParam(NormalName(name));
    return *v;
}

int64_t Call::Long(std::string_view name) const {
    return AsLong(Get(name));
}
double Call::Double(std::string_view name) const {
    return AsDouble(Get(name));
}
std::string Call::Text(std::string_view name) const {
    return AsText(Get(name));
}

int64_t Call::Long(std::string_view name, int64_t def) const {
    const Value* v = Find(name);
    return v && !IsNull(*v) ? AsLong(*v) : def;
}
double Call::Double(std::string_view name, double def) const {
    const Value* v = Find(name);
    return v && !IsNull(*v) ? AsDouble(*v) : def;
}
std::string Call::Text(std::string_view name, std::string_view def) const {
    const Value* v = Find(name);
    return v && !IsNull(*v) ? AsText(*v) : std::string(def);
}

namespace {
std::string_view ViewOf(const Value& v, std::string& keep) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    keep = AsText(v);
    return keep;
}
} // namespace

std::string_view Call::TextView(std::string_view name, std::string& keep) const {
    return ViewOf(Get(name), keep);
}

std::string_view Call::TextView(std::string_view name, std::string_view def, std::string& keep) const {
    const Value* v = Find(name);
    return v && !IsNull(*v) ? ViewOf(*v, keep) : def;
}

void Call::SetOutput(std::string_view name, Value v) {
    Put(m_outputs, name, std::move(v));
}

const Value* Call::Output(std::string_view name) const {
    return Lookup(m_outputs, name);
}

ResultSet& Call::NewResult() {
    m_results.emplace_back();
    return m_results.back();
}

namespace {
template <class Each>
void KeepRows(Statement& st, ResultSet& rs, std::vector<std::vector<Value>>& spare, const Each& each) {
    while (st.Step()) {
        if (spare.empty()) {
            st.AppendRow(rs.rows.emplace_back());
        } else {
            rs.rows.push_back(std::move(spare.back()));
            spare.pop_back();
            st.FillRow(rs.rows.back());
        }
        each(rs.rows.back());
    }
}
} // namespace

ResultSet& Call::AddRows(Statement& st) {
    ResultSet& rs = NewResult();
    KeepRows(st, rs, m_spareRows, [](std::vector<Value>&) {});
    return rs;
}

void Call::ListRows(Statement& st, const RowFill& fill) {
    if (!m_sink) {
        ResultSet& rs = NewResult();
        if (fill)
            KeepRows(st, rs, m_spareRows, fill);
        else
            KeepRows(st, rs, m_spareRows, [](std::vector<Value>&) {});
        return;
    }
    HandKept();
    // Its place among the results, its rows gone to the sink.
    const size_t result = m_results.size();
    NewResult();
    m_handed = m_results.size();
    m_sink->Begin(result);
    while (st.Step()) {
        st.FillRow(m_listedRow);
        if (fill) fill(m_listedRow);
        m_sink->Row(result, m_listedRow);
    }
}

void Call::HandKept() {
    if (!m_sink) return;
    for (; m_handed < m_results.size(); ++m_handed) {
        m_sink->Begin(m_handed);
        for (auto& row : m_results[m_handed].rows)
            m_sink->Row(m_handed, row);
    }
}

void Call::GiveBack(std::vector<std::vector<Value>>& rows) {
    constexpr size_t kKeptRows = 256, kKeptText = 1024;
    for (auto& row : rows) {
        if (m_spareRows.size() >= kKeptRows) break;
        bool small = true;
        for (const Value& v : row)
            if (const auto* text = std::get_if<std::string>(&v); text && text->capacity() > kKeptText) small = false;
        if (small) m_spareRows.push_back(std::move(row));
    }
    rows.clear();
}

// ---------------------------------------------------------------- Catalogue

Catalogue& Catalogue::Instance() {
    static Catalogue c;
    return c;
}

Catalogue::Catalogue() {
    RegisterQueryProcedures(*this);
    RegisterQueryTypeProcedures(*this);
    RegisterErrorProcedures(*this);
    RegisterAnalyticProcedures(*this);
    RegisterAnalyticTypeProcedures(*this);
    RegisterPassportProcedures(*this);
    RegisterAccountProcedures(*this);
    RegisterDictionaryProcedures(*this);
    RegisterJournalProcedures(*this);
    RegisterAdminProcedures(*this);
}

void Catalogue::Register(std::string_view name, Procedure fn, Access access, Right right, Refusal refused) {
    const std::string normal = NormalName(name);
    if (m_entries.count(normal)) m_duplicates.push_back(std::string(name));
    m_entries.insert_or_assign(normal, Entry{fn, access, right, std::string(name), refused});
}

const Right* Catalogue::DeclaredRight(std::string_view name) const {
    const Entry* entry = Lookup(name);
    return entry ? &entry->right : nullptr;
}

std::string Catalogue::Spelling(std::string_view name) const {
    const Entry* entry = Lookup(name);
    return entry ? entry->spelt : std::string();
}

const Catalogue::Entry* Catalogue::Lookup(std::string_view name) const {
    // Callers make runs of calls of a few procedures (a query's parameter
    // rows; an order's load, its signatures and its state): a name spelt as
    // one of the last few times is the procedure found then. They are kept
    // in a few cache lines, the names' hashes in one; an entry stays where it
    // is for the catalogue's life.
    constexpr size_t kKept = 8, kLongest = 47;
    struct Kept {
        const Entry* entry = nullptr;
        size_t size = 0;
        char name[kLongest];
    };
    thread_local uint64_t hashes[kKept] = {};
    thread_local Kept kept[kKept];
    thread_local unsigned next = 0, last = 0;
    // A run of calls of one procedure finds it where the last call did,
    // without the hash.
    if (const Kept& k = kept[last];
        k.entry && k.size == name.size() && std::memcmp(k.name, name.data(), name.size()) == 0)
        return k.entry;
    uint64_t hash = 14695981039346656037ull ^ name.size(); // FNV-1a
    for (char ch : name)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    for (size_t i = 0; i < kKept; ++i)
        if (hashes[i] == hash && kept[i].entry && kept[i].size == name.size() &&
            std::memcmp(kept[i].name, name.data(), name.size()) == 0) {
            last = static_cast<unsigned>(i);
            return kept[i].entry;
        }
    const Entry* found = Find(name);
    if (found && name.size() <= kLongest) {
        const unsigned at = next++ % kKept;
        hashes[at] = hash;
        kept[at].entry = found;
        kept[at].size = name.size();
        std::memcpy(kept[at].name, name.data(), name.size());
        last = at;
    }
    return found;
}

const Catalogue::Entry* Catalogue::Find(std::string_view name) const {
    std::string_view bare = Bare(name);
    char buf[64];
    if (bare.size() > sizeof buf) {
        auto it = m_entries.find(NormalName(bare));
        return it == m_entries.end() ? nullptr : &it->second;
    }
    for (size_t i = 0; i < bare.size(); ++i)
        buf[i] = Lower(bare[i]);
    auto it = m_entries.find(std::string_view(buf, bare.size()));
    return it == m_entries.end() ? nullptr : &it->second;
}

bool Catalogue::Exists(std::string_view name) const {
    return Lookup(name) != nullptr;
}

std::vector<std::string> Catalogue::Names() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& [name, entry] : m_entries)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool Catalogue::Reads(std::string_view name) const {
    const Entry* entry = Lookup(name);
    return entry && (entry->access == Access::Read || entry->access == Access::SingleRead);
}

namespace {
std::string Message(long code, const std::string& text) {
    return "E#" + std::to_string(code) + "#" + text;
}

// A failed call gives no rows, only the message of its failure; one that
// waited for a lock past its limit names, on an office's server, whose
// session holds it.
long Failed(Call& call, long code, const std::string& text) {
    call.Results().clear();
    std::string holders;
    if (code == kBusy && !call.LockTry()) holders = LockHoldersNote(call.Db());
    call.SetMessage(Message(code, holders.empty() ? text : holders));
    return code;
}
} // namespace

long Catalogue::Run(std::string_view name, Call& call) const {
    const Entry* entry = Lookup(name);
    if (!entry) {
        call.SetMessage(Message(kUnknownProcedure, std::string(name)));
        return kUnknownProcedure;
    }
    // On a database server a procedure outside a caller's transaction is run
    // again when it lost a serialization or deadlock race: its transaction
    // was rolled back whole. Inside a caller's transaction the loss is
    // reported, and that transaction can no longer commit.
    Database& db = call.Db();
    const bool retry = db.IsServer() && db.Autocommit();
    for (int attempt = 1;; ++attempt) {
        try {
            std::optional<AtomicScope> scope;
            // A failed statement spoils the server's whole transaction: there
            // every call inside one gets a savepoint.
            const bool single = entry->access == Access::SingleRead ||
                                (entry->access == Access::SingleWrite && !db.Autocommit());
            if (!single || db.IsServer())
                scope.emplace(db, entry->access != Access::Read && entry->access != Access::SingleRead);
            // The one gate: the declared right, before the body runs.
            long rc = RightRefused(entry->right, call);
            if (rc == kOk)
                rc = entry->fn(call);
            else if (entry->refused)
                entry->refused(call, rc);
            if (scope) scope->Commit();
            call.HandKept();
            return rc;
        } catch (const MissingParam& e) {
            return Failed(call, kMissingParam, e.what());
        } catch (const DbError& e) {
            if (AgainAfterConflict(call, e, retry, attempt)) continue;
            return Failed(call, e.ResultCode(), e.what());
        } catch (const std::exception& e) {
            return Failed(call, kDatabaseError, e.what());
        }
    }
}

// ---------------------------------------------------------------- language commands

namespace {

bool StartsWithKeyword(const char* sql, const char* const* words) {
    while (*sql && std::isspace(static_cast<unsigned char>(*sql)))
        ++sql;
    for (const char* const* w = words; *w; ++w) {
        size_t n = std::strlen(*w);
        if (strncasecmp(sql, *w, n) == 0 && !std::isalnum(static_cast<unsigned char>(sql[n])) &&
            sql[n] != '_')
            return true;
    }
    return false;
}

const Value* FindParam(const std::vector<std::pair<std::string, Value>>& params, const std::string& name) {
    std::string n = NormalName(name);
    for (auto& [k, v] : params)
        if (IsNamed(n, k)) return &v;
    return nullptr;
}

static const char* const kTransactionWords[] = {"begin",     "commit",  "end",  "rollback",
                                                "savepoint", "release", nullptr};

// The same on a database server: the statements one by one, each prepared
// and translated by the connection.
long RunServerSql(Call& call, std::string_view text,
                  const std::vector<std::pair<std::string, Value>>& params) {
    static const char* const kReading[] = {"select", "with", "values", nullptr};
    const auto pieces = SplitStatements(text);
    size_t positional = 0;
    std::unique_ptr<AtomicScope> scope;
    for (size_t n = 0; n < pieces.size(); ++n) {
        const std::string sql(pieces[n]);
        if (StartsWithKeyword(sql.c_str(), kTransactionWords))
            throw DbError(SQLITE_MISUSE, "transactions are opened and closed by name");
        if (!scope)
            scope = std::make_unique<AtomicScope>(
                call.Db(), !(pieces.size() == 1 && StartsWithKeyword(sql.c_str(), kReading)));
        Statement st(call.Db(), sql);
        for (int i = 1; i <= st.ParameterCount(); ++i) {
            const std::string pname = st.ParameterName(i);
            const Value* v = nullptr;
            if (!pname.empty() && (pname[0] == ':' || pname[0] == '@' || pname[0] == '$')) {
                v = FindParam(params, pname.substr(1));
                if (!v) throw MissingParam(NormalName(pname.substr(1)));
            } else {
                size_t at =
                    !pname.empty() ? static_cast<size_t>(std::atoi(pname.c_str() + 1)) - 1 : positional;
                if (pname.empty()) ++positional;
                if (at >= params.size()) throw MissingParam("?" + std::to_string(at + 1));
                v = &params[at].second;
            }
            st.Bind(i, *v);
        }
        if (!st.Step()) {
            if (st.ColumnCount() > 0) call.NewResult();
            continue;
        }
        ResultSet& rs = call.NewResult();
        do {
            std::vector<Value> row;
            for (int c = 0; c < st.ColumnCount(); ++c)
                row.push_back(st.Column(c));
            rs.rows.push_back(std::move(row));
        } while (st.Step());
    }
    if (scope) scope->Commit();
    return kOk;
}

long RunSql(Call& call, std::string_view text, const std::vector<std::pair<std::string, Value>>& params) {
    if (call.Db().IsServer()) return RunServerSql(call, text, params);
    Database& db = call.Db();
    sqlite3* h = db.Handle();
    std::string sql(text);
    const char* tail = sql.c_str();
    size_t positional = 0; // "?" placeholders take the values in order, across statements
    bool first = true;
    std::unique_ptr<AtomicScope> scope;
    // A text of one statement met before runs the statement kept of it: the
    // same commands come again and again (a session's, order by order).
    std::vector<sqlite3_stmt*>* keptIn = nullptr;
    sqlite3_stmt* kept = db.TakeKeptCommand(sql, keptIn);
    while (tail && *tail) {
        sqlite3_stmt* raw = std::exchange(kept, nullptr);
        if (raw) {
            tail = sql.c_str() + sql.size();
        } else {
            int rc = sqlite3_prepare_v2(h, tail, -1, &raw, &tail);
            if (rc != SQLITE_OK) throw DbError(sqlite3_extended_errcode(h), sqlite3_errmsg(h));
            if (!raw) continue; // blanks or a comment
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
        // Transactions go by name only, so that the connection always knows
        // which are open.
        if (StartsWithKeyword(sqlite3_sql(raw), kTransactionWords))
            throw DbError(SQLITE_MISUSE, "transactions are opened and closed by name");
        bool single = false;
        if (first) {
            single = !tail || !*tail;
            scope = std::make_unique<AtomicScope>(db, !(single && sqlite3_stmt_readonly(raw)));
            first = false;
        }
        int count = sqlite3_bind_parameter_count(raw);
        for (int i = 1; i <= count; ++i) {
            const char* pname = sqlite3_bind_parameter_name(raw, i);
            const Value* v = nullptr;
            if (pname && (pname[0] == ':' || pname[0] == '@' || pname[0] == '$')) {
                v = FindParam(params, pname + 1);
                if (!v) throw MissingParam(NormalName(pname + 1));
            } else {
                size_t at = pname ? static_cast<size_t>(std::atoi(pname + 1)) - 1 : positional;
                if (!pname) ++positional;
                if (at >= params.size()) throw MissingParam("?" + std::to_string(at + 1));
                v = &params[at].second;
            }
            int brc;
            if (auto p = std::get_if<int64_t>(v))
                brc = sqlite3_bind_int64(raw, i, *p);
            else if (auto p = std::get_if<double>(v))
                brc = sqlite3_bind_double(raw, i, *p);
            else if (auto p = std::get_if<std::string>(v))
                brc = sqlite3_bind_text(raw, i, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
            else
                brc = sqlite3_bind_null(raw, i);
            if (brc != SQLITE_OK) throw DbError(sqlite3_extended_errcode(h), sqlite3_errmsg(h));
        }
        // The columns as the first step finds them: a statement kept from
        // before is prepared again there when the schema has changed since.
        int rc = sqlite3_step(raw);
        const int cols = sqlite3_column_count(raw);
        ResultSet* rs = cols > 0 ? &call.NewResult() : nullptr;
        for (;; rc = sqlite3_step(raw)) {
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw DbError(sqlite3_extended_errcode(h), sqlite3_errmsg(h));
            std::vector<Value> row;
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(raw, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(raw, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(raw, c));
                    break;
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                default: {
                    auto p = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                    row.emplace_back(
                        std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(raw, c))));
                }
                }
            }
            rs->rows.push_back(std::move(row));
        }
        // Kept for the text's next run, reset and its values dropped.
        if (single) db.KeepCommand(sql, keptIn, st.release());
    }
    if (scope) scope->Commit();
    return kOk;
}

} // namespace

namespace {
bool AsciiBlank(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r') || ch == ';';
}

bool AsciiWordChar(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' ||
           ch == '#' || ch == '$';
}

// "begin|commit|rollback tran[saction] [NAME]": the verb and the name. The
// words are read where they stand: every step of an import comes this way.
bool ParseTransactionCommand(std::string_view text, std::string_view& verb, std::string_view& name) {
    std::string_view words[3];
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        if (AsciiBlank(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && !AsciiBlank(text[j]))
            ++j;
        if (n == 3) return false;
        words[n++] = text.substr(i, j - i);
        i = j;
    }
    if (n < 2) return false;
    verb = words[0];
    if (!IsNamed("begin", verb) && !IsNamed("commit", verb) && !IsNamed("rollback", verb)) return false;
    if (!IsNamed("tran", words[1]) && !IsNamed("transaction", words[1])) return false;
    name = n == 3 ? words[2] : std::string_view();
    for (char ch : name)
        if (!AsciiWordChar(ch)) return false;
    return true;
}
} // namespace

bool RunTransactionCommand(Database& db, std::string_view text, long& rc, std::string& message) {
    std::string_view verb, name;
    if (!ParseTransactionCommand(text, verb, name)) return false;
    const std::string named(name);
    rc = IsNamed("begin", verb)    ? db.BeginTransaction(named)
         : IsNamed("commit", verb) ? db.CommitTransaction(named)
                                   : db.RollbackTransaction(named);
    if (rc != kOk) {
        const std::string note = IsNamed("commit", verb) ? db.TakeCommitNote() : std::string();
        message = Message(rc, note.empty() ? NormalName(verb) + " transaction " + named : note);
    }
    return true;
}

long RunLanguageCommand(Call& call, std::string_view text,
                        const std::vector<std::pair<std::string, Value>>& params) {
    long rc = kOk;
    std::string message;
    if (RunTransactionCommand(call.Db(), text, rc, message)) {
        if (!message.empty()) call.SetMessage(std::move(message));
        return rc;
    }
    // As a procedure's: on a database server a command outside a caller's
    // transaction that lost a serialization or deadlock race (a writing
    // function called by a select reads one snapshot) is run again, its
    // transaction rolled back whole.
    Database& db = call.Db();
    const bool retry = db.IsServer() && db.Autocommit();
    for (int attempt = 1;; ++attempt) {
        try {
            return RunSql(call, text, params);
        } catch (const MissingParam& e) {
            return Failed(call, kMissingParam, e.what());
        } catch (const DbError& e) {
            if (AgainAfterConflict(call, e, retry, attempt)) continue;
            return Failed(call, e.ResultCode(), e.what());
        }
    }
}

} // namespace orn::db

// ---------------------------------------------------------------- the gate

// The one gate of every procedure's call: the right its registration
// declares, evaluated for the call's user with the predicates of
// visibility.h before the procedure's body runs.
namespace orn::db {

namespace {

// Whether a query rule other than the removal's refuses nothing to the
// officer of the rights (RightsOfficer: 0 for the administrators and for a
// connection of none of the users, whom the rules refuse nothing). `hidden`
// as RuleRefusesUser's.
bool RulePasses(Call& c, Right::Rule rule, int64_t id, int& hidden) {
    switch (rule) {
    case Right::Rule::Listed:
        return QueryListedTo(c, id, &hidden);
    case Right::Rule::ReadLive:
        return QuerySignedBy(c, id, &hidden);
    case Right::Rule::TextWritten:
        return QueryTextWrittenBy(c, id);
    case Right::Rule::None:
    case Right::Rule::Removed:
        break;
    case Right::Rule::Read:
    case Right::Rule::ReadArchived:
    case Right::Rule::Changed: {
        // The officer of the login is found by the same statement that asks
        // the rule, the live and the archived query together: one look-up a
        // call. The query found where
        // the rule refuses him: a query not there (or, on an office's server,
        // hidden from him by its row policies) passes, for the procedure to
        // say so.
        const auto where = [](const char* table, const std::string& rule) {
            return std::string("SELECT 1 FROM ") + table + " q WHERE q.ID = ?1 AND NOT " + rule;
        };
        static const RuleRefusingSql archived(where("OrnQueryArc", QueryReadBy("q", "me.o"))),
            either(where("OrnQuery", QueryReadBy("q", "me.o")) + " UNION ALL " +
                   where("OrnQueryArc", QueryReadBy("q", "me.o"))),
            changed(where("OrnQuery", QueryChangedBy("q", "me.o")) + " UNION ALL " +
                    where("OrnQueryArc", QueryChangedBy("q", "me.o")));
        return !RuleRefusesUser(c, id,
                                rule == Right::Rule::Changed        ? changed
                                : rule == Right::Rule::ReadArchived ? archived
                                                                    : either,
                                &hidden);
    }
    }
    return true;
}

// Whether the connection has just written the query itself in its open
// transaction (its header, or a row of its text the rule let through): the
// rows of its text that follow, a call each, need not be looked at again.
bool JustWritten(Call& c, int64_t id) {
    Database& db = c.Db();
    if (db.QueryKnownThere(id)) return true;
    PgConnection* pg = db.Server();
    if (!pg || pg->Idle() || pg->InError()) return false;
    const PgConnection::KeptOfficer& kept = pg->Kept();
    return kept.kept && kept.query == id && pg->Sends() == kept.sends && kept.login == c.User();
}

// Whether the live query is there but hidden from the user by the row
// policies of an office's server whose users log on as themselves.
bool HiddenOnServer(Call& c, int64_t id) {
    if (!ExchangeOnServer(c.Db())) return false; // an office's database, as the session read it
    static const std::string sql = std::string("SELECT ") + HiddenOnServerSql;
    static const FixedSql kept = FixedSql::Kept(sql);
    Statement st(c.Db(), kept);
    st.Bind(1, id);
    return st.Step() && st.Long(0) == 1;
}

long RuleRefused(Call& c, Right::Rule rule, int64_t id) {
    if (rule == Right::Rule::TextWritten && JustWritten(c, id)) return kOk;
    const long refusal =
        rule == Right::Rule::Changed || rule == Right::Rule::TextWritten ? kQueryNotAllowed : kQueryNotFound;
    int hidden = -1; // not known yet: the rule's look-up may tell it
    if (rule == Right::Rule::Removed) {
        if (const long refused = QueryDeleteRefused(c, id); refused != kOk) return refused;
    } else if (!RulePasses(c, rule, id, hidden)) {
        return refusal;
    }
    // Where the server's policies hide the query, it is refused as the
    // embedded database refuses it, not taken for one that is not there.
    return (hidden >= 0 ? hidden == 1 : HiddenOnServer(c, id)) ? refusal : kOk;
}

// The query of the bank's register (or of the template) of that number; 0
// when there is none.
int64_t QueryOfRow(Call& c, bool reestr, int64_t number) {
    // On an office's server a register whose query is hidden from the user
    // is hidden itself: its query is asked of the owner's function.
    Statement st(c.Db(), !reestr                   ? "SELECT QueryID FROM OrnTemplates WHERE ID = ?"
                         : ExchangeOnServer(c.Db()) ? "SELECT orn_reestr_query(?)"
                                                   : "SELECT QueryID FROM OrnCR_Reestr WHERE ID = ?");
    st.Bind(1, number);
    return st.Step() ? st.Long(0) : 0;
}

// Whether the login the input names (by its name, or by its officer through
// @Officer when no name is given) is the caller's own.
bool OwnLoginNamed(Call& c, const char* input) {
    const std::string login = c.Text(input, "");
    if (!login.empty()) return login == c.User();
    if (!c.Has("Officer")) return false;
    const int64_t officer = ConnectionOfficer(c);
    return officer != 0 && officer == c.Long("Officer");
}

// The value of a term's input: "ID/QueryID" names the first of the two the
// call gives (the last one is required).
int64_t InputOf(Call& c, std::string_view input) {
    for (size_t slash; (slash = input.find('/')) != std::string_view::npos; input.remove_prefix(slash + 1))
        if (c.Has(input.substr(0, slash))) return c.Long(input.substr(0, slash));
    return c.Long(input);
}

// The exchange's term on a query: a holder of the mail's task on a query
// the exchange works on.
long ExchangeOnRefused(Call& c, int64_t id) {
    const TaskHold hold = HoldsTask(c, kMailTask);
    if (hold != TaskHold::Held) return hold == TaskHold::NoUser ? kOk : kQueryNotAllowed;
    static const std::string reach = "SELECT 1 FROM OrnQuery q WHERE q.ID = ? AND " + ExchangeReach("q");
    Statement reached(c.Db(), reach);
    reached.Bind(1, id);
    // On an office's server a query the user's rights hide is reached
    // through the exchange's owner functions.
    return reached.Step() || ExchangeReaches(c.Db(), id) ? kOk : kQueryNotAllowed;
}

long TermRefused(const Right::Term& t, Call& c) {
    switch (t.kind) {
    case Right::Kind::Everyone:
        return kOk;
    case Right::Kind::Administrators:
        return ConnectionOfficer(c) == 0 || IsAdministrator(c) ? kOk : kNotAdministrator;
    case Right::Kind::AdministratorsAlone:
        return IsAdministrator(c) ? kOk : kNotAdministrator;
    case Right::Kind::Exchange:
        if (!t.input) return HoldsTask(c, kMailTask) == TaskHold::NotHeld ? kTaskNotGranted : kOk;
        return ExchangeOnRefused(c, InputOf(c, t.input));
    case Right::Kind::Task:
        return HoldsTask(c, t.task) == TaskHold::NotHeld ? kTaskNotGranted : kOk;
    case Right::Kind::Query:
        return RuleRefused(c, t.rule, InputOf(c, t.input));
    case Right::Kind::RegisterQuery:
    case Right::Kind::TemplateQuery: {
        const int64_t id = QueryOfRow(c, t.kind == Right::Kind::RegisterQuery, InputOf(c, t.input));
        return id == 0 ? kOk : RuleRefused(c, t.rule, id);
    }
    case Right::Kind::OwnLogin:
        return OwnLoginNamed(c, t.input) ? kOk : kNotAdministrator;
    }
    return kOk;
}

const char* RuleText(Right::Rule rule) {
    switch (rule) {
    case Right::Rule::Listed:
        return "listed";
    case Right::Rule::Read:
        return "read";
    case Right::Rule::ReadLive:
        return "read live";
    case Right::Rule::ReadArchived:
        return "read archived";
    case Right::Rule::Changed:
        return "changed";
    case Right::Rule::TextWritten:
        return "text written";
    case Right::Rule::Removed:
        return "removed";
    case Right::Rule::None:
        break;
    }
    return "";
}

std::string TermText(const Right::Term& t) {
    const std::string input = t.input ? std::string("@") + t.input : std::string();
    switch (t.kind) {
    case Right::Kind::Everyone:
        return "everyone";
    case Right::Kind::Administrators:
        return "administrators";
    case Right::Kind::AdministratorsAlone:
        return "administrators alone";
    case Right::Kind::Exchange:
        return t.input ? "exchange on the query " + input : "exchange";
    case Right::Kind::Task: {
        char code[32];
        std::snprintf(code, sizeof code, "%.2f", t.task);
        return std::string("task ") + code;
    }
    case Right::Kind::Query:
        return std::string("query ") + input + " " + RuleText(t.rule);
    case Right::Kind::RegisterQuery:
        return std::string("register ") + input + "'s query " + RuleText(t.rule);
    case Right::Kind::TemplateQuery:
        return std::string("template ") + input + "'s query " + RuleText(t.rule);
    case Right::Kind::OwnLogin:
        return "own login " + input;
    }
    return "";
}

} // namespace

bool IsConsentLine(std::string_view line) {
    return line.substr(0, kConsentLine.size()) == kConsentLine;
}

bool ExchangeWritesAnswers(Call& c, int64_t id) {
    return RightsOfficer(c) == 0 || ExchangeOnRefused(c, id) == kOk;
}

long RightRefused(const Right& right, Call& call) {
    // Each group needs one of its terms. Its last term (the user's own rule,
    // where a group names the exchange too) is asked first, the others only
    // where it refuses; a group none of whose terms lets the call through is
    // refused with its last term's refusal.
    for (size_t begin = 0; begin < right.Count();) {
        size_t end = begin + 1;
        while (end < right.Count() && right[end].group == right[begin].group)
            ++end;
        long refused = TermRefused(right[end - 1], call);
        for (size_t i = begin; refused != kOk && i + 1 < end; ++i)
            if (TermRefused(right[i], call) == kOk) refused = kOk;
        if (refused != kOk) return refused;
        begin = end;
    }
    return kOk;
}

std::string Right::Text() const {
    std::string text;
    for (size_t i = 0; i < m_count; ++i) {
        const bool first = i == 0 || m_terms[i].group != m_terms[i - 1].group;
        const bool alone = (i + 1 == m_count || m_terms[i + 1].group != m_terms[i].group) && first;
        if (i > 0) text += first ? " and " : " or ";
        if (first && !alone && Groups() > 1) text += "(";
        text += TermText(m_terms[i]);
        const bool last = i + 1 == m_count || m_terms[i + 1].group != m_terms[i].group;
        if (last && !first && Groups() > 1) text += ")";
    }
    return text;
}

} // namespace orn::db
