// The module's own resources (strings; the form's templates join them).
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace abernyx {

enum {
    IDS_DELETE_LIST_SENT = 2012,
    IDS_STATE_LIST_PREPARED = 2013,
    IDS_ATTACHED_TO_LIST = 2014,
};

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace abernyx
