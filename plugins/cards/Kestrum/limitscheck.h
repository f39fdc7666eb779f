// The check of the card limits application (type 243).
#pragma once
#include "squery.h"

class CWnd;

namespace kestrum {

constexpr long kQueryType = 243;

// 1 when the record passes (ValISO written), else -11 after the reason was
// shown; control receives the form's control to focus (-1 none).
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace kestrum
