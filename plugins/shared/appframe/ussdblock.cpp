/*
 * Handles the employee's block of the USSD-bank applications, both in the dialog and in the check
 * of a query. One index runs through the parameter names, control ids and values: 0 to 3 are names
 * and position, 4 and 5 the phones, 6 the e-mail, so the arrays must change together. In a check,
 * EmployeeWalk::Take first gathers the values from the parameter list, and CheckEmployee then
 * judges them.
 */
#include "ussdblock.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "analyticchoice.h"
#include "checkmsg.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"

namespace orn::appframe::ussd {

const char* const kEmployeeParams[7] = {"FaceSerName",  "FaceName",       "FaceSecName", "Post",
                                        "PhoneWorkNum", "PhoneMobileNum", "Email"};

namespace {
// Controls of the employee's parameters, in the same order.
constexpr int kEmployeeIds[7] = {1045, 1046, 1047, 1039, 1022, 1023, 1040};
// The text fields among them (the phones are not limited by a format).
constexpr int kTextIndexes[5] = {0, 1, 2, 3, 6};
} // namespace

void CUssdDialog::DoDataExchange(CDataExchange* pDX) {
    CAppDialog::DoDataExchange(pDX);
    if (Has(1037)) DDX_Text(pDX, 1037, m_unp);
    if (!m_hasEmployee) return;
    // The edits are numbered by their place in kTextIndexes, not by parameter: m_employeeEdits[4]
    // is the e-mail, parameter 6.
    for (int i = 0; i < 5; ++i)
        DDX_Control(pDX, kEmployeeIds[kTextIndexes[i]], m_employeeEdits[i]);
    for (int i = 0; i < 2; ++i)
        DDX_Control(pDX, kEmployeeIds[4 + i], m_phoneEdits[i]);
    for (int i : kTextIndexes)
        DDX_Text(pDX, kEmployeeIds[i], m_employee[i]);
    for (int i = 0; i < 2; ++i)
        DDX_Tel(pDX, kEmployeeIds[4 + i], m_employee[4 + i]);
}

// Replaces the base's version without calling it, so the account field shows the settlement
// account from the settings and not the query's account.
void CUssdDialog::InitShownValues() {
    m_unp = GetPassport()->UNN;
    m_iban = SettlementAccountSetting();
}

void CUssdDialog::ReadParams(ParamReader& r) {
    if (!m_hasEmployee) return;
    for (int i = 0; i < 7; ++i)
        r.Text(kEmployeeParams[i], m_employee[i]);
}

void CUssdDialog::WriteParams(ParamWriter& w) {
    if (!m_hasEmployee) return;
    for (int i = 0; i < 7; ++i)
        w.String(kEmployeeParams[i], m_employee[i]);
}

std::vector<std::pair<const char*, int>> CUssdDialog::TextFields() const {
    std::vector<std::pair<const char*, int>> fields;
    if (m_hasEmployee)
        for (int i : kTextIndexes)
            fields.emplace_back(kEmployeeParams[i], kEmployeeIds[i]);
    return fields;
}

bool EmployeeWalk::Take(sInputParam& p) {
    if (!std::strcmp(p.Name, "MFO1")) {
        // The stored code is dropped here; the pointer lets FillBankCode put a fresh one in later.
        p.Value.Empty();
        mfo1 = &p;
        return true;
    }
    // Stops before the e-mail, which is therefore not taken and gets the answer false.
    for (int i = 0; i < 6; ++i)
        if (!std::strcmp(p.Name, kEmployeeParams[i])) {
            values[i] = p.Value;
            // Points into the caller's list, so the list must not be resized before CheckEmployee
            // has used it.
            if (i >= 4) phones[i - 4] = &p;
            return true;
        }
    return false;
}

long CheckEmployee(CheckRun& run, EmployeeWalk& walk) {
    // A parameter that never came through Take is still empty here and is refused like a blank
    // one. The first failure ends the check.
    for (int i = 0; i < 4; ++i)
        if (walk.values[i].IsEmpty()) return run.Refuse(kEmployeeParams[i], kEmployeeIds[i]);
    CString mobile;
    for (int i = 0; i < 2; ++i) {
        const char* name = kEmployeeParams[4 + i];
        const int control = kEmployeeIds[4 + i];
        if (walk.values[4 + i].IsEmpty()) return run.Refuse(name, control);
        CString formatted, message, hint;
        if (TelEdit::ValidateValue(walk.values[4 + i], formatted, message, hint) != 1)
            return run.RefuseText(orn::checkmsg::ParamNotSet(ParamCaption(name), name, "отсутствует") +
                                      "\r\n\r\n" + message,
                                  control);
        // The formatted number replaces the one in the query; the work phone is already rewritten
        // if the mobile is refused afterwards.
        if (walk.phones[i]) walk.phones[i]->Value = formatted;
        if (i == 1) mobile = formatted;
    }
    // The mobile operator: a code of type 6053 whose first further number is 2 or 3.
    std::vector<sAnalytic> operators;
    LoadAnalyticNames(operators, 6053, MainConnection, 1);
    // The comparison starts at the sixth character of the formatted number.
    const CString digits = mobile.Mid(5);
    for (const sAnalytic& o : operators) {
        if (o.Values[0] != 2 && o.Values[0] != 3) continue;
        char code[16];
        std::snprintf(code, sizeof code, "%d", static_cast<int>(o.AnalyticCode));
        // A match on the beginning is enough: code 29 accepts digits that start with "29". With no
        // suitable code loaded, every number is refused.
        if (std::strncmp(digits, code, std::strlen(code)) == 0) return kPassed;
    }
    CString text;
    text.Format(
        "Значение параметра \"%s\" (%s) должно содержать номер телефона оператора связи Velcom или MTC",
        ParamCaption("PhoneMobileNum").GetString(), "PhoneMobileNum");
    return run.RefuseText(text, 1023);
}

void FillBankCode(sInputParam* mfo1) {
    // Looked up by the last three digits of the number, so 123456789 gives 789; without an MFO1
    // parameter nothing is done.
    if (mfo1) mfo1->Value = CBankDict::GetRealBICByDate(GetGlobalData()->MFO % 1000).c_str();
}

} // namespace orn::appframe::ussd
