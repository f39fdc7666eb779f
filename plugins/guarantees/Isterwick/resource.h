// Isterwick's resources: the application dialog, the form, the hint picture,
// the vehicle grid's menu and the vehicle dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_ISTERWICK_DIALOG 129
#define IDD_ISTERWICK_FORM 130
#define IDB_ISTERWICK_HINT 131
#define IDR_ISTERWICK_VEHICLES 132
#define IDD_ISTERWICK_VEHICLE 133

namespace isterwick {
HINSTANCE ResourceModule();
} // namespace isterwick
