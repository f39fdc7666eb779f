// The check of an acquiring application for points of sale (query type 260)
// on its query record alone: the form's OK and CheckQuery both run it.
#pragma once
#include "squery.h"

class CWnd;

namespace brellis {

constexpr long kQueryType = 260;

// 1 when the query passes (the hidden equipment values are then emptied);
// -11 after showing the one refusal in a box owned by owner, with control set
// to the form's control that holds the fault. "Version" becomes "3" either way.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);

} // namespace brellis
