// Pellamar's exports: the acceptance journal request form and its check.
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pellamardlg.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/modalform.h"
#include "resources.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::plug::OpenModalFormTellingErrors<pellamar::CPellamarDlg>(mode, params, account, id, status,
                                                                         parent, pellamar::Instance);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    if (!query) return -11;
    long control = -1, page = -1;
    return orn::checkmsg::Guard("CheckQuery", -11, [&]() -> int {
        CModuleResourceManage resources(pellamar::Instance());
        return static_cast<int>(pellamar::CPellamarDlg::CheckQueryInternal(*query, parent, &control, &page));
    });
}
