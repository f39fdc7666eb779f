// Brellis's resources: the host dialog, the form and the founders dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_BRELLIS_FORM 129
#define IDD_BRELLIS_HOST 130

namespace brellis {
HINSTANCE ResourceModule();
} // namespace brellis
