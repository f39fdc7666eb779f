// Iscavorn: the application to sell currency on the over-the-counter market
// (query type 313). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application.
#include "resource.h"
#include "saleindlg.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin iscavorn::kSaleInForm{.templateId = IDD_SALEIN,
                                                 .queryType = kQueryType,
                                                 .refused = kRefused,
                                                 .resources = ResourceModule,
                                                 .type = SaleInQueryType,
                                                 .checkPlace = "CSaleInDialog::CheckQueryInternal"};

ORN_DEAL_ENTRY_POINTS(CSaleInDialog, iscavorn::ResourceModule, 0)
