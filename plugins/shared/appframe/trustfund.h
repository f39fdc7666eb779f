// What the applications about the funds of bank trust management share: the
// client's residence and location from the bank's settings, and the bank
// code "MFO1" of the client's bank.
#pragma once
#include "platform/win/cstring.h"

namespace orn::appframe::trust {

// "резидент РБ" or "нерезидент РБ" by code 12 of the bank's settings (810,
// task 3810): "1" or a missing setting the first, "2" the second; any other
// value gives the empty text.
CString Residence();
// The client's location: code 7 of the bank's settings when it is open.
CString Location();
// Nine digits: the fourth relation number of the client's bank (type 3)
// when it has one, else the client number of the process's records.
CString BankCode();

} // namespace orn::appframe::trust
