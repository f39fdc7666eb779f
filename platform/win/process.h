// Processes and the process environment of the Windows API.
//
// Programs are always started with an argument vector, never through a shell:
// a Windows command line is split into arguments by the Windows rules
// (SplitCommandLine), so no text in it can run anything but the named program.
// Texts cross into the operating system as UTF-8 (the system's CP1251 texts
// are converted both ways).
//
// A program name is looked up as Windows does for CreateProcess: a name with a
// folder as it stands (a missing ".exe" is fine: Linux programs have none);
// a bare name in the program folder, then in $PATH. The Windows programs that
// only open a document or folder (explorer.exe, notepad.exe, wordpad.exe,
// AcroRd32.exe) become the desktop's opener ($ORN_OPENER, else xdg-open) on
// their argument.
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/sync.h"
#include "platform/win/types.h"

#ifndef ERROR_ENVVAR_NOT_FOUND
#define ERROR_ENVVAR_NOT_FOUND 203L
#endif
#ifndef ERROR_BUFFER_OVERFLOW
#define ERROR_BUFFER_OVERFLOW 111L
#endif
#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif
#define MAX_COMPUTERNAME_LENGTH 15
#define UNLEN 256

#ifndef SW_HIDE
#define SW_HIDE 0
#endif
#ifndef SW_SHOWNORMAL
#define SW_SHOWNORMAL 1
#endif
#ifndef SW_NORMAL
#define SW_NORMAL 1
#endif
#ifndef SW_SHOW
#define SW_SHOW 5
#endif
#define STARTF_USESHOWWINDOW 0x00000001u
// ShellExecute's answers at or below 32 are errors.
#define SE_ERR_NOASSOC 31

// Up to size - 1 characters and a terminator; answers the length, or the size
// needed (with the terminator) when the buffer is too small; 0 with
// ERROR_ENVVAR_NOT_FOUND when the variable is not set.
DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size);
// A null value removes the variable.
BOOL SetEnvironmentVariable(LPCTSTR name, LPCTSTR value);
// The host name (up to the first point). *size: in, the buffer's size; out,
// the length copied, or the size needed with ERROR_BUFFER_OVERFLOW.
BOOL GetComputerName(LPTSTR buffer, LPDWORD size);
// The login of the user running the process. *size: in, the buffer's size;
// out, the characters copied with the terminator, or the size needed with
// ERROR_INSUFFICIENT_BUFFER.
BOOL GetUserName(LPTSTR buffer, LPDWORD size);
DWORD GetCurrentProcessId();

struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
    LPTSTR lpTitle = nullptr;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
};
typedef STARTUPINFO* LPSTARTUPINFO;

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Starts the program of the command line (or applicationName, with the command
// line's first item as the program's own name). Both handles in the answer are
// signalled when the process ends; close both. An environment block is not
// supported (ERROR_INVALID_PARAMETER); handles are never inherited.
BOOL CreateProcess(LPCTSTR applicationName, LPTSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCTSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while the process runs.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// "open" (or null) of a program runs it with the parameters; of a document or
// folder, opens it with the desktop's opener. Answers a value above 32 on
// success, else ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND or SE_ERR_NOASSOC.
HINSTANCE ShellExecute(HWND window, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                       INT showCommand);

namespace orn::process {

// A Windows command line split into its arguments: blanks separate, double
// quotes group, "\"" is a quote, backslashes are literal except before a quote.
std::vector<CString> SplitCommandLine(const CString& commandLine);
// The program file that a name starts (native look-up as described above), or
// empty when there is none.
CString FindProgram(const CString& name);
// Starts the program with the arguments. Answers a process handle (close it
// with CloseHandle), or null with GetLastError set when it cannot start.
HANDLE Launch(const CString& program, const std::vector<CString>& args,
              const CString& currentDirectory = CString());
// Starts the program and, when asked, waits for its end and gives its exit
// code. False when it cannot start.
bool Start(const CString& program, const std::vector<CString>& args, bool wait, DWORD* exitCode = nullptr);
// Starts the program, waits for its end and gives its exit code and all it
// wrote to its standard output and error, interleaved as written, the bytes as
// they came (no code page conversion). False when it cannot start.
bool Start(const CString& program, const std::vector<CString>& args, std::string& output,
           DWORD* exitCode = nullptr);
// Opens a document or folder with the desktop's opener ($ORN_OPENER, else
// xdg-open), the path as its one last argument, never through a shell, even
// when the document is itself a program. Answers a process handle (close it
// with CloseHandle), or null with GetLastError set when the opener cannot start.
HANDLE OpenDocument(const CString& path);

} // namespace orn::process
