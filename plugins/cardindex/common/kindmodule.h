// The whole of a plug-in that is one kind of the family's shared forms: its
// resource table registered for the module, and the journal's entry points
// handing the kind to the shared form and check. Verizaz and Lumbrate are the
// pre-acceptance kinds, Quennel and Quenmoril the acceptance recalls, Selvaric
// and Tamborel2 the card-index recall applications.
#pragma once
#include "core/tevrand/moduleresource.h"
#include "pluginlib/entrypoints.h"
#include "plugins/cardindex/common/acceptrecall.h"
#include "plugins/cardindex/common/preaccept.h"

namespace cardindex {

inline orn::res::Table KindResources(const sPreAcceptKind& kind) {
    return PreAcceptResources(kind);
}
inline orn::res::Table KindResources(const sAcceptRecallKind& kind) {
    return AcceptRecallResources(kind);
}

inline int RunKindForm(const sPreAcceptKind& kind, int mode, std::vector<CParam>* params, Account* account,
                       long id, long status, CWnd* parent) {
    return RunPreAcceptForm(kind, mode, params, account, id, status, parent);
}
inline int RunKindForm(const sAcceptRecallKind& kind, int mode, std::vector<CParam>* params, Account* account,
                       long id, long status, CWnd* parent) {
    return RunAcceptRecallForm(kind, mode, params, account, id, status, parent);
}

// The journal's check of a stored query: no form to focus, so the control
// the check names is dropped.
inline long CheckKindQuery(const sPreAcceptKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, second = -1;
    return CheckPreAccept(kind, query, parent, &control, &second, 0);
}
inline long CheckKindQuery(const sAcceptRecallKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, second = -1;
    return CheckAcceptRecall(kind, query, parent, &control, &second);
}

} // namespace cardindex

// KindType is sPreAcceptKind or sAcceptRecallKind, the rest its fields up to
// the resources, which the macro supplies.
#define CARDINDEX_KIND_MODULE(KindType, ...)                                                                 \
    namespace {                                                                                              \
    HINSTANCE Resources();                                                                                   \
    const cardindex::KindType kKind{__VA_ARGS__, Resources};                                                 \
    const orn::res::Table g_resources = cardindex::KindResources(kKind);                                     \
    const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);                             \
    HINSTANCE Resources() {                                                                                  \
        return orn::res::ModuleOfTable(&g_resources);                                                        \
    }                                                                                                        \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,     \
                                       long status, CWnd* parent) {                                          \
        return cardindex::RunKindForm(kKind, mode, params, account, id, status, parent);                     \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        CModuleResourceManage resources(Resources());                                                        \
        return cardindex::CheckKindQuery(kKind, query, parent);                                              \
    }
