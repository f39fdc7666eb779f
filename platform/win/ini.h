// Ini files with the semantics of the Windows profile functions.
//
// - Sections and keys match in any case (CP1251 folding); the first section of
//   a name and the first key of a name in it count.
// - Values are trimmed of blanks and tabs; a value enclosed in a pair of equal
//   quotes (' or ") loses them.
// - A file name without a folder means the file in the program folder (on
//   Windows it would be the Windows folder, which this system never uses).
// - Bytes are kept as they are (CP1251 text); lines end as the file already
//   ends them, "\r\n" in a new file.
// - A write replaces the file at once (temporary file and rename) under an
//   exclusive lock, so readers never see half a file and two writers never lose
//   each other's change.
#pragma once
#include <memory>

#include "platform/win/types.h"

// The value, or the default with its trailing blanks removed, into buf. A null
// section gives every section name, a null key every key of the section, each
// ended by a zero byte and the list by a second one. Answers the bytes written
// without the final zero; a cut value answers size - 1, a cut list size - 2.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buf, DWORD size,
                              LPCTSTR fileName);
// The value's leading whole number (decimal, or hexadecimal after "0x"); 0 when
// the value is no number; the default when the key is missing.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR fileName);
// Every "key=value" line of the section as a zero-separated list, as above.
DWORD GetPrivateProfileSection(LPCTSTR section, LPTSTR buf, DWORD size, LPCTSTR fileName);
DWORD GetPrivateProfileSectionNames(LPTSTR buf, DWORD size, LPCTSTR fileName);
// Sets the key's value; a null value removes the key, a null key the whole
// section. The file and the section are created when missing.
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName);
// Replaces the section's lines with the zero-separated "key=value" list.
BOOL WritePrivateProfileSection(LPCTSTR section, LPCTSTR lines, LPCTSTR fileName);

// The file as the functions above read it now: the same object while nothing
// changed the file since (as they see it: any write, replacement, removal or
// creation of the entry, by this process or another, answers another object
// from then on), null when the file is not there or cannot be read. A caller
// that keeps what it worked out of the file keeps the object with it, and
// works it out again when a later call answers another one; asking costs no
// look-up of the path while the file is watched.
std::shared_ptr<const void> GetPrivateProfileSnapshot(LPCTSTR fileName);
