// Threads of the Windows API: starting a function with a parameter, thread ids,
// waitable thread handles. Thread objects with message queues (CWinThread) are
// built on orn::thread::Start by the window system.
#pragma once
#include <cstddef>
#include <functional>

#include "platform/win/sync.h"
#include "platform/win/types.h"

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);

// Starts the routine at once (no suspended start). The handle is signalled when
// the routine returns; close it with CloseHandle. The thread id, when asked
// for, is known before the routine runs. Null on failure.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// A small number unique to the thread for the life of the process, never 0.
DWORD GetCurrentThreadId();
// STILL_ACTIVE while the thread runs.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

namespace orn::thread {
// Runs fn on a new thread. Answers a waitable handle (the caller closes it)
// and, when asked, the new thread's id. An exception that leaves fn is caught,
// reported on the error stream and ends the thread with exit code 0xE06D7363.
HANDLE Start(std::function<DWORD()> fn, DWORD* threadId = nullptr);

// Called first on a worker thread that builds a large result (a loader): the
// heap of a thread other than the main one is made writable a page at a time
// as it grows, a system call each, where the main thread's grows in large
// steps. Blocks of this many bytes in all, taken and freed at once, leave that
// much of the thread's heap writable, so its growth up to there costs no
// system call; pages take memory only once written.
void ReserveHeap(size_t bytes);
// The reserve of a loader: the register of a month's orders or a statement's
// first screens are read within it.
constexpr size_t kLoaderHeap = size_t(48) << 20;
} // namespace orn::thread
