// Quorvan: the certificate of the use of current accounts in other banks
// (query type 174). The journal calls AddEditQuery for the form and
// CheckQuery for a stored certificate; the module offers nothing else.
#include "accountcert.h"
#include "certcheck.h"
#include "entrypoints.h"
#include "quorvanform.h"
#include "resource.h"

namespace {

long Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType, int*) {
    return quorvan::CheckQueryInternal(query, parent, control, spare, queryType);
}

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CQuorvanDlg(host);
}

const orn::accountcert::CertPlugin kPlugin = {quorvan::kQueryType,
                                              IDD_QUORVAN_HOST,
                                              IDD_QUORVAN_FORM,
                                              IDI_QUORVAN,
                                              45,
                                              "DialogParameters\\Quorvan\\CStdFormDlg",
                                              1038,
                                              quorvan::ResourceModule,
                                              MakeForm,
                                              Check};

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(kPlugin, mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(kPlugin, query, parent);
}
