// The check of the card lock request (type 248) and its print cells.
#pragma once
#include "squery.h"

class CWnd;

namespace jorvale {

constexpr long kQueryType = 248;

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace jorvale
