// Glendavor: the register of currency receipts subject to mandatory sale
// (query type 217). The journal calls AddEditQuery for the form and
// CheckQuery for a stored register.
#include "glendavordlg.h"
#include "resource.h"
#include "plugins/currency/common/dealentries.h"

ORN_DEAL_ENTRY_POINTS(CGlendavorDialog, glendavor::ResourceModule)
