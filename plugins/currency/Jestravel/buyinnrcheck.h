// The check of a non-resident's application to buy currency on the
// over-the-counter market on its query record alone, the question it asks for
// a missing application type, and the values it completes for print and the
// bank's copy.
#pragma once
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace jestravel {

constexpr long kQueryType = 333;
constexpr int kRefused = -11;

sQueryType& BuyInNRQueryType();

// fill: non-zero from CheckQuery, which may compute a missing settlement date.
// 1 when valid, -11 after showing the refusal; control is the form's control
// to focus (-1 when none).
int CheckBuyInNR(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int fill);

} // namespace jestravel
