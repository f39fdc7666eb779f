// Brovanic: the recall of an application to buy or to sell currency (query
// type 360). The journal calls AddEditQuery for the form and CheckQuery for a
// stored recall.
#include "recalldlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

ORN_DEAL_ENTRY_POINTS(CBrovanicDlg, brovanic::ResourceModule)
