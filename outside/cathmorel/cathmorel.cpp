// Cathmorel: the key-medium logon of the database connection. This system has
// no key medium for its database: the check answers that none is present, and
// the caller connects with a name and a password. Without a medium there is no
// PIN to check or set and no account on a key to save a password in.
#include "platform/win/afx.h"

extern "C" {

long CheckHardware() {
    return 0;
}

long CreateConnectFromHardware(CWnd*, CString*, CString*, CString*, long) {
    return 0;
}

// 0 when the PIN is right; 4: wrong (no medium holds a PIN).
long CheckPIN(const char*) {
    return 4;
}

long SetPIN(const char*) {
    return 0;
}

// Non-zero when the password was saved for the login's account on the key.
long SavePassword(CString&, CString&, CString&) {
    return 0;
}

} // extern "C"
