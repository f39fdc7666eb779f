// Tavisco: the cash order (query type 25). The journal calls AddEditQuery
// for the form and CheckQuery for a stored order; the module offers nothing
// else.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "modalform.h"
#include "ordercheck.h"
#include "orderdlg.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::plug::OpenModalForm<CTaviscoDlg>(mode, params, account, id, status, parent, tavisco::ResourceModule);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(tavisco::ResourceModule());
    int control = 0;
    return tavisco::CheckQueryInternal(query, parent, &control);
}
