// The check of a list of current accounts in other banks on its query
// record alone: each row as the account dialog checks it and its currency
// against its ISO letters; a passing check normalises the document date and
// writes the print values "Banner" and "Version".
#pragma once
#include "squery.h"

class CWnd;

namespace pastrel {

// 1 passed; -11 after showing the refusal (in a box owned by parent).
// control names the form's control (1054 for the table), spare is -1, row
// the number of a refused row (from 1; 0 when none).
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace pastrel
