// Tests on a database server name its dump program in "Setup.ini", as an
// installation does: the newest of the machine's servers, as the suite's
// cluster script picks its server.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/path.h"
#include "testing/installation.h"

namespace test {

// The newest of the machine's servers' programs of that name; empty when none.
inline std::string NewestServerProgram(const char* name) {
    namespace fs = std::filesystem;
    std::string best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const auto program = e.path() / "bin" / name;
        const int version = std::atoi(e.path().filename().c_str());
        if (fs::exists(program) && version > bestVersion) best = program.string(), bestVersion = version;
    }
    return best;
}

// False when the machine has no dump program (the caller skips).
inline bool NameServerDumpProgram(const Installation& inst) {
    const std::string best = NewestServerProgram("pg_dump");
    if (best.empty()) return false;
    inst.writeIni("Setup.ini", "Database", "DumpProgram", orn::path::FromNative(best));
    return true;
}

// The SQL pg_restore writes out of a custom-format dump (nothing runs it);
// empty when it cannot.
inline std::string RestoredText(const std::string& dump) {
    const std::string program = NewestServerProgram("pg_restore");
    if (program.empty()) return {};
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(program.c_str(), program.c_str(), "-f", "-", "--", dump.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[65536];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return text;
}

} // namespace test
