#include "filefuncs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win/cstring.h"
#include "win/file.h"

char* StripFileName(char* path) {
    if (!path) return path;
    char* cut = nullptr;
    for (char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') cut = p;
    if (cut) *cut = '\0';
    return path;
}

int MakeDirPath(const char* path) {
    char work[260];
    std::snprintf(work, sizeof work, "%s", path ? path : "");
    size_t n = std::strlen(work);
    if (n > 0 && (work[n - 1] == '\\' || work[n - 1] == '/')) work[n - 1] = '\0';
    const char* p = work;
    while (*p == ' ' || *p == '\t')
        ++p;
    std::string prefix;
    if ((p[0] == '\\' || p[0] == '/') && (p[1] == '\\' || p[1] == '/')) {
        prefix = "\\\\";
        p += 2;
    } else if (p[0] == '/' || p[0] == '\\') {
        prefix = "/"; // a folder under the root of the one file system
        p += 1;
    }
    std::vector<std::string> parts;
    std::string cur;
    for (; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    if (parts.empty()) return 0;
    std::string folder = prefix + parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        folder += "/" + parts[i];
        if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
            CreateDirectory(folder.c_str(), nullptr);
    }
    return 1;
}

int CopyFileSafe(const char* source, const char* target, BOOL failIfExists) {
    try {
        CString a(source ? source : ""), b(target ? target : "");
        a.Trim().MakeUpper();
        b.Trim().MakeUpper();
        if (a == b) return 1;
        if (!failIfExists && GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES)
            SetFileAttributes(target, FILE_ATTRIBUTE_NORMAL);
        if (CopyFile(source, target, failIfExists)) return 1;
        std::vector<char> folder(target, target + std::strlen(target) + 1);
        StripFileName(folder.data());
        MakeDirPath(folder.data());
        return CopyFile(source, target, failIfExists) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
