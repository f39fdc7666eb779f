// Free ports on loopback for servers started side by side: the demo bank's
// installations and the tests' own servers, several copies of them at once.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace demobank {

// Whether the port (0: any) can be bound on loopback now; `bound` takes the
// port bound.
inline bool CanBind(int port, int& bound) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof addr;
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    if (fd >= 0) ::close(fd);
    bound = ntohs(addr.sin_port);
    return ok;
}

// Two ports on loopback that nothing listens on now, below the range the
// system hands out for outgoing connections, so that none takes them before
// the server starts. The search starts at a place given by the process id:
// processes started side by side (a test suite run in several copies) start
// apart and so do not take the same free pair while their servers are not yet
// listening, as the system's or random picks could.
inline std::pair<int, int> FreePorts() {
    constexpr int kFirst = 20000, kPairs = 6000;
    const int start = static_cast<int>(::getpid() % kPairs);
    for (int i = 0; i < kPairs; ++i) {
        const int port = kFirst + 2 * ((start + i) % kPairs);
        int bound = 0;
        if (CanBind(port, bound) && CanBind(port + 1, bound)) return {port, port + 1};
    }
    int first = 0, second = 0;
    if (!CanBind(0, first) || !CanBind(0, second) || first == second)
        throw std::runtime_error("no free port on 127.0.0.1");
    return {first, second};
}

} // namespace demobank
