// Cordavi: the financing questionnaire (query type 505), the answer to a line
// of the register of documents the bank sent. A new or copied questionnaire
// is bound to its line first; the dialog and CheckQuery share one check.
#include "check.h"
#include "cordavidlg.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "core/tevrand/textexchange.h"
#include "resource.h"

namespace {

int Run(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent) {
    CModuleResourceManage resources(cordavi::ResourceModule());
    return orn::checkmsg::Guard("AddEditQuery", IDCANCEL, [&]() -> int {
        CCordaviDlg dlg(mode, params, account, id, status, parent);
        if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) {
            long reestrId = 0, numDoc = 0;
            if (!quest::PickReestrDoc(cordavi::kQueryType, mode, id, parent, &reestrId, &numDoc))
                return IDCANCEL;
            dlg.SetReestr(reestrId, numDoc);
        }
        return static_cast<int>(dlg.DoModal());
    });
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return Run(mode, params, account, id, status, parent);
}

// The journal's manager asks for the form through this one; the ID and state
// of a stored questionnaire are read back by the journal itself.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return Run(mode, params, account, id ? *id : 0, status ? *status : 0, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int ctrlId = -1, page = -1;
    return cordavi::CheckQueryInternal(query, parent, &ctrlId, &page, 1);
}

ORN_PLUGIN_EXPORT void DDX_TypeCode(CDataExchange* pDX, int id, int& code) {
    cordavi::ExchangeTypeCode(pDX, id, code);
}

// Deletion and every change of state are allowed.
ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}
ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}
ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}
ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
