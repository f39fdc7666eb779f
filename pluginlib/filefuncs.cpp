#include "filefuncs.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/file.h"
#include "platform/win/path.h"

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
    // Only a drive ("C:") or a server's name starts the path without being
    // made; the first folder of a relative or rooted path is made like the rest.
    const bool drive = parts[0].size() == 2 && parts[0][1] == ':';
    const bool server = prefix == "\\\\";
    std::string folder = prefix;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) folder += "/";
        folder += parts[i];
        if (i == 0 && (drive || server)) continue;
        const DWORD attributes = GetFileAttributes(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (!CreateDirectory(folder.c_str(), nullptr)) return 0;
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return 0; // a file stands where a folder of the path must be
        }
    }
    return 1;
}

namespace {

// True unless both names lead to existing files that are different ones.
bool SameFileOrAbsent(const char* source, const char* target) {
    CString a(source), b(target);
    a.Trim();
    b.Trim();
    struct stat sa {
    }, sb{};
    if (stat(orn::path::NativeString(a).c_str(), &sa) != 0) return true;
    if (stat(orn::path::NativeString(b).c_str(), &sb) != 0) return true;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

int CopyFileSafe(const char* source, const char* target, BOOL failIfExists) {
    try {
        CString a(source ? source : ""), b(target ? target : "");
        a.Trim().MakeUpper();
        b.Trim().MakeUpper();
        // Names equal but for case and blanks are one file on Windows; here
        // they may be two, and then the copy is made.
        if (a == b && SameFileOrAbsent(source, target)) return 1;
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

bool ResolveInTxt(const CString& fileOrPath, bool fullPath, std::string& native, CString& shownPath) {
    const CString txt = orn::path::ProgramFolder() + "\\TXT";
    shownPath = fullPath ? fileOrPath : txt + "\\" + fileOrPath;
    return ResolveInFolder(txt, shownPath, native);
}

bool ResolveInFolder(const CString& folderPath, const CString& path, std::string& native) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder =
        fs::weakly_canonical(fs::path(std::string(orn::path::Native(folderPath).GetString())), ec);
    if (ec || folderPath.IsEmpty()) return false;
    const fs::path file = fs::weakly_canonical(fs::path(std::string(orn::path::Native(path).GetString())), ec);
    if (ec) return false;
    // Inside the folder, never the folder itself and never out of it.
    const fs::path relative = file.lexically_relative(folder);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return false;
    native = file.string();
    return true;
}
