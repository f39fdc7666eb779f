#include "delvoran.h"

#include <shapefil.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace delvoran {

namespace {

struct Params {
    CString folder;
    long hour = 9;
    long minute = 30;
    long lastFinalDay = -1; // the day the final statements were written
};

std::mutex g_lock;
Params g_params;

std::filesystem::path NativeFolder(const char* folder) {
    std::filesystem::path p(orn::path::NativeString(orn::path::Normalize(folder ? folder : "")));
    if (p.is_relative()) p = std::filesystem::path(orn::path::NativeString(orn::path::ProgramFolder())) / p;
    return p;
}

// A statement query as an export last saw it: its state, its answer lines
// and when its state last changed. It is written again only when these move.
struct Seen {
    long status = 0;
    long lines = 0;
    std::string changed;
    bool operator==(const Seen&) const = default;
};

// What the exports into one folder have seen.
struct Written {
    bool started = false;
    std::map<long, Seen> seen;
};
std::map<std::string, Written> g_operational, g_final;

// The statement requests looked at: those stored in the last days (the
// types' index by the day stored), those waiting for their answer, and those
// seen waiting before. What the database holds beyond them costs an export
// nothing.
constexpr const char* kRecentDays = "-45 days";

const char* const kSeenColumns =
    "SELECT q.ID, q.Status, (SELECT count(*) FROM OrnQueryAnswer a WHERE a.QueryID = q.ID), "
    "coalesce((SELECT max(h.ChangeTime) FROM OrnQueryStateHistory h WHERE h.QueryID = q.ID), '') ";

bool ReadSeen(MarvoSql& sql, const std::string& text, const char* param, char* value, long* id,
              std::map<long, Seen>& out, std::string& error) {
    sql.SetLangCmd(text.c_str());
    if (value) sql.SetParam(param, value);
    if (id) sql.SetParam(param, id);
    if (!sql.Send()) {
        error = "Ошибка чтения выписок из базы данных";
        return false;
    }
    long queryId = 0, status = 0, lines = 0;
    char changed[64] = {};
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            sql.Flush();
            sql.Bind(&queryId);
            sql.Bind(&status);
            sql.Bind(&lines);
            sql.Bind(changed, sizeof changed - 1);
            while (sql.Fetch())
                out[queryId] = Seen{status, lines, changed};
        }
    return true;
}

// The database's own day, and the first day of the requests looked at.
bool ReadDays(MarvoSql& sql, std::string& today, std::string& since, std::string& error) {
    std::string text = std::string("SELECT strftime('%Y-%m-%d', 'now', 'localtime'), strftime('%Y-%m-%d', "
                                   "'now', 'localtime', '") +
                       kRecentDays + "')";
    sql.SetLangCmd(text.c_str());
    if (!sql.Send()) {
        error = "Ошибка чтения выписок из базы данных";
        return false;
    }
    char day[32] = {}, first[32] = {};
    bool got = false;
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            sql.Flush();
            sql.Bind(day, sizeof day - 1);
            sql.Bind(first, sizeof first - 1);
            while (sql.Fetch())
                got = true;
        }
    if (!got) {
        error = "Ошибка чтения выписок из базы данных";
        return false;
    }
    today = day;
    since = first;
    return true;
}

// The statement queries looked at, as they stand.
bool ReadCandidates(MarvoSql& sql, const Written& written, std::map<long, Seen>& out, std::string& since,
                    std::string& today, std::string& error) {
    if (!ReadDays(sql, today, since, error)) return false;
    char first[32] = {};
    std::snprintf(first, sizeof first, "%s", since.c_str());
    if (!ReadSeen(
            sql,
            std::string(kSeenColumns) +
                "FROM OrnQueryTypes t CROSS JOIN OrnQuery q WHERE t.Name LIKE '%выписк%' AND q.QueryType = "
                "t.QueryType AND q.DateTimeIn >= @Since",
            "@Since", first, nullptr, out, error))
        return false;
    // A request still waiting for its answer, however old (through the index
    // of states: the few in flight), and one seen waiting before, until it has one.
    if (!ReadSeen(sql,
                  std::string(kSeenColumns) +
                      "FROM OrnQuery q WHERE q.Status IN (8, 13, 18) AND q.QueryType IN (SELECT t.QueryType "
                      "FROM OrnQueryTypes t WHERE t.Name LIKE '%выписк%')",
                  nullptr, nullptr, nullptr, out, error))
        return false;
    for (const auto& [id, seen] : written.seen) {
        if (out.count(id) || seen.lines > 0) continue;
        long queryId = id;
        if (!ReadSeen(sql, std::string(kSeenColumns) + "FROM OrnQuery q WHERE q.ID = @ID", "@ID", nullptr,
                      &queryId, out, error))
            return false;
    }
    return true;
}

// The statement lines of one query; false with the reason where an amount does not read.
bool ReadLines(MarvoSql& sql, long queryId, std::vector<StatementLine>& out, std::string& error) {
    sql.SetLangCmd("SELECT NumLine, OutputParam FROM OrnQueryAnswer WHERE QueryID = @ID ORDER BY NumLine");
    long id = queryId;
    sql.SetParam("@ID", &id);
    if (!sql.Send()) {
        error = "Ошибка чтения выписок из базы данных";
        return false;
    }
    long num = 0;
    char line[1024] = {};
    bool whole = true;
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            sql.Flush();
            sql.Bind(&num);
            sql.Bind(line, sizeof line - 1);
            StatementLine parsedLine;
            while (sql.Fetch()) {
                const Parsed parsed = ParseLine(queryId, num, line, parsedLine);
                if (parsed == Parsed::Line) out.push_back(parsedLine);
                if (parsed != Parsed::BadAmount) continue;
                // A statement is written whole or not at all: one with an amount that does not
                // read is named and left out.
                whole = false;
                if (!error.empty()) error += "; ";
                error +=
                    "Неверная сумма в строке " + std::to_string(num) + " выписки " + std::to_string(queryId);
            }
        }
    return whole;
}

// Writes the statements answered since the folder's last export (the first
// export of a run: those whose state changed on the database's day), each
// as often as it changes.
bool Export(std::map<std::string, Written>& exports, const char* folder, std::string& error) {
    if (!MainConnection || !MainConnection->IsConnected()) {
        error = "Нет соединения с базой данных";
        return false;
    }
    std::filesystem::path dir = NativeFolder(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        error = std::string("Нет каталога ") + (folder ? folder : "");
        return false;
    }
    Written& written = exports[std::filesystem::weakly_canonical(dir, ec).string()];
    std::map<long, Seen> now;
    std::string since, today;
    if (!ReadCandidates(*MainConnection, written, now, since, today, error)) return false;
    bool whole = true;
    std::map<long, Seen> kept;
    for (const auto& [id, seen] : now) {
        auto was = written.seen.find(id);
        const bool changed =
            written.started ? was == written.seen.end() || !(was->second == seen) : seen.changed >= today;
        Seen record = seen;
        if (changed && seen.lines > 0) {
            std::vector<StatementLine> lines;
            std::string failed;
            if (!ReadLines(*MainConnection, id, lines, error)) {
                // Named at every export until the bank's lines read.
                record = Seen{};
            } else if (!lines.empty() && !WriteDbf((dir / FileName(id)).string(), lines, failed)) {
                error = failed;
                whole = false;
                record = Seen{}; // tried again at the next export
            }
        }
        kept[id] = record;
    }
    written.seen = std::move(kept);
    written.started = true;
    return whole && error.empty();
}

} // namespace

Parsed ParseLine(long queryId, long numLine, const std::string& text, StatementLine& l) {
    static const std::string kPrefix = "Stmt=";
    if (text.compare(0, kPrefix.size(), kPrefix) != 0) return Parsed::NotStatement;
    std::string fields[4];
    size_t at = kPrefix.size();
    for (int i = 0; i < 3; ++i) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) return Parsed::NotStatement;
        fields[i] = text.substr(at, end - at);
        at = end + 1;
    }
    fields[3] = text.substr(at);
    l = StatementLine();
    l.queryId = queryId;
    l.numLine = numLine;
    l.account = fields[0];
    l.docNum = fields[1];
    for (char& c : fields[2])
        if (c == ',') c = '.';
    {
        // The bank's convention, whatever the program's delimiters.
        MoneyDelimScope scope(' ', '.');
        if (!ReadOutsideKopecks(fields[2].c_str(), l.kopecks)) return Parsed::BadAmount;
    }
    l.purpose = fields[3];
    l.line = text;
    return Parsed::Line;
}

std::string SummaText(long long kopecks) {
    const unsigned long long whole = static_cast<unsigned long long>(kopecks < 0 ? -kopecks : kopecks);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", kopecks < 0 ? "-" : "", whole / 100, whole % 100);
    return text;
}

std::string FileName(long queryId) {
    char name[32];
    std::snprintf(name, sizeof name, "S%07ld.dbf", queryId % 10000000);
    return name;
}

namespace {

// A number field holds its text right-aligned; writing the text keeps every kopeck that a double
// would round away.
bool WriteSumma(DBFHandle dbf, int row, int field, long long kopecks) {
    char text[32];
    std::snprintf(text, sizeof text, "%19s", SummaText(kopecks).c_str());
    return DBFWriteAttributeDirectly(dbf, row, field, text) != 0;
}

} // namespace

namespace {

// shapelib reaches the file only through these hooks, and they reach only the
// part file made anew for the export: never a name in the folder, which
// another user may share (no open by name, no removal).
struct DbfTarget {
    orn::privacy::NewFile* file = nullptr;
    std::string name; // the one name shapelib is let open
};
thread_local DbfTarget* t_dbf = nullptr;

int DbfFd(SAFile f) {
    return reinterpret_cast<DbfTarget*>(f)->file->Fd();
}

SAFile DbfOpen(const char* name, const char* access) {
    if (!t_dbf || !name || t_dbf->name != name || !t_dbf->file->IsOpen()) {
        errno = EACCES;
        return nullptr;
    }
    const int fd = t_dbf->file->Fd();
    if (access && access[0] == 'w' && ::ftruncate(fd, 0) != 0) return nullptr;
    if (::lseek(fd, 0, SEEK_SET) != 0) return nullptr;
    return reinterpret_cast<SAFile>(t_dbf);
}

SAOffset DbfRead(void* p, SAOffset size, SAOffset count, SAFile f) {
    if (size == 0) return 0;
    size_t done = 0;
    char* to = static_cast<char*>(p);
    while (done < size * count) {
        const ssize_t n = ::read(DbfFd(f), to + done, size * count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done / size;
}

SAOffset DbfWrite(void* p, SAOffset size, SAOffset count, SAFile f) {
    // A failed write is kept by the part file: the export is then not committed.
    return reinterpret_cast<DbfTarget*>(f)->file->Write(p, size * count) ? count : 0;
}

SAOffset DbfSeek(SAFile f, SAOffset offset, int whence) {
    return ::lseek(DbfFd(f), static_cast<off_t>(offset), whence) < 0 ? 1 : 0;
}

SAOffset DbfTell(SAFile f) {
    const off_t at = ::lseek(DbfFd(f), 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<SAOffset>(at);
}

int DbfFlush(SAFile) {
    return 0;
}

int DbfClose(SAFile) {
    return 0; // the part file is closed when committed
}

int DbfRemove(const char*) {
    return 0;
}

void DbfError(const char*) {}

double DbfAtof(const char* text) {
    return std::atof(text);
}

} // namespace

bool WriteDbf(const std::string& path, const std::vector<StatementLine>& lines, std::string& error) {
    // Made anew beside its name and renamed over it when whole: the folder may
    // be shared with the accounting program, and so with others.
    orn::privacy::NewFile part(path, orn::privacy::NewFile::kAsUmask);
    if (!part.IsOpen()) {
        error = "Не удалось создать файл " + path;
        return false;
    }
    DbfTarget target;
    target.file = &part;
    target.name = path;
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = DbfOpen;
    hooks.FRead = DbfRead;
    hooks.FWrite = DbfWrite;
    hooks.FSeek = DbfSeek;
    hooks.FTell = DbfTell;
    hooks.FFlush = DbfFlush;
    hooks.FClose = DbfClose;
    hooks.Remove = DbfRemove;
    hooks.Error = DbfError;
    hooks.Atof = DbfAtof;
    t_dbf = &target;
    DBFHandle dbf = DBFCreateLL(path.c_str(), "LDID/201", &hooks);
    if (!dbf) {
        t_dbf = nullptr;
        error = "Не удалось создать файл " + path;
        return false;
    }
    bool ok =
        DBFAddField(dbf, "QUERYID", FTInteger, 10, 0) >= 0 &&
        DBFAddField(dbf, "NUMLINE", FTInteger, 6, 0) >= 0 &&
        DBFAddField(dbf, "ACCOUNT", FTString, 28, 0) >= 0 &&
        DBFAddField(dbf, "DOCNUM", FTString, 20, 0) >= 0 && DBFAddField(dbf, "SUMMA", FTDouble, 19, 2) >= 0 &&
        DBFAddField(dbf, "PURPOSE", FTString, 160, 0) >= 0 && DBFAddField(dbf, "LINE", FTString, 254, 0) >= 0;
    int row = 0;
    for (const StatementLine& l : lines) {
        if (!ok) break;
        ok = DBFWriteIntegerAttribute(dbf, row, 0, static_cast<int>(l.queryId)) &&
             DBFWriteIntegerAttribute(dbf, row, 1, static_cast<int>(l.numLine)) &&
             DBFWriteStringAttribute(dbf, row, 2, l.account.substr(0, 28).c_str()) &&
             DBFWriteStringAttribute(dbf, row, 3, l.docNum.substr(0, 20).c_str()) &&
             WriteSumma(dbf, row, 4, l.kopecks) &&
             DBFWriteStringAttribute(dbf, row, 5, l.purpose.substr(0, 160).c_str()) &&
             DBFWriteStringAttribute(dbf, row, 6, l.line.substr(0, 254).c_str());
        ++row;
    }
    DBFClose(dbf);
    t_dbf = nullptr;
    if (!ok || !part.Commit()) {
        part.Discard();
        error = "Ошибка записи файла " + path;
        return false;
    }
    return true;
}

} // namespace delvoran

extern "C" {

long SetAutoUnloadParams(const char* folder, long hour, long minute) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return 0;
    std::lock_guard lock(delvoran::g_lock);
    delvoran::g_params.folder = folder ? folder : "";
    delvoran::g_params.hour = hour;
    delvoran::g_params.minute = minute;
    return 1;
}

long OnAutoUnload(CString* error) {
    try {
        std::lock_guard lock(delvoran::g_lock);
        std::string text;
        if (!MainConnection || !MainConnection->IsConnected()) {
            if (error) *error = "Нет соединения с базой данных";
            return 0;
        }
        Date now;
        now.SetCurrent();
        long today = static_cast<long>(now.GetYear()) * 10000 + now.GetMonth() * 100 + now.GetDay();
        long minutes = now.GetHour() * 60 + now.GetMinute();
        auto& p = delvoran::g_params;
        if (minutes < p.hour * 60 + p.minute || p.lastFinalDay == today) return 1;
        if (!delvoran::Export(delvoran::g_final, p.folder, text)) {
            if (error) *error = text.c_str();
            return 0;
        }
        p.lastFinalDay = today;
        return 1;
    } catch (...) {
        if (error) *error = "Неизвестное исключение в OnAutoUnload";
        return 0;
    }
}

long OnUnload(CString* error, Date, const char* folder, long, long) {
    try {
        std::lock_guard lock(delvoran::g_lock);
        std::string text;
        if (!delvoran::Export(delvoran::g_operational, folder, text)) {
            if (error) *error = text.c_str();
            return 0;
        }
        return 1;
    } catch (...) {
        if (error) *error = "Неизвестное исключение в OnUnload";
        return 0;
    }
}

} // extern "C"
