// The register plug-in's resource module.
#pragma once
#include "platform/win/types.h"

struct sSignListIds;

namespace lastova {
HINSTANCE ResourceModule();
// The plug-in's numbers of the signatures list.
sSignListIds SignListIds();
} // namespace lastova
