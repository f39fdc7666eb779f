// Quennel: the recall of an application for acceptance over the client's
// rouble accounts (query type 118). The journal calls AddEditQuery for the form
// and CheckQuery for a stored recall; the module offers nothing else.
#include "plugins/cardindex/common/kindmodule.h"

CARDINDEX_KIND_MODULE(sAcceptRecallKind, 118, false, "Отзыв заявления на акцепт (рубли) : ", "рубли")
