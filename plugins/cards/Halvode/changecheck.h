// The check of the card limits change application (type 244): the limits
// block's rules with the variant (a card or a contract), the card, the
// contracts and the period, and the values the printed application is laid
// out from.
#pragma once
#include "squery.h"

class CWnd;

namespace halvode {

constexpr long kQueryType = 244;

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace halvode
