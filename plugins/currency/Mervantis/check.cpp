#include "check.h"

#include "platform/win/resources/resources.h"

namespace mervantis {

namespace {

const orn::res::Table g_resources = [] { return orn::res::Table(); }();
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

sQueryType& QueryTypeRecord() {
    static sQueryType type;
    return type;
}

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) {
    ftrade::CForeignTradeCheck check(QueryTypeRecord(), kQueryType, Instance());
    return check.Run(query, parent, control, page);
}

} // namespace mervantis
