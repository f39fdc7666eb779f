// Gastrel: the authorisation cancellation request (query type 246). The journal calls
// AddEditQuery for the form and CheckQuery for a stored request.
#include "accountcert.h"
#include "entrypoints.h"
#include "resource.h"
#include "cancelcheck.h"
#include "cancelform.h"
#include "documents.h"

const orn::accountcert::CertPlugin kPlugin = {gastrel::kQueryType,
                                              IDD_GASTREL_HOST,
                                              IDD_GASTREL_FORM,
                                              IDI_GASTREL,
                                              45,
                                              "DialogParameters\\Gastrel\\CStdFormDlg",
                                              1002,
                                              gastrel::ResourceModule,
                                              orn::accountcert::MakeFormOf<CCancelForm>,
                                              gastrel::CheckQueryInternal};

ORN_CERT_ENTRY_POINTS(kPlugin)
