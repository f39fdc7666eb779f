// Jorvale: the card lock request (query type 248). The journal calls
// AddEditQuery for the form and CheckQuery for a stored request.
#include "accountcert.h"
#include "entrypoints.h"
#include "lockcheck.h"
#include "lockform.h"
#include "resource.h"

namespace {

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CLockForm(host);
}

const orn::accountcert::CertPlugin kPlugin = {jorvale::kQueryType,
                                              IDD_JORVALE_HOST,
                                              IDD_JORVALE_FORM,
                                              IDI_JORVALE,
                                              45,
                                              "DialogParameters\\Jorvale\\CStdFormDlg",
                                              1002,
                                              jorvale::ResourceModule,
                                              MakeForm,
                                              jorvale::CheckQueryInternal};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}
