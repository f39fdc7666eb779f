// Hollicent's exports: the MT940 request form, its check and the exchange class.
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "exchange.h"
#include "mt940dlg.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/formentry.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;
using hollicent::CApplExchange;

// For a name other than "CApplExchange" neither output is touched, so the caller must set
// runtimeClass beforehand; description may be null.
ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки сообщения из банка запросов 601";
    }
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // The dialog is built inside the callback, so its constructor, which reads the type record,
    // also runs under RunQueryForm.
    return orn::plugin::RunQueryForm(hollicent::Instance(), params, [&] {
        hollicent::CMT940RequestDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    // Both pointers are read once, a null one counting as 0; nothing is written back through them.
    return AddEditQuery(mode, params, account, id ? *id : 0, status ? *status : 0, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(hollicent::Instance());
    // Without an open form there is no control to go to, hence the null. The answer is 1 or -11,
    // and a null query gives -11.
    return hollicent::CheckQueryInternal(query, parent, nullptr);
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
