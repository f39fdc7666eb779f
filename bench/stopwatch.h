// Wall and processor time of a benchmark's phases.
#pragma once

#include <chrono>
#include <ctime>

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

class Stopwatch {
public:
    Span Stop() const { return {Seconds(m_wall), CpuSeconds() - m_cpu}; }

private:
    Clock::time_point m_wall = Clock::now();
    double m_cpu = CpuSeconds();
};

} // namespace orn::bench
