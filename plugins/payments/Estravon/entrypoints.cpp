// Estravon: the rouble payment request (query type 29). The journal loads it
// by the module name of the type and calls these entry points; no exception
// leaves one of them.
#include <exception>
#include <vector>

#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "form.h"
#include "form_ids.h"
#include "squery.h"
#include "plugins/payments/common/guardedentry.h"

using CLIENT_SQUERY::sQuery;
using payments::ShowUnexpected;

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                                   CWnd* parent) {
    // The account is not tested with the other pointers, because the form copes without one. The
    // answer for a missing pointer is 2, the same value that is handed to the guard.
    return payments::GuardEntry(estravon::Instance, "NewEditQuery", 2, [&] {
        if (!params || !id || !status) return 2;
        return estravon::RunRequestForm(mode, params, account, id, status, parent);
    });
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    // What the form writes back stays here.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    return payments::GuardEntry(estravon::Instance, "CheckQuery", estravon::kRefused, [&] {
        // A null record is answered as a refusal, without a message.
        return query ? estravon::CheckRequest(*query, parent) : estravon::kRefused;
    });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery* query, CWnd*) {
    // Created before the try block, so the plug-in's resources stay in force in the handler as
    // well.
    CModuleResourceManage resources(estravon::Instance());
    try {
        return query ? estravon::PrefDelRequest(*query) : 0;
    } catch (...) {
        // The text goes into the query, since this entry point shows no box; control then falls
        // through to the answer 0, which refuses the deletion.
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefDelQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(estravon::Instance());
    try {
        if (query) estravon::PostDelRequest(*query, parent);
    } catch (...) {
        // There is no result to return, so the only way to report the failure is to show it.
        ShowUnexpected("PostDelQuery");
    }
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery* query, int newState, CWnd*) {
    CModuleResourceManage resources(estravon::Instance());
    try {
        return query ? estravon::PrefStateRequest(*query, newState) : 0;
    } catch (...) {
        // Same pattern as in PrefDelQuery: the reason is left in the query and 0 refuses the
        // change.
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

// Nothing has to follow a change of state; the entry point only has to exist.
ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
