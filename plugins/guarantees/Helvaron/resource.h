// Helvaron's resources: the application dialog, the form and the hint picture.
#pragma once
#include "platform/win/types.h"

#define IDD_HELVARON_DIALOG 129
#define IDD_HELVARON_FORM 130
#define IDB_HELVARON_HINT 132

namespace helvaron {
HINSTANCE ResourceModule();
} // namespace helvaron
