// Firmoth: the card transfer request (query type 245). The journal calls
// AddEditQuery for the form and CheckQuery for a stored request.
#include "accountcert.h"
#include "entrypoints.h"
#include "resource.h"
#include "transfercheck.h"
#include "transferform.h"

const orn::accountcert::CertPlugin kPlugin = {firmoth::kQueryType,
                                              IDD_FIRMOTH_HOST,
                                              IDD_FIRMOTH_FORM,
                                              IDI_FIRMOTH,
                                              45,
                                              "DialogParameters\\Firmoth\\CStdFormDlg",
                                              1002,
                                              firmoth::ResourceModule,
                                              orn::accountcert::MakeFormOf<CTransferForm>,
                                              firmoth::CheckQueryInternal};

ORN_CERT_ENTRY_POINTS(kPlugin)
