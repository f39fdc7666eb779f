// Kilmorant: the foreign-trade receipt document (query type 155). The
// journal opens its form and asks its check here.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "form.h"
#include "pluginlib/entrypoints.h"
#include "plugins/currency/common/ftframe.h"

// The dialog gets the addresses of this call's own copies of id and status, so it must not outlive
// the call, and changes made through them do not reach the caller.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    return ftrade::OpenForeignTradeForm(kilmorant::Instance(), params, [&] {
        ftrade::CForeignTradeDlg dlg(mode, params, account, &id, &status, parent, kilmorant::kQueryType,
                                     "Kilmorant", new kilmorant::CKilmorantDlg, kilmorant::CheckQueryInternal,
                                     kilmorant::QueryTypeRecord());
        return ftrade::RunForeignTradeForm(dlg);
    });
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    // Both outputs are required by the shared check but dropped here; the caller gets only the
    // returned code.
    int control = -1, page = -1;
    return kilmorant::CheckQueryInternal(query, parent, &control, &page);
}
