// The journal fixture's wait for its loaders, once for every test program
// that opens journals: an object of its own, so a program that never waits
// needs no journal module.
#include <chrono>

#include "journal/queryview.h"
#include "journal/tests/journal_fixture.h"

namespace test {
namespace {

void WaitJournalDispatch() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

} // namespace

void WaitJournalLoaders() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    for (;;) {
        WaitJournalDispatch();
        if (RunningLoaders() == 0) {
            // A loader posts its end before it stops counting: one more round
            // handles those ends, and the reloads they start are waited for.
            WaitJournalDispatch();
            if (RunningLoaders() == 0) return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the journal's loaders never ended";
            return;
        }
        ::WaitMessage();
    }
}

} // namespace test

namespace jt {

void JournalTest::WaitLoaded() {
    test::WaitJournalLoaders();
}

} // namespace jt
