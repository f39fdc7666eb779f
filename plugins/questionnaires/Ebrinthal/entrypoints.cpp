// Ebrinthal: the guarantor questionnaire (query type 506), the answer to a
// line of the register of documents the bank sent. A new or copied
// questionnaire is bound to its line first; the dialog and CheckQuery share
// one check.
#include "cordavidlg.h"
#include "core/tevrand/moduleresource.h"
#include "parts.h"
#include "pluginlib/entrypoints.h"
#include "plugins/questionnaires/common/questentry.h"
#include "plugins/questionnaires/common/typelist.h"
#include "resource.h"

namespace {

// A questionnaire that answers no register line cannot be stored: without
// one the journal is told nothing was stored.
int Run(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent) {
    return quest::RunQuestionnaire<ebrinthal::CCordaviDlg>(ebrinthal::ResourceModule(), ebrinthal::kQueryType,
                                                           mode, params, account, id, status, parent);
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
    CModuleResourceManage resources(ebrinthal::ResourceModule());
    return ebrinthal::CheckQuestionnaire(query, parent);
}

// The exchange of a list of codes; exported as "_DDX_TypeCode@12" (the
// plug-in's link script gives it that name, which no identifier can spell).
ORN_PLUGIN_EXPORT void EbrinthalTypeCodeExchange(CDataExchange* pDX, int id, int* code) {
    if (code) DDX_TypeCode(pDX, id, *code);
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
