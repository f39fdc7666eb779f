// The cash order without a window: the bank's cash desks, the currencies an
// order may be in, and the check of an order on its query record with the
// values it fills for print and for the bank.
#pragma once
#include <vector>

#include "platform/win/cstring.h"
#include "squery.h"

class CWnd;

namespace tavisco {

constexpr long kQueryType = 25;
constexpr int kRefused = -11;

// A cash desk of the bank (analytic type 549).
struct sCashDesk {
    long Code = 0;
    CString Name;
    long Centre = 0; // the service centre it belongs to
    CString Address;
};
std::vector<sCashDesk> LoadCashDesks();

// The national currency: 933 after the denomination, else 974.
long NationalCurrency();

// The check of an order: 1 accepted with its print values filled; kRefused
// after the one refusal was shown in a box owned by owner, control naming the
// form's control to focus.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);

} // namespace tavisco
