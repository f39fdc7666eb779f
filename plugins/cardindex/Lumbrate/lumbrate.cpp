// Lumbrate: the currency pre-acceptance application (query type 142). The journal calls
// AddEditQuery for the form and CheckQuery for a stored application; the
// module offers nothing else.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "plugins/cardindex/common/preaccept.h"

namespace {

HINSTANCE Resources();

const cardindex::sPreAcceptKind kKind{
    142,
    true,
    "Платежные требования, подлежащие исполнению банком в день поступления:",
    "Платежные требования, подлежащие исполнению банком на %d день:",
    25,
    15,
    Resources};

const orn::res::Table g_resources = cardindex::PreAcceptResources(kKind);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

HINSTANCE Resources() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return cardindex::RunPreAcceptForm(kKind, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(Resources());
    int control = -1, second = -1;
    return cardindex::CheckPreAccept(kKind, query, parent, &control, &second, 0);
}
