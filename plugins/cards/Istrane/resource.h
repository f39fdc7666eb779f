// Istrane's resources: the forms of types 241 (with the card kinds and the
// limits) and 253, the host dialog and the icon.
#pragma once
#include "platform/win/types.h"

#define IDD_ISTRANE_FORM241 129
#define IDD_ISTRANE_HOST 130
#define IDD_ISTRANE_FORM253 131
#define IDI_ISTRANE 133

namespace istrane {
HINSTANCE ResourceModule();
} // namespace istrane
