// Gastrel's resources: the host dialog, the form, the icon, the documents'
// menu and the document dialog.
#pragma once
#include "platform/win/types.h"

#define IDD_GASTREL_HOST 129
#define IDD_GASTREL_FORM 130
#define IDI_GASTREL 130
#define IDR_GASTREL_MENU 131
#define IDD_GASTREL_ROW 131
#define IDB_GASTREL_PICK 22002

namespace gastrel {
HINSTANCE ResourceModule();
} // namespace gastrel
