// A benchmark run's peak memory and the child process each measurement runs
// in, for the mail benchmarks.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace orn::bench {

// What a run in a child process hands its parent, through this pipe when it is open.
struct Measured {
    double ms = 0, mb = 0;
};
inline int g_resultPipe = -1;

// The process's peak resident memory, in megabytes, from its start or from
// the last ResetPeak.
inline double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The peak starts again from what is resident now, so that a run's peak is
// its own and not that of its set-up; false where the system cannot.
inline bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Runs one measurement in a child process: its exit code is the run's; what it
// measured comes back in `out` when given.
template <class Run> int InChild(Run run, Measured* out = nullptr) {
    std::fflush(stdout);
    int fds[2] = {-1, -1};
    if (out && pipe(fds) != 0) return 1;
    pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        if (out) close(fds[0]), g_resultPipe = fds[1];
        int rc = run();
        std::fflush(stdout);
        _exit(rc);
    }
    if (out) {
        close(fds[1]);
        if (read(fds[0], out, sizeof *out) != static_cast<ssize_t>(sizeof *out)) *out = Measured();
        close(fds[0]);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace orn::bench
