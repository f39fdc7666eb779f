#pragma once
// Character classes of the texts the core reads, independent of the C locale.

namespace orn::ascii {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace orn::ascii
