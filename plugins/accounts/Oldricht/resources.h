// Oldricht's resources: the request form and its strings.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace oldricht {

enum : UINT {
    IDD_OLDRICHT = 129,
    IDC_DATE = 1000,
    IDC_CLIENT = 1002,
    IDC_GRID = 1008,
    IDC_CONTRACT = 1023,
    IDC_CONTRACT_DATE = 1024,
    IDC_UNP = 1025,
};

enum : UINT { IDS_BAD_TABLE = 7 };

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace oldricht
