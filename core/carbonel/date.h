// Calendar date with a time of day: a day number (1 January 1900 is day 0) and a count of ticks
// since midnight. Reads and writes the 52 text layouts of sDateFormat.
#pragma once
#include <concepts>
#include <cstddef>

#include "settings.h"
#include "platform/win/sync.h"

// Text layouts 0..51; see Date::ToStr. Every value in that range is a valid layout.
enum sDateFormat : int {
    DATE_DDMMYY = 0,
    DATE_DDMMYYYY = 3,
    DATE_MMDDYYYY = 4,
    DATE_YYYYMMDD = 5,
    DATE_SPELL = 24,
    DATE_HHMMSS = 33,
    DATE_HHMM = 37,
    DATE_DDMMYYYY_HHMMSS = 46,
    DATE_DDMMYYYY_HHMMSS_MS = 50,
    DATE_LAST_FORMAT = 51
};

class DateError {};
class InvalidDayError : public DateError {};
class InvalidMonthError : public DateError {};
class InvalidYearError : public DateError {};
class DateVariantConvertError {};

// An exported entry with no work to do (shares its body with AccountTest).
void DateTest();

// Ticks per second: 300 (a tick is 1/300 second); any other value counts milliseconds.
// Read and written under g_CritObjectDateTime.
extern long g_CountMilliSec;
extern CRITICAL_SECTION g_CritObjectDateTime;

class Date {
public:
    // The process-wide layout and separators. The user-interface thread sets them (SetFormat,
    // SetSeparator, SetTimeSeparator); a thread that needs another layout for a while opens a
    // DateLayoutScope, which no other thread sees. Read them as values: (char)Date::Separator.
    static carbonel::Setting<sDateFormat, carbonel::SlotDateFormat> Format;
    static carbonel::Setting<char, carbonel::SlotDateSeparator> Separator;
    static carbonel::Setting<char, carbonel::SlotTimeSeparator> SepTime;

    Date();                                                  // now, to the second
    Date(unsigned char day, unsigned char month, long year); // throws DateError
    Date(long dayNumber);                                    // throws DateError when negative
    // Any whole number is a day number, so that Date(0) is not taken for a null text.
    template <std::integral I> Date(I dayNumber) : Date(static_cast<long>(dayNumber)) {}
    Date(const char* text, sDateFormat format); // throws DateError
    Date(const Date& other) = default;

    Date& operator=(const Date& other) = default;
    Date& operator=(long dayNumber);
    template <std::integral I> Date& operator=(I dayNumber) {
        return operator=(static_cast<long>(dayNumber));
    }
    Date& operator=(const char* text); // in the layout Date::Format

    void Reset(const Date& other) { *this = other; }
    void Reset(long dayNumber);
    void Reset(unsigned char day, unsigned char month, long year, long hour, long minute, long second);
    void ResetEx(unsigned char day, unsigned char month, long year, long hour, long minute, long second,
                 long millisecond);
    void Reset(const char* text, sDateFormat format);
    void ResetTime(long ticks);
    void ResetZero() { m_day = 0, m_time = 0; }
    void ResetZeroTime() { m_time = 0; }
    void SetCurrent();

    unsigned char GetDay() const;
    unsigned char GetMonth() const;
    long GetYear() const;
    long GetHour() const;   // throws DateError for a time of 24 hours or more
    long GetMinute() const; // likewise
    long GetSecond() const; // likewise
    long GetMSecond() const;
    int WeekDay() const; // 1 Monday .. 7 Sunday
    long ToLong() const { return m_day; }
    long TimeToLong() const { return m_time; }

    void SetDay(unsigned char day);     // InvalidDayError
    void SetMonth(unsigned char month); // InvalidMonthError
    void SetYear(long year);            // InvalidYearError
    void SetHour(long hour);            // DateError
    void SetMinute(long minute);        // DateError
    void SetSecond(long second);        // DateError

    int IsLeapYear(long year = 0) const;
    static int DaysInMonth(unsigned char month, int leap);
    static int DaysFromYearBegin(unsigned char month, int leap);
    static const char* DayName(unsigned char day);
    static const char* MonthName(unsigned char month);
    static long CalcNormal(unsigned char day, unsigned char month, long year);
    void CalcClassic(unsigned char& day, unsigned char& month, long& year) const;
    long CalcTime(long hour, long minute, long second);
    void CalcClassicTime(long& hour, long& minute, long& second) const; // throws DateError from 24 hours
    static long Add2000(long year);

    static void SetSeparator(char c);
    static void SetTimeSeparator(char c);
    static void SetFormat(sDateFormat format);
    static char GetSeparator();
    static char GetTimeSeparator();
    static sDateFormat GetFormat();

    // Writes the date in a layout and returns the buffer; the empty date gives the empty text, a
    // layout outside 0..51 leaves the buffer as it was. The buffer holds at least StrSize
    // characters: every layout of every date fits, and no more is ever written.
    enum { StrSize = 32 };
    char* ToStr(char* buffer, sDateFormat format) const;
    // The same into a buffer of the given size (cut to fit, always terminated).
    char* ToStr(char* buffer, size_t size, sDateFormat format) const;
    char* Spell(char* buffer) const { return ToStr(buffer, DATE_SPELL); }

    bool operator==(const Date& o) const { return m_day == o.m_day && m_time == o.m_time; }
    bool operator!=(const Date& o) const { return !operator==(o); }
    bool operator<(const Date& o) const { return m_day != o.m_day ? m_day < o.m_day : m_time < o.m_time; }
    bool operator>(const Date& o) const { return o < *this; }
    bool operator<=(const Date& o) const { return !(o < *this); }
    bool operator>=(const Date& o) const { return !(*this < o); }

    // Change the day number, keep the time, answer the changed date (the postfix forms too).
    Date operator+=(long days);
    Date operator-=(long days);
    Date operator++();
    Date operator++(int);
    Date operator--();
    Date operator--(int);
    // Days between the two dates, times ignored.
    long operator-(const Date& other) const { return static_cast<long>(m_day) - other.m_day; }

    // At or after first, and at or before the start of last's day.
    int Between(const Date& first, const Date& last) const;
    int AddMonth(long months);

private:
    void SetDayNumber(long long dayNumber);
    void SetParts(long long day, long long month, long long year, long long hour, long long minute,
                  long long second, long long millisecond, bool withMillisecond);
    void Parts(long& hour, long& minute, long& second, long& fraction) const;

    int m_day = 0;
    int m_time = 0;
};

Date operator+(const Date& date, long days);
Date operator+(long days, const Date& date);
Date operator-(const Date& date, long days);

// For the length of a scope this thread reads and writes dates in this layout and with these
// separators; other threads keep the process-wide ones. Scopes nest.
class DateLayoutScope {
public:
    DateLayoutScope(sDateFormat format, char separator);
    DateLayoutScope(sDateFormat format, char separator, char timeSeparator);
    ~DateLayoutScope();
    DateLayoutScope(const DateLayoutScope&) = delete;
    DateLayoutScope& operator=(const DateLayoutScope&) = delete;

private:
    int m_format;
    int m_separator;
    int m_timeSeparator;
};

namespace carbonel {
// The layout (3, 4 or 5) and separator of a locale's date format ("%d.%m.%Y"); false when the
// order of day, month and year cannot be told.
bool LayoutFromLocaleFormat(const char* dateFormat, sDateFormat& format, char& separator);
} // namespace carbonel
