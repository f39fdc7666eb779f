// Jentravel: the directory of Russian banks by their BIC, class
// "CStdRUSBicForms" of the module "Jentravel.dll", created through the class
// broker. The form chooses a bank in its dialog or looks a BIC up.
#pragma once
#include <cstddef>

#include "platform/win/object.h"

class CWnd;
class MarvoSql;

// The bank record the directory fills: 584 bytes, cleared whole by the caller,
// each text zero-terminated within its span.
struct sRusBankRecord {
    char BIC[21];            // 0: the Russian BIC
    char KorAcc[83];         // 21: correspondent account with the Bank of Russia
    char Name[105];          // 104
    char SettlementType[21]; // 209: short text before the place ("Г", "СТ-ЦА", ...)
    char Settlement[354];    // 230: the place
};
static_assert(sizeof(sRusBankRecord) == 584 && offsetof(sRusBankRecord, Name) == 104 &&
              offsetof(sRusBankRecord, SettlementType) == 209 && offsetof(sRusBankRecord, Settlement) == 230);

class CStdRUSBicForms : public CObject {
public:
    // Two places of the table of operations that the forms do not call.
    virtual long ReservedOperation1() { return 0; }
    virtual long ReservedOperation2() { return 0; }
    // The directory in a modal dialog, the user filtering by what he types:
    // 1 with the chosen bank in the record, any other result when nothing was
    // chosen. out is left as the caller set it.
    virtual long SelectBank(sRusBankRecord* record, long* out, CWnd* parent) = 0;
    // The bank of the record's BIC, without a window: 1 with the record
    // completed when the directory has it; any other result is not found (a
    // database failure answers its code). A null connection means MainConnection.
    virtual long FindBank(sRusBankRecord* record, int* out, CWnd* parent, MarvoSql* connection) = 0;
};
