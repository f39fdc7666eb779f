// The period selection of a register, kept in the profile when the register
// settings ask for it, and the period text of titles and prints.
#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "reestr.h"

// Starts a selection with the current month, restores and stores it in the profile, and builds the
// state and period texts. InitPeriodSelFromRegistry and SavePeriodSelToRegistry share one section
// and do nothing unless StoreLastParam is set there. Both use the default date format and the same
// entry names, so a change to one needs the matching change to the other. The account, IBAN and
// currency are not among the stored fields.
sPeriodSel::sPeriodSel() {
    Date today;
    const long year = today.GetYear();
    const unsigned char month = today.GetMonth();
    From = Date(static_cast<unsigned char>(1), month, year);
    // The end is found as the first day of the next month less one day; in December that is 1
    // January of the next year, which gives 31 December.
    To = month == 12 ? Date(static_cast<unsigned char>(1), static_cast<unsigned char>(1), year + 1)
                     : Date(static_cast<unsigned char>(1), static_cast<unsigned char>(month + 1), year);
    To -= 1;
    // The end is moved to the last second of its day, so that documents of that day with a time
    // still fall into the period.
    To.Reset(To.GetDay(), To.GetMonth(), To.GetYear(), 23, 59, 59);
    Month = month;
    Account = ::Account(0L, 0L, 0L);
}

CString ReestrProfileSection() {
    // Two backslashes stand before the library's name, as the settings were
    // always kept.
    const Passport* p = GetPassport();
    // An ID of X1 gives Settings\X1\\Belvorant\. Reading and writing both take the section from
    // here, since another spelling would miss the stored values.
    CString section;
    section.Format("Settings\\%s\\\\Belvorant\\", p ? p->ID : "");
    return section;
}

namespace {

bool KeepsLast(const CString& section) {
    return orn::profile::GetInt(section, "StoreLastParam", 0) != 0;
}

void ReadDate(const CString& section, const char* entry, Date& date) {
    const CString text = orn::profile::GetString(section, entry, "");
    // A missing or empty entry leaves the date that the caller already has, such as the month set
    // by the constructor.
    if (text.IsEmpty()) return;
    // Reset may fail on a damaged entry, so the old date is kept aside and put back; the failure
    // is only logged.
    const Date before = date;
    try {
        date.Reset(text.GetString(), Date::GetFormat());
    } catch (const DateError&) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "sPeriodSel::InitPeriodSelFromRegistry",
                            "Ошибка при преобразовании параметра в тип Date");
        date = before;
    }
}

} // namespace

void sPeriodSel::InitPeriodSelFromRegistry() {
    const CString section = ReestrProfileSection();
    if (!KeepsLast(section)) return;
    Mode = static_cast<long>(orn::profile::GetInt(section, "DateMode", 0));
    // The present Month is the default, so a profile without this entry keeps it.
    Month = static_cast<long>(orn::profile::GetInt(section, "Month", static_cast<int>(Month)));
    ReadDate(section, "DateFrom", From);
    ReadDate(section, "DateTo", To);
    StateMode = static_cast<long>(orn::profile::GetInt(section, "StatusMode", 0));
    States.clear();
    const CString list = orn::profile::GetString(section, "StatusList", "");
    int start = 0;
    // Empty pieces are skipped: "3,,7" gives 3 and 7, and an empty list makes one pass and adds
    // nothing. The last piece has no comma, so the length stands in for it and start then passes
    // the end.
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0) comma = list.GetLength();
        const CString piece = list.Mid(start, comma - start);
        if (!piece.IsEmpty()) States.push_back(std::atol(piece.GetString()));
        start = comma + 1;
    }
    // The cast to int keeps a stored -1, the mark of no type, negative even if the value comes
    // back unsigned.
    QueryType = static_cast<long>(static_cast<int>(orn::profile::GetInt(section, "QueryType", -1)));
}

void sPeriodSel::SavePeriodSelToRegistry() const {
    const CString section = ReestrProfileSection();
    if (!KeepsLast(section)) return;
    char date[Date::StrSize] = {};
    orn::profile::WriteInt(section, "DateMode", static_cast<int>(Mode));
    orn::profile::WriteInt(section, "Month", static_cast<int>(Month));
    // One buffer serves both dates, because each text is written before the next ToStr fills it
    // again.
    orn::profile::WriteString(section, "DateFrom", From.ToStr(date, Date::GetFormat()));
    orn::profile::WriteString(section, "DateTo", To.ToStr(date, Date::GetFormat()));
    orn::profile::WriteInt(section, "StatusMode", static_cast<int>(StateMode));
    CString list;
    for (size_t i = 0; i < States.size(); ++i) {
        CString one;
        // The comma goes before each code but the first, so 3 and 7 are stored as "3,7".
        one.Format(i ? ",%ld" : "%ld", States[i]);
        list += one;
    }
    orn::profile::WriteString(section, "StatusList", list);
    orn::profile::WriteInt(section, "QueryType", static_cast<int>(QueryType));
}

CString ReestrStateText(const std::vector<long>& states) {
    // No states give "-1"; states 3 and 7 give "#3,#7,". The marks on both sides of a code keep
    // "#3," from being found inside "#13,".
    if (states.empty()) return "-1";
    CString text;
    for (long s : states) {
        CString one;
        one.Format("#%ld,", s);
        text += one;
    }
    return text;
}

CString ReestrPeriodText(const Date& from, const Date& to) {
    // A date counts as empty only if its day and its time are both zero. Two empty dates give an
    // empty text.
    auto empty = [](const Date& d) { return d.ToLong() == 0 && d.TimeToLong() == 0; };
    // Two buffers are needed, as both date texts are in use during the same Format call.
    char a[Date::StrSize] = {}, b[Date::StrSize] = {};
    CString text;
    if (!empty(from) && !empty(to)) {
        if (from == to)
            text.Format("ЗА %s", from.ToStr(a, Date::GetFormat()));
        else // the "C" of this text is a Latin letter
            text.Format("ЗА ПЕРИОД C %s ПО %s", from.ToStr(a, DATE_DDMMYYYY), to.ToStr(b, DATE_DDMMYYYY));
    } else if (!empty(from)) {
        text.Format("ЗА ПЕРИОД С %s", from.ToStr(a, DATE_DDMMYYYY));
    } else if (!empty(to)) {
        text.Format("ЗА ПЕРИОД ПО %s", to.ToStr(b, DATE_DDMMYYYY));
    }
    return text;
}

CString ReestrPeriodTextLower(const Date& from, const Date& to) {
    CString text = ReestrPeriodText(from, to);
    text.MakeLower();
    return text;
}
