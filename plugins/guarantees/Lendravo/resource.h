// Lendravo's resources: the application dialog, the form and the hint picture.
#pragma once
#include "platform/win/types.h"

#define IDD_LENDRAVO_DIALOG 129
#define IDD_LENDRAVO_FORM 130
#define IDB_LENDRAVO_HINT 131

namespace lendravo {
HINSTANCE ResourceModule();
} // namespace lendravo
