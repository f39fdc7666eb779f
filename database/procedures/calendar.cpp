// The bank's working-day calendar: the settlement date of a currency deal is
// the working day that lies a number of working days after the application's.
// Saturdays and Sundays are days off unless the table Calendar makes them
// working days; the table can likewise make a weekday a holiday.
#include <chrono>
#include <cstdio>
#include <string>

#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

bool CalendarParseDay(const std::string& text, sys_days& day) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return false;
    const year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!ymd.ok()) return false;
    day = sys_days(ymd);
    return true;
}

std::string CalendarDayText(sys_days day) {
    const year_month_day ymd(day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

bool CalendarIsWorkDay(Database& db, sys_days day) {
    Statement st(db, "SELECT IsWork FROM Calendar WHERE Day = ?");
    st.Bind(1, CalendarDayText(day));
    if (st.Step()) return st.Long(0) != 0;
    const unsigned weekday = std::chrono::weekday(day).c_encoding(); // 0 Sunday
    return weekday != 0 && weekday != 6;
}

// @Date in, @ColDays in (0: the date itself when it is a working day, else
// the next one; n: the n-th working day after the date), @DateNext out; the
// date comes back as a row too, for callers that bind the result.
long CalendarGetWorkDay(Call& c) {
    sys_days day;
    if (!CalendarParseDay(c.Text("Date").substr(0, 10), day)) return kBadValue;
    const int64_t count = c.Long("ColDays", 0);
    if (count < 0 || count > 366) return kBadValue;
    // A year of days off in a row is no calendar: stop there.
    int guard = 0;
    while (!CalendarIsWorkDay(c.Db(), day)) {
        day += std::chrono::days(1);
        if (++guard > 366) return kBadValue;
    }
    for (int64_t n = 0; n < count; ++n) {
        do {
            day += std::chrono::days(1);
            if (++guard > 800) return kBadValue;
        } while (!CalendarIsWorkDay(c.Db(), day));
    }
    const std::string text = CalendarDayText(day) + " 00:00:00.000";
    c.SetOutput("DateNext", Value(text));
    c.NewResult().rows.push_back({Value(text)});
    return kOk;
}

struct CalendarRegistrar {
    CalendarRegistrar() {
        Catalogue::Instance().Register("CalendarGetWorkDay", CalendarGetWorkDay, Access::Read,
                                       rights::Everyone());
    }
} g_calendarRegistrar;

} // namespace

} // namespace orn::db
