// Kestrum: the card limits application (query type 243). Besides the form
// and the check the journal may call NewEditQuery, which hands a stored new
// query's ID and status back, and the delete and state entry points, which
// allow everything.
#include "accountcert.h"
#include "entrypoints.h"
#include "limitscheck.h"
#include "limitsform.h"
#include "resource.h"

namespace {

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CKestrumForm(host);
}

const orn::accountcert::CertPlugin kPlugin = {kestrum::kQueryType,
                                              IDD_KESTRUM_HOST,
                                              IDD_KESTRUM_FORM,
                                              IDI_KESTRUM,
                                              45,
                                              "DialogParameters\\Kestrum\\CStdFormDlg",
                                              1002,
                                              kestrum::ResourceModule,
                                              MakeForm,
                                              kestrum::CheckQueryInternal};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return orn::accountcert::NewEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
