// Tavisco's resources: the cash order's dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_TAVISCO_DIALOG 129

namespace tavisco {
HINSTANCE ResourceModule();
} // namespace tavisco
