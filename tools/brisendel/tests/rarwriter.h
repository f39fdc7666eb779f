// An uncompressed RAR archive (the 1.5-4 format, method "store") written by
// the tests: the bank's migration archive without the archiver.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

inline void PutLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A block whose CRC is the low half of the CRC32 of everything after it.
inline std::string RarBlock(const std::string& body) {
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    std::string block;
    PutLe(block, crc & 0xFFFF, 2);
    return block + body;
}

// The items (names with "/", contents) in this order; folders are made by
// the archiver from the names.
inline void WriteStoredRar(const std::string& path,
                           const std::vector<std::pair<std::string, std::string>>& items) {
    std::string out("Rar!\x1A\x07\x00", 7);
    std::string main;
    PutLe(main, 0x73, 1), PutLe(main, 0, 2), PutLe(main, 13, 2), PutLe(main, 0, 2), PutLe(main, 0, 4);
    out += RarBlock(main);
    for (const auto& [name, data] : items) {
        std::string h;
        PutLe(h, 0x74, 1);
        PutLe(h, 0x8000, 2); // the data follows the header
        PutLe(h, 32 + name.size(), 2);
        PutLe(h, data.size(), 4);
        PutLe(h, data.size(), 4);
        PutLe(h, 3, 1); // made on Unix: "/" separates
        PutLe(h, crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())), 4);
        PutLe(h, (46u << 25) | (1u << 21) | (1u << 16), 4); // 1 January 2026
        PutLe(h, 20, 1);
        PutLe(h, 0x30, 1); // stored
        PutLe(h, name.size(), 2);
        PutLe(h, 0100644, 4);
        h += name;
        out += RarBlock(h) + data;
    }
    std::string end;
    PutLe(end, 0x7B, 1), PutLe(end, 0x4000, 2), PutLe(end, 7, 2);
    out += RarBlock(end);
    std::ofstream(path, std::ios::binary) << out;
}

} // namespace test
