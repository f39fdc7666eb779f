// Allocation failure on demand, for the tests of what a module does when it
// runs out of memory inside an entry point. Replaces the program's operator
// new, which the loaded modules use too.
#include <atomic>
#include <cstdlib>
#include <new>

#include "plugtest.h"

namespace {
std::atomic<int> g_failAfter{-1}; // allocations still allowed; -1: never fail
}

namespace plugtest {
void FailAllocationAfter(int allowed) {
    g_failAfter = allowed;
}
} // namespace plugtest

void* operator new(std::size_t size) {
    int left = g_failAfter.load();
    while (left >= 0) {
        if (g_failAfter.compare_exchange_weak(left, left - 1)) {
            if (left == 0) throw std::bad_alloc();
            break;
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

#include "testing/nothrow_new.h"
