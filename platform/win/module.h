// Modules of the Windows API over dlopen.
//
// Names: "X.dll" (any case of the extension) is the file "X.so"; a name
// without an extension gets ".so"; "\" separates like "/"; a relative name is
// taken in the program folder (orn::path::ProgramFolder), each component in its
// exact case first, then in any case. A bare name that is not in the program
// folder may still name a library that the process has loaded already.
//
// A missing module or symbol answers null with GetLastError set to
// ERROR_MOD_NOT_FOUND or ERROR_PROC_NOT_FOUND; nothing is thrown.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The generic function type: an export is cast to its own type before a call.
typedef void (*FARPROC)();

HMODULE LoadLibrary(LPCTSTR fileName);
// Loading the same file again answers the same handle; every load needs its FreeLibrary.
BOOL FreeLibrary(HMODULE module);
// The address of an exported (extern "C") name, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Null name: the program itself. Otherwise a module loaded in the process,
// found by its file name in any case; no reference is added.
HMODULE GetModuleHandle(LPCTSTR moduleName);
// The module's full path ("/" separators, CP1251), cut to size - 1 characters
// and terminated; answers the length copied, 0 on error. For the program (null)
// it is the program folder followed by the running binary's name, so that code
// that takes the program folder from it finds the installation.
DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size);

namespace orn::module {
// The file that LoadLibrary would load for the name (CP1251, "/" separators),
// or empty when there is none.
CString Resolve(const CString& fileName);
// The handle of the loaded module that holds the address (a library finds its
// own handle from one of its functions); null when none does.
HMODULE FromAddress(const void* address);
// The loader's text for the last failed load on this thread (for logs).
CString LastLoadError();
} // namespace orn::module
