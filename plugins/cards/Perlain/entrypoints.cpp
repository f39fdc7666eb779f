// Perlain: the card issue application (query type 254). The journal calls
// AddEditQuery for the form and CheckQuery for a stored application.
#include "accountcert.h"
#include "entrypoints.h"
#include "issuecheck.h"
#include "issueform.h"
#include "resource.h"

const orn::accountcert::CertPlugin kPlugin = {perlain::kQueryType,
                                              IDD_PERLAIN_HOST,
                                              IDD_PERLAIN_FORM,
                                              IDI_PERLAIN,
                                              45,
                                              "DialogParameters\\Perlain\\CStdFormDlg",
                                              1002,
                                              perlain::ResourceModule,
                                              orn::accountcert::MakeFormOf<CIssueForm>,
                                              perlain::CheckQueryInternal};

ORN_CERT_ENTRY_POINTS(kPlugin)
