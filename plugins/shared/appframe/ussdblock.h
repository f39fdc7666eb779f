// What the USSD-bank applications share: the general block (client, UNP
// and the settlement account the bank's settings name), the employee block
// with its fields, and the employee's checks: names, both phones normalised
// to "+375 " and nine digits, the mobile operator among the codes of
// analytic type 6053, and the client bank's BIC into "MFO1".
#pragma once
#include "appdialog.h"
#include "controls/mirandel/teledit.h"

namespace orn::appframe::ussd {

// The employee's parameters, in the order the forms read and write them.
extern const char* const kEmployeeParams[7];

// The dialog of a USSD-bank application: the general block, and the
// employee block when the form has it.
class CUssdDialog : public CAppDialog {
public:
    CUssdDialog(const PluginInfo& plugin, int mode, std::vector<CParam>* params, Account* account, long* id,
                long* status, CWnd* parent, bool employee)
        : CAppDialog(plugin, 132, mode, params, account, id, status, parent), m_hasEmployee(employee) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitShownValues() override;
    void ReadParams(ParamReader& r) override;
    void WriteParams(ParamWriter& w) override;
    ParamWriter::Variant WriteVariant() const override { return ParamWriter::Variant::Collected; }
    std::vector<std::pair<const char*, int>> TextFields() const override;

    bool m_hasEmployee;
    CString m_unp;
    CString m_employee[7];
    StrEdit m_employeeEdits[5];
    TelEdit m_phoneEdits[2];
};

// The walk's part of the employee block: takes the parameter when it is
// one of the block's ("MFO1" emptied and kept). false for any other name.
struct EmployeeWalk {
    CString values[7];
    sInputParam* phones[2] = {};
    sInputParam* mfo1 = nullptr;
    bool Take(sInputParam& p);
};

// Checks 2 to 7 of the employee block (the date is the caller's);
// kPassed, or the refusal shown.
long CheckEmployee(CheckRun& run, EmployeeWalk& walk);
// "MFO1", when the query has it: the BIC of the client's bank.
void FillBankCode(sInputParam* mfo1);

} // namespace orn::appframe::ussd
