// A loopback hop between a workstation and its database server that passes
// everything on; armed, it holds the next commit a client sends, runs the
// test's step there (the server stopped as a crash stops it and started
// again, other sessions writing), and then cuts that client off: the commit
// reaches no server. A transaction's statements, sent before it, went to the
// server that the step stopped.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class CommitHold {
public:
    // To the server on that loopback port.
    explicit CommitHold(int serverPort);
    ~CommitHold();
    CommitHold(const CommitHold&) = delete;
    CommitHold& operator=(const CommitHold&) = delete;
    // The port the workstation connects to in place of the server's.
    int port() const { return m_port; }
    // after: the commit held is the first of a connection that sent a
    // message holding that text since (a statement of the store the test
    // means: its text goes as the statement is first prepared); empty: the
    // first commit of any connection.
    void arm(std::function<void()> atCommit, std::string after = {});
    // The step armed ran (at a commit).
    bool held() const { return m_held; }

private:
    void Serve();

    int m_server = 0, m_listen = -1, m_port = 0;
    std::mutex m_lock;
    std::function<void()> m_step; // under m_lock
    std::string m_after;          // under m_lock
    unsigned m_armed = 0;         // under m_lock: counts the arms, so that a text seen is seen for one
    std::atomic<bool> m_held{false}, m_stop{false};
    std::thread m_thread;
};

} // namespace test
