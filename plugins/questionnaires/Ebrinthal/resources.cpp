#include "platform/win/resources/resources.h"

#include "parts.h"
#include "resource.h"

namespace ebrinthal {

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    AddTableResources(t);
    AddPageResources(t);
    AddCheckResources(t);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace ebrinthal
