// Amberlin's resources.
#pragma once
#include "platform/win/types.h"

#define IDD_SALARY_DLG 136
#define IDD_SALARY_VIEW 143
#define IDD_STAFF_LISTS 138
#define IDD_STAFF_LIST_PARAM 142
#define IDD_PRINT_CHOICE 152
#define IDR_STAFF_GRID_MENU 131
#define IDR_IMPORT_MENU 135
#define IDR_LISTS_GRID_MENU 143

#define ID_STAFF_ADD 32771
#define ID_STAFF_DELETE 32772
#define ID_STAFF_SORT_UP 32773
#define ID_STAFF_SORT_DOWN 32774
#define ID_IMPORT_OWN 32775
#define ID_IMPORT_FSZN 32776
#define ID_IMPORT_MODIS 32777
// These numbers repeat: 32771 and 32772 are also the staff grid's commands, and 32775 below equals
// ID_IMPORT_OWN. Each menu is answered by the window that opens it, so ids need only differ within
// one menu.
#define ID_LISTS_ADD 32771
#define ID_LISTS_DELETE 32772
#define ID_LISTS_EDIT 32775

namespace amberlin {
HINSTANCE ResourceModule();
} // namespace amberlin
