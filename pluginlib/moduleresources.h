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
// declares it, registered as a table of the given kind (Regular, or
// Extension: joining the resource chain in load order). Written after the
// unnamed namespace closes.
#define ORN_MODULE_RESOURCES_OF_KIND_AS(table, function, kind)                                               \
    namespace {                                                                                              \
    const orn::res::Registrar g_registrar(table, orn::res::Kind::kind);                                      \
    }                                                                                                        \
    HINSTANCE function() {                                                                                   \
        return orn::res::ModuleOfTable(&table);                                                              \
    }
#define ORN_MODULE_RESOURCES_AS(table, function) ORN_MODULE_RESOURCES_OF_KIND_AS(table, function, Regular)
#define ORN_EXTENSION_RESOURCES_AS(table, function)                                                          \
    ORN_MODULE_RESOURCES_OF_KIND_AS(table, function, Extension)
