// A PostgreSQL cluster of a test's own, to stop and start again (or to cut
// the connections of) under the programs that use it: the suite's shared
// cluster serves the tests run beside it and must stay up. It is made in a
// temporary folder, listens on a free loopback port only and runs as an
// unprivileged user (as root: as nobody), as scripts/pg-cluster makes the
// suite's; the test's own login "orn" is trusted, every other login proves its
// password by SCRAM. While it lives, the installations (test::Installation)
// and server databases the process makes are on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test {

class PgCluster {
public:
    // Empty where the server's binaries are installed, else what is missing:
    // a test then skips itself.
    static std::string Missing();

    // Made and started; throws std::runtime_error (with the server's log) when
    // it cannot be.
    PgCluster();
    // Stopped and removed; the installations' server is the suite's again.
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // Shuts the server down as its administrator's fast stop does: every
    // session is ended and its transaction rolled back. Returns once it is down.
    void Stop();
    // Stops the server as a crash does (an immediate stop): every session cut,
    // nothing rolled back or written out; the next start recovers from its log.
    void Crash();
    // Kills one server process (a session's) as a crash of it does: the
    // server ends every session and recovers from its log, without a
    // restart. Returns once it takes connections again.
    void CrashOneProcess();
    // Starts it again on the same port; returns once it takes connections.
    void Start();
    int port() const { return m_port; }
    // What the server has logged so far (its refusals among it).
    std::string log() const;

private:
    void Run(const std::string& what, const std::vector<std::string>& args) const;

    std::string m_bin, m_dir, m_log;
    int m_port = 0;
    bool m_running = false;
    std::optional<std::string> m_host, m_oldPort, m_user;
};

} // namespace test
