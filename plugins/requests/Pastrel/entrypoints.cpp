// Pastrel: the list of current accounts in other banks (query type 207).
// The journal calls AddEditQuery for the form and CheckQuery for a stored
// list; the module offers nothing else.
#include "accountcert.h"
#include "entrypoints.h"
#include "pastrelcheck.h"
#include "pastrelform.h"
#include "resource.h"

const orn::accountcert::CertPlugin kPlugin = {pastrel::kQueryType,
                                              IDD_PASTREL_HOST,
                                              IDD_PASTREL_FORM,
                                              IDI_PASTREL,
                                              40,
                                              "DialogParameters\\Pastrel\\CStdFormDlg",
                                              0,
                                              pastrel::ResourceModule,
                                              orn::accountcert::MakeFormOf<CPastrelDlg>,
                                              pastrel::CheckQueryInternal};

ORN_CERT_ENTRY_POINTS(kPlugin)
