/*
 * Turns a module's description into its two entries: one copies the setup for the host and runs
 * the dialog to its end, the other hands the query to the module's own check.
 */
#include "acqentries.h"

#include <utility>

#include "core/tevrand/moduleresource.h"

namespace acquiring {

int AddEditEntry(const ModuleSetup& module, int mode, std::vector<CParam>* params, Account* account, long id,
                 long status, CWnd* parent) {
    // A named local, so it lives until the dialog has closed.
    CModuleResourceManage resources(module.resources());
    HostSetup setup;
    setup.queryType = module.queryType;
    setup.makeForm = module.makeForm;
    setup.check = module.check;
    setup.storeWarning = module.storeWarning;
    setup.icon = module.icon;
    return RunHost(module.hostTemplate, std::move(setup), mode, params, account, id, status, parent);
}

long CheckEntry(const ModuleSetup& module, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(module.resources());
    int control = 0;
    // The control number is dropped, as no form is open here.
    return module.check(query, parent, &control);
}

} // namespace acquiring
