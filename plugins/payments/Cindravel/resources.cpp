// The module's resources: the editor frame, the form layouts and the strings
// of the Cindravel edition.
#include "plugins/payments/common/swiftform.h"
#include "plugins/payments/common/swiftlayout.h"

namespace {

const orn::res::Table g_resources = swift::MakeResources(swift::Edition::Cindravel);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);
const bool g_instance = (swift::SetModuleInstance(orn::res::ModuleOfTable(&g_resources)), true);

} // namespace
