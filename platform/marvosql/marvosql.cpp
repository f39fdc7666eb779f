#include "marvosql.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <variant>

#include "database/errors.h"
#include "database/openconnections.h"
#include "database/pgsql.h"
#include "dbsettings.h"
#include "database/procedure.h"
#include "platform/win/codepage.h"
#include "platform/win/ui/driver.h"

namespace db = orn::db;

// The core library's tick rate, when it is in the process: 300 ticks a
// second, any other value counts milliseconds.
extern long g_CountMilliSec __attribute__((weak));

MarvoSql* MainConnection = nullptr;
HWND MarvoSql::ParentSqlWnd = nullptr;

namespace orn::marvo {

// The date type's layout: day number since 01.01.1900, then ticks since midnight.
struct DateFields {
    int32_t day;
    int32_t time;
};
int64_t TicksPerSecond() {
    return &g_CountMilliSec == nullptr || g_CountMilliSec == 300 ? 300 : 1000;
}

struct Connection {
    // One command at a time, from any of the objects sharing it.
    std::recursive_mutex use;
    std::thread::id opener; // the thread that opened it
    db::InstallationSettings settings;
    std::unique_ptr<db::Database> database;
    std::string user;         // CP1251
    std::string userUtf8;     // the same, as procedures read it
    bool serverLogon = false; // the server checked the user's own password
    // Who is connected, for the embedded database that keeps no sessions.
    std::unique_ptr<db::ConnectionRecord> record;
    // Scopes sharing reads (MarvoSql::SharedReads), and whether their read
    // transaction is open.
    int sharedReads = 0;
    bool sharedOpen = false;
    db::LogState sharedFrom; // what was committed before it began
    // The own write a caller noted as holding no kept read (NoteOwnCommit).
    db::OwnWrite noted;
    // The procedure call of each command, its room kept from one to the next.
    std::unique_ptr<db::Call> call;
    // Shared by several objects apart from the main connection (the
    // program's further connection on a server, a session's second): the
    // object whose command left a transaction open has the connection to
    // itself until it ends, so that no other object's command runs inside
    // that transaction (but a look-up of its own thread, which joins it).
    std::mutex turnLock;
    std::condition_variable turnFree;
    bool pooled = false; // its objects take turns so
    const MarvoSql* owner = nullptr;
    std::thread::id ownerThread;
    std::string ownerBegin; // the command that began it, for a rollback at its owner's end
    // On the main connection: the program's further connection to the same
    // server, kept open while the main one is, so that the program's reads
    // beside it (the journal's, the register's, the lists', a session's
    // marks, a signing's look-ups) never log on anew each. Last, so that it
    // goes first.
    std::shared_ptr<Connection> further;

    void SetUser(std::string cp1251) {
        user = std::move(cp1251);
        userUtf8 = Cp1251ToUtf8(user);
        if (record) record->SetUser(userUtf8);
    }
};

enum class Kind { Long, Int, Double, Byte, Text, ConstText, Date, Bytes };

struct Param {
    std::string name;
    Kind kind;
    void* address;
    int direction;
    int length;
};

// The parameters of the command: a form sets some forty a call, so the
// slots and their names' storage stay from one command to the next.
class ParamList {
public:
    void Add(const char* name, Kind kind, void* address, int direction, int length) {
        if (m_used == m_slots.size()) m_slots.emplace_back();
        Param& p = m_slots[m_used++];
        // A run of calls of one procedure names its parameters in the same slots.
        const size_t n = std::strlen(name);
        if (p.name.size() != n || std::memcmp(p.name.data(), name, n) != 0) p.name.assign(name, n);
        p.kind = kind;
        p.address = address;
        p.direction = direction;
        p.length = length;
    }
    void clear() { m_used = 0; }
    bool empty() const { return m_used == 0; }
    Param* begin() { return m_slots.data(); }
    Param* end() { return m_slots.data() + m_used; }

private:
    std::vector<Param> m_slots;
    size_t m_used = 0;
};

struct Binding {
    Kind kind;
    void* address;
    int size;
    long* length = nullptr; // Bytes: receives the bytes written
};

struct Result {
    long kind;
    std::vector<std::vector<db::Value>> rows;
};

struct Command {
    bool procedure = false;
    std::string text; // CP1251 as given
    ParamList params;
    std::vector<Result> results;
    int current = -1;
    size_t row = 0;
    std::vector<Binding> bindings;
    bool sent = false;
    long returnValue = 0;
    std::string message; // CP1251
    // The message of the last command that failed, until one succeeds: the
    // rollback that follows a failure answers with it, so that the failure's
    // reason (a full disk, a refused statement) reaches whoever shows it.
    std::string failure;
    // The status result's one row, the return value: every command has it,
    // so its room stays.
    std::vector<db::Value> statusRow = std::vector<db::Value>(1);
    void PushStatus(long rc) {
        returnValue = rc;
        statusRow[0] = db::Value(static_cast<int64_t>(rc));
        results.push_back(Result{CS_STATUS_RESULT, {}});
    }
};

namespace {

// ---- dates: the day number and the civil calendar (proleptic Gregorian)

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yy + (m <= 2));
}

const int64_t kDay0 = DaysFromCivil(1900, 1, 1);

db::Value DateToValue(const DateFields& f) {
    if (f.day == 0 && f.time == 0) return db::Value();
    int y;
    unsigned m, d;
    CivilFromDays(kDay0 + f.day, y, m, d);
    const int64_t kTicksPerSecond = TicksPerSecond();
    int64_t ms = (static_cast<int64_t>(f.time) * 2000 + kTicksPerSecond) / (2 * kTicksPerSecond);
    if (ms < 0) ms = 0;
    int64_t secs = ms / 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d.%03d", y, m, d,
                  static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60), static_cast<int>(ms % 1000));
    return db::Value(std::string(buf));
}

// The pieces of a stored date, read as "%d" and "%*[set]" of scanf read them
// (blanks and a sign before a number; a run of at least one separator), one
// pass over the text: every fetched date goes through here.
bool ScanNumber(const char*& s, int& out) {
    const char* p = s;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (*p < '0' || *p > '9') return false;
    // Beyond the range of a long it stops at the end of the range, and an int
    // keeps the low bits, as scanf's own conversion does.
    int64_t n = 0;
    bool over = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const int digit = *p - '0';
        if (!over && n > (INT64_MAX - digit) / 10) over = true;
        if (!over) n = n * 10 + digit;
    }
    const int64_t value = over ? (negative ? INT64_MIN : INT64_MAX) : (negative ? -n : n);
    out = static_cast<int>(value);
    s = p;
    return true;
}

bool ScanRun(const char*& s, const char* set) {
    const char* p = s;
    while (*p && std::strchr(set, *p))
        ++p;
    if (p == s) return false;
    s = p;
    return true;
}

bool ScanChar(const char*& s, char c) {
    if (*s != c) return false;
    ++s;
    return true;
}

DateFields ValueToDate(const db::Value& v) {
    DateFields f{0, 0};
    if (auto p = std::get_if<std::string>(&v)) {
        // "YYYY-MM-DD[ HH:MM:SS[.fff]]" as stored; "YYYY.MM.DD" and
        // "DD.MM.YYYY" as statements of other programs may write them.
        int a = 0, b = 0, c = 0, hh = 0, mi = 0, ss = 0, ms = 0;
        const char* s = p->c_str();
        if (!ScanNumber(s, a) || !ScanRun(s, "-./") || !ScanNumber(s, b) || !ScanRun(s, "-./") ||
            !ScanNumber(s, c))
            return f;
        int y = a, m = b, d = c;
        if (a < 1000 && c >= 1000) y = c, d = a;
        if (m < 1 || m > 12 || d < 1 || d > 31) return f;
        // The time of day as far as it is written.
        if (ScanRun(s, " T") && ScanNumber(s, hh) && ScanChar(s, ':') && ScanNumber(s, mi) &&
            ScanChar(s, ':') && ScanNumber(s, ss) && ScanChar(s, '.'))
            ScanNumber(s, ms);
        f.day = static_cast<int32_t>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                                     kDay0);
        int64_t totalMs = ((static_cast<int64_t>(hh) * 60 + mi) * 60 + ss) * 1000 + ms;
        f.time = static_cast<int32_t>((totalMs * TicksPerSecond() * 2 + 1000) / 2000);
    } else if (!db::IsNull(v)) {
        f.day = static_cast<int32_t>(db::AsLong(v));
    }
    return f;
}

// ---- values in and out of the caller's addresses

db::Value ReadParam(const Param& p) {
    switch (p.kind) {
    case Kind::Long:
        return db::Value(static_cast<int64_t>(*static_cast<long*>(p.address)));
    case Kind::Int:
        return db::Value(static_cast<int64_t>(*static_cast<int*>(p.address)));
    case Kind::Double:
        return db::Value(*static_cast<double*>(p.address));
    case Kind::Byte:
        return db::Value(static_cast<int64_t>(*static_cast<BYTE*>(p.address)));
    case Kind::Text:
    case Kind::ConstText: {
        const char* s = static_cast<const char*>(p.address);
        size_t n = p.length > 0 ? strnlen(s, static_cast<size_t>(p.length)) : std::strlen(s);
        // ASCII is the same in both code pages: names and numbers pass as they are.
        bool ascii = true;
        for (size_t i = 0; i < n && ascii; ++i)
            ascii = static_cast<unsigned char>(s[i]) < 0x80;
        if (ascii) return db::Value(std::string(s, n));
        return db::Value(Cp1251ToUtf8(std::string_view(s, n)));
    }
    case Kind::Date:
        return DateToValue(*static_cast<DateFields*>(p.address));
    case Kind::Bytes:
        return db::Value(std::string(static_cast<const char*>(p.address), static_cast<size_t>(p.length)));
    }
    return db::Value();
}

// The same into a value in place: a text of the value before keeps its room,
// a number is written over the number before.
void ReadParamInto(const Param& p, db::Value& out) {
    if (p.kind == Kind::Long || p.kind == Kind::Int) {
        const int64_t n =
            p.kind == Kind::Long ? *static_cast<long*>(p.address) : *static_cast<int*>(p.address);
        if (auto number = std::get_if<int64_t>(&out))
            *number = n;
        else
            out.emplace<int64_t>(n);
        return;
    }
    if (p.kind == Kind::Text || p.kind == Kind::ConstText) {
        const char* s = static_cast<const char*>(p.address);
        size_t n = p.length > 0 ? strnlen(s, static_cast<size_t>(p.length)) : std::strlen(s);
        bool ascii = true;
        for (size_t i = 0; i < n && ascii; ++i)
            ascii = static_cast<unsigned char>(s[i]) < 0x80;
        if (!ascii) {
            out = Cp1251ToUtf8(std::string_view(s, n));
            return;
        }
        if (auto text = std::get_if<std::string>(&out))
            text->assign(s, n);
        else
            out.emplace<std::string>(s, n);
        return;
    }
    out = ReadParam(p);
}

// Writes text into a buffer of capacity bytes (the zero included).
void PutText(char* buf, size_t capacity, const db::Value& v) {
    if (capacity == 0) return;
    if (auto p = std::get_if<std::string>(&v)) {
        Utf8ToCp1251Into(*p, buf, capacity);
        return;
    }
    const std::string s = db::AsText(v);
    const size_t n = std::min(s.size(), capacity - 1);
    std::memcpy(buf, s.data(), n);
    buf[n] = 0;
}

void Put(Kind kind, void* address, size_t textCapacity, const db::Value& v) {
    switch (kind) {
    case Kind::Long:
        *static_cast<long*>(address) = static_cast<long>(db::AsLong(v));
        break;
    case Kind::Int:
        *static_cast<int*>(address) = static_cast<int>(db::AsLong(v));
        break;
    case Kind::Double:
        *static_cast<double*>(address) = db::AsDouble(v);
        break;
    case Kind::Byte:
        *static_cast<BYTE*>(address) = static_cast<BYTE>(db::AsLong(v));
        break;
    case Kind::Text:
        PutText(static_cast<char*>(address), textCapacity, v);
        break;
    case Kind::ConstText:
    case Kind::Bytes:
        break;
    case Kind::Date:
        *static_cast<DateFields*>(address) = ValueToDate(v);
        break;
    }
}

void PutBytes(const Binding& b, const db::Value& v) {
    const std::string s = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    const size_t n = std::min(s.size(), static_cast<size_t>(b.size));
    std::memcpy(b.address, s.data(), n);
    *b.length = static_cast<long>(n);
}

bool IsOutput(const Param& p) {
    return (p.direction & CS_RETURN) != 0;
}

void WriteOutputs(Command& cmd, const std::vector<db::Value>& row) {
    size_t i = 0;
    for (auto& p : cmd.params) {
        if (!IsOutput(p)) continue;
        if (i < row.size() && !(p.kind == Kind::Text && p.length <= 0))
            Put(p.kind, p.address, static_cast<size_t>(p.length), row[i]);
        ++i;
    }
}

// A row into the command's bound addresses, column by column.
void PutRow(const Command& cmd, const std::vector<db::Value>& row) {
    static const db::Value kNull;
    for (size_t i = 0; i < cmd.bindings.size(); ++i) {
        const Binding& b = cmd.bindings[i];
        const db::Value& v = i < row.size() ? row[i] : kNull;
        if (b.kind == Kind::Bytes)
            PutBytes(b, v);
        else
            Put(b.kind, b.address, static_cast<size_t>(b.size) + 1, v);
    }
}

// A procedure's rows as it reads them, bound and handed to the reader.
class ReaderSink : public db::RowSink {
public:
    ReaderSink(Command& cmd, MarvoSql::RowReader& reader) : m_cmd(cmd), m_reader(reader) {}
    void Begin(size_t result) override {
        m_cmd.bindings.clear();
        m_reader.Begin(static_cast<int>(result));
    }
    void Row(size_t result, std::vector<db::Value>& row) override {
        PutRow(m_cmd, row);
        m_reader.Row(static_cast<int>(result));
    }
    void Again() override { m_reader.Again(); }

private:
    Command& m_cmd;
    MarvoSql::RowReader& m_reader;
};

std::string LoginName() {
    if (const passwd* pw = getpwuid(geteuid())) return Utf8ToCp1251(pw->pw_name);
    return {};
}

// Ends the read transaction that reads share, when one is open.
void EndSharedRead(Connection& c) {
    if (!c.sharedOpen) return;
    c.sharedOpen = false;
    if (c.database->Autocommit()) return;
    try {
        db::Statement(*c.database, "COMMIT").Run();
    } catch (const std::exception&) {
        try {
            c.database->Exec("ROLLBACK");
        } catch (const std::exception&) {
        }
    }
}

// Before a command while reads are shared: a procedure that only reads joins
// the shared read transaction, beginning it outside any other; anything else
// ends it first, so that nothing it does runs inside.
void ShareRead(Connection& c, bool procedure, const std::string& name) {
    db::Database& d = *c.database;
    if (procedure && !d.IsServer() && db::Catalogue::Instance().Reads(name)) {
        if (c.sharedOpen || !d.Autocommit()) return;
        try {
            c.sharedFrom = db::CommittedState(d.Handle());
            db::Statement(d, "BEGIN").Run();
            c.sharedOpen = true;
        } catch (const std::exception&) {
            // The read runs in a transaction of its own, as without sharing.
        }
        return;
    }
    EndSharedRead(c);
}

} // namespace
} // namespace orn::marvo

using namespace orn::marvo;

MarvoSql::MarvoSql() = default;

MarvoSql::~MarvoSql() {
    ShutConnection();
    // The process never keeps a main connection that is gone.
    if (MainConnection == this) MainConnection = nullptr;
}

namespace {
thread_local std::string t_connectRefusal;

// A failure's text in CP1251: the settings' own texts are, the database's
// and the server's are UTF-8.
std::string RefusalText(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (; *p; ++p) {
        if (*p < 0x80) continue;
        int follow = (*p & 0xE0) == 0xC0 ? 1 : (*p & 0xF0) == 0xE0 ? 2 : (*p & 0xF8) == 0xF0 ? 3 : -1;
        if (follow < 0) return text;
        for (; follow > 0; --follow)
            if ((*++p & 0xC0) != 0x80) return text;
    }
    return Utf8ToCp1251(text);
}
} // namespace

std::string MarvoSql::ConnectRefusal() {
    return t_connectRefusal;
}

namespace {
// The program's further connection to its database server: the one every
// default connection after the main one shares (a journal's and a
// register's reads, the dictionaries' lists, a mail session's marks), so
// that the program and its mail session hold two connections between them.
std::mutex g_sideLock;
std::weak_ptr<orn::marvo::Connection> g_side;
// The program keeps to its main connection (KeepToMainConnection).
std::atomic<bool> g_keepToMain{false};

bool SameServer(const db::InstallationSettings& a, const db::InstallationSettings& b) {
    const db::ServerSettings &x = a.serverSettings, &y = b.serverSettings;
    return a.server && b.server && x.host == y.host && x.port == y.port && x.database == y.database &&
           x.user == y.user;
}

// How long a command waiting for another thread's transaction on a shared
// connection waits before it looks whether the wait can still end.
constexpr auto kTurnWait = std::chrono::seconds(2);
// The owner of a transaction nobody could roll back: nobody's.
const MarvoSql* const kAbandoned = reinterpret_cast<const MarvoSql*>(&g_sideLock);
// The objects that work on another's connection by intent (ShareConnection):
// on the thread of a transaction's owner they join it, as one thread's
// commands do; the program's further connections, each once a connection of
// its own, never do.
std::mutex g_joinersLock;
std::set<const MarvoSql*> g_joiners;
bool Joins(const MarvoSql* sql) {
    std::lock_guard<std::mutex> hold(g_joinersLock);
    return g_joiners.count(sql) != 0;
}
} // namespace

BOOL MarvoSql::CreateConnect(LPCSTR server, LPCSTR database, LPCSTR user, LPCSTR password) {
    ShutConnection();
    t_connectRefusal.clear();
    m_refusal.clear();
    const bool further = !(server && *server) && !(database && *database) && !(user && *user) &&
                         !(password && *password) && MainConnection && MainConnection != this &&
                         MainConnection->m_conn && MainConnection->OnDatabaseServer();
    if (further && g_keepToMain) return ShareConnection(*MainConnection);
    if (further) {
        std::lock_guard<std::mutex> hold(g_sideLock);
        if (auto side = g_side.lock(); side && SameServer(side->settings, MainConnection->m_conn->settings)) {
            m_conn = std::move(side);
            return TRUE;
        }
    }
    if (!OpenConnection(server, database, user, password)) return FALSE;
    if (further && m_conn->database->IsServer() && SameServer(m_conn->settings, MainConnection->m_conn->settings)) {
        std::lock_guard<std::mutex> hold(g_sideLock);
        m_conn->pooled = true;
        g_side = m_conn;
        MainConnection->m_conn->further = m_conn;
    }
    return TRUE;
}

void MarvoSql::KeepToMainConnection(bool keep) {
    g_keepToMain = keep;
}

bool MarvoSql::SharesConnectionWith(const MarvoSql& other) const {
    return m_conn && m_conn == other.m_conn;
}

BOOL MarvoSql::OpenConnection(LPCSTR server, LPCSTR database, LPCSTR user, LPCSTR password) {
    // The refusal of a failed try is kept with the object as well: a command
    // sent on it later, from any thread, says why it has no connection.
    struct Keep {
        std::string& kept;
        ~Keep() { kept = t_connectRefusal; }
    } keep{m_refusal};
    try {
        auto conn = std::make_shared<Connection>();
        conn->opener = std::this_thread::get_id();
        conn->settings = orn::db::ReadInstallationSettings();
        if (database && *database) orn::db::UseDatabaseFile(conn->settings, database);
        // On a database server, a server the caller names (the agent's
        // settings) is chosen from the installation's list by that name.
        if (conn->settings.server && server && *server)
            orn::db::ReadServerFromList(server, conn->settings.serverSettings);
        // On a server whose "Setup.ini" names no login, each user logs on to
        // the server as himself (the server checks the password); further
        // connections of the program log on as the main connection's user.
        orn::db::ServerSettings& pg = conn->settings.serverSettings;
        if (conn->settings.server && pg.user.empty()) {
            conn->serverLogon = true;
            if (user && *user) {
                pg.user = Cp1251ToUtf8(user);
                pg.password = Cp1251ToUtf8(password ? password : "");
            } else if (MainConnection && MainConnection != this && MainConnection->m_conn) {
                pg.user = MainConnection->m_conn->settings.serverSettings.user;
                pg.password = MainConnection->m_conn->settings.serverSettings.password;
            } else {
                t_connectRefusal = "не задан пользователь для входа на сервер базы данных";
                return FALSE;
            }
        }
        conn->database = orn::db::OpenInstallationDatabase(conn->settings);
        if (!conn->database->IsServer())
            conn->record = std::make_unique<orn::db::ConnectionRecord>(conn->database->Path(), std::string());
        // Without a user the connection speaks for the main connection's
        // user (the logged-on login), as the program's further connections do.
        if (user && *user)
            conn->SetUser(user);
        else if (MainConnection && MainConnection != this && MainConnection->m_conn)
            conn->SetUser(MainConnection->m_conn->user);
        else
            conn->SetUser(LoginName());
        m_conn = std::move(conn);
        return TRUE;
    } catch (const std::exception& e) {
        t_connectRefusal = RefusalText(e.what());
        return FALSE;
    }
}

BOOL MarvoSql::ShareConnection(const MarvoSql& with) {
    if (&with == this) return m_conn != nullptr;
    ShutConnection();
    m_conn = with.m_conn;
    m_refusal = m_conn ? std::string() : with.m_refusal;
    // Shared apart from the program's main connection (a session's second,
    // its threads' and look-ups' on it): a transaction begun there is its
    // object's, and the others' threads wait for its end.
    if (m_conn && !(MainConnection && MainConnection->m_conn == m_conn)) {
        m_conn->pooled = true;
        std::lock_guard<std::mutex> hold(g_joinersLock);
        g_joiners.insert(this);
    }
    return m_conn != nullptr;
}

BOOL MarvoSql::OnInstallationDatabase() const {
    if (!m_conn) return FALSE;
    try {
        const db::InstallationSettings now = db::ReadInstallationSettings();
        const db::InstallationSettings& was = m_conn->settings;
        if (now.server != was.server) return FALSE;
        if (!now.server) return now.nativePath == was.nativePath;
        const db::ServerSettings &a = now.serverSettings, &b = was.serverSettings;
        return a.host == b.host && a.port == b.port && a.database == b.database &&
               (a.user.empty() || a.user == b.user);
    } catch (const std::exception&) {
        return FALSE;
    }
}

namespace {
thread_local MarvoSql* t_threadConnection = nullptr;
} // namespace

MarvoSql* MarvoSql::ThreadConnection() {
    if (t_threadConnection) return t_threadConnection->m_conn ? t_threadConnection : nullptr;
    if (MainConnection && MainConnection->m_conn &&
        MainConnection->m_conn->opener == std::this_thread::get_id())
        return MainConnection;
    return nullptr;
}

MarvoSql::ThreadConnectionScope::ThreadConnectionScope(MarvoSql* sql) : m_before(t_threadConnection) {
    t_threadConnection = sql;
}

MarvoSql::ThreadConnectionScope::~ThreadConnectionScope() {
    t_threadConnection = m_before;
}

BOOL MarvoSql::ConnectForLookUp() {
    if (MarvoSql* thread = ThreadConnection(); thread && thread != this && ShareConnection(*thread))
        return TRUE;
    return CreateConnect(nullptr, nullptr, nullptr, nullptr);
}

LookupConnection::LookupConnection(MarvoSql* given) : m_sql(given) {
    if (m_sql) return;
    m_own = std::make_unique<MarvoSql>();
    if (m_own->ConnectForLookUp()) m_sql = m_own.get();
}

LookupConnection::~LookupConnection() = default;

struct MarvoSql::SharedReads::Hold {
    std::weak_ptr<orn::marvo::Connection> conn;
    orn::ui::HeldUntilUserWaits held;
};

MarvoSql::SharedReads::SharedReads(MarvoSql* sql) {
    if (!sql || !sql->m_conn) return;
    std::weak_ptr<orn::marvo::Connection> conn = sql->m_conn;
    ++sql->m_conn->sharedReads;
    m_hold.reset(new Hold{conn, orn::ui::HeldUntilUserWaits([conn] {
                              if (auto c = conn.lock()) orn::marvo::EndSharedRead(*c);
                          })});
}

MarvoSql::SharedReads::~SharedReads() {
    if (!m_hold) return;
    if (auto c = m_hold->conn.lock())
        if (--c->sharedReads == 0) orn::marvo::EndSharedRead(*c);
}

bool MarvoSql::MayRun() const {
    if (!m_conn->pooled) return true;
    const bool joins = Joins(this);
    std::lock_guard<std::mutex> lock(m_conn->turnLock);
    return !m_conn->owner || m_conn->owner == this ||
           (joins && m_conn->ownerThread == std::this_thread::get_id());
}

namespace {
std::atomic<long> g_wholeTurnWaits{0};

} // namespace

long MarvoSql::WholeTurnWaits() {
    return g_wholeTurnWaits.load();
}

bool MarvoSql::OwnerWaitsForMain() const {
    // Asked on the main connection itself, by its own thread between its
    // commands, while its transaction is open.
    MarvoSql* main = MainConnection;
    if (!main || main == this) return false;
    const std::shared_ptr<orn::marvo::Connection> conn = main->m_conn;
    if (!conn || conn == m_conn || conn->opener != std::this_thread::get_id()) return false;
    if (!conn->database->IsServer() || !m_conn->database->IsServer()) return false;
    std::unique_lock<std::recursive_mutex> between(conn->use, std::try_to_lock);
    if (!between || conn->database->Autocommit()) return false;
    try {
        // The server's own process IDs, written as numbers.
        db::Statement st(*conn->database,
                         "SELECT 1 WHERE " + std::to_string(conn->database->Server()->BackendPid()) +
                             " = ANY(pg_catalog.pg_blocking_pids(" +
                             std::to_string(m_conn->database->Server()->BackendPid()) + "))");
        return st.Step();
    } catch (const std::exception&) {
        return false;
    }
}

bool MarvoSql::WaitForTurn(std::string& refusal, bool& apart) {
    if (!m_conn->pooled) return true;
    const bool joins = Joins(this);
    std::unique_lock<std::mutex> lock(m_conn->turnLock);
    auto mine = [&] { return !m_conn->owner || m_conn->owner == this; };
    if (mine()) return true;
    // On the owner's own thread a look-up joins its transaction; anything
    // else of that thread (another window's work) would wait for itself: it
    // goes on a connection apart.
    if (m_conn->ownerThread == std::this_thread::get_id() && m_conn->owner != kAbandoned) {
        apart = !joins;
        return joins;
    }
    // Another thread waits for the transaction's end on this connection: the
    // program holds no connection to its database beyond its main one and
    // this one. A turn at a time it looks whether the wait can still end:
    // not when the owner's session died with its transaction (the command
    // goes on a connection in its place), nor when the owner waits on the
    // server for a lock of this thread's own transaction on the main
    // connection (the command goes on a connection apart), nor past the
    // server's own time-out of a lock (told the connection is taken).
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(orn::db::kBusyTimeoutMs);
    for (;;) {
        bool dead = m_conn->owner == kAbandoned;
        if (!dead) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= until) return false;
            if (m_conn->turnFree.wait_for(
                    lock, std::min<std::chrono::steady_clock::duration>(kTurnWait, until - now), mine))
                return true;
            ++g_wholeTurnWaits;
        }
        lock.unlock();
        if (!dead) {
            std::unique_lock<std::recursive_mutex> between(m_conn->use, std::try_to_lock);
            if (between) dead = m_conn->database->SessionGone();
        }
        if (dead) return MoveOffDeadTransaction(refusal);
        if (OwnerWaitsForMain()) {
            apart = true;
            return false;
        }
        lock.lock();
        if (mine()) return true;
    }
}

bool MarvoSql::MoveOffDeadTransaction(std::string& refusal) {
    // To the database "Setup.ini" names, the only one opened without a
    // name: the program's further connection in place of the dead one
    // (whose server process is gone), shared again by those that come after.
    if (!OnInstallationDatabase()) return false;
    std::shared_ptr<orn::marvo::Connection> dead = std::move(m_conn);
    {
        std::lock_guard<std::mutex> hold(g_joinersLock);
        g_joiners.erase(this);
    }
    const bool further = MainConnection && MainConnection != this && MainConnection->m_conn &&
                         MainConnection->m_conn != dead && MainConnection->OnDatabaseServer() &&
                         SameServer(dead->settings, MainConnection->m_conn->settings);
    if (further) {
        std::lock_guard<std::mutex> hold(g_sideLock);
        if (g_side.lock() == dead) g_side.reset();
        if (auto side = g_side.lock()) {
            m_conn = std::move(side);
            return true;
        }
    }
    if (!OpenConnection(nullptr, nullptr, nullptr, nullptr)) {
        refusal = m_refusal;
        m_conn = std::move(dead);
        return false;
    }
    if (further && m_conn->database->IsServer() && SameServer(m_conn->settings, MainConnection->m_conn->settings)) {
        std::lock_guard<std::mutex> hold(g_sideLock);
        if (auto side = g_side.lock()) {
            m_conn = std::move(side); // another got there first
        } else {
            m_conn->pooled = true;
            g_side = m_conn;
            MainConnection->m_conn->further = m_conn;
        }
    }
    return true;
}

bool MarvoSql::GoApart(std::string& refusal) {
    // Only the installation's database is opened without a name.
    if (m_home || !OnInstallationDatabase()) return false;
    std::shared_ptr<orn::marvo::Connection> home = std::move(m_conn);
    if (!OpenConnection(nullptr, nullptr, nullptr, nullptr)) {
        refusal = m_refusal;
        m_conn = std::move(home);
        return false;
    }
    m_home = std::move(home);
    return true;
}

void MarvoSql::ComeHome() {
    if (!m_home) return;
    // Its transaction still open there: it stays until the transaction ends.
    if (m_conn && m_conn->database && !m_conn->database->Autocommit()) return;
    m_conn = std::move(m_home); // the connection apart is shut
}

void MarvoSql::NoteTurn(const std::string& text) {
    if (!m_conn || !m_conn->pooled) return;
    // The reads' shared transaction of the embedded database is nobody's.
    const bool open = !m_conn->database->Autocommit() && !m_conn->sharedOpen;
    std::lock_guard<std::mutex> lock(m_conn->turnLock);
    if (open && !m_conn->owner) {
        m_conn->owner = this;
        m_conn->ownerThread = std::this_thread::get_id();
        m_conn->ownerBegin = text;
    } else if (!open && m_conn->owner == this) {
        m_conn->owner = nullptr;
        m_conn->ownerBegin.clear();
        m_conn->turnFree.notify_all();
    }
}

void MarvoSql::ShutConnection() {
    m_cmd.reset();
    m_home.reset(); // a connection apart rolls back what is open on it as it is shut
    {
        std::lock_guard<std::mutex> hold(g_joinersLock);
        g_joiners.erase(this);
    }
    if (m_conn && m_conn->pooled && m_conn.use_count() > 1) {
        // Shared: what this object left open is rolled back now, not when the
        // last of the others lets the connection go.
        std::lock_guard<std::recursive_mutex> turn(m_conn->use);
        std::unique_lock<std::mutex> lock(m_conn->turnLock);
        if (m_conn->owner == this) {
            const std::string begin = std::move(m_conn->ownerBegin);
            m_conn->owner = nullptr;
            lock.unlock();
            long rc = 0;
            std::string message;
            const size_t verb = begin.find_first_not_of(" \t\r\n");
            const size_t rest = verb == std::string::npos ? std::string::npos : begin.find_first_of(" \t", verb);
            bool undone = false;
            try {
                undone = rest != std::string::npos &&
                         db::RunTransactionCommand(*m_conn->database, "rollback" + begin.substr(rest), rc,
                                                   message) &&
                         rc == orn::db::kOk && m_conn->database->Autocommit();
            } catch (const std::exception&) {
            }
            if (!undone) {
                // Nobody else may work inside it: the others go on the program's further
                // connection opened in its place.
                std::lock_guard<std::mutex> hold(g_sideLock);
                if (g_side.lock() == m_conn) g_side.reset();
                lock.lock();
                m_conn->owner = kAbandoned;
                m_conn->ownerThread = std::thread::id();
                lock.unlock();
            }
            m_conn->turnFree.notify_all();
        }
    }
    m_conn.reset(); // the database rolls back what its owner left open
}

bool MarvoSql::UsersLogOnToServer() {
    try {
        const auto s = orn::db::ReadInstallationSettings();
        return s.server && s.serverSettings.user.empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string MarvoSql::SettingsRefusal() {
    try {
        orn::db::ReadInstallationSettings();
        return std::string();
    } catch (const std::exception& e) {
        return e.what();
    }
}

BOOL MarvoSql::LoggedOnToServer() const {
    return m_conn && m_conn->serverLogon;
}

BOOL MarvoSql::OnDatabaseServer() const {
    return m_conn && m_conn->database && m_conn->database->IsServer();
}

BOOL MarvoSql::InOpenTransaction() const {
    // The reads' shared transaction of the embedded database is nobody's.
    return m_conn && m_conn->database && !m_conn->database->Autocommit() && !m_conn->sharedOpen;
}

BOOL MarvoSql::IsConnected() const {
    return m_conn != nullptr;
}

namespace {
// "rollback tran[saction] ...", as the transaction commands are written.
bool IsRollback(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || text.size() - i < 8) return false;
    return strncasecmp(text.c_str() + i, "rollback", 8) == 0;
}

// A new command in place of the last one; the last one's storage is reused,
// as a form makes many calls in a row.
void Start(std::unique_ptr<Command>& cmd, bool procedure, LPCSTR text) {
    if (!cmd) cmd = std::make_unique<Command>();
    Command& c = *cmd;
    c.procedure = procedure;
    c.text = text ? text : "";
    c.params.clear();
    c.results.clear();
    c.current = -1;
    c.row = 0;
    c.bindings.clear();
    c.sent = false;
    c.returnValue = 0;
    c.message.clear();
}
} // namespace

BOOL MarvoSql::SetProcCmd(LPCSTR procedureName) {
    Start(m_cmd, true, procedureName);
    ResType = 0;
    return TRUE;
}

BOOL MarvoSql::SetLangCmd(LPCSTR text) {
    Start(m_cmd, false, text);
    ResType = 0;
    return TRUE;
}

namespace {
BOOL AddParam(Command* cmd, LPCSTR name, Kind kind, void* address, int direction, int length = 0) {
    if (!cmd || !name || !address) return FALSE;
    if (direction != CS_INPUTVALUE && direction != CS_RETURN) return FALSE;
    cmd->params.Add(name, kind, address, direction, length);
    return TRUE;
}
} // namespace

BOOL MarvoSql::SetParam(LPCSTR name, long* value, int direction) {
    return AddParam(m_cmd.get(), name, Kind::Long, value, direction);
}
BOOL MarvoSql::SetParam(LPCSTR name, int* value, int direction) {
    return AddParam(m_cmd.get(), name, Kind::Int, value, direction);
}
BOOL MarvoSql::SetParam(LPCSTR name, double* value, int direction) {
    return AddParam(m_cmd.get(), name, Kind::Double, value, direction);
}
BOOL MarvoSql::SetParam(LPCSTR name, BYTE* value, int direction) {
    return AddParam(m_cmd.get(), name, Kind::Byte, value, direction);
}
BOOL MarvoSql::SetParam(LPCSTR name, char* text, int direction, int length) {
    return AddParam(m_cmd.get(), name, Kind::Text, text, direction, length);
}
BOOL MarvoSql::SetParam(LPCSTR name, const char* text, int direction, int length) {
    // A constant text cannot take an output value back.
    if (direction == CS_RETURN) return FALSE;
    return AddParam(m_cmd.get(), name, Kind::ConstText, const_cast<char*>(text), direction, length);
}
BOOL MarvoSql::SetParam(LPCSTR name, Date* value, int direction) {
    return AddParam(m_cmd.get(), name, Kind::Date, value, direction);
}
BOOL MarvoSql::SetParamBytes(LPCSTR name, const BYTE* data, int length) {
    if (length < 0) return FALSE;
    static const BYTE kNone = 0;
    return AddParam(m_cmd.get(), name, Kind::Bytes, const_cast<BYTE*>(data ? data : &kNone), CS_INPUTVALUE,
                    data ? length : 0);
}

namespace {
// The rows of a result read go back to the connection's call, to be made
// again in their room; what it does not keep goes now.
void GiveBack(const std::shared_ptr<Connection>& conn, std::vector<std::vector<db::Value>>& rows) {
    if (!rows.empty() && conn && conn->call) {
        std::lock_guard<std::recursive_mutex> turn(conn->use);
        conn->call->GiveBack(rows);
    }
    decltype(Result::rows)().swap(rows);
}
} // namespace

int MarvoSql::Send() {
    return SendTo(nullptr);
}

int MarvoSql::SendReading(RowReader& reader) {
    const int sent = SendTo(&reader);
    if (!sent || !m_cmd || m_cmd->procedure) return sent;
    // A language command's rows, read whole by the engine, go to the reader
    // the same way; the results left are those without rows.
    Command& cmd = *m_cmd;
    ReaderSink sink(cmd, reader);
    std::vector<Result> left;
    size_t number = 0;
    for (Result& r : cmd.results) {
        if (r.kind != CS_ROW_RESULT) {
            left.push_back(std::move(r));
            continue;
        }
        sink.Begin(number);
        for (auto& row : r.rows)
            sink.Row(number, row);
        ++number;
        GiveBack(m_conn, r.rows);
    }
    cmd.results = std::move(left);
    cmd.bindings.clear();
    return sent;
}

int MarvoSql::SendTo(RowReader* reader) {
    ResType = 0;
    if (!m_cmd) {
        m_cmd = std::make_unique<Command>();
        m_cmd->returnValue = orn::db::kNoCommand;
        return 0;
    }
    Command& cmd = *m_cmd;
    for (auto& r : cmd.results)
        GiveBack(m_conn, r.rows);
    cmd.results.clear();
    cmd.current = -1;
    cmd.row = 0;
    cmd.bindings.clear();
    cmd.message.clear();
    if (!m_conn) {
        cmd.returnValue = orn::db::kNotConnected;
        cmd.message = "E#" + std::to_string(orn::db::kNotConnected) + "#" + m_refusal;
        return 0;
    }
    // A connection apart goes back at the command's end, unless its own
    // transaction is open on it then: after the turn below lets go of it.
    struct Home {
        MarvoSql& sql;
        ~Home() { sql.ComeHome(); }
    } home{*this};
    std::unique_lock<std::recursive_mutex> turn;
    for (;;) {
        std::string refusal;
        bool apart = false;
        if (!WaitForTurn(refusal, apart)) {
            if (apart && GoApart(refusal)) continue;
            // Told why no connection took the place of one whose transaction died: the server out of reach.
            cmd.returnValue = refusal.empty() ? orn::db::kBusy : orn::db::kNotConnected;
            cmd.message =
                "E#" + std::to_string(cmd.returnValue) + "#" +
                (refusal.empty() ? "соединение с базой данных занято транзакцией другого окна программы"
                                 : refusal);
            return 0;
        }
        turn = std::unique_lock<std::recursive_mutex>(m_conn->use);
        if (MayRun()) break;
        turn.unlock();
    }
    // What this command leaves open is its object's until it ends.
    struct Noting {
        MarvoSql& sql;
        const std::string& text;
        ~Noting() { sql.NoteTurn(text); }
    } noting{*this, cmd.text};
    if (m_conn->sharedReads > 0) orn::marvo::ShareRead(*m_conn, cmd.procedure, cmd.text);
    // A transaction command (a step of every form's storing and of every
    // imported record) is run without the frame of a procedure call.
    if (!cmd.procedure && cmd.params.empty()) {
        long rc = 0;
        std::string message;
        if (db::RunTransactionCommand(*m_conn->database, cmd.text, rc, message)) {
            cmd.PushStatus(rc);
            if (!message.empty()) cmd.message = Utf8ToCp1251(message);
            if (IsRollback(cmd.text)) {
                if (!cmd.failure.empty()) cmd.message = cmd.failure;
            } else if (rc != orn::db::kOk) {
                cmd.failure = cmd.message;
            } else {
                cmd.failure.clear();
            }
            cmd.sent = true;
            return 1;
        }
    }
    if (!m_conn->call)
        m_conn->call =
            std::make_unique<db::Call>(*m_conn->database, m_conn->settings.ado, m_conn->settings.provider);
    db::Call& call = *m_conn->call;
    call.Clear();
    call.SetLockTry(m_try);
    if (call.User() != m_conn->userUtf8) call.SetUser(m_conn->userUtf8);
    std::vector<std::pair<std::string, db::Value>> values; // a language command's, in order
    for (auto& p : cmd.params) {
        // Output parameters carry their value in as well, as the server's
        // return parameters do; a text without a known length does not.
        if (IsOutput(p) && p.kind == Kind::Text && p.length <= 0) continue;
        if (cmd.procedure) {
            ReadParamInto(p, call.Input(p.name));
        } else {
            db::Value v = ReadParam(p);
            call.SetInput(p.name, v);
            values.emplace_back(p.name, std::move(v));
        }
    }
    long rc;
    std::optional<ReaderSink> sink;
    // The call hands its rows to the reader for this command alone, however it ends.
    struct Handing {
        db::Call& call;
        ~Handing() { call.HandRowsTo(nullptr); }
    } handing{call};
    if (reader && cmd.procedure) call.HandRowsTo(&sink.emplace(cmd, *reader));
    try {
        rc = cmd.procedure ? db::Catalogue::Instance().Run(cmd.text, call)
                           : db::RunLanguageCommand(call, Cp1251ToUtf8(cmd.text), values);
    } catch (const std::exception& e) {
        rc = orn::db::kDatabaseError;
        call.SetMessage("E#" + std::to_string(rc) + "#" + e.what());
    }
    if (sink) {
        cmd.bindings.clear();
    } else {
        for (auto& rs : call.Results())
            cmd.results.push_back(Result{CS_ROW_RESULT, std::move(rs.rows)});
    }
    bool hasOutputs = false;
    std::vector<db::Value> outputs;
    for (auto& p : cmd.params) {
        if (!IsOutput(p)) continue;
        hasOutputs = true;
        const db::Value* v = call.Output(p.name);
        outputs.push_back(v ? *v : db::Value());
    }
    if (hasOutputs) cmd.results.push_back(Result{CS_PARAM_RESULT, {std::move(outputs)}});
    cmd.PushStatus(rc);
    if (!call.Message().empty()) cmd.message = Utf8ToCp1251(call.Message());
    if (call.MessagesCleared()) cmd.message.clear();
    if (rc != orn::db::kOk && !cmd.message.empty())
        cmd.failure = cmd.message;
    else if (rc == orn::db::kOk)
        cmd.failure.clear();
    cmd.sent = true;
    return 1;
}

int MarvoSql::Exec() {
    if (!m_cmd || !m_cmd->sent) return 0;
    Command& cmd = *m_cmd;
    if (cmd.current + 1 >= static_cast<int>(cmd.results.size())) {
        cmd.current = static_cast<int>(cmd.results.size());
        ResType = 0;
        return 0;
    }
    // The rows of the result left go now: a long list's memory serves what
    // its reader makes of the next results, not kept to the command's end.
    if (cmd.current >= 0) GiveBack(m_conn, cmd.results[cmd.current].rows);
    ++cmd.current;
    cmd.row = 0;
    ResType = cmd.results[cmd.current].kind;
    return 1;
}

void MarvoSql::Flush() {
    if (m_cmd) m_cmd->bindings.clear();
}

namespace {
BOOL AddBinding(Command* cmd, Kind kind, void* address, int size = 0) {
    if (!cmd || !address) return FALSE;
    if (kind == Kind::Text && size < 0) return FALSE;
    cmd->bindings.push_back(Binding{kind, address, size});
    return TRUE;
}
} // namespace

BOOL MarvoSql::Bind(long* value) {
    return AddBinding(m_cmd.get(), Kind::Long, value);
}
BOOL MarvoSql::Bind(int* value) {
    return AddBinding(m_cmd.get(), Kind::Int, value);
}
BOOL MarvoSql::Bind(double* value) {
    return AddBinding(m_cmd.get(), Kind::Double, value);
}
BOOL MarvoSql::Bind(BYTE* value) {
    return AddBinding(m_cmd.get(), Kind::Byte, value);
}
BOOL MarvoSql::Bind(char* text, int size) {
    return AddBinding(m_cmd.get(), Kind::Text, text, size);
}
BOOL MarvoSql::Bind(Date* value) {
    return AddBinding(m_cmd.get(), Kind::Date, value);
}
BOOL MarvoSql::BindBytes(BYTE* buffer, int capacity, long* length) {
    if (!m_cmd || !buffer || !length || capacity < 0) return FALSE;
    m_cmd->bindings.push_back(Binding{Kind::Bytes, buffer, capacity, length});
    return TRUE;
}

int MarvoSql::Fetch() {
    if (!m_cmd || m_cmd->current < 0 || m_cmd->current >= static_cast<int>(m_cmd->results.size())) return 0;
    Command& cmd = *m_cmd;
    Result& r = cmd.results[cmd.current];
    const bool status = r.kind == CS_STATUS_RESULT;
    if (cmd.row >= (status ? 1 : r.rows.size())) return 0;
    const auto& row = status ? cmd.statusRow : r.rows[cmd.row];
    ++cmd.row;
    PutRow(cmd, row);
    if (r.kind == CS_PARAM_RESULT) WriteOutputs(cmd, row);
    return 1;
}

long MarvoSql::RowCount() const {
    if (!m_cmd || m_cmd->current < 0 || m_cmd->current >= static_cast<int>(m_cmd->results.size())) return 0;
    const Result& r = m_cmd->results[m_cmd->current];
    return r.kind == CS_STATUS_RESULT ? 1 : static_cast<long>(r.rows.size());
}

long MarvoSql::GetReturnValue() const {
    return m_cmd ? m_cmd->returnValue : orn::db::kNoCommand;
}

long MarvoSql::ExecProc() {
    if (!Send()) return GetReturnValue();
    for (auto& r : m_cmd->results)
        if (r.kind == CS_PARAM_RESULT && !r.rows.empty()) WriteOutputs(*m_cmd, r.rows[0]);
    while (Exec()) {
    }
    return GetReturnValue();
}

LPCSTR MarvoSql::GetReturnMess() const {
    return m_cmd ? m_cmd->message.c_str() : "";
}

void MarvoSql::ShortLockWait(long milliseconds) {
    if (!m_conn || !m_conn->database || !m_conn->database->IsServer()) return;
    std::lock_guard<std::recursive_mutex> turn(m_conn->use);
    db::Database& d = *m_conn->database;
    // Only inside this object's own transaction, never another's on a shared connection.
    if (d.Autocommit() || !MayRun()) return;
    try {
        d.Exec(("SET LOCAL lock_timeout = " + std::to_string(std::max(1L, milliseconds))).c_str());
    } catch (const std::exception&) {
        // The transaction's next statement says what became of the connection.
    }
}

long MarvoSql::ExecTry(long thenMilliseconds) {
    ShortLockWait(1);
    m_try = true;
    const long rc = ExecProc();
    m_try = false;
    // A failed statement of a server's transaction went back to its savepoint:
    // the transaction goes on.
    ShortLockWait(thenMilliseconds);
    return rc;
}

void MarvoSql::NextCommitUnsynced(bool unsynced) {
    if (m_conn) m_conn->database->NextCommitUnsynced(unsynced);
}

void MarvoSql::NextCommitDurable() {
    if (m_conn) m_conn->database->NextCommitDurable();
}

namespace {
// Whether what the connection reads now is what the database holds for every
// connection: no transaction of its own open, other than the reads' shared one.
const orn::db::Database* CommittedReads(const std::shared_ptr<orn::marvo::Connection>& conn) {
    if (!conn || !conn->database) return nullptr;
    const orn::db::Database& d = *conn->database;
    if (d.IsServer() || !(d.Autocommit() || conn->sharedOpen)) return nullptr;
    return &d;
}
} // namespace

MarvoSql::DataMark MarvoSql::MarkData() const {
    DataMark mark;
    const orn::db::Database* d = CommittedReads(m_conn);
    if (!d) return mark;
    // Inside the reads' shared transaction what is read is what was committed
    // when it began, or later: its state is the one noted before it began.
    mark.state = m_conn->sharedOpen ? m_conn->sharedFrom : orn::db::CommittedState(d->Handle());
    if (mark.state.valid) mark.file = d->Path();
    return mark;
}

bool MarvoSql::Unchanged(const DataMark& mark) const {
    const orn::db::Database* d = CommittedReads(m_conn);
    return d && mark && d->Path() == mark.file && orn::db::CommittedState(d->Handle()) == mark.state;
}

bool MarvoSql::PassOwnCommit(DataMark& mark) const {
    const orn::db::Database* d = CommittedReads(m_conn);
    if (!d || !mark || d->Path() != mark.file) return false;
    const orn::db::OwnWrite own = orn::db::LastOwnWrite(d->Handle());
    if (!(own.from == mark.state) || !(orn::db::CommittedState(d->Handle()) == own.to)) return false;
    mark.state = own.to;
    return true;
}

void MarvoSql::NoteOwnCommit(const DataMark& from) {
    if (!m_conn) return;
    m_conn->noted = orn::db::OwnWrite();
    const orn::db::Database* d = CommittedReads(m_conn);
    if (!d || !from || d->Path() != from.file) return;
    const orn::db::OwnWrite own = orn::db::LastOwnWrite(d->Handle());
    // Begun where the caller's write found the database, and the last commit
    // since: that write, and nothing else, is noted.
    if (own.from == from.state && own.to.valid && orn::db::CommittedState(d->Handle()) == own.to)
        m_conn->noted = own;
}

bool MarvoSql::PassNotedCommit(DataMark& mark) const {
    const orn::db::Database* d = CommittedReads(m_conn);
    if (!d || !mark || d->Path() != mark.file) return false;
    const orn::db::OwnWrite& noted = m_conn->noted;
    if (!noted.from.valid || !(noted.from == mark.state) ||
        !(orn::db::CommittedState(d->Handle()) == noted.to))
        return false;
    mark.state = noted.to;
    return true;
}

int MarvoSql::IsADO() const {
    return m_conn && m_conn->settings.ado ? 1 : 0;
}

long MarvoSql::GetADO() const {
    return m_conn ? m_conn->settings.provider : 0;
}

BOOL MarvoSql::SetUser(LPCSTR user) {
    if (!m_conn || !user || !*user) return FALSE;
    m_conn->SetUser(user);
    return TRUE;
}

LPCSTR MarvoSql::GetMainUserName() {
    if (MainConnection && MainConnection->m_conn) return MainConnection->m_conn->user.c_str();
    return "";
}
