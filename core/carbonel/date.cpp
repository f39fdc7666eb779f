/*
 * Holds a date as a day number, with 1 January 1900 as day 0, and a time of day as ticks since
 * midnight, and converts both to and from calendar fields and text. Julian and Classic are the two
 * directions of the calendar arithmetic; a TickRate object fixes the tick unit for each time
 * conversion. Reading text goes through LayoutOf, which describes a format code, then ReadNumber
 * for the fields, and ends in SetParts, where the checks are made. Writing goes through Classic,
 * Parts and the same LayoutOf. Layout and separators are shared settings, first taken from the
 * user's locale, which DateLayoutScope overrides for one thread.
 */
#include "date.h"
#include "asciichars.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>

#include "platform/win/clock.h"

// Changing the rate does not convert times already held: m_time is a bare tick count, and each
// reading divides it by the rate in force at that moment.
long g_CountMilliSec = 300;
CRITICAL_SECTION g_CritObjectDateTime;

// These three must stay above s_localeDefaults: objects in one source file are constructed from
// top to bottom, and its constructor assigns Format and Separator.
carbonel::Setting<sDateFormat, carbonel::SlotDateFormat> Date::Format{DATE_DDMMYYYY};
carbonel::Setting<char, carbonel::SlotDateSeparator> Date::Separator{'.'};
carbonel::Setting<char, carbonel::SlotTimeSeparator> Date::SepTime{':'};

namespace {

constexpr long long kDayZero = 2415021; // Julian day number of 1 January 1900
constexpr long long kSecondsPerDay = 86400;

// The tick rate, read under its lock for the length of one conversion.
class TickRate {
public:
    TickRate() {
        EnterCriticalSection(&g_CritObjectDateTime);
        // Zero or a negative value counts as 1000, so the divisions by Rate() elsewhere never
        // divide by zero.
        m_rate = g_CountMilliSec > 0 ? g_CountMilliSec : 1000;
    }
    // The lock lasts as long as the object, so one conversion uses one rate from start to end. It
    // is released too when Parts or SetParts throws DateError.
    ~TickRate() { LeaveCriticalSection(&g_CritObjectDateTime); }
    TickRate(const TickRate&) = delete;
    TickRate& operator=(const TickRate&) = delete;
    long long Rate() const { return m_rate; }
    bool ThreeHundred() const { return m_rate == 300; }

private:
    long long m_rate;
};

bool Leap(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Counts the year from March, so that the leap day comes last and (153 * month + 2) / 5 gives the
// days before each month: 0, 31, 61 and so on. For 1 January 1900 the month becomes 10 and the
// year 1899: 306 + 36159 + 657436 + 1 + 1721119 = 2415021, which is kDayZero. It checks nothing;
// callers pass fields they have tested.
long long Julian(long long day, long long month, long long year) {
    if (month > 2) {
        month -= 3;
    } else {
        month += 9;
        year -= 1;
    }
    return (153 * month + 2) / 5 + (year % 100) * 1461 / 4 + (year / 100) * 146097 / 4 + day + 1721119;
}

// Inverse of Julian after kDayZero is taken off; 693902 is 2415021 - 1721119. Centuries come off
// first (c), then years (y), then months counted from March (m). Day 0 gives c = 18, y = 99, m =
// 10 and day 1, so January, and the year moves on from 1899 to 1900. The divisions truncate, so
// dayNumber + 693902 has to be positive.
void Classic(long long dayNumber, long long& day, long long& month, long long& year) {
    long long a = 4 * (dayNumber + 693902);
    long long c = (a - 1) / 146097;
    long long b = 4 * ((a - 1 - 146097 * c) / 4);
    long long y = (b + 3) / 1461;
    long long e = 5 * ((b + 7 - 1461 * y) / 4);
    long long m = (e - 3) / 153;
    day = (e - 153 * m + 2) / 5;
    year = 100 * c + y;
    if (m <= 9) {
        month = m + 3;
    } else {
        month = m - 9;
        year += 1;
    }
}

bool ValidDate(long long day, long long month, long long year) {
    // The month range is tested before the cast to unsigned char; without that order a month of
    // 257 would pass as 1.
    return year >= 1900 && month >= 1 && month <= 12 && day >= 1 &&
           day <= Date::DaysInMonth(static_cast<unsigned char>(month), Leap(year));
}

bool ValidTime(long long hour, long long minute, long long second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Monday comes first, to match the numbers 1 to 7 that WeekDay returns.
const char* const kDayNames[7] = {"Понедельник", "Вторник", "Среда",      "Четверг",
                                  "Пятница",     "Суббота", "Воскресенье"};
const char* const kMonthNames[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                     "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
// A spelled date needs the genitive after the day number; MonthName returns the nominative from
// the table above.
const char* const kMonthGenitive[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                        "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// ---- the layouts ----

enum Order { DMY, MDY, YMD };
// Numeric covers layouts with a date in figures, with or without a time. Spelled layouts can be
// written but not read: Reset turns any text in them into the empty date.
enum Kind { Numeric, TimeOnly, Spelled };

struct Layout {
    Kind kind;
    bool hasDate;
    Order order;
    int dayWidth, monthWidth, yearWidth; // 1, 2; year 2 or 4
    int timeFields;                      // 0, 2 (h:m), 3 (h:m:s), 4 (h:m:s.ms)
    int hourWidth, minuteWidth, secondWidth;
    bool yearTail; // spelled layouts: " г." after the year
};

// Expects f in 0..51, which both callers test first. The starting value is a two-digit day and
// month, a four-digit year and no time; the numeric cases below change just what differs from it.
Layout LayoutOf(int f) {
    Layout l{Numeric, true, DMY, 2, 2, 4, 0, 2, 2, 2, false};
    if (f <= 23) {
        static const int widths[8][3] = {{2, 2, 2}, {2, 2, 4}, {1, 1, 2}, {1, 2, 2},
                                         {2, 1, 2}, {1, 1, 4}, {1, 2, 4}, {2, 1, 4}};
        // Codes 0 to 23 are eight width sets in three orders each. Code 5 gives g = 1, widths 2,
        // 2, 4, and order 2, so year, month, day.
        int g = f / 3;
        l.order = static_cast<Order>(f % 3);
        l.dayWidth = widths[g][0], l.monthWidth = widths[g][1], l.yearWidth = widths[g][2];
    } else if (f >= 26 && f <= 33) {
        // The low three bits of k choose one or two digits for hour, minute and second. Code 26
        // pads none of them; code 33 has k = 7 and pads all three.
        int k = f - 26;
        l = {TimeOnly, false, DMY, 0, 0, 0, 3, (k & 4) ? 2 : 1, (k & 2) ? 2 : 1, (k & 1) ? 2 : 1, false};
    } else if (f >= 34 && f <= 37) {
        int k = f - 34;
        l = {TimeOnly, false, DMY, 0, 0, 0, 2, (k & 2) ? 2 : 1, (k & 1) ? 2 : 1, 2, false};
    } else {
        switch (f) {
        case 24:
            l = {Spelled, true, DMY, 1, 0, 4, 0, 2, 2, 2, false};
            break;
        case 25:
            l = {Spelled, true, DMY, 1, 0, 4, 0, 2, 2, 2, true};
            break;
        case 42:
            l = {Spelled, true, DMY, 1, 0, 4, 3, 2, 2, 2, true};
            break;
        case 43:
            l = {Spelled, true, DMY, 1, 0, 4, 2, 2, 2, 2, true};
            break;
        case 48:
            l = {Spelled, true, DMY, 2, 0, 4, 3, 2, 2, 2, true};
            break;
        case 49:
            l = {Spelled, true, DMY, 2, 0, 4, 2, 2, 2, 2, true};
            break;
        case 38:
            l.dayWidth = 1, l.yearWidth = 2, l.timeFields = 2;
            break;
        case 39:
            l.dayWidth = 1, l.yearWidth = 2, l.timeFields = 3;
            break;
        case 40:
            l.dayWidth = 1, l.timeFields = 3;
            break;
        case 41:
            l.dayWidth = 1, l.timeFields = 2;
            break;
        case 44:
            l.yearWidth = 2, l.timeFields = 2;
            break;
        case 45:
            l.yearWidth = 2, l.timeFields = 3;
            break;
        case 46:
            l.timeFields = 3;
            break;
        case 47:
            l.timeFields = 2;
            break;
        case 50:
            l.timeFields = 4;
            break;
        case 51:
            l.dayWidth = 1, l.timeFields = 4;
            break;
        }
    }
    return l;
}

void AppendNumber(std::string& out, long long v, int width) {
    char buf[32];
    // The width is a minimum: a longer number is written in full, not cut. Widths 0 and 1 both
    // mean no padding.
    if (width >= 2)
        std::snprintf(buf, sizeof buf, "%0*lld", width, v);
    else
        std::snprintf(buf, sizeof buf, "%lld", v);
    out += buf;
}

// ---- reading ----

using orn::ascii::IsSpace;

// An unsigned number as "%u" reads it: white space first, then digits. A sign makes it a number
// that no date part accepts. Saturates instead of wrapping.
bool ReadNumber(const char*& p, long long& value, int& digits) {
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // On failure the value is left unset, though p may already have moved past white space and a
    // sign.
    if (*p < '0' || *p > '9') return false;
    value = 0, digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits)
        if (value < 1000000000000LL) value = value * 10 + (*p - '0');
    // Makes "-5" too large for any range test instead of letting it pass as 5. "-0" stays 0.
    if (negative && value != 0) value = 1000000000000LL;
    return true;
}

} // namespace

namespace carbonel {

// Leaves format and separator untouched when it returns false. Apart from the order it keeps
// nothing of the field widths: "%d/%m/%y" also gives the layout with a four-digit year.
bool LayoutFromLocaleFormat(const char* dateFormat, sDateFormat& format, char& separator) {
    if (!dateFormat) return false;
    std::string f = dateFormat;
    // Expand the composite conversions.
    for (size_t i; (i = f.find("%D")) != std::string::npos;)
        f.replace(i, 2, "%m/%d/%y");
    for (size_t i; (i = f.find("%F")) != std::string::npos;)
        f.replace(i, 2, "%Y-%m-%d");
    std::string order;
    char sep = 0;
    for (size_t i = 0; i + 1 < f.size(); ++i) {
        if (f[i] != '%') continue;
        size_t j = i + 1;
        // Steps over modifiers and padding flags, so that "%-d" or "%Ey" is recognised by its
        // final letter.
        while (j < f.size() && (f[j] == 'E' || f[j] == 'O' || f[j] == '-' || f[j] == '_' || f[j] == '0'))
            ++j;
        if (j >= f.size()) break;
        char c = f[j];
        if (c == 'd' || c == 'e')
            order += 'D';
        else if (c == 'm' || c == 'b' || c == 'B')
            order += 'M';
        else if (c == 'y' || c == 'Y')
            order += 'Y';
        // Takes the character right after the first date field. In "%a %d/%m/%Y" the space after
        // the weekday is passed over, since order is still empty there, and '/' is taken. Later
        // separators are not compared with it.
        if (order.size() == 1 && !sep && j + 1 < f.size() && f[j + 1] != '%') sep = f[j + 1];
        // Resumes after the conversion letter, so the second sign of "%%" does not start a
        // conversion of its own.
        i = j;
    }
    // The match is exact: a format that lacks one of the three fields or names one twice is
    // refused.
    if (order == "MDY")
        format = DATE_MMDDYYYY;
    else if (order == "DMY")
        format = DATE_DDMMYYYY;
    else if (order == "YMD")
        format = DATE_YYYYMMDD;
    else
        return false;
    separator = sep ? sep : '.';
    return true;
}

} // namespace carbonel

namespace {

// The layout and separator of the user's locale, taken when the library is loaded. The C and
// POSIX locales name no user convention: the defaults stay.
struct LocaleDefaults {
    LocaleDefaults() {
        const char* name = nullptr;
        // The usual precedence of locale variables: the first one that is set and not empty
        // decides, and the others are not looked at even if its locale cannot be loaded.
        for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) {
                name = v;
                break;
            }
        }
        if (!name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
            std::strncmp(name, "C.", 2) == 0)
            return;
        // A separate locale object is used so that the program's global locale stays as it is.
        locale_t loc = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
        if (!loc) return;
        sDateFormat format;
        char separator;
        // The string from nl_langinfo_l belongs to loc, so it has to be used before freelocale.
        if (carbonel::LayoutFromLocaleFormat(nl_langinfo_l(D_FMT, loc), format, separator)) {
            Date::Format = format;
            Date::Separator = separator;
        }
        freelocale(loc);
    }
} s_localeDefaults;

} // namespace

// ---- construction ----

Date::Date() {
    SetCurrent();
}
Date::Date(unsigned char day, unsigned char month, long year) {
    SetParts(day, month, year, 0, 0, 0, 0, false);
}
Date::Date(long dayNumber) {
    Reset(dayNumber);
}
Date::Date(const char* text, sDateFormat format) {
    Reset(text, format);
}

Date& Date::operator=(long dayNumber) {
    Reset(dayNumber);
    return *this;
}

Date& Date::operator=(const char* text) {
    Reset(text, Format);
    return *this;
}

void Date::Reset(long dayNumber) {
    // Refuses negative numbers, although the += and -= operators can take an existing date below
    // day 0.
    if (dayNumber < 0) throw DateError();
    SetDayNumber(dayNumber);
    m_time = 0;
}

void Date::Reset(unsigned char day, unsigned char month, long year, long hour, long minute, long second) {
    SetParts(day, month, year, hour, minute, second, 0, false);
}

void Date::ResetEx(unsigned char day, unsigned char month, long year, long hour, long minute, long second,
                   long millisecond) {
    SetParts(day, month, year, hour, minute, second, millisecond, true);
}

void Date::SetDayNumber(long long dayNumber) {
    // The test comes before the assignment, so a refused number leaves the old day in place.
    if (dayNumber < INT32_MIN || dayNumber > INT32_MAX) throw DateError();
    m_day = static_cast<int>(dayNumber);
}

void Date::SetParts(long long day, long long month, long long year, long long hour, long long minute,
                    long long second, long long millisecond, bool withMillisecond) {
    // Three zeros mean "no date", not an error. Together with a time they give that time on day 0;
    // with a zero time as well they give the empty date, whatever the millisecond.
    const bool noDate = day == 0 && month == 0 && year == 0;
    if (!noDate && !ValidDate(day, month, year)) throw DateError();
    if (noDate) {
        if (hour == 0 && minute == 0 && second == 0) {
            ResetZero();
            return;
        }
        if (!ValidTime(hour, minute, second)) throw DateError();
        m_day = 0;
    } else {
        SetDayNumber(Julian(day, month, year) - kDayZero);
        if (!ValidTime(hour, minute, second)) throw DateError();
    }
    // Midnight is no tick at any rate: the rate is read only for a time of day.
    if (hour == 0 && minute == 0 && second == 0 && (!withMillisecond || millisecond <= 0 || noDate)) {
        m_time = 0;
        return;
    }
    TickRate rate;
    long long ticks = (hour * 3600 + minute * 60 + second) * rate.Rate();
    if (withMillisecond && millisecond > 0 && (hour != 0 || minute != 0 || second != 0 || !noDate)) {
        // Drops trailing digits until at most 1000 is left: 1234 becomes 123. Exactly 1000 is kept
        // and adds a full second.
        while (millisecond > 1000)
            millisecond /= 10;
        // The small excess over 0.3 keeps a product that should be whole from falling just below
        // it and being truncated: 10 ms gives 3.000000003, so 3 ticks.
        ticks += rate.ThreeHundred() ? static_cast<long long>(millisecond * 0.3000000003) : millisecond;
    }
    // A time that runs into the next day could never be written again.
    if (ticks >= static_cast<long long>(kSecondsPerDay) * rate.Rate()) throw DateError();
    m_time = static_cast<int>(ticks);
}

void Date::Reset(const char* text, sDateFormat format) {
    const char sep = Separator;
    if (!text) {
        ResetZero();
        return;
    }
    // An unfilled input mask such as "  .  .    " counts as no date, as does an empty text. A text
    // with any other character goes on to be parsed.
    bool blank = true;
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && *p != sep) blank = false;
    if (blank) {
        ResetZero();
        return;
    }

    const int f = static_cast<int>(format);
    long long day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0, ms = 0;
    if (f < 0 || f > DATE_LAST_FORMAT) {
        ResetZero();
        return;
    }
    const Layout l = LayoutOf(f);
    if (l.kind == Spelled) {
        ResetZero();
        return;
    }
    // The fields in reading order, and after which of them a separator character is skipped.
    long long* fields[7];
    // dateCount is the index at which the time fields begin, or 0 for a time alone; yearIndex
    // stays -1 when the layout has no date.
    int count = 0, dateCount = 0, yearIndex = -1;
    if (l.hasDate) {
        long long* ordered[3][3] = {{&day, &month, &year}, {&month, &day, &year}, {&year, &month, &day}};
        for (long long* x : ordered[l.order]) {
            if (x == &year) yearIndex = count;
            fields[count++] = x;
        }
        dateCount = count;
    }
    if (l.timeFields >= 2) fields[count++] = &hour, fields[count++] = &minute;
    if (l.timeFields >= 3) fields[count++] = &second;
    if (l.timeFields >= 4) fields[count++] = &ms;

    const char* p = text;
    // Tells a typed year from a missing one. In a two-digit layout "12.05" keeps year 0 and is
    // refused by SetParts, where adding a century would have made it 2000.
    bool yearRead = false;
    for (int i = 0; i < count; ++i) {
        // No character is skipped between date and time, because ReadNumber passes over the white
        // space itself. In "12.05.2015 10:30" the two dots and the colon are skipped here, the
        // space there.
        if (i > 0 && i != dateCount) {
            if (!*p) break;
            ++p; // exactly one character of any kind between the numbers of a group
        }
        long long v;
        int digits;
        // Reading stops quietly at the first thing that is no number, and the remaining fields
        // stay 0. So "12.05.2015" in a layout with a time is midnight, while a date cut short
        // fails the checks in SetParts.
        if (!ReadNumber(p, v, digits)) break;
        *fields[i] = v;
        if (i == yearIndex) yearRead = true;
    }
    // A year below 100 stands for 1951..2050, however many digits it was typed
    // with (12.05.015 is 2015); a full year is taken as it stands, so that
    // 12.05.2015 is 2015 in a two-digit layout too.
    if (l.hasDate && l.yearWidth == 2 && yearRead && year < 100) year += Add2000(static_cast<long>(year));
    // A millisecond that is still 1000 once cut to at most four digits is a
    // whole second, not a part of one: such a text is no time.
    if (l.timeFields >= 4) {
        // Works on a copy and cuts as SetParts does. A negative millisecond ends here as well:
        // ReadNumber turns it into 1000000000000, which is cut down to 1000.
        long long cut = ms;
        while (cut > 1000)
            cut /= 10;
        if (cut == 1000) throw DateError();
    }
    SetParts(day, month, year, hour, minute, second, ms, true);
}

void Date::ResetTime(long ticks) {
    // No upper limit of one day is applied here; Parts throws later when such a time is split into
    // hours, minutes and seconds.
    if (ticks < 0 || ticks > INT32_MAX) throw DateError();
    m_time = static_cast<int>(ticks);
}

void Date::SetCurrent() {
    SYSTEMTIME st;
    // The milliseconds of the system clock are not used, so two dates taken within the same second
    // compare equal.
    GetLocalTime(&st);
    SetParts(st.wDay, st.wMonth, st.wYear, st.wHour, st.wMinute, st.wSecond, 0, false);
}

// ---- parts ----

void Date::CalcClassic(unsigned char& day, unsigned char& month, long& year) const {
    long long d, m, y;
    Classic(m_day, d, m, y);
    day = static_cast<unsigned char>(d), month = static_cast<unsigned char>(m), year = static_cast<long>(y);
}

unsigned char Date::GetDay() const {
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    return d;
}

unsigned char Date::GetMonth() const {
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    return m;
}

long Date::GetYear() const {
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    return y;
}

void Date::Parts(long& hour, long& minute, long& second, long& fraction) const {
    TickRate rate;
    // At 300 ticks a second, 13500100 ticks are 45000 seconds with 100 ticks over: 12:30:00 and a
    // fraction of 333 milliseconds.
    long long seconds = m_time / rate.Rate();
    if (seconds >= kSecondsPerDay) throw DateError();
    hour = static_cast<long>(seconds / 3600);
    minute = static_cast<long>(seconds / 60 % 60);
    second = static_cast<long>(seconds % 60);
    long long f = m_time % rate.Rate();
    // The remainder is at most 299 at this rate, which gives 996, so the fraction cannot reach
    // 1000. Truncation makes 3 ticks read as 9 ms.
    fraction = static_cast<long>(rate.ThreeHundred() ? static_cast<long long>(f * 3.33333333) : f);
}

void Date::CalcClassicTime(long& hour, long& minute, long& second) const {
    long fraction;
    Parts(hour, minute, second, fraction);
}

long Date::GetHour() const {
    long h, m, s, f;
    Parts(h, m, s, f);
    return h;
}

long Date::GetMinute() const {
    long h, m, s, f;
    Parts(h, m, s, f);
    return m;
}

long Date::GetSecond() const {
    long h, m, s, f;
    Parts(h, m, s, f);
    return s;
}

long Date::GetMSecond() const {
    TickRate rate;
    // Takes the remainder alone and makes no 24-hour test, so unlike GetHour it does not throw for
    // an over-long time.
    long long f = m_time % rate.Rate();
    return static_cast<long>(rate.ThreeHundred() ? static_cast<long long>(f * 3.33333333) : f);
}

int Date::WeekDay() const {
    // Day 0 was a Monday: 2415022 % 7 is 1, and the last line turns 1 into 1 and 0 into 7 for
    // Sunday.
    long long r = (static_cast<long long>(m_day) + 2415022) % 7;
    // The remainder takes the sign of the day number, so very early days need lifting back into
    // 0..6.
    if (r < 0) r += 7;
    return static_cast<int>((r + 6) % 7 + 1);
}

void Date::SetDay(unsigned char day) {
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    if (day < 1 || day > DaysInMonth(m, Leap(y))) throw InvalidDayError();
    SetDayNumber(Julian(day, m, y) - kDayZero);
}

void Date::SetMonth(unsigned char month) {
    if (month < 1 || month > 12) throw InvalidMonthError();
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    SetDayNumber(Julian(d, month, y) - kDayZero);
}

void Date::SetYear(long year) {
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    // 29 February is refused in a common year, since Julian would otherwise carry it over to 1
    // March.
    if (year < 0 || (d == 29 && m == 2 && !Leap(year))) throw InvalidYearError();
    SetDayNumber(Julian(d, m, year) - kDayZero);
}

void Date::SetHour(long hour) {
    long h, m, s;
    // Splits the time and rebuilds it from whole fields, so the part below one second is lost.
    // SetMinute and SetSecond do the same.
    CalcClassicTime(h, m, s);
    CalcTime(hour, m, s);
}

void Date::SetMinute(long minute) {
    long h, m, s;
    CalcClassicTime(h, m, s);
    CalcTime(h, minute, s);
}

void Date::SetSecond(long second) {
    long h, m, s;
    CalcClassicTime(h, m, s);
    CalcTime(h, m, second);
}

long Date::CalcTime(long hour, long minute, long second) {
    // The fields are checked before m_time is touched, so a refused time leaves the old one. The
    // day number is not changed.
    if (!ValidTime(hour, minute, second)) throw DateError();
    TickRate rate;
    m_time = static_cast<int>((hour * 3600LL + minute * 60LL + second) * rate.Rate());
    return m_time;
}

// ---- calendar ----

int Date::IsLeapYear(long year) const {
    // Year 0, the default argument, stands for the year of this date.
    return Leap(year == 0 ? GetYear() : year);
}

int Date::DaysInMonth(unsigned char month, int leap) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 for an unknown month means that no day can pass a "day <= length" test.
    if (month < 1 || month > 12) return 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int Date::DaysFromYearBegin(unsigned char month, int leap) {
    // Positions in the year counted from 1, not days elapsed: 1 March is 60, or 61 in a leap year.
    static const int first[12] = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    if (month < 1 || month > 12) return 0;
    return first[month - 1] + (month >= 3 && leap ? 1 : 0);
}

const char* Date::DayName(unsigned char day) {
    return day >= 1 && day <= 7 ? kDayNames[day - 1] : nullptr;
}
const char* Date::MonthName(unsigned char month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : nullptr;
}

long Date::CalcNormal(unsigned char day, unsigned char month, long year) {
    // Returns the Julian day number, not the number ToLong gives: 1 January 1900 is 2415021 here
    // and 0 there. The fields are not checked.
    return static_cast<long>(Julian(day, month, year));
}

long Date::Add2000(long year) {
    // Returns the century to add, not the finished year: 50 leads to 2050 and 51 to 1951.
    return year <= 50 ? 2000 : 1900;
}

void Date::SetSeparator(char c) {
    Separator = c;
}
void Date::SetTimeSeparator(char c) {
    SepTime = c;
}
void Date::SetFormat(sDateFormat format) {
    Format = format;
}
char Date::GetSeparator() {
    return Separator;
}
char Date::GetTimeSeparator() {
    return SepTime;
}
sDateFormat Date::GetFormat() {
    return Format;
}

// ---- text ----

char* Date::ToStr(char* buffer, sDateFormat format) const {
    return ToStr(buffer, StrSize, format);
}

char* Date::ToStr(char* buffer, size_t size, sDateFormat format) const {
    if (!buffer || size == 0) return buffer;
    // Midnight on 1 January 1900 has the same two zeros as the empty date, so it is written as an
    // empty text too. This test precedes the layout test, so an empty date clears the buffer for
    // any format.
    if (m_day == 0 && m_time == 0) {
        buffer[0] = '\0';
        return buffer;
    }
    const int f = static_cast<int>(format);
    if (f < 0 || f > DATE_LAST_FORMAT) return buffer;

    long long day, month, year;
    Classic(m_day, day, month, year);
    long hour, minute, second, fraction;
    // Splits the time even for a layout without one, so a time of 24 hours or more throws here,
    // before anything is written to the buffer.
    Parts(hour, minute, second, fraction);
    const char sep = Separator, sepTime = SepTime;
    const Layout l = LayoutOf(f);

    std::string out;
    if (l.kind == Spelled) {
        AppendNumber(out, day, l.dayWidth);
        out += ' ';
        out += kMonthGenitive[month >= 1 && month <= 12 ? month - 1 : 0];
        out += ' ';
        AppendNumber(out, year, 4);
        if (l.yearTail) out += " г.";
    } else if (l.kind == Numeric) {
        auto part = [&](int which) {
            if (which == 0) AppendNumber(out, day, l.dayWidth);
            if (which == 1) AppendNumber(out, month, l.monthWidth);
            if (which == 2) AppendNumber(out, l.yearWidth == 2 ? year % 100 : year, l.yearWidth);
        };
        // The rows follow the values of Order; 0, 1 and 2 are the day, month and year of the
        // lambda above.
        static const int orders[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
        for (int i = 0; i < 3; ++i) {
            if (i) out += sep;
            part(orders[l.order][i]);
        }
    }
    if (l.timeFields >= 2) {
        if (l.kind != TimeOnly) out += ' ';
        AppendNumber(out, hour, l.hourWidth);
        out += sepTime;
        AppendNumber(out, minute, l.minuteWidth);
        if (l.timeFields >= 3) {
            out += sepTime;
            AppendNumber(out, second, l.secondWidth);
        }
        if (l.timeFields >= 4) {
            char ms[16];
            std::snprintf(ms, sizeof ms, ".%03ld", fraction);
            out += ms;
        }
    }
    // Keeps one place for the terminator: with size 5, "12.05.2015" becomes "12.0".
    size_t n = out.size() < size ? out.size() : size - 1;
    std::memcpy(buffer, out.data(), n);
    buffer[n] = '\0';
    return buffer;
}

// ---- arithmetic ----

Date Date::operator+=(long days) {
    // Added in long long, so that a sum beyond int reaches the range test in SetDayNumber instead
    // of wrapping.
    SetDayNumber(static_cast<long long>(m_day) + days);
    return *this;
}
Date Date::operator-=(long days) {
    SetDayNumber(static_cast<long long>(m_day) - days);
    return *this;
}
Date Date::operator++() {
    return operator+=(1);
}
Date Date::operator++(int) {
    return operator+=(1);
}
Date Date::operator--() {
    return operator-=(1);
}
Date Date::operator--(int) {
    return operator-=(1);
}

Date operator+(const Date& date, long days) {
    Date d(date);
    d += days;
    // The sum is a plain day: the time is dropped here, while += on the date itself keeps it.
    d.ResetZeroTime();
    return d;
}

Date operator+(long days, const Date& date) {
    return date + days;
}

Date operator-(const Date& date, long days) {
    long long n = static_cast<long long>(date.ToLong()) - days;
    return Date(static_cast<long>(n < 0 ? -n : n));
}

int Date::Between(const Date& first, const Date& last) const {
    // Works on a copy with the time removed, so 10:00 on the last day already lies outside the
    // period.
    Date lastDay(last);
    lastDay.ResetZeroTime();
    return *this >= first && *this <= lastDay;
}

int Date::AddMonth(long months) {
    unsigned char d, m;
    long y;
    CalcClassic(d, m, y);
    // Counts months from year 0 so that one division handles any carry. 31 January 2015 plus 1
    // gives 24181, so year 2015 and month 2, and the day is cut to 28. The time of day is kept.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
    // Rounds down for negative totals, which keeps month within 1..12: a total of -1 gives year -1
    // and month 12, and is then refused for its year.
    long long year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    long long month = total - year * 12 + 1;
    if (year < 0) throw InvalidYearError();
    long long last = DaysInMonth(static_cast<unsigned char>(month), Leap(year));
    SetDayNumber(Julian(d > last ? last : d, month, year) - kDayZero);
    return 1;
}

// ---- scoped layout ----

DateLayoutScope::DateLayoutScope(sDateFormat format, char separator)
    : DateLayoutScope(format, separator, Date::SepTime) {}

// Each swap installs the new value and keeps the one it replaced, which is what lets scopes nest.
// The casts keep characters above 127 from becoming negative numbers.
DateLayoutScope::DateLayoutScope(sDateFormat format, char separator, char timeSeparator)
    : m_format(carbonel::SwapThreadOverride(carbonel::SlotDateFormat, static_cast<int>(format))),
      m_separator(
          carbonel::SwapThreadOverride(carbonel::SlotDateSeparator, static_cast<unsigned char>(separator))),
      m_timeSeparator(carbonel::SwapThreadOverride(carbonel::SlotTimeSeparator,
                                                   static_cast<unsigned char>(timeSeparator))) {}

// Puts the kept values back, so scopes must end in the reverse order of their opening and on the
// thread that opened them.
DateLayoutScope::~DateLayoutScope() {
    carbonel::SwapThreadOverride(carbonel::SlotTimeSeparator, m_timeSeparator);
    carbonel::SwapThreadOverride(carbonel::SlotDateSeparator, m_separator);
    carbonel::SwapThreadOverride(carbonel::SlotDateFormat, m_format);
}
