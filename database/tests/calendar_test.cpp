// The bank's working days as the currency deals ask for a settlement date.
#include <gtest/gtest.h>

#include <string>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Answer;
using dbtest::Call;

TEST(Calendar, TheSettlementDayIsCountedInWorkingDays) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    // 2024-03-08 was a holiday on a Friday; Saturday 2024-03-16 a working day.
    ASSERT_EQ(1, Call(sql, "CalendarGetWorkDay", {{"@Date", std::string("2024-03-04")}, {"@ColDays", 0L}}).rc);
    sql.SetLangCmd("INSERT INTO Calendar(Day, IsWork) VALUES ('2024-03-08', 0), ('2024-03-16', 1)");
    ASSERT_EQ(1, sql.ExecProc());
    const struct {
        const char* date;
        long days;
        const char* next;
    } cases[] = {
        {"2024-03-04", 0, "2024-03-04"}, // a Monday is its own working day
        {"2024-03-04", 1, "2024-03-05"},
        {"2024-03-07", 1, "2024-03-11"}, // over the holiday and the weekend
        {"2024-03-09", 0, "2024-03-11"}, // a Saturday off: the next working day
        {"2024-03-15", 1, "2024-03-16"}, // the working Saturday
        {"2024-03-15", 2, "2024-03-18"},
    };
    for (const auto& c : cases) {
        Answer a = Call(sql, "CalendarGetWorkDay", {{"@Date", std::string(c.date) + " 10:30:00.000"}, {"@ColDays", c.days}});
        ASSERT_EQ(1, a.rc) << c.date;
        ASSERT_EQ(1u, a.rows.size()) << c.date;
        EXPECT_EQ(std::string(c.next), a.rows[0][0].substr(0, 10)) << c.date << " + " << c.days;
    }
    EXPECT_NE(1, Call(sql, "CalendarGetWorkDay", {{"@Date", std::string("2024-02-30")}, {"@ColDays", 0L}}).rc);
    EXPECT_NE(1, Call(sql, "CalendarGetWorkDay", {{"@Date", std::string("2024-03-04")}, {"@ColDays", -1L}}).rc);
}

} // namespace
