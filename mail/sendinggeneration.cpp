// The sending generation's check at the start of a session that sends
// (sendinggeneration.h; the database's side in database/schema_sendgeneration.cpp).
#include "sendinggeneration.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace brennox {

// Only the embedded database's step binds this text, as the Answer of the orders it holds. The
// server's function writes a reason of its own, so a change of wording here does not reach orders
// held on a server.
const char* const kHeldAsCopy =
    "база данных - более старая копия: запрос мог уйти в банк после нее, ждет ответа банка";

namespace {

// The states from which an order may have gone since a copy was taken.
constexpr const char* kMayGoStates = "(0, 9, 14, 16, 17, 18, 28)";
// The holder of the claims kept for a copy's orders.
constexpr const char* kCopyHolder = "older-copy/sent";

void Log(CMailDialog* dlg, const CString& line) {
    if (dlg) dlg->WriteLog(line, 0);
}

// The folder's generations: "<origin> <generation>" a line.
std::string FileName() {
    return orn::path::NativeString(orn::path::InProgramFolder("SendingGenerations"));
}

// A file that is not there yet gives an empty map, which the caller reads as generation 0 for its
// database. Of two lines with one origin the later stands.
std::map<std::string, long long> ReadKept(const std::string& path) {
    std::map<std::string, long long> kept;
    std::ifstream in(path);
    std::string origin;
    long long generation = 0;
    while (in >> origin >> generation)
        if (generation > 0) kept[origin] = generation;
    return kept;
}

// The whole map is written anew, so the lines of the folder's other databases must be in it or
// they are lost. True only once the commit has succeeded.
bool Keep(const std::string& path, std::map<std::string, long long> kept) {
    std::ostringstream text;
    for (const auto& [origin, generation] : kept)
        text << origin << ' ' << generation << '\n';
    orn::privacy::NewFile file(path);
    const std::string bytes = text.str();
    return file.IsOpen() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

// One row of two values, or false.
bool ReadRow(MarvoSql& sql, char* text, int size, long long& number) {
    // Binding goes by position: the text column first, the number second. A query with no text of
    // its own therefore selects '' in front. With no row, the caller's text and number keep the
    // values they had.
    bool read = false;
    if (!sql.Send()) return false;
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            long value = 0;
            sql.Flush();
            sql.Bind(text, size);
            sql.Bind(&value);
            while (sql.Fetch()) {
                number = static_cast<long long>(value);
                read = true;
            }
        }
    return read;
}

bool Run(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc() == 1;
}

// The embedded database's step in one transaction: the generation moved past
// both, the copy's orders held where the folder saw more. -1 when it failed.
long long StepEmbedded(MarvoSql& sql, long long seen, long long& held) {
    // The holding and the new generation share this transaction: were the generation stored alone,
    // the next session would find no gap and hold nothing.
    if (!Run(sql, "begin transaction SENDING_GENERATION")) return -1;
    bool ok = true;
    char none[2] = {};
    long long before = -1;
    sql.SetLangCmd("SELECT '', Generation FROM OrnSendGeneration LIMIT 1");
    ok = ReadRow(sql, none, sizeof none, before) && before >= 0;
    held = 0;
    // With 7 seen and 5 in the database, the orders are held and the next generation is 8. With 5
    // and 5, or 0 seen by a new folder, nothing is held and it becomes 6.
    if (ok && seen > before) {
        // An order that already has a claim gets this holder in place of its old one, so an
        // existing row does not make the insert fail.
        const std::string claims =
            std::string("INSERT INTO OrnSendClaims (QueryID, Owner, Taken) SELECT ID, '") + kCopyHolder +
            "', strftime('%Y-%m-%d %H:%M:%S', 'now') FROM OrnQuery WHERE Status IN " + kMayGoStates +
            " ON CONFLICT (QueryID) DO UPDATE SET Owner = excluded.Owner, Taken = excluded.Taken";
        // Counting and claiming both pick orders by their state, so they come before the update:
        // it moves the orders to 8, which is not among those states, and nothing would be found
        // afterwards.
        char count[2] = {};
        sql.SetLangCmd((std::string("SELECT '', count(*) FROM OrnQuery WHERE Status IN ") + kMayGoStates).c_str());
        ok = ReadRow(sql, count, sizeof count, held);
        ok = ok && Run(sql, claims.c_str());
        if (ok) {
            sql.SetLangCmd((std::string("UPDATE OrnQuery SET Status = 8, ErrorType = 4, ErrorCode = -1, Answer = ? "
                                        "WHERE Status IN ") +
                            kMayGoStates)
                               .c_str());
            sql.SetParam("@Answer", kHeldAsCopy);
            ok = sql.ExecProc() == 1;
        }
    }
    const long long next = (seen > before ? seen : before) + 1;
    if (ok) {
        sql.SetLangCmd("UPDATE OrnSendGeneration SET Generation = ?");
        long value = static_cast<long>(next);
        sql.SetParam("@Generation", &value);
        ok = sql.ExecProc() == 1;
    }
    // A commit that fails turns the result into -1 as well, so the caller never keeps a generation
    // the database did not store.
    if (!Run(sql, ok ? "commit transaction SENDING_GENERATION" : "rollback transaction SENDING_GENERATION"))
        ok = false;
    return ok ? next : -1;
}

long long StepOnServer(MarvoSql& sql, long long seen, long long& held) {
    // The count travels as text because ReadRow takes one text and one number, and the number's
    // place is taken by the generation.
    char heldText[32] = {};
    long long next = -1;
    long value = static_cast<long>(seen);
    // The reason and the claims' holder are the function's own.
    sql.SetLangCmd("SELECT CAST(o_held AS text), o_generation FROM orn_send_generation_step(?)");
    sql.SetParam("@Seen", &value);
    if (!ReadRow(sql, heldText, sizeof heldText, next)) return -1;
    held = std::atoll(heldText);
    return next;
}

} // namespace

CString CheckSendingGeneration(MarvoSql& sql, CMailDialog* dlg) {
    char origin[64] = {};
    long long current = -1;
    sql.SetLangCmd("SELECT Origin, Generation FROM OrnSendGeneration LIMIT 1");
    // This value is read before the step and serves only the log line about a copy; the embedded
    // step reads the generation again inside its own transaction.
    if (!ReadRow(sql, origin, sizeof origin, current) || !origin[0]) {
        // A database of an older program that was not brought up to date
        // (scripts/make-database) has none: nothing tells a copy of it.
        Log(dlg, "...Поколение отправки в базе данных не найдено: база не обновлена, ее копия не будет узнана "
                 "(scripts/make-database).\r\n");
        return "";
    }
    const std::string path = FileName();
    const std::string fault = orn::privacy::OthersMayChange(path);
    std::map<std::string, long long> kept;
    if (fault.empty() || ::access(path.c_str(), F_OK) != 0) kept = ReadKept(path);
    // The refusal comes before the step, so the database's generation stays where it was.
    if (!fault.empty() && ::access(path.c_str(), F_OK) == 0) {
        const CString why = CString("Сеанс связи не отправляет запросы: файл поколений отправки ") + path.c_str() +
                            " может изменить другой пользователь (" + fault.c_str() + ")";
        Log(dlg, ".....ERROR: " + why + "\r\n");
        return why;
    }
    // An origin this folder has not met counts as 0, which is never above the database's
    // generation in the embedded step: a first meeting holds no order.
    const long long seen = kept.count(origin) ? kept[origin] : 0;
    long long held = 0;
    const long long next =
        sql.OnDatabaseServer() ? StepOnServer(sql, seen, held) : StepEmbedded(sql, seen, held);
    if (next < 0) {
        const CString why = CString("Сеанс связи не отправляет запросы: поколение отправки в базе данных не сдвинуто (") +
                            sql.GetReturnMess() + ")";
        Log(dlg, ".....ERROR: " + why + "\r\n");
        return why;
    }
    if (seen > current) {
        CString line;
        line.Format(".....ERROR: База данных - более старая копия (поколение отправки %lld, эта папка программы "
                    "видела %lld): запросов, которые могли уйти в банк после нее, задержано до ответа банка: "
                    "%lld. Разрешить отправку в банк можно только тем, которых у банка нет.\r\n",
                    current, seen, held);
        Log(dlg, line);
    }
    // After 7 seen against 5, the embedded step gives 8 and 8 is kept, so the next session finds
    // both equal and does not hold the same orders again.
    kept[origin] = next;
    // The file follows the database. If this write fails, the folder is merely behind and the next
    // session steps on as usual; a file written first, with the step then failing, would make a
    // current database look like an older copy.
    if (!Keep(path, kept)) {
        const CString why = CString("Сеанс связи не отправляет запросы: поколение отправки не записано в ") +
                            path.c_str();
        Log(dlg, ".....ERROR: " + why + "\r\n");
        return why;
    }
    return "";
}

} // namespace brennox
