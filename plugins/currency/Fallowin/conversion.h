// The conversion of one foreign currency into another: the calculation of the
// missing one of amount, rate and amount received, the rate text, and the
// check of an application on its query record.
#pragma once
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace fallowin {

constexpr long kQueryType = 331;
constexpr int kRefused = -11;

sQueryType& ConversionQueryType();

// direction 0 computes the amount received, 1 the amount, 2 the rate; nothing
// changes for a currency below 1 or the same currency on both sides.
void CalcConversion(long first, long second, Money& amount, double& rate, Money& received, int direction);
// The rate at two decimals at least: 1.5 gives 1.50, 0.123456 stays.
CString FormatRate(double rate);

int CheckConversion(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

} // namespace fallowin
