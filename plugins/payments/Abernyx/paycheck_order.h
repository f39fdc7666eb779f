// The payment order check: the one routine that decides whether a rouble
// payment order is acceptable, for the form's OK and for CheckQuery alike. It
// works on the query's parameters, normalises some in place and shows its
// messages over the parent window; no form is needed.
#pragma once

class CWnd;
class IBAN;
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
// CheckQuery checks a copy of the caller's order. An imported order is read
// without its salary list link and with the purpose the list put in cut off
// ("DopParam"): that reading is the check's own, so the checked copy takes
// back the caller's "RefSalaryID", "DopParam" and, where "DopParam" cut it,
// the purpose; what else the check filled in or the user answered stays.
void KeepCallersLinkAndPurpose(const CLIENT_SQUERY::sQuery& caller, CLIENT_SQUERY::sQuery& checked);

// Whether a bank (its code; 0 and -1 name none and count as taking part)
// takes part in the urgent payment system. A failed read is shown and counts
// as not taking part.
bool IsBankInBis(long bankCode);
// What an urgent payment is: -3 below the large-payment sum, -2 to a bank
// outside the urgent system, 1 to a budget payee, -1 otherwise.
long ClassifyUrgentPayment(double amount, const IBAN& payee, long bankCode);
// The purpose code of a payment (0 none). The urgent flag is carried for the
// callers' sake: the code follows the amount, the payee and its bank alone.
long CalcNaznCode(long urgent, double amount, const IBAN& payee, long bankCode, long ownerBankKind);
// A budget payment code against the budget code directory (chapter and
// article are digits 2-3 and 4-5 of the code written "%05d"): the
// procedure's result, -10 for a code it does not know; any other failure is
// shown. 0 without a connection.
long CheckBudgetPayCode(long code);

} // namespace abernyx

// Sent by the check to its parent window with the address of an int that
// starts at 0: the payment order's form sets it to 1, so the check words its
// questions for a user at the form rather than for an import.
#define WM_PAYORDER_FORM (WM_USER + 0x100)
