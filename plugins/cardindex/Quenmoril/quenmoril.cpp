// Quenmoril: the recall of an application for acceptance over the client's
// currency accounts (query type 119). The journal calls AddEditQuery for the form
// and CheckQuery for a stored recall; the module offers nothing else.
#include "plugins/cardindex/common/kindmodule.h"

CARDINDEX_KIND_MODULE(sAcceptRecallKind, 119, true, "Отзыв заявления на акцепт (валюта) : ", "валюта")
