// Rovantel: shows a paid payment document in a window of its own. The window
// tells the journal view that opened it when it closes (message 1801 with its
// handle), so that the journal can let this module go.
#pragma once
#include "entrypoints.h"

class CWnd;
namespace CLIENT_SQUERY {
class sQuery;
}

// The window showing the query, or null when it cannot be opened.
ORN_PLUGIN_EXPORT CWnd* ViewQuery(CWnd* view, CLIENT_SQUERY::sQuery* query);
