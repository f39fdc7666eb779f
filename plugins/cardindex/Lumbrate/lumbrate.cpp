// Lumbrate: the currency pre-acceptance application (query type 142). The journal calls
// AddEditQuery for the form and CheckQuery for a stored application; the
// module offers nothing else.
#include "plugins/cardindex/common/kindmodule.h"

CARDINDEX_KIND_MODULE(sPreAcceptKind, 142, true,
                      "Платежные требования, подлежащие исполнению банком в день поступления:",
                      "Платежные требования, подлежащие исполнению банком на %d день:", 25, 15)
