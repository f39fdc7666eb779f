// Synchronisation objects of the Windows API: events, mutexes (named ones work
// across processes through lock files), critical sections, waits and the
// interlocked counters.
//
// Waits follow the layer's clock (win/clock.h): with the test clock on, a wait
// with a time-out ends with WAIT_TIMEOUT only once a test has advanced the clock
// past its deadline, and never because real time went by. A wait that the
// object satisfies returns at once under either clock.
//
// Named events are shared within the process only; named mutexes are shared
// between every process of the user that uses the same lock folder
// ($ORN_LOCK_DIR, else $XDG_RUNTIME_DIR/orn-locks, else /tmp/orn-locks-<uid>).
#pragma once
#include <memory>
#include <mutex>

#include "platform/win/types.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259u

#define SYNCHRONIZE 0x00100000u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define MUTEX_MODIFY_STATE 0x0001u
#define MUTEX_ALL_ACCESS 0x001F0001u

#ifndef ERROR_NOT_OWNER
#define ERROR_NOT_OWNER 288L
#endif
#ifndef ERROR_INVALID_FUNCTION
#define ERROR_INVALID_FUNCTION 1L
#endif

struct SECURITY_ATTRIBUTES {
    DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
    LPVOID lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Events. A second CreateEvent with a name that exists opens the same event,
// ignores its other arguments and sets ERROR_ALREADY_EXISTS.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCTSTR name);
HANDLE OpenEvent(DWORD access, BOOL inheritHandle, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Releases the threads waiting at this moment (one of them for an auto-reset
// event) and leaves the event not signalled.
BOOL PulseEvent(HANDLE event);

// Mutexes: owned by a thread, recursive for the owner. When the owning thread
// or process ends without releasing, the next waiter gets it with WAIT_ABANDONED.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCTSTR name);
HANDLE OpenMutex(DWORD access, BOOL inheritHandle, LPCTSTR name);
BOOL ReleaseMutex(HANDLE mutex);

namespace orn::sync {
// A small block of bytes that one program hands to another program of the user
// by name, as named shared memory does: a file of the lock folder, private to
// the user, replaced whole by each write. False when it cannot be written.
bool WriteNamedBlock(const char* name, const void* data, size_t size);
// Up to size bytes of the named block: the count read, or -1 when there is none.
long ReadNamedBlock(const char* name, void* data, size_t size);
} // namespace orn::sync

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
// Closes any handle of the kernel object table (events, mutexes, threads, processes).
BOOL CloseHandle(HANDLE handle);

// Real clock: sleeps. Test clock: returns at once and moves nothing; code that
// polls in a loop with Sleep keeps running, and time passes only when the test
// advances the clock.
void Sleep(DWORD milliseconds);

LONG InterlockedIncrement(LONG volatile* value);
LONG InterlockedDecrement(LONG volatile* value);
LONG InterlockedExchange(LONG volatile* target, LONG value);
LONG InterlockedExchangeAdd(LONG volatile* target, LONG value);
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);

// A critical section: recursive for the thread that holds it. Initialize and
// Delete are kept for the callers' sake; the lock lives as long as the variable.
struct CRITICAL_SECTION {
    std::recursive_mutex lock;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);

class CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    BOOL Lock() {
        m_sect.lock.lock();
        return TRUE;
    }
    BOOL Lock(DWORD) { return Lock(); }
    BOOL Unlock() {
        m_sect.lock.unlock();
        return TRUE;
    }
    operator CRITICAL_SECTION*() { return &m_sect; }

private:
    CRITICAL_SECTION m_sect;
};

// The kernel object table behind HANDLE values. Other parts of the layer
// (threads, processes) put their own waitable objects in it, so that one
// WaitForMultipleObjects and one CloseHandle serve them all.
namespace orn::kernel {

class Object {
public:
    virtual ~Object() = default;
    // Called with the state lock held. Takes the object for the waiting thread
    // when it is signalled (an auto-reset event resets, a mutex becomes owned)
    // and answers true; `abandoned` is set when a mutex is taken from an owner
    // that ended. `stamp` is what Stamp() answered when the wait began.
    virtual bool TryTake(DWORD threadId, unsigned long long stamp, bool& abandoned) = 0;
    // Gives back what TryTake took, when a wait for all objects cannot finish.
    virtual void Untake(DWORD threadId, bool abandoned) {}
    // Taken when a wait begins; lets an object tell waits that started before
    // an event of its own (a pulse) from later ones.
    virtual unsigned long long Stamp() const { return 0; }
    // Objects whose state changes outside this process are looked at again
    // every few milliseconds while a wait sleeps.
    virtual bool NeedsPolling() const { return false; }
    // Number of waits in progress that include the object (state lock held).
    int waiters = 0;
};

// The lock that guards the state of every object in the table.
std::unique_lock<std::mutex> LockState();
// Wakes the waits after a state change; call it after releasing the state lock.
void WakeWaiters();

HANDLE Insert(std::shared_ptr<Object> object);
std::shared_ptr<Object> Find(HANDLE handle);
template <class T> std::shared_ptr<T> FindAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(Find(handle));
}
bool Remove(HANDLE handle);
// Number of waits in progress on the handle's object (tests wait for a waiter
// to be inside its wait before they move the clock).
int Waiters(HANDLE handle);

} // namespace orn::kernel
