// Brovanic: the recall of an application to buy or to sell currency (query
// type 360). The journal calls AddEditQuery for the form and CheckQuery for a
// stored recall.
#include "recalldlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

const currency::DealPlugin brovanic::kRecallForm{.templateId = IDD_RECALL,
                                                 .queryType = kQueryType,
                                                 .refused = kRefused,
                                                 .resources = ResourceModule,
                                                 .type = RecallQueryType,
                                                 .checkPlace = "CBrovanicDlg::CheckQueryInternal",
                                                 .check = CheckRecall};

ORN_DEAL_ENTRY_POINTS(CBrovanicDlg, brovanic::ResourceModule)
