// AddEditQuery of a plug-in whose form is one modal dialog: without a
// parameter list IDCANCEL; otherwise the dialog run under the plug-in's
// resources (where it names them) and its answer, or IDCANCEL when anything
// is thrown, reported under "AddEditQuery".
#pragma once
#include <exception>
#include <optional>
#include <vector>

#include "checkmsg.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "cparam.h"
#include "platform/win/afx.h"

class Account;

namespace orn::plug {

// run() makes and runs the dialog, answering what DoModal answered; what it
// throws is reported under place.
template <class Run>
int RunModalForm(std::vector<CParam>* params, HINSTANCE (*resources)(), Run run,
                 const char* place = "AddEditQuery") {
    if (!params) return IDCANCEL;
    std::optional<CModuleResourceManage> switched;
    if (resources) switched.emplace(resources());
    return orn::checkmsg::Guard(place, IDCANCEL, run);
}

template <class Dialog>
int OpenModalForm(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent,
                  HINSTANCE (*resources)()) {
    return RunModalForm(params, resources, [&] {
        Dialog dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}

// The same for the plug-ins that tell a standard exception's text, or an
// unknown exception, by ErrorMsg once the form and its resources are gone:
// under the module's resources open() makes and runs the form and answers its
// result; what it throws is told and the form counts as cancelled.
template <class Open> int RunFormTellingErrors(HINSTANCE (*resources)(), Open open) {
    try {
        CModuleResourceManage switched(resources());
        return open();
    } catch (const std::exception& e) {
        ErrorMsg(e.what());
    } catch (...) {
        ErrorMsg("Неизвестное исключение в AddEditQuery");
    }
    return IDCANCEL;
}

// The same for a form that needs the parameter list: without one, IDCANCEL.
template <class Open>
int RunQueryFormTellingErrors(const std::vector<CParam>* params, HINSTANCE (*resources)(), Open open) {
    if (!params) return IDCANCEL;
    return RunFormTellingErrors(resources, open);
}

template <class Dialog>
int OpenModalFormTellingErrors(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                               CWnd* parent, HINSTANCE (*resources)()) {
    return RunQueryFormTellingErrors(params, resources, [&] {
        Dialog dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}

} // namespace orn::plug
