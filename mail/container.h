// The encrypted container of outgoing and received data: a 4-byte length E of
// the encrypted data, a 4-byte length P of the plain data, E bytes, a 4-byte
// length S of the signature, S bytes; numbers little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace brennox {

struct Container {
    std::string encrypted;
    uint32_t plainLength = 0;
    std::string signature;
};

std::string WriteContainer(std::string_view encrypted, uint32_t plainLength, std::string_view signature);
// false when a length points past the end of the data (nothing is read beyond it).
bool ReadContainer(std::string_view data, Container& out);

// Writes the file anew with the bytes, readable by the user alone: an old file
// of the name is removed first and a link planted there is never followed.
bool WriteNewFile(const std::string& nativePath, const void* data, size_t length);

} // namespace brennox
