// Pellamar's resources: the acceptance journal request form and its string.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace pellamar {

enum : UINT { IDD_PELLAMAR = 129 };

enum : UINT {
    IDC_DATE_OUT = 1000,
    IDC_DATE_IN = 1001,
    IDC_ACCOUNT = 1004,
};

// "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."
enum : UINT { IDS_PARAM_NOT_SET = 1 };

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace pellamar
