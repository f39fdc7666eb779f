// Yaldrune's resources: the choice of what to show of an application.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace yaldrune {

enum : UINT {
    IDD_VIEW_CHOICE = 135,
    IDC_VIEW_APPLICATION = 1066,
    IDC_VIEW_ATTACHED = 1031,
    IDC_VIEW_REPLY = 1046,
    // The form's controls (every layout has a part of them).
    IDC_REG = 1000,
    IDC_REREG = 1001,
    IDC_DATE = 1002,
    IDC_DOC_CONTRACT = 1003,
    IDC_DOC_APP = 1004,
    IDC_DATE_DOC = 1005,
    IDC_NUM_DOC = 1006,
    IDC_SUBDEAL = 1007,
    IDC_AMOUNT = 1008,
    IDC_CURRENCY = 1009,
    IDC_EXPORT = 1010,
    IDC_IMPORT = 1011,
    IDC_CLIENT_NAME = 1012,
    IDC_CLIENT_UNP = 1013,
    IDC_NEREZIDENT = 1014,
    IDC_DATE_EXT = 1015,
    IDC_NUM_EXT = 1016,
    IDC_IDENT = 1017, // the identification number; in layout 130 the appendix's date
    IDC_NUM_APP = 1018,
    IDC_CHANGE_PERSON = 1019,
    IDC_CLIENT_LABEL = 1020,
    IDC_MORE3000 = 1021,
    IDC_COUNTRY = 1022,
    IDC_TERM = 1023,
    IDC_VALUE = 1025,
    IDC_VALUE_ESTIMATED = 1026,
    IDC_EXPORT_IMPORT = 1027,
    IDC_UNUSED_EDIT = 1028,
    IDC_BROWSE = 1029,
    IDC_FILE = 1030,
    IDC_EQU_EURO = 1031,
    IDC_BY_RATE = 1032,
    IDC_SIZE_LABEL = 1035,
    IDS_PARAM_NOT_SET = 1,
    IDS_BELOW_3000 = 3,
};

// The module whose resources the entry points switch to.
HINSTANCE Instance();

} // namespace yaldrune
