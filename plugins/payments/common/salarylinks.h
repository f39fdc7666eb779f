// A payment order attached to a salary list (query type 61, bank editions 1,
// 17 and 7) or, in edition 2, to an accrual sheet: before it is deleted the
// list must still allow it, and afterwards the list forgets it. The rouble and
// the currency order share the rules; what differs between them is an option.
#pragma once
#include "platform/win/cstring.h"

namespace CLIENT_SQUERY {
struct sQuery;
}

struct sSalaryLinkOptions {
    // The reason a deletion is refused while the list is prepared for sending
    // or sent (editions 1 and 17).
    CString listSentText;
    // Edition 2 links orders to accrual sheets as edition 7 to its lists.
    bool accrualSheetsInEditionTwo = true;
    // The question before the deletion (edition 7) names the list's ID too.
    bool questionNamesList = true;
    // "No" to that question empties the error text (else it is left as it was).
    bool noEmptiesError = true;
};

// The rouble payment order's rules.
sSalaryLinkOptions PaymentOrderSalaryLinks(const char* listSentText);
// The currency payment order's: no clean-up in edition 1, no accrual sheets,
// the question names the order alone and "No" leaves the error text alone.
sSalaryLinkOptions CurrencyOrderSalaryLinks();

// The value of the first or the last parameter of that name ("" when none),
// and the same read as a decimal number.
CString SalaryLinkParam(const CLIENT_SQUERY::sQuery& q, const char* name, bool last);
long SalaryLinkNumber(const CLIENT_SQUERY::sQuery& q, const char* name, bool last);

// 1 when the order may be deleted in this bank edition; 0 with the reason in
// the query's error text (none after "No" to the question).
int SalaryLinkPrefDel(CLIENT_SQUERY::sQuery& q, int edition, const sSalaryLinkOptions& options);
// After the deletion: the list's links to the order are emptied and the list
// stored again with its status; a list that cannot be loaded is left alone.
void SalaryLinkPostDel(CLIENT_SQUERY::sQuery& q, int edition, const sSalaryLinkOptions& options);
