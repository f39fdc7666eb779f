// A plug-in's own resource table: registered while the module is loaded, and
// Resources(), the module handle that the resource switch of its entry points
// and dialogs takes. Written inside the plug-in's unnamed namespace, after the
// table.
#pragma once
#include "platform/win/resources/resources.h"

#define ORN_MODULE_RESOURCES(table)                                                                          \
    const orn::res::Registrar g_registrar(table, orn::res::Kind::Regular);                                   \
    HINSTANCE Resources() {                                                                                  \
        return orn::res::ModuleOfTable(&table);                                                              \
    }

// The same for a table of the unnamed namespace whose module handle the
// plug-in's own namespace hands out under the given name, as its header
// declares it. Written after the unnamed namespace closes.
#define ORN_MODULE_RESOURCES_AS(table, function)                                                             \
    namespace {                                                                                              \
    const orn::res::Registrar g_registrar(table, orn::res::Kind::Regular);                                   \
    }                                                                                                        \
    HINSTANCE function() {                                                                                   \
        return orn::res::ModuleOfTable(&table);                                                              \
    }
