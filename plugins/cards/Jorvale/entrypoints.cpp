// Jorvale: the card lock request (query type 248). The journal calls
// AddEditQuery for the form and CheckQuery for a stored request.
#include "accountcert.h"
#include "entrypoints.h"
#include "lockcheck.h"
#include "lockform.h"
#include "resource.h"

const orn::accountcert::CertPlugin kPlugin = {jorvale::kQueryType,
                                              IDD_JORVALE_HOST,
                                              IDD_JORVALE_FORM,
                                              IDI_JORVALE,
                                              45,
                                              "DialogParameters\\Jorvale\\CStdFormDlg",
                                              1002,
                                              jorvale::ResourceModule,
                                              orn::accountcert::MakeFormOf<CLockForm>,
                                              jorvale::CheckQueryInternal};

ORN_CERT_ENTRY_POINTS(kPlugin)
