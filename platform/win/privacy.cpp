#include "platform/win/privacy.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// An entry of an extended access ACL as the kernel keeps it
// ("system.posix_acl_access": a version, then tag, permissions and id each).
struct AclEntry {
    uint16_t tag = 0;
    uint16_t perm = 0;
    uint32_t id = 0;
};
constexpr uint16_t kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10;
constexpr uint16_t kAclWrite = 02;

// The entry's extended ACL (links not followed); empty when it has none and
// the mode bits say all.
std::vector<AclEntry> ReadAcl(const std::string& path) {
    const char* const name = "system.posix_acl_access";
    std::vector<char> bytes;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size <= 0) return {};
        bytes.resize(static_cast<size_t>(size));
        const ssize_t n = ::lgetxattr(path.c_str(), name, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(static_cast<size_t>(n));
            break;
        }
        if (errno != ERANGE) return {};
        bytes.clear();
    }
    std::vector<AclEntry> entries;
    for (size_t at = 4; at + 8 <= bytes.size(); at += 8) {
        AclEntry e;
        std::memcpy(&e.tag, bytes.data() + at, 2);
        std::memcpy(&e.perm, bytes.data() + at + 2, 2);
        std::memcpy(&e.id, bytes.data() + at + 4, 4);
        entries.push_back(e);
    }
    return entries;
}

std::string AclEntryText(const AclEntry& e) {
    std::string who;
    std::vector<char> buf(16384);
    if (e.tag == kAclUser) {
        struct passwd p {};
        struct passwd* user = nullptr;
        who = getpwuid_r(e.id, &p, buf.data(), buf.size(), &user) == 0 && user ? Shown(user->pw_name)
                                                                               : std::to_string(e.id);
        who = "user:" + who;
    } else if (e.tag == kAclGroup) {
        struct group g {};
        struct group* found = nullptr;
        who = getgrgid_r(e.id, &g, buf.data(), buf.size(), &found) == 0 && found ? Shown(found->gr_name)
                                                                                 : std::to_string(e.id);
        who = "group:" + who;
    } else {
        who = "group:";
    }
    std::string perm = ":---";
    if (e.perm & 04) perm[1] = 'r';
    if (e.perm & 02) perm[2] = 'w';
    if (e.perm & 01) perm[3] = 'x';
    return who + perm;
}

// How another user may write the entry (its mode, or an entry of its ACL: a
// named user, a named group, or the owning group holding another user), or
// empty. With an ACL the group bits are its mask, not the group's rights.
std::string WriteByOthers(const std::string& path, const struct stat& st) {
    if (st.st_mode & S_IWOTH) return "права " + Mode(st.st_mode);
    const std::vector<AclEntry> acl = S_ISLNK(st.st_mode) ? std::vector<AclEntry>() : ReadAcl(path);
    if (acl.empty()) {
        if ((st.st_mode & S_IWGRP) && !OwnersOwnGroup(st.st_gid, st.st_uid))
            return "права " + Mode(st.st_mode);
        return std::string();
    }
    uint16_t mask = 07;
    for (const AclEntry& e : acl)
        if (e.tag == kAclMask) mask = e.perm;
    for (const AclEntry& e : acl) {
        if (!(e.perm & mask & kAclWrite)) continue;
        const bool other = (e.tag == kAclUser && !Trusted(e.id)) ||
                           (e.tag == kAclGroup && !OwnersOwnGroup(e.id, st.st_uid)) ||
                           (e.tag == kAclGroupObj && !OwnersOwnGroup(st.st_gid, st.st_uid));
        if (other) return "запись ACL " + AclEntryText(e);
    }
    return std::string();
}

// Why another user may change the entry (its lstat), or empty.
std::string EntryFault(const std::string& path, const struct stat& st) {
    if (!Trusted(st.st_uid))
        return Shown(path) + " принадлежит другому пользователю (uid " + std::to_string(st.st_uid) + ")";
    if (S_ISLNK(st.st_mode)) return std::string(); // a link is replaced, never changed: its folder says
    // In a sticky folder no one else may rename or remove what the user owns.
    const bool sticky = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
    if (sticky) return std::string();
    if (const std::string how = WriteByOthers(path, st); !how.empty())
        return Shown(path) + " может изменить другой пользователь (" + how + ")";
    return std::string();
}

// Checks each entry of the path from the root down, following each link one
// step at a time: the link, the folder that holds it, and each entry of what
// it names. at is the folder reached so far (no links in it; "" for the
// root), and ends as the path's real path.
std::string Walk(const std::string& path, int& links, std::string& at) {
    // A link's target that is not absolute is taken from the link's folder.
    const std::string& absolute = path;
    if (!absolute.empty() && absolute[0] == '/') at.clear();
    struct stat st {};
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
        if (::lstat(next.c_str(), &st) != 0) {
            // A name not there now may be there when the path is opened, put
            // there by whoever may write into its folder then: nothing checked.
            at = next + (pos < absolute.size() ? "/" + absolute.substr(pos) : std::string());
            return Shown(next) + " не найден";
        }
        if (std::string fault = EntryFault(next, st); !fault.empty()) return fault;
        if (S_ISLNK(st.st_mode)) {
            if (++links > 40) return Shown(path) + ": слишком много ссылок";
            std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
            const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
            if (n <= 0 || static_cast<size_t>(n) >= target.size()) return Shown(next) + ": ссылка изменилась";
            if (std::string fault = Walk(std::string(target.data(), static_cast<size_t>(n)), links, at);
                !fault.empty())
                return fault;
        } else {
            at = next;
        }
    }
    return std::string();
}

std::string WalkFromRoot(const std::string& path, std::string* realPath) {
    struct stat st {};
    if (::lstat("/", &st) == 0)
        if (std::string fault = EntryFault("/", st); !fault.empty()) return fault;
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return Shown(path) + ": текущая папка недоступна";
        absolute = std::string(cwd) + "/" + absolute;
    }
    int links = 0;
    std::string at;
    std::string fault = Walk(absolute, links, at);
    if (realPath) *realPath = at.empty() ? "/" : at;
    return fault;
}

} // namespace

std::string OthersMayChange(const std::string& nativePath) {
    return WalkFromRoot(nativePath, nullptr);
}

std::string OthersMayChange(const std::string& nativePath, std::string& realPath) {
    return WalkFromRoot(nativePath, &realPath);
}

namespace {

// Why another user may write into the folder itself (sticky or not), or empty.
std::string WritableFolder(const std::string& nativeFolder) {
    struct stat st {};
    char real[PATH_MAX];
    if (::stat(nativeFolder.c_str(), &st) != 0 || !::realpath(nativeFolder.c_str(), real))
        return std::string();
    if (const std::string how = WriteByOthers(real, st); !how.empty())
        return "в папку " + Shown(nativeFolder) + " может писать другой пользователь (" + how + ")";
    return std::string();
}

} // namespace

std::string SharedFolder(const std::string& nativeFolder) {
    if (std::string fault = OthersMayChange(nativeFolder); !fault.empty()) return fault;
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

std::string MakeOwnFolder(const std::string& nativeFolder) {
    // "name/" would follow a link under the name.
    std::string nativePath = nativeFolder;
    while (nativePath.size() > 1 && nativePath.back() == '/') nativePath.pop_back();
    if (::mkdir(nativePath.c_str(), 0700) == 0) ::chmod(nativePath.c_str(), 0700);
    struct stat st {};
    if (::lstat(nativePath.c_str(), &st) != 0) return Shown(nativePath) + " не создана";
    if (!S_ISDIR(st.st_mode)) return Shown(nativePath) + " не папка";
    if (!Trusted(st.st_uid) || st.st_uid != ::geteuid())
        return Shown(nativePath) + " принадлежит другому пользователю (uid " + std::to_string(st.st_uid) + ")";
    if (const std::string open = OpenToOthers(nativePath); !open.empty()) return open;
    return std::string();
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

namespace {

// What a file made by the user gets where he did not say otherwise: 0666
// less his umask (read from the kernel: setting it to read it is not safe
// with threads).
unsigned UmaskMode() {
    unsigned mask = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
        std::fclose(f);
    }
    return 0666 & ~mask;
}

} // namespace

NewFile::NewFile(const std::string& nativePath, int mode) : m_path(nativePath) {
    const size_t slash = nativePath.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : nativePath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
    std::string part = dir + "." + name + ".XXXXXX";
    // mkostemp makes the name with O_CREAT|O_EXCL: never a file there
    // before, never through a link planted under the name.
    m_fd = ::mkostemp(part.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    m_part = part;
    const unsigned wanted = mode == kAsUmask ? UmaskMode() : static_cast<unsigned>(mode);
    if (::fchmod(m_fd, wanted) != 0) Fail(errno);
}

NewFile::~NewFile() {
    Discard();
}

void NewFile::Fail(int error) {
    if (!m_error) m_error = error ? error : EIO;
}

std::FILE* NewFile::Stream() {
    if (m_fd < 0) return nullptr;
    if (!m_stream) {
        m_stream = ::fdopen(m_fd, "wb");
        if (!m_stream) Fail(errno);
    }
    return m_stream;
}

bool NewFile::Write(const void* data, size_t length) {
    if (m_fd < 0 || m_error) return false;
    const bool ok =
        m_stream ? std::fwrite(data, 1, length, m_stream) == length : WriteAll(m_fd, data, length);
    if (!ok) Fail(errno);
    return ok;
}

bool NewFile::Commit() {
    if (m_fd < 0) return false;
    if (m_stream && (std::fflush(m_stream) != 0 || std::ferror(m_stream))) Fail(errno);
    if (!m_error && ::fsync(m_fd) != 0) Fail(errno);
    const int closed = m_stream ? std::fclose(m_stream) : ::close(m_fd);
    if (closed != 0) Fail(errno);
    m_stream = nullptr;
    m_fd = -1;
    // rename puts the whole file under the name at once, over whatever
    // entry (a link too) was there, never through it.
    if (!m_error && ::rename(m_part.c_str(), m_path.c_str()) != 0) Fail(errno);
    if (m_error) {
        ::unlink(m_part.c_str());
        m_part.clear();
        errno = m_error;
        return false;
    }
    m_part.clear();
    return true;
}

void NewFile::Discard() {
    if (m_stream)
        std::fclose(m_stream);
    else if (m_fd >= 0)
        ::close(m_fd);
    m_stream = nullptr;
    m_fd = -1;
    if (!m_part.empty()) ::unlink(m_part.c_str());
    m_part.clear();
}

bool WriteFileAnew(const std::string& nativePath, const void* data, size_t length, int mode) {
    NewFile file(nativePath, mode);
    return file.Write(data, length) && file.Commit();
}

int OpenForAppend(const std::string& nativePath) {
    // Never through a link planted under the log's name: it would append the
    // log to whatever file the link names. Without waiting: a FIFO planted
    // there would hold the program at its first line.
    const int fd =
        ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            Warn("Журнал " + Shown(nativePath) + " не ведется: под его именем ссылка");
        else if (error == ENXIO || error == EOPNOTSUPP)
            Warn("Журнал " + Shown(nativePath) + " не ведется: под его именем не обычный файл");
        errno = error;
        return -1;
    }
    // Only a regular file of the user's own, under this one name: another
    // user's (one another user may read, put in a folder others may write
    // into), or a hard link of it another user made under the log's name (his
    // own link names the same file), would receive every line, and anything
    // else is no log.
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const bool regular = S_ISREG(st.st_mode);
        const bool linked = regular && st.st_uid == ::geteuid() && st.st_nlink > 1;
        ::close(fd);
        Warn("Журнал " + Shown(nativePath) + " не ведется: под его именем " +
             (linked      ? "файл, у которого есть и другие имена (жесткие ссылки)"
              : regular   ? "файл другого пользователя"
                          : "не обычный файл"));
        errno = EPERM;
        return -1;
    }
    return fd;
}

std::FILE* OpenLogForAppend(const std::string& nativePath) {
    const int fd = OpenForAppend(nativePath);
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
