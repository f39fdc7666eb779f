// The working hours of the trade point: a start and an end time for each day
// of the week, kept in the parameter "_TableWorkTime" as cells "Time<n>=HH:MM~"
// (n = 2 * day for the start, 2 * day + 1 for the end; day 0 is Sunday).
#pragma once
#include <vector>

#include "platform/win/cstring.h"

namespace brellis {

// Start and end, each empty or four digits HHMM.
struct sWorkDay {
    CString Start, End;
};
constexpr int kWeekDays = 7;

CString WorkTimeToText(const std::vector<sWorkDay>& days);
// Fills the seven days from the text; cells that are not "Time<n>" of a day
// or hold no time of four digits are passed over. False when the text does
// not read as a table (its cells are kept as far as they read).
bool WorkTimeFromText(const char* text, std::vector<sWorkDay>& days);
// The first day, Sunday to Saturday, with a start and no end or the other way
// round, as the refusal's text; empty when every day has both or neither.
CString CheckWorkTime(const char* text);
// A time cell's value as typed (the digits of "HH:MM", a blank for an
// unfilled place): empty when it is valid, else the message.
CString ValidateTimeCell(const CString& value);

} // namespace brellis
