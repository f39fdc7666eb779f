// The term code of a loan (analytic type 1004) from its receipt to its end,
// which the currency operation information and the SWIFT transfers both
// derive from their loan dates.
#pragma once

class Date;

// 1 under a month, 2 under a year, 3 under three years, 4 longer; -1 when
// the end is before the receipt. Callers decide what a missing date gives.
int GetLoanTermCode(const Date& end, const Date& begin);
