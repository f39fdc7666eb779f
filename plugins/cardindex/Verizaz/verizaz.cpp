// Verizaz: the pre-acceptance application (query type 42). The journal calls
// AddEditQuery for the form and CheckQuery for a stored application; the
// module offers nothing else.
#include "plugins/cardindex/common/kindmodule.h"

CARDINDEX_KIND_MODULE(
    sPreAcceptKind, 42, false,
    "просит оплачивать платежные требования, подлежащие исполнению банком в день поступления:",
    "просит оплачивать платежные требования, подлежащие исполнению банком на %d день:", 300, 30)
