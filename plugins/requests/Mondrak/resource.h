// Mondrak's resources: the host dialog, the form and the goal row dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_MONDRAK_DIALOG 129
#define IDD_MONDRAK_FORM 130
#define IDD_GOAL_DIALOG 131
#define IDC_MONDRAK_VIEW 3833
// The goals grid: its context menu, its commands and its button pictures.
#define IDR_GOALS_MENU 132
#define ID_GOALS_ADD 32771
#define ID_GOALS_DELETE 32772
#define ID_GOALS_EDIT 32773
#define IDB_GOAL_ADD 234
#define IDB_GOAL_DELETE 235

namespace mondrak {
HINSTANCE ResourceModule();
} // namespace mondrak
