/*
 * Runs the query's parameters through a fixed chain of rules and stops at the first that fails, so
 * the order of the rules decides which fault the user sees. Each rule reads its value by name from
 * the query and hands the report the form control to point at. The same pass also rewrites
 * parameters in the caller's query, so a refused query can come back changed.
 */
#include "quellincheck.h"

#include <cstdlib>

#include "checkmsg.h"
#include "platform/win/exceptions.h"
#include "core/carbonel/iban.h"
#include "plugins/requests/common/acquiringcheck.h"

namespace quellin {

namespace {

// Pairs a parameter that must not be empty with the form control named in the refusal.
struct Rule {
    const char* name;
    int control;
};

// Rules 3 to 12, after the date and the account; an empty value is refused.
const Rule kEntityRules[] = {{"ClientName", 1005}, {"ClientAddress", 1005}, {"ClientPhone", 1008},
                             {"Email", 1011},      {"EmailKelvaro", 1031},  {"FirmName", 1006},
                             {"FirmPhone", 1009},  {"FirmAddress", 1007},   {"BankName", 1014},
                             {"MFO", 1015}};

// The cells of the key persons share one grid, hence one control id. The founder's position is
// absent because its cell cannot be filled, and the chief accountant is optional.
const Rule kPersonRules[] = {{"FIOOsn", 1100},  {"PaspOsn", 1100}, {"AddrOsn", 1100}, {"FIODir", 1100},
                             {"PostDir", 1100}, {"PaspDir", 1100}, {"AddrDir", 1100}};

} // namespace

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
    if (!query) return acquiring::kRefused;
    return orn::checkmsg::Guard("CheckQuery", acquiring::kRefused, [&]() -> int {
        acquiring::CheckReport report(kQueryType, owner, control);
        if (sInputParam* version = acquiring::FindQueryParam(*query, "Version")) version->Value = "2";
        const auto value = [&](const char* name) { return acquiring::QueryValue(*query, name); };
        if (value("Date").IsEmpty()) return report.NotSet("Date", 1003);
        if (IBAN(value("ClientAcc").GetString()).IsEmpty()) return report.NotSet("ClientAcc", 1012);
        for (const Rule& r : kEntityRules)
            if (value(r.name).IsEmpty()) return report.NotSet(r.name, r.control);
        if (sInputParam* mfo = acquiring::FindQueryParam(*query, "MFO"))
            mfo->Value = acquiring::BankCodeToBic(mfo->Value);
        if (value("ConnFace").IsEmpty()) return report.NotSet("ConnFace", 1017);
        if (value("ConnPhone").IsEmpty()) return report.NotSet("ConnPhone", 1018);
        const CString activity = value("ActivityType");
        // "0" is what the form stores when no box is ticked.
        if (activity.IsEmpty() || activity == "0") return report.NotSet("ActivityType", 1103);
        if (value("Product").IsEmpty()) return report.NotSet("Product", 1023);
        if (acquiring::ZeroOrBelowAmount(value("ExpectedValue"))) return report.NotSet("ExpectedValue", 1115);
        for (const Rule& r : kPersonRules)
            if (value(r.name).IsEmpty()) return report.NotSet(r.name, r.control);
        // Comes last because the list belongs to an accepted query: 65 gives the names for bits 0
        // and 6, joined by a comma.
        if (sInputParam* print = acquiring::FindQueryParam(*query, "ActivityTypePrint"))
            print->Value = acquiring::ActivityPrint(std::atol(activity.GetString()));
        return 1;
    });
}

} // namespace quellin
