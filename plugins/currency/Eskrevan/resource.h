// Eskrevan's resources: the application form and the add buttons' picture.
#pragma once
#include "platform/win/types.h"

#define IDD_BUYOUTNR 1008
#define IDB_ADD_FIRM 1059

namespace eskrevan {
HINSTANCE ResourceModule();
} // namespace eskrevan
