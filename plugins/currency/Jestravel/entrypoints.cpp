// Jestravel: the application of a non-resident to buy currency on the
// over-the-counter market (query type 333). The journal calls AddEditQuery
// for the form and CheckQuery for a stored application.
#include "buyinnrdlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin jestravel::kBuyInNRForm{.templateId = IDD_BUYINNR,
                                                   .queryType = kQueryType,
                                                   .refused = kRefused,
                                                   .resources = ResourceModule,
                                                   .type = BuyInNRQueryType,
                                                   .checkPlace = "CBuyInNRDlg::CheckQueryInternal",
                                                   .modalResources = true};

ORN_DEAL_ENTRY_POINTS(CBuyInNRDlg, nullptr, 1)
