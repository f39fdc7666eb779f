// The recent texts a form offers in a drop-down list, kept in
// "TXT\CacheData.ini" under the program folder: one key a list, the texts
// each followed by "~".
#pragma once
#include <vector>

#include "platform/win/cstring.h"

namespace orn::cachedata {

// The file's path.
CString FilePath();
// The list of the key, read whole however long it has grown; the default
// text (one entry) when the key is missing.
std::vector<CString> Load(const char* section, const char* key, const char* defaultText);
// Writes the list back, each text followed by "~".
void Save(const char* section, const char* key, const std::vector<CString>& texts);
// Adds the text, cut of leading blanks, at the end when it is not empty and
// no entry equals it exactly. True when added.
bool Add(std::vector<CString>& texts, const CString& text);

} // namespace orn::cachedata
