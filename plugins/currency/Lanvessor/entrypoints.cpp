// Lanvessor: the currency operation information (query type 252). The
// journal opens its form and asks its check here.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "form.h"
#include "pluginlib/entrypoints.h"

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    CModuleResourceManage resources(lanvessor::Instance());
    try {
        if (!params) return 2;
        lanvessor::CVneshCtrDlg dlg(mode, params, account, id, status, parent);
        return dlg.DoModal() == IDOK ? 1 : 2;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в AddEditQuery", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 2;
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = -1, spare = -1;
    return lanvessor::CheckQueryInternal(query, parent, &control, &spare);
}
