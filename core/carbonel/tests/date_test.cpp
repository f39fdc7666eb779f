/*
 * Exercises the Date class, which holds a day number counted from 1 January 1900 and a time of day
 * in ticks. The checks go from building and validating values through writing and reading texts to
 * calendar arithmetic, the clock and layout scopes. The current layout, the separators and the
 * tick rate are process-wide state, so a fixture puts them back around each test. Many
 * expectations are written as text in layout 46, which shows the whole date and time, so one
 * comparison covers both halves of the value.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "date.h"
#include "platform/win/clock.h"
#include "platform/win/cstring.h"

namespace {

// Takes the layout as an int so that tests can loop over the numbers. The buffer is not
// initialised, and ToStr writes nothing for a non-empty date in a layout outside 0..51, so call
// this with such a layout only for the empty date.
CString Str(const Date& d, int layout) {
    char buf[Date::StrSize];
    return CString(d.ToStr(buf, static_cast<sDateFormat>(layout)));
}

// Goes through Reset instead of the three-part constructor because Reset also accepts 0, 0, 0 with
// a time, which gives a time without a date. Day and month are cut to a byte on the way: 257 would
// arrive as 1, so out-of-range days cannot be tested through here.
Date At(int day, int month, long year, long hour, long minute, long second) {
    Date d(0L);
    d.Reset(static_cast<unsigned char>(day), static_cast<unsigned char>(month), year, hour, minute, second);
    return d;
}

// Every test starts and ends with the default layout and separators.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Runs before and after the test body. Google Test calls TearDown even when a fatal assertion
    // ends the test early, so changed separators or a changed tick rate do not leak into the next
    // test.
    static void Reset() {
        Date::SetFormat(DATE_DDMMYYYY);
        Date::SetSeparator('.');
        Date::SetTimeSeparator(':');
        // 300 ticks make a second; the tick counts expected below depend on this value.
        g_CountMilliSec = 300;
    }
};

TEST_F(DateTest, DayNumbersAndValidity) {
    EXPECT_EQ(0, Date(1, 1, 1900).ToLong());
    EXPECT_EQ(1, Date(2, 1, 1900).ToLong());
    // 115 years of 365 days are 41975, the 28 leap days from 1904 to 2012 make 42003, and 63 days
    // from 1 January to 5 March give 42066.
    EXPECT_EQ(42066, Date(5, 3, 2015).ToLong());
    // This is the Julian day number of day 0, so a stored day is its Julian day number less
    // 2415021.
    EXPECT_EQ(2415021, Date::CalcNormal(1, 1, 1900));
    EXPECT_EQ(CString(""), Str(Date(1, 1, 1900), 3)); // 1 January 1900 cannot be told from the empty date
    EXPECT_THROW(Date(31, 12, 1899), DateError);
    EXPECT_NO_THROW(Date(29, 2, 2000));
    // A century year is a leap year only when 400 divides it: 2000 has a 29 February, 1900 has
    // none.
    EXPECT_THROW(Date(29, 2, 1900), DateError);
    EXPECT_NO_THROW(Date(29, 2, 2016));
    EXPECT_THROW(Date(31, 4, 2015), DateError);
    EXPECT_THROW(Date(1, 13, 2015), DateError);
    EXPECT_THROW(Date(0, 1, 2015), DateError);
    EXPECT_THROW(Date(-1L), DateError);
    // Three zeros together mean the empty date, while a zero day beside a real month and year is
    // refused, as two lines above.
    EXPECT_TRUE(Date(0, 0, 0) == Date(0L));
    // The literal 0 is also a null pointer constant, and Date can be built and assigned from text
    // too. This line and the assignments below therefore also check that plain integers compile
    // without ambiguity.
    EXPECT_TRUE(Date(0) == Date(0L));
    EXPECT_EQ(7, Date(7u).ToLong());
    Date n(1L);
    n = static_cast<DWORD>(3);
    EXPECT_EQ(3, n.ToLong());
    n = 0;
    EXPECT_EQ(0, n.ToLong());

    // Day, month and year come back from the day number over a long span.
    for (long n = 0; n < 80000; n += 7) {
        // The last day tried is 79996, in January 2119, so the span crosses both the leap year
        // 2000 and the common year 2100.
        Date d(n);
        EXPECT_EQ(n, Date(d.GetDay(), d.GetMonth(), d.GetYear()).ToLong());
    }
    Date d(5, 3, 2015);
    unsigned char day, month;
    long year;
    d.CalcClassic(day, month, year);
    EXPECT_EQ(5, day);
    EXPECT_EQ(3, month);
    EXPECT_EQ(2015, year);
}

TEST_F(DateTest, TimeFromParts) {
    Date d = At(5, 3, 2015, 14, 5, 9);
    EXPECT_EQ((14 * 3600 + 5 * 60 + 9) * 300, d.TimeToLong());
    EXPECT_EQ(14, d.GetHour());
    EXPECT_EQ(5, d.GetMinute());
    EXPECT_EQ(9, d.GetSecond());

    // A valid date with a bad time: the day is set, the time keeps its value.
    Date e = At(1, 1, 2000, 1, 2, 3);
    EXPECT_THROW(e.Reset(2, 2, 2002, 24, 0, 0), DateError);
    EXPECT_EQ(Date(2, 2, 2002).ToLong(), e.ToLong());
    // 3723 seconds are the 1:02:03 set at the start, so a caller that catches the error holds the
    // new day with the old time.
    EXPECT_EQ(3723 * 300, e.TimeToLong());
    EXPECT_THROW(e.Reset(2, 2, 2002, 0, 60, 0), DateError);
    EXPECT_THROW(e.Reset(2, 2, 2002, 0, 0, 60), DateError);
    EXPECT_THROW(e.Reset(2, 2, 2002, -1, 0, 0), DateError);

    // No date, only a time.
    Date t = At(0, 0, 0, 14, 5, 0);
    EXPECT_EQ(0, t.ToLong());
    EXPECT_EQ(14, t.GetHour());
    Date z = At(0, 0, 0, 0, 0, 0);
    z.ResetEx(0, 0, 0, 0, 0, 0, 500); // the millisecond alone is ignored
    EXPECT_TRUE(z == Date(0L));

    // A millisecond above 1000 is divided by 10 until it is at most 1000.
    Date ms(0L);
    // 1234 becomes 123, and 123 * 300 / 1000 = 36.9 is cut to 36 ticks. Reading those back gives
    // 119, so a millisecond does not survive the round trip exactly at this tick rate.
    ms.ResetEx(5, 3, 2015, 14, 5, 9, 1234);
    EXPECT_EQ((14 * 3600 + 5 * 60 + 9) * 300 + 36, ms.TimeToLong());
    EXPECT_EQ(119, ms.GetMSecond());
    // A last second of the day with a millisecond of 1000 would run into the
    // next day and could never be written: refused when it is set.
    Date edge(5, 3, 2015);
    EXPECT_THROW(edge.ResetEx(5, 3, 2015, 23, 59, 59, 1000), DateError);
    EXPECT_EQ(CString("05.03.2015 00:00:00"), Str(edge, 46));

    // A time of 24 hours or more has no parts.
    Date late(1L);
    // 25920000 ticks are exactly 24 hours. ResetTime accepts them and refuses only the negative
    // value below; the error comes later, when the hour is asked for or the date is written.
    late.ResetTime(24 * 3600 * 300);
    EXPECT_THROW(late.GetHour(), DateError);
    EXPECT_THROW(Str(late, 3), DateError);
    EXPECT_THROW(late.ResetTime(-1), DateError);

    // Setting one part rebuilds the time without its fraction.
    ms.SetMinute(30);
    EXPECT_EQ((14 * 3600 + 30 * 60 + 9) * 300, ms.TimeToLong());
    ms.SetHour(23);
    ms.SetSecond(59);
    EXPECT_EQ(CString("05.03.2015 23:30:59"), Str(ms, 46));
    EXPECT_THROW(ms.SetHour(24), DateError);
    EXPECT_THROW(ms.SetMinute(60), DateError);
    EXPECT_THROW(ms.SetSecond(-1), DateError);
}

TEST_F(DateTest, TickRateOfMilliseconds) {
    // One tick is now one millisecond, so 40 goes in and comes back unchanged, where 300 ticks a
    // second give 39.
    g_CountMilliSec = 1000;
    Date d(0L);
    d.ResetEx(5, 3, 2015, 1, 0, 0, 40);
    EXPECT_EQ(3600 * 1000 + 40, d.TimeToLong());
    EXPECT_EQ(40, d.GetMSecond());
    EXPECT_EQ(CString("05.03.2015 01:00:00.040"), Str(d, 50));
}

TEST_F(DateTest, WritesEveryLayout) {
    Date d(0L);
    d.ResetEx(5, 3, 2015, 4, 5, 9, 40); // 12 ticks, written as 39 milliseconds
    // The index is the layout number, so the order of the entries must follow sDateFormat. Day,
    // month, hour, minute and second all have a single digit here, which makes padded and unpadded
    // layouts differ in every part.
    const char* expected[52] = {"05.03.15",
                                "03.05.15",
                                "15.03.05",
                                "05.03.2015",
                                "03.05.2015",
                                "2015.03.05",
                                "5.3.15",
                                "3.5.15",
                                "15.3.5",
                                "5.03.15",
                                "03.5.15",
                                "15.03.5",
                                "05.3.15",
                                "3.05.15",
                                "15.3.05",
                                "5.3.2015",
                                "3.5.2015",
                                "2015.3.5",
                                "5.03.2015",
                                "03.5.2015",
                                "2015.03.5",
                                "05.3.2015",
                                "3.05.2015",
                                "2015.3.05",
                                "5 марта 2015",
                                "5 марта 2015 г.",
                                "4:5:9",
                                "4:5:09",
                                "4:05:9",
                                "4:05:09",
                                "04:5:9",
                                "04:5:09",
                                "04:05:9",
                                "04:05:09",
                                "4:5",
                                "4:05",
                                "04:5",
                                "04:05",
                                "5.03.15 04:05",
                                "5.03.15 04:05:09",
                                "5.03.2015 04:05:09",
                                "5.03.2015 04:05",
                                "5 марта 2015 г. 04:05:09",
                                "5 марта 2015 г. 04:05",
                                "05.03.15 04:05",
                                "05.03.15 04:05:09",
                                "05.03.2015 04:05:09",
                                "05.03.2015 04:05",
                                "05 марта 2015 г. 04:05:09",
                                "05 марта 2015 г. 04:05",
                                "05.03.2015 04:05:09.039",
                                "5.03.2015 04:05:09.039"};
    for (int f = 0; f <= 51; ++f)
        EXPECT_EQ(CString(expected[f]), Str(d, f)) << f;

    Date afternoon(0L);
    afternoon.ResetEx(5, 3, 2015, 14, 5, 9, 40);
    EXPECT_EQ(CString("5.03.2015 14:05:09.039"), Str(afternoon, 51));
    // Spell writes into the buffer it is given. The temporary string lives to the end of the full
    // expression, long enough for the CString to be built from it.
    EXPECT_EQ(CString("5 марта 2015"), CString(afternoon.Spell(std::string(Date::StrSize, ' ').data())));

    // Other separators; a layout outside 0..51 leaves the buffer alone.
    Date::SetSeparator('/');
    Date::SetTimeSeparator('-');
    EXPECT_EQ(CString("05/03/2015 04-05-09"), Str(d, 46));
    char buf[Date::StrSize] = "unchanged";
    d.ToStr(buf, static_cast<sDateFormat>(52));
    EXPECT_STREQ("unchanged", buf);
    d.ToStr(buf, static_cast<sDateFormat>(-1));
    EXPECT_STREQ("unchanged", buf);
    // The empty date gives an empty text even for a layout outside the range, unlike the two calls
    // above.
    EXPECT_EQ(CString(""), Str(Date(0L), 52));
}

TEST_F(DateTest, ReadsBackEveryReadableLayout) {
    const Date d = At(5, 3, 2015, 4, 5, 9);
    for (int f = 0; f <= 51; ++f) {
        if (f == 24 || f == 25 || f == 42 || f == 43 || f == 48 || f == 49) continue;
        CString text = Str(d, f);
        Date back(text, static_cast<sDateFormat>(f));
        // Texts are compared, not dates, because many layouts drop something. Layout 34 writes
        // "4:5", which reads back without the day and the seconds, yet must give "4:5" again.
        EXPECT_EQ(text, Str(back, f)) << f;
    }
    // Layouts that are not read give the empty date.
    for (int f : {24, 25, 42, 43, 48, 49})
        EXPECT_TRUE(Date(Str(d, f), static_cast<sDateFormat>(f)) == Date(0L)) << f;
    // The millisecond is read and stored in ticks.
    Date ms("05.03.2015 04:05:09.040", DATE_DDMMYYYY_HHMMSS_MS);
    // 40 * 300 / 1000 = 12 ticks.
    EXPECT_EQ((4 * 3600 + 5 * 60 + 9) * 300 + 12, ms.TimeToLong());
}

TEST_F(DateTest, ReadsTexts) {
    // Two-digit years split after 50: "50" is 2050 and "51" is 1951. The layout fixes the order of
    // the parts but not their width, so layout 6, written with two year digits, also reads 1999 in
    // full.
    struct Case {
        const char* text;
        int layout;
        const char* written; // in layout 46, "" for the empty date
    } cases[] = {
        {"12.05.15", 0, "12.05.2015 00:00:00"},
        {"12.05.51", 0, "12.05.1951 00:00:00"},
        {"12.05.50", 0, "12.05.2050 00:00:00"},
        {"12.05.2015", 0, "12.05.2015 00:00:00"}, // a four-digit year stands as it is
        {"12.05.015", 0, "12.05.2015 00:00:00"},  // a year below 100 is two-digit, whatever its zeros
        {"12.05.00000", 0, "12.05.2000 00:00:00"},
        {"12.05.1999", 6, "12.05.1999 00:00:00"},
        {"2015/05/12", 2, "12.05.2015 00:00:00"},
        {"5.10.2015", 15, "05.10.2015 00:00:00"},
        {"10-5-2015", 16, "05.10.2015 00:00:00"}, // any one character between the numbers
        {"  ..  ", 3, ""},
        {"", 3, ""},
        {"abc", 3, ""}, // nothing read: all zero, the empty date
        {"14:05", 37, "01.01.1900 14:05:00"},
        {"5.03.2015 14:05", 41, "05.03.2015 14:05:00"},
        {"05.03.15 14:05:09", 45, "05.03.2015 14:05:09"},
        {"5.03.2015 14", 41, "05.03.2015 14:00:00"}, // the minute missing stays 0
    };
    // Whatever layout reads the text, layout 46 writes it, so parts that were not in the text show
    // up as zero. A time alone is day 0 with a time and therefore shows 01.01.1900.
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.written), Str(Date(c.text, static_cast<sDateFormat>(c.layout)), 46)) << c.text;

    Date t("14:05", DATE_HHMM);
    // Day 0 with a time is not the empty date. That is why the same day number writes 01.01.1900
    // here but an empty text for Date(1, 1, 1900).
    EXPECT_EQ(0, t.ToLong());
    EXPECT_EQ(14, t.GetHour());
    EXPECT_EQ(CString("01.01.1900"), Str(t, 3)); // a time alone writes the first day

    // Texts that hold numbers but give no valid date throw, in contrast to blank or wordy texts,
    // which give the empty date. A missing year is refused, although a year written as zeros is
    // 2000. Month 261 guards against a cut to a byte as well, since 261 - 256 = 5 would pass as
    // May.
    struct Bad {
        const char* text;
        int layout;
    } bad[] = {
        {"31.02.2015", 3},
        {"12.05", 3},
        {"12.05.1899", 3},
        {"257.05.2015", 3}, // never read as day 1 (257 cut to a byte)
        {"12.261.2015", 3},
        {"-5.10.2015", 15},
        {"5.03.2015 24:00", 41},
        {"5.03.2015 12:60", 41},
        {"05.03.2015 14:05:09.1000", 50}, // a millisecond of 1000 is a whole second
        {"05.03.2015 14:05:09.10000", 50},
        {" 5 . 10 .2015", 15}, // the blank after 5 is the separator, "." is no number: day 5 alone
    };
    for (const Bad& b : bad)
        EXPECT_THROW(Date(b.text, static_cast<sDateFormat>(b.layout)), DateError) << b.text;

    Date d(5, 3, 2015);
    EXPECT_THROW(d = "31.02.2015", DateError);
    // Assignment takes no layout and reads in the current one, here day, month, year from the
    // fixture. Leading zeros may be missing.
    d = "1.2.2003";
    EXPECT_EQ(CString("01.02.2003"), Str(d, 3));
    d = "  ";
    EXPECT_TRUE(d == Date(0L));
    // The cast picks the text constructor; a null text counts as an empty one.
    EXPECT_TRUE(Date(static_cast<const char*>(nullptr), DATE_DDMMYYYY) == Date(0L));
}

TEST_F(DateTest, PartsAndCalendar) {
    Date d(31, 1, 2015);
    EXPECT_THROW(d.SetDay(32), InvalidDayError);
    EXPECT_THROW(d.SetMonth(13), InvalidMonthError);
    EXPECT_THROW(d.SetMonth(0), InvalidMonthError);
    EXPECT_THROW(d.SetYear(-1), InvalidYearError);
    // The four refused calls left the date as it was.
    EXPECT_EQ(CString("31.01.2015"), Str(d, 3));
    // February 2015 has 28 days, so day 31 lies three days beyond its end and becomes 3 March.
    // AddMonth differs: it stops at the last day of the month.
    d.SetMonth(2); // 31 February runs into March
    EXPECT_EQ(CString("03.03.2015"), Str(d, 3));
    d.SetDay(31);
    d.SetYear(2016);
    EXPECT_EQ(CString("31.03.2016"), Str(d, 3));

    Date leap(29, 2, 2016);
    try {
        // SetYear does not roll over as SetMonth does: 29 February in a common year is refused and
        // the date stays. FAIL returns from the test without throwing a DateError, so the handler
        // below cannot hide a missing exception.
        leap.SetYear(2015);
        FAIL();
    } catch (const DateError&) { // callers catch the base
    }
    EXPECT_EQ(CString("29.02.2016"), Str(leap, 3));
    leap.SetYear(2020);
    EXPECT_EQ(CString("29.02.2020"), Str(leap, 3));
    EXPECT_THROW(Date(30, 4, 2015).SetDay(31), InvalidDayError);

    EXPECT_EQ(1, Date(1, 1, 1900).WeekDay());
    // Weekdays run from 1 for Monday to 7 for Sunday. Day 42066 leaves 3 when divided by 7, and
    // day 0 was a Monday, so 3 + 1 = 4.
    EXPECT_EQ(4, Date(5, 3, 2015).WeekDay()); // a Thursday
    EXPECT_EQ(7, Date(8, 3, 2015).WeekDay());
    // Names are numbered from 1, and a number outside the range gives a null pointer, which
    // callers must check before using it as text.
    EXPECT_EQ(nullptr, Date::DayName(0));
    EXPECT_EQ(nullptr, Date::DayName(8));
    EXPECT_EQ(CString("Воскресенье"), CString(Date::DayName(7)));
    EXPECT_EQ(nullptr, Date::MonthName(13));
    EXPECT_EQ(CString("Сентябрь"), CString(Date::MonthName(9)));

    // The second argument is a leap-year flag, not a year.
    EXPECT_EQ(29, Date::DaysInMonth(2, 1));
    EXPECT_EQ(28, Date::DaysInMonth(2, 0));
    EXPECT_EQ(0, Date::DaysInMonth(13, 0));
    // The result is the place of the month's first day in the year, counted from 1: 31 + 28 + 1 =
    // 60 for March in a common year.
    EXPECT_EQ(60, Date::DaysFromYearBegin(3, 0));
    EXPECT_EQ(61, Date::DaysFromYearBegin(3, 1));
    EXPECT_EQ(32, Date::DaysFromYearBegin(2, 1));
    EXPECT_EQ(0, Date::DaysFromYearBegin(0, 1));
    EXPECT_TRUE(Date(1, 1, 2000).IsLeapYear());
    // With an argument, the year passed is judged, not the year of the object.
    EXPECT_FALSE(Date(1, 1, 2000).IsLeapYear(1900));
    EXPECT_TRUE(Date(1, 1, 2000).IsLeapYear(2016));
    // Returns the century to add to a two-digit year, not the finished year: 50 gets 2000 and 51
    // gets 1900.
    EXPECT_EQ(2000, Date::Add2000(50));
    EXPECT_EQ(1900, Date::Add2000(51));
}

TEST_F(DateTest, AddsMonths) {
    // The day is kept where the target month has it and otherwise cut to that month's last day.
    // Negative counts cross year ends: January 2015 less 13 months is December 2013.
    struct Case {
        int day, month;
        long year;
        long months;
        const char* result;
    } cases[] = {
        {31, 1, 2015, 1, "28.02.2015"},   {31, 3, 2016, -1, "29.02.2016"}, {31, 3, 2015, 1, "30.04.2015"},
        {29, 2, 2016, 12, "28.02.2017"},  {15, 6, 2015, 0, "15.06.2015"},  {15, 11, 2015, 3, "15.02.2016"},
        {15, 1, 2015, -13, "15.12.2013"}, {31, 12, 2015, 2, "29.02.2016"}, {10, 5, 2015, 1200, "10.05.2115"},
    };
    for (const Case& c : cases) {
        Date d = At(c.day, c.month, c.year, 10, 30, 0);
        // The answer is 1 for a count of 0 too, and the time of day must come through unchanged.
        EXPECT_EQ(1, d.AddMonth(c.months));
        EXPECT_EQ(CString(c.result) + " 10:30:00", Str(d, 46)) << c.day << "." << c.month << " " << c.months;
    }
}

TEST_F(DateTest, ArithmeticAndComparison) {
    Date d = At(28, 2, 2015, 10, 0, 0);
    Date r = (d += 1);
    EXPECT_EQ(CString("01.03.2015 10:00:00"), Str(d, 46));
    EXPECT_TRUE(r == d);
    Date post = d++; // the postfix form too answers the changed date
    EXPECT_EQ(CString("02.03.2015 10:00:00"), Str(post, 46));
    --d;
    d -= 2;
    EXPECT_EQ(CString("27.02.2015 10:00:00"), Str(d, 46));
    EXPECT_EQ(CString("01.03.2015 00:00:00"), Str(d + 2L, 46)); // time dropped
    EXPECT_EQ(CString("01.03.2015 00:00:00"), Str(2L + d, 46));
    EXPECT_EQ(CString("25.02.2015 00:00:00"), Str(d - 2L, 46));
    // The minus binds before the comparison: 5 - 10 = -5 is taken as day 5, which equals Date(5L),
    // so the condition yields 5.
    EXPECT_EQ(5, Date(5L) - 10L == Date(5L) ? 5 : 0); // the absolute value of the difference
    EXPECT_EQ(3, Date(3, 3, 2015) - Date(28, 2, 2015));
    // Subtracting two dates counts whole days with a sign and ignores the times, so 23:00 on the
    // later day adds nothing.
    EXPECT_EQ(-3, Date(28, 2, 2015) - At(3, 3, 2015, 23, 0, 0));

    Date morning = At(5, 3, 2015, 9, 0, 0), ten = At(5, 3, 2015, 10, 0, 0);
    EXPECT_TRUE(morning < ten);
    EXPECT_TRUE(ten > morning);
    EXPECT_TRUE(morning <= morning);
    EXPECT_TRUE(morning != ten);
    EXPECT_TRUE(Date(4, 3, 2015) < morning);
    // Between: from the first date and time up to the start of the last day.
    EXPECT_EQ(0, ten.Between(Date(1, 3, 2015), At(5, 3, 2015, 23, 0, 0)));
    EXPECT_EQ(1, Date(5, 3, 2015).Between(Date(1, 3, 2015), At(5, 3, 2015, 23, 0, 0)));
    EXPECT_EQ(1, ten.Between(ten, Date(6, 3, 2015)));
    EXPECT_EQ(0, morning.Between(ten, Date(6, 3, 2015)));
}

TEST_F(DateTest, WritesEveryDateWithinTheBuffer) {
    Date extreme(2147483647L);
    // This is 25919999 ticks, the last one before 24 hours. One more and the time would have no
    // parts to write.
    extreme.ResetTime(86399L * 300 + 299);
    size_t longest = 0;
    for (int f = 0; f <= 51; ++f) {
        // The eight bytes behind the buffer keep their '#' unless ToStr writes too far, and a text
        // running over the end would hit the first of them.
        char buf[Date::StrSize + 8];
        std::memset(buf, '#', sizeof buf);
        extreme.ToStr(buf, static_cast<sDateFormat>(f));
        EXPECT_EQ('#', buf[Date::StrSize]) << f;
        longest = std::max(longest, std::strlen(buf));
    }
    EXPECT_LT(longest, static_cast<size_t>(Date::StrSize));
    // The longest month name in the longest layout.
    EXPECT_EQ(CString("30 сентября 2015 г. 23:59:59"), Str(At(30, 9, 2015, 23, 59, 59), 48));
    char small[8];
    std::memset(small, '#', sizeof small);
    // The size counts the terminating zero, so 6 leaves room for the five characters "30.09".
    At(30, 9, 2015, 23, 59, 59).ToStr(small, 6, DATE_DDMMYYYY);
    EXPECT_STREQ("30.09", small);
    // The day number is already the largest 32-bit value; adding one must throw instead of
    // wrapping round to a negative day.
    EXPECT_THROW(Date(2147483647L) += 1, DateError);
}

TEST_F(DateTest, NowComesFromTheLayerClock) {
    orn::clock::UseTestClock(1425564309); // 5 March 2015 14:05:09 UTC as local wall time
    // The default constructor takes the current time, not the empty date, so the test clock has to
    // be set before this line.
    Date now;
    orn::clock::UseRealClock();
    SYSTEMTIME st;
    orn::clock::UseTestClock(1425564309);
    // The expected parts come from the same instant through GetLocalTime, so the test holds in
    // whatever time zone it runs.
    GetLocalTime(&st);
    orn::clock::UseRealClock();
    EXPECT_EQ(
        Date(static_cast<unsigned char>(st.wDay), static_cast<unsigned char>(st.wMonth), st.wYear).ToLong(),
        now.ToLong());
    EXPECT_EQ(st.wHour, now.GetHour());
    EXPECT_EQ(st.wSecond, now.GetSecond());
}

TEST_F(DateTest, LayoutFromTheLocale) {
    // The formats use strftime conversions. %D stands for %m/%d/%y and %F for %Y-%m-%d, %e counts
    // as the day like %d, and the E modifier before y is skipped.
    struct Case {
        const char* format;
        int layout;
        char separator;
    } cases[] = {
        {"%d.%m.%Y", 3, '.'}, {"%m/%d/%y", 4, '/'}, {"%Y-%m-%d", 5, '-'},  {"%D", 4, '/'},
        {"%F", 5, '-'},       {"%e/%m/%Y", 3, '/'}, {"%Ey.%m.%d", 5, '.'},
    };
    for (const Case& c : cases) {
        sDateFormat f;
        char sep;
        // Fatal on purpose: f and sep have no initial value, so they must not be compared after a
        // failed call.
        ASSERT_TRUE(carbonel::LayoutFromLocaleFormat(c.format, f, sep)) << c.format;
        EXPECT_EQ(c.layout, f) << c.format;
        EXPECT_EQ(c.separator, sep) << c.format;
    }
    sDateFormat f;
    char sep;
    EXPECT_FALSE(carbonel::LayoutFromLocaleFormat("%A", f, sep));
    EXPECT_FALSE(carbonel::LayoutFromLocaleFormat(nullptr, f, sep));
}

TEST_F(DateTest, ALayoutScopeIsSeenByItsThreadOnly) {
    const Date d(5, 3, 2015);
    CString worker;
    {
        DateLayoutScope scope(DATE_YYYYMMDD, '-');
        EXPECT_EQ(DATE_YYYYMMDD, Date::GetFormat());
        EXPECT_EQ(CString("2015-03-05"), Str(d, Date::Format));
        Date read;
        // Assignment from text follows the scope too; in the fixture's layout this text would not
        // be read as year, month, day.
        read = "2016-02-29";
        EXPECT_EQ(Date(29, 2, 2016).ToLong(), read.ToLong());
        {
            // Scopes nest. When this one ends, the outer scope's layout returns, not the
            // process-wide one.
            DateLayoutScope inner(DATE_MMDDYYYY, '/', '.');
            EXPECT_EQ(CString("03/05/2015"), Str(d, Date::Format));
        }
        EXPECT_EQ(CString("2015-03-05"), Str(d, Date::Format));
        // The mail worker keeps the process-wide layout meanwhile.
        std::thread([&] { worker = Str(d, Date::Format); }).join();
        EXPECT_EQ(DATE_DDMMYYYY, Date::Format.Global());
    }
    EXPECT_EQ(CString("05.03.2015"), worker);
    EXPECT_EQ(CString("05.03.2015"), Str(d, Date::Format));

    // The process-wide setting is seen by every thread.
    Date::SetFormat(DATE_YYYYMMDD);
    Date::SetSeparator('/');
    std::thread([&] { worker = Str(d, Date::Format); }).join();
    EXPECT_EQ(CString("2015/03/05"), worker);
    EXPECT_EQ('/', static_cast<char>(Date::Separator));
}

TEST_F(DateTest, ScopesOnOneThreadNeverReachAnother) {
    std::atomic<bool> stop{false};
    std::thread switcher([&] {
        while (!stop) {
            // Both scopes are opened and closed over and over, so the settings change constantly
            // while the main thread writes its texts.
            DateLayoutScope scope(DATE_YYYYMMDD, '-', '.');
            DateLayoutScope inner(DATE_MMDDYYYY, '/');
        }
    });
    const Date d = At(5, 3, 2015, 4, 5, 9);
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        if (Str(d, Date::Format) != CString("05.03.2015")) ++wrong;
        // The layout is fixed here, so only a separator coming over from the other thread could
        // change this text.
        if (Str(d, 46) != CString("05.03.2015 04:05:09")) ++wrong;
    }
    // Must come before join, or the loop would run on and join would wait for ever. Failures are
    // only counted until then, because a fatal assertion would leave the test with the thread
    // still joinable and end the program.
    stop = true;
    switcher.join();
    EXPECT_EQ(0, wrong);
}

} // namespace
