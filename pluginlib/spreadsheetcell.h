// A value as a cell of a file for a spreadsheet program (CSV).
#pragma once
#include <string>

namespace orn::plug {

// A spreadsheet program runs a cell that starts with "=", "+", "-" or "@" as
// a formula, and one that starts with a tab or a carriage return may become
// one; such a value gets the leading apostrophe that makes the cell text.
// An amount that the program itself formatted (programAmount) stays as it is
// when the whole value is a plain number ("-100.00", "-1 500,25"), so that it
// remains a number; a value from the bank is never one of those.
std::string SpreadsheetCell(const std::string& value, bool programAmount = false);

} // namespace orn::plug
