// Positions over a list of pointers kept in a vector (a document's views, a template's
// documents): the position is the index plus one, so that the first item is not the end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/collections.h"

namespace orn::mfc::detail {

inline POSITION ToPos(size_t index) {
    return reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 1));
}

inline size_t FromPos(POSITION pos) {
    return static_cast<size_t>(reinterpret_cast<uintptr_t>(pos)) - 1;
}

template <class T> POSITION FirstPosition(const std::vector<T*>& list) {
    return list.empty() ? nullptr : ToPos(0);
}

// The item at pos, moving pos on to the next one (nullptr past the last).
template <class T> T* NextInList(const std::vector<T*>& list, POSITION& pos) {
    if (!pos) return nullptr;
    const size_t i = FromPos(pos);
    if (i >= list.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i + 1 < list.size() ? ToPos(i + 1) : nullptr;
    return list[i];
}

} // namespace orn::mfc::detail
