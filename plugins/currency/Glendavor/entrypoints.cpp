// Glendavor: the register of currency receipts subject to mandatory sale
// (query type 217). The journal calls AddEditQuery for the form and
// CheckQuery for a stored register.
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "glendavordlg.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    // The plug-in's resources for the whole life of the form.
    CModuleResourceManage resources(glendavor::ResourceModule());
    try {
        CGlendavorDialog dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, page = -1;
    return CGlendavorDialog::Check(query, parent, &control, &page);
}

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {}
