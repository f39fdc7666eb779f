// The check of the card issue application (type 254): its rules in order
// with the control each failure names, then the values it derives for the
// print form, the print cells among them.
#pragma once
#include "squery.h"

class CWnd;

namespace perlain {

constexpr long kQueryType = 254;

// 1 when the record passes (its derived values written), else -11 after the
// reason was shown; control receives the form's control to focus (-1 none).
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace perlain
