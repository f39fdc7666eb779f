#pragma once
// Whole-file reading of the exchange's own files, by their program paths.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/path.h"

namespace orn::mailfiles {

inline std::string Native(const CString& path) {
    return orn::path::NativeString(path);
}

inline bool ReadWhole(const CString& path, std::string& data) {
    std::ifstream in(Native(path), std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace orn::mailfiles
