// Garvolt's resources: the four templates of the request form and its strings.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace garvolt {

enum : UINT {
    IDD_ATTACH = 130,     // any bank not named below
    IDD_ATTACH_8 = 131,   // bank 8: the dates only
    IDD_ATTACH_CUR = 132, // banks 7 and 15
    IDD_ATTACH_SET = 133, // the bank set
};

enum : UINT {
    IDC_DATE1 = 1000,
    IDC_DATE2 = 1001,
    IDC_NAZN = 1002,
    IDC_ORT = 1003,
    IDC_ORDER = 1004,
    IDC_BISS = 1005,
    IDC_SWIFT = 1006,
    IDC_FLAG = 1007,
    IDC_RTF = 1008,
    IDC_UNPKORR = 1009,
    IDC_SORT = 1011,
    IDC_CURR = 1012,
    IDC_CURR_LABEL = 1013,
    IDC_DOCS_GROUP = 1015,
};

enum : UINT { IDS_PARAM_NOT_SET = 6 };

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace garvolt
