// The check of a non-resident's application to buy currency on the exchange
// on its query record alone, so that the form's OK and CheckQuery agree, and
// the values it completes for print and the bank's copy.
#pragma once
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace eskrevan {

constexpr long kQueryType = 354;
constexpr int kRefused = -11;

sQueryType& BuyOutNRQueryType();

// 1 when valid, -11 after showing the refusal; control is the form's control
// to focus (-1 when none).
int CheckBuyOutNR(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

} // namespace eskrevan
