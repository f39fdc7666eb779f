/*
 * Sets up a private PostgreSQL server and points the process's ORN_TEST_PG_* variables at it. The
 * constructor makes a folder under /tmp, picks a port, runs initdb, writes the access rules and
 * starts the server, and swaps the variables last. The destructor puts the variables back first,
 * then stops the server and removes the folder. The initdb and pg_ctl commands go through Run,
 * which drops root and turns a failed command into an exception carrying the logs. m_running
 * records whether the destructor still has a server to stop.
 */
#include "testing/pgcluster.h"

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "database/pgsql.h"
#include "testing/envvar.h"
#include "testing/process.h"

namespace test {

namespace {

namespace fs = std::filesystem;

// The newest installed server's binaries (/usr/lib/postgresql/<version>/bin).
std::string ServerBin() {
    // With an error code the iterator of a missing folder is simply the end, so no server
    // installed gives an empty string here and no exception.
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(e.path() / "bin" / "initdb", ec) && fs::exists(e.path() / "bin" / "pg_ctl", ec))
            found.push_back(e.path() / "bin");
    if (found.empty()) return {};
    // Compared as numbers, since as text "9.6" would sort after "16"; atof gives 9.6 < 16, and the
    // last entry is the newest.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.parent_path().filename(), y = b.parent_path().filename();
        return std::atof(x.c_str()) < std::atof(y.c_str());
    });
    return found.back().string();
}

// A loopback port nobody listens on now.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("no socket for a free port");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    // The port in the address is still zero, which makes the kernel choose a free one; getsockname
    // then reads the choice back into the same structure.
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    close(s);
    if (!ok) throw std::runtime_error("no free loopback port");
    return ntohs(a.sin_port);
}

// A file that cannot be opened reads as empty, so a failure message can be put together even
// before the server has written a log.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string PgCluster::Missing() {
    return ServerBin().empty() ? "no PostgreSQL server binaries (/usr/lib/postgresql/*/bin)" : std::string();
}

PgCluster::PgCluster() : m_bin(ServerBin()) {
    if (m_bin.empty()) throw std::runtime_error(Missing());
    // Under /tmp, not the test's own temporary folder: the server's user must
    // reach it.
    std::string pattern = "/tmp/orn-pgown-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the cluster's folder");
    m_dir = pattern;
    m_log = m_dir + "/server.log";
    try {
        // mkdtemp gives the folder to its maker with mode 0700. Made by root, it would be closed
        // to nobody, the user Run then uses for the server's commands.
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const group* nogroup = getgrnam("nogroup");
            if (!nobody || !nogroup || chown(m_dir.c_str(), nobody->pw_uid, nogroup->gr_gid) != 0)
                throw std::runtime_error("cannot give the cluster's folder to nobody");
        }
        m_port = FreePort();
        Run("initdb", {m_bin + "/initdb", "-D", m_dir + "/data", "-U", "orn", "--auth=trust", "-E", "UTF8",
                       "--locale=C.UTF-8", "--no-sync"});
        std::ofstream(m_dir + "/data/pg_hba.conf", std::ios::trunc)
            << "local all all trust\nhost all orn 127.0.0.1/32 trust\nhost all all 127.0.0.1/32 "
               "scram-sha-256\n";
        Start();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the folder is
        // removed here.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        throw;
    }
    // The old values are read before they are overwritten, and only once the server is up: a
    // constructor that throws leaves the environment as it was.
    m_host = Env("ORN_TEST_PG_HOST");
    m_oldPort = Env("ORN_TEST_PG_PORT");
    m_user = Env("ORN_TEST_PG_USER");
    setenv("ORN_TEST_PG_HOST", "127.0.0.1", 1);
    setenv("ORN_TEST_PG_PORT", std::to_string(m_port).c_str(), 1);
    setenv("ORN_TEST_PG_USER", "orn", 1);
}

PgCluster::~PgCluster() {
    PutEnv("ORN_TEST_PG_HOST", m_host);
    PutEnv("ORN_TEST_PG_PORT", m_oldPort);
    PutEnv("ORN_TEST_PG_USER", m_user);
    // After Stop or Crash there is no server left, and a second pg_ctl stop would fail. An
    // exception leaving a destructor would end the program, hence the catch. The immediate mode is
    // enough because the data is deleted next.
    if (m_running) {
        try {
            Run("pg_ctl stop", {m_bin + "/pg_ctl", "-D", m_dir + "/data", "-m", "immediate", "-w", "stop"});
        } catch (const std::exception&) {
        }
    }
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

void PgCluster::Stop() {
    // pg_ctl gives up after 60 seconds, before the 120 Run allows, so its own message reaches the
    // exception. When Run throws, m_running stays true and the destructor tries once more.
    Run("pg_ctl stop", {m_bin + "/pg_ctl", "-D", m_dir + "/data", "-m", "fast", "-w", "-t", "60", "stop"});
    m_running = false;
}

void PgCluster::Crash() {
    Run("pg_ctl stop",
        {m_bin + "/pg_ctl", "-D", m_dir + "/data", "-m", "immediate", "-w", "-t", "60", "stop"});
    m_running = false;
}

// Opens a session, notes its server process and the statistics' reset time, kills that process,
// then connects afresh until the reset time differs.
void PgCluster::CrashOneProcess() {
    orn::db::ServerSettings s;
    s.host = "127.0.0.1";
    s.port = m_port;
    s.user = "orn";
    s.database = "postgres";
    s.sslmode = "disable";
    // The server's recovery resets its shared statistics: their reset time
    // tells the recovered server from the one before.
    auto session = [&](orn::db::PgConnection& c) {
        orn::db::PgStatement st(c,
                                "SELECT pg_backend_pid(), (SELECT stats_reset FROM pg_stat_bgwriter)::text");
        st.Step();
        return std::make_pair(orn::db::AsLong(st.Column(0)), orn::db::AsText(st.Column(1)));
    };
    std::string before;
    {
        orn::db::PgConnection victim(s);
        const auto [pid, reset] = session(victim);
        before = reset;
        if (kill(static_cast<pid_t>(pid), SIGKILL) != 0)
            throw std::runtime_error("cannot kill a server process");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        try {
            orn::db::PgConnection after(s);
            // A connection made right after the kill may still meet the server before it has
            // noticed the death. It then reads the old reset time, and the loop goes on; refusals
            // during recovery are caught and tried again.
            if (session(after).second != before) return;
        } catch (const std::exception&) {
        }
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("the private cluster did not recover from a process's crash: " +
                                     FileText(m_log));
        poll(nullptr, 0, 20); // the next try at the recovering server
    }
}

// The port and folder are passed at each start, so clients find the server at the same address
// after Stop or Crash. The -k option puts the Unix socket in the cluster's folder, where the
// server's user may write.
void PgCluster::Start() {
    // A commit answered outlives a crash of the server (Crash), as an office's
    // does; the machine itself never goes down under a test, so nothing need
    // reach the disk.
    Run("pg_ctl start", {m_bin + "/pg_ctl", "-D", m_dir + "/data", "-l", m_log, "-w", "-t", "60", "-o",
                         "-p " + std::to_string(m_port) + " -k " + m_dir +
                             " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=on"
                             " -c full_page_writes=off -c max_connections=100",
                         "start"});
    // Reached only when pg_ctl reported success, since Run throws otherwise.
    m_running = true;
}

std::string PgCluster::log() const {
    return FileText(m_log);
}

void PgCluster::Run(const std::string& what, const std::vector<std::string>& args) const {
    // The server refuses root: as root its commands run as nobody, from the
    // root folder (the test's own working folder may be closed to nobody).
    std::vector<std::string> command;
    if (geteuid() == 0)
        for (const char* a :
             {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"})
            command.push_back(a);
    command.insert(command.end(), args.begin(), args.end());
    // Written afresh by each command, so a failure shows that command's output alone. The file is
    // opened before setpriv changes the user.
    const std::string output = m_dir + "/command.log";
    const pid_t pid = StartProgram(command, output, false, "/");
    // A pid of 0 means the program did not start. It must not reach WaitProgram, because waitpid
    // takes 0 as any child of the process group.
    const int code = pid ? WaitProgram(pid, 120000) : -1;
    if (code != 0)
        throw std::runtime_error("the private cluster's " + what + " failed (" + std::to_string(code) +
                                 "): " + FileText(output) + FileText(m_log));
}

} // namespace test
