// Dravilon: the application to buy currency on the over-the-counter market
// (query type 312). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application.
#include "buyindlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin dravilon::kBuyInForm{.templateId = IDD_BUYIN,
                                                .queryType = kQueryType,
                                                .refused = kRefused,
                                                .resources = ResourceModule,
                                                .type = BuyInQueryType,
                                                .checkPlace = "CBuyInDlg::CheckQueryInternal",
                                                .modalResources = true};

ORN_DEAL_ENTRY_POINTS(CBuyInDlg, nullptr, 0)
