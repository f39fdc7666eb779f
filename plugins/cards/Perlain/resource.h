// Perlain's resources: the host dialog, the form, the icon and the hint bitmap.
#pragma once
#include "platform/win/types.h"

#define IDD_PERLAIN_FORM 101
#define IDD_PERLAIN_HOST 129
#define IDI_PERLAIN 130
#define IDB_PERLAIN_HINT 133
#define IDB_PERLAIN_PICK 22002

namespace perlain {
HINSTANCE ResourceModule();
} // namespace perlain
