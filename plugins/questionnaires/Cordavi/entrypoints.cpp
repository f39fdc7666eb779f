// Cordavi: the financing questionnaire (query type 505), the answer to a line
// of the register of documents the bank sent. A new or copied questionnaire
// is bound to its line first; the dialog and CheckQuery share one check.
#include "check.h"
#include "cordavidlg.h"
#include "pluginlib/entrypoints.h"
#include "plugins/questionnaires/common/questentry.h"
#include "resource.h"

namespace {

int Run(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent) {
    return quest::RunQuestionnaire<CCordaviDlg>(cordavi::ResourceModule(), cordavi::kQueryType, mode, params,
                                                account, id, status, parent);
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
