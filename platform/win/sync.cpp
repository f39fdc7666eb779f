#include "platform/win/sync.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/thread.h"

namespace orn::kernel {
namespace {

// The table and the condition live from first use to the very end of the
// process: libraries create and close handles in their own start-up and
// clean-up, in whatever order the loader runs them.
std::mutex g_state;
std::condition_variable& Cv() {
    static auto* cv = new std::condition_variable;
    return *cv;
}

std::mutex g_tableMutex;
std::unordered_map<uintptr_t, std::shared_ptr<Object>>& Table() {
    static auto* table = new std::unordered_map<uintptr_t, std::shared_ptr<Object>>;
    return *table;
}
// Handle values are never reused, so a stale handle fails instead of reaching
// another object.
uintptr_t g_nextHandle = 0x10000;

} // namespace

std::unique_lock<std::mutex> LockState() {
    return std::unique_lock<std::mutex>(g_state);
}

void WakeWaiters() {
    { std::lock_guard<std::mutex> lock(g_state); }
    Cv().notify_all();
}

HANDLE Insert(std::shared_ptr<Object> object) {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    uintptr_t value = g_nextHandle;
    g_nextHandle += 4;
    Table().emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<Object> Find(HANDLE handle) {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    auto it = Table().find(reinterpret_cast<uintptr_t>(handle));
    return it == Table().end() ? nullptr : it->second;
}

bool Remove(HANDLE handle) {
    std::shared_ptr<Object> last; // destroyed after the table is unlocked
    std::lock_guard<std::mutex> lock(g_tableMutex);
    auto it = Table().find(reinterpret_cast<uintptr_t>(handle));
    if (it == Table().end()) return false;
    last = std::move(it->second);
    Table().erase(it);
    return true;
}

int Waiters(HANDLE handle) {
    auto object = Find(handle);
    if (!object) return 0;
    std::lock_guard<std::mutex> lock(g_state);
    return object->waiters;
}

} // namespace orn::kernel

namespace {

using orn::kernel::Object;

// ---------------------------------------------------------------- lock files

// The folder of the lock files, created private to the user. Empty when it
// cannot be made safe (it exists and belongs to someone else).
std::string LockFolder() {
    std::string folder;
    if (const char* dir = std::getenv("ORN_LOCK_DIR"); dir && *dir)
        folder = dir;
    else if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        folder = std::string(run) + "/orn-locks";
    else
        folder = "/tmp/orn-locks-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 0022) != 0)
        return std::string();
    return folder;
}

// A mutex name as a file name: letters, digits and ".-_" stay, every other byte
// becomes %XX; a long name keeps its start and a hash of the whole.
std::string LockFileName(const std::string& name, const char* prefix = "mutex-") {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = prefix;
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() > 200) {
        unsigned long long h = 1469598103934665603ull;
        for (unsigned char c : name)
            h = (h ^ c) * 1099511628211ull;
        out = out.substr(0, 180) + "#" + std::to_string(h);
    }
    return out;
}

// The cross-process side of a named mutex. Byte 0 of the file is the owner's
// lock; its content is 1 while an owner holds it, so a process that gets the
// lock and still finds 1 knows that the previous owner died holding it. Byte 1
// carries a shared lock of every process that has the mutex open.
class LockFile {
public:
    ~LockFile() {
        if (m_fd >= 0) close(m_fd);
    }
    // False with the error code set when the file cannot be opened.
    bool Open(const std::string& name, bool& existedElsewhere) {
        std::string folder = LockFolder();
        if (folder.empty()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        m_path = folder + "/" + LockFileName(name);
        m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        struct flock probe = Range(F_WRLCK, 1);
        existedElsewhere = fcntl(m_fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        struct flock presence = Range(F_RDLCK, 1);
        fcntl(m_fd, F_OFD_SETLK, &presence);
        return true;
    }
    // In a child made by fork: the inherited descriptor shares the parent's
    // locks, so the child takes a descriptor of its own and owns nothing.
    void Reopen() {
        if (m_fd >= 0) close(m_fd);
        m_fd = open(m_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd < 0) return;
        struct flock presence = Range(F_RDLCK, 1);
        fcntl(m_fd, F_OFD_SETLK, &presence);
    }
    bool TryLock(bool& abandoned) {
        struct flock lk = Range(F_WRLCK, 0);
        if (fcntl(m_fd, F_OFD_SETLK, &lk) != 0) return false;
        char state = 0;
        abandoned = pread(m_fd, &state, 1, 0) == 1 && state == 1;
        const char owned = 1;
        (void)!pwrite(m_fd, &owned, 1, 0);
        return true;
    }
    // An abandoning unlock leaves the mark, so that the next owner is told.
    void Unlock(bool abandon) {
        const char state = abandon ? 1 : 0;
        (void)!pwrite(m_fd, &state, 1, 0);
        struct flock lk = Range(F_UNLCK, 0);
        fcntl(m_fd, F_OFD_SETLK, &lk);
    }

private:
    static struct flock Range(short type, off_t start) {
        struct flock lk {};
        lk.l_type = type;
        lk.l_whence = SEEK_SET;
        lk.l_start = start;
        lk.l_len = 1;
        return lk;
    }
    int m_fd = -1;
    std::string m_path;
};

// ---------------------------------------------------------------- objects

class EventObject : public Object {
public:
    EventObject(bool manual, bool signalled) : manual(manual), signalled(signalled) {}
    bool TryTake(DWORD, unsigned long long stamp, bool& abandoned) override {
        abandoned = false;
        lastByPulse = false;
        if (signalled) {
            if (!manual) signalled = false;
            return true;
        }
        if (stamp < pulses && pulseTokens > 0) {
            --pulseTokens;
            lastByPulse = true;
            return true;
        }
        return false;
    }
    void Untake(DWORD, bool) override {
        if (lastByPulse)
            ++pulseTokens;
        else if (!manual)
            signalled = true;
    }
    unsigned long long Stamp() const override { return pulses; }
    void Pulse() {
        if (waiters > 0) {
            ++pulses;
            pulseTokens = manual ? waiters : 1;
        }
        signalled = false;
    }

    const bool manual;
    bool signalled;
    bool lastByPulse = false;
    unsigned long long pulses = 0;
    int pulseTokens = 0;
};

class MutexObject;

// Mutexes owned by this thread, abandoned when the thread ends.
struct OwnedMutexes {
    std::vector<std::weak_ptr<MutexObject>> list;
    ~OwnedMutexes();
};
thread_local OwnedMutexes t_owned;

class MutexObject : public Object, public std::enable_shared_from_this<MutexObject> {
public:
    bool TryTake(DWORD threadId, unsigned long long, bool& abandonedNow) override {
        abandonedNow = false;
        if (owner == threadId) {
            ++count;
            return true;
        }
        if (owner != 0) return false;
        bool fileAbandoned = false;
        if (file && !file->TryLock(fileAbandoned)) return false;
        owner = threadId;
        count = 1;
        abandonedNow = abandoned || fileAbandoned;
        abandoned = false;
        if (threadId == GetCurrentThreadId()) {
            // Keep the list to the mutexes the thread holds now.
            std::erase_if(t_owned.list, [threadId](const std::weak_ptr<MutexObject>& w) {
                auto m = w.lock();
                return !m || m->owner != threadId;
            });
            t_owned.list.push_back(weak_from_this());
        }
        return true;
    }
    void Untake(DWORD threadId, bool wasAbandoned) override {
        if (--count > 0) return;
        owner = 0;
        abandoned = wasAbandoned;
        if (file) file->Unlock(wasAbandoned);
    }
    bool NeedsPolling() const override { return file != nullptr; }
    bool Release(DWORD threadId) {
        if (owner != threadId || count == 0) return false;
        if (--count == 0) {
            owner = 0;
            if (file) file->Unlock(false);
        }
        return true;
    }
    void Abandon() {
        owner = 0;
        count = 0;
        abandoned = true;
        if (file) file->Unlock(true);
    }
    ~MutexObject() override {
        // The last handle went while a thread still owned it: other processes
        // learn that it was abandoned.
        if (owner != 0 && file) file->Unlock(true);
    }

    DWORD owner = 0;
    int count = 0;
    bool abandoned = false;
    std::unique_ptr<LockFile> file;
};

OwnedMutexes::~OwnedMutexes() {
    DWORD me = GetCurrentThreadId();
    bool any = false;
    {
        auto lock = orn::kernel::LockState();
        for (auto& weak : list)
            if (auto m = weak.lock(); m && m->owner == me) {
                m->Abandon();
                any = true;
            }
    }
    if (any) orn::kernel::WakeWaiters();
}

// ---------------------------------------------------------------- names

// Events and mutexes share one name space in the process, as they do on Windows.
std::mutex g_namesMutex;
std::map<std::string, std::weak_ptr<Object>>& Names() {
    static auto* names = new std::map<std::string, std::weak_ptr<Object>>;
    return *names;
}

std::shared_ptr<Object> FindName(const std::string& name) {
    auto it = Names().find(name);
    if (it == Names().end()) return nullptr;
    auto object = it->second.lock();
    if (!object) Names().erase(it);
    return object;
}

// A child made by fork without exec is another process: it holds none of
// the parent's mutexes and competes for them with the parent.
void BeforeFork() {
    g_namesMutex.lock();
    orn::kernel::g_tableMutex.lock();
    orn::kernel::g_state.lock();
}
void AfterForkInParent() {
    orn::kernel::g_state.unlock();
    orn::kernel::g_tableMutex.unlock();
    g_namesMutex.unlock();
}
void AfterForkInChild() {
    for (auto& [name, weak] : Names()) {
        auto mutex = std::dynamic_pointer_cast<MutexObject>(weak.lock());
        if (!mutex || !mutex->file) continue;
        mutex->file->Reopen();
        mutex->owner = 0;
        mutex->count = 0;
    }
    AfterForkInParent();
}
std::once_flag g_forkOnce;
void WatchForks() {
    std::call_once(g_forkOnce, [] { pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); });
}

// An object of kind T that this process has under the name, as a new handle. `found` is false
// when nothing here has the name; a name that another kind holds gives no handle and
// ERROR_INVALID_HANDLE.
template <class T> HANDLE OpenNamedHere(LPCTSTR name, bool& found) {
    std::lock_guard<std::mutex> lock(g_namesMutex);
    auto existing = FindName(name);
    found = existing != nullptr;
    if (!existing) return nullptr;
    if (!std::dynamic_pointer_cast<T>(existing)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return orn::kernel::Insert(existing);
}

// ---------------------------------------------------------------- waits

int g_clockListener = 0;
std::once_flag g_clockOnce;

void OnClock(void*) {
    orn::kernel::WakeWaiters();
}

DWORD Wait(const HANDLE* handles, DWORD count, bool waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<Object>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = orn::kernel::Find(handles[i]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (waitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    std::call_once(g_clockOnce, [] { g_clockListener = orn::clock::AddListener(&OnClock, nullptr); });
    const DWORD me = GetCurrentThreadId();
    const bool polling =
        std::any_of(objects.begin(), objects.end(), [](auto& o) { return o->NeedsPolling(); });

    auto lock = orn::kernel::LockState();
    std::vector<unsigned long long> stamps;
    for (auto& o : objects) {
        stamps.push_back(o->Stamp());
        ++o->waiters;
    }
    struct Leave {
        std::vector<std::shared_ptr<Object>>& objects;
        ~Leave() {
            for (auto& o : objects)
                --o->waiters;
        }
    } leave{objects};

    bool testClock = orn::clock::IsTestClock();
    ULONGLONG start = orn::clock::NowMs();
    int pollMs = 1;
    for (;;) {
        if (waitAll) {
            std::vector<bool> abandoned(count, false);
            DWORD taken = 0;
            for (; taken < count; ++taken) {
                bool a = false;
                if (!objects[taken]->TryTake(me, stamps[taken], a)) break;
                abandoned[taken] = a;
            }
            if (taken == count) {
                for (DWORD i = 0; i < count; ++i)
                    if (abandoned[i]) return WAIT_ABANDONED_0 + i;
                return WAIT_OBJECT_0;
            }
            while (taken-- > 0)
                objects[taken]->Untake(me, abandoned[taken]);
        } else {
            for (DWORD i = 0; i < count; ++i) {
                bool a = false;
                if (objects[i]->TryTake(me, stamps[i], a)) return (a ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
            }
        }
        if (milliseconds == 0) return WAIT_TIMEOUT;
        if (orn::clock::IsTestClock() != testClock) {
            // The clock was switched under the wait: its time-out starts anew.
            testClock = !testClock;
            start = orn::clock::NowMs();
        }
        ULONGLONG elapsed = orn::clock::NowMs() - start;
        if (milliseconds != INFINITE && elapsed >= milliseconds) return WAIT_TIMEOUT;

        // Sleep until a state change, a clock change, the deadline (real clock
        // only) or the next look at objects of other processes.
        long long slice = -1;
        if (polling) {
            slice = pollMs;
            pollMs = std::min(pollMs * 2, 10);
        }
        if (!testClock && milliseconds != INFINITE) {
            long long left = static_cast<long long>(milliseconds - elapsed);
            slice = slice < 0 ? left : std::min(slice, left);
        }
        if (slice < 0)
            orn::kernel::Cv().wait(lock);
        else
            orn::kernel::Cv().wait_for(lock, std::chrono::milliseconds(slice));
    }
}

} // namespace

// ---------------------------------------------------------------- events

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR name) {
    if (name && *name) {
        std::lock_guard<std::mutex> lock(g_namesMutex);
        if (auto existing = FindName(name)) {
            if (!std::dynamic_pointer_cast<EventObject>(existing)) {
                SetLastError(ERROR_INVALID_HANDLE);
                return nullptr;
            }
            HANDLE h = orn::kernel::Insert(existing);
            SetLastError(ERROR_ALREADY_EXISTS);
            return h;
        }
        auto event = std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE);
        Names()[name] = event;
        HANDLE h = orn::kernel::Insert(event);
        SetLastError(ERROR_SUCCESS);
        return h;
    }
    HANDLE h =
        orn::kernel::Insert(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
    SetLastError(ERROR_SUCCESS);
    return h;
}

HANDLE OpenEvent(DWORD, BOOL, LPCTSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool found = false;
    HANDLE h = OpenNamedHere<EventObject>(name, found);
    if (!found) SetLastError(ERROR_FILE_NOT_FOUND);
    return h;
}

namespace {
template <class F> BOOL WithEvent(HANDLE handle, F change) {
    auto event = orn::kernel::FindAs<EventObject>(handle);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        auto lock = orn::kernel::LockState();
        change(*event);
    }
    orn::kernel::WakeWaiters();
    return TRUE;
}
} // namespace

BOOL SetEvent(HANDLE event) {
    return WithEvent(event, [](EventObject& e) { e.signalled = true; });
}
BOOL ResetEvent(HANDLE event) {
    return WithEvent(event, [](EventObject& e) { e.signalled = false; });
}
BOOL PulseEvent(HANDLE event) {
    return WithEvent(event, [](EventObject& e) { e.Pulse(); });
}

// ---------------------------------------------------------------- mutexes

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCTSTR name) {
    std::shared_ptr<MutexObject> mutex;
    bool existed = false;
    if (name && *name) {
        std::lock_guard<std::mutex> lock(g_namesMutex);
        if (auto existing = FindName(name)) {
            mutex = std::dynamic_pointer_cast<MutexObject>(existing);
            if (!mutex) {
                SetLastError(ERROR_INVALID_HANDLE);
                return nullptr;
            }
            existed = true;
        } else {
            WatchForks();
            mutex = std::make_shared<MutexObject>();
            mutex->file = std::make_unique<LockFile>();
            if (!mutex->file->Open(name, existed)) return nullptr;
            Names()[name] = mutex;
        }
    } else {
        mutex = std::make_shared<MutexObject>();
    }
    // The creator asks for ownership; one that opens an existing mutex does not.
    if (initialOwner && !existed) {
        auto lock = orn::kernel::LockState();
        bool abandoned = false;
        mutex->TryTake(GetCurrentThreadId(), 0, abandoned);
    }
    HANDLE h = orn::kernel::Insert(mutex);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

HANDLE OpenMutex(DWORD, BOOL, LPCTSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool found = false;
    if (HANDLE h = OpenNamedHere<MutexObject>(name, found); found) return h;
    // Not open in this process: it exists when another process holds it open.
    auto file = std::make_unique<LockFile>();
    bool elsewhere = false;
    if (!file->Open(name, elsewhere)) return nullptr;
    if (!elsewhere) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    WatchForks();
    std::lock_guard<std::mutex> lock(g_namesMutex);
    auto mutex = std::make_shared<MutexObject>();
    mutex->file = std::move(file);
    Names()[name] = mutex;
    return orn::kernel::Insert(mutex);
}

BOOL ReleaseMutex(HANDLE handle) {
    auto mutex = orn::kernel::FindAs<MutexObject>(handle);
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool released;
    {
        auto lock = orn::kernel::LockState();
        released = mutex->Release(GetCurrentThreadId());
    }
    if (!released) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    orn::kernel::WakeWaiters();
    return TRUE;
}

// ---------------------------------------------------------------- waits

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return Wait(&handle, 1, false, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    return Wait(handles, count, waitAll != FALSE, milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
    if (!orn::kernel::Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (orn::clock::IsTestClock()) return;
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// ---------------------------------------------------------------- counters

LONG InterlockedIncrement(LONG volatile* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}
LONG InterlockedDecrement(LONG volatile* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
LONG InterlockedExchange(LONG volatile* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) {
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

// ---------------------------------------------------------------- critical sections

void InitializeCriticalSection(LPCRITICAL_SECTION) {}
void DeleteCriticalSection(LPCRITICAL_SECTION) {}
void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    cs->lock.lock();
}
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
    return cs->lock.try_lock() ? TRUE : FALSE;
}
void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    cs->lock.unlock();
}

// ---------------------------------------------------------------- named blocks

namespace orn::sync {

bool WriteNamedBlock(const char* name, const void* data, size_t size) {
    const std::string folder = LockFolder();
    if (folder.empty() || !name) return false;
    const std::string path = folder + "/" + LockFileName(name, "block-");
    // Written beside and renamed over, so that a reader never sees half a block.
    const std::string temp = path + ".new" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (!written || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

long ReadNamedBlock(const char* name, void* data, size_t size) {
    const std::string folder = LockFolder();
    if (folder.empty() || !name) return -1;
    int fd = open((folder + "/" + LockFileName(name, "block-")).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    const ssize_t n = read(fd, data, size);
    close(fd);
    return n < 0 ? -1 : static_cast<long>(n);
}

} // namespace orn::sync
