#include "platform/win/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/codepage.h"

namespace orn::path {
namespace {

std::mutex g_folderMutex;
CString g_programFolder; // set by SetProgramFolder; empty: the default

CString ExeFolder() {
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return CString(".");
    std::string exe(buf.data(), static_cast<size_t>(n));
    auto slash = exe.rfind('/');
    return FromNative(slash == 0 ? std::string("/") : exe.substr(0, slash));
}

CString StripTrailing(CString folder) {
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

bool Exists(const std::string& native) {
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// An entry of the folder whose name matches the CP1251 name in any case; the
// first in byte order when several do, so the choice is stable.
bool FindNoCase(const std::string& folder, const std::string& name1251, std::string& found) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    std::string best;
    bool any = false;
    while (dirent* e = readdir(dir)) {
        std::string entry = e->d_name;
        // An entry of plain ASCII is its own CP1251 text, and names equal in
        // any case are of one length: most entries of a large folder are
        // passed over without converting them.
        bool ascii = true;
        for (char c : entry)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii && entry.size() != name1251.size()) continue;
        const int order = ascii ? lstrcmpi(entry.c_str(), name1251.c_str())
                                : lstrcmpi(Utf8ToCp1251(entry).c_str(), name1251.c_str());
        if (order == 0 && (!any || entry < best)) {
            best = entry;
            any = true;
        }
    }
    closedir(dir);
    if (any) found = best;
    return any;
}

// The walk of a path whose file is missing (a settings file a module reads
// for every document it checks, and that the installation does not have)
// reads the folder where the name was not found. Its result is kept with what
// stat told of that folder: while the folder is the same and unchanged, no
// entry was added to it or renamed in it, so the walk would end the same way.
// Kept only when every folder above was found as written and no entry of the
// folder had changed for two seconds (two changes that close together may
// leave the same time stamp; an entry added or renamed later moves it).
struct MissingWalk {
    std::string result;
    std::string folder;
    struct stat seen{};
};

std::mutex g_missingMutex;
std::unordered_map<std::string, MissingWalk>& MissingWalks() {
    static auto* walks = new std::unordered_map<std::string, MissingWalk>;
    return *walks;
}

bool SameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool Settled(const struct stat& st) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec > 2;
}

// The kept result of the walk of path, when it still holds.
bool KeptWalk(const std::string& path, std::string& result) {
    std::lock_guard<std::mutex> lock(g_missingMutex);
    auto it = MissingWalks().find(path);
    if (it == MissingWalks().end()) return false;
    struct stat st{};
    if (stat(it->second.folder.c_str(), &st) == 0 && SameFolder(it->second.seen, st)) {
        result = it->second.result;
        return true;
    }
    MissingWalks().erase(it);
    return false;
}

void KeepWalk(const std::string& path, const std::string& result, const std::string& folder) {
    struct stat st{};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !Settled(st)) return;
    std::lock_guard<std::mutex> lock(g_missingMutex);
    if (MissingWalks().size() >= 1024) MissingWalks().clear();
    MissingWalks()[path] = MissingWalk{result, folder, st};
}

} // namespace

CString ProgramFolder() {
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        if (!g_programFolder.IsEmpty()) return g_programFolder;
    }
    if (const char* env = std::getenv("ORN_PROGRAM_DIR"); env && *env)
        return StripTrailing(Normalize(FromNative(env)));
    static const CString exeFolder = ExeFolder();
    return exeFolder;
}

void SetProgramFolder(const CString& folder) {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    g_programFolder = folder.IsEmpty() ? CString() : StripTrailing(Normalize(folder));
}

CString FromNative(const std::string& native) {
    return CString(Utf8ToCp1251(native));
}

CString Normalize(const CString& windowsPath) {
    std::string s = windowsPath.str();
    for (char& c : s)
        if (c == '\\') c = '/';
    if (s.size() >= 2 && s[1] == ':' && Cp1251IsAlpha(s[0])) s.erase(0, 2);
    return CString(s);
}

std::string NativeString(const char* windowsPath) {
    std::string path = Cp1251ToUtf8(Normalize(windowsPath ? windowsPath : "").str());
    if (path.empty()) return path;
    std::string kept;
    if (KeptWalk(path, kept)) return kept;
    if (Exists(path)) return path;

    // Walk the components, keeping each one that exists as written and looking
    // up the others in any case; the first that is missing ends the walk.
    std::string result;
    size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool resolving = true;
    bool asWritten = true; // every folder above the missing name found as written
    std::string missingIn;  // the folder where the missing name was looked for
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        std::string comp = path.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty()) continue;
        if (comp == "." || comp == "..") asWritten = false;
        std::string candidate = result.empty() || result.back() == '/' ? result + comp : result + "/" + comp;
        if (resolving && comp != "." && comp != ".." && !Exists(candidate)) {
            std::string found;
            if (FindNoCase(result, Utf8ToCp1251(comp), found)) {
                candidate = result.empty() || result.back() == '/' ? result + found : result + "/" + found;
                asWritten = false;
            } else {
                resolving = false;
                missingIn = result;
            }
        }
        result = candidate;
    }
    if (!path.empty() && path.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    if (!resolving && asWritten && !missingIn.empty()) KeepWalk(path, result, missingIn);
    return result;
}

CString Native(const CString& windowsPath) {
    return CString(NativeString(windowsPath));
}

CString InProgramFolder(const CString& fileName) {
    if (fileName.FindOneOf("\\/:") >= 0) return fileName;
    return ProgramFolder() + "/" + fileName;
}

const CString& ProgramFile::Path() {
    CString now = ProgramFolder();
    if (m_path.IsEmpty() || now != m_folder) {
        m_path = now + "/" + m_name;
        m_folder = std::move(now);
    }
    return m_path;
}

DWORD ErrorFromErrno(int err) {
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EWOULDBLOCK:
        return ERROR_LOCK_VIOLATION;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace orn::path

namespace {

// Absolute, lexically cleaned form of a path: "/" separators, no "." or "..".
std::string Absolute(const char* path) {
    std::string p = orn::path::Normalize(path ? path : "").str();
    if (p.empty() || p[0] != '/') {
        std::vector<char> cwd(PATH_MAX + 1);
        std::string base = getcwd(cwd.data(), cwd.size()) ? Utf8ToCp1251(cwd.data()) : std::string("/");
        p = base + "/" + p;
    }
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string comp = p.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty() || comp == ".") continue;
        if (comp == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(comp);
    }
    std::string out;
    for (const auto& part : parts) {
        out += '/';
        out += part;
    }
    if (out.empty() || p.back() == '/') out += '/';
    return out;
}

} // namespace

DWORD GetFullPathName(LPCTSTR fileName, DWORD bufferLength, LPTSTR buffer, LPTSTR* filePart) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string full = Absolute(fileName);
    if (!buffer || full.size() + 1 > bufferLength) return static_cast<DWORD>(full.size() + 1);
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    if (filePart) {
        char* slash = std::strrchr(buffer, '/');
        *filePart = slash && slash[1] ? slash + 1 : nullptr;
    }
    return static_cast<DWORD>(full.size());
}

char* _fullpath(char* buf, const char* relPath, size_t maxLength) {
    if (!buf) return nullptr;
    std::string full = Absolute(relPath && *relPath ? relPath : ".");
    if (full.size() + 1 > maxLength) return nullptr;
    std::memcpy(buf, full.c_str(), full.size() + 1);
    return buf;
}

DWORD GetCurrentDirectory(DWORD bufferLength, LPTSTR buffer) {
    std::vector<char> cwd(PATH_MAX + 1);
    if (!getcwd(cwd.data(), cwd.size())) {
        SetLastError(orn::path::ErrorFromErrno(errno));
        return 0;
    }
    std::string s = Utf8ToCp1251(cwd.data());
    if (!buffer || s.size() + 1 > bufferLength) return static_cast<DWORD>(s.size() + 1);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size());
}

BOOL SetCurrentDirectory(LPCTSTR pathName) {
    std::string native = orn::path::NativeString(pathName);
    if (native.empty() || chdir(native.c_str()) != 0) {
        SetLastError(native.empty() ? ERROR_INVALID_PARAMETER : orn::path::ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL PathFileExists(LPCTSTR path) {
    std::string native = orn::path::NativeString(path);
    struct stat st;
    return !native.empty() && stat(native.c_str(), &st) == 0;
}
