// Gavrindel's resources: the application form and the add buttons' picture.
#pragma once
#include "platform/win/types.h"

#define IDD_SALEOUT 135
#define IDB_ADD_FIRM 1059

namespace gavrindel {
HINSTANCE ResourceModule();
} // namespace gavrindel
