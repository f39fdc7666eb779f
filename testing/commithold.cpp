/*
 * Relays bytes between clients and a server on loopback until an armed step meets a commit. One
 * thread runs Serve, which polls the listening socket and both ends of each connection. arm hands
 * it the step under m_lock; when the awaited commit arrives from a client, the step runs, the
 * commit is not passed on and both ends of that connection are closed.
 */
#include "testing/commithold.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace test {

namespace {
// The commit of a transaction, as a simple query or a statement of its own
// ("COMMIT" inside "READ COMMITTED" of a begin is none).
bool IsCommit(const std::string& message) {
    // The length 7 keeps the closing zero byte in the search text; without it "COMMIT" would also
    // match inside "COMMITTED".
    return message.find("COMMIT;") != std::string::npos ||
           message.find(std::string("COMMIT\0", 7)) != std::string::npos;
}

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}
} // namespace

// The port is left zero so that the system picks a free one, which getsockname then reports.
CommitHold::CommitHold(int serverPort) : m_server(serverPort) {
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(m_listen, 16) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        if (m_listen >= 0) close(m_listen);
        throw std::runtime_error("no loopback port for the commit's hold");
    }
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CommitHold::~CommitHold() {
    // The thread still polls m_listen until it is joined, so the socket is closed only afterwards;
    // an idle poll notices the stop within about 50 ms.
    m_stop = true;
    m_thread.join();
    close(m_listen);
}

void CommitHold::arm(std::function<void()> atCommit, std::string after) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_step = std::move(atCommit);
    m_after = std::move(after);
    m_held = false;
    // A new number makes earlier sightings void: a connection that saw the text under arm 1 does
    // not count under arm 2.
    ++m_armed;
}

void CommitHold::Serve() {
    struct Pair {
        int client, server;
        unsigned saw = 0; // the arm whose text the client sent (0: none)
    };
    std::vector<Pair> pairs;
    while (!m_stop) {
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        // Woken at times to see whether the hold is to end.
        if (poll(fds.data(), fds.size(), 50) <= 0) continue;
        // Connections accepted below have no entry in fds yet, so the loop keeps to the count that
        // was polled.
        const size_t polled = pairs.size();
        if (fds[0].revents & POLLIN) {
            const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? Connect(m_server) : -1;
            if (server >= 0) {
                pairs.push_back({client, server, 0});
            } else if (client >= 0) {
                close(client); // the server out of reach: so is the hop
            }
        }
        std::vector<size_t> gone;
        for (size_t i = 0; i < polled; ++i) {
            for (int side = 0; side < 2; ++side) {
                // Pair i has its client at 1 + 2 * i and its server one further: pair 1 uses
                // entries 3 and 4.
                if (!(fds[1 + 2 * i + side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const int from = side == 0 ? pairs[i].client : pairs[i].server;
                const int to = side == 0 ? pairs[i].server : pairs[i].client;
                char buf[65536];
                const ssize_t n = read(from, buf, sizeof buf);
                if (n <= 0) {
                    gone.push_back(i);
                    // Leaving the inner loop puts a pair into gone only once, so its sockets are
                    // not closed twice.
                    break;
                }
                std::function<void()> step;
                if (side == 0) {
                    const std::string message(buf, static_cast<size_t>(n));
                    std::lock_guard<std::mutex> hold(m_lock);
                    if (m_step && !m_after.empty() && message.find(m_after) != std::string::npos)
                        pairs[i].saw = m_armed;
                    // The text is looked for first, so text and commit in one message count
                    // together.
                    if (m_step && IsCommit(message) && (m_after.empty() || pairs[i].saw == m_armed)) {
                        step = std::move(m_step);
                        // Cleared so that one arm holds one commit; later commits pass through.
                        m_step = nullptr;
                    }
                }
                if (!step) {
                    // A side gone meanwhile is seen at its next read, not as a signal.
                    (void)!send(to, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
                    continue;
                }
                // Runs after m_lock is released, so the step may itself call arm.
                step();
                m_held = true;
                gone.push_back(i);
                break;
            }
        }
        // From the back, since erasing a pair shifts the indexes of those behind it.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            close(pairs[*it].client);
            close(pairs[*it].server);
            pairs.erase(pairs.begin() + static_cast<long>(*it));
        }
    }
    for (const Pair& p : pairs) {
        close(p.client);
        close(p.server);
    }
}

} // namespace test
