// Dravilon's resources: the application form, the goods-name dialog and the
// add buttons' picture.
#pragma once
#include "platform/win/types.h"

#define IDD_BUYIN 1008
#define IDB_ADD_FIRM 1059

namespace dravilon {
HINSTANCE ResourceModule();
} // namespace dravilon
