// Cassivel: the application to buy foreign currency on the exchange (query
// type 314). The journal calls AddEditQuery for the form and CheckQuery for a
// stored application.
#include "buyoutdlg.h"
#include "plugins/currency/common/dealentries.h"

ORN_DEAL_ENTRY_POINTS(CBuyOutDlg, nullptr)
