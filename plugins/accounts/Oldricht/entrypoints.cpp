// Oldricht's exports: the account access change request's form and its check.
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "oldrichtdlg.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/modalform.h"
#include "resources.h"

// Returns what DoModal gives, which is IDOK once the request is stored.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account*, long id, long status,
                                   CWnd* parent) {
    return orn::plug::RunFormTellingErrors(oldricht::Instance, [&] {
        oldricht::COldrichtDlg dlg(mode, params, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}

// Runs the form's own check on a query without opening the form. The focus it reports is dropped,
// as there is no control here to move to.
ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(oldricht::Instance());
    int focus = -1;
    return oldricht::COldrichtDlg::CheckQueryInternal(query, parent, focus);
}
