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

const orn::accountcert::CertPlugin kPlugin = {quorvan::kQueryType,
                                              IDD_QUORVAN_HOST,
                                              IDD_QUORVAN_FORM,
                                              IDI_QUORVAN,
                                              45,
                                              "DialogParameters\\Quorvan\\CStdFormDlg",
                                              1038,
                                              quorvan::ResourceModule,
                                              orn::accountcert::MakeFormOf<CQuorvanDlg>,
                                              Check};

} // namespace

ORN_CERT_ENTRY_POINTS(kPlugin)
