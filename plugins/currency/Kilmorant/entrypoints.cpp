// Kilmorant: the foreign-trade receipt document (query type 155). The
// journal opens its form and asks its check here.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "form.h"
#include "pluginlib/entrypoints.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    CModuleResourceManage resources(kilmorant::Instance());
    try {
        if (!params) return 2;
        ftrade::CForeignTradeDlg dlg(mode, params, account, &id, &status, parent, kilmorant::kQueryType, "Kilmorant",
                                     new kilmorant::CKilmorantDlg, kilmorant::CheckQueryInternal,
                                     kilmorant::QueryTypeRecord());
        return ftrade::RunForeignTradeForm(dlg);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в AddEditQuery", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 2;
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, page = -1;
    return kilmorant::CheckQueryInternal(query, parent, &control, &page);
}
