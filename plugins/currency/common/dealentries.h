// The entry points of a deal application plug-in whose form is one modal
// dialog: AddEditQuery opens the form (under the plug-in's resources for the
// whole life of the form, where it names them), CheckQuery runs the dialog's
// check of a stored application, ClassInfo offers no class. A plug-in
// expands ORN_DEAL_ENTRY_POINTS once; what follows the dialog's resources
// goes on to its Check.
#pragma once
#include <type_traits>
#include <vector>

#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "modalform.h"
#include "squery.h"
#include "waitcursor.h"

namespace currency {

template <class Dialog>
int OpenDealForm(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent,
                 HINSTANCE (*resources)()) {
    // A recall knows no account.
    if constexpr (std::is_constructible_v<Dialog, int, std::vector<CParam>*, long, long, CWnd*>)
        return orn::plug::RunModalForm(params, resources, [&] {
            Dialog dlg(mode, params, id, status, parent);
            return static_cast<int>(dlg.DoModal());
        });
    else
        return orn::plug::OpenModalForm<Dialog>(mode, params, account, id, status, parent, resources);
}

// The check of a stored application under the plug-in's resources and the
// wait cursor; control and page are -1 but for the control the check names.
// A missing query and whatever the check throws are refused.
template <class Check>
int RunDealCheck(CLIENT_SQUERY::sQuery* query, int* control, int* page, int refused, HINSTANCE (*resources)(),
                 const char* place, Check check) {
    if (control) *control = -1;
    if (page) *page = -1;
    if (!query) return refused;
    CModuleResourceManage switched(resources());
    orn::plug::WaitCursor wait;
    return orn::checkmsg::Guard(place, refused, [&] {
        int focus = -1;
        const int rc = check(*query, focus);
        if (control) *control = focus;
        return rc;
    });
}

} // namespace currency

#define ORN_DEAL_ENTRY_POINTS(Dialog, resources, ...)                                                        \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,     \
                                       long status, CWnd* parent) {                                          \
        return currency::OpenDealForm<Dialog>(mode, params, account, id, status, parent, resources);         \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        int control = -1, page = -1;                                                                         \
        return Dialog::Check(query, parent, &control, &page __VA_OPT__(, ) __VA_ARGS__);                     \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {}
