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
    IDS_PARAM_NOT_SET = 1,
    IDS_BELOW_3000 = 3,
};

// The module whose resources the entry points switch to.
HINSTANCE Instance();

} // namespace yaldrune
