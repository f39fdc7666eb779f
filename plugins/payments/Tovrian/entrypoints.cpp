// Tovrian's entry points. No exception leaves one of them.
#include <vector>

#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "squery.h"
#include "tovrian.h"
#include "plugins/payments/common/guardedentry.h"

using CLIENT_SQUERY::sQuery;

// The journal's query manager opens forms through NewEditQuery (the new ID
// and status go back to it) and asks the deletion and state entries of every
// plug-in; they allow everything here.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return payments::GuardEntry(tovrian::Instance, "NewEditQuery", 2, [&] {
        if (!params || !id || !status) return 2;
        return tovrian::RunDetailsDialog(mode, params, account, id, status, parent);
    });
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    return payments::GuardEntry(nullptr, "CheckQuery", tovrian::kRefused, [&] {
        int control = -1;
        return query ? tovrian::CheckQueryInternal(*query, parent, control) : tovrian::kRefused;
    });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
