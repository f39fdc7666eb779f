// Quorvan's resources: the host dialog, the form, the table menu and the
// account dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_QUORVAN_FORM 101
#define IDD_QUORVAN_HOST 129
#define IDI_QUORVAN 130
#define IDR_QUORVAN_TABLE_MENU 131
#define IDD_QUORVAN_ACCOUNT 132
#define IDB_QUORVAN_HELP 141

namespace quorvan {
HINSTANCE ResourceModule();
} // namespace quorvan
