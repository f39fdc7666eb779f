// Brovanic: the recall of an application to buy or to sell currency (query
// type 360). The journal calls AddEditQuery for the form and CheckQuery for a
// stored recall.
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "recalldlg.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    if (!params) return IDCANCEL;
    // The plug-in's resources for the whole life of the form.
    CModuleResourceManage resources(brovanic::ResourceModule());
    try {
        CBrovanicDlg dlg(mode, params, id, status, parent);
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
    return CBrovanicDlg::Check(query, parent, &control, &page);
}

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {}
