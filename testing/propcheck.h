// Generated-input property tests inside GoogleTest: RapidCheck with a fixed
// seed and a bounded number of cases, so that a run is repeatable and fast. A
// failing case is printed shrunk; keep it as a plain case in the test's table.
#pragma once
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

namespace orn::prop {

struct Limits {
    int cases = 2000;   // inputs tried per property
    int maxSize = 100;  // the largest size the generators are asked for
    uint64_t seed = 19; // fixed: the same inputs on every run
};

template <class Testable> void Check(Testable&& testable, const Limits& limits = {}) {
    rc::detail::TestParams params;
    params.seed = limits.seed;
    params.maxSuccess = limits.cases;
    params.maxSize = limits.maxSize;
    rc::detail::TestMetadata metadata;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
    metadata.description = metadata.id;
    const auto result = rc::detail::checkTestable(std::forward<Testable>(testable), metadata, params);
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream text;
        rc::detail::printResultMessage(result, text);
        ADD_FAILURE() << text.str();
    }
}

// Any bytes, the zero byte included, as a std::string.
inline rc::Gen<std::string> AnyBytes() {
    return rc::gen::container<std::string>(rc::gen::arbitrary<char>());
}

} // namespace orn::prop

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace orn::prop {

// Runs the work on a thread of its own and stops the whole test program when
// it has not finished within the time: a parser that loops on some input is a
// failure at once, not a run that hangs until the test runner's time-out.
template <class Work> void FinishesWithin(std::chrono::seconds limit, Work&& work, const char* what) {
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::thread worker([&] {
        work();
        std::lock_guard<std::mutex> g(m);
        finished = true;
        done.notify_one();
    });
    {
        std::unique_lock<std::mutex> lock(m);
        if (!done.wait_for(lock, limit, [&] { return finished; })) {
            std::fprintf(stderr, "%s did not finish within %lld seconds\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
    worker.join();
}

} // namespace orn::prop
