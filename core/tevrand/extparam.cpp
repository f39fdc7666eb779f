/*
 * Reads typed parameters of objects from the database and a small set of texts from an ini file.
 * The string and BOOL getters share ReadParam, which runs the stored procedure and joins the value
 * from its rows; each getter then picks the result by parameter type or falls back to the caller's
 * default. The passport getters are the same calls for one fixed object. StdGetActionClass stands
 * apart and uses no connection.
 */
#include "extparam.h"

#include <cstdlib>
#include <memory>

#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {

// One parameter of one object. Rows with a first column other than 0 carry the
// parameter, its value in pieces of up to 255 characters; a row with 0 closes it.
bool ReadParam(long objectKind, long objectId, const char* paramId, MarvoSql* connection, sExtParam& out) {
    LookupConnection conn(connection);
    MarvoSql* sql = conn.get();
    out = sExtParam();
    if (!sql) return false;
    LONG objId = static_cast<LONG>(objectId);
    LONG typeObject = static_cast<LONG>(objectKind);
    LONG loadExtra = 1;
    sql->SetProcCmd("OrnAddParamsList");
    sql->SetParam("@ObjID", &objId);
    sql->SetParam("@TypeObject", &typeObject);
    sql->SetParam("@LoadExtra", &loadExtra);
    sql->SetParam("@ParamID", paramId ? paramId : "");
    if (!sql->Send()) return false;

    bool found = false;
    bool first = true;
    CString value;
    // One command can bring several results; those that are not rows are skipped.
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        LONG id = 0, obj = 0, type = 0, kind = 0, kindExt = 0;
        char param[256] = {}, name[256] = {}, piece[256] = {}, extra[256] = {};
        // Columns are bound by position, so these calls must keep the order of the procedure's
        // columns. The limit of 255 leaves the last byte of each zeroed buffer as terminator.
        sql->Flush();
        sql->Bind(&id);
        sql->Bind(&obj);
        sql->Bind(&type);
        sql->Bind(param, 255);
        sql->Bind(name, 255);
        sql->Bind(&kind);
        sql->Bind(&kindExt);
        sql->Bind(piece, 255);
        sql->Bind(extra, 255);
        while (sql->Fetch()) {
            if (id != 0) {
                // The first row of a run sets all fields, later ones only extend value. Pieces of
                // 255, 255 and 40 characters give 550, which reach out.Value with the closing row.
                // If another parameter follows, it overwrites the one before.
                if (first) {
                    out.ID = id;
                    out.ObjID = obj;
                    out.TypeObject = type;
                    out.ParamID = param;
                    out.ParamName = name;
                    out.ParamType = kind;
                    out.ParamTypeExt = kindExt;
                    out.Value = piece;
                    out.Extra = extra;
                    value = piece;
                    first = false;
                } else {
                    value += piece;
                }
            } else {
                out.Value = value;
                value.Empty();
                first = true;
            }
            found = true;
        }
    }
    return found;
}

} // namespace

std::string StdGetExtParamAsString(long objectKind, long objectId, const char* paramId,
                                   const char* defaultValue, MarvoSql* connection) {
    sExtParam param;
    // A null default becomes an empty text, since std::string cannot be built from a null pointer.
    if (!ReadParam(objectKind, objectId, paramId, connection, param)) return defaultValue ? defaultValue : "";
    // For types 6 and 7 the text comes from the Extra column instead of the value.
    if (param.ParamType == 6 || param.ParamType == 7) return param.Extra.str();
    return param.Value.str();
}

int StdGetExtParamAsBOOL(long objectKind, long objectId, const char* paramId, int defaultValue,
                         MarvoSql* connection) {
    sExtParam param;
    // Only type 7 is read as a number; any other type gives the default, as does a failed read.
    // The number is not reduced to 0 or 1, and a value without leading digits gives 0.
    if (ReadParam(objectKind, objectId, paramId, connection, param) && param.ParamType == 7)
        return static_cast<int>(strtol(param.Value, nullptr, 10));
    return defaultValue;
}

std::string StdGetPassportParamAsString(const char* paramId, const char* defaultValue, MarvoSql* connection) {
    return StdGetExtParamAsString(3, 1, paramId, defaultValue, connection);
}

int StdGetPassportParamAsBOOL(const char* paramId, int defaultValue, MarvoSql* connection) {
    return StdGetExtParamAsBOOL(3, 1, paramId, defaultValue, connection);
}

int StdGetActionClass(sActionClassRec* record, const char* const* texts, const char* section,
                      const char* iniPath) {
    // texts holds four pairs of key and default, so index 2 uses texts[4] and texts[5]. A missing
    // file or key still returns 1, with the defaults in the record.
    if (!record || !texts) return 0;
    char path[1024] = {};
    const char* ini = iniPath ? iniPath : "";
    // GetPrivateProfileString looks for a bare file name in the Windows folder, so the path is
    // first completed from the current directory. A result of 0 is a failure and one of 1024 or
    // more means the buffer was too small; the path is then used as given.
    const DWORD n = GetFullPathName(ini, sizeof(path), path, nullptr);
    if (n > 0 && n < sizeof(path)) ini = path;
    for (int i = 0; i < 4; ++i) {
        char value[1024] = {};
        GetPrivateProfileString(section, texts[2 * i], texts[2 * i + 1], value, sizeof(value), ini);
        record->Text[i] = value;
    }
    return 1;
}
