// The check of the card contract application (types 253 and 241) and its
// print cells.
#pragma once
#include "squery.h"

class CWnd;

namespace istrane {

constexpr long kQueryType = 253;
constexpr long kOldQueryType = 241;

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace istrane
