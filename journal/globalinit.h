// InitGlobalData: fills GlobalData and Passport from the database and the
// user's profile, and loads the currency and bank dictionaries, on
// MainConnection. 1, -1 without GlobalData, else the failing procedure's code.
#pragma once

// Exported by name too: the host shell calls it after logon.
extern "C" __attribute__((visibility("default"))) long InitGlobalData();
