// The register plug-ins' entry points: compiled into Harnoval (register of
// payment requests, type 30) and, with REESTR_CURRENCY, into Ilvastre
// (register of currency payment requests, type 230).
#include "core/tevrand/moduleresource.h"
#include "form.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/modalform.h"
#include "reestr.h"
#include "resource.h"

namespace {

#ifdef REESTR_CURRENCY
// The choice is made at compile time, so one module serves one kind of register for its whole
// life. The rouble frame names reestr::kRouble itself and does not take this reference.
const reestr::Kind& kKind = reestr::kCurrency;
#else
const reestr::Kind& kKind = reestr::kRouble;
#endif

// The currency form is a modal dialog of its own; the rouble one is a child of a frame that holds
// OK and Cancel. Either is built inside the callback and is gone once its DoModal has returned.
int RunForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent,
            const char* place) {
    return orn::plug::RunModalForm(
        params, reestr::ResourceModule,
        [&] {
            if (kKind.currency) {
                CReestrForm dlg(kKind, mode, params, account, id, status, parent);
                return static_cast<int>(dlg.DoModal());
            }
            CHarnovalFrame frame(mode, params, account, id, status, parent);
            return static_cast<int>(frame.DoModal());
        },
        place);
}

} // namespace

// The ID and status arrive by value, so whatever the form writes goes into these copies and is
// lost to the caller.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return RunForm(mode, params, account, &id, &status, parent, "AddEditQuery");
}

// Here the caller's own pointers reach the form, so a new register's ID and status can come back
// through them.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return RunForm(mode, params, account, id, status, parent, "NewEditQuery");
}

// Runs the same CheckReestrQuery as the form does before it stores.
ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(reestr::ResourceModule());
    return orn::checkmsg::Guard("CheckQuery", reestr::kRefused,
                                [&] { return reestr::CheckReestrQuery(kKind, query, parent); });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(reestr::ResourceModule());
    return orn::checkmsg::Guard("PrefDelQuery", 0, [&] { return reestr::PrefDelQuery(kKind, query, parent); });
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd*) {
    CModuleResourceManage resources(reestr::ResourceModule());
    orn::checkmsg::Guard("PostDelQuery", 0, [&] { return reestr::PostDelQuery(kKind, query); });
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery* query, int status, CWnd*) {
    return orn::checkmsg::Guard("PrefStateQuery", 0,
                                [&] { return reestr::PrefStateQuery(kKind, query, status); });
}

// Nothing follows a change of state, but the entry stays exported for callers that look it up by
// name.
ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
