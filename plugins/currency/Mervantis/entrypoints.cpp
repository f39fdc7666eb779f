// Mervantis: the foreign-trade payment by a resident (query type 56). The
// journal asks its check here.
#include "check.h"
#include "pluginlib/entrypoints.h"

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, page = -1;
    return mervantis::CheckQueryInternal(query, parent, &control, &page);
}
