// The check of the card reissue application (type 255) and the values it
// writes for the print form, its print cells among them.
#pragma once
#include "squery.h"

class CWnd;

namespace calvenor {

constexpr long kQueryType = 255;

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace calvenor
