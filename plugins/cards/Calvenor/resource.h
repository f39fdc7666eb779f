// Calvenor's resources: the form and the patronymic hint bitmap.
#pragma once
#include "platform/win/types.h"

#define IDD_CALVENOR_FORM 129
#define IDB_CALVENOR_HINT 130
#define IDB_CALVENOR_PICK 22002

namespace calvenor {
HINSTANCE ResourceModule();
} // namespace calvenor
