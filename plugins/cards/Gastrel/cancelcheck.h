// The check of the authorisation cancellation request (type 246): its rules,
// the amounts in words and the print cells of the contract and RBS numbers.
#pragma once
#include "squery.h"

class CWnd;

namespace gastrel {

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace gastrel
