// Quenmoril: the recall of an application for acceptance over the client's
// currency accounts (query type 119). The journal calls AddEditQuery for the form
// and CheckQuery for a stored recall; the module offers nothing else.
#include "entrypoints.h"
#include "core/tevrand/moduleresource.h"
#include "plugins/cardindex/common/acceptrecall.h"

namespace {

HINSTANCE Resources();

const cardindex::sAcceptRecallKind kKind{119, true, "Отзыв заявления на акцепт (валюта) : ", "валюта",
                                         Resources};

const orn::res::Table g_resources = cardindex::AcceptRecallResources(kKind);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

HINSTANCE Resources() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return cardindex::RunAcceptRecallForm(kKind, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(Resources());
    int control = -1, second = -1;
    return cardindex::CheckAcceptRecall(kKind, query, parent, &control, &second);
}
