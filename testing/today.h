// A fixed today for a test: the layer's test clock stands at noon of that day
// (local wall time), so everything that asks for today's date gets it; the
// real clock comes back when the guard goes.
#pragma once

#include <chrono>

#include "platform/win/clock.h"

namespace test {

class FixedToday {
public:
    FixedToday(int day, int month, int year, int hour = 12) {
        using namespace std::chrono;
        const sys_days date{std::chrono::year{year} / month / day};
        orn::clock::UseTestClock(static_cast<long long>(date.time_since_epoch().count()) * 86400 +
                                 hour * 3600LL);
    }
    ~FixedToday() { orn::clock::UseRealClock(); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
};

} // namespace test
