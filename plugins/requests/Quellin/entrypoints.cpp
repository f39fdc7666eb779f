// Quellin: the acquiring application for mobile terminals (query type 262).
// The journal calls AddEditQuery for the form and CheckQuery for a stored
// application; the module offers nothing else.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "form.h"
#include "quellincheck.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    CModuleResourceManage resources(quellin::ResourceModule());
    acquiring::HostSetup setup;
    setup.queryType = quellin::kQueryType;
    setup.makeForm = [](acquiring::CAcqHostDlg* host) -> acquiring::CAcqForm* {
        return new CQuellinDlg(host);
    };
    setup.check = [](CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
        return quellin::CheckQueryInternal(query, owner, control);
    };
    setup.icon = IDI_QUELLIN;
    return acquiring::RunHost(IDD_QUELLIN_HOST, std::move(setup), mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(quellin::ResourceModule());
    int control = 0;
    return quellin::CheckQueryInternal(query, parent, &control);
}
