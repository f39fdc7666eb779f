/*
 * Serves tick counts and calendar time from the system's clocks or, while g_test is set, from a
 * millisecond counter moved by Advance. The Windows-style functions at the end go through
 * orn::clock, so a switch of clocks reaches them too. Switching or advancing ends in Notify, which
 * raises the generation number and then calls the registered listeners.
 */
#include "platform/win/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <vector>

namespace {
std::atomic<bool> g_test{false};
std::atomic<unsigned long long> g_testMs{0};
std::atomic<long long> g_testWallStart{0};
std::atomic<unsigned long long> g_generation{0};

struct Listener {
    int id;
    void (*fn)(void*);
    void* context;
};
std::mutex g_listenersMutex;
std::vector<Listener> g_listeners;
// Ids count upwards and are not reused after a removal, so removing a stale id erases nothing.
int g_nextListener = 1;

void Notify() {
    ++g_generation;
    std::vector<Listener> copy;
    {
        // The lock covers only the copy; the callbacks run without it, so a slow one does not
        // block other threads that register or remove listeners.
        std::lock_guard<std::mutex> lock(g_listenersMutex);
        copy = g_listeners;
    }
    for (const Listener& l : copy)
        l.fn(l.context);
}

unsigned long long RealMs() {
    using namespace std::chrono;
    // steady_clock does not jump when the system's time is set, so intervals stay true; its value
    // has no calendar meaning.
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
    // tm counts years from 1900 and months from 0: second 0 in UTC has tm_year 70 and tm_mon 0,
    // giving 1970 and 1. Weekdays start at Sunday as 0 in both structures.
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
ULONGLONG NowMs() {
    return g_test ? g_testMs.load() : RealMs();
}
long long WallSeconds() {
    // With a start of 1000 and 2500 ms advanced this gives 1002; the remaining 500 ms appear only
    // in wMilliseconds.
    if (g_test) return g_testWallStart + static_cast<long long>(g_testMs / 1000);
    return static_cast<long long>(time(nullptr));
}
bool IsTestClock() {
    return g_test;
}
void UseTestClock(long long wallSeconds) {
    g_testWallStart = wallSeconds;
    g_testMs = 0;
    // Set after the start and the counter, so a thread that sees the test clock come on does not
    // read values from before the switch.
    g_test = true;
    Notify();
}
void UseRealClock() {
    g_test = false;
    Notify();
}
void Advance(ULONGLONG ms) {
    g_testMs += ms;
    Notify();
}
unsigned long long Generation() {
    return g_generation;
}
int AddListener(void (*listener)(void*), void* context) {
    std::lock_guard<std::mutex> lock(g_listenersMutex);
    int id = g_nextListener++;
    g_listeners.push_back({id, listener, context});
    return id;
}
void RemoveListener(int id) {
    std::lock_guard<std::mutex> lock(g_listenersMutex);
    std::erase_if(g_listeners, [id](const Listener& l) { return l.id == id; });
}
} // namespace orn::clock

DWORD GetTickCount() {
    // Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; unsigned subtraction
    // of two counts still gives the right interval across one wrap.
    return static_cast<DWORD>(orn::clock::NowMs());
}
ULONGLONG GetTickCount64() {
    return orn::clock::NowMs();
}

void GetLocalTime(LPSYSTEMTIME st) {
    if (!st) return;
    if (orn::clock::IsTestClock()) {
        // The test clock's wall time is given in local terms already.
        Fill(st, orn::clock::WallSeconds(), static_cast<int>(orn::clock::NowMs() % 1000), false);
        return;
    }
    using namespace std::chrono;
    // Seconds and milliseconds come from one reading; two readings could fall on either side of a
    // second's end and be off by almost a second.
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
