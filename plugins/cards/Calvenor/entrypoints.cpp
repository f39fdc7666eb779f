// Calvenor: the card reissue application (query type 255). Its form is a
// dialog of its own, not a page inside the host dialog.
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "reissuecheck.h"
#include "reissuedlg.h"
#include "resource.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    CModuleResourceManage resources(calvenor::ResourceModule());
    return orn::checkmsg::Guard("AddEditQuery", IDCANCEL, [&] {
        CReissueDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    });
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, spare = -1;
    return calvenor::CheckQueryInternal(query, parent, &control, &spare, calvenor::kQueryType, nullptr);
}
