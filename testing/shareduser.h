// What another user of a shared machine can do to the installation's files,
// for the tests of what the program makes in folders others may reach: who
// he is, an ACL entry that lets him write, and a disk that fills up.
#pragma once
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace test {

// Another user of the machine (neither root nor the one running the tests),
// when the tests may act as him: only root can give him files and folders.
inline std::optional<struct passwd> OtherUser() {
    if (::geteuid() != 0) return std::nullopt;
    std::optional<struct passwd> other;
    ::setpwent();
    while (const struct passwd* p = ::getpwent())
        if (p->pw_uid != 0 && p->pw_uid != ::geteuid()) {
            other = *p;
            break;
        }
    ::endpwent();
    return other;
}

// Why OtherUser has none, for a skipped test.
inline const char* NoOtherUserReason() {
    return ::geteuid() != 0 ? "only root can act as another user here" : "no other user on this machine";
}

// Gives a user (or a group) an ACL entry with the permissions (rwx bits) on
// the path, written as setfacl -m u:<id>:<perm> (g:<id>:<perm>) would, the
// mask opened to it. False when the file system keeps no ACLs.
inline bool AddAclEntry(const std::string& path, bool group, unsigned id, unsigned perm) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const unsigned owning = (st.st_mode >> 3) & 7;
    const struct {
        uint16_t tag;
        uint16_t perm;
        uint32_t id;
    } entry = {static_cast<uint16_t>(group ? 0x08 : 0x02), static_cast<uint16_t>(perm),
               static_cast<uint32_t>(id)},
      // In the kernel's order of tags: owner, users, owning group, groups, mask, others.
        owner = {0x01, static_cast<uint16_t>((st.st_mode >> 6) & 7), 0xffffffffu},
      owningGroup = {0x04, static_cast<uint16_t>(owning), 0xffffffffu},
      mask = {0x10, static_cast<uint16_t>(owning | perm), 0xffffffffu},
      others = {0x20, static_cast<uint16_t>(st.st_mode & 7), 0xffffffffu};
    const decltype(entry) entries[] = {owner, group ? owningGroup : entry, group ? entry : owningGroup, mask,
                                       others};
    std::string bytes(4, '\0');
    const uint32_t version = 2;
    std::memcpy(bytes.data(), &version, 4);
    for (const auto& e : entries) {
        char raw[8];
        std::memcpy(raw, &e.tag, 2);
        std::memcpy(raw + 2, &e.perm, 2);
        std::memcpy(raw + 4, &e.id, 4);
        bytes.append(raw, 8);
    }
    return ::setxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size(), 0) == 0;
}

inline bool AddAclUser(const std::string& path, uid_t uid, unsigned perm) {
    return AddAclEntry(path, false, uid, perm);
}

// While it lives, no file of this process may grow past the bytes, as on a
// disk that is full: writes past them fail (EFBIG).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_before;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        ::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_before{};
    sighandler_t m_signal = SIG_DFL;
};

} // namespace test
