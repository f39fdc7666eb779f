// Selvaric: the recall of settlement documents that lie in the card index
// (query type 189). The journal calls the form's exports and CheckQuery.
#include "entrypoints.h"
#include "plugins/cardindex/common/recallapp.h"
#include "plugins/cardindex/common/resources.h"
#include "core/tevrand/moduleresource.h"
#include "selvariccheck.h"

namespace {

const orn::res::Table g_resources = cardindex::AppResources(cardindex::Layout::Selvaric);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

const cardindex::sAppKind kSelvaric{cardindex::Layout::Selvaric, 189, selvaric::CheckQueryInternal};

} // namespace

HINSTANCE selvaric::Resources() {
    return orn::res::ModuleOfTable(&g_resources);
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // The form works on copies: a new application's ID is not handed back.
    CModuleResourceManage resources(selvaric::Resources());
    return cardindex::RunRecallApp(kSelvaric, mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    CModuleResourceManage resources(selvaric::Resources());
    return cardindex::RunRecallApp(kSelvaric, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return selvaric::CheckQueryInternal(query, parent, nullptr, nullptr);
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}
ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}
ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}
ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
