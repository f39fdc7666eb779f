// The check of an application to sell currency on the exchange on its query
// record alone, and the values it completes for print and the bank's copy.
#pragma once
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace hastelmir {

constexpr long kQueryType = 315;
constexpr int kRefused = -11;

sQueryType& SaleOutQueryType();

// 1 when valid, -11 after showing the refusal; control is the form's control
// to focus (-1 when none).
int CheckSaleOut(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

} // namespace hastelmir
