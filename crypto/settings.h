// The crypto service's settings: "QNAvest.ini" in the service's folder, each
// value overridable per user in the application profile under
// "AvestSettings\<section>" ("(no define)" there means: not kept locally).
#pragma once
#include <string>

class CString;

inline constexpr const char* kNoDefine = "(no define)";

int ReadAvestParam(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                   const char* iniFile, int* local);
int WriteAvestParam(const char* section, const char* key, const char* value, const char* iniFile, int local);

// The settings file of the service.
CString SettingsFile();

// [LOGIN] PASSWORD: the stored value is protected by the secret store. A value
// without the protection prefix is an administrator's plain value: it is used
// and stored protected at once; a protected value that does not decrypt gives
// no password (false) and is never used as one.
bool ReadLoginPassword(const char* iniFile, std::string& password, std::string& problem);
// Stores the password protected; false (nothing written) when it cannot be protected.
bool WriteLoginPassword(const char* password, const char* iniFile, int local);
