// Hollicent's resources: the MT940 request form.
#pragma once
#include "platform/win/types.h"

namespace hollicent {

enum : UINT { IDD_MT940 = 129 };
enum : UINT { IDC_ACC = 1000, IDC_CURR = 1001, IDC_DATE = 1002, IDC_ALLACCS = 1003 };

HINSTANCE Instance();

} // namespace hollicent
