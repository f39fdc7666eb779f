// Kembrin's exports: the card-index state request form and the exchange
// class of the bank's card-index documents.
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "kembrindlg.h"
#include "nbdocex.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/formentry.h"
#include "resources.h"

using kembrin::CNBDocEx;

// An unknown name leaves runtimeClass and description untouched, so a caller can recognise a miss
// only if it cleared runtimeClass beforehand.
ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CNBDocEx") {
        runtimeClass = RUNTIME_CLASS(CNBDocEx);
        if (description) *description = "Класс для получения помещенных в картотеку документов";
    }
}

// The dialog keeps the params pointer and writes the entered values straight into the caller's
// vector, but it copies the account. The lambda returns DoModal's result.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::plugin::RunQueryForm(kembrin::Instance(), params, [&] {
        kembrin::CKembrinDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}
