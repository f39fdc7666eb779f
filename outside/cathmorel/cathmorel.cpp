// Cathmorel: the key-medium logon of the database connection. This system has
// no key medium for its database: the check answers that none is present, and
// the caller connects with a name and a password.
#include "platform/win/afx.h"

extern "C" {

long CheckHardware() {
    return 0;
}

long CreateConnectFromHardware(CWnd*, CString*, CString*, CString*, long) {
    return 0;
}

} // extern "C"
