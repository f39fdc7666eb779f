// Gastrel: the authorisation cancellation request (query type 246). The journal calls
// AddEditQuery for the form and CheckQuery for a stored request.
#include "accountcert.h"
#include "entrypoints.h"
#include "resource.h"
#include "cancelcheck.h"
#include "cancelform.h"
#include "documents.h"

namespace {

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CCancelForm(host);
}

const orn::accountcert::CertPlugin kPlugin = {gastrel::kQueryType,
                                              IDD_GASTREL_HOST,
                                              IDD_GASTREL_FORM,
                                              IDI_GASTREL,
                                              45,
                                              "DialogParameters\\Gastrel\\CStdFormDlg",
                                              1002,
                                              gastrel::ResourceModule,
                                              MakeForm,
                                              gastrel::CheckQueryInternal};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}
