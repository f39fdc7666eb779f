// Zendaril: the application to set a cash balance limit in foreign currency
// (query type 86). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application; the module offers nothing else.
#include "cashlimitcheck.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "modalform.h"
#include "limitform.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    return orn::plug::OpenModalForm<CFrameDialog>(mode, params, account, id, status, parent, zendaril::ResourceModule);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(zendaril::ResourceModule());
    int control = 0;
    return zendaril::CheckQueryInternal(query, parent, &control);
}
