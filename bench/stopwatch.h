// Wall and processor time of a benchmark's phases.
#pragma once

#include <chrono>
#include <ctime>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORN_BENCH_MARK(what) CALLGRIND_DUMP_STATS_AT(what)
#else
#define ORN_BENCH_MARK(what)
#endif

namespace orn::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Processor time of the process, in seconds.
inline double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Wall and processor time of one phase.
struct Span {
    double wall = 0, cpu = 0;
};

// Under callgrind each start and stop ends a part of the profile ("start",
// "stop"), so the instructions of a timed phase are the part a stop ends;
// elsewhere the marks cost nothing.
class Stopwatch {
public:
    Stopwatch() { ORN_BENCH_MARK("start"); }
    Span Stop() const {
        ORN_BENCH_MARK("stop");
        return {Seconds(m_wall), CpuSeconds() - m_cpu};
    }

private:
    Clock::time_point m_wall = Clock::now();
    double m_cpu = CpuSeconds();
};

} // namespace orn::bench
