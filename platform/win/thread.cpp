#include "platform/win/thread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

#include "platform/win/exitcode.h"

namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

class ThreadObject : public orn::kernel::Object {
public:
    bool TryTake(DWORD, unsigned long long, bool& abandoned) override {
        abandoned = false;
        return finished;
    }
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
};

constexpr DWORD kExceptionExitCode = 0xE06D7363u;

} // namespace

DWORD GetCurrentThreadId() {
    if (t_threadId == 0) t_threadId = g_nextThreadId++;
    return t_threadId;
}

namespace orn::thread {

HANDLE Start(std::function<DWORD()> fn, DWORD* threadId) {
    if (!fn) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>();
    DWORD id = g_nextThreadId++;
    HANDLE handle = orn::kernel::Insert(object);
    try {
        std::thread([object, id, fn = std::move(fn)]() {
            t_threadId = id;
            DWORD code = kExceptionExitCode;
            try {
                code = fn();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "thread %u ended by an exception: %s\n", id, e.what());
            } catch (...) {
                std::fprintf(stderr, "thread %u ended by an exception\n", id);
            }
            {
                auto lock = orn::kernel::LockState();
                object->exitCode = code;
                object->finished = true;
            }
            orn::kernel::WakeWaiters();
        }).detach();
    } catch (const std::system_error&) {
        orn::kernel::Remove(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId) *threadId = id;
    return handle;
}

void ReserveHeap(size_t bytes) {
    // glibc serves a block of this size from a mapping of its own until one
    // such block has been freed; from then on from the thread's heap, which
    // the pieces below grow in one step each. The freed pieces stay the top
    // of that heap, writable, and take no memory until written.
    constexpr size_t kPiece = size_t(30) << 20;
    if (bytes == 0) return;
    void* volatile first = std::malloc(std::min(bytes, kPiece));
    std::free(first);
    std::vector<void*> pieces;
    for (size_t taken = 0; taken < bytes; taken += kPiece)
        pieces.push_back(std::malloc(std::min(kPiece, bytes - taken)));
    for (void* piece : pieces)
        std::free(piece);
}

} // namespace orn::thread

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId) {
    if (!start || creationFlags != 0) {
        // A suspended start has no caller in the system.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return orn::thread::Start([start, parameter]() { return start(parameter); }, threadId);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    return orn::kernel::ReadExitCode<ThreadObject>(thread, exitCode);
}
