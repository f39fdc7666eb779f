// The module's own resource table, for its kind of register.
#include "reestr.h"
#include "resource.h"

namespace reestr {

namespace {

#ifdef REESTR_CURRENCY
const orn::res::Table g_resources = MakeResources(kCurrency);
#else
const orn::res::Table g_resources = MakeResources(kRouble);
#endif

// The module joins the resource chain while it is loaded.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Extension);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace reestr
