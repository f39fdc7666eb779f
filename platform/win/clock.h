// The layer's clock: real time normally; tests switch to a test clock that only
// moves when they advance it, so timers and time-outs run without sleeping.
#pragma once
#include "platform/win/types.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void GetLocalTime(LPSYSTEMTIME st);
void GetSystemTime(LPSYSTEMTIME st);

namespace orn::clock {
// Milliseconds on the layer's monotonic clock (the test clock when it is on).
ULONGLONG NowMs();
// Seconds since 1970 of the local wall clock (the test clock's when it is on).
long long WallSeconds();
bool IsTestClock();
// Turns the test clock on at the given local wall time (seconds since 1970, local).
void UseTestClock(long long wallSeconds);
void UseRealClock();
// Moves the test clock on; waiters on the layer's waits see the new time.
void Advance(ULONGLONG ms);
// Called by waits that sleep on the test clock: a number that changes on every Advance.
unsigned long long Generation();
// Called after every Advance and every switch between the clocks, so that waits
// and timers that sleep on the test clock look at the time again. A listener
// must not add or remove listeners from inside the call.
int AddListener(void (*listener)(void* context), void* context);
void RemoveListener(int id);
} // namespace orn::clock
