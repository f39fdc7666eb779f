#include "win/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {
std::atomic<bool> g_test{false};
std::atomic<unsigned long long> g_testMs{0};
std::atomic<long long> g_testWallStart{0};
std::atomic<unsigned long long> g_generation{0};

unsigned long long RealMs() {
    using namespace std::chrono;
    return static_cast<unsigned long long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Fill(LPSYSTEMTIME st, long long secs, int ms, bool local) {
    time_t t = static_cast<time_t>(secs);
    tm parts{};
    if (local)
        localtime_r(&t, &parts);
    else
        gmtime_r(&t, &parts);
    st->wYear = static_cast<WORD>(parts.tm_year + 1900);
    st->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st->wDay = static_cast<WORD>(parts.tm_mday);
    st->wHour = static_cast<WORD>(parts.tm_hour);
    st->wMinute = static_cast<WORD>(parts.tm_min);
    st->wSecond = static_cast<WORD>(parts.tm_sec);
    st->wMilliseconds = static_cast<WORD>(ms);
}
} // namespace

namespace orn::clock {
ULONGLONG NowMs() { return g_test ? g_testMs.load() : RealMs(); }
long long WallSeconds() {
    if (g_test) return g_testWallStart + static_cast<long long>(g_testMs / 1000);
    return static_cast<long long>(time(nullptr));
}
bool IsTestClock() { return g_test; }
void UseTestClock(long long wallSeconds) {
    g_testWallStart = wallSeconds;
    g_testMs = 0;
    g_test = true;
    ++g_generation;
}
void UseRealClock() {
    g_test = false;
    ++g_generation;
}
void Advance(ULONGLONG ms) {
    g_testMs += ms;
    ++g_generation;
}
unsigned long long Generation() { return g_generation; }
} // namespace orn::clock

DWORD GetTickCount() { return static_cast<DWORD>(orn::clock::NowMs()); }
ULONGLONG GetTickCount64() { return orn::clock::NowMs(); }

void GetLocalTime(LPSYSTEMTIME st) {
    if (!st) return;
    if (orn::clock::IsTestClock()) {
        // The test clock's wall time is given in local terms already.
        Fill(st, orn::clock::WallSeconds(), static_cast<int>(orn::clock::NowMs() % 1000), false);
        return;
    }
    using namespace std::chrono;
    auto now = system_clock::now();
    long long s = duration_cast<seconds>(now.time_since_epoch()).count();
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    Fill(st, s, ms, true);
}

void GetSystemTime(LPSYSTEMTIME st) {
    if (!st) return;
    if (orn::clock::IsTestClock()) {
        Fill(st, orn::clock::WallSeconds(), static_cast<int>(orn::clock::NowMs() % 1000), false);
        return;
    }
    Fill(st, static_cast<long long>(time(nullptr)), 0, false);
}
