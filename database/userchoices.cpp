// The two settings of the office a user who is no administrator stores from
// the mail module (userchoices.h): one statement of each, the same text on
// every engine and in the owner's function of an office's server.
#include "userchoices.h"

#include <string>

#include "errors.h"
#include "pgsql.h"
#include "serverrights.h"
#include "procedures/common.h"

namespace orn::db {

namespace {

// The statements, their values named by `code`, `mode` (placeholders or a
// function's arguments): the mode kept under its code, the code's other
// values as they are; a choice opened (made with its name the first time)
// or closed.
std::string StoreModeSql(const std::string& code, const std::string& mode) {
    return "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, AnalyticName) VALUES (0, " +
           std::to_string(kSignModeType) + ", " + code + ", " + mode +
           ") ON CONFLICT (Task, AnalyticType, AnalyticCode) DO UPDATE SET AnalyticName = "
           "excluded.AnalyticName";
}
std::string OpenChoiceSql(const std::string& code, const std::string& name) {
    return "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, AnalyticName) VALUES (0, " +
           std::to_string(kDialUpType) + ", " + code + ", " + name +
           ") ON CONFLICT (Task, AnalyticType, AnalyticCode) DO UPDATE SET IsOpen = 1";
}
std::string CloseChoiceSql(const std::string& code) {
    return "UPDATE AnalyticCodes SET IsOpen = 0 WHERE Task = 0 AND AnalyticType = " +
           std::to_string(kDialUpType) + " AND AnalyticCode = " + code;
}

bool IsSignModeCode(int64_t code) {
    for (const long c : kSignModeCodes)
        if (c == code) return true;
    return false;
}
bool IsSignMode(const std::string& mode) {
    for (const char* m : kSignModes)
        if (mode == m) return true;
    return false;
}
const DialUpChoice* DialUp(int64_t code) {
    for (const DialUpChoice& c : kDialUpChoices)
        if (c.code == code) return &c;
    return nullptr;
}

// A list of the rule's values for SQL ("15, 20", "'1', '2', '3'").
template <typename T, size_t N, typename F> std::string ChoiceSqlList(const T (&values)[N], F show) {
    std::string list;
    for (const T& v : values)
        list += (list.empty() ? "" : ", ") + show(v);
    return list;
}

long OfficeChoiceStore(Call& c) {
    const int64_t type = c.Long("AnalyticType"), code = c.Long("AnalyticCode");
    const std::string mode = c.Text("AnalyticName", "");
    const int64_t open = c.Long("IsOpen", 1);
    if (IsPlainServerUser(c.Db())) {
        Statement st(c.Db(), "SELECT orn_office_choice(?, ?, ?, ?)");
        st.Bind(1, type).Bind(2, code).Bind(3, mode).Bind(4, open);
        if (!st.Step()) return kNotAdministrator;
        const int64_t stored = st.Long(0);
        return stored > 0 ? kOk : stored < 0 ? kTaskNotGranted : kNotAdministrator;
    }
    if (type == kSignModeType && IsSignModeCode(code) && IsSignMode(mode)) {
        static const std::string sql = StoreModeSql("?1", "?2");
        Statement st(c.Db(), sql);
        st.Bind(1, code).Bind(2, mode).Run();
        return kOk;
    }
    const DialUpChoice* choice = type == kDialUpType ? DialUp(code) : nullptr;
    if (!choice || (open != 0 && open != 1)) return kNotAdministrator;
    static const std::string openSql = OpenChoiceSql("?1", "?2"), closeSql = CloseChoiceSql("?1");
    Statement st(c.Db(), open ? openSql : closeSql);
    st.Bind(1, code);
    if (open) st.Bind(2, choice->name);
    st.Run();
    return kOk;
}

} // namespace

void CreateOfficeChoiceFunction(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    const auto number = [](long v) { return std::to_string(v); };
    const auto text = [](const char* v) { return "'" + std::string(v) + "'"; };
    std::string choices;
    for (const DialUpChoice& d : kDialUpChoices)
        choices += " WHEN p_type = " + number(kDialUpType) + " AND p_code = " + number(d.code) +
                   " AND p_open = 1 THEN " + OpenChoiceSql("p_code", text(d.name)) + ";";
    // A holder of the mail's task, with his own login: 1 stored, 0 no value
    // of the rule, -1 not his to store.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_office_choice(p_type bigint, p_code bigint, p_mode text, p_open "
        "bigint) RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$ "
        "BEGIN IF NOT orn_exchange_right() THEN RETURN -1; END IF; CASE WHEN p_type = " +
        number(kSignModeType) + " AND p_code IN (" + ChoiceSqlList(kSignModeCodes, number) +
        ") AND p_mode IN (" + ChoiceSqlList(kSignModes, text) + ") THEN " + StoreModeSql("p_code", "p_mode") +
        ";" + choices + " WHEN p_type = " + number(kDialUpType) + " AND p_code IN (" +
        ChoiceSqlList(kDialUpChoices, [&](const DialUpChoice& d) { return number(d.code); }) +
        ") AND p_open = 0 THEN " + CloseChoiceSql("p_code") + "; ELSE RETURN 0; END CASE; RETURN 1; END $$");
}

void RegisterOfficeChoiceProcedures(Catalogue& c) {
    c.Register("OfficeChoiceStore", OfficeChoiceStore, Access::Write, rights::Exchange());
}

} // namespace orn::db
