// The administrator's tables: error texts, the task list and the host's task
// menu, each listed, added, changed and deleted by its key.
#include "../errors.h"
#include "../serverrights.h"
#include "../serverrights_answers.h"
#include "../shared.h"
#include "common.h"
#include "rights.h"
#include "../states.h"
#include "../visibility.h"

#include <string>
#include <utility>
#include <vector>

namespace orn::db {

namespace {

// Task numbers are doubles with two decimals: two numbers are one task when
// they agree to the hundredth.
#define SAME_TASK(column) "round(" column " * 100) = round(? * 100)"

// Answers the result of a change of one keyed row: kNotFound when no row had the key.
long Changed(Statement& st) {
    return st.Run() > 0 ? kOk : kNotFound;
}

// ---------------------------------------------------------------- error texts

long ErrorsSelectAll(Call& c) {
    Statement st(c.Db(), "SELECT ErrNo, Text, \"Contents#1\", \"Contents#2\" FROM Errors ORDER BY ErrNo");
    c.AddRows(st);
    return kOk;
}

long ErrorsInsert(Call& c) {
    const int64_t code = c.Long("ErrNo");
    Statement has(c.Db(), "SELECT 1 FROM Errors WHERE ErrNo = ?");
    has.Bind(1, code);
    if (has.Step()) return kAlreadyExists;
    Statement st(c.Db(),
                 "INSERT INTO Errors(ErrNo, Text, \"Contents#1\", \"Contents#2\") VALUES (?, ?, ?, ?)");
    st.Bind(1, code)
        .Bind(2, c.Text("Name", ""))
        .Bind(3, c.Text("Contents#1", ""))
        .Bind(4, c.Text("Contents#2", ""));
    st.Run();
    return kOk;
}

long ErrorsUpdate(Call& c) {
    Statement st(c.Db(),
                 "UPDATE Errors SET Text = ?, \"Contents#1\" = ?, \"Contents#2\" = ? WHERE ErrNo = ?");
    st.Bind(1, c.Text("Name", "")).Bind(2, c.Text("Contents#1", "")).Bind(3, c.Text("Contents#2", ""));
    st.Bind(4, c.Long("ErrNo"));
    return Changed(st);
}

long ErrorsDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM Errors WHERE ErrNo = ?");
    st.Bind(1, c.Long("ErrNo"));
    return Changed(st);
}

// ---------------------------------------------------------------- task list

long TasksSelect(Call& c) {
    Statement st(c.Db(), "SELECT Task, Name FROM Tasks ORDER BY Task");
    c.AddRows(st);
    return kOk;
}

long TasksInsert(Call& c) {
    const double task = c.Double("Task");
    if (task < 0 || task > 9999.99 + 1e-9) return kBadValue;
    Statement has(c.Db(), "SELECT 1 FROM Tasks WHERE " SAME_TASK("Task"));
    has.Bind(1, task);
    if (has.Step()) return kAlreadyExists;
    Statement st(c.Db(), "INSERT INTO Tasks(Task, Name) VALUES (round(? * 100) / 100.0, ?)");
    st.Bind(1, task).Bind(2, c.Text("Name", ""));
    st.Run();
    return kOk;
}

long TasksUpdate(Call& c) {
    Statement st(c.Db(), "UPDATE Tasks SET Name = ? WHERE " SAME_TASK("Task"));
    st.Bind(1, c.Text("Name", "")).Bind(2, c.Double("Task"));
    return Changed(st);
}

long TasksDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM Tasks WHERE " SAME_TASK("Task"));
    st.Bind(1, c.Double("Task"));
    return Changed(st);
}

// ---------------------------------------------------------------- task menu

long DLLName32Select(Call& c) {
    Statement st(c.Db(), "SELECT ModuleName, ModulePath, FuncCode, Caption, IsMulti, GroupNo, OrderNo "
                         "FROM DLLFunc ORDER BY GroupNo, OrderNo, FuncCode");
    c.AddRows(st);
    return kOk;
}

// An item's module is loaded by name from the program's folder: a path is
// refused (an item without a module is a place in the menu).
bool IsModuleNameStored(Call& c) {
    const std::string module = c.Text("DLLName", "");
    return module.empty() || IsPlainModuleName(module);
}

long DLLName32Insert(Call& c) {
    const double task = c.Double("TaskCode");
    if (task < 0 || task > 9999.99 + 1e-9) return kBadValue;
    if (!IsModuleNameStored(c)) return kBadModuleName;
    Statement has(c.Db(), "SELECT 1 FROM DLLFunc WHERE " SAME_TASK("FuncCode"));
    has.Bind(1, task);
    if (has.Step()) return kAlreadyExists;
    // A new item is called without arguments until its row says otherwise.
    Statement st(c.Db(), "INSERT INTO DLLFunc(ModuleName, ModulePath, FuncCode, Caption, IsMulti, GroupNo, "
                         "OrderNo, Value1) VALUES (?, ?, round(? * 100) / 100.0, ?, ?, ?, ?, 0)");
    st.Bind(1, c.Text("DLLName", ""))
        .Bind(2, c.Text("FuncName", ""))
        .Bind(3, task)
        .Bind(4, c.Text("Menu", ""));
    st.Bind(5, c.Long("IsMulti", 0) != 0 ? 1 : 0).Bind(6, c.Long("GroupNo", 0)).Bind(7, c.Long("OrderNo", 0));
    st.Run();
    return kOk;
}

long DLLName32Update(Call& c) {
    if (!IsModuleNameStored(c)) return kBadModuleName;
    Statement st(c.Db(), "UPDATE DLLFunc SET ModuleName = ?, ModulePath = ?, Caption = ?, IsMulti = ?, "
                         "GroupNo = ?, OrderNo = ? WHERE " SAME_TASK("FuncCode"));
    st.Bind(1, c.Text("DLLName", "")).Bind(2, c.Text("FuncName", "")).Bind(3, c.Text("Menu", ""));
    st.Bind(4, c.Long("IsMulti", 0) != 0 ? 1 : 0).Bind(5, c.Long("GroupNo", 0)).Bind(6, c.Long("OrderNo", 0));
    st.Bind(7, c.Double("TaskCode"));
    return Changed(st);
}

long DLLName32Delete(Call& c) {
    Statement st(c.Db(), "DELETE FROM DLLFunc WHERE " SAME_TASK("FuncCode"));
    st.Bind(1, c.Double("TaskCode"));
    return Changed(st);
}

// ---------------------------------------------------------------- query ID counter

// The ID of the query this connection stored last; the last ID given out
// when it stored none.
long PassportGetQueryID(Call& c) {
    if (const int64_t mine = c.Db().LastStoredQuery(); mine != 0) {
        c.NewResult().rows.push_back({Value(mine)});
        return kOk;
    }
    // The embedded engine's counter moves only when a query goes: the last ID
    // given out is the greatest of it and the queries'.
    Statement st(c.Db(), shared::kLastQueryId);
    c.AddRows(st);
    return kOk;
}

// Moves the counter: the next query gets the ID after it (or after the
// highest stored one, when that is higher).
long PassportSetQueryID(Call& c) {
    const int64_t id = c.Long("ID");
    if (id < 0) return kBadValue;
    Statement st(c.Db(), "INSERT INTO Passport(PassportNo, LastQueryID) VALUES (1, ?) "
                         "ON CONFLICT(PassportNo) DO UPDATE SET LastQueryID = excluded.LastQueryID");
    st.Bind(1, id).Run();
    return kOk;
}

// 1 when no query, stored or archived, has the ID.
long IsUniqueID(Call& c) {
    Statement st(c.Db(),
                 "SELECT 1 FROM OrnQuery WHERE ID = ?1 UNION ALL SELECT 1 FROM OrnQueryArc WHERE ID = ?1");
    st.Bind(1, c.Long("id"));
    return st.Step() ? kAlreadyExists : kOk;
}

// ---------------------------------------------------------------- archive

// The queries the archive's clearing, the deletion and the restore act on:
// those the user's rights let him change; an administrator's (officer 0
// from RightsOfficer) all.
std::string Changeable(std::string_view q, std::string_view officer) {
    return "(" + std::string(officer) + " = 0 OR " + QueryChangedBy(q, officer) + ")";
}

// Removes the archived queries placed in the archive within the period (by
// day; an empty date leaves that side open): a first row with their number,
// then one row per query, 2 for a query kept because it is a template, 1 for
// a removed one. A user clears what his own removal would: his own queries.
long OrnClearArchive(Call& c) {
    const std::string begin = c.Text("BeginDate", "").substr(0, 10);
    const std::string end = c.Text("EndDate", "").substr(0, 10);
    static const std::string sql =
        "SELECT ID, EXISTS (SELECT 1 FROM OrnTemplates t WHERE t.QueryID = a.ID) FROM "
        "(SELECT ID, substr(coalesce((SELECT d.ArchivedAt FROM OrnQueryArcDates d WHERE "
        "d.QueryID = q.ID), q.DateTimeIn), 1, 10) AS Day FROM OrnQueryArc q WHERE (?3 = 0 OR q.Officer = ?3) AND " +
        Changeable("q", "?3") + ") a WHERE (?1 = '' OR a.Day >= ?1) AND (?2 = '' OR a.Day <= ?2) ORDER BY ID";
    Statement list(c.Db(), sql);
    list.Bind(1, begin).Bind(2, end).Bind(3, RightsOfficer(c));
    std::vector<std::pair<int64_t, bool>> queries;
    while (list.Step())
        queries.emplace_back(list.Long(0), list.Long(1) != 0);
    ResultSet& rs = c.NewResult();
    rs.rows.push_back({Value(static_cast<int64_t>(queries.size()))});
    const bool hasAnswers = c.Db().HasTable("OrnQueryAnswer");
    for (const auto& [id, isTemplate] : queries) {
        if (!isTemplate) {
            Statement params(c.Db(), "DELETE FROM OrnQueryArcInputParam WHERE QueryID = ?");
            params.Bind(1, id).Run();
            if (hasAnswers) {
                Statement lines(c.Db(), "DELETE FROM OrnQueryAnswer WHERE QueryID = ?");
                lines.Bind(1, id).Run();
            }
            // Everything the archived query kept goes with it; on an office's
            // server its history goes with its row, by the database alone.
            const bool historyGoesItself = HasServerLogins(c.Db());
            for (const char* table : {"OrnQuerySign", "OrnQueryStateHistory"})
                if (c.Db().HasTable(table) &&
                    !(historyGoesItself && std::string_view(table) == "OrnQueryStateHistory"))
                    Statement(c.Db(), (std::string("DELETE FROM ") + table + " WHERE QueryID = ?").c_str())
                        .Bind(1, id)
                        .Run();
            Statement header(c.Db(), "DELETE FROM OrnQueryArc WHERE ID = ?");
            header.Bind(1, id).Run();
            Statement day(c.Db(), "DELETE FROM OrnQueryArcDates WHERE QueryID = ?");
            day.Bind(1, id).Run();
        }
        rs.rows.push_back({Value(static_cast<int64_t>(isTemplate ? 2 : 1))});
    }
    return kOk;
}

// ---------------------------------------------------------------- deletion

#define QUERY_COLUMNS_AROUND(answer)                                                                         \
    "ID, QueryType, AccBalance, AccClient, AccKey, \"InputParam#1\", \"InputParam#2\", \"InputParam#3\", "   \
    "\"InputParam#4\", \"InputParam#5\", \"InputParam#6\", ErrorType, ErrorCode, Status, DateTimeSent, "     \
    "DateTimeIn, DateTimeAnswer, Officer, " answer ", SignState"
#define QUERY_COLUMNS QUERY_COLUMNS_AROUND("Answer")

bool IsStoredQuery(Database& db, int64_t id) {
    Statement st(db, "SELECT 1 FROM OrnQuery WHERE ID = ?");
    st.Bind(1, id);
    return st.Step();
}

bool HasAnswerTable(Database& db) {
    return db.HasTable("OrnQueryAnswer");
}

// The IDs of the queries of the table (live or archived) of one type, and of
// one state when given, stored within the period (by day; an empty date
// leaves that side open), that the user may change.
std::vector<int64_t> QueriesOfPeriod(Call& c, const char* table, int64_t type, const int64_t* state,
                                     const std::string& begin, const std::string& end) {
    Statement list(c.Db(), std::string("SELECT q.ID FROM ") + table +
                               " q WHERE q.QueryType = ?3 AND (?1 = '' OR substr(q.DateTimeIn, 1, 10) >= ?1) "
                               "AND (?2 = '' OR substr(q.DateTimeIn, 1, 10) <= ?2) AND " +
                               Changeable("q", "?4") + (state ? " AND q.Status = ?5" : "") +
                               " ORDER BY q.ID");
    list.Bind(1, begin).Bind(2, end).Bind(3, type).Bind(4, RightsOfficer(c));
    if (state) list.Bind(5, *state);
    std::vector<int64_t> ids;
    while (list.Step())
        ids.push_back(list.Long(0));
    return ids;
}

// Queries of one type and state stored within the period (by day; an empty
// date leaves that side open), counted or removed; with none of the four
// per-query flags, the answers and input parameters left without a query.
long OrnDeleteQuerys(Call& c) {
    Database& db = c.Db();
    const bool remove = c.Long("bFlagDel", 0) != 0;
    const bool toArchive = c.Long("bDelToArch", 0) != 0, headers = c.Long("bDelHead", 0) != 0;
    const bool answers = c.Long("bDelAnsw", 0) != 0, inputs = c.Long("bDelInp", 0) != 0;
    const bool hasAnswers = HasAnswerTable(db);
    if (!toArchive && !headers && !answers && !inputs) {
        const bool orphanAnswers = c.Long("bDelAnswW", 0) != 0, orphanInputs = c.Long("bDelInpW", 0) != 0;
        const char* inputsWhere = " WHERE QueryID NOT IN (SELECT ID FROM OrnQuery)";
        // An archived query keeps its answer lines: they are not left without one.
        const char* answersWhere =
            " WHERE QueryID NOT IN (SELECT ID FROM OrnQuery) AND QueryID NOT IN (SELECT ID FROM OrnQueryArc)";
        if (!remove) {
            int64_t lines = 0, params = 0;
            if (orphanAnswers && hasAnswers) {
                Statement st(db, (std::string("SELECT count(*) FROM OrnQueryAnswer") + answersWhere).c_str());
                st.Step();
                lines = st.Long(0);
            }
            if (orphanInputs) {
                Statement st(db,
                             (std::string("SELECT count(*) FROM OrnQueryInputParam") + inputsWhere).c_str());
                st.Step();
                params = st.Long(0);
            }
            c.NewResult().rows.push_back({Value(lines), Value(params)});
            return kOk;
        }
        if (orphanAnswers && hasAnswers)
            Statement(db, (std::string("DELETE FROM OrnQueryAnswer") + answersWhere).c_str()).Run();
        if (orphanInputs)
            Statement(db, (std::string("DELETE FROM OrnQueryInputParam") + inputsWhere).c_str()).Run();
        return kOk;
    }
    const std::string begin = c.Text("Date1", "").substr(0, 10);
    const std::string end = c.Text("Date2", "").substr(0, 10);
    const int64_t state = c.Long("State");
    std::vector<int64_t> ids = QueriesOfPeriod(c, "OrnQuery", c.Long("Type"), &state, begin, end);
    // A user removes (or moves to the archive) what he would remove one by
    // one: his own queries; the administrators every one but what may be at
    // the bank.
    std::erase_if(ids, [&](int64_t id) { return QueryDeleteRefused(c, id) != kOk; });
    if (!remove) {
        c.NewResult().rows.push_back({Value(static_cast<int64_t>(ids.size()))});
        return kOk;
    }
    // A user's removal of a query's parts keeps the bank's word and a record
    // that may no longer change: the answer lines go only with the query
    // itself, its input only where he may still write its text.
    const bool administrator = RightsOfficer(c) == 0;
    ResultSet& rs = c.NewResult();
    for (int64_t id : ids) {
        if (toArchive) {
            // The answer as the user's lists read it (BANK_ANSWER): the row
            // moves as it is, of a query he may change.
            Statement head(db, "INSERT INTO OrnQueryArc(" QUERY_COLUMNS ") SELECT " QUERY_COLUMNS_AROUND(
                                   BANK_ANSWER("q")) " FROM OrnQuery q WHERE q.ID = ?");
            head.Bind(1, id).Run();
            Statement day(
                db, "INSERT OR REPLACE INTO OrnQueryArcDates(QueryID, ArchivedAt) VALUES (?, " NOW_SQL ")");
            day.Bind(1, id).Run();
            Statement params(
                db, "INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) "
                    "SELECT QueryID, NumParam, NameParam, Value FROM OrnQueryInputParam WHERE QueryID = ?");
            params.Bind(1, id).Run();
        }
        if (toArchive || (inputs && (administrator || headers || QueryTextWrittenBy(c, id))))
            Statement(db, "DELETE FROM OrnQueryInputParam WHERE QueryID = ?").Bind(1, id).Run();
        // The archive keeps the answer lines (the form ticks every part with
        // it), so that a restored query comes back whole.
        if (answers && !toArchive && hasAnswers && (administrator || headers))
            Statement(db, "DELETE FROM OrnQueryAnswer WHERE QueryID = ?").Bind(1, id).Run();
        if (toArchive || headers) Statement(db, "DELETE FROM OrnQuery WHERE ID = ?").Bind(1, id).Run();
        rs.rows.push_back({Value(id)});
    }
    return kOk;
}

// Whether the archived query comes back in the state its history last gave
// it, or one a step of the user's own takes it to from there (an
// administrator's every step): a copy of it is never brought back in a state
// the query left for the bank.
bool RestoredInItsState(Call& c, int64_t id) {
    if (RightsOfficer(c) == 0) return true;
    Statement st(c.Db(), "SELECT q.Status, q.DateTimeSent IS NOT NULL, q.Officer, (SELECT h.Status FROM "
                         "OrnQueryStateHistory h WHERE h.QueryID = q.ID ORDER BY h.Num DESC LIMIT 1) FROM "
                         "OrnQueryArc q WHERE q.ID = ?");
    st.Bind(1, id);
    if (!st.Step() || IsNull(st.Column(3))) return true;
    const states::Facts f{st.Long(1) != 0, st.Long(2) == 0, st.Long(2) == ConnectionOfficer(c), false, false};
    return states::StepAllowed(states::Writer::User, st.Long(3), st.Long(0), f);
}

// Archived queries of one type stored within the period: counted (one row) or
// brought back with their input parameters (one row per query). A user
// restores what his own removal or clearing would move: his own queries
// (another officer's, signed or not, stays in the archive); an administrator
// every one.
long OrnRestoreQuery(Call& c) {
    Database& db = c.Db();
    const std::string begin = c.Text("DateFrom", "").substr(0, 10);
    const std::string end = c.Text("DateTo", "").substr(0, 10);
    std::vector<int64_t> ids = QueriesOfPeriod(c, "OrnQueryArc", c.Long("QueryType"), nullptr, begin, end);
    if (const int64_t officer = RightsOfficer(c); officer != 0)
        std::erase_if(ids, [&](int64_t id) {
            Statement own(db, "SELECT 1 FROM OrnQueryArc WHERE ID = ? AND Officer = ?");
            own.Bind(1, id).Bind(2, officer);
            return !own.Step();
        });
    if (c.Long("FlagCount", 0) != 0) {
        c.NewResult().rows.push_back({Value(static_cast<int64_t>(ids.size()))});
        return kOk;
    }
    ResultSet& rs = c.NewResult();
    for (int64_t id : ids) {
        // A query of that ID stored meanwhile is not overwritten: the call fails.
        if (IsStoredQuery(db, id)) return kAlreadyExists;
        if (!RestoredInItsState(c, id)) return kQueryNotAllowed;
        Statement head(db, "INSERT INTO OrnQuery(" QUERY_COLUMNS ") SELECT " QUERY_COLUMNS_AROUND(
                               ARC_BANK_ANSWER("q")) " FROM OrnQueryArc q WHERE q.ID = ?");
        head.Bind(1, id).Run();
        // In order: a piece follows the row it continues (the server's
        // trigger refuses it before).
        Statement params(
            db, "INSERT OR REPLACE INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                "SELECT QueryID, NumParam, NameParam, Value FROM OrnQueryArcInputParam WHERE QueryID = ? "
                "ORDER BY NumParam");
        params.Bind(1, id).Run();
        if (!db.IsServer()) Statement(db, BankMessageDigestsNoted("p.QueryID = ?1")).Bind(1, id).Run();
        Statement(db, "DELETE FROM OrnQueryArcInputParam WHERE QueryID = ?").Bind(1, id).Run();
        Statement(db, "DELETE FROM OrnQueryArc WHERE ID = ?").Bind(1, id).Run();
        Statement(db, "DELETE FROM OrnQueryArcDates WHERE QueryID = ?").Bind(1, id).Run();
        rs.rows.push_back({Value(id)});
    }
    return kOk;
}

// ---------------------------------------------------------------- sessions

// The sessions of an office's database server that keep a transaction open
// or hold what another session waits for (the server's orn_lock_holders() and
// orn_end_session(), serverrights.cpp), as the administrator's window of the
// users' sessions lists and ends them. The embedded database is one
// workstation's file: it has none.
bool AdminOfficeServer(Database& db) {
    return db.IsServer() && HasServerLogins(db);
}

// Rows: the session's process number, login, officer's name, program, state,
// since when its transaction is open, how many sessions wait for it.
long OrnLockHolders(Call& c) {
    if (!AdminOfficeServer(c.Db())) {
        c.NewResult();
        return kOk;
    }
    Statement st(c.Db(), "SELECT Pid, Login, Name, Program, State, Since, Blocks FROM orn_lock_holders()");
    c.AddRows(st);
    return kOk;
}

// @Pid: the session ended (1), or none such of the office's users (kNotFound).
long OrnEndSession(Call& c) {
    if (!AdminOfficeServer(c.Db())) return kNotFound;
    Statement st(c.Db(), "SELECT CASE WHEN orn_end_session(?) THEN 1 ELSE 0 END");
    st.Bind(1, c.Long("Pid"));
    return st.Step() && st.Long(0) == 1 ? kOk : kNotFound;
}

} // namespace

void RegisterAdminProcedures(Catalogue& c) {
    c.Register("ErrorsSelectAll", ErrorsSelectAll, Access::Read, rights::Everyone());
    c.Register("ErrorsInsert", ErrorsInsert, Access::Write, rights::Administrators());
    c.Register("ErrorsUpdate", ErrorsUpdate, Access::Write, rights::Administrators());
    c.Register("ErrorsDelete", ErrorsDelete, Access::Write, rights::Administrators());
    c.Register("TasksSelect", TasksSelect, Access::Read, rights::Everyone());
    c.Register("TasksInsert", TasksInsert, Access::Write, rights::AdministratorsAlone());
    c.Register("TasksUpdate", TasksUpdate, Access::Write, rights::AdministratorsAlone());
    c.Register("TasksDelete", TasksDelete, Access::Write, rights::AdministratorsAlone());
    c.Register("DLLName32Select", DLLName32Select, Access::Read, rights::Everyone());
    c.Register("DLLName32Insert", DLLName32Insert, Access::Write, rights::AdministratorsAlone());
    c.Register("DLLName32Update", DLLName32Update, Access::Write, rights::AdministratorsAlone());
    c.Register("DLLName32Delete", DLLName32Delete, Access::Write, rights::AdministratorsAlone());
    c.Register("PassportGetQueryID", PassportGetQueryID, Access::Read, rights::Everyone());
    c.Register("PassportSetQueryID", PassportSetQueryID, Access::Write, rights::Administrators());
    c.Register("IsUniqueID", IsUniqueID, Access::Read, rights::Everyone());
    c.Register("OrnClearArchive", OrnClearArchive, Access::Write, rights::Everyone());
    c.Register("OrnDeleteQuerys", OrnDeleteQuerys, Access::Write, rights::Everyone());
    c.Register("OrnRestoreQuery", OrnRestoreQuery, Access::Write, rights::Everyone());
    c.Register("OrnLockHolders", OrnLockHolders, Access::Read, rights::Everyone());
    c.Register("OrnEndSession", OrnEndSession, Access::Write, rights::AdministratorsAlone());
}

} // namespace orn::db
