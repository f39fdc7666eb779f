// Jestravel's resources: the application form and the store buttons' picture.
#pragma once
#include "platform/win/types.h"

#define IDD_BUYINNR 1008
#define IDB_ADD_FIRM 1059

namespace jestravel {
HINSTANCE ResourceModule();
} // namespace jestravel
