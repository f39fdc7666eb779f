// Cassivel: the application to buy foreign currency on the exchange (query
// type 314). The journal calls AddEditQuery for the form and CheckQuery for a
// stored application.
#include "buyoutdlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin cassivel::kBuyOutForm{.templateId = IDD_BUYOUT,
                                                 .queryType = kQueryType,
                                                 .refused = kRefused,
                                                 .resources = ResourceModule,
                                                 .type = BuyOutQueryType,
                                                 .checkPlace = "CBuyOutDlg::CheckQueryInternal",
                                                 .check = CheckBuyOutWithDialogs,
                                                 .modalResources = true};

ORN_DEAL_ENTRY_POINTS(CBuyOutDlg, nullptr)
