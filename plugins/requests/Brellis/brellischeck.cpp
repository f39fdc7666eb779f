/*
 * Decides whether an application record may go on, by reading its parameters as text and stopping
 * at the first one that fails. Three rule tables, run in order, cover the plain tests, and the
 * code between them handles the parameters that depend on one another: the founders, the working
 * hours and the other points of sale. A refusal goes through one report object, which gets the
 * parameter or message together with the control to focus. Only a record that passes every test
 * reaches the last step, which empties the equipment values.
 */
#include "brellischeck.h"

#include <cstdlib>

#include "plugins/requests/common/acquiringcheck.h"
#include "checkmsg.h"
#include "platform/win/exceptions.h"
#include "worktime.h"

namespace brellis {

namespace {

// A rule: the parameter, when it is refused, and the control to focus.
enum class When { Empty, ZeroOrEmpty, ZeroAmount, NoChoice };
// One row of a table: name is the parameter's key in the query, and control is the id on the form
// that is reported with a refusal.
struct Rule {
    const char* name;
    When when;
    int control;
};

// ZeroOrEmpty compares text, so it refuses "0" but not "0.00"; amounts therefore use ZeroAmount.
// NoChoice refuses just "-1", the value the form saves when neither radio button is selected.
bool Fails(const CString& value, When when) {
    switch (when) {
    case When::Empty:
        return value.IsEmpty();
    case When::ZeroOrEmpty:
        return value.IsEmpty() || value == "0";
    case When::ZeroAmount:
        return acquiring::ZeroOrBelowAmount(value);
    case When::NoChoice:
        return value == "-1";
    }
    return false;
}

// Row order decides which fault the user sees first, as the loop returns at the first failing row.
const Rule kHeadRules[] = {
    {"Date", When::Empty, 1003},
    {"FirmName", When::Empty, 1006},
    {"FirmPhone", When::Empty, 1009},
    {"FirmAddress", When::Empty, 1007},
    {"ClientAddress", When::Empty, 1005},
    {"ClientPhone", When::Empty, 1008},
    {"RegCertificate", When::Empty, 1031},
    {"ConnFace", When::Empty, 1017},
    {"ConnPhone", When::Empty, 1018},
    {"FirmAge", When::Empty, 1019},
    {"WorkingYears", When::Empty, 1020},
    {"TrPointsCount", When::Empty, 1021},
    {"ActivityType", When::ZeroOrEmpty, 1103},
    {"Product", When::Empty, 1023},
    {"ExpectedValue", When::ZeroAmount, 1027},
    {"MarvoPercent", When::ZeroAmount, 1028},
    {"BelBanksPercent", When::ZeroAmount, 1029},
    {"ForeignPercent", When::ZeroAmount, 1030},
};

// The eight rows about persons share control 1100, so a missing name, post, passport or address
// leads to the same place.
const Rule kFacesRules[] = {
    {"FIOOsn", When::Empty, 1100},       {"PostOsn", When::Empty, 1100},
    {"PaspOsn", When::Empty, 1100},      {"AddrOsn", When::Empty, 1100},
    {"FIODir", When::Empty, 1100},       {"PostDir", When::Empty, 1100},
    {"PaspDir", When::Empty, 1100},      {"AddrDir", When::Empty, 1100},
    {"OrgOnCheck", When::Empty, 1062},   {"AddrOnCheck", When::Empty, 1063},
    {"PhoneOnCheck", When::Empty, 1064}, {"IsOwnPlace", When::NoChoice, 1079},
    {"WorkersCount", When::Empty, 1067}, {"SumSquare", When::Empty, 1069},
};

// Kept apart from the rows above because the hours and the other points of sale are tested in
// between.
const Rule kTailRules[] = {
    {"Balance", When::ZeroAmount, 1086},
    {"AvgBuyers", When::ZeroOrEmpty, 1087},
    {"YearValue", When::ZeroAmount, 1088},
};

// The form writes the two print marks again on each save, so they have to be emptied after it,
// when the check passes.
const char* const kEquipment[] = {"IsOwnEquipment", "EquipOwnPrint", "EquipTheirPrint"};

} // namespace

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
    // Returns before a report exists, so no message is shown and control is not set.
    if (!query) return acquiring::kRefused;
    return orn::checkmsg::Guard("CheckQuery", acquiring::kRefused, [&]() -> int {
        acquiring::CheckReport report(kQueryType, owner, control);
        if (sInputParam* version = acquiring::FindQueryParam(*query, "Version")) version->Value = "3";
        const auto value = [&](const char* name) { return acquiring::QueryValue(*query, name); };
        for (const Rule& r : kHeadRules)
            if (Fails(value(r.name), r.when)) return report.NotSet(r.name, r.control);
        const CString founders = value("NumFounders");
        // atol gives 0 for empty text or text that does not begin with a number, so "" and "abc"
        // are refused here just like "0"; "2" goes on to the comparison with the founders' lists.
        if (std::atol(founders.GetString()) < 1) return report.NotSet("NumFounders", 1032);
        const CString refusal = acquiring::FoundersCountRefusal(founders, value("FacesInfoPhys"),
                                                                value("FacesInfoUr"), report.Type());
        if (!refusal.IsEmpty()) return report.Refuse(refusal, acquiring::IDC_FOUNDERS_INFO);
        for (const Rule& r : kFacesRules)
            if (Fails(value(r.name), r.when)) return report.NotSet(r.name, r.control);
        const CString hours = CheckWorkTime(value("_TableWorkTime"));
        if (!hours.IsEmpty()) return report.Refuse(hours, 1101);
        const CString others = value("IsOtherTrPoints");
        if (others == "-1") return report.NotSet("IsOtherTrPoints", 1106);
        // The list of other points is required only for the answer "1"; with "0" it may stay
        // empty, and the form then saves it empty.
        if (others == "1" && value("OtherTrPoints").IsEmpty()) return report.NotSet("OtherTrPoints", 1082);
        for (const Rule& r : kTailRules)
            if (Fails(value(r.name), r.when)) return report.NotSet(r.name, r.control);
        // The equipment question is no longer asked: its values are not kept.
        for (const char* name : kEquipment)
            if (sInputParam* p = acquiring::FindQueryParam(*query, name)) p->Value.Empty();
        return 1;
    });
}

} // namespace brellis
