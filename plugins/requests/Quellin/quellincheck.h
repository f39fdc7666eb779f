// The check of an acquiring application for mobile terminals (query type
// 262) on its query record alone: the form's OK and CheckQuery both run it.
#pragma once
#include "squery.h"

class CWnd;

namespace quellin {

constexpr long kQueryType = 262;

// 1 when the query passes (its activity print value is then filled); -11
// after showing the one refusal in a box owned by owner, with control set to
// the form's control that holds the fault. "Version" becomes "2" either way,
// and a bank code of fewer than four characters becomes the bank's BIC once
// the rules before the contact person have passed.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);

} // namespace quellin
