// Kembrin's resources: the card-index state request form and its string.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace kembrin {

enum : UINT { IDD_KEMBRIN = 129 };

enum : UINT {
    IDC_DATE_TO = 1001,
    IDC_NBACC = 1003,
    IDC_ONLY_NEW = 1010,
    IDC_DATE_FROM = 1013,
    IDC_SORTDATE_DOC = 1016,
    IDC_SORTDATE_PLACED = 1019,
    IDC_SORT_PAYORDER = 1020,
    IDC_SORT_CURRENCY = 1021,
};

// "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."
enum : UINT { IDS_PARAM_NOT_SET = 1 };

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace kembrin
