// Pastrel's resources: the form, the host dialog, the table menu and the
// account dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_PASTREL_FORM 129
#define IDD_PASTREL_HOST 130
#define IDR_PASTREL_TABLE_MENU 131
#define IDD_PASTREL_ACCOUNT 132
#define IDI_PASTREL 133

namespace pastrel {
HINSTANCE ResourceModule();
} // namespace pastrel
