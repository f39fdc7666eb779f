// Halvode's resources: the form, the host dialog and the icon.
#pragma once
#include "platform/win/types.h"

#define IDD_HALVODE_FORM 129
#define IDD_HALVODE_HOST 130
#define IDI_HALVODE 133
#define IDB_HALVODE_PICK 22002

namespace halvode {
HINSTANCE ResourceModule();
} // namespace halvode
