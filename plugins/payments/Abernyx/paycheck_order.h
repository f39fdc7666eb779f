// The payment order check: the one routine that decides whether a rouble
// payment order is acceptable, for the form's OK and for CheckQuery alike. It
// works on the query's parameters, normalises some in place and shows its
// messages over the parent window; no form is needed.
#pragma once

class CWnd;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace abernyx {

constexpr long kQueryType = 9;

enum { CHECK_ACCEPTED = 1, CHECK_REFUSED = -11, CHECK_DECLINED = -1 };

// 1 accepted, -11 refused (message shown), -1 the user declined a warning,
// or the treasury payee check's own result. focusControl and focusPage name
// the control that holds the refused value where a rule says so.
// formQueryType is 9 from the form, 0 from CheckQuery; fromExport 1 from
// CheckQuery, 0 from the form.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, long& focusControl, long& focusPage,
                        long formQueryType, long fromExport);

} // namespace abernyx

// Sent by the check to its parent window with the address of an int that
// starts at 0: the payment order's form sets it to 1, so the check words its
// questions for a user at the form rather than for an import.
#define WM_PAYORDER_FORM (WM_USER + 0x100)
