// Iverwold: the SWIFT code directory of foreign banks, class "CStdSWIFTForms"
// of the module "Iverwold.dll", created through the class broker. The form
// chooses a bank in its dialog; the check looks a BIC up without one.
#pragma once
#include <cstddef>
#include <cstring>

#include "platform/win/object.h"

class CWnd;
class MarvoSql;

// The bank record the directory fills: a fixed byte layout, each text
// zero-terminated within its span.
struct sSwiftBankRecord {
    char BIC[9];               // 0: bank, country and location code, 8 characters
    char Branch[4];            // 9: branch code, 3 characters ("XXX" the head office)
    char Name[106];            // 13
    char City[36];             // 119: first further part of the name or address
    char Reserved155[5];       // 155
    char Address[106];         // 160: second further part
    char Reserved266[2][71];   // 266, 337
    char Reserved408[5][36];   // 408 ... 552
    char Reserved588[7];       // 588: the first five bytes cleared with the record
    char Reserved595[81];      // 595
    char Reserved676[4];       // 676
};
static_assert(offsetof(sSwiftBankRecord, Branch) == 9 && offsetof(sSwiftBankRecord, Name) == 13 &&
              offsetof(sSwiftBankRecord, City) == 119 && offsetof(sSwiftBankRecord, Address) == 160 &&
              offsetof(sSwiftBankRecord, Reserved588) == 588 && offsetof(sSwiftBankRecord, Reserved676) == 676);

// Empties every text of the record (their first bytes, and the five bytes at
// 588); the other bytes keep their values.
inline void ClearSwiftBankRecord(sSwiftBankRecord& r) {
    r.BIC[0] = r.Branch[0] = r.Name[0] = r.City[0] = r.Reserved155[0] = r.Address[0] = '\0';
    for (auto& t : r.Reserved266)
        t[0] = '\0';
    for (auto& t : r.Reserved408)
        t[0] = '\0';
    std::memset(r.Reserved588, 0, 5);
    r.Reserved595[0] = r.Reserved676[0] = '\0';
}

// The record of a look-up by BIC: cleared, the first 8 characters of the code
// and characters 9 to 11 as the branch ("XXX" when there are none).
inline void SetSwiftBankRecordBIC(sSwiftBankRecord& r, const char* bic) {
    ClearSwiftBankRecord(r);
    const size_t len = bic ? std::strlen(bic) : 0;
    std::memcpy(r.BIC, bic, len < 8 ? len : 8);
    r.BIC[len < 8 ? len : 8] = '\0';
    if (len > 8) {
        const size_t branch = len - 8 < 3 ? len - 8 : 3;
        std::memcpy(r.Branch, bic + 8, branch);
        r.Branch[branch] = '\0';
    } else {
        std::memcpy(r.Branch, "XXX", 4);
    }
}

class CStdSWIFTForms : public CObject {
public:
    // Two places of the table of operations that the forms do not call.
    virtual long ReservedOperation1() { return 0; }
    virtual long ReservedOperation2() { return 0; }
    // The directory in a modal dialog, the user filtering by what he types:
    // 1 with the chosen bank in the record (cleared by the caller), any other
    // result when nothing was chosen. out is left as the caller set it.
    virtual long SelectBank(sSwiftBankRecord* record, long* out, CWnd* parent) = 0;
    virtual long ReservedOperation3() { return 0; }
    // The bank of the record's BIC and branch (SetSwiftBankRecordBIC): 1 with
    // the record completed when the directory has it; any other result is not
    // found (a database failure answers its code). A null connection means
    // MainConnection; no window is shown.
    virtual long FindBank(sSwiftBankRecord* record, int* out, CWnd* parent, MarvoSql* connection) = 0;
};
