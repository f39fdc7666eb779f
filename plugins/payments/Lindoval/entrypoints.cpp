// Lindoval: the conversion payment order (query type 62). The journal loads
// it by the module name of the type and calls these entry points; no
// exception leaves one of them.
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

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return payments::GuardEntry(lindoval::Instance, "NewEditQuery", 2, [&] {
        if (!params || !id || !status) return 2;
        return lindoval::RunConversionForm(mode, params, account, id, status, parent);
    });
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // What the form writes back stays here.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    return payments::GuardEntry(lindoval::Instance, "CheckQuery", lindoval::kRefused, [&] {
        int control = 0;
        return query ? lindoval::CheckConversionOrder(*query, parent, &control, 1) : lindoval::kRefused;
    });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery* query, int newState, CWnd*) {
    try {
        return query ? lindoval::PrefStateConversion(*query, newState) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
