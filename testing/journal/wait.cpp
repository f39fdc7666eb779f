// The journal fixture's wait for its loaders, once for every test program
// that opens journals: an object of its own, so a program that never waits
// needs no journal module.
#include "journal/queryview.h"
#include "journal/tests/journal_fixture.h"

namespace jt {

void JournalTest::WaitLoaded() {
    MSG msg;
    for (;;) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (RunningLoaders() == 0) break;
        ::WaitMessage();
    }
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

} // namespace jt
