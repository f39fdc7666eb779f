// The firm dictionaries: regular clients listed and cleared by type, and the
// extended parameters of dictionary objects (their definitions in
// AddParamsSetup, the objects' values in AddParams).
#include "../errors.h"
#include "common.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// The open regular clients of a type: code, name, bank code and the three
// contents texts. Callers bind as many of the columns as they read.
long GetClients(Call& c) {
    Statement st(c.Db(), "SELECT AnalyticCode, AnalyticName, \"RelationAnCode#1\", \"Contents#1\", "
                         "\"Contents#2\", \"Contents#3\" FROM AnalyticCodes WHERE Task = 0 AND "
                         "AnalyticType = ? AND IsOpen = 1 ORDER BY AnalyticCode");
    st.Bind(1, c.Long("AnalyticType"));
    c.AddRows(st);
    return kOk;
}

// Empties a dictionary of a type before an import. The codes are closed, not
// removed: codes are never given out twice, so a record that stays (the
// purposes of currency clients) never joins a new client by its code.
long AnalyticsDelAll(Call& c) {
    c.Double("Task", 0);
    if (const long refused = OfficeSettingsRefused(c); refused != kOk) return refused;
    Statement st(c.Db(), "UPDATE AnalyticCodes SET IsOpen = 0 WHERE Task = 0 AND AnalyticType = ?");
    st.Bind(1, c.Long("AnalyticType"));
    st.Run();
    return kOk;
}

long SetupNew(Call& c) {
    const int64_t type = c.Long("TypeObject");
    const std::string id = c.Text("ParamID");
    if (id.empty()) return kBadValue;
    Statement has(c.Db(), "SELECT count(*) FROM AddParamsSetup WHERE TypeObject = ? AND ParamID = ?");
    has.Bind(1, type).Bind(2, id);
    has.Step();
    if (has.Long(0) != 0) return kAlreadyExists;
    Statement st(c.Db(),
                 "INSERT INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType, ParamTypeExt) "
                 "VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, type)
        .Bind(2, id)
        .Bind(3, c.Text("ParamName", ""))
        .Bind(4, c.Long("ParamType", 1))
        .Bind(5, c.Long("ParamTypeExt", 0));
    st.Run();
    Statement last(c.Db(), "SELECT last_insert_rowid()");
    last.Step();
    c.SetOutput("NewID", last.Column(0));
    return kOk;
}

// Only caption, kind and extra kind change; a new kind drops the values kept
// under the old one.
long SetupUpdate(Call& c) {
    const int64_t id = c.Long("ID");
    Statement old(c.Db(), "SELECT TypeObject, ParamID, ParamType FROM AddParamsSetup WHERE ID = ?");
    old.Bind(1, id);
    if (!old.Step()) return kNotFound;
    const int64_t type = old.Long(0);
    const std::string paramId = old.Text(1);
    const int64_t oldKind = old.Long(2);
    const int64_t kind = c.Long("ParamType", oldKind);
    Statement st(c.Db(),
                 "UPDATE AddParamsSetup SET ParamName = ?, ParamType = ?, ParamTypeExt = ? WHERE ID = ?");
    st.Bind(1, c.Text("ParamName", "")).Bind(2, kind).Bind(3, c.Long("ParamTypeExt", 0)).Bind(4, id);
    st.Run();
    if (kind != oldKind) {
        Statement del(c.Db(), "DELETE FROM AddParams WHERE TypeObject = ? AND ParamID = ?");
        del.Bind(1, type).Bind(2, paramId);
        del.Run();
    }
    return kOk;
}

long SetupDelete(Call& c) {
    const int64_t id = c.Long("ID");
    Statement old(c.Db(), "SELECT TypeObject, ParamID FROM AddParamsSetup WHERE ID = ?");
    old.Bind(1, id);
    if (!old.Step()) return kNotFound;
    Statement del(c.Db(), "DELETE FROM AddParams WHERE TypeObject = ? AND ParamID = ?");
    del.Bind(1, old.Long(0)).Bind(2, old.Text(1));
    del.Run();
    Statement st(c.Db(), "DELETE FROM AddParamsSetup WHERE ID = ?");
    st.Bind(1, id);
    st.Run();
    return kOk;
}

// @TypeObject -1 lists the definitions of every object type.
long SetupList(Call& c) {
    Statement st(c.Db(),
                 "SELECT ID, TypeObject, ParamID, ParamName, ParamType, ParamTypeExt FROM AddParamsSetup "
                 "WHERE ?1 = -1 OR TypeObject = ?1 ORDER BY ID");
    st.Bind(1, c.Long("TypeObject", -1));
    c.AddRows(st);
    return kOk;
}

// The mail carrier's parameters (the servers, reserves and log-on every
// workstation's next exchange takes) are written by the exchange, which the
// bank's push reaches, and by the administrators; the dictionaries' own
// parameters by anyone their windows let.
long CarrierParamsRefused(Call& c, int64_t type) {
    if (type != kMailCarrierParams || RightsOfficer(c) == 0) return kOk;
    return HoldsTask(c, kMailTask) == TaskHold::Held ? kOk : kTaskNotGranted;
}

// One piece of a value: piece 0 replaces what the object held, the next
// pieces are appended in their order.
long ParamsUpdate(Call& c) {
    const int64_t obj = c.Long("ObjID");
    const int64_t type = c.Long("TypeObject");
    const std::string paramId = c.Text("ParamID");
    const std::string piece = c.Text("Value", "");
    const int64_t number = c.Long("NumParamID", 0);
    if (paramId.empty()) return kBadValue;
    if (const long refused = CarrierParamsRefused(c, type); refused != kOk) return refused;
    if (number == 0) {
        Statement st(c.Db(), "INSERT INTO AddParams(TypeObject, ObjID, ParamID, Kind, Value, DisplayText) "
                             "VALUES (?1, ?2, ?3, coalesce((SELECT ParamType FROM AddParamsSetup WHERE "
                             "TypeObject = ?1 AND ParamID = ?3), 1), ?4, '') ON CONFLICT(TypeObject, ObjID, "
                             "ParamID) DO UPDATE SET Value = excluded.Value, DisplayText = ''");
        st.Bind(1, type).Bind(2, obj).Bind(3, paramId).Bind(4, piece);
        st.Run();
        return kOk;
    }
    Statement st(
        c.Db(), "UPDATE AddParams SET Value = Value || ? WHERE TypeObject = ? AND ObjID = ? AND ParamID = ?");
    st.Bind(1, piece).Bind(2, type).Bind(3, obj).Bind(4, paramId);
    return st.Run() == 0 ? kNotFound : kOk;
}

// The display text of a value (the word for yes or no, the analytic code's
// name) from the expressions of its kind, analytic type and value; the two
// words are bound as :yes and :no.
std::string ExtraSql(const char* kind, const char* type, const char* value) {
    std::string k(kind), t(type), v(value);
    return "CASE WHEN " + k + " = 7 THEN (CASE " + v +
           " WHEN '1' THEN :yes WHEN '0' THEN :no ELSE '' END) WHEN " + k +
           " = 6 THEN coalesce((SELECT AnalyticName FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = " +
           t + " AND AnalyticCode = CAST(" + v + " AS INTEGER) AND trim(" + v + ") <> ''), '') ELSE '' END";
}

void BindWords(Statement& st) {
    st.Bind(st.ParameterIndex(":yes"), std::string("\xD0\xB4\xD0\xB0"));        // "да" in UTF-8
    st.Bind(st.ParameterIndex(":no"), std::string("\xD0\xBD\xD0\xB5\xD1\x82")); // "нет"
}

long ParamsLoadExtra(Call& c) {
    Statement def(c.Db(),
                  "SELECT ParamType, ParamTypeExt FROM AddParamsSetup WHERE TypeObject = ? AND ParamID = ?");
    def.Bind(1, c.Long("TypeObject")).Bind(2, c.Text("ParamID"));
    c.Long("ObjID", 0);
    if (!def.Step()) return kOk;
    Statement st(c.Db(), "SELECT " + ExtraSql(":k", ":t", ":v"));
    st.Bind(st.ParameterIndex(":k"), def.Long(0))
        .Bind(st.ParameterIndex(":t"), def.Long(1))
        .Bind(st.ParameterIndex(":v"), c.Text("Value", ""));
    BindWords(st);
    c.AddRows(st);
    return kOk;
}

// The values of one object in pieces of 250 characters, each parameter closed
// by a row whose first column is 0. The object's type lists every definition
// (a value not stored yet is empty); values kept without a definition (the
// passport's) follow as they are stored.
long AddParamsList(Call& c) {
    constexpr size_t kPiece = 250;
    const bool extra = c.Long("LoadExtra", 1) != 0;
    const std::string id = c.Text("ParamID", "");
    const int64_t obj = c.Long("ObjID");
    const int64_t type = c.Long("TypeObject");
    const std::string sql = "SELECT s.ID, :o, s.TypeObject, s.ParamID, s.ParamName, s.ParamType, "
                            "s.ParamTypeExt, coalesce(a.Value, ''), "
                            "CASE WHEN :x = 0 THEN '' ELSE " +
                            ExtraSql("s.ParamType", "s.ParamTypeExt", "coalesce(a.Value, '')") +
                            " END FROM AddParamsSetup s LEFT JOIN AddParams a ON a.TypeObject = s.TypeObject "
                            "AND a.ParamID = s.ParamID "
                            "AND a.ObjID = :o WHERE s.TypeObject = :ty AND (:p = '' OR s.ParamID = :p) "
                            "UNION ALL SELECT a.rowid, a.Field3, a.Field2, a.Caption, a.Format, a.Kind, "
                            "a.Field7, a.Value, a.DisplayText "
                            "FROM AddParams a WHERE a.ObjID = :o AND a.TypeObject = :ty AND (:p = '' OR "
                            "a.ParamID = :p) AND NOT EXISTS "
                            "(SELECT 1 FROM AddParamsSetup s WHERE s.TypeObject = a.TypeObject AND s.ParamID "
                            "= a.ParamID) ORDER BY 1";
    Statement st(c.Db(), sql);
    st.Bind(st.ParameterIndex(":o"), obj)
        .Bind(st.ParameterIndex(":ty"), type)
        .Bind(st.ParameterIndex(":p"), id)
        .Bind(st.ParameterIndex(":x"), static_cast<int64_t>(extra));
    BindWords(st);
    ResultSet& rs = c.NewResult();
    while (st.Step()) {
        std::string value = st.Text(7);
        size_t offset = 0;
        do {
            std::string piece = Utf8Left(value.substr(offset), kPiece);
            offset += piece.size();
            std::vector<Value> row;
            for (int i = 0; i < 9; ++i)
                row.push_back(i == 7 ? Value(piece) : st.Column(i));
            rs.rows.push_back(std::move(row));
        } while (offset < value.size());
        std::vector<Value> closing(9, Value(std::string()));
        closing[0] = L(0);
        rs.rows.push_back(std::move(closing));
    }
    return kOk;
}

struct FirmDictRegistrar {
    FirmDictRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("GetClients", GetClients, Access::Read, rights::Everyone());
        c.Register("S_AnalyticsDelAll", AnalyticsDelAll, Access::Write, rights::Everyone());
        c.Register("OrnAddParamsSetupNew", SetupNew, Access::Write, rights::Administrators());
        c.Register("OrnAddParamsSetupUpdate", SetupUpdate, Access::Write, rights::Administrators());
        c.Register("OrnAddParamsSetupDelete", SetupDelete, Access::Write, rights::Administrators());
        c.Register("OrnAddParamsSetupList", SetupList, Access::Read, rights::Everyone());
        c.Register("OrnAddParamsUpdate", ParamsUpdate, Access::Write, rights::Everyone());
        c.Register("OrnAddParamsLoadExtra", ParamsLoadExtra, Access::Read, rights::Everyone());
        c.Register("OrnAddParamsList", AddParamsList, Access::Read, rights::Everyone());
    }
} g_firmDictRegistrar;

} // namespace

} // namespace orn::db
