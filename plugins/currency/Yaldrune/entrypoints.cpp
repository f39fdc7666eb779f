// Yaldrune: the deal registration application (query type 154). The journal
// opens its form and asks its check; the mail engine and the journal take its
// exchange and print classes by name.
#include "core/tevrand/moduleresource.h"
#include "dealexchange.h"
#include "dealprint.h"
#include "form.h"
#include "pluginlib/entrypoints.h"
#include "plugins/currency/common/ftframe.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account*, long id, long status,
                                   CWnd* parent) {
    return ftrade::OpenForeignTradeForm(yaldrune::Instance(), params, [&] {
        CYaldruneDlg dlg(mode, params, &id, &status, parent);
        return dlg.DoModal() == IDOK ? 1 : 2;
    });
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(yaldrune::Instance());
    int control = 0, page = -1; // 0: the journal asks
    return CYaldruneDlg::CheckQueryInternal(query, parent, &control, &page);
}

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CDealExchange") {
        runtimeClass = RUNTIME_CLASS(CDealExchange);
        if (description) *description = "Класс обработки заявлений на регистрацию (перерегистрацию) сделки";
    } else if (className == "CQueryPrint") {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = "Класс печати электронного документа 154 типа";
    }
}
