// What the request forms of the accounts plug-ins share: Enter walks the
// fields, and OK stores the request built from the form's parameters.
#pragma once
#include <vector>

#include "pluginlib/cparam.h"
#include "platform/win/mfc/dialog.h"

class Account;

namespace accounts {

// Enter on a field moves the focus to the next control: true when it did, so
// that OK goes no further. With Ctrl or Alt held, or from the focused OK
// button, false.
bool EnterMovesFocus(CDialog& dialog);

// Stores the form's request of the type: a new or copied one (mode 0 or 2)
// with status 17, an edited one (mode 1) under its ID keeping its status; the
// officer is the current one, the parameters the form's. Another mode stores
// nothing. True when the form may close; otherwise the failure is shown.
bool StoreRequest(long queryType, int mode, const std::vector<CParam>* params, const Account* account,
                  long id, long status);

} // namespace accounts
