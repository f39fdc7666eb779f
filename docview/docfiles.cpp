#include "docview/docfiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/ostrevan/showerror.h"
#include "platform/win/path.h"

namespace orn::docview {

// Plain descriptors rather than file streams: a stream's set-up (its locale)
// and a read through character iterators cost more than a print form's text.
namespace {

int OpenNative(const char* path, int flags) {
    const std::string native = orn::path::NativeString(path);
    int fd;
    do
        fd = ::open(native.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// 1 when the whole file was read, 0 when a read failed; closes the descriptor.
int ReadAllAndClose(int fd, std::string& bytes) {
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[8192];
    int result = 1;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result = 0;
            break;
        }
    }
    ::close(fd);
    return result;
}

} // namespace

bool ReadWholeFile(const char* path, std::string& bytes) {
    return ReadWholeFileIfOpens(path, bytes) == 1;
}

int ReadWholeFileIfOpens(const char* path, std::string& bytes) {
    const int fd = OpenNative(path, O_RDONLY);
    if (fd < 0) return -1;
    return ReadAllAndClose(fd, bytes);
}

bool WriteWholeFile(const char* path, const std::string& bytes, bool append) {
    const int fd = OpenNative(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ok = false;
            break;
        }
    }
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

bool CanReadFile(const char* path) {
    const int fd = OpenNative(path, O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

CString MakePrivateTempFile(const char* prefix, const char* extension) {
    std::string folder = orn::path::NativeString(GetTmpDir());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string pattern = folder + prefix + "XXXXXX" + extension;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), static_cast<int>(std::string(extension).size()));
    if (fd < 0) return CString();
    close(fd);
    return orn::path::FromNative(name.data());
}

} // namespace orn::docview
