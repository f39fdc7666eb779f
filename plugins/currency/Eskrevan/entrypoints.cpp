// Eskrevan: the application of a non-resident to buy currency on the exchange
// (query type 354). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application.
#include "buyoutnrdlg.h"
#include "plugins/currency/common/dealentries.h"

ORN_DEAL_ENTRY_POINTS(CBuyOutNRDlg, nullptr)
