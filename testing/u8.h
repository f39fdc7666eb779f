// A UTF-8 literal (u8"...") as the bytes of a std::string, for tests that
// compare with texts the window system or a file holds in UTF-8.
#pragma once
#include <string>

inline std::string U8(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}
