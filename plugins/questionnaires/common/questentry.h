// The form entry point of a questionnaire that answers a register line: the
// plug-in's resources for the call, a new or copied questionnaire bound to
// its line through the picker first (2 and nothing opened without one), then
// the dialog; nothing escapes as an exception.
#pragma once
#include <vector>

#include "core/tevrand/moduleresource.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/cparam.h"
#include "pluginlib/entrypoints.h"
#include "plugins/questionnaires/common/reestrlink.h"

namespace quest {

// Dlg is made of (mode, params, account, id, status, parent) and takes the
// line through SetReestr(reestrId, numDoc).
template <class Dlg>
int RunQuestionnaire(HINSTANCE module, long queryType, int mode, std::vector<CParam>* params,
                     Account* account, long id, long status, CWnd* parent) {
    CModuleResourceManage resources(module);
    return orn::checkmsg::Guard("AddEditQuery", IDCANCEL, [&]() -> int {
        Dlg dlg(mode, params, account, id, status, parent);
        if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) {
            long reestrId = 0, numDoc = 0;
            if (!PickReestrDoc(queryType, mode, id, parent, &reestrId, &numDoc)) return IDCANCEL;
            dlg.SetReestr(reestrId, numDoc);
        }
        return static_cast<int>(dlg.DoModal());
    });
}

} // namespace quest
