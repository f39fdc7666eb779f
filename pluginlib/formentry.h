// AddEditQuery of a plug-in whose form is one modal dialog: the dialog made
// and run under the module's own resources, so that its templates are the
// plug-in's whatever other module holds one of the same number, and no
// exception let out of the entry point.
#pragma once
#include <exception>
#include <vector>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "cparam.h"
#include "platform/win/types.h"
#include "platform/win/ui/driver.h"

namespace orn::plugin {

// Under the module's resources open() makes and runs the form and answers its
// result; an exception is shown and the form counts as cancelled (IDCANCEL).
template <class Open> int RunModalForm(HINSTANCE module, Open open) {
    try {
        CModuleResourceManage resources(module);
        return open();
    } catch (const std::exception& e) {
        ErrorMsg(e.what());
    } catch (...) {
        ErrorMsg("Неизвестное исключение в AddEditQuery");
    }
    return IDCANCEL;
}

// The same for a form that needs the parameter list: without one, IDCANCEL.
template <class Open> int RunQueryForm(HINSTANCE module, const std::vector<CParam>* params, Open open) {
    if (!params) return IDCANCEL;
    return RunModalForm(module, open);
}

} // namespace orn::plugin
