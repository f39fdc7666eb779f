// Pastrel: the list of current accounts in other banks (query type 207).
// The journal calls AddEditQuery for the form and CheckQuery for a stored
// list; the module offers nothing else.
#include "accountcert.h"
#include "entrypoints.h"
#include "pastrelcheck.h"
#include "pastrelform.h"
#include "resource.h"

namespace {

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CPastrelDlg(host);
}

const orn::accountcert::CertPlugin kPlugin = {pastrel::kQueryType,
                                              IDD_PASTREL_HOST,
                                              IDD_PASTREL_FORM,
                                              IDI_PASTREL,
                                              40,
                                              "DialogParameters\\Pastrel\\CStdFormDlg",
                                              0,
                                              pastrel::ResourceModule,
                                              MakeForm,
                                              pastrel::CheckQueryInternal};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}
