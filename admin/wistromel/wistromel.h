// The users module's services for its own windows: its resources, the
// program folder and the loader of a function from another module.
#pragma once
#include "platform/win/afx.h"
#include "platform/win/module.h"

HINSTANCE WistromelInstance();
// The folder of the running program.
CString GetProgramFolder();
// Loads a module of the program folder (its "Res" folder when fromRes) and
// finds a function in it; the caller frees the module. Null with the error
// text when either fails (the module is then released).
FARPROC LoadModuleFunction(HMODULE& module, const char* fileName, const char* functionName, BOOL fromRes,
                           CString& error);

// Dialog and control numbers.
constexpr UINT IDD_LOGIN_PASSWORD = 198;
constexpr int IDC_LOGIN = 1020, IDC_PASSWORD = 1021, IDC_CONFIRM = 1022;
