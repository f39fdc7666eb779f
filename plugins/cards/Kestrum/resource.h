// Kestrum's resources: the form, the host dialog and the icon.
#pragma once
#include "platform/win/types.h"

#define IDD_KESTRUM_FORM 129
#define IDD_KESTRUM_HOST 130
#define IDI_KESTRUM 133

namespace kestrum {
HINSTANCE ResourceModule();
} // namespace kestrum
