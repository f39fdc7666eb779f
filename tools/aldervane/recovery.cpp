/*
 * Turns the scenario and data files of one package into rows of the query tables. Run opens a
 * connection, checks the list of files, cuts each file into records and gathers a query with its
 * parameters until the next query record, when Store writes it in one transaction. The free
 * functions handle text, files and settings without the database, while the methods share the
 * connection through m_sql, which Run has to set first. A query's place in the tables must be
 * looked up before it is stored, because that place decides which statements run. An error ends
 * the run, but queries committed before it stay in the database.
 */
#include "recovery.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/ostrevan/globaldata.h"
#include "database/errors.h"
#include "database/serverrights_answers.h"
#include "database/shared.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "tools/common/upgradeutil.h"

namespace fs = std::filesystem;

namespace {

// RS frames a record and US frames a field, so a record reads: RS QUERY 3: US ID = 17 US, further
// fields, RS. Being control characters, they leave colons, commas and line breaks free for use
// inside values.
constexpr char kRS = 0x1E, kUS = 0x1F;

// Text made up of these four characters gives an empty string. That case is answered first, since
// npos cannot serve as a start for substr.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Base 10 is fixed, so "012" is 12 and not octal. Text without leading digits gives 0, "12abc"
// gives 12, and a number out of range stops at the limits of long.
long Decimal(const std::string& s) {
    return std::strtol(s.c_str(), nullptr, 10);
}

// The head "KEYWORD n" before the colon, then the fields US name = value US;
// each field goes to the setter, which answers false for a name it does not know.
int ParseRecord(const std::string& record, const char* keyword, int fields, long& number,
                const std::function<bool(const std::string&, const std::string&)>& set) {
    // The colon must lie after the opening RS, otherwise the length of the head computed below
    // would wrap round.
    const size_t rs = record.find(kRS), colon = record.find(':');
    if (rs == std::string::npos || colon == std::string::npos || colon < rs) return -1;
    const std::string head = Trim(record.substr(rs + 1, colon - rs - 1));
    // Splitting at the last blank takes "QUERY 12" apart into the keyword and 12. A head without a
    // number has no blank left after Trim and is refused.
    const size_t blank = head.find_last_of(' ');
    if (blank == std::string::npos) return -1;
    if (CString(Trim(head.substr(0, blank)).c_str()).CompareNoCase(keyword) != 0) return -1;
    number = Decimal(Trim(head.substr(blank + 1)));
    std::string rest = Trim(record.substr(colon + 1));
    int count = 0;
    // Each pass consumes one pair of US characters, so neighbouring fields do not share a
    // separator: US a = 1 US US b = 2 US. Text between two pairs is passed over, and a single US
    // at the end closes the loop without being counted.
    for (;;) {
        const size_t open = rest.find(kUS);
        if (open == std::string::npos) break;
        const size_t close = rest.find(kUS, open + 1);
        if (close == std::string::npos) break;
        const std::string field = rest.substr(open + 1, close - open - 1);
        const size_t eq = field.find('=');
        // Refusing "=" at position 0 also keeps eq - 1 below from wrapping round. For "ID = 5" eq
        // is 3 and the first two characters, "ID", become the name.
        if (eq == std::string::npos || eq == 0) return -1;
        // The name ends before the character in front of "=" (its blank).
        const std::string name = Trim(field.substr(0, eq - 1));
        // The value is all that follows the first "=", so it may contain further "=" signs. A
        // refusal here can leave the caller's structure partly filled; it must not be used after
        // -1.
        if (name.empty() || !set(name, Trim(field.substr(eq + 1)))) return -1;
        ++count;
        rest = Trim(rest.substr(close + 1));
    }
    // The count has to match exactly: a QUERY record with eight or ten fields is refused just like
    // one with an unknown name.
    return count == fields ? 1 : -1;
}

// Field names compare without regard to case, so "id" and "ID" are the same field.
bool Is(const std::string& name, const char* known) {
    return CString(name.c_str()).CompareNoCase(known) == 0;
}

// Text longer than the limit is shortened without an error, and shorter text passes whole.
CString Cut(const std::string& text, int length) {
    return CString(text.c_str()).Left(length);
}

// False means that the file could not be opened. An empty file answers true with empty text, a
// difference Run relies on for the scenario. Binary mode keeps CR LF and the separators as they
// are in the file.
bool ReadWhole(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The size is the longest value without its terminating zero, for which the buffer gets one more
// byte: with size 1 a single character can be read. A missing file, section or key gives an empty
// string.
CString Ini(const CString& file, const char* section, const char* key, int size) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    GetPrivateProfileString(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), file);
    return buffer.data();
}

// A data file of the package lies in its DATA folder: a name that is absolute,
// names a drive, climbs out with ".." or holds a control character is none.
bool StaysInFolder(const std::string& name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
    size_t start = 0;
    // The name is compared part by part with both kinds of slash as separators. "a\..\b" fails at
    // its second part, while "a..b" is a single part and passes.
    for (;;) {
        const size_t end = name.find_first_of("\\/", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The cast matters where char is signed: bytes from 0x80 up, such as Cyrillic letters, would
    // be negative there and fall below 0x20.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return false;
    return true;
}

} // namespace

// Both separators stay in the record, and the search goes on behind the closing one, so the next
// record needs an RS of its own to open it. Text outside the pairs is ignored, and empty text
// gives true with no records. After false, the list still holds the complete records found before
// the open one.
bool SplitRecords(const std::string& text, std::vector<std::string>& records) {
    records.clear();
    size_t at = 0;
    for (;;) {
        const size_t open = text.find(kRS, at);
        if (open == std::string::npos) return true;
        const size_t close = text.find(kRS, open + 1);
        if (close == std::string::npos) return false;
        records.push_back(text.substr(open, close - open + 1));
        at = close + 1;
    }
}

// The nine fields may come in any order. The number is the one in the record's head, which ties
// the PARAM records to their query and is not the ID. Params and where are left untouched here.
int ParseOneQuery(const std::string& record, long& number, sRecoveryQuery& q) {
    return ParseRecord(record, "QUERY", 9, number, [&](const std::string& n, const std::string& v) {
        if (Is(n, "ID"))
            q.ID = Decimal(v);
        else if (Is(n, "QueryType"))
            q.QueryType = Decimal(v);
        else if (Is(n, "AccBalance"))
            q.AccBalance = Decimal(v);
        else if (Is(n, "AccClient"))
            q.AccClient = Decimal(v);
        else if (Is(n, "AccKey"))
            q.AccKey = Decimal(v);
        else if (Is(n, "LastStatus"))
            q.Status = Decimal(v);
        else if (Is(n, "DateTimeIn"))
            q.DateTimeIn = Cut(v, 49);
        else if (Is(n, "DateTimeSent"))
            q.DateTimeSent = Cut(v, 49);
        else if (Is(n, "AnswerString"))
            q.Answer = Cut(v, 255);
        else
            return false;
        return true;
    });
}

// The name is cut to 255 characters, but the value is taken at its full length.
int ParseOneInParam(const std::string& record, long& number, sRecoveryParam& p) {
    return ParseRecord(record, "PARAM", 3, number, [&](const std::string& n, const std::string& v) {
        if (Is(n, "NumParam"))
            p.NumParam = Decimal(v);
        else if (Is(n, "NameParam"))
            p.Name = Cut(v, 255);
        else if (Is(n, "Value"))
            p.Value = v.c_str();
        else
            return false;
        return true;
    });
}

void sRecoveryPackage::Read() {
    const CString ini = folder + "\\Setup.ini";
    dateFrom = Ini(ini, "Params", "DateFrom", 29);
    dateTo = Ini(ini, "Params", "DateTo", 29);
    queryTypes = Ini(ini, "Params", "QueryTypes", 2047);
    statuses = Ini(ini, "Params", "Statuses", 2047);
    // An empty setting must be told apart before atol, which would make 0 of it and so choose
    // replacement. The -1 leaves the choice to the user.
    const CString dup = Ini(ini, "Params", "Duplicate", 1);
    duplicate = dup.IsEmpty() ? -1 : std::atol(dup.GetString());
    // A missing count becomes 0, which Run takes to mean that no percentage can be computed.
    countQuery = std::atol(Ini(ini, "Params", "CountQuery", 17).GetString());
    backup = std::atol(Ini(ini, "Install", "Backup", 9).GetString());
}

// Key 0 holds the totals and the other keys are query types. Listing the types beforehand gives a
// type without any queries its row in the report. With an empty list the map stays empty, and
// Store creates the entries it needs.
void ResetCounters(RecoveryCounters& counters, const CString& queryTypes) {
    counters.clear();
    if (queryTypes.IsEmpty()) return;
    counters[0] = sRecoveryCounters();
    int start = 0;
    while (start < queryTypes.GetLength()) {
        // For "3,7" the first comma is at 1 and gives type 3. From 2 no comma is found, so the
        // end, 3, stands in for it and gives type 7; start then becomes 4 and the loop ends.
        int comma = queryTypes.Find(',', start);
        if (comma < 0) comma = queryTypes.GetLength(); // a last item without its comma counts too
        const long type = std::atol(queryTypes.Mid(start, comma - start).Trim().GetString());
        // An empty or non-numeric item turns into 0 and is dropped, which keeps the totals under
        // key 0 from being labelled as a type. A repeated type lands on the same entry.
        if (type > 0) counters[type].QueryType = type;
        start = comma + 1;
    }
}

// The package and the counters are held by reference, so both have to outlive the run.
RecoveryRun::RecoveryRun(const sRecoveryPackage& package, RecoveryView view, RecoveryCounters& counters)
    : m_package(package), m_view(std::move(view)), m_counters(counters) {}

void RecoveryRun::Fail(const CString& text) {
    m_view.ask(text, "Ошибка", MB_OK | MB_ICONERROR);
}

// The existence of this file, not its text, takes the package off the list of pending ones. A
// failed write is shown to the user but does not change the result of Run.
void RecoveryRun::WriteMarker(const char* text) {
    const CString path = m_package.folder + "\\loaded.orn";
    std::ofstream out(orn::path::NativeString(path), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        CString message;
        message.Format("Невозможно создать файл %s.", path.GetString());
        Fail(message);
    }
}

// One statement with its values bound: texts for the "?"s in order, then numbers.
bool RecoveryRun::Exec(const CString& sql, const std::vector<CString>& texts,
                       const std::vector<long>& numbers) {
    m_sql->SetLangCmd(sql);
    std::vector<long> values = numbers; // the addresses live until the command has run
    char name[16];
    int n = 0;
    // Numbering runs on from the texts to the numbers. Three texts and seven numbers fill ?1 to ?3
    // and ?4 to ?10, so a statement's placeholders must follow this grouping and not the order of
    // its columns.
    for (const CString& t : texts) {
        std::snprintf(name, sizeof name, "%d", ++n);
        m_sql->SetParam(name, t.GetString());
    }
    for (long& v : values) {
        std::snprintf(name, sizeof name, "%d", ++n);
        m_sql->SetParam(name, &v);
    }
    const long rc = m_sql->ExecProc();
    if (rc >= 0) return true;
    CString shown = sql;
    // The shortening affects the message box alone; the statement has already run in full.
    if (shown.GetLength() > 1000) shown = shown.Left(1000) + " ...";
    m_view.ask(CString(m_sql->GetReturnMess()), "Ошибка", MB_OK | MB_ICONERROR);
    m_view.ask("Не могу выполнить SQL-запрос :\n\n" + shown +
                   "\n\n Позвоните в банк для выяснения проблемы установки !",
               "Ошибка", MB_OK | MB_ICONWARNING);
    return false;
}

// Looks in the active table first and then in the archive, and stops at the first hit, so an
// active copy takes precedence. The result is the new value of where, or -1 after an error that
// has been shown.
int RecoveryRun::FindExisting(sRecoveryQuery& q) {
    q.where = 0;
    for (const char* proc : {"OrnQuerySelect_copy", "OrnQueryArcSelect"}) {
        long id = q.ID, any = 0, value = 0;
        m_sql->SetProcCmd(proc);
        m_sql->SetParam("@ID", &id);
        if (m_sql->Send())
            while (m_sql->Exec()) {
                if (m_sql->ResType != CS_ROW_RESULT) continue;
                m_sql->Flush();
                m_sql->Bind(&value);
                // One row would settle the question, but the rows are fetched to the end so that
                // the result is used up before the next command on this connection.
                while (m_sql->Fetch())
                    any = 1;
            }
        // The archive's look-up answers "no such query" for an ID it does not hold.
        const long rc = m_sql->GetReturnValue();
        if (rc == orn::db::kQueryNotFound) continue;
        if (rc != 1) {
            m_view.ask(CString(m_sql->GetReturnMess()), "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
        if (any) {
            // The ninth character tells the two procedures apart: "S" in the first name and "A" in
            // the second. Renaming either one can break this test.
            q.where = proc[8] == 'A' ? 2 : 1;
            break;
        }
    }
    return q.where;
}

int RecoveryRun::Store(sRecoveryQuery& q) {
    // Stopping is asked about before the transaction opens, so it cannot cut a query in half. The
    // 0 is the same answer as for an error and makes Run end.
    if (m_view.stopped && m_view.stopped()) return 0;
    sRecoveryCounters& totals = m_counters[0];
    // A type that the settings do not list gets its entry here. The reference to the totals stays
    // valid, as inserting into a std::map does not move its elements.
    sRecoveryCounters& mine = m_counters[q.QueryType];
    mine.QueryType = q.QueryType;
    const bool skip = m_package.duplicate == 1;
    const long id = q.ID;
    // All of a query or nothing of it.
    m_sql->SetLangCmd("begin transaction RECOVERY");
    if (m_sql->ExecProc() < 0) return 0;
    bool ok = true;
    // After the first failed statement the later ones are passed over. The error is thus shown
    // once, and control still reaches the rollback below.
    auto run = [&](const CString& sql, std::vector<CString> texts, std::vector<long> numbers) {
        if (ok) ok = Exec(sql, texts, numbers);
    };
    const long officer = GetGlobalData()->CurrOfficer;
    auto storeWhole = [&] {
        run("INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, ErrorType, ErrorCode, "
            "Status, "
            "DateTimeSent, DateTimeIn, DateTimeAnswer, Officer, Answer) "
            "VALUES (?4, ?5, ?6, ?7, ?8, 0, 0, ?9, ?1, ?2, NULL, ?10, ?3)",
            {q.DateTimeSent, q.DateTimeIn, q.Answer},
            {id, q.QueryType, q.AccBalance, q.AccClient, q.AccKey, q.Status, officer});
        // Parameters may be left under this ID without a query row; they are removed so that they
        // do not mix with the new ones.
        run("DELETE FROM OrnQueryInputParam WHERE QueryID = ?1", {}, {id});
        for (const sRecoveryParam& p : q.Params)
            run("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (?3, ?4, ?1, ?2)",
                {p.Name, p.Value}, {id, p.NumParam});
    };
    auto replace = [&] {
        run("DELETE FROM OrnQueryInputParam WHERE QueryID = ?1", {}, {id});
        run("DELETE FROM OrnQuery WHERE ID = ?1", {}, {id});
        storeWhole();
    };
    // Moves the query back from the archive: copy first, delete afterwards. SELECT * matches
    // columns by position, so each archive table has to keep the same column order as its active
    // counterpart.
    auto fromArchive = [&] {
        run("INSERT INTO OrnQuery SELECT * FROM OrnQueryArc WHERE ID = ?1", {}, {id});
        // In order: a piece follows the row it continues (the store refuses it before).
        run("INSERT INTO OrnQueryInputParam SELECT * FROM OrnQueryArcInputParam WHERE QueryID = ?1 ORDER BY "
            "NumParam",
            {},
            {id});
        run("DELETE FROM OrnQueryArcInputParam WHERE QueryID = ?1", {}, {id});
        run("DELETE FROM OrnQueryArc WHERE ID = ?1", {}, {id});
    };
    // Names the counters to raise, at most two, but leaves them alone until the commit has
    // succeeded.
    long sRecoveryCounters::*counted[2] = {nullptr, nullptr};
    switch (q.where) {
    case 0:
        storeWhole();
        counted[0] = &sRecoveryCounters::Loaded;
        break;
    case 1:
        if (skip) {
            counted[0] = &sRecoveryCounters::Skipped;
        } else {
            replace();
            counted[0] = &sRecoveryCounters::Replaced;
        }
        break;
    // An archived query becomes active again even when duplicates are skipped; skipping just keeps
    // the archive's content instead of the package's. It counts twice: one archived query that is
    // replaced adds 1 to Loaded, 1 to Replaced and 1 to Processed.
    case 2:
        fromArchive();
        if (!skip) replace();
        counted[0] = skip ? &sRecoveryCounters::Skipped : &sRecoveryCounters::Replaced;
        counted[1] = &sRecoveryCounters::Loaded;
        break;
    default:
        break;
    }
    // The embedded database's look-up of the bank's messages knows the rows written here.
    if (!m_sql->OnDatabaseServer()) run(orn::db::BankMessageDigestsNoted("p.QueryID = ?1").c_str(), {}, {id});
    m_sql->SetLangCmd(ok ? "commit transaction RECOVERY" : "rollback transaction RECOVERY");
    // A commit that fails counts as a failure of the whole query, so the counters do not include
    // it.
    if (m_sql->ExecProc() < 0) ok = false;
    if (!ok) return 0;
    for (auto field : counted)
        if (field) ++(mine.*field), ++(totals.*field);
    ++mine.Processed, ++totals.Processed;
    if (m_view.counters) m_view.counters(mine, totals);
    return 1;
}

// m_sql points at a local connection, so Store, Exec and FindExisting work only while this method
// is running.
int RecoveryRun::Run() {
    MarvoSql own;
    if (!own.CreateConnect()) return 0;
    m_sql = &own;
    const CString data = m_package.folder + "\\DATA\\";
    orn::tools::DeleteFolderContents(m_package.folder + "\\SQL", false);
    started = Date();
    const CString scenarioPath = data + "scenario";
    std::string scenario;
    std::error_code ec;
    // A missing or empty scenario means that the package has nothing to store. The marker is
    // written all the same, so that it is not offered again, though the result is 0.
    if (!fs::exists(orn::path::NativeString(scenarioPath), ec) ||
        (ReadWhole(scenarioPath, scenario) && scenario.empty())) {
        WriteMarker("Нет изменений базы данных.");
        m_view.ask("Нет изменений базы данных.", "Информация", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The scenario exists at this point, so failing to read it is an error. No marker is written
    // and the package stays pending.
    if (!ReadWhole(scenarioPath, scenario)) {
        CString message;
        message.Format("Невозможно открыть файл %s.", scenarioPath.GetString());
        Fail(message);
        return 0;
    }
    // Every line is a data file; the last one counts also without its CR LF.
    std::vector<std::string> files;
    size_t at = 0;
    // For "a", CR LF, "b" the first line ends at 1 and the next starts at 3; without another CR LF
    // the end is the size, 4, and at becomes 6, which ends the loop. Blank lines are dropped,
    // other lines keep their blanks.
    while (at < scenario.size()) {
        size_t end = scenario.find("\r\n", at);
        if (end == std::string::npos) end = scenario.size();
        const std::string line = scenario.substr(at, end - at);
        if (!Trim(line).empty()) files.push_back(line);
        at = end + 2;
    }
    // The pending query waits for its PARAM records. It is kept across files, so the parameters
    // may follow in the next one.
    sRecoveryQuery pending;
    long current = 0, progress = 1;
    // With a count of 4, the first stored query gives 101 / 4 = 25 and the second 201 / 4 = 50.
    // The last query is not reported here; the fixed 100 at the end covers it.
    auto advance = [&] {
        if (!m_view.progress) return;
        // Without a count of the queries there is no percentage to give.
        m_view.progress(
            m_package.countQuery > 0 ? static_cast<int>((progress * 100 + 1) / m_package.countQuery) : -1);
        ++progress;
    };
    auto invalid = [&](const CString& path, const std::string& record) {
        CString shown = record.c_str();
        // 160 characters and the six of the ending make 166, so a shortened record is no longer
        // than the longest one shown whole.
        if (shown.GetLength() > 166) shown = shown.Left(160) + " ... ]";
        CString message;
        message.Format(
            "Неверный формат данных.\r\n\r\nФайл:\t%s\r\nСтрока:\t%s\t\r\n\r\nПозвоните в банк для "
            "выяснения проблемы установки !",
            path.GetString(), shown.GetString());
        Fail(message);
    };
    auto malformed = [&](const CString& path) {
        CString message;
        message.Format(
            "Файл %s содержит неверно форматированные данные\r\n\r\nПозвоните в банк для выяснения "
            "проблемы установки !",
            path.GetString());
        Fail(message);
    };
    // Every file is checked before the first is read: nothing is restored from a scenario that
    // names a file outside the package.
    for (const std::string& file : files)
        if (!StaysInFolder(file)) {
            malformed(scenarioPath);
            return 0;
        }
    bool havePending = false;
    for (const std::string& file : files) {
        const CString path = data + file.c_str();
        std::string text;
        if (!ReadWhole(path, text)) {
            CString message;
            message.Format("Невозможно открыть файл %s.", path.GetString());
            Fail(message);
            return 0;
        }
        std::vector<std::string> records;
        if (!SplitRecords(text, records)) {
            malformed(path);
            return 0;
        }
        for (const std::string& record : records) {
            // The first character is the opening RS. What follows up to the first blank is the
            // keyword, "QUERY" for "QUERY 12: ...".
            const std::string body = Trim(record.substr(1));
            const std::string keyword = body.substr(0, body.find(' '));
            if (CString(keyword.c_str()).CompareNoCase("QUERY") == 0) {
                // A new QUERY record completes the one before it, which is stored before the new
                // record is even parsed.
                if (havePending) {
                    if (Store(pending) != 1) return 0;
                    advance();
                }
                // Starting from a fresh structure keeps the parameters and the place of the
                // previous query out of this one.
                pending = sRecoveryQuery();
                if (ParseOneQuery(record, current, pending) != 1) {
                    invalid(path, record);
                    return 0;
                }
                // A query without its number takes the next one the numbering gives.
                if (pending.ID <= 0) {
                    own.SetLangCmd(orn::tools::ReadDatabaseKind() == "POSTGRESQL"
                                       ? orn::db::shared::kNextQueryIdServer
                                       : orn::db::shared::kNextQueryId);
                    long next = 0;
                    if (own.Send())
                        while (own.Exec())
                            if (own.ResType == CS_ROW_RESULT) {
                                own.Flush();
                                own.Bind(&next);
                                while (own.Fetch()) {
                                }
                            }
                    pending.ID = next;
                }
                havePending = true;
                // The look-up needs the final ID, so it comes after the numbering.
                if (FindExisting(pending) < 0) return 0;
            } else if (CString(keyword.c_str()).CompareNoCase("PARAM") == 0) {
                sRecoveryParam p;
                long number = 0;
                // A parameter belongs to the QUERY record before it and must repeat that record's
                // head number: "PARAM 3" is accepted after "QUERY 3" and refused after "QUERY 4".
                if (!havePending || ParseOneInParam(record, number, p) != 1 || number != current) {
                    invalid(path, record);
                    return 0;
                }
                pending.Params.push_back(p);
            } else {
                malformed(path);
                return 0;
            }
        }
    }
    // No further QUERY record follows the last query, so it is stored here.
    if (havePending && Store(pending) != 1) return 0;
    // The last number given out only rises: it never falls back to the queries restored.
    own.SetLangCmd(
        "UPDATE Passport SET LastQueryID = (SELECT max(ID) FROM OrnQuery) WHERE (SELECT max(ID) FROM "
        "OrnQuery) > LastQueryID");
    // With LastQueryID 50 and a highest ID of 47 nothing changes, while 53 raises it to 53. For an
    // empty table max(ID) is NULL, the condition is not met and the number stays.
    if (long rc = own.ExecProc(); rc < 0) {
        m_view.ask(CString(own.GetReturnMess()), "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (m_view.progress) m_view.progress(100);
    // Written after all queries are in, so a run that broke off leaves the package pending and it
    // can be started again.
    WriteMarker("Восстановление базы данных завершено успешно");
    ended = Date();
    own.ShutConnection();
    return 1;
}
