// Fenwarrow: the currency payment request (query type 229). The journal loads
// it by the module name of the type and calls these entry points; no
// exception leaves one of them.
#include <vector>

#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "form.h"
#include "platform/win/mfc/wnd.h"
#include "squery.h"
#include "plugins/payments/common/guardedentry.h"

using CLIENT_SQUERY::sQuery;
using payments::ShowUnexpected;

// Exposes the plug-in's operations as exported functions that test their pointers, pass the call
// on to the form or the check functions and turn exceptions into a plain result. The opening calls
// share one path, since AddEditQuery forwards to NewEditQuery. In the deletion and state guards a
// null query and an exception both give 0, which refuses the operation.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                                   CWnd* parent) {
    return payments::GuardEntry(fenwarrow::Instance, "NewEditQuery", 2, [&] {
        if (!params || !id || !status) return 2;
        return fenwarrow::RunRequestForm(mode, params, account, id, status, parent);
    });
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    // What the frame writes back stays here.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    // No module instance is passed here, as CheckRequest switches the resources itself.
    return payments::GuardEntry(nullptr, "CheckQuery", fenwarrow::kRefused, [&] {
        return query ? fenwarrow::CheckRequest(*query, parent) : fenwarrow::kRefused;
    });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery* query, CWnd*) {
    CModuleResourceManage resources(fenwarrow::Instance());
    try {
        return query ? fenwarrow::PrefDelRequest(*query) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefDelQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery* query, CWnd* parent) {
    try {
        // The result is dropped because PostDelRequest has already shown a failure, and the
        // deletion itself is over.
        if (query) fenwarrow::PostDelRequest(*query, parent);
    } catch (...) {
        ShowUnexpected("PostDelQuery");
    }
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery* query, int newState, CWnd*) {
    try {
        // With no query there is nothing to attach a reason to, so the refusal is silent.
        return query ? fenwarrow::PrefStateRequest(*query, newState) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

// This type has nothing to do after a state change.
ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
