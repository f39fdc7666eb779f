// Jorvale's resources: the form, the host dialog and the icon.
#pragma once
#include "platform/win/types.h"

#define IDD_JORVALE_FORM 101
#define IDD_JORVALE_HOST 130
#define IDI_JORVALE 133
#define IDB_JORVALE_PICK 22002

namespace jorvale {
HINSTANCE ResourceModule();
} // namespace jorvale
