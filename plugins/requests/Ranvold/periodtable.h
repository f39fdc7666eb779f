// The months of the salary reservation order: the row record, the text of
// "_Table" (pairs "key=value~", five a row: nPP, Month, MonthN, Year,
// Amount) with its reader and writer, the check of a row against the month
// dictionary (analytic type 920) and the window of years around the UTC
// clock's, and the list of months printed as "Period".
#pragma once
#include <vector>

#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

namespace ranvold {

struct sPeriodRow {
    sPeriodRow() = default;
    sPeriodRow(const sPeriodRow&) = default;
    sPeriodRow& operator=(const sPeriodRow&) = default;
    virtual ~sPeriodRow() = default;

    // 1 passes; -1 the month fails, -2 the year fails, with the message in
    // error. A month found in the dictionary takes the dictionary's spelling.
    int Check(CString& error);
    bool IsBlank() const { return Month.IsEmpty() && Year.IsEmpty(); }

    long nPP = 0;
    CString Month;
    int MonthN = 0;
    CString Year;
    Money Amount;
};

using PeriodRows = std::vector<sPeriodRow>;

// The year of the UTC clock: the window of valid years is ten either side.
int UtcYear();

// 1 when the text was read into the rows; 0 when refused: error then holds
// the failing row's message (all rows removed), or is empty for a malformed
// text (the rows read before it stay). An empty text changes nothing.
int ParsePeriodTable(const char* text, PeriodRows* rows, CString& error);
// 1 when the text holds the rows; 0 without rows (the text untouched) or
// when writing failed (the text emptied).
int FormatPeriodTable(const PeriodRows* rows, CString& text);
// "месяц, год; месяц, год" of the rows having both; 0 without rows (the
// text untouched).
int FormatPeriodList(const PeriodRows* rows, CString& text);

} // namespace ranvold
