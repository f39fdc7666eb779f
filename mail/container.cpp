#include "container.h"

#include "platform/win/privacy.h"

namespace brennox {

namespace {
void Put(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
bool Get(std::string_view data, size_t& pos, uint32_t& v) {
    if (data.size() < 4 || pos > data.size() - 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
    pos += 4;
    return true;
}
} // namespace

std::string WriteContainer(std::string_view encrypted, uint32_t plainLength, std::string_view signature) {
    std::string out;
    Put(out, static_cast<uint32_t>(encrypted.size()));
    Put(out, plainLength);
    out.append(encrypted);
    Put(out, static_cast<uint32_t>(signature.size()));
    out.append(signature);
    return out;
}

bool WriteNewFile(const std::string& nativePath, const void* data, size_t length) {
    return orn::privacy::WriteNewFile(nativePath, data, length);
}

bool ReadContainer(std::string_view data, Container& out) {
    size_t pos = 0;
    uint32_t e = 0, s = 0;
    if (!Get(data, pos, e) || !Get(data, pos, out.plainLength)) return false;
    if (e > data.size() - pos) return false;
    out.encrypted.assign(data.substr(pos, e));
    pos += e;
    if (!Get(data, pos, s) || s > data.size() - pos) return false;
    out.signature.assign(data.substr(pos, s));
    return true;
}

} // namespace brennox
