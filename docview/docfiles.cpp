#include "docview/docfiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "core/ostrevan/showerror.h"
#include "platform/win/path.h"

namespace orn::docview {

bool ReadWholeFile(const char* path, std::string& bytes) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const char* path, const std::string& bytes, bool append) {
    std::ofstream out(orn::path::NativeString(path),
                      std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CanReadFile(const char* path) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    return static_cast<bool>(in);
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
