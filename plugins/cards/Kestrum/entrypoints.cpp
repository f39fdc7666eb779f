// Kestrum: the card limits application (query type 243). Besides the form
// and the check the journal may call NewEditQuery, which hands a stored new
// query's ID and status back, and the delete and state entry points, which
// allow everything.
#include "limitentries.h"
#include "limitscheck.h"
#include "limitsform.h"
#include "resource.h"

const orn::accountcert::CertPlugin kPlugin = {kestrum::kQueryType,
                                              IDD_KESTRUM_HOST,
                                              IDD_KESTRUM_FORM,
                                              IDI_KESTRUM,
                                              45,
                                              "DialogParameters\\Kestrum\\CStdFormDlg",
                                              1002,
                                              kestrum::ResourceModule,
                                              orn::accountcert::MakeFormOf<CKestrumForm>,
                                              kestrum::CheckQueryInternal};

ORN_CARD_LIMIT_ENTRY_POINTS(kPlugin)
