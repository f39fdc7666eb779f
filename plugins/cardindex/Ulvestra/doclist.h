// The payment demands of a claimant's application (query type 91) and their
// table parameter "_Table": one row of cells a document, each row closed by
// its sum in words.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

namespace ulvestra {

struct sDocRow {
    CString Name;
    CString Number;
    Date DocDate{0L};
    Money Sum{0.0};
    CString SumInWords;
};

// Complete: name and number not empty after their leading blanks (which are
// removed from the row), a date and an amount other than zero.
bool RowComplete(sDocRow& row);

// Replaces the rows by those of the text; a row is taken at its "DocSumPr".
// False when a date or an amount does not read: the rows before it stay.
bool ParseTable(const char* text, std::vector<sDocRow>& rows);

// Fills each row's sum in words and writes the text of the rows.
CString BuildTable(std::vector<sDocRow>& rows);

// The rows of the text as the check reads them: each row's cells
// ("key=value~"), and whether the row is complete. A row whose date or
// amount does not read is not complete.
struct TableRowCheck {
    CString items;
    bool complete = false;
};
std::vector<TableRowCheck> CheckTable(const char* text);

// An amount is zero when it prints as 0.00.
bool IsZeroAmount(const Money& m);

// A name or number may not hold the table's cell separator "~".
bool CanKeep(const CString& text);

} // namespace ulvestra
