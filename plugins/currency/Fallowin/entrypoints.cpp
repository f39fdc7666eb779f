// Fallowin: the application to convert one foreign currency into another
// (query type 331). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application.
#include "conversiondlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin fallowin::kConversionForm{.templateId = IDD_CONVERSION,
                                                     .queryType = kQueryType,
                                                     .refused = kRefused,
                                                     .resources = ResourceModule,
                                                     .type = ConversionQueryType,
                                                     .checkPlace = "CSaleInDialog::CheckQueryInternal",
                                                     .check = CheckConversion};

ORN_DEAL_ENTRY_POINTS(CSaleInDialog, fallowin::ResourceModule)
