/*
 * Stores regular clients as pairs of analytic codes and reads them back into plain records. A
 * client and its purpose share one code number under two types, which is how the purpose is found
 * from a chosen client. Adding and updating build the pair from the record, then write both halves
 * between the opening and the commit of a named transaction. Selecting runs the selection window,
 * reads the chosen code and fills the record. The part numbers set while building must match those
 * read while selecting.
 */
#include "clientdict.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "analyticchoice.h"
#include "contentsfield.h"
#include "clientselect.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"
#include "pardovalres.h"
#include "platform/win/afx.h"

IMPLEMENT_DYNAMIC(CIClientBYRDict, CObject)
IMPLEMENT_DYNCREATE(CClientDict, CIClientBYRDict)

static_assert(sizeof(sClientBYR) == kClientBYRSize, "the rouble client record has its fixed size");
static_assert(sizeof(sClientVAL) == kClientVALSize, "the currency client record has its fixed size");
// The fields before corrBankCode take 4+4+256+64+256+16+16+256 = 872 bytes, and the next three add
// 32+64+32, which puts purpose at 1000. Other modules rely on these offsets, so a new field may go
// only at the end.
static_assert(offsetof(sClientVAL, corrBankCode) == 872 &&
                  offsetof(sClientVAL, purpose) == kClientVALShortSize,
              "the currency record's versions end where their sizes say");

// Packs the kept characters towards the front; the write position never passes the read position,
// so one buffer is enough. "BY12 ab-3" becomes "BY12ab3". The cast keeps isalnum away from
// negative values, and the 0x80 test drops national letters that a locale may count as
// alphanumeric.
void KeepLettersAndDigits(char* text) {
    if (!text) return;
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) && static_cast<unsigned char>(*p) < 0x80)
            *out++ = *p;
    *out = 0;
}

void CopyField(char* field, size_t size, const char* text) {
    // With size 0 the size - 1 below would wrap round to a huge length.
    if (!field || size == 0) return;
    // What does not fit is cut; the rest of the field is zeros, as the records are stored.
    const size_t length = text ? strnlen(text, size - 1) : 0;
    // A null text has length 0 and skips the copy. "abcdef" in a 4-byte field leaves "abc" and a
    // zero.
    if (length) std::memcpy(field, text, length);
    std::memset(field + length, 0, size - length);
}

namespace {

// Lets callers pass null for the main connection.
MarvoSql* Use(MarvoSql* connection) {
    return connection ? connection : MainConnection;
}

// A code of the type with the name (cut to 249 characters) and its code.
sChoiceAnalytic Code(long type, long code, const char* name) {
    sChoiceAnalytic a;
    a.AnalyticType = type;
    a.AnalyticCode = code;
    char cut[250] = {};
    CopyField(cut, name);
    CopyField(a.AnalyticName, cut);
    return a;
}

// The two halves of one stored client; both must carry the same AnalyticCode.
struct Pair {
    sChoiceAnalytic client;
    sChoiceAnalytic purpose;
};

// The rouble client's name becomes the name of both codes. The record is taken by reference, so
// the caller's account is cleaned as well.
Pair BuildBYR(sClientBYR& r, long code) {
    Pair p{Code(kClientsBYR, code, r.name), Code(kPurposesBYR, code, r.name)};
    KeepLettersAndDigits(r.account);
    SetContentsField(p.client, 1, r.account);
    SetContentsField(p.client, 2, r.unp);
    SetContentsField(p.client, 3, r.cbu);
    // Without a positive bank code the relation fields keep their initial values.
    if (r.bankCode > 0) {
        p.client.RelationAnType1 = 3;
        p.client.RelationAnCode1 = r.bankCode;
    }
    SetContentsField(p.purpose, 1, r.purpose);
    return p;
}

// Here the account, not the client's name, names both codes, so it is cleaned before Code copies
// it. The client's name goes to part 1.
Pair BuildVAL(sClientVAL& r, long code) {
    KeepLettersAndDigits(r.account);
    Pair p{Code(kClientsVAL, code, r.account), Code(kPurposesVAL, code, r.account)};
    SetContentsField(p.client, 1, r.name);
    SetContentsField(p.client, 2, r.unp);
    SetContentsField(p.client, 3, r.inn);
    SetContentsField(p.client, 4, r.bankName);
    SetContentsField(p.client, 5, r.correspondent);
    // A caller's smaller record ends before these fields, so cleaning them would write past its
    // memory. A 1000-byte record has these three but no purpose.
    if (r.size >= kClientVALShortSize) {
        KeepLettersAndDigits(r.corrBankCode);
        KeepLettersAndDigits(r.corrAccount);
        KeepLettersAndDigits(r.bankCode);
        SetContentsField(p.client, 6, r.corrBankCode);
        SetContentsField(p.client, 7, r.corrAccount);
        SetContentsField(p.client, 8, r.bankCode);
    }
    if (r.size >= kClientVALSize) SetContentsField(p.purpose, 1, r.purpose);
    return p;
}

// A negative answer is an error, which the adding methods return as it is.
long NewCode(long type, MarvoSql* sql) {
    sChoiceAnalytic a;
    a.AnalyticType = type;
    return a.GetAnCodeRet(sql);
}

// UpdateClientVAL takes these two answers as a sign to add the purpose instead of failing.
bool IsMissing(long rc) {
    return rc == -501 || rc == -204;
}

// Reads an open code of the type; false when it is missing or closed.
bool ReadOpen(sChoiceAnalytic& a, long type, long code, MarvoSql* sql) {
    // Starts from a fresh record, so nothing of an earlier read remains in it.
    a = sChoiceAnalytic();
    a.AnalyticType = type;
    a.AnalyticCode = code;
    return a.Select(0, sql) == 1 && a.IsOpen;
}

CString Part(sChoiceAnalytic& a, int n) {
    char buffer[sChoiceAnalytic::kContentsPartSize] = {};
    a.GetContentsPart(n, buffer, sizeof(buffer));
    return buffer;
}

void NotFound(CWnd* parent, long type, long code) {
    CString text;
    text.Format(LoadPardovalString(IDS_CLIENT_NOT_FOUND), type, code);
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

} // namespace

long CClientDict::AddClientBYR(sClientBYR* record, MarvoSql* connection, int) {
    if (!record) return -1;
    MarvoSql* sql = Use(connection);
    CNamedTransaction trans(*sql, "CLIENT_DICT");
    if (!trans.IsOpen()) return trans.BeginResult();
    Pair p = BuildBYR(*record, 0);
    const long code = NewCode(kClientsBYR, sql);
    if (code < 0) return code;
    // The pair was built with code 0; both halves get the new number before either is written.
    p.client.AnalyticCode = p.purpose.AnalyticCode = code;
    long rc = p.client.Add(TaskOf(kClientsBYR), sql);
    // Leaving here skips Commit, so the client is not kept without its purpose.
    if (rc != 1) return rc;
    rc = p.purpose.Add(TaskOf(kPurposesBYR), sql);
    if (rc != 1) return rc;
    rc = trans.Commit();
    // The caller learns the new id only after the commit; a failed add leaves id as it was.
    if (rc == 1) record->id = code;
    return rc;
}

long CClientDict::UpdateClientBYR(sClientBYR* record, MarvoSql* connection, int) {
    if (!record) return -1;
    MarvoSql* sql = Use(connection);
    CNamedTransaction trans(*sql, "CLIENT_DICT");
    if (!trans.IsOpen()) return trans.BeginResult();
    Pair p = BuildBYR(*record, record->id);
    long rc = p.client.Change(TaskOf(kClientsBYR), sql);
    if (rc != 1) return rc;
    rc = p.purpose.Change(TaskOf(kPurposesBYR), sql);
    if (rc != 1) return rc;
    return trans.Commit();
}

long CClientDict::AddClientVAL(sClientVAL* record, MarvoSql* connection, int) {
    if (!record) return -1;
    MarvoSql* sql = Use(connection);
    CNamedTransaction trans(*sql, "CLIENT_DICT");
    if (!trans.IsOpen()) return trans.BeginResult();
    Pair p = BuildVAL(*record, 0);
    const long code = NewCode(kClientsVAL, sql);
    if (code < 0) return code;
    p.client.AnalyticCode = p.purpose.AnalyticCode = code;
    long rc = p.client.Add(TaskOf(kClientsVAL), sql);
    if (rc != 1) return rc;
    // A client from a shorter record is stored without a purpose code.
    if (record->size >= kClientVALSize) {
        rc = p.purpose.Add(TaskOf(kPurposesVAL), sql);
        if (rc != 1) return rc;
    }
    rc = trans.Commit();
    if (rc == 1) record->id = code;
    return rc;
}

long CClientDict::UpdateClientVAL(sClientVAL* record, MarvoSql* connection, int) {
    if (!record) return -1;
    MarvoSql* sql = Use(connection);
    CNamedTransaction trans(*sql, "CLIENT_DICT");
    if (!trans.IsOpen()) return trans.BeginResult();
    Pair p = BuildVAL(*record, record->id);
    long rc = p.client.Change(TaskOf(kClientsVAL), sql);
    if (rc != 1) return rc;
    if (record->size >= kClientVALSize) {
        rc = p.purpose.Change(TaskOf(kPurposesVAL), sql);
        // A client stored without a purpose gets one now; its failure is answered.
        if (IsMissing(rc)) rc = p.purpose.Add(TaskOf(kPurposesVAL), sql);
        // A failed change or add of the purpose leaves before Commit, so the client's change is
        // not kept alone.
        if (rc <= 0) return rc;
        if (rc != 1) rc = 1;
    }
    return trans.Commit();
}

long CClientDict::SelectClientBYR(sClientBYR* record, CWnd* parent, MarvoSql* connection,
                                  const char* options) {
    if (!record) return 0;
    // Must stand before the texts and the selection window are loaded from this module.
    CModuleResourceManage resources(PardovalInstance());
    long code = 0;
    if (RunClientSelection(0, LoadPardovalString(IDS_SELECT_BYR), &code, connection, options, parent) != IDOK)
        return 0;
    MarvoSql* sql = Use(connection);
    sChoiceAnalytic client;
    if (!ReadOpen(client, kClientsBYR, code, sql)) {
        NotFound(parent, kClientsBYR, code);
        return 2;
    }
    // Nothing in the record is written before this point, so a cancelled or failed selection
    // leaves it untouched.
    record->id = code;
    CopyField(record->name, client.AnalyticName);
    record->bankCode = client.RelationAnCode1;
    CopyField(record->account, Part(client, 1));
    CopyField(record->unp, Part(client, 2));
    CopyField(record->cbu, Part(client, 3));
    // Overwritten first, so that the caller's old text does not stay when the purpose is missing
    // or closed.
    CopyField(record->purpose, "");
    sChoiceAnalytic purpose;
    if (ReadOpen(purpose, kPurposesBYR, code, sql)) CopyField(record->purpose, Part(purpose, 1));
    return 1;
}

long CClientDict::SelectClientVAL(sClientVAL* record, CWnd* parent, MarvoSql* connection,
                                  const char* options) {
    if (!record) return 2;
    CModuleResourceManage resources(PardovalInstance());
    long code = 0;
    if (RunClientSelection(1, LoadPardovalString(IDS_SELECT_VAL), &code, connection, options, parent) != IDOK)
        return 2;
    MarvoSql* sql = Use(connection);
    sChoiceAnalytic client;
    if (!ReadOpen(client, kClientsVAL, code, sql)) {
        NotFound(parent, kClientsVAL, code);
        return 2;
    }
    record->id = code;
    CopyField(record->name, Part(client, 1));
    // Mirrors BuildVAL: the account is the code's name, and the client's name comes from part 1.
    CopyField(record->account, client.AnalyticName);
    CopyField(record->unp, Part(client, 2));
    CopyField(record->inn, Part(client, 3));
    CopyField(record->bankName, Part(client, 4));
    CopyField(record->correspondent, Part(client, 5));
    // The size set by the caller decides how much is filled: below 1000 the record ends with
    // correspondent, and from 1512 it has room for the purpose too.
    if (record->size >= kClientVALShortSize) {
        CopyField(record->corrBankCode, Part(client, 6));
        char account[33] = {};
        CopyField(account, Part(client, 7));
        CopyField(record->corrAccount, account);
        CopyField(record->bankCode, Part(client, 8));
    }
    if (record->size >= kClientVALSize) {
        CopyField(record->purpose, "");
        sChoiceAnalytic purpose;
        if (ReadOpen(purpose, kPurposesVAL, code, sql)) CopyField(record->purpose, Part(purpose, 1));
    }
    return 1;
}
