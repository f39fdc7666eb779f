#include "container.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
    if (unlink(nativePath.c_str()) != 0 && errno != ENOENT) return false;
    const int fd = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(fd, p + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            unlink(nativePath.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) {
        unlink(nativePath.c_str());
        return false;
    }
    return true;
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
