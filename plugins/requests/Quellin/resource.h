// Quellin's resources: the host dialog, its icon, the form and the founders dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_QUELLIN_HOST 130
#define IDD_QUELLIN_FORM 133
#define IDI_QUELLIN 134

namespace quellin {
HINSTANCE ResourceModule();
} // namespace quellin
