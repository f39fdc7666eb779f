// The whole of a card-index recall application plug-in (Selvaric, Tamborel2):
// its resource table registered for the module, ns::Resources() that its check
// switches to, and the journal's entry points on the shared form. A deletion
// or a change of state asks nothing of the plug-in.
#pragma once
#include "core/tevrand/moduleresource.h"
#include "pluginlib/entrypoints.h"
#include "plugins/cardindex/common/recallapp.h"
#include "plugins/cardindex/common/resources.h"

#define CARDINDEX_RECALL_APP_MODULE(ns, LayoutName, queryType)                                               \
    namespace {                                                                                              \
    const orn::res::Table g_resources = cardindex::AppResources(cardindex::Layout::LayoutName);              \
    const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);                             \
    const cardindex::sAppKind kKind{cardindex::Layout::LayoutName, queryType, ns::CheckQueryInternal};       \
    }                                                                                                        \
    HINSTANCE ns::Resources() {                                                                              \
        return orn::res::ModuleOfTable(&g_resources);                                                        \
    }                                                                                                        \
    /* The form works on copies: a new application's ID is not handed back. */                               \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,     \
                                       long status, CWnd* parent) {                                          \
        CModuleResourceManage resources(ns::Resources());                                                    \
        return cardindex::RunRecallApp(kKind, mode, params, account, &id, &status, parent);                  \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,    \
                                       long* status, CWnd* parent) {                                         \
        CModuleResourceManage resources(ns::Resources());                                                    \
        return cardindex::RunRecallApp(kKind, mode, params, account, id, status, parent);                    \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        return ns::CheckQueryInternal(query, parent, nullptr, nullptr);                                      \
    }                                                                                                        \
    ORN_PLUGIN_ALLOW_DELETE_AND_STATE()
