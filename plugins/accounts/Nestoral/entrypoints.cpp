// Nestoral's exports: the IBAN account request's form and its exchange class.
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "exchange.h"
#include "ibandlg.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/modalform.h"
#include "resources.h"

using nestoral::CApplExchange;

// An unknown className leaves runtimeClass and description untouched, so the caller has to set
// runtimeClass beforehand to notice a miss. The description is optional and may be null.
ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    CModuleResourceManage resources(nestoral::Instance());
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки запроса N 193";
    }
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // The dialog is built inside the callable, so its constructor runs under the helper as well as
    // DoModal, whose result becomes the return value.
    return orn::plug::RunFormTellingErrors(nestoral::Instance, [&] {
        nestoral::CIbanRequestDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}
