// Glendavor's resources: the register form, the row dialogs of its two
// tables and the tables' context menu.
#pragma once
#include "platform/win/types.h"

#define IDD_REGISTER 129
#define IDR_TABLE_MENU 131
#define IDD_ROW_FIRST 133
#define IDD_ROW_SECOND 134
#define ID_TABLE_ADD 32775
#define ID_TABLE_DEL 32776
#define ID_TABLE_EDIT 32777

namespace glendavor {
HINSTANCE ResourceModule();
} // namespace glendavor
