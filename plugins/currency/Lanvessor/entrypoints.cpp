// Lanvessor: the currency operation information (query type 252). The
// journal opens its form and asks its check here.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "form.h"
#include "pluginlib/entrypoints.h"
#include "plugins/currency/common/ftframe.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    return ftrade::OpenForeignTradeForm(lanvessor::Instance(), params, [&] {
        lanvessor::CVneshCtrDlg dlg(mode, params, account, id, status, parent);
        return dlg.DoModal() == IDOK ? 1 : 2;
    });
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, spare = -1;
    return lanvessor::CheckQueryInternal(query, parent, &control, &spare);
}
