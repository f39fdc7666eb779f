// Mondrak's resources: the host dialog, the form and the goal row dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_MONDRAK_DIALOG 129
#define IDD_MONDRAK_FORM 130
#define IDD_GOAL_DIALOG 131
#define IDC_MONDRAK_VIEW 3833

namespace mondrak {
HINSTANCE ResourceModule();
} // namespace mondrak
