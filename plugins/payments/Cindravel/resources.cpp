// The module's resources: the editor frame, the form layouts and the strings
// of the Cindravel edition.
#include "plugins/payments/common/swiftlayout.h"

namespace {

const orn::res::Table g_resources = swift::MakeResources(swift::Edition::Cindravel);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

namespace swift {

HINSTANCE ModuleInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace swift
