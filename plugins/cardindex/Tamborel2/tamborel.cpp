// Tamborel2: the recall of a payment demand that lies in the card index
// (query type 94). The journal calls the form's exports and CheckQuery.
#include "plugins/cardindex/common/recallappmodule.h"
#include "tamborelcheck.h"

CARDINDEX_RECALL_APP_MODULE(tamborel, Tamborel, 94)
