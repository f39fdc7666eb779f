// Urvellin173: the certificate of the fulfilment of tax-payment obligations
// (query type 173). The seven document entry points; no classes are offered.
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "modalform.h"
#include "paytax.h"
#include "reftaxdlg.h"
#include "resource.h"

namespace {

// Both form entry points come through here, differing only in whose id and status the dialog gets
// and in the place name passed on. The lambda captures by reference, which holds because the modal
// run ends before this function returns.
int RunForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent,
            const char* place) {
    return orn::plug::RunModalForm(
        params, urvellin::ResourceModule,
        [&] {
            CRefPayTaxDlg dlg(mode, params, account, id, status, parent);
            return static_cast<int>(dlg.DoModal());
        },
        place);
}

} // namespace

// The id and status are by-value copies, so what the dialog writes to them does not reach the
// caller; NewEditQuery passes the caller's own pointers.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return RunForm(mode, params, account, &id, &status, parent, "AddEditQuery");
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return RunForm(mode, params, account, id, status, parent, "NewEditQuery");
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    // A control of 0 marks the check from outside the form.
    int control = 0, second = -1;
    return CRefPayTaxDlg::CheckQueryInternal(query, parent, &control, &second);
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(urvellin::ResourceModule());
    // The 0 given to Guard equals the answer AskBeforeDelete gives when the user declines.
    return orn::checkmsg::Guard("PrefDelQuery", 0, [&] { return urvellin::AskBeforeDelete(query, parent); });
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd*) {
    CModuleResourceManage resources(urvellin::ResourceModule());
    orn::checkmsg::Guard("PostDelQuery", 0, [&] {
        // Reads the link that AskBeforeDelete may have added to this same record.
        urvellin::ClearSalaryListLink(query);
        return 0;
    });
}

// State changes are not examined: the answer is 1 for every query.
ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
