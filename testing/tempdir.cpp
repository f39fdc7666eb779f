/*
 * Makes a uniquely named folder and works on files inside it by relative path. Callers may pass
 * CP1251 names with backslashes; each lookup, read and write first turns them into one native path
 * under the folder. The destructor deletes the tree.
 */
#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace test {

namespace {
// Leading slashes go, so "\Res\Plug.so" becomes "Res/Plug.so" and joins to the folder with a
// single slash; null gives an empty string.
std::string RelativeNative(const char* relative) {
    std::string r = Cp1251ToUtf8(std::string(relative ? relative : ""));
    for (char& c : r)
        if (c == '\\') c = '/';
    while (!r.empty() && r.front() == '/')
        r.erase(0, 1);
    return r;
}
} // namespace

TempDir::TempDir(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string base = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = base + "/" + (prefix ? prefix : "orn-test") + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder under " + base);
    m_native = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the program.
    std::filesystem::remove_all(m_native, ec);
}

CString TempDir::path() const {
    return orn::path::FromNative(m_native);
}

CString TempDir::path(const char* relative) const {
    return orn::path::FromNative(native(relative));
}

std::string TempDir::native(const char* relative) const {
    std::string r = RelativeNative(relative);
    return r.empty() ? m_native : m_native + "/" + r;
}

void TempDir::write(const char* relative, const std::string& bytes) const {
    std::filesystem::path file(native(relative));
    std::filesystem::create_directories(file.parent_path());
    // A link (an installation links the build's modules) is replaced, never written through.
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link is replaced too.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
        std::filesystem::remove(file, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::read(const char* relative) const {
    std::ifstream in(native(relative), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool TempDir::exists(const char* relative) const {
    std::error_code ec;
    // Follows links: a dangling one answers false.
    return std::filesystem::exists(native(relative), ec);
}

} // namespace test
