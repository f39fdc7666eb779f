// Analytic codes and types. A task number names the task on whose behalf a
// code is read or written; the code itself is the same one the client's own
// procedures read (the forms write with a task and read without one), so
// every code is kept under task 0.
#include "../errors.h"
#include "../userchoices.h"
#include "../visibility.h"
#include "common.h"
#include "rights.h"

namespace orn::db {

namespace {

// The columns of one code in the order sChoiceAnalytic binds them.
#define CODE_COLUMNS                                                                                         \
    "AnalyticType, AnalyticCode, Measure, Price, Quantity, IsOpen, \"RelationAnType#1\", "                   \
    "\"RelationAnCode#1\", "                                                                                 \
    "\"RelationAnType#2\", \"RelationAnCode#2\", \"RelationAnType#3\", \"RelationAnCode#3\", "               \
    "\"RelationAnType#4\", \"RelationAnCode#4\", \"RelationAnType#5\", \"RelationAnCode#5\", "               \
    "\"Contents#1\", \"Contents#2\", \"Contents#3\", AnalyticName"

// The codes of one type (?1) with their names and related codes, as
// GetAnalyticName gives them.
#define NAMES_OF_TYPE                                                                                        \
    "SELECT AnalyticCode, AnalyticName, \"RelationAnCode#1\", \"RelationAnCode#2\", \"RelationAnCode#3\", "  \
    "\"RelationAnCode#4\", \"RelationAnCode#5\" FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = ?1"

// The open codes of a type, or with @IsOpen 0 the closed ones.
long ListCodes(Call& c) {
    Statement st(c.Db(), "SELECT " CODE_COLUMNS " FROM AnalyticCodes WHERE Task = ? AND AnalyticType = ? "
                         "AND IsOpen = (CASE WHEN ? = 0 THEN 0 ELSE 1 END) ORDER BY AnalyticCode");
    c.Double("Task", 0);
    st.Bind(1, 0.0).Bind(2, c.Long("AnalyticType")).Bind(3, c.Long("IsOpen", 1));
    c.Long("IsCheck", 0);
    c.AddRows(st);
    return kOk;
}

long SelectCode(Call& c, double task) {
    static constexpr FixedSql kCodeSql{"SELECT " CODE_COLUMNS " FROM AnalyticCodes WHERE Task = ? AND "
                                       "AnalyticType = ? AND AnalyticCode = ?"};
    Statement st(c.Db(), kCodeSql);
    st.Bind(1, task).Bind(2, c.Long("AnalyticType")).Bind(3, c.Long("AnalyticCode"));
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

long SelectTaskCode(Call& c) {
    c.Double("Task", 0);
    return SelectCode(c, 0);
}
long SelectClientCode(Call& c) {
    return SelectCode(c, 0);
}

// The twenty values of a code, bound in table order from the named inputs.
void BindCode(Statement& st, Call& c, double task) {
    int i = 1;
    st.Bind(i++, task);
    st.Bind(i++, c.Long("AnalyticType"));
    st.Bind(i++, c.Long("AnalyticCode"));
    st.Bind(i++, c.Text("Measure", ""));
    st.Bind(i++, c.Double("Price", 0));
    st.Bind(i++, c.Double("Quantity", 0));
    st.Bind(i++, c.Long("IsOpen", 1));
    for (int k = 1; k <= 5; ++k) {
        std::string n = std::to_string(k);
        st.Bind(i++, c.Long("RelationAnType#" + n, 0));
        st.Bind(i++, c.Long("RelationAnCode#" + n, 0));
    }
    for (int k = 1; k <= 3; ++k)
        st.Bind(i++, c.Text("Contents#" + std::to_string(k), ""));
    st.Bind(i++, c.Text("AnalyticName", ""));
}

// Up to three codes of the client's dictionary in one read, for a check that
// asks for several switches and settings at once: the pairs @AnalyticType and
// @AnalyticCode, @SecondType and @SecondCode, @ThirdType and @ThirdCode (a
// pair left out asks for nothing), each stored code answered by a row of its
// type, code, open mark and name.
long SelectClientCodes(Call& c) {
#define ONE_CODE(t, k)                                                                                       \
    "SELECT AnalyticType, AnalyticCode, IsOpen, AnalyticName FROM AnalyticCodes WHERE Task = 0 AND "         \
    "AnalyticType = " t " AND AnalyticCode = " k
    static constexpr FixedSql kCodesSql{
        ONE_CODE("?1", "?2") " UNION ALL " ONE_CODE("?3", "?4") " UNION ALL " ONE_CODE("?5", "?6")};
#undef ONE_CODE
    Statement st(c.Db(), kCodesSql);
    static const char* const kTypes[] = {"AnalyticType", "SecondType", "ThirdType"};
    static const char* const kCodes[] = {"AnalyticCode", "SecondCode", "ThirdCode"};
    for (int n = 0; n < 3; ++n)
        st.Bind(2 * n + 1, c.Long(kTypes[n], -1)).Bind(2 * n + 2, c.Long(kCodes[n], -1));
    c.AddRows(st);
    return kOk;
}

// The bank of a rouble regular client (type 800, first relation to a bank
// of type 3) must be one the bank dictionary holds; 0 stands for no bank.
long CheckBankRelations(Call& c) {
    if (c.Long("AnalyticType") != 800 || c.Long("RelationAnType#1", 0) != 3) return kOk;
    const int64_t code = c.Long("RelationAnCode#1", 0);
    if (code == 0) return kOk;
    Statement st(c.Db(), "SELECT count(*) FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 3 AND "
                         "AnalyticCode = ?");
    st.Bind(1, code);
    st.Step();
    return st.Long(0) == 0 ? kUnknownBankCode : kOk;
}

long AddCode(Call& c, double task) {
    if (long rc = OfficeSettingsRefused(c); rc != kOk) return rc;
    if (long rc = CheckBankRelations(c); rc != kOk) return rc;
    Statement st(c.Db(),
                 "INSERT INTO AnalyticCodes(Task, " CODE_COLUMNS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    BindCode(st, c, task);
    st.Run();
    return kOk;
}

long ChangeCode(Call& c, double task) {
    if (long rc = OfficeSettingsRefused(c); rc != kOk) return rc;
    if (long rc = CheckBankRelations(c); rc != kOk) return rc;
    // Delete and insert under the same key inside the procedure's own scope.
    Statement del(c.Db(),
                  "DELETE FROM AnalyticCodes WHERE Task = ? AND AnalyticType = ? AND AnalyticCode = ?");
    del.Bind(1, task).Bind(2, c.Long("AnalyticType")).Bind(3, c.Long("AnalyticCode"));
    if (del.Run() == 0) return kNotFound;
    return AddCode(c, task);
}

long ClientAdd(Call& c) {
    return AddCode(c, 0);
}
long ClientChange(Call& c) {
    return ChangeCode(c, 0);
}
long TaskAdd(Call& c) {
    c.Double("Task", 0);
    return AddCode(c, 0);
}
// The task's callers tell a missing code by its own result.
long TaskChange(Call& c) {
    c.Double("Task", 0);
    long rc = ChangeCode(c, 0);
    return rc == kNotFound ? kNoSuchAnalytic : rc;
}

// The next free code of a type in the client's dictionary.
long CodeRet(Call& c) {
    Statement st(c.Db(), "SELECT coalesce(max(AnalyticCode), 0) + 1 FROM AnalyticCodes WHERE Task = 0 AND "
                         "AnalyticType = ?");
    st.Bind(1, c.Long("AnalyticType"));
    st.Step();
    c.SetOutput("AnalyticCode", st.Column(0));
    return kOk;
}

// Codes and names of one type; type 0 lists the analytic types themselves.
long AnalyticNames(Call& c) {
    int64_t type = c.Long("AnalyticType");
    if (type == 0) {
        Statement st(c.Db(),
                     "SELECT AnalyticType, Name, \"RelationAnType#1\", \"RelationAnType#2\", "
                     "\"RelationAnType#3\", \"RelationAnType#4\", \"RelationAnType#5\" FROM AnalyticTypes "
                     "ORDER BY AnalyticType");
        c.AddRows(st);
        return kOk;
    }
    // "@AnalyticCode", when given, keeps that one code: looked up through the
    // key, where a condition that may also take every code reads them all.
    static constexpr FixedSql kOneSql{NAMES_OF_TYPE " AND AnalyticCode = ?2"},
        kAllSql{NAMES_OF_TYPE " ORDER BY AnalyticCode"};
    if (c.Has("AnalyticCode")) {
        Statement st(c.Db(), kOneSql);
        st.Bind(1, type).Bind(2, c.Long("AnalyticCode"));
        c.AddRows(st);
        return kOk;
    }
    Statement st(c.Db(), kAllSql);
    st.Bind(1, type);
    c.AddRows(st);
    return kOk;
}

long ListType(Call& c) {
    Statement st(c.Db(),
                 "SELECT AnalyticType, IsQuantityCompute, \"RelationAnType#1\", \"RelationAnType#2\", "
                 "\"RelationAnType#3\", \"RelationAnType#4\", \"RelationAnType#5\", Name, IsSystem, "
                 "\"Applications#1\", \"Applications#2\", \"Applications#3\", \"ApplicStructure#1\", "
                 "\"ApplicStructure#2\", \"ApplicStructure#3\" FROM AnalyticTypes WHERE ?1 = 0 OR "
                 "AnalyticType = ?1 ORDER BY AnalyticType");
    st.Bind(1, c.Long("AnalyticType", 0));
    c.AddRows(st);
    return kOk;
}

} // namespace

long OfficeSettingsRefused(Call& c) {
    const long type = static_cast<long>(c.Long("AnalyticType", 0));
    if (type == kDictRecordsType) return CarrierRecordRefused(c);
    if (!IsOfficeSettingsType(type)) return kOk;
    return RightRefused(rights::Administrators(), c);
}

long CarrierRecordRefused(Call& c) {
    if (RightsOfficer(c) == 0 || HoldsTask(c, kMailTask) == TaskHold::Held) return kOk;
    // The record written (its new relation), the one it replaces, or, for a
    // whole dictionary type closed at once, any of its records.
    bool carrier = c.Long("RelationAnType#1", 0) == kDictsType && c.Long("RelationAnCode#1", 0) == kMailCarrierDict;
    if (!carrier) {
        const bool one = c.Has("AnalyticCode");
        Statement st(c.Db(), "SELECT count(*) FROM AnalyticCodes t WHERE t.Task = 0 AND " + MailCarrierRecord("t") +
                                 (one ? " AND t.AnalyticCode = ?" : ""));
        if (one) st.Bind(1, c.Long("AnalyticCode"));
        st.Step();
        carrier = st.Long(0) != 0;
    }
    return carrier ? kTaskNotGranted : kOk;
}

void RegisterAnalyticProcedures(Catalogue& c) {
    c.Register("S_GetListAnalytic1", ListCodes, Access::Read, rights::Everyone());
    // One statement each: it reads one state of the database by itself.
    c.Register("S_SelectAnalytic", SelectTaskCode, Access::SingleRead, rights::Everyone());
    c.Register("AnCodeClientSelect", SelectClientCode, Access::SingleRead, rights::Everyone());
    c.Register("AnCodesClientSelect", SelectClientCodes, Access::SingleRead, rights::Everyone());
    c.Register("AnalyticsClAdd", ClientAdd, Access::Write, rights::Everyone());
    c.Register("AnalyticsClChange", ClientChange, Access::Write, rights::Everyone());
    c.Register("S_AnalyticsAdd", TaskAdd, Access::Write, rights::Everyone());
    c.Register("S_AnalyticsChange", TaskChange, Access::Write, rights::Everyone());
    c.Register("AnCodeRet", CodeRet, Access::Read, rights::Everyone());
    c.Register("GetAnalyticName", AnalyticNames, Access::SingleRead, rights::Everyone());
    c.Register("ListAnalyticType", ListType, Access::Read, rights::Everyone());
    RegisterOfficeChoiceProcedures(c);
}

} // namespace orn::db
