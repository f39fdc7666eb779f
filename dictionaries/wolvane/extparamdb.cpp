/*
 * Reads and writes parameter definitions and the parameter values of objects through stored
 * procedures, over one connection that is either lent through SetConnect or opened by the first
 * call that needs it. A long value travels in numbered pieces: ModifyValue cuts it up inside one
 * transaction, and ReadValues joins the pieces again. The value lists, GetParamByCode and
 * ModifyValue run inside Guarded, which reports exceptions; the definition operations and the
 * LoadExtra methods let them through to the caller.
 */
#include "extparamdb.h"

#include <exception>

#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"
#include "platform/win/afx.h"

IMPLEMENT_DYNAMIC(CIDtStdExtParam, CObject)
IMPLEMENT_DYNCREATE(CDtExtParam, CIDtStdExtParam)

namespace {

// The row of one parameter as the list procedures give it.
struct ParamRow {
    // The readers bind each text with 255, one less than its buffer, so the last byte keeps the
    // zero set here.
    LONG id = 0, objId = 0, typeObject = 0, kind = 0, kindExt = 0;
    char paramId[256] = {}, name[256] = {}, piece[256] = {}, extra[256] = {};
};

// A failure inside a reading operation: logged with its place and shown.
long Report(const char* place, const char* what, bool known) {
    // Only a known failure shows its own text; otherwise the message just names the place.
    CString text;
    if (known)
        text = what;
    else
        text.Format("Неизвестное исключение в %s", place);
    // The log entry is written first, because the message box holds the caller until the user
    // answers.
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
    ::MessageBox(nullptr, text, known ? "" : "Ошибка", MB_OK | MB_ICONERROR);
    return -1;
}

// Runs an operation; an exception from inside is reported (Report) and the
// operation answers failed.
template <class Body> long Guarded(const char* place, long failed, Body body) {
    try {
        return body();
    } catch (CException* e) {
        char text[512] = {};
        e->GetErrorMessage(text, sizeof(text));
        // MFC exceptions thrown by pointer are deleted by whoever catches them, here after the
        // text has been copied out.
        e->Delete();
        Report(place, text, true);
    } catch (const std::exception& e) {
        Report(place, e.what(), false);
    } catch (...) {
        Report(place, "", false);
    }
    // The caller chooses the failure result, since its meaning differs: -1 for the lists, but 0,
    // "not found", for GetParamByCode.
    return failed;
}

} // namespace

CDtExtParam::~CDtExtParam() {
    Release();
}

void CDtExtParam::Release() {
    // Only a connection opened by this object is shut and deleted; a borrowed one is merely
    // forgotten and stays with its lender.
    if (m_sql && !m_borrowed) {
        m_sql->ShutConnection();
        delete m_sql;
    }
    m_sql = nullptr;
    m_borrowed = false;
}

void CDtExtParam::SetConnect(CBaseChildFrame* frame, MarvoSql* connection) {
    // The frame is replaced even when no connection is given; a null connection leaves the present
    // one in use. A lent connection has to outlive its use here.
    m_frame = frame;
    if (!connection) return;
    Release();
    m_sql = connection;
    m_borrowed = true;
}

MarvoSql* CDtExtParam::Connection() {
    // After Release the pointer is null, so the next operation opens a connection of its own.
    if (!m_sql) {
        m_sql = new MarvoSql();
        m_borrowed = false;
        m_sql->CreateConnect(nullptr, nullptr, nullptr, nullptr);
    }
    return m_sql;
}

// The count read so far goes to the status line of the set-up window's frame;
// no frame of that kind is offered here yet, so the frame is only kept.
void CDtExtParam::Status(size_t) {}

long CDtExtParam::AddSetup(sExtParam* definition) {
    if (!definition) return -1;
    MarvoSql* sql = Connection();
    LONG type = definition->TypeObject, kind = definition->ParamType, kindExt = definition->ParamTypeExt;
    LONG newId = 0;
    sql->SetProcCmd("OrnAddParamsSetupNew");
    sql->SetParam("@TypeObject", &type);
    sql->SetParam("@ParamID", static_cast<const char*>(definition->ParamID));
    sql->SetParam("@ParamName", static_cast<const char*>(definition->ParamName));
    sql->SetParam("@ParamType", &kind);
    sql->SetParam("@ParamTypeExt", &kindExt);
    sql->SetParam("@NewID", &newId, CS_RETURN);
    if (sql->Send())
        while (sql->Exec()) {
            // The new ID comes back as an output parameter, so result sets of other kinds are
            // passed over.
            if (sql->ResType != CS_PARAM_RESULT) continue;
            sql->Flush();
            sql->Bind(&newId);
            while (sql->Fetch()) {
            }
        }
    long rc = sql->GetReturnValue();
    // The caller's definition gets its ID only when the procedure answers 1; on another answer it
    // is left as it was.
    if (rc == 1) definition->ID = newId;
    return rc;
}

long CDtExtParam::UpdateSetup(sExtParam* definition) {
    if (!definition) return -1;
    MarvoSql* sql = Connection();
    // The row is found by ID alone. TypeObject and ParamID are not sent, so changing them in the
    // definition has no effect on what is stored.
    LONG id = definition->ID, kind = definition->ParamType, kindExt = definition->ParamTypeExt;
    sql->SetProcCmd("OrnAddParamsSetupUpdate");
    sql->SetParam("@ID", &id);
    sql->SetParam("@ParamName", static_cast<const char*>(definition->ParamName));
    sql->SetParam("@ParamType", &kind);
    sql->SetParam("@ParamTypeExt", &kindExt);
    return sql->ExecProc();
}

long CDtExtParam::DeleteSetup(long id) {
    MarvoSql* sql = Connection();
    LONG value = id;
    sql->SetProcCmd("OrnAddParamsSetupDelete");
    sql->SetParam("@ID", &value);
    return sql->ExecProc();
}

long CDtExtParam::ModifyValue(sExtParam* value) {
    return Guarded("CDtExtParam::ModifyValue", -1, [&]() -> long {
        if (!value) return -1;
        MarvoSql* sql = Connection();
        CNamedTransaction trans(*sql, "EXT_PARAM_VALUE");
        // If the transaction did not open, its own begin result is returned and nothing is
        // written.
        if (!trans.IsOpen()) return trans.BeginResult();
        const CString& text = value->Value;
        const int length = text.GetLength();
        long rc = 1;
        LONG number = 0;
        // The test on number gives an empty value one pass, so it is stored as a single empty
        // piece 0. A text one character longer than two pieces takes three passes, numbered 0, 1
        // and 2; one of exactly two pieces takes two.
        for (int at = 0; at < length || number == 0; at += kExtParamPiece, ++number) {
            CString piece = text.Mid(at, kExtParamPiece);
            LONG obj = value->ObjID, type = value->TypeObject;
            sql->SetProcCmd("OrnAddParamsUpdate");
            sql->SetParam("@ObjID", &obj);
            sql->SetParam("@TypeObject", &type);
            sql->SetParam("@ParamID", static_cast<const char*>(value->ParamID));
            sql->SetParam("@Value", static_cast<const char*>(piece));
            sql->SetParam("@NumParamID", &number);
            rc = sql->ExecProc();
            // The first piece refused ends the work with the procedure's answer and without
            // reaching Commit.
            if (rc != 1) return rc;
            if (length == 0) break;
        }
        return trans.Commit();
    });
}

template <class Add>
long CDtExtParam::ReadValues(long typeObject, long objId, const char* paramId, long loadExtra, Add add) {
    // A null paramId asks for all parameters of the object. It is then left out of the call,
    // except on an ADO connection, where it is sent as an empty text.
    MarvoSql* sql = Connection();
    LONG obj = objId, type = typeObject, extra = loadExtra;
    sql->SetProcCmd("OrnAddParamsList");
    sql->SetParam("@ObjID", &obj);
    sql->SetParam("@TypeObject", &type);
    sql->SetParam("@LoadExtra", &extra);
    if (paramId)
        sql->SetParam("@ParamID", paramId);
    else if (sql->IsADO() == 1)
        sql->SetParam("@ParamID", "");
    if (!sql->Send()) return sql->GetReturnValue();
    ParamRow row;
    sExtParam current;
    bool started = false;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        // The binds follow the column order of the procedure's rows, so a change on either side
        // has to be made on both.
        sql->Bind(&row.id);
        sql->Bind(&row.objId);
        sql->Bind(&row.typeObject);
        sql->Bind(row.paramId, 255);
        sql->Bind(row.name, 255);
        sql->Bind(&row.kind);
        sql->Bind(&row.kindExt);
        sql->Bind(row.piece, 255);
        sql->Bind(row.extra, 255);
        while (sql->Fetch()) {
            // A parameter ends with its closing row; the database marks it
            // with a number that no definition has (0, or -1 by some servers).
            if (row.id <= 0) {
                // A parameter is handed over only here, so the last one needs its closing row too.
                // Rows (7, "abc"), (7, "de"), (0) give one parameter with ID 7 and the value
                // "abcde".
                add(current);
                current = sExtParam();
                started = false;
                continue;
            }
            // The descriptive fields are taken from a parameter's first row; later rows add only
            // their piece of the value.
            if (!started) {
                current.ID = row.id;
                current.ObjID = row.objId;
                current.TypeObject = row.typeObject;
                current.ParamID = row.paramId;
                current.ParamName = row.name;
                current.ParamType = row.kind;
                current.ParamTypeExt = row.kindExt;
                current.Extra = row.extra;
                current.Value.Empty();
                started = true;
            }
            current.Value += row.piece;
        }
    }
    return sql->GetReturnValue();
}

long CDtExtParam::GetList1(long typeObject, long objId, std::vector<sExtParam>& list, long loadExtra) {
    return Guarded("CDtExtParam::GetList1", -1, [&] {
        list.clear();
        return ReadValues(typeObject, objId, nullptr, loadExtra, [&](sExtParam& p) {
            // A value of one single blank is given to the caller as empty. GetParamByCode does not
            // do this and passes the blank on.
            if (p.Value == " ") p.Value.Empty();
            list.push_back(p);
            Status(list.size());
        });
    });
}

long CDtExtParam::GetList2(long typeObject, long objId, std::vector<sExtParam*>& list, long loadExtra) {
    return Guarded("CDtExtParam::GetList2", -1, [&] {
        // The list owns its records: those from an earlier load are deleted here, so pointers
        // taken from it before this call are no longer valid.
        for (sExtParam* p : list)
            delete p;
        list.clear();
        return ReadValues(typeObject, objId, nullptr, loadExtra, [&](sExtParam& p) {
            if (p.Value == " ") p.Value.Empty();
            list.push_back(new sExtParam(p));
            Status(list.size());
        });
    });
}

long CDtExtParam::GetParamByCode(long typeObject, long objId, const char* paramId, sExtParam* out) {
    return Guarded("CDtExtParam::GetParamByCode", 0, [&]() -> long {
        if (!out) return 0;
        bool found = false;
        // A null code becomes an empty text, because null would make ReadValues ask for every
        // parameter. Only the first match is copied; with no match *out stays untouched.
        ReadValues(typeObject, objId, paramId ? paramId : "", 1, [&](sExtParam& p) {
            if (!found) *out = p;
            found = true;
        });
        return found ? 1 : 0;
    });
}

template <class Add> long CDtExtParam::ReadSetup(long typeObject, Add add) {
    MarvoSql* sql = Connection();
    LONG type = typeObject;
    sql->SetProcCmd("OrnAddParamsSetupList");
    sql->SetParam("@TypeObject", &type);
    if (!sql->Send()) return sql->GetReturnValue();
    ParamRow row;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        // Definitions come one to a row, with no object ID, no value pieces and no closing rows,
        // so each row is handed over at once.
        sql->Bind(&row.id);
        sql->Bind(&row.typeObject);
        sql->Bind(row.paramId, 255);
        sql->Bind(row.name, 255);
        sql->Bind(&row.kind);
        sql->Bind(&row.kindExt);
        while (sql->Fetch()) {
            sExtParam p;
            p.ID = row.id;
            p.TypeObject = row.typeObject;
            p.ParamID = row.paramId;
            p.ParamName = row.name;
            p.ParamType = row.kind;
            p.ParamTypeExt = row.kindExt;
            add(p);
        }
    }
    return sql->GetReturnValue();
}

long CDtExtParam::GetSetupList1(std::vector<sExtParam>& list, long typeObject) {
    // The list is emptied before the procedure runs, so after a failed call the earlier
    // definitions are gone as well.
    list.clear();
    return ReadSetup(typeObject, [&](sExtParam& p) {
        list.push_back(p);
        Status(list.size());
    });
}

long CDtExtParam::GetSetupList2(std::vector<sExtParam*>& list, long typeObject) {
    list.clear();
    return ReadSetup(typeObject, [&](sExtParam& p) {
        list.push_back(new sExtParam(p));
        Status(list.size());
    });
}

long CDtExtParam::LoadExtra(sExtParam* value) {
    // Only types 6 and 7 have an extra text to look up; for the others, and for null, this is a
    // successful no-op.
    if (!value || (value->ParamType != 6 && value->ParamType != 7)) return 1;
    MarvoSql* sql = Connection();
    LONG obj = value->ObjID, type = value->TypeObject;
    sql->SetProcCmd("OrnAddParamsLoadExtra");
    sql->SetParam("@ObjID", &obj);
    sql->SetParam("@TypeObject", &type);
    sql->SetParam("@ParamID", static_cast<const char*>(value->ParamID));
    // The lookup goes by the value itself, so Value has to be filled before this call. If no row
    // comes back, Extra keeps what it held; if several do, the last one stays.
    sql->SetParam("@Value", static_cast<const char*>(value->Value));
    if (!sql->Send()) return 1;
    char text[256] = {};
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(text, 255);
        while (sql->Fetch())
            value->Extra = text;
    }
    return 1;
}

long CDtExtParam::LoadExtra2(std::vector<sExtParam*>& list) {
    // Each record of type 6 or 7 costs one procedure call, so a long list means as many trips to
    // the server.
    for (sExtParam* p : list)
        LoadExtra(p);
    return 1;
}

long CDtExtParam::LoadExtra1(std::vector<sExtParam>& list) {
    for (sExtParam& p : list)
        LoadExtra(&p);
    return 1;
}
