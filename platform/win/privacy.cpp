#include "platform/win/privacy.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/win/codepage.h"

namespace orn::privacy {

namespace {

std::string Shown(const std::string& native) {
    return Utf8ToCp1251(native);
}

std::string Mode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool Trusted(uid_t uid) {
    return uid == 0 || uid == ::geteuid();
}

// A group no user but the owner (and root) is in, by its members or as his
// first group: what its members may write, only the owner may.
bool FindOwnersOwnGroup(gid_t gid, uid_t owner) {
    std::vector<char> buf(16384);
    struct group g {};
    struct group* found = nullptr;
    if (getgrgid_r(gid, &g, buf.data(), buf.size(), &found) != 0 || !found) return false;
    for (char** member = g.gr_mem; member && *member; ++member) {
        std::vector<char> pbuf(16384);
        struct passwd p {};
        struct passwd* user = nullptr;
        if (getpwnam_r(*member, &p, pbuf.data(), pbuf.size(), &user) != 0 || !user) return false;
        if (user->pw_uid != owner && user->pw_uid != 0) return false;
    }
    FILE* users = std::fopen("/etc/passwd", "re");
    if (!users) return false;
    bool alone = true;
    struct passwd p {};
    struct passwd* user = nullptr;
    std::vector<char> pbuf(16384);
    while (alone && fgetpwent_r(users, &p, pbuf.data(), pbuf.size(), &user) == 0)
        if (user->pw_gid == gid && user->pw_uid != owner && user->pw_uid != 0) alone = false;
    std::fclose(users);
    return alone;
}

// Asked at every module load: the answer for a group and owner is kept for the process.
bool OwnersOwnGroup(gid_t gid, uid_t owner) {
    static std::mutex lock;
    static auto* known = new std::map<std::pair<gid_t, uid_t>, bool>;
    std::lock_guard<std::mutex> hold(lock);
    const auto key = std::make_pair(gid, owner);
    auto it = known->find(key);
    if (it == known->end()) it = known->emplace(key, FindOwnersOwnGroup(gid, owner)).first;
    return it->second;
}

// Why another user may change the entry (its lstat), or empty.
std::string EntryFault(const std::string& path, const struct stat& st) {
    if (!Trusted(st.st_uid))
        return Shown(path) + " принадлежит другому пользователю (uid " + std::to_string(st.st_uid) + ")";
    if (S_ISLNK(st.st_mode)) return std::string(); // a link is replaced, never changed: its folder says
    // In a sticky folder no one else may rename or remove what the user owns.
    const bool sticky = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
    if (sticky) return std::string();
    if ((st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !OwnersOwnGroup(st.st_gid, st.st_uid)))
        return Shown(path) + " может изменить другой пользователь (права " + Mode(st.st_mode) + ")";
    return std::string();
}

std::string Walk(const std::string& path, int depth) {
    if (depth > 4) return Shown(path) + ": слишком много ссылок";
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return Shown(path) + ": текущая папка недоступна";
        absolute = std::string(cwd) + "/" + absolute;
    }
    struct stat st {};
    if (::lstat("/", &st) == 0)
        if (std::string fault = EntryFault("/", st); !fault.empty()) return fault;
    std::string at = "";
    size_t pos = 0;
    while (pos < absolute.size()) {
        const size_t slash = absolute.find('/', pos);
        const size_t end = slash == std::string::npos ? absolute.size() : slash;
        const std::string part = absolute.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at.erase(at.empty() ? 0 : at.rfind('/'));
            continue;
        }
        const std::string next = at + "/" + part;
        if (::lstat(next.c_str(), &st) != 0) return std::string(); // nothing there to replace
        if (std::string fault = EntryFault(next, st); !fault.empty()) return fault;
        if (S_ISLNK(st.st_mode)) {
            char real[PATH_MAX];
            if (!::realpath(next.c_str(), real)) return std::string();
            if (std::string fault = Walk(real, depth + 1); !fault.empty()) return fault;
            at = real;
            if (at == "/") at.clear();
        } else {
            at = next;
        }
    }
    return std::string();
}

} // namespace

std::string OthersMayChange(const std::string& nativePath) {
    return Walk(nativePath, 0);
}

namespace {

// Why another user may write into the folder itself (sticky or not), or empty.
std::string WritableFolder(const std::string& nativeFolder) {
    struct stat st {};
    if (::stat(nativeFolder.c_str(), &st) != 0) return std::string();
    if ((st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !OwnersOwnGroup(st.st_gid, st.st_uid)))
        return "в папку " + Shown(nativeFolder) + " может писать другой пользователь (права " +
               Mode(st.st_mode) + ")";
    return std::string();
}

} // namespace

std::string SharedFolder(const std::string& nativeFolder) {
    if (std::string fault = Walk(nativeFolder, 0); !fault.empty()) return fault;
    return WritableFolder(nativeFolder);
}

std::string InSharedFolder(const std::string& nativeFolder) {
    if (std::string fault = SharedFolder(nativeFolder); !fault.empty()) return fault;
    char real[PATH_MAX];
    if (!::realpath(nativeFolder.c_str(), real)) return std::string();
    // Up to the first folder no one else may enter, which hides what is below it.
    for (std::string at = real;;) {
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0 || (st.st_mode & 077) == 0 || at.size() <= 1) return std::string();
        at.erase(std::max<size_t>(at.rfind('/'), 1));
        if (WritableFolder(at).empty()) continue;
        return "папка " + Shown(real) + " открыта другим пользователям в общей папке " + Shown(at) +
               " (оставьте доступ только владельцу: chmod 700 " + Shown(real) + ")";
    }
}

std::string OpenToOthers(const std::string& nativePath) {
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return std::string();
    return Shown(nativePath) + " доступен другим пользователям (права " + Mode(st.st_mode) +
           "): оставьте доступ только владельцу (chmod " + (S_ISDIR(st.st_mode) ? "700" : "600") + ")";
}

bool MakePrivateFolder(const std::string& nativePath) {
    for (size_t pos = 1; pos <= nativePath.size(); ++pos)
        if (pos == nativePath.size() || nativePath[pos] == '/') {
            const std::string folder = nativePath.substr(0, pos);
            // mkdir takes the umask off 0700; what it made is put to 0700 itself.
            if (::mkdir(folder.c_str(), 0700) == 0) ::chmod(folder.c_str(), 0700);
        }
    struct stat st {};
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int CreateNewFile(const std::string& nativePath, unsigned mode) {
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Made with the mode asked, whatever the umask took off it.
    if (fd >= 0 && ::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(nativePath.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const void* data, size_t length) {
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t n = ::write(fd, p, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n, length -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteNewFile(const std::string& nativePath, const void* data, size_t length, unsigned mode) {
    if (::unlink(nativePath.c_str()) != 0 && errno != ENOENT) return false;
    const int fd = CreateNewFile(nativePath, mode);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data, length);
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(nativePath.c_str());
    return ok;
}

std::FILE* OpenLogForAppend(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) ::close(fd);
    return f;
}

void Warn(const std::string& text) {
    static std::mutex lock;
    static std::set<std::string>* said = new std::set<std::string>;
    std::lock_guard<std::mutex> hold(lock);
    if (!said->insert(text).second) return;
    const std::string shown = Cp1251ToUtf8(text);
    std::fprintf(stderr, "%s\n", shown.c_str());
}

} // namespace orn::privacy
