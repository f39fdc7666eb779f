/*
 * Stores dictionary records in two places: code, name, type and open flag as a sChoiceAnalytic,
 * and the extended values through the parameter class loaded from Wolvane.dll. Insert, Update and
 * Delete change both inside one FIRM_TRNS transaction, so each step must answer 1 before Commit is
 * reached. GetList and GetFirm join the two halves again. Methods that need the database take it
 * from Connection(), which is either lent by SetConnect or opened on first use.
 */
#include "firm.h"

#include <cstring>
#include <memory>

#include "analyticchoice.h"
#include "classloader.h"
#include "core/carbonel/date.h"
#include "core/tevrand/stdlog.h"
#include "extparamdb.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"

IMPLEMENT_DYNAMIC(CIDtFirm, CObject)
IMPLEMENT_DYNCREATE(CDtConstFirm, CIDtFirm)

sFirm::sFirm() = default;
sFirm::sFirm(const sFirm& other) = default;
sFirm& sFirm::operator=(const sFirm& other) = default;
sFirm::~sFirm() = default;

// Parameters are compared by position and by Value alone, so the same values in another order make
// the records unequal.
bool sFirm::operator==(const sFirm& other) const {
    if (ID != other.ID || DictType != other.DictType || Name != other.Name) return false;
    if (ExtParams.size() != other.ExtParams.size()) return false;
    for (size_t i = 0; i < ExtParams.size(); ++i)
        if (ExtParams[i].Value != other.ExtParams[i].Value) return false;
    return true;
}

// The match is case-sensitive. The pointer leads into ExtParams, so it must not be kept after that
// vector is changed; null means no such parameter.
sExtParam* sFirm::GetExtParamByID(const char* id) {
    if (!id) return nullptr;
    for (auto& p : ExtParams)
        if (std::strcmp(p.ParamID, id) == 0) return &p;
    return nullptr;
}

namespace {

// Parses a parameter date in the day, month, four-digit year layout; an empty
// text is the empty date; a wrong one is logged and counts as empty.
Date ParamDate(const sExtParam* p) {
    Date date;
    date.ResetZero();
    if (!p || p->Value.IsEmpty()) return date;
    try {
        date.Reset(p->Value, DATE_DDMMYYYY);
    } catch (const DateError&) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "sGridFirmRec::GetDataValue",
                            "Ошибка при преобразовании параметра в тип Date");
        date.ResetZero();
    }
    return date;
}

// The extended-parameter class of Wolvane, created by name and given a connection.
struct ExtParams {
    // db comes out of loader, so the whole object has to live as long as db is used. If the class
    // cannot be loaded, db stays null and callers must test it.
    CClassLoader loader;
    CIDtStdExtParam* db = nullptr;
    explicit ExtParams(MarvoSql* sql) {
        if (loader.LoadClass("CDtExtParam", "Wolvane.dll") == 1) db = loader.Get<CIDtStdExtParam>();
        if (db) db->SetConnect(nullptr, sql);
    }
};

sChoiceAnalytic RecordCode(const sFirm& record, BYTE open) {
    sChoiceAnalytic code;
    code.AnalyticType = kDictRecordsAnalytic;
    code.AnalyticCode = record.ID;
    std::strncpy(code.AnalyticName, record.Name, sizeof(code.AnalyticName) - 1);
    code.RelationAnType1 = kDictTypesAnalytic;
    code.RelationAnCode1 = record.DictType;
    code.IsOpen = open;
    return code;
}

// Reads the definitions of the type and, with values, the record's values.
void LoadParams(CIDtStdExtParam* db, sFirm& record, int withValues) {
    // Clearing before the test means that without the parameter class the record ends up with no
    // parameters rather than stale ones.
    record.ExtParams.clear();
    if (!db) return;
    db->GetSetupList1(record.ExtParams, record.DictType);
    if (withValues) db->GetList1(record.DictType, record.ID, record.ExtParams, 1);
}

} // namespace

// Recomputes "Active" for type 8 from "DateS" and "DateE", both days included. With 10.05.2024 and
// 20.05.2024 it is "Y" on 20 May and "N" on 21 May. An empty end date means no end, and an empty
// start date is the zero date, which any current day has passed. Records without an "Active"
// parameter are left alone.
void DeriveActivity(sFirm& record) {
    if (record.DictType != 8) return;
    sExtParam* active = record.GetExtParamByID("Active");
    if (!active) return;
    Date start = ParamDate(record.GetExtParamByID("DateS"));
    Date end = ParamDate(record.GetExtParamByID("DateE"));
    Date today;
    today.ResetZeroTime();
    const bool emptyEnd = end.ToLong() == 0;
    const bool on = today >= start && (emptyEnd || today <= end);
    active->Value = on ? "Y" : "N";
}

CDtConstFirm::~CDtConstFirm() {
    Release();
}

// Only a connection opened by this object is shut and deleted; a borrowed one is just forgotten
// and stays with its owner.
void CDtConstFirm::Release() {
    if (m_sql && !m_borrowed) {
        m_sql->ShutConnection();
        delete m_sql;
    }
    m_sql = nullptr;
    m_borrowed = false;
}

// A null connection is ignored and the present one kept. The caller keeps ownership, so the
// connection must outlive its use here.
void CDtConstFirm::SetConnect(MarvoSql* connection) {
    if (!connection) return;
    Release();
    m_sql = connection;
    m_borrowed = true;
}

MarvoSql* CDtConstFirm::Connection() {
    if (!m_sql) {
        m_sql = new MarvoSql();
        m_borrowed = false;
        m_sql->CreateConnect(nullptr, nullptr, nullptr, nullptr);
    }
    return m_sql;
}

// Stamps each parameter with the record's ID and type before writing, so the ID must already be
// set. With empty set, the values are blanked in the caller's record too. A record without
// parameters succeeds without loading the parameter class; otherwise the first result other than 1
// ends the loop.
long CDtConstFirm::SaveValues(sFirm& record, bool empty) {
    if (record.ExtParams.empty()) return 1;
    ExtParams params(Connection());
    if (!params.db) return kExtParamsUnavailable;
    for (auto& p : record.ExtParams) {
        p.ObjID = record.ID;
        p.TypeObject = record.DictType;
        if (empty) {
            p.Value.Empty();
            p.Extra.Empty();
        }
        const long rc = params.db->ModifyValue(&p);
        if (rc != 1) return rc;
    }
    return 1;
}

long CDtConstFirm::Store(sFirm& record, bool insert) {
    MarvoSql* sql = Connection();
    CNamedTransaction trans(*sql, "FIRM_TRNS");
    if (!trans.IsOpen()) return trans.BeginResult();
    // The work is done on a copy, so the caller's record gets the new ID and values only after a
    // successful commit.
    sFirm stored = record;
    long rc;
    if (insert) {
        // The look-up answers the new code on success and its result otherwise.
        LONG code = 0;
        sql->SetProcCmd("AnCodeRet");
        LONG type = kDictRecordsAnalytic;
        sql->SetParam("@AnalyticType", &type);
        sql->SetParam("@AnalyticCode", &code, CS_RETURN);
        rc = sql->ExecProc();
        if (rc != 1) return rc;
        if (code <= 0) return kExtParamsUnavailable;
        // The new code must be in place before RecordCode and SaveValues, since both take the ID
        // from the record.
        stored.ID = code;
        sChoiceAnalytic analytic = RecordCode(stored, 1);
        rc = analytic.Add(kDictRecordsTask, sql);
    } else {
        sChoiceAnalytic analytic = RecordCode(stored, 1);
        rc = analytic.Change(kDictRecordsTask, sql);
    }
    if (rc != 1) return rc;
    rc = SaveValues(stored, false);
    if (rc != 1) return rc;
    rc = trans.Commit();
    if (rc != 1) return rc;
    record = stored;
    // Runs after the commit, so the computed "Active" changes the record in memory and not the
    // values just written.
    DeriveActivity(record);
    return 1;
}

long CDtConstFirm::Insert(sFirm* record) {
    return record ? Store(*record, true) : kExtParamsUnavailable;
}

long CDtConstFirm::Update(sFirm* record) {
    return record ? Store(*record, false) : kExtParamsUnavailable;
}

// Deleting removes no row: the code is changed to closed and the values of the parameters present
// in the record are blanked. The caller's record is blanked only once the commit answers 1.
long CDtConstFirm::Delete(sFirm* record) {
    if (!record) return kExtParamsUnavailable;
    MarvoSql* sql = Connection();
    CNamedTransaction trans(*sql, "FIRM_TRNS");
    if (!trans.IsOpen()) return trans.BeginResult();
    sChoiceAnalytic analytic = RecordCode(*record, 0);
    long rc = analytic.Change(kDictRecordsTask, sql);
    if (rc != 1) return rc;
    sFirm emptied = *record;
    rc = SaveValues(emptied, true);
    if (rc != 1) return rc;
    rc = trans.Commit();
    if (rc == 1) *record = emptied;
    return rc;
}

long CDtConstFirm::GetList(std::vector<sFirm>& list, long dictType, int withValues) {
    list.clear();
    MarvoSql* sql = Connection();
    // Loaded once here and shared by the whole list, so the class is not loaded again for each
    // record.
    ExtParams params(sql);
    // Only open records: a deleted record is a closed code and stays out of lists.
    std::vector<sChoiceAnalytic> codes;
    LoadChoiceAnalytics(codes, kDictRecordsAnalytic, sql, 1);
    for (const auto& code : codes) {
        if (dictType != 0 && code.RelationAnCode1 != dictType) continue;
        sFirm record;
        record.ID = code.AnalyticCode;
        record.Name = code.AnalyticName;
        record.DictType = dictType;
        LoadParams(params.db, record, withValues);
        DeriveActivity(record);
        list.push_back(std::move(record));
    }
    return 1;
}

long CDtConstFirm::GetFirm(long id, sFirm* record, int withValues) {
    if (!record) return kExtParamsUnavailable;
    MarvoSql* sql = Connection();
    sChoiceAnalytic code;
    code.AnalyticType = kDictRecordsAnalytic;
    code.AnalyticCode = id;
    long rc = code.Select(kDictRecordsTask, sql);
    // A failed look-up returns before the caller's record is touched.
    if (rc != 1) return rc;
    record->ID = id;
    record->DictType = code.RelationAnCode1;
    record->Name = code.AnalyticName;
    ExtParams params(sql);
    LoadParams(params.db, *record, withValues);
    DeriveActivity(*record);
    return 1;
}
