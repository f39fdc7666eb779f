// Quellin: the acquiring application for mobile terminals (query type 262).
// The journal calls AddEditQuery for the form and CheckQuery for a stored
// application; the module offers nothing else.
#include "form.h"
#include "plugins/requests/common/acqentries.h"
#include "quellincheck.h"
#include "resource.h"

namespace {

const acquiring::ModuleSetup kModule = {
    quellin::ResourceModule,     IDD_QUELLIN_HOST, quellin::kQueryType, acquiring::MakeFormOf<CQuellinDlg>,
    quellin::CheckQueryInternal, nullptr,          IDI_QUELLIN};

} // namespace

ORN_ACQUIRING_ENTRIES(kModule)
