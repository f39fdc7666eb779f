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

// The one writer of a CSV cell: SpreadsheetCell, then the cell in double
// quotes (each quote doubled) when it holds the separator, a quote or a line
// break, so that no value opens a cell or a row of its own.
std::string CsvCell(const std::string& value, bool programAmount = false, char separator = ';');

} // namespace orn::plug
