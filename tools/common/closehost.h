// The host's close request, as the backup program makes it.
//
// The host listens for the request (SIGUSR1, which the system lets only the
// same user's processes send) and answers it as its main window's close, so
// that it asks and saves as it does when the user closes it. The backup
// program finds the host in the block "SharedMainHWND" (SharedMainWindow) and
// asks only a process of its user that runs this installation's "OrnClient"
// and listens: any other process, a stranger's above all, is left alone, and
// nothing is ever killed.
#pragma once
#include <cstdint>
#include <functional>

// The block "SharedMainHWND" that the backup program reads to close the host:
// the main window's handle as a 32-bit value, then the host's process id.
struct SharedMainWindow {
    uint32_t window = 0;
    uint32_t processId = 0;
};

namespace orn::tools {

// Host side: from now on every close request calls onRequest on a thread of
// its own (post to the window from there). Once per process.
void AcceptCloseRequests(std::function<void()> onRequest);

enum class HostClose {
    NoHost,       // no block, or its process is gone or is not this installation's host
    Ended,        // the host was asked and has ended
    StillRunning, // the host runs on (it was not asked, or has not ended within the wait)
};

// Asks the host named in "SharedMainHWND" to close and waits for its end, at
// most waitMs milliseconds.
HostClose CloseHost(int waitMs);

// Whether the host named in "SharedMainHWND" still runs.
bool HostRunning();
// Waits at most waitMs milliseconds (-1: without end) for the end of the
// host named in "SharedMainHWND"; true when it has ended or is not there.
bool WaitForHostEnd(int waitMs);

} // namespace orn::tools
