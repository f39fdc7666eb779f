// Zendaril's resources: the host dialog, the form and the days of the week.
#pragma once
#include "platform/win/types.h"

#define IDD_FRAME_DIALOG 129
#define IDD_LIMIT_FORM 101
#define IDD_WEEK_DAYS 130
#define IDC_FORM_VIEW 3832

namespace zendaril {
HINSTANCE ResourceModule();
} // namespace zendaril
