// Tavisco: the cash order (query type 25). The journal calls AddEditQuery
// for the form and CheckQuery for a stored order; the module offers nothing
// else.
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "ordercheck.h"
#include "orderdlg.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    CModuleResourceManage resources(tavisco::ResourceModule());
    try {
        CTaviscoDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(tavisco::ResourceModule());
    int control = 0;
    return tavisco::CheckQueryInternal(query, parent, &control);
}
