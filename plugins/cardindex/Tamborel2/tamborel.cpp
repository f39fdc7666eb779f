// Tamborel2: the recall of a payment demand that lies in the card index
// (query type 94). The journal calls the form's exports and CheckQuery.
#include "entrypoints.h"
#include "plugins/cardindex/common/recallapp.h"
#include "plugins/cardindex/common/resources.h"
#include "core/tevrand/moduleresource.h"
#include "tamborelcheck.h"

namespace {

const orn::res::Table g_resources = cardindex::AppResources(cardindex::Layout::Tamborel);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

const cardindex::sAppKind kTamborel{cardindex::Layout::Tamborel, 94, tamborel::CheckQueryInternal};

} // namespace

HINSTANCE tamborel::Resources() {
    return orn::res::ModuleOfTable(&g_resources);
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // The form works on copies: a new application's ID is not handed back.
    CModuleResourceManage resources(tamborel::Resources());
    return cardindex::RunRecallApp(kTamborel, mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    CModuleResourceManage resources(tamborel::Resources());
    return cardindex::RunRecallApp(kTamborel, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return tamborel::CheckQueryInternal(query, parent, nullptr, nullptr);
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}
ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}
ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}
ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
