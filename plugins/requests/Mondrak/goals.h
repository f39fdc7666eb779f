// The application to withdraw cash without a window: its spending-goal rows
// and their table text, the roles of the goals in the goal dictionary, and
// the check of an application on its query record with the values it fills
// for print.
#pragma once
#include <vector>

#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "squery.h"

class CWnd;

namespace mondrak {

constexpr long kQueryType = 147;
constexpr int kRefused = -11;
// The goal whose amounts together may not exceed 100 base values.
extern const char* const kLimitedGoal;
// The valid characters of the representative's document series.
extern const char* const kSeriesChars;

// One spending goal of the table.
struct sGoalRow {
    long AnCode = -1; // code of analytic type 1149; -1 none chosen
    long Code = 0;    // reporting code: 2040, 2044, 2053 (2050 in older rows)
    CString Goal;     // the goal as printed
    Money Amount;
    long Month = -1; // 1..12 for the goals with a wage period, else -1
    long Year = -1;
};
using GoalRows = std::vector<sGoalRow>;

// An amount of the table: kept to kopecks after the denomination, to whole
// roubles before it; and its text as the table and the grid show it.
Money TableAmount(const Money& amount, bool denominated);
CString AmountText(const Money& amount, bool denominated);

// The table text of the rows, "AnCode=..~Code=..~Goal=..~Month=..~Year=..~Amount=..~"
// a row; false (the text incomplete) when a goal holds the cell end "~".
bool RowsToText(const GoalRows& rows, bool denominated, CString& text);

// The rows of a stored table text as the form reads them: a row takes over
// the previous row's values it does not repeat; amounts as TableAmount; for
// a table older than version 2 the goal code is found again from the goal
// text (names: the goal dictionary in its order). False when the text does
// not read whole: the rows read until then are kept.
bool TextToRows(const char* text, bool denominated, long version, const std::vector<CString>& names,
                GoalRows& rows);

// The goal dictionary's layout: true when its code 7 is the payroll fund
// ("ФОТ"), which moves every later goal one code up.
bool PayrollFundLayout();

// The roles of goal codes in a layout.
struct GoalRoles {
    bool payrollFund = false;
    bool IsWage(long goal) const { return goal == 1; }
    bool HasPeriod(long goal) const { return goal == 1 || goal == 2 || goal == 3 || goal == 5 || goal == 6; }
    long Limited() const { return payrollFund ? 10 : 9; }
    long Other() const { return payrollFund ? 15 : 14; }
    // 2040, 2044 or 2053 for a goal of the table; 0 for a goal outside it.
    long ReportingCode(long goal) const;
};

// The goal text of a row as the row dialog composes it.
CString ComposeGoal(const GoalRoles& roles, long goal, const CString& name, const CString& wageKind,
                    long month, long year, const CString& other);

// The check of an application: 1 accepted, with its payment sequence, table
// and series normalised and its print values filled; kRefused after the one
// refusal was shown in a box owned by owner, control naming the form's
// control to focus.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);

} // namespace mondrak
