#include "closehost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win/path.h"
#include "platform/win/sync.h"

namespace fs = std::filesystem;

namespace orn::tools {
namespace {

int g_requestPipe[2] = {-1, -1};

extern "C" void OnCloseRequest(int) {
    const int saved = errno;
    [[maybe_unused]] ssize_t n = write(g_requestPipe[1], "c", 1);
    errno = saved;
}

// A descriptor of the process that stays with it (a later process of the same
// number is never reached through it), or -1.
struct ProcessHandle {
    int fd = -1;
    explicit ProcessHandle(pid_t pid) {
        if (pid > 0) fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    }
    ~ProcessHandle() {
        if (fd >= 0) close(fd);
    }
    bool Ended(int waitMs) const {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, waitMs) > 0;
    }
};

// A line "Key:\tvalue..." of /proc/<pid>/status.
std::string StatusLine(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, key.size() + 1, key + ":") == 0) return line.substr(key.size() + 1);
    return {};
}

pid_t HostPid() {
    SharedMainWindow block;
    if (orn::sync::ReadNamedBlock("SharedMainHWND", &block, sizeof block) != static_cast<long>(sizeof block))
        return 0;
    return static_cast<pid_t>(block.processId);
}

// The process is the user's own and runs one of this installation's host
// programs: the shell or its ribbon edition.
bool IsOurHost(pid_t pid) {
    std::istringstream uids(StatusLine(pid, "Uid"));
    long real = -1;
    if (!(uids >> real) || real != static_cast<long>(getuid())) return false;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec) return false;
    for (const char* program : {"OrnClient", "OrnClientRB"}) {
        const fs::path host = fs::canonical(orn::path::NativeString(orn::path::InProgramFolder(program)), ec);
        if (!ec && exe == host) return true;
    }
    return false;
}

// The host has its close request handler in place (else the signal would end it).
bool Listens(pid_t pid) {
    const std::string caught = StatusLine(pid, "SigCgt");
    if (caught.empty()) return false;
    const unsigned long long mask = std::strtoull(caught.c_str(), nullptr, 16);
    return (mask >> (SIGUSR1 - 1)) & 1;
}

} // namespace

void AcceptCloseRequests(std::function<void()> onRequest) {
    if (g_requestPipe[0] >= 0 || pipe2(g_requestPipe, O_CLOEXEC) != 0) return;
    std::thread([fd = g_requestPipe[0], onRequest = std::move(onRequest)] {
        char c;
        for (;;) {
            const ssize_t n = read(fd, &c, 1);
            if (n == 1)
                onRequest();
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;
        }
    }).detach();
    struct sigaction action {};
    action.sa_handler = OnCloseRequest;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

HostClose CloseHost(int waitMs) {
    const pid_t pid = HostPid();
    ProcessHandle process(pid);
    // Checked after the handle is held: the number cannot pass to another process now.
    if (process.fd < 0 || !IsOurHost(pid)) return HostClose::NoHost;
    if (process.Ended(0)) return HostClose::Ended;
    if (!Listens(pid) || syscall(SYS_pidfd_send_signal, process.fd, SIGUSR1, nullptr, 0) != 0)
        return HostClose::StillRunning;
    return process.Ended(waitMs) ? HostClose::Ended : HostClose::StillRunning;
}

bool HostRunning() {
    const pid_t pid = HostPid();
    ProcessHandle process(pid);
    return process.fd >= 0 && IsOurHost(pid) && !process.Ended(0);
}

bool WaitForHostEnd(int waitMs) {
    const pid_t pid = HostPid();
    ProcessHandle process(pid);
    if (process.fd < 0 || !IsOurHost(pid)) return true;
    return process.Ended(waitMs);
}

} // namespace orn::tools
