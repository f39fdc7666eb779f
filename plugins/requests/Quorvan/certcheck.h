// The check of an account use certificate on its query record alone: the
// period, the two account tables and their totals; a passing check writes
// the amounts in display form, their words for print, and both tables
// again from their rows.
#pragma once
#include "squery.h"

class CWnd;

namespace quorvan {

// 1 passed; -11 after showing the refusal in a box owned by parent, control
// then naming the form's control that holds the fault. spare is set to -1.
// strict is the query type when the form's OK asks (the period may then not
// exceed six months) and 0 from CheckQuery.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long strict);

} // namespace quorvan
