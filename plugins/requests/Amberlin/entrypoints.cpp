// Amberlin: the request for the IBAN form of employees' accounts (query type
// 208). The journal calls the eight entry points; ClassInfo offers the print
// class of the bank's answer.
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "docview/docshowarray.h"
#include "entrypoints.h"
#include "queryprint.h"
#include "requestlist.h"
#include "resource.h"
#include "salarydlg.h"

namespace {

int RunForm(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    CModuleResourceManage resources(amberlin::ResourceModule());
    try {
        CSalaryDlg dlg(mode, params, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account*, long id, long status,
                                   CWnd* parent) {
    return RunForm(mode, params, id, status, parent);
}

// The ID and status are read; nothing is written back.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account*, long* id, long* status,
                                   CWnd* parent) {
    return RunForm(mode, params, id ? *id : 0, status ? *status : 0, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(amberlin::ResourceModule());
    int control = 0, row = 0, column = 0;
    return amberlin::CheckQueryInternal(query, parent, &control, &row, &column);
}

// Deletion and every change of state are allowed.
ORN_PLUGIN_ALLOW_DELETE_AND_STATE()

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CQueryPrint") {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = "Класс просмотра запроса";
    }
}
