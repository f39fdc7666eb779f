// Hastelmir: the application to sell foreign currency on the exchange (query
// type 315). The journal calls AddEditQuery for the form and CheckQuery for a
// stored application.
#include "resource.h"
#include "saleoutdlg.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin hastelmir::kSaleOutForm{.templateId = IDD_SALEOUT,
                                                   .queryType = kQueryType,
                                                   .refused = kRefused,
                                                   .resources = ResourceModule,
                                                   .type = SaleOutQueryType,
                                                   .checkPlace = "CSaleOutDialog::CheckQueryInternal",
                                                   .check = CheckSaleOut};

ORN_DEAL_ENTRY_POINTS(CSaleOutDialog, hastelmir::ResourceModule)
