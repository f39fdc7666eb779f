// Ulvestra's exports: the claimant's application form, its check, and the
// delete and state entries, which allow everything.
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/modalform.h"
#include "resources.h"
#include "ulvestradlg.h"

namespace {

int RunForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent) {
    return orn::plug::RunQueryFormTellingErrors(params, ulvestra::Instance, [&] {
        ulvestra::CUlvestraDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return RunForm(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return RunForm(mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    if (!query) return -11;
    long control = 0;
    return orn::checkmsg::Guard("CheckQuery", -11, [&]() -> int {
        CModuleResourceManage resources(ulvestra::Instance());
        return static_cast<int>(ulvestra::CUlvestraDlg::CheckQueryInternal(*query, parent, control));
    });
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
