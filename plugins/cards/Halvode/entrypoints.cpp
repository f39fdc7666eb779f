// Halvode: the card limits change application (query type 244). Besides the form
// and the check the journal may call NewEditQuery, which hands a stored new
// query's ID and status back, and the delete and state entry points, which
// allow everything.
#include "limitentries.h"
#include "changecheck.h"
#include "changeform.h"
#include "resource.h"

const orn::accountcert::CertPlugin kPlugin = {halvode::kQueryType,
                                              IDD_HALVODE_HOST,
                                              IDD_HALVODE_FORM,
                                              IDI_HALVODE,
                                              45,
                                              "DialogParameters\\Halvode\\CStdFormDlg",
                                              1002,
                                              halvode::ResourceModule,
                                              orn::accountcert::MakeFormOf<CChangeForm>,
                                              halvode::CheckQueryInternal};

ORN_CARD_LIMIT_ENTRY_POINTS(kPlugin)
