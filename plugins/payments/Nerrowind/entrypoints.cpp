// The standing order's entry points; this file is compiled into each edition's
// module, which names its edition here. No exception leaves an entry point.
#include <vector>

#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "squery.h"
#include "standing.h"
#include "plugins/payments/common/guardedentry.h"

using CLIENT_SQUERY::sQuery;

namespace {

#ifdef STANDING_ROUBLE_EDITION
const bool g_edition = (standing::SetEdition(standing::kRoubleEdition), true);
#else
const bool g_edition = (standing::SetEdition(standing::kCurrencyEdition), true);
#endif


} // namespace

// The journal's query manager opens forms through NewEditQuery, which gives
// the new ID and status back to it; AddEditQuery keeps them to itself.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return payments::GuardEntry(standing::Instance, "NewEditQuery", 2, [&] {
        if (!params || !id || !status) return 2;
        return standing::RunStandingForm(mode, params, account, id, status, parent);
    });
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    return payments::GuardEntry(nullptr, "CheckQuery", standing::kRefused, [&] {
        int control = -1;
        return query ? standing::CheckStandingOrder(*query, parent, &control) : standing::kRefused;
    });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery* query, int newState, CWnd*) {
    try {
        return query ? standing::PrefState(*query, newState) : 1;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
