#pragma once
#include <cstddef>

namespace jt {
// The allocation of size bytes after `allowed` more of them throws
// std::bad_alloc, once.
void FailAllocationOfSize(std::size_t size, int allowed);
} // namespace jt
