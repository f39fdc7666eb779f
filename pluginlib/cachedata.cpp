/*
 * Keeps each list of texts as one INI value joined with "~". Load splits a value into a vector,
 * Add changes only that vector, and nothing reaches the disk until the caller passes it to Save.
 */
#include "cachedata.h"

#include <string>

#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace orn::cachedata {

CString FilePath() {
    CString folder = orn::path::ProgramFolder();
    if (folder.IsEmpty() || (folder.Right(1) != "\\" && folder.Right(1) != "/")) folder += "\\";
    return folder + "TXT\\CacheData.ini";
}

std::vector<CString> Load(const char* section, const char* key, const char* defaultText) {
    const CString file = FilePath();
    // The list grows with every new text: read it with a buffer that grows until it holds it all.
    std::string buffer(1024, '\0');
    for (;;) {
        const DWORD n = GetPrivateProfileString(section, key, defaultText, buffer.data(),
                                                static_cast<DWORD>(buffer.size()), file);
        // A cut value answers one less than the buffer size, so 1023 of 1024 may be incomplete and
        // the read is repeated with 2048.
        if (n + 1 < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.assign(buffer.size() * 2, '\0');
    }
    std::vector<CString> texts;
    size_t start = 0;
    while (start < buffer.size()) {
        size_t end = buffer.find('~', start);
        if (end == std::string::npos) end = buffer.size();
        // Empty pieces are dropped: "a~~b~" gives "a" and "b".
        if (end > start) texts.emplace_back(buffer.substr(start, end - start).c_str());
        start = end + 1;
    }
    return texts;
}

void Save(const char* section, const char* key, const std::vector<CString>& texts) {
    CString value;
    for (const CString& t : texts)
        value += t + "~";
    WritePrivateProfileString(section, key, value, FilePath());
}

// A duplicate keeps its old place. Trailing blanks count, so "abc " is added beside "abc".
bool Add(std::vector<CString>& texts, const CString& text) {
    CString t = text;
    t.TrimLeft();
    if (t.IsEmpty()) return false;
    for (const CString& e : texts)
        if (e == t) return false;
    texts.push_back(t);
    return true;
}

} // namespace orn::cachedata
