// InitGlobalData: fills GlobalData and Passport from the database and the
// user's profile, and loads the currency and bank dictionaries, on
// MainConnection. 1, -1 without GlobalData, else the failing procedure's code.
// The import journal fills the records with it when no session set them up;
// the host and the agent run the whole start-up after logon (StartSession).
#pragma once

// Exported by name too, for a program that loads the journal without a session of its own.
extern "C" __attribute__((visibility("default"))) long InitGlobalData();
