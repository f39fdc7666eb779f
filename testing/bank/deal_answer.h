// The bank's answer to a deal registration application as its mail carries
// it: the answer lines, each ended by "^", and the archive of the answer's
// documents behind a 4-byte length, little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

inline std::string DealArchiveValue(const std::string& zip) {
    std::string v;
    const uint32_t n = static_cast<uint32_t>(zip.size());
    for (int i = 0; i < 4; ++i)
        v += static_cast<char>((n >> (8 * i)) & 0xFF);
    return v + zip;
}

// The attachments of the answer message, in the order the exchange class reads them.
inline std::vector<std::pair<std::string, std::string>> DealAnswerAttachments(const std::string& lines,
                                                                             const std::string& zip) {
    return {{"answer.txt", lines}, {"docs.arc", DealArchiveValue(zip)}};
}

} // namespace test
