/*
 * Reads the client's residence, location and bank code from the settings records. All three go
 * through ReadSetting, which selects one record by type, code and task, and each falls back to its
 * own default when the read fails or finds nothing.
 */
#include "trustfund.h"

#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"

namespace orn::appframe::trust {

namespace {

// The code of the type (with the task, when one is given): the procedure's
// result, the record filled from a row.
long ReadSetting(sChoiceAnalytic& record, long type, long code, double task, bool closedFirst, bool& found) {
    // The record is emptied before the key is set, so nothing from an earlier read remains.
    record = sChoiceAnalytic();
    record.AnalyticType = type;
    record.AnalyticCode = code;
    if (closedFirst) record.IsOpen = 0;
    found = false;
    return record.Select(task, MainConnection, &found);
}

} // namespace

CString Residence() {
    sChoiceAnalytic setting;
    bool found = false;
    if (ReadSetting(setting, 810, 12, 3810, true, found) != 1 || !found) return "резидент РБ";
    if (!std::strcmp(setting.AnalyticName, "1")) return "резидент РБ";
    if (!std::strcmp(setting.AnalyticName, "2")) return "нерезидент РБ";
    return CString();
}

CString Location() {
    sChoiceAnalytic setting;
    bool found = false;
    if (ReadSetting(setting, 810, 7, 3810, false, found) == 1 && found && setting.IsOpen == 1)
        return setting.AnalyticName;
    return CString();
}

CString BankCode() {
    // Both the key of the lookup and the answer when no open record gives a relation code.
    long code = GetGlobalData()->MFO;
    sChoiceAnalytic bank;
    bool found = false;
    if (ReadSetting(bank, 3, code, 0, true, found) == 1 && found && bank.IsOpen == 1 &&
        bank.RelationAnCode2 != 0)
        code = bank.RelationAnCode2;
    CString text;
    // Shorter codes are padded with zeros: 1234567 becomes "001234567".
    text.Format("%09ld", code);
    return text;
}

} // namespace orn::appframe::trust
