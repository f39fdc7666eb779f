// The registry, as the system uses it: the application profile under
// HKEY_CURRENT_USER\Software\Veltrani\OrnClient and the few other keys the modules open
// with the Reg* calls. It lives in one file per user: $ORN_PROFILE, else
// ~/.config/OrnClient/profile.ini, in the layout of a .reg export:
//
//   [HKEY_CURRENT_USER\Software\Veltrani\OrnClient\Param]
//   "DefaultWindow"=dword:00000001
//   "MailLocalPath"="D:\\Mail"
//   "Layout"=hex(3):01,02
//
// Texts are CP1251 bytes as everywhere in memory. Key and value names match in
// any case. Every change is a locked read-modify-write with an atomic
// replacement of the file, so two processes never lose each other's values.
// HKEY_LOCAL_MACHINE keys live in the same file: there is one user per file.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct FILETIME;
typedef FILETIME* PFILETIME;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE 0x20019u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_OPTION_VOLATILE 1u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

#ifndef ERROR_BADKEY
#define ERROR_BADKEY 1010L
#endif
#ifndef ERROR_KEY_DELETED
#define ERROR_KEY_DELETED 1018L
#endif

// A key opened or created is released with RegCloseKey. Results are ERROR_*
// codes. Writing needs a key opened with KEY_SET_VALUE (the roots have it).
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options, REGSAM desired,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);
// The value's type and data. With data null only the size is answered; a
// buffer smaller than the data gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize);
LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, LPCTSTR valueName);
// Removes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
LONG RegDeleteKey(HKEY key, LPCTSTR subKey);
// Subkeys in name order without regard to case; ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved, LPTSTR keyClass,
                  LPDWORD classSize, PFILETIME lastWriteTime);
LONG RegEnumKey(HKEY key, DWORD index, LPTSTR name, DWORD nameSize);
// Values in the order they were first set.
LONG RegEnumValue(HKEY key, DWORD index, LPTSTR valueName, LPDWORD valueNameSize, LPDWORD reserved,
                  LPDWORD type, LPBYTE data, LPDWORD dataSize);

#define RegOpenKeyExA RegOpenKeyEx
#define RegCreateKeyExA RegCreateKeyEx
#define RegQueryValueExA RegQueryValueEx
#define RegSetValueExA RegSetValueEx
#define RegDeleteValueA RegDeleteValue
#define RegDeleteKeyA RegDeleteKey
#define RegEnumKeyExA RegEnumKeyEx
#define RegEnumValueA RegEnumValue

namespace orn::profile {

// The profile file in use (native path).
CString FilePath();

// The application's key under HKEY_CURRENT_USER, "Software\Veltrani\OrnClient"
// unless set otherwise (a program that keeps a profile of its own switches it).
CString ApplicationKey();
void SetApplicationKey(const CString& key);

// The application profile as the class library's CWinApp keeps it in the
// registry: a section is a subkey of the application's key, a string is a
// REG_SZ value and a number a REG_DWORD. Reading never creates anything; a
// value of another type reads as the default.
CString GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
UINT GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
// A null value removes the entry; a null entry removes the section.
BOOL WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
BOOL WriteInt(LPCTSTR section, LPCTSTR entry, int value);

} // namespace orn::profile
