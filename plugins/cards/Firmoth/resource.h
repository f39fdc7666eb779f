// Firmoth's resources: the form, the host dialog, the icon, the register's
// menu and the transfer dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_FIRMOTH_FORM 101
#define IDD_FIRMOTH_HOST 129
#define IDI_FIRMOTH 130
#define IDR_FIRMOTH_MENU 131
#define IDD_FIRMOTH_ROW 132
#define IDB_FIRMOTH_PICK 22002
// The register's grid on the form.
#define IDC_FIRMOTH_REGISTER 1054

namespace firmoth {
HINSTANCE ResourceModule();
} // namespace firmoth
