// Firmoth: the card transfer request (query type 245). The journal calls
// AddEditQuery for the form and CheckQuery for a stored request.
#include "accountcert.h"
#include "entrypoints.h"
#include "resource.h"
#include "transfercheck.h"
#include "transferform.h"

namespace {

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CTransferForm(host);
}

const orn::accountcert::CertPlugin kPlugin = {firmoth::kQueryType,
                                              IDD_FIRMOTH_HOST,
                                              IDD_FIRMOTH_FORM,
                                              IDI_FIRMOTH,
                                              45,
                                              "DialogParameters\\Firmoth\\CStdFormDlg",
                                              1002,
                                              firmoth::ResourceModule,
                                              MakeForm,
                                              firmoth::CheckQueryInternal};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}
