// Eskrevan: the application of a non-resident to buy currency on the exchange
// (query type 354). The journal calls AddEditQuery for the form and
// CheckQuery for a stored application.
#include "buyoutnrdlg.h"
#include "checkmsg.h"
#include "entrypoints.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    if (!params) return IDCANCEL;
    try {
        CBuyOutNRDlg dlg(mode, params, account, id, status, parent);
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
    return CBuyOutNRDlg::Check(query, parent, &control, &page);
}

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {}
