// Garvolt's exports: the request form and the exchange class.
#include <exception>

#include "attachdlg.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "exchange.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/formentry.h"
#include "resources.h"

using garvolt::CApplExchange;

// For another class name both outputs stay untouched, so the caller must set them beforehand. The
// description may be null.
ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки сообщения из банка запросов 400 и 600";
    }
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // The dialog is constructed inside the callback, so its template is chosen while RunQueryForm
    // is in control. IDOK comes back only after OnOK has stored the query.
    return orn::plugin::RunQueryForm(garvolt::Instance(), params, [&] {
        garvolt::CVpskAttachDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}
