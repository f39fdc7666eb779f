// Kilmorant: the foreign-trade receipt document (query type 155). The
// journal asks its check here.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/entrypoints.h"

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, page = -1;
    return kilmorant::CheckQueryInternal(query, parent, &control, &page);
}
