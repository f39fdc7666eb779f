#include "platform/win/filewatch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <unordered_map>

namespace orn::watch {

namespace {

constexpr uint32_t kEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                             IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                             IN_DONT_FOLLOW;

// File systems whose changes all pass through this computer's kernel: a
// network one also changes where no notification is made.
bool LocalFileSystem(const std::string& native) {
    struct statfs fs {};
    if (statfs(native.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x01021994: // tmpfs
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x794C7630: // overlayfs
    case 0xF2F52010: // f2fs
        return true;
    default:
        return false;
    }
}

// A child forked from this process shares the parent's queue: it reads none
// of it (the parent's notifications stay the parent's) and goes by look-ups.
std::atomic<bool> g_forked{false};

class Watches {
public:
    Watches() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        pthread_atfork(nullptr, nullptr, [] { g_forked.store(true); });
    }

    Mark Folder(const std::string& native, const std::string& name = {}) {
        Mark mark;
        if (m_fd < 0 || g_forked.load() || native.empty() || native[0] != '/' ||
            name.find('/') != std::string::npos || !LocalFileSystem(native))
            return mark;
        std::lock_guard<std::mutex> lock(m_lock);
        Drain();
        const int watch = inotify_add_watch(m_fd, native.c_str(), kEvents);
        if (watch < 0) return mark;
        mark.watch = watch;
        mark.name = name;
        mark.seen = name.empty() ? m_events[watch] : m_named[watch][name];
        return mark;
    }

    bool Unchanged(std::initializer_list<const Mark*> marks) {
        if (m_fd < 0 || g_forked.load()) return false;
        for (const Mark* mark : marks)
            if (!*mark) return false;
        std::lock_guard<std::mutex> lock(m_lock);
        Drain();
        for (const Mark* mark : marks) {
            if (!mark->name.empty()) {
                auto folder = m_named.find(mark->watch);
                if (folder == m_named.end()) return false;
                auto entry = folder->second.find(mark->name);
                if (entry == folder->second.end() || entry->second != mark->seen) return false;
                continue;
            }
            auto it = m_events.find(mark->watch);
            if (it == m_events.end() || it->second != mark->seen) return false;
        }
        return true;
    }

private:
    // Counts the notifications that have come, by watch.
    void Drain() {
        ReadQueued(m_fd, [this](const inotify_event& e) {
            if (e.mask & IN_Q_OVERFLOW) {
                // Some were lost: every folder may have changed.
                for (auto& [watch, count] : m_events)
                    ++count;
                for (auto& [watch, entries] : m_named)
                    for (auto& [name, count] : entries)
                        ++count;
                return;
            }
            // A watch the kernel took away (its folder went) counts as a
            // change for good: a later watch may get its number.
            ++m_events[e.wd];
            auto folder = m_named.find(e.wd);
            if (folder == m_named.end()) return;
            if (e.len == 0) {
                // The folder itself: every entry's mark ends.
                for (auto& [name, count] : folder->second)
                    ++count;
            } else if (auto entry = folder->second.find(e.name); entry != folder->second.end()) {
                ++entry->second;
            }
        });
    }

    std::mutex m_lock;
    const int m_fd;
    std::unordered_map<int, unsigned long> m_events;
    // The entries marked by name, by watch: their own counts.
    std::unordered_map<int, std::unordered_map<std::string, unsigned long>> m_named;
};

Watches& Instance() {
    // Never destroyed: callers' own static objects may look while the process ends.
    static auto* watches = new Watches;
    return *watches;
}

// The moment open on this thread (0: none) and the queues read in it.
thread_local int t_moments = 0;
thread_local int t_readInMoment[4];
thread_local int t_readCount = 0;

// True when the queue was read already in this thread's moment; otherwise
// notes it as read (when there is room to).
bool ReadInMoment(int fd) {
    if (t_moments == 0) return false;
    for (int i = 0; i < t_readCount; ++i)
        if (t_readInMoment[i] == fd) return true;
    if (t_readCount < static_cast<int>(sizeof t_readInMoment / sizeof t_readInMoment[0]))
        t_readInMoment[t_readCount++] = fd;
    return false;
}

} // namespace

Moment::Moment() {
    if (t_moments++ == 0) t_readCount = 0;
}

Moment::~Moment() {
    --t_moments;
}

void ReadQueued(int fd, const std::function<void(const inotify_event&)>& each) {
    if (ReadInMoment(fd)) return;
    alignas(inotify_event) char buf[16384];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            each(*e);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
        // Room was left for another notification: the queue is empty.
        if (static_cast<size_t>(n) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buf) return;
    }
}

Mark Folder(const std::string& native) {
    return Instance().Folder(native);
}

Mark Entry(const std::string& folder, const std::string& name) {
    if (name.empty()) return Mark();
    return Instance().Folder(folder, name);
}

bool Unchanged(const Mark& mark) {
    return Instance().Unchanged({&mark});
}

bool Unchanged(std::initializer_list<const Mark*> marks) {
    return Instance().Unchanged(marks);
}

} // namespace orn::watch
