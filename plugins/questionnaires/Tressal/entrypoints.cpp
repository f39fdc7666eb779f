// Tressal: the older financing questionnaire (query type 502), the answer to
// a line of the register of documents the bank sent. A new or copied
// questionnaire is bound to its line first; the dialog and CheckQuery share
// one check.
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "fields.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "resource.h"
#include "tressaldlg.h"

namespace {

int Run(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent) {
    CModuleResourceManage resources(tressal::ResourceModule());
    return orn::checkmsg::Guard("AddEditQuery", IDCANCEL, [&]() -> int {
        // The register line first: the dialog's pages, made with it, are
        // freed with their windows, which only a dialog that runs makes.
        long reestrId = 0, numDoc = 0;
        if ((mode == 0 || mode == 2) &&
            !quest::PickReestrDoc(tressal::kQueryType, mode, id, parent, &reestrId, &numDoc))
            return IDCANCEL;
        CTressalDlg dlg(mode, params, account, &id, &status, parent);
        if (mode == 0 || mode == 2) dlg.SetReestr(reestrId, numDoc);
        return static_cast<int>(dlg.DoModal());
    });
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return Run(mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int ctrlId = 0, page = 0;
    return tressal::CheckQueryInternal(query, parent, &ctrlId, &page, 1);
}

ORN_PLUGIN_EXPORT void DDX_TypeCode(CDataExchange* pDX, int id, int& code) {
    tressal::ExchangeTypeCode(pDX, id, code);
}
