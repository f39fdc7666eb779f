// The check of a recall, the same for the form's OK and for the journal's
// CheckQuery: the values it must carry, the client's account, the order it
// names; on the user's word it takes the order's values over, and it fills
// the amount (or currency) in words and normalises the bank.
#pragma once
#include "recallkind.h"

class CWnd;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace recall {

constexpr int kRefused = -11;

// The check on a record: 1 accepted (the record may have been completed),
// kRefused after the reason was shown (nothing is shown after the user
// declined to take the order's values). control: the control to focus, -1
// none. Runs with the plug-in's resources and the wait cursor; an exception
// inside is logged, shown and refused.
int CheckQueryInternal(const sRecallKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);

} // namespace recall
