// The nothrow and array forms of operator new and delete taken through the
// program's own operator new and delete, for a test program that replaces
// those to make allocations fail: whatever the program frees was then
// allocated by its own operator new, and every form meets the failure
// (std::stable_sort takes its buffer from the nothrow form; the sanitizer's
// own nothrow and array forms would neither match the replaced delete nor
// call the replaced new, as the standard library's do).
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

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

void operator delete[](void* p) noexcept {
    ::operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    ::operator delete(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
    ::operator delete(p);
}
