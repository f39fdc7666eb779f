// The register plug-in's resource module.
#pragma once
#include "platform/win/types.h"

namespace lastova {
HINSTANCE ResourceModule();
}
