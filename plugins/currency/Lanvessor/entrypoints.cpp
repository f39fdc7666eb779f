// Lanvessor: the currency operation information (query type 252). The
// journal asks its check here.
#include "check.h"
#include "pluginlib/entrypoints.h"

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, spare = -1;
    return lanvessor::CheckQueryInternal(query, parent, &control, &spare);
}
