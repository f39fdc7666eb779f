// Paths as the system writes them ("\" separators, names in any case) on the
// Linux file system.
//
// Conventions of the layer:
// - callers may separate with "\" or "/"; a leading drive ("C:") is dropped,
//   since there is one file system;
// - a relative path is relative to the current directory, as on Windows;
// - texts in memory are CP1251, names on disk are UTF-8: the layer converts;
// - when a component does not exist in the exact case, an existing entry that
//   differs only in case (CP1251 folding) is used;
// - functions that hand paths back give CP1251 texts with "/" separators.
#pragma once
#include <cstddef>
#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Error codes of file operations that the base list does not hold.
#ifndef ERROR_TOO_MANY_OPEN_FILES
#define ERROR_TOO_MANY_OPEN_FILES 4L
#endif
#ifndef ERROR_GEN_FAILURE
#define ERROR_GEN_FAILURE 31L
#endif
#ifndef ERROR_LOCK_VIOLATION
#define ERROR_LOCK_VIOLATION 33L
#endif
#ifndef ERROR_DISK_FULL
#define ERROR_DISK_FULL 112L
#endif
#ifndef ERROR_INVALID_NAME
#define ERROR_INVALID_NAME 123L
#endif
#ifndef ERROR_FILENAME_EXCED_RANGE
#define ERROR_FILENAME_EXCED_RANGE 206L
#endif
#ifndef ERROR_DIRECTORY
#define ERROR_DIRECTORY 267L
#endif
#ifndef ERROR_NEGATIVE_SEEK
#define ERROR_NEGATIVE_SEEK 131L
#endif

namespace orn::path {

// Folder of the running program without a trailing separator: the folder set by
// SetProgramFolder, else $ORN_PROGRAM_DIR, else the folder of /proc/self/exe.
CString ProgramFolder();
// Points the program folder elsewhere (tests use a temporary installation);
// an empty folder returns to the default.
void SetProgramFolder(const CString& folder);

// The path as the operating system takes it: "/" separators, UTF-8 bytes, the
// existing case of each component found. Only for handing to system calls and
// outside libraries; never shown or stored.
CString Native(const CString& windowsPath);
std::string NativeString(const char* windowsPath);

// A file system name (UTF-8) as the system's text (CP1251) and back.
CString FromNative(const std::string& native);

// "\" and "/" become "/", the drive is dropped; no look-up on disk.
CString Normalize(const CString& windowsPath);

// A bare file name (no separator) is taken in the program folder; any other
// path is returned as it is.
CString InProgramFolder(const CString& fileName);

// The path of a file of the program folder that is asked for often, made
// again only when the program folder is another. Its owner's lock guards it.
class ProgramFile {
public:
    explicit ProgramFile(const char* name) : m_name(name) {}
    const CString& Path();

private:
    const char* m_name;
    CString m_folder, m_path;
};

// The Windows error code (ERROR_...) for a C library errno value.
DWORD ErrorFromErrno(int err);

} // namespace orn::path

// Windows path functions the system calls. Results use "/" separators.
DWORD GetFullPathName(LPCTSTR fileName, DWORD bufferLength, LPTSTR buffer, LPTSTR* filePart);
// Absolute form of a path into buf (at most maxLength bytes with the terminator);
// null when it does not fit. A null buf is not supported.
char* _fullpath(char* buf, const char* relPath, size_t maxLength);
DWORD GetCurrentDirectory(DWORD bufferLength, LPTSTR buffer);
BOOL SetCurrentDirectory(LPCTSTR pathName);
BOOL PathFileExists(LPCTSTR path);
