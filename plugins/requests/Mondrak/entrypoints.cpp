// Mondrak: the application to withdraw cash (query type 147). The journal
// calls AddEditQuery for the form and CheckQuery for a stored application;
// the module offers nothing else.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "modalform.h"
#include "goals.h"
#include "mondrakdlg.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::plug::OpenModalForm<CMondrakDlg>(mode, params, account, id, status, parent, mondrak::ResourceModule);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(mondrak::ResourceModule());
    int control = 0;
    return mondrak::CheckQueryInternal(query, parent, &control);
}
