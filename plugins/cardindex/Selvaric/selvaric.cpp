// Selvaric: the recall of settlement documents that lie in the card index
// (query type 189). The journal calls the form's exports and CheckQuery.
#include "plugins/cardindex/common/recallappmodule.h"
#include "selvariccheck.h"

CARDINDEX_RECALL_APP_MODULE(selvaric, Selvaric, 189)
