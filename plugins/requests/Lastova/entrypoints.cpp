// Lastova: the register of documents for financing (query type 500), which
// only the bank creates. The journal opens a received register in its dialog;
// ClassInfo offers the exchange class that stores the registers the bank sends.
#include "applexchange.h"
#include "core/tevrand/moduleresource.h"
#include "docview/docshowarray.h"
#include "lastovadlg.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "resources.h"
#include "selectdlg.h"

namespace {

int RunRegister(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                CWnd* parent) {
    CModuleResourceManage resources(lastova::ResourceModule());
    try {
        CLastovaDlg dlg(mode, params, account, id, status, parent);
        dlg.DoModal();
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return 1;
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return RunRegister(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return RunRegister(mode, params, account, id, status, parent);
}

// The client never creates a register.
ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery*, CWnd* parent) {
    CModuleResourceManage resources(lastova::ResourceModule());
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, "Данный запрос не может быть создан клиентом.",
                 "Сообщение", MB_OK | MB_ICONINFORMATION);
    return -11;
}

// Deletion and every change of state are allowed.
ORN_PLUGIN_ALLOW_DELETE_AND_STATE()

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки входящих сообщений запроса N 500";
    }
}

// The picker of a register row for a financing questionnaire: 1 with the
// row's register and number (or -999 and -999 for a document without a
// register), 0 with the reason when nothing can be offered, else the
// dialog's cancel.
ORN_PLUGIN_EXPORT int SelectReestrDoc(long docType, long reestrStatus, long* reestrId, long* num,
                                      CString* error, CWnd* parent, const char* text) {
    CModuleResourceManage resources(lastova::ResourceModule());
    if (reestrId) *reestrId = 0;
    if (num) *num = 0;
    try {
        CSelectReestrDocDlg dlg(docType, reestrStatus, reestrId, num, error, parent, text);
        if (error && !error->IsEmpty()) return 0;
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "SelectReestrDoc");
    } catch (...) {
        orn::checkmsg::ReportUnknown("SelectReestrDoc");
    }
    return IDCANCEL;
}
