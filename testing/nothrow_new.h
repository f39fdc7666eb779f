// The nothrow operator new and delete taken through the program's own
// operator new and delete, for a test program that replaces those to make
// allocations fail: whatever the program frees was then allocated by its own
// operator new (std::stable_sort takes its buffer from the nothrow form, and
// the sanitizer's own nothrow form would not match the replaced delete).
// Included by exactly one file of such a program, after its operator new.
#pragma once
#include <new>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    ::operator delete(p);
}
