// Eskrevan: the application of a non-resident to buy currency on the exchange
// (query type 354). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application.
#include "buyoutnrdlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin eskrevan::kBuyOutNRForm{.templateId = IDD_BUYOUTNR,
                                                   .queryType = kQueryType,
                                                   .refused = kRefused,
                                                   .resources = ResourceModule,
                                                   .type = BuyOutNRQueryType,
                                                   .checkPlace = "CBuyOutNRDlg::CheckQueryInternal",
                                                   .check = CheckBuyOutNR,
                                                   .modalResources = true};

ORN_DEAL_ENTRY_POINTS(CBuyOutNRDlg, nullptr)
