// Perlain: the card issue application (query type 254). The journal calls
// AddEditQuery for the form and CheckQuery for a stored application.
#include "accountcert.h"
#include "entrypoints.h"
#include "issuecheck.h"
#include "issueform.h"
#include "resource.h"

namespace {

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CIssueForm(host);
}

const orn::accountcert::CertPlugin kPlugin = {perlain::kQueryType,
                                              IDD_PERLAIN_HOST,
                                              IDD_PERLAIN_FORM,
                                              IDI_PERLAIN,
                                              45,
                                              "DialogParameters\\Perlain\\CStdFormDlg",
                                              1002,
                                              perlain::ResourceModule,
                                              MakeForm,
                                              perlain::CheckQueryInternal};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}
