// The check of an application to sell currency on the over-the-counter market
// on its query record alone, and the values it completes for print and the bank.
#pragma once
#include <functional>

#include "querytype.h"
#include "squery.h"

class CWnd;

namespace iscavorn {

constexpr long kQueryType = 313;
constexpr int kRefused = -11;

sQueryType& SaleInQueryType();

// The application-type choice (1 chosen, 0 not, -1 the chooser is missing).
using ChooseCode = std::function<int(CWnd* parent, long type, long& code)>;

// form: non-zero when the form's OK asks (no question for a missing
// application type, no settlement date computed).
int CheckSaleIn(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int form, const ChooseCode& choose);

} // namespace iscavorn
