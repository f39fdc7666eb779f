// Placing received and exported files: a path's folder, creating every
// folder of a path, and a copy that makes its folder and overwrites a
// read-only older copy. Paths may use "\" or "/".
#pragma once
#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Cuts the path at its last "\", "/" or ":", that character included; a path
// without one is left as it is. Answers the same text.
char* StripFileName(char* path);
// Creates every missing folder of the path; 1, or 0 when the path has no
// component. A drive or a network path's server is never created; every
// folder, the first of a relative path included, is.
int MakeDirPath(const char* path);
// Copies the file, creating the target's folder when the first copy fails;
// answers non-zero for success, 1 without copying when both name the same file
// (names that differ only in case or blanks around them, when they lead to one
// file or to none; two different files of such names are copied).
int CopyFileSafe(const char* source, const char* target, BOOL failIfExists);
// A file of the program folder's "TXT" (a name in it, or a full path):
// false when it lies outside that folder (or is the folder itself); else
// native is the file's path for the system and shownPath the path as given.
bool ResolveInTxt(const CString& fileOrPath, bool fullPath, std::string& native, CString& shownPath);
// A path that must lead into the folder (or a folder below it), links and
// ".." resolved: false when it lies anywhere else or is the folder itself;
// else native is the file's path for the system.
bool ResolveInFolder(const CString& folder, const CString& path, std::string& native);
