// The whole of a payment order recall plug-in (Pyrrelin, Quistral, Rondelvar,
// Sablewin) but its kind's values: the resource table registered for the
// module, and the journal's AddEditQuery and CheckQuery on the shared form
// and check. The module offers nothing else.
#pragma once
#include "pluginlib/entrypoints.h"
#include "plugins/payments/common/recallform.h"
#include "plugins/payments/common/recallresources.h"

namespace recall {
// Text 5 of every recall: the client's account list could not be read.
inline constexpr const char* kAccountsNotRead =
    "Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте перезапустить "
    "программу заново и попробовать ещё раз.";
} // namespace recall

// The arguments are the sRecallKind's fields up to text7; the macro supplies
// the resources.
#define PAYMENTS_RECALL_MODULE(...)                                                                          \
    namespace {                                                                                              \
    HINSTANCE Resources();                                                                                   \
    const recall::sRecallKind kKind{__VA_ARGS__, Resources};                                                 \
    const orn::res::Table g_resources = recall::RecallResources(kKind);                                      \
    const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);                             \
    HINSTANCE Resources() {                                                                                  \
        return orn::res::ModuleOfTable(&g_resources);                                                        \
    }                                                                                                        \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account*, long id,             \
                                       long status, CWnd* parent) {                                          \
        return recall::RunRecallForm(kKind, mode, params, id, status, parent);                               \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        return recall::CheckRecallQuery(kKind, query, parent);                                               \
    }
