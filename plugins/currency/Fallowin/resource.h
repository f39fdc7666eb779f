// Fallowin's resources: the application form and the add buttons' picture.
#pragma once
#include "platform/win/types.h"

#define IDD_CONVERSION 135
#define IDB_ADD_FIRM 1059

namespace fallowin {
HINSTANCE ResourceModule();
} // namespace fallowin
