// Allocation failure on demand for the journal's tests: the program's operator
// new (which the loaded modules use too) fails once, at a chosen allocation of
// one block size, whichever thread makes it.
#include <atomic>
#include <cstdlib>
#include <new>

#include "allocfault.h"

namespace {
std::atomic<std::size_t> g_size{0};
std::atomic<int> g_left{-1}; // allocations of that size still allowed; -1: never fail
} // namespace

namespace jt {
void FailAllocationOfSize(std::size_t size, int allowed) {
    g_left = -1;
    g_size = size;
    g_left = allowed;
}
} // namespace jt

void* operator new(std::size_t size) {
    if (size == g_size.load()) {
        int left = g_left.load();
        while (left >= 0) {
            if (g_left.compare_exchange_weak(left, left - 1)) {
                if (left == 0) throw std::bad_alloc();
                break;
            }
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
