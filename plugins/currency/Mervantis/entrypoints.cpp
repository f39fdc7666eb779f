// Mervantis: the foreign-trade payment by a resident (query type 56). The
// journal opens its form and asks its check here.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "form.h"
#include "pluginlib/entrypoints.h"
#include "plugins/currency/common/ftframe.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    return ftrade::OpenForeignTradeForm(mervantis::Instance(), params, [&] {
        ftrade::CForeignTradeDlg dlg(mode, params, account, &id, &status, parent, mervantis::kQueryType,
                                     "Mervantis", new mervantis::CMervantisDlg, mervantis::CheckQueryInternal,
                                     mervantis::QueryTypeRecord());
        return ftrade::RunForeignTradeForm(dlg);
    });
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, page = -1;
    return mervantis::CheckQueryInternal(query, parent, &control, &page);
}
